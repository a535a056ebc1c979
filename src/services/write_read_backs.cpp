#include "services/write_read_backs.h"

#include <QHash>

namespace zestiva {

namespace {

using Kind = WriteReadBack::Kind;
using Body = ReadBackList::Body;

ReadBackNaming text(const char *sent, const char *returned = nullptr) {
    return {QString::fromLatin1(sent), QString::fromLatin1(returned ? returned : sent), false};
}
ReadBackNaming number(const char *sent, const char *returned = nullptr) {
    return {QString::fromLatin1(sent), QString::fromLatin1(returned ? returned : sent), true};
}

ReadBackList list(const char *operation, Body body, const char *rows) {
    ReadBackList l;
    l.operation = QString::fromLatin1(operation);
    l.body = body;
    l.rows = QString::fromLatin1(rows);
    return l;
}

ReadBackList withSent(ReadBackList l, QList<QPair<QString, QString>> fromSent) {
    l.fromSent = std::move(fromSent);
    return l;
}

ReadBackList plain(ReadBackList l, Success success) {
    l.plain = true;
    l.success = success;
    return l;
}

ReadBackList bySuccess(ReadBackList l, Success success) {
    l.success = success;
    return l;
}

ReadBackList ofUser(ReadBackList l, const char *field) {
    l.userField = QString::fromLatin1(field);
    return l;
}

WriteReadBack add(const char *write, ReadBackList read, QList<ReadBackNaming> naming) {
    return {QString::fromLatin1(write), Kind::add, std::move(read), std::move(naming), {}, {}, {}, {}, {}, {}};
}

// `sender`: the field that carries the signed-in user who sends the update, and what else it sends
// that the update does not change.
WriteReadBack update(const char *write, ReadBackList read, const char *sentId, QList<ReadBackNaming> naming,
                     QStringList sender) {
    WriteReadBack w{QString::fromLatin1(write),
                    Kind::update,
                    std::move(read),
                    std::move(naming),
                    QString::fromLatin1(sentId),
                    {},
                    {},
                    {},
                    {},
                    {}};
    w.context = std::move(sender);
    return w;
}

WriteReadBack remove(const char *write, ReadBackList read, const char *sentId) {
    return {
        QString::fromLatin1(write), Kind::remove, std::move(read), {}, QString::fromLatin1(sentId), {}, {}, {}, {}, {}};
}

WriteReadBack none(const char *write, const char *why) {
    WriteReadBack w;
    w.write = QString::fromLatin1(write);
    w.kind = Kind::none;
    w.why = QString::fromLatin1(why);
    return w;
}

// A master list: its read, add, update and delete, named by its English name (and a number
// where two records of one name are told apart by it).
void master(QList<WriteReadBack> &out, const ReadBackList &read, const char *addOp, const char *updateOp,
            const char *removeOp, const char *idField, QList<ReadBackNaming> naming) {
    out.append(add(addOp, read, naming));
    out.append(update(updateOp, read, idField, naming, {"userid"}));
    out.append(remove(removeOp, read, idField));
}

constexpr char kIdempotentStatus[] =
    "it sets a record's on/off state to the value sent; sending it again sets the same value, and the "
    "switch shows the state of the list it reloads";
constexpr char kReorder[] =
    "it sends the whole order of the list; sending it again sets the same order, and the list reloads";

QList<WriteReadBack> build() {
    QList<WriteReadBack> out;

    // ---- masters -------------------------------------------------------------------------
    const ReadBackList categories = bySuccess(list("getallcategory", Body::multipart, "category"), Success::statusCode);
    master(out, categories, "addcategory", "updatecategory", "deletecategory", "categoryid", {text("cat_eng")});
    master(out, list("getallcook", Body::multipart, "cook"), "addcook", "updatecook", "deletecook", "cookid",
           {text("name_eng"), text("contact")});
    master(out, bySuccess(list("getallcostmaster", Body::multipart, "category"), Success::statusCode), "addcostmaster",
           "updatecostmaster", "deletecostmaster", "categoryid", {text("cat_eng")});
    master(out, ofUser(list("getallevent", Body::form, "event"), "user_id"), "addevent", "updateevent", "deleteevent",
           "eventid", {text("name_eng")});
    master(out, list("getallgcategory", Body::form, "g_category"), "addgcategory", "updategcategory", "deletegcategory",
           "categoryid", {text("cat_eng")});
    master(out, list("getcategorieswithgitems", Body::json, "category/items"), "addgitem", "updategitem", "deletegitem",
           "itemid", {text("name_eng")});
    master(out, list("getalllabour", Body::form, "labour"), "addlabour", "updatelabour", "deletelabour", "labourid",
           {text("name_eng"), text("contact")});
    master(out, list("getallunit", Body::json, "unit"), "addunit", "updateunit", "deleteunit", "unitid",
           {text("unit_eng")});
    for (const char *op :
         {"updatecategorystatus", "updatecookstatus", "updatecostmasterstatus", "updateeventstatus",
          "updategcategorystatus", "updategitemstatus", "updatelabourstatus", "updateunitstatus", "updateitemstatus"})
        out.append(none(op, kIdempotentStatus));
    for (const char *op : {"reorder_category", "reorder_cook", "reorder_event", "reorder_gcategory", "reorder_labour"})
        out.append(none(op, kReorder));

    // ---- items and recipes --------------------------------------------------------------
    const ReadBackList items = list("getcategorieswithitems", Body::form, "category/items");
    out.append(add("additem", items, {text("name_eng")}));
    out.append(none("updateitem",
                    "an item's form sends its picture and every field again; sending it again "
                    "stores the same values"));
    out.append(none("deleteitem", "a delete of a record that is gone changes nothing; the list reloads"));
    const ReadBackList recipes = withSent(list("getallrecipe", Body::form, "data"), {{"itemcode", "itemcode"}});
    out.append(add("addrecipe", recipes, {text("catitem"), text("unit"), number("qty")}));
    out.append(update("updaterecipe", recipes, "id", {text("catitem"), text("unit"), number("qty")}, {"userid"}));
    out.append(none("deleterecipe",
                    "its body names only the recipe row, not the item whose recipe lists it; a "
                    "delete of a row that is gone changes nothing, and the recipe reloads"));
    // A copy adds the other item's rows: any row that was not there before.
    out.append(
        add("copyrecipe", withSent(list("getallrecipe", Body::form, "data"), {{"itemcode", "currentitemcode"}}), {}));

    // ---- customers ----------------------------------------------------------------------
    ReadBackList customers = list("getallcustomer", Body::form, "customer");
    customers.pageField = QStringLiteral("page");
    customers.pagesKey = QStringLiteral("total_pages");
    customers.searchField = QStringLiteral("search");
    customers.searchBy = QStringLiteral("name_eng");
    out.append(add("addcustomer", customers, {text("name_eng"), text("contact")}));
    out.append(update("updatecustomer", customers, "customerid", {text("name_eng"), text("contact")}, {"userid"}));
    out.append(none("deletecustomer", "a delete of a record that is gone changes nothing; the list reloads"));

    const ReadBackList payments = withSent(
        plain(list("getallpayment", Body::multipart, "customerpayment"), Success::statusCode), {{"cusid", "cusid"}});
    out.append(add("addpayment", payments, {number("amount"), text("details")}));
    out.append(update("updatepayment", payments, "paymentid", {number("amount"), text("details")}, {"userid"}));
    out.append(none("deletepayment", "a delete of a record that is gone changes nothing; the list reloads"));

    // The estimate lists the customer's events as lines too, under the events' ids.
    ReadBackList lines = ofUser(
        withSent(plain(list("getsingleestimate", Body::form, "data"), Success::statusCode), {{"cusid", "cusid"}}),
        "userid");
    lines.onlyWhere = {QStringLiteral("type"), QStringLiteral("extra")};
    out.append(add("addsingleestimate", lines, {text("details"), number("qty"), number("rate")}));
    // Only extra lines are written: their `type` is always "extra".
    out.append(update("updateestimate", lines, "id", {text("details"), number("qty"), number("rate")},
                      {"created_by", "type"}));
    out.append(none("deleteestimate", "a delete of a record that is gone changes nothing; the list reloads"));

    const ReadBackList groceryLists =
        withSent(plain(list("getallgrocerylist", Body::form, "data"), Success::successTrue), {{"cusid", "cusid"}});
    out.append(add("addgrocerylist", groceryLists, {text("name")}));
    // The form sends the list's place as 0 every time; an edit keeps the place the list has.
    out.append(update("updategrocerylist", groceryLists, "id", {text("name")}, {"created_by", "sort"}));
    out.append(none("deletegrocerylist", "a delete of a record that is gone changes nothing; the list reloads"));
    out.append(none("savegroceryitem",
                    "it sends a list's whole set of quantities; sending it again stores the same "
                    "quantities"));
    out.append(none("resetgroceryevent", "it empties a list's quantities; sending it again leaves them empty"));
    out.append(none("updatecustomerevents",
                    "it sets which events a grocery list counts; sending it again sets the "
                    "same events"));

    // ---- events of a customer -------------------------------------------------------------
    const ReadBackList events =
        withSent(list("getalleventlist", Body::json, "eventlist"), {{"customerid", "customerid"}});
    out.append(add("addeventlist", events, {text("event"), text("venue")}));
    // The event's managers come only with the event's own read, each with whether it is assigned.
    WriteReadBack eventUpdate =
        update("updateeventlist", events, "eventlistid", {text("event"), text("venue")}, {"userid"});
    ReadBackList oneEvent =
        withSent(bySuccess(list("getsingleeventlist", Body::json, "eventlist"), Success::statusCode),
                 {{"eventlistid", "eventlistid"}});
    oneEvent.userField = QStringLiteral("currentuserid");
    oneEvent.answerFieldsInRows = true;
    eventUpdate.single = oneEvent;
    eventUpdate.sentLists = {{QStringLiteral("current_manager"), QStringLiteral("manager_id"),
                              QStringLiteral("current_manager"), QStringLiteral("manid"), QStringLiteral("ischecked")}};
    out.append(eventUpdate);
    out.append(none("deleteeventlist", "a delete of a record that is gone changes nothing; the list reloads"));
    out.append(none("eventconfirmstatus",
                    "it sets an event's confirmation to the value sent; sending it again sets "
                    "the same value"));
    out.append(none("menuconfirmstatus",
                    "it sets a menu's confirmation to the value sent; sending it again sets the "
                    "same value"));
    out.append(none("deletemanager", "it takes a manager off an event; sending it again changes nothing more"));

    const ReadBackList expenses = withSent(
        bySuccess(list("getalleventpayment", Body::multipart, "data"), Success::statusCode), {{"eventid", "eventid"}});
    out.append(
        add("addeventpayment", expenses, {number("amount"), text("tra_type"), text("tra_details"), text("notes")}));
    // The list leaves out a line's kind of payment and its date; the line's own read has them,
    // and no id: it answers with that line alone.
    WriteReadBack expenseUpdate =
        update("updateeventpayment", expenses, "id",
               {number("amount"), text("tra_type"), text("tra_details"), text("notes")}, {"userid"});
    ReadBackList oneExpense =
        withSent(bySuccess(list("getsingleeventpayment", Body::json, "data"), Success::statusCode), {{"id", "id"}});
    oneExpense.rowId.clear();
    expenseUpdate.single = oneExpense;
    out.append(expenseUpdate);
    out.append(none("deleteevnetpayment", "a delete of a record that is gone changes nothing; the list reloads"));

    out.append(
        add("addmessage",
            withSent(plain(list("getmessage", Body::form, "data"), Success::statusTrue), {{"eventid", "eventid"}}),
            {text("message"), text("userid")}));

    WriteReadBack menu{QStringLiteral("additemsinmenu"),
                       Kind::holdsAll,
                       withSent(list("getmenulist", Body::form, "menulist/items"), {{"eventid", "evtid"}}),
                       {text("itemid")},
                       {},
                       QStringLiteral("menulist"),
                       {},
                       {},
                       {},
                       {}};
    out.append(menu);
    out.append(none("deletemenuitem", "a delete of a menu row that is gone changes nothing; the menu reloads"));

    // The whole labour list of an event: its new rows by id 0, the others by their ids.
    WriteReadBack labour{QStringLiteral("insertupdatelabour"),
                         Kind::rows,
                         withSent(bySuccess(list("getLabourData", Body::json, "labourdata"), Success::statusCode),
                                  {{"eventid", "labourlist/0/eventid"}}),
                         {text("labourid"), text("labourtype"), number("qty"), number("pqty")},
                         QStringLiteral("id"),
                         QStringLiteral("labourlist"),
                         {},
                         {},
                         {},
                         {}};
    out.append(labour);
    out.append(none("deleteLabourlist", "a delete of a row that is gone changes nothing; the list reloads"));
    out.append(none("updatecooklist",
                    "it sets an event's cooks to the list sent; sending it again sets the same "
                    "cooks"));

    // ---- packages -----------------------------------------------------------------------
    out.append(add("addpackage", list("getallpackage", Body::json, "package"), {text("name_eng")}));
    out.append(add("addpackagename", plain(list("getallpackagename", Body::form, "package"), Success::statusTrue),
                   {text("name_eng")}));
    out.append(add("addSubPackage",
                   withSent(bySuccess(list("getsinglepackage", Body::json, "subpackage"), Success::statusCode),
                            {{"packageid", "packageid"}}),
                   {text("menuid"), number("menuqty")}));
    out.append(add("addSubPackagename",
                   withSent(plain(list("getsinglepackagename", Body::form, "subpackage/items"), Success::statusCode),
                            {{"packageid", "packageid"}}),
                   {text("menuid"), text("menuqty")}));  // a custom package's quantity is a text ("Dal 2")
    for (const char *op : {"updatepackage", "updatepackagename", "updateSubPackage", "updateSubPackagename"})
        out.append(none(op, "it sends the record's whole form again; sending it again stores the same values"));
    for (const char *op : {"deletepackage", "deletepackagename", "deleteSubPackage", "deleteSubPackagename"})
        out.append(none(op, "a delete of a record that is gone changes nothing; the list reloads"));

    // ---- users, profile, settings -------------------------------------------------------
    // The user list returns a user's mobile number as `email`.
    const ReadBackList users = ofUser(list("getalluser", Body::json, "users"), "user_id");
    out.append(add("addUser", users, {text("name"), text("mobile", "email")}));
    out.append(update("updateUser", users, "id", {text("name"), text("mobile", "email")}, {"user_id"}));
    out.append(none("deleteUser", "a delete of a record that is gone changes nothing; the list reloads"));
    out.append(none("resetpassword",
                    "it sets a user's password to the one sent; sending it again sets the same one, "
                    "and no read returns a password"));
    out.append(none("updatepassword", "it sets the own password to the one sent; no read returns a password"));
    out.append(none("updateprofilepicture",
                    "it replaces the own picture with the one sent; sending it again stores "
                    "the same picture"));
    out.append(none("updatecaterersettings",
                    "it sends the whole settings form; sending it again stores the same "
                    "settings"));
    return out;
}

}  // namespace

const QList<WriteReadBack> &writeReadBacks() {
    static const QList<WriteReadBack> entries = build();
    return entries;
}

const WriteReadBack *writeReadBack(const QString &operation) {
    static const QHash<QString, qsizetype> index = [] {
        QHash<QString, qsizetype> out;
        const QList<WriteReadBack> &all = writeReadBacks();
        for (qsizetype i = 0; i < all.size(); ++i)
            out.insert(all.at(i).write, i);
        return out;
    }();
    const auto it = index.constFind(operation);
    return it == index.constEnd() ? nullptr : &writeReadBacks().at(*it);
}

}  // namespace zestiva
