#pragma once

#include "controllers/masters/master_controller.h"

#include <QList>
#include <QStringList>

namespace zestiva {

// One kind of hired labour: the keys of its flag and rate, the form's heading and hint.
struct LabourKind {
    const char *flagKey;
    const char *rateKey;
    const char *heading;
    const char *hint;
    int formPosition;  // place on the form (the request order differs)
};

// Labour agencies: names, a contact number and a rate for each of the ten labour kinds.
class LabourController : public MasterController {
    Q_OBJECT
public:
    LabourController();
    // The kinds in the order of the request body.
    static const QList<LabourKind> &kinds();
    // The kinds in the order of the form.
    static QList<LabourKind> formKinds();

    TextController waiterPrice, wipingPrice, mtPrice, proboysPrice, progirlsPrice, procouplePrice, localstaffPrice,
        kitchenstaffPrice, ghatiPrice, loadingPrice;
    // The kinds' flags: no screen changes them; always sent as "0".
    Rx<int> waiter, wiping, mt, proboys, progirls, procouple, localstaff, kitchenstaff, ghati, loading;

    TextController &rate(const QString &rateKey);

    RxList<QJsonObject> &labourList = rows;
    RxList<QJsonObject> &allLabourList = allRows;
    Rx<bool> &isAddLabour = isAdd;
    Rx<QString> &createdDate = createdAt;
    Rx<QString> &updatedDate = updatedAt;
    // The search text of the narrow list.
    TextController labourSearch;

    QCoro::Task<bool> getalllabour() { return getAll(); }
    QCoro::Task<bool> addLabour() { return add(); }
    QCoro::Task<bool> updateLabour(QString id) { return update(std::move(id)); }
    QCoro::Task<bool> fetchSingallabour(QString id) { return edit(std::move(id)); }
    QCoro::Task<bool> deleteLabour(QString id, int index) { return remove(std::move(id), index); }
    QCoro::Task<bool> updatelabourstatus(QString id, bool enabled, int index) {
        return setStatus(std::move(id), enabled ? 1 : 0, index);
    }

protected:
    void afterAdd(const RoutePlace &sentFrom) override;
};

}  // namespace zestiva
