#pragma once
// The one reading of numbers for the whole stand-in: the range check of every write
// (stored_texts.h) and the handlers read a number the same way, so that what passes the one is
// what the other stores. A number comes as a JSON number or as text written in decimal: an
// optional sign, digits with an optional point and more digits (or a point and digits), an
// optional exponent, blanks around it ignored. It is finite: the words a parser of doubles also
// takes ("inf", "+inf", "Infinity", "nan") are no number to store, and neither are digits too
// many for a double.

#include <QJsonValue>
#include <QString>
#include <optional>

namespace standin {

struct NumberReading {
    // The number, when the value is a finite one.
    std::optional<double> value;
    // Whether the value names a number that is not finite: infinity or NaN (as a word, or as a
    // JSON number that holds one), or decimal digits beyond a double's reach. Out of every range.
    bool notFinite = false;
};

// How a value reads as a number; neither set for anything else (blank, another word, a list).
NumberReading readNumber(const QString &text);
NumberReading readNumber(const QJsonValue &value);

// The whole number a value holds, as readNumber reads it: nullopt for anything else, a fraction
// and a number past 2^53 either way (where a double no longer holds every whole number) among it.
std::optional<qint64> readWhole(const QJsonValue &value);

// The finite number `text` holds; ApiError 422 "The field qty must be a number." otherwise.
double requireNumber(const QString &key, const QString &text);

}  // namespace standin
