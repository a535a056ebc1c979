/*
 * Asks how a customer's document should look, then makes it and passes it on. The dialog's choice
 * groups write into the customerpdfcontroller, and job() packs the page, the kind, the customer
 * and that controller into a task that no longer needs the dialog. print() reads the choices,
 * picks a generator, awaits the HTML under the busy overlay and sends it to the save dialog (wide)
 * or the viewer (narrow). The choices travel as list positions, so the order of the option lists
 * is part of the contract with the controller.
 */
#include "views/pages/Customer/customer_pdf_dialog.h"
#include "views/pages/Customer/CustoEvent/event_dialog_parts.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "consts/icons.h"
#include "controllers/documents/customer_pdf_controller.h"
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

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zestiva {

using namespace eventdialog;

// The position is the stored choice and goes to menuGenerator() as it is, so a reordered list
// would select other templates: "Two Columns" is 2.
QStringList CustomerPdfDialog::templateOptions() {
    return {trKey(QStringLiteral("Simple")), trKey(QStringLiteral("With Ingredients")),
            trKey(QStringLiteral("Two Columns"))};
}

QStringList CustomerPdfDialog::languageOptions() {
    // print() takes the language name from this list by the same position, so both uses have to
    // keep one order.
    return {QStringLiteral("English"), QStringLiteral("हिंदी"), Session::language()};
}

QStringList CustomerPdfDialog::colourOptions() {
    // Position 0 is colour; print() takes any other position as black and white.
    return {trKey(QStringLiteral("Colour")), trKey(QStringLiteral("Black & White"))};
}

CustomerPdfDialog::CustomerPdfDialog(QWidget *page, Kind kind, CustomerDocument doc,
                                     std::shared_ptr<customerpdfcontroller> controller, QWidget *parent)
    : DocumentDialog(parent), m_page(page), m_kind(kind), m_doc(std::move(doc)), m_controller(std::move(controller)) {
    setObjectName(kind == Kind::menus ? QStringLiteral("customerPdfDialog") : QStringLiteral("managerSheetDialog"));
    QVBoxLayout *column = scrollingColumn(QStringLiteral("customerPdfScroll"));
    // The widget that carries the column's layout; the headings and choice groups become its
    // children and scroll with it.
    QWidget *content = column->parentWidget();
    customerpdfcontroller &c = *m_controller;
    // Template and colour apply to the menus alone; the manager sheet asks for nothing but the
    // language.
    if (m_kind == Kind::menus) {
        column->addWidget(heading(QStringLiteral("Choose PDF Type"), content));
        column->addWidget(
            choiceGroup(QStringLiteral("templateChoice"), templateOptions(), c.selectedTemplate, content));
        column->addSpacing(10);
    }
    column->addWidget(heading(QStringLiteral("Choose Language"), content));
    column->addWidget(choiceGroup(QStringLiteral("languageChoice"), languageOptions(), c.selectedLanguage, content));
    if (m_kind == Kind::menus)
        column->addWidget(choiceGroup(QStringLiteral("colourChoice"), colourOptions(), c.isBW, content));
    finish(QStringLiteral("pdf"));
}

bool CustomerPdfDialog::documentInProgress() const { return m_controller->isSubmitting(); }

DocumentDialog::Job CustomerPdfDialog::job() {
    // Copies are captured instead of `this`, because the task runs once the dialog is closed. The
    // page is held by a guarded pointer and the controller by a shared one.
    return [page = m_page, kind = m_kind, doc = m_doc, controller = m_controller] {
        return print(page, kind, doc, controller);
    };
}

QCoro::Task<> CustomerPdfDialog::print(QPointer<QWidget> page, Kind kind, CustomerDocument doc,
                                       std::shared_ptr<customerpdfcontroller> controller) {
    customerpdfcontroller &c = *controller;
    // Read once, before the first wait, so a choice changed while the document is being made does
    // not mix two languages.
    const int language = c.selectedLanguage();
    // value() gives an empty string for a position outside the list, where operator[] would be out
    // of bounds: 1 gives "हिंदी", 3 gives "".
    const QString languageName = languageOptions().value(language);
    const QString role = Session::roleName();
    customerpdfcontroller::Generator generator = nullptr;
    if (kind == Kind::menus) {
        generator = customerpdfcontroller::menuGenerator(c.selectedTemplate(), c.isBW() != 0, doc.wide, role);
        // Refused before the busy flag and the overlay are raised, so this return leaves neither
        // behind.
        if (!generator) {
            Notices::notice(QStringLiteral("This document is not available yet"));
            co_return;
        }
    }
    const QString title = interfaceName(doc);
    c.isSubmitting.set(true);
    loader().show();
    // The count before the work tells later whether the generator has already notified the user: 4
    // before and 5 after means that it has, while 4 and 4 means that the reason is still to be
    // told.
    const int told = Notices::shownCount();
    std::optional<QString> result;
    QString failure;
    const QString languageIndex = QString::number(language);
    const QString customerId = doc.customerId;
    try {
        if (kind == Kind::menus) {
            // The menu generators take the language position as text, the manager ones as a
            // number.
            auto making = (c.*generator)(languageIndex, customerId, languageName);
            result = co_await std::move(making);
        } else if (doc.wide) {
            auto making = c.generatemanagerPdfwindows(language, customerId);
            result = co_await std::move(making);
        } else {
            auto making = c.generatemanagerPdf(language, customerId);
            result = co_await std::move(making);
        }
    } catch (const std::exception &e) {
        // The message is kept and shown later because co_await is not allowed in a catch block,
        // and because success and failure then share the clean-up that follows.
        failure = QString::fromUtf8(e.what());
    }
    // The overlay goes before any message or dialog is shown, so that it does not cover them.
    loader().hide();
    c.isSubmitting.set(false);
    if (!failure.isEmpty()) {
        Console::line(QStringLiteral("❌ PDF generation error: ") + failure);
        PdfNotices::show(QStringLiteral("❌ Error: ") + failure);
        co_return;
    }
    // No result and an empty result are treated alike: there is no document to hand on.
    const QString document = result.value_or(QString());
    if (document.isEmpty()) {
        if (Notices::shownCount() != told)  // the failure has said why in its own words
            co_return;
        const QString message =
            kind == Kind::menus ? QStringLiteral("No data found") : QStringLiteral("Failed to generate PDF try again");
        errorDialog(trKey(message), trKey(QStringLiteral("ok")));
        co_return;
    }
    if (doc.wide) {
        PdfFileOptions options;
        // An administrator's menus are named after the customer, "Asha.pdf" for the English name
        // "Asha"; the manager sheet and other roles get "sample.pdf".
        const bool ownName = kind == Kind::menus && role == QLatin1String("admin");
        options.suggestedName = ownName ? doc.nameEng + QStringLiteral(".pdf") : QStringLiteral("sample.pdf");
        options.route = PdfRoute::SaveAs;
        // `page` may have become null during the wait, if the page was closed while the document
        // was being made.
        co_await htmlToPdfFile(page, document, options);
    } else {
        // The title is in the interface language and can be missing even when the customer has an
        // English name, hence the "N/A".
        Navigator::instance().push(new Globalviewpdf(document, title.isEmpty() ? QStringLiteral("N/A") : title));
    }
}

void showCustomerPdfDialog(QWidget *page, const CustomerDocument &doc) {
    // The customer pages register the controller; when they have not, the first dialog does.
    auto controller = Registry::put<customerpdfcontroller>();
    presentDialog(new CustomerPdfDialog(page, CustomerPdfDialog::Kind::menus, doc, std::move(controller)));
}

// With this kind the dialog leaves out the template and colour groups, and print() does not read
// those two choices, so values left in the controller by a menus dialog have no effect on the
// sheet.
void showManagerSheetDialog(QWidget *page, const CustomerDocument &doc) {
    auto controller = Registry::put<customerpdfcontroller>();
    presentDialog(new CustomerPdfDialog(page, CustomerPdfDialog::Kind::managerSheet, doc, std::move(controller)));
}

}  // namespace zestiva
