/*
 * Works out how much of each grocery item a list needs and builds one JSON line per item. The
 * database does the heavy multiplication and summing, leaving one row per item and unit pair.
 * Those rows are converted with `unitFactor` and merged into totals by item id. A second query
 * then supplies names, prices and the output order, and only items with a total are kept. The code
 * only reads from the store, so the result reflects the data at the time of the call.
 */
#include "features/grocery_calc.h"

#include "store.h"

#include <QHash>
#include <QJsonObject>
#include <cmath>

namespace standin {

// Names are compared trimmed and in lower case, so " Gram" matches "gram". Two missing units both
// arrive as empty strings and count as equal, giving 1.
double unitFactor(const QString &from, const QString &to) {
    const QString a = from.trimmed().toLower();
    const QString b = to.trimmed().toLower();
    if (a == b)
        return 1;
    if ((a == QLatin1String("gram") && b == QLatin1String("kilogram")) ||
        (a == QLatin1String("millilitre") && b == QLatin1String("litre")))
        return 0.001;
    if ((a == QLatin1String("kilogram") && b == QLatin1String("gram")) ||
        (a == QLatin1String("litre") && b == QLatin1String("millilitre")))
        return 1000;
    return 1;
}

// The answer is an empty array when the list has no live row, when no recipe row matches its
// ticked events, or when every total rounds to 0.
QJsonArray computeGroceryItems(Store &store, qint64 listId) {
    const QVariant customer =
        store.scalar(QStringLiteral("SELECT cusid FROM glist WHERE id = ? AND deleted_at IS NULL"), {listId});
    // The sums query filters `glistevent` but never looks at `glist`, so this check is what keeps
    // a deleted list from producing lines.
    if (!customer.isValid())
        return {};
    // Every (event, dish, recipe row) of the ticked events, with the dish count and the category's
    // percentage, summed in the store by grocery item and the pair of units (its recipe's and its
    // own): the parts of a full list (a customer's events, each with its dishes, each with its
    // recipe rows) are millions, which a list of them in memory would hold at once.
    const QJsonArray sums = store.rows(
        QStringLiteral(
            "SELECT r.catitem AS gitem, ru.unit_eng AS recipe_unit, iu.unit_eng AS item_unit,"
            " SUM(r.qty * CASE WHEN e.final_dish > 0 THEN e.final_dish ELSE e.booked_dish END"
            " * COALESCE(gc.catper, 100)) AS amount"
            " FROM glistevent le"
            " JOIN eventlist e ON e.id = le.evtid AND e.deleted_at IS NULL"
            " JOIN eventmenu m ON m.eventid = e.id AND m.deleted_at IS NULL"
            " JOIN recipe r ON r.itemcode = m.itemid AND r.deleted_at IS NULL"
            " JOIN gitem g ON g.id = r.catitem AND g.deleted_at IS NULL"
            " LEFT JOIN glistcat gc ON gc.glistid = le.glistid AND gc.evtid = le.evtid AND gc.catid = g.category"
            "   AND gc.deleted_at IS NULL"
            " LEFT JOIN unit ru ON ru.id = r.unit"
            " LEFT JOIN unit iu ON iu.id = g.unit"
            " WHERE le.glistid = ? AND le.isselected = 1 AND le.deleted_at IS NULL"
            " GROUP BY r.catitem, ru.unit_eng, iu.unit_eng"),
        {listId});
    // One item can come back in several rows, one per recipe unit. For an item kept in kilograms,
    // a row worth 500 grams and one worth 2 kilograms add up to 2.5.
    QHash<qint64, double> totals;
    for (const QJsonValue &v : sums) {
        const QJsonObject p = v.toObject();
        // The quantity of a recipe row is for 100 dishes; the percentage is of 100.
        const double factor = unitFactor(p.value(QStringLiteral("recipe_unit")).toString(),
                                         p.value(QStringLiteral("item_unit")).toString());
        // Example: 500 grams per 100 dishes, 200 dishes and 50 percent give an `amount` of
        // 5,000,000; the two divisions make it 500, and the factor 0.001 makes it 0.5 kilograms.
        totals[p.value(QStringLiteral("gitem")).toInteger()] +=
            p.value(QStringLiteral("amount")).toDouble() / 100.0 / 100.0 * factor;
    }
    if (totals.isEmpty())
        return {};
    // The hash has no order, so the order of the answer comes from this query. `c.id` keeps
    // categories with the same `sort` from mixing. Disabled items are not filtered out, as a
    // recipe may still need them.
    const QJsonArray items = store.rows(QStringLiteral(
        "SELECT g.id AS gitem_id, g.name_eng, g.name_hin, g.name_oth, COALESCE(g.price, 0) AS price, g.defaultadd,"
        " g.isdisable, g.category, COALESCE(g.unit, 0) AS unit,"
        " COALESCE(u.unit_eng, '') AS unit_eng, COALESCE(u.unit_hin, '') AS unit_hin,"
        " COALESCE(u.unit_oth, '') AS unit_oth,"
        " c.cat_eng, c.cat_hin, c.cat_oth, c.sort AS sort"
        " FROM gitem g JOIN gcategory c ON c.id = g.category"
        " LEFT JOIN unit u ON u.id = g.unit"
        " WHERE g.deleted_at IS NULL ORDER BY c.sort, c.id, lower(g.name_eng), g.id"));
    // If no customer row is found, the lookups below yield undefined values, and inserting those
    // leaves the `customer_*` keys out of the line.
    const QJsonObject names =
        store.row(QStringLiteral("SELECT id, name_eng, name_hin, name_oth FROM customer WHERE id = ?"), {customer})
            .value_or(QJsonObject());
    QJsonArray out;
    for (const QJsonValue &v : items) {
        QJsonObject item = v.toObject();
        const qint64 id = item.value(QStringLiteral("gitem_id")).toInteger();
        const auto found = totals.constFind(id);
        if (found == totals.constEnd())
            continue;
        const double qty = std::round(*found * 1000.0) / 1000.0;
        // Tested after rounding, so a total of 0.0004 becomes 0 and is dropped, while 0.0006 is
        // listed as 0.001.
        if (qty <= 0)
            continue;
        item.insert(QStringLiteral("price"), item.value(QStringLiteral("price")).toDouble());
        // A default `QJsonValue` is null, not undefined, so the key stays in the line with a null
        // value.
        item.insert(QStringLiteral("grocery_item_id"), QJsonValue());
        item.insert(QStringLiteral("listid"), listId);
        item.insert(QStringLiteral("cusid"), customer.toLongLong());
        item.insert(QStringLiteral("gcat"), item.value(QStringLiteral("category")));
        item.insert(QStringLiteral("gunit"), item.value(QStringLiteral("unit")));
        item.insert(QStringLiteral("gqty"), qty);
        for (const char *k : {"deleted_at", "deleted_by", "created_at", "created_by"})
            item.insert(QLatin1String(k), QJsonValue());
        item.insert(QStringLiteral("customerid"), customer.toLongLong());
        item.insert(QStringLiteral("customer_english"), names.value(QStringLiteral("name_eng")));
        item.insert(QStringLiteral("customer_hindi"), names.value(QStringLiteral("name_hin")));
        item.insert(QStringLiteral("customer_other"), names.value(QStringLiteral("name_oth")));
        out.append(item);
    }
    return out;
}

}  // namespace standin
