#pragma once
// The unit master (`UnitController`: list, add, update, load one, delete, enable or disable a row,
// and the narrow list's search): the shared master controller with its own addresses, keys,
// messages and form rows.
#include "controllers/masters/master_controller.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>
#include <memory>

namespace zestiva {

class UnitController : public MasterController {
    Q_OBJECT
public:
    UnitController();

    Rx<bool> &isAddUnit = isAdd;
    TextController &unitSearch = query;
    RxList<QJsonObject> &unitList = rows;
    RxList<QJsonObject> &allUnitList = allRows;
    Rx<QString> &loadedId = editId;

    QCoro::Task<bool> getallunit() { return getAll(); }
    QCoro::Task<bool> addunit() { return add(); }
    QCoro::Task<bool> updateunit(QString id) { return update(std::move(id)); }
    QCoro::Task<bool> getsingleunit(QString id) { return edit(std::move(id)); }
    QCoro::Task<bool> deleteunit(QString id, int index) { return remove(std::move(id), index); }
    QCoro::Task<bool> updateunitstatus(QString id, int value, int index) {
        return setStatus(std::move(id), value, index);
    }
    // Drops the shown row at `index` when it lies inside the list.
    void removeRow(int index);
    void setEnabled(bool on) { setEnabledState(on); }
};

std::shared_ptr<UnitController> unitController();

}  // namespace zestiva
