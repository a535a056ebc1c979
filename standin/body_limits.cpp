/*
 * Holds two constant tables, one of body sizes by operation and one of file fields by operation,
 * and answers lookups by operation name. bodyLimitOf goes through a hash built from the first
 * table on its first call, while fileFieldsOf scans the short second one. Names match letter for
 * letter, case included. The tables are tied together: an operation that takes a file needs a
 * bound with room for that file, so a new one has to be entered in both.
 */
#include "body_limits.h"

#include <QHash>

namespace standin {

namespace {

// A question, one record's form, a form with a list, a photo's form (see body_limits.h).
constexpr qint64 Q = kQuestionBodyBytes;
// 262,144 bytes. A text of 8,000 three-byte characters takes 8,000 x 9 = 72,000 of them when
// form-encoded, which leaves 190,144 for the other fields.
constexpr qint64 R = kRecordBodyBytes;
// 4,194,304 bytes, which for a form of 2,000 rows comes to about 2,097 bytes a row, the record's
// own fields included.
constexpr qint64 L = kListBodyBytes;
// 1,048,576 bytes of photo plus 262,144 for the form, 1,310,720 in all, so a photo at its full
// limit does not eat into the room for the texts.
constexpr qint64 P = kPhotoBodyBytes;

}  // namespace

// The spelling is part of the key, mixed case as in `getItemsbymenulist` and odd forms such as
// `deleteevnetpayment` included. Tidying a name here alone would make the lookup of the old
// spelling give 0.
const QList<BodyLimit> &bodyLimits() {
    // Built on the first call, which C++ makes safe when several threads arrive together, and kept
    // until the program ends, so callers may hold on to the returned reference. The entries point
    // at string literals, which live as long.
    static const QList<BodyLimit> table{
        // The sign-in and the template pictures carry no token in their head; the others follow
        // the role table.
        {"login", kSmallBodyBytes},
        {"dashboard", Q},
        {"dashboarddetails", Q},
        {"getallimages", kSmallBodyBytes},
        {"geteventsummarybymonth", Q},
        {"geteventsbydate", Q},
        {"updatepassword", R},
        {"updateprofilepicture", kProfilePictureBodyBytes},
        {"getallcustomer", Q},
        {"getsinglecustomer", Q},
        {"addcustomer", R},
        {"updatecustomer", R},
        {"deletecustomer", Q},
        {"getalleventlist", Q},
        {"getsingleeventlist", Q},
        {"addeventlist", L},
        {"updateeventlist", L},
        {"deleteeventlist", Q},
        {"eventconfirmstatus", Q},
        {"menuconfirmstatus", Q},
        {"deletemanager", Q},
        {"getmenulist", Q},
        {"getItemsbymenulist", Q},
        {"getallitem", Q},
        {"additemsinmenu", L},
        {"deletemenuitem", Q},
        {"getcategorieswithitems", Q},
        {"getsingleitem", Q},
        {"additem", P},
        {"updateitem", P},
        {"getallrecipe", Q},
        {"getsinglerecipe", Q},
        {"addrecipe", R},
        {"updaterecipe", R},
        {"deleterecipe", Q},
        {"copyrecipe", Q},
        {"getallunit", Q},
        {"getallgcategory", Q},
        {"getcategorieswithgitems", Q},
        {"getallcook", Q},
        {"getallcategory", Q},
        {"getallevent", Q},
        {"getmessage", Q},
        {"addmessage", R},
        {"getevent_menu_simple", Q},
        {"getevent_menu_withdetail", Q},
        {"getevent_menu_wtihing", Q},
        {"getalleventpayment", Q},
        {"getsingleeventpayment", Q},
        {"addeventpayment", R},
        {"updateeventpayment", R},
        {"deleteevnetpayment", Q},
        {"getLabourData", Q},
        {"insertupdatelabour", L},
        {"deleteLabourlist", Q},
        {"getalllabour", Q},
        {"updatecooklist", L},
        {"geteventlogs", Q},
        {"getcostdata", Q},
        {"getcustomer_menu_simple", Q},
        {"getcustomer_menu_detail", Q},
        {"getcustomer_menu_withing", Q},
        {"getmanagerpdfdata", Q},
        {"getallgrocerylist", Q},
        {"getsinglegrocerylist", Q},
        {"addgrocerylist", R},
        {"updategrocerylist", R},
        {"deletegrocerylist", Q},
        {"getgrocerylistdata", Q},
        {"getsavedgroceryitem", Q},
        {"savegroceryitem", L},
        {"resetgroceryevent", Q},
        {"getcustomerevents_withcategory", Q},
        {"updatecustomerevents", L},
        {"getsingleestimate", Q},
        {"addsingleestimate", R},
        {"updateestimate", R},
        {"deleteestimate", Q},
        {"getallpayment", Q},
        {"getsinglepayment", Q},
        {"addpayment", R},
        {"updatepayment", R},
        {"deletepayment", Q},
        {"getsingleevent", Q},
        {"addevent", R},
        {"updateevent", R},
        {"updateeventstatus", Q},
        {"reorder_event", Q},
        {"deleteevent", Q},
        {"getsinglecategory", Q},
        {"addcategory", P},
        {"updatecategory", P},
        {"updatecategorystatus", Q},
        {"reorder_category", Q},
        {"deletecategory", Q},
        {"updateitemstatus", Q},
        {"deleteitem", Q},
        {"getsinglecook", Q},
        {"addcook", R},
        {"updatecook", R},
        {"updatecookstatus", Q},
        {"reorder_cook", Q},
        {"deletecook", Q},
        {"getsinglelabour", Q},
        {"addlabour", R},
        {"updatelabour", R},
        {"updatelabourstatus", Q},
        {"reorder_labour", Q},
        {"deletelabour", Q},
        {"getallcostmaster", Q},
        {"getsinglecostmaster", Q},
        {"addcostmaster", R},
        {"updatecostmaster", R},
        {"updatecostmasterstatus", Q},
        {"deletecostmaster", Q},
        {"getsingleunit", Q},
        {"addunit", R},
        {"updateunit", R},
        {"updateunitstatus", Q},
        {"deleteunit", Q},
        {"getsinglegcategory", Q},
        {"addgcategory", R},
        {"updategcategory", R},
        {"updategcategorystatus", Q},
        {"reorder_gcategory", Q},
        {"deletegcategory", Q},
        {"getsinglegitem", Q},
        {"addgitem", R},
        {"updategitem", R},
        {"updategitemstatus", Q},
        {"deletegitem", Q},
        {"getallpackage", Q},
        {"getsinglepackage", Q},
        {"addpackage", L},
        {"updatepackage", L},
        {"deletepackage", Q},
        {"addSubPackage", R},
        {"updateSubPackage", R},
        {"deleteSubPackage", Q},
        {"getallpackage_name", Q},
        {"getsinglepackage_name", Q},
        {"addpackage_name", L},
        {"updatepackage_name", L},
        {"deletepackage_name", Q},
        {"addSubPackage_name", R},
        {"updateSubPackage_name", R},
        {"deleteSubPackage_name", Q},
        {"eventreport", Q},
        {"cookEvents", Q},
        {"getlaboursummary", Q},
        {"getitemswithrecipe", Q},
        {"recepinotaddedreport", Q},
        {"getallusers", Q},
        {"getsingleusers", Q},
        {"createuser", R},
        {"updateuser", R},
        {"deleteuser", Q},
        {"resetpassword", Q},
        {"getallcaterersettings", Q},
        {"updatecaterersettings", R},
        {"getalltestnote", Q},
        {"getsingletestnote", Q},
        {"addtestnote", R},
        {"updatetestnote", R},
        {"deletetestnote", Q},
        {"reorder_testnote", Q},
        {"getalltestrecord", Q},
        {"getsingletestrecord", Q},
        {"addtestrecord", R},
        {"updatetestrecord", R},
        {"updatetestrecordstatus", Q},
        {"deletetestrecord", Q},
        {"reorder_testrecord", Q},
    };
    return table;
}

// For example, "login" gives 16,384, "getallunit" 65,536 and "additem" 1,310,720, while "Login"
// gives 0. A 0 stands for an unknown name, not for an empty body: in ConnectionWatch::inspectHead
// a bound of 0 sets no limit of its own and the general ones stay in force. A caller that wants
// unknown operations refused has to test for 0 itself.
qint64 bodyLimitOf(const QString &operation) {
    // The lambda runs once, at the first call. Later calls are a single hash lookup instead of a
    // walk through the whole table.
    static const QHash<QString, qint64> byName = [] {
        QHash<QString, qint64> out;
        for (const BodyLimit &l : bodyLimits()) {
            // Catches an operation entered twice, in builds with assertions on. Without them the
            // insert below replaces the earlier value, so the later entry would silently win.
            Q_ASSERT_X(!out.contains(QLatin1String(l.operation)), "body limits", l.operation);
            out.insert(QLatin1String(l.operation), l.maxBytes);
        }
        return out;
    }();
    return byName.value(operation, 0);
}

// One row stands for one field, so an operation with two file fields would get two rows. The
// operations listed here are the ones that have a photo or profile picture bound in bodyLimits();
// a smaller bound would have the body refused for its size before the file counted.
const QList<FileField> &fileFields() {
    static const QList<FileField> table{
        {"updateprofilepicture", "photo"}, {"additem", "image"}, {"updateitem", "image"}, {"addcategory", "cat_photo"},
        {"updatecategory", "cat_photo"},
    };
    return table;
}

// "additem" gives a list holding just "image", "login" an empty one. An unknown operation also
// gives an empty list, so the result does not tell the two cases apart.
QStringList fileFieldsOf(const QString &operation) {
    QStringList out;
    // Goes on after a match, so that an operation with several rows gets all its fields, in table
    // order.
    for (const FileField &f : fileFields()) {
        if (operation == QLatin1String(f.operation))
            out.append(QLatin1String(f.field));
    }
    return out;
}

}  // namespace standin
