#pragma once
// The two grocery masters: the grocery categories (`GroceryCategorycontroller`, the shared master
// controller: list, search, order, enable, add, update, delete) and the grocery items under their categories
// (`GroceryItemcontroller`: with a unit of the unit master and a price). Both hold the service's
// maps as they come; writes carry the acting user as `userid`.

#include "controllers/master_controller.h"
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

class GroceryCategorycontroller : public MasterController {
    Q_OBJECT
public:
    GroceryCategorycontroller();

    RxList<QJsonObject> &categoryList = rows;
    RxList<QJsonObject> &allCategoryList = allRows;
    TextController &searchText = query;
    Rx<bool> &isAddMode = isAdd;

    QCoro::Task<bool> getallgcategory() { return getAll(); }
    QCoro::Task<bool> getsinglegcategory(QString id) { return edit(std::move(id)); }
    QCoro::Task<bool> addgcategory() { return add(); }
    QCoro::Task<bool> updategcategory(QString id) { return update(std::move(id)); }
    QCoro::Task<bool> deletegcategory(QString id, int index) { return remove(std::move(id), index); }
    QCoro::Task<bool> updategcategorystatus(QString id, QString value, int index) {
        return setStatus(std::move(id), value.toInt(), index);
    }
    // Removes the row from the shown list and from the search copy.
    void removeCategory(int index);

protected:
    void afterAdd() override;
};

// A unit of the unit master as the item form picks it.
struct GunitData {
    qint64 id = 0;
    QString unit_eng, unit_hin, unit_oth;
    static GunitData fromJson(const QJsonObject &o);
    QString shownName() const;
};

class GroceryItemcontroller : public Controller, public std::enable_shared_from_this<GroceryItemcontroller> {
    Q_OBJECT
public:
    RxList<QJsonObject> categoryList;
    RxList<QJsonObject> allCategoryList;
    Rx<bool> isAddMode{true};
    Rx<QString> categoryName;
    TextController nameEng;
    TextController nameHin;
    TextController nameOth;
    TextController priceText;
    Rx<bool> isEnabled{true};
    TextController unitText;
    std::optional<GunitData> selectedUnit;

    void onInit() override;
    QCoro::Task<> getcategorieswithgitems(bool isRefresh = false);
    void onRefresh();
    QCoro::Task<QList<GunitData>> getallunit();
    QCoro::Task<> getsinglegitem(QString id);
    QCoro::Task<bool> addgitem(QString categoryId);
    QCoro::Task<bool> updategitem(QString itemId, QString categoryId);
    QCoro::Task<> deletegitem(QString itemId);
    QCoro::Task<> updategitemstatus(QString value, int categoryIndex, QString itemId);
    void clear();
    // Picks a unit: its name goes into the field.
    void pickUnit(const GunitData &unit);
    // Why the form can't be sent (a notice key), or empty. The unit text must be the name of
    // the picked unit, and that unit must still be a live unit; a category must be chosen.
    QCoro::Task<QString> checkForm(QString categoryId);

private:
    Fields itemBody(const QString &categoryId) const;
};

std::shared_ptr<GroceryCategorycontroller> groceryCategorycontroller();
std::shared_ptr<GroceryItemcontroller> groceryItemcontroller();

}  // namespace zestiva
