#pragma once
// The entries of the navigation drawer: which rows the stored role shows, and what each entry
// does when it is chosen (the steps before its page, then the page on top of the current one).

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace zestiva {

enum class DrawerEntryId {
    Dashboard,
    User,
    EventList,
    Customer,
    Package,
    CustomPackage,
    Master,
    EventName,
    MenuCategory,
    CostMaster,
    ItemMaster,
    CookAgency,
    LabourAgency,
    Grocery,
    Unit,
    GroceryCategory,
    GroceryItem,
    Report,
    EventReport,
    MenuReport,
    CookReport,
    LabourReport,
    RecipeNotAdded,
    ItemsRecipeList,
    Setting,
    AboutUs,
    Help,
};

struct DrawerEntry {
    DrawerEntryId id;
    QString key;  // translation key of the entry's text
    char16_t icon;  // Material Icons glyph
    QColor color;  // the badge's colour (a member: its group's colour)
    std::optional<QStringList> roles;  // the stored roles that show the row; none: every role
    QList<DrawerEntry> members;  // a group's members (shown when the group is expanded)

    bool isGroup() const { return !members.isEmpty(); }
    // The object name of the entry's control.
    QString objectName() const;
};

// Every entry in drawer order, groups with all their members.
const QList<DrawerEntry> &allDrawerEntries();
// The rows that `role` shows (compared exactly with "admin" and "manager"); rows and members
// whose test fails are left out.
QList<DrawerEntry> drawerEntries(const QString &role);
// The same for the role held in the store.
QList<DrawerEntry> drawerEntriesForStoredRole();
const DrawerEntry *findDrawerEntry(DrawerEntryId id);

// Runs the entry's steps before opening, then opens its page above the current screen (the
// dashboard replaces the current screen); a page that is already on top is not opened again.
// Groups open nothing.
void openDrawerEntry(DrawerEntryId id, QWidget *context = nullptr);

}  // namespace zestiva
