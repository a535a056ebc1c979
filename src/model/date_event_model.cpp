/*
 * Maps one customer event of the day view to `dateEvent`; the list around the events is handled by
 * `ListAnswer` in the header.
 */
#include "model/date_event_model.h"

namespace zestiva {

// The strings are the service's own spelling, `customerid` without an underscore but `event_id`
// with one, so renaming a member must not change its key. Each member is optional, so a missing
// confirmation flag is not the same as 0.
ZESTIVA_RECORD_TABLE(dateEvent, field("id", &dateEvent::id), field("customerid", &dateEvent::customerid),
                     field("customer_name_eng", &dateEvent::customer_name_eng),
                     field("customer_name_hin", &dateEvent::customer_name_hin),
                     field("customer_name_oth", &dateEvent::customer_name_oth), field("event_id", &dateEvent::event_id),
                     field("event_name_eng", &dateEvent::event_name_eng),
                     field("event_name_hin", &dateEvent::event_name_hin),
                     field("event_name_oth", &dateEvent::event_name_oth), field("event_date", &dateEvent::event_date),
                     field("event_time", &dateEvent::event_time), field("booked_dish", &dateEvent::booked_dish),
                     field("final_dish", &dateEvent::final_dish), field("rate", &dateEvent::rate),
                     field("menu_confirm", &dateEvent::menu_confirm), field("event_confirm", &dateEvent::event_confirm),
                     field("venue", &dateEvent::venue))

}  // namespace zestiva
