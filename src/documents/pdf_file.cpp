/*
 * Hands HTML to one shared writer function, which setPdfFileWriter must install before
 * htmlToPdfFile can give a path. withPageRule stands apart: htmlToPdfFile does not call it.
 */
#include "documents/pdf_file.h"

#include "platform/console.h"

#include <QRegularExpression>

namespace zestiva {

namespace {

PdfFileWriter &writer() {
    static PdfFileWriter w;
    return w;
}

}  // namespace

void setPdfFileWriter(PdfFileWriter w) { writer() = std::move(w); }

QCoro::Task<QString> htmlToPdfFile(QPointer<QWidget> context, QString html, PdfFileOptions options) {
    if (!writer()) {
        Console::line(QStringLiteral("❌ PDF generation error: no PDF file writer is installed"));
        co_return QString();
    }
    co_return co_await writer()(std::move(context), std::move(html), std::move(options));
}

QString withPageRule(const QString &html, const PageSetup &page) {
    // Any "@page" in the text, in upper or lower case, counts as a rule already set.
    if (html.contains(QStringLiteral("@page"), Qt::CaseInsensitive))
        return html;
    const QString rule = QStringLiteral("<style>@page { size: %1; }</style>").arg(page.cssSize());
    // The optional group must start with a space, so <header> does not match.
    static const QRegularExpression head(QStringLiteral("<head(\\s[^>]*)?>"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(html);
    if (!m.hasMatch())
        return rule + html;
    QString out = html;
    out.insert(m.capturedEnd(), rule);
    return out;
}

}  // namespace zestiva
