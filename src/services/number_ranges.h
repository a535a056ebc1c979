#pragma once
// The ranges the service holds the numbers of its writes to (a count of dishes, a quantity, a
// rate, an amount of money), by operation and body key, so that a form refuses a number out of
// range before anything is sent, in the service's own words: "The field qty must be a number
// from 0 to 100000." Every write passes Request, which asks numberOutOfRange first.

#include <QJsonObject>
#include <QList>
#include <QString>

namespace zestiva {

struct NumberRange {
    const char *operation;
    const char *field;  // a body key, or a key of the entries of `listField`
    double least;
    double most;
    const char *listField = nullptr;  // the list field whose entries carry `field`
};

// Every range, by the writes that send the number.
const QList<NumberRange> &numberRanges();

// The words refusing the first number of `fields` out of its range when sent to `operation`
// (a JSON number, or text written as a number; a value that is no number is the service's to
// judge); empty when there is none.
QString numberOutOfRange(const QString &operation, const QJsonObject &fields);

}  // namespace zestiva
