// What a whole test run may not do to the machine it runs on, checked around the run (CTest's
// fixture "machine", tests/CMakeLists.txt):
//
//   suite_watch start STATE TMP   empties the run's temporary folder TMP, and leaves a listener
//                                 on 127.0.0.1:8931 (the built-in service address, where a
//                                 stand-in started by hand listens) that notes every connection
//                                 and request line in STATE; when another program holds the
//                                 port, it says so and watches nothing
//   suite_watch port STATE        ends the listener; fails naming every request that reached it,
//                                 and ends with status 77 (CTest's "Skipped", which shows on the
//                                 console) when the port was held by another program
//   suite_watch temp STATE TMP    fails naming what the run left in TMP, and removes it; removes
//                                 the browser profiles that test programs which ended without
//                                 closing their browser (killed, or timed out) left in /tmp
//
// The listener also ends by itself once the CTest that started it is gone, so an interrupted
// run leaves no process behind.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr quint16 kServicePort = 8931;
// The port check's status when it could not watch (SKIP_RETURN_CODE in tests/CMakeLists.txt).
constexpr int kNotWatched = 77;

void say(const QString &line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

bool alive(qint64 pid) { return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM); }

QString readText(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool writeText(const QString &path, const QByteArray &text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// Where the application makes its browser profiles when the temporary folder's path is too long
// for the browser's socket, as every test's is: each "zestiva-browser-*" with a lock naming the
// program that owns it. A program killed with its browser open leaves its profile there.
const QString kBrowserBase = QStringLiteral("/tmp");

QStringList browserProfiles() {
    return QDir(kBrowserBase).entryList({QStringLiteral("zestiva-browser-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
}

// Whether a browser still runs on `profile` (a process whose command line names it as its data
// folder). A killed program's browser ends only once the end of its parent reaches it, and until
// then it may write into its profile again, making anew what was removed.
bool browserRunsOn(const QString &profile) {
    const QByteArray named = "--user-data-dir=" + profile.toLocal8Bit();
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        entry.toLongLong(&number);
        if (!number)
            continue;
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (commandLine.open(QIODevice::ReadOnly) && commandLine.readAll().split('\0').contains(named))
            return true;
    }
    return false;
}

// Removes the browser profiles made since the run started (those not named in STATE) whose lock
// names a program of this machine that no longer runs, and the empty ones without a lock (a
// program killed between making its profile and locking it, or between unlocking and removing
// it); a profile of a program still running (another run's, the application's) stays.
void removeProfilesOfEndedPrograms(const QString &state) {
    const QStringList before = readText(state + "/browser-profiles").split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &name : browserProfiles()) {
        const QFileInfo folder(QDir(kBrowserBase).filePath(name));
        if (before.contains(name) || folder.isSymLink() || folder.ownerId() != ::getuid())
            continue;
        const QString lockPath = folder.filePath() + QStringLiteral("/zestiva-owner.lock");
        qint64 pid = 0;
        QString host, program;
        if (!QFileInfo::exists(lockPath)) {
            if (QDir(kBrowserBase).rmdir(name))
                say(QStringLiteral("removed %1, an empty browser profile without its lock").arg(folder.filePath()));
            continue;
        }
        if (!QLockFile(lockPath).getLockInfo(&pid, &host, &program))
            continue;
        if ((!host.isEmpty() && host != QSysInfo::machineHostName()) || alive(pid))
            continue;
        // The browser of the ended program is given time to end too (a busy machine takes a while).
        const QDeadlineTimer browserEnds(60000);
        while (browserRunsOn(folder.filePath()) && !browserEnds.hasExpired())
            QThread::msleep(50);
        if (browserRunsOn(folder.filePath())) {
            say(QStringLiteral("left %1, the browser profile of %2 (process %3): its browser still runs")
                    .arg(folder.filePath(), program)
                    .arg(pid));
            continue;
        }
        QDir(folder.filePath()).removeRecursively();
        say(QStringLiteral("removed %1, the browser profile of %2 (process %3), which ended without closing its "
                           "browser")
                .arg(folder.filePath(), program)
                .arg(pid));
    }
}

// Every entry under `folder`, relative to it.
QStringList entriesUnder(const QString &folder) {
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    found.sort();
    return found;
}

// Which program listens on 127.0.0.1:`port`, as far as this user may see: "NAME (process PID)"
// from the socket tables and the processes' open files, or an empty text.
QString holderOf(quint16 port) {
    QString inode;
    for (const char *table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        const QStringList lines = readText(QString::fromLatin1(table)).split(QLatin1Char('\n'));
        for (const QString &line : lines.mid(1)) {
            const QStringList f = line.simplified().split(QLatin1Char(' '));
            // local address "ADDR:PORT" in hex, state 0A is listening, inode in the tenth column
            if (f.size() > 9 && f[1].section(QLatin1Char(':'), 1).toUShort(nullptr, 16) == port &&
                f[3] == QLatin1String("0A")) {
                inode = f[9];
                break;
            }
        }
        if (!inode.isEmpty())
            break;
    }
    if (inode.isEmpty())
        return {};
    const QString socket = QStringLiteral("socket:[%1]").arg(inode);
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!pid.front().isDigit())
            continue;
        const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
        for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            char target[64] = {};
            const ssize_t n = ::readlink(QFile::encodeName(fds.filePath(fd)).constData(), target, sizeof target - 1);
            if (n > 0 && QString::fromLatin1(target, n) == socket)
                return QStringLiteral("%1 (process %2)")
                    .arg(readText(QStringLiteral("/proc/%1/comm").arg(pid)).trimmed(), pid);
        }
    }
    return {};
}

// The listener: one line in STATE/requests for every connection, with the request line and
// the Host header once its head is in (or what came before the peer went).
int serve(const QString &state, qint64 runner) {
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, kServicePort)) {
        const QString holder = holderOf(kServicePort);
        writeText(state + "/status",
                  "taken: " + (holder.isEmpty() ? server.errorString() : "by " + holder).toUtf8() + '\n');
        return 0;
    }
    QFile log(state + "/requests");
    if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    int count = 0;
    const auto note = [&log](const QByteArray &line) {
        log.write(line + '\n');
        log.flush();
    };
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
        while (QTcpSocket *socket = server.nextPendingConnection()) {
            const int number = ++count;
            auto head = std::make_shared<QByteArray>();
            auto noted = std::make_shared<bool>(false);
            const auto finish = [=, &note] {
                if (*noted)
                    return;
                *noted = true;
                QByteArray line = head->left(head->indexOf('\n')).trimmed();
                const qsizetype host = head->toLower().indexOf("\nhost:");
                if (host >= 0)
                    line += " (Host: " + head->mid(host + 6, head->indexOf('\n', host + 1) - host - 6).trimmed() + ')';
                note(QByteArray::number(number) + ": " +
                     (line.isEmpty() ? QByteArray("a connection that sent no request") : line));
            };
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [=] {
                head->append(socket->readAll());
                if (head->contains("\r\n\r\n") || head->size() > 16384) {
                    finish();
                    socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                    socket->disconnectFromHost();
                }
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [=] {
                finish();
                socket->deleteLater();
            });
            // A connection that says nothing is noted too, and closed.
            QTimer::singleShot(10000, socket, [=] {
                finish();
                socket->abort();
            });
        }
    });
    writeText(state + "/status", "listening\n");
    QTimer gone;
    QObject::connect(&gone, &QTimer::timeout, &server, [runner] {
        if (!alive(runner))
            QCoreApplication::quit();
    });
    gone.start(1000);
    return QCoreApplication::exec();
}

int start(const QString &state, const QString &tmp) {
    QDir(tmp).removeRecursively();
    QDir(state).removeRecursively();
    if (!QDir().mkpath(tmp) || !QDir().mkpath(state)) {
        say("FAIL: cannot make " + tmp + " and " + state);
        return 1;
    }
    // Detached, with no output of ours open: CTest waits for this test's output to close.
    QProcess listener;
    listener.setProgram(QCoreApplication::applicationFilePath());
    listener.setArguments({QStringLiteral("serve"), state, QString::number(::getppid())});
    listener.setStandardInputFile(QProcess::nullDevice());
    listener.setStandardOutputFile(QProcess::nullDevice());
    listener.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!listener.startDetached(&pid)) {
        say("FAIL: the listener on port 8931 did not start");
        return 1;
    }
    writeText(state + "/pid", QByteArray::number(pid));
    writeText(state + "/browser-profiles", browserProfiles().join(QLatin1Char('\n')).toUtf8());
    const QDeadlineTimer deadline(60000);
    while (!QFileInfo::exists(state + "/status") && alive(pid) && !deadline.hasExpired())
        QThread::msleep(20);
    const QString status = readText(state + "/status").trimmed();
    if (status == QLatin1String("listening")) {
        say(QStringLiteral("watching 127.0.0.1:%1 for the run (listener %2)").arg(kServicePort).arg(pid));
        return 0;
    }
    if (status.startsWith(QLatin1String("taken"))) {
        // A stand-in started by hand, or another run's listener: nothing of this run can be
        // told apart there, and the tests' own addresses keep away from it all the same.
        say(QStringLiteral("port %1 is held by another program (%2): this run's requests to it are not watched")
                .arg(kServicePort)
                .arg(status.mid(7)));
        return 0;
    }
    say("FAIL: the listener on port 8931 did not say that it listens");
    return 1;
}

int checkPort(const QString &state) {
    const QString status = readText(state + "/status").trimmed();
    if (status.isEmpty()) {
        say("FAIL: the run's listener on port 8931 was never started");
        return 1;
    }
    const qint64 pid = readText(state + "/pid").trimmed().toLongLong();
    if (alive(pid)) {
        ::kill(pid_t(pid), SIGTERM);
        const QDeadlineTimer deadline(30000);
        while (alive(pid) && !deadline.hasExpired())
            QThread::msleep(20);
    }
    if (status.startsWith(QLatin1String("taken"))) {
        say(QStringLiteral("port %1 was held by another program during the run (%2): the run's requests to it "
                           "were not watched")
                .arg(kServicePort)
                .arg(status.mid(7)));
        return kNotWatched;
    }
    const QStringList requests = readText(state + "/requests").split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (requests.isEmpty()) {
        say(QStringLiteral("nothing of the run reached 127.0.0.1:%1").arg(kServicePort));
        return 0;
    }
    say(QStringLiteral("FAIL: %1 connections of the run reached 127.0.0.1:%2, the built-in service address:")
            .arg(requests.size())
            .arg(kServicePort));
    for (const QString &request : requests)
        say("  " + request);
    return 1;
}

int checkTemp(const QString &state, const QString &tmp) {
    removeProfilesOfEndedPrograms(state);
    const QStringList left = entriesUnder(tmp);
    if (left.isEmpty()) {
        say("the run left nothing in its temporary folder " + tmp);
        return 0;
    }
    say(QStringLiteral("FAIL: the run left %1 entries in its temporary folder %2:").arg(left.size()).arg(tmp));
    for (const QString &entry : left.mid(0, 100))
        say("  " + entry);
    // The next run starts from an empty folder all the same.
    for (const QString &entry : QDir(tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QFileInfo info(QDir(tmp).filePath(entry));
        if (info.isDir() && !info.isSymLink())
            QDir(info.filePath()).removeRecursively();
        else
            QFile::remove(info.filePath());
    }
    return 1;
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString mode = args.value(0);
    if (mode == QLatin1String("start") && args.size() == 3)
        return start(args[1], args[2]);
    if (mode == QLatin1String("serve") && args.size() == 3)
        return serve(args[1], args[2].toLongLong());
    if (mode == QLatin1String("port") && args.size() == 2)
        return checkPort(args[1]);
    if (mode == QLatin1String("temp") && args.size() == 3)
        return checkTemp(args[1], args[2]);
    std::fputs("usage: suite_watch start STATE TMP | port STATE | temp STATE TMP\n", stderr);
    return 2;
}
