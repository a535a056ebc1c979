#pragma once
// What the PDF screen needs of Qt's PDF and printing modules. Those modules are large and are
// mapped only when a PDF is first shown: they live, with the small code below that drives them,
// in a library of their own (libzestiva_pdfkit.so beside the application), so the application's
// start maps none of them. This header names Qt Widgets types only.

#include <QImage>
#include <QSizeF>
#include <QString>

#include <memory>

class QDialog;
class QPaintDevice;
class QPdfDocument;
class QWidget;
class QObject;

namespace zestiva {

// One print through the system print dialog: a printer set up for the document and its dialog.
class PdfPrintJob {
public:
    virtual ~PdfPrintJob() = default;
    // The print dialog, a child of the job's parent, not yet open.
    virtual QDialog *dialog() = 0;
    // The pages chosen in the dialog, 0 when none was chosen.
    virtual int fromPage() const = 0;
    virtual int toPage() const = 0;
    // The printer to paint on, its resolution in dots per inch, and the next sheet.
    virtual QPaintDevice *device() = 0;
    virtual int resolution() const = 0;
    virtual void newPage() = 0;
};

class PdfKit {
public:
    virtual ~PdfKit() = default;
    virtual QPdfDocument *newDocument(QObject *parent) = 0;
    // True when the file was read as a PDF.
    virtual bool load(QPdfDocument *document, const QString &path) = 0;
    virtual int pageCount(const QPdfDocument *document) const = 0;
    virtual QSizeF pagePointSize(const QPdfDocument *document, int page) const = 0;
    virtual QImage render(QPdfDocument *document, int page, QSize size) = 0;
    // A view showing every page of the document one under the other, each fitted whole into the
    // view, named "pdfView".
    virtual QWidget *newView(QPdfDocument *document, QWidget *parent) = 0;
    // A print of `pages` pages named docName, the printer's page the size and orientation of
    // the first page (in points); its dialog is named "printDialog" and offers pages 1..pages.
    virtual std::unique_ptr<PdfPrintJob> newPrintJob(const QString &docName, QSizeF firstPage, int pages,
                                                     QWidget *parent) = 0;
};

// The kit, loaded on the first call; nullptr when the library cannot be loaded, with the reason
// in *error.
PdfKit *pdfKit(QString *error = nullptr);

}  // namespace zestiva

// The library's one entry point.
extern "C" zestiva::PdfKit *zestiva_pdf_kit();
