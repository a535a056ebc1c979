#include "services/chromium_pdf.h"

#include "platform/async.h"
#include "services/chromium_browser.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <cmath>
#include <exception>
#include <memory>

namespace zestiva {

namespace {

int remaining(const QDeadlineTimer &deadline) { return int(qMax<qint64>(0, deadline.remainingTime())); }

// Drops the targets of links so that the printed page carries no link areas.
constexpr auto kUnlinkScript = "for (const a of document.querySelectorAll('a[href]')) a.removeAttribute('href'); true";

// Resolves, once the page's load event has passed and its fonts are ready, with the page's
// address (the first tab may still show its initial empty page).
constexpr auto kReadyScript =
    "new Promise(resolve => {"
    "  const ready = () => document.fonts.ready.then(() => resolve(location.href));"
    "  if (document.readyState === 'complete') ready();"
    "  else window.addEventListener('load', ready, {once: true});"
    "})";

// The document's laid-out height in CSS px (at least 1).
constexpr auto kHeightScript =
    "Math.max(1, document.documentElement.scrollHeight, document.body ? document.body.scrollHeight : 0)";

// A tab of the browser with its flat session.
struct Tab {
    QString targetId;
    QString session;
};

// A flat session on the tab `targetId`.
QCoro::Task<Tab> attach(ChromiumBrowser &browser, QString targetId) {
    const QJsonObject attachParams{{QStringLiteral("targetId"), targetId}, {QStringLiteral("flatten"), true}};
    const QJsonObject attached = co_await browser.call(QStringLiteral("Target.attachToTarget"), attachParams);
    co_return Tab{targetId, attached.value(QStringLiteral("sessionId")).toString()};
}

// A new tab opening url; its target id.
QCoro::Task<QString> createTab(ChromiumBrowser &browser, QString url) {
    const QJsonObject createParams{{QStringLiteral("url"), url}};
    const QJsonObject created = co_await browser.call(QStringLiteral("Target.createTarget"), createParams);
    co_return created.value(QStringLiteral("targetId")).toString();
}

// Attaches to the browser's first tab (or to a new one opening url, if there is none yet).
QCoro::Task<Tab> attachToPage(ChromiumBrowser &browser, QString url) {
    const QJsonObject targets = co_await browser.call(QStringLiteral("Target.getTargets"));
    for (const auto &value : targets.value(QStringLiteral("targetInfos")).toArray()) {
        const QJsonObject target = value.toObject();
        if (target.value(QStringLiteral("type")).toString() == QLatin1String("page"))
            co_return co_await attach(browser, target.value(QStringLiteral("targetId")).toString());
    }
    co_return co_await attach(browser, co_await createTab(browser, url));
}

// Leaves a tab on an empty page, so that no document's page stays in the browser.
QCoro::Task<> blank(ChromiumBrowser &browser, QString session) {
    const QJsonObject blankParams{{QStringLiteral("url"), QStringLiteral("about:blank")}};
    co_await browser.call(QStringLiteral("Page.navigate"), blankParams, session);
}

// Waits until the page (the file at url) has loaded (stylesheets and pictures) and its fonts are
// ready.
QCoro::Task<> waitUntilLoaded(ChromiumBrowser &browser, QString session, QString url, QDeadlineTimer deadline,
                              int limitMs) {
    const QString file = QUrl(url).toLocalFile();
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
        // While the tab moves from its initial page (an empty one, or the page of an earlier
        // document in a tab that is used again) to the document, the check either finds the
        // page before or loses its page midway; then the document's own load event is awaited.
        bool moving = false;
        try {
            const QJsonObject answer =
                co_await browser.call(QStringLiteral("Runtime.evaluate"), readyParams, session, remaining(deadline));
            shown = answer.value(QStringLiteral("result")).toObject().value(QStringLiteral("value")).toString();
            moving = QUrl(shown).toLocalFile() != file;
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
        if (!shown.isEmpty() && shown != QLatin1String("about:blank") && !QUrl(shown).isLocalFile())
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

namespace {

// Loads the page in the attached session and prints it.
QCoro::Task<QByteArray> printInSession(ChromiumBrowser &browser, QString session, QString url, PdfPrintOptions options,
                                       ChromiumLimits limits) {
    const QDeadlineTimer deadline(limits.loadMs);
    co_await waitUntilLoaded(browser, session, url, deadline, limits.loadMs);
    if (!options.linksClickable) {
        const QJsonObject unlinkParams{{QStringLiteral("expression"), QString::fromLatin1(kUnlinkScript)}};
        co_await browser.call(QStringLiteral("Runtime.evaluate"), unlinkParams, session);
    }
    // The limit of the printing grows with the sheets the document fills.
    const QJsonObject heightParams{{QStringLiteral("expression"), QString::fromLatin1(kHeightScript)},
                                   {QStringLiteral("returnByValue"), true}};
    const QJsonObject measured = co_await browser.call(QStringLiteral("Runtime.evaluate"), heightParams, session);
    const double heightPx =
        measured.value(QStringLiteral("result")).toObject().value(QStringLiteral("value")).toDouble(1);
    const double sheetPx = 96 * (options.landscape ? options.paperWidth : options.paperHeight);
    const int sheets = int(qBound(1.0, std::ceil(heightPx / qMax(1.0, sheetPx)), 1000.0));
    const int limitMs = limits.commandMs + sheets * limits.printSheetMs;
    QElapsedTimer printing;
    printing.start();
    QJsonObject printed;
    try {
        printed = co_await browser.call(QStringLiteral("Page.printToPDF"), options.printParameters(), session, limitMs);
    } catch (const ChromiumError &) {
        if (printing.elapsed() < limitMs)
            throw;
        throw ChromiumError(QStringLiteral("The document (about %1 pages) took longer than %2 s to print and was "
                                           "stopped. The computer may be busy: please try again.")
                                .arg(sheets)
                                .arg(limitMs / 1000.0));
    }
    QByteArray pdf = QByteArray::fromBase64(printed.value(QStringLiteral("data")).toString().toLatin1());
    if (!pdf.startsWith("%PDF"))
        throw ChromiumError(QStringLiteral("The browser answered without a PDF document"));
    co_return pdf;
}

// The browser kept running between documents.
struct WarmBrowser {
    std::unique_ptr<ChromiumBrowser> browser;
    QString executable;
    QList<Tab> freeTabs;  // tabs on an empty page, ready for the next document
    int tabsBeingFreed = 0;  // tabs going to an empty page, to be kept
    bool starting = false;  // a document is starting the browser that will be kept
    int inUse = 0;  // documents printing in it now
    bool closeWhenIdle = false;  // closeWarmBrowser() was asked while documents were printing
    int idleMs = 5 * 60 * 1000;
    QTimer *idle = nullptr;
    bool hooked = false;
};

WarmBrowser &warm() {
    static WarmBrowser w;
    return w;
}

// Ends the kept browser at once (its profile goes with it); for the application's end, where no
// event loop runs any more.
void dropWarmNow() {
    WarmBrowser &w = warm();
    delete w.idle;
    w.idle = nullptr;
    const QString profile = w.browser ? w.browser->profilePath() : QString();
    w.freeTabs.clear();
    w.tabsBeingFreed = 0;
    w.browser.reset();  // kills the process group and removes the profile folder
    w.executable.clear();
    // Helpers of the killed browser may still write into the profile for a moment.
    for (int attempt = 0; !profile.isEmpty() && QFileInfo::exists(profile) && attempt < 40; ++attempt) {
        if (QDir(profile).removeRecursively())
            break;
        QThread::msleep(25);
    }
}

void hookApplicationEnd() {
    WarmBrowser &w = warm();
    if (w.hooked || !QCoreApplication::instance())
        return;
    w.hooked = true;
    qAddPostRoutine([] {
        dropWarmNow();
        warm().hooked = false;
    });
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { dropWarmNow(); });
}

void armIdleTimer() {
    WarmBrowser &w = warm();
    if (!w.browser || !QCoreApplication::instance())
        return;
    if (!w.idle) {
        w.idle = new QTimer;
        w.idle->setSingleShot(true);
        QObject::connect(w.idle, &QTimer::timeout, [] {
            if (warm().inUse == 0)
                spawn(ChromiumPdf::closeWarmBrowser());
        });
    }
    w.idle->start(w.idleMs);
}

bool warmUsable(const QString &executable) {
    const WarmBrowser &w = warm();
    return w.browser && w.executable == executable && w.browser->isConnected();
}

// Tabs kept on an empty page between documents (more tabs only serve documents printed at once).
constexpr qsizetype kFreeTabsKept = 2;

// Prints in a free tab of the kept browser (its renderer is running already), or in a new tab
// when all are busy; the tab is left on an empty page and kept for the next document.
QCoro::Task<QByteArray> printInWarmBrowser(QString url, PdfPrintOptions options, ChromiumLimits limits) {
    WarmBrowser &w = warm();
    ChromiumBrowser *browser = w.browser.get();
    ++w.inUse;
    if (w.idle)
        w.idle->stop();
    Tab tab;
    QByteArray pdf;
    std::exception_ptr failure;
    try {
        if (!w.freeTabs.isEmpty()) {
            tab = w.freeTabs.takeLast();
            const QJsonObject navigateParams{{QStringLiteral("url"), url}};
            const QJsonObject navigated =
                co_await browser->call(QStringLiteral("Page.navigate"), navigateParams, tab.session);
            const QString error = navigated.value(QStringLiteral("errorText")).toString();
            if (!error.isEmpty())
                throw ChromiumError(QStringLiteral("The page could not be loaded (%1)").arg(error));
        } else {
            // Known before the attach, so that a tab whose attach fails is closed below.
            tab.targetId = co_await createTab(*browser, url);
            tab = co_await attach(*browser, tab.targetId);
        }
        pdf = co_await printInSession(*browser, tab.session, url, options, limits);
    } catch (...) {
        failure = std::current_exception();
    }
    // The browser may have been closed meanwhile (idle, or the application's end).
    if (!tab.targetId.isEmpty() && w.browser.get() == browser && browser->isRunning()) {
        bool kept = false;
        // Whether the tab is kept is decided before it goes to the empty page: the browser may
        // go on listing a tab that is closed while that page is committed, so a tab is either
        // kept (and sent there) or closed as it is. Documents printed at once finish together:
        // the tabs on their way to be kept count too.
        if (!failure && w.freeTabs.size() + w.tabsBeingFreed < kFreeTabsKept) {
            ++w.tabsBeingFreed;
            try {
                co_await blank(*browser, tab.session);
                kept = w.browser.get() == browser;
            } catch (const ChromiumError &) {
                // Closed below.
            }
            if (w.browser.get() == browser) {
                --w.tabsBeingFreed;
                if (kept)
                    w.freeTabs.append(tab);
            }
        }
        if (!kept && w.browser.get() == browser && browser->isRunning()) {
            try {
                const QJsonObject closeParams{{QStringLiteral("targetId"), tab.targetId}};
                co_await browser->call(QStringLiteral("Target.closeTarget"), closeParams);
            } catch (const ChromiumError &) {
                // A tab that cannot be closed goes with the browser.
            }
        }
    }
    --w.inUse;
    if (w.inUse == 0 && w.closeWhenIdle)
        co_await ChromiumPdf::closeWarmBrowser();
    else if (w.inUse == 0)
        armIdleTimer();
    if (failure)
        std::rethrow_exception(failure);
    co_return pdf;
}

}  // namespace

QCoro::Task<QByteArray> ChromiumPdf::printFile(QString htmlPath, PdfPrintOptions options, QString executable) {
    const QFileInfo info(htmlPath);
    if (!info.isFile())
        throw ChromiumError(QStringLiteral("The page to print was not found: ") + htmlPath);
    if (executable.isEmpty())
        executable = ChromiumBrowser::executable();
    const ChromiumLimits limits = ChromiumBrowser::limits();
    const QString url = QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded);

    WarmBrowser &w = warm();
    if (warmUsable(executable)) {
        try {
            co_return co_await printInWarmBrowser(url, options, limits);
        } catch (const ChromiumError &) {
            // A failure of the page itself is the document's; a browser that went away is
            // replaced below by a new one.
            if (warmUsable(executable))
                throw;
        }
    }
    if (w.browser && !w.starting && w.inUse == 0)
        co_await closeWarmBrowser();

    // This document starts the browser that later ones use, unless another one is starting it.
    const bool keep = !w.browser && !w.starting;
    if (keep)
        w.starting = true;
    auto browser = std::make_unique<ChromiumBrowser>();
    Tab firstTab;
    QByteArray pdf;
    std::exception_ptr failure;
    try {
        // The first tab opens the page while the DevTools connection is being made.
        co_await browser->start(executable, url);
        firstTab = co_await attachToPage(*browser, url);
        pdf = co_await printInSession(*browser, firstTab.session, url, options, limits);
        if (keep)
            co_await blank(*browser, firstTab.session);
    } catch (...) {
        failure = std::current_exception();
    }
    if (keep)
        w.starting = false;
    if (keep && !failure && browser->isRunning() && !w.browser) {
        w.browser = std::move(browser);
        w.executable = executable;
        w.freeTabs = {firstTab};
        hookApplicationEnd();
        armIdleTimer();
        co_return pdf;
    }
    co_await browser->close();
    if (failure)
        std::rethrow_exception(failure);
    co_return pdf;
}

QCoro::Task<> ChromiumPdf::closeWarmBrowser() {
    WarmBrowser &w = warm();
    if (w.inUse > 0) {
        // The documents printing in it finish first; the last one closes it.
        w.closeWhenIdle = true;
        co_return;
    }
    w.closeWhenIdle = false;
    delete w.idle;
    w.idle = nullptr;
    std::unique_ptr<ChromiumBrowser> browser = std::move(w.browser);
    w.freeTabs.clear();
    w.tabsBeingFreed = 0;
    w.executable.clear();
    if (browser)
        co_await browser->close();
}

qint64 ChromiumPdf::warmBrowserProcessId() {
    const WarmBrowser &w = warm();
    return w.browser && w.browser->isRunning() ? w.browser->processId() : 0;
}

void ChromiumPdf::setWarmIdleMs(int ms) { warm().idleMs = ms; }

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
