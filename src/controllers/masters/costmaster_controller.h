#pragma once

#include "controllers/masters/master_controller.h"

#include <QList>
#include <QStringList>

namespace zestiva {

// Cost heads: extra costs of an event, kept by the service in the shape of menu categories.
class Costmastercontroller : public MasterController {
    Q_OBJECT
public:
    Costmastercontroller();
    // The details of the record being edited (no field shows them) and three empty slots.
    TextController engDetails, hinDetails, othDetails, slot1, slot2, slot3;

    RxList<QJsonObject> &costList = rows;
    RxList<QJsonObject> &allCosts = allRows;
    TextController &catEng = nameEng;
    TextController &catHin = nameHin;
    TextController &catOth = nameOth;

    QCoro::Task<bool> getallcostmaster() { return getAll(); }
    QCoro::Task<bool> addcostmaster() { return add(); }
    QCoro::Task<bool> updatecostmaster(QString id) { return update(std::move(id)); }
    QCoro::Task<bool> getsinglecostmaster(QString id) { return edit(std::move(id)); }
    QCoro::Task<bool> deletecostmaster(QString id, int index) { return remove(std::move(id), index); }
    QCoro::Task<bool> updatecostmasterstatus(QString id, int state, int index) {
        return setStatus(std::move(id), state, index);
    }
};

}  // namespace zestiva
