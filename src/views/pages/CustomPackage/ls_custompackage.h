#pragma once
// `LSCustompackage`: the wide page of the custom packages (see PackageMainPage).

#include "views/pages/Package/package_main_page.h"

namespace zestiva {

class LSCustompackage : public PackageMainPage {
    Q_OBJECT
public:
    // Registers the custom package controller (the registered one when there is one).
    explicit LSCustompackage(QWidget *parent = nullptr);
};

}  // namespace zestiva
