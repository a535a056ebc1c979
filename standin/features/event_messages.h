#pragma once
// The change log of the events' menus, written by the menu operations.

#include <QString>

namespace standin {

class Store;

// Appends a row to the menu change log of `eventId`: the item's names as they are now, `action`
// ("created" when the item went into the menu, "deleted" when it was taken out), who did it and
// when. The caller keeps the log to its most once its changes are logged (keepNewest of
// list_mosts.h).
void logMenuChange(Store &store, qint64 eventId, qint64 itemId, const QString &action, qint64 userId);

}  // namespace standin
