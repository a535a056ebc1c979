#pragma once
// The persisted key-value store: one JSON container in the per-user data folder
// ("store.json", owner-only), written atomically with a backup copy beside it ("store.json.bak").
// Values keep the kind they were written with (text, number, true/false, null). The sign-in
// token goes to the system keychain when a secret service answers; otherwise it stays in the
// owner-only file.
//
// A write takes effect at once for every reader; saving it to disk waits until the step that
// wrote returns to the event loop, so the dozens of keys that one step writes (a sign-in, a
// settings load) are saved together, once. erase() saves at once. Whatever is still unsaved is
// saved by flush(), when the application quits and when the store goes away.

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
    // the token. Called once at start; called again, it saves what is unsaved and then reads the
    // disk anew.
    QCoro::Task<> open();

    QJsonValue read(const QString &key) const;
    bool contains(const QString &key) const { return m_values.contains(key); }
    // The value as text: strings as they are, numbers in their shortest form, absent -> fallback.
    QString readText(const QString &key, const QString &fallback = {}) const;
    const QJsonObject &all() const { return m_values; }

    // Takes effect at once for later reads; saved with the other writes of the same step.
    // Returns false when the last save failed (the value still holds for this run, and the
    // next save tries again).
    bool write(const QString &key, const QJsonValue &value);
    // Removes every key and saves the empty store at once.
    bool erase();
    // Saves what is not saved yet. Returns false when saving failed.
    bool flush();
    bool hasUnsavedWrites() const { return m_dirty; }

    QString filePath() const;
    QString backupPath() const { return filePath() + ".bak"; }
    bool keychainMode() const { return m_keychain; }

signals:
    void changed(const QString &key);

private:
    KeyValueStore();
    ~KeyValueStore() override;
    void scheduleFlush();
    bool persist();
    static bool readFile(const QString &path, QJsonObject &out);
    QCoro::Task<bool> probeKeychain();
    void keychainWrite(const QString &value);
    void keychainErase();

    QJsonObject m_values;
    bool m_keychain = false;
    bool m_dirty = false;  // written since the last save
    bool m_flushQueued = false;  // a save waits for the event loop
    bool m_lastSaveOk = true;
    bool m_quitHooked = false;
};

// The shared handle, as the screens and controllers name it.
inline KeyValueStore &storage() { return KeyValueStore::instance(); }
// storage().readText() of a key spelled as a literal.
inline QString storedText(const char *key, const QString &fallback = {}) {
    return storage().readText(QLatin1String(key), fallback);
}
// A stored whole number: a number without a fraction, or a text of digits (spaces around
// allowed); `fallback` for anything else, such as the empty text sign-in writes for a setting
// the service does not send, or a number outside the range of int.
int storedWhole(const char *key, int fallback);

}  // namespace zestiva
