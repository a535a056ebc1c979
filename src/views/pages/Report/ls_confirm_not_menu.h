#pragma once
// Stand-in for the page LSConfirmNotMenu until its screen is built.

#include "views/pages/placeholder_page.h"

namespace zestiva {

class LSConfirmNotMenu : public PlaceholderPage {
public:
    explicit LSConfirmNotMenu(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("LSConfirmNotMenu"), QStringLiteral("MENU REPORT"), parent) {}
};

}  // namespace zestiva
