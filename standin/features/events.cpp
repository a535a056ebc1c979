// Events: the event names (the kinds of functions) and the customers' events. Sample data: event
// names in English, Hindi and Gujarati, and events of the sample customers across one month (the
// current one unless --seed-month says otherwise), with confirmed and unconfirmed menus and events.

#include "accounts.h"
#include "context.h"
#include "features/feature.h"
#include "features/sample_records.h"
#include "store.h"

#include <QDate>

namespace standin {

namespace {

void createSchema(Store &store) {
    store.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS event ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " name_eng TEXT NOT NULL, name_hin TEXT, name_oth TEXT,"
        " sort INTEGER NOT NULL DEFAULT 0, isdisable INTEGER NOT NULL DEFAULT 1,") + auditColumns() + QStringLiteral(")"));
    store.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS eventlist ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " customerid INTEGER NOT NULL REFERENCES customer(id),"
        " event INTEGER REFERENCES event(id),"
        " event_date TEXT NOT NULL, event_time TEXT NOT NULL, venue TEXT,"
        " booked_dish INTEGER NOT NULL DEFAULT 0, final_dish INTEGER NOT NULL DEFAULT 0,"
        " rate INTEGER NOT NULL DEFAULT 0,"
        " menu_confirm INTEGER NOT NULL DEFAULT 0, event_confirm INTEGER NOT NULL DEFAULT 0,"
        " customer_note TEXT, cook_note TEXT, labour_note TEXT,") + auditColumns() + QStringLiteral(")"));
    store.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS eventlist_date ON eventlist (event_date)"));
}

const SampleNames kEventNames[] = {
    {"Wedding", "विवाह", "લગ્ન"},
    {"Reception", "रिसेप्शन", "રિસેપ્શન"},
    {"Engagement", "सगाई", "સગાઈ"},
    {"Birthday Party", "जन्मदिन पार्टी", "જન્મદિવસ પાર્ટી"},
    {"Mehendi", "मेहंदी", "મહેંદી"},
    {"Sangeet", "संगीत", "સંગીત"},
};

struct SampleEvent {
    int day;
    const char *customer;  // English name of a sample customer
    int eventName;         // index into kEventNames
    const char *time;
    const char *venue;
    int booked;
    int final;
    int rate;
    int menuConfirm;
    int eventConfirm;
};

const SampleEvent kEvents[] = {
    {2, "Ramesh Patel", 2, "18:30:00", "Shanti Party Plot, Ahmedabad", 250, 240, 450, 1, 1},
    {3, "Sita Sharma", 3, "12:00:00", "Hotel Grand, Surat", 80, 80, 350, 1, 0},
    {5, "Amit Shah", 4, "16:00:00", "Patel Wadi, Vadodara", 150, 0, 400, 0, 1},
    {5, "Ramesh Patel", 5, "19:30:00", "Shanti Party Plot, Ahmedabad", 300, 0, 450, 0, 0},
    {8, "Priya Desai", 0, "11:00:00", "Royal Banquet, Rajkot", 500, 480, 550, 1, 1},
    {11, "Kiran Mehta", 1, "20:00:00", "Hotel Grand, Surat", 400, 0, 600, 1, 0},
    {12, "Amit Shah", 0, "10:30:00", "Patel Wadi, Vadodara", 450, 0, 500, 1, 1},
    {12, "Nilesh Joshi", 3, "13:00:00", "Community Hall, Gandhinagar", 60, 0, 300, 0, 0},
    {12, "Sita Sharma", 2, "19:00:00", "Lake View Lawns, Ahmedabad", 200, 0, 450, 0, 1},
    {15, "Priya Desai", 1, "20:30:00", "Royal Banquet, Rajkot", 350, 0, 600, 0, 0},
    {18, "Kiran Mehta", 0, "09:30:00", "Temple Hall, Junagadh", 600, 0, 520, 1, 0},
    {20, "Nilesh Joshi", 4, "15:00:00", "Community Hall, Gandhinagar", 120, 0, 380, 0, 0},
    {22, "Ramesh Patel", 0, "10:00:00", "Shanti Party Plot, Ahmedabad", 700, 0, 550, 1, 1},
    {24, "Sita Sharma", 5, "19:00:00", "Lake View Lawns, Ahmedabad", 250, 0, 420, 0, 1},
    {26, "Amit Shah", 1, "20:00:00", "Patel Wadi, Vadodara", 380, 0, 580, 0, 0},
    {27, "Priya Desai", 3, "12:30:00", "Royal Banquet, Rajkot", 90, 0, 320, 1, 0},
};

void seedEvents(Context &ctx) {
    Store &store = ctx.store();
    const QVariant admin = sampleAuthor(store);
    const QString now = nowText();
    QList<qint64> eventNames;
    int sort = 0;
    for (const SampleNames &n : kEventNames) {
        eventNames.append(store.insert(
            QStringLiteral("INSERT INTO event (name_eng, name_hin, name_oth, sort, created_at, created_by)"
                           " VALUES (?, ?, ?, ?, ?, ?)"),
            {utf8(n.eng), utf8(n.hin), utf8(n.guj), ++sort, now, admin}));
    }
    const QDate month = ctx.options().seedMonth;
    for (const SampleEvent &e : kEvents) {
        // The sample customers are written by the customers area, which comes first.
        const QVariant customer = store.scalar(
            QStringLiteral("SELECT MIN(id) FROM customer WHERE name_eng = ? AND deleted_at IS NULL"),
            {utf8(e.customer)});
        if (customer.isNull())
            continue;
        const QDate day(month.year(), month.month(), std::min(e.day, month.daysInMonth()));
        store.insert(
            QStringLiteral("INSERT INTO eventlist (customerid, event, event_date, event_time, venue, booked_dish,"
                           " final_dish, rate, menu_confirm, event_confirm, created_at, created_by, updated_at,"
                           " updated_by) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {customer, eventNames[e.eventName], day.toString(QStringLiteral("yyyy-MM-dd")), utf8(e.time),
             utf8(e.venue), e.booked, e.final, e.rate, e.menuConfirm, e.eventConfirm, now, admin, now, admin});
    }
}

}  // namespace

Feature eventsFeature() { return {QStringLiteral("events"), createSchema, seedEvents, {}, {}}; }

}  // namespace standin
