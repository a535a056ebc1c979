#include "platform/settings.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <cmath>
#include <optional>

namespace zestiva {

namespace {
constexpr auto kLocalService = "http://127.0.0.1:8931/";

std::optional<QJsonObject> &cache() {
    static std::optional<QJsonObject> c;
    return c;
}

const QJsonObject &fileValues() {
    if (!cache()) {
        QJsonObject obj;
        QFile f(Settings::configPath());
        if (f.open(QIODevice::ReadOnly))
            obj = QJsonDocument::fromJson(f.readAll()).object();
        cache() = obj;
    }
    return *cache();
}

QString withSlash(QString s) {
    if (!s.isEmpty() && !s.endsWith('/'))
        s += '/';
    return s;
}
}  // namespace

QString Settings::configPath() {
    const QString env = qEnvironmentVariable("ZESTIVA_CONFIG");
    if (!env.isEmpty())
        return env;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/zestiva/zestiva.json";
}

void Settings::reload() { cache().reset(); }

QString Settings::value(const QString &key, const QString &fallback) {
    const QByteArray envName = "ZESTIVA_" + key.toUpper().toLatin1();
    if (qEnvironmentVariableIsSet(envName.constData()))
        return qEnvironmentVariable(envName.constData());
    const auto v = fileValues().value(key);
    if (v.isString())
        return v.toString();
    if (v.isBool())
        return v.toBool() ? "true" : "false";
    if (v.isDouble()) {
        // Whole numbers (sizes, counts) keep every digit.
        const double d = v.toDouble();
        if (d == std::floor(d) && std::abs(d) < 9.0e15)
            return QString::number(qint64(d));
        return QString::number(d);
    }
    return fallback;
}

QString Settings::loginBaseUrl() { return withSlash(value("loginBaseUrl", QString(kLocalService) + "api/")); }
QString Settings::baseUrl() { return withSlash(value("baseUrl", loginBaseUrl())); }
QString Settings::imageBaseUrl() { return withSlash(value("imageBaseUrl", kLocalService)); }
QString Settings::webFontBaseUrl() { return withSlash(value("webFontBaseUrl", QString(kLocalService) + "fonts/")); }
QString Settings::browserPath() { return value("browserPath"); }
QString Settings::generativeKey() { return value("generativeKey"); }
QString Settings::generativeUrl() { return withSlash(value("generativeUrl", QString(kLocalService) + "generative/")); }
QString Settings::demoMobile() { return value("demoMobile", "9999999999"); }
QString Settings::demoPassword() { return value("demoPassword", "demo1234"); }
bool Settings::useKeychain() { return value("useKeychain", "true") == "true"; }
qint64 Settings::maxAnswerBytes() {
    constexpr qint64 kDefault = 64LL * 1024 * 1024;
    bool ok = false;
    const qint64 n = value("maxAnswerBytes").toLongLong(&ok);
    return ok && n > 0 ? n : kDefault;
}
int Settings::pictureTimeoutMs() {
    bool ok = false;
    const int ms = value("pictureTimeoutMs").toInt(&ok);
    return ok && ms > 0 ? ms : 15000;
}

int Settings::requestDeadlineMs() {
    // Long enough for the main client's retries after stalled answers (four receive limits of
    // 20 s and the waits of 1, 2 and 4 s between them).
    constexpr int kDefault = 90000;
    bool ok = false;
    const int n = value("requestDeadlineMs").toInt(&ok);
    return ok && n > 0 ? n : kDefault;
}

}  // namespace zestiva
