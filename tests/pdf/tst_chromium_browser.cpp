// The browser process: its launch, protocol errors, a browser that goes away mid-way, its
// profile on a short path whatever the temporary folder, the browser dying with the application
// (the application here is a child copy of this test) and the profile it left removed at the
// next start.

#include "pdf/pdf_tools.h"
#include "platform/async.h"
#include "services/chromium_browser.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>

using namespace zestiva;

namespace {

// The child: starts the browser, says so on stdout with the browser's process id and its
// profile, then waits to be killed.
int holdBrowser(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    ChromiumBrowser browser;
    spawn([](ChromiumBrowser *b) -> QCoro::Task<> {
        co_await b->start(ChromiumBrowser::executable());
        std::printf("ready %lld %s\n", static_cast<long long>(b->processId()), qPrintable(b->profilePath()));
        std::fflush(stdout);
    }(&browser));
    return app.exec();
}

// A folder whose path is `length` characters long (a chain of folders inside `root`).
QString folderOfLength(const QString &root, int length) {
    QString path = root;
    while (path.size() < length)
        path += QLatin1Char('/') + QString(std::min<qsizetype>(40, length - path.size() - 1), QLatin1Char('t'));
    QDir().mkpath(path);
    return path;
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

        const QString profile = browser.profilePath();
        QVERIFY(QFileInfo(profile).isDir());
        ::kill(pid_t(browser.processId()), SIGKILL);
        QElapsedTimer clock;
        clock.start();
        const QString lost = QCoro::waitFor(pdftest::failureOf(browser.call(QStringLiteral("Browser.getVersion"))));
        QVERIFY2(!lost.isEmpty(), "a call to a dead browser succeeded");
        QVERIFY(clock.elapsed() < 5000);
        QCoro::waitFor(browser.close());
        QVERIFY(!browser.isRunning());
        QTRY_COMPARE(pdftest::processesMentioning(profile), QList<qint64>());
        QVERIFY(!QFileInfo::exists(profile));
        const QStringList left = QDir(m_tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        QCOMPARE(left, QStringList());
    }

    // Once close() returns, no process of the browser is left: not the browser, not a helper
    // that drew a page (checked at once: the caller's next step may remove what they use).
    void closeReturnsOnceEveryProcessIsGone() {
        for (int round = 0; round < 3; ++round) {
            ChromiumBrowser browser;
            QCoro::waitFor(browser.start(ChromiumBrowser::executable()));
            QJsonObject target;
            target.insert(QStringLiteral("url"), QStringLiteral("data:text/html,<p>Ravi</p>"));
            QCOMPARE(QCoro::waitFor(pdftest::failureOf(browser.call(QStringLiteral("Target.createTarget"), target))),
                     QString());
            const QString profile = browser.profilePath();
            QVERIFY(pdftest::processesMentioning(profile).size() > 1);
            QCoro::waitFor(browser.close());
            QCOMPARE(pdftest::processesMentioning(profile), QList<qint64>());
            QVERIFY(!QFileInfo::exists(profile));
        }
    }

    // At start, a profile is removed only when its owner is certainly gone: its lock names a
    // process of this machine that no longer runs. A lock naming a running process (whatever its
    // program) or another machine keeps its profile; the lock is read, never taken.
    void leftoverProfilesOfGoneOwnersOnly() {
        QTemporaryDir base;
        // A lock as this machine writes it, then made to name other processes.
        const QString samplePath = base.filePath(QStringLiteral("sample.lock"));
        QLockFile sample(samplePath);
        QVERIFY(sample.tryLock(0));
        QFile sampleFile(samplePath);
        QVERIFY(sampleFile.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = sampleFile.readAll().split('\n');
        sampleFile.close();
        sample.unlock();
        QVERIFY(lines.size() >= 3);
        const auto profileLockedBy = [&](const QString &name, qint64 pid, const QByteArray &host) {
            const QString folder = base.filePath(QStringLiteral("zestiva-browser-") + name);
            QDir().mkpath(folder);
            QList<QByteArray> own = lines;
            own[0] = QByteArray::number(pid);
            own[1] = "zestiva";
            if (!host.isEmpty())
                own[2] = host;
            QFile lock(folder + QStringLiteral("/zestiva-owner.lock"));
            lock.open(QIODevice::WriteOnly);
            lock.write(own.join('\n'));
            return folder;
        };
        QProcess ended;
        ended.start(QStringLiteral("/bin/true"));
        QVERIFY(ended.waitForStarted());
        const qint64 endedPid = ended.processId();
        QVERIFY(ended.waitForFinished());
        QProcess running;
        running.start(QStringLiteral("/bin/sleep"), {QStringLiteral("60")});
        QVERIFY(running.waitForStarted());
        const auto stop = qScopeGuard([&running] {
            running.kill();
            running.waitForFinished();
        });

        const QString gone = profileLockedBy(QStringLiteral("gone"), endedPid, {});
        const QString alive = profileLockedBy(QStringLiteral("alive"), running.processId(), {});
        const QString elsewhere = profileLockedBy(QStringLiteral("elsewhere"), endedPid, "another-machine");
        const QString ours = profileLockedBy(QStringLiteral("ours"), QCoreApplication::applicationPid(), {});
        QTest::failOnWarning(QRegularExpression(QStringLiteral("lock")));
        ChromiumBrowser::removeLeftoverProfiles(base.path());
        QVERIFY(!QFileInfo::exists(gone));
        QVERIFY(QFileInfo(alive).isDir());
        QVERIFY(QFileInfo(elsewhere).isDir());
        QVERIFY(QFileInfo(ours).isDir());
    }

    // Whatever the temporary folder's length, the profile (and the browser's single-instance
    // socket below it) lies on a short path, owner-only, and nothing is left anywhere.
    void profileOnAShortPath_data() {
        QTest::addColumn<int>("length");
        QTest::newRow("short") << 0;
        QTest::newRow("63 characters") << 63;
        QTest::newRow("100 characters") << 100;
        QTest::newRow("200 characters") << 200;
    }

    void profileOnAShortPath() {
        QFETCH(int, length);
        const QString tmp = length > 0 ? folderOfLength(m_tmp.path(), length) : m_tmp.path();
        if (length > 0)
            QVERIFY(tmp.size() >= length);
        qputenv("TMPDIR", tmp.toUtf8());
        ChromiumBrowser browser;
        const QString failure = QCoro::waitFor([&]() -> QCoro::Task<QString> {
            try {
                co_await browser.start(ChromiumBrowser::executable());
            } catch (const ChromiumError &e) {
                co_return e.text();
            }
            co_return QString();
        }());
        qputenv("TMPDIR", m_tmp.path().toUtf8());
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        const QString profile = browser.profilePath();
        QVERIFY2(profile.size() + int(sizeof("/org.chromium.Chromium.XXXXXX/SingletonSocket")) - 1 <= 107,
                 qPrintable(profile));
        QCOMPARE(QFileInfo(profile).permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFileDevice::Permissions());
        QCOMPARE(QCoro::waitFor(pdftest::failureOf(browser.call(QStringLiteral("Browser.getVersion")))), QString());
        QCoro::waitFor(browser.close());
        QVERIFY(!QFileInfo::exists(profile));
        QCOMPARE(QDir(tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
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
        const QList<QByteArray> line = child.readLine().trimmed().split(' ');
        QVERIFY2(line.size() == 3 && line[0] == "ready", line.join(' ').constData());
        const qint64 browserPid = line[1].toLongLong();
        const QString profile = QString::fromLocal8Bit(line[2]);
        QVERIFY(pdftest::alive(browserPid));
        QVERIFY(!pdftest::processesMentioning(profile).isEmpty());

        child.kill();
        QVERIFY(child.waitForFinished());
        QTRY_VERIFY_WITH_TIMEOUT(!pdftest::alive(browserPid), 20000);
        // Chromium's helper processes notice the lost browser by themselves: seconds on a quiet
        // machine, more than 20 s under a parallel test run on two cores.
        QTRY_COMPARE_WITH_TIMEOUT(pdftest::processesMentioning(profile), QList<qint64>(), 90000);

        // The killed application left its profile; the next start removes it, and leaves the
        // profile of a browser that still runs.
        QTRY_VERIFY(QFileInfo(profile).isDir());
        ChromiumBrowser running;
        QCoro::waitFor(running.start(ChromiumBrowser::executable()));
        ChromiumBrowser::removeLeftoverProfiles(QFileInfo(profile).absolutePath());
        ChromiumBrowser::removeLeftoverProfiles(QFileInfo(running.profilePath()).absolutePath());
        QVERIFY(!QFileInfo::exists(profile));
        QVERIFY(QFileInfo(running.profilePath()).isDir());
        QCoro::waitFor(running.close());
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
