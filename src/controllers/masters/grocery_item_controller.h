#pragma once
// The grocery items under their categories (`GroceryItemcontroller`: with a unit of the unit
// master and a price). It holds the service's maps as they come; writes carry the acting user as
// `userid`.
#include "controllers/masters/grocery_category_controller.h"
#include "platform/registry.h"
#include "platform/rx.h"
#include "base/http_types.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace zestiva {

// A unit of the unit master as the item form picks it.
struct GunitData {
    qint64 id = 0;
    QString unit_eng, unit_hin, unit_oth;
    static GunitData fromJson(const QJsonObject &o);
    QString shownName() const;
};

// The grocery items, a master whose rows are the categories, each holding its `items`: a write
// names its category, and a delete or status change of an item reloads the categories.
class GroceryItemcontroller : public MasterController {
    Q_OBJECT
public:
    GroceryItemcontroller();

    RxList<QJsonObject> &categoryList = rows;
    RxList<QJsonObject> &allCategoryList = allRows;
    Rx<bool> &isAddMode = isAdd;
    Rx<QString> categoryName;
    TextController priceText;
    TextController unitText;
    std::optional<GunitData> selectedUnit;

    QCoro::Task<> getcategorieswithgitems(bool isRefresh = false);
    void onRefresh();
    QCoro::Task<QList<GunitData>> getallunit();
    // Fills the form from the item `id` once the unit list is in (the mode is the page's).
    QCoro::Task<> getsinglegitem(QString id);
    QCoro::Task<bool> addgitem(QString categoryId);
    QCoro::Task<bool> updategitem(QString itemId, QString categoryId);
    QCoro::Task<> deletegitem(QString itemId);
    QCoro::Task<> updategitemstatus(QString value, int categoryIndex, QString itemId);
    // Picks a unit: its name goes into the field.
    void pickUnit(const GunitData &unit);
    // Why the form can't be sent (a notice key), or empty. The unit text must be the name of
    // the picked unit, and that unit must still be a live unit; a category must be chosen.
    QCoro::Task<QString> checkForm(QString categoryId);

protected:
    void afterClear() override;
    // The unit list first: the item's unit is picked from it, then the names, price and state.
    QCoro::Task<> fillForm(QJsonObject item) override;
    void afterRemove() override;
    // The item inside the category at `index`, then the categories again.
    void statusChanged(const QString &id, const QString &state, int index) override;
    // The item's row lives inside a category: the reload after the delete drops it.
    void dropRow(const QString &id) override { Q_UNUSED(id) }

private:
    // The category the next add or update files the item under.
    QString m_categoryId;
};

std::shared_ptr<GroceryItemcontroller> groceryItemcontroller();

}  // namespace zestiva
