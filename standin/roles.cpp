#include "roles.h"

#include <QHash>
#include <algorithm>

namespace standin {

namespace {

constexpr Roles A = Admin;
constexpr Roles AM = Admin | Manager;
constexpr Roles All = kEveryRole;

struct Row {
    const char *operation;
    Roles roles;
};

// Sign-in itself needs no token and is not listed. Grouped by the screen that calls them.
constexpr Row kTable[] = {
    // Dashboard, its calendar and day list, the template pictures, the own profile: everyone.
    {"dashboard", All},
    {"dashboarddetails", All},
    {"getallimages", All},
    {"geteventsummarybymonth", All},
    {"geteventsbydate", All},
    {"updatepassword", All},
    {"updateprofilepicture", All},

    // Customers: everyone lists them; the form loads for Edit (admin, manager) and saves, adds
    // and deletes for an administrator only.
    {"getallcustomer", All},
    {"getsinglecustomer", AM},
    {"addcustomer", A},
    {"updatecustomer", A},
    {"deletecustomer", A},

    // A customer's events: everyone lists them and opens one in the event form (the day list's
    // Edit and List are every role's, and the form shows staff the event read-only); saving it
    // and the add control are for admin and manager, the confirmations and Delete for an
    // administrator. The manager list of the form is an administrator's and staff's field.
    {"getalleventlist", All},
    {"getsingleeventlist", All},
    {"addeventlist", AM},
    {"updateeventlist", AM},
    {"deleteeventlist", A},
    {"eventconfirmstatus", A},
    {"menuconfirmstatus", A},
    {"deletemanager", Admin | Staff},

    // The event menu editor opens for every role (a tap on the event card), with its item
    // picker, the item form (and that form's recipe screen) and the add-item page.
    {"getmenulist", All},
    {"getItemsbymenulist", All},
    {"getallitem", All},
    {"additemsinmenu", All},
    {"deletemenuitem", All},
    {"getcategorieswithitems", All},
    {"getsingleitem", All},
    {"additem", All},
    {"updateitem", All},
    {"getallrecipe", All},
    {"getsinglerecipe", All},
    {"addrecipe", All},
    {"updaterecipe", All},
    {"deleterecipe", All},
    {"copyrecipe", All},
    {"getallunit", All},
    {"getallgcategory", All},
    {"getcategorieswithgitems", All},
    {"getallcook", All},
    {"getallcategory", All},
    {"getallevent", All},

    // Buttons of the event card: Message, Pdf and Expanse for every role; Labour List, Cook List,
    // Menu Card and Table Card for admin and manager (the cook list's SUBMIT is an
    // administrator's); History and Calc for an administrator.
    {"getmessage", All},
    {"addmessage", All},
    {"getevent_menu_simple", All},
    {"getevent_menu_withdetail", All},
    {"getevent_menu_wtihing", All},
    {"getalleventpayment", All},
    {"getsingleeventpayment", All},
    {"addeventpayment", All},
    {"updateeventpayment", All},
    {"deleteevnetpayment", All},
    {"getLabourData", AM},
    {"insertupdatelabour", AM},
    {"deleteLabourlist", AM},
    {"getalllabour", AM},
    {"updatecooklist", A},
    {"geteventlogs", A},
    {"getcostdata", A},

    // Buttons of the customer card: Pdf for every role, Manager and Grocery for admin and
    // manager, Estimate and Payment for an administrator.
    {"getcustomer_menu_simple", All},
    {"getcustomer_menu_detail", All},
    {"getcustomer_menu_withing", All},
    {"getmanagerpdfdata", AM},
    {"getallgrocerylist", AM},
    {"getsinglegrocerylist", AM},
    {"addgrocerylist", AM},
    {"updategrocerylist", AM},
    {"deletegrocerylist", AM},
    {"getgrocerylistdata", AM},
    {"getsavedgroceryitem", AM},
    {"savegroceryitem", AM},
    {"resetgroceryevent", AM},
    {"getcustomerevents_withcategory", AM},
    {"updatecustomerevents", AM},
    {"getsingleestimate", A},
    {"addsingleestimate", A},
    {"updateestimate", A},
    {"deleteestimate", A},
    {"getallpayment", A},
    {"getsinglepayment", A},
    {"addpayment", A},
    {"updatepayment", A},
    {"deletepayment", A},

    // The MASTER group of the drawer (admin, manager). A manager's rows carry no delete button
    // (event names, menu categories, items, cook and labour agencies); units offer it to every
    // role that reaches them. The cost master is an administrator's entry.
    {"getsingleevent", AM},
    {"addevent", AM},
    {"updateevent", AM},
    {"updateeventstatus", AM},
    {"reorder_event", AM},
    {"deleteevent", A},
    {"getsinglecategory", AM},
    {"addcategory", AM},
    {"updatecategory", AM},
    {"updatecategorystatus", AM},
    {"reorder_category", AM},
    {"deletecategory", A},
    {"updateitemstatus", AM},
    {"deleteitem", A},
    {"getsinglecook", AM},
    {"addcook", AM},
    {"updatecook", AM},
    {"updatecookstatus", AM},
    {"reorder_cook", AM},
    {"deletecook", A},
    {"getsinglelabour", AM},
    {"addlabour", AM},
    {"updatelabour", AM},
    {"updatelabourstatus", AM},
    {"reorder_labour", AM},
    {"deletelabour", A},
    {"getallcostmaster", A},
    {"getsinglecostmaster", A},
    {"addcostmaster", A},
    {"updatecostmaster", A},
    {"updatecostmasterstatus", A},
    {"deletecostmaster", A},

    // The GROCERY group (admin, manager): every control to whoever it lets in.
    {"getsingleunit", AM},
    {"addunit", AM},
    {"updateunit", AM},
    {"updateunitstatus", AM},
    {"deleteunit", AM},
    {"getsinglegcategory", AM},
    {"addgcategory", AM},
    {"updategcategory", AM},
    {"updategcategorystatus", AM},
    {"reorder_gcategory", AM},
    {"deletegcategory", AM},
    {"getsinglegitem", AM},
    {"addgitem", AM},
    {"updategitem", AM},
    {"updategitemstatus", AM},
    {"deletegitem", AM},

    // PACKAGE and CUSTOM PACKAGE (admin, manager): every control to whoever they let in. The
    // package list is read by everyone: the menu-category pickers of the item form and of the
    // event menu's add-item page (every role's) start the package controller, which loads it.
    {"getallpackage", All},
    {"getsinglepackage", AM},
    {"addpackage", AM},
    {"updatepackage", AM},
    {"deletepackage", AM},
    {"addSubPackage", AM},
    {"updateSubPackage", AM},
    {"deleteSubPackage", AM},
    {"getallpackage_name", AM},
    {"getsinglepackage_name", AM},
    {"addpackage_name", AM},
    {"updatepackage_name", AM},
    {"deletepackage_name", AM},
    {"addSubPackage_name", AM},
    {"updateSubPackage_name", AM},
    {"deleteSubPackage_name", AM},

    // The REPORT group (admin, manager).
    {"eventreport", AM},
    {"cookEvents", AM},
    {"getlaboursummary", AM},
    {"getitemswithrecipe", AM},
    {"recepinotaddedreport", AM},

    // USER and SETTING (admin).
    {"getallusers", A},
    {"getsingleusers", A},
    {"createuser", A},
    {"updateuser", A},
    {"deleteuser", A},
    {"resetpassword", A},
    {"getallcaterersettings", A},
    {"updatecaterersettings", A},

    // The masters that only the stand-in's own tests install: every role.
    {"getalltestnote", All},
    {"getsingletestnote", All},
    {"addtestnote", All},
    {"updatetestnote", All},
    {"deletetestnote", All},
    {"reorder_testnote", All},
    {"getalltestrecord", All},
    {"getsingletestrecord", All},
    {"addtestrecord", All},
    {"updatetestrecord", All},
    {"updatetestrecordstatus", All},
    {"deletetestrecord", All},
    {"reorder_testrecord", All},
};

const QHash<QString, Roles> &table() {
    static const QHash<QString, Roles> byName = [] {
        QHash<QString, Roles> out;
        for (const Row &row : kTable) {
            Q_ASSERT_X(!out.contains(QLatin1String(row.operation)), "roles", row.operation);
            out.insert(QLatin1String(row.operation), row.roles);
        }
        return out;
    }();
    return byName;
}

Roles roleBit(const QString &role) {
    if (role == QLatin1String("admin"))
        return Admin;
    if (role == QLatin1String("manager"))
        return Manager;
    if (role == QLatin1String("staff"))
        return Staff;
    return 0;
}

}  // namespace

Roles rolesFor(const QString &operation) { return table().value(operation, 0); }

bool mayCall(const QString &role, const QString &operation) { return (rolesFor(operation) & roleBit(role)) != 0; }

QStringList operationsWithRoles() {
    QStringList names = table().keys();
    std::sort(names.begin(), names.end());
    return names;
}

QString roleNames(Roles roles) {
    QStringList names;
    if (roles & Admin)
        names << QStringLiteral("admin");
    if (roles & Manager)
        names << QStringLiteral("manager");
    if (roles & Staff)
        names << QStringLiteral("staff");
    return names.join(QStringLiteral(", "));
}

}  // namespace standin
