/*
 * Shows one PDF file under a bar with two actions, and copies or prints that file on request. The
 * constructor prepares the document first, because build() hands it to the view. Both actions are
 * coroutines started by a click, and both work from the file at m_path rather than from the shown
 * document: saving copies its bytes, printing loads a second document and draws its pages as
 * images. Saving therefore needs no PDF kit, while viewing and printing do. Refusals and failures
 * reach the user as short notices or error dialogs.
 */
#include "views/themes/global_viewpdf.h"

#include "consts/color.h"
#include "platform/async.h"
#include "platform/console.h"
#include "platform/desktop.h"
#include "platform/translator.h"
#include "services/html_to_pdf_file_utils.h"
#include "utils/safe_file_name.h"
#include "views/themes/app_bar.h"
#include "views/widget/generate_pdf.h"
#include "views/widget/global_dialogs.h"
#include "views/widget/material_icon.h"
#include "views/widget/pdf_kit.h"

#include <QCoroTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <chrono>
#include <exception>

namespace zestiva {

namespace {

// Symbols of the icon typeface.
constexpr char16_t kDownloadGlyph = 0xe2c4;  // file_download
constexpr char16_t kPrintGlyph = 0xe8ad;  // print

// Pages are drawn at no more than this resolution (a page at a printer's 1200 dpi would be an
// image of half a gigabyte).
constexpr int kMaxPrintDpi = 300;

// The icon carries the glyph at ratios 1 and 2, so QIcon can pick a sharp pixmap on a high-density
// screen. The button gets no parent here; build() passes it on to the bar.
QToolButton *barAction(const QString &objectName, char16_t glyph, const QString &tip) {
    auto *button = new QToolButton;
    button->setObjectName(objectName);
    QIcon icon;
    for (qreal ratio : {1.0, 2.0})
        icon.addPixmap(materialIconPixmap(glyph, 24, color::TextGrey, ratio));
    button->setIcon(icon);
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(48, 48);
    button->setAutoRaise(true);
    button->setToolTip(tip);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// A folder at the path does not count, nor does an empty path. The file can disappear while the
// screen is open, so saving and printing each ask again instead of relying on the constructor's
// test.
bool fileExists(const QString &path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

// How long the viewer's notices stay: the save outcomes 4 s, the print refusal 2 s.
constexpr int kSaveNoticeMs = 4000;
constexpr int kPrintNoticeMs = 2000;

}  // namespace

// The parameters are moved into the members, so the body must read m_path and m_name. When the
// file is missing the document stays unloaded, and the screen still opens.
Globalviewpdf::Globalviewpdf(QString path, QString name, QWidget *parent)
    : Page(parent), m_path(std::move(path)), m_name(std::move(name)) {
    setObjectName(QStringLiteral("Globalviewpdf"));
    if (PdfKit *kit = pdfKit()) {
        m_document = kit->newDocument(this);
        if (fileExists(m_path))
            kit->load(m_document, m_path);
    }
    // Comes last because build() reads m_document and m_name; built earlier, the view would be
    // given a null document.
    ensureBuilt();
}

void Globalviewpdf::build() {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color::Bg);
    setPalette(pal);

    auto *download = barAction(QStringLiteral("download"), kDownloadGlyph, tr("Save a copy"));
    connect(download, &QToolButton::clicked, this, [this] { spawn(savePdfToUserFolder()); });
    auto *print = barAction(QStringLiteral("print"), kPrintGlyph, tr("Print"));
    connect(print, &QToolButton::clicked, this, [this] { spawn(printPdf()); });
    // The bar's own end margin and the 4 units after the last action make the 12 of the layout.
    auto *end = new QWidget;
    end->setFixedWidth(4);
    AppBar *bar = appBar(color::Bg, this, {download, print, end}, m_name);
    bar->setParent(this);

    // Filled with the reason when no kit comes back; the same text then serves as the label and
    // the console line.
    QString unavailable;
    PdfKit *kit = pdfKit(&unavailable);
    QWidget *view = nullptr;
    if (kit) {
        view = kit->newView(m_document, this);
        QPalette viewPal = view->palette();
        // Qt's PDF view fills the space around the pages with the Dark role, so this sets the
        // backdrop and not the paper.
        viewPal.setColor(QPalette::Dark, color::lightGray);
        view->setPalette(viewPal);
    } else {
        // Saving the copy still works; the pages cannot be shown.
        auto *label = new QLabel(unavailable, this);
        label->setObjectName(QStringLiteral("pdfViewUnavailable"));
        // Plain text keeps any angle brackets in the reason visible instead of having them read as
        // markup.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        view = label;
        Console::line(unavailable);
    }

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    column->addWidget(view, 1);
}

QString Globalviewpdf::copyFileName() const {
    // completeBaseName() drops only the last ending: "a.b.pdf" gives "a.b", which becomes
    // "a.b.pdf" again below if it has to stand in for m_name. The ending is tested after the name
    // is reduced, so it is judged on the final text.
    const QString own = safeFileName(QFileInfo(m_path).completeBaseName());
    const QString base = safeFileName(m_name, own);
    return base.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? base : base + QStringLiteral(".pdf");
}

QString Globalviewpdf::freeFileName(const QString &folder, const QString &fileName) {
    const QDir dir(folder);
    if (!QFileInfo::exists(dir.filePath(fileName)))
        return dir.filePath(fileName);
    // "Menu.pdf" -> "Menu (2).pdf", "Menu (3).pdf", ...
    const bool pdf = fileName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
    // The ending is cut from the name itself, which keeps its letter case: "Menu.PDF" splits into
    // "Menu" and ".PDF" and leads to "Menu (2).PDF". A folder of the same name also counts as
    // taken.
    const QString stem = pdf ? fileName.left(fileName.size() - 4) : fileName;
    const QString ending = pdf ? fileName.right(4) : QString();
    for (int n = 2;; ++n) {
        const QString candidate = dir.filePath(QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(ending));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

QCoro::Task<> Globalviewpdf::savePdfToUserFolder() {
    // The screen can be closed while the folder dialog is open. After the wait no member may be
    // touched until this guard has been tested.
    QPointer<Globalviewpdf> self(this);
    QString failure;
    try {
        const QString folder =
            co_await Desktop::instance().chooseFolder(trKey(QStringLiteral("Choose a folder for the PDF")));
        if (!self)
            co_return;
        if (folder.isEmpty()) {
            PdfNotices::show(QStringLiteral("No folder selected."), kSaveNoticeMs);
            co_return;
        }
        if (!fileExists(m_path)) {
            PdfNotices::show(QStringLiteral("PDF file not found."), kSaveNoticeMs);
            co_return;
        }
        // The bytes are copied unchanged, not rendered again. The source is opened before a target
        // name is picked, so an unreadable file leaves nothing behind in the folder.
        QFile source(m_path);
        if (!source.open(QIODevice::ReadOnly))
            throw FileError(QStringLiteral("Cannot read %1: %2").arg(m_path, source.errorString()));
        const QString target = freeFileName(folder, copyFileName());
        FileUtils::writeBytes(target, source.readAll());
        const QString saved = QStringLiteral("✅ PDF saved to ") + target;
        PdfNotices::success(saved, kSaveNoticeMs);
        Console::line(saved);
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    // The console gets the full reason, the user only the short notice.
    if (!failure.isEmpty()) {
        Console::line(QStringLiteral("Error saving PDF: ") + failure);
        PdfNotices::show(QStringLiteral("Error saving PDF."), kSaveNoticeMs);
    }
}

QCoro::Task<> Globalviewpdf::printPdf() {
    if (!fileExists(m_path)) {
        PdfNotices::show(QStringLiteral("File not found."), kPrintNoticeMs);
        co_return;
    }
    QString unavailable;
    // Unlike saving, printing cannot go on without the kit, since it supplies the page sizes and
    // the page images.
    PdfKit *kit = pdfKit(&unavailable);
    if (!kit) {
        Console::line(QStringLiteral("Error printing PDF: ") + unavailable);
        errorDialog(unavailable, trKey(QStringLiteral("ok")));
        co_return;
    }
    // A document of the print's own, released when the print ends.
    QObject owner;
    QPdfDocument *document = kit->newDocument(&owner);
    // A document without pages is refused here because the size of page 0 is needed next to set up
    // the print job.
    if (!kit->load(document, m_path) || kit->pageCount(document) < 1) {
        Console::line(QStringLiteral("Error printing PDF: the file cannot be read: ") + m_path);
        errorDialog(QStringLiteral("The PDF file cannot be read for printing."), trKey(QStringLiteral("ok")));
        co_return;
    }
    const int pages = kit->pageCount(document);
    std::unique_ptr<PdfPrintJob> printer = kit->newPrintJob(m_name, kit->pagePointSize(document, 0), pages, this);
    QDialog *dialog = printer->dialog();
    // Turns null if the dialog is destroyed while it is awaited, which then counts as not
    // accepted. deleteLater() puts the deletion off to the event loop, as this code may be resumed
    // from within the dialog's own finished signal.
    QPointer<QDialog> dialogGuard(dialog);
    dialog->open();
    co_await waitForSignal(dialog, &QDialog::finished);
    const bool accepted = dialogGuard && dialogGuard->result() == QDialog::Accepted;
    if (dialogGuard)
        dialogGuard->deleteLater();
    if (!accepted)
        co_return;

    // Zero means that no range was chosen, so the whole document is printed. Pages count from 1
    // here: in a file of 5 pages, a range of 2 to 9 prints pages 2 to 5.
    int from = printer->fromPage() > 0 ? printer->fromPage() : 1;
    int to = printer->toPage() > 0 ? qMin(printer->toPage(), pages) : pages;
    QPainter painter;
    if (!painter.begin(printer->device())) {
        Console::line(QStringLiteral("Error printing PDF: the printer cannot be used"));
        errorDialog(QStringLiteral("The printer cannot be used. Check the printer and try again."),
                    trKey(QStringLiteral("ok")));
        co_return;
    }
    const QRect area = painter.viewport();
    // Only ever scales down. At 600 dpi the factor is 300 / 600 = 0.5, so a page fitted to 4960 x
    // 7016 device pixels is rendered at 2480 x 3508 and stretched by drawImage(); at 203 dpi it
    // stays 1.
    const double renderScale = qMin(1.0, double(kMaxPrintDpi) / printer->resolution());
    for (int page = from; page <= to; ++page) {
        // Beginning the painter has already opened the first sheet, so a new one is asked for only
        // from the second printed page on.
        if (page > from)
            printer->newPage();
        // Each page fitted into the printable area, keeping its proportions.
        const QSizeF points = kit->pagePointSize(document, page - 1);
        // For an area of 2000 x 3000 and a page of 595 x 842 points the width decides: the result
        // is 2000 x 2830, and target centres it with 85 pixels free above and below.
        const QSize fitted = points.scaled(area.size(), Qt::KeepAspectRatio).toSize();
        const QRect target(
            area.topLeft() + QPoint((area.width() - fitted.width()) / 2, (area.height() - fitted.height()) / 2),
            fitted);
        const QImage image = kit->render(document, page - 1, (QSizeF(fitted) * renderScale).toSize());
        painter.drawImage(target, image);
        // Let the interface breathe between pages.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    }
    painter.end();
}

}  // namespace zestiva
