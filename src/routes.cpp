#include "routes.h"

#include "controllers/route_names.h"

#include "Login.h"
#include "views/pages/Dashboard/dashboard.h"
#include "home.h"
#include "platform/desktop_dialogs.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/translator.h"
#include "views/pages/Customer/customer_list.h"
#include "views/pages/GroceryCatmaster/ls_category_masterlist.h"
#include "views/pages/GroceryList/ls_grocery.h"
#include "views/pages/LabourAgency/labour_list.h"
#include "views/pages/Package/package_list.h"
#include "views/pages/Crop/crop_page.h"
#include "views/widget/global_dialogs.h"
#include "views/widget/pdf_file_writer.h"
#include "views/widget/snackbar.h"

namespace zestiva {

void registerRoutes() {
    auto &nav = Navigator::instance();
    nav.registerRoute(Navigator::signInRoute, [](const QVariantMap &) { return new LoginScreen(); });
    nav.registerMainRoute(route::home, [](const QVariantMap &) { return new Home(); });
    nav.registerMainRoute(route::dashboard, [](const QVariantMap &) { return new Dashboard(); });
    nav.registerMainRoute(route::customerList, [](const QVariantMap &) { return new CustomerList(); });
    nav.registerRoute(route::lsGrocery,
                      [](const QVariantMap &a) { return new LsGrocery(a.value("cusid").toString()); });
    nav.registerRoute(route::groceryList,
                      [](const QVariantMap &a) { return new GroceryList(a.value("cusid").toString()); });
    nav.registerMainRoute(route::categoryMasterlist, [](const QVariantMap &) { return new CategoryMasterlist(); });
    nav.registerMainRoute(route::packageList, [](const QVariantMap &) { return new PackageList(); });
    nav.registerMainRoute(route::labourMain, [](const QVariantMap &) { return new LabourMain(); });
    nav.registerRoute(route::cropPage, [](const QVariantMap &a) {
        return new CropPage(a.value("path").toString(), a.value("wide").toBool() ? CropShape::wide : CropShape::square,
                            a.value("done").value<CropResult>());
    });
    installDesktopDialogs();
    installPdfFileWriter();
    Notices::setSink([](Notices::Kind kind, const QString &text) {
        switch (kind) {
        case Notices::Kind::notice:
        case Notices::Kind::titled:
            textfeildsnackbar(text);
            break;
        case Notices::Kind::failure:
            errorDialog(text, trKey(QStringLiteral("ok")));
            break;
        case Notices::Kind::success:
            showSuccessDialog(text, trKey(QStringLiteral("ok")));
            break;
        }
    });
}

}  // namespace zestiva
