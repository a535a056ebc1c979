// The business's records that the dashboard and the calendar lists read: customers, event names,
// customer events, menu categories and items. Sample data: customers named in English, Hindi and
// Gujarati, and events across one month (the current one unless --seed-month says otherwise) with
// confirmed and unconfirmed menus and events.

#include "accounts.h"
#include "context.h"
#include "features/feature.h"
#include "store.h"

#include <QDate>

namespace standin {

namespace {

// Creates the five catering tables and fills them with linked sample rows. createSchema has to run
// first, and seedRecords also needs a users table, which it queries for the account to record as
// creator. The sample events point at customers and event names by array position; seeding turns
// those positions into the row ids that the inserts return, so both go in before the events, and
// each category goes in before its items. No route is registered here: the dashboard's queries
// read the rows straight from the tables.
const char *const kAudit =
    " created_at TEXT, created_by INTEGER, updated_at TEXT, updated_by INTEGER,"
    " deleted_at TEXT, deleted_by INTEGER";

// Every statement carries IF NOT EXISTS, so a second run changes nothing; for the same reason, a
// column added here does not reach a table that already exists. Each column list must end in a
// comma, because the audit columns are appended directly after it.
void createSchema(Store &store) {
    const QString audit = QLatin1String(kAudit);
    store.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS customer ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " name_eng TEXT NOT NULL, name_hin TEXT, name_oth TEXT,"
        " contact TEXT, altcontact TEXT, bride_name TEXT, groom_name TEXT,"
        " address TEXT, city TEXT, ref TEXT,") + audit + QStringLiteral(")"));
    store.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS event ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " name_eng TEXT NOT NULL, name_hin TEXT, name_oth TEXT,"
        " sort INTEGER NOT NULL DEFAULT 0, isdisable INTEGER NOT NULL DEFAULT 1,") + audit + QStringLiteral(")"));
    // customerid is required but event may be null, a case eventsByDate covers with its LEFT JOIN.
    // Dates and times are zero-padded text (2024-03-05, 09:30:00), so comparing them as text gives
    // calendar and clock order.
    store.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS eventlist ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " customerid INTEGER NOT NULL REFERENCES customer(id),"
        " event INTEGER REFERENCES event(id),"
        " event_date TEXT NOT NULL, event_time TEXT NOT NULL, venue TEXT,"
        " booked_dish INTEGER NOT NULL DEFAULT 0, final_dish INTEGER NOT NULL DEFAULT 0,"
        " rate INTEGER NOT NULL DEFAULT 0,"
        " menu_confirm INTEGER NOT NULL DEFAULT 0, event_confirm INTEGER NOT NULL DEFAULT 0,"
        " customer_note TEXT, cook_note TEXT, labour_note TEXT,") + audit + QStringLiteral(")"));
    // Helps the month range in monthSummary and the single day in eventsByDate, which both filter
    // on event_date.
    store.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS eventlist_date ON eventlist (event_date)"));
    // In category and item, isdisable works opposite to its name: seedRecords writes 1 for an
    // enabled row, and the dashboard counts rows holding 1 as active. A row inserted without the
    // column therefore starts enabled.
    store.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS category ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " cat_eng TEXT NOT NULL, cat_hin TEXT, cat_oth TEXT, cat_photo TEXT,"
        " eng_details TEXT, hin_details TEXT, oth_details TEXT,"
        " slot1 TEXT, slot2 TEXT, slot3 TEXT,"
        " sort INTEGER NOT NULL DEFAULT 0, isdisable INTEGER NOT NULL DEFAULT 1,") + audit + QStringLiteral(")"));
    // category is a declared reference, while default_cook is a plain integer, so the database
    // itself does not check that such a cook exists.
    store.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS item ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " category INTEGER NOT NULL REFERENCES category(id),"
        " name_eng TEXT NOT NULL, name_hin TEXT, name_oth TEXT,"
        " ing_eng TEXT, ing_hin TEXT, ing_oth TEXT,"
        " with_eng TEXT, with_hin TEXT, with_oth TEXT,"
        " image TEXT, price INTEGER NOT NULL DEFAULT 0,"
        " default_cook INTEGER, defaultadd INTEGER NOT NULL DEFAULT 0,"
        " sort INTEGER NOT NULL DEFAULT 0, isdisable INTEGER NOT NULL DEFAULT 1,") + audit + QStringLiteral(")"));
}

// One name in three languages as UTF-8 text. The Gujarati text is stored in the columns ending in
// _oth.
struct Names {
    const char *eng;
    const char *hin;
    const char *guj;
};

struct SampleCustomer {
    Names name;
    const char *contact;
    const char *city;
};

// Position matters: SampleEvent::customer indexes this array from 0, so 2 is the Vadodara entry.
// Append new customers at the end, since one placed earlier would move existing events to other
// customers.
const SampleCustomer kCustomers[] = {
    {{"Ramesh Patel", "रमेश पटेल", "રમેશ પટેલ"}, "9825012345", "Ahmedabad"},
    {{"Sita Sharma", "सीता शर्मा", "સીતા શર્મા"}, "9824023456", "Surat"},
    {{"Amit Shah", "अमित शाह", "અમિત શાહ"}, "9879034567", "Vadodara"},
    {{"Priya Desai", "प्रिया देसाई", "પ્રિયા દેસાઈ"}, "9898045678", "Rajkot"},
    {{"Kiran Mehta", "किरण मेहता", "કિરણ મહેતા"}, "9426056789", "Junagadh"},
    {{"Nilesh Joshi", "निलेश जोशी", "નિલેશ જોશી"}, "9537067890", "Gandhinagar"},
};

// Position is used twice: as the index in SampleEvent::eventName and, plus one, as the stored sort
// value. Wedding is index 0 and gets sort 1.
const Names kEventNames[] = {
    {"Wedding", "विवाह", "લગ્ન"},
    {"Reception", "रिसेप्शन", "રિસેપ્શન"},
    {"Engagement", "सगाई", "સગાઈ"},
    {"Birthday Party", "जन्मदिन पार्टी", "જન્મદિવસ પાર્ટી"},
    {"Mehendi", "मेहंदी", "મહેંદી"},
    {"Sangeet", "संगीत", "સંગીત"},
};

struct SampleEvent {
    // Day of the seed month, from 1; seedRecords lowers it to the month's last day when the month
    // is shorter.
    int day;
    int customer;  // index into kCustomers
    int eventName; // index into kEventNames
    // Must be written HH:mm:ss with leading zeros, because eventsByDate sorts it as text:
    // "9:30:00" would come after "10:30:00".
    const char *time;
    const char *venue;
    int booked;
    int final;
    int rate;
    int menuConfirm;
    int eventConfirm;
};

// Days 5 and 12 hold several events, which exercises the grouping by day. Day 12 has three, one
// with a confirmed menu, so monthSummary reports total_events 3, confirm_menu "1" and not_confirm
// "2" for it. Over all 16 rows, 9 events and 8 menus are unconfirmed.
const SampleEvent kEvents[] = {
    {2, 0, 2, "18:30:00", "Shanti Party Plot, Ahmedabad", 250, 240, 450, 1, 1},
    {3, 1, 3, "12:00:00", "Hotel Grand, Surat", 80, 80, 350, 1, 0},
    {5, 2, 4, "16:00:00", "Patel Wadi, Vadodara", 150, 0, 400, 0, 1},
    {5, 0, 5, "19:30:00", "Shanti Party Plot, Ahmedabad", 300, 0, 450, 0, 0},
    {8, 3, 0, "11:00:00", "Royal Banquet, Rajkot", 500, 480, 550, 1, 1},
    {11, 4, 1, "20:00:00", "Hotel Grand, Surat", 400, 0, 600, 1, 0},
    {12, 2, 0, "10:30:00", "Patel Wadi, Vadodara", 450, 0, 500, 1, 1},
    {12, 5, 3, "13:00:00", "Community Hall, Gandhinagar", 60, 0, 300, 0, 0},
    {12, 1, 2, "19:00:00", "Lake View Lawns, Ahmedabad", 200, 0, 450, 0, 1},
    {15, 3, 1, "20:30:00", "Royal Banquet, Rajkot", 350, 0, 600, 0, 0},
    {18, 4, 0, "09:30:00", "Temple Hall, Junagadh", 600, 0, 520, 1, 0},
    {20, 5, 4, "15:00:00", "Community Hall, Gandhinagar", 120, 0, 380, 0, 0},
    {22, 0, 0, "10:00:00", "Shanti Party Plot, Ahmedabad", 700, 0, 550, 1, 1},
    {24, 1, 5, "19:00:00", "Lake View Lawns, Ahmedabad", 250, 0, 420, 0, 1},
    {26, 2, 1, "20:00:00", "Patel Wadi, Vadodara", 380, 0, 580, 0, 0},
    {27, 3, 3, "12:30:00", "Royal Banquet, Rajkot", 90, 0, 320, 1, 0},
};

struct SampleItem {
    Names name;
    int price;
    bool enabled;
};

struct SampleCategory {
    Names name;
    bool enabled;
    QList<SampleItem> items;
};

// List order becomes the stored sort order of both categories and items. One category and one item
// of an enabled category are switched off, leaving 5 active categories and 12 active items; the
// item in the disabled category still counts, as the dashboard looks only at the item's own flag.
QList<SampleCategory> sampleCategories() {
    return {
        {{"Welcome Drinks", "स्वागत पेय", "સ્વાગત પીણાં"}, true,
         {{{"Masala Chaas", "मसाला छाछ", "મસાલા છાશ"}, 30, true},
          {{"Fresh Lime Soda", "फ्रेश लाइम सोडा", "ફ્રેશ લાઇમ સોડા"}, 40, true}}},
        {{"Starters", "स्टार्टर", "સ્ટાર્ટર"}, true,
         {{{"Paneer Tikka", "पनीर टिक्का", "પનીર ટિક્કા"}, 90, true},
          {{"Hara Bhara Kabab", "हरा भरा कबाब", "હરા ભરા કબાબ"}, 70, true}}},
        {{"Sweets", "मिठाई", "મીઠાઈ"}, true,
         {{{"Gulab Jamun", "गुलाब जामुन", "ગુલાબ જાંબુ"}, 50, true},
          {{"Kaju Katli", "काजू कतली", "કાજુ કતરી"}, 80, true},
          {{"Mohanthal", "मोहनथाल", "મોહનથાળ"}, 60, false}}},
        {{"Main Course", "मुख्य भोजन", "મુખ્ય ભોજન"}, true,
         {{{"Paneer Butter Masala", "पनीर बटर मसाला", "પનીર બટર મસાલા"}, 110, true},
          {{"Dal Makhani", "दाल मखनी", "દાલ મખની"}, 80, true},
          {{"Undhiyu", "उंधियू", "ઊંધિયું"}, 100, true}}},
        {{"Breads", "रोटी", "રોટલી"}, true,
         {{{"Butter Naan", "बटर नान", "બટર નાન"}, 35, true},
          {{"Puri", "पूरी", "પૂરી"}, 20, true}}},
        {{"Chinese", "चाइनीज़", "ચાઇનીઝ"}, false,
         {{{"Veg Manchurian", "वेज मंचूरियन", "વેજ મંચુરિયન"}, 90, true}}},
    };
}

QString u(const char *s) { return QString::fromUtf8(s); }

// Uses plain inserts with no check for existing rows, so a second run would add a second set.
void seedRecords(Context &ctx) {
    Store &store = ctx.store();
    // MIN over no matching rows is NULL, which the created_by and updated_by columns accept.
    const QVariant admin = store.scalar(QStringLiteral("SELECT MIN(id) FROM users WHERE role = 'admin'"));
    const QString now = nowText();

    QList<qint64> customers;
    for (const SampleCustomer &c : kCustomers) {
        // The city is bound twice, since it also fills the address column. The returned id is kept
        // at the same position as the array entry, which lets the events below look it up by
        // index.
        customers.append(store.insert(
            QStringLiteral("INSERT INTO customer (name_eng, name_hin, name_oth, contact, city, address,"
                           " created_at, created_by, updated_at, updated_by) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {u(c.name.eng), u(c.name.hin), u(c.name.guj), u(c.contact), u(c.city), u(c.city), now, admin, now, admin}));
    }
    QList<qint64> eventNames;
    int sort = 0;
    for (const Names &n : kEventNames) {
        eventNames.append(store.insert(
            QStringLiteral("INSERT INTO event (name_eng, name_hin, name_oth, sort, created_at, created_by)"
                           " VALUES (?, ?, ?, ?, ?, ?)"),
            {u(n.eng), u(n.hin), u(n.guj), ++sort, now, admin}));
    }
    const QDate month = ctx.options().seedMonth;
    for (const SampleEvent &e : kEvents) {
        // Without the cap, a day past the month's end would make an invalid date: day 30 in a
        // 28-day February becomes 28.
        const QDate day(month.year(), month.month(), std::min(e.day, month.daysInMonth()));
        store.insert(
            QStringLiteral("INSERT INTO eventlist (customerid, event, event_date, event_time, venue, booked_dish,"
                           " final_dish, rate, menu_confirm, event_confirm, created_at, created_by, updated_at,"
                           " updated_by) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {customers[e.customer], eventNames[e.eventName], day.toString(QStringLiteral("yyyy-MM-dd")),
             u(e.time), u(e.venue), e.booked, e.final, e.rate, e.menuConfirm, e.eventConfirm, now, admin,
             now, admin});
    }
    int categorySort = 0;
    for (const SampleCategory &c : sampleCategories()) {
        const qint64 category = store.insert(
            QStringLiteral("INSERT INTO category (cat_eng, cat_hin, cat_oth, sort, isdisable, created_at,"
                           " created_by) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {u(c.name.eng), u(c.name.hin), u(c.name.guj), ++categorySort, c.enabled ? 1 : 0, now, admin});
        // Restarts for each category, so items are numbered from 1 within their own category.
        int itemSort = 0;
        for (const SampleItem &i : c.items) {
            store.insert(
                QStringLiteral("INSERT INTO item (category, name_eng, name_hin, name_oth, price, sort, isdisable,"
                               " created_at, created_by) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {category, u(i.name.eng), u(i.name.hin), u(i.name.guj), i.price, ++itemSort,
                 i.enabled ? 1 : 0, now, admin});
        }
    }
}

}  // namespace

Feature cateringRecordsFeature() {
    return {QStringLiteral("catering-records"), createSchema, seedRecords, {}, {}};
}

}  // namespace standin
