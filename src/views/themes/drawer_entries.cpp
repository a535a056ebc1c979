#include "views/themes/drawer_entries.h"

#include "controllers/package/custompackage_controller.h"
#include "controllers/masters/category_controller.h"
#include "controllers/masters/unit_controller.h"
#include "controllers/customer/customer_controller.h"
#include "controllers/package/package_controller.h"
#include "controllers/dashboard_controller.h"
#include "controllers/masters/grocery_category_controller.h"
#include "controllers/masters/grocery_item_controller.h"
#include "controllers/setting_controller.h"
#include "controllers/user_controller.h"
#include "views/pages/Dashboard/dashboard.h"
#include "platform/async.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "views/pages/AboutUs/about_us.h"
#include "views/pages/CalenderEvent/calender_event_list.h"
#include "views/pages/Cook/ls_cook_agency.h"
#include "views/pages/CostMaster/ls_cost_master.h"
#include "views/pages/CustomPackage/ls_custompackage.h"
#include "views/pages/Customer/ls_customer.h"
#include "views/pages/EventName/ls_event.h"
#include "views/pages/GroceryCatmaster/ls_category_masterlist.h"
#include "views/pages/GroceryItemmaster/ls_grocery_item_master.h"
#include "views/pages/Help/help.h"
#include "controllers/masters/item_controller.h"
#include "views/pages/Item/ls_items.h"
#include "views/pages/LabourAgency/ls_labour.h"
#include "views/pages/MenuCategory/ls_menu_category.h"
#include "views/pages/Package/ls_package_main.h"
#include "views/pages/Report/ls_confirm_not_menu.h"
#include "views/pages/Report/ls_cook_report.h"
#include "views/pages/Report/ls_event_report.h"
#include "views/pages/Report/ls_labour_report.h"
#include "views/pages/Setting/settingpage.h"
#include "views/pages/UnitMaster/ls_unit_master_list.h"
#include "views/pages/User/ls_user.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/material_icon.h"
#include "views/widget/snackbar.h"

#include <functional>
#include <stdexcept>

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

// Puts a new page P above the current screen, unless the screen on top is a P already.
template <typename P>
void openPage() {
    if (dynamic_cast<P *>(Navigator::instance().topScreen()))
        return;
    Navigator::instance().pushMain(new P());
}

// A report page P above the current screen, unless the screen on top is a P already. A report
// page carries no drawer: it is not a main screen, so its app bar leads back where it came from.
template <typename P>
void openReportPage() {
    if (dynamic_cast<P *>(Navigator::instance().topScreen()))
        return;
    Navigator::instance().push(new P());
}

// For the entries that drop their feature's controller first: a new page P goes on top, and
// when the screen that was on top is a P, the new page takes its place. That page shows the
// controller just dropped, and its actions would find a new one: the user is left with one page
// working on one controller.
template <typename P>
void openFreshPage() {
    QWidget *current = Navigator::instance().topScreen();
    Navigator::instance().pushMain(new P());
    if (dynamic_cast<P *>(current))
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
    if (isDashboardShowing())
        return;
    QWidget *current = Navigator::instance().topScreen();
    Navigator::instance().pushMain(new Dashboard());
    if (current)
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
    QWidget *current = Navigator::instance().topScreen();
    Navigator::instance().pushMain(new LsCalendereventList());
    if (dynamic_cast<LsCalendereventList *>(current))
        Navigator::instance().remove(current);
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
        openFreshPage<LsUser>();
        break;
    case I::EventList:
        guarded(openEventList);
        break;
    case I::Customer:
        customerController()->hasMore = false;
        Registry::remove<CustomerController>();
        openFreshPage<LsCustomer>();
        break;
    case I::Package:
        Registry::remove<PackageController>();
        guarded(openFreshPage<LSpackageMain>);
        break;
    case I::CustomPackage:
        Registry::remove<CustompackageController>();
        guarded(openFreshPage<LSCustompackage>);
        break;
    case I::EventName:
        openPage<LsEvent>();
        break;
    case I::MenuCategory:
        Registry::remove<CategoryController>();  // each visit starts with a fresh list and form
        guarded(openFreshPage<LSMenuCategory>);
        break;
    case I::CostMaster:
        guarded(openPage<LSCostMaster>);
        break;
    case I::ItemMaster:
        Registry::remove<ItemController>();  // every visit starts with a fresh controller
        guarded(openFreshPage<LsItems>);
        break;
    case I::CookAgency:
        guarded(openPage<LSCookAgency>);
        break;
    case I::LabourAgency:
        guarded(openPage<LSLabour>);
        break;
    case I::Unit:
        Registry::remove<UnitController>();
        guarded(openFreshPage<LSUnitMasterList>);
        break;
    case I::GroceryCategory:
        spawn(groceryCategorycontroller()->getallgcategory());
        guarded(openPage<LSCategoryMasterlist>);
        break;
    case I::GroceryItem:
        spawn(groceryItemcontroller()->getcategorieswithgitems(true));
        Registry::remove<GroceryCategorycontroller>();
        guarded(openPage<LSGroceryItemMaster>);
        break;
    case I::EventReport:
        guarded(openReportPage<LSEventReport>);
        break;
    case I::MenuReport:
        guarded(openReportPage<LSConfirmNotMenu>);
        break;
    case I::CookReport:
        guarded(openReportPage<LSCookReport>);
        break;
    case I::LabourReport:
        guarded(openReportPage<LSLabourReport>);
        break;
    case I::RecipeNotAdded:
        showRadioDialogrecepenotadded(context);
        break;
    case I::ItemsRecipeList:
        showRadioDialogrecepeGetitem(context);
        break;
    case I::Setting:
        spawn(settingController()->getallcaterersettings());
        openPage<settingpage>();
        break;
    case I::AboutUs:
        openPage<AboutUs>();
        break;
    case I::Help:
        openPage<Help>();
        break;
    case I::Master:
    case I::Grocery:
    case I::Report:
        break;  // groups open nothing
    }
}

// The recipe reports' dialogs are in recipe_report_dialog.cpp.

}  // namespace zestiva
