#include "server.h"

#include "picture_painter.h"

#include "body_limits.h"
#include "connection_guard.h"
#include "context.h"
#include "features/generative.h"
#include "finished_on.h"
#include "log.h"
#include "request.h"
#include "router.h"
#include "store.h"
#include "thread_priority.h"
#include "turns.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QMimeDatabase>
#include <QPointer>
#include <QTcpSocket>
#include <algorithm>
#include <memory>

namespace standin {

namespace {

using Method = QHttpServerRequest::Method;

QString methodName(Method m) {
    switch (m) {
    case Method::Get:
        return QStringLiteral("GET");
    case Method::Head:
        return QStringLiteral("HEAD");
    case Method::Post:
        return QStringLiteral("POST");
    case Method::Put:
        return QStringLiteral("PUT");
    case Method::Delete:
        return QStringLiteral("DELETE");
    case Method::Options:
        return QStringLiteral("OPTIONS");
    case Method::Patch:
        return QStringLiteral("PATCH");
    default:
        return QStringLiteral("?");
    }
}

Reply methodNotAllowed(const QString &allowed) {
    return Reply::error(405, QStringLiteral("Method not allowed here; use %1.").arg(allowed));
}

// A client's usual number of parallel connections to one service.
constexpr int kFewestUserConnections = 8;

bool safeSegment(const QString &s) {
    return !s.isEmpty() && s != QStringLiteral(".") && s != QStringLiteral("..") && !s.contains(QLatin1Char('\\')) &&
           !s.contains(QChar(0));
}

}  // namespace

Server::Server(Context &ctx, const Router &router, QObject *parent)
    : QAbstractHttpServer(parent), m_ctx(ctx), m_router(router) {
    // Half the cores at most: this thread and the sign-ins' workers keep the rest.
    m_readers.setMaxThreadCount(std::clamp(QThread::idealThreadCount() / 2, 2, 4));
}

Server::~Server() {
    m_readers.waitForDone();
    // The reads and writes started here use this server's router.
    m_ctx.turns().waitForDone();
}

namespace {

void write(QHttpServerResponder &responder, const Reply &reply, bool head) {
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
    responder.writeHeader("Content-Type", reply.contentType);
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    for (const auto &[name, value] : reply.headers)
        responder.writeHeader(name, value);
    responder.writeBody(head ? QByteArray() : reply.body);
}

}  // namespace

quint16 Server::start(const QHostAddress &address, quint16 port) {
    const Options &o = m_ctx.options();
    ConnectionLimits limits;
    limits.maxBodyBytes = o.maxBodyBytes;
    limits.maxBodyMemory = std::max(o.maxBodyMemory, o.maxBodyBytes);
    limits.maxAnonymousBodyBytes = anonymousBodyLimit();
    // One signed-in user's bodies hold a quarter of that memory, and one address's half, each at
    // least the largest body one request may carry: one user (or one address) sending large
    // bodies slowly leaves room for everyone else's.
    qint64 largestBody = 0;
    for (const BodyLimit &l : bodyLimits())
        largestBody = std::max(largestBody, l.maxBytes);
    largestBody = std::min(largestBody, o.maxBodyBytes);
    limits.maxBodyMemoryPerUser = std::max(limits.maxBodyMemory / 4, largestBody);
    // On a loopback address every client comes from the one machine, and a share by address
    // would only halve the room of all of them together: there the users' shares do the work.
    limits.maxBodyMemoryPerAddress =
        address.isLoopback() ? limits.maxBodyMemory : std::max(limits.maxBodyMemory / 2, limits.maxBodyMemoryPerUser);
    // An operation's request is refused from its head when the head already tells: the body
    // of a request without a good token is never taken in. Only an operation whose good token
    // is in the head may carry a large body; everything else (the sign-in among it) is small.
    limits.beforeBody = [this](const QByteArray &method, const QByteArray &target,
                               const QByteArray &authorization) -> ConnectionLimits::HeadCheck {
        if (method != "POST")
            return {};
        const QUrl url(QString::fromLatin1(target));
        const QStringList segments = url.path(QUrl::FullyDecoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (segments.size() != 2 || segments[0] != QLatin1String("api"))
            return {};
        std::optional<User> user;
        if (const auto refusal = m_router.refusalBeforeBody(m_ctx.store(), segments[1], authorization, &user))
            return {std::pair{refusal->status(), refusal->message()}, false, 0, {}};
        ConnectionLimits::HeadCheck check;
        check.signedIn = m_router.authOf(segments[1]) == Auth::Bearer;
        check.bodyLimit = bodyLimitOf(segments[1]);
        if (user)
            check.owner = QByteArray::number(user->id);
        return check;
    };
    limits.maxConnections = o.maxConnections;
    // Connections that have shown no token hold half the places at most.
    limits.maxAnonymousConnections = std::max(1, o.maxConnections / 2);
    // One signed-in user's requests hold a quarter of them at most (never fewer than a client's
    // usual few parallel connections), so that the others and the sign-ins still get in.
    limits.maxConnectionsPerUser = std::max(o.maxConnections / 4, std::min(o.maxConnections, kFewestUserConnections));
    limits.requestTimeoutMs = o.requestTimeoutMs;
    limits.headTimeoutMs = o.headTimeoutMs;
    limits.idleTimeoutMs = o.idleTimeoutMs;
    auto *listener = new GuardedTcpServer(limits, this);
    if (!listener->listen(address, port)) {
        delete listener;
        return 0;
    }
    bind(listener);
    return listener->serverPort();
}

bool Server::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) {
    ConnectionWatch *watch = GuardedTcpServer::watchOf(socket);
    if (watch)
        watch->requestArrived();
    const QString line = methodName(request.method()) + QLatin1Char(' ') + request.url().path();
    const bool head = request.method() == Method::Head;
    Answer a = answer(request, socket);
    if (!a.later) {
        logLine(line + QLatin1Char(' ') + QString::number(a.now.status));
        QHttpServerResponder responder = makeResponder(request, socket);
        write(responder, a.now, head);
        if (watch)
            watch->answered();
        return true;
    }
    // The answer comes later; nothing more is read from this connection until it is written,
    // so answers keep the order of their requests.
    if (watch)
        watch->holdReading();
    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    const QPointer<QTcpSocket> alive(socket);
    const QPointer<ConnectionWatch> watching(watch);
    const QString operationName = request.url().path().section(QLatin1Char('/'), -1);
    finishedOn(*a.later, this, [=](QFuture<Reply> done) {
        const Reply reply = Router::answerOf(done, operationName);
        logLine(line + QLatin1Char(' ') + QString::number(reply.status));
        if (alive && alive->state() == QAbstractSocket::ConnectedState)
            write(*responder, reply, head);
        if (watching)
            watching->answered();
    });
    return true;
}

void Server::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) {
    QHttpServerResponder responder = makeResponder(request, socket);
    write(responder, Reply::error(404, QStringLiteral("Not found.")), request.method() == Method::Head);
}

qint64 Server::anonymousBodyLimit() const {
    return std::min(m_ctx.options().maxAnonymousBodyBytes, m_ctx.options().maxBodyBytes);
}

Answer Server::answer(const QHttpServerRequest &request, QTcpSocket *socket) const {
    const QStringList segments = request.url().path(QUrl::FullyDecoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString area = segments.value(0);
    // The connection's watch stopped larger bodies by their head already; this checks the exact
    // size of a chunked one.
    const qint64 bodyLimit =
        area == QStringLiteral("api") && segments.size() == 2 && m_router.authOf(segments[1]) == Auth::Bearer
            ? std::min(m_ctx.options().maxBodyBytes, bodyLimitOf(segments[1]))
            : anonymousBodyLimit();
    if (request.body().size() > bodyLimit)
        return {Reply::error(413, QStringLiteral("The request body is larger than %1 bytes.").arg(bodyLimit)), {}};
    const bool readOnly = request.method() == Method::Get || request.method() == Method::Head;

    if (area == QStringLiteral("api") && segments.size() == 2) {
        if (request.method() != Method::Post)
            return {methodNotAllowed(QStringLiteral("POST")), {}};
        return operation(request, segments[1], socket);
    }
    if (area == QStringLiteral("generative")) {
        if (request.method() != Method::Post)
            return {methodNotAllowed(QStringLiteral("POST")), {}};
        return {generativeAnswer(m_ctx, segments.mid(1), request.value("x-goog-api-key"), request.body()), {}};
    }
    if (area == QStringLiteral("uploads") && segments.size() > 1) {
        if (!readOnly)
            return {methodNotAllowed(QStringLiteral("GET")), {}};
        return {uploadedFile(segments.mid(1)), {}};
    }
    if (segments == QStringList{QStringLiteral("fonts"), QStringLiteral("css2")}) {
        if (!readOnly)
            return {methodNotAllowed(QStringLiteral("GET")), {}};
        return {Reply::bytes(webFontStylesheet(), "text/css; charset=utf-8"), {}};
    }
    if (const QByteArray picture = rootPicture(segments.join(QLatin1Char('/'))); !picture.isEmpty()) {
        if (!readOnly)
            return {methodNotAllowed(QStringLiteral("GET")), {}};
        return {Reply::bytes(picture, "image/jpeg"), {}};
    }
    if (area == QStringLiteral("api"))
        return {Reply::error(404, QStringLiteral("Unknown operation: ") + segments.mid(1).join(QLatin1Char('/'))), {}};
    return {Reply::error(404, QStringLiteral("Not found.")), {}};
}

Answer Server::operation(const QHttpServerRequest &request, const QString &name, QTcpSocket *socket) const {
    if (!m_router.has(name))
        return {Reply::error(404, QStringLiteral("Unknown operation: ") + name), {}};
    const QByteArray contentType = request.value("Content-Type");
    const QByteArray body = request.body();
    const QByteArray authorization = request.value("Authorization");
    const QString peer = request.remoteAddress().toString();
    // (Continuations run on this server's thread.)
    QObject *here = const_cast<Server *>(this);

    // A large body, or one with pictures to decode, is read on a worker: the other requests are
    // answered meanwhile. A refusal of the reading is its answer (carried back as a value: a
    // future would turn it into a failure).
    using Read = std::pair<ParsedBody, std::optional<ApiError>>;
    const QStringList fileFields = fileFieldsOf(name);
    const auto read = [contentType, body, fileFields]() -> Read {
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            lowerThisThread();
        try {
            return {parseBody(contentType, body, fileFields), std::nullopt};
        } catch (const ApiError &e) {
            return {ParsedBody(), e};
        }
    };
    QFuture<Read> parsed = readOffThisThread(contentType, body, !fileFields.isEmpty())
                               ? QtConcurrent::run(&m_readers, read)
                               : QtFuture::makeReadyFuture(read());

    if (m_router.isDeferred(name)) {
        // Work that starts work of its own (a sign-in's password check) is started here, where
        // that work is kept; what waits its turn is dropped when its client has gone.
        const auto answerWith = [this, name, authorization, peer,
                                 alive = QPointer<QTcpSocket>(socket)](ParsedBody body) -> QFuture<Reply> {
            Request req(m_ctx, name, std::move(body), authorization);
            req.setPeer(peer);
            req.setClientConnected([alive] { return alive && alive->state() == QAbstractSocket::ConnectedState; });
            const Answer a = m_router.dispatch(req);
            return a.later ? *a.later : QtFuture::makeReadyFuture(a.now);
        };
        return {Reply(), finishedOn(parsed, here, [answerWith](Read r) {
                    if (r.second)
                        return QtFuture::makeReadyFuture(Reply::error(r.second->status(), r.second->message()));
                    return answerWith(std::move(r.first));
                })};
    }

    // Every other operation runs off this thread, which only takes requests in and writes
    // answers out: a read on a worker of its own with a connection that only reads, a write on
    // the one writer's thread, each when its user's turn comes (Turns). A long write thus holds
    // up no read, and no answer is built here. A read that turns out to write runs again as a
    // write. The request counts as received now, whenever its body is read: a read of the same
    // user that comes after a write waits for it.
    const auto run = [this, name, authorization, peer](ParsedBody body) {
        Request req(m_ctx, name, std::move(body), authorization);
        req.setPeer(peer);
        return m_router.dispatch(req).now;
    };
    const ConnectionWatch *watch = GuardedTcpServer::watchOf(socket);
    const QByteArray owner = watch ? watch->owner() : QByteArray();
    const bool readsOnly = Router::readsOnly(name);
    Turns &turns = m_ctx.turns();
    const quint64 ticket = readsOnly ? turns.readReceived(owner) : turns.writeReceived(owner);
    const auto write = [this, run, owner](ParsedBody b, quint64 writeTicket) {
        return m_ctx.turns().write(owner, writeTicket, [run, b] {
            lowerThisThread();
            return run(b);
        });
    };
    return {
        Reply(),
        finishedOn(parsed, here,
                   [this, run, write, readsOnly, here, name, owner, ticket](QFuture<Read> done) -> QFuture<Reply> {
                       std::optional<Read> r;
                       try {
                           done.waitForFinished();  // raises what the reading raised
                           if (done.resultCount() > 0)
                               r = done.result();
                       } catch (...) {
                       }
                       if (!r || r->second) {
                           // Nothing runs: the user's later reads wait for this write no longer.
                           if (!readsOnly)
                               m_ctx.turns().dropWrite(owner, ticket);
                           return QtFuture::makeReadyFuture(r ? Reply::error(r->second->status(), r->second->message())
                                                              : Reply::error(500, QStringLiteral("Internal error.")));
                       }
                       ParsedBody body = std::move(r->first);
                       if (!readsOnly)
                           return write(std::move(body), ticket);
                       QFuture<std::optional<Reply>> answered =
                           m_ctx.turns().read(owner, ticket, [this, run, body, name]() -> std::optional<Reply> {
                               Store &store = m_ctx.store();
                               store.setQueryOnly(true);
                               try {
                                   return run(body);
                               } catch (const StoreWriteRefused &) {
                                   logLine(QStringLiteral("%1 writes: it runs again as a write").arg(name));
                                   return std::nullopt;
                               }
                           });
                       return finishedOn(answered, here, [this, write, body, owner](std::optional<Reply> reply) {
                           return reply ? QtFuture::makeReadyFuture(*reply)
                                        : write(body, m_ctx.turns().writeReceived(owner));
                       });
                   })};
}

bool Server::readOffThisThread(const QByteArray &contentType, const QByteArray &body, bool takesFiles) {
    return body.size() > kBodyReadHereBytes ||
           (takesFiles &&
            QString::fromLatin1(contentType).trimmed().startsWith(QLatin1String("multipart/"), Qt::CaseInsensitive));
}

Reply Server::uploadedFile(const QStringList &segments) const {
    const Reply missing = Reply::error(404, QStringLiteral("No such file."));
    for (const QString &s : segments) {
        if (!safeSegment(s))
            return missing;
    }
    const QString root = QFileInfo(m_ctx.uploadsDir()).canonicalFilePath();
    const QFileInfo info(m_ctx.uploadsDir() + QLatin1Char('/') + segments.join(QLatin1Char('/')));
    const QString path = info.canonicalFilePath();
    if (root.isEmpty() || path.isEmpty() || !path.startsWith(root + QLatin1Char('/')) || !info.isFile())
        return missing;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return missing;
    static const QMimeDatabase mimes;
    return Reply::bytes(file.readAll(), mimes.mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toLatin1());
}

}  // namespace standin
