#pragma once
// The Items pane of the event menu editor: the menu categories with their items, as loaded for
// the open event, narrowed by a search field; "+" makes an item a pending item of the menu; the
// eye shows an item's picture and ingredients with an "Edit" that opens the item's form once
// the item has loaded. It holds nothing of its own beyond which category rows are open: the
// lists and the search text belong to the shared customer controller.

#include "model/item_list_model.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <memory>

class QVBoxLayout;

namespace zestiva {

class CustomerController;
class ItemController;
class NetworkStatusController;

// The shown name of a menu item or category by the interface language, "N/A" when absent.
QString pickerName(const std::optional<QString> &eng, const std::optional<QString> &hin,
                   const std::optional<QString> &oth);

// The search of the wide pane: the categories whose first item (in the shown order) has the
// query in one of its names, each with all its items; every category for an empty query.
QList<Categorytwo> wideSearch(const QList<Categorytwo> &all, const QString &query);

class MenuItemPicker : public QWidget {
    Q_OBJECT
public:
    MenuItemPicker(bool wide, std::shared_ptr<CustomerController> customers, std::shared_ptr<ItemController> items,
                   std::shared_ptr<NetworkStatusController> network, QString eventId, QWidget *parent = nullptr);

    // The search as a change of the field's text runs it.
    void search(const QString &text);
    // The clear mark: the field emptied and every category shown.
    void clearSearch();
    // Opens or closes the category row of `categoryId`.
    void toggleCategory(qint64 categoryId);
    bool isOpen(qint64 categoryId) const { return m_open.contains(categoryId); }
    // "+": `item` of the shown list into the menu as a pending item.
    void pick(const ItemsRef &item);
    // The eye: the item's picture and ingredients, with "Edit".
    void showDetails(const ItemsRef &item, qint64 categoryId);
    // "Edit": loads the item and opens its form when the load succeeded.
    void edit(ItemsRef item, qint64 categoryId);
    // The names of the shown rows, category by category (tests, the benchmark).
    QStringList shownRows() const;

private:
    // A category's card as drawn, kept while the pane lives so that a search shows the cards it
    // finds again instead of building them anew; `drawn` says what the card shows.
    struct CachedCard {
        QPointer<QWidget> card;
        QString drawn;
    };

    void rebuild();
    // What the card of `category` shows now: its name, whether it is open, and then its items.
    QString cardContent(const Categorytwo &category) const;
    // Sorts each shown category's items by their shown name (once, in place).
    bool sortShown();
    QWidget *categoryRow(const Categorytwo &category);
    QWidget *itemRow(const ItemsRef &item, qint64 categoryId, QWidget *parent);

    bool m_wide;
    std::shared_ptr<CustomerController> m_customers;
    std::shared_ptr<ItemController> m_items;
    std::shared_ptr<NetworkStatusController> m_network;
    QString m_eventId;
    QSet<qint64> m_open;
    QPointer<QVBoxLayout> m_column;
    QHash<qint64, CachedCard> m_cards;
    QList<QPointer<QWidget>> m_loose;  // cards drawn for one pass only
    QPointer<QWidget> m_state;  // the spinner, the lost-connection or the no-data notice
    bool m_rebuildQueued = false;
};

}  // namespace zestiva
