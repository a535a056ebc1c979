// Recipes: which grocery items a dish (a menu item) needs, as a quantity per 100 dishes in a unit
// of the unit master. The grocery lists work their quantities out from them. The samples give the
// sample dishes their recipes; a recipe's unit may differ from the grocery item's own (grams of
// an item kept in kilograms).
//
// Rows keep the keys the item screens send and read: `itemcode` (the menu item), `catitem` (the
// grocery item), `cat_id` (its grocery category), `qty` and `unit`.

#include "accounts.h"
#include "context.h"
#include "features/feature.h"
#include "features/sample_records.h"
#include "numbers.h"
#include "router.h"
#include "store.h"

namespace standin {

namespace {

// Keeps the grocery needs of dishes as rows that link a menu item to a grocery item, and answers
// the requests that list, add, change, delete and copy them. The adding and changing handlers
// first pass the request through menuItemOf, groceryItemOf, quantityOf and unitOf, which throw or
// give values ready to store. Deleting marks a row, and the reads, the duplicate check and the
// copy leave marked rows out. recipesFeature hands the schema, the samples and the routes over;
// items, grocery items and units must be seeded before the samples can find them.
struct SampleRecipeRow {
    const char *groceryItem;  // English name of the grocery item
    double qty;  // per 100 dishes
    const char *unit;  // English name of the unit; "" for the grocery item's own
};

struct SampleRecipe {
    const char *dish;  // English name of the menu item
    QList<SampleRecipeRow> rows;
};

// The quantities serve 100 dishes: Kaju Katli's 1500 Gram of sugar comes to 15 grams a dish. A
// unit is named where it differs from the one the grocery item is kept in.
QList<SampleRecipe> sampleRecipes() {
    return {
        {"Masala Chaas", {{"Curd", 5, ""}, {"Cumin", 100, ""}, {"Mint", 2, ""}, {"Salt", 0.2, ""}}},
        {"Fresh Lime Soda", {{"Lime", 50, ""}, {"Soda", 15, ""}, {"Sugar", 2, ""}}},
        {"Kesar Badam Milk", {{"Milk", 20, ""}, {"Saffron", 5, ""}, {"Almonds", 1, ""}, {"Sugar", 2, ""}}},
        {"Paneer Tikka",
         {{"Paneer", 8, ""}, {"Capsicum", 3, ""}, {"Curd", 2, ""}, {"Groundnut Oil", 500, "Millilitre"}}},
        {"Hara Bhara Kabab", {{"Spinach", 10, ""}, {"Green Peas", 3, ""}, {"Potato", 4, ""}, {"Groundnut Oil", 1, ""}}},
        {"Khandvi", {{"Gram Flour", 3, ""}, {"Curd", 4, ""}}},
        {"Gulab Jamun", {{"Khoya", 4, ""}, {"Sugar", 5, ""}, {"Ghee", 2, ""}}},
        {"Kaju Katli", {{"Cashew", 3, ""}, {"Sugar", 1500, "Gram"}, {"Silver Leaf", 20, ""}}},
        {"Mohanthal", {{"Gram Flour", 3, ""}, {"Ghee", 2.5, ""}, {"Sugar", 3, ""}}},
        {"Basundi", {{"Milk", 25, ""}, {"Sugar", 3, ""}, {"Cardamom", 50, ""}}},
        {"Paneer Butter Masala", {{"Paneer", 10, ""}, {"Butter", 1.5, ""}, {"Tomato", 8, ""}, {"Cream", 1, ""}}},
        {"Dal Makhani", {{"Black Lentils", 5, ""}, {"Cream", 1.5, ""}, {"Butter", 1, ""}}},
        {"Undhiyu", {{"Potato", 5, ""}, {"Fenugreek", 10, ""}, {"Green Peas", 4, ""}, {"Groundnut Oil", 2, ""}}},
        {"Gujarati Kadhi", {{"Curd", 8, ""}, {"Gram Flour", 1, ""}, {"Jaggery", 1, ""}}},
        {"Butter Naan", {{"Refined Flour", 10, ""}, {"Butter", 1, ""}}},
        {"Puri", {{"Wheat Flour", 8, ""}, {"Groundnut Oil", 3, ""}}},
        {"Bajra Rotla", {{"Millet Flour", 10, ""}, {"Ghee", 1, ""}}},
        {"Veg Manchurian", {{"Cabbage", 6, ""}, {"Soy Sauce", 0.5, ""}, {"Refined Flour", 1, ""}}},
    };
}

void createRecipeSchema(Store &store) {
    // `qty` is REAL for amounts such as 0.2 or 2.5. `cat_id` and `unit` may be NULL: the first
    // when the grocery item has no category, the second when no unit was given.
    store.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS recipe (id INTEGER PRIMARY KEY AUTOINCREMENT,"
                              " itemcode INTEGER NOT NULL REFERENCES item(id),"
                              " catitem INTEGER NOT NULL REFERENCES gitem(id),"
                              " cat_id INTEGER REFERENCES gcategory(id), qty REAL NOT NULL DEFAULT 0,"
                              " unit INTEGER REFERENCES unit(id),") +
               auditColumns() + QStringLiteral(")"));
    // Serves the lookups by dish in allRecipes, addRecipe and copyRecipe. It is not unique; the
    // rule against a grocery item twice in a dish is checked in addRecipe.
    store.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS recipe_item ON recipe (itemcode)"));
}

void seedRecipes(Context &ctx) {
    Store &store = ctx.store();
    const QVariant admin = sampleAuthor(store);
    const QString now = nowText();
    for (const SampleRecipe &r : sampleRecipes()) {
        const QVariant dish = store.scalar(
            QStringLiteral("SELECT MIN(id) FROM item WHERE name_eng = ? AND deleted_at IS NULL"), {utf8(r.dish)});
        // MIN(id) answers NULL when no live item has the name; the whole sample recipe is then
        // passed over.
        if (dish.isNull())
            continue;
        for (const SampleRecipeRow &row : r.rows) {
            // Three columns of the same record are needed, so the lowest id is found by sorting
            // and LIMIT 1 instead of MIN(id).
            const auto grocery = store.row(
                QStringLiteral(
                    "SELECT id, category, unit FROM gitem WHERE name_eng = ? AND deleted_at IS NULL ORDER BY id LIMIT 1"),
                {utf8(row.groceryItem)});
            if (!grocery)
                continue;
            QVariant unit = grocery->value(QStringLiteral("unit")).toVariant();
            // Tests the first character: an empty unit name keeps the grocery item's own unit, a
            // filled one is looked up by its English name.
            if (*row.unit)
                unit = store.scalar(QStringLiteral("SELECT MIN(id) FROM unit WHERE unit_eng = ?"), {utf8(row.unit)});
            store.insert(
                QStringLiteral("INSERT INTO recipe (itemcode, catitem, cat_id, qty, unit, created_at, created_by,"
                               " updated_at, updated_by) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {dish, grocery->value(QStringLiteral("id")).toInteger(),
                 grocery->value(QStringLiteral("category")).toVariant(), row.qty, unit, now, admin, now, admin});
        }
    }
}

// A row's quantity: a finite number of at least 0, or ApiError 422 naming the field.
double quantityOf(Request &req) {
    const QString key = QStringLiteral("qty");
    const double qty = requireNumber(key, req.requireText(key));
    // Zero passes; -0.5 is refused.
    if (qty < 0)
        throw ApiError(422, QStringLiteral("The field %1 must be a number of at least 0.").arg(key));
    return qty;
}

// The grocery item `catitem` (live), with its category; ApiError 422 when there is none.
QJsonObject groceryItemOf(Request &req) {
    // Callers store the category returned here as `cat_id`, so it comes from the grocery item's
    // record and not from what the request says.
    const auto item =
        req.ctx().store().row(QStringLiteral("SELECT id, category FROM gitem WHERE id = ? AND deleted_at IS NULL"),
                              {req.requireInteger(QStringLiteral("catitem"))});
    if (!item)
        throw ApiError(422, QStringLiteral("No such grocery item."));
    return *item;
}

// The field's name is a parameter because copyRecipe checks two menu items in one request. An item
// marked deleted counts as absent and gives 422.
qint64 menuItemOf(Request &req, const QString &key) {
    const qint64 id = req.requireInteger(key);
    if (req.ctx()
            .store()
            .scalar(QStringLiteral("SELECT id FROM item WHERE id = ? AND deleted_at IS NULL"), {id})
            .isNull())
        throw ApiError(422, QStringLiteral("No such item."));
    return id;
}

// A missing or empty unit gives an invalid QVariant, which is stored as NULL; the LEFT JOIN in
// allRecipes keeps such rows in the list.
QVariant unitOf(Request &req) {
    const auto text = req.text(QStringLiteral("unit"));
    return text && !text->isEmpty() ? QVariant(req.requireInteger(QStringLiteral("unit"))) : QVariant();
}

// The rows of one menu item, with the grocery item's and the unit's names.
Reply allRecipes(Request &req) {
    // A request without `itemcode` matches no row and is answered with an empty list, not an
    // error.
    const QString code = req.text(QStringLiteral("itemcode")).value_or(QString());
    // The grocery item's deleted_at is not tested, so a recipe still shows an item that was marked
    // deleted later. `updated_by` carries the user's name here, where the table has the id.
    const QJsonArray rows = req.ctx().store().rows(
        QStringLiteral("SELECT r.id, r.itemcode, r.catitem, r.cat_id, r.qty, r.unit, g.name_eng AS gitem_eng,"
                       " g.name_hin AS gitem_hin, g.name_oth AS gitem_oth, u.unit_eng, u.unit_hin, u.unit_oth,"
                       " us.name AS updated_by FROM recipe r JOIN gitem g ON g.id = r.catitem"
                       " LEFT JOIN unit u ON u.id = r.unit LEFT JOIN users us ON us.id = r.updated_by"
                       " WHERE r.itemcode = ? AND r.deleted_at IS NULL ORDER BY r.id"),
        {code});
    return Reply::json({{"status", true}, {"data", rows}});
}

Reply singleRecipe(Request &req) {
    // An unknown or deleted id is answered with status false and an empty list rather than an
    // ApiError.
    const QJsonArray rows = req.ctx().store().rows(
        QStringLiteral(
            "SELECT id, itemcode, catitem, cat_id, qty, unit FROM recipe WHERE id = ? AND deleted_at IS NULL"),
        {req.requireInteger(QStringLiteral("id"))});
    return Reply::json({{"status", !rows.isEmpty()}, {"data", rows}});
}

Reply addRecipe(Request &req) {
    Store &store = req.ctx().store();
    const qint64 item = menuItemOf(req, QStringLiteral("itemcode"));
    const QJsonObject grocery = groceryItemOf(req);
    const double qty = quantityOf(req);
    const QVariant unit = unitOf(req);
    // A dish has a grocery item once. Rows marked deleted do not count, so an item that was
    // removed from the recipe can be added again.
    if (!store
             .scalar(QStringLiteral("SELECT id FROM recipe WHERE itemcode = ? AND catitem = ? AND deleted_at IS NULL"),
                     {item, grocery.value(QStringLiteral("id")).toInteger()})
             .isNull())
        throw ApiError(422, QStringLiteral("The recipe already has this grocery item."));
    const QString now = nowText();
    const qint64 user = req.user().id;
    store.insert(
        QStringLiteral("INSERT INTO recipe (itemcode, catitem, cat_id, qty, unit, created_at, created_by, updated_at,"
                       " updated_by) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {item, grocery.value(QStringLiteral("id")).toInteger(), grocery.value(QStringLiteral("category")).toVariant(),
         qty, unit, now, user, now, user});
    return Reply::json({{"status", true}, {"message", "Recipe added."}});
}

Reply updateRecipe(Request &req) {
    Store &store = req.ctx().store();
    const qint64 id = req.requireInteger(QStringLiteral("id"));
    const qint64 item = menuItemOf(req, QStringLiteral("itemcode"));
    const QJsonObject grocery = groceryItemOf(req);
    const double qty = quantityOf(req);
    // The dish is part of the condition, not of what is set: if row 7 belongs to item 3 and the
    // request says item 4, nothing changes and the reply has status false. The other values are
    // written as a whole, so an empty unit clears the stored one.
    const int changed = store.exec(
        QStringLiteral("UPDATE recipe SET catitem = ?, cat_id = ?, qty = ?, unit = ?, updated_at = ?, updated_by = ?"
                       " WHERE id = ? AND itemcode = ? AND deleted_at IS NULL"),
        {grocery.value(QStringLiteral("id")).toInteger(), grocery.value(QStringLiteral("category")).toVariant(), qty,
         unitOf(req), nowText(), req.user().id, id, item});
    return Reply::json({{"status", changed > 0}, {"message", changed > 0 ? "Recipe updated." : "No such recipe row."}});
}

Reply deleteRecipe(Request &req) {
    const qint64 id = req.requireInteger(QStringLiteral("id"));
    // The condition on deleted_at makes a second delete of the same row change nothing and end in
    // 404, and keeps the time and user of the first.
    const int changed = req.ctx().store().exec(
        QStringLiteral("UPDATE recipe SET deleted_at = ?, deleted_by = ? WHERE id = ? AND deleted_at IS NULL"),
        {nowText(), req.user().id, id});
    if (changed == 0)
        throw ApiError(404, QStringLiteral("No recipe row has the id %1.").arg(id));
    return Reply::json({{"status", true}, {"message", "Recipe row deleted."}});
}

// Copies the rows of `newitemcode` (the chosen source item) onto `currentitemcode` (the open
// item); 422 when the open item has rows already.
Reply copyRecipe(Request &req) {
    Store &store = req.ctx().store();
    const qint64 target = menuItemOf(req, QStringLiteral("currentitemcode"));
    const qint64 source = menuItemOf(req, QStringLiteral("newitemcode"));
    // Copying fills an empty recipe and does not merge. This test stands ahead of the comparison
    // of the two items, so an item with rows that is copied onto itself gets the 422, and one
    // without rows gets the milder reply below.
    if (!store.scalar(QStringLiteral("SELECT id FROM recipe WHERE itemcode = ? AND deleted_at IS NULL"), {target})
             .isNull())
        throw ApiError(422, QStringLiteral("Item have already recipe first remove it"));
    if (source == target)
        return Reply::json({{"status", false}, {"message", "Choose another item to copy from."}});
    const QString now = nowText();
    const qint64 user = req.user().id;
    // One statement copies the rows, with the target's id in place of the source's and the copying
    // user as author. The values are bound in the order of the question marks: target, the four
    // audit values, then source. ORDER BY id keeps the sequence, since allRecipes sorts by the new
    // ids. A source without rows copies 0 and gives status false.
    const int copied = store.exec(
        QStringLiteral(
            "INSERT INTO recipe (itemcode, catitem, cat_id, qty, unit, created_at, created_by, updated_at, updated_by)"
            " SELECT ?, catitem, cat_id, qty, unit, ?, ?, ?, ? FROM recipe WHERE itemcode = ? AND deleted_at IS NULL"
            " ORDER BY id"),
        {target, now, user, now, user, source});
    return Reply::json(
        {{"status", copied > 0}, {"message", copied > 0 ? "Recipe copied." : "The chosen item has no recipe."}});
}

}  // namespace

Feature recipesFeature() {
    // The values follow the member order of Feature, and the empty braces leave the member between
    // seed and routes at its default. The handlers that write take the author from req.user(),
    // which goes with the Bearer sign-in on these routes.
    return {QStringLiteral("recipes"), createRecipeSchema, seedRecipes, {}, [](Router &r) {
                r.post(QStringLiteral("getallrecipe"), Auth::Bearer, allRecipes);
                r.post(QStringLiteral("getsinglerecipe"), Auth::Bearer, singleRecipe);
                r.post(QStringLiteral("addrecipe"), Auth::Bearer, addRecipe);
                r.post(QStringLiteral("updaterecipe"), Auth::Bearer, updateRecipe);
                r.post(QStringLiteral("deleterecipe"), Auth::Bearer, deleteRecipe);
                r.post(QStringLiteral("copyrecipe"), Auth::Bearer, copyRecipe);
            }};
}

}  // namespace standin
