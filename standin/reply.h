#pragma once
// What the stand-in answers: a status, a body and its content type.

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace standin {

struct Reply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";

    static Reply json(const QJsonObject &object, int status = 200);
    // {"status": false, "message": message}
    static Reply error(int status, const QString &message);
    static Reply bytes(QByteArray body, QByteArray contentType, int status = 200);
};

}  // namespace standin
