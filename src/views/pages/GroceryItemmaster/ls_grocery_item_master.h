#pragma once
// The grocery item master: the grocery categories as cards that open to their items (sorted by
// the shown name), each item switched on or off or deleted; the form beside them adds an item to
// the chosen category or updates the item tapped, with a unit picked from the unit master.

#include "platform/page.h"

#include <QSet>
#include <memory>

class QVBoxLayout;

namespace zestiva {

class GroceryItemcontroller;

class LSGroceryItemMaster : public Page {
    Q_OBJECT
public:
    explicit LSGroceryItemMaster(QWidget *parent = nullptr);
    const QString &categoryId() const { return m_categoryId; }
    const QString &editId() const { return m_editId; }

protected:
    void build() override;

private:
    void fillCategories();
    std::shared_ptr<GroceryItemcontroller> m_ctrl;
    QString m_categoryId;
    QString m_editId;
    QString m_filter;
    QWidget *m_cards = nullptr;
    QVBoxLayout *m_cardsLayout = nullptr;
    QSet<QString> m_open;
};

}  // namespace zestiva
