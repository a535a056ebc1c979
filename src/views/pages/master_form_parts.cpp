/*
 * Builds the pieces that master forms are put together from: name fields, switch rows, the card,
 * its head and SUBMIT. Each piece shows a controller's observable and listens to its changes, and
 * a tap goes back through a callback or the observable itself. The texts and flags are taken by
 * reference and kept in handlers, so they have to outlive the widgets. enableRow() is
 * masterSwitchRow() with fixed wording, and that in turn gets its switch from rowSwitch().
 */
#include "views/pages/master_form_parts.h"

#include "Language/otherlanguage.h"
#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/masters/master_controller.h"
#include "controllers/translation_controller.h"
#include "platform/async.h"
#include "platform/notices.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "views/widget/expand_tile.h"
#include "views/widget/fill_name_button.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_text_field.h"
#include "views/widget/on_off_switch.h"
#include "views/widget/plain_label.h"
#include "views/widget/write_hold.h"
#include "views/widget/elided_label.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QLabel>
#include <QVBoxLayout>

namespace zestiva {

// The key is read as Latin-1, so it has to be a plain key of the label table and not a translated
// text.
QString thirdNameText(const char *key) {
    QString language = Session::language();
    if (language.isEmpty())
        language = QStringLiteral("Other");
    return Otherlanguage::getText(QString::fromLatin1(key), language);
}

// Builds the field and, when `fill` is set, a small state line below it. The box has no parent;
// the caller places it. `field` and `english` are kept by reference in the handlers.
QWidget *masterNameField(TextController &field, TextController *english, FillKind kind, bool fill, const QString &hint,
                         const QString &label, const QString &objectName) {
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    TextFieldOptions options;
    options.onPressed = [&field] { field.set(QString()); };
    // The fill button needs a source text, so without `english` the field keeps its plain end,
    // while the state line below depends on `fill` alone.
    if (fill && english) {
        auto *clear = new IconButton(Icon::Close, color::Delete, 20);
        clear->setObjectName(objectName + QStringLiteral("Clear"));
        QObject::connect(clear, &QToolButton::clicked, clear, [&field] { field.set(QString()); });
        options.suffixIcon = fillNameEnd(
            objectName,
            [english, &field, kind] {
                // Fetched at the tap, not while the form is built, so the form holds no
                // translation controller of its own.
                auto translation = Registry::put<TranslationController>();
                // The kind picks both the language and the method. For example, hindi translates
                // the English words, while hindiName carries the sound of a name over into Hindi
                // script. The result goes into `field`.
                switch (kind) {
                case FillKind::hindi:
                    spawn(translation->EnglishToHindi(*english, field));
                    break;
                case FillKind::other:
                    spawn(translation->EnglishToGujarati(*english, field));
                    break;
                case FillKind::hindiName:
                    spawn(translation->translateToHindi(*english, field));
                    break;
                case FillKind::otherName:
                    spawn(translation->translateToGujarati(*english, field));
                    break;
                }
            },
            clear, 0);
    }
    auto *text = globalTextFormField(field, hint, label, options);
    text->setObjectName(objectName);
    column->addWidget(text);
    if (fill) {
        auto *state = new PlainLabel(box);
        state->setObjectName(objectName + QStringLiteral("State"));
        normalTextStyle(11, color::TextGrey).applyTo(state);
        FillState &fs = FillState::of(field);
        // An empty state hides the line, so it takes no room until a fill has something to say.
        const auto show = [state, &fs] {
            state->setText(fs.text());
            state->setVisible(!fs.text().isEmpty());
        };
        show();
        QObject::connect(&fs, &FillState::changed, state, show);
        column->addWidget(state);
    }
    return box;
}

// Makes the switch without connecting it: the caller listens to clicked and keeps the shown state
// up to date.
OnOffSwitch *rowSwitch(bool on, const QString &objectName, QWidget *parent) {
    auto *s = new OnOffSwitch(on, 0.7, parent);
    s->setObjectName(objectName);
    return s;
}

// Here a tap writes straight into `flag`, whose change then refreshes the text and the switch. The
// row has no parent until the caller places it.
QWidget *enableRow(Rx<bool> &flag, const QString &titleKey, const QString &objectName) {
    QWidget *row = masterSwitchRow(
        flag,
        [titleKey](bool on) {
            // The title and the word are translated one by one and joined by a space, and the
            // joined phrase is then looked up once more as a key of its own.
            return trKey(trKey(titleKey) + QLatin1Char(' ') + trKey(on ? QStringLiteral("Yes") : QStringLiteral("No")));
        },
        [&flag](bool on) { flag = on; }, nullptr);
    // masterSwitchRow() always names its switch "enableSwitch", so two rows on one form would
    // share a name. This lookup relies on that name: change it there and it must change here, or
    // the result is null.
    row->findChild<QWidget *>(QStringLiteral("enableSwitch"))->setObjectName(objectName);
    return row;
}

// `submit` is a factory and not a running task: each accepted click calls it for a fresh task. The
// handlers share the controller, so it lives as long as the button does.
QWidget *masterSubmitButton(const std::shared_ptr<MasterController> &ctrl, std::function<QCoro::Task<bool>()> submit,
                            QWidget *parent) {
    auto *button = new FilledButton(trKey(QStringLiteral("SUBMIT")), color::Submit, parent);
    button->setObjectName(QStringLiteral("submitButton"));
    button->setLabelStyle(boldTextStyle(15, color::White));
    button->setMinimumButtonSize({135, 42});
    // Disabled while the chosen record loads (the form does not hold its values yet); the
    // request helper holds it while the write of a SUBMIT has no answer.
    const auto sendable = [button, ctrl] { setSendable(button, !ctrl->isLoadingRecord()); };
    sendable();
    QObject::connect(&ctrl->isLoadingRecord, &RxNotifier::changed, button, sendable);
    QObject::connect(button, &QAbstractButton::clicked, button, [button, ctrl, submit = std::move(submit)] {
        // Tested again at the click, so that a press during a load cannot send values of a record
        // that is only partly in the form.
        if (ctrl->isLoadingRecord())
            return;
        const QString problem = ctrl->submitProblem();
        if (!problem.isEmpty()) {
            Notices::notice(problem);
            return;
        }
        spawn(submit());
    });
    return button;
}

QFrame *masterFormCard(const QString &objectName, QWidget *parent) {
    auto *card = new QFrame(parent);
    card->setObjectName(objectName);
    // The selector carries the object's name, so the background and the round corners stay on the
    // card and do not spread to the widgets inside it.
    card->setStyleSheet(QStringLiteral("#%1 { background: white; border-radius: 12px; }").arg(objectName));
    auto *column = new QVBoxLayout(card);
    // The column becomes the card's layout; callers reach it through layout() to add their parts.
    column->setContentsMargins(16, 12, 16, 16);
    return card;
}

// Shows `flag` and reports taps, but never writes the flag itself: `set` decides what a tap does.
QWidget *masterSwitchRow(Rx<bool> &flag, std::function<QString(bool)> text, std::function<void(bool)> set,
                         QWidget *parent) {
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(6, 4, 6, 4);
    auto *label = new ElidedLabel(row);
    label->setObjectName(QStringLiteral("enableText"));
    mediumTextStyle(15, color::TextBlack).applyTo(label);
    line->addWidget(label, 1);
    auto *s = rowSwitch(flag(), QStringLiteral("enableSwitch"), row);
    line->addWidget(s);
    const auto show = [label, s, &flag, text = std::move(text)] {
        label->setText(text(flag()));
        // setChecked() does not emit clicked, so bringing the switch in line with the flag does
        // not call `set` again.
        s->setChecked(flag());
    };
    show();
    QObject::connect(&flag, &RxNotifier::changed, row, show);
    QObject::connect(s, &QAbstractButton::clicked, row, [set = std::move(set)](bool on) { set(on); });
    return row;
}

// Returns a layout without a parent, which the caller has to add to its own; the title and the
// button already belong to `parent`. The title follows isAdd, while the button only calls
// `pressed`.
QHBoxLayout *masterFormHead(const std::shared_ptr<MasterController> &ctrl, const QString &addTitle,
                            const QString &updateTitle, const QString &addName, const QString &addTooltip,
                            std::function<void()> pressed, QWidget *parent) {
    auto *head = new QHBoxLayout;
    auto *title = new ElidedLabel(parent);
    title->setObjectName(QStringLiteral("formTitle"));
    boldTextStyle(20, color::TextBlack).applyTo(title);
    const auto setTitle = [title, ctrl, addTitle, updateTitle] {
        title->setText(trKey(ctrl->isAdd() ? addTitle : updateTitle));
    };
    setTitle();
    QObject::connect(&ctrl->isAdd, &RxNotifier::changed, title, setTitle);
    head->addWidget(title, 1);
    auto *add = symbolButton(glyph::add, color::White, 24, addName, trKey(addTooltip), parent);
    // The radius of 18 is half the fixed size of 36, which makes the button a full disc.
    add->setStyleSheet(QStringLiteral("QToolButton { background: %1; border-radius: 18px; }").arg(color::Blue.name()));
    add->setFixedSize(36, 36);
    QObject::connect(add, &QToolButton::clicked, add, std::move(pressed));
    head->addWidget(add);
    return head;
}

}  // namespace zestiva
