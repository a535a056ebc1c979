#pragma once
// One operation request as the handlers see it: the fields of its body (a JSON object, form
// fields or the text parts of a multipart form, all in one JSON object), the files of a multipart
// form, and the signed-in user once the router has checked the token.

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

namespace standin {

class Context;

// A refusal with its status; the router answers it as {"status": false, "message": ...}.
class ApiError : public std::runtime_error {
public:
    ApiError(int status, const QString &message)
        : std::runtime_error(message.toStdString()), m_status(status), m_message(message) {}
    int status() const { return m_status; }
    const QString &message() const { return m_message; }

private:
    int m_status;
    QString m_message;
};

struct UploadedFile {
    QString field;
    QString fileName;
    QString contentType;
    QByteArray bytes;
    // What the bytes hold as a picture, found when the body is read (the decoding may take long,
    // and is done where the body is read): the format the picture reader sees in them, in lower
    // case ("png", "jpeg", ...; empty when none), and whether they decode as that picture.
    QByteArray pictureFormat;
    bool decodes = false;
    // Its width and height as its header tells them (empty when it tells none). A picture wider
    // or taller than kMostPictureSide is not decoded: a small file may unpack to a huge picture.
    QSize pixels;
};

// The most pixels a stored picture may have on a side; a phone camera's photo fits.
inline constexpr int kMostPictureSide = 4096;

// Whether an uploaded picture is within kMostPictureSide on both sides.
inline bool withinPictureSides(const UploadedFile &file) {
    return file.pixels.width() <= kMostPictureSide && file.pixels.height() <= kMostPictureSide;
}

struct User {
    qint64 id = 0;
    QString name;
    QString role;
};

struct ParsedBody {
    QJsonObject fields;
    QList<UploadedFile> files;
};

// The most fields a form-encoded body, and the most parts a multipart form, may hold: far more
// than any screen sends, few enough that reading them holds up no other request.
inline constexpr int kMaxBodyFields = 10000;
// The most values a JSON body may hold (the members of its objects and the elements of its arrays,
// counted together; a grocery list's save sends about 18 per item), and how deep it may nest. A
// body is measured before it is parsed, so an oversized one costs one pass over its bytes.
inline constexpr int kMaxJsonValues = 100000;
inline constexpr int kMaxJsonDepth = 64;

// Reads a JSON text, a body's or a field's that carries a list as JSON text, under the one
// measure every JSON the stand-in reads is held to: measured before it is parsed, more than
// kMaxJsonValues values raises ApiError 413, deeper than kMaxJsonDepth, not JSON, or holding a
// lone surrogate ApiError 400. `what` names the text in the refusal ("JSON body", "field menulist").
// With `notJson`, a text that is no JSON is told there (and an empty document returned) instead.
QJsonDocument readJson(const QByteArray &text, const QString &what, bool *notJson = nullptr);

// Reads a body by its content type: JSON (an object), form-encoded fields or a multipart form,
// in time linear in its size (and the time to decode the pictures of its file parts). It touches
// nothing shared, so it may run on any thread. An empty body is an empty set of fields; a field named twice takes
// its last value. A body that is none of these, or JSON nested deeper than kMaxJsonDepth, raises
// ApiError 400; a form of more than kMaxBodyFields fields or parts, or JSON of more than
// kMaxJsonValues values, raises ApiError 413. A multipart form may carry one file under each of
// `fileFields` (the operation's, from fileFieldsOf()) and no other: a file part under another
// name, or a second one under the same name, raises ApiError 422 from its part's head, before its
// bytes are read or decoded.
ParsedBody parseBody(const QByteArray &contentType, const QByteArray &body, const QStringList &fileFields = {});

// The token of an "Authorization: Bearer <token>" header value; empty when it holds none.
QString bearerTokenOf(const QByteArray &authorization);

class Request {
public:
    Request(Context &ctx, QString operation, ParsedBody body, QByteArray authorization)
        : m_ctx(ctx),
          m_operation(std::move(operation)),
          m_body(std::move(body)),
          m_authorization(std::move(authorization)) {}

    Context &ctx() const { return m_ctx; }
    const QString &operation() const { return m_operation; }
    const QJsonObject &fields() const { return m_body.fields; }
    const QList<UploadedFile> &files() const { return m_body.files; }
    // The token of an "Authorization: Bearer <token>" header; empty when there is none.
    QString bearerToken() const;

    bool has(const QString &key) const;
    // The text form of a field (a number as its decimal text); nullopt when absent or null.
    std::optional<QString> text(const QString &key) const;
    // A field that must be present as text or a number: raises ApiError 422 naming it otherwise
    // (true and false are not text).
    QString requireText(const QString &key) const;
    // A field that must be a whole number (as a number or as decimal text).
    qint64 requireInteger(const QString &key) const;
    // A field naming the signed-in user's own id: 422 when absent, 403 when it names another.
    void requireOwnUserId(const QString &key) const;

    const User &user() const;
    void setUser(User user) { m_user = std::move(user); }

    // Work on what the store no longer names (the file of a replaced picture), done once the
    // request's transaction is committed and never when it is rolled back.
    void afterCommit(std::function<void()> work) { m_afterCommit.append(std::move(work)); }
    void runAfterCommit();
    // Work that undoes what the store will not name when the transaction is rolled back (the
    // file of a picture written for it).
    void afterRollback(std::function<void()> work) { m_afterRollback.append(std::move(work)); }
    void runAfterRollback();

    // Whether the client that sent the request is still connected (true when unknown).
    bool clientConnected() const { return !m_clientConnected || m_clientConnected(); }
    // The same question, to be asked later, after the request is gone (empty when unknown).
    const std::function<bool()> &clientConnectedCheck() const { return m_clientConnected; }
    void setClientConnected(std::function<bool()> connected) { m_clientConnected = std::move(connected); }

    // The client's address, as text.
    const QString &peer() const { return m_peer; }
    void setPeer(QString peer) { m_peer = std::move(peer); }

private:
    Context &m_ctx;
    QString m_operation;
    ParsedBody m_body;
    QByteArray m_authorization;
    std::optional<User> m_user;
    QString m_peer;
    std::function<bool()> m_clientConnected;
    QList<std::function<void()>> m_afterCommit;
    QList<std::function<void()>> m_afterRollback;
};

}  // namespace standin
