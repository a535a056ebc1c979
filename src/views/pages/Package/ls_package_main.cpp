/*
 * Opens the shared wide package page for set menus, with the registry's PackageController and the
 * set-menu variant.
 */
#include "views/pages/Package/ls_package_main.h"

#include "controllers/package/package_controller.h"
#include "platform/registry.h"

namespace zestiva {

LSpackageMain::LSpackageMain(QWidget *parent)
    : PackageMainPage(Registry::put<PackageController>(), PackageVariant::setMenu(), QStringLiteral("LSpackageMain"),
                      parent) {}

}  // namespace zestiva
