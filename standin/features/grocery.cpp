// Grocery: the grocery categories (a master with an order of its own) and grocery items (each
// under a category, with a unit of the unit master and a price), and a customer's named grocery
// lists. For one list the user ticks the customer's events it covers and gives each grocery
// category a percentage per event; the quantities are worked out from the events' menus and the
// dishes' recipes (grocery_calc.cpp), corrected by the user and saved with the list.
//
// The list operations answer `success` (lists) or `status` (events, items) as the application
// reads them; saving the items answers `status` "success".

#include "field_limits.h"
#include "accounts.h"
#include "context.h"
#include "features/feature.h"
#include "features/field_reading.h"
#include "features/grocery_calc.h"
#include "features/master_table.h"
#include "features/sample_records.h"
#include "list_mosts.h"
#include "numbers.h"
#include "router.h"
#include "store.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <cmath>

namespace standin {

// This description drives the table's creation, seeding, reading and operations through the shared
// master functions. It is returned by value, so seedGrocery can append samples to its own copy
// without changing the one groceryFeature registers.
MasterTable groceryCategoryMaster() {
    return {
        .table = "gcategory",
        .noun = "grocery category",
        .answerKey = "g_category",
        .operations = {.list = "getallgcategory",
                       .single = "getsinglegcategory",
                       .add = "addgcategory",
                       .update = "updategcategory",
                       .remove = "deletegcategory",
                       .status = "updategcategorystatus",
                       .reorder = "reorder_gcategory"},
        .idKey = "categoryid",
        .fields = {{.name = "cat_eng", .required = true, .unique = true}, {.name = "cat_hin"}, {.name = "cat_oth"}},
        .orderColumn = "sort",
    };
}

// The order of the fields is also the order of the values in a sample row, so a field added or
// moved here must be added or moved in seedGrocery too. A category is required, a unit is not. The
// price limits come from numberRange, so they are set in one place. No list operation and no order
// column are given, unlike for the categories.
MasterTable groceryItemMaster() {
    return {
        .table = "gitem",
        .noun = "grocery item",
        .answerKey = "item",
        .operations = {.single = "getsinglegitem",
                       .add = "addgitem",
                       .update = "updategitem",
                       .remove = "deletegitem",
                       .status = "updategitemstatus"},
        .idKey = "itemid",
        .fields = {{.name = "category", .kind = FieldKind::Reference, .required = true, .references = "gcategory"},
                   {.name = "unit", .kind = FieldKind::Reference, .references = "unit"},
                   {.name = "price",
                    .kind = FieldKind::Decimal,
                    .minimum = numberRange("gitem", "price").least,
                    .maximum = numberRange("gitem", "price").most,
                    .decimals = 2,
                    .fallback = QStringLiteral("0")},
                   {.name = "name_eng", .required = true},
                   {.name = "name_hin"},
                   {.name = "name_oth"},
                   {.name = "defaultadd", .kind = FieldKind::Flag, .fallback = QStringLiteral("0")}},
    };
}

namespace {

// An item does not name its category: that follows from the group it stands in. The price is text
// because sample rows are made of texts.
struct SampleGroceryItem {
    SampleNames name;
    const char *unit;  // English name of the unit
    const char *price;
};

struct SampleGroceryCategory {
    SampleNames name;
    QList<SampleGroceryItem> items;
};

// The unit names must match unit_eng of the unit table exactly, since seedGrocery finds units by
// that name; an item whose unit is not found is seeded without one. The English category names
// serve as lookup keys in the same way, so they must differ from one another.
QList<SampleGroceryCategory> sampleGrocery() {
    return {
        {{"Vegetables", "सब्ज़ियां", "શાકભાજી"},
         {{{"Tomato", "टमाटर", "ટામેટા"}, "Kilogram", "40"},
          {{"Potato", "आलू", "બટાકા"}, "Kilogram", "30"},
          {{"Capsicum", "शिमला मिर्च", "કેપ્સિકમ"}, "Kilogram", "60"},
          {{"Spinach", "पालक", "પાલક"}, "Bunch", "20"},
          {{"Green Peas", "हरी मटर", "લીલા વટાણા"}, "Kilogram", "80"},
          {{"Mint", "पुदीना", "ફુદીનો"}, "Bunch", "10"},
          {{"Lime", "नींबू", "લીંબુ"}, "Piece", "5"},
          {{"Fenugreek", "मेथी", "મેથી"}, "Bunch", "15"},
          {{"Cabbage", "पत्ता गोभी", "કોબી"}, "Kilogram", "30"}}},
        {{"Dairy", "डेयरी", "ડેરી"},
         {{{"Milk", "दूध", "દૂધ"}, "Litre", "60"},
          {{"Curd", "दही", "દહીં"}, "Kilogram", "70"},
          {{"Paneer", "पनीर", "પનીર"}, "Kilogram", "380"},
          {{"Butter", "मक्खन", "માખણ"}, "Kilogram", "520"},
          {{"Cream", "मलाई", "મલાઈ"}, "Litre", "300"},
          {{"Khoya", "खोया", "માવો"}, "Kilogram", "400"}}},
        {{"Grains and Flour", "अनाज और आटा", "અનાજ અને લોટ"},
         {{{"Gram Flour", "बेसन", "ચણાનો લોટ"}, "Kilogram", "90"},
          {{"Wheat Flour", "गेहूं का आटा", "ઘઉંનો લોટ"}, "Kilogram", "45"},
          {{"Refined Flour", "मैदा", "મેંદો"}, "Kilogram", "40"},
          {{"Millet Flour", "बाजरे का आटा", "બાજરીનો લોટ"}, "Kilogram", "50"},
          {{"Black Lentils", "काली दाल", "અડદ"}, "Kilogram", "120"}}},
        {{"Spices", "मसाले", "મસાલા"},
         {{{"Cumin", "जीरा", "જીરું"}, "Gram", "0.60"},
          {{"Cardamom", "इलायची", "એલચી"}, "Gram", "3"},
          {{"Saffron", "केसर", "કેસર"}, "Gram", "250"},
          {{"Salt", "नमक", "મીઠું"}, "Kilogram", "20"}}},
        {{"Oil and Ghee", "तेल और घी", "તેલ અને ઘી"},
         {{{"Ghee", "घी", "ઘી"}, "Kilogram", "600"}, {{"Groundnut Oil", "मूंगफली का तेल", "સીંગતેલ"}, "Litre", "180"}}},
        {{"Sugar and Sweeteners", "चीनी और मिठास", "ખાંડ અને ગળપણ"},
         {{{"Sugar", "चीनी", "ખાંડ"}, "Kilogram", "45"}, {{"Jaggery", "गुड़", "ગોળ"}, "Kilogram", "60"}}},
        {{"Dry Fruits", "सूखे मेवे", "સૂકો મેવો"},
         {{{"Cashew", "काजू", "કાજુ"}, "Kilogram", "900"}, {{"Almonds", "बादाम", "બદામ"}, "Kilogram", "850"}}},
        {{"Others", "अन्य", "અન્ય"},
         {{{"Soda", "सोडा", "સોડા"}, "Litre", "40"},
          {{"Soy Sauce", "सोया सॉस", "સોયા સોસ"}, "Litre", "150"},
          {{"Silver Leaf", "चांदी का वर्क", "ચાંદીનો વરખ"}, "Piece", "10"}}},
    };
}

// Works in two passes because an item row holds the id of its category, which exists only after
// the categories are stored. The unit table must be filled before this runs, or the items get no
// unit.
void seedGrocery(Context &ctx) {
    Store &store = ctx.store();
    MasterTable categories = groceryCategoryMaster();
    MasterTable items = groceryItemMaster();
    const QList<SampleGroceryCategory> samples = sampleGrocery();
    for (const SampleGroceryCategory &c : samples)
        categories.samples.append({{utf8(c.name.eng), utf8(c.name.hin), utf8(c.name.guj)}});
    seedMasterTable(store, categories);
    for (const SampleGroceryCategory &c : samples) {
        // The id is looked up by name instead of being counted from the position in the samples,
        // so it is right whatever ids the table has given out. MIN picks the lowest id if several
        // rows share the name.
        const QString category =
            store.scalar(QStringLiteral("SELECT MIN(id) FROM gcategory WHERE cat_eng = ?"), {utf8(c.name.eng)})
                .toString();
        for (const SampleGroceryItem &i : c.items) {
            // MIN over no rows still returns one row holding NULL, so the test below is isNull and
            // not isValid.
            const QVariant unit =
                store.scalar(QStringLiteral("SELECT MIN(id) FROM unit WHERE unit_eng = ?"), {utf8(i.unit)});
            // The values stand in the order of the fields in groceryItemMaster: category, unit,
            // price, three names and the default-add flag. A swap here would put a value into the
            // wrong column.
            items.samples.append({{category, unit.isNull() ? QString() : unit.toString(), utf8(i.price),
                                   utf8(i.name.eng), utf8(i.name.hin), utf8(i.name.guj), QStringLiteral("0")}});
        }
    }
    seedMasterTable(store, items);
}

// One glist row is a list; glistevent holds its ticks by event, glistcat its percentages by event
// and category, and glistitem its saved quantities. IF NOT EXISTS lets this run on a database that
// has the tables, but a column changed here does not reach a table that already exists. The audit
// columns, which the statements in this file read and write, are appended by auditColumns.
void createListSchema(Store &store) {
    store.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS glist (id INTEGER PRIMARY KEY AUTOINCREMENT,"
                              " cusid INTEGER NOT NULL REFERENCES customer(id), name TEXT NOT NULL,"
                              " sort INTEGER NOT NULL DEFAULT 0,") +
               auditColumns() + QStringLiteral(")"));
    store.exec(
        QStringLiteral("CREATE TABLE IF NOT EXISTS glistevent (id INTEGER PRIMARY KEY AUTOINCREMENT,"
                       " cusid INTEGER NOT NULL, glistid INTEGER NOT NULL REFERENCES glist(id),"
                       " evtid INTEGER NOT NULL REFERENCES eventlist(id), isselected INTEGER NOT NULL DEFAULT 0,") +
        auditColumns() + QStringLiteral(")"));
    // Holds saved shares only. A category without a row counts as 100 per cent when the events are
    // read, so no rows have to be written for a new list.
    store.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS glistcat (id INTEGER PRIMARY KEY AUTOINCREMENT,"
                              " cusid INTEGER NOT NULL, glistid INTEGER NOT NULL REFERENCES glist(id),"
                              " evtid INTEGER NOT NULL, catid INTEGER NOT NULL REFERENCES gcategory(id),"
                              " catper REAL NOT NULL DEFAULT 100,") +
               auditColumns() + QStringLiteral(")"));
    store.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS glistitem (id INTEGER PRIMARY KEY AUTOINCREMENT,"
                              " glistid INTEGER NOT NULL REFERENCES glist(id), cusid INTEGER,"
                              " gitem INTEGER NOT NULL REFERENCES gitem(id), gqty REAL NOT NULL DEFAULT 0,"
                              " sort INTEGER NOT NULL DEFAULT 0,") +
               auditColumns() + QStringLiteral(")"));
    store.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS glistevent_list ON glistevent (glistid, evtid)"));
    // The three columns fit the lookup of one share. Their first two also serve resetEvent, which
    // deletes by list and event alone.
    store.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS glistcat_list ON glistcat (glistid, evtid, catid)"));
    store.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS glistitem_list ON glistitem (glistid)"));
}

// Ends inside its WHERE clause, so callers continue it with " AND ..." and their own order. The
// two deletion columns are sent as NULL, which keeps their keys in the answer.
const QString kListSelect = QStringLiteral(
    "SELECT id, cusid, name, sort, created_at, created_by, NULL AS deleted_at, NULL AS deleted_by FROM glist"
    " WHERE deleted_at IS NULL");

// The live list `key` names, with its customer.
std::pair<qint64, qint64> requireList(const Request &req, const QString &key) {
    const qint64 id = requireWholeNumber(req, key);
    // One query both proves that the list is live and fetches its customer. The column cusid
    // cannot be NULL, so an invalid value can only mean that no row was found.
    const QVariant customer =
        req.ctx().store().scalar(QStringLiteral("SELECT cusid FROM glist WHERE id = ? AND deleted_at IS NULL"), {id});
    if (!customer.isValid())
        throw ApiError(404, QStringLiteral("No grocery list has the id %1.").arg(id));
    return {id, customer.toLongLong()};
}

// A name that is absent, null or made of blanks is reported as missing. Otherwise it is returned
// as sent, with its outer blanks kept.
QString requireName(const Request &req) {
    const QString name = textField(req, QStringLiteral("name")).value_or(QString());
    if (name.trimmed().isEmpty())
        throw missingField(QStringLiteral("name"));
    return name;
}

Reply listAnswer(const QJsonArray &rows) {
    return Reply::json({{"success", true}, {"message", "Grocery lists."}, {"data", rows}});
}

Reply allLists(Request &req) {
    const qint64 customer = requireCustomer(req, QStringLiteral("cusid"));
    // addList gives new lists the sort value 0, so among those the id decides and they appear in
    // the order they were added.
    return listAnswer(
        req.ctx().store().rows(kListSelect + QStringLiteral(" AND cusid = ? ORDER BY sort, id"), {customer}));
}

Reply singleList(Request &req) {
    const auto [id, customer] = requireList(req, QStringLiteral("id"));
    Q_UNUSED(customer);
    // Even a single list is answered as an array of one row, the same shape as allLists.
    return listAnswer(req.ctx().store().rows(kListSelect + QStringLiteral(" AND id = ?"), {id}));
}

Reply addList(Request &req) {
    // The field is only compared with the signed-in user; the row below is stamped from
    // req.user(), not from the body.
    checkActingUser(req, QStringLiteral("created_by"));
    const qint64 customer = requireCustomer(req, QStringLiteral("cusid"));
    const QString name = requireName(req);
    // Taken once, so that created_at and updated_at of the new row are equal.
    const QString now = nowText();
    const qint64 id = req.ctx().store().insert(
        QStringLiteral("INSERT INTO glist (cusid, name, sort, created_at, created_by, updated_at, updated_by)"
                       " VALUES (?, ?, 0, ?, ?, ?, ?)"),
        {customer, name, now, req.user().id, now, req.user().id});
    return Reply::json({{"success", true}, {"message", "Grocery list added."}, {"id", id}});
}

Reply updateList(Request &req) {
    checkActingUser(req, QStringLiteral("created_by"));
    const auto [id, customer] = requireList(req, QStringLiteral("id"));
    // The customer must be sent and live, and must be the one the list already has. This operation
    // cannot move a list to another customer.
    if (requireCustomer(req, QStringLiteral("cusid")) != customer)
        throw invalidField(QStringLiteral("The grocery list belongs to another customer."));
    // requireName runs while the arguments are built, before exec is called, so a blank name
    // refuses the request with the row unchanged.
    req.ctx().store().exec(QStringLiteral("UPDATE glist SET name = ?, updated_at = ?, updated_by = ? WHERE id = ?"),
                           {requireName(req), nowText(), req.user().id, id});
    return Reply::json({{"success", true}, {"message", "Grocery list updated."}});
}

Reply deleteList(Request &req) {
    const auto [id, customer] = requireList(req, QStringLiteral("id"));
    Q_UNUSED(customer);
    // The row is marked, not removed. requireList looks for live rows only, so from now on it
    // answers 404 for this id. The rows of the list in the other tables are left as they are.
    req.ctx().store().exec(QStringLiteral("UPDATE glist SET deleted_at = ?, deleted_by = ? WHERE id = ?"),
                           {nowText(), req.user().id, id});
    return Reply::json({{"success", true}, {"message", "Grocery list deleted."}});
}

// The customer's events as the list sees them: the tick and each enabled grocery category's
// percentage (100 until the list saves another).
Reply eventsWithCategories(Request &req) {
    Store &store = req.ctx().store();
    const auto [list, customer] = requireList(req, QStringLiteral("glistid"));
    // Unlike in updateList the customer may be left out here; if sent, it must be the list's own.
    if (const auto sent = bodyText(req, QStringLiteral("cusid"));
        sent && wholeNumber(QStringLiteral("cusid"), *sent) != customer)
        throw invalidField(QStringLiteral("The grocery list belongs to another customer."));
    // Every event carries every enabled category: the answer is measured before it is read (each
    // text twice over, for its escapes), and refused past kMostReadBytes.
    const qint64 eventCount = store
                                  .scalar(QStringLiteral("SELECT COUNT(*) FROM eventlist WHERE customerid = ?"
                                                         " AND deleted_at IS NULL"),
                                          {customer})
                                  .toLongLong();
    // The cast to BLOB makes length count bytes, not characters, which matters for Hindi and
    // Gujarati names. A category whose names take 5, 15 and 0 bytes adds 300 + 2 * 20 = 340, so
    // with that one category an event costs 940. With no enabled category the sum is NULL and
    // COALESCE makes it 0, leaving 600.
    const qint64 perEvent =
        store
            .scalar(QStringLiteral("SELECT 600 + COALESCE(SUM(300 + 2 * (length(CAST(COALESCE(cat_eng, '') AS BLOB))"
                                   " + length(CAST(COALESCE(cat_hin, '') AS BLOB))"
                                   " + length(CAST(COALESCE(cat_oth, '') AS BLOB)))), 0)"
                                   " FROM gcategory WHERE deleted_at IS NULL AND isdisable = 1"))
            .toLongLong();
    // With 940 bytes an event, 10 events count as 9400. The test stands before the rows are
    // fetched, so an answer that is too large is not built first.
    if (eventCount * perEvent > kMostReadBytes)
        throw ApiError(422, QStringLiteral("The customer's %1 events with the %2 grocery categories are too many for"
                                           " one answer: disable the categories the list does not need.")
                                .arg(eventCount)
                                .arg(store
                                         .scalar(QStringLiteral("SELECT COUNT(*) FROM gcategory"
                                                                " WHERE deleted_at IS NULL AND isdisable = 1"))
                                         .toLongLong()));
    // Here isdisable = 1 selects the enabled categories, contrary to what the name suggests. The
    // condition must stay the same as in the measuring query, or the measure would no longer fit
    // the answer.
    const QJsonArray categories = masterRows(store, groceryCategoryMaster(), QStringLiteral("t.isdisable = 1"));
    // The list id stands in the ON clause, not in WHERE, so events the list has no row for are
    // kept, with a NULL rowid. An event whose entry in the event master is gone is kept too,
    // without names. A second live glistevent row for the same list and event would make the event
    // appear twice.
    const QJsonArray events = store.rows(
        QStringLiteral("SELECT e.id AS eventid, e.event_date, n.name_eng, n.name_hin, n.name_oth,"
                       " le.id AS rowid, le.isselected FROM eventlist e LEFT JOIN event n ON n.id = e.event"
                       " LEFT JOIN glistevent le ON le.evtid = e.id AND le.glistid = ? AND le.deleted_at IS NULL"
                       " WHERE e.customerid = ? AND e.deleted_at IS NULL ORDER BY e.event_date, e.event_time, e.id"),
        {list, customer});
    QJsonArray data;
    for (const QJsonValue &ev : events) {
        const QJsonObject e = ev.toObject();
        const qint64 eventId = e.value(QStringLiteral("eventid")).toInteger();
        const QString date =
            QDate::fromString(e.value(QStringLiteral("event_date")).toString(), QStringLiteral("yyyy-MM-dd"))
                .toString(QStringLiteral("dd-MM-yyyy"));
        // Adds the day to a name so that two events of the same kind can be told apart: "Wedding"
        // on 2025-03-10 becomes "Wedding (10-03-2025)". An empty name stays empty and does not
        // turn into a bare date.
        const auto named = [&](const char *key) {
            const QString n = e.value(QLatin1String(key)).toString();
            return n.isEmpty() ? n : n + QStringLiteral(" (") + date + QLatin1Char(')');
        };
        QJsonArray subs;
        for (const QJsonValue &cv : categories) {
            const QJsonObject c = cv.toObject();
            const qint64 catId = c.value(QStringLiteral("id")).toInteger();
            // Runs once per event and category, so 10 events with 8 categories make 80 lookups,
            // which the glistcat index serves. If several live rows exist, the newest is taken.
            const auto saved =
                store.row(QStringLiteral("SELECT id, catper, created_at, created_by FROM glistcat"
                                         " WHERE glistid = ? AND evtid = ? AND catid = ? AND deleted_at IS NULL"
                                         " ORDER BY id DESC LIMIT 1"),
                          {list, eventId, catId});
            // An id of 0 tells that no share is saved yet, and the percentage then reads 100. The
            // audit values are null in that case.
            subs.append(QJsonObject{{"id", saved ? saved->value("id") : QJsonValue(0)},
                                    {"cusid", customer},
                                    {"glistid", list},
                                    {"evtid", eventId},
                                    {"catid", catId},
                                    {"catper", saved ? saved->value("catper") : QJsonValue(100)},
                                    {"created_at", saved ? saved->value("created_at") : QJsonValue()},
                                    {"created_by", saved ? saved->value("created_by") : QJsonValue()},
                                    {"deleted_at", QJsonValue()},
                                    {"deleted_by", QJsonValue()},
                                    {"category", catId},
                                    {"cat_eng", c.value("cat_eng")},
                                    {"cat_hin", c.value("cat_hin")},
                                    {"cat_oth", c.value("cat_oth")}});
        }
        // The id is that of the glistevent row, or 0 when the list has none for this event;
        // resetEvent expects this id, not the event's. The event's own id goes out as eventid.
        data.append(QJsonObject{{"id", e.value("rowid").isNull() ? QJsonValue(0) : e.value("rowid")},
                                {"cusid", customer},
                                {"glistid", list},
                                {"eventid", eventId},
                                {"isselected", e.value("isselected").isNull() ? QJsonValue(0) : e.value("isselected")},
                                {"name_eng", named("name_eng")},
                                {"name_hin", named("name_hin")},
                                {"name_oth", named("name_oth")},
                                {"subcategory", subs}});
    }
    return Reply::json({{"status", true}, {"message", "Events of the grocery list."}, {"data", data}});
}

double numberIn(const QJsonValue &v, const QString &what, double low, double high) {
    // A value that cannot be read as a number and one outside the range get the same refusal. Both
    // limits are themselves allowed, and the message shows them without decimals.
    const std::optional<double> d = readNumber(v).value;
    if (!d || *d < low || *d > high)
        throw invalidField(QStringLiteral("%1 must be a number from %2 to %3.")
                               .arg(what, QString::number(low, 'f', 0), QString::number(high, 'f', 0)));
    return *d;
}

qint64 wholeIn(const QJsonValue &v, const QString &what) {
    // The optional keeps a value that is not a whole number apart from a real 0, which is returned
    // like other whole numbers.
    const std::optional<qint64> n = readWhole(v);
    if (!n)
        throw invalidField(QStringLiteral("%1 must be a whole number.").arg(what));
    return *n;
}

// The largest share of a grocery category one event may take, in per cent.
const double kMaxPercentage = numberRange("glistcat", "catper").most;

// "The percentage of Dairy for Wedding (10-03-2025)": which field a refusal is about.
QString percentageName(Store &store, qint64 eventId, qint64 categoryId) {
    // Looks the names up from the ids. A category that is not found leaves its part out, and so
    // does an event, so in the worst case the name is just "The percentage".
    const QString category =
        store.scalar(QStringLiteral("SELECT cat_eng FROM gcategory WHERE id = ?"), {categoryId}).toString();
    const auto event = store.row(QStringLiteral("SELECT n.name_eng, e.event_date FROM eventlist e"
                                                " LEFT JOIN event n ON n.id = e.event WHERE e.id = ?"),
                                 {eventId});
    QString name = QStringLiteral("The percentage");
    if (!category.isEmpty())
        name += QStringLiteral(" of ") + category;
    if (event) {
        const QString date =
            QDate::fromString(event->value(QStringLiteral("event_date")).toString(), QStringLiteral("yyyy-MM-dd"))
                .toString(QStringLiteral("dd-MM-yyyy"));
        name += QStringLiteral(" for ") + event->value(QStringLiteral("name_eng")).toString() + QStringLiteral(" (") +
                date + QLatin1Char(')');
    }
    return name;
}

// Saves the ticks and percentages of every event sent; an empty percentage takes the saved one
// away.
Reply updateEvents(Request &req) {
    Store &store = req.ctx().store();
    const QJsonValue data = req.fields().value(QStringLiteral("data"));
    if (!data.isArray())
        throw invalidField(QStringLiteral("The field data must be a list of events."));
    // The nested shares count as well as the events: 10 events with 8 categories each make 90
    // entries. Counting the outer list alone would let a short list carry a huge amount of work.
    // The count is finished before the first write.
    qsizetype entries = data.toArray().size();
    for (const QJsonValue &ev : data.toArray())
        entries += ev.toObject().value(QStringLiteral("subcategory")).toArray().size();
    checkListEntries(QStringLiteral("data"), entries);
    const QString now = nowText();
    const qint64 user = req.user().id;
    for (const QJsonValue &ev : data.toArray()) {
        const QJsonObject e = ev.toObject();
        // The list is named inside each event, not once for the request, so the checks on list and
        // customer are made anew for each entry.
        const qint64 list = wholeIn(e.value("glistid"), QStringLiteral("glistid"));
        const QVariant customer =
            store.scalar(QStringLiteral("SELECT cusid FROM glist WHERE id = ? AND deleted_at IS NULL"), {list});
        if (!customer.isValid())
            throw ApiError(404, QStringLiteral("No grocery list has the id %1.").arg(list));
        const qint64 eventId = wholeIn(e.value("eventid"), QStringLiteral("eventid"));
        // Ties the event to the customer found through the list; a customer sent in the entry is
        // not read. Without this test a list could take in another customer's event.
        if (!store
                 .scalar(
                     QStringLiteral("SELECT id FROM eventlist WHERE id = ? AND customerid = ? AND deleted_at IS NULL"),
                     {eventId, customer})
                 .isValid())
            throw invalidField(QStringLiteral("The event %1 is not an event of the list's customer.").arg(eventId));
        // Only 1 ticks the event; another whole number, such as 2, is stored as 0.
        const qint64 selected = wholeIn(e.value("isselected"), QStringLiteral("isselected")) == 1 ? 1 : 0;
        // Changing the live row if there is one, and inserting only otherwise, keeps one live row
        // per list and event. The join in eventsWithCategories depends on that.
        const QVariant row = store.scalar(
            QStringLiteral("SELECT id FROM glistevent WHERE glistid = ? AND evtid = ? AND deleted_at IS NULL"),
            {list, eventId});
        if (row.isValid())
            store.exec(
                QStringLiteral("UPDATE glistevent SET isselected = ?, updated_at = ?, updated_by = ? WHERE id = ?"),
                {selected, now, user, row});
        else
            store.insert(
                QStringLiteral("INSERT INTO glistevent (cusid, glistid, evtid, isselected, created_at, created_by,"
                               " updated_at, updated_by) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {customer, list, eventId, selected, now, user, now, user});
        // An entry without subcategory gives an empty array here, so its tick is saved and its
        // percentages stay as they were.
        for (const QJsonValue &sv : e.value(QStringLiteral("subcategory")).toArray()) {
            const QJsonObject s = sv.toObject();
            const qint64 catId = wholeIn(s.value("catid"), QStringLiteral("catid"));
            // An empty percentage is one not given (the pages show a missing one as empty): the
            // category takes its default share again.
            const QJsonValue given = s.value("catper");
            // Zero is a given value: 0 or "0" saves a share of 0 per cent, while null, a missing
            // key, "" or blanks remove the saved share.
            const bool unset =
                given.isNull() || given.isUndefined() || (given.isString() && given.toString().trimmed().isEmpty());
            // An event may take more than a category's whole share (120 % of the vegetables).
            const double percent =
                unset ? 0 : numberIn(given, percentageName(store, eventId, catId), 0, kMaxPercentage);
            // The share is kept in its one row, changed in place: a save leaves no row behind,
            // so the hundredth save of the same shares finds as few rows as the second.
            const QVariant saved = store.scalar(
                QStringLiteral("SELECT id FROM glistcat WHERE glistid = ? AND evtid = ? AND catid = ? ORDER BY id"),
                {list, eventId, catId});
            // After the delete, eventsWithCategories finds no row and shows 100 again. The delete
            // takes out the rows for this list, event and category, marked ones included.
            if (unset) {
                store.exec(QStringLiteral("DELETE FROM glistcat WHERE glistid = ? AND evtid = ? AND catid = ?"),
                           {list, eventId, catId});
                continue;
            }
            // The lookup also finds a row marked as deleted, so the update clears the mark;
            // otherwise the share would be written but not read. created_at and created_by are set
            // anew too, so in the events answer they tell of the latest save.
            if (saved.isValid())
                store.exec(QStringLiteral("UPDATE glistcat SET cusid = ?, catper = ?, created_at = ?, created_by = ?,"
                                          " updated_at = ?, updated_by = ?, deleted_at = NULL, deleted_by = NULL"
                                          " WHERE id = ?"),
                           {customer, percent, now, user, now, user, saved});
            else
                store.insert(
                    QStringLiteral("INSERT INTO glistcat (cusid, glistid, evtid, catid, catper, created_at, created_by,"
                                   " updated_at, updated_by) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {customer, list, eventId, catId, percent, now, user, now, user});
        }
    }
    return Reply::json({{"status", true}, {"message", "Events updated."}});
}

// Takes one event (its row of a list) out of the list, with its percentages.
Reply resetEvent(Request &req) {
    Store &store = req.ctx().store();
    // Despite its name, the field carries the id of a glistevent row, the id that
    // eventsWithCategories answers. An event shown there with id 0 has no row, so it gets the 404
    // below.
    const qint64 row = requireWholeNumber(req, QStringLiteral("evtid"));
    // The list and the event are read before the row goes, because the second delete needs them.
    const auto found =
        store.row(QStringLiteral("SELECT glistid, evtid FROM glistevent WHERE id = ? AND deleted_at IS NULL"), {row});
    if (!found)
        throw ApiError(404, QStringLiteral("No grocery event has the id %1.").arg(row));
    // Removed, not marked: no read looks at them, and a list's events go in and out often.
    store.exec(QStringLiteral("DELETE FROM glistevent WHERE id = ?"), {row});
    // The percentages do not refer to the glistevent row; list and event together find them. Left
    // behind, they would still apply if the event were added to the list again.
    store.exec(QStringLiteral("DELETE FROM glistcat WHERE glistid = ? AND evtid = ?"),
               {found->value("glistid").toInteger(), found->value("evtid").toInteger()});
    return Reply::json({{"status", true}, {"message", "Event taken out of the grocery list."}});
}

Reply itemsAnswer(const QJsonArray &items) {
    return Reply::json({{"status", true}, {"message", "Grocery items."}, {"data", items}});
}

// What one item of a grocery list's answer takes: the names of its grocery item, its unit, its
// category and the customer (`g`, `u`, `c`, `cu`), each text twice over for its escapes, and its
// numbers and dates.
QString groceryItemBytes() {
    // This is a piece of SQL, not a number. A query that sums it must join its tables under the
    // aliases used here. The fixed 1000 stands for the part of an item that is not text.
    return QStringLiteral("1000 + ") +
           answerTextBytes({"g.name_eng", "g.name_hin", "g.name_oth", "u.unit_eng", "u.unit_hin", "u.unit_oth",
                            "c.cat_eng", "c.cat_hin", "c.cat_oth", "cu.name_eng", "cu.name_hin", "cu.name_oth"});
}

// The items a list's ticked events need (one per grocery item that a recipe of their dishes
// names) are measured before they are worked out: past kMostReadBytes they are refused (422).
void holdComputedItemsToTheMost(Store &store, qint64 list) {
    // Both the measure and the count are built from this part, so they speak of the same items. IN
    // counts a grocery item once, however many dishes use it. The two placeholders both take the
    // list id: the first finds the customer, the second the ticked events.
    const QString needed = QStringLiteral(
        " FROM gitem g JOIN gcategory c ON c.id = g.category LEFT JOIN unit u ON u.id = g.unit"
        " LEFT JOIN customer cu ON cu.id = (SELECT cusid FROM glist WHERE id = ?)"
        " WHERE g.deleted_at IS NULL AND g.id IN (SELECT r.catitem FROM glistevent le"
        " JOIN eventlist e ON e.id = le.evtid AND e.deleted_at IS NULL"
        " JOIN eventmenu m ON m.eventid = e.id AND m.deleted_at IS NULL"
        " JOIN recipe r ON r.itemcode = m.itemid AND r.deleted_at IS NULL"
        " WHERE le.glistid = ? AND le.isselected = 1 AND le.deleted_at IS NULL)");
    if (!passesMostReadBytes(
            store, QStringLiteral("SELECT COALESCE(SUM(") + groceryItemBytes() + QStringLiteral("), 0)") + needed,
            {list, list}))
        return;
    // Counted only for the message, once the refusal is certain.
    const qint64 count = store.scalar(QStringLiteral("SELECT COUNT(*)") + needed, {list, list}).toLongLong();
    throw ApiError(422, QStringLiteral("The %1 grocery items that the list's events need hold too much for one answer:"
                                       " take events out of the list.")
                            .arg(count));
}

Reply computedItems(Request &req) {
    const auto [list, customer] = requireList(req, QStringLiteral("listid"));
    Q_UNUSED(customer);
    // Must come before computeGroceryItems, which is the work the measure is there to hold back.
    holdComputedItemsToTheMost(req.ctx().store(), list);
    return itemsAnswer(computeGroceryItems(req.ctx().store(), list));
}

// The items as saved with the list; until anything is saved, the items worked out.
Reply savedItems(Request &req) {
    Store &store = req.ctx().store();
    const auto [list, customer] = requireList(req, QStringLiteral("listid"));
    // One live saved row is enough to count the list as saved. If saveItems was sent an empty
    // list, no row is left and the worked-out items are answered again.
    if (!store
             .scalar(QStringLiteral("SELECT id FROM glistitem WHERE glistid = ? AND deleted_at IS NULL LIMIT 1"),
                     {list})
             .isValid()) {
        holdComputedItemsToTheMost(store, list);
        return itemsAnswer(computeGroceryItems(store, list));
    }
    // The joins and conditions repeat those of the reading query below, and the two must be
    // changed together, or the measure would cover other rows than the answer. A grocery item
    // marked as deleted still appears in a saved list, as its mark is not tested.
    const QString saved = QStringLiteral(
        " FROM glistitem s JOIN gitem g ON g.id = s.gitem JOIN gcategory c ON c.id = g.category"
        " LEFT JOIN unit u ON u.id = g.unit LEFT JOIN customer cu ON cu.id = s.cusid"
        " WHERE s.glistid = ? AND s.deleted_at IS NULL");
    if (passesMostReadBytes(
            store, QStringLiteral("SELECT COALESCE(SUM(") + groceryItemBytes() + QStringLiteral("), 0)") + saved,
            {list}))
        throw ApiError(422, QStringLiteral("The %1 items saved with the grocery list hold too much for one answer:"
                                           " shorten the names of its grocery items.")
                                .arg(store.scalar(QStringLiteral("SELECT COUNT(*)") + saved, {list}).toLongLong()));
    // Some values go out under two names: category and gcat, unit and gunit, cusid and customerid.
    // An item without a unit gets 0 and empty unit names instead of null.
    const QJsonArray rows = store.rows(
        QStringLiteral(
            "SELECT s.gitem AS gitem_id, g.name_eng, g.name_hin, g.name_oth, COALESCE(g.price, 0) AS price, g.defaultadd,"
            " g.isdisable, g.category, COALESCE(g.unit, 0) AS unit, COALESCE(u.unit_eng, '') AS unit_eng,"
            " COALESCE(u.unit_hin, '') AS unit_hin, COALESCE(u.unit_oth, '') AS unit_oth, s.id AS grocery_item_id,"
            " s.glistid AS listid, s.cusid, g.category AS gcat, COALESCE(g.unit, 0) AS gunit, s.gqty,"
            " s.deleted_at, s.deleted_by, s.created_at, s.created_by, c.cat_eng, c.cat_hin, c.cat_oth, s.sort,"
            " s.cusid AS customerid, cu.name_eng AS customer_english, cu.name_hin AS customer_hindi,"
            " cu.name_oth AS customer_other"
            " FROM glistitem s JOIN gitem g ON g.id = s.gitem JOIN gcategory c ON c.id = g.category"
            " LEFT JOIN unit u ON u.id = g.unit LEFT JOIN customer cu ON cu.id = s.cusid"
            " WHERE s.glistid = ? AND s.deleted_at IS NULL ORDER BY s.sort, s.id"),
        {list});
    QJsonArray items;
    for (const QJsonValue &v : rows) {
        QJsonObject o = v.toObject();
        // Both values are written back as doubles, so they go out as JSON numbers. The object is a
        // copy, which is why it is appended to a new array.
        o.insert(QStringLiteral("price"), o.value(QStringLiteral("price")).toDouble());
        o.insert(QStringLiteral("gqty"), o.value(QStringLiteral("gqty")).toDouble());
        items.append(o);
    }
    Q_UNUSED(customer);
    return itemsAnswer(items);
}

// Replaces the list's saved items with the items sent, in their order. The rows the list has
// take the items sent in turn, changed in place; the items past them get new rows and the rows
// past the items are removed, so that saving the same list again leaves no row behind.
Reply saveItems(Request &req) {
    Store &store = req.ctx().store();
    const auto [list, customer] = requireList(req, QStringLiteral("glistid"));
    const QJsonValue data = req.fields().value(QStringLiteral("data"));
    if (!data.isArray())
        throw invalidField(QStringLiteral("The field data must be a list of items."));
    // Checked before the rows are read or changed, so a list that is too long costs no database
    // work beyond finding the grocery list.
    checkListEntries(QStringLiteral("data"), data.toArray().size());
    const QString now = nowText();
    const qint64 user = req.user().id;
    // Rows marked as deleted are taken too, since the query does not test the mark; the update
    // below brings such a row back to life. The order by id makes the reuse predictable.
    QList<qint64> rows;
    for (const QJsonValue &r :
         store.rows(QStringLiteral("SELECT id FROM glistitem WHERE glistid = ? ORDER BY id"), {list}))
        rows.append(r.toObject().value(QStringLiteral("id")).toInteger());
    // Counts the items handled so far, and after the increment is also the item's sort value,
    // starting at 1. With rows 11, 12 and 13 and two items sent, 11 and 12 are rewritten with sort
    // 1 and 2, and 13 is removed. With four items, three rows are rewritten and the fourth item
    // gets a new row with sort 4.
    qsizetype place = 0;
    for (const QJsonValue &v : data.toArray()) {
        const QJsonObject i = v.toObject();
        const qint64 item = wholeIn(i.value("gitem"), QStringLiteral("gitem"));
        // The item must be live at the time of saving. The same item sent twice is accepted and
        // takes two rows.
        if (!store.scalar(QStringLiteral("SELECT id FROM gitem WHERE id = ? AND deleted_at IS NULL"), {item}).isValid())
            throw invalidField(QStringLiteral("The field gitem does not name a grocery item (%1).").arg(item));
        // A quantity of 0 is allowed and keeps the item in the list; a missing or negative one is
        // refused.
        const double qty = numberIn(i.value("gqty"), QStringLiteral("The field gqty of an entry of data"), 0,
                                    numberRange("glistitem", "gqty").most);
        ++place;
        if (place <= rows.size())
            store.exec(QStringLiteral("UPDATE glistitem SET cusid = ?, gitem = ?, gqty = ?, sort = ?, created_at = ?,"
                                      " created_by = ?, updated_at = ?, updated_by = ?, deleted_at = NULL,"
                                      " deleted_by = NULL WHERE id = ?"),
                       {customer, item, qty, place, now, user, now, user, rows[place - 1]});
        else
            store.insert(
                QStringLiteral("INSERT INTO glistitem (glistid, cusid, gitem, gqty, sort, created_at, created_by,"
                               " updated_at, updated_by) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {list, customer, item, qty, place, now, user, now, user});
    }
    // The loop above leaves place equal to the number of items sent, so index place is the first
    // row not reused. An empty list starts at 0 and removes the rows one by one.
    for (qsizetype i = place; i < rows.size(); ++i)
        store.exec(QStringLiteral("DELETE FROM glistitem WHERE id = ?"), {rows[i]});
    return Reply::json({{"status", "success"}, {"message", "Grocery items saved."}});
}

// Every live grocery category in its order with `items`: all its live items (disabled ones too).
Reply groceryCategoriesWithItems(Request &req) {
    Store &store = req.ctx().store();
    QJsonArray categories = masterRows(store, groceryCategoryMaster());
    const MasterTable items = groceryItemMaster();
    // toObject returns a copy, so the changed object has to be put back into the array. The items
    // are read with one query per category, and a category without items gets an empty list.
    for (qsizetype i = 0; i < categories.size(); ++i) {
        QJsonObject c = categories[i].toObject();
        c.insert(QStringLiteral("items"), masterRows(store, items, QStringLiteral("t.category = ?"),
                                                     {c.value(QStringLiteral("id")).toInteger()}));
        categories[i] = c;
    }
    return Reply::json({{"status", true}, {"category", categories}});
}

}  // namespace

// Ties the parts together: a function that creates the tables, one that fills them with samples,
// and one that registers the operations. The lambdas hold copies of both descriptions because they
// run after this function has returned, when references to its locals would be dangling.
Feature groceryFeature() {
    const MasterTable categories = groceryCategoryMaster();
    const MasterTable items = groceryItemMaster();
    return {QStringLiteral("grocery"),
            [categories, items](Store &store) {
                // The categories come first because items refer to them, and the list tables come
                // last because they refer to both.
                createMasterTable(store, categories);
                createMasterTable(store, items);
                createListSchema(store);
            },
            seedGrocery,
            {},
            [categories, items](Router &r) {
                // Registers the operations named in the description; those of the lists, which
                // follow no master table, are added by hand below. Auth::Bearer stands on each of
                // them, and the handlers that stamp rows or check the acting user rely on
                // req.user().
                registerMasterOperations(r, categories);
                registerMasterOperations(r, items);
                r.post(QStringLiteral("getcategorieswithgitems"), Auth::Bearer, groceryCategoriesWithItems);
                r.post(QStringLiteral("getallgrocerylist"), Auth::Bearer, allLists);
                r.post(QStringLiteral("getsinglegrocerylist"), Auth::Bearer, singleList);
                r.post(QStringLiteral("addgrocerylist"), Auth::Bearer, addList);
                r.post(QStringLiteral("updategrocerylist"), Auth::Bearer, updateList);
                r.post(QStringLiteral("deletegrocerylist"), Auth::Bearer, deleteList);
                r.post(QStringLiteral("getcustomerevents_withcategory"), Auth::Bearer, eventsWithCategories);
                r.post(QStringLiteral("updatecustomerevents"), Auth::Bearer, updateEvents);
                r.post(QStringLiteral("resetgroceryevent"), Auth::Bearer, resetEvent);
                // This operation works the items out anew on each call, while getsavedgroceryitem
                // prefers the saved quantities. A client that wants fresh figures after changing
                // ticks or percentages has to call this one.
                r.post(QStringLiteral("getgrocerylistdata"), Auth::Bearer, computedItems);
                r.post(QStringLiteral("getsavedgroceryitem"), Auth::Bearer, savedItems);
                r.post(QStringLiteral("savegroceryitem"), Auth::Bearer, saveItems);
            }};
}

}  // namespace standin
