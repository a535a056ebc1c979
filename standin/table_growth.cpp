#include "table_growth.h"

#include "field_limits.h"

#include <QSet>
#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace standin {

// A row of the menu's change log is about 1.5 KB in the answer with the item's three names at their
// limits (and about 400 bytes as the application's screens usually fill them), under 4 KB with
// their texts counted twice over for escapes: 4,000 rows, more than five times the dishes a menu
// holds, answer under 16 MiB (kMostReadBytes of list_mosts.h). A user keeps 1,000 sign-ins (a row
// of about 150 bytes each, read by no list): a user signing in more often than that, from however
// many places, ends their oldest sign-in first, while one session that stays open for weeks beside
// a few hundred other sign-ins of the same user keeps working.
const QList<NewestKept> &newestKept() {
    static const QList<NewestKept> table{
        {"eventlog", "eventid", 4000, "changes of the event's menu", "additemsinmenu", "geteventlogs", "eventid"},
        {"tokens", "user_id", 1000, "sign-ins of the user", "login", nullptr, nullptr},
    };
    return table;
}

const NewestKept &newestKeptOf(const char *table) {
    for (const NewestKept &n : newestKept())
        if (std::strcmp(n.table, table) == 0)
            return n;
    qFatal("no most of newest rows is declared for the table %s", table);
}

const QList<TableHeld> &tablesHeld() {
    static const QList<TableHeld> table{
        // A grocery list holds one row per event of its customer (200 at most), and one share
        // per event and grocery category.
        {"glistevent", Held::OnePerPair},
        {"glistcat", Held::OnePerPair},
        // One row per event and manager (the users' most bounds the managers).
        {"eventmanager", Held::OnePerPair},
        // A set menu holds one row per menu category: its writes refuse a second.
        {"package_row", Held::OnePerPair},
        // The account's settings, and the feature areas whose sample data is written.
        {"account_setting", Held::Account},
        {"seeded", Held::Account},
        // The masters that only the stand-in's own tests install.
        {"test_note", Held::Account},
        {"test_record", Held::Account},
    };
    return table;
}

const QList<ReplaceWrite> &replaceWrites() {
    static const QList<ReplaceWrite> table{
        // Whole lists.
        {"savegroceryitem", "glistitem", "glistid"},
        {"updatecustomerevents", "glistcat", "glistid"},
        {"updatecustomerevents", "glistevent", "glistid"},
        {"insertupdatelabour", "eventlabour", "eventid"},
        {"additemsinmenu", "eventmenu", "eventid"},
        {"updatecooklist", "eventmenu", "eventid"},
        {"updateeventlist", "eventmanager", "eventid"},
        {"updateSubPackage_name", "package_name_row", "packageid"},
        {"updateSubPackage", "package_row", "packageid"},
        // A package's own fields, changed in place (its rows come with their own writes).
        {"updatepackage", "package", nullptr},
        {"updatepackage_name", "package_name", nullptr},
        // A new order of a master: each record's place changes in place.
        {"reorder_category", "category", nullptr},
        {"reorder_cook", "cook", nullptr},
        {"reorder_event", "event", nullptr},
        {"reorder_gcategory", "gcategory", nullptr},
        {"reorder_labour", "labour", nullptr},
    };
    return table;
}

const QList<const char *> &tablesWithoutDeletedRows() {
    static const QList<const char *> table{"glistitem",    "glistcat", "glistevent",  "eventmenu",       "eventlabour",
                                           "eventmanager", "recipe",   "package_row", "package_name_row"};
    return table;
}

bool isRead(const QString &operation) {
    static const QSet<QString> reports{QStringLiteral("dashboard"), QStringLiteral("dashboarddetails"),
                                       QStringLiteral("eventreport"), QStringLiteral("cookEvents"),
                                       QStringLiteral("recepinotaddedreport")};
    return operation.startsWith(QLatin1String("get"), Qt::CaseInsensitive) || reports.contains(operation);
}

namespace {

// The rows of a master's list: every field and the names of who made and last changed it.
AnswerRows masterList(const char *list, const char *texts) { return {{list}, {texts, "user.name", "user.name"}, 2048}; }

}  // namespace

// Rows of a record carry about 2 KB of keys, numbers, dates and audit columns at most; rows of a
// few keys (a heading of a menu, a dish's names) a few hundred bytes. A read's rows whose list a
// most does not name are counted by what bounds them: an event's menu holds a heading per menu
// category at most, a set menu one row per menu category.
const QList<ReadBounds> &readBounds() {
    using B = ReadBound;
    static const QList<ReadBounds> table{
        // The dashboard: the account's settings, the counters and the days of one month.
        {"dashboard", B::Small},
        {"dashboarddetails", B::Small},
        {"geteventsummarybymonth", B::Small},
        {"getallimages", B::Small},
        {"geteventsbydate",
         B::Rows,
         {{{"eventlist.event_date"}, {"customer.name_*", "event.name_*", "eventlist.venue"}, 1024}}},

        // Customers (a page of ten) and their events.
        {"getallcustomer", B::Rows, {{{"customer"}, {"customer.*", "user.name", "user.name"}, 2048, 1, 10}}},
        {"getsinglecustomer", B::Small},
        {"getalleventlist",
         B::Rows,
         {{{"eventlist.customerid"}, {"eventlist.*", "event.name_*", "user.name", "user.name"}, 2048}}},
        {"getsingleeventlist",
         B::Rows,
         {{{}, {"eventlist.*", "event.name_*", "user.name", "user.name"}, 2048}, {{"users"}, {"user.name"}, 256}}},

        // The event's menu, its editor's choice of items, the items and their recipes.
        {"getmenulist",
         B::Rows,
         {{{"eventmenu.eventid"}, {"item.name_*", "item.ing_*", "item.with_*", "cook.name_*"}, 2048},
          {{"category"}, {"category.cat_*"}, 256}}},
        {"getItemsbymenulist", B::Measured, {masterList("category", "category.*"), masterList("item", "item.*")}},
        {"getcategorieswithitems", B::Measured, {masterList("category", "category.*"), masterList("item", "item.*")}},
        {"getallitem", B::Rows, {masterList("item", "item.*")}},
        {"getsingleitem", B::Small},
        {"getallrecipe", B::Rows, {{{"recipe.itemcode"}, {"gitem.name_*", "unit.unit_*", "user.name"}, 512}}},
        {"getsinglerecipe", B::Small},
        {"getallunit", B::Rows, {masterList("unit", "unit.*")}},
        {"getsingleunit", B::Small},
        {"getallgcategory", B::Rows, {masterList("gcategory", "gcategory.*")}},
        {"getsinglegcategory", B::Small},
        {"getcategorieswithgitems", B::Rows, {masterList("gcategory", "gcategory.*"), masterList("gitem", "gitem.*")}},
        {"getsinglegitem", B::Small},
        {"getallcook", B::Rows, {masterList("cook", "cook.*")}},
        {"getsinglecook", B::Small},
        {"getallcategory", B::Rows, {masterList("category", "category.*")}},
        {"getsinglecategory", B::Small},
        {"getallevent", B::Rows, {masterList("event", "event.*")}},
        {"getsingleevent", B::Small},
        {"getalllabour", B::Rows, {masterList("labour", "labour.*")}},
        {"getsinglelabour", B::Small},
        {"getallcostmaster", B::Rows, {masterList("costmaster", "costmaster.*")}},
        {"getsinglecostmaster", B::Small},

        // The event card's buttons: messages, the menu documents, expenses, labour, history and
        // the calculator.
        {"getmessage", B::Rows, {{{"eventmessage.eventid"}, {"eventmessage.message", "user.name"}, 512}}},
        {"getevent_menu_simple",
         B::Rows,
         {{{}, {"customer.name_*", "event.name_*", "eventlist.venue"}, 1024},
          {{"category"}, {"category.cat_*"}, 256},
          {{"eventmenu.eventid"}, {"item.name_*"}, 256}}},
        {"getevent_menu_wtihing",
         B::Rows,
         {{{}, {"customer.name_*", "event.name_*", "eventlist.venue"}, 1024},
          {{"category"}, {"category.cat_*"}, 256},
          {{"eventmenu.eventid"}, {"item.name_*"}, 256},
          {{"eventmenu.eventid"}, {"item.ing_*"}, 256}}},
        {"getevent_menu_withdetail",
         B::Measured,
         {{{}, {"customer.name_*", "event.name_*", "eventlist.venue"}, 1024},
          {{"category"}, {"category.cat_*"}, 256},
          {{"category"}, {"category.eng_details", "category.hin_details", "category.oth_details"}, 256},
          {{"eventmenu.eventid"}, {"item.name_*"}, 256},
          {{"eventmenu.eventid"}, {"item.ing_*"}, 256}}},
        // The kind of payment is a whole number, kept as its digits (one byte each).
        {"getalleventpayment",
         B::Rows,
         {{{"eventpayment.eventid"},
           {"eventpayment.tra_details", "eventpayment.notes", "user.name"},
           1024 + kOtherTextLimit}}},
        {"getsingleeventpayment", B::Small},
        {"getLabourData", B::Rows, {{{"eventlabour.eventid"}, {"labour.name_*", "eventlabour.labourtype"}, 1024}}},
        {"geteventlogs", B::Rows, {{{"eventlog.eventid"}, {"item.name_*", "user.name"}, 512}}},
        {"getcostdata",
         B::Rows,
         {{{"eventmenu.eventid"}, {"item.name_*"}, 512}, {{"costmaster"}, {"costmaster.cat_*"}, 256}}},

        // The customer card's buttons: the menus of every event, the manager sheet, grocery
        // lists, the estimate and the payments.
        {"getcustomer_menu_simple",
         B::Measured,
         {{{"eventlist.customerid"}, {"customer.name_*", "event.name_*", "eventlist.venue"}, 1024},
          {{"eventlist.customerid", "eventmenu.eventid"}, {"category.cat_*"}, 256},
          {{"eventlist.customerid", "eventmenu.eventid"}, {"item.name_*"}, 256}}},
        {"getcustomer_menu_withing",
         B::Measured,
         {{{"eventlist.customerid"}, {"customer.name_*", "event.name_*", "eventlist.venue"}, 1024},
          {{"eventlist.customerid", "eventmenu.eventid"}, {"category.cat_*"}, 256},
          {{"eventlist.customerid", "eventmenu.eventid"}, {"item.name_*", "item.ing_*"}, 512}}},
        {"getcustomer_menu_detail",
         B::Measured,
         {{{"eventlist.customerid"}, {"customer.name_*", "event.name_*", "eventlist.venue"}, 1024},
          {{"eventlist.customerid", "eventmenu.eventid"},
           {"category.cat_*", "category.eng_details", "category.hin_details", "category.oth_details"},
           512},
          {{"eventlist.customerid", "eventmenu.eventid"}, {"item.name_*", "item.ing_*"}, 512}}},
        {"getmanagerpdfdata",
         B::Measured,
         {{{}, {"customer.name_*", "customer.address", "customer.city", "customer.contact"}, 512},
          {{"eventlist.customerid"},
           {"event.name_*", "eventlist.venue", "eventlist.venue", "eventlist.cook_note", "eventlist.labour_note"},
           1024,
           2},
          {{"eventlist.customerid", "eventmenu.eventid"}, {"item.name_*", "cook.name_*"}, 512},
          {{"eventlist.customerid", "eventlabour.eventid"}, {"eventlabour.labourtype", "labour.name_*"}, 512}}},
        {"getallgrocerylist", B::Rows, {{{"glist.cusid"}, {"glist.name"}, 512}}},
        {"getsinglegrocerylist", B::Small},
        {"getgrocerylistdata",
         B::Measured,
         {{{"gitem"}, {"gitem.name_*", "unit.unit_*", "gcategory.cat_*", "customer.name_*"}, 1024}}},
        {"getsavedgroceryitem",
         B::Measured,
         {{{"glistitem.glistid"}, {"gitem.name_*", "unit.unit_*", "gcategory.cat_*", "customer.name_*"}, 1024}}},
        {"getcustomerevents_withcategory",
         B::Measured,
         {{{"eventlist.customerid"}, {"event.name_*"}, 1024},
          {{"eventlist.customerid", "gcategory"}, {"gcategory.cat_*"}, 256}}},
        {"getsingleestimate",
         B::Rows,
         {{{}, {"customer.name_eng", "customer.address", "customer.city", "customer.contact"}, 512},
          {{"eventlist.customerid"}, {"event.name_eng"}, 512},
          {{"estimate.cusid"}, {"estimate.details", "other"}, 512}}},
        {"getallpayment", B::Rows, {{{"customerpayment.cusid"}, {"customerpayment.details", "user.name"}, 512}}},
        {"getsinglepayment", B::Small},

        // Packages: a set menu holds one row per menu category, each with the category's dishes.
        {"getallpackage", B::Rows, {masterList("package", "package.*")}},
        {"getsinglepackage",
         B::Rows,
         {{{}, {"package.*"}, 1024}, {{"category"}, {"category.cat_*"}, 256}, {{"item"}, {"item.name_*"}, 256}}},
        {"getallpackage_name", B::Rows, {masterList("package_name", "package_name.*")}},
        {"getsinglepackage_name",
         B::Rows,
         {{{}, {"package_name.*"}, 1024},
          {{"package_name_row.packageid"}, {"category.cat_*", "package_name_row.menuqty"}, 256}}},

        // Reports over a range of days or over every item.
        {"eventreport",
         B::Measured,
         {{{"eventlist.event_date"}, {"customer.name_*", "event.name_*", "eventlist.venue"}, 1024, 366}}},
        {"cookEvents",
         B::Measured,
         {{{"eventlist.event_date"}, {"customer.name_*", "event.name_*", "eventlist.venue"}, 1024, 366},
          {{"eventlist.event_date", "eventmenu.eventid"}, {"item.name_*"}, 256, 366}}},
        {"getlaboursummary", B::Measured, {{{"eventlist.event_date"}, {"eventlist.venue"}, 1024, 366}}},
        {"getitemswithrecipe",
         B::Measured,
         {{{"item"}, {"item.name_*", "category.cat_*"}, 512},
          {{"item", "recipe.itemcode"}, {"gitem.name_*", "unit.unit_*"}, 256}}},
        {"recepinotaddedreport", B::Rows, {{{"item"}, {"item.name_*", "category.cat_*"}, 512}}},

        // Users and the account's settings.
        {"getallusers", B::Rows, {{{"users"}, {"user.*", "other", "user.name"}, 1024}}},
        {"getsingleusers", B::Small},
        {"getallcaterersettings", B::Small},

        // The masters of the stand-in's own tests.
        {"getalltestnote", B::TestsOnly},
        {"getsingletestnote", B::TestsOnly},
        {"getalltestrecord", B::TestsOnly},
        {"getsingletestrecord", B::TestsOnly},
    };
    return table;
}

const ReadBounds *readBoundsOf(const QString &operation) {
    for (const ReadBounds &r : readBounds())
        if (operation == QLatin1String(r.operation))
            return &r;
    return nullptr;
}

namespace {

// The most rows of the list `name` ("table.parentColumn", or a table for a list of the account).
qint64 mostOf(const char *name) {
    const QString wanted = QLatin1String(name);
    for (const ListMost &l : listMosts()) {
        const QString listName = l.parentColumn
                                     ? QLatin1String(l.table) + QLatin1Char('.') + QLatin1String(l.parentColumn)
                                     : QLatin1String(l.table);
        if (listName == wanted)
            return l.most;
    }
    for (const NewestKept &n : newestKept())
        if (QLatin1String(n.table) + QLatin1Char('.') + QLatin1String(n.parentColumn) == wanted)
            return n.most;
    throw std::logic_error(std::string("no most holds the list ") + name);
}

// The most characters of the texts `name` names ("item.name_*", "item.ing_eng", "other").
qint64 charactersOf(const char *name) {
    const QString text = QLatin1String(name);
    if (text == QLatin1String("other"))
        return kOtherTextLimit;
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    const QString record = text.left(dot);
    QString field = text.mid(dot + 1);
    const bool prefix = field.endsWith(QLatin1Char('*'));
    if (prefix)
        field.chop(1);
    qint64 characters = 0;
    bool found = false;
    for (const FieldLimit &l : fieldLimits()) {
        if (record != QLatin1String(l.record))
            continue;
        const QString f = QLatin1String(l.field);
        if (prefix ? f.startsWith(field) : f == field) {
            characters += l.maxLength;
            found = true;
        }
    }
    if (dot < 0 || !found)
        throw std::logic_error(std::string("no limit holds the texts ") + name);
    return characters;
}

}  // namespace

qint64 longestAnswerBytes(const ReadBounds &read) {
    qint64 total = 0;
    for (const AnswerRows &rows : read.rows) {
        qint64 count = rows.each;
        for (const char *list : rows.lists)
            count *= mostOf(list);
        if (rows.page > 0)
            count = std::min<qint64>(count, rows.page);
        qint64 row = rows.rowBytes;
        for (const char *text : rows.texts)
            row += charactersOf(text) * kAnswerBytesPerCharacter;
        total += count * row;
    }
    return total;
}

}  // namespace standin
