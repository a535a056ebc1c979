#include "services/api_service.h"

#include "platform/settings.h"

#include <QHash>
#include <QUrl>

namespace zestiva {

// Set from the installation's settings when the application starts (resetFromSettings), not
// while the library loads: a program that sets its own settings file first (every test does)
// never reads the one of whoever runs it.
QString ApiService::loginbaseurl;
QString ApiService::baseurl;
QString ApiService::imagebaseurl;

void ApiService::resetFromSettings() {
    loginbaseurl = Settings::loginBaseUrl();
    baseurl = Settings::baseUrl();
    imagebaseurl = Settings::imageBaseUrl();
}

#define ZESTIVA_API_BASE_LOGIN loginbaseurl
#define ZESTIVA_API_BASE_BASE baseurl
#define ZESTIVA_API_DEFINE(name, word, base, kind) \
    QString ApiService::name() { return ZESTIVA_API_BASE_##base + QStringLiteral(word); }
ZESTIVA_API_OPERATIONS(ZESTIVA_API_DEFINE)
#undef ZESTIVA_API_DEFINE

QStringList ApiService::operationNames() {
    static const QStringList names = {
#define ZESTIVA_API_NAME(name, word, base, kind) QStringLiteral(#name),
        ZESTIVA_API_OPERATIONS(ZESTIVA_API_NAME)
#undef ZESTIVA_API_NAME
    };
    return names;
}

QString ApiService::pathWord(const QString &operation) {
    static const QHash<QString, QString> words = {
#define ZESTIVA_API_WORD(name, word, base, kind) {QStringLiteral(#name), QStringLiteral(word)},
        ZESTIVA_API_OPERATIONS(ZESTIVA_API_WORD)
#undef ZESTIVA_API_WORD
    };
    return words.value(operation);
}

namespace {

#define ZESTIVA_API_CHANGES_READ false
#define ZESTIVA_API_CHANGES_WRITE true

const QHash<QString, bool> &operationChangesData() {
    static const QHash<QString, bool> changes = {
#define ZESTIVA_API_CHANGES(name, word, base, kind) {QStringLiteral(#name), ZESTIVA_API_CHANGES_##kind},
        ZESTIVA_API_OPERATIONS(ZESTIVA_API_CHANGES)
#undef ZESTIVA_API_CHANGES
    };
    return changes;
}

}  // namespace

bool ApiService::changesData(const QString &operation) { return operationChangesData().value(operation, true); }

QString ApiService::operationOfAddress(const QString &address) {
    static const QHash<QString, QString> operations = {
#define ZESTIVA_API_BY_WORD(name, word, base, kind) {QStringLiteral(word), QStringLiteral(#name)},
        ZESTIVA_API_OPERATIONS(ZESTIVA_API_BY_WORD)
#undef ZESTIVA_API_BY_WORD
    };
    const QString path = QUrl(address).path();
    return operations.value(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
}

bool ApiService::addressChangesData(const QString &address) {
    const QString operation = operationOfAddress(address);
    return operation.isEmpty() || changesData(operation);
}

}  // namespace zestiva
