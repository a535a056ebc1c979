#pragma once
// Stand-in for the page LSCustompackage until its screen is built.

#include "views/pages/placeholder_page.h"

namespace zestiva {

class LSCustompackage : public PlaceholderPage {
public:
    explicit LSCustompackage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("LSCustompackage"), QStringLiteral("CUSTOM PACKAGE"), parent) {}
};

}  // namespace zestiva
