#pragma once
// What a request carries and what comes back: ordered bodies (JSON, form or multipart), headers,
// answers and the failure kinds of the main client.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <exception>
#include <optional>

namespace zestiva {

using Header = QPair<QByteArray, QByteArray>;
using Headers = QList<Header>;

// A map whose keys keep the order in which they were given (bodies are sent in that order).
class Fields {
public:
    Fields() = default;
    Fields(std::initializer_list<QPair<QString, QJsonValue>> init) : m_items(init) {}

    Fields &add(const QString &key, const QJsonValue &value);
    bool isEmpty() const { return m_items.isEmpty(); }
    qsizetype size() const { return m_items.size(); }
    const QList<QPair<QString, QJsonValue>> &items() const { return m_items; }
    QJsonValue value(const QString &key) const;

    // {"k":v,...} in the given order.
    QByteArray toJson() const;
    // k=v&... with values in their text form (null as the empty text).
    QByteArray toForm() const;
    QJsonObject toObject() const;

    // Text form of a value as a form field or multipart part carries it.
    static QString textOf(const QJsonValue &v);

private:
    QList<QPair<QString, QJsonValue>> m_items;
};

struct MultipartFile {
    QString field;
    QString fileName;  // name sent in the part's disposition
    QString filePath;  // read at each attempt when set
    QByteArray bytes;  // used when filePath is empty
    QString contentType;  // "application/octet-stream" when empty
};

// A multipart form as a description: rebuilt into a fresh body before every attempt.
struct MultipartForm {
    Fields fields;
    QList<MultipartFile> files;
};

struct RequestBody {
    enum class Kind { None, Map, Multipart, Text };
    Kind kind = Kind::None;
    Fields fields;
    MultipartForm multipart;
    QByteArray text;

    static RequestBody map(Fields f) { return {Kind::Map, std::move(f), {}, {}}; }
    static RequestBody form(MultipartForm m) { return {Kind::Multipart, {}, std::move(m), {}}; }
    static RequestBody raw(QByteArray t) { return {Kind::Text, {}, {}, std::move(t)}; }
};

struct DioOptions {
    Headers headers;
    bool stream = false;  // hand the raw bytes back instead of decoding
    // Whether the request changes data; unset: as the catalogue says of its address
    // (ApiService::addressChangesData). A write is sent again only when it certainly did not
    // reach the service.
    std::optional<bool> changesData;
};

struct DioResponse {
    int statusCode = 0;
    QJsonValue data;  // a JSON answer decoded; any other answer as text
    QByteArray bytes;  // the raw body
    Headers headers;
    QString path;

    // The body as a JSON object; empty when it is not one.
    QJsonObject map() const { return data.isObject() ? data.toObject() : QJsonObject(); }
};

enum class DioExceptionType {
    connectionTimeout,
    sendTimeout,
    receiveTimeout,
    badCertificate,
    badResponse,
    cancel,
    connectionError,
    unknown,
};

QString toString(DioExceptionType type);

class DioException : public std::exception {
public:
    DioException(DioExceptionType type, QString message, std::optional<DioResponse> response = {})
        : m_type(type),
          m_message(std::move(message)),
          m_response(std::move(response)),
          m_what((toString(type) + ": " + m_message).toUtf8()) {}

    DioExceptionType type() const { return m_type; }
    const QString &message() const { return m_message; }
    const std::optional<DioResponse> &response() const { return m_response; }
    // The request certainly did not reach the service: the connection was refused, the host
    // was not found, or it never opened and nothing was sent.
    bool notSent() const { return m_notSent; }
    DioException &markNotSent() {
        m_notSent = true;
        return *this;
    }
    // The request was ended by its deadline (an answer too slow to wait for); its kind is the
    // time-out of the phase it was in.
    bool pastDeadline() const { return m_pastDeadline; }
    DioException &markPastDeadline() {
        m_pastDeadline = true;
        return *this;
    }
    int statusCode() const { return m_response ? m_response->statusCode : 0; }
    const char *what() const noexcept override { return m_what.constData(); }
    QString describe() const { return QString::fromUtf8(m_what); }

private:
    DioExceptionType m_type;
    QString m_message;
    std::optional<DioResponse> m_response;
    QByteArray m_what;
    bool m_notSent = false;
    bool m_pastDeadline = false;
};

// The plain interface's answer: every status comes back as an answer.
struct PlainResponse {
    int statusCode = 0;
    QByteArray body;
    Headers headers;

    QString text() const { return QString::fromUtf8(body); }
    // The body as a JSON object; empty when it is not one.
    QJsonObject json() const;
};

// A failed transport on the plain interface (no answer at all).
class TransportError : public std::exception {
public:
    // `timedOut`: the request was given up after the client's bounded wait; whether the service
    // received it is unknown.
    explicit TransportError(QString message, bool timedOut = false)
        : m_message(std::move(message)), m_what(m_message.toUtf8()), m_timedOut(timedOut) {}
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_what.constData(); }
    bool timedOut() const { return m_timedOut; }
    // The request certainly did not reach the service (the connection was refused or the host
    // was not found).
    bool notSent() const { return m_notSent; }
    TransportError &markNotSent() {
        m_notSent = true;
        return *this;
    }
    // Given up at the request's deadline (timedOut() too): the answer came too slowly.
    bool pastDeadline() const { return m_pastDeadline; }
    TransportError &markPastDeadline() {
        m_pastDeadline = true;
        return *this;
    }

private:
    QString m_message;
    QByteArray m_what;
    bool m_timedOut = false;
    bool m_notSent = false;
    bool m_pastDeadline = false;
};

}  // namespace zestiva
