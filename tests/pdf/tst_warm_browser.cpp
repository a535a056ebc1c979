// The browser kept between documents: later documents print in it (in a tab an earlier one used,
// left on an empty page), a browser that went away is replaced, documents at once all print, and
// nothing of it is left once it is closed, once it has been idle, or once the application has
// ended (the application here is a child copy of this test).

#include "pdf/pdf_tools.h"
#include "services/chromium_browser.h"
#include "services/chromium_pdf.h"

#include <QTimer>
#include <QCoroTask>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QScopeGuard>
#include <QTcpServer>
#include <QLockFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <vector>

using namespace zestiva;

namespace {

QString page(const QString &words) {
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><p>%1</p></body></html>")
        .arg(words);
}

// The text of a printed document (through a file, for pdftotext).
QString textOf(const QByteArray &pdf, const QString &folder) {
    const QString path = folder + QStringLiteral("/printed.pdf");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
        return {};
    f.close();
    const QString text = pdftest::text(path);
    QFile::remove(path);
    return text;
}

// The browser profiles that process `pid` holds: the folders where the application puts profiles
// whose lock names that process. (The test's own temporary folder lies too deep for a profile,
// whose socket path is short, so the profiles go where the application puts them then: the
// machine's temporary folder, shared with other programs.)
QStringList profilesOf(qint64 pid) {
    const QDir base(ChromiumBrowser::profileBase());
    QStringList found;
    for (const QString &name :
         base.entryList({QStringLiteral("zestiva-browser-*")}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        qint64 owner = 0;
        QString host, application;
        if (QLockFile(base.filePath(name) + QStringLiteral("/zestiva-owner.lock"))
                .getLockInfo(&owner, &host, &application) &&
            owner == pid)
            found << base.filePath(name);
    }
    return found;
}

QStringList ownProfiles() { return profilesOf(QCoreApplication::applicationPid()); }

// The child: prints two documents, says so with the kept browser's process id and profile, and
// ends the way the application does (its event loop quits, then main returns).
int printAndEnd(int argc, char **argv) {
    QApplication app(argc, argv);
    QByteArray first, second;
    QCoro::waitFor([&]() -> QCoro::Task<> {
        first = co_await ChromiumPdf::printHtml(page(QStringLiteral("first")), {});
        second = co_await ChromiumPdf::printHtml(page(QStringLiteral("second")), {});
    }());
    std::printf("printed %d %lld %s\n", int(first.startsWith("%PDF") && second.startsWith("%PDF")),
                static_cast<long long>(ChromiumPdf::warmBrowserProcessId()),
                qPrintable(ownProfiles().value(0, QStringLiteral("none"))));
    std::fflush(stdout);
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}

}  // namespace

class WarmBrowserTest : public QObject {
    Q_OBJECT

    // TMPDIR: the pages go here, in the program's own temporary folder.
    QTemporaryDir m_tmp;
    QTemporaryDir m_out;
    // Every profile of this program's browsers seen while it ran.
    QSet<QString> m_profiles;

    QStringList seenProfiles() {
        for (const QString &p : ownProfiles())
            m_profiles.insert(p);
        return ownProfiles();
    }

    QStringList tmpEntries() const {
        return QDir(m_tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    QByteArray print(const QString &words) {
        QByteArray pdf;
        const QString failure = QCoro::waitFor(pdftest::failureOf(ChromiumPdf::printHtml(page(words), {}), &pdf));
        seenProfiles();
        if (!failure.isEmpty())
            qWarning("%s", qPrintable(failure));
        return pdf;
    }
    // The addresses of the pages the kept browser holds, from its DevTools list.
    QStringList openPages() {
        const QStringList profiles = seenProfiles();
        if (profiles.size() != 1)
            return {QStringLiteral("profiles: ") + profiles.join(QLatin1Char(' '))};
        QFile portFile(profiles[0] + QStringLiteral("/DevToolsActivePort"));
        if (!portFile.open(QIODevice::ReadOnly))
            return {QStringLiteral("no DevToolsActivePort")};
        const int port = portFile.readLine().trimmed().toInt();
        QNetworkAccessManager network;
        QNetworkReply *reply =
            network.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/json/list").arg(port))));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        QStringList pages;
        for (const auto &value : QJsonDocument::fromJson(reply->readAll()).array()) {
            const QJsonObject target = value.toObject();
            if (target.value(QStringLiteral("type")).toString() == QLatin1String("page"))
                pages << target.value(QStringLiteral("url")).toString();
        }
        reply->deleteLater();
        return pages;
    }
    // The text of a document printed now, for each of `words` at once.
    QStringList printAtOnce(const QStringList &words) {
        QList<QByteArray> pdfs(words.size());
        QCoro::waitFor([&]() -> QCoro::Task<> {
            std::vector<QCoro::Task<QByteArray>> tasks;
            for (const QString &w : words)
                tasks.push_back(ChromiumPdf::printHtml(page(w), {}));
            for (size_t i = 0; i < tasks.size(); ++i)
                pdfs[i] = co_await std::move(tasks[i]);
        }());
        QStringList texts;
        for (const QByteArray &pdf : std::as_const(pdfs))
            texts << textOf(pdf, m_out.path()).simplified();
        return texts;
    }

    void expectNothingLeft() {
        QCOMPARE(ChromiumPdf::warmBrowserProcessId(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(pdftest::processesMentioning(m_tmp.path()), QList<qint64>(), 20000);
        QCOMPARE(tmpEntries(), QStringList());
        QTRY_COMPARE_WITH_TIMEOUT(ownProfiles(), QStringList(), 20000);
        for (const QString &profile : std::as_const(m_profiles)) {
            QTRY_COMPARE_WITH_TIMEOUT(pdftest::processesMentioning(profile), QList<qint64>(), 20000);
            QVERIFY2(!QFileInfo::exists(profile), qPrintable(profile));
        }
        m_profiles.clear();
    }

private slots:
    void initTestCase() {
        QVERIFY(m_tmp.isValid());
        qputenv("TMPDIR", m_tmp.path().toUtf8());
        QVERIFY(!ChromiumBrowser::executable().isEmpty());
    }

    void cleanup() {
        ChromiumPdf::setWarmIdleMs(5 * 60 * 1000);
        QCoro::waitFor(ChromiumPdf::closeWarmBrowser());
        expectNothingLeft();
    }

    // The second document prints in the browser the first one started, in a fresh tab: it shows
    // its own text only.
    void laterDocumentsReuseTheBrowser() {
        const QByteArray first = print(QStringLiteral("Mehta wedding"));
        QVERIFY(first.startsWith("%PDF"));
        const qint64 browser = ChromiumPdf::warmBrowserProcessId();
        QVERIFY(browser > 0);
        QVERIFY(pdftest::alive(browser));

        const QByteArray second = print(QStringLiteral("Shah reception"));
        QVERIFY(second.startsWith("%PDF"));
        QCOMPARE(ChromiumPdf::warmBrowserProcessId(), browser);
        const QString text = textOf(second, m_out.path());
        QVERIFY2(text.contains(QStringLiteral("Shah reception")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Mehta")), qPrintable(text));
        QVERIFY(textOf(first, m_out.path()).contains(QStringLiteral("Mehta wedding")));
    }

    // Documents in a row print in the tab kept from the first, each showing its own text only,
    // and the tab is left on an empty page; documents at once get a tab each, and the tabs kept
    // afterwards are few and empty.
    void tabsAreUsedAgainAndLeftEmpty() {
        const QStringList words{QStringLiteral("Mehta wedding"), QStringLiteral("Shah reception"),
                                QStringLiteral("Patel engagement")};
        for (const QString &w : words) {
            const QString text = textOf(print(w), m_out.path()).simplified();
            QCOMPARE(text, w);
            // The tab is sent to the empty page as the document is handed back; its address
            // reads "" until that page has been committed.
            QTRY_COMPARE(openPages(), QStringList{QStringLiteral("about:blank")});
        }
        const qint64 browser = ChromiumPdf::warmBrowserProcessId();

        const QStringList together{QStringLiteral("left table"), QStringLiteral("right table"),
                                   QStringLiteral("head table")};
        QCOMPARE(printAtOnce(together), together);
        QCOMPARE(ChromiumPdf::warmBrowserProcessId(), browser);
        // A closed tab may stay listed for a moment after its close is answered.
        QStringList pages;
        QTRY_VERIFY2((pages = openPages(), !pages.isEmpty() && pages.size() <= 2), qPrintable(pages.join(' ')));
        for (const QString &p : pages)
            QCOMPARE(p, QStringLiteral("about:blank"));

        QCOMPARE(textOf(print(QStringLiteral("after")), m_out.path()).simplified(), QStringLiteral("after"));
    }

    // A document that fails in a kept tab (a picture that never comes) leaves the browser to the
    // next document, which shows its own text only.
    void failedDocumentLeavesTheBrowserUsable() {
        QVERIFY(print(QStringLiteral("before")).startsWith("%PDF"));
        const qint64 browser = ChromiumPdf::warmBrowserProcessId();
        QTcpServer silent;  // takes connections and never answers
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        const ChromiumLimits saved = ChromiumBrowser::limits();
        ChromiumLimits shortLoad = saved;
        shortLoad.loadMs = 1500;
        ChromiumBrowser::setLimits(shortLoad);
        const QString hanging = QStringLiteral("<img src=\"http://127.0.0.1:%1/never.png\">").arg(silent.serverPort());
        QByteArray pdf;
        const QString failure = QCoro::waitFor(pdftest::failureOf(ChromiumPdf::printHtml(page(hanging), {}), &pdf));
        ChromiumBrowser::setLimits(saved);
        QVERIFY2(failure.contains(QStringLiteral("did not finish loading")), qPrintable(failure));

        QCOMPARE(textOf(print(QStringLiteral("after")), m_out.path()).simplified(), QStringLiteral("after"));
        QCOMPARE(ChromiumPdf::warmBrowserProcessId(), browser);
        // The failed document's tab, closed, may stay listed for a moment (its address "").
        QStringList pages;
        QTRY_VERIFY2(
            (pages = openPages(), !pages.isEmpty() && pages.count(QStringLiteral("about:blank")) == pages.size()),
            qPrintable(pages.join(u' ')));
    }

    // A long document under a short limit for each answer: its printing is given more time for
    // each sheet it fills, so it prints; where even that runs out, the failure says plainly
    // that the document took too long and may be tried again, and the browser stays usable.
    void longDocumentsGetTimeToPrint() {
        QVERIFY(print(QStringLiteral("warm")).startsWith("%PDF"));
        QString sheets;
        for (int k = 1; k <= 120; ++k)
            sheets += QStringLiteral(
                          "<div style=\"height:280mm;page-break-after:always;background:linear-gradient("
                          "45deg,#eee,#bbb);border-radius:40px;box-shadow:0 0 30px #888\">Sheet %1 %2</div>")
                          .arg(k)
                          .arg(QString(QStringLiteral("Paneer Tikka Dal Makhani ")).repeated(80));
        const ChromiumLimits saved = ChromiumBrowser::limits();
        const auto restore = qScopeGuard([saved] { ChromiumBrowser::setLimits(saved); });
        ChromiumLimits shortAnswers = saved;
        shortAnswers.commandMs = 1000;
        shortAnswers.loadMs = 30000;

        shortAnswers.printSheetMs = 0;
        ChromiumBrowser::setLimits(shortAnswers);
        QByteArray pdf;
        const QString failure = QCoro::waitFor(pdftest::failureOf(ChromiumPdf::printHtml(page(sheets), {}), &pdf));
        // (The pages are counted from the page's height on the screen, before it is printed.)
        QVERIFY2(failure.startsWith(QStringLiteral("The document (about ")) &&
                     failure.contains(QStringLiteral(" pages) took longer than 1 s to print")) &&
                     failure.contains(QStringLiteral("try again")),
                 qPrintable(failure));

        // Three times the usual time for each sheet: the document prints on a machine busy with
        // other work too, and what is tested is that the time grows with the sheets.
        shortAnswers.printSheetMs = 3 * saved.printSheetMs;
        ChromiumBrowser::setLimits(shortAnswers);
        const QString none = QCoro::waitFor(pdftest::failureOf(ChromiumPdf::printHtml(page(sheets), {}), &pdf));
        QVERIFY2(none.isEmpty(), qPrintable(none));
        QVERIFY(pdf.startsWith("%PDF"));
        QCOMPARE(textOf(print(QStringLiteral("after")), m_out.path()).simplified(), QStringLiteral("after"));
    }

    // A kept browser that died between documents is replaced; the document still prints.
    void deadBrowserIsReplaced() {
        QVERIFY(print(QStringLiteral("one")).startsWith("%PDF"));
        const qint64 browser = ChromiumPdf::warmBrowserProcessId();
        QVERIFY(browser > 0);
        ::kill(pid_t(browser), SIGKILL);
        QTRY_VERIFY_WITH_TIMEOUT(!pdftest::alive(browser), 10000);

        const QByteArray pdf = print(QStringLiteral("after the crash"));
        QVERIFY(pdf.startsWith("%PDF"));
        QVERIFY(textOf(pdf, m_out.path()).contains(QStringLiteral("after the crash")));
        const qint64 replacement = ChromiumPdf::warmBrowserProcessId();
        QVERIFY(replacement > 0);
        QVERIFY(replacement != browser);
    }

    // Two documents at once, with no browser running yet: both print, one browser is kept.
    void twoDocumentsAtOnce() {
        QByteArray a, b;
        QCoro::waitFor([&]() -> QCoro::Task<> {
            auto first = ChromiumPdf::printHtml(page(QStringLiteral("left table")), {});
            auto second = ChromiumPdf::printHtml(page(QStringLiteral("right table")), {});
            a = co_await std::move(first);
            b = co_await std::move(second);
        }());
        QVERIFY(textOf(a, m_out.path()).contains(QStringLiteral("left table")));
        QVERIFY(textOf(b, m_out.path()).contains(QStringLiteral("right table")));
        QVERIFY(ChromiumPdf::warmBrowserProcessId() > 0);
        // The document that started its own browser closed it: only the kept one runs.
        QStringList profiles;
        QTRY_VERIFY2((profiles = seenProfiles()).size() == 1, qPrintable(profiles.join(' ')));
    }

    // Left idle, the kept browser is closed and its profile removed.
    void idleBrowserCloses() {
        ChromiumPdf::setWarmIdleMs(300);
        QVERIFY(print(QStringLiteral("idle")).startsWith("%PDF"));
        QVERIFY(ChromiumPdf::warmBrowserProcessId() > 0);
        QTRY_COMPARE_WITH_TIMEOUT(ChromiumPdf::warmBrowserProcessId(), 0, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(tmpEntries(), QStringList(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(ownProfiles(), QStringList(), 10000);
    }

    // The application ends: its kept browser, the browser's helpers and its profile go too.
    void goesWithTheApplication() {
        QTemporaryDir childTmp;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), childTmp.path());
        // The toolkit's runtime folder would otherwise be made inside the temporary folder.
        QTemporaryDir runtime;
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--print-and-end")});
        QVERIFY(child.waitForStarted());
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        const QList<QByteArray> line = child.readAllStandardOutput().trimmed().split(' ');
        QVERIFY2(line.size() == 4 && line[0] == "printed" && line[1] == "1" && line[3] != "none",
                 line.join(' ').constData());
        const QString profile = QString::fromLocal8Bit(line[3]);
        const qint64 browser = line[2].toLongLong();
        QVERIFY(browser > 0);
        QTRY_VERIFY_WITH_TIMEOUT(!pdftest::alive(browser), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(pdftest::processesMentioning(childTmp.path()), QList<qint64>(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(pdftest::processesMentioning(profile), QList<qint64>(), 20000);
        QVERIFY2(!QFileInfo::exists(profile), qPrintable(profile));
        QCOMPARE(QDir(childTmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }
};

int main(int argc, char **argv) {
    if (argc > 1 && qstrcmp(argv[1], "--print-and-end") == 0)
        return printAndEnd(argc, argv);
    QApplication app(argc, argv);
    WarmBrowserTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_warm_browser.moc"
