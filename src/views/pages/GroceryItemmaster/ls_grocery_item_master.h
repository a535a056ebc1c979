#pragma once
// Stand-in for the page LSGroceryItemMaster until its screen is built.

#include "views/pages/placeholder_page.h"

namespace zestiva {

class LSGroceryItemMaster : public PlaceholderPage {
public:
    explicit LSGroceryItemMaster(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("LSGroceryItemMaster"), QStringLiteral("GROCERY ITEM"), parent) {}
};

}  // namespace zestiva
