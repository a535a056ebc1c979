#pragma once
// Stand-in for the page LSpackageMain until its screen is built.

#include "views/pages/placeholder_page.h"

namespace zestiva {

class LSpackageMain : public PlaceholderPage {
public:
    explicit LSpackageMain(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("LSpackageMain"), QStringLiteral("PACKAGE"), parent) {}
};

}  // namespace zestiva
