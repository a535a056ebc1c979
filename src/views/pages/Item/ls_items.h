#pragma once
// Stand-in for the page LsItems until its screen is built.

#include "views/pages/placeholder_page.h"

namespace zestiva {

class LsItems : public PlaceholderPage {
public:
    explicit LsItems(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("LsItems"), QStringLiteral("ITEM MASTER"), parent) {}
};

}  // namespace zestiva
