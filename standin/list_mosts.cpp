#include "list_mosts.h"

#include "field_limits.h"
#include "request.h"
#include "store.h"

#include <QJsonArray>
#include <QJsonObject>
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

}  // namespace standin
