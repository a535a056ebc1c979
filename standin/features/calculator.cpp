// The cost data of one event for the cost calculator (`getcostdata`): the dishes of the event's
// menu with their dish price, other price, cost basis and the event's booked dish count; every
// enabled cost head (`isdisable` 1 marks an enabled record), each starting at the amount 0; and
// one row of labour rates, taking for each kind the account's default agency of that kind, else
// the first enabled agency.

#include "account_settings.h"
#include "context.h"
#include "features/feature.h"
#include "features/field_reading.h"
#include "router.h"
#include "store.h"

#include <QJsonArray>

namespace standin {

namespace {

// The calculator's kind key and the agency table's column of that kind.
struct LabourKind {
    const char *key;
    const char *column;
};
const LabourKind kCalculatorKinds[] = {
    {"wiping", "wiping"},         {"waiter", "waiter"},        {"mt", "mt"},
    {"proboys", "proboys"},       {"progirls", "progirls"},    {"procouple", "procouple"},
    {"localstaff", "localstaff"}, {"kitchen", "kitchenstaff"}, {"ghati", "ghati"},
    {"loading", "loading"}};

QJsonObject agencyOf(Store &store, const char *kind) {
    const QJsonValue chosen = accountSetting(store, QStringLiteral("labour_") + QLatin1String(kind));
    const QString id = chosen.isDouble() ? QString::number(chosen.toInteger()) : chosen.toString().trimmed();
    const QString select = QStringLiteral("SELECT * FROM labour WHERE deleted_at IS NULL AND isdisable = 1");
    if (!id.isEmpty()) {
        const QJsonArray rows = store.rows(select + QStringLiteral(" AND id = ?"), {id.toLongLong()});
        if (!rows.isEmpty())
            return rows.first().toObject();
    }
    const QJsonArray first = store.rows(select + QStringLiteral(" ORDER BY sort, id LIMIT 1"));
    return first.isEmpty() ? QJsonObject() : first.first().toObject();
}

Reply costData(Request &req) {
    const qint64 id = requireWholeNumber(req, QStringLiteral("event_id"));
    Store &store = req.ctx().store();
    const QVariant dishes =
        store.scalar(QStringLiteral("SELECT e.booked_dish FROM eventlist e JOIN customer c ON c.id = e.customerid"
                                    " WHERE e.id = ? AND e.deleted_at IS NULL AND c.deleted_at IS NULL"),
                     {id});
    if (!dishes.isValid())
        throw ApiError(404, QStringLiteral("No event has the id %1.").arg(id));
    const QJsonArray items = store.rows(
        QStringLiteral("SELECT i.id, i.name_eng, i.name_hin, i.name_oth, i.costby, i.price, i.otherprice,"
                       " ? AS booked_dish"
                       " FROM eventmenu m JOIN item i ON i.id = m.itemid JOIN category c ON c.id = i.category"
                       " WHERE m.eventid = ? AND m.deleted_at IS NULL"
                       " ORDER BY c.sort, c.id, m.sort, m.id"),
        {dishes.toLongLong(), id});
    const QJsonArray heads =
        store.rows(QStringLiteral("SELECT id, cat_eng, cat_hin, cat_oth AS cat_guj, 0 AS booked_dish FROM costmaster"
                                  " WHERE deleted_at IS NULL AND isdisable = 1 ORDER BY sort, id"));
    QJsonObject rates;
    for (const LabourKind &k : kCalculatorKinds) {
        const QJsonObject agency = agencyOf(store, k.key);
        const QString key = QLatin1String(k.key);
        rates.insert(key + QStringLiteral("_price"),
                     agency.value(QLatin1String(k.column) + QStringLiteral("price")).toDouble());
        for (const char *lang : {"eng", "hin", "oth"})
            rates.insert(key + QLatin1Char('_') + QLatin1String(lang),
                         agency.value(QStringLiteral("name_") + QLatin1String(lang)));
    }
    return Reply::json({{"status", true}, {"items", items}, {"cost_master", heads}, {"labour", QJsonArray{rates}}});
}

}  // namespace

Feature calculatorFeature() {
    return {QStringLiteral("calculator"), {}, {}, {}, [](Router &r) {
                r.post(QStringLiteral("getcostdata"), Auth::Bearer, costData);
            }};
}

}  // namespace standin
