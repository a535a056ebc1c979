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
#include "store.h"

namespace standin {

namespace {

struct SampleRecipeRow {
    const char *groceryItem;  // English name of the grocery item
    double qty;               // per 100 dishes
    const char *unit;         // English name of the unit; "" for the grocery item's own
};

struct SampleRecipe {
    const char *dish;  // English name of the menu item
    QList<SampleRecipeRow> rows;
};

QList<SampleRecipe> sampleRecipes() {
    return {
        {"Masala Chaas", {{"Curd", 5, ""}, {"Cumin", 100, ""}, {"Mint", 2, ""}, {"Salt", 0.2, ""}}},
        {"Fresh Lime Soda", {{"Lime", 50, ""}, {"Soda", 15, ""}, {"Sugar", 2, ""}}},
        {"Kesar Badam Milk", {{"Milk", 20, ""}, {"Saffron", 5, ""}, {"Almonds", 1, ""}, {"Sugar", 2, ""}}},
        {"Paneer Tikka", {{"Paneer", 8, ""}, {"Capsicum", 3, ""}, {"Curd", 2, ""}, {"Groundnut Oil", 500, "Millilitre"}}},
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
    store.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS recipe (id INTEGER PRIMARY KEY AUTOINCREMENT,"
                              " itemcode INTEGER NOT NULL REFERENCES item(id),"
                              " catitem INTEGER NOT NULL REFERENCES gitem(id),"
                              " cat_id INTEGER REFERENCES gcategory(id), qty REAL NOT NULL DEFAULT 0,"
                              " unit INTEGER REFERENCES unit(id),") +
               auditColumns() + QStringLiteral(")"));
    store.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS recipe_item ON recipe (itemcode)"));
}

void seedRecipes(Context &ctx) {
    Store &store = ctx.store();
    const QVariant admin = sampleAuthor(store);
    const QString now = nowText();
    for (const SampleRecipe &r : sampleRecipes()) {
        const QVariant dish =
            store.scalar(QStringLiteral("SELECT MIN(id) FROM item WHERE name_eng = ? AND deleted_at IS NULL"), {utf8(r.dish)});
        if (dish.isNull())
            continue;
        for (const SampleRecipeRow &row : r.rows) {
            const auto grocery = store.row(
                QStringLiteral("SELECT id, category, unit FROM gitem WHERE name_eng = ? AND deleted_at IS NULL ORDER BY id LIMIT 1"),
                {utf8(row.groceryItem)});
            if (!grocery)
                continue;
            QVariant unit = grocery->value(QStringLiteral("unit")).toVariant();
            if (*row.unit)
                unit = store.scalar(QStringLiteral("SELECT MIN(id) FROM unit WHERE unit_eng = ?"), {utf8(row.unit)});
            store.insert(QStringLiteral("INSERT INTO recipe (itemcode, catitem, cat_id, qty, unit, created_at, created_by,"
                                        " updated_at, updated_by) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {dish, grocery->value(QStringLiteral("id")).toInteger(),
                          grocery->value(QStringLiteral("category")).toVariant(), row.qty, unit, now, admin, now, admin});
        }
    }
}

}  // namespace

Feature recipesFeature() { return {QStringLiteral("recipes"), createRecipeSchema, seedRecipes, {}, {}}; }

}  // namespace standin
