/*
 * Asks for a template, language and colour of an event's menu, then has the shared controller make
 * the document and hands it on. The choices live in the controller, not in the dialog, so print()
 * reads them there after the dialog has closed. Control runs from showEventPdfDialog() to the
 * dialog, then through job() to print(), which raises the busy flag and overlay, awaits the
 * generator and lowers both before it reports anything. A wide page ends in a saved file, a narrow
 * one in a pushed viewer page.
 */
#include "views/pages/Customer/CustoEvent/event_pdf_dialog.h"
#include "views/pages/Customer/CustoEvent/event_dialog_parts.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "consts/icons.h"
#include "controllers/documents/custo_evt_pdf_controller.h"
#include "documents/pdf_file.h"
#include "platform/global_loader.h"
#include "platform/async.h"
#include "platform/console.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/registry.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "utils/name_by_language.h"
#include "views/widget/generate_pdf.h"
#include "views/widget/global_dialogs.h"
#include "views/widget/global_radio_button.h"
#include "views/themes/global_viewpdf.h"
#include "views/widget/plain_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zestiva {

using namespace eventdialog;

QStringList EventPdfDialog::templateOptions() {
    return {trKey(QStringLiteral("Simple")), trKey(QStringLiteral("With Ingredients")),
            trKey(QStringLiteral("Two Columns"))};
}

// The position matters more than the text: print() sends the index as the language. The third
// entry is the session's own language, so its label varies while its index stays 2.
QStringList EventPdfDialog::languageOptions() {
    return {QStringLiteral("English"), QStringLiteral("हिंदी"), Session::language()};
}

QStringList EventPdfDialog::colourOptions() {
    return {trKey(QStringLiteral("Colour")), trKey(QStringLiteral("Black & White"))};
}

// Each group of choices is built on a field of the controller, the same fields print() reads
// later, so the dialog needs no step that collects the answers.
EventPdfDialog::EventPdfDialog(QWidget *page, EventCardDocument doc, std::shared_ptr<custoEvtPdfcontroller> controller,
                               QWidget *parent)
    : DocumentDialog(parent), m_page(page), m_doc(std::move(doc)), m_controller(std::move(controller)) {
    setObjectName(QStringLiteral("eventPdfDialog"));
    QVBoxLayout *column = scrollingColumn(QStringLiteral("eventPdfScroll"));
    QWidget *content = column->parentWidget();
    custoEvtPdfcontroller &c = *m_controller;
    column->addWidget(heading(QStringLiteral("Choose PDF Type"), content));
    column->addWidget(choiceGroup(QStringLiteral("templateChoice"), templateOptions(), c.selectedTemplate, content));
    column->addSpacing(10);
    column->addWidget(heading(QStringLiteral("Choose Language"), content));
    column->addWidget(choiceGroup(QStringLiteral("languageChoice"), languageOptions(), c.selectedLanguage, content));
    column->addWidget(choiceGroup(QStringLiteral("colourChoice"), colourOptions(), c.isBW, content));
    finish(QStringLiteral("pdf"));
}

// The flag belongs to the controller, which the table card dialog also uses, so a table card still
// being made counts as in progress here too.
bool EventPdfDialog::documentInProgress() const { return m_controller->isSubmitting(); }

DocumentDialog::Job EventPdfDialog::job() {
    // Everything is captured by value because the job runs after the dialog has closed; capturing
    // this would leave print() reading a destroyed dialog.
    return [page = m_page, doc = m_doc, controller = m_controller] { return print(page, doc, controller); };
}

QCoro::Task<> EventPdfDialog::print(QPointer<QWidget> page, EventCardDocument doc,
                                    std::shared_ptr<custoEvtPdfcontroller> controller) {
    // The reference stays valid across the wait because the coroutine's own shared_ptr parameter
    // keeps the controller alive.
    custoEvtPdfcontroller &c = *controller;
    const int language = c.selectedLanguage();
    const QString languageName = languageOptions().value(language);
    const QString role = Session::roleName();
    // No generator for this mix of template, colour, width and role ends the job here, before the
    // flag and overlay are raised, so nothing has to be undone.
    const auto generator = custoEvtPdfcontroller::menuGenerator(c.selectedTemplate(), c.isBW() != 0, doc.wide, role);
    if (!generator) {
        Notices::notice(QStringLiteral("This document is not available yet"));
        co_return;
    }
    const QString title = interfaceName(doc);
    c.isSubmitting.set(true);
    loader().show();
    std::optional<QString> result;
    // The error is carried out of the catch as text, so the overlay and flag are cleared on one
    // path for success and failure alike.
    QString failure;
    const QString languageIndex = QString::number(language);
    try {
        auto making = (c.*generator)(languageIndex, doc.eventId, languageName);
        result = co_await std::move(making);
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    loader().hide();
    c.isSubmitting.set(false);
    if (!failure.isEmpty()) {
        Console::line(QStringLiteral("❌ PDF generation error: ") + failure);
        PdfNotices::show(QStringLiteral("❌ Error: ") + failure);
        co_return;
    }
    const QString document = result.value_or(QString());
    // An empty document without an exception means no data: the wide page says so, while the
    // narrow one just opens no viewer.
    if (doc.wide) {
        if (document.isEmpty()) {
            errorDialog(trKey(QStringLiteral("No data found")), trKey(QStringLiteral("ok")));
            co_return;
        }
        PdfFileOptions options;
        options.suggestedName = doc.nameEng + QStringLiteral(".pdf");
        options.route = PdfRoute::SaveAs;
        co_await htmlToPdfFile(page, document, options);
    } else if (!document.isEmpty()) {
        Navigator::instance().push(new Globalviewpdf(document, title));
    }
}

void showEventPdfDialog(QWidget *page, const EventCardDocument &doc) {
    // The page registers the controller when it is made; when it has not, the first dialog does,
    // and the choices then live as long as the registry keeps it.
    auto controller = Registry::put<custoEvtPdfcontroller>();
    presentDialog(new EventPdfDialog(page, doc, std::move(controller)));
}

}  // namespace zestiva
