#pragma once
// `EventlogsController`: the change log of one event's menu (which item was added or removed, by
// whom and when). The event page registers one for all of its cards; a load for another event
// empties the log first, and an answer for an event that is no longer shown is dropped. Loads
// report nothing to the user.

#include "platform/list_load.h"
#include "platform/registry.h"
#include "platform/rx.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <memory>

namespace zestiva {

class EventlogsController : public Controller, public std::enable_shared_from_this<EventlogsController> {
    Q_OBJECT
public:
    // The log entries in the service's order (the first at the top).
    RxList<QJsonObject> logs;
    // Where the load of `logs` stands: a failed load empties it and says why.
    ListLoad logsLoad;

    QCoro::Task<> geteventlogs(QString eventId);

    const QString &eventId() const { return m_eventId; }

    // The entry's item name in the interface language: Hindi for "hi", the account's third
    // language when the interface's language code is the stored "lancode", else English; "N/A"
    // when that name is missing.
    static QString itemName(const QJsonObject &entry);
    // `log_time` as "dd-MM-yyyy . h:mm AM"; "N/A" when missing or not a date.
    static QString whenText(const QJsonValue &logTime);
    // The row's colour: an entry whose `action` is "created" shows green, every other one red.
    static bool isCreated(const QJsonObject &entry);

private:
    QString m_eventId;
};

}  // namespace zestiva
