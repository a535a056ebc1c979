/*
 * Keeps the values in one in-memory JSON object that every read uses, and brings the disk up to
 * date later. A write changes the object, marks it dirty and queues one flush(), which hands over
 * to persist(). The sign-in token takes a second path: once open() has found a usable keychain,
 * the token is read from and written to it and left out of the files. open() is a coroutine, so
 * m_keychain holds its new answer only after the probe has finished.
 */
#include "platform/store.h"

#include <cmath>
#include <limits>

#include "platform/console.h"
#include "platform/settings.h"

#include "platform/async.h"
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace zestiva {

namespace {
constexpr auto kTokenKey = "authToken";
constexpr auto kKeychainService = "Zestiva";

// QSaveFile writes to a temporary file and commit() renames that over `path`, so a failure before
// the rename leaves the former file as it was. The permissions are set afterwards, on the file
// that now bears the name.
bool writeAtomically(const QString &path, const QByteArray &bytes) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    if (!f.commit())
        return false;
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}
}  // namespace

KeyValueStore &KeyValueStore::instance() {
    static KeyValueStore store;
    return store;
}

KeyValueStore::KeyValueStore() = default;

KeyValueStore::~KeyValueStore() {
    // A write of the last step before the program ends is not lost.
    if (m_dirty)
        persist();
}

// The variable names the folder itself: with ZESTIVA_DATA_DIR=/tmp/z the file is
// /tmp/z/store.json, with no "zestiva" folder in between. An empty variable counts as unset.
QString KeyValueStore::filePath() const {
    const QString env = qEnvironmentVariable("ZESTIVA_DATA_DIR");
    const QString dir =
        env.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/zestiva" : env;
    return dir + "/store.json";
}

// `out` is touched only on success, so open() can try the main file and then the backup with the
// same object.
bool KeyValueStore::readFile(const QString &path, QJsonObject &out) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QJsonParseError err{};
    const auto doc = QJsonDocument::fromJson(f.readAll(), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    out = doc.object();
    return true;
}

QCoro::Task<> KeyValueStore::open() {
    // Must come before the values are replaced, or writes still waiting for the event loop would
    // be lost.
    flush();
    m_values = {};
    QJsonObject values;
    if (!readFile(filePath(), values)) {
        if (readFile(backupPath(), values)) {
            // A main file that is merely absent is replaced by the backup without a message. When
            // neither can be read, the store starts empty.
            if (QFile::exists(filePath()))
                Console::line("Store file unreadable; the backup copy was used");
        }
    }
    m_values = values;
    m_keychain = co_await probeKeychain();
    if (m_keychain) {
        auto *job = new QKeychain::ReadPasswordJob(kKeychainService);
        // The job would otherwise delete itself once finished, while error() and textData() are
        // still read after the wait. deleteLater() below frees it instead.
        job->setAutoDelete(false);
        job->setKey(kTokenKey);
        job->start();
        if (co_await waitForSignal(job, &QKeychain::Job::finished, 3000) && job->error() == QKeychain::NoError)
            m_values.insert(kTokenKey, job->textData());
        job->deleteLater();
    }
}

// Goes from the cheap checks to the costly one: the setting, the session bus, the registered
// service, then a trial read of the token. EntryNotFound also counts as usable, because the
// service did answer; it just holds no token yet.
QCoro::Task<bool> KeyValueStore::probeKeychain() {
    if (!Settings::useKeychain())
        co_return false;
    auto bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        co_return false;
    const auto registered = bus.interface()->isServiceRegistered("org.freedesktop.secrets");
    if (!registered.isValid() || !registered.value())
        co_return false;
    auto *job = new QKeychain::ReadPasswordJob(kKeychainService);
    job->setAutoDelete(false);
    job->setKey(kTokenKey);
    job->start();
    const bool answered = co_await waitForSignal(job, &QKeychain::Job::finished, 3000);
    const bool usable = answered && (job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound);
    job->deleteLater();
    co_return usable;
}

// An absent key gives Undefined and a stored null gives Null, so a caller can tell the two apart.
QJsonValue KeyValueStore::read(const QString &key) const {
    return m_values.contains(key) ? m_values.value(key) : QJsonValue(QJsonValue::Undefined);
}

QString KeyValueStore::readText(const QString &key, const QString &fallback) const {
    const auto v = read(key);
    if (v.isString())
        return v.toString();
    if (v.isDouble()) {
        const double d = v.toDouble();
        // Whole numbers go through qint64 because QString::number(double) keeps six significant
        // digits: 12345678 would come out as 1.23457e+07.
        if (d == double(qint64(d)))
            return QString::number(qint64(d));
        return QString::number(d);
    }
    if (v.isBool())
        return v.toBool() ? "true" : "false";
    return fallback;
}

bool KeyValueStore::write(const QString &key, const QJsonValue &value) {
    m_values.insert(key, value);
    // readText() finds the new value only because it was inserted above. It turns a number or flag
    // into text, and a null into the empty text.
    if (m_keychain && key == QLatin1String(kTokenKey))
        keychainWrite(value.isString() ? value.toString() : readText(key));
    m_dirty = true;
    scheduleFlush();
    emit changed(key);
    return m_lastSaveOk;
}

bool KeyValueStore::erase() {
    // persist() below rewrites the backup as well as the main file, so the old values do not live
    // on there. A flush still queued then finds nothing dirty. The empty key in changed() stands
    // for the whole store.
    m_values = {};
    if (m_keychain)
        keychainErase();
    const bool ok = persist();
    emit changed(QString());
    return ok;
}

void KeyValueStore::scheduleFlush() {
    if (m_flushQueued)
        return;
    m_flushQueued = true;
    // Hooked once, or each queued save would add another connection. Without an application object
    // yet, the next call tries again.
    if (!m_quitHooked && QCoreApplication::instance()) {
        // Whatever the last step wrote is saved before the program ends.
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &KeyValueStore::flush);
        m_quitHooked = true;
    }
    // Runs once the current step has returned to the event loop: every write of the step is
    // saved by this one save.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Reset so that the first write of a later step can queue a save again.
            m_flushQueued = false;
            flush();
        },
        Qt::QueuedConnection);
}

bool KeyValueStore::flush() {
    if (!m_dirty)
        return m_lastSaveOk;
    return persist();
}

bool KeyValueStore::persist() {
    m_dirty = false;
    QJsonObject onDisk = m_values;
    // Only the copy loses the token; m_values keeps it for readers.
    if (m_keychain)
        onDisk.remove(kTokenKey);
    const QByteArray bytes = QJsonDocument(onDisk).toJson(QJsonDocument::Compact);
    const QFileInfo info(filePath());
    QDir().mkpath(info.absolutePath());
    QFile::setPermissions(info.absolutePath(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The backup is written first: whatever breaks during the main write, one complete copy is
    // always on disk.
    const bool backupOk = writeAtomically(backupPath(), bytes);
    const bool mainOk = writeAtomically(filePath(), bytes);
    if (!mainOk || !backupOk)
        Console::line("Store could not be saved");
    // The main file alone decides the result; a failed backup only shows on the console.
    m_lastSaveOk = mainOk;
    return mainOk;
}

// Nothing waits for this job, which deletes itself when finished. The result of write() therefore
// speaks of the file only.
void KeyValueStore::keychainWrite(const QString &value) {
    auto *job = new QKeychain::WritePasswordJob(kKeychainService);
    job->setKey(kTokenKey);
    job->setTextData(value);
    job->start();
}

void KeyValueStore::keychainErase() {
    auto *job = new QKeychain::DeletePasswordJob(kKeychainService);
    job->setKey(kTokenKey);
    job->start();
}

int storedWhole(const char *key, int fallback) {
    const QJsonValue v = storage().read(QLatin1String(key));
    if (v.isDouble()) {
        const double d = v.toDouble();
        // The range is checked before the cast, since converting a double outside int is
        // undefined. So 12.0 gives 12, while 12.5 and 3000000000 give the fallback.
        const bool whole = d == std::trunc(d) && d >= double(std::numeric_limits<int>::min()) &&
                           d <= double(std::numeric_limits<int>::max());
        return whole ? int(d) : fallback;
    }
    if (v.isString()) {
        bool ok = false;
        const int n = v.toString().trimmed().toInt(&ok);
        return ok ? n : fallback;
    }
    return fallback;
}

}  // namespace zestiva
