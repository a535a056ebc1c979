#include "controllers/login_controller.h"

#include "Login.h"
#include "controllers/dashboard_controller.h"
#include "controllers/network_status_controller.h"
#include "global_loader.h"
#include "home.h"
#include "model/json_reader.h"
#include "platform/console.h"
#include "platform/navigator.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "services/api_service.h"
#include "services/dio_client.h"
#include "services/request_support.h"
#include "views/widget/snackbar.h"

namespace zestiva {

namespace {

QString failureMessage(const DioException &e) {
    switch (e.type()) {
    case DioExceptionType::connectionTimeout:
    case DioExceptionType::sendTimeout:
    case DioExceptionType::receiveTimeout:
        return QStringLiteral("Connection timeout. Retried multiple times.");
    case DioExceptionType::connectionError:
        return QStringLiteral("No internet connection.");
    default:
        break;
    }
    if (isUnauthorized(e))
        return QStringLiteral("Invalid mobile number or password.");
    return QStringLiteral("Network error. Please try again.");
}

}  // namespace

logincontroller::logincontroller() : m_dashboard(Registry::put<Dashboardcontroller>()) {}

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
    const QJsonValue token = json::received(answer, QStringLiteral("token"), QJsonValue());
    const QJsonValue id = json::received(user, QStringLiteral("id"), QJsonValue());
    // Without a token and a user id the answer is not a sign-in.
    if (token.isNull() || id.isNull())
        throw JsonReadError(QStringLiteral("the sign-in answer has no token or no user id"));
    if (!token.isString())
        throw JsonReadError(QStringLiteral("'token' is %1, not a text").arg(json::kindName(token)));
    if (token.toString().isEmpty())
        throw JsonReadError(QStringLiteral("'token' is empty"));
    if (!id.isString() && !id.isDouble())
        throw JsonReadError(QStringLiteral("'id' is %1, not a number or a text").arg(json::kindName(id)));
    for (const char *key : kProfileKeys) {
        const QJsonValue v = user.value(QLatin1String(key));
        if (!v.isUndefined() && !v.isNull() && !v.isString() && !v.isDouble())
            throw JsonReadError(QStringLiteral("'%1' is %2, not a text or a number")
                                    .arg(QLatin1String(key), json::kindName(v)));
    }
    const QJsonValue baseurl = json::received(user, QStringLiteral("baseurl"), QJsonValue());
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
    for (const char *key : {"email", "name", "role", "lancode"})
        s.write(QLatin1String(key), json::received(user, QLatin1String(key), QJsonValue()));
    s.write(QStringLiteral("photo"), json::received(user, QStringLiteral("photo"), QStringLiteral("")));
    for (const char *key : {"last_login", "created_at", "created_by", "version", "language"})
        s.write(QLatin1String(key), json::received(user, QLatin1String(key), QJsonValue()));
    s.write(QStringLiteral("othlang"), json::received(user, QStringLiteral("othlang"), QStringLiteral("en")));
    const QString baseurl = user.value(QStringLiteral("baseurl")).toString();
    s.write(QStringLiteral("baseurl"), baseurl);
    s.write(QStringLiteral("title"), QStringLiteral("Dashboard"));
    return baseurl;
}

QCoro::Task<> logincontroller::checklogin() {
    auto dashboard = m_dashboard;
    LoaderScope busy;
    try {
        const DioOptions options;
        const Fields body{{QStringLiteral("email"), phoneController().trimmed()},
                          {QStringLiteral("password"), passwordController()}};
        const DioResponse response =
            co_await DioClient::instance().post(ApiService::login(), RequestBody::map(body), options);
        if (response.statusCode != 200) {
            textfeildsnackbar(QStringLiteral("Login Failed: Invalid credentials"));
            co_return;
        }
        ApiService::baseurl = storeSignIn(json::answerObject(response.data));
        co_await dashboard->loadDashboardIfNeeded();
        Navigator::instance().offAll(new Home());
    } catch (const DioException &e) {
        Console::line(QStringLiteral("Login error: ") + e.describe());
        textfeildsnackbar(failureMessage(e));
    } catch (const std::exception &e) {
        Console::line(QStringLiteral("Unexpected error: ") + QString::fromUtf8(e.what()));
        textfeildsnackbar(QStringLiteral("Something went wrong. Try again."));
    }
}

QCoro::Task<> signOut(std::shared_ptr<logincontroller> login,
                      std::shared_ptr<Dashboardcontroller> dashboard) {
    if (!storage().erase())
        Console::line(QStringLiteral("Sign-out: the emptied store could not be written"));
    storage().write(QStringLiteral("img_version"), 0);
    if (login)
        login->clear();
    if (dashboard)
        co_await dashboard->cleartempdirectory();
    else
        clearTemplatePictures();
    // Nothing of this user stays reachable: every controller goes (the next lookup makes a new
    // one) and the sign-in screen replaces every screen and dialog, so no back action returns.
    Registry::removeAllExcept({std::type_index(typeid(GlobalLoader)),
                               std::type_index(typeid(NetworkStatusController))});
    Navigator::instance().offAll(new LoginScreen());
}

}  // namespace zestiva
