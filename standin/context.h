#pragma once
// What every part of the stand-in shares: the options it was started with, the store and the
// address it listens on (which the answers name, so that the application comes back here).

#include <QDate>
#include <QString>
#include <memory>

class QThread;
class QThreadPool;

namespace standin {

class SignInGuard;
class Store;
class Turns;

struct Options {
    quint16 port = 8931;
    QString dataDir;
    QString demoMobile = QStringLiteral("9999999999");
    QString demoPassword = QStringLiteral("demo1234");
    bool demoPasswordGiven = false;
    qint64 maxBodyBytes = 16 * 1024 * 1024;
    // All request bodies being received at once, together (at least maxBodyBytes).
    qint64 maxBodyMemory = 32 * 1024 * 1024;
    // The body of a request without a good token in its head (a sign-in is a few hundred bytes;
    // a request whose token travels in its body and the generative service's prompts are small
    // too). Never more than maxBodyBytes.
    qint64 maxAnonymousBodyBytes = 16 * 1024;
    int maxConnections = 512;
    // A request must arrive whole within this time from its first byte; a connection that
    // carries no request is closed after the idle time.
    qint64 requestTimeoutMs = 30 * 1000;
    // A request's head must arrive within this time from its first byte, and so must the whole
    // of a request without a good token in its head (at most requestTimeoutMs).
    qint64 headTimeoutMs = 10 * 1000;
    qint64 idleTimeoutMs = 120 * 1000;
    // How long a sign-in token stays good.
    qint64 tokenLifetimeMs = 30LL * 24 * 3600 * 1000;
    // The first lock-out after repeated failed sign-ins (each further failure doubles it).
    qint64 signInLockoutMs = 1000;
    QDate seedMonth;  // first day of the month that the sample events fill
    bool quiet = false;
    // The key that the generative-language stand-in accepts in "x-goog-api-key". The run
    // command gives it and the application the same key through the environment
    // (ZESTIVA_STANDIN_GENERATIVEKEY); this default serves a stand-in started by hand.
    QString generativeKey = QStringLiteral("standin-local-demo-key");
};

class Context {
public:
    Context(Options options, Store &store);
    ~Context();

    const Options &options() const { return m_options; }
    // The store's connection of the calling thread: the one it was made with on the thread that
    // made it, a connection of their own for the worker threads (see writer()).
    Store &store() const;
    // The one thread that runs the operations that write, one after another. Reads run on
    // other threads beside it, each on its own connection: the write-ahead log lets them read
    // the last commit while a write is on its way, so a long write holds up no read.
    QThreadPool &writer() const { return *m_writer; }
    // Where reads and writes wait for a thread, users taking turns (see turns.h); work for the
    // writer's thread and the readers goes through it. Used on the thread that made the context.
    Turns &turns() const { return *m_turns; }
    // Checks sign-in passwords off the server's thread and slows down repeated failures.
    SignInGuard &signIns() const { return *m_signIns; }

    void setPort(quint16 port) { m_port = port; }
    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>/"
    QString origin() const;
    // The operations' base address: origin + "api/".
    QString apiBase() const;
    // Files served under origin + "uploads/".
    QString uploadsDir() const;
    QString uploadUrl(const QString &relativePath) const;

private:
    Options m_options;
    Store &m_store;
    QThread *m_home;
    std::unique_ptr<QThreadPool> m_writer;
    std::unique_ptr<Turns> m_turns;
    std::unique_ptr<SignInGuard> m_signIns;
    quint16 m_port = 0;
};

}  // namespace standin
