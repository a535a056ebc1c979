/*
 * Turns the "category" array of a JSON answer into records, through a table that pairs JSON keys
 * with members, and picks the name to show for a record.
 */
#include "model/category_data.h"

#include "utils/name_by_language.h"

#include <QJsonArray>

namespace zestiva {

// The quoted strings are the JSON keys: renaming a member leaves them as they are, and a new
// member needs its own entry to take part.
ZESTIVA_RECORD_TABLE(
    categoryData, field("id", &categoryData::id, lenient), field("cat_eng", &categoryData::cat_eng, lenient),
    field("cat_hin", &categoryData::cat_hin, lenient), field("cat_oth", &categoryData::cat_oth, lenient),
    field("cat_photo", &categoryData::cat_photo, lenient), field("eng_details", &categoryData::eng_details, lenient),
    field("hin_details", &categoryData::hin_details, lenient),
    field("oth_details", &categoryData::oth_details, lenient), field("slot1", &categoryData::slot1, lenient),
    field("slot2", &categoryData::slot2, lenient), field("slot3", &categoryData::slot3, lenient),
    field("sort", &categoryData::sort, lenient), field("isdisable", &categoryData::isdisable, lenient),
    field("created_at", &categoryData::created_at, lenient), field("created_by", &categoryData::created_by, lenient),
    field("updated_at", &categoryData::updated_at, lenient), field("updated_by", &categoryData::updated_by, lenient),
    field("deleted_at", &categoryData::deleted_at, lenient), field("deleted_by", &categoryData::deleted_by, lenient),
    field("created_by_name", &categoryData::created_by_name, lenient),
    field("updated_by_name", &categoryData::updated_by_name, lenient),
    field("deleted_by_name", &categoryData::deleted_by_name, lenient))

QString categoryData::displayName() const {
    // "N/A" appears only when no name comes back at all; an empty name that does come back is
    // shown empty.
    return nameByLanguage(cat_eng, cat_hin, cat_oth).value_or(QStringLiteral("N/A"));
}

QList<categoryData> categoryListOf(const QJsonObject &answer) {
    QList<categoryData> out;
    // A missing key or a value that is no array reads as an empty array, so the caller gets an
    // empty list, not an error.
    for (const QJsonValue &v : answer.value(QStringLiteral("category")).toArray()) {
        // Other elements are dropped, so positions can shift: object, null, object gives two
        // records, the second from array index 2.
        if (v.isObject())
            out.append(categoryData::fromJson(v.toObject()));
    }
    return out;
}

}  // namespace zestiva
