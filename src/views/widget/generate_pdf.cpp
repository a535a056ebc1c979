/*
 * Runs the whole export as one coroutine: ask for a file name, print the HTML, write the bytes,
 * reveal the file and report the outcome. The global loader is shown from the start and hidden on
 * both the cancel path and the common end. The calling screen may close while the task waits, so
 * it is held by a guarded pointer and checked before each notice. Notices also go to an optional
 * capture that is shared by the whole process.
 */
#include "views/widget/generate_pdf.h"

#include "platform/global_loader.h"
#include "platform/async.h"
#include "platform/console.h"
#include "platform/desktop.h"
#include "services/chromium_pdf.h"
#include "services/html_to_pdf_file_utils.h"
#include "views/widget/snackbar.h"

#include <exception>

namespace zestiva {

namespace {
// A saved file's path is long: its notice stays long enough to be read.
constexpr int kSavedNoticeMs = 4000;

// Holds the single capture in a function-local static, created at first use; while it is empty,
// notices are only displayed.
PdfNotices::Sink &noticeCapture() {
    static PdfNotices::Sink sink;
    return sink;
}
}  // namespace

void PdfNotices::show(const QString &text, int durationMs) {
    showNotice(text, durationMs, NoticeKind::Problem);
    if (noticeCapture())
        noticeCapture()(text);
}

void PdfNotices::success(const QString &text, int durationMs) {
    showNotice(text, durationMs, NoticeKind::Success);
    if (noticeCapture())
        noticeCapture()(text);
}

// Moves the old capture out before storing the new one, so a caller can put it back afterwards.
// Passing an empty Sink ends the capture.
PdfNotices::Sink PdfNotices::setCapture(Sink sink) {
    auto previous = std::move(noticeCapture());
    noticeCapture() = std::move(sink);
    return previous;
}

QString withPdfSuffix(const QString &path) {
    if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return path;
    return path + QStringLiteral(".pdf");
}

void _openFileLocation(const QString &path) { Desktop::instance().revealFile(path); }

// The caller's references are copied into the task's own parameters, so they need not outlive this
// call.
void generatePdfFromHtml(QWidget *context, const QString &html, const QString &suggestedName,
                         std::optional<QSizeF> format) {
    spawn(savePdfFromHtml(QPointer<QWidget>(context), html, suggestedName, format));
}

// Parameters are taken by value because the coroutine goes on after its caller may have returned;
// references could dangle at the first co_await.
QCoro::Task<QString> savePdfFromHtml(QPointer<QWidget> context, QString html, QString suggestedName,
                                     std::optional<QSizeF> format, QString savedNote) {
    loader().show();
    const QString chosen =
        co_await Desktop::instance().saveFileName(QString(), suggestedName, QStringLiteral("PDF (*.pdf)"));
    // An empty name means the dialog was cancelled. The loader must be hidden here too, as this
    // return skips the common end.
    if (chosen.isEmpty()) {
        Console::line(QStringLiteral("❌ User canceled"));
        loader().hide();
        co_return QString();
    }
    // "bill" becomes "bill.pdf", while "Bill.PDF" stays as chosen.
    const QString path = withPdfSuffix(chosen);

    // Carries the error text out of the try block, so success and failure both pass through the
    // loader's hide below.
    QString failure;
    try {
        PdfPrintOptions options;
        if (format) {
            options.paperWidth = format->width();
            options.paperHeight = format->height();
        }
        const QByteArray pdf = co_await ChromiumPdf::printHtml(html, options);
        FileUtils::writeBytes(path, pdf);
        _openFileLocation(path);
        // The guarded pointer is null if the screen was destroyed during the printing; the file is
        // still written and revealed, only the notice is left out.
        if (context) {
            QString saved = QStringLiteral("✅ PDF saved at: ") + path;
            if (!savedNote.isEmpty())
                saved += u'\n' + savedNote;
            // A notice with an added note stays twice as long, 8 seconds instead of 4, as there is
            // more to read.
            PdfNotices::success(saved, savedNote.isEmpty() ? kSavedNoticeMs : 2 * kSavedNoticeMs);
        }
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!failure.isEmpty()) {
        Console::line(QStringLiteral("❌ PDF generation error: ") + failure);
        if (context)
            PdfNotices::show(QStringLiteral("❌ Error: ") + failure);
    }
    loader().hide();
    co_return failure.isEmpty() ? path : QString();
}

}  // namespace zestiva
