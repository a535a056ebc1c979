#pragma once
// The stand-in's records: one SQLite file in the data folder in write-ahead-log mode (its log,
// "-wal", and index, "-shm", lie beside it), reached through Qt Sql. Every query
// binds its values; a failing query raises StoreError, which the router turns into an answer of
// status 500 after rolling the request's transaction back.

#include <QJsonArray>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace standin {

class StoreError : public std::runtime_error {
public:
    explicit StoreError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// A write tried on a connection that only reads (see Store::setQueryOnly).
class StoreWriteRefused : public StoreError {
public:
    using StoreError::StoreError;
};

class Store {
public:
    enum class Role {
        Main,  // the first connection: sets the file up (write-ahead log, its own table)
        Worker,  // a further connection to a file that the main one set up
    };
    // Opens (creating when missing) the database file `path`. Each connection belongs to the
    // thread that opened it; waits up to a few seconds for another connection's write to end.
    explicit Store(const QString &path, Role role = Role::Main);
    ~Store();
    Store(const Store &) = delete;
    Store &operator=(const Store &) = delete;

    // Runs one statement; returns the number of rows it changed.
    int exec(const QString &sql, const QVariantList &binds = {});
    // Runs an INSERT; returns the new row's id.
    qint64 insert(const QString &sql, const QVariantList &binds = {});
    // Rows as JSON objects keyed by column name (SQL NULL as JSON null, integers as integers).
    QJsonArray rows(const QString &sql, const QVariantList &binds = {});
    std::optional<QJsonObject> row(const QString &sql, const QVariantList &binds = {});
    // The first column of the first row (an invalid QVariant when there is no row).
    QVariant scalar(const QString &sql, const QVariantList &binds = {});

    void begin();
    void commit();
    void rollback();

    // Marks a feature area's sample data as written; true the first time for `area`.
    bool claimSeed(const QString &area);

    const QString &path() const { return m_path; }
    // While on, every statement that would write is refused with StoreWriteRefused: a request
    // taken for a read runs so, and runs again as a write when it turns out to write.
    void setQueryOnly(bool on);

private:
    // Runs `sql`, prepared once per connection: a write of thousands of rows prepares each of its
    // statements once, not once a row. The query answered is the prepared one: read it at once
    // and finish it before the next statement of the same text.
    QSqlQuery &run(const QString &sql, const QVariantList &binds);
    struct Prepared;
    Prepared &prepared(const QString &sql);

    QString m_path;
    QString m_connection;
    QSqlDatabase m_db;
    bool m_queryOnly = false;
    QHash<QString, std::shared_ptr<Prepared>> m_prepared;  // by their text
};

// Runs `work` inside one transaction: committed when it returns, rolled back when it throws.
template <typename F>
auto inTransaction(Store &store, F &&work) {
    store.begin();
    try {
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            store.commit();
        } else {
            auto result = work();
            store.commit();
            return result;
        }
    } catch (...) {
        store.rollback();
        throw;
    }
}

}  // namespace standin
