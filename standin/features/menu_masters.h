#pragma once
// The masters from which event menus are made, shared by the areas that answer them inside
// answers of their own: the menu categories, the menu items (each in one category, with a default
// cook agency) and the cook agencies.

#include "features/master_table.h"

namespace standin {

MasterTable categoryMaster();
MasterTable itemMaster();
MasterTable cookMaster();

// The items of the category with `categoryId`, in their order, as the item answers give them
// (with `default_cook`); `enabledOnly` keeps the enabled ones.
QJsonArray itemsOfCategory(Store &store, qint64 categoryId, bool enabledOnly);

// The menu categories, each with its items (the enabled ones only, or all live ones), are measured
// before they are read: past kMostReadBytes they are refused (422) in words that say what to do.
void holdCategoriesWithItemsToTheMost(Store &store, bool enabledOnly);

}  // namespace standin
