#pragma once
// Which role may call each operation: one table for the whole service, checked by the router
// right after the token and before anything of the request is looked at (403 otherwise).
//
// The table follows what the application offers each role: the drawer's entries, the buttons of
// the customer and event cards and of the day lists, and the fields of the forms. Every read that
// a role's own screens make is allowed, also where the screen shows the record read-only; the
// writes follow the controls that save. In short: staff works on customers' events (the event
// form read-only, menus, messages, expenses, documents of the menu) and reaches the item form and its
// recipe from the menu editor; a manager also runs the masters, packages, grocery lists, labour
// and cook lists (without their submit), reports and the manager sheet; estimates, payments,
// users, settings, the cost master, confirmations, the calculator, the history and most deletes
// are an administrator's. Which fields of an operation a role may set is the handler's business
// (a manager's event change keeps the rate and the final dish count, for example).

#include <QString>
#include <QStringList>

namespace standin {

enum Role : unsigned {
    Admin = 1u << 0,
    Manager = 1u << 1,
    Staff = 1u << 2,
};
using Roles = unsigned;

inline constexpr Roles kEveryRole = Admin | Manager | Staff;

// The roles that may call `operation`; 0 for an operation the table does not name (nobody).
Roles rolesFor(const QString &operation);
// Whether a user of `role` ("admin", "manager", "staff") may call `operation`.
bool mayCall(const QString &role, const QString &operation);
// Every operation the table names, sorted.
QStringList operationsWithRoles();
// "admin, manager" for a set of roles.
QString roleNames(Roles roles);

}  // namespace standin
