#pragma once
// The real stand-in service as a child process of a test: started on a free port with its own
// data folder, stopped when it goes out of scope.

#include <csignal>

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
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

    bool start(const QString &dataDir, const QStringList &extra = {}) {
        m_process.setProgram(standinBinary());
        m_process.setArguments(QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"),
                                           dataDir, QStringLiteral("--quiet")} +
                               extra);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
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
        if (m_process.state() == QProcess::NotRunning) {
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
        const bool byRequest =
            m_process.exitStatus() == QProcess::CrashExit ? m_process.exitCode() == asked : m_process.exitCode() == 0;
        if (m_serving && !byRequest)
            failEndedByItself();
        m_serving = false;
    }

    // Ends the service at once with SIGKILL, as a crash would (nothing of it runs after), for a
    // test that looks at what survives; not a failure of the test.
    void kill() {
        m_serving = false;
        m_process.kill();
        m_process.waitForFinished(10000);
    }

    qint64 processId() const { return m_process.processId(); }
    bool running() const { return m_process.state() != QProcess::NotRunning; }

    quint16 port() const { return m_port; }
    QString origin() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_port); }
    QString api(const QString &operation) const { return origin() + QStringLiteral("api/") + operation; }

private:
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
};

}  // namespace zestiva::test
