#pragma once
// What the stand-in answers: a status, a body, its content type and any further header fields.

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

namespace standin {

struct Reply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    QList<QPair<QByteArray, QByteArray>> headers;  // such as Retry-After

    static Reply json(const QJsonObject &object, int status = 200);
    // {"status": false, "message": message}
    static Reply error(int status, const QString &message);
    static Reply bytes(QByteArray body, QByteArray contentType, int status = 200);
};

}  // namespace standin
