#pragma once
// Users of the account and their sign-in tokens. Passwords are kept as PBKDF2-SHA256 digests
// with a salt of their own; tokens are random, only their SHA-256 digest is stored, and each
// has an end after which it is refused and its row removed.

#include "request.h"

#include <QString>
#include <optional>

namespace standin {

class Store;

void createAccountSchema(Store &store);

struct NewUser {
    QString name;
    QString mobile;
    QString password;
    QString role;
};

qint64 createUser(Store &store, const NewUser &user, std::optional<qint64> createdBy = std::nullopt);
void setPassword(Store &store, qint64 userId, const QString &password);
std::optional<qint64> userIdByMobile(Store &store, const QString &mobile);

// What checking one password against a mobile number needs, read from the store: the stored
// digest of the live, enabled user with that number, or for any other number a digest that
// costs the same work and never matches (so timing does not tell which numbers exist).
struct PasswordRecord {
    std::optional<qint64> userId;
    QByteArray salt;
    QByteArray digest;
    int iterations = 0;
};
PasswordRecord passwordRecord(Store &store, const QString &mobile);
// The password work itself: touches no store, so it may run on any thread.
bool passwordMatches(const PasswordRecord &record, const QString &password);

// The id of the live, enabled user with this mobile number and password (on this thread).
std::optional<qint64> checkPassword(Store &store, const QString &mobile, const QString &password);

// A new token for the user, good for `lifetimeMs` (several may be valid at once). Rows of
// tokens that have ended are removed on the way.
QString issueToken(Store &store, qint64 userId, qint64 lifetimeMs);
// Ends the user's sign-ins: removes every token of theirs except `keep` (the text of a token;
// when empty, none is kept).
void endSignIns(Store &store, qint64 userId, const QString &keep = {});
// The live, enabled user that holds this token, while the token has not ended.
std::optional<User> userForToken(Store &store, const QString &token);
// At start: tokens of an older data folder (which had no end) get one a lifetime from now;
// rows of ended tokens are removed.
void prepareTokens(Store &store, qint64 lifetimeMs);

// "yyyy-MM-dd HH:mm:ss", local time.
QString nowText();

}  // namespace standin
