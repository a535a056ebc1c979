/*
 * Builds the two settings tabs on one controller that build() registers. The fields, check boxes
 * and swatches work directly on the controller's observable values, so an edit reaches the
 * controller at once and a change made there shows in the widgets. The SUBMIT and SAVE buttons
 * each start a different update task of the controller. The controller and the language have to be
 * set before the tabs are made, because the callbacks copy them.
 */
#include "views/pages/Setting/settingpage.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "platform/async.h"
#include "platform/registry.h"
#include "platform/translator.h"
#include "views/pages/screen_frame.h"
#include "views/themes/app_bar.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_text_field.h"
#include "views/widget/global_type_ahead.h"
#include "views/widget/rounded_card.h"
#include "views/widget/plain_label.h"
#include "views/widget/tab_look.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTabWidget>
#include <QPointer>
#include <QVBoxLayout>

namespace zestiva {

namespace {

// The colour a field holds, or a crossed box while the text is no #RRGGBB colour.
class ColourSwatch : public QWidget {
public:
    // Repaints whenever the text changes. The swatch does not own the text, which must outlive it;
    // qOverload<> picks the update() without arguments from its overloads.
    ColourSwatch(TextController &text, QWidget *parent) : QWidget(parent), m_text(&text) {
        setFixedSize(36, 36);
        connect(&text, &RxNotifier::changed, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The inset keeps the pen inside the widget: 36 by 36 becomes a box from 2 to 34 on both
        // axes.
        const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
        const QString t = m_text->value().trimmed();
        p.setPen(QPen(color::border, 1));
        // The text is tested without the spaces around it, so a colour typed with a trailing space
        // still shows.
        if (settingcontroller::isDocumentColour(t)) {
            p.setBrush(QColor(t));
            p.drawRoundedRect(box, 6, 6);
        } else {
            p.setBrush(Qt::white);
            p.drawRoundedRect(box, 6, 6);
            p.setPen(QPen(palette::red, 2));
            // The cross stays 6 pixels inside the box: one line runs from (8, 8) to (28, 28), the
            // other from (28, 8) to (8, 28).
            p.drawLine(box.topLeft() + QPointF(6, 6), box.bottomRight() - QPointF(6, 6));
            p.drawLine(box.topRight() + QPointF(-6, 6), box.bottomLeft() + QPointF(6, -6));
        }
    }

private:
    TextController *m_text;
};

// The scroll area takes over the content and is returned without a parent; addTab() then gives it
// one. Because it is resizable, the content follows the width of the view instead of keeping its
// own.
QScrollArea *scrolling(QWidget *content) {
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    paintOnBackground(scroll);
    return scroll;
}

}  // namespace

settingpage::settingpage(QWidget *parent) : Page(parent) { setObjectName(QStringLiteral("settingpage")); }

void settingpage::build() {
    // Comes first because labourTab() and documentTab() copy m_ctrl, and labourTab() also m_lang,
    // into their callbacks. A language change therefore shows in the names only after the page is
    // built again.
    m_ctrl = Registry::put<settingcontroller>();
    m_lang = Translator::instance().languageCode();
    const auto [column, bar] = screenFrame(this, trKey(QStringLiteral("Setting")));
    installDrawer(this, bar);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("settingTabs"));
    applyTabLook(m_tabs);
    m_tabs->addTab(labourTab(), trKey(QStringLiteral("Default Labour")));
    m_tabs->addTab(documentTab(), trKey(QStringLiteral("Document")));
    // The tab is restored before the signal is connected. Adding the first tab to an empty
    // QTabWidget selects index 0 and emits currentChanged, so an earlier connection would
    // overwrite a remembered m_tab of 1 with 0.
    m_tabs->setCurrentIndex(m_tab);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int i) { m_tab = i; });
    column->addWidget(m_tabs, 1);
}

QWidget *settingpage::labourTab() {
    auto *content = new QWidget;
    auto *v = new QVBoxLayout(content);
    v->setContentsMargins(16, 12, 16, 16);
    v->setSpacing(6);
    auto ctrl = m_ctrl;
    const QString lang = m_lang;
    // Above the pickers while they cannot show the saved defaults.
    auto *unread = new PlainLabel(
        trKey(QStringLiteral("The labour agencies could not be loaded: the saved defaults are kept. Please try again")),
        content);
    unread->setObjectName(QStringLiteral("agenciesUnread"));
    unread->setWordWrap(true);
    mediumTextStyle(14, color::Delete).applyTo(unread);
    const auto showUnread = [unread, ctrl] { unread->setVisible(ctrl->agenciesUnread()); };
    // The label is the context object, so the connection ends with the label and so does the
    // shared pointer inside it. The signal reports only later changes, which is why showUnread()
    // is also called once by hand.
    connect(&ctrl->agenciesUnread, &RxNotifier::changed, unread, showUnread);
    showUnread();
    v->addWidget(unread);
    for (const auto &row : ctrl->labourRows()) {
        auto *card = new RoundedCard(10, Qt::white, content);
        card->setShadow(RoundedCard::softShadow());
        auto *h = new QHBoxLayout(card);
        h->setContentsMargins(16, 6, 12, 6);
        auto *label = new PlainLabel(trKey(row.labelKey) + QStringLiteral(" :  "), card);
        label->setMinimumWidth(130);
        mediumTextStyle(15, color::TextBlack).applyTo(label);
        h->addWidget(label);
        GlobalTypeAheadField<QJsonObject>::Args args;
        args.controller = row.text;
        args.readOnly = true;
        args.labelText = trKey(QStringLiteral("Select Labour"));
        // The picker's callbacks hold the controller weakly, so they do not keep it alive; once it
        // is gone they offer an empty list or do nothing.
        std::weak_ptr<settingcontroller> weak = ctrl;
        args.suggestionsCallback = [weak, lang](QString pattern) -> QCoro::Task<QList<QJsonObject>> {
            // The locked pointer lives in the coroutine and keeps the controller alive across the
            // wait. The pattern is taken by value for the same reason: a reference could end
            // before the agencies arrive.
            auto c = weak.lock();
            if (!c)
                co_return QList<QJsonObject>{};
            // The whole list is requested for each lookup and narrowed here, by the pattern and
            // the language of the page.
            const QList<QJsonObject> all = co_await c->getalllabour();
            co_return settingcontroller::matchingAgencies(all, pattern, lang);
        };
        args.itemBuilder = [lang](const QJsonObject &a) {
            auto *l = new PlainLabel(settingcontroller::shownName(a, lang));
            l->setContentsMargins(12, 8, 12, 8);
            return l;
        };
        args.displayText = [lang](const QJsonObject &a) { return settingcontroller::shownName(a, lang); };
        // A copy, because the loop's reference is gone by the time an agency is chosen.
        const auto kind = row;
        args.onSelected = [weak, kind, lang](const QJsonObject &a) {
            if (auto c = weak.lock())
                c->chooseAgency(kind, a, lang);
        };
        auto *picker = new GlobalTypeAheadField<QJsonObject>(std::move(args), card);
        picker->setObjectName(QStringLiteral("labour_") + row.settingsKey);
        h->addWidget(picker, 1);
        v->addWidget(card);
    }
    v->addSpacing(10);
    // Just above SUBMIT while the last load failed: SUBMIT sends nothing then.
    auto *failed = new PlainLabel(trKey(QString::fromLatin1(kSettingsNotLoaded)), content);
    failed->setObjectName(QStringLiteral("settingsNotLoaded"));
    failed->setWordWrap(true);
    failed->setAlignment(Qt::AlignHCenter);
    mediumTextStyle(14, color::Delete).applyTo(failed);
    const auto showFailed = [failed, ctrl] { failed->setVisible(ctrl->loadFailed()); };
    // Works as for the label above the pickers: shown by the current state first, then by each
    // change.
    connect(&ctrl->loadFailed, &RxNotifier::changed, failed, showFailed);
    showFailed();
    v->addWidget(failed);
    // The callback holds the controller by shared pointer, so it stays alive for as long as the
    // button exists.
    auto *submit = globalappbtn(
        trKey(QStringLiteral("SUBMIT")), color::Submit, [ctrl] { spawn(ctrl->updatecaterersettings()); },
        ButtonSize{42, 135}, boldTextStyle(15, Qt::white));
    submit->setObjectName(QStringLiteral("submitLabour"));
    v->addWidget(submit, 0, Qt::AlignHCenter);
    v->addStretch(1);
    return scrolling(content);
}

QWidget *settingpage::documentTab() {
    auto *content = new QWidget;
    auto *v = new QVBoxLayout(content);
    v->setContentsMargins(16, 12, 16, 16);
    v->setSpacing(6);
    auto ctrl = m_ctrl;

    auto *coloursCard = new RoundedCard(10, Qt::white, content);
    coloursCard->setShadow(RoundedCard::softShadow());
    auto *grid = new QGridLayout(coloursCard);
    grid->setContentsMargins(16, 10, 16, 10);
    grid->setHorizontalSpacing(8);
    int i = 0;
    for (const auto &c : ctrl->documentColours()) {
        TextFieldOptions o;
        // Seven characters are the # and six hexadecimal digits.
        o.customFormatters = {formatters::lengthLimit(7)};
        // The pointer is copied out of the loop entry, which does not last until the field is
        // pressed. Emptying the shared text updates the swatch as well, since both watch the same
        // holder.
        TextController *holder = c.text;
        o.onPressed = [holder] { holder->set(QString()); };
        auto *field = globalTextFormField(*c.text, QStringLiteral("#RRGGBB"), trKey(c.labelKey), o);
        field->setObjectName(QStringLiteral("colour_") + c.key);
        auto *cell = new QWidget(coloursCard);
        auto *h = new QHBoxLayout(cell);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(field, 1);
        h->addWidget(new ColourSwatch(*c.text, cell));
        // Fills two columns row by row: entry 3 goes to row 1, column 1, and entry 4 to row 2,
        // column 0.
        grid->addWidget(cell, i / 2, i % 2);
        ++i;
    }
    v->addWidget(coloursCard);

    auto *pagesCard = new RoundedCard(10, Qt::white, content);
    pagesCard->setShadow(RoundedCard::softShadow());
    auto *pv = new QVBoxLayout(pagesCard);
    pv->setContentsMargins(16, 10, 16, 10);
    TextFieldOptions lines;
    // Together the two rules allow an empty text or 0 to 99, with no sign or decimal point.
    lines.customFormatters = {formatters::digitsOnly(), formatters::lengthLimit(2)};
    lines.refusalText = QStringLiteral("Only a whole number of at most two digits can be typed here.");
    lines.onPressed = [ctrl] { ctrl->coverline.set(QString()); };
    auto *coverline = globalTextFormField(ctrl->coverline, trKey(QStringLiteral("Enter Cover Lines")),
                                          trKey(QStringLiteral("Cover Lines")), lines);
    coverline->setObjectName(QStringLiteral("coverlineField"));
    pv->addWidget(coverline);
    // Ties a check box to a controller value in both directions. This does not loop: a click sets
    // the value, the value's change calls setChecked() with the state the box already has, and Qt
    // emits toggled only when the state differs.
    auto flag = [&](Rx<bool> &value, const char *key, const char *name) {
        auto *box = new QCheckBox(trKey(QString::fromUtf8(key)), pagesCard);
        box->setObjectName(QString::fromUtf8(name));
        // Set before the connections, so showing the stored state does not count as a change by
        // the user.
        box->setChecked(value());
        // Points at the controller's own value, which outlives this call; the controller must
        // outlive the box.
        Rx<bool> *target = &value;
        connect(box, &QCheckBox::toggled, box, [target](bool on) { target->set(on); });
        connect(target, &RxNotifier::changed, box, [box, target] { box->setChecked(target->value()); });
        normalTextStyle(15, color::TextBlack).applyTo(box);
        pv->addWidget(box);
    };
    flag(ctrl->showcover, "Show cover page", "showcoverBox");
    flag(ctrl->shownotes, "Show notes page", "shownotesBox");
    v->addWidget(pagesCard);

    auto *notesCard = new RoundedCard(10, Qt::white, content);
    notesCard->setShadow(RoundedCard::softShadow());
    auto *nv = new QVBoxLayout(notesCard);
    nv->setContentsMargins(16, 10, 16, 10);
    const std::pair<TextController *, const char *> notes[] = {
        {&ctrl->notesEng, "Notes (English)"}, {&ctrl->notesHin, "Notes (Hindi)"}, {&ctrl->notesOth, "Notes (Other)"}};
    for (const auto &[holder, key] : notes) {
        auto *label = new PlainLabel(trKey(QString::fromUtf8(key)), notesCard);
        mediumTextStyle(14, color::TextBlack).applyTo(label);
        nv->addWidget(label);
        // A structured binding cannot be captured by a lambda before C++20, so the pointer gets a
        // plain name first.
        TextController *h = holder;
        auto *field = globalmultilineTextFormField(*holder, trKey(QString::fromUtf8(key)), [h] { h->set(QString()); });
        // Takes the name from the untranslated key: "Notes (English)" gives "English)" after the
        // bracket, loses its last character and becomes "notes_english". A new key must therefore
        // end with a single word in brackets.
        field->setObjectName(QStringLiteral("notes_") +
                             QString::fromUtf8(key).section(QLatin1Char('('), 1).chopped(1).toLower());
        nv->addWidget(field);
    }
    v->addWidget(notesCard);

    v->addSpacing(10);
    // Starts its own task, separate from SUBMIT on the other tab.
    auto *save = globalappbtn(
        trKey(QStringLiteral("SAVE")), color::Submit, [ctrl] { spawn(ctrl->updatedocumentsettings()); },
        ButtonSize{42, 135}, boldTextStyle(15, Qt::white));
    save->setObjectName(QStringLiteral("saveDocument"));
    v->addWidget(save, 0, Qt::AlignHCenter);
    v->addStretch(1);
    return scrolling(content);
}

}  // namespace zestiva
