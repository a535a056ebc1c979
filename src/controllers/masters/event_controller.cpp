/*
 * Binds the shared master controller to the event addresses, with names and a state as its form.
 * After an update it writes the form's values into the matching row of both the shown list and the
 * unfiltered one. The hook that empties the form must come after that, since the rows are built
 * from the form.
 */
#include "controllers/masters/event_controller.h"

#include "services/api_service.h"

namespace zestiva {

namespace {

MasterConfig eventConfig() {
    MasterConfig c;
    c.name = QStringLiteral("event");
    c.listKey = QStringLiteral("event");
    c.idKey = QStringLiteral("eventid");
    c.listUserKey = QStringLiteral("user_id");
    c.list = MasterOperation::form(ApiService::getallevent());
    c.single = MasterOperation::json(ApiService::getsingleevent());
    c.add = MasterOperation::json(ApiService::addevent());
    c.update = MasterOperation::json(ApiService::updateevent());
    c.remove = MasterOperation::json(ApiService::deleteevent());
    c.status = MasterOperation::json(ApiService::updateeventstatus());
    c.reorder = MasterOperation::json(ApiService::reorder_event());
    c.nameProblem = QStringLiteral("Please Enter Event Name");
    c.listRefusal = QStringLiteral("Failed to fetch events");
    c.listFailureKindLine = true;
    return c;
}

}  // namespace

EventController::EventController() : MasterController(eventConfig()) {
    bindNames();
    bindStatus();
}

void EventController::updated(const QString &id) {
    // The new row holds only the three names, the state and the id, so other keys of the old row
    // are gone until the list is loaded again.
    QJsonObject row;
    row.insert(QStringLiteral("name_eng"), nameEng());
    row.insert(QStringLiteral("name_hin"), nameHin());
    row.insert(QStringLiteral("name_oth"), nameOth());
    row.insert(QStringLiteral("isdisable"), QString::number(isdisable()));
    auto replace = [&](QList<QJsonObject> &list) {
        for (QJsonObject &o : list) {
            if (json::idText(o.value(QStringLiteral("id"))) == id) {
                const QJsonValue keptId = o.value(QStringLiteral("id"));  // the id as the service sent it
                // This assignment overwrites the whole object, id included, which is why the id is
                // read before it.
                o = row;
                o.insert(QStringLiteral("id"), keptId);
            }
        }
    };
    rows.update(replace);
    allRows.update(replace);
}

}  // namespace zestiva
