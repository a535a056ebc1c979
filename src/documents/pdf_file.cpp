#include "documents/pdf_file.h"

#include "global_loader.h"
#include "platform/console.h"
#include "platform/navigator.h"
#include "services/html_to_pdf.h"
#include "utils/safe_file_name.h"
#include "views/themes/responsive_widget.h"
#include "views/widget/generate_pdf.h"
#include "views/widget/global_viewpdf.h"

#include <QRegularExpression>
#include <exception>

namespace zestiva {

namespace {

// The viewer's title: the name without a ".pdf" ending.
QString titleOf(const QString &name) {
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
    loader().hide();
    if (!failure.isEmpty()) {
        Console::line(QStringLiteral("❌ PDF generation error: ") + failure);
        if (context)
            PdfNotices::show(QStringLiteral("❌ Error: ") + failure);
        co_return QString();
    }
    if (options.openViewer && context)
        Navigator::instance().push(new Globalviewpdf(path, titleOf(options.suggestedName)));
    co_return path;
}

}  // namespace

QCoro::Task<QString> htmlToPdfFile(QPointer<QWidget> context, QString html, PdfFileOptions options) {
    options.suggestedName = safeFileName(options.suggestedName);
    if (options.route == PdfRoute::Documents)
        co_return co_await toDocuments(context, std::move(html), std::move(options));
    co_return co_await savePdfFromHtml(context, std::move(html), options.suggestedName, options.page.inches());
}

PdfRoute routeFor(const QWidget *context) {
    return ResponsiveWidget::isSmallScreen(context) ? PdfRoute::Documents : PdfRoute::SaveAs;
}

QString withPageRule(const QString &html, const PageSetup &page) {
    if (html.contains(QStringLiteral("@page"), Qt::CaseInsensitive))
        return html;
    const QString rule = QStringLiteral("<style>@page { size: %1; }</style>").arg(page.cssSize());
    static const QRegularExpression head(QStringLiteral("<head(\\s[^>]*)?>"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(html);
    if (!m.hasMatch())
        return rule + html;
    QString out = html;
    out.insert(m.capturedEnd(), rule);
    return out;
}

}  // namespace zestiva
