#include "support/test_env.h"

#include "services/request_support.h"

#include "platform/global_loader.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/translator.h"
#include "routes.h"
#include "services/api_service.h"

#include <QDir>
#include <memory>

namespace zestiva::test {

namespace {
std::unique_ptr<QTemporaryDir> &home() {
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}
}  // namespace

// Gives this process a temporary home of its own, once (later calls keep it): HOME, the XDG
// folders, the data folder and the settings file, no keychain, no session bus. Touches only the
// environment, so it may run before main: every test program does so before its main, and
// before its static objects are made (test_home_guard.cpp, linked into each one).
void useOwnHome() {
    if (home())
        return;
    home() = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zestiva-test-home-XXXXXX"));
    if (!home()->isValid())
        qFatal("cannot make a temporary home for the test: %s", qPrintable(home()->errorString()));
    const QString h = home()->path();
    QDir().mkpath(h + "/Documents");
    qputenv("HOME", h.toUtf8());
    qputenv("XDG_CONFIG_HOME", (h + "/.config").toUtf8());
    qputenv("XDG_DATA_HOME", (h + "/.local/share").toUtf8());
    qputenv("XDG_CACHE_HOME", (h + "/.cache").toUtf8());
    qputenv("XDG_STATE_HOME", (h + "/.local/state").toUtf8());
    qputenv("XDG_DOCUMENTS_DIR", (h + "/Documents").toUtf8());
    qputenv("ZESTIVA_DATA_DIR", (h + "/data").toUtf8());
    // The settings file is the default one, in this home's config folder: a file that
    // ZESTIVA_CONFIG names must be there, and most tests run without one.
    QDir().mkpath(h + "/.config/zestiva");
    qunsetenv("ZESTIVA_CONFIG");
    qputenv("ZESTIVA_USEKEYCHAIN", "false");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

void prepareEnvironment() {
    useOwnHome();
    Settings::reload();
    ApiService::resetFromSettings();
    Clock::setDelayScale(0.001);
}

QString testHome() { return home() ? home()->path() : QString(); }

void resetState() {
    Navigator::instance().reset();
    Registry::reset();
    Registry::put<GlobalLoader>(std::make_shared<GlobalLoader>(), true);
    storage().erase();
    storage().resetForTest();
    Translator::instance().clearLocale();
    Clock::setDelayScale(0.001);
    Clock::fixNow(QDateTime());
    Settings::reload();
    ApiService::resetFromSettings();
    Desktop::forgetSaveFolder();
    WriteOutcome::instance().forgetAll();
    registerRoutes();
}

}  // namespace zestiva::test
