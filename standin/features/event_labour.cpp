// Event labour: the staffing rows of the events, one row per event, agency and labour kind with
// the quantity ordered (`qty`) and the quantity present (`pqty`). The agencies are the labour
// master's (features/labour.cpp), which is installed first.
//
// Sample data: staffing rows for the sample events of the seeded month.

#include "accounts.h"
#include "context.h"
#include "features/feature.h"
#include "features/master_table.h"
#include "features/sample_records.h"
#include "router.h"
#include "store.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>

namespace standin {

namespace {

void createSchema(Store &store) {
    store.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS eventlabour ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " cusid INTEGER NOT NULL REFERENCES customer(id),"
        " eventid INTEGER NOT NULL REFERENCES eventlist(id),"
        " evtdate TEXT NOT NULL, time TEXT NOT NULL,"
        " labourid INTEGER REFERENCES labour(id),"
        " labourtype TEXT NOT NULL, qty INTEGER NOT NULL DEFAULT 0, pqty INTEGER NOT NULL DEFAULT 0,"
        " datatype TEXT NOT NULL DEFAULT 'default',") + auditColumns() + QStringLiteral(")"));
    store.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS eventlabour_event ON eventlabour (eventid)"));
}

struct SampleStaff {
    const char *labourtype;
    int qty;
    int pqty;
};

void seedLabour(Context &ctx) {
    Store &store = ctx.store();
    const QVariant admin = sampleAuthor(store);
    const QString now = nowText();
    const QJsonArray agencies = store.rows(QStringLiteral("SELECT id FROM labour WHERE deleted_at IS NULL ORDER BY sort, id"));
    const QJsonArray events = store.rows(QStringLiteral(
        "SELECT id, customerid, event_date, event_time, booked_dish FROM eventlist WHERE deleted_at IS NULL ORDER BY event_date, id"));
    if (agencies.isEmpty())
        return;
    const SampleStaff staff[] = {{"waiter", 12, 11}, {"kitchen", 4, 4}, {"mt", 2, 2}, {"loading", 3, 2},
                                 {"proboys", 6, 5}, {"ghati", 2, 1}};
    int n = 0;
    for (const QJsonValue &v : events) {
        const QJsonObject e = v.toObject();
        const qint64 agency = agencies.at(n % agencies.size()).toObject().value(QStringLiteral("id")).toInteger();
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

}  // namespace

Feature eventLabourFeature() {
    return {QStringLiteral("event-labour"), createSchema, seedLabour, {}, {}};
}

}  // namespace standin
