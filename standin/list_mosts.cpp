#include "list_mosts.h"

#include "field_limits.h"
#include "request.h"
#include "store.h"
#include "table_growth.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <cstring>
#include <stdexcept>

namespace standin {

namespace {

ApiError listFull(const ListMost &l) {
    return ApiError(
        422, QStringLiteral("The list of %1 is full: it holds at most %2.").arg(QLatin1String(l.list)).arg(l.most));
}

QString liveCondition(const ListMost &l) {
    return l.marksDeleted ? QStringLiteral(" AND deleted_at IS NULL") : QString();
}

// How many live records the list of `parent` holds (the account's list when it has no parent).
qint64 countOf(Store &store, const ListMost &l, const QVariant &parent) {
    if (!l.parentColumn)
        return store
            .scalar(
                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE 1 = 1%2").arg(QLatin1String(l.table), liveCondition(l)))
            .toLongLong();
    return store
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?%3")
                    .arg(QLatin1String(l.table), QLatin1String(l.parentColumn), liveCondition(l)),
                {parent})
        .toLongLong();
}

}  // namespace

QString answerTextBytes(std::initializer_list<const char *> columns) {
    QStringList names;
    for (const char *c : columns)
        names.append(QLatin1String(c));
    return answerTextBytes(names);
}

QString answerTextBytes(const QStringList &columns) {
    QStringList parts;
    for (const QString &c : columns)
        parts.append(QStringLiteral("(CASE WHEN COALESCE(%1, '') GLOB '*[' || char(1) || '-' || char(31) || ']*'"
                                    " THEN 6 ELSE 2 END) * length(CAST(COALESCE(%1, '') AS BLOB))")
                         .arg(c));
    return parts.join(QStringLiteral(" + "));
}

bool passesMostReadBytes(Store &store, const QString &sizeSql, const QVariantList &binds) {
    return store.scalar(sizeSql, binds).toLongLong() > kMostReadBytes;
}

void prepareListMosts(Store &store) {
    for (const ListMost &l : listMosts()) {
        const QJsonArray columns = store.rows(QStringLiteral("PRAGMA table_info(%1)").arg(QLatin1String(l.table)));
        const auto has = [&](const QString &name) {
            for (const QJsonValue &c : columns)
                if (c.toObject().value(QStringLiteral("name")).toString() == name)
                    return true;
            return false;
        };
        if (columns.isEmpty() || (l.parentColumn && !has(QLatin1String(l.parentColumn))) ||
            (l.marksDeleted && !has(QStringLiteral("deleted_at"))))
            throw std::logic_error(std::string("the list of ") + l.list + " names a table or column that is missing");
        if (l.parentColumn)
            store.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1_%2_list ON %1 (%2)")
                           .arg(QLatin1String(l.table), QLatin1String(l.parentColumn)));
    }
}

ListMarks checkRoomInLists(Store &store, const Request &request) {
    ListMarks marks;
    for (const ListMost &l : listMosts()) {
        if (request.operation() != QLatin1String(l.operation))
            continue;
        if (l.parentField) {
            // The one record this write adds: a parent it names that is full already refuses it.
            bool named = !l.parentColumn;
            QVariant parent;
            if (l.parentColumn) {
                const auto text = request.text(QLatin1String(l.parentField));
                bool ok = false;
                const qint64 id = text ? text->trimmed().toLongLong(&ok) : 0;
                named = ok;
                parent = id;
            }
            if (named && countOf(store, l, parent) >= l.most)
                throw listFull(l);
        }
        marks.lastIds.append(
            store.scalar(QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM %1").arg(QLatin1String(l.table)))
                .toLongLong());
    }
    return marks;
}

void holdListsToTheirMosts(Store &store, const QString &operation, const ListMarks &marks) {
    qsizetype n = 0;
    for (const ListMost &l : listMosts()) {
        if (operation != QLatin1String(l.operation))
            continue;
        const qint64 lastId = marks.lastIds.value(n++);
        if (!l.parentColumn) {
            if (countOf(store, l, QVariant()) > l.most)
                throw listFull(l);
            continue;
        }
        const QJsonArray parents = store.rows(QStringLiteral("SELECT DISTINCT %2 AS parent FROM %1 WHERE id > ?")
                                                  .arg(QLatin1String(l.table), QLatin1String(l.parentColumn)),
                                              {lastId});
        for (const QJsonValue &p : parents)
            if (countOf(store, l, p.toObject().value(QStringLiteral("parent")).toVariant()) > l.most)
                throw listFull(l);
    }
}

void holdParentToItsMost(Store &store, const char *table, const char *parentColumn, const QVariant &parent) {
    for (const ListMost &l : listMosts()) {
        if (std::strcmp(l.table, table) != 0 || !l.parentColumn || std::strcmp(l.parentColumn, parentColumn) != 0)
            continue;
        if (countOf(store, l, parent) > l.most)
            throw listFull(l);
        return;
    }
}

void prepareTableGrowth(Store &store) {
    QSet<QString> named;
    for (const ListMost &l : listMosts())
        named.insert(QLatin1String(l.table));
    for (const NewestKept &n : newestKept())
        named.insert(QLatin1String(n.table));
    for (const TableHeld &t : tablesHeld())
        named.insert(QLatin1String(t.table));
    const QJsonArray tables =
        store.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
    for (const QJsonValue &t : tables) {
        const QString name = t.toObject().value(QStringLiteral("name")).toString();
        if (!named.contains(name))
            throw std::logic_error("no most holds the table " + name.toStdString());
    }
    for (const char *table : tablesWithoutDeletedRows())
        store.exec(QStringLiteral("DELETE FROM %1 WHERE deleted_at IS NOT NULL").arg(QLatin1String(table)));
    for (const NewestKept &n : newestKept()) {
        store.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1_%2_kept ON %1 (%2)")
                       .arg(QLatin1String(n.table), QLatin1String(n.parentColumn)));
        const QJsonArray over = store.rows(QStringLiteral("SELECT %2 AS parent FROM %1 GROUP BY %2 HAVING COUNT(*) > ?")
                                               .arg(QLatin1String(n.table), QLatin1String(n.parentColumn)),
                                           {n.most});
        for (const QJsonValue &p : over)
            keepNewest(store, n.table, p.toObject().value(QStringLiteral("parent")).toVariant());
    }
}

void keepNewest(Store &store, const char *table, const QVariant &parent) {
    const NewestKept &n = newestKeptOf(table);
    // The rowid orders every table's rows as they were added (a log's id is its rowid).
    store.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND rowid <= (SELECT rowid FROM %1 WHERE %2 = ?"
                              " ORDER BY rowid DESC LIMIT 1 OFFSET ?)")
                   .arg(QLatin1String(n.table), QLatin1String(n.parentColumn)),
               {parent, parent, n.most});
}

}  // namespace standin
