// The account's settings as the settings page keeps them (`getallcaterersettings`,
// `updatecaterersettings`): the default labour agency of each labour kind and the document
// settings that the dashboard hands to every signed-in user (colours, notes, the cover and notes
// pages). Everyone signed in reads them; only an administrator writes them.

#include "account_settings.h"
#include "context.h"
#include "features/feature.h"
#include "features/field_reading.h"
#include "router.h"
#include "store.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace standin {

namespace {

const char *const kLabourKinds[] = {"waiter",    "wiping",     "mt",      "proboys", "progirls",
                                    "procouple", "localstaff", "kitchen", "ghati",   "loading"};
const char *const kColourKeys[] = {"cusnamecolor", "cusdetailcolor", "categorycolor", "catitemcolor",
                                   "notescolor",   "catdetailcolor", "ingcolor"};
const char *const kNotesKeys[] = {"notes_eng", "notes_hin", "notes_oth"};

QString labourKey(const char *kind) { return QStringLiteral("labour_") + QLatin1String(kind); }

QJsonObject labourRow(Store &store) {
    QJsonObject row;
    for (const char *kind : kLabourKinds) {
        const QJsonValue v = accountSetting(store, labourKey(kind));
        row.insert(QLatin1String(kind), v.isNull() ? QJsonValue(QString()) : v);
    }
    return row;
}

QJsonObject documentSettings(Store &store) {
    QJsonObject out;
    for (const char *key : kColourKeys)
        out.insert(QLatin1String(key), accountSetting(store, QLatin1String(key)));
    for (const char *key : kNotesKeys)
        out.insert(QLatin1String(key), accountSetting(store, QLatin1String(key)));
    for (const char *key : {"coverline", "notesline", "showcover", "shownotes"})
        out.insert(QLatin1String(key), accountSetting(store, QLatin1String(key)));
    return out;
}

Reply getSettings(Request &req) {
    Store &store = req.ctx().store();
    return Reply::json(
        {{"status", true}, {"labour", QJsonArray{labourRow(store)}}, {"settings", documentSettings(store)}});
}

qint64 wholeNumberWithin(const QString &key, const QString &text, qint64 low, qint64 high) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok || n < low || n > high)
        throw ApiError(
            422, QStringLiteral("The field %1 must be a whole number from %2 to %3.").arg(key).arg(low).arg(high));
    return n;
}

// Writes the members the body carries, each checked; a body may carry the labour defaults, the
// document settings or both. The whole request is refused when one member is wrong (a list or an
// object where one value belongs too: nothing is left unwritten behind a "Settings updated.").
Reply updateSettings(Request &req) {
    req.requireOwnUserId(QStringLiteral("userid"));
    Store &store = req.ctx().store();
    static const QRegularExpression idPattern(QStringLiteral("^\\d{1,18}$"));
    static const QRegularExpression colourPattern(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    QList<QPair<QString, QJsonValue>> writes;
    for (const char *kind : kLabourKinds) {
        const auto text = bodyText(req, QLatin1String(kind));
        if (!text)
            continue;
        const QString value = text->trimmed();
        if (!value.isEmpty() && !idPattern.match(value).hasMatch())
            throw ApiError(
                422, QStringLiteral("The field %1 must name a labour agency by its id.").arg(QLatin1String(kind)));
        writes.append({labourKey(kind), value});
    }
    for (const char *key : kColourKeys) {
        if (const auto text = bodyText(req, QLatin1String(key))) {
            if (!colourPattern.match(text->trimmed()).hasMatch())
                throw ApiError(
                    422, QStringLiteral("The field %1 must be a colour written #RRGGBB.").arg(QLatin1String(key)));
            writes.append({QLatin1String(key), text->trimmed()});
        }
    }
    for (const char *key : kNotesKeys) {
        if (const auto text = bodyText(req, QLatin1String(key)))
            writes.append({QLatin1String(key), *text});
    }
    for (const char *key : {"coverline", "notesline"}) {
        if (const auto text = bodyText(req, QLatin1String(key)))
            writes.append({QLatin1String(key), wholeNumberWithin(QLatin1String(key), *text, 0, 40)});
    }
    for (const char *key : {"showcover", "shownotes"}) {
        if (const auto text = bodyText(req, QLatin1String(key)))
            writes.append({QLatin1String(key), wholeNumberWithin(QLatin1String(key), *text, 0, 1)});
    }
    for (const auto &[key, value] : writes)
        putAccountSetting(store, key, value);
    return Reply::json({{"status", true}, {"message", "Settings updated."}});
}

}  // namespace

Feature caterersettingsFeature() {
    return {QStringLiteral("caterer-settings"), {}, {}, {}, [](Router &r) {
                r.post(QStringLiteral("getallcaterersettings"), Auth::Bearer, getSettings);
                r.post(QStringLiteral("updatecaterersettings"), Auth::Bearer, updateSettings);
            }};
}

}  // namespace standin
