#include "views/themes/drawer_entries.h"

#include "controllers/package/custompackage_controller.h"
#include "controllers/masters/category_controller.h"
#include "controllers/masters/unit_controller.h"
#include "controllers/customer/customer_controller.h"
#include "controllers/package/package_controller.h"
#include "controllers/dashboard_controller.h"
#include "controllers/masters/grocery_category_controller.h"
#include "controllers/masters/grocery_item_controller.h"
#include "controllers/masters/item_controller.h"
#include "controllers/route_names.h"
#include "controllers/setting_controller.h"
#include "controllers/user_controller.h"
#include "platform/async.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "views/themes/recipe_report_dialog.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/material_icon.h"
#include "views/widget/snackbar.h"

#include <functional>

namespace zestiva {

namespace {

const QStringList kAdmin{QStringLiteral("admin")};
const QStringList kAdminManager{QStringLiteral("admin"), QStringLiteral("manager")};

DrawerEntry entry(DrawerEntryId id, const char *key, char16_t icon, QRgb color,
                  std::optional<QStringList> roles = std::nullopt, QList<DrawerEntry> members = {}) {
    return {id, QString::fromUtf8(key), icon, QColor::fromRgba(color), std::move(roles), std::move(members)};
}

// Members carry their group's colour; the colour given here is that of the group.
DrawerEntry member(DrawerEntryId id, const char *key, char16_t icon, QRgb groupColor,
                   std::optional<QStringList> roles = std::nullopt) {
    return entry(id, key, icon, groupColor, std::move(roles));
}

constexpr QRgb kPink = 0xFFE91E63, kBlack54 = 0x8A000000, kDeepOrange = 0xFFFF5722, kBlueGrey = 0xFF607D8B,
               kBlue = 0xFF2196F3, kAmber = 0xFFFFC107, kGreen = 0xFF4CAF50, kDeepPurpleAccent = 0xFF7C4DFF,
               kRed = 0xFFF44336, kBlack45 = 0x73000000, kTeal = 0xFF009688, kIndigo = 0xFF3F51B5;

bool allows(const DrawerEntry &e, const QString &role) { return !e.roles || e.roles->contains(role); }

// True when the screen on top was opened under the route `name`.
bool onTop(QLatin1String name) {
    Navigator &nav = Navigator::instance();
    return nav.routeNameOf(nav.topScreen()) == name;
}

// Opens the route `name` (registered by the shell, routes.cpp). False when no such route is
// registered: nothing opens, and the console says so.
bool open(QLatin1String name) {
    if (Navigator::instance().pushNamed(name))
        return true;
    Console::line(QStringLiteral("Navigation error: no route ") + name);
    return false;
}

// Puts the page of the route `name` above the current screen, unless the screen on top was
// opened under that name already. A main route's page carries the drawer; a report page is not a
// main route, so its app bar leads back where it came from.
void openPage(QLatin1String name) {
    if (!onTop(name))
        open(name);
}

// For the entries that drop their feature's controller first: a new page goes on top, and when
// the screen that was on top was opened under the same name, the new page takes its place. That
// page shows the controller just dropped, and its actions would find a new one: the user is left
// with one page working on one controller.
void openFreshPage(QLatin1String name) {
    QWidget *current = Navigator::instance().topScreen();
    const bool same = onTop(name);
    if (open(name) && same)
        Navigator::instance().remove(current);
}

// Runs `steps`; a failure is written to the console and the drawer stays usable.
void guarded(const std::function<void()> &steps) {
    try {
        steps();
    } catch (const std::exception &e) {
        Console::line(QStringLiteral("Navigation error: ") + QString::fromUtf8(e.what()));
    } catch (...) {
        Console::line(QStringLiteral("Navigation error: unknown"));
    }
}

void openDashboard() {
    if (Navigator::instance().showsRoute(route::dashboard))
        return;
    QWidget *current = Navigator::instance().topScreen();
    if (open(route::dashboard) && current)
        Navigator::instance().remove(current);
}

void openEventList() {
    // The page finds the very controller reset here: the registry's new one.
    Registry::remove<Dashboardcontroller>();
    auto dashboard = dashboardcontroller();
    const QDateTime now = Clock::now();
    dashboard->focusedDay = now;
    dashboard->selectedDay = now;
    dashboard->monthEvents.clear();
    dashboard->dateEvents.clear();
    customerController()->isSubmitting = false;
    // A list already on top shows the controller just dropped: a new list takes its place.
    openFreshPage(route::eventList);
}

}  // namespace

QString DrawerEntry::objectName() const {
    QString name = QStringLiteral("drawer_");
    for (QChar c : key)
        name += c.isLetterOrNumber() ? c : QChar('_');
    return name;
}

const QList<DrawerEntry> &allDrawerEntries() {
    using I = DrawerEntryId;
    static const QList<DrawerEntry> entries{
        entry(I::Dashboard, "DASHBOARD", mi::dashboard, kPink),
        entry(I::User, "USER", mi::supervised_user_circle, kBlack54, kAdmin),
        entry(I::EventList, "EVENT LIST", mi::event_available, kDeepOrange, kAdminManager),
        entry(I::Customer, "CUSTOMER", mi::person, kBlueGrey),
        entry(I::Package, "PACKAGE", mi::list, kBlue, kAdminManager),
        entry(I::CustomPackage, "CUSTOM PACKAGE", mi::restaurant_menu, kAmber, kAdminManager),
        entry(I::Master, "MASTER", mi::food_bank, kGreen, kAdminManager,
              {member(I::EventName, "EVENT NAME", mi::event, kGreen, kAdminManager),
               member(I::MenuCategory, "MENU CATEGORY", mi::restaurant_menu, kGreen, kAdminManager),
               member(I::CostMaster, "COST MASTER", mi::category, kGreen, kAdmin),
               member(I::ItemMaster, "ITEM MASTER", mi::cookie, kGreen, kAdminManager),
               member(I::CookAgency, "COOK/AGENCY", mi::person_add, kGreen, kAdminManager),
               member(I::LabourAgency, "LABOUR AGENCY", mi::person_pin, kGreen, kAdminManager)}),
        entry(I::Grocery, "GROCERY", mi::local_grocery_store, kDeepPurpleAccent, kAdminManager,
              {member(I::Unit, "UNIT", mi::ac_unit, kDeepPurpleAccent),
               member(I::GroceryCategory, "GROCERY CATEGORY", mi::category, kDeepPurpleAccent),
               member(I::GroceryItem, "GROCERY ITEM", mi::inventory, kDeepPurpleAccent)}),
        entry(I::Report, "REPORT", mi::receipt, kRed, kAdminManager,
              {member(I::EventReport, "EVENT REPORT", mi::event_note, kRed),
               member(I::MenuReport, "MENU REPORT", mi::restaurant_menu, kRed),
               member(I::CookReport, "COOK REPORT", mi::cookie, kRed),
               member(I::LabourReport, "LABOUR REPORT", mi::workspaces, kRed),
               member(I::RecipeNotAdded, "RECEPE NOT ADDED", mi::food_bank, kRed),
               member(I::ItemsRecipeList, "ITEMS_RECIPE_LIST", mi::icecream, kRed)}),
        entry(I::Setting, "SETTING", mi::settings, kBlack45, kAdmin),
        entry(I::AboutUs, "ABOUT US", mi::info, kTeal),
        entry(I::Help, "HELP", mi::people, kIndigo),
    };
    return entries;
}

QList<DrawerEntry> drawerEntries(const QString &role) {
    QList<DrawerEntry> rows;
    for (const DrawerEntry &e : allDrawerEntries()) {
        if (!allows(e, role))
            continue;
        DrawerEntry row = e;
        row.members.clear();
        for (const DrawerEntry &m : e.members)
            if (allows(m, role))
                row.members.append(m);
        rows.append(row);
    }
    return rows;
}

QList<DrawerEntry> drawerEntriesForStoredRole() { return drawerEntries(Session::roleName()); }

const DrawerEntry *findDrawerEntry(DrawerEntryId id) {
    for (const DrawerEntry &e : allDrawerEntries()) {
        if (e.id == id)
            return &e;
        for (const DrawerEntry &m : e.members)
            if (m.id == id)
                return &m;
    }
    return nullptr;
}

void openDrawerEntry(DrawerEntryId id, QWidget *context) {
    using I = DrawerEntryId;
    switch (id) {
    case I::Dashboard:
        openDashboard();
        break;
    case I::User:
        Registry::remove<Usercontroller>();
        openFreshPage(route::lsUser);
        break;
    case I::EventList:
        guarded(openEventList);
        break;
    case I::Customer:
        customerController()->hasMore = false;
        Registry::remove<CustomerController>();
        openFreshPage(route::lsCustomer);
        break;
    case I::Package:
        Registry::remove<PackageController>();
        guarded([] { openFreshPage(route::lsPackageMain); });
        break;
    case I::CustomPackage:
        Registry::remove<CustompackageController>();
        guarded([] { openFreshPage(route::lsCustomPackage); });
        break;
    case I::EventName:
        openPage(route::lsEvent);
        break;
    case I::MenuCategory:
        Registry::remove<CategoryController>();  // each visit starts with a fresh list and form
        guarded([] { openFreshPage(route::lsMenuCategory); });
        break;
    case I::CostMaster:
        guarded([] { openPage(route::lsCostMaster); });
        break;
    case I::ItemMaster:
        Registry::remove<ItemController>();  // every visit starts with a fresh controller
        guarded([] { openFreshPage(route::lsItems); });
        break;
    case I::CookAgency:
        guarded([] { openPage(route::lsCookAgency); });
        break;
    case I::LabourAgency:
        guarded([] { openPage(route::lsLabour); });
        break;
    case I::Unit:
        Registry::remove<UnitController>();
        guarded([] { openFreshPage(route::lsUnitMasterList); });
        break;
    case I::GroceryCategory:
        spawn(groceryCategorycontroller()->getallgcategory());
        guarded([] { openPage(route::lsCategoryMasterlist); });
        break;
    case I::GroceryItem:
        spawn(groceryItemcontroller()->getcategorieswithgitems(true));
        Registry::remove<GroceryCategorycontroller>();
        guarded([] { openPage(route::lsGroceryItemMaster); });
        break;
    case I::EventReport:
        guarded([] { openPage(route::eventReport); });
        break;
    case I::MenuReport:
        guarded([] { openPage(route::menuReport); });
        break;
    case I::CookReport:
        guarded([] { openPage(route::cookReport); });
        break;
    case I::LabourReport:
        guarded([] { openPage(route::labourReport); });
        break;
    case I::RecipeNotAdded:
        showRadioDialogrecepenotadded(context);
        break;
    case I::ItemsRecipeList:
        showRadioDialogrecepeGetitem(context);
        break;
    case I::Setting:
        spawn(settingController()->getallcaterersettings());
        openPage(route::settingPage);
        break;
    case I::AboutUs:
        openPage(route::aboutUs);
        break;
    case I::Help:
        openPage(route::help);
        break;
    case I::Master:
    case I::Grocery:
    case I::Report:
        break;  // groups open nothing
    }
}

}  // namespace zestiva
