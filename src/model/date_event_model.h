#pragma once
// The customer events of one day, as the calendar lists show them.

#include "model/json_reader.h"
#include "services/http_types.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace zestiva {

// One customer event of the chosen day.
struct dateEvent {
    std::optional<qint64> id;
    std::optional<qint64> customerid;
    std::optional<QString> customer_name_eng;
    std::optional<QString> customer_name_hin;
    std::optional<QString> customer_name_oth;
    std::optional<qint64> event_id;
    std::optional<QString> event_name_eng;
    std::optional<QString> event_name_hin;
    std::optional<QString> event_name_oth;
    std::optional<QString> event_date;  // "yyyy-MM-dd"
    std::optional<QString> event_time;  // "HH:mm:ss"
    std::optional<qint64> booked_dish;
    std::optional<qint64> final_dish;
    std::optional<qint64> rate;
    std::optional<qint64> menu_confirm;   // 1 when the menu is confirmed
    std::optional<qint64> event_confirm;  // 1 when the event is confirmed
    std::optional<QString> venue;

    // Throws JsonReadError when a value has the wrong kind.
    static dateEvent fromJson(const QJsonObject &json);
    // The same keys in the same order; no value is written as null.
    Fields toJson() const;
};

// The answer of the events-of-a-day request.
using dateEventModel = ListAnswer<dateEvent>;

}  // namespace zestiva
