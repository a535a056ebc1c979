// Event labour: the staffing rows of the events, one row per event, agency and labour kind with
// the quantity ordered (`qty`) and the quantity present (`pqty`). The agencies are the labour
// master's (features/labour.cpp), which is installed first. `getLabourData` lists one event's rows
// with the agency's names, `insertupdatelabour` saves a whole submitted list (id 0 adds a row,
// another id updates it) and `deleteLabourlist` deletes one row.
//
// Sample data: staffing rows for the sample events of the seeded month.

#include "field_limits.h"
#include "accounts.h"
#include "context.h"
#include "features/feature.h"
#include "features/field_reading.h"
#include "features/master_table.h"
#include "features/sample_records.h"
#include "numbers.h"
#include "router.h"
#include "store.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <cmath>

namespace standin {

namespace {

// The nullable labourid lets a row exist before an agency is chosen, while cusid and eventid are
// mandatory. The audit columns come from auditColumns(); the queries below rely on its deleted_at
// to tell live rows from deleted ones.
void createLabourSchema(Store &store) {
    store.exec(
        QStringLiteral("CREATE TABLE IF NOT EXISTS eventlabour ("
                       " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                       " cusid INTEGER NOT NULL REFERENCES customer(id),"
                       " eventid INTEGER NOT NULL REFERENCES eventlist(id),"
                       " evtdate TEXT NOT NULL, time TEXT NOT NULL,"
                       " labourid INTEGER REFERENCES labour(id),"
                       " labourtype TEXT NOT NULL, qty INTEGER NOT NULL DEFAULT 0, pqty INTEGER NOT NULL DEFAULT 0,"
                       " datatype TEXT NOT NULL DEFAULT 'default',") +
        auditColumns() + QStringLiteral(")"));
    // Both the listing and the update check of saveLabour filter by eventid, so the index spares
    // them a scan of the whole table.
    store.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS eventlabour_event ON eventlabour (eventid)"));
}

// One kind of labour in the sample data, with the quantity ordered and the quantity present.
struct SampleStaff {
    const char *labourtype;
    int qty;
    int pqty;
};

// Walks the live events in date order and gives each one an agency and a varying number of
// staffing rows. It reads agencies and events from the store, so both must have been seeded before
// it runs.
void seedLabour(Context &ctx) {
    Store &store = ctx.store();
    const QVariant admin = sampleAuthor(store);
    const QString now = nowText();
    const QJsonArray agencies =
        store.rows(QStringLiteral("SELECT id FROM labour WHERE deleted_at IS NULL ORDER BY sort, id"));
    const QJsonArray events = store.rows(QStringLiteral(
        "SELECT id, customerid, event_date, event_time, booked_dish FROM eventlist WHERE deleted_at IS NULL ORDER BY event_date, id"));
    // Besides having nothing to assign, an empty list would make the modulo by agencies.size()
    // below a division by zero.
    if (agencies.isEmpty())
        return;
    const SampleStaff staff[] = {{"waiter", 12, 11}, {"kitchen", 4, 4}, {"mt", 2, 2},
                                 {"loading", 3, 2},  {"proboys", 6, 5}, {"ghati", 2, 1}};
    int n = 0;
    for (const QJsonValue &v : events) {
        const QJsonObject e = v.toObject();
        // Agencies are handed out in turn: with 3 agencies, events 0, 1, 2 and 3 get agencies 0,
        // 1, 2 and 0.
        const qint64 agency = agencies.at(n % agencies.size()).toObject().value(QStringLiteral("id")).toInteger();
        // Gives 2 to 5 rows: event 0 gets waiter and kitchen, event 3 gets the first five kinds.
        // The largest index is therefore 4, inside the six entries of staff; a larger modulus
        // needs a longer array.
        const int kinds = 2 + n % 4;
        const QString date = e.value(QStringLiteral("event_date")).toString();
        const QString when = date + QLatin1Char(' ') + e.value(QStringLiteral("event_time")).toString();
        for (int k = 0; k < kinds; ++k)
            store.insert(QStringLiteral("INSERT INTO eventlabour (cusid, eventid, evtdate, time, labourid, labourtype,"
                                        " qty, pqty, datatype, created_at, created_by, updated_at, updated_by)"
                                        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'default', ?, ?, ?, ?)"),
                         {e.value(QStringLiteral("customerid")).toInteger(), e.value(QStringLiteral("id")).toInteger(),
                          date + QStringLiteral(" 00:00:00"), when, agency, utf8(staff[k].labourtype), staff[k].qty,
                          staff[k].pqty, now, admin, now, admin});
        ++n;
    }
}

// Upper bound that countOf applies to both qty and pqty, although it is looked up for qty alone.
const double kMostPeople = numberRange("eventlabour", "qty").most;

// The text of a submitted value: null, absent, blank and the text "null" all give none; a list,
// an object or true/false is refused.
std::optional<QString> valueText(const QJsonObject &row, const char *key) {
    const QJsonValue v = row.value(QLatin1String(key));
    QString t;
    // An absent key reads as undefined and an explicit null as null; both mean "not sent", and the
    // caller decides whether that is an error or a default.
    if (v.isNull() || v.isUndefined())
        return std::nullopt;
    // Seventeen significant digits let the text be read back as the same double, so a count sent
    // as a JSON number loses nothing on its way through countOf.
    if (v.isDouble())
        t = QString::number(v.toDouble(), 'g', 17);
    else if (v.isString())
        t = v.toString().trimmed();
    else
        throw invalidField(
            QStringLiteral("The field %1 of a labour row must be a single value.").arg(QLatin1String(key)));
    // Text was trimmed above, so "  " and " null " also count as none. The comparison is
    // case-sensitive: "NULL" stays a value.
    if (t.isEmpty() || t == QLatin1String("null"))
        return std::nullopt;
    return t;
}

// A record id of a row: a whole number of at least 0 (as a number or as decimal text); none
// when not sent.
std::optional<qint64> idOf(const QJsonObject &row, const char *key) {
    const QJsonValue v = row.value(QLatin1String(key));
    const auto refuse = [key] {
        return invalidField(
            QStringLiteral("The field %1 of a labour row must be a whole number.").arg(QLatin1String(key)));
    };
    // JSON numbers are checked as doubles and do not pass through valueText, whose 'g' format may
    // write large values with an exponent that toLongLong refuses.
    if (v.isDouble()) {
        const double d = v.toDouble();
        // The upper bound is 2^53, up to which a double holds every whole number exactly. The
        // range test comes before the cast because converting an out-of-range double to qint64 is
        // undefined. So 12.0 gives 12, while 12.5 and -1 are refused.
        if (!std::isfinite(d) || d != std::floor(d) || d < 0 || d > 9007199254740992.0)
            throw refuse();
        return qint64(d);
    }
    const auto t = valueText(row, key);
    if (!t)
        return std::nullopt;
    bool ok = false;
    // Only plain whole-number text passes: "12" gives 12, but "12.0" and "abc" leave ok false and
    // are refused, as is text beyond the qint64 range.
    const qint64 n = t->toLongLong(&ok);
    if (!ok || n < 0)
        throw refuse();
    return n;
}

// A count of people: a number from 0 to kMostPeople, decimals kept; none gives 0.
double countOf(const QJsonObject &row, const char *key) {
    const auto t = valueText(row, key);
    if (!t)
        return 0;
    // Numbers and text share this path, since valueText has already turned a JSON number into
    // text. Unreadable text leaves n empty and is refused, unlike an absent value, which counts as
    // 0.
    const std::optional<double> n = readNumber(*t).value;
    if (!n || *n < 0 || *n > kMostPeople)
        throw invalidField(QStringLiteral("The field %1 must be a number of people.").arg(QLatin1String(key)));
    return *n;
}

// The LEFT JOIN keeps rows that have no agency, with null names. It does not test the agency's own
// deleted_at, so a row keeps showing the names of an agency that was deleted later.
QJsonArray labourRows(Store &store, qint64 eventId) {
    return store.rows(
        QStringLiteral("SELECT r.id, r.cusid, r.eventid, r.evtdate, r.time, r.labourid, l.name_eng, l.name_hin,"
                       " l.name_oth, r.labourtype, r.qty, r.pqty, r.datatype FROM eventlabour r"
                       " LEFT JOIN labour l ON l.id = r.labourid WHERE r.eventid = ? AND r.deleted_at IS NULL"
                       " ORDER BY r.id"),
        {eventId});
}

// The event itself is not looked up, so an id without staffing rows is answered with status true
// and an empty list, not with a 404.
Reply labourData(Request &req) {
    const qint64 event = requireWholeNumber(req, QStringLiteral("eventid"));
    return Reply::json({{"status", true}, {"labourdata", labourRows(req.ctx().store(), event)}});
}

// The whole list of one event's rows: a row with id 0 is added, another one updated.
Reply saveLabour(Request &req) {
    const QJsonValue list = req.fields().value(QStringLiteral("labourlist"));
    if (!list.isArray())
        throw missingField(QStringLiteral("labourlist"));
    // The number of entries is checked before the loop, ahead of any query or write for a row.
    checkListEntries(QStringLiteral("labourlist"), list.toArray().size());
    Store &store = req.ctx().store();
    // Taken once, so all rows saved by one request carry the same timestamp.
    const QString now = nowText();
    const QVariant user = req.user().id;
    int saved = 0;
    for (const QJsonValue &v : list.toArray()) {
        if (!v.isObject())
            throw invalidField(QStringLiteral("Every labour row must be an object."));
        const QJsonObject row = v.toObject();
        const auto cus = idOf(row, "cusid");
        const auto ev = idOf(row, "eventid");
        if (!cus || !ev)
            throw invalidField(QStringLiteral("Every labour row needs cusid and eventid."));
        const qint64 eventId = *ev;
        const QVariant customer = store.scalar(
            QStringLiteral("SELECT customerid FROM eventlist WHERE id = ? AND deleted_at IS NULL"), {eventId});
        if (!customer.isValid())
            throw ApiError(404, QStringLiteral("No event has the id %1.").arg(eventId));
        // The stored customer of the event decides; the submitted cusid must agree with it, which
        // keeps the cusid column in step with eventlist.
        if (customer.toLongLong() != *cus)
            throw invalidField(
                QStringLiteral("The event %1 is not an event of the customer %2.").arg(eventId).arg(*cus));
        const auto type = valueText(row, "labourtype");
        if (!type)
            throw invalidField(QStringLiteral("Every labour row needs a labourtype."));
        // 0 (or nothing) is a row without an agency yet.
        const qint64 agency = idOf(row, "labourid").value_or(0);
        // Stays an invalid QVariant when no agency is given, so the column gets NULL. Storing 0
        // instead would name an agency id that does not stand for any agency.
        QVariant labourId;
        if (agency != 0) {
            if (!store.scalar(QStringLiteral("SELECT id FROM labour WHERE id = ? AND deleted_at IS NULL"), {agency})
                     .isValid())
                throw invalidField(QStringLiteral("No labour agency has the id %1.").arg(agency));
            labourId = agency;
        }
        const auto day = valueText(row, "evtdate");
        if (!day)
            throw missingField(QStringLiteral("evtdate"));
        // The day is rewritten in one fixed format, whatever form dayValue accepted, whereas the
        // time below is stored as text unchanged.
        const QString evtdate = dayValue(QStringLiteral("evtdate"), *day).toString(QStringLiteral("yyyy-MM-dd"));
        // The start time: a time of day, or a date and time; kept as it was sent.
        const auto time = valueText(row, "time");
        if (!time)
            throw missingField(QStringLiteral("time"));
        // Called for its check only: the result is dropped and the submitted text is what gets
        // stored.
        timeValue(QStringLiteral("time"), *time);
        const double qty = countOf(row, "qty");
        const double pqty = countOf(row, "pqty");
        const qint64 id = idOf(row, "id").value_or(0);
        // A missing, null or blank id counts as 0 and adds a row. Added rows are marked 'extra',
        // which sets them apart from the 'default' rows of the sample data.
        if (id == 0) {
            store.insert(QStringLiteral("INSERT INTO eventlabour (cusid, eventid, evtdate, time, labourid, labourtype,"
                                        " qty, pqty, datatype, created_at, created_by, updated_at, updated_by)"
                                        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'extra', ?, ?, ?, ?)"),
                         {*cus, eventId, evtdate, *time, labourId, *type, qty, pqty, now, user, now, user});
        } else {
            // The row must belong to the event named beside it, so an id from another event gives
            // 404 and an update cannot move a row between events. That is why the UPDATE leaves
            // cusid and eventid alone; datatype and the creation columns keep their values too.
            if (!store
                     .scalar(QStringLiteral(
                                 "SELECT id FROM eventlabour WHERE id = ? AND eventid = ? AND deleted_at IS NULL"),
                             {id, eventId})
                     .isValid())
                throw ApiError(404,
                               QStringLiteral("No labour row has the id %1 in the event %2.").arg(id).arg(eventId));
            store.exec(QStringLiteral("UPDATE eventlabour SET evtdate = ?, time = ?, labourid = ?, labourtype = ?,"
                                      " qty = ?, pqty = ?, updated_at = ?, updated_by = ? WHERE id = ?"),
                       {evtdate, *time, labourId, *type, qty, pqty, now, user, id});
        }
        ++saved;
    }
    return Reply::json({{"status", true}, {"message", QStringLiteral("%1 labour row(s) saved.").arg(saved)}});
}

// Marks the row as deleted instead of removing it. The listing and the update check both skip such
// rows.
Reply deleteLabour(Request &req) {
    checkActingUser(req);
    const qint64 id = requireWholeNumber(req, QStringLiteral("id"));
    Store &store = req.ctx().store();
    // An already deleted row is not found here, so deleting the same id twice answers 404 the
    // second time and keeps the first deletion's time and user.
    if (!store.scalar(QStringLiteral("SELECT id FROM eventlabour WHERE id = ? AND deleted_at IS NULL"), {id}).isValid())
        throw ApiError(404, QStringLiteral("No labour row has the id %1.").arg(id));
    store.exec(QStringLiteral("UPDATE eventlabour SET deleted_at = ?, deleted_by = ? WHERE id = ?"),
               {nowText(), req.user().id, id});
    return Reply::json({{"status", true}, {"message", "Labour row deleted."}});
}

}  // namespace

// Bundles the schema, the sample data and the routes under one name. The three routes are all POST
// and all ask for bearer authentication, which the handlers count on when they read req.user().
Feature eventLabourFeature() {
    return {QStringLiteral("event-labour"), createLabourSchema, seedLabour, {}, [](Router &r) {
                r.post(QStringLiteral("getLabourData"), Auth::Bearer, labourData);
                r.post(QStringLiteral("insertupdatelabour"), Auth::Bearer, saveLabour);
                r.post(QStringLiteral("deleteLabourlist"), Auth::Bearer, deleteLabour);
            }};
}

}  // namespace standin
