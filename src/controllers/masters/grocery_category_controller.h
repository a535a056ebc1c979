#pragma once
// The grocery-category master (`GroceryCategorycontroller`, the shared master controller: list,
// search, order, enable, add, update, delete). It holds the service's maps as they come; writes
// carry the acting user as `userid`.
#include "controllers/masters/master_controller.h"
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

// A write of either grocery master: "Please try again" when the service refuses, "Some detail
// method wrong" when the answer can't be read; a failure of the client shows nothing.
MasterOperation groceryWrite(const QString &address);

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
    void afterAdd(const RoutePlace &sentFrom) override;
};

std::shared_ptr<GroceryCategorycontroller> groceryCategorycontroller();

}  // namespace zestiva
