#pragma once
// Requests to a running stand-in over real HTTP, as the stand-in's tests make them, and the checks
// they share.

#include "services/dio_client.h"

#include <QCoroTask>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace zestiva::test {

inline Header bearer(const QString &token) { return Header("Authorization", "Bearer " + token.toUtf8()); }

inline PlainResponse postRaw(const QString &url, const QByteArray &body, const QByteArray &contentType,
                             Headers headers = {}) {
    if (!contentType.isEmpty())
        headers.append(Header("Content-Type", contentType));
    return QCoro::waitFor(PlainHttp::postText(url, body, headers));
}

inline PlainResponse postJson(const QString &url, const QJsonObject &body, Headers headers = {}) {
    return postRaw(url, QJsonDocument(body).toJson(QJsonDocument::Compact), "application/json", std::move(headers));
}

inline PlainResponse postForm(const QString &url, const Fields &fields, Headers headers = {}) {
    return QCoro::waitFor(PlainHttp::postForm(url, fields, std::move(headers)));
}

// A refusal: the status asked for and a JSON body {"status": false, "message": "..."}.
inline void checkRefusal(const PlainResponse &r, int status) {
    QVERIFY2(r.statusCode == status, qPrintable(QStringLiteral("%1 %2").arg(r.statusCode).arg(r.text())));
    const QJsonObject body = r.json();
    QCOMPARE(body.value(QStringLiteral("status")), QJsonValue(false));
    QVERIFY2(!body.value(QStringLiteral("message")).toString().isEmpty(), r.body.constData());
}

// A digest of what the stand-in's database holds: its file and its write-ahead log (where the
// latest commits lie until they are copied into the file). Empty when there is no database.
inline QByteArray storeDigest(const QString &dbPath) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &path : {dbPath, dbPath + QStringLiteral("-wal")}) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            hash.addData(f.readAll());
        else if (path == dbPath)
            return {};
        hash.addData(QByteArrayView("\n--\n"));
    }
    return hash.result();
}

}  // namespace zestiva::test
