/*
 * Turns the body of a request into named fields and uploaded files, and gives typed access to
 * them. parseBody picks a reader by content type: forms and multipart bodies gather their fields
 * in a FieldList, while JSON goes through readJson, which measures the text before parsing it.
 * Refusals are thrown as ApiError, with 400 for malformed input, 413 for too many fields or
 * values, 415 for an unknown type and 422 for an unfit field. The Request methods read the parsed
 * fields, and the two run methods carry out the work queued for the end of a transaction.
 */
#include "request.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace standin {

namespace {

ApiError badBody(const QString &why) { return ApiError(400, QStringLiteral("Malformed request body: ") + why); }

QString strictUtf8(const QByteArray &bytes, const char *what) {
    // Stateless makes a sequence cut off at the end count as an error; a decoder with state would
    // hold the tail back for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString out = decoder.decode(bytes);
    if (decoder.hasError())
        throw badBody(QStringLiteral("%1 is not UTF-8").arg(QLatin1String(what)));
    return out;
}

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

QString formDecode(QByteArray part) {
    // Done before the escapes are decoded, so that a real plus sign, sent as %2B, survives.
    part.replace('+', ' ');
    for (qsizetype i = 0; i < part.size(); ++i) {
        // fromPercentEncoding reports no error, so bad escapes are caught here. In "a%4" the sign
        // is at 1 and 1 + 2 reaches the size 3, so it is refused.
        if (part[i] == '%' && (i + 2 >= part.size() || !isHex(part[i + 1]) || !isHex(part[i + 2])))
            throw badBody(QStringLiteral("bad percent escape in form field"));
    }
    return strictUtf8(QByteArray::fromPercentEncoding(part), "form field");
}

ApiError tooManyFields(const char *what, int limit = kMaxBodyFields) {
    return ApiError(413, QStringLiteral("The request body has more than %1 %2.").arg(limit).arg(QLatin1String(what)));
}

// Fields gathered in the order they came, made into one object at the end: an object takes a
// field in time that grows with the fields it holds already, unless they come in its order.
class FieldList {
public:
    explicit FieldList(const char *what) : m_what(what) {}
    void add(QString key, QJsonValue value) {
        // Checked before adding, so the list never exceeds the limit. A name given twice counts
        // twice, as repeats are dropped later, in object().
        if (m_fields.size() >= std::size_t(kMaxBodyFields))
            throw tooManyFields(m_what);
        m_fields.push_back({std::move(key), std::move(value)});
    }
    // The fields in key order; of a name given twice, the last value.
    QJsonObject object() {
        // The sort must be stable for the last value to win: a=1&b=2&a=3 becomes a=1, a=3, b=2,
        // and the loop skips a=1 because the next entry has the same name.
        std::stable_sort(m_fields.begin(), m_fields.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        QJsonObject out;
        for (std::size_t i = 0; i < m_fields.size(); ++i) {
            if (i + 1 < m_fields.size() && m_fields[i + 1].first == m_fields[i].first)
                continue;
            out.insert(m_fields[i].first, m_fields[i].second);
        }
        return out;
    }

private:
    const char *m_what;
    std::vector<std::pair<QString, QJsonValue>> m_fields;
};

QJsonObject parseForm(const QByteArray &body) {
    FieldList fields("fields");
    // Without a further '&', `end` is the size and `start` moves one past it, which ends the loop.
    // An empty body or a trailing '&' yields an empty pair, which is skipped.
    for (qsizetype start = 0; start <= body.size();) {
        qsizetype end = body.indexOf('&', start);
        if (end < 0)
            end = body.size();
        const QByteArray pair = body.mid(start, end - start);
        start = end + 1;
        if (pair.isEmpty())
            continue;
        // Split before decoding, so an escaped '&' or '=' stays part of its name or value. The
        // first '=' divides: "a=b=c" gives a the value "b=c", and "a" alone gives it an empty
        // text.
        const qsizetype eq = pair.indexOf('=');
        QString key = formDecode(eq < 0 ? pair : pair.left(eq));
        if (key.isEmpty())
            throw badBody(QStringLiteral("form field without a name"));
        fields.add(std::move(key), eq < 0 ? QString() : formDecode(pair.mid(eq + 1)));
    }
    return fields.object();
}

// Whether every text of a JSON value, member names included, is whole Unicode: the parser takes
// an escaped lone surrogate ("\ud800") as it stands, and no UTF-8 text can hold one.
bool wholeUnicode(const QJsonValue &value) {
    // The recursion goes as deep as the value nests, which checkJsonSize has limited before the
    // parse.
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString().isValidUtf16();
    case QJsonValue::Array: {
        const QJsonArray array = value.toArray();
        return std::all_of(array.begin(), array.end(), [](const QJsonValue &v) { return wholeUnicode(v); });
    }
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!it.key().isValidUtf16() || !wholeUnicode(it.value()))
                return false;
        }
        return true;
    }
    default:
        return true;
    }
}

// Measures a JSON text before the parser builds anything from it: the values it holds (each
// member of an object and each element of an array) and how deep its objects and arrays nest.
// Whatever is not JSON is left for the parser to refuse.
void checkJsonSize(const QByteArray &body, const QString &what) {
    // The first value of a container is counted at its first character, each further one at the
    // comma before it. In {"a":[1,2],"b":{}} the steps are "a", 1, the comma before 2 and the
    // comma before "b", four in all. The outermost value is not counted.
    qint64 values = 0;
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    // Per open container: whether a value was seen in it yet (an empty one holds none).
    std::vector<bool> holdsValue;
    // Going byte by byte works for UTF-8, since the bytes of a longer sequence are all above 127
    // and match none of the signs looked for.
    for (const char c : body) {
        if (inString) {
            // The escape is tested first, so that an escaped quote does not end the string, while
            // a quote after two backslashes does.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
        case 't':
        case 'f':
        case 'n':
        case '-':
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9':
            // Later digits of the same number come here too but find the flag set, so 123 counts
            // once.
            if (!holdsValue.empty() && !holdsValue.back()) {
                holdsValue.back() = true;
                ++values;
            }
            inString = c == '"';
            break;
        case '{':
        case '[':
            // The new container is a value of the one around it, so this must come before its own
            // entry is pushed.
            if (!holdsValue.empty() && !holdsValue.back()) {
                holdsValue.back() = true;
                ++values;
            }
            // Exactly kMaxJsonDepth levels still pass.
            if (++depth > kMaxJsonDepth)
                throw badBody(QStringLiteral("%1 nested deeper than %2").arg(what).arg(kMaxJsonDepth));
            holdsValue.push_back(false);
            break;
        case '}':
        case ']':
            // `depth` equals the size of holdsValue. A stray closing bracket must not pop an empty
            // vector; it is passed over here and left to the parser.
            if (depth > 0) {
                --depth;
                holdsValue.pop_back();
            }
            break;
        case ',':
            ++values;
            break;
        default:
            break;
        }
        if (values > kMaxJsonValues)
            throw ApiError(413, QStringLiteral("The %1 holds more than %2 values.").arg(what).arg(kMaxJsonValues));
    }
}

QJsonObject parseJson(const QByteArray &body) {
    // A blank body counts as one without fields, not as bad JSON.
    if (body.trimmed().isEmpty())
        return {};
    const QJsonDocument doc = readJson(body, QStringLiteral("JSON body"));
    if (!doc.isObject())
        throw badBody(QStringLiteral("JSON body must be an object"));
    return doc.object();
}

// Splits `name=value; name="quoted; value"` into its parameters (names in lower case). The
// first element, which has no '=', comes back under the empty name.
QList<QPair<QString, QString>> headerParameters(const QString &value) {
    // For `form-data; name="a;b"` the result is ("", "form-data") and ("name", "a;b"). Values
    // after '=' keep their case, which a multipart boundary needs; the bare first element comes
    // back in lower case.
    QList<QPair<QString, QString>> out;
    qsizetype i = 0;
    const qsizetype n = value.size();
    while (i < n) {
        while (i < n && (value[i] == ' ' || value[i] == ';'))
            ++i;
        qsizetype start = i;
        while (i < n && value[i] != '=' && value[i] != ';')
            ++i;
        QString name = value.mid(start, i - start).trimmed().toLower();
        QString val;
        if (i < n && value[i] == '=') {
            ++i;
            if (i < n && value[i] == '"') {
                ++i;
                while (i < n && value[i] != '"') {
                    // The backslash is dropped and the sign after it taken as it stands, so an
                    // escaped quote does not end the value.
                    if (value[i] == '\\' && i + 1 < n)
                        ++i;
                    val += value[i++];
                }
                if (i >= n)
                    throw badBody(QStringLiteral("unterminated quoted parameter"));
                ++i;
            } else {
                start = i;
                while (i < n && value[i] != ';')
                    ++i;
                val = value.mid(start, i - start).trimmed();
            }
        } else {
            val = name;
            name.clear();
        }
        if (!name.isEmpty() || !val.isEmpty())
            out.append({name, val});
    }
    return out;
}

// The first match wins. `found` tells a parameter that is absent from one that is there but empty.
QString parameter(const QList<QPair<QString, QString>> &params, const QString &name, bool *found = nullptr) {
    for (const auto &[k, v] : params) {
        if (k == name) {
            if (found)
                *found = true;
            return v;
        }
    }
    if (found)
        *found = false;
    return {};
}

// A file part with what its bytes hold as a picture.
UploadedFile fileOf(const QString &field, const QString &fileName, const QString &contentType,
                    const QByteArray &bytes) {
    UploadedFile file{field, fileName, contentType, bytes, {}, false, {}};
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return file;
    QImageReader reader(&buffer);
    // The buffer has no file name to go by, so the format comes from the bytes; the content type
    // sent with the part is not consulted.
    file.pictureFormat = reader.format().toLower();
    file.pixels = reader.size();
    // The sides are checked before read(), so that a small file claiming a huge picture is not
    // unpacked into memory. Such a file is still returned, with `decodes` left false.
    if (file.pictureFormat.isEmpty() || !withinPictureSides(file))
        return file;
    const QImage image = reader.read();
    file.decodes = !image.isNull();
    if (file.decodes)
        file.pixels = image.size();
    return file;
}

ParsedBody parseMultipart(const QString &contentType, const QByteArray &body, const QStringList &fileFields) {
    const QString boundary = parameter(headerParameters(contentType), QStringLiteral("boundary"));
    if (boundary.isEmpty())
        throw badBody(QStringLiteral("multipart form without a boundary"));
    // parseBody read the header as Latin-1, so turning it back gives the boundary's original
    // bytes.
    const QByteArray delimiter = "--" + boundary.toLatin1();
    // The line end before a later delimiter belongs to the delimiter; searched for without it,
    // each part's content would end in a stray "\r\n".
    const QByteArray nextDelimiter = "\r\n" + delimiter;

    ParsedBody parsed;
    FieldList fields("parts");
    int parts = 0;
    // At the top of the loop `pos` stands just past a delimiter, where "--" closes the form and a
    // line end opens the next part.
    qsizetype pos = delimiter.size();
    if (!body.startsWith(delimiter)) {
        pos = body.indexOf(nextDelimiter);  // after a preamble
        if (pos < 0)
            throw badBody(QStringLiteral("multipart boundary not found"));
        pos += nextDelimiter.size();
    }
    for (;;) {
        if (body.mid(pos, 2) == "--") {
            parsed.fields = fields.object();
            return parsed;
        }
        // Counts files as well as fields, whereas the FieldList sees the fields alone.
        if (++parts > kMaxBodyFields)
            throw tooManyFields("parts");
        // A body that stops right after a delimiter ends here too, as mid() then gives nothing.
        if (body.mid(pos, 2) != "\r\n")
            throw badBody(QStringLiteral("multipart delimiter not followed by a line end"));
        pos += 2;
        const qsizetype headerEnd = body.indexOf("\r\n\r\n", pos);
        if (headerEnd < 0)
            throw badBody(QStringLiteral("multipart part without headers"));
        QString disposition;
        QString partType;
        for (const QByteArray &line : body.mid(pos, headerEnd - pos).split('\n')) {
            const QByteArray l = line.trimmed();
            if (l.isEmpty())
                continue;
            const qsizetype colon = l.indexOf(':');
            // Refuses a line without a colon as well as one with an empty name. Of a header given
            // twice, the last value stays.
            if (colon <= 0)
                throw badBody(QStringLiteral("bad multipart header"));
            const QByteArray name = l.left(colon).trimmed().toLower();
            const QString value = strictUtf8(l.mid(colon + 1).trimmed(), "multipart header");
            if (name == "content-disposition")
                disposition = value;
            else if (name == "content-type")
                partType = value;
        }
        const auto params = headerParameters(disposition);
        // A part without a Content-Disposition header has no parameters at all and so fails here
        // as well.
        if (parameter(params, QString()).toLower() != QStringLiteral("form-data"))
            throw badBody(QStringLiteral("multipart part is not form-data"));
        const QString name = parameter(params, QStringLiteral("name"));
        if (name.isEmpty())
            throw badBody(QStringLiteral("multipart part without a name"));
        bool isFile = false;
        // The mere presence of the parameter makes the part a file, even with an empty file name.
        const QString fileName = parameter(params, QStringLiteral("filename"), &isFile);
        // Only the file fields the operation declares are read, one file each; any other file
        // is refused by its part's head, before its bytes are looked at.
        if (isFile && !fileFields.contains(name))
            throw ApiError(422, QStringLiteral("The field %1 takes no file.").arg(name));
        if (isFile && std::any_of(parsed.files.cbegin(), parsed.files.cend(),
                                  [&name](const UploadedFile &f) { return f.field == name; }))
            throw ApiError(422, QStringLiteral("The field %1 takes one file.").arg(name));
        const qsizetype contentStart = headerEnd + 4;
        // An empty part has its closing line end right at contentStart, which gives a content of
        // length 0.
        const qsizetype contentEnd = body.indexOf(nextDelimiter, contentStart);
        if (contentEnd < 0)
            throw badBody(QStringLiteral("multipart part not closed"));
        const QByteArray content = body.mid(contentStart, contentEnd - contentStart);
        if (isFile)
            parsed.files.append(fileOf(name, fileName, partType, content));
        else
            fields.add(name, strictUtf8(content, "multipart field"));
        pos = contentEnd + nextDelimiter.size();
    }
}

}  // namespace

QJsonDocument readJson(const QByteArray &text, const QString &what, bool *notJson) {
    // Must come before fromJson, or a small text with very many values would already have been
    // built in memory when the limit is applied.
    checkJsonSize(text, what);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    // With `notJson` given, a syntax error is reported through it and a null document returned.
    // Excess size or depth and lone surrogates throw either way.
    if (notJson)
        *notJson = error.error != QJsonParseError::NoError;
    if (error.error != QJsonParseError::NoError && notJson)
        return {};
    if (error.error != QJsonParseError::NoError)
        throw badBody(QStringLiteral("%1: %2").arg(what, error.errorString()));
    if (!wholeUnicode(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object())))
        throw badBody(QStringLiteral("%1 holds a lone surrogate (not UTF-8)").arg(what));
    return doc;
}

ParsedBody parseBody(const QByteArray &contentType, const QByteArray &body, const QStringList &fileFields) {
    // The whole header is kept next to the bare media type because parseMultipart needs the
    // boundary from it, in its original case.
    const QString type = QString::fromLatin1(contentType).trimmed();
    const QString media = type.section(';', 0, 0).trimmed().toLower();
    if (media == QStringLiteral("application/json") || media.endsWith(QStringLiteral("+json")))
        return {parseJson(body), {}};
    if (media == QStringLiteral("application/x-www-form-urlencoded"))
        return {parseForm(body), {}};
    if (media == QStringLiteral("multipart/form-data"))
        return parseMultipart(type, body, fileFields);
    if (!media.isEmpty())
        throw ApiError(415, QStringLiteral("Unsupported content type: ") + media);
    const QByteArray trimmed = body.trimmed();
    if (trimmed.isEmpty())
        return {};
    // Without a content type the first sign decides. A '[' goes to parseJson as well, to be
    // refused as a JSON body that is no object instead of being read as a form field.
    if (trimmed.startsWith('{') || trimmed.startsWith('['))
        return {parseJson(body), {}};
    // The trimmed body, so that a final line break does not become part of the last value.
    return {parseForm(trimmed), {}};
}

QString Request::bearerToken() const { return bearerTokenOf(m_authorization); }

QString bearerTokenOf(const QByteArray &authorization) {
    const QByteArray value = authorization.trimmed();
    const qsizetype space = value.indexOf(' ');
    // The scheme is matched in any case. A missing header, another scheme and "Bearer" without a
    // token all give an empty text.
    if (space < 0 || value.left(space).toLower() != "bearer")
        return {};
    return QString::fromLatin1(value.mid(space + 1).trimmed());
}

bool Request::has(const QString &key) const {
    // A field sent as JSON null counts as not sent.
    return m_body.fields.contains(key) && !m_body.fields.value(key).isNull();
}

std::optional<QString> Request::text(const QString &key) const {
    const QJsonValue v = m_body.fields.value(key);
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Double: {
        const double d = v.toDouble();
        // Below this bound each whole double is exact and fits a qint64. Written out this way,
        // 1000000 keeps its digits and does not turn into an exponent form.
        if (std::abs(d) < 9.0e15 && d == std::trunc(d))
            return QString::number(static_cast<qint64>(d));
        // The shortest text that reads back as the same double: 0.1 stays "0.1".
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return std::nullopt;
    }
}

QString Request::requireText(const QString &key) const {
    // text() would give "true" for a boolean, but a required text must not be one; a number is
    // accepted, and so is an empty text.
    if (const auto t = text(key); t && !m_body.fields.value(key).isBool())
        return *t;
    if (has(key))
        throw ApiError(422, QStringLiteral("The field %1 must be text.").arg(key));
    throw ApiError(422, QStringLiteral("The field %1 is required.").arg(key));
}

qint64 Request::requireInteger(const QString &key) const {
    bool ok = false;
    // Reads the text form, so the JSON numbers 12 and 12.0 and the text "12" all give 12, while
    // 12.5 and the text "1e3" are refused.
    const qint64 n = requireText(key).trimmed().toLongLong(&ok);
    if (!ok)
        throw ApiError(422, QStringLiteral("The field %1 must be a whole number.").arg(key));
    return n;
}

void Request::requireOwnUserId(const QString &key) const {
    // Compared as texts, so "07" does not name user 7. Without a signed-in user, user() throws.
    if (requireText(key).trimmed() != QString::number(user().id))
        throw ApiError(403, QStringLiteral("The field %1 does not name the signed-in user.").arg(key));
}

void Request::runAfterCommit() {
    m_afterRollback.clear();
    // The list is emptied before anything runs, so no work runs twice, and work that queues more
    // does not alter the list being walked.
    const QList<std::function<void()>> work = std::exchange(m_afterCommit, {});
    for (const auto &w : work)
        w();
}

void Request::runAfterRollback() {
    // The counterpart of runAfterCommit: work meant for a commit is dropped, since none took
    // place.
    m_afterCommit.clear();
    const QList<std::function<void()>> work = std::exchange(m_afterRollback, {});
    for (const auto &w : work)
        w();
}

const User &Request::user() const {
    // Asking for the user doubles as the sign-in check, so callers need no test of their own.
    if (!m_user)
        throw ApiError(401, QStringLiteral("Unauthenticated."));
    return *m_user;
}

}  // namespace standin
