/*
 * Stores account-wide settings as key and JSON text pairs in one table and merges some of them
 * into the user object sent at sign-in. createSettingsSchema() has to run first, since reading and
 * writing both need the table. Seeding goes through the same write function as other changes, so
 * seeded values are encoded the same way and read back with their JSON kind.
 */
#include "account_settings.h"

#include "context.h"
#include "request.h"
#include "store.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace standin {

void createSettingsSchema(Store &store) {
    store.exec(
        QStringLiteral("CREATE TABLE IF NOT EXISTS account_setting (key TEXT PRIMARY KEY, value TEXT NOT NULL)"));
}

// Undoes the one-element array that putAccountSetting() writes: the text [18] gives back the
// number 18. A key with no row gives JSON null, so callers cannot tell it from a stored null.
QJsonValue accountSetting(Store &store, const QString &key) {
    const QVariant v = store.scalar(QStringLiteral("SELECT value FROM account_setting WHERE key = ?"), {key});
    if (!v.isValid())
        return QJsonValue::Null;
    return QJsonDocument::fromJson(v.toString().toUtf8()).array().at(0);
}

// A QJsonDocument holds an array or an object, not a bare value, so the value is wrapped in an
// array: "gu" is stored as ["gu"]. Writing an existing key replaces its row.
void putAccountSetting(Store &store, const QString &key, const QJsonValue &value) {
    store.exec(QStringLiteral("INSERT OR REPLACE INTO account_setting (key, value) VALUES (?, ?)"),
               {key, QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact))});
}

void seedSettings(Store &store) {
    const QJsonObject values{
        // The account's third language.
        {"lancode", "gu"},
        {"language", QStringLiteral("ગુજરાતી")},
        {"othlang", "gu"},
        // Client versions and print settings.
        {"img_version", 1},
        {"page_line", 18},
        {"android", "1.0.0"},
        {"ios", "1.0.0"},
        {"windows", "1.0.0"},
        {"web", "1.0.0"},
        {"notes_eng", "Rates are per plate. Menu changes are accepted up to 48 hours before the event."},
        {"notes_hin", QStringLiteral("दरें प्रति प्लेट हैं। मेनू में बदलाव कार्यक्रम से 48 घंटे पहले तक स्वीकार किए जाते हैं।")},
        {"notes_oth", QStringLiteral("દર પ્રતિ પ્લેટ છે. મેનુમાં ફેરફાર કાર્યક્રમના 48 કલાક પહેલાં સુધી સ્વીકારવામાં આવે છે.")},
        {"cusnamecolor", "#7B1E1E"},
        {"cusdetailcolor", "#333333"},
        {"categorycolor", "#B8860B"},
        {"catitemcolor", "#000000"},
        {"notescolor", "#444444"},
        {"catdetailcolor", "#555555"},
        {"ingcolor", "#666666"},
        {"coverline", 1},
        {"showcover", 1},
        {"shownotes", 1},
        // About Us.
        {"about_title", "About Us"},
        {"about_content",
         "<p>Zestiva Caterers has served weddings, receptions and family functions since 2005.</p>"
         "<p>This is the demonstration account of the local stand-in service.</p>"},
        {"about_email", "contact@zestiva.example"},
        {"about_mobile", "9999999999"},
    };
    // Running this again resets the keys listed above to these values and leaves other keys alone.
    for (auto it = values.begin(); it != values.end(); ++it)
        putAccountSetting(store, it.key(), it.value());
}

QJsonObject signInProfile(const Context &ctx, qint64 userId) {
    Store &store = ctx.store();
    const auto row =
        store.row(QStringLiteral("SELECT id, email, name, role, photo, last_login, created_at, created_by, version"
                                 " FROM users WHERE id = ?"),
                  {userId});
    if (!row)
        throw ApiError(404, QStringLiteral("No such user."));
    QJsonObject user = *row;
    // The account's values go in first, because a later insert() overwrites the same key. With
    // "gu" for the account and "hi" for the user, lancode ends as "hi" while language and othlang
    // stay the account's.
    for (const char *key : {"lancode", "language", "othlang"})
        user.insert(QLatin1String(key), accountSetting(store, QLatin1String(key)));
    // A user's own language code (set on the users page) decides that user's interface language.
    const QString own = store.scalar(QStringLiteral("SELECT lancode FROM users WHERE id = ?"), {userId}).toString();
    // A NULL or empty code in the user's row leaves the account's lancode in place.
    if (!own.isEmpty())
        user.insert(QStringLiteral("lancode"), own);
    user.insert(QStringLiteral("baseurl"), ctx.apiBase());
    return user;
}

}  // namespace standin
