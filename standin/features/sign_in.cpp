// Sign-in: the users of the account with the demo account, and the operation `login`.

#include "account_settings.h"
#include "accounts.h"
#include "context.h"
#include "features/feature.h"
#include "finished_on.h"
#include "router.h"
#include "sign_in_guard.h"
#include "store.h"
#include "turns.h"

namespace standin {

namespace {

const QString kStaffMobile = QStringLiteral("8888888888");
const QString kStaffPassword = QStringLiteral("staff1234");
// Two managers, whom events name as their managers; the first is the demo manager account.
const QString kManagerMobiles[] = {QStringLiteral("7777777777"), QStringLiteral("7666666666")};
const QString kManagerNames[] = {QStringLiteral("Demo Manager"), QStringLiteral("Kalpesh Trivedi")};
const QString kManagerPassword = QStringLiteral("manager1234");

void seedSignInUsers(Context &ctx) {
    Store &store = ctx.store();
    const qint64 admin = createUser(store, {QStringLiteral("Demo Admin"), ctx.options().demoMobile,
                                            ctx.options().demoPassword, QStringLiteral("admin")});
    if (!userIdByMobile(store, kStaffMobile))
        createUser(store, {QStringLiteral("Demo Staff"), kStaffMobile, kStaffPassword, QStringLiteral("staff")}, admin);
    for (int i = 0; i < 2; ++i) {
        if (!userIdByMobile(store, kManagerMobiles[i]))
            createUser(store, {kManagerNames[i], kManagerMobiles[i], kManagerPassword, QStringLiteral("manager")},
                       admin);
    }
    seedSettings(store);
}

// The demo account of the options exists, with the password given on the command line.
void ensureDemoAccount(Context &ctx) {
    Store &store = ctx.store();
    const Options &o = ctx.options();
    if (const auto id = userIdByMobile(store, o.demoMobile)) {
        if (o.demoPasswordGiven)
            setPassword(store, *id, o.demoPassword);
        return;
    }
    createUser(store, {QStringLiteral("Demo Admin"), o.demoMobile, o.demoPassword, QStringLiteral("admin")});
}

// The password is checked off the server's thread (see SignInGuard); the token is written on
// the writer's thread when the check is done. A sign-in whose client has gone before its turn is not checked.
QFuture<Reply> login(Request &req) {
    const QString mobile = req.requireText(QStringLiteral("email"));
    const QString password = req.requireText(QStringLiteral("password"));
    Context &ctx = req.ctx();
    return finishedOn(
        ctx.signIns().check(mobile, password, req.peer(), req.clientConnectedCheck()), &ctx.signIns(),
        [&ctx](SignInOutcome outcome) -> QFuture<Reply> {
            if (!outcome.userId)
                return QtFuture::makeReadyFuture(outcome.refusal);
            // The token is written where every write is, ahead of the users' queued writes (it
            // is small): a sign-in does not wait behind another user's bulk writes.
            return ctx.turns().signInWrite([&ctx, userId = *outcome.userId] {
                Store &store = ctx.store();
                return inTransaction(store, [&] {
                    store.exec(QStringLiteral("UPDATE users SET last_login = ? WHERE id = ?"), {nowText(), userId});
                    const QString token = issueToken(store, userId, ctx.options().tokenLifetimeMs);
                    return Reply::json({{"status", true},
                                        {"message", "Login successful."},
                                        {"token", token},
                                        {"user", signInProfile(ctx, userId)}});
                });
            });
        });
}

}  // namespace

Feature signInFeature() {
    return {QStringLiteral("sign-in"),
            [](Store &store) {
                createAccountSchema(store);
                createSettingsSchema(store);
            },
            seedSignInUsers, ensureDemoAccount,
            [](Router &r) { r.postDeferred(QStringLiteral("login"), Auth::None, login); }};
}

}  // namespace standin
