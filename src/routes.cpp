#include "routes.h"

#include "controllers/route_names.h"

#include "Login.h"
#include "views/pages/Dashboard/dashboard.h"
#include "home.h"
#include "platform/desktop_dialogs.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/translator.h"
#include "services/request_support.h"
#include "views/pages/AboutUs/about_us.h"
#include "views/pages/CalenderEvent/calender_event_list.h"
#include "views/pages/Cook/ls_cook_agency.h"
#include "views/pages/CostMaster/ls_cost_master.h"
#include "views/pages/CustomPackage/ls_custompackage.h"
#include "views/pages/Customer/customer_list.h"
#include "views/pages/Customer/ls_customer.h"
#include "views/pages/EventName/ls_event.h"
#include "views/pages/GroceryCatmaster/ls_category_masterlist.h"
#include "views/pages/GroceryItemmaster/ls_grocery_item_master.h"
#include "views/pages/GroceryList/ls_grocery.h"
#include "views/pages/Help/help.h"
#include "views/pages/Item/ls_items.h"
#include "views/pages/LabourAgency/labour_list.h"
#include "views/pages/LabourAgency/ls_labour.h"
#include "views/pages/MenuCategory/ls_menu_category.h"
#include "views/pages/Package/ls_package_main.h"
#include "views/pages/Package/package_list.h"
#include "views/pages/Crop/crop_page.h"
#include "views/pages/Report/ls_confirm_not_menu.h"
#include "views/pages/Report/ls_cook_report.h"
#include "views/pages/Report/ls_event_report.h"
#include "views/pages/Report/ls_labour_report.h"
#include "views/pages/Setting/settingpage.h"
#include "views/pages/UnitMaster/ls_unit_master_list.h"
#include "views/pages/UpdateProfile/update_profile.h"
#include "views/pages/User/ls_user.h"
#include "views/widget/global_dialogs.h"
#include "views/themes/pdf_file_writer.h"
#include "views/widget/snackbar.h"

namespace zestiva {

namespace {

// The factory of a screen that is made without arguments.
template <typename P>
QWidget *make(const QVariantMap &) {
    return new P();
}

// The drawer's destinations (drawer_entries.cpp opens them by these names) and the profile page.
void registerDrawerPages(Navigator &nav) {
    nav.registerMainRoute(route::lsUser, make<LsUser>);
    nav.registerMainRoute(route::eventList, make<LsCalendereventList>);
    nav.registerMainRoute(route::lsCustomer, make<LsCustomer>);
    nav.registerMainRoute(route::lsPackageMain, make<LSpackageMain>);
    nav.registerMainRoute(route::lsCustomPackage, make<LSCustompackage>);
    nav.registerMainRoute(route::lsEvent, make<LsEvent>);
    nav.registerMainRoute(route::lsMenuCategory, make<LSMenuCategory>);
    nav.registerMainRoute(route::lsCostMaster, make<LSCostMaster>);
    nav.registerMainRoute(route::lsItems, make<LsItems>);
    nav.registerMainRoute(route::lsCookAgency, make<LSCookAgency>);
    nav.registerMainRoute(route::lsLabour, make<LSLabour>);
    nav.registerMainRoute(route::lsUnitMasterList, make<LSUnitMasterList>);
    nav.registerMainRoute(route::lsCategoryMasterlist, make<LSCategoryMasterlist>);
    nav.registerMainRoute(route::lsGroceryItemMaster, make<LSGroceryItemMaster>);
    // A report page carries no drawer: its app bar leads back where it came from.
    nav.registerRoute(route::eventReport, make<LSEventReport>);
    nav.registerRoute(route::menuReport, make<LSConfirmNotMenu>);
    nav.registerRoute(route::cookReport, make<LSCookReport>);
    nav.registerRoute(route::labourReport, make<LSLabourReport>);
    nav.registerMainRoute(route::settingPage, make<settingpage>);
    nav.registerMainRoute(route::aboutUs, make<AboutUs>);
    nav.registerMainRoute(route::help, make<Help>);
    nav.registerRoute(route::updateProfile, make<UpdateProfile>);
}

}  // namespace

void registerRoutes() {
    auto &nav = Navigator::instance();
    nav.registerRoute(Navigator::signInRoute, make<LoginScreen>);
    nav.registerMainRoute(route::home, make<Home>);
    nav.registerMainRoute(route::dashboard, make<Dashboard>);
    nav.registerMainRoute(route::customerList, make<CustomerList>);
    nav.registerRoute(route::lsGrocery,
                      [](const QVariantMap &a) { return new LsGrocery(a.value("cusid").toString()); });
    nav.registerRoute(route::groceryList,
                      [](const QVariantMap &a) { return new GroceryList(a.value("cusid").toString()); });
    nav.registerMainRoute(route::categoryMasterlist, make<CategoryMasterlist>);
    nav.registerMainRoute(route::packageList, make<PackageList>);
    nav.registerMainRoute(route::labourMain, make<LabourMain>);
    registerDrawerPages(nav);
    nav.registerRoute(route::cropPage, [](const QVariantMap &a) {
        return new CropPage(a.value("path").toString(), a.value("wide").toBool() ? CropShape::wide : CropShape::square,
                            a.value("done").value<CropResult>());
    });
    installDesktopDialogs();
    installPdfFileWriter();
    // A write whose last outcome stayed unknown asks before it is sent again; No is the default,
    // and a dialog closed without an answer (a tap outside, a change of page) is a no.
    WriteOutcome::setAsker([](const QString &question, std::function<void(bool)> answer) {
        auto once = std::make_shared<std::function<void(bool)>>(std::move(answer));
        const auto reply = [once](bool yes) {
            if (!*once)
                return;
            auto call = std::move(*once);
            *once = nullptr;
            call(yes);
        };
        const auto close = [] {
            if (QWidget *dialog = Navigator::instance().topDialog())
                Navigator::instance().remove(dialog);
        };
        Globelpopup(
            trKey(question), trKey(QStringLiteral("Are You Sure?")),
            [reply, close] {
                reply(true);
                close();
            },
            trKey(QStringLiteral("Yes")),
            [reply, close] {
                reply(false);
                close();
            },
            trKey(QStringLiteral("No")));
        if (QWidget *dialog = Navigator::instance().topDialog())
            QObject::connect(dialog, &QObject::destroyed, [reply] { reply(false); });
    });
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
        case Notices::Kind::uncertain:
            uncertainDialog(text, trKey(QStringLiteral("ok")));
            break;
        case Notices::Kind::notSent:
            notSentDialog(text, trKey(QStringLiteral("ok")));
            break;
        }
    });
}

}  // namespace zestiva
