#pragma once
// The most characters the service accepts in each free text it keeps: one table, read by the
// checks of every operation that writes the text (the masters' field declarations and the
// operations' own checks), so that the limits a client meets are those listed here. A record is
// named by its table ("customer", "event", ...), a field by its body key. Kept free of the
// service's other parts, so that tests can read the same table.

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

}  // namespace standin
