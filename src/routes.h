#pragma once
// The screens that code outside the screens opens by name, and the sink of its notices.
// Controllers and services name a screen here and never include it; the application root
// registers the factories at start (tests do too, through their shared set-up).

#include <QString>

namespace zestiva {

// The sign-in screen is Navigator::signInRoute.
namespace route {
inline const QString home = QStringLiteral("Home");
inline const QString dashboard = QStringLiteral("Dashboard");
inline const QString customerList = QStringLiteral("CustomerList");
// A customer's grocery lists, wide and narrow; argument "cusid" (the customer's id as text).
inline const QString lsGrocery = QStringLiteral("LsGrocery");
inline const QString groceryList = QStringLiteral("GroceryList");
inline const QString categoryMasterlist = QStringLiteral("CategoryMasterlist");
inline const QString packageList = QStringLiteral("PackageList");
}  // namespace route

// Registers the named routes with the Navigator and shows notices through the notice area and
// the dialogs. Running it again changes nothing.
void registerRoutes();

}  // namespace zestiva
