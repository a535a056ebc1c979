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

class Store {
public:
    // Opens (creating when missing) the database file `path`.
    explicit Store(const QString &path);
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

private:
    QSqlQuery run(const QString &sql, const QVariantList &binds);

    QString m_connection;
    QSqlDatabase m_db;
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
