#pragma once
// "Add Item": creates a new menu item from the event menu editor. A form over the item form of
// the registered item controller (menu category, names with their fill buttons, picture,
// main ingredient, cost basis, prices, cook agency, switches, audit rows); SUBMIT adds the item,
// empties the form and leaves the page open for the next one. The editor's Items pane lists the
// new item once its categories have been read again.

#include "platform/page.h"

#include <QJsonObject>
#include <QPointer>
#include <memory>

namespace zestiva {

class ItemController;
class TranslationController;

class AddItemInMenu : public Page {
    Q_OBJECT
public:
    explicit AddItemInMenu(QWidget *parent = nullptr);
    // SUBMIT: the checks in order, then the add.
    void submit();
    std::shared_ptr<ItemController> itemController() const { return m_items; }

protected:
    void build() override;

private:
    QWidget *pictureBox();
    std::shared_ptr<ItemController> m_items;
    std::shared_ptr<TranslationController> m_translation;
};

}  // namespace zestiva
