/*
 * Turns the two sign-in fields into stored sign-in data, and empties that data again at sign-out.
 * `checklogin` sends the fields, and `storeSignIn` has the whole answer checked before it writes
 * the keys and hands back the account's service address. That address goes into
 * `ApiService::baseurl` before the dashboard load is awaited and the home route opened. `signOut`
 * runs the other way: the store first, then the fields and the temporary folder, and
 * `leaveSignedIn` last.
 */
#include "controllers/login_controller.h"

#include "controllers/dashboard_controller.h"
#include "base/json_reader.h"
#include "platform/console.h"
#include "platform/route_stack.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "controllers/route_names.h"
#include "services/api_service.h"
#include "services/request.h"

namespace zestiva {

namespace {

// A 401 here means that the number or password was refused, since `checklogin` switches the shared
// 401 rule off and lets that status through to this text. Other failures get the common wording.
QString signInFailureText(const Failure &f) {
    if (f.status == 401)
        return QStringLiteral("Invalid mobile number or password.");
    return clientFailureText(f);
}

}  // namespace

// The dashboard controller is looked up (and so made) with the sign-in controller.
logincontroller::logincontroller() { Registry::put<Dashboardcontroller>(); }

logincontroller::~logincontroller() = default;

void logincontroller::clear() {
    phoneController.set(QString());
    passwordController.set(QString());
}

void logincontroller::toggleObscurePassword() {
    obscurePassword.set(!obscurePassword());
    passwordFocus.requestFocus();
}

void logincontroller::fillDemoAccount() {
    phoneController.set(Settings::demoMobile());
    passwordController.set(Settings::demoPassword());
}

namespace {

// The profile fields that the sign-in stores as they come: each absent, null, a text or a number.
const char *const kProfileKeys[] = {"email",      "name",       "role",    "lancode",  "photo",  "last_login",
                                    "created_at", "created_by", "version", "language", "othlang"};

// Every field that the sign-in writes, each of its kind. The whole answer is checked before the
// first write, so an answer that fails writes nothing.
void checkSignInAnswer(const QJsonObject &answer, const QJsonObject &user) {
    // The fallback `QJsonValue()` is a null value, which is what the `isNull` test below looks
    // for.
    const QJsonValue token = json::received(answer, QStringLiteral("token"), QJsonValue());
    const QJsonValue id = json::received(user, QStringLiteral("id"), QJsonValue());
    // Without a token and a user id the answer is not a sign-in.
    if (token.isNull() || id.isNull())
        throw JsonReadError(QStringLiteral("the sign-in answer has no token or no user id"));
    if (!token.isString())
        throw JsonReadError(QStringLiteral("'token' is %1, not a text").arg(json::kindName(token)));
    if (token.toString().isEmpty())
        throw JsonReadError(QStringLiteral("'token' is empty"));
    // An `id` of 17 or "17" passes, while `true`, a list or an object throws.
    if (!id.isString() && !id.isDouble())
        throw JsonReadError(QStringLiteral("'id' is %1, not a number or a text").arg(json::kindName(id)));
    for (const char *key : kProfileKeys) {
        // `value` gives an undefined value for an absent key, so absence is tested apart from
        // null. A `version` of 3 or "3" passes; a `photo` of `true` throws.
        const QJsonValue v = user.value(QLatin1String(key));
        if (!v.isUndefined() && !v.isNull() && !v.isString() && !v.isDouble())
            throw JsonReadError(
                QStringLiteral("'%1' is %2, not a text or a number").arg(QLatin1String(key), json::kindName(v)));
    }
    const QJsonValue baseurl = json::received(user, QStringLiteral("baseurl"), QJsonValue());
    // Unlike the profile fields, this one must be a text: a null throws too, because requests
    // after the sign-in go to this address.
    if (!baseurl.isString())
        throw JsonReadError(QStringLiteral("'baseurl' is %1, not a text").arg(json::kindName(baseurl)));
}

}  // namespace

QString logincontroller::storeSignIn(const QJsonObject &answer) {
    const QJsonObject user = json::requireObject(answer, QStringLiteral("user"));
    checkSignInAnswer(answer, user);
    const QJsonValue token = json::received(answer, QStringLiteral("token"), QJsonValue());
    const QJsonValue id = json::received(user, QStringLiteral("id"), QJsonValue());

    auto &s = storage();
    s.write(QStringLiteral("authToken"), Fields::textOf(token));
    s.write(QStringLiteral("userid"), Fields::textOf(id));
    // The fallbacks differ by key: null for these and the later group, an empty text for `photo`,
    // "en" for `othlang`.
    for (const char *key : {"email", "name", "role", "lancode"})
        s.write(QLatin1String(key), json::received(user, QLatin1String(key), QJsonValue()));
    s.write(QStringLiteral("photo"), json::received(user, QStringLiteral("photo"), QStringLiteral("")));
    for (const char *key : {"last_login", "created_at", "created_by", "version", "language"})
        s.write(QLatin1String(key), json::received(user, QLatin1String(key), QJsonValue()));
    s.write(QStringLiteral("othlang"), json::received(user, QStringLiteral("othlang"), QStringLiteral("en")));
    // Read directly because the check has already proved it a text; `toString` would quietly turn
    // another kind into an empty address.
    const QString baseurl = user.value(QStringLiteral("baseurl")).toString();
    s.write(QStringLiteral("baseurl"), baseurl);
    s.write(QStringLiteral("title"), QStringLiteral("Dashboard"));
    return baseurl;
}

QCoro::Task<> logincontroller::checklogin() {
    auto self = weak_from_this().lock();  // a 401 met on the way drops the controller
    // Spaces around the mobile number are cut off, but the password goes exactly as typed, since a
    // space may be part of it.
    const Fields body{{QStringLiteral("email"), phoneController().trimmed()},
                      {QStringLiteral("password"), passwordController()}};
    // No token goes along, as this request is the one that obtains it. Each kind of failure has
    // its own notice for the user; the console gets the detail for failures and unreadable
    // answers.
    const auto request =
        Request(ApiService::login())
            .json(body)
            .withoutToken()
            .success(Success::statusCode)
            .without401Rule()
            .onFailure(Report::console(QStringLiteral("Login error: "), Report::withDetail)
                           .also(Report::notice(signInFailureText)))
            .onRefusal(Report::notice(QStringLiteral("Login Failed: Invalid credentials")))
            .onUnreadable(Report::console(QStringLiteral("Unexpected error: "), Report::withDetail)
                              .also(Report::notice(QStringLiteral("Something went wrong. Try again."))));
    const auto signedIn = co_await request.read([](const QJsonObject &answer) {
        // The address is assigned only after `storeSignIn` has returned, so an answer that fails
        // the check changes neither the store nor the address.
        ApiService::baseurl = storeSignIn(answer);
        return true;
    });
    if (!signedIn)
        co_return;
    // The dashboard controller registered now: a new one after any earlier end of a sign-in.
    co_await Registry::put<Dashboardcontroller>()->loadDashboardIfNeeded();
    // Reached only after the dashboard load has been awaited, so the home screen does not open
    // ahead of it.
    RouteStack::instance().offAllNamed(route::home);
}

QCoro::Task<> signOut() {
    // A failed write is only logged; the sign-out goes on, so the user is not held in the
    // signed-in state.
    if (!storage().erase())
        Console::line(QStringLiteral("Sign-out: the emptied store could not be written"));
    // Must follow `erase`, which would otherwise remove this key as well.
    storage().write(QStringLiteral("img_version"), 0);
    storage().flush();  // the signed-out store is on disk before anything else happens
    // Asked first, because a sign-out can run while no sign-in controller is registered.
    if (Registry::isRegistered<logincontroller>())
        Registry::find<logincontroller>()->clear();
    co_await Dashboardcontroller::cleartempdirectory();
    // Comes last because it removes the user's controllers and screens, which the steps before it
    // may still need.
    leaveSignedIn();
}

}  // namespace zestiva
