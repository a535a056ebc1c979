#pragma once
// Limits on connections, in front of QHttpServer's own reading of requests (which holds a whole
// request in memory before anyone may look at it, keeps every connection for ever and, for a
// head too large for it, drops all its header fields without a word). Every connection gets a
// watch that sees the bytes before the HTTP layer reads them:
// - a request head (request line and header fields) over 16 KiB or 100 fields is answered 431;
// - a body is refused with 413 by its Content-Length before any of it is read, and a chunked
//   body as soon as it passes the limit; a request whose head carries no good token (a sign-in,
//   any address outside the token check) has a small limit of its own, so that nobody who has
//   not signed in can take the room that signed-in users' bodies need;
// - a request that its head already shows to be refused (an unknown operation, no valid token,
//   a role that may not call the operation) is answered before any of its body is read;
// - the bodies being read at once hold at most maxBodyMemory bytes between them (a body over
//   smallBodyBytes counts with its Content-Length from its head on): a request past it is
//   answered 503. Within that sum, one signed-in user's bodies hold at most
//   maxBodyMemoryPerUser and one client address's at most maxBodyMemoryPerAddress, so that one
//   user (or one address) sending large bodies slowly leaves room for everyone else's;
// - a request must arrive whole within the request time from its first byte (else 408), and
//   its head within the shorter head time; a request whose head shows no good token must arrive
//   whole within the head time too (its body is small). A connection that carries no request is
//   closed after the idle time;
// - anonymous connections (a new one that has sent nothing yet, and one receiving a request whose
//   head has not shown a good token) hold at most maxAnonymousConnections places: past it, one
//   more closes the anonymous one that has been at it longest (a request on its way is answered
//   503), so that clients who have not signed in cannot take the places that signed-in users
//   need. A new connection is not closed so before its first bytes could be looked at, or for a
//   second if it sends none;
// - one signed-in user's requests on their way (being received or answered) hold at most
//   maxConnectionsPerUser places: a further request of that user is answered 503 from its head,
//   so that one user cannot take the places of every other user and of the sign-ins;
// - at most maxConnections are open: a new one closes the longest-idle one or else the longest
//   anonymous one, and is answered 503 when there is none (every connection is busy with a
//   signed-in request, or new).
// - the next request of a connection is not taken while more than maxUnsentBytes of its earlier
//   answers wait to be sent (the client does not read them): a client that asks and never reads
//   holds one answer and that much at most, not everything it asked for. Such a connection is
//   closed when its client has taken none of its answers for the idle time;
// A refused connection gets its answer; what the client still sends is read and dropped for a
// short while (so that it sees the answer, not a reset), then the connection is closed.

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QTimer>
#include <functional>
#include <optional>
#include <utility>

class QTcpSocket;

namespace standin {

struct ConnectionLimits {
    qint64 maxBodyBytes = 16 * 1024 * 1024;
    // All bodies being received at once, together. Bodies up to smallBodyBytes are not counted
    // (the number of connections bounds them), so ordinary requests pass while large ones wait.
    qint64 maxBodyMemory = 32 * 1024 * 1024;
    qint64 smallBodyBytes = 64 * 1024;
    // Shares of maxBodyMemory: the counted bodies of one signed-in user's requests (by their
    // HeadCheck owner), and of one client address's requests, together.
    qint64 maxBodyMemoryPerUser = 8 * 1024 * 1024;
    qint64 maxBodyMemoryPerAddress = 16 * 1024 * 1024;
    // Largest body of a request whose head does not show a good token (see beforeBody); at most
    // smallBodyBytes, such bodies never count against maxBodyMemory.
    qint64 maxAnonymousBodyBytes = 16 * 1024;
    // What a complete request head (method, target and the Authorization field) already shows,
    // before its body is read: a refusal (a status and its message), answered at once without
    // taking the body in, or else whether the head carries a good token for an operation that
    // needs one (which allows a body up to maxBodyBytes), the largest body of the operation it
    // names (0: maxBodyBytes) and whose token it is (empty when it has none).
    struct HeadCheck {
        std::optional<std::pair<int, QString>> refusal;
        bool signedIn = false;
        qint64 bodyLimit = 0;
        QByteArray owner;
    };
    // Unset: every request may carry up to maxBodyBytes.
    std::function<HeadCheck(const QByteArray &method, const QByteArray &target, const QByteArray &authorization)>
        beforeBody;
    int maxHeadBytes = 16 * 1024;
    int maxHeadFields = 100;
    int maxConnections = 512;
    // Places that anonymous connections may hold together (at most maxConnections).
    int maxAnonymousConnections = 256;
    // Places that the requests of one signed-in user (one owner of HeadCheck) may hold together.
    int maxConnectionsPerUser = 128;
    qint64 requestTimeoutMs = 30 * 1000;
    // A request's head, and the whole of a request whose head shows no good token (at most
    // requestTimeoutMs).
    qint64 headTimeoutMs = 10 * 1000;
    qint64 idleTimeoutMs = 120 * 1000;
    // Answers written and not yet sent past which a connection's next request waits.
    qint64 maxUnsentBytes = 512 * 1024;
};

class ConnectionWatch;

// Accepts connections for an HTTP server (bound with QAbstractHttpServer::bind), each with a
// watch.
class GuardedTcpServer : public QTcpServer {
    Q_OBJECT
public:
    // `httpServer` reads the requests; a refused connection is taken away from it.
    GuardedTcpServer(const ConnectionLimits &limits, QObject *httpServer);
    ~GuardedTcpServer() override;

    // The watch of a connection accepted here (nullptr for any other socket).
    static ConnectionWatch *watchOf(QTcpSocket *socket);
    int openConnections() const { return int(m_open.size()); }
    // Bytes of the bodies being received now, as counted against maxBodyMemory.
    qint64 bodyBytesHeld() const { return m_bodyBytes; }

protected:
    void incomingConnection(qintptr handle) override;

private:
    friend class ConnectionWatch;
    qint64 now() const { return m_clock.elapsed(); }
    int anonymousConnections(const ConnectionWatch *besides = nullptr) const;
    // The requests of `owner` on their way, other than `besides`'s.
    int connectionsOf(const QByteArray &owner, const ConnectionWatch *besides) const;
    // The counted body bytes of `owner`'s requests, and of the requests from `address`.
    qint64 bodyBytesOf(const QByteArray &owner) const;
    qint64 bodyBytesFrom(const QHostAddress &address) const;
    // The anonymous connection that has been at it longest and may be closed (other than
    // `besides`); nullptr when there is none.
    ConnectionWatch *longestAnonymous(const ConnectionWatch *besides = nullptr) const;
    // The connection that has waited longest for a request and may be closed.
    ConnectionWatch *longestIdle() const;

    ConnectionLimits m_limits;
    QObject *m_httpServer;
    QList<ConnectionWatch *> m_open;  // connections not yet closed
    int m_lingering = 0;  // refused connections waiting for their client to go
    qint64 m_bodyBytes = 0;  // what the connections' holds add up to
    QElapsedTimer m_clock;
};

class ConnectionWatch : public QObject {
    Q_OBJECT
public:
    ConnectionWatch(QTcpSocket *socket, GuardedTcpServer *server, bool counted);
    ~ConnectionWatch() override;

    // The HTTP server took a whole request and answers it now or later.
    void requestArrived();
    // The answer comes later: nothing more is read from the connection until answered().
    void holdReading();
    // The answer was written (or the client went away meanwhile). The next request is taken
    // once the connection's unsent answers are within their bound.
    void answered();

    // Answers `status` with {"status": false, "message": ...} and closes the connection.
    void refuse(int status, const QString &message);
    // Whose token the head of the request on its way showed (empty when none).
    const QByteArray &owner() const { return m_owner; }

private:
    friend class GuardedTcpServer;
    enum class State { Idle, Receiving, Answering, Closing };

    void arrived();
    // Takes `fresh` bytes that follow `seen` unread bytes already looked at.
    void take(qint64 seen, qint64 fresh);
    void startRequest();
    // A new connection that has sent nothing yet, or one receiving a request whose head has not
    // shown a good token.
    bool anonymous() const;
    // A new connection that has sent nothing is given a second before it may be closed for
    // another.
    bool mayBeClosedForAnother() const;
    // Closes the connection to make room for another: an idle one just ends, one receiving a
    // request is answered 503.
    void makeRoom();
    // Reads the head as far as it came; false when the request was refused.
    bool inspectHead();
    void timedOut();
    // While answers wait to be sent: goes on once they are within their bound.
    void checkUnsent();
    void closed();
    void dropInput();
    void halfClose();
    // Counts `bytes` of this request's body against the shared limit; false when over it.
    bool holdBody(qint64 bytes);
    void refuseTooLarge();
    void refuseBusy();
    void releaseBody();

    QTcpSocket *m_socket;
    GuardedTcpServer *m_server;
    const ConnectionLimits m_limits;
    State m_state = State::Idle;
    QTimer m_timer;
    qint64 m_idleSinceMs = 0;
    bool m_fresh = true;  // no request has come yet
    qint64 m_anonymousSinceMs = 0;  // when it became anonymous (connected or began its request)
    qint64 m_unconsumed = 0;  // bytes looked at that the HTTP server left unread
    bool m_held = false;
    bool m_lingers = false;
    bool m_halfClosed = false;
    // Waiting for the client to take its answers before the next request is taken.
    QTimer m_unsentCheck;
    qint64 m_unsentLeft = 0;  // unsent bytes at the last look
    qint64 m_sendingSinceMs = 0;  // when the client last took some of them

    // The request on its way.
    QByteArray m_head;
    qsizetype m_scanned = 0;  // where the next line of the head starts
    int m_lines = 0;
    bool m_headDone = false;
    QByteArray m_requestLine;
    qint64 m_startedMs = 0;  // its first byte
    qint64 m_deadlineMs = 0;  // the time it has from its first byte
    bool m_signedIn = false;  // its head showed a good token
    QByteArray m_owner;  // whose token it showed
    QHostAddress m_peer;  // the client's address
    bool m_chunked = false;
    qint64 m_bodyLimit = 0;  // the largest body this request may carry
    qint64 m_bodySeen = 0;
    qint64 m_bodyHeld = 0;  // this request's share of the server's body bytes
};

}  // namespace standin
