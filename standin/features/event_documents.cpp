// The menu of one event as the event documents read it: `data`, the rows in reading order
// (a "CATEGORY" heading, then its dishes as "item" rows; with ingredients each dish is followed
// by its "ing" row; with details each heading by its "catdetails" row), and `event`, the header
// values (customer and event names in three languages, date, time, venue, booked dishes, rate).
// The customer's menus with details carry an "ing" row only for the dishes that have an
// ingredient text, so that a dish without one prints no empty line.
// The event is named by `evtid`; an event that is not there answers 404.

#include "context.h"
#include "features/feature.h"
#include "features/field_reading.h"
#include "list_mosts.h"
#include "router.h"
#include "store.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QTime>

namespace standin {

namespace {

enum class Shape { simple, withIngredients, withDetail };

// Whether ingredient rows go with every dish or only with the dishes that have an ingredient
// text in some language.
enum class Ingredients { everyDish, whereWritten };

bool hasText(const QJsonValue &v) { return v.isString() && !v.toString().trimmed().isEmpty(); }

QJsonObject eventHeader(Store &store, qint64 id) {
    const QJsonArray rows = store.rows(
        QStringLiteral("SELECT c.name_eng AS cus_eng, c.name_hin AS cus_hin, c.name_oth AS cus_oth,"
                       " n.name_eng AS evt_eng, n.name_hin AS evt_hin, n.name_oth AS evt_oth,"
                       " e.event_date, e.event_time, e.venue, e.booked_dish, e.rate"
                       " FROM eventlist e JOIN customer c ON c.id = e.customerid LEFT JOIN event n ON n.id = e.event"
                       " WHERE e.id = ? AND e.deleted_at IS NULL AND c.deleted_at IS NULL"),
        {id});
    if (rows.isEmpty())
        throw ApiError(404, QStringLiteral("No event has the id %1.").arg(id));
    return rows.first().toObject();
}

QJsonArray menuRows(Store &store, qint64 id, Shape shape, Ingredients ingredients = Ingredients::everyDish) {
    const QJsonArray dishes = store.rows(
        QStringLiteral("SELECT c.id AS catid, c.cat_eng, c.cat_hin, c.cat_oth, c.eng_details, c.hin_details,"
                       " c.oth_details, i.name_eng, i.name_hin, i.name_oth, i.ing_eng, i.ing_hin, i.ing_oth"
                       " FROM eventmenu m JOIN item i ON i.id = m.itemid JOIN category c ON c.id = i.category"
                       " WHERE m.eventid = ? AND m.deleted_at IS NULL"
                       " ORDER BY c.sort, c.id, m.sort, m.id"),
        {id});
    QJsonArray data;
    qint64 category = -1;
    for (const QJsonValue &v : dishes) {
        const QJsonObject d = v.toObject();
        const auto take = [&d](const char *from) { return d.value(QLatin1String(from)); };
        if (d.value(QStringLiteral("catid")).toInteger() != category) {
            category = d.value(QStringLiteral("catid")).toInteger();
            data.append(QJsonObject{{"type", "CATEGORY"},
                                    {"cat_eng", take("cat_eng")},
                                    {"cat_hin", take("cat_hin")},
                                    {"cat_oth", take("cat_oth")}});
            if (shape == Shape::withDetail)
                data.append(QJsonObject{{"type", "catdetails"},
                                        {"eng_details", take("eng_details")},
                                        {"hin_details", take("hin_details")},
                                        {"oth_details", take("oth_details")}});
        }
        data.append(QJsonObject{{"type", "item"},
                                {"item_eng", take("name_eng")},
                                {"item_hin", take("name_hin")},
                                {"item_oth", take("name_oth")}});
        const bool written = hasText(take("ing_eng")) || hasText(take("ing_hin")) || hasText(take("ing_oth"));
        if (shape != Shape::simple && (ingredients == Ingredients::everyDish || written))
            data.append(QJsonObject{{"type", "ing"},
                                    {"ing_eng", take("ing_eng")},
                                    {"ing_hin", take("ing_hin")},
                                    {"ing_oth", take("ing_oth")}});
    }
    return data;
}

// The menu of one event with its details is measured before it is read: every heading carries its
// category's details (up to three texts of 1,000 characters) besides each dish's names and
// ingredients, and a menu of many dishes of many categories at full texts would answer past
// kMostReadBytes (422). The simple menu and the one with ingredients stay within it.
void holdEventMenuWithDetailToItsMost(Store &store, qint64 event) {
    const QString dishes =
        QStringLiteral(" FROM eventmenu m JOIN item i ON i.id = m.itemid WHERE m.eventid = ? AND m.deleted_at IS NULL");
    const QString size =
        QStringLiteral("SELECT 2000 + (SELECT COALESCE(SUM(400 + ") +
        answerTextBytes({"i.name_eng", "i.name_hin", "i.name_oth", "i.ing_eng", "i.ing_hin", "i.ing_oth"}) +
        QStringLiteral("), 0)") + dishes + QStringLiteral(") + (SELECT COALESCE(SUM(300 + ") +
        answerTextBytes({"c.cat_eng", "c.cat_hin", "c.cat_oth", "c.eng_details", "c.hin_details", "c.oth_details"}) +
        QStringLiteral("), 0) FROM (SELECT DISTINCT i.category") + dishes +
        QStringLiteral(") d JOIN category c ON c.id = d.category) + (SELECT COALESCE(SUM(") +
        answerTextBytes({"e.venue"}) + QStringLiteral("), 0) FROM eventlist e WHERE e.id = ?)");
    if (passesMostReadBytes(store, size, {event, event, event}))
        throw ApiError(422, QStringLiteral("The menu of the event with its details holds too much for one answer:"
                                           " print it simple or with ingredients."));
}

Reply eventMenu(Request &req, Shape shape, Ingredients ingredients = Ingredients::everyDish) {
    const qint64 id = requireWholeNumber(req, QStringLiteral("evtid"));
    Store &store = req.ctx().store();
    const QJsonObject event = eventHeader(store, id);
    if (shape == Shape::withDetail)
        holdEventMenuWithDetailToItsMost(store, id);
    const QJsonArray data = menuRows(store, id, shape, ingredients);
    return Reply::json({{"status", true}, {"data", data}, {"event", event}});
}

// How many live events `customer` has (for a refusal's words).
qint64 liveEventsOf(Store &store, qint64 customer) {
    return store
        .scalar(QStringLiteral("SELECT COUNT(*) FROM eventlist WHERE customerid = ? AND deleted_at IS NULL"),
                {customer})
        .toLongLong();
}

// The customer's menus are measured before they are read: each event's header, each dish with
// its ingredient texts where the shape carries them, and each heading of an event's menu with its
// details where the shape carries them. Past kMostReadBytes they are refused (422), so that a
// customer of many full events neither reads without bound nor answers what the application
// cannot read; each event's own menu stays within reach.
void holdCustomerMenuToItsMost(Store &store, qint64 customer, Shape shape) {
    const QString eventBytes = answerTextBytes(
        {"e.venue", "c.name_eng", "c.name_hin", "c.name_oth", "n.name_eng", "n.name_hin", "n.name_oth"});
    const QString dishBytes =
        shape == Shape::simple
            ? answerTextBytes({"i.name_eng", "i.name_hin", "i.name_oth"})
            : answerTextBytes({"i.name_eng", "i.name_hin", "i.name_oth", "i.ing_eng", "i.ing_hin", "i.ing_oth"});
    const QString headingBytes = shape == Shape::withDetail
                                     ? answerTextBytes({"c.cat_eng", "c.cat_hin", "c.cat_oth", "c.eng_details",
                                                        "c.hin_details", "c.oth_details"})
                                     : answerTextBytes({"c.cat_eng", "c.cat_hin", "c.cat_oth"});
    const QString dishes = QStringLiteral(
        " FROM eventmenu m JOIN eventlist e ON e.id = m.eventid JOIN item i ON i.id = m.itemid"
        " WHERE e.customerid = ? AND e.deleted_at IS NULL AND m.deleted_at IS NULL");
    const QString size = QStringLiteral("SELECT (SELECT COALESCE(SUM(600 + ") + eventBytes +
                         QStringLiteral(
                             "), 0) FROM eventlist e JOIN customer c ON c.id = e.customerid"
                             " LEFT JOIN event n ON n.id = e.event WHERE e.customerid = ? AND e.deleted_at IS NULL"
                             " AND c.deleted_at IS NULL)"
                             " + (SELECT COALESCE(SUM(200 + ") +
                         dishBytes + QStringLiteral("), 0)") + dishes +
                         QStringLiteral(") + (SELECT COALESCE(SUM(300 + ") + headingBytes +
                         QStringLiteral("), 0) FROM (SELECT DISTINCT m.eventid, i.category") + dishes +
                         QStringLiteral(") d JOIN category c ON c.id = d.category)");
    if (!passesMostReadBytes(store, size, {customer, customer, customer}))
        return;
    throw ApiError(422, QStringLiteral("The menus of the customer's %1 events hold too much for one answer: print the"
                                       " menu of each event on its own.")
                            .arg(liveEventsOf(store, customer)));
}

// Every live event of a customer, by date and time, each with its header and menu rows.
Reply customerMenu(Request &req, Shape shape, Ingredients ingredients = Ingredients::everyDish) {
    const qint64 customer = requireWholeNumber(req, QStringLiteral("customerid"));
    Store &store = req.ctx().store();
    holdCustomerMenuToItsMost(store, customer, shape);
    const QJsonArray events =
        store.rows(QStringLiteral("SELECT e.id FROM eventlist e JOIN customer c ON c.id = e.customerid"
                                  " WHERE e.customerid = ? AND e.deleted_at IS NULL AND c.deleted_at IS NULL"
                                  " ORDER BY e.event_date, e.event_time, e.id"),
                   {customer});
    QJsonArray data;
    for (const QJsonValue &v : events) {
        const qint64 id = v.toObject().value(QStringLiteral("id")).toInteger();
        data.append(QJsonObject{{"event", eventHeader(store, id)}, {"menu", menuRows(store, id, shape, ingredients)}});
    }
    return Reply::json({{"status", true}, {"data", data}});
}

// When a labour row's people start, "yyyy-MM-dd HH:mm:ss": the row's date with the clock time
// of its `time` (held as a date-time, or as a bare "HH:mm:ss"). A row whose date does not read
// keeps its time text as it is.
QString labourStart(const QString &date, const QString &time) {
    const QDate day = QDate::fromString(date.left(10), QStringLiteral("yyyy-MM-dd"));
    QTime clock = QTime::fromString(time, QStringLiteral("HH:mm:ss"));
    if (!clock.isValid()) {
        QDateTime at = QDateTime::fromString(time, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!at.isValid())
            at = QDateTime::fromString(time, Qt::ISODate);
        if (!at.isValid())
            at = QDateTime::fromString(time, Qt::ISODateWithMs);
        clock = at.time();
    }
    if (!day.isValid() || !clock.isValid())
        return time;
    return day.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + clock.toString(QStringLiteral("HH:mm:ss"));
}

// The manager sheet is measured before it is read: each event twice (once with its dishes, once
// with its labour), its venue twice in each and its notes, every dish with its cook's names and
// every labour row with its agency's. A customer of many full events would answer past
// kMostReadBytes: refused (422).
void holdManagerSheetToItsMost(Store &store, qint64 customer) {
    const QString events = QStringLiteral(" FROM eventlist e WHERE e.customerid = ? AND e.deleted_at IS NULL");
    const QString size =
        QStringLiteral("SELECT (SELECT COALESCE(SUM(2 * (800 + ") +
        answerTextBytes(
            {"e.venue", "e.venue", "e.cook_note", "e.labour_note", "n.name_eng", "n.name_hin", "n.name_oth"}) +
        QStringLiteral(
            ")), 0) FROM eventlist e LEFT JOIN event n ON n.id = e.event"
            " WHERE e.customerid = ? AND e.deleted_at IS NULL)"
            " + (SELECT COALESCE(SUM(300 + ") +
        answerTextBytes({"i.name_eng", "i.name_hin", "i.name_oth", "k.name_eng", "k.name_hin", "k.name_oth"}) +
        QStringLiteral(
            "), 0) FROM eventmenu m JOIN item i ON i.id = m.itemid"
            " LEFT JOIN cook k ON k.id = m.cook AND k.deleted_at IS NULL"
            " WHERE m.deleted_at IS NULL AND m.eventid IN (SELECT e.id") +
        events + QStringLiteral(")) + (SELECT COALESCE(SUM(300 + ") +
        answerTextBytes({"l.labourtype", "a.name_eng", "a.name_hin", "a.name_oth"}) +
        QStringLiteral(
            "), 0) FROM eventlabour l LEFT JOIN labour a ON a.id = l.labourid"
            " WHERE l.deleted_at IS NULL AND l.eventid IN (SELECT e.id") +
        events + QStringLiteral("))");
    if (!passesMostReadBytes(store, size, {customer, customer, customer}))
        return;
    throw ApiError(422, QStringLiteral("The manager sheet of the customer's %1 events holds too much for one answer:"
                                       " shorten the events' notes or take dishes out of their menus.")
                            .arg(liveEventsOf(store, customer)));
}

// The manager sheet: the customer, each event's dishes with the cook the menu gives each (none
// when no cook is set) and each event's hired labour.
Reply managerSheet(Request &req) {
    const qint64 customer = requireWholeNumber(req, QStringLiteral("cusid"));
    Store &store = req.ctx().store();
    const QJsonArray customers =
        store.rows(QStringLiteral("SELECT name_eng, name_hin, name_oth, address, city, contact FROM customer"
                                  " WHERE id = ? AND deleted_at IS NULL"),
                   {customer});
    if (customers.isEmpty())
        throw ApiError(404, QStringLiteral("No customer has the id %1.").arg(customer));
    holdManagerSheetToItsMost(store, customer);
    const QJsonArray events = store.rows(
        QStringLiteral("SELECT e.id, e.event_date, n.name_eng AS event_name_eng, n.name_hin AS event_name_hin,"
                       " n.name_oth AS event_name_oth, e.event_time, e.booked_dish, e.venue, e.venue AS address,"
                       " e.cook_note, e.labour_note"
                       " FROM eventlist e LEFT JOIN event n ON n.id = e.event"
                       " WHERE e.customerid = ? AND e.deleted_at IS NULL ORDER BY e.event_date, e.event_time, e.id"),
        {customer});
    QJsonArray menuEvents, labourEvents;
    for (const QJsonValue &v : events) {
        QJsonObject e = v.toObject();
        const qint64 id = e.take(QStringLiteral("id")).toInteger();
        const QJsonArray dishes = store.rows(
            QStringLiteral("SELECT i.name_eng AS item_eng, i.name_hin AS item_hin, i.name_oth AS item_oth,"
                           " k.name_eng AS cook_eng, k.name_hin AS cook_hin, k.name_oth AS cook_oth"
                           " FROM eventmenu m JOIN item i ON i.id = m.itemid JOIN category c ON c.id = i.category"
                           " LEFT JOIN cook k ON k.id = m.cook AND k.deleted_at IS NULL"
                           " WHERE m.eventid = ? AND m.deleted_at IS NULL ORDER BY c.sort, c.id, m.sort, m.id"),
            {id});
        QJsonArray labour =
            store.rows(QStringLiteral("SELECT l.labourtype, l.qty, l.pqty, l.evtdate, l.time,"
                                      " a.name_eng AS lab_eng, a.name_hin AS lab_hin, a.name_oth AS lab_oth"
                                      " FROM eventlabour l LEFT JOIN labour a ON a.id = l.labourid"
                                      " WHERE l.eventid = ? AND l.deleted_at IS NULL ORDER BY l.id"),
                       {id});
        for (QJsonValueRef row : labour) {
            QJsonObject l = row.toObject();
            const QString date = l.take(QStringLiteral("evtdate")).toString();
            l.insert(QStringLiteral("time"), labourStart(date, l.value(QStringLiteral("time")).toString()));
            row = l;
        }
        QJsonObject menuEvent = e;
        menuEvent.insert(QStringLiteral("menu_list"), dishes);
        QJsonObject labourEvent = e;
        labourEvent.insert(QStringLiteral("labour_list"), labour);
        menuEvents.append(menuEvent);
        labourEvents.append(labourEvent);
    }
    return Reply::json({{"status", true},
                        {"customer", customers.first()},
                        {"menu_event", menuEvents},
                        {"labour_event", labourEvents}});
}

}  // namespace

Feature eventDocumentsFeature() {
    return {QStringLiteral("event-documents"), {}, {}, {}, [](Router &r) {
                r.post(QStringLiteral("getevent_menu_simple"), Auth::Bearer,
                       [](Request &req) { return eventMenu(req, Shape::simple); });
                r.post(QStringLiteral("getevent_menu_wtihing"), Auth::Bearer,
                       [](Request &req) { return eventMenu(req, Shape::withIngredients); });
                r.post(QStringLiteral("getevent_menu_withdetail"), Auth::Bearer,
                       [](Request &req) { return eventMenu(req, Shape::withDetail, Ingredients::whereWritten); });
                r.post(QStringLiteral("getcustomer_menu_simple"), Auth::Bearer,
                       [](Request &req) { return customerMenu(req, Shape::simple); });
                r.post(QStringLiteral("getcustomer_menu_withing"), Auth::Bearer,
                       [](Request &req) { return customerMenu(req, Shape::withIngredients); });
                r.post(QStringLiteral("getcustomer_menu_detail"), Auth::Bearer,
                       [](Request &req) { return customerMenu(req, Shape::withDetail, Ingredients::whereWritten); });
                r.post(QStringLiteral("getmanagerpdfdata"), Auth::Bearer, managerSheet);
            }};
}

}  // namespace standin
