#pragma once
// Stand-in for the page LSCostMaster until its screen is built.

#include "views/pages/placeholder_page.h"

namespace zestiva {

class LSCostMaster : public PlaceholderPage {
public:
    explicit LSCostMaster(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("LSCostMaster"), QStringLiteral("COST MASTER"), parent) {}
};

}  // namespace zestiva
