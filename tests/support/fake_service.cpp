#include "support/fake_service.h"

#include <QJsonDocument>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <memory>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zestiva::test {

namespace {

QMap<QString, QString> parseForm(const QByteArray &body) {
    QMap<QString, QString> out;
    QByteArray plusFixed = body;
    plusFixed.replace('+', ' ');
    const QUrlQuery q(QString::fromUtf8(plusFixed));
    for (const auto &[k, v] : q.queryItems(QUrl::FullyDecoded))
        out.insert(k, v);
    return out;
}

QList<MultipartPart> parseMultipart(const QByteArray &body, const QByteArray &contentType) {
    QList<MultipartPart> parts;
    const int b = contentType.indexOf("boundary=");
    if (b < 0)
        return parts;
    QByteArray boundary = contentType.mid(b + 9);
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.indexOf('"', 1) - 1);
    const QByteArray delim = "--" + boundary;
    qsizetype pos = body.indexOf(delim);
    while (pos >= 0) {
        pos += delim.size();
        if (body.mid(pos, 2) == "--")
            break;
        pos += 2;  // CRLF
        const qsizetype headerEnd = body.indexOf("\r\n\r\n", pos);
        const qsizetype next = body.indexOf(delim, pos);
        if (headerEnd < 0 || next < 0)
            break;
        MultipartPart part;
        const auto headerLines = body.mid(pos, headerEnd - pos).split('\n');
        for (QByteArray line : headerLines) {
            line = line.trimmed();
            if (line.toLower().startsWith("content-disposition:")) {
                static const QRegularExpression nameRe(QStringLiteral("\\bname=\"([^\"]*)\""));
                static const QRegularExpression fileRe(QStringLiteral("filename=\"([^\"]*)\""));
                const QString l = QString::fromUtf8(line);
                part.name = nameRe.match(l).captured(1);
                part.fileName = fileRe.match(l).captured(1);
            } else if (line.toLower().startsWith("content-type:")) {
                part.contentType = line.mid(13).trimmed();
            }
        }
        part.body = body.mid(headerEnd + 4, next - (headerEnd + 4) - 2);
        parts.append(part);
        pos = next;
    }
    return parts;
}

QByteArray reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 422:
        return "Unprocessable Entity";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

}  // namespace

FakeService::FakeService(QObject *parent) : QObject(parent) {
    connect(&m_server, &QTcpServer::newConnection, this, &FakeService::onConnection);
}

FakeService::~FakeService() = default;

bool FakeService::start() { return m_server.listen(QHostAddress::LocalHost, 0); }
quint16 FakeService::port() const { return m_server.serverPort(); }
QString FakeService::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(port()); }
QString FakeService::url(const QString &path) const { return baseUrl() + (path.startsWith('/') ? path.mid(1) : path); }

void FakeService::on(const QString &path, CannedAnswer answer) { m_defaults.insert(path, std::move(answer)); }
void FakeService::queue(const QString &path, CannedAnswer answer) { m_queues[path].append(std::move(answer)); }
void FakeService::handle(const QString &path, std::function<CannedAnswer(const RecordedRequest &)> fn) {
    m_handlers.insert(path, std::move(fn));
}
void FakeService::handleRest(std::function<CannedAnswer(const RecordedRequest &)> fn) { m_rest = std::move(fn); }

void FakeService::clear() {
    m_queues.clear();
    m_defaults.clear();
    m_handlers.clear();
    m_rest = nullptr;
    m_requests.clear();
    m_connections = 0;
    m_closed = 0;
}

QList<RecordedRequest> FakeService::requests(const QString &path) const {
    if (path.isEmpty())
        return m_requests;
    QList<RecordedRequest> out;
    for (const auto &r : m_requests)
        if (r.path == path)
            out.append(r);
    return out;
}

CannedAnswer FakeService::json(int status, const QJsonObject &body, int delayMs) {
    CannedAnswer a;
    a.status = status;
    a.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    a.delayMs = delayMs;
    return a;
}

CannedAnswer FakeService::text(int status, const QByteArray &body, const QByteArray &type) {
    CannedAnswer a;
    a.status = status;
    a.body = body;
    a.contentType = type;
    return a;
}

CannedAnswer FakeService::dropped() {
    CannedAnswer a;
    a.drop = true;
    return a;
}

CannedAnswer FakeService::file(const QByteArray &bytes, const QByteArray &type) { return text(200, bytes, type); }

CannedAnswer FakeService::trickled(const QJsonObject &body, int bytes, int everyMs) {
    CannedAnswer a = json(200, body);
    if (a.body.size() < bytes)
        a.body += QByteArray(bytes - a.body.size(), ' ');
    a.trickleMs = everyMs;
    return a;
}

void FakeService::onConnection() {
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        ++m_connections;
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, this, [this] { ++m_closed; });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            for (;;) {
                const qsizetype headerEnd = buffer->indexOf("\r\n\r\n");
                if (headerEnd < 0)
                    return;
                const QList<QByteArray> lines = buffer->left(headerEnd).split('\n');
                RecordedRequest req;
                const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
                req.method = first.value(0);
                const QUrl target(QString::fromUtf8(first.value(1)));
                req.path = target.path();
                req.query = target.query();
                for (int i = 1; i < lines.size(); ++i) {
                    const QByteArray line = lines[i].trimmed();
                    const qsizetype colon = line.indexOf(':');
                    if (colon > 0)
                        req.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
                }
                const qsizetype length = req.headers.value("content-length", "0").toLongLong();
                if (buffer->size() < headerEnd + 4 + length)
                    return;
                req.body = buffer->mid(headerEnd + 4, length);
                buffer->remove(0, headerEnd + 4 + length);
                const QByteArray type = req.headers.value("content-type");
                if (type.contains("json") || req.body.startsWith('{')) {
                    const auto doc = QJsonDocument::fromJson(req.body);
                    if (doc.isObject())
                        req.json = doc.object();
                }
                if (type.startsWith("application/x-www-form-urlencoded"))
                    req.form = parseForm(req.body);
                if (type.startsWith("multipart/")) {
                    req.parts = parseMultipart(req.body, type);
                    for (const auto &p : req.parts)
                        if (p.fileName.isEmpty())
                            req.form.insert(p.name, QString::fromUtf8(p.body));
                }
                m_requests.append(req);
                emit requestRecorded(req.path);
                answer(socket, req);
            }
        });
    }
}

void FakeService::answer(QTcpSocket *socket, const RecordedRequest &req) {
    CannedAnswer a;
    if (auto h = m_handlers.constFind(req.path); h != m_handlers.cend()) {
        a = (*h)(req);
    } else if (auto q = m_queues.find(req.path); q != m_queues.end() && !q->isEmpty()) {
        a = q->takeFirst();
    } else if (auto d = m_defaults.constFind(req.path); d != m_defaults.cend()) {
        a = *d;
    } else if (m_rest) {
        a = m_rest(req);
    } else {
        a = json(404, QJsonObject{{"status", false}, {"message", "no answer scripted"}});
    }
    QPointer<QTcpSocket> guard(socket);
    auto send = [guard, a, head = req.method == "HEAD"] {
        if (!guard)
            return;
        if (a.drop) {
            guard->abort();
            return;
        }
        QByteArray out = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + reason(a.status) + "\r\n";
        out += "Content-Type: " + a.contentType + "\r\n";
        out += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n";
        for (const auto &h : a.headers)
            out += h.first + ": " + h.second + "\r\n";
        out += "Connection: close\r\n\r\n";
        guard->write(out);
        guard->flush();
        if (a.trickleMs > 0 && !head) {
            // A byte of the body at each tick, for as long as the client stays.
            auto *pace = new QTimer(guard);
            auto sent = std::make_shared<qsizetype>(0);
            QObject::connect(pace, &QTimer::timeout, guard, [guard, pace, sent, body = a.body] {
                if (guard->state() != QAbstractSocket::ConnectedState) {
                    pace->stop();
                    return;
                }
                guard->write(body.mid((*sent)++, 1));
                guard->flush();
                if (*sent >= body.size()) {
                    pace->stop();
                    guard->disconnectFromHost();
                }
            });
            pace->start(a.trickleMs);
            return;
        }
        if (!head)
            guard->write(a.truncate ? a.body.left(a.body.size() / 2) : a.body);
        guard->flush();
        guard->disconnectFromHost();
    };
    if (a.sendWhen) {
        auto *poll = new QTimer(socket);
        QObject::connect(poll, &QTimer::timeout, socket, [poll, send, when = a.sendWhen] {
            if (!when())
                return;
            poll->stop();
            poll->deleteLater();
            send();
        });
        poll->start(10);
    } else if (a.delayMs > 0) {
        QTimer::singleShot(a.delayMs, socket, send);
    } else {
        send();
    }
}

BlackholePort::BlackholePort() {
    m_listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(m_listenFd, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
    ::listen(m_listenFd, 0);
    socklen_t len = sizeof addr;
    ::getsockname(m_listenFd, reinterpret_cast<sockaddr *>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    // Fill the backlog with connections that are never accepted.
    for (int i = 0; i < 8; ++i) {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        ::fcntl(fd, F_SETFL, O_NONBLOCK);
        ::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
        m_fillers.append(fd);
    }
}

BlackholePort::~BlackholePort() {
    for (int fd : m_fillers)
        ::close(fd);
    if (m_listenFd >= 0)
        ::close(m_listenFd);
}

QString BlackholePort::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_port); }

}  // namespace zestiva::test
