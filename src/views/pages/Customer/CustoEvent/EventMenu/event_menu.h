#pragma once
// The menu editor of one event, in two layouts: the narrow `EventMenu` (tabs "Menu" and "Items"
// under the title) and the wide `LsEventMenu` (the Items pane left, the Menu pane right). Both
// show the event's menu held by the shared customer controller by category, take items out of
// it (a saved item on the service after a question, a pending one locally), submit it, pick
// further items (menu_item_picker.h) and open the form that creates a new item.
//
// The editor holds no menu of its own: every change goes through the customer controller and
// the panes are drawn again when its lists change. The callers load the event's menu before
// they open the editor; SUBMIT stays off until that load has succeeded for this event.

#include "model/menu_list_model.h"
#include "platform/page.h"
#include "platform/rx.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <memory>

class QScrollArea;
class QStackedWidget;
class QTabBar;
class QToolButton;
class QVBoxLayout;

namespace zestiva {

class AppBar;
class CustomerController;
class FilledButton;
class ItemController;
class MenuItemPicker;
class NetworkStatusController;

// How an item of the menu shows and what its removal does.
namespace menuitem {
// `onoroff` is the number 0: picked in the editor and not submitted yet.
bool pendingColours(const Items &item);
// The item is saved on the service (`onoroff` 1, as a number or as the text "1"): its removal
// deletes its menu row there.
bool isSaved(const Items &item);
// Picked in the editor and not saved yet: what the back question asks about.
bool isPending(const Items &item);
}  // namespace menuitem

class EventMenuEditor : public Page {
    Q_OBJECT
public:
    const QString eventId, customerId, eventNameEng, eventNameHin, eventNameOth;
    const QString customerNameEng, customerNameHin, customerNameOth;

    bool isWide() const { return m_wide; }
    // The title by the interface language ("" for a language that is none of the three).
    QString titleText() const;
    // The back action: leaves at once, or asks first while the menu holds pending items.
    bool canGoBack() override;
    // SUBMIT: the menu to the service (only once this event's menu has loaded).
    void submit();
    // Asks, then takes `item` out of the menu.
    void askRemove(const ItemsRef &item);
    // The add-item form over the editor, with empty item and customer forms.
    void openAddItem();
    MenuItemPicker *picker() const;

protected:
    EventMenuEditor(bool wide, const QString &routeName, QString eventId, QString customerId, QString eventNameEng,
                    QString eventNameHin, QString eventNameOth, QString customerNameEng, QString customerNameHin,
                    QString customerNameOth, QWidget *parent);
    void build() override;
    void resizeEvent(QResizeEvent *event) override;
    // Narrow: a sideways swipe over the tabs' body switches the tab.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildMenuPane();
    void rebuildMenu();
    // Loads the event's menu again (F5, and "Refresh" of a failed load), and the items where their
    // load failed.
    void reloadMenu();
    QWidget *categoryCard(const Menulist &entry);
    QWidget *itemRow(const ItemsRef &item, QWidget *parent);
    void remove(const ItemsRef &item);
    void refreshSubmit();
    void showBackQuestion();

    bool m_wide;
    bool m_leaving = false;
    std::shared_ptr<CustomerController> m_customers;
    std::shared_ptr<ItemController> m_items;
    std::shared_ptr<NetworkStatusController> m_network;
    Rx<QString> m_search;  // what narrows the Menu pane (item names)
    Rx<int> m_selectedTab{0};  // narrow: 0 "Menu", 1 "Items"
    QSet<qint64> m_folded;  // categories of the menu folded by the user
    QPointer<QVBoxLayout> m_menuColumn;
    QPointer<QWidget> m_menuArea;
    QPointer<FilledButton> m_submit;
    QPointer<FilledButton> m_addItem;
    QPointer<QToolButton> m_plus;
    QPointer<QTabBar> m_tabs;
    QPointer<QStackedWidget> m_stack;
    QPointer<MenuItemPicker> m_picker;
    QPoint m_swipeFrom;
    bool m_swiping = false;
};

class EventMenu : public EventMenuEditor {
    Q_OBJECT
public:
    EventMenu(QString eventId, QString customerId, QString eventNameEng, QString eventNameHin, QString eventNameOth,
              QString customerNameEng, QString customerNameHin, QString customerNameOth, QWidget *parent = nullptr);
};

class LsEventMenu : public EventMenuEditor {
    Q_OBJECT
public:
    LsEventMenu(QString eventId, QString customerId, QString eventNameEng, QString eventNameHin, QString eventNameOth,
                QString customerNameEng, QString customerNameHin, QString customerNameOth, QWidget *parent = nullptr);
};

}  // namespace zestiva
