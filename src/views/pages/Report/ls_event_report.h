#pragma once
// Stand-in for the page LSEventReport until its screen is built.

#include "views/pages/placeholder_page.h"

namespace zestiva {

class LSEventReport : public PlaceholderPage {
public:
    explicit LSEventReport(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("LSEventReport"), QStringLiteral("EVENT REPORT"), parent) {}
};

}  // namespace zestiva
