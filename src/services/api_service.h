#pragma once
// The catalogue of the web service's operations. Each operation's address is its base address
// followed directly by its path word, formed when it is read, so a change of `baseurl` reaches
// every later request.

#include <QString>
#include <QStringList>

namespace zestiva {

// X(name, path word, base): LOGIN = loginbaseurl, BASE = the current baseurl.
#define ZESTIVA_API_OPERATIONS(X)                                 \
    X(addcategory, "addcategory", BASE)                           \
    X(addcook, "addcook", BASE)                                   \
    X(addcostmaster, "addcostmaster", BASE)                       \
    X(addcustomer, "addcustomer", BASE)                           \
    X(addevent, "addevent", BASE)                                 \
    X(addeventlist, "addeventlist", BASE)                         \
    X(addeventpayment, "addeventpayment", BASE)                   \
    X(addgcategory, "addgcategory", BASE)                         \
    X(addgitem, "addgitem", BASE)                                 \
    X(addgrocerylist, "addgrocerylist", BASE)                     \
    X(additem, "additem", BASE)                                   \
    X(additemsinmenu, "additemsinmenu", BASE)                     \
    X(addlabour, "addlabour", BASE)                               \
    X(addmessage, "addmessage", BASE)                             \
    X(addpackage, "addpackage", BASE)                             \
    X(addpackagename, "addpackage_name", BASE)                    \
    X(addpayment, "addpayment", BASE)                             \
    X(addrecipe, "addrecipe", BASE)                               \
    X(addsingleestimate, "addsingleestimate", BASE)               \
    X(addSubPackage, "addSubPackage", BASE)                       \
    X(addSubPackagename, "addSubPackage_name", BASE)              \
    X(addunit, "addunit", BASE)                                   \
    X(addUser, "createuser", BASE)                                \
    X(cookEvents, "cookEvents", BASE)                             \
    X(copyrecipe, "copyrecipe", BASE)                             \
    X(dashboard, "dashboard", BASE)                               \
    X(dashboarddetails, "dashboarddetails", BASE)                 \
    X(deletecategory, "deletecategory", BASE)                     \
    X(deletecook, "deletecook", BASE)                             \
    X(deletecostmaster, "deletecostmaster", BASE)                 \
    X(deletecustomer, "deletecustomer", BASE)                     \
    X(deleteestimate, "deleteestimate", BASE)                     \
    X(deleteevent, "deleteevent", BASE)                           \
    X(deleteeventlist, "deleteeventlist", BASE)                   \
    X(deleteevnetpayment, "deleteevnetpayment", BASE)             \
    X(deletegcategory, "deletegcategory", BASE)                   \
    X(deletegitem, "deletegitem", BASE)                           \
    X(deletegrocerylist, "deletegrocerylist", BASE)               \
    X(deleteitem, "deleteitem", BASE)                             \
    X(deletelabour, "deletelabour", BASE)                         \
    X(deleteLabourlist, "deleteLabourlist", BASE)                 \
    X(deletemanager, "deletemanager", BASE)                       \
    X(deletemenuitem, "deletemenuitem", BASE)                     \
    X(deletepackage, "deletepackage", BASE)                       \
    X(deletepackagename, "deletepackage_name", BASE)              \
    X(deletepayment, "deletepayment", BASE)                       \
    X(deleterecipe, "deleterecipe", BASE)                         \
    X(deleteSubPackage, "deleteSubPackage", BASE)                 \
    X(deleteSubPackagename, "deleteSubPackage_name", BASE)        \
    X(deleteunit, "deleteunit", BASE)                             \
    X(deleteUser, "deleteuser", BASE)                             \
    X(eventconfirmstatus, "eventconfirmstatus", BASE)             \
    X(eventreport, "eventreport", BASE)                           \
    X(getallcategory, "getallcategory", BASE)                     \
    X(getallcaterersettings, "getallcaterersettings", BASE)       \
    X(getallcook, "getallcook", BASE)                             \
    X(getallcostmaster, "getallcostmaster", BASE)                 \
    X(getallcustomer, "getallcustomer", BASE)                     \
    X(getallevent, "getallevent", BASE)                           \
    X(getalleventlist, "getalleventlist", BASE)                   \
    X(getalleventpayment, "getalleventpayment", BASE)             \
    X(getallgcategory, "getallgcategory", BASE)                   \
    X(getallgrocerylist, "getallgrocerylist", BASE)               \
    X(getallimages, "getallimages", BASE)                         \
    X(getallitem, "getallitem", BASE)                             \
    X(getalllabour, "getalllabour", BASE)                         \
    X(getallpackage, "getallpackage", BASE)                       \
    X(getallpackagename, "getallpackage_name", BASE)              \
    X(getallpayment, "getallpayment", BASE)                       \
    X(getallrecipe, "getallrecipe", BASE)                         \
    X(getallunit, "getallunit", BASE)                             \
    X(getalluser, "getallusers", BASE)                            \
    X(getcategorieswithgitems, "getcategorieswithgitems", BASE)   \
    X(getcategorieswithitems, "getcategorieswithitems", BASE)     \
    X(getcostdata, "getcostdata", BASE)                           \
    X(getcustoevtwithcat, "getcustomerevents_withcategory", BASE) \
    X(getcustomerMenusimple, "getcustomer_menu_simple", BASE)     \
    X(getcustomermenuwithdetail, "getcustomer_menu_detail", BASE) \
    X(getcustomermenuwtihing, "getcustomer_menu_withing", BASE)   \
    X(geteventlogs, "geteventlogs", BASE)                         \
    X(getEventMenusimple, "getevent_menu_simple", BASE)           \
    X(geteventmenuwithdetail, "getevent_menu_withdetail", BASE)   \
    X(geteventmenuwtihing, "getevent_menu_wtihing", BASE)         \
    X(geteventsbydate, "geteventsbydate", BASE)                   \
    X(geteventsummarybymonth, "geteventsummarybymonth", BASE)     \
    X(getgrocerylistdata, "getgrocerylistdata", BASE)             \
    X(getItemsbymenulist, "getItemsbymenulist", BASE)             \
    X(getItemsWithRecipe, "getitemswithrecipe", BASE)             \
    X(getLabourData, "getLabourData", BASE)                       \
    X(getlaboursummary, "getlaboursummary", BASE)                 \
    X(getmanagerpdfdata, "getmanagerpdfdata", BASE)               \
    X(getmenulist, "getmenulist", BASE)                           \
    X(getmessage, "getmessage", BASE)                             \
    X(getsavedgroceryitem, "getsavedgroceryitem", BASE)           \
    X(getsinglecategory, "getsinglecategory", BASE)               \
    X(getsinglecook, "getsinglecook", BASE)                       \
    X(getsinglecostmaster, "getsinglecostmaster", BASE)           \
    X(getsinglecustomer, "getsinglecustomer", BASE)               \
    X(getsingleestimate, "getsingleestimate", BASE)               \
    X(getsingleevent, "getsingleevent", BASE)                     \
    X(getsingleeventlist, "getsingleeventlist", BASE)             \
    X(getsingleeventpayment, "getsingleeventpayment", BASE)       \
    X(getsinglegcategory, "getsinglegcategory", BASE)             \
    X(getsinglegitem, "getsinglegitem", BASE)                     \
    X(getsinglegrocerylist, "getsinglegrocerylist", BASE)         \
    X(getsingleitem, "getsingleitem", BASE)                       \
    X(getsinglelabour, "getsinglelabour", BASE)                   \
    X(getsinglepackage, "getsinglepackage", BASE)                 \
    X(getsinglepackagename, "getsinglepackage_name", BASE)        \
    X(getsinglepayment, "getsinglepayment", BASE)                 \
    X(getsinglerecipe, "getsinglerecipe", BASE)                   \
    X(getsingleunit, "getsingleunit", BASE)                       \
    X(getsingleusers, "getsingleusers", BASE)                     \
    X(insertupdatelabour, "insertupdatelabour", BASE)             \
    X(login, "login", LOGIN)                                      \
    X(menuconfirmstatus, "menuconfirmstatus", BASE)               \
    X(recepinotaddedreport, "recepinotaddedreport", BASE)         \
    X(reorder_category, "reorder_category", BASE)                 \
    X(reorder_cook, "reorder_cook", BASE)                         \
    X(reorder_event, "reorder_event", BASE)                       \
    X(reorder_gcategory, "reorder_gcategory", BASE)               \
    X(reorder_labour, "reorder_labour", BASE)                     \
    X(resetgroceryevent, "resetgroceryevent", BASE)               \
    X(resetpassword, "resetpassword", BASE)                       \
    X(savegroceryitem, "savegroceryitem", BASE)                   \
    X(updatecategory, "updatecategory", BASE)                     \
    X(updatecategorystatus, "updatecategorystatus", BASE)         \
    X(updatecaterersettings, "updatecaterersettings", BASE)       \
    X(updatecook, "updatecook", BASE)                             \
    X(updatecooklist, "updatecooklist", BASE)                     \
    X(updatecookstatus, "updatecookstatus", BASE)                 \
    X(updatecostmaster, "updatecostmaster", BASE)                 \
    X(updatecostmasterstatus, "updatecostmasterstatus", BASE)     \
    X(updatecustomer, "updatecustomer", BASE)                     \
    X(updatecustomerevents, "updatecustomerevents", BASE)         \
    X(updateestimate, "updateestimate", BASE)                     \
    X(updateevent, "updateevent", BASE)                           \
    X(updateeventlist, "updateeventlist", BASE)                   \
    X(updateeventpayment, "updateeventpayment", BASE)             \
    X(updateeventstatus, "updateeventstatus", BASE)               \
    X(updategcategory, "updategcategory", BASE)                   \
    X(updategcategorystatus, "updategcategorystatus", BASE)       \
    X(updategitem, "updategitem", BASE)                           \
    X(updategitemstatus, "updategitemstatus", BASE)               \
    X(updategrocerylist, "updategrocerylist", BASE)               \
    X(updateitem, "updateitem", BASE)                             \
    X(updateitemstatus, "updateitemstatus", BASE)                 \
    X(updatelabour, "updatelabour", BASE)                         \
    X(updatelabourstatus, "updatelabourstatus", BASE)             \
    X(updatepackage, "updatepackage", BASE)                       \
    X(updatepackagename, "updatepackage_name", BASE)              \
    X(updatepassword, "updatepassword", BASE)                     \
    X(updatepayment, "updatepayment", BASE)                       \
    X(updateprofilepicture, "updateprofilepicture", BASE)         \
    X(updaterecipe, "updaterecipe", BASE)                         \
    X(updateSubPackage, "updateSubPackage", BASE)                 \
    X(updateSubPackagename, "updateSubPackage_name", BASE)        \
    X(updateunit, "updateunit", BASE)                             \
    X(updateunitstatus, "updateunitstatus", BASE)                 \
    X(updateUser, "updateuser", BASE)

// The operations that only read. A read whose answer did not come is asked again (the shared
// client's retry table). Every other operation changes data: it is sent again only when it
// certainly did not reach the service, since a second copy of a write that arrived would
// create or change a record twice. A new operation is a write until it is listed here.
// clang-format off
#define ZESTIVA_API_READS(X)     \
    X(cookEvents)                \
    X(dashboard)                 \
    X(dashboarddetails)          \
    X(eventreport)               \
    X(getallcategory)            \
    X(getallcaterersettings)     \
    X(getallcook)                \
    X(getallcustomer)            \
    X(getallevent)               \
    X(getalleventlist)           \
    X(getalleventpayment)        \
    X(getallgcategory)           \
    X(getallgrocerylist)         \
    X(getallimages)              \
    X(getallitem)                \
    X(getalllabour)              \
    X(getallpackage)             \
    X(getallpackagename)         \
    X(getallpayment)             \
    X(getallrecipe)              \
    X(getallunit)                \
    X(getalluser)                \
    X(getcategorieswithgitems)   \
    X(getcategorieswithitems)    \
    X(getcostdata)               \
    X(getcustoevtwithcat)        \
    X(getcustomerMenusimple)     \
    X(getcustomermenuwithdetail) \
    X(getcustomermenuwtihing)    \
    X(geteventlogs)              \
    X(getEventMenusimple)        \
    X(geteventmenuwithdetail)    \
    X(geteventmenuwtihing)       \
    X(geteventsbydate)           \
    X(geteventsummarybymonth)    \
    X(getgrocerylistdata)        \
    X(getItemsbymenulist)        \
    X(getItemsWithRecipe)        \
    X(getLabourData)             \
    X(getlaboursummary)          \
    X(getmanagerpdfdata)         \
    X(getmenulist)               \
    X(getmessage)                \
    X(getsavedgroceryitem)       \
    X(getsinglecategory)         \
    X(getsinglecook)             \
    X(getsinglecostmaster)       \
    X(getsinglecustomer)         \
    X(getsingleestimate)         \
    X(getsingleevent)            \
    X(getsingleeventlist)        \
    X(getsingleeventpayment)     \
    X(getsinglegcategory)        \
    X(getsinglegitem)            \
    X(getsinglegrocerylist)      \
    X(getsingleitem)             \
    X(getsinglelabour)           \
    X(getsinglepackage)          \
    X(getsinglepackagename)      \
    X(getsinglepayment)          \
    X(getsinglerecipe)           \
    X(getsingleunit)             \
    X(getsingleusers)            \
    X(login)                     \
    X(recepinotaddedreport)
// clang-format on

class ApiService {
public:
    // Used by `login` only; a setting of the installation, never changed by the program.
    static QString loginbaseurl;
    // Every other operation; switched to the account's own address at sign-in.
    static QString baseurl;
    // Prefix of the relative picture paths that the service returns.
    static QString imagebaseurl;

    // Loads the three base addresses from the installation's settings.
    static void resetFromSettings();

#define ZESTIVA_API_DECLARE(name, word, base) static QString name();
    ZESTIVA_API_OPERATIONS(ZESTIVA_API_DECLARE)
#undef ZESTIVA_API_DECLARE

    // Every operation's name, in catalogue order, and the path word of one operation.
    static QStringList operationNames();
    static QString pathWord(const QString &operation);

    // Whether the operation changes data (see ZESTIVA_API_READS); an unknown name does.
    static bool changesData(const QString &operation);
    // The same for an address: its last path segment names the operation. An address of no
    // operation counts as a write.
    static bool addressChangesData(const QString &address);
};

}  // namespace zestiva
