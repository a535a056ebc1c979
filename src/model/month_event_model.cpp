/*
 * Maps one day of the month summary to and from JSON, with every key read strictly.
 */
#include "model/month_event_model.h"

namespace zestiva {

ZESTIVA_RECORD_TABLE(monthEvent, field("event_date", &monthEvent::event_date),
                     field("total_events", &monthEvent::total_events), field("confirm_menu", &monthEvent::confirm_menu),
                     field("not_confirm", &monthEvent::not_confirm))

}  // namespace zestiva
