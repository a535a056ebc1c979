#pragma once
// The real stand-in service as a child process of a test: started on a free port with its own
// data folder, stopped when it goes out of scope.

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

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
                                           dataDir, QStringLiteral("--quiet")} + extra);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        if (!m_process.waitForStarted(10000))
            return false;
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(20000))
                return false;
        }
        const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
        const auto match = QRegularExpression(QStringLiteral("^listening on (\\d+)$")).match(line);
        m_port = match.hasMatch() ? match.captured(1).toUShort() : 0;
        return m_port != 0;
    }

    void stop() {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    quint16 port() const { return m_port; }
    QString origin() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_port); }
    QString api(const QString &operation) const { return origin() + QStringLiteral("api/") + operation; }

private:
    QProcess m_process;
    quint16 m_port = 0;
};

}  // namespace zestiva::test
