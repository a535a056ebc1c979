/*
 * Builds replies that start without further header fields: json writes an object in compact form,
 * error goes through json, and bytes moves a ready body in.
 */
#include "reply.h"

#include <QJsonDocument>

namespace standin {

Reply Reply::json(const QJsonObject &object, int status) {
    return {status, QJsonDocument(object).toJson(QJsonDocument::Compact), "application/json", {}};
}

Reply Reply::error(int status, const QString &message) {
    return json(QJsonObject{{QStringLiteral("status"), false}, {QStringLiteral("message"), message}}, status);
}

Reply Reply::bytes(QByteArray body, QByteArray contentType, int status) {
    return {status, std::move(body), std::move(contentType), {}};
}

}  // namespace standin
