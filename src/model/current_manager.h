#pragma once
// One manager entry of an event: every value keeps the kind the service sent.

#include "model/record.h"

namespace zestiva {

struct CurrentManager {
    QJsonValue id;  // the saved assignment's id; above 0 only for a saved one
    QJsonValue cusid;
    QJsonValue evtid;
    QJsonValue manid;  // the manager's user id
    QJsonValue name;
    QJsonValue ischecked;  // 1 assigned to the event, 0 not

    bool operator==(const CurrentManager &) const = default;
    ZESTIVA_RECORD(CurrentManager)
};

}  // namespace zestiva
