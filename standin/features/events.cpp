// Events: the event names (the kinds of functions, a master) and the customers' events with the
// managers assigned to them.
//
// A customer's event is listed, read, added, changed and deleted here, and its menu and event
// confirmations are switched one at a time. Only administrators and managers add and change
// events; only an administrator deletes one or switches a confirmation (the role table), and only
// an administrator sets the rate and the final dish count: a manager's form shows the one not at
// all and the other read-only, so what a manager's add or change sends for them is not taken
// (an add gets 0, a change keeps them). The managers of an event
// are the users whose role is "manager": a change of the event assigns the managers it names, and
// `deletemanager` takes one assignment away. Dates and times are read from the full date-time
// texts the application sends ("2025-01-31 18:30:00.000") as well as from "yyyy-MM-dd" and
// "HH:mm:ss".
//
// Sample data: event names in English, Hindi and Gujarati, and events of the sample customers
// across one month (the current one unless --seed-month says otherwise), with confirmed and
// unconfirmed menus and events and a manager on some of them.

#include "field_limits.h"
#include "accounts.h"
#include "context.h"
#include "features/feature.h"
#include "features/field_reading.h"
#include "features/master_table.h"
#include "features/sample_records.h"
#include "list_mosts.h"
#include "router.h"
#include "store.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace standin {

namespace {

MasterTable eventNameMaster() {
    return {
        .table = "event",
        .noun = "event name",
        .answerKey = "event",
        .operations = {.list = "getallevent",
                       .single = "getsingleevent",
                       .add = "addevent",
                       .update = "updateevent",
                       .remove = "deleteevent",
                       .status = "updateeventstatus",
                       .reorder = "reorder_event"},
        .idKey = "eventid",
        .fields = {{.name = "name_eng", .required = true, .unique = true}, {.name = "name_hin"}, {.name = "name_oth"}},
        .orderColumn = "sort",
        .samples = {{{"Wedding", "विवाह", "લગ્ન"}},
                    {{"Reception", "रिसेप्शन", "રિસેપ્શન"}},
                    {{"Engagement", "सगाई", "સગાઈ"}},
                    {{"Birthday Party", "जन्मदिन पार्टी", "જન્મદિવસ પાર્ટી"}},
                    {{"Mehendi", "मेहंदी", "મહેંદી"}},
                    {{"Sangeet", "संगीत", "સંગીત"}},
                    {{"Satsang", "सत्संग", "સત્સંગ"}, false}},
    };
}

void createEventSchema(Store &store) {
    createMasterTable(store, eventNameMaster());
    store.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS eventlist ("
                              " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                              " customerid INTEGER NOT NULL REFERENCES customer(id),"
                              " event INTEGER REFERENCES event(id),"
                              " event_date TEXT NOT NULL, event_time TEXT NOT NULL, venue TEXT,"
                              " booked_dish INTEGER NOT NULL DEFAULT 0, final_dish INTEGER NOT NULL DEFAULT 0,"
                              " rate NUMERIC NOT NULL DEFAULT 0,"
                              " menu_confirm INTEGER NOT NULL DEFAULT 0, event_confirm INTEGER NOT NULL DEFAULT 0,"
                              " customer_note TEXT, cook_note TEXT, labour_note TEXT,") +
               auditColumns() + QStringLiteral(")"));
    store.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS eventlist_date ON eventlist (event_date)"));
    store.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS eventlist_customer ON eventlist (customerid)"));
    store.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS eventmanager ("
                              " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                              " eventid INTEGER NOT NULL REFERENCES eventlist(id),"
                              " customerid INTEGER NOT NULL REFERENCES customer(id),"
                              " managerid INTEGER NOT NULL REFERENCES users(id),") +
               auditColumns() + QStringLiteral(")"));
    // An event's managers are read by their event.
    store.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS eventmanager_event ON eventmanager (eventid)"));
}

// ---- reading one event -----------------------------------------------------------------------

// A customer's live event with its event name in three languages and the audit names.
const QString kEventSelect = QStringLiteral(
    "SELECT e.id, e.customerid, e.event, n.name_eng AS etype_eng, n.name_hin AS etype_hin,"
    " n.name_oth AS etype_oth, e.event_date, e.event_time, e.venue, e.booked_dish, e.final_dish, e.rate,"
    " e.menu_confirm, e.event_confirm, e.customer_note, e.cook_note, e.labour_note,"
    " e.created_at, e.updated_at, cu.name AS created_by_name, uu.name AS updated_by_name,"
    " du.name AS deleted_by_name"
    " FROM eventlist e JOIN customer c ON c.id = e.customerid"
    " LEFT JOIN event n ON n.id = e.event"
    " LEFT JOIN users cu ON cu.id = e.created_by LEFT JOIN users uu ON uu.id = e.updated_by"
    " LEFT JOIN users du ON du.id = e.deleted_by"
    " WHERE e.deleted_at IS NULL AND c.deleted_at IS NULL");

struct EventRef {
    qint64 id;
    qint64 customer;
};

// The live event (of a live customer) that `key` names; 404 when there is none.
EventRef requireEvent(const Request &req, const QString &key) {
    const qint64 id = requireWholeNumber(req, key);
    const QVariant customer = req.ctx().store().scalar(
        QStringLiteral("SELECT e.customerid FROM eventlist e JOIN customer c ON c.id = e.customerid"
                       " WHERE e.id = ? AND e.deleted_at IS NULL AND c.deleted_at IS NULL"),
        {id});
    if (!customer.isValid())
        throw ApiError(404, QStringLiteral("No event has the id %1.").arg(id));
    return {id, customer.toLongLong()};
}

// Every manager (a live, enabled user whose role is "manager") and anyone assigned to the event,
// each with the assignment's id (0 when not assigned) and `ischecked`.
QJsonArray managersOf(Store &store, const EventRef &event) {
    return store.rows(
        QStringLiteral("SELECT COALESCE(a.id, 0) AS id, ? AS cusid, ? AS evtid, u.id AS manid, u.name AS name,"
                       " CASE WHEN a.id IS NULL THEN 0 ELSE 1 END AS ischecked"
                       " FROM users u LEFT JOIN eventmanager a"
                       "  ON a.managerid = u.id AND a.eventid = ? AND a.deleted_at IS NULL"
                       " WHERE u.deleted_at IS NULL AND ((u.role = 'manager' AND u.isdisable = 1) OR a.id IS NOT NULL)"
                       " ORDER BY u.name, u.id"),
        {event.customer, event.id, event.id});
}

Reply eventsOfCustomer(Request &req) {
    const qint64 customer = requireCustomer(req, QStringLiteral("customerid"));
    const QJsonArray events = req.ctx().store().rows(
        kEventSelect + QStringLiteral(" AND e.customerid = ? ORDER BY e.event_date, e.event_time, e.id"), {customer});
    return Reply::json({{"status", true}, {"eventlist", events}});
}

Reply singleEvent(Request &req) {
    checkActingUser(req, QStringLiteral("currentuserid"));
    const EventRef event = requireEvent(req, QStringLiteral("eventlistid"));
    Store &store = req.ctx().store();
    return Reply::json({{"status", true},
                        {"eventlist", store.rows(kEventSelect + QStringLiteral(" AND e.id = ?"), {event.id})},
                        {"current_manager", managersOf(store, event)}});
}

// ---- writing an event ------------------------------------------------------------------------

// The columns of an add or a change, from the body. An add fills what the body leaves out (counts,
// rate and confirmations 0, notes empty); a change keeps it.
QList<QPair<QString, QVariant>> eventValues(const Request &req, bool adding) {
    Store &store = req.ctx().store();
    QList<QPair<QString, QVariant>> values;
    const auto take = [&](const QString &key, auto read) {
        const auto text = bodyText(req, key);
        if (text)
            values.append({key, read(*text)});
        else if (adding)
            values.append({key, read(QString())});
    };

    const auto eventName = bodyText(req, QStringLiteral("event"));
    if (eventName || adding) {
        const QString t = eventName.value_or(QString()).trimmed();
        if (t.isEmpty())
            throw invalidField(QStringLiteral("Please choose the event name (the field event is required)."));
        const qint64 id = wholeNumber(QStringLiteral("event"), t);
        if (!store.scalar(QStringLiteral("SELECT id FROM event WHERE id = ? AND deleted_at IS NULL"), {id}).isValid())
            throw invalidField(QStringLiteral("The field event does not name an event name."));
        values.append({QStringLiteral("event"), id});
    }
    const auto date = bodyText(req, QStringLiteral("event_date"));
    if (!date && adding)
        throw missingField(QStringLiteral("event_date"));
    if (date)
        values.append({QStringLiteral("event_date"),
                       dayValue(QStringLiteral("event_date"), *date).toString(QStringLiteral("yyyy-MM-dd"))});
    const auto time = bodyText(req, QStringLiteral("event_time"));
    if (!time && adding)
        throw missingField(QStringLiteral("event_time"));
    if (time)
        values.append({QStringLiteral("event_time"), timeValue(QStringLiteral("event_time"), *time)});

    const bool admin = req.user().role == QLatin1String("admin");
    for (const char *key : {"booked_dish", "final_dish"}) {
        const QString k = QLatin1String(key);
        const auto read = [&](const QString &text) -> QVariant {
            if (text.trimmed().isEmpty())
                return 0;
            const qint64 n = wholeNumber(k, text);
            const NumberRange &range = numberRange("eventlist", key);
            if (n < range.least || n > range.most)
                throw invalidField(QStringLiteral("The field %1 must be a number %2.").arg(k, rangeText(range)));
            return n;
        };
        if (admin || k == QLatin1String("booked_dish"))
            take(k, read);
        else if (adding)
            values.append({k, 0});
    }
    if (admin)
        take(QStringLiteral("rate"), [](const QString &text) -> QVariant {
            return text.trimmed().isEmpty() ? 0.0 : moneyValue(QStringLiteral("rate"), text);
        });
    else if (adding)
        values.append({QStringLiteral("rate"), 0.0});
    for (const char *key : {"menu_confirm", "event_confirm"}) {
        const QString k = QLatin1String(key);
        take(k, [&](const QString &text) -> QVariant {
            return text.trimmed().isEmpty() ? 0 : (flagValue(k, text) ? 1 : 0);
        });
    }
    for (const char *key : {"venue", "customer_note", "cook_note", "labour_note"})
        take(QLatin1String(key), [](const QString &text) -> QVariant { return text; });
    return values;
}

// The managers that a change names (`current_manager`: a list of {id, manager_id, evtid, cusid},
// or that list as JSON text); each must be a manager, and name this event and its customer.
QList<qint64> managersToAssign(const Request &req, const EventRef &event) {
    const auto list =
        listField(req, QStringLiteral("current_manager"), QStringLiteral("The field current_manager must be a list."));
    if (!list)
        return {};
    const auto textOf = [](const QJsonValue &v) {
        return v.isDouble() ? QString::number(v.toInteger()) : v.toString().trimmed();
    };
    QList<qint64> managers;
    for (const QJsonValue &entry : *list) {
        const QJsonObject o = entry.toObject();
        bool ok = false;
        const qint64 manager = textOf(o.value(QStringLiteral("manager_id"))).toLongLong(&ok);
        if (!entry.isObject() || !ok)
            throw invalidField(QStringLiteral("Each entry of current_manager needs a manager_id."));
        for (const auto &[key, expected] :
             {std::pair{QStringLiteral("evtid"), event.id}, std::pair{QStringLiteral("cusid"), event.customer}}) {
            const QString given = textOf(o.value(key));
            if (!given.isEmpty() && given != QString::number(expected))
                throw invalidField(
                    QStringLiteral("A manager entry names another event or customer (%1 %2).").arg(key, given));
        }
        const QVariant role = req.ctx().store().scalar(
            QStringLiteral("SELECT role FROM users WHERE id = ? AND deleted_at IS NULL"), {manager});
        if (role.toString() != QLatin1String("manager"))
            throw invalidField(QStringLiteral("The user %1 is not a manager.").arg(manager));
        if (!managers.contains(manager))
            managers.append(manager);
    }
    return managers;
}

Reply addEvent(Request &req) {
    checkActingUser(req);
    const qint64 customer = requireCustomer(req, QStringLiteral("customerid"));
    QList<QPair<QString, QVariant>> values = eventValues(req, true);
    const QString now = nowText();
    const qint64 user = req.user().id;
    values.append({QStringLiteral("customerid"), customer});
    values.append({QStringLiteral("created_at"), now});
    values.append({QStringLiteral("created_by"), user});
    values.append({QStringLiteral("updated_at"), now});
    values.append({QStringLiteral("updated_by"), user});
    QStringList columns, marks;
    QVariantList binds;
    for (const auto &[column, value] : values) {
        columns.append(column);
        marks.append(QStringLiteral("?"));
        binds.append(value);
    }
    const qint64 id = req.ctx().store().insert(
        QStringLiteral("INSERT INTO eventlist (%1) VALUES (%2)").arg(columns.join(", "), marks.join(", ")), binds);
    return Reply::json({{"status", true}, {"message", "Event added."}, {"id", id}});
}

Reply updateEvent(Request &req) {
    checkActingUser(req);
    const EventRef event = requireEvent(req, QStringLiteral("eventlistid"));
    // The event stays with its customer: a body that names another one is refused.
    if (const auto customer = bodyText(req, QStringLiteral("customerid"));
        customer && !customer->trimmed().isEmpty() &&
        wholeNumber(QStringLiteral("customerid"), *customer) != event.customer)
        throw invalidField(
            QStringLiteral("The event %1 is not an event of the customer %2.").arg(event.id).arg(*customer));
    QList<QPair<QString, QVariant>> values = eventValues(req, false);
    const QList<qint64> managers = managersToAssign(req, event);
    Store &store = req.ctx().store();
    const QString now = nowText();
    const qint64 user = req.user().id;
    values.append({QStringLiteral("updated_at"), now});
    values.append({QStringLiteral("updated_by"), user});
    QStringList sets;
    QVariantList binds;
    for (const auto &[column, value] : values) {
        sets.append(column + QStringLiteral(" = ?"));
        binds.append(value);
    }
    binds.append(event.id);
    const QString dayBefore =
        store.scalar(QStringLiteral("SELECT event_date FROM eventlist WHERE id = ?"), {event.id}).toString();
    store.exec(QStringLiteral("UPDATE eventlist SET %1 WHERE id = ?").arg(sets.join(", ")), binds);
    // An event moved to another day joins that day's list, which holds a most; one that stays on
    // its day is saved whatever its day holds.
    const QVariant day = store.scalar(QStringLiteral("SELECT event_date FROM eventlist WHERE id = ?"), {event.id});
    if (day.toString() != dayBefore)
        holdParentToItsMost(store, "eventlist", "event_date", day);
    for (const qint64 manager : managers) {
        if (store
                .scalar(QStringLiteral("SELECT id FROM eventmanager WHERE eventid = ? AND managerid = ?"
                                       " AND deleted_at IS NULL"),
                        {event.id, manager})
                .isValid())
            continue;
        store.insert(QStringLiteral("INSERT INTO eventmanager (eventid, customerid, managerid, created_at, created_by,"
                                    " updated_at, updated_by) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {event.id, event.customer, manager, now, user, now, user});
    }
    return Reply::json({{"status", true}, {"message", "Event updated."}});
}

Reply deleteEvent(Request &req) {
    checkActingUser(req);
    const EventRef event = requireEvent(req, QStringLiteral("eventlistid"));
    req.ctx().store().exec(QStringLiteral("UPDATE eventlist SET deleted_at = ?, deleted_by = ? WHERE id = ?"),
                           {nowText(), req.user().id, event.id});
    return Reply::json({{"status", true}, {"message", "Event deleted."}});
}

// The menu or event confirmation switch of one event (`column` is one of the two).
Reply switchConfirmation(Request &req, const QString &column) {
    checkActingUser(req);
    const EventRef event = requireEvent(req, QStringLiteral("eventid"));
    const auto text = bodyText(req, column);
    if (!text)
        throw missingField(column);
    const bool on = flagValue(column, *text);
    req.ctx().store().exec(
        QStringLiteral("UPDATE eventlist SET %1 = ?, updated_at = ?, updated_by = ? WHERE id = ?").arg(column),
        {on ? 1 : 0, nowText(), req.user().id, event.id});
    return Reply::json({{"status", true}, {"message", on ? "Confirmed." : "Confirmation taken back."}});
}

// Takes one manager assignment (by its `id`) away from its event.
Reply deleteManager(Request &req) {
    checkActingUser(req);
    const qint64 id = requireWholeNumber(req, QStringLiteral("id"));
    Store &store = req.ctx().store();
    if (!store
             .scalar(QStringLiteral("SELECT a.id FROM eventmanager a JOIN eventlist e ON e.id = a.eventid"
                                    " WHERE a.id = ? AND a.deleted_at IS NULL AND e.deleted_at IS NULL"),
                     {id})
             .isValid())
        throw ApiError(404, QStringLiteral("No manager assignment has the id %1.").arg(id));
    // Removed, not marked: no read looks at it (tablesWithoutDeletedRows() of table_growth.h).
    store.exec(QStringLiteral("DELETE FROM eventmanager WHERE id = ?"), {id});
    return Reply::json({{"status", true}, {"message", "Manager removed from the event."}});
}

// ---- sample data -----------------------------------------------------------------------------

struct SampleEvent {
    int day;
    const char *customer;  // English name of a sample customer
    const char *eventName;  // English event name
    const char *time;
    const char *venue;
    int booked;
    int final;
    int rate;
    int menuConfirm;
    int eventConfirm;
    const char *customerNote;
    bool withManager;
};

const SampleEvent kEvents[] = {
    {2, "Ramesh Patel", "Engagement", "18:30:00", "Shanti Party Plot, Ahmedabad", 250, 240, 450, 1, 1,
     "Less spicy food for the elders.", true},
    {3, "Sita Sharma", "Birthday Party", "12:00:00", "Hotel Grand, Surat", 80, 80, 350, 1, 0, "", false},
    {5, "Amit Shah", "Mehendi", "16:00:00", "Patel Wadi, Vadodara", 150, 0, 400, 0, 1, "", false},
    {5, "Ramesh Patel", "Sangeet", "19:30:00", "Shanti Party Plot, Ahmedabad", 300, 0, 450, 0, 0, "", true},
    {8, "Priya Desai", "Wedding", "11:00:00", "Royal Banquet, Rajkot", 500, 480, 550, 1, 1, "Jain food for 40 guests.",
     true},
    {11, "Kiran Mehta", "Reception", "20:00:00", "Hotel Grand, Surat", 400, 0, 600, 1, 0, "", false},
    {12, "Amit Shah", "Wedding", "10:30:00", "Patel Wadi, Vadodara", 450, 0, 500, 1, 1, "", true},
    {12, "Nilesh Joshi", "Birthday Party", "13:00:00", "Community Hall, Gandhinagar", 60, 0, 300, 0, 0, "", false},
    {12, "Sita Sharma", "Engagement", "19:00:00", "Lake View Lawns, Ahmedabad", 200, 0, 450, 0, 1, "", false},
    {15, "Priya Desai", "Reception", "20:30:00", "Royal Banquet, Rajkot", 350, 0, 600, 0, 0, "", false},
    {18, "Kiran Mehta", "Wedding", "09:30:00", "Temple Hall, Junagadh", 600, 0, 520, 1, 0, "", false},
    {20, "Nilesh Joshi", "Mehendi", "15:00:00", "Community Hall, Gandhinagar", 120, 0, 380, 0, 0, "", false},
    {22, "Ramesh Patel", "Wedding", "10:00:00", "Shanti Party Plot, Ahmedabad", 700, 0, 550, 1, 1, "", true},
    {24, "Sita Sharma", "Sangeet", "19:00:00", "Lake View Lawns, Ahmedabad", 250, 0, 420, 0, 1, "", false},
    {26, "Amit Shah", "Reception", "20:00:00", "Patel Wadi, Vadodara", 380, 0, 580, 0, 0, "", false},
    {27, "Priya Desai", "Birthday Party", "12:30:00", "Royal Banquet, Rajkot", 90, 0, 320, 1, 0, "", false},
    {9, "Hetal Parikh", "Engagement", "17:00:00", "Riverfront Lawns, Ahmedabad", 180, 0, 420, 0, 0, "", false},
    {16, "Bhavesh Modi", "Wedding", "11:30:00", "Samaj Wadi, Mehsana", 550, 0, 480, 0, 1, "", false},
    {25, "Zarna Nanavati", "Birthday Party", "19:30:00", "Club House, Ahmedabad", 70, 0, 360, 0, 0, "", false},
};

void seedEvents(Context &ctx) {
    Store &store = ctx.store();
    seedMasterTable(store, eventNameMaster());
    const QVariant admin = sampleAuthor(store);
    const QVariant manager = store.scalar(QStringLiteral("SELECT MIN(id) FROM users WHERE role = 'manager'"));
    const QString now = nowText();
    const QDate month = ctx.options().seedMonth;
    for (const SampleEvent &e : kEvents) {
        // The sample customers are written by the customers area, which comes first.
        const QVariant customer =
            store.scalar(QStringLiteral("SELECT MIN(id) FROM customer WHERE name_eng = ? AND deleted_at IS NULL"),
                         {utf8(e.customer)});
        const QVariant eventName =
            store.scalar(QStringLiteral("SELECT MIN(id) FROM event WHERE name_eng = ?"), {utf8(e.eventName)});
        if (customer.isNull() || eventName.isNull())
            continue;
        const QDate day(month.year(), month.month(), std::min(e.day, month.daysInMonth()));
        const qint64 id = store.insert(
            QStringLiteral("INSERT INTO eventlist (customerid, event, event_date, event_time, venue, booked_dish,"
                           " final_dish, rate, menu_confirm, event_confirm, customer_note, cook_note, labour_note,"
                           " created_at, created_by, updated_at, updated_by)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {customer, eventName, day.toString(QStringLiteral("yyyy-MM-dd")), utf8(e.time), utf8(e.venue), e.booked,
             e.final, e.rate, e.menuConfirm, e.eventConfirm, utf8(e.customerNote),
             e.booked >= 300 ? QStringLiteral("Start the sweets a day before.") : QString(),
             e.booked >= 300 ? QStringLiteral("Twelve waiters in uniform.") : QString(), now, admin, now, admin});
        if (e.withManager && !manager.isNull())
            store.insert(QStringLiteral("INSERT INTO eventmanager (eventid, customerid, managerid, created_at,"
                                        " created_by) VALUES (?, ?, ?, ?, ?)"),
                         {id, customer, manager, now, admin});
    }
}

}  // namespace

Feature eventsFeature() {
    return {QStringLiteral("events"), createEventSchema, seedEvents, {}, [](Router &r) {
                registerMasterOperations(r, eventNameMaster());
                r.post(QStringLiteral("getalleventlist"), Auth::Bearer, eventsOfCustomer);
                r.post(QStringLiteral("getsingleeventlist"), Auth::Bearer, singleEvent);
                r.post(QStringLiteral("addeventlist"), Auth::Bearer, addEvent);
                r.post(QStringLiteral("updateeventlist"), Auth::Bearer, updateEvent);
                r.post(QStringLiteral("deleteeventlist"), Auth::Bearer, deleteEvent);
                r.post(QStringLiteral("eventconfirmstatus"), Auth::Bearer,
                       [](Request &req) { return switchConfirmation(req, QStringLiteral("event_confirm")); });
                r.post(QStringLiteral("menuconfirmstatus"), Auth::Bearer,
                       [](Request &req) { return switchConfirmation(req, QStringLiteral("menu_confirm")); });
                r.post(QStringLiteral("deletemanager"), Auth::Bearer, deleteManager);
            }};
}

}  // namespace standin
