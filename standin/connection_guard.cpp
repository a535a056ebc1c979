#include "connection_guard.h"

#include "log.h"
#include "reply.h"

#include <QTcpSocket>
#include <algorithm>
#include <sys/socket.h>

namespace standin {

namespace {

// How long a refused connection's further bytes are read and dropped before it is closed.
constexpr int kLingerMs = 2000;
// Refused connections that may linger at once; past it they are closed at once.
constexpr int kMostLingering = 64;
// How long a new connection that has sent nothing is kept from being closed for another: its
// first bytes are looked at only after every connection that came with it was taken in.
constexpr qint64 kFirstBytesGraceMs = 1000;
// While an answer is being worked out, this much of what follows is read ahead.
constexpr qint64 kHeldReadAhead = 64 * 1024;
// How often a connection whose answers wait to be sent is looked at: soon while its client takes
// them, seldom while it takes none.
constexpr int kFirstUnsentLookMs = 5;
constexpr int kLongestUnsentLookMs = 200;

QByteArray reason(int status) {
    switch (status) {
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 413:
        return "Payload Too Large";
    case 431:
        return "Request Header Fields Too Large";
    case 503:
        return "Service Unavailable";
    default:
        return "Error";
    }
}

QByteArray refusalBytes(int status, const QString &message) {
    const Reply r = Reply::error(status, message);
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) +
           "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(r.body.size()) +
           "\r\nConnection: close\r\n\r\n" + r.body;
}

// The request line as a log line shows it: printable ASCII only, not too long.
QString printable(const QByteArray &line) {
    QByteArray out = line.left(200);
    for (char &c : out) {
        if (c < 0x20 || c > 0x7e)
            c = '?';
    }
    return out.isEmpty() ? QStringLiteral("-") : QString::fromLatin1(out);
}

// A decimal Content-Length; -1 when it is not one.
qint64 lengthValue(QByteArrayView text) {
    if (text.isEmpty() || text.size() > 18)
        return -1;
    qint64 n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

// ---- the listening socket ----------------------------------------------------------------

GuardedTcpServer::GuardedTcpServer(const ConnectionLimits &limits, QObject *httpServer)
    : m_limits(limits), m_httpServer(httpServer) {
    m_clock.start();
}

GuardedTcpServer::~GuardedTcpServer() {
    // The connections (children of this server) go after this body; they no longer report here.
    for (ConnectionWatch *w : std::as_const(m_open))
        w->m_server = nullptr;
    for (ConnectionWatch *w : findChildren<ConnectionWatch *>())
        w->m_server = nullptr;
}

ConnectionWatch *GuardedTcpServer::watchOf(QTcpSocket *socket) {
    return socket ? socket->findChild<ConnectionWatch *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

int GuardedTcpServer::anonymousConnections(const ConnectionWatch *besides) const {
    return int(std::count_if(m_open.cbegin(), m_open.cend(),
                             [besides](const ConnectionWatch *w) { return w != besides && w->anonymous(); }));
}

int GuardedTcpServer::connectionsOf(const QByteArray &owner, const ConnectionWatch *besides) const {
    return int(std::count_if(m_open.cbegin(), m_open.cend(), [&](const ConnectionWatch *w) {
        return w != besides && w->m_owner == owner &&
               (w->m_state == ConnectionWatch::State::Receiving || w->m_state == ConnectionWatch::State::Answering);
    }));
}

qint64 GuardedTcpServer::bodyBytesOf(const QByteArray &owner) const {
    qint64 sum = 0;
    for (const ConnectionWatch *w : m_open) {
        if (w->m_owner == owner)
            sum += w->m_bodyHeld;
    }
    return sum;
}

qint64 GuardedTcpServer::bodyBytesFrom(const QHostAddress &address) const {
    qint64 sum = 0;
    for (const ConnectionWatch *w : m_open) {
        if (w->m_peer == address)
            sum += w->m_bodyHeld;
    }
    return sum;
}

ConnectionWatch *GuardedTcpServer::longestAnonymous(const ConnectionWatch *besides) const {
    ConnectionWatch *longest = nullptr;
    for (ConnectionWatch *w : m_open) {
        if (w != besides && w->anonymous() && w->mayBeClosedForAnother() &&
            (!longest || w->m_anonymousSinceMs < longest->m_anonymousSinceMs))
            longest = w;
    }
    return longest;
}

ConnectionWatch *GuardedTcpServer::longestIdle() const {
    ConnectionWatch *quietest = nullptr;
    // A connection whose client does not take its answers waits as an idle one does.
    const auto since = [](const ConnectionWatch *w) {
        return w->m_state == ConnectionWatch::State::Idle ? w->m_idleSinceMs : w->m_sendingSinceMs;
    };
    for (ConnectionWatch *w : m_open) {
        if ((w->m_state == ConnectionWatch::State::Idle || w->m_unsentCheck.isActive()) && w->mayBeClosedForAnother() &&
            (!quietest || since(w) < since(quietest)))
            quietest = w;
    }
    return quietest;
}

void GuardedTcpServer::incomingConnection(qintptr handle) {
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(handle)) {
        delete socket;
        return;
    }
    // The new connection is anonymous until a request of it shows a good token: past the
    // anonymous share it takes the place of the anonymous one that has been at it longest. When
    // every place is taken, room is made by closing the connection that has waited longest for
    // a request, or else the longest anonymous one; a signed-in request in progress, and a
    // connection whose first bytes were not looked at yet, are never closed for it.
    ConnectionWatch *displaced = nullptr;
    if (anonymousConnections() >= m_limits.maxAnonymousConnections)
        displaced = longestAnonymous();
    if (!displaced && m_open.size() >= m_limits.maxConnections) {
        displaced = longestIdle();
        if (!displaced)
            displaced = longestAnonymous();
        if (!displaced) {
            auto *refused = new ConnectionWatch(socket, this, false);
            refused->refuse(503, QStringLiteral("Too many connections; try again shortly."));
            return;
        }
    }
    if (displaced)
        displaced->makeRoom();
    new ConnectionWatch(socket, this, true);
    addPendingConnection(socket);
}

// ---- one connection ----------------------------------------------------------------------

ConnectionWatch::ConnectionWatch(QTcpSocket *socket, GuardedTcpServer *server, bool counted)
    : QObject(socket), m_socket(socket), m_server(server), m_limits(server->m_limits) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ConnectionWatch::timedOut);
    m_unsentCheck.setSingleShot(true);
    connect(&m_unsentCheck, &QTimer::timeout, this, &ConnectionWatch::checkUnsent);
    // Connected before the HTTP server reads the socket, so this sees every arrival first.
    connect(socket, &QIODevice::readyRead, this, &ConnectionWatch::arrived);
    connect(socket, &QAbstractSocket::disconnected, this, &ConnectionWatch::closed);
    if (counted)
        server->m_open.append(this);
    else  // not handed to the HTTP server, which would otherwise end it
        connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
    m_peer = socket->peerAddress();
    m_idleSinceMs = server->now();
    m_anonymousSinceMs = m_idleSinceMs;
    m_timer.start(int(m_limits.idleTimeoutMs));
}

ConnectionWatch::~ConnectionWatch() { closed(); }

void ConnectionWatch::closed() {
    m_timer.stop();
    m_unsentCheck.stop();
    releaseBody();
    if (!m_server)
        return;
    m_server->m_open.removeOne(this);
    if (m_lingers) {
        m_lingers = false;
        --m_server->m_lingering;
    }
}

void ConnectionWatch::arrived() {
    if (m_state == State::Closing) {
        dropInput();
        return;
    }
    const qint64 seen = m_unconsumed;
    const qint64 fresh = std::max<qint64>(0, m_socket->bytesAvailable() - seen);
    // The HTTP server reads all there is, unless a request ends within it (answered() sees that).
    m_unconsumed = 0;
    if (fresh > 0)
        take(seen, fresh);
}

void ConnectionWatch::take(qint64 seen, qint64 fresh) {
    if (m_state == State::Idle)
        startRequest();
    if (m_state != State::Receiving)
        return;
    if (!m_headDone) {
        const qint64 room = std::max<qint64>(0, m_limits.maxHeadBytes + 1 - m_head.size());
        const qint64 looked = std::min(fresh, room);
        m_head += m_socket->peek(seen + looked).mid(seen);
        if (!inspectHead() || !m_headDone)
            return;
        m_bodySeen = m_head.size() + (fresh - looked);  // m_head now holds what followed the head
        m_head.clear();
    } else {
        m_bodySeen += fresh;
    }
    // A chunked body carries its framing as well: a little room is left for it; the stand-in
    // checks the exact size of what it decoded.
    if (m_chunked && m_bodySeen > m_bodyLimit + m_bodyLimit / 16 + 4096) {
        refuseTooLarge();
        return;
    }
    // A chunked body has no length in its head: it counts as it comes.
    if (m_chunked && m_bodySeen > m_limits.smallBodyBytes && m_bodySeen > m_bodyHeld &&
        !holdBody(m_bodySeen - m_bodyHeld))
        refuseBusy();
}

void ConnectionWatch::refuseTooLarge() {
    refuse(413, QStringLiteral("The request body is larger than %1 bytes.").arg(m_bodyLimit));
}

void ConnectionWatch::refuseBusy() {
    refuse(503, QStringLiteral("The service is receiving too much at once; try again shortly."));
}

bool ConnectionWatch::holdBody(qint64 bytes) {
    if (!m_server || bytes <= 0)
        return true;
    if (m_server->m_bodyBytes + bytes > m_limits.maxBodyMemory)
        return false;
    if (!m_owner.isEmpty() && m_server->bodyBytesOf(m_owner) + bytes > m_limits.maxBodyMemoryPerUser)
        return false;
    if (m_server->bodyBytesFrom(m_peer) + bytes > m_limits.maxBodyMemoryPerAddress)
        return false;
    m_server->m_bodyBytes += bytes;
    m_bodyHeld += bytes;
    return true;
}

void ConnectionWatch::releaseBody() {
    if (m_server)
        m_server->m_bodyBytes -= m_bodyHeld;
    m_bodyHeld = 0;
}

bool ConnectionWatch::anonymous() const {
    return (m_state == State::Idle && m_fresh) || (m_state == State::Receiving && !m_signedIn);
}

bool ConnectionWatch::mayBeClosedForAnother() const {
    return !(m_state == State::Idle && m_fresh) || !m_server ||
           m_server->now() - m_anonymousSinceMs >= kFirstBytesGraceMs;
}

void ConnectionWatch::makeRoom() {
    if (m_unsentCheck.isActive()) {
        m_socket->abort();
        checkUnsent();  // (it sees the connection gone)
        return;
    }
    if (m_state == State::Idle) {
        m_socket->abort();
        return;
    }
    refuse(503, QStringLiteral("Too many connections; try again shortly."));
}

void ConnectionWatch::startRequest() {
    releaseBody();
    const bool wasAnonymous = anonymous();
    const qint64 now = m_server ? m_server->now() : 0;
    // A request without a token yet holds a place of the anonymous share (new connections that
    // came together past it are held to it here, as their first bytes are looked at).
    if (m_server && m_server->anonymousConnections(this) >= m_limits.maxAnonymousConnections) {
        if (ConnectionWatch *longest = m_server->longestAnonymous(this))
            longest->makeRoom();
    }
    if (!wasAnonymous)
        m_anonymousSinceMs = now;
    m_fresh = false;
    m_signedIn = false;
    m_owner.clear();
    m_startedMs = now;
    m_deadlineMs = std::min(m_limits.headTimeoutMs, m_limits.requestTimeoutMs);
    m_state = State::Receiving;
    m_head.clear();
    m_scanned = 0;
    m_lines = 0;
    m_headDone = false;
    m_requestLine.clear();
    m_chunked = false;
    m_bodyLimit = m_limits.maxBodyBytes;
    m_bodySeen = 0;
    m_timer.start(int(m_deadlineMs));
}

bool ConnectionWatch::inspectHead() {
    const auto tooLarge = [this] {
        refuse(431, QStringLiteral("The request's header fields are larger than %1 bytes or more than %2.")
                        .arg(m_limits.maxHeadBytes)
                        .arg(m_limits.maxHeadFields));
        return false;
    };
    qint64 contentLength = -1;
    QByteArray authorization;
    for (;;) {
        const qsizetype nl = m_head.indexOf('\n', m_scanned);
        if (nl < 0)
            break;
        QByteArrayView line(m_head.constData() + m_scanned, nl - m_scanned);
        if (line.endsWith('\r'))
            line.chop(1);
        m_scanned = nl + 1;
        if (m_lines == 0) {
            if (line.trimmed().isEmpty())
                continue;  // blank lines before a request are allowed
            m_requestLine = line.toByteArray();
            ++m_lines;
            continue;
        }
        if (!line.isEmpty()) {
            if (++m_lines - 1 > m_limits.maxHeadFields)
                return tooLarge();
            continue;
        }
        // The head is complete: what follows is body (or the next request).
        if (m_scanned > m_limits.maxHeadBytes)
            return tooLarge();
        m_headDone = true;
        break;
    }
    if (!m_headDone)
        return m_head.size() <= m_limits.maxHeadBytes || tooLarge();

    // The fields that size the body.
    const QList<QByteArray> lines = m_head.left(m_scanned).split('\n');
    for (const QByteArray &raw : lines) {
        const qsizetype colon = raw.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = raw.left(colon).trimmed().toLower();
        const QByteArray value = raw.mid(colon + 1).trimmed();
        if (name == "content-length") {
            const qint64 n = lengthValue(value);
            if (n < 0 || (contentLength >= 0 && n != contentLength)) {
                refuse(400, QStringLiteral("The request's Content-Length is not a length."));
                return false;
            }
            contentLength = n;
        } else if (name == "transfer-encoding" && value.toLower().contains("chunked")) {
            m_chunked = true;
        } else if (name == "authorization") {
            authorization = value;
        }
    }
    if (contentLength > m_bodyLimit && !m_chunked) {
        refuseTooLarge();
        return false;
    }
    if (m_limits.beforeBody) {
        const QList<QByteArray> parts = m_requestLine.simplified().split(' ');
        const ConnectionLimits::HeadCheck check =
            parts.size() >= 2 ? m_limits.beforeBody(parts[0], parts[1], authorization) : ConnectionLimits::HeadCheck{};
        if (check.refusal) {
            refuse(check.refusal->first, check.refusal->second);
            return false;
        }
        if (!check.signedIn)
            m_bodyLimit = std::min(m_bodyLimit, m_limits.maxAnonymousBodyBytes);
        if (check.bodyLimit > 0)
            m_bodyLimit = std::min(m_bodyLimit, check.bodyLimit);
        if (contentLength > m_bodyLimit && !m_chunked) {
            refuseTooLarge();
            return false;
        }
        if (!check.owner.isEmpty() && m_server &&
            m_server->connectionsOf(check.owner, this) >= m_limits.maxConnectionsPerUser) {
            refuse(503, QStringLiteral("Too many requests of this user at once; try again shortly."));
            return false;
        }
        m_signedIn = check.signedIn;
        m_owner = check.owner;
    } else {
        m_signedIn = true;
    }
    if (m_signedIn) {
        // A signed-in request's body may take the whole request time, counted from its first byte.
        m_deadlineMs = m_limits.requestTimeoutMs;
        const qint64 elapsed = m_server ? m_server->now() - m_startedMs : 0;
        m_timer.start(int(std::max<qint64>(1, m_deadlineMs - elapsed)));
    }
    if (!m_chunked && contentLength > m_limits.smallBodyBytes && !holdBody(contentLength)) {
        refuseBusy();
        return false;
    }
    m_head.remove(0, m_scanned);
    return true;
}

void ConnectionWatch::requestArrived() {
    // The body is the HTTP server's now, and gone once the request is answered.
    releaseBody();
    m_state = State::Answering;
    m_timer.stop();
}

void ConnectionWatch::holdReading() {
    m_held = true;
    m_socket->setReadBufferSize(kHeldReadAhead);
    m_socket->blockSignals(true);
}

void ConnectionWatch::answered() {
    // A client that asks and does not read: its next request waits until it took its answers
    // (within their bound), nothing more being read meanwhile.
    if (m_state == State::Answering && m_socket->state() == QAbstractSocket::ConnectedState &&
        m_socket->bytesToWrite() > m_limits.maxUnsentBytes) {
        if (!m_held) {
            m_held = true;
            m_socket->setReadBufferSize(kHeldReadAhead);
            m_socket->blockSignals(true);  // the socket still sends what it holds
        }
        if (!m_unsentCheck.isActive()) {
            m_unsentLeft = m_socket->bytesToWrite();
            m_sendingSinceMs = m_server ? m_server->now() : 0;
            m_unsentCheck.start(kFirstUnsentLookMs);
        }
        return;
    }
    if (m_held) {
        m_held = false;
        m_socket->blockSignals(false);
        m_socket->setReadBufferSize(0);
        if (m_socket->state() != QAbstractSocket::ConnectedState) {
            // The client went while its answer was worked out; the HTTP server did not hear it.
            closed();
            m_socket->deleteLater();
            return;
        }
    }
    if (m_state != State::Answering)
        return;
    m_state = State::Idle;
    m_idleSinceMs = m_server ? m_server->now() : 0;
    m_timer.start(int(m_limits.idleTimeoutMs));
    // Bytes of a following request that came along: looked at now, read by the HTTP server at
    // the next arrival, which is made to happen.
    const qint64 waiting = m_socket->bytesAvailable();
    if (waiting > 0) {
        take(0, waiting);
        m_unconsumed = waiting;
        if (m_state == State::Receiving)
            QMetaObject::invokeMethod(
                m_socket, [s = m_socket] { emit s->readyRead(); }, Qt::QueuedConnection);
    }
}

void ConnectionWatch::checkUnsent() {
    const qint64 left = m_socket->bytesToWrite();
    if (m_socket->state() == QAbstractSocket::ConnectedState && left > m_limits.maxUnsentBytes) {
        const qint64 now = m_server ? m_server->now() : 0;
        int next = std::min(m_unsentCheck.interval() * 2, kLongestUnsentLookMs);
        if (left < m_unsentLeft) {
            m_sendingSinceMs = now;
            next = kFirstUnsentLookMs;
        }
        m_unsentLeft = left;
        if (now - m_sendingSinceMs < m_limits.idleTimeoutMs) {
            m_unsentCheck.start(next);
            return;
        }
        // The client took none of its answers for the idle time: the connection ends.
        logLine(QStringLiteral("%1 unread answers: closed").arg(printable(m_requestLine)));
        m_socket->abort();
    }
    answered();
}

void ConnectionWatch::refuse(int status, const QString &message) {
    logLine(QStringLiteral("%1 %2").arg(printable(m_requestLine)).arg(status));
    releaseBody();
    m_state = State::Closing;
    m_timer.stop();
    m_unsentCheck.stop();
    // A connection on its way out no longer counts as open (lingering ones have a bound of
    // their own).
    if (m_server)
        m_server->m_open.removeOne(this);
    if (m_held) {
        m_held = false;
        m_socket->blockSignals(false);
        m_socket->setReadBufferSize(0);
    }
    // Nothing more of this connection goes to the HTTP server.
    if (m_server && m_server->m_httpServer)
        QObject::disconnect(m_socket, &QIODevice::readyRead, m_server->m_httpServer, nullptr);
    dropInput();
    m_socket->write(refusalBytes(status, message));
    if (m_server && m_server->m_lingering < kMostLingering) {
        m_lingers = true;
        ++m_server->m_lingering;
        connect(m_socket, &QIODevice::bytesWritten, this, [this] {
            if (m_socket->bytesToWrite() == 0)
                halfClose();
        });
        m_socket->flush();
        if (m_socket->bytesToWrite() == 0)
            halfClose();
        m_timer.start(kLingerMs);
    } else {
        m_socket->flush();
        m_socket->abort();
        closed();
        m_socket->deleteLater();
    }
}

void ConnectionWatch::dropInput() {
    // A transaction of the HTTP server would keep what is read; it is ended first.
    if (m_socket->isTransactionStarted())
        m_socket->commitTransaction();
    m_socket->skip(m_socket->bytesAvailable());
}

void ConnectionWatch::halfClose() {
    // The answer is out: the client reads it, then the end of the stream.
    if (m_halfClosed || m_socket->socketDescriptor() < 0)
        return;
    m_halfClosed = true;
    ::shutdown(int(m_socket->socketDescriptor()), SHUT_WR);
}

void ConnectionWatch::timedOut() {
    switch (m_state) {
    case State::Idle:
        // Nothing is on its way: the connection just ends.
        if (m_server)
            m_server->m_open.removeOne(this);
        m_state = State::Closing;
        m_socket->disconnectFromHost();
        m_timer.start(kLingerMs);
        break;
    case State::Receiving:
        refuse(408, QStringLiteral("The request did not arrive whole within %1 ms.").arg(m_deadlineMs));
        break;
    case State::Answering:
        break;
    case State::Closing:
        m_socket->abort();
        closed();
        m_socket->deleteLater();
        break;
    }
}

}  // namespace standin
