#pragma once
// Stand-in for the page LSCategoryMasterlist until its screen is built.

#include "views/pages/placeholder_page.h"

namespace zestiva {

class LSCategoryMasterlist : public PlaceholderPage {
public:
    explicit LSCategoryMasterlist(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("LSCategoryMasterlist"), QStringLiteral("GROCERY CATEGORY"), parent) {}
};

}  // namespace zestiva
