#pragma once
// An event's menu: one entry per menu category with its items, and the answer that lists them.

#include "model/items.h"

namespace zestiva {

struct Menulist {
    std::optional<qint64> catid;
    std::optional<QString> cat_eng;
    std::optional<QString> cat_hin;
    std::optional<QString> cat_oth;
    std::optional<QList<ItemsRef>> items;  // none (not empty) when the answer has no list

    bool operator==(const Menulist &) const = default;
    ZESTIVA_RECORD(Menulist)
};

struct MenuListModel {
    std::optional<QList<Menulist>> menulist;
    std::optional<bool> status;
    std::optional<QString> message;

    ZESTIVA_RECORD(MenuListModel)
};

}  // namespace zestiva
