// Packages: the set menus that the business offers at a rate, and the custom packages.
//
// A set-menu package (`package`) is a name in three languages, a rate, notes and rows, each row a
// menu category with the number of dishes the customer may choose from it (`menuqty`); its single
// answer gives each row with the category's names and the category's enabled dishes (`submenu`).
// A custom package (`package_name`, the `_name` family of operations) has the same header; each of
// its rows is one dish written by the user (`menuqty` holds the dish's name) under a menu
// category, and its single answer groups the dishes by category (`items`).
//
// The list, update and delete of both are master operations; the add takes the package with its
// rows in one request, and the row operations change one row of a saved package.

#include "field_limits.h"
#include "accounts.h"
#include "context.h"
#include "features/feature.h"
#include "features/field_reading.h"
#include "features/master_table.h"
#include "features/menu_masters.h"
#include "features/sample_records.h"
#include "router.h"
#include "store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace standin {

namespace {

// Serves two kinds of package with one set of functions, which take their table names, operation
// suffix and rules from a PackageKind. A request that adds a package or changes a row has its ids,
// quantities and duplicates checked first and is written afterwards, so a refused value leaves no
// half-saved package. Listing, updating and deleting whole packages go to the shared master table
// code, which packageMaster instructs. packageFeature joins schema, samples and routes, and its
// lambdas hold their own copy of the kind because they run after it has returned.
struct PackageKind {
    QString table;  // the packages
    QString rowTable;  // their rows
    QString suffix;  // "" for set menus, "_name" for custom packages
    // Beyond the names, this is what sets the kinds apart: true takes `menuqty` as free text, lets
    // one category occur in several rows, and has the single answer grouped by category.
    bool custom = false;
};

// The braces fill PackageKind in the order of its members, so a member added in the middle would
// shift the values here and in customMenus().
PackageKind setMenus() { return {QStringLiteral("package"), QStringLiteral("package_row"), QString(), false}; }
PackageKind customMenus() {
    return {QStringLiteral("package_name"), QStringLiteral("package_name_row"), QStringLiteral("_name"), true};
}

// Describes the package table to the master code: createMasterTable, masterRows and
// registerMasterOperations work from this value. The suffix goes on the operation names alone, so
// getallpackage becomes getallpackage_name, while the answer key and the id key are the same for
// both kinds.
MasterTable packageMaster(const PackageKind &kind) {
    const auto op = [&kind](const char *word) { return QString::fromLatin1(word) + kind.suffix; };
    const QByteArray table = kind.table.toLatin1();
    // The pointer looks into `table`, which therefore has to be a named variable that lives until
    // the returned value is built. Taken straight from toLatin1(), it would dangle once that
    // temporary was gone.
    const char *record = table.constData();
    return {
        .table = kind.table,
        .noun = kind.custom ? QStringLiteral("custom package") : QStringLiteral("package"),
        .answerKey = "package",
        .operations = {.list = op("getallpackage"), .update = op("updatepackage"), .remove = op("deletepackage")},
        .idKey = "packageid",
        .fields = {{.name = "name_eng", .required = true, .unique = true},
                   {.name = "name_hin"},
                   {.name = "name_oth"},
                   {.name = "rate",
                    .kind = FieldKind::Decimal,
                    .minimum = numberRange(record, "rate").least,
                    .maximum = numberRange(record, "rate").most,
                    .decimals = 2},
                   {.name = "notes"}},
    };
}

void createRowTable(Store &store, const PackageKind &kind) {
    // `menuqty` is TEXT because it holds a count in one kind and a dish's name in the other. arg()
    // works on the first literal alone; auditColumns() is joined on afterwards and brings the
    // columns such as created_at and deleted_at that the queries below use.
    store.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 ("
                              " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                              " packageid INTEGER NOT NULL REFERENCES %2(id),"
                              " menuid INTEGER NOT NULL REFERENCES category(id),"
                              " menuqty TEXT NOT NULL DEFAULT '',")
                   .arg(kind.rowTable, kind.table) +
               auditColumns() + QStringLiteral(")"));
    // A package's rows are read by their package (named as the index of a list's parent, which a
    // list with a most makes too: one index either way).
    store.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1_packageid_list ON %1 (packageid)").arg(kind.rowTable));
}

// The row's `menuqty`, which must be sent (as text, or a number): the number of dishes (digits,
// or empty) or a dish's name (some text).
QString menuQuantity(const PackageKind &kind, const QString &sent) {
    // A null string is made an empty one here and again at the end, since Qt can bind a null
    // QString as SQL NULL, which the NOT NULL column would refuse.
    const QString text = sent.isNull() ? QStringLiteral("") : sent;
    // A dish's name is kept as it was sent, outer spaces included; the checks below apply to set
    // menus.
    if (kind.custom)
        return text;
    const QString t = text.trimmed();
    // Signs, decimal points and inner spaces are no digits, so -1 and 2.5 are refused, while a 3
    // with spaces round it has been trimmed to 3. An empty text has no character to refuse and
    // passes.
    for (const QChar c : t) {
        if (!c.isDigit())
            throw invalidField(QStringLiteral("The field menuqty must be a whole number of dishes."));
    }
    // At most four digits: 9999 passes and 10000 is refused. The length decides, not the value.
    if (t.size() > 4)
        throw invalidField(QStringLiteral("The field menuqty is too large."));
    return t.isNull() ? QStringLiteral("") : t;
}

// Used by the row operations, where `menuqty` is a field of the request itself; rowsOf calls the
// other overload because its quantities sit inside a list. No value from bodyText means a missing
// field and is refused, whereas an empty text goes on to the other overload.
QString menuQuantity(const PackageKind &kind, const Request &req) {
    // A JSON true or false is refused for both kinds, before the custom kind could take it as a
    // dish's name.
    if (req.fields().value(QStringLiteral("menuqty")).isBool())
        throw invalidField(QStringLiteral("The field menuqty must be a number of dishes or a dish's name."));
    const auto sent = bodyText(req, QStringLiteral("menuqty"));
    if (!sent)
        throw missingField(QStringLiteral("menuqty"));
    return menuQuantity(kind, *sent);
}

// Turns a sent `menuid` into the id of a category that is not marked deleted. The foreign key
// would not be enough, because a category marked deleted still has its record in the table.
qint64 liveCategory(Store &store, const QString &text) {
    const qint64 id = wholeNumber(QStringLiteral("menuid"), text);
    if (!store.scalar(QStringLiteral("SELECT id FROM category WHERE id = ? AND deleted_at IS NULL"), {id}).isValid())
        throw invalidField(QStringLiteral("No menu category has the id %1.").arg(id));
    return id;
}

// A package that is absent or marked deleted ends the request with 404, being the thing the
// request is about; an unknown category is treated as a wrong field by liveCategory instead.
qint64 livePackage(Store &store, const PackageKind &kind, qint64 id) {
    if (!store.scalar(QStringLiteral("SELECT id FROM %1 WHERE id = ? AND deleted_at IS NULL").arg(kind.table), {id})
             .isValid())
        throw ApiError(404, QStringLiteral("No package has the id %1.").arg(id));
    return id;
}

// The join ties a row's life to its package: a row whose package is marked deleted gives 404 even
// when the row itself carries no mark.
qint64 liveRow(Store &store, const PackageKind &kind, qint64 id) {
    if (!store
             .scalar(QStringLiteral("SELECT r.id FROM %1 r JOIN %2 p ON p.id = r.packageid"
                                    " WHERE r.id = ? AND r.deleted_at IS NULL AND p.deleted_at IS NULL")
                         .arg(kind.rowTable, kind.table),
                     {id})
             .isValid())
        throw ApiError(404, QStringLiteral("No package row has the id %1.").arg(id));
    return id;
}

// Writes without checking, so callers have to bring a live package, a live category and, for a set
// menu, one that the package does not have yet. One nowText() serves both time columns, which
// keeps created_at and updated_at equal on a new row; two calls might differ.
void insertRow(Store &store, const PackageKind &kind, qint64 package, qint64 category, const QString &quantity,
               const QVariant &user) {
    const QString now = nowText();
    store.insert(QStringLiteral("INSERT INTO %1 (packageid, menuid, menuqty, created_at, created_by, updated_at,"
                                " updated_by) VALUES (?, ?, ?, ?, ?, ?, ?)")
                     .arg(kind.rowTable),
                 {package, category, quantity, now, user, now, user});
}

// The rows of an add: a list of {menuid, menuqty, ...} (or that list as JSON text in a form). A
// set menu names each category once; a custom package may hold several dishes of one category.
QList<std::pair<qint64, QString>> rowsOf(Request &req, const PackageKind &kind) {
    // Without `subpackage` the result is an empty list, so a package can be added with no rows and
    // filled later through addRow.
    const auto list = listField(req, QStringLiteral("subpackage"),
                                QStringLiteral("The field subpackage must be a list of {menuid, menuqty}."));
    if (!list)
        return {};
    QList<std::pair<qint64, QString>> rows;
    QSet<qint64> categories;
    for (const QJsonValue &v : *list) {
        // toObject() gives an empty object for a value that is none, so the two members can be
        // read ahead of the isObject() check, which then throws.
        const QJsonObject o = v.toObject();
        const QJsonValue menuid = o.value(QStringLiteral("menuid"));
        const QJsonValue qty = o.value(QStringLiteral("menuqty"));
        if (!v.isObject() || !(menuid.isString() || menuid.isDouble()))
            throw invalidField(QStringLiteral("Each row of subpackage needs the menuid of a menu category."));
        // Numbers are brought to text so that 5 and "5" pass the same check in liveCategory and
        // end as the same category; the quantity below is handled alike.
        const QString idText = menuid.isDouble() ? QString::number(menuid.toInteger()) : menuid.toString();
        if (!(qty.isString() || qty.isDouble()))
            throw invalidField(QStringLiteral("Each row of subpackage needs its menuqty."));
        const QString qtyText = qty.isDouble() ? QString::number(qty.toInteger()) : qty.toString();
        const qint64 category = liveCategory(req.ctx().store(), idText);
        // Compares the ids that liveCategory returned rather than the sent texts. With rows for
        // the categories 3, 4 and 3, a set menu is refused at the third, while a custom package
        // keeps all three.
        if (!kind.custom && categories.contains(category))
            throw invalidField(QStringLiteral("The menu category %1 is in the package twice.").arg(category));
        categories.insert(category);
        rows.append({category, menuQuantity(kind, qtyText)});
    }
    return rows;
}

// The whole request is read and checked before the first INSERT: a wrong row in the list is found
// by rowsOf while no package exists yet. The reply carries the new id, which the row operations
// want as `packageid`.
Reply addPackage(Request &req, const PackageKind &kind) {
    checkActingUser(req);
    Store &store = req.ctx().store();
    const QString name = textField(req, QStringLiteral("name_eng")).value_or(QString());
    // A name made of spaces counts as missing.
    if (name.trimmed().isEmpty())
        throw missingField(QStringLiteral("name_eng"));
    // A package marked deleted does not hold on to its name. SQLite's lower() folds ASCII letters,
    // so "Gold Thali" and "gold thali" are the same name here.
    if (store
            .scalar(QStringLiteral("SELECT id FROM %1 WHERE deleted_at IS NULL AND lower(name_eng) = lower(?)")
                        .arg(kind.table),
                    {name})
            .isValid())
        throw invalidField(QStringLiteral("Another package already has the name_eng \"%1\".").arg(name));
    // A rate that is left out and one that is sent empty both become 0; other text has to get
    // through moneyValue.
    const QString rate = bodyText(req, QStringLiteral("rate")).value_or(QStringLiteral("0"));
    const double amount = moneyValue(QStringLiteral("rate"), rate.isEmpty() ? QStringLiteral("0") : rate);
    const auto status = bodyText(req, QStringLiteral("isdisable"));
    // The column means the reverse of its name: `isdisable` 1 is an enabled package and 0 a
    // disabled one, and the samples follow the same rule. When the field is left out the package
    // starts enabled.
    const bool enabled = status ? flagValue(QStringLiteral("isdisable"), *status) : true;
    const auto rows = rowsOf(req, kind);
    const QString now = nowText();
    const qint64 user = req.user().id;
    // The other two names fall back to name_eng when the request has none, so the record has a
    // text for each language.
    const qint64 id = store.insert(
        QStringLiteral("INSERT INTO %1 (name_eng, name_hin, name_oth, rate, notes, isdisable, created_at, created_by,"
                       " updated_at, updated_by) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(kind.table),
        {name, textField(req, QStringLiteral("name_hin")).value_or(name),
         textField(req, QStringLiteral("name_oth")).value_or(name), amount,
         textField(req, QStringLiteral("notes")).value_or(QString()), enabled ? 1 : 0, now, user, now, user});
    // The rows need the id that the INSERT has just given. They are written in the order sent,
    // which setMenuRows gives back because it sorts by row id.
    for (const auto &[category, quantity] : rows)
        insertRow(store, kind, id, category, quantity, user);
    return Reply::json({{"status", true}, {"message", "Package added."}, {"id", id}});
}

// A set-menu package's rows: each with its category's names and enabled dishes.
QJsonArray setMenuRows(Store &store, const PackageKind &kind, qint64 package) {
    // One query reads the rows with their categories, then itemsOfCategory is asked once for each
    // row. The category's own deleted_at is not tested, so a row stays in the answer after its
    // category has been marked deleted.
    QJsonArray rows = store.rows(QStringLiteral("SELECT r.id, r.menuid, r.menuqty, c.cat_eng, c.cat_hin, c.cat_oth"
                                                " FROM %1 r JOIN category c ON c.id = r.menuid"
                                                " WHERE r.packageid = ? AND r.deleted_at IS NULL ORDER BY r.id")
                                     .arg(kind.rowTable),
                                 {package});
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // toObject() gives a copy, so the object must be put back into the array at the end of the
        // loop; otherwise its `submenu` would be lost.
        QJsonObject row = rows[i].toObject();
        QJsonArray dishes;
        // The dishes' names move from the name_ keys to item_ keys, and the other fields of an
        // item, such as `default_cook`, stay out of the answer.
        for (const QJsonValue &item : itemsOfCategory(store, row.value(QStringLiteral("menuid")).toInteger(), true)) {
            const QJsonObject o = item.toObject();
            dishes.append(QJsonObject{{"item_eng", o.value(QStringLiteral("name_eng"))},
                                      {"item_hin", o.value(QStringLiteral("name_hin"))},
                                      {"item_oth", o.value(QStringLiteral("name_oth"))}});
        }
        row.insert(QStringLiteral("submenu"), dishes);
        rows[i] = row;
    }
    return rows;
}

// A custom package's dishes, grouped by category in the categories' order.
QJsonArray customGroups(Store &store, const PackageKind &kind, qint64 package) {
    // The grouping below compares neighbours, so the dishes of a category must arrive together.
    // c.sort orders the categories, c.id keeps two with an equal sort from mixing, and r.id leaves
    // the dishes in the order they were added.
    const QJsonArray dishes =
        store.rows(QStringLiteral("SELECT r.id, r.menuid, r.menuqty, c.cat_eng, c.cat_hin, c.cat_oth"
                                  " FROM %1 r JOIN category c ON c.id = r.menuid"
                                  " WHERE r.packageid = ? AND r.deleted_at IS NULL ORDER BY c.sort, c.id, r.id")
                       .arg(kind.rowTable),
                   {package});
    QJsonArray groups;
    QJsonObject group;
    QJsonArray items;
    // Finishes the group being built. The emptiness test covers the first call, before a group
    // exists, and a package without dishes, which then answers with an empty list.
    const auto close = [&] {
        if (!group.isEmpty()) {
            group.insert(QStringLiteral("items"), items);
            groups.append(group);
        }
    };
    for (const QJsonValue &v : dishes) {
        const QJsonObject dish = v.toObject();
        // A change of `menuid` begins a new group. For dishes with menuid 3, 3 and 4, the first
        // opens group 3, the second joins it, and the third closes it with two items and opens
        // group 4.
        if (group.isEmpty() || group.value(QStringLiteral("catid")) != dish.value(QStringLiteral("menuid"))) {
            close();
            group = {{"catid", dish.value(QStringLiteral("menuid"))},
                     {"cat_eng", dish.value(QStringLiteral("cat_eng"))},
                     {"cat_hin", dish.value(QStringLiteral("cat_hin"))},
                     {"cat_oth", dish.value(QStringLiteral("cat_oth"))}};
            items = {};
        }
        items.append(QJsonObject{{"id", dish.value(QStringLiteral("id"))},
                                 {"menuid", dish.value(QStringLiteral("menuid"))},
                                 {"menuqty", dish.value(QStringLiteral("menuqty"))}});
    }
    // The last group has no following dish to close it and would be missing without this call.
    close();
    return groups;
}

// The kinds differ in the shape of `subpackage`; `package` is for both the list that masterRows
// returns, narrowed to one id. livePackage has thrown 404 before that if there is no such package.
Reply singlePackage(Request &req, const PackageKind &kind) {
    Store &store = req.ctx().store();
    const qint64 id = livePackage(store, kind, requireWholeNumber(req, QStringLiteral("packageid")));
    const QJsonArray package = masterRows(store, packageMaster(kind), QStringLiteral("t.id = ?"), {id});
    const QJsonArray rows = kind.custom ? customGroups(store, kind, id) : setMenuRows(store, kind, id);
    return Reply::json({{"status", true}, {"package", package}, {"subpackage", rows}});
}

// Lets a changed row count as a change of its package: addRow and updateRow call this after their
// own write, so the package's updated_at and updated_by show that edit too.
void touchPackage(Store &store, const PackageKind &kind, qint64 package, qint64 user) {
    store.exec(QStringLiteral("UPDATE %1 SET updated_at = ?, updated_by = ? WHERE id = ?").arg(kind.table),
               {nowText(), user, package});
}

Reply addRow(Request &req, const PackageKind &kind) {
    checkActingUser(req);
    Store &store = req.ctx().store();
    const qint64 package = livePackage(store, kind, requireWholeNumber(req, QStringLiteral("packageid")));
    const qint64 category = liveCategory(store, bodyText(req, QStringLiteral("menuid")).value_or(QString()));
    const QString quantity = menuQuantity(kind, req);
    // Holds the saved rows to the rule that rowsOf applies within one request: a set menu has one
    // row for a category. For a custom package the && stops before the query is run.
    if (!kind.custom &&
        store
            .scalar(QStringLiteral("SELECT id FROM %1 WHERE packageid = ? AND menuid = ? AND deleted_at IS NULL")
                        .arg(kind.rowTable),
                    {package, category})
            .isValid())
        throw invalidField(QStringLiteral("The package has the menu category %1 already.").arg(category));
    insertRow(store, kind, package, category, quantity, req.user().id);
    touchPackage(store, kind, package, req.user().id);
    return Reply::json({{"status", true}, {"message", "Row added."}});
}

Reply updateRow(Request &req, const PackageKind &kind) {
    checkActingUser(req);
    Store &store = req.ctx().store();
    const qint64 id = liveRow(store, kind, requireWholeNumber(req, QStringLiteral("id")));
    // The package comes from the saved row and not from the request, so this operation cannot move
    // a row to another package.
    const qint64 package =
        store.scalar(QStringLiteral("SELECT packageid FROM %1 WHERE id = ?").arg(kind.rowTable), {id}).toLongLong();
    const QString quantity = menuQuantity(kind, req);
    // Starts from the saved category, which a missing or blank `menuid` leaves in place, so the
    // quantity can be changed alone. `menuqty`, in contrast, has to be sent.
    qint64 category =
        store.scalar(QStringLiteral("SELECT menuid FROM %1 WHERE id = ?").arg(kind.rowTable), {id}).toLongLong();
    if (const auto menuid = bodyText(req, QStringLiteral("menuid")); menuid && !menuid->trimmed().isEmpty())
        category = liveCategory(store, *menuid);
    // The row's own id is excluded, since otherwise a new quantity under an unchanged category
    // would find the row itself and be refused.
    if (!kind.custom && store
                            .scalar(QStringLiteral("SELECT id FROM %1 WHERE packageid = ? AND menuid = ? AND id <> ?"
                                                   " AND deleted_at IS NULL")
                                        .arg(kind.rowTable),
                                    {package, category, id})
                            .isValid())
        throw invalidField(QStringLiteral("The package has the menu category %1 already.").arg(category));
    store.exec(QStringLiteral("UPDATE %1 SET menuid = ?, menuqty = ?, updated_at = ?, updated_by = ? WHERE id = ?")
                   .arg(kind.rowTable),
               {category, quantity, nowText(), req.user().id, id});
    touchPackage(store, kind, package, req.user().id);
    return Reply::json({{"status", true}, {"message", "Row updated."}});
}

Reply deleteRow(Request &req, const PackageKind &kind) {
    Store &store = req.ctx().store();
    // An unknown id becomes a 404 here; the DELETE by itself would remove nothing and still be
    // answered as done.
    const qint64 id = liveRow(store, kind, requireWholeNumber(req, QStringLiteral("id")));
    // Removed, not marked: no read looks at it (tablesWithoutDeletedRows() of table_growth.h).
    store.exec(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(kind.rowTable), {id});
    return Reply::json({{"status", true}, {"message", "Row deleted."}});
}

// ---- sample packages ----------------------------------------------------------------------------

struct SampleRow {
    const char *category;  // the category's English name
    const char *quantity;  // dishes to choose, or the dish's English name
};

// The pointers refer to string literals, which last as long as the program, so a copied list is
// still valid when seeding runs later.
struct SamplePackage {
    SampleNames name;
    const char *rate;
    const char *notes;
    QList<SampleRow> rows;
};

// Writes past the checks of addPackage, so the sample lists must keep its rules themselves:
// different names, digits as set-menu counts, and a category once in a set menu.
void seedPackages(Context &ctx, const PackageKind &kind, const QList<SamplePackage> &samples) {
    Store &store = ctx.store();
    const QVariant author = sampleAuthor(store);
    const QString now = nowText();
    for (const SamplePackage &p : samples) {
        // The literal 1 is `isdisable`, which means enabled. The third sample name goes into
        // name_oth, and a rate written as 900.50 is stored as the number 900.5.
        const qint64 id = store.insert(
            QStringLiteral("INSERT INTO %1 (name_eng, name_hin, name_oth, rate, notes, isdisable, created_at,"
                           " created_by, updated_at, updated_by) VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?, ?)")
                .arg(kind.table),
            {utf8(p.name.eng), utf8(p.name.hin), utf8(p.name.guj), QString::fromLatin1(p.rate).toDouble(),
             utf8(p.notes), now, author, now, author});
        for (const SampleRow &r : p.rows) {
            // MIN(id) picks the lowest id when several live categories share the name, and gives
            // NULL when there is none. That sample row is then skipped and the package keeps its
            // others.
            const QVariant category =
                store.scalar(QStringLiteral("SELECT MIN(id) FROM category WHERE cat_eng = ? AND deleted_at IS NULL"),
                             {utf8(r.category)});
            if (!category.isNull())
                insertRow(store, kind, id, category.toLongLong(), utf8(r.quantity), author);
        }
    }
}

Feature packageFeature(const QString &area, const PackageKind &kind, QList<SamplePackage> samples) {
    const MasterTable master = packageMaster(kind);
    Feature f;
    f.name = area;
    // The package table comes first because the row table refers to it.
    f.schema = [master, kind](Store &store) {
        createMasterTable(store, master);
        createRowTable(store, kind);
    };
    f.seed = [kind, samples](Context &ctx) { seedPackages(ctx, kind, samples); };
    f.routes = [master, kind](Router &r) {
        registerMasterOperations(r, master);
        // A reference is enough for `op`, which is called while the routes are registered and
        // reads the copy of the kind held by this lambda. The handlers run later and therefore
        // capture the kind by value.
        const auto op = [&kind](const char *word) { return QString::fromLatin1(word) + kind.suffix; };
        r.post(op("getsinglepackage"), Auth::Bearer, [kind](Request &req) { return singlePackage(req, kind); });
        r.post(op("addpackage"), Auth::Bearer, [kind](Request &req) { return addPackage(req, kind); });
        // For custom packages this registers addSubPackage_name, so the two features can share a
        // router without their operations colliding.
        r.post(op("addSubPackage"), Auth::Bearer, [kind](Request &req) { return addRow(req, kind); });
        r.post(op("updateSubPackage"), Auth::Bearer, [kind](Request &req) { return updateRow(req, kind); });
        r.post(op("deleteSubPackage"), Auth::Bearer, [kind](Request &req) { return deleteRow(req, kind); });
    };
    return f;
}

}  // namespace

Feature packagesFeature() {
    // The quantities are numbers of dishes to choose: a Gold Thali gives 1 + 2 + 3 + 2 + 2 = 10
    // choices. A category name has to match a `cat_eng`, or seedPackages leaves the row out.
    return packageFeature(
        QStringLiteral("packages"), setMenus(),
        {{{"Gold Thali", "गोल्ड थाली", "ગોલ્ડ થાળી"},
          "450",
          "Prices are per plate.\nMinimum 100 plates.",
          {{"Welcome Drinks", "1"}, {"Starters", "2"}, {"Main Course", "3"}, {"Breads", "2"}, {"Sweets", "2"}}},
         {{"Silver Thali", "सिल्वर थाली", "સિલ્વર થાળી"},
          "300",
          "Prices are per plate.",
          {{"Starters", "1"}, {"Main Course", "2"}, {"Breads", "1"}, {"Sweets", "1"}}},
         {{"Wedding Feast", "शादी की दावत", "લગ્નની મિજબાની"},
          "900.50",
          "",
          {{"Welcome Drinks", "2"},
           {"Starters", "3"},
           {"Main Course", "4"},
           {"Breads", "3"},
           {"Sweets", "3"},
           {"Salads", "2"}}}});
}

Feature customPackagesFeature() {
    // The quantities are dish names here. Main Course stands twice, which this kind allows; if all
    // the categories exist, customGroups answers the four rows as three groups, the one for Main
    // Course with two items.
    return packageFeature(QStringLiteral("custom-packages"), customMenus(),
                          {{{"Kathiyawadi Dinner", "काठियावाड़ी डिनर", "કાઠિયાવાડી ડિનર"},
                            "350",
                            "Served hot.\nJaggery on request.",
                            {{"Main Course", "Undhiyu"},
                             {"Main Course", "Gujarati Kadhi"},
                             {"Breads", "Bajra Rotla"},
                             {"Sweets", "Mohanthal"}}}});
}

}  // namespace standin
