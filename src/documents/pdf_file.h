#pragma once
// The one way from a composed document to a PDF file, over the system's two PDF paths:
//  - PdfRoute::SaveAs (the wide screens): the save dialog offers the suggested name, the browser
//    prints the page at the page setup's size, the file manager shows the new file, and a short
//    notice tells the outcome (generatePdfFromHtml's run).
//  - PdfRoute::Documents (the narrow screens): no dialog; the compact converter writes
//    "zestiva_menu_<milliseconds>.pdf" into the Documents folder behind the busy overlay, and the
//    PDF viewer opens on it, titled with the suggested name.
// A page size set by the document's own @page rule wins on both paths.
//
//     PdfFileOptions pdf;
//     pdf.suggestedName = customerName + ".pdf";
//     pdf.page = PageSetup::a4Landscape();
//     pdf.route = routeFor(this);  // views/themes/pdf_file_writer.h
//     const QString path = co_await htmlToPdfFile(this, doc.toHtml(), pdf);
//
// Both paths show dialogs, the overlay and the viewer: the interface installs the writer at start
// (registerRoutes); `context` is its widget, handed through untouched.

#include "documents/page_setup.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

namespace zestiva {

enum class PdfRoute { SaveAs, Documents };

struct PdfFileOptions {
    QString suggestedName;  // reduced to a safe file name ("document" when nothing is left)
    PageSetup page;
    PdfRoute route = PdfRoute::SaveAs;
    bool openViewer = true;  // Documents route: show the file in the PDF viewer
    // SaveAs route: a sentence the notice that tells the file is saved adds (what the document
    // left out), empty for none.
    QString savedNote;
};

// Gives the path of the PDF file, or an empty text when the user cancelled or the conversion
// failed (a console line and, while `context` exists, the notice "❌ Error: ..." say why).
QCoro::Task<QString> htmlToPdfFile(QPointer<QWidget> context, QString html, PdfFileOptions options);

using PdfFileWriter =
    std::function<QCoro::Task<QString>(QPointer<QWidget> context, QString html, PdfFileOptions options)>;
// Installs the writer behind htmlToPdfFile. Without one, htmlToPdfFile says so on the console
// and gives an empty text.
void setPdfFileWriter(PdfFileWriter writer);

// The HTML with an @page rule for `page` in its head, unless it has an @page rule already.
QString withPageRule(const QString &html, const PageSetup &page);

}  // namespace zestiva
