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
// And every read declares how its answer is held under the most a read answers (readBounds()):
// by the mosts of the lists it answers, or by measuring before it reads.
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

// Whether `operation`, by its name, only reads (a list, a record, a report): the operations named
// get..., the dashboard and the reports.
bool isRead(const QString &operation);

// How the answer of a read is held under kMostReadBytes (list_mosts.h), declared for every read of
// the service, so that no read answers more than the application takes in one answer.
enum class ReadBound {
    // One record, or a small answer of a fixed shape (the counters, the days of one month).
    Small,
    // The rows of lists that their mosts hold (listMosts(), newestKept()): its longest answer,
    // every list full and every text at its limit, is worked out from its AnswerRows.
    Rows,
    // Measured in the store before its rows are read, and refused (422) past kMostReadBytes; its
    // AnswerRows say what it would answer if it were not.
    Measured,
    // A master that only the stand-in's own tests install; no user reaches it.
    TestsOnly,
};

// One kind of row of an answer: as many as the mosts of `lists` multiplied (times `each`, and no
// more than `page` where the read answers a page at a time), each with the texts of `texts` at
// their limits and `rowBytes` of keys, numbers, dates and fixed words.
struct AnswerRows {
    // A list of listMosts() or newestKept() by its table and parent column, "eventmenu.eventid",
    // or by its table alone for a list of the account ("item").
    QList<const char *> lists;
    // Texts of fieldLimits(), "record.field", or every field of a record that starts so,
    // "item.name_*" ("item.*": all of them); "other" is a text that kOtherTextLimit holds.
    QList<const char *> texts;
    int rowBytes;
    int each = 1;
    int page = 0;
};

struct ReadBounds {
    const char *operation;
    ReadBound bound;
    QList<AnswerRows> rows{};
};

const QList<ReadBounds> &readBounds();
// The entry of `operation`; nullptr for an operation the table does not name.
const ReadBounds *readBoundsOf(const QString &operation);

// The most bytes one character of a text takes in an answer: a control character written as its
// \u escape (a letter is four bytes of UTF-8 at most), as much as answerTextBytes counts for a
// letter of three bytes, twice over.
inline constexpr int kAnswerBytesPerCharacter = 6;

// The longest answer of `read` by its AnswerRows: the rows' counts from the mosts of their lists,
// each text at its limit. Throws std::logic_error when a list or a text names nothing declared.
qint64 longestAnswerBytes(const ReadBounds &read);

}  // namespace standin
