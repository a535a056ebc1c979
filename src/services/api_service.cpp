#include "services/api_service.h"

#include "platform/settings.h"

#include <QHash>
#include <QSet>
#include <QUrl>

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

namespace {

const QSet<QString> &readOperations() {
    static const QSet<QString> reads = {
#define ZESTIVA_API_READ(name) QStringLiteral(#name),
        ZESTIVA_API_READS(ZESTIVA_API_READ)
#undef ZESTIVA_API_READ
    };
    return reads;
}

// A read named here must be an operation of the catalogue.
#define ZESTIVA_API_READ_EXISTS(name) [[maybe_unused]] QString (*const readExists_##name)() = &ApiService::name;
ZESTIVA_API_READS(ZESTIVA_API_READ_EXISTS)
#undef ZESTIVA_API_READ_EXISTS

}  // namespace

bool ApiService::changesData(const QString &operation) { return !readOperations().contains(operation); }

bool ApiService::addressChangesData(const QString &address) {
    static const QHash<QString, QString> operations = {
#define ZESTIVA_API_BY_WORD(name, word, base) {QStringLiteral(word), QStringLiteral(#name)},
        ZESTIVA_API_OPERATIONS(ZESTIVA_API_BY_WORD)
#undef ZESTIVA_API_BY_WORD
    };
    const QString path = QUrl(address).path();
    const QString word = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const auto it = operations.constFind(word);
    return it == operations.constEnd() || changesData(*it);
}

}  // namespace zestiva
