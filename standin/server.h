#pragma once
// The HTTP side: operations under "/api/<operation>" (POST), the stored pictures under
// "/uploads/..." and the web-font stylesheet "/fonts/css2" (GET and HEAD). Every other address
// gets 404, a wrong method 405 and a body over the limit 413, each with a JSON message. Only an
// operation that takes its token in the Authorization header may carry a large body, up to the
// bound of that operation (body_limits.h); every other request (the sign-in among them) has a
// small one.
// Connections are accepted through GuardedTcpServer, which holds them to its limits (sizes,
// times, number) before a request reaches this class.
// This class's thread only takes requests in and writes answers out: large bodies are read on
// workers, reads run on workers of their own beside the one writer's thread (Context::writer),
// each with its own connection to the store, users taking turns at both (Context::turns), so
// that no write and no large answer keeps another user's read waiting.

#include "reply.h"
#include "router.h"

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QThreadPool>

namespace standin {

class Context;

class Server : public QAbstractHttpServer {
    Q_OBJECT
public:
    Server(Context &ctx, const Router &router, QObject *parent = nullptr);
    ~Server() override;

    // Listens on `address`:`port` (0: any free port) with the limits of the options; returns
    // the port, or 0 when it cannot listen.
    quint16 start(const QHostAddress &address, quint16 port);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    // The largest body of a request without a good token in its head.
    qint64 anonymousBodyLimit() const;
    Answer answer(const QHttpServerRequest &request, QTcpSocket *socket) const;
    Answer operation(const QHttpServerRequest &request, const QString &name, QTcpSocket *socket) const;
    Reply uploadedFile(const QStringList &segments) const;
    // Whether a body is read on a worker rather than on this thread: a body larger than a
    // question's, or a multipart one of an operation that takes files (pictures to decode). Any
    // other multipart form holds no file that is read, and is read here as quickly as a form.
    static bool readOffThisThread(const QByteArray &contentType, const QByteArray &body, bool takesFiles);
    static constexpr qsizetype kBodyReadHereBytes = 64 * 1024;

    Context &m_ctx;
    const Router &m_router;
    // Reads large request bodies (see readOffThisThread).
    mutable QThreadPool m_readers;
};

}  // namespace standin
