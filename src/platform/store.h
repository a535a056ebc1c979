#pragma once
// The persisted key-value store: one JSON container in the per-user data folder
// ("store.json", owner-only), written atomically with a backup copy beside it ("store.json.bak").
// Values keep the kind they were written with (text, number, true/false, null). The sign-in
// token goes to the system keychain when a secret service answers; otherwise it stays in the
// owner-only file.

#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>

namespace zestiva {

class KeyValueStore : public QObject {
    Q_OBJECT
public:
    static KeyValueStore &instance();

    // Reads the container (the backup when the main file is unreadable) and, in keychain mode,
    // the token. Call once at start.
    QCoro::Task<> open();

    QJsonValue read(const QString &key) const;
    bool contains(const QString &key) const { return m_values.contains(key); }
    // The value as text: strings as they are, numbers in their shortest form, absent -> fallback.
    QString readText(const QString &key, const QString &fallback = {}) const;
    const QJsonObject &all() const { return m_values; }

    // Takes effect at once for later reads, then persists. Returns false when persisting
    // failed (the value still holds for this run).
    bool write(const QString &key, const QJsonValue &value);
    // Removes every key and persists the empty store.
    bool erase();

    QString filePath() const;
    QString backupPath() const { return filePath() + ".bak"; }
    bool keychainMode() const { return m_keychain; }

    // Forgets the in-memory contents (tests reopen the store from disk).
    void resetForTest();

signals:
    void changed(const QString &key);

private:
    bool persist();
    static bool readFile(const QString &path, QJsonObject &out);
    QCoro::Task<bool> probeKeychain();
    void keychainWrite(const QString &value);
    void keychainErase();

    QJsonObject m_values;
    bool m_keychain = false;
};

// The shared handle, as the screens and controllers name it.
inline KeyValueStore &storage() { return KeyValueStore::instance(); }

}  // namespace zestiva
