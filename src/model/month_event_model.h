#pragma once
// The month summary of the dashboard calendars: one entry per day that has events.

#include "model/json_reader.h"
#include "services/http_types.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace zestiva {

// One day of the month summary.
struct monthEvent {
    std::optional<QString> event_date;    // "yyyy-MM-dd"
    std::optional<qint64> total_events;
    std::optional<QString> confirm_menu;  // the service's count, as text
    std::optional<QString> not_confirm;

    // Throws JsonReadError when a value has the wrong kind.
    static monthEvent fromJson(const QJsonObject &json);
    // The same keys in the same order; no value is written as null.
    Fields toJson() const;
};

// The answer of the month-summary request.
using monthEventModel = ListAnswer<monthEvent>;

}  // namespace zestiva
