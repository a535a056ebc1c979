#include "services/api_service.h"

#include "platform/settings.h"

#include <QHash>

namespace zestiva {

QString ApiService::loginbaseurl = Settings::loginBaseUrl();
QString ApiService::baseurl = Settings::baseUrl();
QString ApiService::imagebaseurl = Settings::imageBaseUrl();

void ApiService::resetFromSettings() {
    loginbaseurl = Settings::loginBaseUrl();
    baseurl = Settings::baseUrl();
    imagebaseurl = Settings::imageBaseUrl();
}

#define ZESTIVA_API_BASE_LOGIN loginbaseurl
#define ZESTIVA_API_BASE_BASE baseurl
#define ZESTIVA_API_DEFINE(name, word, base) \
    QString ApiService::name() { return ZESTIVA_API_BASE_##base + QStringLiteral(word); }
ZESTIVA_API_OPERATIONS(ZESTIVA_API_DEFINE)
#undef ZESTIVA_API_DEFINE

QStringList ApiService::operationNames() {
    static const QStringList names = {
#define ZESTIVA_API_NAME(name, word, base) QStringLiteral(#name),
        ZESTIVA_API_OPERATIONS(ZESTIVA_API_NAME)
#undef ZESTIVA_API_NAME
    };
    return names;
}

QString ApiService::pathWord(const QString &operation) {
    static const QHash<QString, QString> words = {
#define ZESTIVA_API_WORD(name, word, base) {QStringLiteral(#name), QStringLiteral(word)},
        ZESTIVA_API_OPERATIONS(ZESTIVA_API_WORD)
#undef ZESTIVA_API_WORD
    };
    return words.value(operation);
}

}  // namespace zestiva
