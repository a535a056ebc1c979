#include "store.h"

#include <QJsonValue>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace standin {

namespace {

QJsonValue jsonOf(const QVariant &v) {
    if (v.isNull() || !v.isValid())
        return QJsonValue::Null;
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
    case QMetaType::UInt:
        return QJsonValue(v.toLongLong());
    case QMetaType::Double:
        return QJsonValue(v.toDouble());
    default:
        return QJsonValue(v.toString());
    }
}

}  // namespace

Store::Store(const QString &path, Role role)
    : m_path(path), m_connection(QStringLiteral("standin-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    m_db.setDatabaseName(path);
    // Connections of several threads share the file: one waits for another's write to end.
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (!m_db.open())
        throw StoreError(QStringLiteral("cannot open %1: %2").arg(path, m_db.lastError().text()));
    exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    if (role == Role::Worker) {
        exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
        return;
    }
    // Write-ahead log: a commit appends to the log without waiting for the disk, so the requests
    // queued behind a write (reads among them) do not wait for a sync. A commit is in the log (the system's file cache) before its answer is
    // written, so a crash or kill of the process loses no answered write; only a crash of the
    // whole machine may lose the last few.
    exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS seeded (area TEXT PRIMARY KEY)"));
}

Store::~Store() {
    m_prepared.clear();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connection);
}

struct Store::Prepared {
    explicit Prepared(const QSqlDatabase &db) : query(db) {}
    QSqlQuery query;
    qsizetype places = -1;  // its values, once a run took them
};

Store::Prepared &Store::prepared(const QString &sql) {
    // Statements whose text is built from what a request sends (a list of ids, a search) are
    // many: past this many kept, all are prepared anew.
    constexpr qsizetype kMostPrepared = 256;
    const auto found = m_prepared.constFind(sql);
    if (found != m_prepared.cend())
        return **found;
    if (m_prepared.size() >= kMostPrepared)
        m_prepared.clear();
    auto p = std::make_shared<Prepared>(m_db);
    p->query.setForwardOnly(true);
    if (!p->query.prepare(sql))
        throw StoreError(p->query.lastError().text() + QStringLiteral(" in: ") + sql);
    m_prepared.insert(sql, p);
    return *p;
}

QSqlQuery &Store::run(const QString &sql, const QVariantList &binds) {
    Prepared &p = prepared(sql);
    QSqlQuery &q = p.query;
    // The driver checks the number of values of a statement's first run; after it, values left
    // out would keep those of the run before.
    if (p.places >= 0 && binds.size() != p.places)
        throw StoreError(QStringLiteral("%1 values for %2 places in: ").arg(binds.size()).arg(p.places) + sql);
    for (qsizetype i = 0; i < binds.size(); ++i)
        q.bindValue(int(i), binds[i]);
    if (!q.exec()) {
        // SQLITE_READONLY: a write on a connection that only reads.
        if (m_queryOnly && (q.lastError().nativeErrorCode() == QLatin1String("8") ||
                            q.lastError().databaseText().contains(QLatin1String("readonly"))))
            throw StoreWriteRefused(QStringLiteral("a write where only reads run, in: ") + sql);
        throw StoreError(q.lastError().text() + QStringLiteral(" in: ") + sql);
    }
    p.places = binds.size();
    return q;
}

int Store::exec(const QString &sql, const QVariantList &binds) {
    QSqlQuery &q = run(sql, binds);
    const int changed = q.numRowsAffected();
    q.finish();
    return changed;
}

qint64 Store::insert(const QString &sql, const QVariantList &binds) {
    QSqlQuery &q = run(sql, binds);
    const qint64 id = q.lastInsertId().toLongLong();
    q.finish();
    return id;
}

QJsonArray Store::rows(const QString &sql, const QVariantList &binds) {
    QSqlQuery &q = run(sql, binds);
    QJsonArray out;
    while (q.next()) {
        const QSqlRecord rec = q.record();
        QJsonObject o;
        for (int i = 0; i < rec.count(); ++i)
            o.insert(rec.fieldName(i), jsonOf(q.value(i)));
        out.append(o);
    }
    q.finish();
    return out;
}

std::optional<QJsonObject> Store::row(const QString &sql, const QVariantList &binds) {
    const QJsonArray all = rows(sql, binds);
    if (all.isEmpty())
        return std::nullopt;
    return all.first().toObject();
}

QVariant Store::scalar(const QString &sql, const QVariantList &binds) {
    QSqlQuery &q = run(sql, binds);
    const QVariant first = q.next() ? q.value(0) : QVariant();
    q.finish();  // a statement left part-read would hold the file's state it began with
    return first;
}

void Store::begin() {
    if (!m_db.transaction())
        throw StoreError(QStringLiteral("cannot begin: ") + m_db.lastError().text());
}

void Store::commit() {
    if (!m_db.commit())
        throw StoreError(QStringLiteral("cannot commit: ") + m_db.lastError().text());
}

void Store::rollback() { m_db.rollback(); }

void Store::setQueryOnly(bool on) {
    if (on == m_queryOnly)
        return;
    exec(on ? QStringLiteral("PRAGMA query_only = ON") : QStringLiteral("PRAGMA query_only = OFF"));
    m_queryOnly = on;
}

bool Store::claimSeed(const QString &area) {
    return exec(QStringLiteral("INSERT OR IGNORE INTO seeded (area) VALUES (?)"), {area}) == 1;
}

}  // namespace standin
