#pragma once
// Stand-in for the page settingpage until its screen is built.

#include "views/pages/placeholder_page.h"

namespace zestiva {

class settingpage : public PlaceholderPage {
public:
    explicit settingpage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("settingpage"), QStringLiteral("SETTING"), parent) {}
};

}  // namespace zestiva
