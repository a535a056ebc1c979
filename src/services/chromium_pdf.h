#pragma once
// Prints HTML to PDF bytes through a headless Chromium (one browser per document).
//
// The page is loaded from a file so that pictures on local files load; printing waits for the
// page's load event (stylesheets and pictures) and for its fonts.

#include <QByteArray>
#include <QCoroTask>
#include <QJsonObject>
#include <QString>

namespace zestiva {

// The print options of Page.printToPDF that the documents use.
struct PdfPrintOptions {
    double paperWidth = 8.27;    // inches (A4 unless the document's @page rule says otherwise)
    double paperHeight = 11.7;
    bool landscape = false;
    bool linksClickable = true;  // false: links print as plain text

    // The parameters of Page.printToPDF: no margins, header or footer, backgrounds printed,
    // scale 1, all pages, the document's own @page size preferred, the answer in Base64.
    QJsonObject printParameters() const;
};

class ChromiumPdf {
public:
    // Renders the HTML file at htmlPath. An empty executable means ChromiumBrowser::executable().
    // Throws ChromiumError.
    static QCoro::Task<QByteArray> printFile(QString htmlPath, PdfPrintOptions options,
                                             QString executable = {});
    // Writes the HTML text to a throwaway file and renders that.
    static QCoro::Task<QByteArray> printHtml(QString html, PdfPrintOptions options,
                                             QString executable = {});
};

}  // namespace zestiva
