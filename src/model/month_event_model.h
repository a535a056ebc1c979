#pragma once
// The month summary of the dashboard calendars: one entry per day that has events.

#include "model/record.h"

namespace zestiva {

// One day of the month summary.
struct monthEvent {
    std::optional<QString> event_date;  // "yyyy-MM-dd"
    std::optional<qint64> total_events;
    std::optional<QString> confirm_menu;  // the service's count, as text
    std::optional<QString> not_confirm;

    ZESTIVA_RECORD(monthEvent)
};

// The answer of the month-summary request.
using monthEventModel = ListAnswer<monthEvent>;

}  // namespace zestiva
