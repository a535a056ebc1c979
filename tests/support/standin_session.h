#pragma once
// A running stand-in with a data folder of its own and the sample accounts signed in, for tests
// that drive its operations over real HTTP: JSON, form and multipart calls with a user's token,
// and a look at the database file to see that a refused request changed nothing.

#include "support/standin_http.h"
#include "support/standin_process.h"

#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>

namespace zestiva::test {

struct SampleAccount {
    QString mobile;
    QString password;
};

inline const SampleAccount kAdminAccount{QStringLiteral("9999999999"), QStringLiteral("demo1234")};
inline const SampleAccount kStaffAccount{QStringLiteral("8888888888"), QStringLiteral("staff1234")};
inline const SampleAccount kManagerAccount{QStringLiteral("7777777777"), QStringLiteral("manager1234")};

struct SignedIn {
    QString token;
    qint64 id = 0;
    QString idText() const { return QString::number(id); }
};

class StandinSession {
public:
    // Starts the stand-in (with `extra` options) and signs the three sample accounts in.
    bool start(const QStringList &extra = {}) {
        if (!m_dir.isValid() || !m_standin.start(m_dir.path(), extra))
            return false;
        admin = signIn(kAdminAccount);
        staff = signIn(kStaffAccount);
        manager = signIn(kManagerAccount);
        return !admin.token.isEmpty() && !staff.token.isEmpty() && !manager.token.isEmpty();
    }

    SignedIn signIn(const SampleAccount &account) const {
        const QJsonObject answer =
            postJson(m_standin.api("login"), {{"email", account.mobile}, {"password", account.password}}).json();
        return {answer.value("token").toString(), answer.value("user").toObject().value("id").toInteger()};
    }

    PlainResponse json(const QString &operation, const QJsonObject &body, const SignedIn &who) const {
        return postJson(m_standin.api(operation), body, {bearer(who.token)});
    }
    PlainResponse json(const QString &operation, const QJsonObject &body = {}) const {
        return json(operation, body, admin);
    }
    PlainResponse form(const QString &operation, const Fields &fields, const SignedIn &who) const {
        return postForm(m_standin.api(operation), fields, {bearer(who.token)});
    }
    PlainResponse form(const QString &operation, const Fields &fields = {}) const {
        return form(operation, fields, admin);
    }
    PlainResponse multipart(const QString &operation, const MultipartForm &body, const SignedIn &who) const {
        return QCoro::waitFor(PlainHttp::multipart(m_standin.api(operation), body, {bearer(who.token)}));
    }
    PlainResponse multipart(const QString &operation, const MultipartForm &body) const {
        return multipart(operation, body, admin);
    }
    PlainResponse get(const QString &relative) const {
        return QCoro::waitFor(PlainHttp::get(m_standin.origin() + relative));
    }
    // The list under `key` of an answer of status 200 (empty otherwise).
    QJsonArray list(const PlainResponse &r, const QString &key) const {
        return r.statusCode == 200 ? r.json().value(key).toArray() : QJsonArray();
    }

    const StandinProcess &process() const { return m_standin; }
    QString dbPath() const { return m_dir.path() + QStringLiteral("/standin.sqlite"); }
    QString uploadsPath() const { return m_dir.path() + QStringLiteral("/uploads"); }
    // What a request could have changed: the database and the files under uploads/.
    QByteArray footprint() const {
        QByteArray out = storeDigest(dbPath());
        QDir uploads(uploadsPath());
        for (const QString &folder : uploads.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            out +=
                (folder + QLatin1Char(':') + QDir(uploads.filePath(folder)).entryList(QDir::Files).join(',')).toUtf8();
        return out;
    }

    SignedIn admin;
    SignedIn staff;
    SignedIn manager;

private:
    QTemporaryDir m_dir;
    StandinProcess m_standin;
};

inline QString idText(const QJsonObject &row, const QString &key = QStringLiteral("id")) {
    return QString::number(row.value(key).toInteger());
}

inline QStringList column(const QJsonArray &rows, const QString &key) {
    QStringList out;
    for (const QJsonValue &row : rows)
        out.append(row.toObject().value(key).toVariant().toString());
    return out;
}

inline QJsonObject rowWith(const QJsonArray &rows, const QString &key, const QJsonValue &value) {
    for (const QJsonValue &row : rows) {
        if (row.toObject().value(key) == value)
            return row.toObject();
    }
    return {};
}

// The kinds that the application's strict record readers accept for a key.
enum class Kind { Whole, Text, Amount };

// Empty when every key of `kinds` holds its kind or null in `row`; else what is wrong.
inline QString wrongKinds(const QJsonObject &row, const QList<QPair<QString, Kind>> &kinds) {
    QStringList wrong;
    for (const auto &[key, kind] : kinds) {
        const QJsonValue v = row.value(key);
        if (v.isNull() || v.isUndefined())
            continue;
        bool ok = false;
        switch (kind) {
        case Kind::Whole:
            ok = v.isDouble() && v.toDouble() == qint64(v.toDouble());
            break;
        case Kind::Text:
            ok = v.isString();
            break;
        case Kind::Amount:
            ok = v.isDouble() && v.toDouble() >= 0 && qAbs(v.toDouble() * 100 - qRound64(v.toDouble() * 100)) < 1e-6;
            break;
        }
        if (!ok)
            wrong.append(key + QLatin1Char('=') +
                         QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact)));
    }
    return wrong.join(QStringLiteral(", "));
}

}  // namespace zestiva::test
