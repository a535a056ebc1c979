#pragma once
// The one reader of service answers. Strict reads take a value of one kind or nothing: an absent
// key or null gives no value, a value of another kind fails the whole answer (JsonReadError).
// Lenient reads take text or number alike.

#include "base/http_types.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

namespace zestiva {

class JsonReadError : public std::runtime_error {
public:
    explicit JsonReadError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

namespace json {

// A service answer as an object; an answer that came as text is decoded first. Anything else
// fails.
QJsonObject answerObject(const QJsonValue &data);
// The object at `key`; absent or of another kind fails.
QJsonObject requireObject(const QJsonObject &o, const QString &key);
// The value at `key` as the service sent it, or `fallback` when it is absent or null.
QJsonValue received(const QJsonObject &o, const QString &key, const QJsonValue &fallback);
// The value at `key` in its text form ("12" for 12), or `fallback` when it is absent or null.
QString textForm(const QJsonObject &o, const QString &key, const QString &fallback = {});
// A value in its text form; `fallback` when it is absent or null.
QString textForm(const QJsonValue &v, const QString &fallback = {});
// A text, a number or a true/false value in its text form; "" for any other kind (absent, null,
// a list, an object): what a table cell or a search reads of a field.
QString scalarText(const QJsonValue &v);
// A record's id as text: a whole number in digits ("12" for 12), a text as it stands; "" for
// any other kind (absent, null, true/false, a fraction, a list, an object).
QString idText(const QJsonValue &v);
// An id that may be missing, as text: its digits, or `none` when there is none.
QString idText(const std::optional<qint64> &id, const QString &none = {});
// The "id" of a chosen record in its text form, "" while none is chosen.
QString chosenId(const std::optional<QJsonObject> &record);

// The name of a value's kind, for messages.
QString kindName(const QJsonValue &v);
// The value at `key`, or nothing when it is absent or null.
std::optional<QJsonValue> present(const QJsonObject &o, const QString &key);
// Fails the answer: "'key' is <kind>, not <wanted>".
[[noreturn]] void wrongKind(const QString &key, const QJsonValue &v, const char *wanted);

std::optional<QString> text(const QJsonObject &o, const QString &key);
std::optional<qint64> whole(const QJsonObject &o, const QString &key);
std::optional<double> number(const QJsonObject &o, const QString &key);
std::optional<bool> flag(const QJsonObject &o, const QString &key);
std::optional<QJsonObject> object(const QJsonObject &o, const QString &key);
std::optional<QJsonArray> array(const QJsonObject &o, const QString &key);

// Text or number as text ("12" for 12); no value when absent or null; other kinds fail.
std::optional<QString> lenientText(const QJsonObject &o, const QString &key);
// A whole number, or a text of digits read as one; no value when absent or null; other kinds,
// fractions and other texts fail.
std::optional<qint64> lenientWhole(const QJsonObject &o, const QString &key);
// A whole number, or a text of digits (a sign and blanks around allowed) read as one; no value
// for any other kind or text. Never fails.
std::optional<qint64> wholeValue(const QJsonValue &v);
// Text, or a number in its text form ("12" for 12, "2.5" for 2.5); no value for any other kind,
// absent or null. Never fails.
std::optional<QString> textOrNumber(const QJsonObject &o, const QString &key);
std::optional<QString> textOrNumber(const QJsonValue &v);

// The objects of the list at `key`; none when it is absent or null. Another kind, or an entry that
// is no object, fails.
QList<QJsonObject> objects(const QJsonObject &o, const QString &key);

// A list of objects read one by one with `read`; an entry that is no object fails.
template <typename T>
std::optional<QList<T>> list(const QJsonObject &o, const QString &key,
                             const std::function<T(const QJsonObject &)> &read) {
    const auto arr = array(o, key);
    if (!arr)
        return std::nullopt;
    QList<T> out;
    out.reserve(arr->size());
    for (const auto &entry : *arr) {
        if (!entry.isObject())
            throw JsonReadError(QStringLiteral("an entry of '%1' is %2, not an object").arg(key, kindName(entry)));
        out.append(read(entry.toObject()));
    }
    return out;
}

// Writers back to JSON: no value becomes null.
QJsonValue value(const std::optional<QString> &v);
QJsonValue value(const std::optional<qint64> &v);
QJsonValue value(const std::optional<bool> &v);

// A list of records written with their toJson(); no list becomes null.
template <typename T>
QJsonValue value(const std::optional<QList<T>> &records) {
    if (!records)
        return QJsonValue();
    QJsonArray arr;
    for (const auto &r : *records)
        arr.append(r.toJson().toObject());
    return arr;
}

}  // namespace json

}  // namespace zestiva
