/*
 * Lists the keys of a menu item once, in the order toJson writes them, and ties each to the member
 * that fromJson fills.
 */
#include "model/items.h"

namespace zestiva {

// `id` and `itemid` stand in for each other: {"itemid": 7} gives 7 for both, and toJson then
// writes both keys. When both are sent, each keeps its own value. No field is omitted when null,
// so an unset member is still written, as null.
ZESTIVA_RECORD_TABLE(Items, field("id", &Items::id).orKey("itemid"), field("itemid", &Items::itemid).orKey("id"),
                     field("name_eng", &Items::name_eng), field("name_hin", &Items::name_hin),
                     field("name_oth", &Items::name_oth), field("ing_eng", &Items::ing_eng),
                     field("ing_hin", &Items::ing_hin), field("ing_oth", &Items::ing_oth),
                     field("image", &Items::image), field("price", &Items::price), field("category", &Items::category),
                     field("cook", &Items::cook), field("cook_eng", &Items::cook_eng),
                     field("cook_hin", &Items::cook_hin), field("cook_oth", &Items::cook_oth),
                     field("withmaterial", &Items::withmaterial), field("default_cook", &Items::default_cook),
                     field("defaultadd", &Items::defaultadd), field("isdisable", &Items::isdisable),
                     field("created_at", &Items::created_at), field("created_by", &Items::created_by),
                     field("updated_at", &Items::updated_at), field("updated_by", &Items::updated_by),
                     field("menuid", &Items::menuid), field("onoroff", &Items::onoroff),
                     field("with_eng", &Items::with_eng), field("with_hin", &Items::with_hin),
                     field("with_oth", &Items::with_oth), field("in_menulist", &Items::in_menulist))

}  // namespace zestiva
