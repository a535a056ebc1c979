#pragma once
// The screens that code outside the screens opens by name (through platform/route_stack.h or the
// navigator). Controllers, services and the navigation drawer name a screen here and never include
// it; the shell registers the screen factories at start (routes.h; tests do too, through their
// shared set-up).

#include <QString>
#include <functional>

namespace zestiva {

// The sign-in screen is opened with RouteStack::showSignIn.
// What the crop page hands back to the screen that opened it.
using CropResult = std::function<void(const QString &croppedPath)>;

namespace route {
inline constexpr QLatin1String home("Home");
inline constexpr QLatin1String dashboard("Dashboard");
inline constexpr QLatin1String customerList("CustomerList");
// The photo crop page. Arguments: "path" (the picture file), "wide" (16:9 when true, square
// otherwise) and "done" (a `CropResult`, called once with the cropped file's path, or with ""
// when the page was left without a crop). The cropped file lies alone in an owner-only folder
// of its own, named "zestiva-crop-..." in the temporary folder.
inline constexpr QLatin1String cropFolderPrefix("zestiva-crop-");
inline constexpr QLatin1String cropPage("CropPage");
// A customer's grocery lists, wide and narrow; argument "cusid" (the customer's id as text).
inline constexpr QLatin1String lsGrocery("LsGrocery");
inline constexpr QLatin1String groceryList("GroceryList");
inline constexpr QLatin1String categoryMasterlist("CategoryMasterlist");
inline constexpr QLatin1String packageList("PackageList");
inline constexpr QLatin1String labourMain("LabourMain");

// The pages of the navigation drawer (main screens unless said otherwise) and the profile page.
inline constexpr QLatin1String lsUser("LsUser");
inline constexpr QLatin1String eventList("LsCalendereventList");
inline constexpr QLatin1String lsCustomer("LsCustomer");
inline constexpr QLatin1String lsPackageMain("LSpackageMain");
inline constexpr QLatin1String lsCustomPackage("LSCustompackage");
inline constexpr QLatin1String lsEvent("LsEvent");
inline constexpr QLatin1String lsMenuCategory("LSMenuCategory");
inline constexpr QLatin1String lsCostMaster("LSCostMaster");
inline constexpr QLatin1String lsItems("LsItems");
inline constexpr QLatin1String lsCookAgency("LSCookAgency");
inline constexpr QLatin1String lsLabour("LSLabour");
inline constexpr QLatin1String lsUnitMasterList("LSUnitMasterList");
inline constexpr QLatin1String lsCategoryMasterlist("LSCategoryMasterlist");
inline constexpr QLatin1String lsGroceryItemMaster("LSGroceryItemMaster");
// The report pages carry no drawer: pages that lead back.
inline constexpr QLatin1String eventReport("LSEventReport");
inline constexpr QLatin1String menuReport("LSConfirmNotMenu");
inline constexpr QLatin1String cookReport("LSCookReport");
inline constexpr QLatin1String labourReport("LSLabourReport");
inline constexpr QLatin1String settingPage("settingpage");
inline constexpr QLatin1String aboutUs("AboutUs");
inline constexpr QLatin1String help("Help");
// A page that leads back.
inline constexpr QLatin1String updateProfile("UpdateProfile");
}  // namespace route

}  // namespace zestiva
