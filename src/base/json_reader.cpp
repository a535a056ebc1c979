/*
 * Reads typed values out of decoded JSON answers and turns a value of the wrong kind into an
 * exception that names the key. Most keyed readers first go through present(), which treats an
 * absent key and null alike, then check the kind and hand a mismatch to wrongKind(). The text
 * readers rest on Fields::textOf() for their number format, except lenientText() and idText(),
 * which format numbers themselves. Nothing here keeps state between calls.
 */
#include "base/json_reader.h"

#include "base/http_types.h"

#include <QJsonDocument>
#include <cmath>

namespace zestiva::json {

QString kindName(const QJsonValue &v) {
    switch (v.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("a true/false value");
    case QJsonValue::Double:
        return QStringLiteral("a number");
    case QJsonValue::String:
        return QStringLiteral("a text");
    case QJsonValue::Array:
        return QStringLiteral("a list");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("absent");
}

// Only absent and null count as missing: false, 0 and "" are values and are returned.
std::optional<QJsonValue> present(const QJsonObject &o, const QString &key) {
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    return v;
}

// Never returns, so callers may use the value right after their check. A text at "qty" read as a
// number gives "'qty' is a text, not a number".
void wrongKind(const QString &key, const QJsonValue &v, const char *wanted) {
    throw JsonReadError(QStringLiteral("'%1' is %2, not %3").arg(key, kindName(v), QString::fromLatin1(wanted)));
}

QJsonObject answerObject(const QJsonValue &data) {
    if (data.isObject())
        return data.toObject();
    // An object may arrive as text holding JSON. Text that does not parse, or parses to a list,
    // falls through to the error below, which then calls it "a text".
    if (data.isString()) {
        QJsonParseError err{};
        const auto doc = QJsonDocument::fromJson(data.toString().toUtf8(), &err);
        if (err.error == QJsonParseError::NoError && doc.isObject())
            return doc.object();
    }
    throw JsonReadError(QStringLiteral("the answer is %1, not an object").arg(kindName(data)));
}

QJsonObject requireObject(const QJsonObject &o, const QString &key) {
    // Read directly and not through present(), so the message can tell "absent" from "null".
    const QJsonValue v = o.value(key);
    if (!v.isObject())
        wrongKind(key, v, "an object");
    return v.toObject();
}

QJsonValue received(const QJsonObject &o, const QString &key, const QJsonValue &fallback) {
    const auto v = present(o, key);
    return v ? *v : fallback;
}

QString textForm(const QJsonObject &o, const QString &key, const QString &fallback) {
    const auto v = present(o, key);
    return v ? Fields::textOf(*v) : fallback;
}

QString textForm(const QJsonValue &v, const QString &fallback) {
    // Tested before textOf(), which would turn null into "" and hide the fallback. An empty text
    // is a value and stays "".
    return v.isUndefined() || v.isNull() ? fallback : Fields::textOf(v);
}

QString scalarText(const QJsonValue &v) {
    return v.isString() || v.isDouble() || v.isBool() ? Fields::textOf(v) : QString();
}

QString idText(const QJsonValue &v) {
    if (!v.isDouble())
        return v.toString();
    // toInteger() gives 0 for a fraction or a number out of range, which would read as id 0.
    const qint64 whole = v.toInteger(-1);
    // -1 marks a failed conversion but can also be a real id, so the number itself decides: 12.5
    // gives -1 and is not -1, hence ""; a true -1 gives "-1".
    return whole == -1 && v.toDouble() != -1 ? QString() : QString::number(whole);
}

std::optional<QString> text(const QJsonObject &o, const QString &key) {
    const auto v = present(o, key);
    if (!v)
        return std::nullopt;
    if (!v->isString())
        wrongKind(key, *v, "a text");
    return v->toString();
}

std::optional<qint64> whole(const QJsonObject &o, const QString &key) {
    const auto v = present(o, key);
    if (!v)
        return std::nullopt;
    if (!v->isDouble())
        wrongKind(key, *v, "a whole number");
    const double d = v->toDouble();
    // 12.0 passes and 12.5 fails. The bound lies just under 2^53 (about 9.007e15), up to which a
    // double holds each whole number exactly; beyond it neighbouring ids could merge.
    if (std::trunc(d) != d || std::abs(d) > 9.0e15)
        wrongKind(key, *v, "a whole number");
    return qint64(d);
}

std::optional<double> number(const QJsonObject &o, const QString &key) {
    const auto v = present(o, key);
    if (!v)
        return std::nullopt;
    if (!v->isDouble())
        wrongKind(key, *v, "a number");
    return v->toDouble();
}

std::optional<bool> flag(const QJsonObject &o, const QString &key) {
    const auto v = present(o, key);
    if (!v)
        return std::nullopt;
    if (!v->isBool())
        wrongKind(key, *v, "a true/false value");
    return v->toBool();
}

std::optional<QJsonObject> object(const QJsonObject &o, const QString &key) {
    const auto v = present(o, key);
    if (!v)
        return std::nullopt;
    if (!v->isObject())
        wrongKind(key, *v, "an object");
    return v->toObject();
}

std::optional<QJsonArray> array(const QJsonObject &o, const QString &key) {
    const auto v = present(o, key);
    if (!v)
        return std::nullopt;
    if (!v->isArray())
        wrongKind(key, *v, "a list");
    return v->toArray();
}

QString idText(const std::optional<qint64> &id, const QString &none) { return id ? QString::number(*id) : none; }

QString chosenId(const std::optional<QJsonObject> &record) {
    // "" stands both for no record and for a record whose "id" is absent or null.
    return record ? textForm(record->value(QStringLiteral("id"))) : QString();
}

std::optional<QString> textOrNumber(const QJsonObject &o, const QString &key) { return textOrNumber(o.value(key)); }

std::optional<QString> textOrNumber(const QJsonValue &v) {
    if (v.isString() || v.isDouble())
        return Fields::textOf(v);
    return std::nullopt;
}

// Numbers follow the same limits as whole(), but a misfit gives no value instead of an exception.
// Of texts, " 42 " gives 42, while "4.2", "" and a number too large for 64 bits give none.
std::optional<qint64> wholeValue(const QJsonValue &v) {
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (std::trunc(d) != d || std::abs(d) > 9.0e15)
            return std::nullopt;
        return qint64(d);
    }
    if (!v.isString())
        return std::nullopt;
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

std::optional<qint64> lenientWhole(const QJsonObject &o, const QString &key) {
    const auto v = present(o, key);
    if (!v)
        return std::nullopt;
    // Absent and null have already returned, so no value here can only mean an unfit one, and that
    // fails the answer.
    const auto n = wholeValue(*v);
    if (!n)
        wrongKind(key, *v, "a whole number");
    return n;
}

std::optional<QString> lenientText(const QJsonObject &o, const QString &key) {
    const auto v = present(o, key);
    if (!v)
        return std::nullopt;
    if (v->isString())
        return v->toString();
    if (v->isDouble()) {
        const double d = v->toDouble();
        // Whole numbers are written in digits, as 'g' could turn a long one into exponent form. 17
        // significant digits are enough to read any double back unchanged; 2.5 still gives "2.5".
        return std::trunc(d) == d && std::abs(d) < 9.0e15 ? QString::number(qint64(d)) : QString::number(d, 'g', 17);
    }
    wrongKind(key, *v, "a text or a number");
}

QList<QJsonObject> objects(const QJsonObject &o, const QString &key) {
    // The entries pass through unchanged; list() does the checking and throws on one that is no
    // object. Its missing value becomes an empty list, so callers cannot tell an absent key from
    // an empty list.
    return list<QJsonObject>(o, key, [](const QJsonObject &entry) { return entry; }).value_or(QList<QJsonObject>{});
}

// A default QJsonValue is null, not undefined, so a key inserted with it stays in the object.
QJsonValue value(const std::optional<QString> &v) { return v ? QJsonValue(*v) : QJsonValue(); }
QJsonValue value(const std::optional<qint64> &v) { return v ? QJsonValue(*v) : QJsonValue(); }
QJsonValue value(const std::optional<bool> &v) { return v ? QJsonValue(*v) : QJsonValue(); }

}  // namespace zestiva::json
