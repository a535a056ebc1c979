/*
 * Maps an event name choice to `AllEvent`, keeping `id` raw for later matching.
 */
#include "model/event_modal.h"

namespace zestiva {

ZESTIVA_RECORD_TABLE(AllEvent, field("id", &AllEvent::id), field("name_eng", &AllEvent::name_eng),
                     field("name_hin", &AllEvent::name_hin), field("name_oth", &AllEvent::name_oth))

}  // namespace zestiva
