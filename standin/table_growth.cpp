#include "table_growth.h"

#include <cstring>

namespace standin {

// A row of the menu's change log is about 1.5 KB in the answer with the item's three names at their
// limits (and about 400 bytes as the application's screens usually fill them), under 4 KB with
// their texts counted twice over for escapes: 4,000 rows, more than five times the dishes a menu
// holds, answer under 16 MiB (kMostReadBytes of list_mosts.h). A user keeps 1,000 sign-ins (a row
// of about 150 bytes each, read by no list): a user signing in more often than that, from however
// many places, ends their oldest sign-in first, while one session that stays open for weeks beside
// a few hundred other sign-ins of the same user keeps working.
const QList<NewestKept> &newestKept() {
    static const QList<NewestKept> table{
        {"eventlog", "eventid", 4000, "changes of the event's menu", "additemsinmenu", "geteventlogs", "eventid"},
        {"tokens", "user_id", 1000, "sign-ins of the user", "login", nullptr, nullptr},
    };
    return table;
}

const NewestKept &newestKeptOf(const char *table) {
    for (const NewestKept &n : newestKept())
        if (std::strcmp(n.table, table) == 0)
            return n;
    qFatal("no most of newest rows is declared for the table %s", table);
}

const QList<TableHeld> &tablesHeld() {
    static const QList<TableHeld> table{
        // A grocery list holds one row per event of its customer (200 at most), and one share
        // per event and grocery category.
        {"glistevent", Held::OnePerPair},
        {"glistcat", Held::OnePerPair},
        // One row per event and manager (the users' most bounds the managers).
        {"eventmanager", Held::OnePerPair},
        // A set menu holds one row per menu category: its writes refuse a second.
        {"package_row", Held::OnePerPair},
        // The account's settings, and the feature areas whose sample data is written.
        {"account_setting", Held::Account},
        {"seeded", Held::Account},
        // The masters that only the stand-in's own tests install.
        {"test_note", Held::Account},
        {"test_record", Held::Account},
    };
    return table;
}

const QList<ReplaceWrite> &replaceWrites() {
    static const QList<ReplaceWrite> table{
        // Whole lists.
        {"savegroceryitem", "glistitem", "glistid"},
        {"updatecustomerevents", "glistcat", "glistid"},
        {"updatecustomerevents", "glistevent", "glistid"},
        {"insertupdatelabour", "eventlabour", "eventid"},
        {"additemsinmenu", "eventmenu", "eventid"},
        {"updatecooklist", "eventmenu", "eventid"},
        {"updateeventlist", "eventmanager", "eventid"},
        {"updateSubPackage_name", "package_name_row", "packageid"},
        {"updateSubPackage", "package_row", "packageid"},
        // A package's own fields, changed in place (its rows come with their own writes).
        {"updatepackage", "package", nullptr},
        {"updatepackage_name", "package_name", nullptr},
        // A new order of a master: each record's place changes in place.
        {"reorder_category", "category", nullptr},
        {"reorder_cook", "cook", nullptr},
        {"reorder_event", "event", nullptr},
        {"reorder_gcategory", "gcategory", nullptr},
        {"reorder_labour", "labour", nullptr},
    };
    return table;
}

const QList<const char *> &tablesWithoutDeletedRows() {
    static const QList<const char *> table{"glistitem",    "glistcat", "glistevent",  "eventmenu",       "eventlabour",
                                           "eventmanager", "recipe",   "package_row", "package_name_row"};
    return table;
}

}  // namespace standin
