#pragma once
// One menu item, as the event menu, the menu editor's categories and the item screens carry it.

#include "model/record.h"

namespace zestiva {

struct Items {
    std::optional<qint64> id;  // `itemid` when the answer gives only that
    std::optional<qint64> itemid;  // `id` when the answer gives only that
    std::optional<QString> name_eng;
    std::optional<QString> name_hin;
    std::optional<QString> name_oth;
    std::optional<QString> ing_eng;
    std::optional<QString> ing_hin;
    std::optional<QString> ing_oth;
    std::optional<QString> image;  // relative to the picture base address
    std::optional<Amount> price;
    std::optional<qint64> category;
    QJsonValue cook;  // the cook agency assigned in an event menu, as sent
    QJsonValue cook_eng;
    QJsonValue cook_hin;
    QJsonValue cook_oth;
    QJsonValue withmaterial;
    std::optional<qint64> default_cook;
    std::optional<qint64> defaultadd;
    std::optional<qint64> isdisable;  // 1 enabled, 0 disabled
    std::optional<QString> created_at;
    std::optional<qint64> created_by;
    std::optional<QString> updated_at;
    std::optional<qint64> updated_by;
    std::optional<qint64> menuid;
    QJsonValue onoroff;  // in an event menu: 1 saved, 0 added and not yet submitted
    std::optional<QString> with_eng;
    std::optional<QString> with_hin;
    std::optional<QString> with_oth;
    std::optional<qint64> in_menulist;  // in the menu editor: 1 when the item is in the menu

    bool operator==(const Items &) const = default;
    ZESTIVA_RECORD(Items)
};

// The lists of the menu editor and of the event menu share their items: a change made through
// one list shows through the others.
using ItemsRef = std::shared_ptr<Items>;

}  // namespace zestiva
