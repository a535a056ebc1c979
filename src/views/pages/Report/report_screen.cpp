/*
 * Lays out the form the reports share and turns a press of SUBMIT into a PDF. build() binds the
 * date pickers and the language choice to one controller and leaves two places where a report adds
 * widgets of its own. submit() asks readyToSubmit(), awaits the HTML from generate() and passes it
 * to htmlToPdfFile(). The screen may be deleted during that wait, so what the task needs later is
 * copied or held by a guarded pointer beforehand.
 */
#include "views/pages/Report/report_screen.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "views/themes/pdf_file_writer.h"
#include "platform/async.h"
#include "platform/notices.h"
#include "platform/translator.h"
#include "views/pages/screen_frame.h"
#include "views/themes/app_bar.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_date_picker.h"
#include "views/widget/global_radio_button.h"
#include "views/widget/rounded_card.h"
#include "views/widget/snackbar.h"
#include "views/widget/elided_label.h"
#include "views/widget/plain_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zestiva {

ReportScreen::ReportScreen(Setup setup, std::shared_ptr<ReportController> controller, std::function<void()> release,
                           QWidget *parent)
    : Page(parent),
      m_setup(std::move(setup)),
      m_controller(std::move(controller)),
      m_release(std::move(release)),
      m_languages(reportframe::languageChoice()) {
    setObjectName(m_setup.routeName);
}

ReportScreen::~ReportScreen() {
    // Runs before the members are destroyed, so m_controller still holds the controller while its
    // registry entry is removed. A submit() in progress has its own shared pointer and keeps the
    // controller beyond this point.
    if (m_release)
        m_release();
}

bool ReportScreen::chosenOrSaid(const QString &text, const QString &noticeKey) {
    if (!text.isEmpty())
        return true;
    Notices::notice(noticeKey);
    return false;
}

QWidget *ReportScreen::captioned(const QString &captionKey, QWidget *choice, QWidget *parent) {
    auto *box = new QWidget(parent);
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    auto *caption = new PlainLabel(trKey(captionKey) + QStringLiteral(" : "), box);
    mediumTextStyle(16, color::TextBlack).applyTo(caption);
    col->addWidget(caption);
    // The choice was made with another parent; from here the box owns it together with its
    // caption.
    choice->setParent(box);
    col->addWidget(choice);
    return box;
}

void ReportScreen::build() {
    const auto [column, bar] = screenFrame(this, trKey(m_setup.titleKey));
    Q_UNUSED(bar);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    paintOnBackground(scroll);
    auto *holder = new QWidget(scroll);
    auto *centre = new QHBoxLayout(holder);
    centre->setContentsMargins(12, 8, 12, 16);

    auto *card = new RoundedCard(12, color::white, holder);
    card->setObjectName(QStringLiteral("reportCard"));
    card->setShadow(RoundedCard::softShadow());
    card->setMaximumWidth(640);
    auto *form = new QVBoxLayout(card);
    form->setContentsMargins(20 + RoundedCard::kShadowRoom, 20 + RoundedCard::kShadowRoom,
                             20 + RoundedCard::kShadowRoom, 20 + RoundedCard::kShadowRoom);
    form->setSpacing(14);

    auto *from = new GlobalDatePicker(m_controller->fromDate, trKey(QStringLiteral("From Date")) + QStringLiteral(" :"),
                                      16, {}, card);
    from->setObjectName(QStringLiteral("fromDateField"));
    form->addWidget(from);
    auto *to = new GlobalDatePicker(m_controller->toDate, trKey(QStringLiteral("To Date")) + QStringLiteral(" :"), 16,
                                    {}, card);
    to->setObjectName(QStringLiteral("toDateField"));
    form->addWidget(to);
    // A report without a field of its own answers null, and the form then has no gap here.
    if (QWidget *field = reportField(card))
        form->addWidget(field);

    auto controller = m_controller;
    const QStringList languages = m_languages;
    // The chosen text is stored as an index, and the mark is then set from what the controller
    // holds, so the buttons cannot differ from the stored value. value() gives an empty text for
    // an index outside the list instead of failing. On the first build m_languageChoice is still
    // null until this constructor returns, hence the check in the callback.
    m_languageChoice = new GlobalRadioButton(
        m_languages, m_languages.value(m_controller->selectedLanguage()),
        [controller, languages, this](const QString &text) {
            controller->selectedLanguage = reportframe::languageIndexOf(languages, text);
            if (m_languageChoice)
                m_languageChoice->setSelected(languages.value(controller->selectedLanguage()));
        },
        color::white, card);
    m_languageChoice->setObjectName(QStringLiteral("languageChoice"));
    form->addWidget(captioned(QStringLiteral("Select Language"), m_languageChoice, card));
    if (QWidget *choice = reportChoice(card))
        form->addWidget(choice);

    // A guarded pointer turns a press into nothing once the screen has been deleted.
    QPointer<ReportScreen> self(this);
    FilledButton *submitButton = globalappbtn(
        trKey(m_setup.submitKey), color::Submit,
        [self] {
            if (self)
                spawn(self->submit());
        },
        ButtonSize{48, 200}, boldTextStyle(16, color::white));
    submitButton->setObjectName(QStringLiteral("submitButton"));
    form->addWidget(submitButton, 0, Qt::AlignHCenter);

    // The card stops growing at 640 pixels; the equal stretches on both sides then share the
    // remaining width and keep it in the middle.
    centre->addStretch(1);
    centre->addWidget(card, 12, Qt::AlignTop);
    centre->addStretch(1);
    scroll->setWidget(holder);
    column->addWidget(scroll, 1);
}

QCoro::Task<> ReportScreen::submit() {
    QPointer<ReportScreen> self(this);
    if (!readyToSubmit())
        co_return;
    // Read before the wait: members may not be touched after co_await until self has been checked.
    const QString languageName = m_languages.value(m_controller->selectedLanguage());
    const QString fileName = m_setup.fileName;
    const PageSetup page = m_setup.page;
    auto controller = m_controller;  // the document is built even when the screen goes meanwhile
    // Taken before the request so that a new failure can be recognised: if the count was 3 and is
    // 4 afterwards, the failure has had its notice and the general message is left out; if it is
    // still 3, there was simply no data.
    const int told = reportframe::failuresTold();
    const std::optional<QString> html = co_await generate(languageName);
    if (!html || html->isEmpty()) {
        if (reportframe::failuresTold() == told)  // a failed read has said why in its own words
            textfeildsnackbar(trKey(QStringLiteral("No Data Found")));
        co_return;
    }
    // The PDF step needs the screen as its parent and for its route, so the finished document is
    // dropped when the screen is gone.
    if (!self)
        co_return;
    PdfFileOptions pdf;
    pdf.suggestedName = fileName;
    pdf.page = page;
    pdf.route = routeFor(self);
    co_await htmlToPdfFile(self.data(), *html, pdf);
}

QLabel *reportSuggestionRow(const QString &text) {
    // A long name ends with an ellipsis and shows whole on hover.
    auto *label = new ElidedLabel(text);
    label->setContentsMargins(12, 10, 12, 10);
    normalTextStyle(15, color::TextBlack).applyTo(label);
    return label;
}

}  // namespace zestiva
