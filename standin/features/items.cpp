// Menu items: the dishes of each menu category, named in English, Hindi and Gujarati with their
// ingredients and what they are served with, a dish price and an other price (amounts with up to
// two decimals), the cost basis (`costby`: 0 dish, 1 other), a default cook agency, the
// default-in-menu and with-material flags and a picture. The item forms send multipart bodies
// whose picture travels as the file part `image`; the item is named by `itemid`, except in the
// update, which names it `id`.
//
// `getcategorieswithitems` answers every menu category with all its items (the item master
// switches items on and off, so disabled ones are listed too). The sample items are written by
// the menu area together with their categories.

#include "field_limits.h"
#include "list_mosts.h"
#include "context.h"
#include "features/feature.h"
#include "features/menu_masters.h"
#include "router.h"
#include "store.h"

namespace standin {

MasterTable itemMaster() {
    const auto text = [](const char *name) { return MasterField{.name = name}; };
    const auto flag = [](const char *name) {
        return MasterField{.name = name, .kind = FieldKind::Flag, .fallback = QStringLiteral("0")};
    };
    const auto money = [](const char *name) {
        return MasterField{.name = name,
                           .kind = FieldKind::Decimal,
                           .minimum = numberRange("item", name).least,
                           .maximum = numberRange("item", name).most,
                           .decimals = 2,
                           .fallback = QStringLiteral("0")};
    };
    return {
        .table = "item",
        .noun = "item",
        .answerKey = "item",
        .operations = {.list = "getallitem",
                       .single = "getsingleitem",
                       .add = "additem",
                       .update = "updateitem",
                       .remove = "deleteitem",
                       .status = "updateitemstatus"},
        .idKey = "itemid",
        .updateIdKey = "id",
        .fields = {{.name = "category", .kind = FieldKind::Reference, .required = true, .references = "category"},
                   {.name = "name_eng", .required = true, .searchable = true},
                   {.name = "name_hin", .searchable = true},
                   {.name = "name_oth", .searchable = true},
                   text("ing_eng"),
                   text("ing_hin"),
                   text("ing_oth"),
                   text("slot1"),
                   text("slot2"),
                   text("slot3"),
                   text("with_eng"),
                   text("with_hin"),
                   text("with_oth"),
                   money("price"),
                   money("otherprice"),
                   flag("defaultadd"),
                   flag("withmaterial"),
                   {.name = "costby",
                    .kind = FieldKind::Integer,
                    .minimum = 0,
                    .maximum = 1,
                    .fallback = QStringLiteral("0")},
                   {.name = "cook", .kind = FieldKind::Reference, .references = "cook"},
                   {.name = "image", .kind = FieldKind::Picture}},
        .computed = {{"default_cook", "t.cook"}},
        .orderColumn = "sort",
        .searchKey = "search",
    };
}

QJsonArray itemsOfCategory(Store &store, qint64 categoryId, bool enabledOnly) {
    return masterRows(
        store, itemMaster(),
        enabledOnly ? QStringLiteral("t.category = ? AND t.isdisable = 1") : QStringLiteral("t.category = ?"),
        {categoryId});
}

void holdCategoriesWithItemsToTheMost(Store &store, bool enabledOnly) {
    const QString enabled = enabledOnly ? QStringLiteral(" AND t.isdisable = 1") : QString();
    const QString categories = QStringLiteral("t.deleted_at IS NULL") + enabled;
    const QString items = categories + QStringLiteral(" AND t.category IN (SELECT t.id FROM category t WHERE ") +
                          categories + QLatin1Char(')');
    if (!passesMostReadBytes(store, QStringLiteral("SELECT ") + masterAnswerBytes(categoryMaster(), categories) +
                                        QStringLiteral(" + ") + masterAnswerBytes(itemMaster(), items)))
        return;
    const qint64 categoryCount =
        store.scalar(QStringLiteral("SELECT COUNT(*) FROM category t WHERE ") + categories).toLongLong();
    const qint64 itemCount = store.scalar(QStringLiteral("SELECT COUNT(*) FROM item t WHERE ") + items).toLongLong();
    throw ApiError(422, enabledOnly ? QStringLiteral("The %1 enabled menu categories with their %2 items hold too much"
                                                     " for one answer: disable the categories and items the menus do"
                                                     " not need.")
                                          .arg(categoryCount)
                                          .arg(itemCount)
                                    : QStringLiteral("The %1 menu categories with their %2 items hold too much for one"
                                                     " answer: delete the items that are no longer used.")
                                          .arg(categoryCount)
                                          .arg(itemCount));
}

namespace {

// Every live menu category in its order, each with `items`: all its live items.
Reply menuCategoriesWithItems(Request &req) {
    Store &store = req.ctx().store();
    holdCategoriesWithItemsToTheMost(store, false);
    QJsonArray categories = masterRows(store, categoryMaster());
    for (qsizetype i = 0; i < categories.size(); ++i) {
        QJsonObject c = categories[i].toObject();
        c.insert(QStringLiteral("items"), itemsOfCategory(store, c.value(QStringLiteral("id")).toInteger(), false));
        categories[i] = c;
    }
    return Reply::json({{"status", true}, {"category", categories}});
}

}  // namespace

Feature itemsFeature() {
    const MasterTable items = itemMaster();
    return {QStringLiteral("items"),
            [items](Store &store) { createMasterTable(store, items); },
            {},
            {},
            [items](Router &r) {
                registerMasterOperations(r, items);
                r.post(QStringLiteral("getcategorieswithitems"), Auth::Bearer, menuCategoriesWithItems);
            }};
}

}  // namespace standin
