// User accounts: the administrator's list of the account's users (`getallusers`,
// `getsingleusers`, `createuser`, `updateuser`, `deleteuser`, `resetpassword`) and each user's
// own password and picture (`updatepassword`, `updateprofilepicture`).
//
// Only an administrator reads or writes other users (the role table refuses every other role
// with 403, whatever the client shows). A user changes only their own password and picture. Passwords are
// kept only as salted digests (accounts.cpp) and never appear in an answer or a log line.

#include "account_settings.h"
#include "accounts.h"
#include "context.h"
#include "features/feature.h"
#include "router.h"
#include "store.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUuid>

namespace standin {

namespace {

const QStringList kRoles{QStringLiteral("admin"), QStringLiteral("manager"), QStringLiteral("staff")};
// The application crops profile pictures to 500 x 500 before it sends them; its camera path
// accepts up to 5 MiB.
constexpr qsizetype kProfilePictureBytes = 5 * 1024 * 1024;
constexpr int kMinPassword = 6;  // the users page asks for 6
constexpr int kMinOwnPassword = 5;  // the profile page asks for 5

void createUserColumns(Store &store) {
    for (const char *column : {"lancode", "partnership"}) {
        if (!store
                 .scalar(QStringLiteral("SELECT 1 FROM pragma_table_info('users') WHERE name = ?"),
                         {QString::fromLatin1(column)})
                 .isValid())
            store.exec(QStringLiteral("ALTER TABLE users ADD COLUMN %1 TEXT NOT NULL DEFAULT '%2'")
                           .arg(QLatin1String(column), QLatin1String(column == QLatin1String("lancode") ? "" : "0")));
    }
}

// Sample staff users named in the account's three languages (the managers that events name are
// the sign-in feature's).
void seedStaffUsers(Context &ctx) {
    Store &store = ctx.store();
    const QVariant admin = store.scalar(QStringLiteral("SELECT MIN(id) FROM users WHERE role = 'admin'"));
    struct Sample {
        const char *name;
        const char *mobile;
        const char *role;
        const char *lancode;
    };
    const Sample samples[] = {
        {"Ramesh Patel", "9825000001", "staff", "gu"},
        {"राकेश शर्मा", "9825000002", "staff", "hi"},
        {"ભાવના દેસાઈ", "9825000003", "staff", "gu"},
    };
    for (const Sample &s : samples) {
        const QString mobile = QString::fromLatin1(s.mobile);
        if (userIdByMobile(store, mobile))
            continue;
        // A password nobody knows: these accounts exist to be listed, not to sign in.
        const QString password = QUuid::createUuid().toString(QUuid::Id128);
        const qint64 id = createUser(store, {QString::fromUtf8(s.name), mobile, password, QString::fromLatin1(s.role)},
                                     admin.isValid() ? std::optional<qint64>(admin.toLongLong()) : std::nullopt);
        store.exec(QStringLiteral("UPDATE users SET lancode = ? WHERE id = ?"), {QString::fromLatin1(s.lancode), id});
    }
    // The accounts made before the users' own language codes speak the account's third language.
    store.exec(QStringLiteral("UPDATE users SET lancode = ? WHERE id NOT IN (SELECT id FROM users WHERE email IN"
                              " ('9825000001', '9825000002', '9825000003'))"),
               {accountSetting(store, QStringLiteral("lancode")).toString()});
}

const QString kUserColumns = QStringLiteral(
    "u.id, u.name, u.email, u.role, u.lancode, u.partnership, u.photo, u.created_at, u.created_by,"
    " u.updated_at, u.updated_by, c.name AS created_by_name");

QJsonArray liveUsers(Store &store, const QString &where = {}, const QVariantList &binds = {}) {
    return store.rows(QStringLiteral("SELECT %1 FROM users u LEFT JOIN users c ON c.id = u.created_by"
                                     " WHERE u.deleted_at IS NULL%2 ORDER BY u.id")
                          .arg(kUserColumns, where),
                      binds);
}

qint64 requireLiveUser(Store &store, const Request &req, const QString &key) {
    const qint64 id = req.requireInteger(key);
    if (!store.scalar(QStringLiteral("SELECT 1 FROM users WHERE id = ? AND deleted_at IS NULL"), {id}).isValid())
        throw ApiError(404, QStringLiteral("No user has the id %1.").arg(id));
    return id;
}

// The checked fields of a creation or an update.
struct UserFields {
    QString name;
    QString mobile;
    QString role;
    QString lancode;
    QString partnership;
    std::optional<QString> password;
};

UserFields userFields(const Request &req, bool adding) {
    UserFields f;
    f.name = req.requireText(QStringLiteral("name")).trimmed();
    if (f.name.isEmpty())
        throw ApiError(422, QStringLiteral("The name must not be empty."));
    f.mobile = req.requireText(QStringLiteral("mobile")).trimmed();
    static const QRegularExpression digits(QStringLiteral("^\\d{1,15}$"));
    if (!digits.match(f.mobile).hasMatch())
        throw ApiError(422, QStringLiteral("The mobile number must be 1 to 15 digits."));
    f.role = req.requireText(QStringLiteral("role"));
    if (!kRoles.contains(f.role))
        throw ApiError(422, QStringLiteral("The role must be admin, manager or staff."));
    f.lancode = req.requireText(QStringLiteral("lancode")).trimmed();
    static const QRegularExpression code(QStringLiteral("^[A-Za-z_-]{1,10}$"));
    if (!code.match(f.lancode).hasMatch())
        throw ApiError(422, QStringLiteral("The language code must be 1 to 10 letters."));
    f.partnership = req.text(QStringLiteral("partnership")).value_or(QStringLiteral("0")).trimmed();
    const QString password = req.text(QStringLiteral("password")).value_or(QString());
    if (adding || !password.isEmpty()) {
        if (password.size() < kMinPassword || password.size() > 128)
            throw ApiError(422, QStringLiteral("The field password must have %1 to 128 characters.").arg(kMinPassword));
        f.password = password;
    }
    return f;
}

void requireFreeMobile(Store &store, const QString &mobile, qint64 except = 0) {
    if (store.scalar(QStringLiteral("SELECT 1 FROM users WHERE email = ? AND id <> ?"), {mobile, except}).isValid())
        throw ApiError(409, QStringLiteral("This mobile is already registered. Please use another number."));
}

Reply getAllUsers(Request &req) {
    req.requireOwnUserId(QStringLiteral("user_id"));
    return Reply::json({{"status", true}, {"message", "Users fetched."}, {"users", liveUsers(req.ctx().store())}});
}

Reply getSingleUser(Request &req) {
    req.requireOwnUserId(QStringLiteral("user_id"));
    Store &store = req.ctx().store();
    const qint64 id = requireLiveUser(store, req, QStringLiteral("id"));
    return Reply::json({{"status", true}, {"user", liveUsers(store, QStringLiteral(" AND u.id = ?"), {id})}});
}

Reply createUserOp(Request &req) {
    req.requireOwnUserId(QStringLiteral("user_id"));
    if (req.user().role != QLatin1String("admin"))
        throw ApiError(403, QStringLiteral("Only admins can create new users"));
    const UserFields f = userFields(req, true);
    Store &store = req.ctx().store();
    requireFreeMobile(store, f.mobile);
    const qint64 id = createUser(store, {f.name, f.mobile, *f.password, f.role}, req.user().id);
    store.exec(QStringLiteral("UPDATE users SET lancode = ?, partnership = ? WHERE id = ?"),
               {f.lancode, f.partnership, id});
    return Reply::json({{"status", true}, {"message", "User created."}, {"id", id}});
}

Reply updateUserOp(Request &req) {
    req.requireOwnUserId(QStringLiteral("user_id"));
    Store &store = req.ctx().store();
    const qint64 id = requireLiveUser(store, req, QStringLiteral("id"));
    const UserFields f = userFields(req, false);
    // The last administrator keeps the role, so the account always has one.
    const QString oldRole = store.scalar(QStringLiteral("SELECT role FROM users WHERE id = ?"), {id}).toString();
    if (oldRole == QLatin1String("admin") && f.role != QLatin1String("admin") &&
        store.scalar(QStringLiteral("SELECT COUNT(*) FROM users WHERE role = 'admin' AND deleted_at IS NULL"))
                .toInt() <= 1)
        throw ApiError(422, QStringLiteral("The account's last admin keeps the admin role."));
    requireFreeMobile(store, f.mobile, id);
    store.exec(QStringLiteral("UPDATE users SET name = ?, email = ?, role = ?, lancode = ?, partnership = ?,"
                              " updated_at = ?, updated_by = ? WHERE id = ?"),
               {f.name, f.mobile, f.role, f.lancode, f.partnership, nowText(), req.user().id, id});
    // A new password ends the user's other sign-ins (an administrator who changes their own
    // keeps the sign-in that made the change).
    if (f.password) {
        setPassword(store, id, *f.password);
        endSignIns(store, id, req.bearerToken());
    }
    return Reply::json({{"status", true}, {"message", "User updated."}});
}

Reply deleteUserOp(Request &req) {
    req.requireOwnUserId(QStringLiteral("user_id"));
    Store &store = req.ctx().store();
    const qint64 id = requireLiveUser(store, req, QStringLiteral("id"));
    if (id == req.user().id)
        throw ApiError(422, QStringLiteral("You cannot delete your own account."));
    // The mobile number becomes free for a new account; the row stays for the audit columns.
    store.exec(QStringLiteral("UPDATE users SET deleted_at = ?, deleted_by = ?, email = email || '#deleted-' || id"
                              " WHERE id = ?"),
               {nowText(), req.user().id, id});
    endSignIns(store, id);
    return Reply::json({{"status", true}, {"message", "User deleted."}});
}

// A temporary password that reads well aloud: no letters or digits that look alike.
QString temporaryPassword() {
    static const QString alphabet = QStringLiteral("abcdefghjkmnpqrstuvwxyz23456789");
    QString out;
    for (int i = 0; i < 10; ++i)
        out += alphabet.at(int(QRandomGenerator::system()->bounded(quint32(alphabet.size()))));
    return out;
}

Reply resetPasswordOp(Request &req) {
    req.requireOwnUserId(QStringLiteral("user_id"));
    Store &store = req.ctx().store();
    const qint64 id = requireLiveUser(store, req, QStringLiteral("target_user_id"));
    // The own password is changed on the profile page, which asks for it; a reset here would
    // end the caller's sign-ins with a password they might never read.
    if (id == req.user().id)
        throw ApiError(422, QStringLiteral("You cannot reset your own password; change it on your profile page."));
    // A new temporary password, told to the administrator who asked (in this answer only, never
    // in a log line), who passes it on; the user's sign-ins end.
    const QString password = temporaryPassword();
    setPassword(store, id, password);
    endSignIns(store, id);
    return Reply::json(
        {{"status", true}, {"message", QStringLiteral("Password reset. The temporary password is %1").arg(password)}});
}

Reply updateOwnPassword(Request &req) {
    req.requireOwnUserId(QStringLiteral("user_id"));
    const QString password = req.requireText(QStringLiteral("new_password"));
    if (password.size() < kMinOwnPassword || password.size() > 128)
        throw ApiError(422,
                       QStringLiteral("The field new_password must have %1 to 128 characters.").arg(kMinOwnPassword));
    setPassword(req.ctx().store(), req.user().id, password);
    // Sign-ins elsewhere, perhaps by whoever knew the old password, end; this one stays.
    endSignIns(req.ctx().store(), req.user().id, req.bearerToken());
    return Reply::json({{"status", true}, {"message", "Password updated."}});
}

// The last file part `photo`, checked to be a JPEG or PNG picture within the size limit.
std::optional<std::pair<QByteArray, QString>> profilePicture(const Request &req) {
    const UploadedFile *file = nullptr;
    for (const UploadedFile &u : req.files()) {
        if (u.field == QLatin1String("photo"))
            file = &u;
    }
    if (!file)
        return std::nullopt;
    if (file->bytes.size() > kProfilePictureBytes)
        throw ApiError(422, QStringLiteral("The picture may be at most %1 bytes.").arg(kProfilePictureBytes));
    const QByteArray format = file->pictureFormat;
    const bool jpegOrPng = format == "jpeg" || format == "jpg" || format == "png";
    if (jpegOrPng && !withinPictureSides(*file))
        throw ApiError(422, QStringLiteral("The picture photo may be at most %1 x %1 pixels.").arg(kMostPictureSide));
    if (!jpegOrPng || !file->decodes)
        throw ApiError(422, QStringLiteral("The file photo is not a JPEG or PNG picture."));
    return std::pair{file->bytes, format == "png" ? QStringLiteral("png") : QStringLiteral("jpg")};
}

// A name of a file in one folder: no separator, not "." or "..".
bool plainFileName(const QString &name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

Reply updateProfilePicture(Request &req) {
    req.requireOwnUserId(QStringLiteral("user_id"));
    Store &store = req.ctx().store();
    const qint64 id = req.user().id;
    if (const auto picture = profilePicture(req)) {
        const QString folder = req.ctx().uploadsDir() + QStringLiteral("/profile");
        if (!QDir().mkpath(folder))
            throw std::runtime_error("cannot create the picture folder");
        const QString name =
            QStringLiteral("%1_%2.%3").arg(id).arg(QUuid::createUuid().toString(QUuid::Id128), picture->second);
        QSaveFile file(folder + QLatin1Char('/') + name);
        if (!file.open(QIODevice::WriteOnly) || file.write(picture->first) != picture->first.size() || !file.commit())
            throw std::runtime_error("cannot write a picture");
        const QString old = store.scalar(QStringLiteral("SELECT photo FROM users WHERE id = ?"), {id}).toString();
        store.exec(QStringLiteral("UPDATE users SET photo = ?, updated_at = ?, updated_by = ? WHERE id = ?"),
                   {name, nowText(), id, id});
        // The picture it replaces goes once the change is committed: a file name of this folder
        // that no other user's record names.
        if (plainFileName(old) &&
            !store.scalar(QStringLiteral("SELECT id FROM users WHERE photo = ? AND id <> ?"), {old, id}).isValid())
            req.afterCommit([path = folder + QLatin1Char('/') + old] { QFile::remove(path); });
    }
    const QString photo = store.scalar(QStringLiteral("SELECT photo FROM users WHERE id = ?"), {id}).toString();
    return Reply::json({{"status", true}, {"message", "Picture updated."}, {"photo_path", photo}});
}

}  // namespace

Feature usersFeature() {
    return {QStringLiteral("users"), createUserColumns, seedStaffUsers, {}, [](Router &r) {
                r.post(QStringLiteral("getallusers"), Auth::Bearer, getAllUsers);
                r.post(QStringLiteral("getsingleusers"), Auth::Bearer, getSingleUser);
                r.post(QStringLiteral("createuser"), Auth::Bearer, createUserOp);
                r.post(QStringLiteral("updateuser"), Auth::Bearer, updateUserOp);
                r.post(QStringLiteral("deleteuser"), Auth::Bearer, deleteUserOp);
                r.post(QStringLiteral("resetpassword"), Auth::Bearer, resetPasswordOp);
                r.post(QStringLiteral("updatepassword"), Auth::Bearer, updateOwnPassword);
                r.post(QStringLiteral("updateprofilepicture"), Auth::Bearer, updateProfilePicture);
            }};
}

}  // namespace standin
