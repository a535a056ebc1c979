#pragma once
// Stand-in for the page AboutUs until its screen is built.

#include "views/pages/placeholder_page.h"

namespace zestiva {

class AboutUs : public PlaceholderPage {
public:
    explicit AboutUs(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("AboutUs"), QStringLiteral("ABOUT US"), parent) {}
};

}  // namespace zestiva
