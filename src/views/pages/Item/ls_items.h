#pragma once
// The item master: a strip of menu-category cards (photo, name, number of items), the items of
// the chosen category sorted by name (switch, edit, delete, recipe) and the item form beside
// them (add into the chosen category, or update the item opened with "Edit Item").

#include "platform/page.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <memory>

class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QScrollArea;

namespace zestiva {

class CardColumn;
class ItemController;

class LsItems : public Page {
    Q_OBJECT
public:
    explicit LsItems(QWidget *parent = nullptr);
    // The back action opens the dashboard above the item master, which stays beneath it.
    bool canGoBack() override;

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
    QPointer<QWidget> m_submitButton;
    void fillCategories();
    // Marks the card of the chosen category (and no other) and brings it into view.
    void markChosenCard();
    void fillItems();
    // The row widget of the `shown`-th item of the chosen category.
    QWidget *itemRow(int shown);
    void showMode();
    void fetchPicture(const QString &address);
    std::shared_ptr<ItemController> m_ctrl;
    QString m_currentItemId;
    QHBoxLayout *m_strip = nullptr;
    QScrollArea *m_stripScroll = nullptr;
    QHash<QString, QPointer<QPushButton>> m_cards;  // the strip's cards by category id
    QVBoxLayout *m_items = nullptr;  // the hint or the empty page in place of the rows
    QScrollArea *m_itemsScroll = nullptr;
    CardColumn *m_itemColumn = nullptr;
    // The chosen category's items in the order shown: the item, its place in the service's
    // list and the category's place.
    struct ItemLine {
        QJsonObject item;
        int index = 0;
        int categoryIndex = 0;
    };
    QList<ItemLine> m_lines;
    QLabel *m_itemsTitle = nullptr;
    QLabel *m_formTitle = nullptr;
    QToolButton *m_recipe = nullptr;
    QHash<QString, QPixmap> m_pictures;
    QSet<QString> m_asked;
};

}  // namespace zestiva
