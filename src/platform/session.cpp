/*
 * Reads the signed-in account from the store on each call and turns it into roles, texts and the
 * choice of name field. The name functions build on one another: the interface language and the
 * stored third language pick a field, the field gives a key suffix, and the key is looked up in
 * the record. A change of language or account therefore shows at the next call, but a key kept by
 * a caller stays as it was.
 */
#include "platform/session.h"

#include "platform/store.h"
#include "platform/translator.h"

namespace zestiva {

// The match is exact and case-sensitive: "Admin" gives none, as does an empty text.
Role Session::parseRole(const QString &text) {
    if (text == QLatin1String("admin"))
        return Role::admin;
    if (text == QLatin1String("manager"))
        return Role::manager;
    if (text == QLatin1String("staff"))
        return Role::staff;
    return Role::none;
}

Role Session::role() {
    // Only a stored text names a role; a number that happens to read as a role name does not.
    const QJsonValue v = storage().read(QStringLiteral("role"));
    return v.isString() ? parseRole(v.toString()) : Role::none;
}

QString Session::roleName(Role role) {
    switch (role) {
    case Role::admin:
        return QStringLiteral("admin");
    case Role::manager:
        return QStringLiteral("manager");
    case Role::staff:
        return QStringLiteral("staff");
    case Role::none:
        break;
    }
    return {};
}

QString Session::userId(const QString &fallback) { return storedText("userid", fallback); }
QJsonValue Session::userIdValue() {
    const QJsonValue v = storage().read(QStringLiteral("userid"));
    // An undefined value put into a QJsonObject removes its key, so null is given instead and the
    // key stays in the body.
    return v.isUndefined() ? QJsonValue() : v;
}
QString Session::language(const QString &fallback) { return storedText("language", fallback); }
QString Session::thirdLanguage() { return storedText("lancode"); }
QString Session::otherLocaleLanguage(const QString &fallback) { return storedText("othlang", fallback); }
QString Session::userName() { return storedText("name"); }
QString Session::authToken() { return storedText("authToken"); }
QString Session::baseUrl() { return storedText("baseurl"); }
QString Session::imageUrl() { return storedText("imageUrl"); }
QString Session::userImage() { return storedText("userImage"); }
QString Session::fontFamily() { return storedText("fontfamily"); }
QString Session::fontFamilyUrl() { return storedText("fontfamilyUrl"); }
QString Session::middleImage() { return storedText("middleimage"); }
QString Session::coverImage() { return storedText("coverimage"); }
QString Session::aboutContent() { return storedText("aboutcontent"); }
QString Session::aboutMobile() { return storedText("aboutmobile"); }
QString Session::aboutEmail() { return storedText("aboutemail"); }
QString Session::aboutWebsite() { return storedText("aboutwebsite"); }

NameField Session::nameField() {
    QString code = Translator::instance().languageCode();
    // With this default the code is never empty below, so an empty third language cannot match it.
    if (code.isEmpty())
        code = QStringLiteral("en");
    if (code == QLatin1String("en"))
        return NameField::eng;
    if (code == QLatin1String("hi"))
        return NameField::hin;
    // Tested after the two fixed codes, so an account whose third language is "hi" still reads the
    // Hindi field.
    if (code == thirdLanguage())
        return NameField::oth;
    return NameField::eng;
}

bool Session::isNameLanguage() {
    const QString code = Translator::instance().languageCode();
    // Accepts the codes nameField() maps on purpose, not by its last fallback; a language added
    // there must be added here too.
    return code.isEmpty() || code == QLatin1String("en") || code == QLatin1String("hi") || code == thirdLanguage();
}

// With the interface in "hi", the prefix "item" gives "item_hin".
QString Session::shownNameKey(const QString &prefix) {
    const char *suffix = "_eng";
    switch (nameField()) {
    case NameField::hin:
        suffix = "_hin";
        break;
    case NameField::oth:
        suffix = "_oth";
        break;
    case NameField::eng:
        break;
    }
    return prefix + QLatin1String(suffix);
}

QString Session::nameIn(const QJsonObject &record, const QString &key, const QString &missing) {
    const QJsonValue v = record.value(key);
    // An empty text counts as present and is returned as it is; only an absent or non-text value
    // gives `missing`.
    return v.isString() ? v.toString() : missing;
}

QString Session::shownName(const QJsonObject &record, const QString &prefix, const QString &missing) {
    return nameIn(record, shownNameKey(prefix), missing);
}

}  // namespace zestiva
