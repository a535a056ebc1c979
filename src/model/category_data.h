#pragma once
// `categoryData`: a menu category as the pickers receive it (the entries of the `category` list
// of `getallcategory`): the category's own keys and the names of who created, updated and deleted
// it. Every field is read leniently (a number or a text), so one odd entry does not fail the list.

#include "model/record.h"
#include "base/json_reader.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace zestiva {

struct categoryData {
    std::optional<qint64> id;
    std::optional<QString> cat_eng;
    std::optional<QString> cat_hin;
    std::optional<QString> cat_oth;
    std::optional<QString> cat_photo;
    std::optional<QString> eng_details;
    std::optional<QString> hin_details;
    std::optional<QString> oth_details;
    std::optional<QString> slot1;
    std::optional<QString> slot2;
    std::optional<QString> slot3;
    std::optional<qint64> sort;
    std::optional<qint64> isdisable;
    std::optional<QString> created_at;
    std::optional<QString> created_by;
    std::optional<QString> updated_at;
    std::optional<QString> updated_by;
    std::optional<QString> deleted_at;
    std::optional<QString> deleted_by;
    std::optional<QString> created_by_name;
    std::optional<QString> updated_by_name;
    std::optional<QString> deleted_by_name;
    ZESTIVA_RECORD(categoryData)

    // The id as the package rows send it (`menuid`); "" when the entry has none.
    QString idText() const { return json::idText(id); }
    // The name the interface language shows ("N/A" when missing).
    QString displayName() const;
};

// The `category` list of an answer, entry by entry; an entry that is not an object is skipped.
QList<categoryData> categoryListOf(const QJsonObject &answer);

}  // namespace zestiva
