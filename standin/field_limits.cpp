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
        {"addgcategory", "gcategory"},
        {"updategcategory", "gcategory"},
        {"addgitem", "gitem"},
        {"updategitem", "gitem"},
        {"addgrocerylist", "glist"},
        {"updategrocerylist", "glist"},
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

}  // namespace standin
