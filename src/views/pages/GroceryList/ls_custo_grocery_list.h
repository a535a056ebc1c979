#pragma once
// The event selection of one grocery list: the customer's events as cards (two to a row on the
// wide page `LsCustoGroceryList`, one on the narrow page `GroceryEventList`), each with its tick
// and, opened, every grocery category's percentage for that event. SAVE sends the ticks and
// percentages; VIEW loads the list's saved items and opens the quantity page.

#include "platform/page.h"

#include <QCoroTask>
#include <QSet>
#include <memory>

class QGridLayout;
class QWidget;

namespace zestiva {

class Grocerylistcontroller;
struct CutoGrocerymodel;

class GroceryEventsPage : public Page {
    Q_OBJECT
public:
    const QString &listId() const { return m_listid; }
    // VIEW: loads the saved items and opens the quantity page once they arrived.
    QCoro::Task<> view();

protected:
    GroceryEventsPage(bool wide, QString cusid, QString listid, const QString &routeName, QWidget *parent);
    void build() override;

private:
    void fillEvents();
    // Loads the list's events again (F5, and "Refresh" of a failed load).
    void reload();
    QWidget *eventCard(const CutoGrocerymodel &event);

    bool m_wide;
    QString m_cusid;
    QString m_listid;
    std::shared_ptr<Grocerylistcontroller> m_ctrl;
    QWidget *m_area = nullptr;
    QGridLayout *m_grid = nullptr;
    QSet<QString> m_open;  // events whose card is open, by event id
};

class LsCustoGroceryList : public GroceryEventsPage {
    Q_OBJECT
public:
    LsCustoGroceryList(QString cusid, QString listid, QWidget *parent = nullptr)
        : GroceryEventsPage(true, std::move(cusid), std::move(listid), QStringLiteral("LsCustoGroceryList"), parent) {}
};

class GroceryEventList : public GroceryEventsPage {
    Q_OBJECT
public:
    GroceryEventList(QString cusid, QString listid, QWidget *parent = nullptr)
        : GroceryEventsPage(false, std::move(cusid), std::move(listid), QStringLiteral("GroceryEventList"), parent) {}
};

}  // namespace zestiva
