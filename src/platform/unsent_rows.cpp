/*
 * Carries the user's edits over a reload of rows. It first compares the rows on screen with those
 * loaded before, by id, and notes the fields that differ. It then lays these fields over the fresh
 * rows and puts the unsent rows at the end. A changed row whose id is gone from the fresh rows is
 * counted as dropped.
 */
#include "platform/unsent_rows.h"

#include <QHash>
#include <QSet>

namespace zestiva {

bool isUnsentId(const QString &id) {
    const QString t = id.trimmed();
    return t.isEmpty() || t == QLatin1String("0");
}

KeptRows keepUnsentRows(const QList<QJsonObject> &loadedBefore, const QList<QJsonObject> &onScreen,
                        const QList<QJsonObject> &fresh, const std::function<QString(const QJsonObject &)> &idOf) {
    QHash<QString, QJsonObject> loaded;
    for (const QJsonObject &row : loadedBefore) {
        const QString id = idOf(row);
        // Of several loaded rows with one id, the first is the one compared against.
        if (!isUnsentId(id) && !loaded.contains(id))
            loaded.insert(id, row);
    }
    // The user's changes to the rows the last load gave, by row.
    QHash<QString, QJsonObject> changes;
    QList<QJsonObject> unsent;
    for (const QJsonObject &row : onScreen) {
        const QString id = idOf(row);
        if (isUnsentId(id) || !loaded.contains(id)) {
            // Made on the page (or never loaded): only the page holds it.
            if (isUnsentId(id))
                unsent.append(row);
            continue;
        }
        const QJsonObject &before = loaded.value(id);
        QJsonObject changed;
        for (auto it = row.constBegin(); it != row.constEnd(); ++it)
            if (before.value(it.key()) != it.value())
                changed.insert(it.key(), it.value());
        if (!changed.isEmpty())
            changes.insert(id, changed);
    }

    KeptRows out;
    QSet<QString> placed;
    for (QJsonObject row : fresh) {
        const QString id = idOf(row);
        const auto change = changes.constFind(id);
        // If an id comes twice in the fresh rows, only the first takes the changes and counts as
        // kept.
        if (change != changes.constEnd() && !placed.contains(id)) {
            for (auto it = change->constBegin(); it != change->constEnd(); ++it)
                row.insert(it.key(), it.value());
            placed.insert(id);
            ++out.kept;
        }
        out.rows.append(row);
    }
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it)
        if (!placed.contains(it.key()))
            ++out.dropped;
    out.rows.append(unsent);
    out.kept += int(unsent.size());
    return out;
}

}  // namespace zestiva
