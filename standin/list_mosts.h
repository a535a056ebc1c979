#pragma once
// Holding the lists that writes grow to their mosts (listMosts() of field_limits.h): a write that
// adds one record is refused before it runs when its parent's list is full, and every declared
// write is checked again once it ran, inside its transaction, so that a list sent whole can never
// leave a parent with more records than its most.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>

namespace standin {

class Request;
class Store;

// Where each of the operation's lists stood before it ran (its highest record id): the records a
// write adds come after it.
// The most bytes a read that spans many parents answers (a report over a range of days, a grocery
// list's events with every category): a quarter of the application's answer limit (64 MiB). Such
// a read measures what it would answer in the store before it reads its rows, and is refused
// (422) past it.
inline constexpr qint64 kMostReadBytes = 16 * 1024 * 1024;

// The SQL of the bytes the texts of `columns` take at most in an answer: each text's bytes twice
// over, for its escapes, or six times over when it holds a control character (one byte in the
// store, a \u escape of six in the answer).
QString answerTextBytes(std::initializer_list<const char *> columns);
QString answerTextBytes(const QStringList &columns);

// True when `sizeSql` (one number: the bytes a read would answer, measured in the store before
// its rows are read) passes kMostReadBytes.
bool passesMostReadBytes(Store &store, const QString &sizeSql, const QVariantList &binds = {});

struct ListMarks {
    QList<qint64> lastIds;
};

// Checks that every declared table and parent column exists and gives each parent column an
// index, so that counting one parent's records is quick; throws std::logic_error otherwise.
void prepareListMosts(Store &store);

// Raises ApiError 422 when the write adds one record to a list that is full; else the marks to
// hand to holdListsToTheirMosts once the write ran.
ListMarks checkRoomInLists(Store &store, const Request &request);

// Raises ApiError 422 when a parent the write added records to now holds more than its most.
void holdListsToTheirMosts(Store &store, const QString &operation, const ListMarks &marks);

// Raises ApiError 422 when `parent` holds more records in `table` than a list of listMosts()
// over `table` and `parentColumn` allows: for a write that moves a record to another parent
// (an event to another day), which adds no record.
void holdParentToItsMost(Store &store, const char *table, const char *parentColumn, const QVariant &parent);

// Checks that every table of the store is named by listMosts(), newestKept() or tablesHeld()
// (table_growth.h), indexes the parent columns of newestKept(), removes the rows marked deleted
// that data folders of earlier versions keep in tablesWithoutDeletedRows(), and trims each log
// to its most; throws std::logic_error when a table is named nowhere.
void prepareTableGrowth(Store &store);

// Removes the oldest rows of `parent` in `table` (an entry of newestKept()) past its most.
void keepNewest(Store &store, const char *table, const QVariant &parent);

}  // namespace standin
