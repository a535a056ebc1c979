/*
 * Sets up the package page with the custom menu variant and the shared controller from the
 * registry, adding no behaviour.
 */
#include "views/pages/CustomPackage/ls_custompackage.h"

#include "controllers/package/custompackage_controller.h"
#include "platform/registry.h"

namespace zestiva {

LSCustompackage::LSCustompackage(QWidget *parent)
    : PackageMainPage(Registry::put<CustompackageController>(), PackageVariant::customMenu(),
                      QStringLiteral("LSCustompackage"), parent) {}

}  // namespace zestiva
