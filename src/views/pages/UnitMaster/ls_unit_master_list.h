#pragma once
// Stand-in for the page LSUnitMasterList until its screen is built.

#include "views/pages/placeholder_page.h"

namespace zestiva {

class LSUnitMasterList : public PlaceholderPage {
public:
    explicit LSUnitMasterList(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("LSUnitMasterList"), QStringLiteral("UNIT"), parent) {}
};

}  // namespace zestiva
