#include "field_limits.h"

#include <QtGlobal>
#include <cstring>

namespace standin {

const QList<FieldLimit> &fieldLimits() {
    static const QList<FieldLimit> table{
        // Customers and their events.
        {"customer", "name_eng", 150},
        {"customer", "name_hin", 150},
        {"customer", "name_oth", 150},
        {"customer", "contact", 30},
        {"customer", "altcontact", 30},
        {"customer", "bride_name", 150},
        {"customer", "groom_name", 150},
        {"customer", "address", 500},
        {"customer", "city", 100},
        {"customer", "ref", 200},
        {"event", "name_eng", 100},
        {"event", "name_hin", 100},
        {"event", "name_oth", 100},
        {"eventlist", "venue", 2000},
        {"eventlist", "customer_note", 2000},
        {"eventlist", "cook_note", 2000},
        {"eventlist", "labour_note", 2000},
        // The menu: categories and their dishes.
        {"category", "cat_eng", 100},
        {"category", "cat_hin", 100},
        {"category", "cat_oth", 100},
        {"category", "eng_details", 1000},
        {"category", "hin_details", 1000},
        {"category", "oth_details", 1000},
        {"category", "slot1", 100},
        {"category", "slot2", 100},
        {"category", "slot3", 100},
        {"item", "name_eng", 150},
        {"item", "name_hin", 150},
        {"item", "name_oth", 150},
        {"item", "ing_eng", 500},
        {"item", "ing_hin", 500},
        {"item", "ing_oth", 500},
        {"item", "slot1", 100},
        {"item", "slot2", 100},
        {"item", "slot3", 100},
        {"item", "with_eng", 300},
        {"item", "with_hin", 300},
        {"item", "with_oth", 300},
        {"unit", "unit_eng", 100},
        {"unit", "unit_hin", 100},
        {"unit", "unit_oth", 100},
        // Cooks, labour agencies and the event's labour rows.
        {"cook", "name_eng", 100},
        {"cook", "name_hin", 100},
        {"cook", "name_oth", 100},
        {"cook", "language", 10},
        {"cook", "contact", 30},
        {"labour", "name_eng", 100},
        {"labour", "name_hin", 100},
        {"labour", "name_oth", 100},
        {"labour", "contact", 30},
        {"eventlabour", "labourtype", 100},
        // Groceries.
        {"gcategory", "cat_eng", 100},
        {"gcategory", "cat_hin", 100},
        {"gcategory", "cat_oth", 100},
        {"gitem", "name_eng", 150},
        {"gitem", "name_hin", 150},
        {"gitem", "name_oth", 150},
        {"glist", "name", 150},
        // Packages: set menus and custom ones with their written dishes.
        {"package", "name_eng", 100},
        {"package", "name_hin", 100},
        {"package", "name_oth", 100},
        {"package", "notes", 2000},
        {"package_name", "name_eng", 100},
        {"package_name", "name_hin", 100},
        {"package_name", "name_oth", 100},
        {"package_name", "notes", 2000},
        {"package_name_row", "menuqty", 200},
        // The cost master, the estimate's extra lines and the caterer's notes.
        {"costmaster", "cat_eng", 100},
        {"costmaster", "cat_hin", 100},
        {"costmaster", "cat_oth", 100},
        {"costmaster", "eng_details", 1000},
        {"costmaster", "hin_details", 1000},
        {"costmaster", "oth_details", 1000},
        {"costmaster", "slot1", 200},
        {"costmaster", "slot2", 200},
        {"costmaster", "slot3", 200},
        {"estimate", "details", 500},
        // Payments of a customer and the expense lines of an event.
        {"customerpayment", "details", 500},
        {"eventpayment", "payment_type", 50},
        {"eventpayment", "tra_details", 500},
        {"eventpayment", "notes", 500},
        // The messages of an event and the account's users.
        {"eventmessage", "message", 2000},
        {"user", "name", 100},
        {"user", "partnership", 20},
        {"caterersettings", "notes_eng", 2000},
        {"caterersettings", "notes_hin", 2000},
        {"caterersettings", "notes_oth", 2000},
        // The stand-in's own test master.
        {"test_record", "name_eng", 20},
    };
    return table;
}

int fieldLimit(const char *record, const char *field) {
    for (const FieldLimit &l : fieldLimits())
        if (std::strcmp(l.record, record) == 0 && std::strcmp(l.field, field) == 0)
            return l.maxLength;
    qFatal("no limit is listed for the field %s of %s", field, record);
}

int listedLimit(const char *record, const QString &field) {
    for (const FieldLimit &l : fieldLimits())
        if (std::strcmp(l.record, record) == 0 && field == QLatin1String(l.field))
            return l.maxLength;
    return 0;
}

// Counts of dishes and people up to 10 lakh, quantities and rates up to 10 lakh, payments up to
// 10 crore. A customer's estimate line is at most 1e5 x 1e6 rupees (1e13 paise) and an event's
// line 1e6 x 1e5 rupees; with the most lines a customer holds (listMosts()) the grand total stays
// below 2^53 paise.
const QList<NumberRange> &numberRanges() {
    static const QList<NumberRange> table = [] {
        QList<NumberRange> t{
            // An event: its dishes and its rate per dish.
            {"eventlist", "booked_dish", 0, 1000000},
            {"eventlist", "final_dish", 0, 1000000},
            {"eventlist", "rate", 0, 100000},
            // Dishes, their recipes and the staff of an event.
            {"item", "price", 0, 10000000},
            {"item", "otherprice", 0, 10000000},
            {"recipe", "qty", 0, 100000},
            {"eventlabour", "qty", 0, 100000},
            {"eventlabour", "pqty", 0, 100000},
            // Groceries.
            {"gitem", "price", 0, 10000000},
            {"glistitem", "gqty", 0, 1000000000},
            {"glistcat", "catper", 0, 1000},
            // Packages, the estimate, payments and expenses.
            {"package", "rate", 0, 1000000},
            {"package_name", "rate", 0, 1000000},
            {"estimate", "qty", 0, 100000},
            {"estimate", "rate", 0, 1000000},
            {"customerpayment", "amount", 0, 100000000},
            {"eventpayment", "amount", 0, 100000000},
            // The documents' settings: lines of the cover and of the notes.
            {"caterersettings", "coverline", 0, 40},
            {"caterersettings", "notesline", 0, 40},
            // The stand-in's own test master.
            {"test_record", "quantity", 0, 1000},
            {"test_record", "rate", 0, 1000000},
        };
        // The rate of each kind of staff a labour agency sends.
        for (const char *price :
             {"waiterprice", "wipingprice", "mtprice", "proboysprice", "progirlsprice", "procoupleprice",
              "localstaffprice", "kitchenstaffprice", "ghatiprice", "loadingprice"})
            t.append({"labour", price, 0, 10000000});
        return t;
    }();
    return table;
}

const NumberRange *listedRange(const char *record, const QString &field) {
    if (!record)
        return nullptr;
    for (const NumberRange &r : numberRanges())
        if (std::strcmp(r.record, record) == 0 && field == QLatin1String(r.field))
            return &r;
    return nullptr;
}

const NumberRange &numberRange(const char *record, const char *field) {
    if (const NumberRange *r = listedRange(record, QLatin1String(field)))
        return *r;
    qFatal("no range is listed for the field %s of %s", field, record);
}

QString rangeText(const NumberRange &range) {
    return QStringLiteral("from %1 to %2")
        .arg(QString::number(range.least, 'f', 0), QString::number(range.most, 'f', 0));
}

// A record of the longest texts is about 3 bytes a character in the answer: an event's message
// 6 KB, an expense line 3 KB, an event 25 KB, an item 10 KB (and again in each menu that holds
// it), a labour row 1 KB. The estimate's lines (extra lines and the customer's events) are few
// enough that its grand total stays exact (numberRanges()). An item is about 22 KB with its texts
// counted twice over for escapes: 700 of them answer under 16 MiB (kMostReadBytes of
// list_mosts.h), and a menu, which holds each item once, holds as many dishes at most.
const QList<ListMost> &listMosts() {
    static const QList<ListMost> table{
        // A customer's events and what hangs on them.
        {"addcustomer", "customer", nullptr, "", 20000, "customers", "getallcustomer", nullptr},
        {"addeventlist", "eventlist", "customerid", "customerid", 200, "events of the customer", "getalleventlist",
         "customerid"},
        // The day's events of every customer, as the dashboard's day list reads them (about 8 KB
        // an event with the venue and the names at their limits).
        {"addeventlist", "eventlist", "event_date", nullptr, 500, "events of the day", "geteventsbydate", "date"},
        {"addmessage", "eventmessage", "eventid", "eventid", 1000, "messages of the event", "getmessage", "eventid",
         false},
        {"addeventpayment", "eventpayment", "eventid", "eventid", 1000, "expense lines of the event",
         "getalleventpayment", "eventid"},
        {"insertupdatelabour", "eventlabour", "eventid", nullptr, 200, "labour rows of the event", "getLabourData",
         "eventid"},
        {"additemsinmenu", "eventmenu", "eventid", nullptr, 700, "dishes of the event's menu", "getmenulist",
         "eventid"},
        {"addsingleestimate", "estimate", "cusid", "cusid", 300, "extra lines of the estimate", "getsingleestimate",
         "cusid"},
        {"addpayment", "customerpayment", "cusid", "cusid", 1000, "payments of the customer", "getallpayment", "cusid"},
        {"addgrocerylist", "glist", "cusid", "cusid", 200, "grocery lists of the customer", "getallgrocerylist",
         "cusid"},
        {"savegroceryitem", "glistitem", "glistid", nullptr, 2000, "items of the grocery list", "getsavedgroceryitem",
         "listid"},
        // The menu, its recipes and the masters.
        {"additem", "item", nullptr, "", 700, "items", "getallitem", nullptr},
        {"addrecipe", "recipe", "itemcode", "itemcode", 200, "recipe rows of the item", "getallrecipe", "itemcode"},
        {"copyrecipe", "recipe", "itemcode", nullptr, 200, "recipe rows of the item", "getallrecipe", "itemcode"},
        {"addcategory", "category", nullptr, "", 500, "menu categories", "getallcategory", nullptr},
        {"addunit", "unit", nullptr, "", 500, "units", "getallunit", nullptr},
        {"addevent", "event", nullptr, "", 500, "event names", "getallevent", nullptr},
        {"addcook", "cook", nullptr, "", 500, "cooks", "getallcook", nullptr},
        {"addlabour", "labour", nullptr, "", 500, "labour agencies", "getalllabour", nullptr},
        {"addcostmaster", "costmaster", nullptr, "", 500, "cost master", "getallcostmaster", nullptr},
        {"addgcategory", "gcategory", nullptr, "", 500, "grocery categories", "getallgcategory", nullptr},
        {"addgitem", "gitem", nullptr, "", 2000, "grocery items", "getcategorieswithgitems", nullptr},
        {"createuser", "users", nullptr, "", 500, "users", "getallusers", nullptr},
        // Packages and their rows. A set menu holds one row per menu category (its writes refuse a
        // second), so the categories' most bounds its rows and their dishes.
        {"addpackage", "package", nullptr, "", 500, "packages", "getallpackage", nullptr},
        {"addpackage_name", "package_name", nullptr, "", 500, "custom packages", "getallpackage_name", nullptr},
        {"addpackage_name", "package_name_row", "packageid", nullptr, 300, "rows of the custom package",
         "getsinglepackage_name", "packageid"},
        {"addSubPackage_name", "package_name_row", "packageid", "packageid", 300, "rows of the custom package",
         "getsinglepackage_name", "packageid"},
    };
    return table;
}

const QList<WriteTexts> &writeTexts() {
    static const QList<WriteTexts> table{
        {"addcustomer", "customer"},
        {"updatecustomer", "customer"},
        {"addevent", "event"},
        {"updateevent", "event"},
        {"addeventlist", "eventlist", "current_manager"},
        {"updateeventlist", "eventlist", "current_manager"},
        {"addcategory", "category"},
        {"updatecategory", "category"},
        {"additem", "item"},
        {"updateitem", "item"},
        {"additemsinmenu", nullptr, "menulist"},
        {"addunit", "unit"},
        {"updateunit", "unit"},
        {"addcook", "cook"},
        {"updatecook", "cook"},
        {"addlabour", "labour"},
        {"updatelabour", "labour"},
        {"insertupdatelabour", nullptr, "labourlist", "eventlabour"},
        {"addrecipe", "recipe"},
        {"updaterecipe", "recipe"},
        {"addgcategory", "gcategory"},
        {"updategcategory", "gcategory"},
        {"addgitem", "gitem"},
        {"updategitem", "gitem"},
        {"addgrocerylist", "glist"},
        {"updategrocerylist", "glist"},
        {"savegroceryitem", nullptr, "data", "glistitem"},
        {"addpackage", "package", "subpackage"},
        {"updatepackage", "package"},
        {"addpackage_name", "package_name", "subpackage", "package_name_row"},
        {"updatepackage_name", "package_name"},
        {"addSubPackage_name", "package_name_row"},
        {"updateSubPackage_name", "package_name_row"},
        {"addcostmaster", "costmaster"},
        {"updatecostmaster", "costmaster"},
        {"addsingleestimate", "estimate"},
        {"updateestimate", "estimate"},
        {"addpayment", "customerpayment"},
        {"updatepayment", "customerpayment"},
        {"addeventpayment", "eventpayment"},
        {"updateeventpayment", "eventpayment"},
        {"addmessage", "eventmessage"},
        {"createuser", "user"},
        {"updateuser", "user"},
        {"updatecaterersettings", "caterersettings"},
        {"addtestrecord", "test_record"},
        {"updatetestrecord", "test_record"},
    };
    return table;
}

const WriteTexts *writeTextsOf(const QString &operation) {
    for (const WriteTexts &w : writeTexts())
        if (operation == QLatin1String(w.operation))
            return &w;
    return nullptr;
}

qsizetype characterCount(const QString &text) {
    qsizetype count = text.size();
    for (const QChar c : text)
        if (c.isLowSurrogate())
            --count;
    return count;
}

const QList<KeptValue> &keptValues() {
    static const QList<KeptValue> table{
        // An event of a customer: its day, its time of day, and dish counts, rate and
        // confirmations left empty.
        {"addeventlist", "event_date", Kept::day},
        {"updateeventlist", "event_date", Kept::day},
        {"addeventlist", "event_time", Kept::moment},
        {"updateeventlist", "event_time", Kept::moment},
        {"addeventlist", "booked_dish", Kept::zeroWhenNone},
        {"updateeventlist", "booked_dish", Kept::zeroWhenNone},
        {"addeventlist", "final_dish", Kept::zeroWhenNone},
        {"updateeventlist", "final_dish", Kept::zeroWhenNone},
        {"addeventlist", "rate", Kept::zeroWhenNone},
        {"updateeventlist", "rate", Kept::zeroWhenNone},
        {"addeventlist", "menu_confirm", Kept::zeroWhenNone},
        {"updateeventlist", "menu_confirm", Kept::zeroWhenNone},
        {"addeventlist", "event_confirm", Kept::zeroWhenNone},
        {"updateeventlist", "event_confirm", Kept::zeroWhenNone},
        // The estimate's extra lines, the customer's payments and the event's expense lines.
        {"addsingleestimate", "cdate", Kept::day},
        {"updateestimate", "cdate", Kept::day},
        {"addpayment", "paydate", Kept::moment},
        {"updatepayment", "paydate", Kept::moment},
        {"addeventpayment", "paydate", Kept::moment},
        {"updateeventpayment", "paydate", Kept::moment},
        {"addeventpayment", "tra_type", Kept::zeroWhenNone},
        {"updateeventpayment", "tra_type", Kept::zeroWhenNone},
        // An event's labour rows, sent as a whole list.
        {"insertupdatelabour", "evtdate", Kept::day, "labourlist"},
        {"insertupdatelabour", "labourid", Kept::zeroWhenNone, "labourlist"},
        {"insertupdatelabour", "qty", Kept::zeroWhenNone, "labourlist"},
        {"insertupdatelabour", "pqty", Kept::zeroWhenNone, "labourlist"},
    };
    return table;
}

}  // namespace standin
