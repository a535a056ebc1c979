#include "views/themes/pdf_file_writer.h"

#include "platform/console.h"
#include "platform/global_loader.h"
#include "platform/navigator.h"
#include "services/html_to_pdf.h"
#include "utils/safe_file_name.h"
#include "views/widget/responsive_widget.h"
#include "views/widget/generate_pdf.h"
#include "views/themes/global_viewpdf.h"

#include <exception>

namespace zestiva {

namespace {

// The viewer's title: the name without a ".pdf" ending.
QString titleOf(const QString &name) {
    // Trimmed first, so that a trailing space cannot hide the ending: " Menu.PDF " becomes "Menu".
    QString title = name.trimmed();
    if (title.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        title.chop(4);
    return title;
}

QCoro::Task<QString> toDocuments(QPointer<QWidget> context, QString html, PdfFileOptions options) {
    if (options.page.isLandscape())
        html = withPageRule(html, options.page);
    loader().show();
    QString path;
    QString failure;
    try {
        const PdfConfiguration configuration = PdfConfiguration::forDocuments(options.page.printSize());
        path = co_await HtmlToPdf::convertFromHtmlContent(configuration, html);
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    // Reached after success and after a caught exception alike, so each show() above gets its
    // hide().
    loader().hide();
    if (!failure.isEmpty()) {
        Console::line(QStringLiteral("❌ PDF generation error: ") + failure);
        if (context)
            PdfNotices::show(QStringLiteral("❌ Error: ") + failure);
        // An empty path is how the caller learns of the failure; the exception goes no further.
        co_return QString();
    }
    // The conversion is awaited, so the widget may be gone by now. The viewer is then not opened,
    // but the path is still returned.
    if (options.openViewer && context)
        Navigator::instance().push(new Globalviewpdf(path, titleOf(options.suggestedName)));
    co_return path;
}

}  // namespace

QCoro::Task<QString> writePdfFile(QPointer<QWidget> context, QString html, PdfFileOptions options) {
    options.suggestedName = safeFileName(options.suggestedName);
    if (options.route == PdfRoute::Documents)
        co_return co_await toDocuments(context, std::move(html), std::move(options));
    co_return co_await savePdfFromHtml(context, std::move(html), options.suggestedName, options.page.inches(),
                                       options.savedNote);
}

void installPdfFileWriter() { setPdfFileWriter(&writePdfFile); }

namespace {
// Loading the interface library installs the writer (the shell installs it again at start, for a
// build that links the library statically).
[[maybe_unused]] const bool kInstalled = (installPdfFileWriter(), true);
}  // namespace

PdfRoute routeFor(const QWidget *context) {
    return ResponsiveWidget::isSmallScreen(context) ? PdfRoute::Documents : PdfRoute::SaveAs;
}

}  // namespace zestiva
