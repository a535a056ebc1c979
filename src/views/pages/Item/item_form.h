#pragma once
// The item's edit form. Stand-in until its screen is built; it keeps the class name and the
// arguments its callers hand it: the menu category and item ids, the item's English,
// third-language and Hindi names (for the recipe screen), and whether it was opened from an
// event's menu editor (whose categories a save then reloads).

#include "views/pages/placeholder_page.h"

namespace zestiva {

class itemForm : public PlaceholderPage {
    Q_OBJECT
public:
    itemForm(QString categoryId, QString itemId, QString nameEng, QString nameOth, QString nameHin,
             bool ifeventmenu = false, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("itemForm"), QStringLiteral("Edit Item"), parent, false),
          categoryId(std::move(categoryId)), itemId(std::move(itemId)), nameEng(std::move(nameEng)),
          nameOth(std::move(nameOth)), nameHin(std::move(nameHin)), ifeventmenu(ifeventmenu) {}
    const QString categoryId, itemId, nameEng, nameOth, nameHin;
    const bool ifeventmenu;
};

}  // namespace zestiva
