#pragma once
// Stand-in for the page LSLabour until its screen is built.

#include "views/pages/placeholder_page.h"

namespace zestiva {

class LSLabour : public PlaceholderPage {
public:
    explicit LSLabour(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("LSLabour"), QStringLiteral("LABOUR AGENCY"), parent) {}
};

}  // namespace zestiva
