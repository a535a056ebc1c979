#pragma once
// The shared controller of the item screens and of the event menu editors: the menu categories
// with their items, the one item form that every item screen edits, and the recipe sheets.

#include "controllers/cropped_picture.h"
#include "services/request.h"
#include "platform/list_load.h"
#include "platform/record_load.h"
#include "platform/registry.h"
#include "platform/rx.h"

#include "services/photo_limit.h"
#include "base/http_types.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace zestiva {

class FormBinder;

// What the item form says when its item, or a list its pickers need, could not be loaded.
inline constexpr const char *kItemNotLoaded = "The item could not be loaded. Please try again";

class ItemController : public Controller, public std::enable_shared_from_this<ItemController> {
    Q_OBJECT
public:
    ItemController();

    // The item master's view.
    Rx<QString> selectedCategoryId;
    Rx<int> categoryScroll{0};
    Rx<int> itemScroll{0};
    Rx<int> formScroll{0};
    Rx<int> costBy{0};  // 0 dish, 1 other
    Rx<bool> isAddItem{true};
    // The menu categories, each with its `items` array, as the service sent them.
    RxList<QJsonObject> categoriesWithItems;
    // Where the load of `categoriesWithItems` stands: a failed load empties it and says why.
    ListLoad categoriesLoad;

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
    std::optional<QJsonObject> selectedCook;  // the chosen cook agency; its `id` goes as `cook`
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
    // False only after a chosen file was refused (the photo box then asks for a valid image).
    Rx<bool> isImageValid{true};
    Rx<bool> isPickingFile{false};

    // The recipe sheets.
    Rx<QString> recipeItemName;
    RxList<QJsonObject> recipeList;
    // Where the load of `recipeList` stands; a failed load leaves the list empty.
    ListLoad recipeLoad;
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
    // The recipe row the update sheet holds: a row's load empties `recipeId` first and fills it
    // only once the row arrived, so a failed or overtaken load leaves no row to update.
    RecordLoad recipeRecord;
    // The copy sheet's source: the menu item whose recipe is copied onto the open item.
    Rx<QString> copyItemController;
    std::optional<QJsonObject> copySourceItem;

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
    // True when the item and both picker lists were read and the form was filled from them. A
    // failure of any of the three says so; the form then holds the item it held when the item
    // itself did not come, and none once it was filled in part (a screen opens the item's form
    // only on true).
    QCoro::Task<bool> getsingleitem(QString itemId, QString categoryId);
    // The item the form holds for an update: updated only once it loaded, and a load that a
    // later one overtook fills nothing more.
    RecordLoad itemRecord;
    // Whether the form holds the item `itemId` for an update; else a notice says why.
    bool mayUpdateItem(const QString &itemId) const;
    // The cook agencies for the pickers, in the service's order; empty on any failure. No busy
    // overlay.
    QCoro::Task<QList<QJsonObject>> getallcook();
    // The cook agencies; nothing when the list could not be read.
    QCoro::Task<std::optional<QList<QJsonObject>>> readCooks();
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

    // ---- the item master's writes and photo ----
    // The largest photo accepted, in bytes.
    static constexpr qint64 maxPhotoBytes = kMaxPhotoBytes;
    // The form's required picks, checked before any write: the name, the menu category (the
    // strip's choice on add, the picker's on update) and the cook. Shows the notice and returns
    // false when one is missing.
    bool checkRequired(bool adding) const;
    // The form as a new item of the chosen category; the form is emptied on success.
    QCoro::Task<bool> addItemwindows();
    QCoro::Task<bool> updateitemwindows(QString itemId);
    // Takes a picture file as the form's photo: refused above the size limit (the path then
    // stays). The item form crops a chosen picture first (takePhoto).
    void itemImagemobilewindows(const QString &chosenFile);

    // ---- recipe operations ----
    // How a write of a recipe ended: `refused` when the service turned it away (told in its
    // words; the sheet stays open with the row), `alreadyHasRecipe` when a copy found rows on
    // the item already (the copy sheet closes).
    enum class RecipeOutcome { done, refused, alreadyHasRecipe, failed };
    QCoro::Task<> getallrecipe(QString itemcode = QString());
    QCoro::Task<RecipeOutcome> addrecipe(QString itemId);
    QCoro::Task<bool> getsinglerecipe(QString rowId);
    QCoro::Task<RecipeOutcome> updaterecipe(QString itemId);
    QCoro::Task<bool> deleterecipe(QString rowId, int rowIndex);
    // Copies the recipe of `copySourceItem` onto `itemId`; nothing is sent without a source.
    QCoro::Task<RecipeOutcome> copyrecipe(QString itemId);
    void removeUnit(int rowIndex);
    void clearRecipe();
    // The pick lists (empty on any failure; no overlay, no dialog).
    QCoro::Task<QList<QJsonObject>> getallunit();
    QCoro::Task<QList<QJsonObject>> getallgCategory();
    // The grocery items of the category chosen in the add/update sheet (or the copy sheet).
    QCoro::Task<QList<QJsonObject>> getcategorieswithgitems();
    // The grocery lists of the recipe sheet's pickers; nothing when the list could not be read.
    QCoro::Task<std::optional<QList<QJsonObject>>> readCategoryGItems();
    QCoro::Task<std::optional<QList<QJsonObject>>> readGCategories();
    QCoro::Task<std::optional<QList<QJsonObject>>> readUnits();
    // The multipart body of a recipe row's add (`update` false) or update; nullopt when the
    // quantity is not a number.
    std::optional<MultipartForm> recipeForm(const QString &itemId, bool update) const;
    // A typed quantity as the service receives it: the shortest decimal that reads back to the
    // same number, ".0" on whole numbers ("5" -> "5.0", "2.50" -> "2.5", "0.25" -> "0.25");
    // nullopt when the text is not a number.
    static std::optional<QString> quantityText(const QString &typed);

    // The switches and the numbers they send, changed together.
    void setWithMaterial(bool on);
    void setItemEnabled(bool on);
    void setDefaultAdd(bool on);

private:
    // Ends the item load `load`, while it is the current one, as failed (`filled`: the form
    // was filled in part) or abandoned, and says so. False.
    bool failItemLoad(RecordLoad::Ticket load, bool filled);
    // The multipart body of an add (`adding`) or an update with the values `given` to the form.
    MultipartForm itemForm(const Fields &given, bool adding) const;

    // The item form's fields: they empty the form, fill it from an item and make the bodies.
    std::shared_ptr<const FormBinder> m_form;
    // The photo field's crop until its upload has its answer.
    CroppedPicture m_crop;
    // The item whose recipe `recipeList` is for.
    QString m_recipeItem;
};

}  // namespace zestiva
