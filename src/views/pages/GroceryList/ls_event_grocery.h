#pragma once
// The items of one grocery list by grocery category, each with its quantity: the wide page
// `LsEventGroceryList` (cards two to a row, the sheet through the save dialog) and the narrow page
// `EventGroceryList` (one card a row with the unit, the sheet in the PDF viewer). The user
// searches the items, corrects quantities, saves them, resets them to the quantities the service
// works out, and prints the sheet in English, Hindi or the account's third language.

#include "model/grocery_list.h"
#include "platform/page.h"

#include <QCoroTask>
#include <QSet>
#include <memory>

class QGridLayout;
class QWidget;

namespace zestiva {

class FilledButton;
class Grocerylistcontroller;

// A button of the grocery pages' foot ("SAVE", "RESET", "VIEW"): the translated `key` on the
// submit colour, named `name`.
FilledButton *groceryFootButton(const QString &key, const QString &name, QWidget *parent);

class GroceryQuantityPage : public Page {
    Q_OBJECT
public:
    const QString &listId() const { return m_listid; }
    bool isWide() const { return m_wide; }
    // The language dialog (the PDF icon).
    void openLanguageDialog();
    // Makes the sheet in the chosen language and saves or shows it.
    QCoro::Task<> makeSheet();

protected:
    GroceryQuantityPage(bool wide, QString listid, const QString &routeName, QWidget *parent);
    void build() override;

private:
    void fillItems();
    QWidget *categoryCard(const GroceryGroup &group);

    bool m_wide;
    QString m_listid;
    std::shared_ptr<Grocerylistcontroller> m_ctrl;
    QWidget *m_area = nullptr;
    QGridLayout *m_grid = nullptr;
    QSet<QString> m_open;  // categories whose card is open
};

class LsEventGroceryList : public GroceryQuantityPage {
    Q_OBJECT
public:
    explicit LsEventGroceryList(QString listid, QWidget *parent = nullptr)
        : GroceryQuantityPage(true, std::move(listid), QStringLiteral("LsEventGroceryList"), parent) {}
};

class EventGroceryList : public GroceryQuantityPage {
    Q_OBJECT
public:
    explicit EventGroceryList(QString listid, QWidget *parent = nullptr)
        : GroceryQuantityPage(false, std::move(listid), QStringLiteral("EventGroceryList"), parent) {}
};

}  // namespace zestiva
