/*
 * Maps an event's menu and its answer to and from JSON by field tables; unset `items` or
 * `menulist` are left out when writing, other unset members become null.
 */
#include "model/menu_list_model.h"

namespace zestiva {

ZESTIVA_RECORD_TABLE(Menulist, field("catid", &Menulist::catid), field("cat_eng", &Menulist::cat_eng),
                     field("cat_hin", &Menulist::cat_hin), field("cat_oth", &Menulist::cat_oth),
                     field("items", &Menulist::items).omitWhenNull())

ZESTIVA_RECORD_TABLE(MenuListModel, field("menulist", &MenuListModel::menulist).omitWhenNull(),
                     field("status", &MenuListModel::status), field("message", &MenuListModel::message, lenient))

}  // namespace zestiva
