#include "services/chromium_browser.h"

#include "platform/async.h"
#include "platform/settings.h"

#include <QCoroTimer>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <QWebSocket>

#include <chrono>
#include <cerrno>
#include <csignal>
#include <sys/prctl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace zestiva {

namespace {

ChromiumLimits &currentLimits() {
    static ChromiumLimits limits;
    return limits;
}

QString seconds(int ms) { return QString::number(ms / 1000.0) + QStringLiteral(" s"); }

// Chromium keeps its shared memory in /dev/shm, which is small in many containers; below the
// size Debian's launcher checks for, it is told to use the temporary folder instead.
bool smallSharedMemory() {
    struct statvfs fs {};
    if (::statvfs("/dev/shm", &fs) != 0)
        return true;
    return double(fs.f_bavail) * double(fs.f_frsize) < 3.8e9;
}

constexpr qsizetype kStderrKept = 64 * 1024;

// The browser's single-instance socket lies at
// "<profile base>/zestiva-browser-XXXXXX/org.chromium.Chromium.XXXXXX/SingletonSocket", and a
// Unix socket's path holds at most 107 bytes: the base may be this long at most.
constexpr qsizetype kLongestBase =
    107 - qsizetype(sizeof("/zestiva-browser-XXXXXX/org.chromium.Chromium.XXXXXX/SingletonSocket") - 1);
const QString kProfilePattern = QStringLiteral("zestiva-browser-");
const QString kOwnerLock = QStringLiteral("zestiva-owner.lock");
// A profile without its lock belongs to an application that is gone (or to one that is just
// making it): it is removed once it is this old.
constexpr qint64 kUnlockedProfileAgeS = 3600;
// How long close() waits for the killed browser's processes to end.
constexpr int kProcessesEndMs = 15000;

// Whether the process `pid` of this machine is certainly gone (one of another user is there).
bool processGone(qint64 pid) { return pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH; }

void removeLeftoversIn(const QString &folder) {
    const QDir dir(folder);
    const auto entries = dir.entryInfoList({kProfilePattern + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink() || entry.ownerId() != ::getuid())
            continue;
        const QString lockPath = entry.absoluteFilePath() + QLatin1Char('/') + kOwnerLock;
        // The lock is read, never taken: taking it would make it ours, and removing the folder
        // under it would leave a lock that cannot be released. Only a lock of this machine that
        // names a process that is gone leaves its folder to be removed; a lock that cannot be
        // read (being written, or damaged) counts as none.
        qint64 pid = 0;
        QString host;
        QString application;
        const bool locked = QFileInfo::exists(lockPath) && QLockFile(lockPath).getLockInfo(&pid, &host, &application);
        if (!locked) {
            if (entry.lastModified().toUTC().secsTo(now) > kUnlockedProfileAgeS)
                QDir(entry.absoluteFilePath()).removeRecursively();
            continue;
        }
        if (!host.isEmpty() && host != QSysInfo::machineHostName())
            continue;
        if (pid != QCoreApplication::applicationPid() && processGone(pid))
            QDir(entry.absoluteFilePath()).removeRecursively();
    }
}

// Removes everything in `folder` but its entry `kept`; whether all of it went.
bool removeAllBut(const QString &folder, const QString &kept) {
    bool removed = true;
    const auto entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        if (entry.fileName() == kept)
            continue;
        const bool gone = entry.isDir() && !entry.isSymLink() ? QDir(entry.filePath()).removeRecursively()
                                                              : QFile::remove(entry.filePath());
        removed = gone && removed;
    }
    return removed;
}

// The processes left of a closed browser: those of its process group and those that name its
// profile, not counting the ones that are only waiting to be reaped.
QList<pid_t> browserProcesses(qint64 group, const QString &profile) {
    QList<pid_t> found;
    const QByteArray needle = profile.toLocal8Bit();
    const auto entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        const pid_t pid = pid_t(entry.toLongLong(&number));
        if (!number || pid <= 0 || pid == ::getpid())
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid pgrp ...": the name may hold blanks and parentheses.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 3 || fields[0] == "Z" || fields[0] == "X")
            continue;
        bool inGroup = group > 0 && fields[2].toLongLong() == group;
        if (!inGroup && !needle.isEmpty()) {
            QFile cmd(QStringLiteral("/proc/%1/cmdline").arg(pid));
            inGroup = cmd.open(QIODevice::ReadOnly) && cmd.readAll().contains(needle);
        }
        if (inGroup)
            found << pid;
    }
    return found;
}

}  // namespace

QString ChromiumBrowser::profileBase() {
    const QString temp = QDir::tempPath();
    if (temp.toLocal8Bit().size() <= kLongestBase)
        return temp;
    return QStringLiteral("/tmp");
}

void ChromiumBrowser::removeLeftoverProfiles(const QString &folder) {
    removeLeftoversIn(folder);
    if (QFileInfo(QDir::tempPath()) != QFileInfo(folder))
        removeLeftoversIn(QDir::tempPath());
}

QString ChromiumBrowser::profilePath() const { return m_profile ? m_profile->path() : QString(); }

ChromiumBrowser::ChromiumBrowser(QObject *parent) : QObject(parent) {}

ChromiumBrowser::~ChromiumBrowser() {
    // Normally close() has run; this only covers an owner that went away mid-way.
    killNow();
}

ChromiumLimits ChromiumBrowser::limits() { return currentLimits(); }
void ChromiumBrowser::setLimits(const ChromiumLimits &limits) { currentLimits() = limits; }

QString ChromiumBrowser::executable() {
    const QString configured = Settings::browserPath();
    if (!configured.isEmpty())
        return configured;
    // Debian's /usr/bin/chromium is a launcher script; the browser itself lies beside its
    // libraries and starts without the script's extra flags.
    for (const char *path : {"/usr/lib/chromium/chromium", "/usr/bin/chromium"}) {
        if (QFileInfo(QString::fromLatin1(path)).isExecutable())
            return QString::fromLatin1(path);
    }
    for (const char *name : {"chromium", "chromium-browser", "google-chrome", "google-chrome-stable"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return {};
}

QStringList ChromiumBrowser::arguments(const QString &profileDir, const QString &firstPage) {
    QStringList args{
        QStringLiteral("--headless"),
        QStringLiteral("--no-sandbox"),
        QStringLiteral("--disable-gpu"),
        QStringLiteral("--disable-quic"),
        QStringLiteral("--no-first-run"),
        QStringLiteral("--no-default-browser-check"),
        QStringLiteral("--disable-background-networking"),
        QStringLiteral("--disable-component-update"),
        QStringLiteral("--disable-sync"),
        QStringLiteral("--disable-extensions"),
        QStringLiteral("--mute-audio"),
        QStringLiteral("--hide-scrollbars"),
        QStringLiteral("--user-data-dir=") + profileDir,
        QStringLiteral("--remote-debugging-address=127.0.0.1"),
        QStringLiteral("--remote-debugging-port=0"),
    };
    if (smallSharedMemory())
        args << QStringLiteral("--disable-dev-shm-usage");
    args << firstPage;
    return args;
}

bool ChromiumBrowser::isRunning() const { return m_process && m_process->state() != QProcess::NotRunning; }

bool ChromiumBrowser::isConnected() const {
    return isRunning() && m_lostReason.isEmpty() && m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

qint64 ChromiumBrowser::processId() const { return m_process ? m_process->processId() : 0; }

QString ChromiumBrowser::readEndpoint() {
    // The "DevTools listening on" line carries the whole address; the profile's
    // DevToolsActivePort file carries the port and the path.
    static const QRegularExpression listening(QStringLiteral("DevTools listening on (ws://\\S+)\\r?\\n"));
    const auto match = listening.match(QString::fromLocal8Bit(m_stderr));
    if (match.hasMatch())
        return match.captured(1);
    QFile file(m_profile->filePath(QStringLiteral("DevToolsActivePort")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> lines = file.readAll().split('\n');
    if (lines.size() < 2)
        return {};
    bool ok = false;
    const int port = lines[0].trimmed().toInt(&ok);
    const QString path = QString::fromLatin1(lines[1].trimmed());
    if (!ok || port <= 0 || port > 65535 || !path.startsWith(QStringLiteral("/devtools/")))
        return {};
    return QStringLiteral("ws://127.0.0.1:%1%2").arg(port).arg(path);
}

QCoro::Task<> ChromiumBrowser::start(QString executable, QString firstPage) {
    const ChromiumLimits lim = limits();
    const QDeadlineTimer deadline(lim.startMs);
    if (executable.isEmpty())
        throw ChromiumError(QStringLiteral("No browser was found: install chromium or set the browser path"));
    const QFileInfo info(executable);
    if (!info.exists())
        throw ChromiumError(QStringLiteral("The browser was not found at %1").arg(executable));
    if (!info.isFile() || !info.isExecutable())
        throw ChromiumError(QStringLiteral("%1 is not a program that can be started").arg(executable));

    m_profile =
        std::make_unique<QTemporaryDir>(profileBase() + QLatin1Char('/') + kProfilePattern + QStringLiteral("XXXXXX"));
    if (!m_profile->isValid())
        throw ChromiumError(QStringLiteral("No temporary folder for the browser: ") + m_profile->errorString());
    m_profileLock = std::make_unique<QLockFile>(m_profile->filePath(kOwnerLock));
    m_profileLock->setStaleLockTime(0);
    if (!m_profileLock->tryLock(0))
        throw ChromiumError(QStringLiteral("No temporary folder for the browser: its lock could not be taken"));

    // Every source of news about the start up wakes the wait below.
    auto wake = std::make_shared<DevToolsWaiter>();
    auto poke = [w = wake.get()] { emit w->done(); };

    auto *watcher = new QFileSystemWatcher(QStringList{m_profile->path()}, this);
    connect(watcher, &QFileSystemWatcher::directoryChanged, wake.get(), poke);

    m_process = new QProcess(this);
    m_process->setProgram(executable);
    m_process->setArguments(arguments(m_profile->path(), firstPage));
    // The browser's own temporary files, its single-instance socket among them, go into the
    // profile: a short path, removed with it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), m_profile->path());
    m_process->setProcessEnvironment(environment);
    m_process->setStandardOutputFile(QProcess::nullDevice());
    m_process->setStandardInputFile(QProcess::nullDevice());
    const pid_t parent = ::getpid();
    m_process->setChildProcessModifier([parent] {
        // The browser and its helpers form a process group of their own, which close() ends as
        // a whole. The browser dies with this application; if the application is already gone,
        // so is it.
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(1);
    });
    connect(m_process, &QProcess::readyReadStandardError, this, [this] {
        m_stderr += m_process->readAllStandardError();
        if (m_stderr.size() > kStderrKept)
            m_stderr.remove(0, m_stderr.size() - kStderrKept);
    });
    connect(m_process, &QProcess::readyReadStandardError, wake.get(), poke);
    connect(m_process, &QProcess::finished, wake.get(), poke);
    connect(m_process, &QProcess::errorOccurred, wake.get(), poke);
    connect(m_process, &QProcess::finished, this,
            [this] { failAll(QStringLiteral("The browser ended unexpectedly")); });
    m_process->start();
    m_groupId = m_process->processId();

    QString endpoint;
    for (;;) {
        if (m_process->error() == QProcess::FailedToStart)
            throw ChromiumError(
                QStringLiteral("The browser could not be started (%1): %2").arg(executable, m_process->errorString()));
        endpoint = readEndpoint();
        if (!endpoint.isEmpty())
            break;
        if (m_process->state() == QProcess::NotRunning)
            throw ChromiumError(QStringLiteral("Not able to connect to Chrome DevTools: the browser ended "
                                               "before it was ready (exit code %1)")
                                    .arg(m_process->exitCode()));
        if (deadline.hasExpired())
            throw ChromiumError(QStringLiteral("Not able to connect to Chrome DevTools within ") +
                                seconds(lim.startMs));
        co_await waitForSignal(wake.get(), &DevToolsWaiter::done, int(deadline.remainingTime()));
    }
    delete watcher;

    m_socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    connect(m_socket, &QWebSocket::textMessageReceived, this, &ChromiumBrowser::onMessage);
    connect(m_socket, &QWebSocket::disconnected, this,
            [this] { failAll(QStringLiteral("The connection to the browser was lost")); });
    connect(m_socket, &QWebSocket::connected, wake.get(), poke);
    connect(m_socket, &QWebSocket::disconnected, wake.get(), poke);
    connect(m_socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), wake.get(), poke);
    m_socket->open(QUrl(endpoint));
    while (m_socket->state() != QAbstractSocket::ConnectedState) {
        if (m_socket->state() == QAbstractSocket::UnconnectedState &&
            m_socket->error() != QAbstractSocket::UnknownSocketError)
            throw ChromiumError(QStringLiteral("Not able to connect to Chrome DevTools: ") + m_socket->errorString());
        if (deadline.hasExpired())
            throw ChromiumError(QStringLiteral("Not able to connect to Chrome DevTools within ") +
                                seconds(lim.startMs));
        co_await waitForSignal(wake.get(), &DevToolsWaiter::done, int(deadline.remainingTime()));
    }
}

void ChromiumBrowser::onMessage(const QString &text) {
    const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
    if (message.contains(QStringLiteral("id"))) {
        const auto it = m_pending.find(message.value(QStringLiteral("id")).toInt());
        if (it == m_pending.end())
            return;
        const auto pending = it->second;
        m_pending.erase(it);
        if (message.contains(QStringLiteral("error"))) {
            const QJsonObject error = message.value(QStringLiteral("error")).toObject();
            pending->failure = error.value(QStringLiteral("message")).toString(QStringLiteral("error"));
        } else {
            pending->params = message.value(QStringLiteral("result")).toObject();
        }
        pending->settled = true;
        emit pending->done();
        return;
    }
    const QString method = message.value(QStringLiteral("method")).toString();
    const QString session = message.value(QStringLiteral("sessionId")).toString();
    for (const auto &weak : std::as_const(m_expected)) {
        const auto expected = weak.lock();
        if (expected && !expected->settled && expected->method == method && expected->sessionId == session) {
            expected->params = message.value(QStringLiteral("params")).toObject();
            expected->settled = true;
            emit expected->done();
        }
    }
}

void ChromiumBrowser::failAll(const QString &reason) {
    if (m_lostReason.isEmpty())
        m_lostReason = reason;
    auto pending = std::move(m_pending);
    m_pending.clear();
    for (auto &[id, waiter] : pending) {
        waiter->failure = reason;
        waiter->settled = true;
        emit waiter->done();
    }
    for (const auto &weak : std::as_const(m_expected)) {
        if (const auto expected = weak.lock(); expected && !expected->settled) {
            expected->failure = reason;
            expected->settled = true;
            emit expected->done();
        }
    }
    m_expected.clear();
}

QCoro::Task<QJsonObject> ChromiumBrowser::call(QString method, QJsonObject params, QString sessionId, int timeoutMs) {
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
        throw ChromiumError(m_lostReason.isEmpty() ? QStringLiteral("The browser is not connected") : m_lostReason);
    if (timeoutMs < 0)
        timeoutMs = limits().commandMs;
    const int id = m_nextId++;
    auto waiter = std::make_shared<DevToolsWaiter>();
    m_pending[id] = waiter;
    QJsonObject message{
        {QStringLiteral("id"), id}, {QStringLiteral("method"), method}, {QStringLiteral("params"), params}};
    if (!sessionId.isEmpty())
        message.insert(QStringLiteral("sessionId"), sessionId);
    m_socket->sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
    if (!waiter->settled)
        co_await waitForSignal(waiter.get(), &DevToolsWaiter::done, timeoutMs);
    m_pending.erase(id);
    if (!waiter->settled)
        throw ChromiumError(QStringLiteral("The browser did not answer %1 within %2").arg(method, seconds(timeoutMs)));
    if (!waiter->failure.isEmpty())
        throw ChromiumError(QStringLiteral("%1 failed: %2").arg(method, waiter->failure));
    co_return waiter->params;
}

std::shared_ptr<DevToolsWaiter> ChromiumBrowser::expect(const QString &method, const QString &sessionId) {
    auto expected = std::make_shared<DevToolsWaiter>();
    expected->method = method;
    expected->sessionId = sessionId;
    if (!m_lostReason.isEmpty()) {
        expected->failure = m_lostReason;
        expected->settled = true;
    }
    m_expected.removeIf([](const std::weak_ptr<DevToolsWaiter> &w) { return w.expired(); });
    m_expected.append(expected);
    return expected;
}

QCoro::Task<QJsonObject> ChromiumBrowser::waitFor(std::shared_ptr<DevToolsWaiter> expectation, int timeoutMs,
                                                  QString timeoutText) {
    if (!expectation->settled)
        co_await waitForSignal(expectation.get(), &DevToolsWaiter::done, timeoutMs);
    if (!expectation->settled)
        throw ChromiumError(timeoutText);
    if (!expectation->failure.isEmpty())
        throw ChromiumError(expectation->failure);
    co_return expectation->params;
}

QCoro::Task<> ChromiumBrowser::close() {
    // Nothing in a throwaway profile needs saving, so the browser and its helpers are ended at
    // once (a polite Browser.close takes the best part of a second).
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    failAll(QStringLiteral("The browser was closed"));
    if (m_process && m_process->state() != QProcess::NotRunning) {
        killGroup();
        co_await waitForSignal(m_process, &QProcess::finished, 5000);
    }
    killGroup();  // helpers that outlived the browser
    // A killed process takes a moment to end, longer on a busy machine: the browser is closed once
    // none of its processes is left, within a bound.
    const QString profile = profilePath();
    const QDeadlineTimer bound(kProcessesEndMs);
    for (QList<pid_t> left = browserProcesses(m_groupId, profile); !left.isEmpty();
         left = browserProcesses(m_groupId, profile)) {
        if (bound.hasExpired()) {
            qWarning("The browser's processes did not end within %d ms", kProcessesEndMs);
            break;
        }
        for (const pid_t pid : left)
            ::kill(pid, SIGKILL);
        co_await QCoro::sleepFor(std::chrono::milliseconds(20));
    }
    m_groupId = 0;
    if (m_process && m_process->state() == QProcess::NotRunning) {
        m_process->disconnect(this);
        m_process->deleteLater();
        m_process = nullptr;
    }
    // The profile is emptied while its lock holds, so that an application killed meanwhile leaves
    // a folder whose lock names it (removed at a later start); the lock and the empty folder go
    // last. Helpers of a killed browser may still write into the profile for a moment.
    for (int attempt = 0; m_profile && !removeAllBut(m_profile->path(), kOwnerLock) && attempt < 40; ++attempt)
        co_await QCoro::sleepFor(std::chrono::milliseconds(25));
    m_profileLock.reset();
    m_profile.reset();
}

void ChromiumBrowser::killGroup() {
    if (m_groupId > 0)
        ::kill(-pid_t(m_groupId), SIGKILL);
}

void ChromiumBrowser::killNow() {
    if (m_socket)
        m_socket->disconnect(this);
    if (m_process) {
        m_process->disconnect(this);
        if (m_process->state() != QProcess::NotRunning) {
            killGroup();
            m_process->waitForFinished(2000);
        }
    }
    killGroup();
}

}  // namespace zestiva
