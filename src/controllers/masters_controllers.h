#pragma once
// The controllers of the four small masters, each the shared master controller with its own
// addresses, keys and form rows.

#include "controllers/master_controller.h"

#include <QList>
#include <QStringList>

namespace zestiva {

// Cook agencies: names, a contact number and the agency's working language ("0" English, "1"
// Hindi, "2" the account's third language).
class cookEgencyController : public MasterController {
    Q_OBJECT
public:
    cookEgencyController();
    // "English", "हिंदी" and the stored third-language name.
    QStringList languages;
    Rx<QString> languageName{QStringLiteral("English")};
    Rx<int> languageIndex{0};
    // Another subsystem's event cook list shows a spinner while it is set.
    Rx<bool> isLoading{false};

    RxList<QJsonObject> &cookList = rows;

    QCoro::Task<bool> getallcook() { return getAll(); }
    QCoro::Task<bool> addCook() { return add(); }
    QCoro::Task<bool> updateCook(QString id) { return update(std::move(id)); }
    QCoro::Task<bool> fetchSingalCook(QString id) { return edit(std::move(id)); }
    QCoro::Task<bool> deleteCook(QString id, int index) { return remove(std::move(id), index); }
    QCoro::Task<bool> updatecookstatus(QString id, int state, int index) { return setStatus(std::move(id), state, index); }
    // Drops the row at `index` when it lies inside the list.
    void removeCook(int index);

    void setSelected(const QString &name);
    // "English", "हिंदी", the third-language name or "No Language" for a row's `language`.
    QString languageOf(const QJsonObject &row) const;

signals:
    // The list pane jumps to this scroll offset (after an update has reloaded the list).
    void scrollRequested(int offset);

protected:
    void afterClear() override;
    void afterFill(const QJsonObject &record) override;
    void afterUpdate() override;
    void afterRemove() override;
};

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
    void afterAdd() override;
};

// Event names: the kinds of functions a customer's event takes.
class EventController : public MasterController {
    Q_OBJECT
public:
    EventController();

    RxList<QJsonObject> &eventList = rows;
    RxList<QJsonObject> &allEvents = allRows;
    TextController searchText;

    QCoro::Task<bool> getallevent() { return getAll(); }
    QCoro::Task<bool> addEvent() { return add(); }
    // The row is found again by its id when the answer comes (`index` is where it was drawn).
    QCoro::Task<bool> updateEvent(QString id, int index) {
        Q_UNUSED(index)
        return update(std::move(id));
    }
    QCoro::Task<bool> fetchSingalevent(QString id) { return edit(std::move(id)); }
    QCoro::Task<bool> deleteEvent(QString id, int index) { return remove(std::move(id), index); }
    QCoro::Task<bool> updateeventstatus(QString id, int state, int index) { return setStatus(std::move(id), state, index); }

protected:
    // The updated row shows the names as typed until the reload brings the service's record.
    void updated(const QString &id) override;
    // The form empties after an update and stays on the same record.
    void afterUpdate() override { clear(); }
};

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
