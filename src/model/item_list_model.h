#pragma once
// Menu categories with their items (the menu editor's picker), and the answer that lists them.

#include "model/items.h"

namespace zestiva {

struct Categorytwo {
    std::optional<qint64> id;
    std::optional<QString> cat_eng;
    std::optional<QString> cat_hin;
    std::optional<QString> cat_oth;
    std::optional<QString> cat_photo;  // relative to the picture base address
    std::optional<QString> eng_details;
    std::optional<QString> hin_details;
    std::optional<QString> oth_details;
    std::optional<qint64> isdisable;  // 1 enabled, 0 disabled
    std::optional<QString> created_at;
    std::optional<qint64> created_by;
    std::optional<QString> updated_at;
    std::optional<qint64> updated_by;
    std::optional<QList<ItemsRef>> items;  // none (not empty) when the answer has no list

    // The same category holding `list` (that list, whose items are shared) as its items.
    Categorytwo copyWith(QList<ItemsRef> list) const { return zestiva::copyWith(*this, &Categorytwo::items, list); }

    bool operator==(const Categorytwo &) const = default;
    ZESTIVA_RECORD(Categorytwo)
};

struct ItemListModel {
    std::optional<QList<Categorytwo>> category;
    std::optional<bool> status;
    std::optional<QString> message;

    ZESTIVA_RECORD(ItemListModel)
};

}  // namespace zestiva
