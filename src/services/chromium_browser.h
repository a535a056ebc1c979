#pragma once
// A headless Chromium driven over the DevTools protocol.
//
// The browser is started with an argument list (never through a shell), a throwaway profile and
// DevTools on a loopback port of its own choice; the port is read from the profile's
// DevToolsActivePort file (or from the "DevTools listening on" line). One QWebSocket talks to the
// browser's endpoint; page targets are attached as flat sessions. The browser and its helpers
// form a process group that close() ends; the browser is killed when this application dies.
//
// The profile is an owner-only folder on a short path of its own (the temporary folder when its
// path is short enough, else /tmp), and it is the browser's temporary folder as well: the
// browser's single-instance socket lies below it, and a socket's path may not be long. The
// profile holds a lock of this application while in use; a profile left behind by an
// application that was killed (its lock names a process of this machine that is gone) is removed
// at the next start (removeLeftoverProfiles); the profile of a running application never is.

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <stdexcept>

class QLockFile;
class QProcess;
class QTemporaryDir;
class QWebSocket;

namespace zestiva {

// A failure of the browser or of the protocol; what() is the text shown to the user.
class ChromiumError : public std::runtime_error {
public:
    explicit ChromiumError(const QString &text) : std::runtime_error(text.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

// How long each step may take before it fails (tests shrink them).
struct ChromiumLimits {
    int startMs = 30000;  // from start to a connected DevTools socket
    int loadMs = 30000;  // the page's load event, then its fonts
    int commandMs = 30000;  // any other answer, printing included
    // What each sheet of a document adds to the limit of its printing: a long document (a sheet
    // of many pages) takes longer, the more so while the computer is busy.
    int printSheetMs = 3000;
};

// An awaited answer or event of the DevTools connection.
class DevToolsWaiter : public QObject {
    Q_OBJECT
public:
    QString method;  // of the event (empty for a command's answer)
    QString sessionId;
    bool settled = false;
    QJsonObject params;  // the event's parameters, or the command's result
    QString failure;  // the protocol's error, or why the answer can no longer come
signals:
    void done();
};

class ChromiumBrowser : public QObject {
    Q_OBJECT
public:
    explicit ChromiumBrowser(QObject *parent = nullptr);
    ~ChromiumBrowser() override;

    static ChromiumLimits limits();
    static void setLimits(const ChromiumLimits &limits);

    // The configured browser (Settings::browserPath), else Debian's chromium, else a
    // Chromium-family browser on PATH; empty when there is none.
    static QString executable();
    // The launch arguments for a profile folder and the page the first tab opens.
    static QStringList arguments(const QString &profileDir, const QString &firstPage = QStringLiteral("about:blank"));

    // Starts the browser, its first tab opening firstPage, and connects to its DevTools
    // endpoint. Throws ChromiumError (the text holds "Not able to connect to Chrome DevTools"
    // when no endpoint showed in time).
    QCoro::Task<> start(QString executable, QString firstPage = QStringLiteral("about:blank"));
    // Sends a command (to a page session when sessionId is given) and returns its result.
    // Throws ChromiumError on a protocol error, on time-out (timeoutMs < 0: commandMs) and when
    // the browser goes away.
    QCoro::Task<QJsonObject> call(QString method, QJsonObject params = {}, QString sessionId = {}, int timeoutMs = -1);

    // Arm an event with expect() before the command that causes it, then co_await waitFor();
    // an event that arrives in between is kept.
    std::shared_ptr<DevToolsWaiter> expect(const QString &method, const QString &sessionId);
    // The event's parameters; throws ChromiumError(timeoutText) when it did not come in time.
    QCoro::Task<QJsonObject> waitFor(std::shared_ptr<DevToolsWaiter> expectation, int timeoutMs, QString timeoutText);

    // Ends the browser and its helpers and removes its profile: once it returns, no process of
    // the browser is left (it waits for them, at most 15 s). Safe to call in every state, more
    // than once.
    QCoro::Task<> close();

    bool isRunning() const;
    // Running, with its DevTools connection open and never lost.
    bool isConnected() const;
    qint64 processId() const;
    // The profile folder while the browser runs.
    QString profilePath() const;

    // The folder that profiles are made in.
    static QString profileBase();
    // Removes the profiles in `folder` (and in the temporary folder) whose application is gone.
    static void removeLeftoverProfiles(const QString &folder = profileBase());

private:
    void onMessage(const QString &text);
    void failAll(const QString &reason);
    QString readEndpoint();
    void killNow();
    void killGroup();

    QProcess *m_process = nullptr;
    QWebSocket *m_socket = nullptr;
    std::unique_ptr<QTemporaryDir> m_profile;
    std::unique_ptr<QLockFile> m_profileLock;  // goes before the profile
    QByteArray m_stderr;
    qint64 m_groupId = 0;  // the browser's process group (its process id)
    int m_nextId = 1;
    std::map<int, std::shared_ptr<DevToolsWaiter>> m_pending;  // commands by id
    QList<std::weak_ptr<DevToolsWaiter>> m_expected;
    QString m_lostReason;  // set once the browser or the socket went away
};

}  // namespace zestiva
