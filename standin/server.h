#pragma once
// The HTTP side: operations under "/api/<operation>" (POST), the stored pictures under
// "/uploads/..." and the web-font stylesheet "/fonts/css2" (GET and HEAD). Every other address
// gets 404, a wrong method 405 and a body over the limit 413, each with a JSON message.

#include "reply.h"

#include <QAbstractHttpServer>

namespace standin {

class Context;
class Router;

class Server : public QAbstractHttpServer {
    Q_OBJECT
public:
    Server(Context &ctx, const Router &router, QObject *parent = nullptr);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    Reply answer(const QHttpServerRequest &request) const;
    Reply operation(const QHttpServerRequest &request, const QString &name) const;
    Reply uploadedFile(const QStringList &segments) const;

    Context &m_ctx;
    const Router &m_router;
};

}  // namespace standin
