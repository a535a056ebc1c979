/*
 * Keeps user accounts and sign-in tokens as rows in a Store's SQL tables; the functions hold no
 * state of their own. createAccountSchema has to run before the rest, and prepareTokens after it,
 * since a token row without an end matches neither the lookup nor the clean-up. A sign-in goes
 * through checkPassword, which reads a record and then does the key derivation, and then
 * issueToken, which stores a digest and hands back the text. Later requests bring that text to
 * userForToken, which hashes it again to find the row.
 */
#include "accounts.h"

#include "list_mosts.h"
#include "store.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace standin {

namespace {

// Stored with each digest, so a later change leaves existing passwords readable.
constexpr int kIterations = 50000;
// Unlike the iteration count, this length is not stored with a digest. Changing it would make
// sameBytes reject the existing passwords, as the sizes would differ.
constexpr int kKeyBytes = 32;
constexpr int kSaltBytes = 16;
// 32 bytes are 256 bits, which at 6 bits a character become 43 characters of token text without
// padding.
constexpr int kTokenBytes = 32;

// `count` must be a multiple of 4, because the buffer is filled in 32-bit words: 16 bytes take 4
// words, but 18 would also take 4 and leave the last 2 bytes uninitialized.
QByteArray randomBytes(int count) {
    QByteArray out(count, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(out.data()), count / 4);
    return out;
}

QByteArray derive(const QString &password, const QByteArray &salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              kKeyBytes);
}

bool sameBytes(const QByteArray &a, const QByteArray &b) {
    if (a.size() != b.size())
        return false;
    // Differences are gathered over the whole length instead of stopping at the first one, so the
    // time taken does not tell how many leading bytes were right.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// No salt goes in: the same token must give the same digest each time, as the digest is the key
// its row is found by.
QString tokenDigest(const QString &token) {
    return QString::fromLatin1(QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex());
}

qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

// The `<=` is the exact counterpart of the `>` in userForToken: a token whose end equals the
// current millisecond is already refused and may be removed. Rows with a NULL end do not match and
// stay.
void removeEndedTokens(Store &store) {
    store.exec(QStringLiteral("DELETE FROM tokens WHERE expires_at <= ?"), {nowMs()});
}

}  // namespace

QString nowText() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// Can be run at each start: existing tables and the index are left alone, and the column is added
// just when it is missing.
void createAccountSchema(Store &store) {
    // In `isdisable`, 1 means enabled, and it is the default. The UNIQUE on `email` also covers
    // rows with `deleted_at` set, so a deleted user's number stays taken.
    store.exec(
        QStringLiteral("CREATE TABLE IF NOT EXISTS users ("
                       " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                       " name TEXT NOT NULL DEFAULT '',"
                       " email TEXT NOT NULL UNIQUE,"  // the mobile number the user signs in with
                       " role TEXT NOT NULL,"
                       " password_hash TEXT NOT NULL,"
                       " password_salt TEXT NOT NULL,"
                       " password_iterations INTEGER NOT NULL,"
                       " photo TEXT NOT NULL DEFAULT '',"
                       " last_login TEXT,"
                       " version TEXT NOT NULL DEFAULT '1',"
                       " isdisable INTEGER NOT NULL DEFAULT 1,"
                       " created_at TEXT, created_by INTEGER, updated_at TEXT, updated_by INTEGER,"
                       " deleted_at TEXT, deleted_by INTEGER)"));
    store.exec(
        QStringLiteral("CREATE TABLE IF NOT EXISTS tokens ("
                       " digest TEXT PRIMARY KEY,"
                       " user_id INTEGER NOT NULL REFERENCES users(id),"
                       " created_at TEXT NOT NULL,"
                       " expires_at INTEGER)"));  // milliseconds since the epoch
    // Data folders made before tokens had an end lack the column.
    if (!store.scalar(QStringLiteral("SELECT 1 FROM pragma_table_info('tokens') WHERE name = 'expires_at'")).isValid())
        store.exec(QStringLiteral("ALTER TABLE tokens ADD COLUMN expires_at INTEGER"));
    // Has to follow the ALTER above, since on an older table the column would not exist yet. It
    // serves the clean-up that runs with each new token.
    store.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS tokens_expires_at ON tokens (expires_at)"));
}

void prepareTokens(Store &store, qint64 lifetimeMs) {
    inTransaction(store, [&] {
        // Comes before the removal so that older tokens get a full lifetime: with 3,600,000 ms
        // they end an hour from now. A later start finds no NULL left, so ends already set are not
        // pushed back.
        store.exec(QStringLiteral("UPDATE tokens SET expires_at = ? WHERE expires_at IS NULL"), {nowMs() + lifetimeMs});
        removeEndedTokens(store);
    });
}

// The mobile number goes into the `email` column. Since `isdisable` is not listed, it takes its
// default and the new user can sign in at once.
qint64 createUser(Store &store, const NewUser &user, std::optional<qint64> createdBy) {
    const QByteArray salt = randomBytes(kSaltBytes);
    const QString now = nowText();
    return store.insert(
        QStringLiteral("INSERT INTO users (name, email, role, password_hash, password_salt,"
                       " password_iterations, created_at, created_by, updated_at, updated_by)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {user.name, user.mobile, user.role, QString::fromLatin1(derive(user.password, salt, kIterations).toHex()),
         QString::fromLatin1(salt.toHex()), kIterations, now, createdBy ? QVariant(*createdBy) : QVariant(), now,
         createdBy ? QVariant(*createdBy) : QVariant()});
}

// Digest, salt and iteration count are replaced together, because a check needs all three from the
// same derivation. Tokens already issued are left as they are; ending them is the separate job of
// endSignIns.
void setPassword(Store &store, qint64 userId, const QString &password) {
    const QByteArray salt = randomBytes(kSaltBytes);
    store.exec(QStringLiteral("UPDATE users SET password_hash = ?, password_salt = ?,"
                              " password_iterations = ?, updated_at = ? WHERE id = ?"),
               {QString::fromLatin1(derive(password, salt, kIterations).toHex()), QString::fromLatin1(salt.toHex()),
                kIterations, nowText(), userId});
}

// Finds disabled users too, unlike passwordRecord. An empty result does not mean the number is
// free, as a deleted user may still hold it.
std::optional<qint64> userIdByMobile(Store &store, const QString &mobile) {
    const QVariant id =
        store.scalar(QStringLiteral("SELECT id FROM users WHERE email = ? AND deleted_at IS NULL"), {mobile});
    if (!id.isValid())
        return std::nullopt;
    return id.toLongLong();
}

PasswordRecord passwordRecord(Store &store, const QString &mobile) {
    const auto row = store.row(QStringLiteral("SELECT id, password_hash, password_salt, password_iterations FROM users"
                                              " WHERE email = ? AND deleted_at IS NULL AND isdisable = 1"),
                               {mobile});
    if (!row)
        return {std::nullopt, QByteArray(kSaltBytes, '\0'), QByteArray(), kIterations};
    // The count comes from the row, not from kIterations, so a password stored under another count
    // still verifies.
    return {row->value("id").toInteger(), QByteArray::fromHex(row->value("password_salt").toString().toLatin1()),
            QByteArray::fromHex(row->value("password_hash").toString().toLatin1()),
            row->value("password_iterations").toInt()};
}

bool passwordMatches(const PasswordRecord &record, const QString &password) {
    // Derived before `userId` is looked at; testing that first would skip the costly step for
    // unknown numbers and make their answer quicker.
    const QByteArray derived = derive(password, record.salt, record.iterations);
    return record.userId && sameBytes(derived, record.digest);
}

std::optional<qint64> checkPassword(Store &store, const QString &mobile, const QString &password) {
    const PasswordRecord record = passwordRecord(store, mobile);
    return passwordMatches(record, password) ? record.userId : std::nullopt;
}

// A lifetime of zero or less gives a token that is already refused at its first use.
QString issueToken(Store &store, qint64 userId, qint64 lifetimeMs) {
    removeEndedTokens(store);
    const QString token = QString::fromLatin1(
        randomBytes(kTokenBytes).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    store.exec(QStringLiteral("INSERT INTO tokens (digest, user_id, created_at, expires_at) VALUES (?, ?, ?, ?)"),
               {tokenDigest(token), userId, nowText(), nowMs() + lifetimeMs});
    // A user keeps their newest sign-ins only: the oldest ends first.
    keepNewest(store, "tokens", userId);
    // The one chance to get the text: the table holds its digest, from which it can't be
    // recovered.
    return token;
}

// The digest to keep is compared among this user's rows, so a `keep` that is unknown or belongs to
// someone else spares nothing.
void endSignIns(Store &store, qint64 userId, const QString &keep) {
    if (keep.isEmpty())
        store.exec(QStringLiteral("DELETE FROM tokens WHERE user_id = ?"), {userId});
    else
        store.exec(QStringLiteral("DELETE FROM tokens WHERE user_id = ? AND digest <> ?"), {userId, tokenDigest(keep)});
}

std::optional<User> userForToken(Store &store, const QString &token) {
    if (token.isEmpty())
        return std::nullopt;
    // Deletion, disabling and the end are tested at each lookup, so a user who is disabled loses
    // access at the next call even while their token rows remain.
    const auto row =
        store.row(QStringLiteral("SELECT users.id, users.name, users.role FROM tokens"
                                 " JOIN users ON users.id = tokens.user_id WHERE tokens.digest = ?"
                                 " AND tokens.expires_at > ? AND users.deleted_at IS NULL AND users.isdisable = 1"),
                  {tokenDigest(token), nowMs()});
    if (!row)
        return std::nullopt;
    return User{row->value("id").toInteger(), row->value("name").toString(), row->value("role").toString()};
}

}  // namespace standin
