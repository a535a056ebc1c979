/*
 * Keeps request fields in the order they were added and writes them as JSON text, as a URL-encoded
 * form or as a QJsonObject. The form writer turns each value into plain text through textOf(),
 * while the JSON writer keeps its kind. The remaining functions name the failure kinds and read a
 * plain answer's body as an object.
 */
#include "base/http_types.h"

#include <QJsonDocument>
#include <QLocale>
#include <QUrl>

namespace zestiva {

// A key already held gets the new value at its old place: adding a, b and then a again keeps the
// order a, b.
Fields &Fields::add(const QString &key, const QJsonValue &value) {
    for (auto &item : m_items) {
        if (item.first == key) {
            item.second = value;
            return *this;
        }
    }
    m_items.append({key, value});
    return *this;
}

QJsonValue Fields::value(const QString &key) const {
    for (const auto &item : m_items)
        if (item.first == key)
            return item.second;
    // Undefined, not null, so that a missing key differs from one held with null.
    return QJsonValue(QJsonValue::Undefined);
}

QByteArray Fields::toJson() const {
    QByteArray out = "{";
    bool first = true;
    for (const auto &[k, v] : m_items) {
        if (!first)
            out += ',';
        first = false;
        // Keys and values are encoded by QJsonDocument, one element at a time, to keep order.
        QByteArray key = QJsonDocument(QJsonArray{k}).toJson(QJsonDocument::Compact);
        // QJsonDocument takes only a list or an object at its top, so each element is wrapped in a
        // list and the brackets are cut off below. An undefined value is written as null.
        QByteArray val = QJsonDocument(QJsonArray{v.isUndefined() ? QJsonValue() : v}).toJson(QJsonDocument::Compact);
        out += key.mid(1, key.size() - 2);
        out += ':';
        out += val.mid(1, val.size() - 2);
    }
    out += '}';
    return out;
}

QString Fields::textOf(const QJsonValue &v) {
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double d = v.toDouble();
        // 12.0 gives "12"; 2.5 gives the shortest text that reads back as the same number.
        if (d == double(qint64(d)))
            return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Array:
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact).mid(1).chopped(1));
    default:
        return QString();
    }
}

QByteArray Fields::toForm() const {
    QByteArray out;
    for (const auto &[k, v] : m_items) {
        // Each pair adds at least its '=', so the text is empty only before the first. a = 1 and b
        // = null give a=1&b=.
        if (!out.isEmpty())
            out += '&';
        out += QUrl::toPercentEncoding(k) + '=' + QUrl::toPercentEncoding(textOf(v));
    }
    return out;
}

// QJsonObject sorts its keys, so the given order is lost; an undefined value leaves its key out.
QJsonObject Fields::toObject() const {
    QJsonObject o;
    for (const auto &[k, v] : m_items)
        o.insert(k, v);
    return o;
}

QString toString(DioExceptionType type) {
    switch (type) {
    case DioExceptionType::connectionTimeout:
        return QStringLiteral("DioExceptionType.connectionTimeout");
    case DioExceptionType::sendTimeout:
        return QStringLiteral("DioExceptionType.sendTimeout");
    case DioExceptionType::receiveTimeout:
        return QStringLiteral("DioExceptionType.receiveTimeout");
    case DioExceptionType::badCertificate:
        return QStringLiteral("DioExceptionType.badCertificate");
    case DioExceptionType::badResponse:
        return QStringLiteral("DioExceptionType.badResponse");
    case DioExceptionType::cancel:
        return QStringLiteral("DioExceptionType.cancel");
    case DioExceptionType::connectionError:
        return QStringLiteral("DioExceptionType.connectionError");
    case DioExceptionType::unknown:
        return QStringLiteral("DioExceptionType.unknown");
    }
    return QStringLiteral("DioExceptionType.unknown");
}

QJsonObject PlainResponse::json() const {
    // A body that does not parse gives a null document, which is no object either.
    const auto doc = QJsonDocument::fromJson(body);
    return doc.isObject() ? doc.object() : QJsonObject();
}

}  // namespace zestiva
