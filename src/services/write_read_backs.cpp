/*
 * Holds a table that says, for each write operation listed, how its effect can be looked up again
 * when its outcome is unknown, or why no lookup is made. Small helpers build the entries: some
 * shape a ReadBackList (which read to send and where its rows lie), others wrap it in a
 * WriteReadBack of a given kind. build() puts them together section by section, and
 * writeReadBacks() runs it once and keeps the result. writeReadBack() finds an entry by operation
 * name, and heldOf() tells how a sent field's value is kept, drawing on the entry first and on the
 * number ranges after it.
 */
#include "services/write_read_backs.h"

#include "services/api_service.h"
#include "services/number_ranges.h"

#include <QHash>

namespace zestiva {

namespace {

using Kind = WriteReadBack::Kind;
using Body = ReadBackList::Body;

// Pairs a sent field with the field that returns it. Without `returned` both names are the same:
// text("unit_eng") looks under unit_eng, while text("mobile", "email") takes the sent mobile and
// looks under email.
ReadBackNaming text(const char *sent, const char *returned = nullptr) {
    return {QString::fromLatin1(sent), QString::fromLatin1(returned ? returned : sent), Held::text};
}
ReadBackNaming number(const char *sent, const char *returned = nullptr) {
    return {QString::fromLatin1(sent), QString::fromLatin1(returned ? returned : sent), Held::number};
}
// For a field that is neither plain text nor a plain number. It takes no second name, so it suits
// only fields that come back under the name they were sent with.
ReadBackNaming kept(Held held, const char *sent) {
    return {QString::fromLatin1(sent), QString::fromLatin1(sent), held};
}

// Replaces the whole map instead of adding to it: a second call on the same entry would lose the
// kinds set by the first.
WriteReadBack withHeld(WriteReadBack w, QHash<QString, Held> held) {
    w.held = std::move(held);
    return w;
}

// `rows` is the place of the rows in the answer: one key, such as "unit", or a path with slashes,
// such as "category/items" for items nested in their categories. What is not set here keeps the
// default of ReadBackList, and the helpers below change a copy, so a list shared by several
// entries is not altered by one of them.
ReadBackList list(const char *operation, Body body, const char *rows) {
    ReadBackList l;
    l.operation = QString::fromLatin1(operation);
    l.body = body;
    l.rows = QString::fromLatin1(rows);
    return l;
}

// In each pair the read's field comes first and the write's field second. For copyrecipe,
// {"itemcode", "currentitemcode"} sends the read an itemcode holding the write's currentitemcode,
// so the rows read are those of the item copied to. Swapped names would ask for a field the write
// does not send. The second name may also be a path into the body, as in "labourlist/0/eventid".
ReadBackList withSent(ReadBackList l, QList<QPair<QString, QString>> fromSent) {
    l.fromSent = std::move(fromSent);
    return l;
}

// Sets the success test as well, so a plain list needs no bySuccess around it; wrapping it in one
// would replace the test given here.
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

// A new record has no id to send, so the sent id stays empty and `naming` has to recognise the
// row. The values are given by position: a member added to or moved in WriteReadBack must be
// followed here, in update and remove, and in the two entries that build() writes out in full.
WriteReadBack add(const char *write, ReadBackList read, QList<ReadBackNaming> naming) {
    return {QString::fromLatin1(write),
            Kind::add,
            std::move(read),
            std::move(naming),
            {},
            {},
            {},
            {},
            {},
            {},
            {},
            {},
            false};
}

// `sender`: the field that carries the signed-in user who sends the update, and what else it sends
// that the update does not change.
WriteReadBack update(const char *write, ReadBackList read, const char *sentId, QList<ReadBackNaming> naming,
                     QStringList sender) {
    // Unlike an add, an update sends the id of its record, so the row can be found even when the
    // edit changes the very values that name it.
    WriteReadBack w{QString::fromLatin1(write),
                    Kind::update,
                    std::move(read),
                    std::move(naming),
                    QString::fromLatin1(sentId),
                    {},
                    {},
                    {},
                    {},
                    {},
                    {},
                    {},
                    false};
    w.context = std::move(sender);
    return w;
}

WriteReadBack remove(const char *write, ReadBackList read, const char *sentId) {
    // The naming stays empty: a delete sends no values to compare, and the id alone tells whether
    // the row is still listed.
    return {QString::fromLatin1(write),
            Kind::remove,
            std::move(read),
            {},
            QString::fromLatin1(sentId),
            {},
            {},
            {},
            {},
            {},
            {},
            {},
            false};
}

// `record`: the sent field that names the record the write changes, so that an outcome left
// unknown is asked about before any later send to that record, whatever it sends this time.
WriteReadBack none(const char *write, const char *why, const char *record = nullptr) {
    // Starts from a default entry, so there is no read and no naming, only the reason. Without
    // `record` the sent id stays empty, and the entry does not say which field names the record.
    WriteReadBack w;
    w.write = QString::fromLatin1(write);
    w.kind = Kind::none;
    w.why = QString::fromLatin1(why);
    if (record)
        w.sentId = QString::fromLatin1(record);
    return w;
}

// A write to the one record of its kind (the settings, the own password or picture).
WriteReadBack noneOfTheOne(const char *write, const char *why) {
    // Such a write has no id field to pass as `record`; the oneRecord flag stands in for it, since
    // each send concerns the same record.
    WriteReadBack w = none(write, why);
    w.oneRecord = true;
    return w;
}

// A master list: its read, add, update and delete, named by its English name (and a number
// where two records of one name are told apart by it).
void master(QList<WriteReadBack> &out, const ReadBackList &read, const char *addOp, const char *updateOp,
            const char *removeOp, const char *idField, QList<ReadBackNaming> naming) {
    // One read serves the three entries, each with its own copy. The naming goes to the add and
    // the update, the id field to the update and the delete. For units that gives addunit,
    // updateunit with unitid and deleteunit with unitid, all looked up through getallunit.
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
    // This list and the cost master's replace the default success test with the status code alone;
    // the other masters keep the default.
    master(out, categories, "addcategory", "updatecategory", "deletecategory", "categoryid", {text("cat_eng")});
    master(out, list("getallcook", Body::multipart, "cook"), "addcook", "updatecook", "deletecook", "cookid",
           {text("name_eng"), text("contact")});
    master(out, bySuccess(list("getallcostmaster", Body::multipart, "category"), Success::statusCode), "addcostmaster",
           "updatecostmaster", "deletecostmaster", "categoryid", {text("cat_eng")});
    // This is the one master read that has to carry the signed-in user, in a field it calls
    // user_id.
    master(out, ofUser(list("getallevent", Body::form, "event"), "user_id"), "addevent", "updateevent", "deleteevent",
           "eventid", {text("name_eng")});
    master(out, list("getallgcategory", Body::form, "g_category"), "addgcategory", "updategcategory", "deletegcategory",
           "categoryid", {text("cat_eng")});
    // These rows lie inside their categories, so the path goes through "category" to "items". The
    // id is that of the item, not of the category around it.
    master(out, list("getcategorieswithgitems", Body::json, "category/items"), "addgitem", "updategitem", "deletegitem",
           "itemid", {text("name_eng")});
    master(out, list("getalllabour", Body::form, "labour"), "addlabour", "updatelabour", "deletelabour", "labourid",
           {text("name_eng"), text("contact")});
    master(out, list("getallunit", Body::json, "unit"), "addunit", "updateunit", "deleteunit", "unitid",
           {text("unit_eng")});
    // Status switches need no lookup because they send the wanted state, not a toggle: sending
    // "on" twice leaves the record on. A write that flipped the state would not fit this reason
    // and would need an entry of its own.
    for (const char *op :
         {"updatecategorystatus", "updatecookstatus", "updatecostmasterstatus", "updateeventstatus",
          "updategcategorystatus", "updategitemstatus", "updatelabourstatus", "updateunitstatus", "updateitemstatus"})
        out.append(none(op, kIdempotentStatus));
    for (const char *op : {"reorder_category", "reorder_cook", "reorder_event", "reorder_gcategory", "reorder_labour"})
        out.append(none(op, kReorder));

    // ---- items and recipes --------------------------------------------------------------
    const ReadBackList items = list("getcategorieswithitems", Body::form, "category/items");
    out.append(add("additem", items, {text("name_eng")}));
    // The last argument is the sent field that names the item. With it, a later send with other
    // values is still known to concern the same item.
    out.append(none("updateitem",
                    "an item's form sends its picture and every field again; sending it again "
                    "stores the same values",
                    "id"));
    out.append(none("deleteitem", "a delete of a record that is gone changes nothing; the list reloads"));
    const ReadBackList recipes = withSent(list("getallrecipe", Body::form, "data"), {{"itemcode", "itemcode"}});
    // One ingredient may stand in a recipe more than once, so the unit and the quantity belong to
    // its naming too. The quantity is declared a number, not a text.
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
    // This list comes in pages, so a customer may be missing from the first one. The read
    // therefore names its page field, the answer's count of pages, and a search field filled from
    // the customer's name_eng.
    customers.pageField = QStringLiteral("page");
    customers.pagesKey = QStringLiteral("total_pages");
    customers.searchField = QStringLiteral("search");
    customers.searchBy = QStringLiteral("name_eng");
    out.append(add("addcustomer", customers, {text("name_eng"), text("contact")}));
    out.append(update("updatecustomer", customers, "customerid", {text("name_eng"), text("contact")}, {"userid"}));
    out.append(none("deletecustomer", "a delete of a record that is gone changes nothing; the list reloads"));

    const ReadBackList payments = withSent(
        plain(list("getallpayment", Body::multipart, "customerpayment"), Success::statusCode), {{"cusid", "cusid"}});
    // Shared by four entries: adding and updating a customer's payment here, and adding and
    // updating an event's payment further down. A change to it reaches them all.
    const QHash<QString, Held> paid{{QStringLiteral("paydate"), Held::moment}};
    out.append(withHeld(add("addpayment", payments, {number("amount"), text("details")}), paid));
    out.append(withHeld(update("updatepayment", payments, "paymentid", {number("amount"), text("details")}, {"userid"}),
                        paid));
    out.append(none("deletepayment", "a delete of a record that is gone changes nothing; the list reloads"));

    // The estimate lists the customer's events as lines too, under the events' ids.
    ReadBackList lines = ofUser(
        withSent(plain(list("getsingleestimate", Body::form, "data"), Success::statusCode), {{"cusid", "cusid"}}),
        "userid");
    // Without this condition an event whose id equals that of an extra line could be taken for
    // that line, or an event could pass for a line just added.
    lines.onlyWhere = {QStringLiteral("type"), QStringLiteral("extra")};
    // The service keeps a line's date as its day.
    const QHash<QString, Held> dated{{QStringLiteral("cdate"), Held::day}};
    out.append(withHeld(add("addsingleestimate", lines, {text("details"), number("qty"), number("rate")}), dated));
    // Only extra lines are written: their `type` is always "extra".
    out.append(withHeld(
        update("updateestimate", lines, "id", {text("details"), number("qty"), number("rate")}, {"created_by", "type"}),
        dated));
    out.append(none("deleteestimate", "a delete of a record that is gone changes nothing; the list reloads"));

    const ReadBackList groceryLists =
        withSent(plain(list("getallgrocerylist", Body::form, "data"), Success::successTrue), {{"cusid", "cusid"}});
    // A grocery list is named by its name alone, and only among the lists of the customer whose
    // cusid was sent. The same name at another customer is not read.
    out.append(add("addgrocerylist", groceryLists, {text("name")}));
    // The form sends the list's place as 0 every time; an edit keeps the place the list has.
    out.append(update("updategrocerylist", groceryLists, "id", {text("name")}, {"created_by", "sort"}));
    out.append(none("deletegrocerylist", "a delete of a record that is gone changes nothing; the list reloads"));
    // The record is the grocery list, through glistid, not a single quantity: a later send with
    // other quantities still counts as a write to the same list.
    out.append(none("savegroceryitem",
                    "it sends a list's whole set of quantities; sending it again stores the same "
                    "quantities",
                    "glistid"));
    out.append(none("resetgroceryevent", "it empties a list's quantities; sending it again leaves them empty"));
    out.append(none("updatecustomerevents",
                    "it sets which events a grocery list counts; sending it again sets the "
                    "same events"));

    // ---- events of a customer -------------------------------------------------------------
    const ReadBackList events =
        withSent(list("getalleventlist", Body::json, "eventlist"), {{"customerid", "customerid"}});
    // The service keeps an event's date as its day, its time as a time of day, and a dish count,
    // rate or confirmation left empty as 0.
    const QHash<QString, Held> eventKinds{{QStringLiteral("event_date"), Held::day},
                                          {QStringLiteral("event_time"), Held::moment},
                                          {QStringLiteral("booked_dish"), Held::zeroWhenNone},
                                          {QStringLiteral("final_dish"), Held::zeroWhenNone},
                                          {QStringLiteral("rate"), Held::zeroWhenNone},
                                          {QStringLiteral("menu_confirm"), Held::zeroWhenNone},
                                          {QStringLiteral("event_confirm"), Held::zeroWhenNone}};
    // Only the event and the venue name the row. The date, time, counts and confirmations stand in
    // eventKinds, which says how each is kept without making it part of the name.
    out.append(withHeld(add("addeventlist", events, {text("event"), text("venue")}), eventKinds));
    // The event's managers come only with the event's own read, each with whether it is assigned.
    WriteReadBack eventUpdate = withHeld(
        update("updateeventlist", events, "eventlistid", {text("event"), text("venue")}, {"userid"}), eventKinds);
    ReadBackList oneEvent =
        withSent(bySuccess(list("getsingleeventlist", Body::json, "eventlist"), Success::statusCode),
                 {{"eventlistid", "eventlistid"}});
    oneEvent.userField = QStringLiteral("currentuserid");
    oneEvent.answerFieldsInRows = true;
    // The entry takes a copy, so oneEvent must be complete before this line; a later change to it
    // would not reach the entry.
    eventUpdate.single = oneEvent;
    // The first two names are the sent list and the id in its elements, the next two the same in
    // the answer, and the last the mark of assignment. A sent manager_id of 5 belongs to the row
    // with manid 5, and ischecked is needed because the answer also lists managers who are not
    // assigned.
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
    // A kind of payment left empty counts as 0, so an empty tra_type sent and a 0 returned name
    // the same line.
    out.append(
        withHeld(add("addeventpayment", expenses,
                     {number("amount"), kept(Held::zeroWhenNone, "tra_type"), text("tra_details"), text("notes")}),
                 paid));
    // The list leaves out a line's kind of payment and its date; the line's own read has them,
    // and no id: it answers with that line alone.
    WriteReadBack expenseUpdate = update(
        "updateeventpayment", expenses, "id",
        {number("amount"), kept(Held::zeroWhenNone, "tra_type"), text("tra_details"), text("notes")}, {"userid"});
    expenseUpdate.held = paid;
    ReadBackList oneExpense =
        withSent(bySuccess(list("getsingleeventpayment", Body::json, "data"), Success::statusCode), {{"id", "id"}});
    // The lookup by id has already been made by the service, from the id sent with the read.
    // Keeping a row id here would look for a field that this answer does not have.
    oneExpense.rowId.clear();
    expenseUpdate.single = oneExpense;
    out.append(expenseUpdate);
    out.append(none("deleteevnetpayment", "a delete of a record that is gone changes nothing; the list reloads"));

    out.append(
        add("addmessage",
            withSent(plain(list("getmessage", Body::form, "data"), Success::statusTrue), {{"eventid", "eventid"}}),
            {text("message"), text("userid")}));

    // Here one write sends many rows: the items under "menulist", each named by its itemid, are
    // looked for in the event's menu. The event is sent as evtid but read as eventid, and no id
    // field is given because the menu rows have none yet.
    WriteReadBack menu{QStringLiteral("additemsinmenu"),
                       Kind::holdsAll,
                       withSent(list("getmenulist", Body::form, "menulist/items"), {{"eventid", "evtid"}}),
                       {text("itemid")},
                       {},
                       QStringLiteral("menulist"),
                       {},
                       {},
                       {},
                       {},
                       {},
                       {},
                       false};
    out.append(menu);
    out.append(none("deletemenuitem", "a delete of a menu row that is gone changes nothing; the menu reloads"));

    // The whole labour list of an event: its new rows by id 0, the others by their ids. A row is
    // named by every value it sends that the row keeps: the agency (0, a blank and none are no
    // agency), the kind, the counts (kept as 0 when left empty), the day (the service keeps the
    // day of the date-and-time text sent) and the start time (kept as it was sent).
    WriteReadBack labour{QStringLiteral("insertupdatelabour"),
                         Kind::rows,
                         withSent(bySuccess(list("getLabourData", Body::json, "labourdata"), Success::statusCode),
                                  {{"eventid", "labourlist/0/eventid"}}),
                         {kept(Held::zeroWhenNone, "labourid"), text("labourtype"), kept(Held::zeroWhenNone, "qty"),
                          kept(Held::zeroWhenNone, "pqty"), kept(Held::day, "evtdate"), text("time")},
                         QStringLiteral("id"),
                         QStringLiteral("labourlist"),
                         {},
                         {},
                         {},
                         {},
                         {},
                         {},
                         false};
    // These fields travel in each row but say nothing about whether it was stored. Each stands
    // with its reason; compared like the others, a new row sent with another datatype would look
    // unsaved although the service holds it.
    labour.notCompared = {
        {QStringLiteral("cusid"),
         QStringLiteral("it names the customer whose event's list is sent, not a value of the row")},
        {QStringLiteral("eventid"), QStringLiteral("it names the event whose list is sent, not a value of the row")},
        {QStringLiteral("datatype"),
         QStringLiteral("the service keeps a row's kind as it made it: a new row is \"extra\", and an update leaves "
                        "the kind as it was")}};
    out.append(labour);
    out.append(none("deleteLabourlist", "a delete of a row that is gone changes nothing; the list reloads"));
    out.append(none("updatecooklist",
                    "it sets an event's cooks to the list sent; sending it again sets the same "
                    "cooks"));

    // ---- packages -----------------------------------------------------------------------
    out.append(add("addpackage", list("getallpackage", Body::json, "package"), {text("name_eng")}));
    out.append(add("addpackagename", plain(list("getallpackagename", Body::form, "package"), Success::statusTrue),
                   {text("name_eng")}));
    // The rows are read through their package, so packageid must go with the read. The menu and
    // its quantity then name the row within that package only.
    out.append(add("addSubPackage",
                   withSent(bySuccess(list("getsinglepackage", Body::json, "subpackage"), Success::statusCode),
                            {{"packageid", "packageid"}}),
                   {text("menuid"), text("menuqty")}));  // kept as the digits sent
    out.append(add("addSubPackagename",
                   withSent(plain(list("getsinglepackagename", Body::form, "subpackage/items"), Success::statusCode),
                            {{"packageid", "packageid"}}),
                   {text("menuid"), text("menuqty")}));  // a custom package's quantity is a text ("Dal 2")
    // A package is named by packageid, but a sub-package, in the next loop, by its own id.
    // Exchanging the two would tie an unknown outcome to the wrong record.
    for (const char *op : {"updatepackage", "updatepackagename"})
        out.append(
            none(op, "it sends the record's whole form again; sending it again stores the same values", "packageid"));
    for (const char *op : {"updateSubPackage", "updateSubPackagename"})
        out.append(none(op, "it sends the record's whole form again; sending it again stores the same values", "id"));
    for (const char *op : {"deletepackage", "deletepackagename", "deleteSubPackage", "deleteSubPackagename"})
        out.append(none(op, "a delete of a record that is gone changes nothing; the list reloads"));

    // ---- users, profile, settings -------------------------------------------------------
    // The user list returns a user's mobile number as `email`.
    const ReadBackList users = ofUser(list("getalluser", Body::json, "users"), "user_id");
    // The second name in the mobile pair is needed on both entries: looked up under "mobile", a
    // stored user would not be found.
    out.append(add("addUser", users, {text("name"), text("mobile", "email")}));
    out.append(update("updateUser", users, "id", {text("name"), text("mobile", "email")}, {"user_id"}));
    out.append(none("deleteUser", "a delete of a record that is gone changes nothing; the list reloads"));
    // The id is that of the user whose password is set, so a second reset for the same user is
    // recognised even with a different password.
    out.append(none("resetpassword",
                    "it sets a user's password to the one sent; sending it again sets the same one, "
                    "and no read returns a password",
                    "id"));
    out.append(noneOfTheOne("updatepassword", "it sets the own password to the one sent; no read returns a password"));
    out.append(noneOfTheOne("updateprofilepicture",
                            "it replaces the own picture with the one sent; sending it again stores "
                            "the same picture"));
    out.append(noneOfTheOne("updatecaterersettings",
                            "it sends the whole settings form; sending it again stores the same "
                            "settings"));
    return out;
}

}  // namespace

const QList<WriteReadBack> &writeReadBacks() {
    // Built at the first call and never changed afterwards, so references and pointers into the
    // list stay valid for the rest of the run. C++ makes this first build happen once even when
    // threads call together.
    static const QList<WriteReadBack> entries = build();
    return entries;
}

const WriteReadBack *writeReadBack(const QString &operation) {
    static const QHash<QString, qsizetype> index = [] {
        QHash<QString, qsizetype> out;
        const QList<WriteReadBack> &all = writeReadBacks();
        // The index keeps positions, not copies. If two entries had the same name, the later one
        // would replace the earlier here without notice, so each operation belongs in build()
        // once.
        for (qsizetype i = 0; i < all.size(); ++i)
            out.insert(all.at(i).write, i);
        return out;
    }();
    // The name must match exactly, letter case included: "addUser" is found, "adduser" is not. An
    // operation without an entry gives null, which the caller has to test for.
    const auto it = index.constFind(operation);
    return it == index.constEnd() ? nullptr : &writeReadBacks().at(*it);
}

Held heldOf(const WriteReadBack &entry, const QString &field) {
    // The first source that knows the field decides: the naming, then the entry's own kinds, then
    // the number ranges, then text. For addrecipe, qty is a number by its naming. For
    // addeventlist, rate is not in the naming but is declared zeroWhenNone, and that holds even if
    // a number range covers it too.
    for (const ReadBackNaming &n : entry.naming)
        if (n.sent == field)
            return n.held;
    const auto declared = entry.held.constFind(field);
    if (declared != entry.held.constEnd())
        return *declared;
    // A number the service holds to a range it keeps as a number (in the body, or in the elements
    // of the list a write sends whole).
    const QString word = ApiService::pathWord(entry.write);
    // Ranges go by the path word of the operation, not by the entry's name as written. A range
    // without a list field applies whenever operation and field match; one with a list field also
    // needs this entry to send that very list, as insertupdatelabour sends "labourlist".
    for (const NumberRange &r : numberRanges())
        if (word == QLatin1String(r.operation) && field == QLatin1String(r.field) &&
            (!r.listField || entry.sentList == QLatin1String(r.listField)))
            return Held::number;
    // A field that no source mentions is text, so a new field kept in another form has to be
    // declared in its entry.
    return Held::text;
}

}  // namespace zestiva
