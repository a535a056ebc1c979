#pragma once
// Stand-in for the page LSCookReport until its screen is built.

#include "views/pages/placeholder_page.h"

namespace zestiva {

class LSCookReport : public PlaceholderPage {
public:
    explicit LSCookReport(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("LSCookReport"), QStringLiteral("COOK REPORT"), parent) {}
};

}  // namespace zestiva
