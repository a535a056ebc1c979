#pragma once
// The item master: a strip of menu-category cards (photo, name, number of items), the items of
// the chosen category sorted by name (switch, edit, delete, recipe) and the item form beside
// them (add into the chosen category, or update the item opened with "Edit Item").

#include "platform/page.h"

#include <QCoroTask>
#include <QHash>
#include <QNetworkAccessManager>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <memory>

class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QToolButton;

namespace zestiva {

class ItemController;

class LsItems : public Page {
    Q_OBJECT
public:
    explicit LsItems(QWidget *parent = nullptr);

    // The item last opened with "Edit Item" (empty before any); SUBMIT in update mode saves it.
    QString currentItemId() const { return m_currentItemId; }
    // The form's actions, as its buttons run them (also for tests).
    void startAdd();
    QCoro::Task<> editItem(QString itemId, QString categoryId);
    void submit();
    void openRecipe(QString itemId, QString nameEng, QString nameOth, QString nameHin);
    // The picture of a category card, once fetched (null until then or when it failed).
    QPixmap categoryPicture(const QString &address) const { return m_pictures.value(address); }

protected:
    void build() override;

private:
    void fillCategories();
    void fillItems();
    void showMode();
    void fetchPicture(const QString &address);
    std::shared_ptr<ItemController> m_ctrl;
    QString m_currentItemId;
    QHBoxLayout *m_strip = nullptr;
    QVBoxLayout *m_items = nullptr;
    QLabel *m_itemsTitle = nullptr;
    QLabel *m_formTitle = nullptr;
    QToolButton *m_recipe = nullptr;
    QNetworkAccessManager m_network;
    QHash<QString, QPixmap> m_pictures;
    QSet<QString> m_asked;
};

}  // namespace zestiva
