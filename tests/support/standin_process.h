#pragma once
// The real stand-in service as a child process of a test: started on a free port with its own
// data folder, stopped when it goes out of scope.

#include <csignal>
#include <cstdio>
#include <memory>

#include <signal.h>
#include <sys/types.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

namespace zestiva::test {

inline QString standinBinary() {
    const QString env = qEnvironmentVariable("ZESTIVA_STANDIN");
    if (!env.isEmpty())
        return env;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../standin/zestiva-standin");
}

// One running stand-in: started on a free port, stopped when it goes out of scope.
class StandinProcess {
public:
    ~StandinProcess() { stop(); }

    // With it, start() keeps the service's console: its request lines ("POST /api/dashboard 200", and
    // "POST /api/dashboard HTTP/1.1 403" for a request refused on its head) go
    // to requestLog() and the rest of what it writes is forwarded as before. Call before start().
    void keepRequestLog() { m_keepLog = true; }

    bool start(const QString &dataDir, const QStringList &extra = {}) {
        m_process.setProgram(standinBinary());
        QStringList arguments{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), dataDir};
        if (!m_keepLog)
            arguments << QStringLiteral("--quiet");
        m_process.setArguments(arguments + extra);
        m_process.setProcessChannelMode(m_keepLog ? QProcess::SeparateChannels : QProcess::ForwardedErrorChannel);
        if (m_keepLog)
            QObject::connect(&m_process, &QProcess::readyReadStandardError, &m_process, [this] { readConsole(); });
        m_process.start();
        if (!m_process.waitForStarted(10000))
            return false;
        while (!m_process.canReadLine()) {
            // Generous: a sanitizer build on a loaded machine takes long to seed its data.
            if (!m_process.waitForReadyRead(60000))
                return false;
        }
        const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
        const auto match = QRegularExpression(QStringLiteral("^listening on (\\d+)$")).match(line);
        m_port = match.hasMatch() ? match.captured(1).toUShort() : 0;
        m_serving = m_port != 0;
        return m_serving;
    }

    // A service that ended before it was asked to crashed or stopped on a sanitizer report (its own
    // output, forwarded above, says which): that fails the test even when every answer it gave was right.
    void stop() {
        resume();
        if (m_process.state() == QProcess::NotRunning) {
            readConsole();
            if (m_serving)
                failEndedByItself();
            m_serving = false;
            return;
        }
        // The end may have happened already without the event loop having seen it: what the process
        // ended with tells whether it was the terminate below.
        int asked = SIGTERM;
        m_process.terminate();
        if (!m_process.waitForFinished(10000)) {
            asked = SIGKILL;
            m_process.kill();
            m_process.waitForFinished(10000);
        }
        readConsole();
        const bool byRequest =
            m_process.exitStatus() == QProcess::CrashExit ? m_process.exitCode() == asked : m_process.exitCode() == 0;
        if (m_serving && !byRequest)
            failEndedByItself();
        m_serving = false;
    }

    // Ends the service at once with SIGKILL, as a crash would (nothing of it runs after), for a
    // test that looks at what survives; not a failure of the test.
    void kill() {
        resume();
        m_serving = false;
        m_process.kill();
        m_process.waitForFinished(10000);
    }

    // Stops every thread of the service where it stands (SIGSTOP) until resume(); the kernel still
    // takes in connections and request bytes meanwhile, which the service finds when it goes on.
    // True once all its threads have stopped (within `ms`).
    bool pause(int ms = 10000) {
        const qint64 pid = m_process.processId();
        if (pid <= 0 || ::kill(pid_t(pid), SIGSTOP) != 0)
            return false;
        m_paused = true;
        QElapsedTimer clock;
        clock.start();
        while (!allThreadsStopped(pid)) {
            if (clock.elapsed() > ms)
                return false;
            QTest::qWait(1);
        }
        return true;
    }
    void resume() {
        if (!m_paused)
            return;
        m_paused = false;
        ::kill(pid_t(m_process.processId()), SIGCONT);
    }

    // The request lines written so far, oldest first (see keepRequestLog()).
    QStringList requestLog() {
        readConsole();
        return m_requests;
    }

    qint64 processId() const { return m_process.processId(); }
    bool running() const { return m_process.state() != QProcess::NotRunning; }

    quint16 port() const { return m_port; }
    QString origin() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_port); }
    QString api(const QString &operation) const { return origin() + QStringLiteral("api/") + operation; }

private:
    void readConsole() {
        if (!m_keepLog)
            return;
        m_console += m_process.readAllStandardError();
        static const QRegularExpression request(QStringLiteral("^[A-Z]+ /\\S*( HTTP/\\S+)? \\d{3}$"));
        for (qsizetype end = m_console.indexOf('\n'); end >= 0; end = m_console.indexOf('\n')) {
            const QByteArray line = m_console.left(end);
            m_console.remove(0, end + 1);
            const QString text = QString::fromUtf8(line);
            if (request.match(text).hasMatch()) {
                m_requests.append(text);
            } else if (!text.startsWith(QLatin1String("data folder "))) {  // the banner of a quiet start
                std::fprintf(stderr, "%s\n", line.constData());
                std::fflush(stderr);
            }
        }
    }

    // Whether every thread of `pid` shows the stopped state ('T') in /proc.
    static bool allThreadsStopped(qint64 pid) {
        const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
        const QStringList ids = QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        if (ids.isEmpty())
            return false;
        for (const QString &id : ids) {
            QFile stat(tasks + QLatin1Char('/') + id + QStringLiteral("/stat"));
            if (!stat.open(QIODevice::ReadOnly))
                continue;  // a thread that ended meanwhile
            const QByteArray line = stat.readAll();
            // "tid (name) S ...": the state follows the name's closing parenthesis.
            const qsizetype close = line.lastIndexOf(')');
            if (close < 0 || line.mid(close + 2, 1) != "T")
                return false;
        }
        return true;
    }

    void failEndedByItself() {
        const QByteArray message =
            QStringLiteral("the stand-in service ended by itself (%1, exit code %2) before the test stopped it")
                .arg(m_process.exitStatus() == QProcess::CrashExit ? QStringLiteral("crashed")
                                                                   : QStringLiteral("exited"))
                .arg(m_process.exitCode())
                .toUtf8();
        // Outside a test function (a fixture torn down after the last one) there is nothing to record a
        // failure on, so the test program ends with it.
        if (QTest::currentTestFunction())
            QTest::qFail(message.constData(), __FILE__, __LINE__);
        else
            qFatal("%s", message.constData());
    }

    QProcess m_process;
    quint16 m_port = 0;
    bool m_serving = false;
    bool m_keepLog = false;
    bool m_paused = false;
    QByteArray m_console;  // what the service wrote that is not a whole line yet
    QStringList m_requests;
};

// Stand-ins a test starts for itself, each with a data folder of its own; the folders go with
// this (declare it before the stand-ins it starts, so they stop first).
class OwnStandins {
public:
    // A started stand-in with `extra` options; nothing when it did not start.
    std::unique_ptr<StandinProcess> start(const QStringList &extra = {}) {
        auto dir = std::make_shared<QTemporaryDir>();
        m_dirs.append(dir);
        auto s = std::make_unique<StandinProcess>();
        if (!dir->isValid() || !s->start(dir->path(), extra))
            return nullptr;
        return s;
    }

private:
    QList<std::shared_ptr<QTemporaryDir>> m_dirs;
};

}  // namespace zestiva::test
