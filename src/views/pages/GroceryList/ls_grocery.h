#pragma once
// The named grocery lists of one customer: the wide page `LsGrocery` (the lists beside the name
// form) and the narrow pair `GroceryList` and `GroceryForm`. A list leads to its event selection.

#include "platform/page.h"

#include <QCoroTask>
#include <memory>

namespace zestiva {

class Grocerylistcontroller;
struct Data;

class LsGrocery : public Page {
    Q_OBJECT
public:
    explicit LsGrocery(QString cusid, QWidget *parent = nullptr);
    const QString &customerId() const { return m_cusid; }
    // Loads the list's events, then opens its event selection.
    QCoro::Task<> openList(QString listid);

protected:
    void build() override;

private:
    std::shared_ptr<Grocerylistcontroller> m_ctrl;
    QString m_cusid;
};

class GroceryList : public Page {
    Q_OBJECT
public:
    explicit GroceryList(QString cusid, QWidget *parent = nullptr);
    const QString &customerId() const { return m_cusid; }

protected:
    void build() override;

private:
    std::shared_ptr<Grocerylistcontroller> m_ctrl;
    QString m_cusid;
};

class GroceryForm : public Page {
    Q_OBJECT
public:
    GroceryForm(bool adds, QString cusid, QString name, QString listid, QWidget *parent = nullptr);

protected:
    void build() override;

private:
    // Writes the list; the form closes once the write succeeded (the success dialog stays).
    QCoro::Task<> submit();

    std::shared_ptr<Grocerylistcontroller> m_ctrl;
    bool m_adds;
    QString m_cusid;
    QString m_name;
    QString m_listid;
};

// The card of one list (shared by the wide and the narrow page).
QWidget *groceryListCard(const std::shared_ptr<Grocerylistcontroller> &ctrl, const QString &cusid, const Data &row,
                         int position, bool wide, QWidget *page);

}  // namespace zestiva
