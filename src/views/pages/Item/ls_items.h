#pragma once
// The item master: a strip of menu categories, the items of the chosen category (switch, edit,
// delete, recipe) and the item form beside them (add into the chosen category, or update the
// item opened with "Edit Item").

#include "platform/page.h"

#include <QCoroTask>
#include <QPointer>
#include <memory>

class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QPushButton;

namespace zestiva {

class ItemController;

class LsItems : public Page {
    Q_OBJECT
public:
    explicit LsItems(QWidget *parent = nullptr);

    // The item whose form is open for update; empty in add mode.
    QString currentItemId() const { return m_currentItemId; }
    // The form's actions, as its buttons run them (also for tests).
    void startAdd();
    QCoro::Task<> editItem(QString itemId, QString categoryId);
    void submit();
    void openRecipe(QString itemId, QString nameEng, QString nameOth, QString nameHin);

protected:
    void build() override;

private:
    void fillCategories();
    void fillItems();
    void showMode();
    std::shared_ptr<ItemController> m_ctrl;
    QString m_currentItemId;
    QHBoxLayout *m_strip = nullptr;
    QVBoxLayout *m_items = nullptr;
    QLabel *m_itemsTitle = nullptr;
    QLabel *m_formTitle = nullptr;
    QPushButton *m_recipe = nullptr;
};

}  // namespace zestiva
