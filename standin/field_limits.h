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

// Every write operation that keeps text, area by area.
const QList<WriteTexts> &writeTexts();
// The entry of `operation`; nullptr for an operation the table does not name.
const WriteTexts *writeTextsOf(const QString &operation);

// Characters as the limits count them: code points (a letter outside the basic plane is one).
qsizetype characterCount(const QString &text);

}  // namespace standin
