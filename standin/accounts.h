#pragma once
// Users of the account and their sign-in tokens. Passwords are kept as PBKDF2-SHA256 digests
// with a salt of their own; tokens are random and only their SHA-256 digest is stored.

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

// The id of the live, enabled user with this mobile number and password.
std::optional<qint64> checkPassword(Store &store, const QString &mobile, const QString &password);

// A new token for the user (several may be valid at once).
QString issueToken(Store &store, qint64 userId);
// The live, enabled user that holds this token.
std::optional<User> userForToken(Store &store, const QString &token);

// "yyyy-MM-dd HH:mm:ss", local time.
QString nowText();

}  // namespace standin
