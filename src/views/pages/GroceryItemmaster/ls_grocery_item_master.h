#pragma once
// The grocery item master: the grocery categories as cards that open to their items (sorted by
// the shown name), each item switched on or off or deleted; the form beside them adds an item to
// the chosen category or updates the item tapped, with a unit picked from the unit master. The
// shared master screen, with the categories' cards and the item's form its own; the search keeps
// the categories whose name or one of whose items' names holds the text, and shows those items.

#include "views/pages/master_page.h"

#include <QSet>
#include <memory>

namespace zestiva {

class GroceryItemcontroller;

class LSGroceryItemMaster : public MasterPage {
    Q_OBJECT
public:
    explicit LSGroceryItemMaster(QWidget *parent = nullptr);
    const QString &categoryId() const { return m_categoryId; }
    const QString &editId() const { return m_editId; }

protected:
    QWidget *formPane(QWidget *parent) override;
    QWidget *ownRow(const QJsonObject &row, const CardContext &at) override;
    bool rowMatches(const QJsonObject &row, const QString &query) const override;
    // The categories with their items, read again under the busy overlay.
    void refreshList() override;

private:
    std::shared_ptr<GroceryItemcontroller> m_ctrl;
    QString m_categoryId;
    QString m_editId;
    QSet<QString> m_open;
};

}  // namespace zestiva
