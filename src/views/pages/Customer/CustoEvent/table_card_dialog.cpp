/*
 * Lets the user pick the language and fold of an event's table card, then makes the card and saves
 * it on a wide page or shows it on a narrow one. It shares its controller type, and with it the
 * busy flag, with the event PDF dialog, but keeps its language in a field of its own. The chosen
 * fold decides both the card's content and the paper it is saved on, so print() fixes it once at
 * the start and uses that value throughout.
 */
#include "views/pages/Customer/CustoEvent/table_card_dialog.h"

#include "consts/color.h"
#include "controllers/documents/custo_evt_pdf_controller.h"
#include "documents/pdf_file.h"
#include "documents/table_cards.h"
#include "platform/global_loader.h"
#include "platform/async.h"
#include "platform/console.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/registry.h"
#include "platform/translator.h"
#include "views/pages/Customer/CustoEvent/event_dialog_parts.h"
#include "views/pages/Customer/CustoEvent/event_pdf_dialog.h"
#include "views/widget/generate_pdf.h"
#include "views/widget/global_dialogs.h"
#include "views/widget/global_radio_button.h"
#include "views/themes/global_viewpdf.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zestiva {

using namespace eventdialog;

// The order is the meaning: print() casts the chosen index to the fold type, so "Two fold" has to
// stay at index 1.
QStringList TableCardDialog::foldOptions() {
    return {trKey(QStringLiteral("One fold")), trKey(QStringLiteral("Two fold")), trKey(QStringLiteral("Three fold"))};
}

TableCardDialog::TableCardDialog(QWidget *page, EventCardDocument doc,
                                 std::shared_ptr<custoEvtPdfcontroller> controller, QWidget *parent)
    : DocumentDialog(parent), m_page(page), m_doc(std::move(doc)), m_controller(std::move(controller)) {
    setObjectName(QStringLiteral("tableCardDialog"));
    QVBoxLayout *column = plainColumn();
    custoEvtPdfcontroller &c = *m_controller;
    column->addWidget(heading(QStringLiteral("Choose Language"), this));
    column->addWidget(choiceGroup(QStringLiteral("tableLanguageChoice"), EventPdfDialog::languageOptions(),
                                  c.tableCardLanguage, this));
    // The language and fold groups write to tableCardLanguage and selectedTableCard, so a choice
    // here leaves the event PDF's own language and template alone.
    column->addWidget(choiceGroup(QStringLiteral("foldChoice"), foldOptions(), c.selectedTableCard, this));
    finish(QStringLiteral("tableCard"));
}

// An event PDF being made through the same controller also raises this flag, so it counts as in
// progress for this dialog as well.
bool TableCardDialog::documentInProgress() const { return m_controller->isSubmitting(); }

DocumentDialog::Job TableCardDialog::job() {
    return [page = m_page, doc = m_doc, controller = m_controller] { return print(page, doc, controller); };
}

QCoro::Task<> TableCardDialog::print(QPointer<QWidget> page, EventCardDocument doc,
                                     std::shared_ptr<custoEvtPdfcontroller> controller) {
    custoEvtPdfcontroller &c = *controller;
    // The index is cast to an enum further down, so it is kept within the three options: -1
    // becomes 0 and 5 becomes 2.
    const int fold = std::clamp(c.selectedTableCard(), 0, 2);
    const QString language = QString::number(c.tableCardLanguage());
    const QString title = interfaceName(doc);
    // Flag and overlay go up together before the wait and come down together after the try block,
    // whether or not the card could be made.
    c.isSubmitting.set(true);
    loader().show();
    std::optional<QString> result;
    QString failure;
    try {
        auto making = c.tableCard(fold, !doc.wide, language, doc.eventId);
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
    if (document.isEmpty())
        co_return;  // the cause has been shown
    if (doc.wide) {
        PdfFileOptions options;
        options.suggestedName = cardDocumentName(QStringLiteral("Table_card"), doc);
        // The same clamped fold that made the card picks the page, so the sheet fits the card even
        // if the choice has changed during the wait.
        options.page = menu::tableCardPage(static_cast<menu::TableFold>(fold));
        options.route = PdfRoute::SaveAs;
        // The save's notice says what the card left out.
        options.savedNote = c.tableCardLeftOut;
        co_await htmlToPdfFile(page, document, options);
    } else {
        Navigator::instance().push(new Globalviewpdf(document, title));
    }
}

void showTableCardDialog(QWidget *page, const EventCardDocument &doc) {
    auto controller = Registry::put<custoEvtPdfcontroller>();
    presentDialog(new TableCardDialog(page, doc, std::move(controller)));
}

}  // namespace zestiva
