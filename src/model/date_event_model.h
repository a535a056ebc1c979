#pragma once
// The customer events of one day, as the calendar lists show them.

#include "model/record.h"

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
    std::optional<Amount> booked_dish;
    std::optional<Amount> final_dish;
    std::optional<Amount> rate;
    std::optional<qint64> menu_confirm;  // 1 when the menu is confirmed
    std::optional<qint64> event_confirm;  // 1 when the event is confirmed
    std::optional<QString> venue;

    ZESTIVA_RECORD(dateEvent)
};

// The answer of the events-of-a-day request.
using dateEventModel = ListAnswer<dateEvent>;

}  // namespace zestiva
