/*
 * Builds the parts of a master form: name fields with optional translation, the enable row and the
 * submit button. Each part works directly on a controller value passed by reference or on the
 * controller itself, so edits go into it at once and its changes come back through signals. A fill
 * press reads the English field at that moment and starts a translation into the target field,
 * whose progress text appears below it. Submitting passes two checks before the caller's action
 * runs.
 */
#include "views/pages/GroceryCatmaster/master_form_parts.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/masters/master_controller.h"
#include "controllers/translation_controller.h"
#include "platform/async.h"
#include "platform/notices.h"
#include "platform/translator.h"
#include "views/widget/expand_tile.h"
#include "views/widget/confirm_switch.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_text_field.h"
#include "views/widget/lottie_view.h"
#include "views/widget/plain_label.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace zestiva {

namespace {

// The animated fill icon, pressable.
class FillButton : public LottieView {
public:
    FillButton(std::function<void()> action, QWidget *parent)
        : LottieView(QStringLiteral("assets/aiani.json"), parent), m_action(std::move(action)) {
        setLoop(true);
        setFixedSize(40, 40);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // The action runs on release of the left button inside the icon. Moving off before letting go
    // cancels it: on the 40 pixel wide icon a release at x = 45 does nothing.
    void mouseReleaseEvent(QMouseEvent *e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_action)
            m_action();
    }

private:
    std::function<void()> m_action;
};

}  // namespace

// The handlers keep `field` and `english` by reference and pointer, so both must outlive the
// returned box. The box has no parent until the caller places it.
QWidget *masterNameField(TextController &field, TextController *english, FillKind kind, bool fill, const QString &hint,
                         const QString &label, const QString &objectName) {
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    TextFieldOptions options;
    options.onPressed = [&field] { field.set(QString()); };
    QWidget *trailing = nullptr;
    // The icons need both the flag and a source field. With `fill` set but no English field, the
    // state line below is still made.
    if (fill && english) {
        trailing = new QWidget;
        auto *row = new QHBoxLayout(trailing);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        auto *button = new FillButton(
            [english, &field, kind] {
                // The service is fetched at the press, not when the field is built. The switch has
                // no default, so a new kind needs its own case here or its icon does nothing.
                auto translation = Registry::put<TranslationController>();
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
            trailing);
        // Part names are built from the field's name: "nameHin" gives "nameHinFill",
        // "nameHinClear" and "nameHinState". Renaming a field renames its parts too.
        button->setObjectName(objectName + QStringLiteral("Fill"));
        row->addWidget(button);
        auto *clear = new IconButton(Icon::Close, color::Delete, 20, trailing);
        clear->setObjectName(objectName + QStringLiteral("Clear"));
        QObject::connect(clear, &QToolButton::clicked, trailing, [&field] { field.set(QString()); });
        row->addWidget(clear);
        options.suffixIcon = trailing;
    }
    auto *text = globalTextFormField(field, hint, label, options);
    text->setObjectName(objectName);
    column->addWidget(text);
    if (fill) {
        auto *state = new PlainLabel(box);
        state->setObjectName(objectName + QStringLiteral("State"));
        normalTextStyle(11, color::TextGrey).applyTo(state);
        FillState &fs = FillState::of(field);
        // An empty text hides the label, so the layout keeps no room for it. The state object is
        // held by reference and must live as long as the label.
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

namespace {

// A check box drawn as the application's switch (track and knob).
class SwitchBox : public QCheckBox {
public:
    explicit SwitchBox(QWidget *parent) : QCheckBox(parent) { setFixedSize(46, 26); }
    QSize sizeHint() const override { return {46, 26}; }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        // The widget is 46 by 26; the adjustment leaves a switch of 44 by 20 starting at (1, 3),
        // so the drawing stays clear of the edges.
        paintSwitch(p, QRectF(rect()).adjusted(1, 3, -1, -3), isChecked(), color::Edit, color::Delete, isEnabled());
    }
    // By default a check box reacts where the style would draw its indicator and text. This one
    // paints itself, so the whole area has to count as a hit.
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

}  // namespace

QCheckBox *rowSwitch(bool on, const QString &objectName, QWidget *parent) {
    auto *s = new SwitchBox(parent);
    s->setObjectName(objectName);
    s->setChecked(on);
    s->setCursor(Qt::PointingHandCursor);
    return s;
}

QWidget *enableRow(Rx<bool> &flag, const QString &titleKey, const QString &objectName) {
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(6, 4, 6, 4);
    auto *label = new PlainLabel(row);
    mediumTextStyle(15, color::TextBlack).applyTo(label);
    line->addWidget(label, 1);
    auto *s = rowSwitch(flag(), objectName, row);
    line->addWidget(s);
    const auto show = [label, s, &flag, titleKey] {
        // Title and answer are translated apart, then the joined text is looked up once more. For
        // "Grocery Category" switched on, that last key is "Grocery Category Yes" when the parts
        // translate to themselves.
        label->setText(
            trKey(trKey(titleKey) + QLatin1Char(' ') + trKey(flag() ? QStringLiteral("Yes") : QStringLiteral("No"))));
        s->setChecked(flag());
    };
    show();
    QObject::connect(&flag, &RxNotifier::changed, row, show);
    // clicked reports the user's action and is not sent by setChecked(), so the update in show()
    // does not write back to the flag and start a loop.
    QObject::connect(s, &QCheckBox::clicked, row, [&flag](bool on) { flag = on; });
    return row;
}

QWidget *masterSubmitButton(const std::shared_ptr<MasterController> &ctrl, std::function<void()> submit,
                            QWidget *parent) {
    auto *button = new FilledButton(trKey(QStringLiteral("SUBMIT")), color::Submit, parent);
    button->setObjectName(QStringLiteral("submitButton"));
    button->setLabelStyle(boldTextStyle(15, color::White));
    button->setMinimumButtonSize({135, 42});
    QObject::connect(button, &QAbstractButton::clicked, button, [ctrl, submit = std::move(submit)] {
        // The chosen record is still loading: the form does not hold its values yet.
        if (ctrl->isLoadingRecord())
            return;
        // An empty text means the form may be sent; anything else is shown as the reason and stops
        // the submit.
        const QString problem = ctrl->submitProblem();
        if (!problem.isEmpty()) {
            Notices::notice(problem);
            return;
        }
        submit();
    });
    return button;
}

}  // namespace zestiva
