// The browser process: its launch, protocol errors, a browser that goes away mid-way, and the
// browser dying with the application (the application here is a child copy of this test).

#include "pdf/pdf_tools.h"
#include "platform/async.h"
#include "services/chromium_browser.h"

#include <QCoroTask>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>

using namespace zestiva;

namespace {

// The child: starts the browser, says so on stdout with the browser's process id, then waits
// to be killed.
int holdBrowser(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    ChromiumBrowser browser;
    spawn([](ChromiumBrowser *b) -> QCoro::Task<> {
        co_await b->start(ChromiumBrowser::executable());
        std::printf("ready %lld\n", static_cast<long long>(b->processId()));
        std::fflush(stdout);
    }(&browser));
    return app.exec();
}

}  // namespace

class ChromiumBrowserTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_tmp;

private slots:
    void initTestCase() {
        qputenv("TMPDIR", m_tmp.path().toUtf8());
        QVERIFY(!ChromiumBrowser::executable().isEmpty());
    }

    void launchArguments() {
        const QStringList args = ChromiumBrowser::arguments(QStringLiteral("/p"));
        for (const char *flag : {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                                 "--user-data-dir=/p", "--remote-debugging-port=0"})
            QVERIFY2(args.contains(QLatin1String(flag)), flag);
    }

    // A refused command fails with the protocol's message; a browser that goes away fails the
    // waiting command at once instead of after its time limit; close() leaves nothing.
    void protocolAndLostBrowser() {
        ChromiumBrowser browser;
        QCoro::waitFor(browser.start(ChromiumBrowser::executable()));
        QVERIFY(browser.isRunning());
        const QString version = QCoro::waitFor(pdftest::failureOf(browser.call(QStringLiteral("Browser.getVersion"))));
        QCOMPARE(version, QString());
        const QString refused = QCoro::waitFor(pdftest::failureOf(browser.call(QStringLiteral("No.suchMethod"))));
        QVERIFY2(refused.startsWith(QStringLiteral("No.suchMethod failed:")), qPrintable(refused));

        ::kill(pid_t(browser.processId()), SIGKILL);
        QElapsedTimer clock;
        clock.start();
        const QString lost = QCoro::waitFor(pdftest::failureOf(browser.call(QStringLiteral("Browser.getVersion"))));
        QVERIFY2(!lost.isEmpty(), "a call to a dead browser succeeded");
        QVERIFY(clock.elapsed() < 5000);
        QCoro::waitFor(browser.close());
        QVERIFY(!browser.isRunning());
        QTRY_COMPARE(pdftest::processesMentioning(m_tmp.path()), QList<qint64>());
        const QStringList left = QDir(m_tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        QCOMPARE(left, QStringList());
    }

    // The application is killed outright: its browser and the browser's helpers go too.
    void diesWithTheApplication() {
        QTemporaryDir childTmp;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), childTmp.path());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold-browser")});
        QVERIFY(child.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(child.canReadLine(), 30000);
        const QByteArray line = child.readLine().trimmed();
        QVERIFY2(line.startsWith("ready "), line.constData());
        const qint64 browserPid = line.mid(6).toLongLong();
        QVERIFY(pdftest::alive(browserPid));
        QVERIFY(!pdftest::processesMentioning(childTmp.path()).isEmpty());

        child.kill();
        QVERIFY(child.waitForFinished());
        QTRY_VERIFY(!pdftest::alive(browserPid));
        QTRY_COMPARE(pdftest::processesMentioning(childTmp.path()), QList<qint64>());
    }
};

int main(int argc, char **argv) {
    if (argc > 1 && qstrcmp(argv[1], "--hold-browser") == 0)
        return holdBrowser(argc, argv);
    QApplication app(argc, argv);
    ChromiumBrowserTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_chromium_browser.moc"
