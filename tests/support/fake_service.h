#pragma once
// A scripted web service on 127.0.0.1 for tests. Each path answers from a queue of one-shot
// answers, then from its repeating answer (404 when it has none). Every request is recorded
// with its headers and its body parsed as JSON, form or multipart.

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <functional>

namespace zestiva::test {

struct CannedAnswer {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    int delayMs = 0;  // wait before answering
    bool drop = false;  // close the connection without an answer
    bool truncate = false;  // announce the full length, send half the body, close
    int trickleMs = 0;  // send the head at once, then the body a byte at a time, one every trickleMs
    QList<QPair<QByteArray, QByteArray>> headers;
    // When set, the answer waits until this holds (checked every 10 ms).
    std::function<bool()> sendWhen;
};

struct MultipartPart {
    QString name;
    QString fileName;
    QByteArray contentType;
    QByteArray body;
};

struct RecordedRequest {
    QByteArray method;
    QString path;  // without the query
    QString query;
    QMap<QByteArray, QByteArray> headers;  // lower-case names
    QByteArray body;
    QJsonObject json;  // when the body is a JSON object
    QMap<QString, QString> form;  // form-encoded body, or the text parts of a multipart body
    QList<MultipartPart> parts;  // multipart body
    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
};

class FakeService : public QObject {
    Q_OBJECT
public:
    explicit FakeService(QObject *parent = nullptr);
    ~FakeService() override;

    bool start();
    quint16 port() const;
    // "http://127.0.0.1:<port>/"
    QString baseUrl() const;
    QString url(const QString &path) const;

    void on(const QString &path, CannedAnswer answer);
    void queue(const QString &path, CannedAnswer answer);
    // Computes the answer from the request (takes precedence over canned answers).
    void handle(const QString &path, std::function<CannedAnswer(const RecordedRequest &)> fn);
    // Computes the answer of every path that has nothing scripted of its own (in place of the 404).
    void handleRest(std::function<CannedAnswer(const RecordedRequest &)> fn);
    void clear();

    QList<RecordedRequest> requests(const QString &path = {}) const;
    int count(const QString &path = {}) const { return int(requests(path).size()); }
    int connections() const { return m_connections; }
    // Connections closed by either side (a client that gives up on a stalled answer closes its own).
    int closedConnections() const { return m_closed; }

    static CannedAnswer json(int status, const QJsonObject &body, int delayMs = 0);
    static CannedAnswer text(int status, const QByteArray &body, const QByteArray &type = "text/plain");
    static CannedAnswer dropped();
    static CannedAnswer file(const QByteArray &bytes, const QByteArray &type);
    // A JSON answer whose body arrives a byte every `everyMs` (`bytes` long, padded with spaces).
    static CannedAnswer trickled(const QJsonObject &body, int bytes, int everyMs);

signals:
    void requestRecorded(const QString &path);

private:
    void onConnection();
    void answer(class QTcpSocket *socket, const RecordedRequest &req);

    QTcpServer m_server;
    QHash<QString, QList<CannedAnswer>> m_queues;
    QHash<QString, CannedAnswer> m_defaults;
    QHash<QString, std::function<CannedAnswer(const RecordedRequest &)>> m_handlers;
    std::function<CannedAnswer(const RecordedRequest &)> m_rest;
    QList<RecordedRequest> m_requests;
    int m_connections = 0;
    int m_closed = 0;
};

// A port that accepts no connection: its listen backlog is full, so a connect attempt hangs
// until the client gives up (connect time-outs).
class BlackholePort {
public:
    BlackholePort();
    ~BlackholePort();
    quint16 port() const { return m_port; }
    QString baseUrl() const;

private:
    int m_listenFd = -1;
    QList<int> m_fillers;
    quint16 m_port = 0;
};

}  // namespace zestiva::test
