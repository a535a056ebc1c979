#pragma once
// The catalogue of the web service's operations. Each operation's address is its base address
// followed directly by its path word, formed when it is read, so a change of `baseurl` reaches
// every later request.

#include <QString>
#include <QStringList>

namespace zestiva {

// X(name, path word, base, kind). base: LOGIN = loginbaseurl, BASE = the current baseurl.
// kind: READ for an operation that only reads, WRITE for one that changes data. A read whose
// answer did not come is asked again (the shared client's retry table); a write is sent again
// only when it certainly did not reach the service, since a second copy of a write that arrived
// would create or change a record twice, and a write whose answer did not come or could not be
// read has an unknown outcome. Every operation says which it is here, where it is named. How each
// write is read back after such an outcome is declared beside this catalogue, in
// services/write_read_backs.h.
// clang-format off
#define ZESTIVA_API_OPERATIONS(X) \
    X(addcategory, "addcategory", BASE, WRITE)                           \
    X(addcook, "addcook", BASE, WRITE)                                   \
    X(addcostmaster, "addcostmaster", BASE, WRITE)                       \
    X(addcustomer, "addcustomer", BASE, WRITE)                           \
    X(addevent, "addevent", BASE, WRITE)                                 \
    X(addeventlist, "addeventlist", BASE, WRITE)                         \
    X(addeventpayment, "addeventpayment", BASE, WRITE)                   \
    X(addgcategory, "addgcategory", BASE, WRITE)                         \
    X(addgitem, "addgitem", BASE, WRITE)                                 \
    X(addgrocerylist, "addgrocerylist", BASE, WRITE)                     \
    X(additem, "additem", BASE, WRITE)                                   \
    X(additemsinmenu, "additemsinmenu", BASE, WRITE)                     \
    X(addlabour, "addlabour", BASE, WRITE)                               \
    X(addmessage, "addmessage", BASE, WRITE)                             \
    X(addpackage, "addpackage", BASE, WRITE)                             \
    X(addpackagename, "addpackage_name", BASE, WRITE)                    \
    X(addpayment, "addpayment", BASE, WRITE)                             \
    X(addrecipe, "addrecipe", BASE, WRITE)                               \
    X(addsingleestimate, "addsingleestimate", BASE, WRITE)               \
    X(addSubPackage, "addSubPackage", BASE, WRITE)                       \
    X(addSubPackagename, "addSubPackage_name", BASE, WRITE)              \
    X(addunit, "addunit", BASE, WRITE)                                   \
    X(addUser, "createuser", BASE, WRITE)                                \
    X(cookEvents, "cookEvents", BASE, READ)                              \
    X(copyrecipe, "copyrecipe", BASE, WRITE)                             \
    X(dashboard, "dashboard", BASE, READ)                                \
    X(dashboarddetails, "dashboarddetails", BASE, READ)                  \
    X(deletecategory, "deletecategory", BASE, WRITE)                     \
    X(deletecook, "deletecook", BASE, WRITE)                             \
    X(deletecostmaster, "deletecostmaster", BASE, WRITE)                 \
    X(deletecustomer, "deletecustomer", BASE, WRITE)                     \
    X(deleteestimate, "deleteestimate", BASE, WRITE)                     \
    X(deleteevent, "deleteevent", BASE, WRITE)                           \
    X(deleteeventlist, "deleteeventlist", BASE, WRITE)                   \
    X(deleteevnetpayment, "deleteevnetpayment", BASE, WRITE)             \
    X(deletegcategory, "deletegcategory", BASE, WRITE)                   \
    X(deletegitem, "deletegitem", BASE, WRITE)                           \
    X(deletegrocerylist, "deletegrocerylist", BASE, WRITE)               \
    X(deleteitem, "deleteitem", BASE, WRITE)                             \
    X(deletelabour, "deletelabour", BASE, WRITE)                         \
    X(deleteLabourlist, "deleteLabourlist", BASE, WRITE)                 \
    X(deletemanager, "deletemanager", BASE, WRITE)                       \
    X(deletemenuitem, "deletemenuitem", BASE, WRITE)                     \
    X(deletepackage, "deletepackage", BASE, WRITE)                       \
    X(deletepackagename, "deletepackage_name", BASE, WRITE)              \
    X(deletepayment, "deletepayment", BASE, WRITE)                       \
    X(deleterecipe, "deleterecipe", BASE, WRITE)                         \
    X(deleteSubPackage, "deleteSubPackage", BASE, WRITE)                 \
    X(deleteSubPackagename, "deleteSubPackage_name", BASE, WRITE)        \
    X(deleteunit, "deleteunit", BASE, WRITE)                             \
    X(deleteUser, "deleteuser", BASE, WRITE)                             \
    X(eventconfirmstatus, "eventconfirmstatus", BASE, WRITE)             \
    X(eventreport, "eventreport", BASE, READ)                            \
    X(getallcategory, "getallcategory", BASE, READ)                      \
    X(getallcaterersettings, "getallcaterersettings", BASE, READ)        \
    X(getallcook, "getallcook", BASE, READ)                              \
    X(getallcostmaster, "getallcostmaster", BASE, READ)                  \
    X(getallcustomer, "getallcustomer", BASE, READ)                      \
    X(getallevent, "getallevent", BASE, READ)                            \
    X(getalleventlist, "getalleventlist", BASE, READ)                    \
    X(getalleventpayment, "getalleventpayment", BASE, READ)              \
    X(getallgcategory, "getallgcategory", BASE, READ)                    \
    X(getallgrocerylist, "getallgrocerylist", BASE, READ)                \
    X(getallimages, "getallimages", BASE, READ)                          \
    X(getallitem, "getallitem", BASE, READ)                              \
    X(getalllabour, "getalllabour", BASE, READ)                          \
    X(getallpackage, "getallpackage", BASE, READ)                        \
    X(getallpackagename, "getallpackage_name", BASE, READ)               \
    X(getallpayment, "getallpayment", BASE, READ)                        \
    X(getallrecipe, "getallrecipe", BASE, READ)                          \
    X(getallunit, "getallunit", BASE, READ)                              \
    X(getalluser, "getallusers", BASE, READ)                             \
    X(getcategorieswithgitems, "getcategorieswithgitems", BASE, READ)    \
    X(getcategorieswithitems, "getcategorieswithitems", BASE, READ)      \
    X(getcostdata, "getcostdata", BASE, READ)                            \
    X(getcustoevtwithcat, "getcustomerevents_withcategory", BASE, READ)  \
    X(getcustomerMenusimple, "getcustomer_menu_simple", BASE, READ)      \
    X(getcustomermenuwithdetail, "getcustomer_menu_detail", BASE, READ)  \
    X(getcustomermenuwtihing, "getcustomer_menu_withing", BASE, READ)    \
    X(geteventlogs, "geteventlogs", BASE, READ)                          \
    X(getEventMenusimple, "getevent_menu_simple", BASE, READ)            \
    X(geteventmenuwithdetail, "getevent_menu_withdetail", BASE, READ)    \
    X(geteventmenuwtihing, "getevent_menu_wtihing", BASE, READ)          \
    X(geteventsbydate, "geteventsbydate", BASE, READ)                    \
    X(geteventsummarybymonth, "geteventsummarybymonth", BASE, READ)      \
    X(getgrocerylistdata, "getgrocerylistdata", BASE, READ)              \
    X(getItemsbymenulist, "getItemsbymenulist", BASE, READ)              \
    X(getItemsWithRecipe, "getitemswithrecipe", BASE, READ)              \
    X(getLabourData, "getLabourData", BASE, READ)                        \
    X(getlaboursummary, "getlaboursummary", BASE, READ)                  \
    X(getmanagerpdfdata, "getmanagerpdfdata", BASE, READ)                \
    X(getmenulist, "getmenulist", BASE, READ)                            \
    X(getmessage, "getmessage", BASE, READ)                              \
    X(getsavedgroceryitem, "getsavedgroceryitem", BASE, READ)            \
    X(getsinglecategory, "getsinglecategory", BASE, READ)                \
    X(getsinglecook, "getsinglecook", BASE, READ)                        \
    X(getsinglecostmaster, "getsinglecostmaster", BASE, READ)            \
    X(getsinglecustomer, "getsinglecustomer", BASE, READ)                \
    X(getsingleestimate, "getsingleestimate", BASE, READ)                \
    X(getsingleevent, "getsingleevent", BASE, READ)                      \
    X(getsingleeventlist, "getsingleeventlist", BASE, READ)              \
    X(getsingleeventpayment, "getsingleeventpayment", BASE, READ)        \
    X(getsinglegcategory, "getsinglegcategory", BASE, READ)              \
    X(getsinglegitem, "getsinglegitem", BASE, READ)                      \
    X(getsinglegrocerylist, "getsinglegrocerylist", BASE, READ)          \
    X(getsingleitem, "getsingleitem", BASE, READ)                        \
    X(getsinglelabour, "getsinglelabour", BASE, READ)                    \
    X(getsinglepackage, "getsinglepackage", BASE, READ)                  \
    X(getsinglepackagename, "getsinglepackage_name", BASE, READ)         \
    X(getsinglepayment, "getsinglepayment", BASE, READ)                  \
    X(getsinglerecipe, "getsinglerecipe", BASE, READ)                    \
    X(getsingleunit, "getsingleunit", BASE, READ)                        \
    X(getsingleusers, "getsingleusers", BASE, READ)                      \
    X(insertupdatelabour, "insertupdatelabour", BASE, WRITE)             \
    X(login, "login", LOGIN, READ)                                       \
    X(menuconfirmstatus, "menuconfirmstatus", BASE, WRITE)               \
    X(recepinotaddedreport, "recepinotaddedreport", BASE, READ)          \
    X(reorder_category, "reorder_category", BASE, WRITE)                 \
    X(reorder_cook, "reorder_cook", BASE, WRITE)                         \
    X(reorder_event, "reorder_event", BASE, WRITE)                       \
    X(reorder_gcategory, "reorder_gcategory", BASE, WRITE)               \
    X(reorder_labour, "reorder_labour", BASE, WRITE)                     \
    X(resetgroceryevent, "resetgroceryevent", BASE, WRITE)               \
    X(resetpassword, "resetpassword", BASE, WRITE)                       \
    X(savegroceryitem, "savegroceryitem", BASE, WRITE)                   \
    X(updatecategory, "updatecategory", BASE, WRITE)                     \
    X(updatecategorystatus, "updatecategorystatus", BASE, WRITE)         \
    X(updatecaterersettings, "updatecaterersettings", BASE, WRITE)       \
    X(updatecook, "updatecook", BASE, WRITE)                             \
    X(updatecooklist, "updatecooklist", BASE, WRITE)                     \
    X(updatecookstatus, "updatecookstatus", BASE, WRITE)                 \
    X(updatecostmaster, "updatecostmaster", BASE, WRITE)                 \
    X(updatecostmasterstatus, "updatecostmasterstatus", BASE, WRITE)     \
    X(updatecustomer, "updatecustomer", BASE, WRITE)                     \
    X(updatecustomerevents, "updatecustomerevents", BASE, WRITE)         \
    X(updateestimate, "updateestimate", BASE, WRITE)                     \
    X(updateevent, "updateevent", BASE, WRITE)                           \
    X(updateeventlist, "updateeventlist", BASE, WRITE)                   \
    X(updateeventpayment, "updateeventpayment", BASE, WRITE)             \
    X(updateeventstatus, "updateeventstatus", BASE, WRITE)               \
    X(updategcategory, "updategcategory", BASE, WRITE)                   \
    X(updategcategorystatus, "updategcategorystatus", BASE, WRITE)       \
    X(updategitem, "updategitem", BASE, WRITE)                           \
    X(updategitemstatus, "updategitemstatus", BASE, WRITE)               \
    X(updategrocerylist, "updategrocerylist", BASE, WRITE)               \
    X(updateitem, "updateitem", BASE, WRITE)                             \
    X(updateitemstatus, "updateitemstatus", BASE, WRITE)                 \
    X(updatelabour, "updatelabour", BASE, WRITE)                         \
    X(updatelabourstatus, "updatelabourstatus", BASE, WRITE)             \
    X(updatepackage, "updatepackage", BASE, WRITE)                       \
    X(updatepackagename, "updatepackage_name", BASE, WRITE)              \
    X(updatepassword, "updatepassword", BASE, WRITE)                     \
    X(updatepayment, "updatepayment", BASE, WRITE)                       \
    X(updateprofilepicture, "updateprofilepicture", BASE, WRITE)         \
    X(updaterecipe, "updaterecipe", BASE, WRITE)                         \
    X(updateSubPackage, "updateSubPackage", BASE, WRITE)                 \
    X(updateSubPackagename, "updateSubPackage_name", BASE, WRITE)        \
    X(updateunit, "updateunit", BASE, WRITE)                             \
    X(updateunitstatus, "updateunitstatus", BASE, WRITE)                 \
    X(updateUser, "updateuser", BASE, WRITE)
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

#define ZESTIVA_API_DECLARE(name, word, base, kind) static QString name();
    ZESTIVA_API_OPERATIONS(ZESTIVA_API_DECLARE)
#undef ZESTIVA_API_DECLARE

    // Every operation's name, in catalogue order, and the path word of one operation.
    static QStringList operationNames();
    static QString pathWord(const QString &operation);

    // Whether the operation changes data (its kind in the catalogue); an unknown name does.
    static bool changesData(const QString &operation);
    // The same for an address: its last path segment names the operation. An address of no
    // operation counts as a write.
    static bool addressChangesData(const QString &address);
    // The operation an address names (its last path segment), "" for none of the catalogue.
    static QString operationOfAddress(const QString &address);
};

}  // namespace zestiva
