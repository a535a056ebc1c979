#pragma once
// Stand-in for the page LSCookAgency until its screen is built.

#include "views/pages/placeholder_page.h"

namespace zestiva {

class LSCookAgency : public PlaceholderPage {
public:
    explicit LSCookAgency(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("LSCookAgency"), QStringLiteral("COOK/AGENCY"), parent) {}
};

}  // namespace zestiva
