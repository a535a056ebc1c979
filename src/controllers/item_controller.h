#pragma once
// The shared controller of the item screens and of the event menu editors: the menu categories
// with their items, the one item form that every item screen edits, and the recipe sheets.

#include "platform/registry.h"
#include "platform/rx.h"

#include "services/http_types.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace zestiva {

class ItemController : public Controller, public std::enable_shared_from_this<ItemController> {
    Q_OBJECT
public:
    ItemController() = default;

    // The item master's view.
    Rx<QString> selectedCategoryId;
    Rx<int> categoryScroll{0};
    Rx<int> itemScroll{0};
    Rx<int> formScroll{0};
    Rx<int> costBy{0};  // 0 dish, 1 other
    Rx<bool> isAddItem{true};
    // The menu categories, each with its `items` array, as the service sent them.
    RxList<QJsonObject> categoriesWithItems;

    // The item form.
    Rx<QString> nameEngController;
    Rx<QString> nameHinController;
    Rx<QString> nameOthController;
    Rx<QString> ingEngController;
    Rx<QString> ingHinController;
    Rx<QString> ingOthController;
    Rx<QString> createdDate;
    Rx<QString> createdBy;
    Rx<QString> updatedDate;
    Rx<QString> updatedBy;
    Rx<QString> slot1Controller{QStringLiteral("0")};
    Rx<QString> slot2Controller{QStringLiteral("0")};
    Rx<QString> slot3Controller{QStringLiteral("0")};
    Rx<QString> cookNameController;
    std::optional<QJsonObject> selectedCook;      // the chosen cook agency; its `id` goes as `cook`
    Rx<QString> categoryNameController;
    std::optional<QJsonObject> selectedCategory;  // the chosen menu category
    Rx<QString> priceController{QStringLiteral("0")};
    Rx<QString> otherPriceController{QStringLiteral("0")};
    Rx<QString> withEngController;
    Rx<QString> withHinController;
    Rx<QString> withOthController;
    Rx<bool> isWithMaterial{true};
    Rx<int> withMaterial{1};
    Rx<bool> isItemEnabled{true};
    Rx<int> itemStatus{1};
    Rx<bool> isDefaultAdd{true};
    Rx<int> defaultAdd{1};
    Rx<QString> imagePath;  // a picked local file, or the loaded item's picture address
    Rx<bool> isPickingImage{false};
    Rx<bool> isImageValid{false};
    Rx<bool> isPickingFile{false};

    // The recipe sheets.
    Rx<QString> recipeItemName;
    RxList<QJsonObject> recipeList;
    Rx<QString> gcategoryController;
    std::optional<QJsonObject> selectedGcategory;
    Rx<QString> copyGcategoryController;
    std::optional<QJsonObject> copyGcategory;
    Rx<QString> gitemController;
    std::optional<QJsonObject> selectedGitem;
    Rx<QString> copyGitemController;
    Rx<QString> qtyController;
    Rx<QString> gunitController;
    std::optional<QJsonObject> selectedGunit;
    Rx<QString> recipeId;

    // Starts the first load with the busy overlay, then empties the form.
    void onInit() override;
    // The item form at its empty state; the view state, audit texts and recipe fields stay.
    void clear();
    // Reloads the categories with their items; `isRefresh` shows the busy overlay. Failures
    // keep the list as it was and show nothing.
    QCoro::Task<> fetchItemData(bool isRefresh = false);
    void onRefresh();

    // ---- item operations ----
    // One item into the form, with its cook agency and the menu category `categoryId` chosen.
    // True when the answer held the item and the form was filled from it; false leaves the form
    // as it was (a screen opens the item's form only on true).
    QCoro::Task<bool> getsingleitem(QString itemId, QString categoryId);
    // The cook agencies for the pickers, in the service's order; empty on any failure. No busy
    // overlay.
    QCoro::Task<QList<QJsonObject>> getallcook();
    // The form as a new item of the menu category `categoryId`; on success the form is emptied,
    // the lists are loaded again and the open event's editor categories follow. True on success.
    QCoro::Task<bool> addItem(QString categoryId);
    // The form saved over the item `itemId`; `ifeventmenu` also reloads the event editor's
    // categories. True on success.
    QCoro::Task<bool> updateitem(QString itemId, bool ifeventmenu = false);
    QCoro::Task<bool> deleteItem(QString itemId);
    // Switches the item on (1) or off (0). The held row is found by the item's id (the positions
    // are where it was when the switch was touched); the list is loaded again after success.
    QCoro::Task<bool> updateitemstatus(int state, int categoryIndex, int itemIndex, QString itemId);

    // The multipart bodies of the add and the update, in the order the service receives them.
    MultipartForm addItemForm(const QString &categoryId) const;
    MultipartForm updateItemForm(const QString &itemId) const;
    // The name of a cook agency or menu category record by the interface language ("" when absent).
    static QString displayName(const QJsonObject &record, const QString &prefix);

    // The switches and the numbers they send, changed together.
    void setWithMaterial(bool on);
    void setItemEnabled(bool on);
    void setDefaultAdd(bool on);
};

}  // namespace zestiva
