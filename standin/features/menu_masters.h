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

}  // namespace standin
