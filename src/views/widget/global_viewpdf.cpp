/*
 * Shows a PDF file in a scrolling view under a bar with back, save and print buttons. The
 * constructor loads the file into the document that the view displays, then has the widgets built.
 * Saving and printing don't use that document: each goes back to the file at m_path, so a file
 * that has gone since is noticed before any work is done. Both are coroutines started by a click,
 * and the page may be destroyed while they wait for the user.
 */
#include "views/widget/global_viewpdf.h"

#include "platform/async.h"
#include "platform/console.h"
#include "platform/desktop.h"
#include "platform/navigator.h"
#include "services/html_to_pdf_file_utils.h"
#include "utils/safe_file_name.h"
#include "views/widget/generate_pdf.h"

#include <QCoroTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QSvgRenderer>
#include <QToolButton>
#include <QVBoxLayout>
#include <chrono>
#include <exception>

namespace zestiva {

namespace {

const QColor kBackground(0xF5, 0xF8, 0xFC);  // the screens' and the bar's background
const QColor kTextBlack(0x0D, 0x0D, 0x0D);
const QColor kIconGrey(0x64, 0x64, 0x64);
const QColor kPageBackdrop(0xE6, 0xE7, 0xEE);

// Material-style icon outlines (24 x 24).
constexpr auto kBackPath = "M20 11H7.83l5.59-5.59L12 4l-8 8 8 8 1.41-1.41L7.83 13H20v-2z";
constexpr auto kDownloadPath = "M5 20h14v-2H5v2zM19 9h-4V3H9v6H5l7 7 7-7z";
constexpr auto kPrintPath =
    "M19 8H5c-1.66 0-3 1.34-3 3v6h4v4h12v-4h4v-6c0-1.66-1.34-3-3-3zm-3 11H8v-5h8v5zm3-7c-.55 0-1-.45-1-1"
    "s.45-1 1-1 1 .45 1 1-.45 1-1 1zm-1-9H6v4h12V3z";

// Pages are drawn at no more than this resolution (a page at a printer's 1200 dpi would be an
// image of half a gigabyte).
constexpr int kMaxPrintDpi = 300;

// Wraps the outline in a small SVG filled with the icon grey and draws it at 24 and 48 pixels, so
// that a screen at double scale gets a sharp picture instead of an enlarged one.
QIcon icon(const char *path) {
    const QByteArray svg = QByteArray("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24'><path fill='") +
                           kIconGrey.name().toLatin1() + "' d='" + path + "'/></svg>";
    QSvgRenderer renderer(svg);
    QIcon result;
    for (int side : {24, 48}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        // The painter has to release the pixmap before the icon takes its copy.
        painter.end();
        result.addPixmap(pixmap);
    }
    return result;
}

QToolButton *barButton(const QString &objectName, const char *path, const QString &tip, QWidget *parent) {
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(icon(path));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setToolTip(tip);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(40, 40);
    return button;
}

// False for an empty path and for a folder, so callers can go straight on to open or load the
// file.
bool fileExists(const QString &path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

}  // namespace

// The document is a child of the page and is deleted with it. When there is no file at the path,
// the document stays empty and the page still appears with its bar.
Globalviewpdf::Globalviewpdf(QString path, QString name, QWidget *parent)
    : Page(parent), m_path(std::move(path)), m_name(std::move(name)), m_document(new QPdfDocument(this)) {
    setObjectName(QStringLiteral("Globalviewpdf"));
    if (fileExists(m_path))
        m_document->load(m_path);
    ensureBuilt();
}

void Globalviewpdf::build() {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackground);
    setPalette(pal);

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("appBar"));
    bar->setFixedHeight(60);
    // The bar fills its own background, in the same palette as the page.
    bar->setAutoFillBackground(true);
    bar->setPalette(pal);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 12, 0);
    row->setSpacing(4);

    auto *back = barButton(QStringLiteral("back"), kBackPath, tr("Back"), bar);
    connect(back, &QToolButton::clicked, this, [] { Navigator::instance().back(); });
    auto *title = new QLabel(m_name, bar);
    title->setObjectName(QStringLiteral("title"));
    QFont titleFont = title->font();
    titleFont.setFamilies({QStringLiteral("Quicksand"), QStringLiteral("Quicksand-SemiBold")});
    titleFont.setPixelSize(20);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    QPalette titlePal = title->palette();
    titlePal.setColor(QPalette::WindowText, kTextBlack);
    title->setPalette(titlePal);
    auto *download = barButton(QStringLiteral("download"), kDownloadPath, tr("Save a copy"), bar);
    // With the page as context object, the connection ends when the page is destroyed; a coroutine
    // already started goes on and has to guard itself.
    connect(download, &QToolButton::clicked, this, [this] { spawn(savePdfToUserFolder()); });
    auto *print = barButton(QStringLiteral("print"), kPrintPath, tr("Print"), bar);
    connect(print, &QToolButton::clicked, this, [this] { spawn(printPdf()); });
    row->addWidget(back);
    row->addSpacing(8);
    // The title takes all spare width, which keeps the save and print buttons at the right edge.
    row->addWidget(title, 1);
    row->addWidget(download);
    row->addWidget(print);

    auto *view = new QPdfView(this);
    view->setObjectName(QStringLiteral("pdfView"));
    view->setPageMode(QPdfView::PageMode::MultiPage);
    view->setZoomMode(QPdfView::ZoomMode::FitInView);
    view->setFrameShape(QFrame::NoFrame);
    // The fit leaves room for one page spacing only, so the spacing carries both margins; a
    // fitted page then shows whole.
    view->setDocumentMargins(QMargins(10, 10, 10, 10));
    view->setPageSpacing(20);
    QPalette viewPal = view->palette();
    // QPdfView paints the area behind its pages with the Dark role, so the backdrop colour is set
    // there.
    viewPal.setColor(QPalette::Dark, kPageBackdrop);
    view->setPalette(viewPal);
    // The view only refers to the document; the page stays its owner.
    view->setDocument(m_document);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    column->addWidget(view, 1);
}

// The base name of the shown file is the fallback for a name with nothing usable in it. A name
// "Report" gives "Report.pdf", while "Report.PDF" keeps its ending and gets no second one.
QString Globalviewpdf::copyFileName() const {
    const QString own = safeFileName(QFileInfo(m_path).completeBaseName());
    const QString base = safeFileName(m_name, own);
    return base.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? base : base + QStringLiteral(".pdf");
}

// Errors thrown while choosing, reading or writing are caught here and put in a local string, so
// reporting them at the end touches no member of a page that may be gone.
QCoro::Task<> Globalviewpdf::savePdfToUserFolder() {
    QPointer<Globalviewpdf> self(this);
    QString failure;
    try {
        const QString folder = co_await Desktop::instance().chooseFolder(QString());
        // The page can be closed while the folder is being chosen, so this check has to come
        // before m_path is read. Nothing after it suspends, so one check is enough.
        if (!self)
            co_return;
        if (folder.isEmpty()) {
            PdfNotices::show(QStringLiteral("No folder selected."));
            co_return;
        }
        if (!fileExists(m_path)) {
            PdfNotices::show(QStringLiteral("PDF file not found."));
            co_return;
        }
        QFile source(m_path);
        // The exception leads to the catch below, so an unreadable source is logged with its
        // reason and shown to the user as a plain error.
        if (!source.open(QIODevice::ReadOnly))
            throw FileError(QStringLiteral("Cannot read %1: %2").arg(m_path, source.errorString()));
        const QString target = QDir(folder).filePath(copyFileName());
        // The source is read into memory in full before writeBytes is called.
        FileUtils::writeBytes(target, source.readAll());
        const QString saved = QStringLiteral("✅ PDF saved to ") + target;
        PdfNotices::show(saved);
        Console::line(saved);
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!failure.isEmpty()) {
        Console::line(QStringLiteral("Error saving PDF: ") + failure);
        PdfNotices::show(QStringLiteral("Error saving PDF."));
    }
}

// Loads a document of its own and keeps it, the printer and the painter in the coroutine's frame.
// After the first wait only these locals are used, so a job goes on even if the page is closed
// meanwhile.
QCoro::Task<> Globalviewpdf::printPdf() {
    if (!fileExists(m_path)) {
        PdfNotices::show(QStringLiteral("File not found."));
        co_return;
    }
    auto document = std::make_unique<QPdfDocument>();
    // A document without pages is refused too, since the size of page 0 is needed for the paper
    // below.
    if (document->load(m_path) != QPdfDocument::Error::None || document->pageCount() < 1) {
        Console::line(QStringLiteral("Error printing PDF: the file cannot be read: ") + m_path);
        co_return;
    }
    const int pages = document->pageCount();
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(m_name);
    const QSizeF firstPage = document->pagePointSize(0);
    printer->setPageSize(QPageSize(firstPage, QPageSize::Point));
    printer->setPageOrientation(firstPage.width() > firstPage.height() ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait);
    // The range starts as the whole document, and the dialog limits what can be entered to pages
    // that exist.
    printer->setFromTo(1, pages);

    auto *dialog = new QPrintDialog(printer.get(), this);
    dialog->setObjectName(QStringLiteral("printDialog"));
    // The dialog must survive its closing, because its result is read after the wait; it is
    // deleted by hand afterwards.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setMinMax(1, pages);
    // The dialog is a child of the page and goes with it, so it may no longer exist after the
    // wait. A vanished dialog counts as a cancelled one.
    QPointer<QPrintDialog> dialogGuard(dialog);
    dialog->open();
    co_await waitForSignal(dialog, &QPrintDialog::finished);
    const bool accepted = dialogGuard && dialogGuard->result() == QDialog::Accepted;
    if (dialogGuard)
        dialogGuard->deleteLater();
    if (!accepted)
        co_return;

    // The printer reports 0 when no range is set, which means all pages. With 3 pages, 0 and 0
    // print 1 to 3, and an upper end of 9 is cut to 3.
    int from = printer->fromPage() > 0 ? printer->fromPage() : 1;
    int to = printer->toPage() > 0 ? qMin(printer->toPage(), pages) : pages;
    QPainter painter;
    if (!painter.begin(printer.get())) {
        Console::line(QStringLiteral("Error printing PDF: the printer cannot be used"));
        co_return;
    }
    const QRect area = painter.viewport();
    // A printer at 600 dpi gives 0.5, so images are made at half its resolution and stretched when
    // drawn; one at 150 dpi gives 1 and is not enlarged.
    const double renderScale = qMin(1.0, double(kMaxPrintDpi) / printer->resolution());
    for (int page = from; page <= to; ++page) {
        // Beginning to paint has already opened the first sheet, so a new one is asked for only
        // from the second page on.
        if (page > from)
            printer->newPage();
        // Each page fitted into the printable area, keeping its proportions.
        const QSizeF points = document->pagePointSize(page - 1);
        // A page of 595 x 842 points in an area of 4800 x 6600 pixels becomes 4664 x 6600, with 68
        // pixels left free on each side. At a scale of 0.5 its image is 2332 x 3300.
        const QSize fitted = points.scaled(area.size(), Qt::KeepAspectRatio).toSize();
        const QRect target(area.topLeft() + QPoint((area.width() - fitted.width()) / 2,
                                                   (area.height() - fitted.height()) / 2),
                           fitted);
        // Page numbers in the range count from 1, those of the document from 0.
        const QImage image = document->render(page - 1, (QSizeF(fitted) * renderScale).toSize());
        painter.drawImage(target, image);
        // Let the interface breathe between pages.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    }
    // Ends the print job while the printer still exists.
    painter.end();
}

}  // namespace zestiva
