/*
 * Ties the JSON keys of a manager entry to the members of `CurrentManager` and gives each a
 * default.
 */
#include "model/current_manager.h"

namespace zestiva {

// With these defaults an entry without `id` looks unsaved and one without `ischecked` looks
// unassigned, as both become 0.
ZESTIVA_RECORD_TABLE(CurrentManager, field("id", &CurrentManager::id).orDefault(0),
                     field("cusid", &CurrentManager::cusid).orDefault(0),
                     field("evtid", &CurrentManager::evtid).orDefault(0),
                     field("manid", &CurrentManager::manid).orDefault(0),
                     field("name", &CurrentManager::name).orDefault(QString()),
                     field("ischecked", &CurrentManager::ischecked).orDefault(0))

}  // namespace zestiva
