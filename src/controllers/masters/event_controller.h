#pragma once

#include "controllers/masters/master_controller.h"

#include <QList>
#include <QStringList>

namespace zestiva {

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
    QCoro::Task<bool> updateeventstatus(QString id, int state, int index) {
        return setStatus(std::move(id), state, index);
    }

protected:
    // The updated row shows the names as typed until the reload brings the service's record.
    void updated(const QString &id) override;
    // The form empties after an update and stays on the same record.
    void afterUpdate() override { clear(); }
};

}  // namespace zestiva
