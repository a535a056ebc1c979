#include "services/chromium_pdf.h"

#include "services/chromium_browser.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <exception>

namespace zestiva {

namespace {

int remaining(const QDeadlineTimer &deadline) { return int(qMax<qint64>(0, deadline.remainingTime())); }

// Drops the targets of links so that the printed page carries no link areas.
constexpr auto kUnlinkScript =
    "for (const a of document.querySelectorAll('a[href]')) a.removeAttribute('href'); true";

}  // namespace

QJsonObject PdfPrintOptions::printParameters() const {
    return QJsonObject{
        {QStringLiteral("paperWidth"), paperWidth},
        {QStringLiteral("paperHeight"), paperHeight},
        {QStringLiteral("landscape"), landscape},
        {QStringLiteral("displayHeaderFooter"), false},
        {QStringLiteral("headerTemplate"), QString()},
        {QStringLiteral("footerTemplate"), QString()},
        {QStringLiteral("printBackground"), true},
        {QStringLiteral("scale"), 1},
        {QStringLiteral("marginTop"), 0},
        {QStringLiteral("marginBottom"), 0},
        {QStringLiteral("marginLeft"), 0},
        {QStringLiteral("marginRight"), 0},
        {QStringLiteral("pageRanges"), QString()},
        {QStringLiteral("preferCSSPageSize"), true},
        {QStringLiteral("transferMode"), QStringLiteral("ReturnAsBase64")},
    };
}

QCoro::Task<QByteArray> ChromiumPdf::printFile(QString htmlPath, PdfPrintOptions options,
                                               QString executable) {
    const QFileInfo info(htmlPath);
    if (!info.isFile())
        throw ChromiumError(QStringLiteral("The page to print was not found: ") + htmlPath);
    if (executable.isEmpty())
        executable = ChromiumBrowser::executable();
    const ChromiumLimits limits = ChromiumBrowser::limits();

    ChromiumBrowser browser;
    QByteArray pdf;
    std::exception_ptr failure;
    try {
        co_await browser.start(executable);
        const QJsonObject targetParams{{QStringLiteral("url"), QStringLiteral("about:blank")}};
        const QJsonObject target = co_await browser.call(QStringLiteral("Target.createTarget"), targetParams);
        const QJsonObject attachParams{{QStringLiteral("targetId"), target.value(QStringLiteral("targetId"))},
                                       {QStringLiteral("flatten"), true}};
        const QJsonObject attached = co_await browser.call(QStringLiteral("Target.attachToTarget"), attachParams);
        const QString session = attached.value(QStringLiteral("sessionId")).toString();
        co_await browser.call(QStringLiteral("Page.enable"), {}, session);

        // The load event covers stylesheets and pictures; the fonts are awaited after it.
        const QDeadlineTimer deadline(limits.loadMs);
        const QString loadLimit = QStringLiteral("The page did not finish loading within %1 s")
                                      .arg(limits.loadMs / 1000.0);
        auto loaded = browser.expect(QStringLiteral("Page.loadEventFired"), session);
        const QJsonObject navigateParams{
            {QStringLiteral("url"), QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded)}};
        const QJsonObject navigated =
            co_await browser.call(QStringLiteral("Page.navigate"), navigateParams, session, remaining(deadline));
        const QString navigationError = navigated.value(QStringLiteral("errorText")).toString();
        if (!navigationError.isEmpty())
            throw ChromiumError(QStringLiteral("The page could not be loaded: ") + navigationError);
        co_await browser.waitFor(loaded, remaining(deadline), loadLimit);
        const QJsonObject fontsParams{
            {QStringLiteral("expression"), QStringLiteral("document.fonts.ready.then(() => document.fonts.status)")},
            {QStringLiteral("awaitPromise"), true},
            {QStringLiteral("returnByValue"), true}};
        co_await browser.call(QStringLiteral("Runtime.evaluate"), fontsParams, session, remaining(deadline));
        if (!options.linksClickable) {
            const QJsonObject unlinkParams{{QStringLiteral("expression"), QString::fromLatin1(kUnlinkScript)}};
            co_await browser.call(QStringLiteral("Runtime.evaluate"), unlinkParams, session);
        }

        const QJsonObject printed =
            co_await browser.call(QStringLiteral("Page.printToPDF"), options.printParameters(), session);
        pdf = QByteArray::fromBase64(printed.value(QStringLiteral("data")).toString().toLatin1());
        if (!pdf.startsWith("%PDF"))
            throw ChromiumError(QStringLiteral("The browser answered without a PDF document"));
    } catch (...) {
        failure = std::current_exception();
    }
    co_await browser.close();
    if (failure)
        std::rethrow_exception(failure);
    co_return pdf;
}

QCoro::Task<QByteArray> ChromiumPdf::printHtml(QString html, PdfPrintOptions options, QString executable) {
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/zestiva-page-XXXXXX"));
    if (!folder.isValid())
        throw ChromiumError(QStringLiteral("No temporary folder for the page: ") + folder.errorString());
    const QString path = folder.filePath(QStringLiteral("document.html"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(html.toUtf8()) < 0 || !file.flush())
        throw ChromiumError(QStringLiteral("The page could not be written for the browser: ") + file.errorString());
    file.close();
    co_return co_await printFile(path, options, executable);
}

}  // namespace zestiva
