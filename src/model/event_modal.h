#pragma once
// One choice of event name on the event form.

#include "model/record.h"

namespace zestiva {

struct AllEvent {
    QJsonValue id;  // as sent (a whole number, matched against an event's `event`)
    std::optional<QString> name_eng;
    std::optional<QString> name_hin;
    std::optional<QString> name_oth;

    bool operator==(const AllEvent &) const = default;
    ZESTIVA_RECORD(AllEvent)
};

}  // namespace zestiva
