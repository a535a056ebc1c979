#pragma once
// Stand-in for the page Help until its screen is built.

#include "views/pages/placeholder_page.h"

namespace zestiva {

class Help : public PlaceholderPage {
public:
    explicit Help(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Help"), QStringLiteral("HELP"), parent) {}
};

}  // namespace zestiva
