#pragma once
// The most characters the service accepts in each free text it keeps: one table of limits by
// record, and one table of which record's limits each write operation's body meets. The router
// holds every request to them in one check (stored_texts.h) before any handler runs, so that the
// limits a client meets are those listed here; a text the tables do not list (an id, a date, an
// amount, a search, a text inside a list) meets kOtherTextLimit. A record is named by its table
// ("customer", "event", ...), a field by its body key; characters are counted as code points.
// Kept free of the service's other parts, so that tests can read the same tables.

#include <QList>
#include <QString>

namespace standin {

struct FieldLimit {
    const char *record;
    const char *field;
    int maxLength;
};

// Every limited text field, record by record.
const QList<FieldLimit> &fieldLimits();

// The limit of `field` of `record`; a name missing from the table is a fault of the code that
// asks (it stops the program), so that no field is declared without its limit.
int fieldLimit(const char *record, const char *field);
// The limit of `field` of `record`; 0 when the table does not list it.
int listedLimit(const char *record, const QString &field);

// The most characters of any text of a request that the tables do not list.
inline constexpr int kOtherTextLimit = 2000;

// Which limits the texts of one write operation's body meet: its fields those of `record` (none:
// only kOtherTextLimit), and the members of the entries of its list field `listField` (a JSON
// list, or that list as JSON text in a form) those of `rowRecord`.
struct WriteTexts {
    const char *operation;
    const char *record;
    const char *listField = nullptr;
    const char *rowRecord = nullptr;
};

// Every write operation that keeps text or numbers, area by area.
const QList<WriteTexts> &writeTexts();
// The entry of `operation`; nullptr for an operation the table does not name.
const WriteTexts *writeTextsOf(const QString &operation);

// The range of each number a record keeps (a count, a quantity, an amount of money, a share in per
// cent): `least` to `most`, both allowed. The router holds every number of a write's body (and of
// the entries of its list field) to the range its record lists, under the operation's entry in
// writeTexts(), before any handler runs: 422 "The field qty must be a number from 0 to 100000."
// The ranges are small enough that every total the service works out of them (a quantity times a
// rate, in paise, summed over a customer's lines) is exact in a 64-bit integer and in the double
// of a JSON answer. Ids, flags and positions in a list are not listed: they name something, and
// their handlers look that up.
struct NumberRange {
    const char *record;
    const char *field;
    double least;
    double most;
};

const QList<NumberRange> &numberRanges();
// The range of `field` of `record`; nullptr when the table does not list it.
const NumberRange *listedRange(const char *record, const QString &field);
// The range of `field` of `record`; a name missing from the table stops the program.
const NumberRange &numberRange(const char *record, const char *field);
// "from 0 to 100000", as a refusal names a range.
QString rangeText(const NumberRange &range);

// The most records one list holds per parent (the messages of one event, the payments of one
// customer) or, without a parent, in the whole account (the items, the packages): sized so that
// the list's read, with every text at its limit, stays well under the application's answer limit
// (64 MiB). One entry per write that adds to the list. A write that adds one record is refused
// before it runs when the parent its body names (`parentField`) holds `most` already; every
// write, a list sent whole too, is refused after it ran (and nothing is kept) when a parent it
// added to holds more than `most`: 422 "The list of messages of the event is full: it holds at
// most 1000.". Tables and columns are named here only, never by a request.
struct ListMost {
    const char *operation;  // a write that adds to the list
    const char *table;  // where the list's records are kept
    const char *parentColumn;  // the column naming the parent; nullptr: one list for the account
    // The body key of the write naming the parent of the one record it adds ("" for a list of
    // the account); nullptr for a write that may add many (a list sent whole).
    const char *parentField;
    int most;
    const char *list;  // what the refusal calls the list: "messages of the event"
    const char *read;  // the read that answers the whole list
    const char *readKey;  // its body key naming the parent (nullptr: none)
    bool marksDeleted = true;  // a deleted record stays with deleted_at set (else it is removed)
};

const QList<ListMost> &listMosts();

// Characters as the limits count them: code points (a letter outside the basic plane is one).
qsizetype characterCount(const QString &text);

// How a write keeps the values it does not keep as sent and that are no number held to a range
// alone: the day of a date-and-time text, a time (of day, or with its day) in the service's own
// form, a count, a flag or an id where a blank, "null" and none are kept as 0 (no agency, no
// dishes yet, not confirmed).
// The handlers keep them so; the application compares what it sent with what a read returns by
// the same rules, and a test holds its declarations to this table. Every other sent value is kept
// as its text (ids and flags included), and a number this table does not list as its range's.
enum class Kept { day, moment, zeroWhenNone };

struct KeptValue {
    const char *operation;
    const char *field;  // a body key, or a key of the entries of `listField`
    Kept kept;
    const char *listField = nullptr;
};

const QList<KeptValue> &keptValues();

}  // namespace standin
