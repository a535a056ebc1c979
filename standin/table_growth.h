#pragma once
// What holds each table that the service's writes grow, beside the lists of listMosts()
// (field_limits.h): every table of the store is named once, here or there, and the stand-in does
// not start when one is missing (prepareTableGrowth of list_mosts.h). Three more kinds of holding:
// - a log keeps its newest rows: the write that adds a row removes the oldest rows of the same
//   parent past its most (the changes of an event's menu, a user's sign-ins);
// - a write that replaces a parent's list, or a part of it, with what it sends changes the rows
//   it keeps in place and removes the others, so the hundredth save of the same list leaves as
//   many rows as the second, and costs what it does;
// - the rows that a delete takes out of such a list are removed, not marked: no read looks at
//   them, and marked rows would pile up with every add and delete.
// Kept free of the service's other parts, so that tests can read the same tables.

#include <QList>
#include <QString>

namespace standin {

// A table that keeps the newest `most` rows of each parent (by id; the newest has the highest).
struct NewestKept {
    const char *table;
    const char *parentColumn;
    int most;
    const char *what;  // "changes of the event's menu"
    const char *write;  // the operation that adds a row ("login" for a sign-in)
    const char *read;  // the read that answers a parent's rows (nullptr: none)
    const char *readKey;  // its body key naming the parent
};

const QList<NewestKept> &newestKept();
// The entry of `table`; a table missing from newestKept() stops the program.
const NewestKept &newestKeptOf(const char *table);

// How the size of a table that listMosts() and newestKept() do not name is held.
enum class Held {
    // One live row per pair of records whose own lists are held (a grocery list's row of an
    // event, the share of a category an event takes in a list, a manager of an event); the rows
    // a write takes away are removed.
    OnePerPair,
    // The account's own rows, one per setting or per feature area.
    Account,
};

struct TableHeld {
    const char *table;
    Held held;
};

const QList<TableHeld> &tablesHeld();

// A write that replaces a list of `table` under the parent its body names (a whole list, or
// the parts of it the body sends), or that moves or changes records in place.
struct ReplaceWrite {
    const char *operation;
    const char *table;
    const char *parentColumn;  // nullptr: one list for the account
};

const QList<ReplaceWrite> &replaceWrites();

// The tables whose deleted records are removed rather than marked (deleted_at): their rows are
// parts of a list that no read looks at once they are taken out.
const QList<const char *> &tablesWithoutDeletedRows();

}  // namespace standin
