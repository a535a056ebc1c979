#pragma once
// The one read-back of a write whose answer did not come or could not be read, worked from the
// write's entry in services/write_read_backs.h. The verdict rests only on what the service said in
// reads that succeeded, never on a list on screen, and never on counts:
//
//   add       before the write is sent, the list is read once and the ids of the rows that name
//             what is sent are kept. After the unknown outcome the list is read again: "found"
//             when a row naming what was sent is there whose id was not in the first read; "not
//             found" when that read succeeded and shows no such row; "unknown" when either read
//             failed (no first read, no verdict).
//   rows      a whole list sent at once: found when each new row (id 0) is there under an id that
//             was not in the first read and each other row holds its values; not found when no
//             new row is there; unknown when some are and others are not.
//   holdsAll  found when every element of the sent list is held, not found when one is missing.
//   update    found when the row with the sent id holds every value sent that can change the
//             record, read from the list and, for what the list does not show, from the record's
//             own read where the entry names one; not found when the row is gone or holds another
//             value; unseen when none differs but a sent value is one no read shows (a password,
//             a file): what was not seen held is never "found".
//   remove    found when the row with the sent id is gone.
//
// The window left open: when the write never reached the service, another device (or another
// window) that adds a record naming the same values after the first read's answer and before the
// read-back's answer makes that record look like this write's. The window is the write's whole
// failure time (up to the request deadline) plus the read-back with its retries: seconds when
// the connection drops the answer at once, up to minutes when it stalls (services/README.md).

#include "services/request.h"
#include "services/write_read_backs.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace zestiva::readback {

// The ids of the rows that named what was sent in the read before the write; none when that read
// failed.
using Before = std::optional<QSet<QString>>;

// Reads the list of an add before it is sent.
QCoro::Task<Before> readBefore(WriteReadBack entry, QJsonObject sent);
// Reads back after an unknown outcome and decides; `before` is what readBefore gave (adds only);
// `filesSent`: files went with the write, which no read returns.
QCoro::Task<ReadBack> readAfter(WriteReadBack entry, QJsonObject sent, Before before, bool filesSent = false);

// Every row of the entry's read for what was sent (every page of a paged one); none when a read
// failed or an answer does not hold its rows.
QCoro::Task<std::optional<QList<QJsonObject>>> readRows(WriteReadBack entry, QJsonObject sent);
// Whether the write's list is read before it is sent (an add, a list with new rows).
bool needsBefore(const WriteReadBack &entry);
// The rows of a read's answer as the entry places them; none when they are not there as lists.
std::optional<QList<QJsonObject>> rowsOf(const ReadBackList &read, const QJsonObject &answer);
// Whether the value a read returns is the sent value as the service keeps it (`held`).
bool sameHeld(Held held, const QJsonValue &returned, const QJsonValue &sent);
// Whether `row` names what was sent (every naming field the sent body carries).
bool names(const QList<ReadBackNaming> &naming, const QJsonObject &row, const QJsonObject &sent);
// The verdict from the rows of a read that succeeded.
ReadBack decide(const WriteReadBack &entry, const QList<QJsonObject> &rows, const QJsonObject &sent,
                const Before &before);
// The ids of the rows that name what is sent.
QSet<QString> namingIds(const WriteReadBack &entry, const QList<QJsonObject> &rows, const QJsonObject &sent);

// The record a write names, for the question asked before it is sent again: the operation with
// the values of its naming fields (an add), its id (an update, a delete), or the event whose list
// it sends whole (whatever rows that list carries); a write without an entry is named by its
// whole body.
QString recordKey(const QString &operation, const QJsonObject &sent);

}  // namespace zestiva::readback
