#include "services/chromium_pdf.h"

#include "services/chromium_browser.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QJsonArray>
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

// Resolves, once the page's load event has passed and its fonts are ready, with the page's
// address (the first tab may still show its initial empty page).
constexpr auto kReadyScript =
    "new Promise(resolve => {"
    "  const ready = () => document.fonts.ready.then(() => resolve(location.href));"
    "  if (document.readyState === 'complete') ready();"
    "  else window.addEventListener('load', ready, {once: true});"
    "})";

// Attaches to the browser's first tab (or to a new one opening url, if there is none yet) and
// returns the session.
QCoro::Task<QString> attachToPage(ChromiumBrowser &browser, QString url) {
    const QJsonObject targets = co_await browser.call(QStringLiteral("Target.getTargets"));
    QString targetId;
    for (const auto &value : targets.value(QStringLiteral("targetInfos")).toArray()) {
        const QJsonObject target = value.toObject();
        if (target.value(QStringLiteral("type")).toString() == QLatin1String("page")) {
            targetId = target.value(QStringLiteral("targetId")).toString();
            break;
        }
    }
    if (targetId.isEmpty()) {
        const QJsonObject createParams{{QStringLiteral("url"), url}};
        const QJsonObject created = co_await browser.call(QStringLiteral("Target.createTarget"), createParams);
        targetId = created.value(QStringLiteral("targetId")).toString();
    }
    const QJsonObject attachParams{{QStringLiteral("targetId"), targetId}, {QStringLiteral("flatten"), true}};
    const QJsonObject attached = co_await browser.call(QStringLiteral("Target.attachToTarget"), attachParams);
    co_return attached.value(QStringLiteral("sessionId")).toString();
}

// Waits until the page (a file) has loaded (stylesheets and pictures) and its fonts are ready.
QCoro::Task<> waitUntilLoaded(ChromiumBrowser &browser, QString session, QDeadlineTimer deadline, int limitMs) {
    const QString tooLong = QStringLiteral("The page did not finish loading within %1 s").arg(limitMs / 1000.0);
    try {
        co_await browser.call(QStringLiteral("Page.enable"), {}, session, remaining(deadline));
    } catch (const ChromiumError &) {
        if (deadline.hasExpired())
            throw ChromiumError(tooLong);
        throw;
    }
    const QJsonObject readyParams{{QStringLiteral("expression"), QString::fromLatin1(kReadyScript)},
                                  {QStringLiteral("awaitPromise"), true},
                                  {QStringLiteral("returnByValue"), true}};
    QString shown;
    for (;;) {
        auto loaded = browser.expect(QStringLiteral("Page.loadEventFired"), session);
        // While the tab moves from its initial page to the document, the check either finds the
        // initial page or loses its page midway; then the document's own load event is awaited.
        bool moving = false;
        try {
            const QJsonObject answer =
                co_await browser.call(QStringLiteral("Runtime.evaluate"), readyParams, session, remaining(deadline));
            shown = answer.value(QStringLiteral("result")).toObject().value(QStringLiteral("value")).toString();
            moving = !QUrl(shown).isLocalFile();
        } catch (const ChromiumError &) {
            if (deadline.hasExpired())
                throw ChromiumError(tooLong);
            if (!browser.isRunning())
                throw;
            moving = true;
        }
        if (!moving)
            co_return;
        if (deadline.hasExpired())
            throw ChromiumError(tooLong);
        if (!shown.isEmpty() && shown != QLatin1String("about:blank"))
            throw ChromiumError(QStringLiteral("The page could not be loaded (%1)").arg(shown));
        co_await browser.waitFor(loaded, remaining(deadline), tooLong);
        shown.clear();
    }
}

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
        // Untagged: the file is a third of the size and printed in about half the time.
        {QStringLiteral("generateTaggedPDF"), false},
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
        // The first tab opens the page while the DevTools connection is being made.
        const QString url = QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded);
        co_await browser.start(executable, url);
        const QDeadlineTimer deadline(limits.loadMs);
        const QString session = co_await attachToPage(browser, url);
        co_await waitUntilLoaded(browser, session, deadline, limits.loadMs);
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
