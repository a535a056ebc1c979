#pragma once
// Prints HTML to PDF bytes through a headless Chromium.
//
// The browser started for the first document stays running for the documents that follow, until
// it has been idle for a few minutes, until closeWarmBrowser() or until the application ends; its
// profile goes with it. A later document prints in a tab that an earlier one used (its page
// process is running already), and each tab is left on an empty page once its document is
// printed; documents printed at the same time get a tab each. A browser that went
// away in between is replaced by a new one for the next document. While the kept browser is
// being started, a second document at the same time gets a browser of its own for itself.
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
    double paperWidth = 8.27;  // inches (A4 unless the document's @page rule says otherwise)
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
    static QCoro::Task<QByteArray> printFile(QString htmlPath, PdfPrintOptions options, QString executable = {});
    // Writes the HTML text to a throwaway file and renders that.
    static QCoro::Task<QByteArray> printHtml(QString html, PdfPrintOptions options, QString executable = {});

    // Ends the browser kept for later documents and removes its profile (nothing when none runs).
    static QCoro::Task<> closeWarmBrowser();
    // The kept browser's process id, 0 when none runs.
    static qint64 warmBrowserProcessId();
    // How long the kept browser may stay idle before it is closed (tests shrink it).
    static void setWarmIdleMs(int ms);
};

}  // namespace zestiva
