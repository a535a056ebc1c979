#pragma once
// A list the user edits on screen and sends whole (or row by row) loads again while it holds
// changes not sent yet: after a write whose outcome stays unknown the page reads what the service
// holds, and the user's own work stays on top of it.
//
//     const KeptRows kept = keepUnsentRows(loadedBefore, onScreen, fresh, idOf);
//     list.assignAll(kept.rows);
//     if (kept.dropped > 0)
//         Notices::notice(QString::fromUtf8(kUnsentDroppedText));
//
// The rows are JSON objects; `idOf` names a row the service holds ("" or "0" for a row made on
// the page and not sent yet).
//   - every row of `fresh` stays, in the service's order, with the values the user changed
//     since the last load (a value of `onScreen` that differs from the row's value in
//     `loadedBefore`) put over it; every other value is the service's
//   - the rows not sent yet follow, in their order on screen
//   - a changed row that the service no longer holds is left out, and counted in `dropped`, so
//     that the page can say so
// A row the service holds that the page had taken out without telling the service stays out
// only when the service no longer holds it either.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>

namespace zestiva {

struct KeptRows {
    QList<QJsonObject> rows;
    int kept = 0;  // rows that carry a change of the user's (changed or not sent yet)
    int dropped = 0;  // changed rows the service no longer holds
};

// What a page says when a reload could not keep all the user's changes.
inline constexpr char kUnsentDroppedText[] =
    "Some changes that were not sent yet were left out: the service no longer holds the rows they were made to.";

KeptRows keepUnsentRows(const QList<QJsonObject> &loadedBefore, const QList<QJsonObject> &onScreen,
                        const QList<QJsonObject> &fresh, const std::function<QString(const QJsonObject &)> &idOf);

// True for the id of a row not sent yet: none, "" or "0".
bool isUnsentId(const QString &id);

}  // namespace zestiva
