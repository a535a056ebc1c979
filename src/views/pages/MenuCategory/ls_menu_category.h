#pragma once
// Stand-in for the page LSMenuCategory until its screen is built.

#include "views/pages/placeholder_page.h"

namespace zestiva {

class LSMenuCategory : public PlaceholderPage {
public:
    explicit LSMenuCategory(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("LSMenuCategory"), QStringLiteral("MENU CATEGORY"), parent) {}
};

}  // namespace zestiva
