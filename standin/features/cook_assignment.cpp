// The cook of each dish of an event's menu: `updatecooklist` takes the whole menu as the cook list
// shows it ({`menulist`: [{`catid`, `items`: [{`itemid`, `menuid`, `cook`, `withmaterial`}]}]}) and
// writes each menu row's cook agency and with-material flag. A category without items (null) is
// passed over; every menu row named must be live and every cook a live cook agency.

#include "accounts.h"
#include "context.h"
#include "features/feature.h"
#include "features/field_reading.h"
#include "features/sample_records.h"
#include "router.h"
#include "numbers.h"
#include "store.h"

#include <QJsonArray>
#include <QJsonObject>

namespace standin {

namespace {

// The whole number under `key` of an entry; nullopt when it is left out (missing, null, blank or
// "null"), a refusal naming the field when it is something else.
std::optional<qint64> wholeOf(const QJsonObject &entry, const QString &key) {
    const QJsonValue v = entry.value(key);
    if (v.isUndefined() || v.isNull() ||
        (v.isString() && (v.toString().trimmed().isEmpty() || v.toString().trimmed() == QLatin1String("null"))))
        return std::nullopt;
    const std::optional<qint64> n = readWhole(v);
    if (!n)
        throw invalidField(QStringLiteral("The field %1 of an item must be a whole number.").arg(key));
    return n;
}

Reply updateCookList(Request &req) {
    const QJsonValue list = req.fields().value(QStringLiteral("menulist"));
    if (!list.isArray())
        throw missingField(QStringLiteral("menulist"));
    qsizetype entries = list.toArray().size();
    for (const QJsonValue &entry : list.toArray())
        entries += entry.toObject().value(QStringLiteral("items")).toArray().size();
    checkListEntries(QStringLiteral("menulist"), entries);
    Store &store = req.ctx().store();
    const QString now = nowText();
    int changed = 0;
    for (const QJsonValue &entry : list.toArray()) {
        const QJsonValue items = entry.toObject().value(QStringLiteral("items"));
        if (!items.isArray())
            continue;
        for (const QJsonValue &iv : items.toArray()) {
            const QJsonObject item = iv.toObject();
            const auto menuId = wholeOf(item, QStringLiteral("menuid"));
            if (!menuId)
                throw invalidField(QStringLiteral("Every item needs its menuid."));
            if (!store.scalar(QStringLiteral("SELECT id FROM eventmenu WHERE id = ? AND deleted_at IS NULL"), {*menuId})
                     .isValid())
                throw ApiError(404, QStringLiteral("No menu item has the id %1.").arg(*menuId));
            const auto cook = wholeOf(item, QStringLiteral("cook"));
            QVariant cookId;
            if (cook && *cook != 0) {
                if (!store.scalar(QStringLiteral("SELECT id FROM cook WHERE id = ? AND deleted_at IS NULL"), {*cook})
                         .isValid())
                    throw invalidField(QStringLiteral("No cook agency has the id %1.").arg(*cook));
                cookId = *cook;
            }
            const qint64 withMaterial = wholeOf(item, QStringLiteral("withmaterial")).value_or(0) == 1 ? 1 : 0;
            store.exec(QStringLiteral("UPDATE eventmenu SET cook = ?, withmaterial = ?, updated_at = ?, updated_by = ?"
                                      " WHERE id = ?"),
                       {cookId, withMaterial, now, req.user().id, *menuId});
            ++changed;
        }
    }
    return Reply::json({{"status", true}, {"message", QStringLiteral("%1 dish(es) updated.").arg(changed)}});
}

}  // namespace

Feature cookAssignmentFeature() {
    return {QStringLiteral("cook-assignment"), {}, {}, {}, [](Router &r) {
                r.post(QStringLiteral("updatecooklist"), Auth::Bearer, updateCookList);
            }};
}

}  // namespace standin
