// Reports: the answers of the report operations, read from the records the other areas keep, so
// a report agrees with what the screens show.
//
//   eventreport           the events of a date range (both ends inclusive, by day)
//   cookEvents            the events of a range whose menu has dishes of one cook agency, with
//                         those dishes
//   getlaboursummary      one labour agency's staffing per event of a range, summed per labour kind
//   getitemswithrecipe    the items that have a recipe, with its lines
//   recepinotaddedreport  the items without a recipe
//
// A report over a range answers at most kMostReadBytes: a longer one is refused (422) before
// its rows are read.
//
// The recipes live in the grocery area's tables (`recipe`, `gitem`); while a data folder has none,
// no item has a recipe.

#include "context.h"
#include "features/feature.h"
#include "features/field_reading.h"
#include "list_mosts.h"
#include "router.h"
#include "store.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>

namespace standin {

namespace {

struct Range {
    QString from;  // "yyyy-MM-dd"
    QString to;
};

Range rangeOf(const Request &req) {
    Range r;
    for (const auto &[key, out] :
         {std::pair{QStringLiteral("start_date"), &r.from}, std::pair{QStringLiteral("end_date"), &r.to}}) {
        const auto text = bodyText(req, key);
        if (!text)
            throw missingField(key);
        *out = dayValue(key, *text).toString(QStringLiteral("yyyy-MM-dd"));
    }
    return r;
}

// What a report would answer is measured in the store before its rows are read (each text's
// bytes twice over, for the escapes of the answer, and a share for each row's keys and numbers),
// and a report that would pass kMostReadBytes is refused, so that a report over a range of many
// full days neither reads without bound nor answers what the application cannot read.

QString textBytes(std::initializer_list<const char *> columns) { return answerTextBytes(columns); }

// Refuses the report with 422 when `sizeSql` (one number: the bytes the report would answer)
// passes kMostReadBytes.
void holdReportToItsMost(Store &store, const Range &range, const QString &sizeSql, const QVariantList &binds) {
    if (!passesMostReadBytes(store, sizeSql, binds))
        return;
    const auto shown = [](const QString &day) {
        return QDate::fromString(day, QStringLiteral("yyyy-MM-dd")).toString(QStringLiteral("dd-MM-yyyy"));
    };
    throw ApiError(422,
                   QStringLiteral("The report from %1 to %2 holds too much for one answer: choose a shorter range.")
                       .arg(shown(range.from), shown(range.to)));
}

const QString kLiveEvents = QStringLiteral(
    " FROM eventlist e JOIN customer c ON c.id = e.customerid LEFT JOIN event n ON n.id = e.event"
    " WHERE e.deleted_at IS NULL AND c.deleted_at IS NULL AND e.event_date BETWEEN ? AND ?");

// The bytes of an event's texts in a report: its venue, its customer's and its name's.
const QString kEventTextBytes = textBytes(
    {"e.venue", "c.name_eng", "c.name_hin", "c.name_oth", "c.contact", "n.name_eng", "n.name_hin", "n.name_oth"});

Reply eventReport(Request &req) {
    const Range range = rangeOf(req);
    holdReportToItsMost(
        req.ctx().store(), range,
        QStringLiteral("SELECT COALESCE(SUM(600 + ") + kEventTextBytes + QStringLiteral("), 0)") + kLiveEvents,
        {range.from, range.to});
    const QJsonArray rows = req.ctx().store().rows(
        QStringLiteral("SELECT e.id AS eventid, e.event_date, e.event_time, n.name_eng AS event_name_eng,"
                       " n.name_hin AS event_name_hin, n.name_oth AS event_name_oth,"
                       " c.name_eng AS customer_name_eng, c.name_hin AS customer_name_hin,"
                       " c.name_oth AS customer_name_oth, c.contact, e.venue, e.booked_dish, e.final_dish,"
                       " e.menu_confirm, e.event_confirm") +
            kLiveEvents + QStringLiteral(" ORDER BY e.event_date, e.event_time, e.id"),
        {range.from, range.to});
    return Reply::json({{"status", true}, {"data", rows}});
}

Reply cookEvents(Request &req) {
    const Range range = rangeOf(req);
    const auto cookText = bodyText(req, QStringLiteral("cook"));
    if (!cookText)
        throw missingField(QStringLiteral("cook"));
    QJsonArray data;
    if (!cookText->trimmed().isEmpty()) {
        const qint64 cook = wholeNumber(QStringLiteral("cook"), *cookText);
        Store &store = req.ctx().store();
        // The events that have dishes of the cook, and those dishes.
        holdReportToItsMost(
            store, range,
            QStringLiteral("SELECT COALESCE(SUM(600 + ") + kEventTextBytes +
                QStringLiteral(" + (SELECT COALESCE(SUM(100 + ") +
                textBytes({"i.name_eng", "i.name_hin", "i.name_oth"}) +
                QStringLiteral("), 0) FROM eventmenu m JOIN item i ON i.id = m.itemid WHERE m.eventid = e.id"
                               " AND m.cook = ? AND m.deleted_at IS NULL)), 0)") +
                kLiveEvents +
                QStringLiteral(" AND EXISTS (SELECT 1 FROM eventmenu m WHERE m.eventid = e.id AND m.cook = ?"
                               " AND m.deleted_at IS NULL)"),
            {cook, range.from, range.to, cook});
        const QJsonArray events = store.rows(
            QStringLiteral("SELECT e.id AS eventid, e.event_date, e.event_time, n.name_eng AS event_name_eng,"
                           " n.name_hin AS event_name_hin, n.name_oth AS event_name_oth,"
                           " c.name_eng AS customer_name_eng, c.name_hin AS customer_name_hin,"
                           " c.name_oth AS customer_name_oth, e.booked_dish, e.venue") +
                kLiveEvents +
                QStringLiteral(" AND EXISTS (SELECT 1 FROM eventmenu m WHERE m.eventid = e.id AND m.cook = ?"
                               " AND m.deleted_at IS NULL) ORDER BY e.event_date, e.event_time, e.id"),
            {range.from, range.to, cook});
        for (const QJsonValue &v : events) {
            QJsonObject event = v.toObject();
            event.insert(QStringLiteral("menu_items"),
                         store.rows(QStringLiteral("SELECT i.name_eng, i.name_hin, i.name_oth FROM eventmenu m"
                                                   " JOIN item i ON i.id = m.itemid WHERE m.eventid = ? AND m.cook = ?"
                                                   " AND m.deleted_at IS NULL ORDER BY m.sort, m.id"),
                                    {event.value(QStringLiteral("eventid")).toInteger(), cook}));
            data.append(event);
        }
    }
    return Reply::json({{"status", true}, {"data", data}});
}

// The labour kinds and the key prefix of their columns in the summary.
const std::pair<const char *, const char *> kReportKinds[] = {
    {"waiter", "Waiter"},       {"wiping", "Wiping"},         {"mt", "Mt"},
    {"ghati", "Ghati"},         {"proboys", "ProBoys"},       {"progirls", "ProGirls"},
    {"procouple", "ProCouple"}, {"localstaff", "LocalStaff"}, {"kitchen", "Kitchen"},
    {"loading", "Loading"},
};

Reply labourSummary(Request &req) {
    const Range range = rangeOf(req);
    const auto labourText = bodyText(req, QStringLiteral("labourid"));
    if (!labourText)
        throw missingField(QStringLiteral("labourid"));
    QJsonArray data;
    if (!labourText->trimmed().isEmpty()) {
        const qint64 labour = wholeNumber(QStringLiteral("labourid"), *labourText);
        // One row per event the agency staffs in the range: its venue and twenty sums.
        holdReportToItsMost(
            req.ctx().store(), range,
            QStringLiteral("SELECT COALESCE(SUM(1000 + ") + textBytes({"e.venue"}) +
                QStringLiteral("), 0) FROM eventlist e JOIN customer c ON c.id = e.customerid"
                               " WHERE e.deleted_at IS NULL AND c.deleted_at IS NULL AND EXISTS (SELECT 1"
                               " FROM eventlabour l WHERE l.eventid = e.id AND l.deleted_at IS NULL"
                               " AND l.labourid = ? AND substr(l.evtdate, 1, 10) BETWEEN ? AND ?)"),
            {labour, range.from, range.to});
        QString sums;
        for (const auto &[kind, prefix] : kReportKinds)
            sums += QStringLiteral(
                        ", SUM(CASE WHEN lower(l.labourtype) = '%1' THEN l.qty ELSE 0 END) AS %2_Qty,"
                        " SUM(CASE WHEN lower(l.labourtype) = '%1' THEN l.pqty ELSE 0 END) AS %2_PQty")
                        .arg(QLatin1String(kind), QLatin1String(prefix));
        data = req.ctx().store().rows(
            QStringLiteral("SELECT l.eventid, MIN(l.evtdate) AS evtdate, MIN(l.time) AS time, e.venue") + sums +
                QStringLiteral(" FROM eventlabour l JOIN eventlist e ON e.id = l.eventid"
                               " JOIN customer c ON c.id = e.customerid"
                               " WHERE l.deleted_at IS NULL AND e.deleted_at IS NULL AND c.deleted_at IS NULL"
                               " AND l.labourid = ? AND substr(l.evtdate, 1, 10) BETWEEN ? AND ?"
                               " GROUP BY l.eventid ORDER BY MIN(l.evtdate), MIN(l.time), l.eventid"),
            {labour, range.from, range.to});
    }
    return Reply::json({{"status", true}, {"data", data}});
}

bool hasRecipeTables(Store &store) {
    return store
               .scalar(QStringLiteral(
                   "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name IN ('recipe', 'gitem')"))
               .toInt() == 2;
}

const QString kLiveRecipe = QStringLiteral(
    "SELECT 1 FROM recipe r JOIN gitem g ON g.id = r.catitem WHERE r.itemcode = i.id AND r.deleted_at IS NULL"
    " AND g.deleted_at IS NULL");

const QString kLiveItems = QStringLiteral(
    " FROM item i JOIN category c ON c.id = i.category WHERE i.deleted_at IS NULL AND c.deleted_at IS NULL");

const QString kItemColumns =
    QStringLiteral("SELECT i.id, i.name_eng, i.name_hin, i.name_oth, c.cat_eng, c.cat_hin, c.cat_oth") + kLiveItems;

// The items with a recipe are measured before they are read (each item's names and its
// category's, each recipe line's grocery item and unit), and refused past kMostReadBytes.
void holdItemsWithRecipeToTheirMost(Store &store) {
    const QString size =
        QStringLiteral("SELECT (SELECT COALESCE(SUM(400 + ") +
        textBytes({"i.name_eng", "i.name_hin", "i.name_oth", "c.cat_eng", "c.cat_hin", "c.cat_oth"}) +
        QStringLiteral("), 0)") + kLiveItems + QStringLiteral(" AND EXISTS (") + kLiveRecipe +
        QStringLiteral(")) + (SELECT COALESCE(SUM(300 + ") +
        textBytes({"g.name_eng", "g.name_hin", "g.name_oth", "u.unit_eng", "u.unit_hin", "u.unit_oth"}) +
        QStringLiteral(
            "), 0) FROM recipe r JOIN gitem g ON g.id = r.catitem JOIN item i ON i.id = r.itemcode"
            " JOIN category c ON c.id = i.category LEFT JOIN unit u ON u.id = r.unit"
            " WHERE r.deleted_at IS NULL AND g.deleted_at IS NULL AND i.deleted_at IS NULL"
            " AND c.deleted_at IS NULL)");
    if (!passesMostReadBytes(store, size))
        return;
    const qint64 items = store
                             .scalar(QStringLiteral("SELECT COUNT(*)") + kLiveItems + QStringLiteral(" AND EXISTS (") +
                                     kLiveRecipe + QLatin1Char(')'))
                             .toLongLong();
    throw ApiError(422, QStringLiteral("The recipes of the %1 items that have one hold too much for one answer: open"
                                       " the recipe of each item on its own.")
                            .arg(items));
}

Reply itemsWithRecipe(Request &req) {
    Store &store = req.ctx().store();
    QJsonArray data;
    if (hasRecipeTables(store)) {
        holdItemsWithRecipeToTheirMost(store);
        const QJsonArray items = store.rows(kItemColumns + QStringLiteral(" AND EXISTS (") + kLiveRecipe +
                                            QStringLiteral(") ORDER BY c.sort, c.id, i.sort, i.id"));
        for (const QJsonValue &v : items) {
            QJsonObject item = v.toObject();
            item.insert(
                QStringLiteral("recipes"),
                store.rows(QStringLiteral("SELECT r.id, g.name_eng AS gitem_name_eng, g.name_hin AS gitem_name_hin,"
                                          " g.name_oth AS gitem_name_oth, r.qty, u.unit_eng, u.unit_hin, u.unit_oth"
                                          " FROM recipe r JOIN gitem g ON g.id = r.catitem"
                                          " LEFT JOIN unit u ON u.id = r.unit WHERE r.itemcode = ?"
                                          " AND r.deleted_at IS NULL AND g.deleted_at IS NULL ORDER BY r.id"),
                           {item.value(QStringLiteral("id")).toInteger()}));
            data.append(item);
        }
    }
    return Reply::json({{"status", true}, {"data", data}});
}

Reply itemsWithoutRecipe(Request &req) {
    Store &store = req.ctx().store();
    const QString without =
        hasRecipeTables(store) ? QStringLiteral(" AND NOT EXISTS (") + kLiveRecipe + QLatin1Char(')') : QString();
    const QJsonArray data = store.rows(kItemColumns + without + QStringLiteral(" ORDER BY c.sort, c.id, i.sort, i.id"));
    return Reply::json({{"status", true}, {"data", data}});
}

}  // namespace

Feature reportsFeature() {
    return {QStringLiteral("reports"), {}, {}, {}, [](Router &r) {
                r.post(QStringLiteral("eventreport"), Auth::Bearer, eventReport);
                r.post(QStringLiteral("cookEvents"), Auth::Bearer, cookEvents);
                r.post(QStringLiteral("getlaboursummary"), Auth::Bearer, labourSummary);
                r.post(QStringLiteral("getitemswithrecipe"), Auth::Bearer, itemsWithRecipe);
                r.post(QStringLiteral("recepinotaddedreport"), Auth::Bearer, itemsWithoutRecipe);
            }};
}

}  // namespace standin
