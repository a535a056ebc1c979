/*
 * Ties each JSON key of a category, and of the answer listing the categories, to a member, so that
 * reading and writing both work from one table per record.
 */
#include "model/item_list_model.h"

namespace zestiva {

// Reads are strict except for `message`, where a number such as 12 becomes "12". An unset `items`
// leaves its key out of toJson, while an empty list is written as [].
ZESTIVA_RECORD_TABLE(Categorytwo, field("id", &Categorytwo::id), field("cat_eng", &Categorytwo::cat_eng),
                     field("cat_hin", &Categorytwo::cat_hin), field("cat_oth", &Categorytwo::cat_oth),
                     field("cat_photo", &Categorytwo::cat_photo), field("eng_details", &Categorytwo::eng_details),
                     field("hin_details", &Categorytwo::hin_details), field("oth_details", &Categorytwo::oth_details),
                     field("isdisable", &Categorytwo::isdisable), field("created_at", &Categorytwo::created_at),
                     field("created_by", &Categorytwo::created_by), field("updated_at", &Categorytwo::updated_at),
                     field("updated_by", &Categorytwo::updated_by), field("items", &Categorytwo::items).omitWhenNull())

ZESTIVA_RECORD_TABLE(ItemListModel, field("category", &ItemListModel::category).omitWhenNull(),
                     field("status", &ItemListModel::status), field("message", &ItemListModel::message, lenient))

}  // namespace zestiva
