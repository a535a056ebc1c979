#pragma once
// Reading the fields of an operation's body the way every area of the stand-in reads them: a
// value is text or a number (a list or an object is refused), whole numbers and amounts may come
// as numbers or as text, flags are 0 or 1, and the acting user is checked (the role table of
// roles.h decides who may call an operation at all). Every refusal is an ApiError: 422 for a
// missing or invalid field, 403 for a user that may not be named.

#include "request.h"

#include <QDate>
#include <QJsonArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace standin {

ApiError invalidField(const QString &message);
ApiError missingField(const QString &key);

// The text of a body field; nullopt when it is not sent (or sent as null).
std::optional<QString> bodyText(const Request &req, const QString &key);
// The same for a field that holds text people wrote (a name, a note): JSON true or false is
// refused; a number stands as its decimal text.
std::optional<QString> textField(const Request &req, const QString &key);

qint64 wholeNumber(const QString &key, const QString &text);
// A field that must be sent and be a whole number (the id of a record, for example).
qint64 requireWholeNumber(const Request &req, const QString &key);
// The whole number in `key` as the id of a live customer; 404 when no live customer has it.
qint64 requireCustomer(const Request &req, const QString &key);
// "0" or "1".
bool flagValue(const QString &key, const QString &text);
// An amount of money: a number of at least 0 with at most two decimals ("120.50").
double moneyValue(const QString &key, const QString &text);
// "yyyy-MM-dd", alone or followed by a time (as a full date-time text is sent).
QDate dayValue(const QString &key, const QString &text);
// "HH:mm:ss" (or "HH:mm"), alone or after a date (as a full date-time text is sent); answered as
// "HH:mm:ss".
QString timeValue(const QString &key, const QString &text);

// The most entries a list field of one write may carry (the rows of a package, the dishes of a
// menu, the managers of an event): far more than any screen sends, few enough that checking and
// storing them keeps no other user waiting.
inline constexpr int kMaxListEntries = 2000;

// A list field: a JSON list, or (in a form or multipart body) that list as JSON text, which is
// read under the measure of readJson. nullopt when it is not sent, null or blank. Something
// else than a list raises ApiError 422 with `notAList`; more than kMaxListEntries entries raise
// ApiError 413 before any entry is looked at.
std::optional<QJsonArray> listField(const Request &req, const QString &key, const QString &notAList);

// Raises ApiError 413 when the list field `key` holds more than kMaxListEntries `entries` (the
// rows of its nested lists counted with it), before any entry is worked on.
void checkListEntries(const QString &key, qsizetype entries);

// The acting user's key (`userid`): when sent and not blank it must name the signed-in user.
void checkActingUser(const Request &req, const QString &key = QStringLiteral("userid"));

}  // namespace standin
