#pragma once
// `LSpackageMain`: the wide page of the set-menu packages (see PackageMainPage).

#include "views/pages/Package/package_main_page.h"

namespace zestiva {

class LSpackageMain : public PackageMainPage {
    Q_OBJECT
public:
    // Registers the package controller (the registered one when there is one).
    explicit LSpackageMain(QWidget *parent = nullptr);
};

}  // namespace zestiva
