#pragma once
// The one check of the length of every text a request carries, against the tables of
// field_limits.h: run by the router for every operation once the caller is known and before its
// handler, so that no operation stores a text longer than its record allows, and no other text
// (an id, a date, a search, a text inside a list) is longer than kOtherTextLimit.

#include <QJsonObject>
#include <QString>

namespace standin {

// Raises ApiError 422 naming the first text of `fields` over its limit ("The field notes may hold
// at most 2000 characters."); a list field sent as JSON text is read under the measure of
// readJson (413 or 400 as there) and its entries' members held to the row record's limits.
void holdTextsToTheirLimits(const QString &operation, const QJsonObject &fields);

// Raises ApiError 422 naming the first number of `fields` out of its range ("The field qty must
// be a number from 0 to 100000."): the fields of the operation's record and the members of the
// entries of its list field that numberRanges() lists, read as numbers.h reads them: a number
// that is not finite ("inf", "nan", digits beyond a double) is out of every range. A value that is
// no number at all (blank, a word) is left to the handler, which refuses it in its own words.
void holdNumbersToTheirRanges(const QString &operation, const QJsonObject &fields);

}  // namespace standin
