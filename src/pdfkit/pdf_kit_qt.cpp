// The PDF kit over Qt's PDF, PDF widgets and print support modules; built as its own library and
// loaded by the application the first time a PDF is shown.
#include "views/widget/pdf_kit.h"

#include <QPdfDocument>
#include <QPdfView>
#include <QPrintDialog>
#include <QPrinter>

namespace zestiva {

namespace {

// Pairs one printer with the dialog that sets it up. The page range starts as the whole document,
// and fromPage() and toPage() read back from the printer what the dialog stored there.
class QtPrintJob final : public PdfPrintJob {
public:
    QtPrintJob(const QString &docName, QSizeF firstPage, int pages, QWidget *parent)
        : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
        m_printer->setDocName(docName);
        m_printer->setPageSize(QPageSize(firstPage, QPageSize::Point));
        m_printer->setPageOrientation(firstPage.width() > firstPage.height() ? QPageLayout::Landscape
                                                                             : QPageLayout::Portrait);
        m_printer->setFromTo(1, pages);
        // The dialog works on m_printer without owning it, and a parent widget deletes it. Use it
        // only while this job lives.
        m_dialog = new QPrintDialog(m_printer.get(), parent);
        m_dialog->setObjectName(QStringLiteral("printDialog"));
        // Closing only hides the dialog, so m_dialog still points to an object afterwards.
        m_dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        m_dialog->setMinMax(1, pages);
    }

    QDialog *dialog() override { return m_dialog; }
    // Pages count from 1. In QPrinter a range of 0 to 0 stands for the whole document.
    int fromPage() const override { return m_printer->fromPage(); }
    int toPage() const override { return m_printer->toPage(); }
    QPaintDevice *device() override { return m_printer.get(); }
    int resolution() const override { return m_printer->resolution(); }
    void newPage() override { m_printer->newPage(); }

private:
    std::unique_ptr<QPrinter> m_printer;
    QPrintDialog *m_dialog = nullptr;
};

class QtPdfKit final : public PdfKit {
public:
    QPdfDocument *newDocument(QObject *parent) override { return new QPdfDocument(parent); }

    bool load(QPdfDocument *document, const QString &path) override {
        // A missing file, a damaged one and one that needs a password all end as false here.
        return document->load(path) == QPdfDocument::Error::None;
    }

    int pageCount(const QPdfDocument *document) const override { return document->pageCount(); }

    QSizeF pagePointSize(const QPdfDocument *document, int page) const override {
        return document->pagePointSize(page);
    }

    QImage render(QPdfDocument *document, int page, QSize size) override { return document->render(page, size); }

    QWidget *newView(QPdfDocument *document, QWidget *parent) override {
        auto *view = new QPdfView(parent);
        view->setObjectName(QStringLiteral("pdfView"));
        view->setPageMode(QPdfView::PageMode::MultiPage);
        view->setZoomMode(QPdfView::ZoomMode::FitInView);
        view->setFrameShape(QFrame::NoFrame);
        // The fit leaves room for one page spacing only, so the spacing carries both margins; a
        // fitted page then shows whole.
        view->setDocumentMargins(QMargins(10, 10, 10, 10));
        // The top margin of 10 and the bottom margin of 10 make this 20, so change them together.
        view->setPageSpacing(20);
        view->setDocument(document);
        return view;
    }

    std::unique_ptr<PdfPrintJob> newPrintJob(const QString &docName, QSizeF firstPage, int pages,
                                             QWidget *parent) override {
        return std::make_unique<QtPrintJob>(docName, firstPage, pages, parent);
    }
};

}  // namespace

}  // namespace zestiva

// C linkage keeps the symbol name plain, so it can be looked up by that name once the library is
// loaded.
extern "C" Q_DECL_EXPORT zestiva::PdfKit *zestiva_pdf_kit() {
    // Built on the first call and owned by the library: callers share it and must not delete it.
    static zestiva::QtPdfKit kit;
    return &kit;
}
