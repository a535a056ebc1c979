#pragma once
// Stand-in for the page LSLabourReport until its screen is built.

#include "views/pages/placeholder_page.h"

namespace zestiva {

class LSLabourReport : public PlaceholderPage {
public:
    explicit LSLabourReport(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("LSLabourReport"), QStringLiteral("LABOUR REPORT"), parent) {}
};

}  // namespace zestiva
