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
#include <QDirIterator>
#include <QFile>
#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zestiva::test {

namespace {
// Made once and never deleted by a static destructor: the home goes last, in leaveOwnHome(),
// after every object of the program that could still write into it.
QTemporaryDir *&home() {
    static QTemporaryDir *dir = nullptr;
    return dir;
}

// A port of 127.0.0.1 that this process holds bound and never listens on, for as long as it
// runs: a connection to it is refused at once, and no other program can take it meanwhile.
quint16 closedPort() {
    static const quint16 port = [] {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            qFatal("cannot hold a closed port for the test's default addresses");
        return ntohs(address.sin_port);  // the socket stays open until the process ends
    }();
    return port;
}

// Every entry under `folder`, relative to it, in order.
QStringList entriesUnder(const QString &folder) {
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    found.sort();
    return found;
}

// At the end of the program, after its static objects went: what the program left in its
// temporary folder fails it, by name; then the whole home goes.
__attribute__((destructor(101))) void leaveOwnHome() {
    QTemporaryDir *dir = home();
    if (!dir)
        return;
    home() = nullptr;
    const QStringList left = entriesUnder(dir->path() + QStringLiteral("/tmp"));
    delete dir;
    if (left.isEmpty())
        return;
    std::fprintf(stderr, "FAIL: the program left in its temporary folder: %s\n",
                 qPrintable(left.mid(0, 20).join(QStringLiteral(", "))));
    std::fflush(stderr);
    std::_Exit(1);
}
}  // namespace

QString closedOrigin() { return QStringLiteral("http://127.0.0.1:%1/").arg(closedPort()); }

void useClosedAddresses() {
    const QString origin = closedOrigin();
    qputenv("ZESTIVA_LOGINBASEURL", (origin + QStringLiteral("api/")).toUtf8());
    qputenv("ZESTIVA_IMAGEBASEURL", origin.toUtf8());
    qputenv("ZESTIVA_WEBFONTBASEURL", (origin + QStringLiteral("fonts/")).toUtf8());
    qputenv("ZESTIVA_GENERATIVEURL", (origin + QStringLiteral("generative/")).toUtf8());
    // The current service address follows the sign-in one, as it does without settings.
    qunsetenv("ZESTIVA_BASEURL");
}

void useBuiltInAddresses() {
    for (const char *key : {"ZESTIVA_LOGINBASEURL", "ZESTIVA_BASEURL", "ZESTIVA_IMAGEBASEURL", "ZESTIVA_WEBFONTBASEURL",
                            "ZESTIVA_GENERATIVEURL"})
        qunsetenv(key);
}

// Gives this process a temporary home of its own, once (later calls keep it): HOME, the XDG
// folders, the data folder and the settings file, no keychain, no session bus. Touches only the
// environment, so it may run before main: every test program does so before its main, and
// before its static objects are made (test_home_guard.cpp, linked into each one).
void useOwnHome() {
    if (home())
        return;
    home() = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/zestiva-test-home-XXXXXX"));
    if (!home()->isValid())
        qFatal("cannot make a temporary home for the test: %s", qPrintable(home()->errorString()));
    const QString h = home()->path();
    QDir().mkpath(h + "/Documents");
    // The temporary folder and the toolkit's runtime folder of this program alone, inside its
    // home (owner-only, as the toolkit wants its runtime folder): what the program leaves there
    // shows at its end, and goes with the home.
    for (const char *folder : {"/tmp", "/runtime"})
        if (::mkdir(QFile::encodeName(h + QLatin1String(folder)).constData(), 0700) != 0)
            qFatal("cannot make %s in the test's home", folder);
    qputenv("TMPDIR", (h + "/tmp").toUtf8());
    qputenv("XDG_RUNTIME_DIR", (h + "/runtime").toUtf8());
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
    // A session bus that is not there: asked for, it fails at once, where no address at all
    // would start a bus of its own with its socket in the machine's /tmp, left there after the
    // test. A test that needs a bus starts its own and names it.
    qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + h + "/no-session-bus").toUtf8());
    // No address of the settings reaches a service of the machine (a stand-in started by hand
    // listens at the built-in one): each points at a port that refuses, until a test names its
    // own fake or stand-in.
    useClosedAddresses();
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
    Translator::instance().clearLocale();
    Clock::setDelayScale(0.001);
    Clock::fixNow(QDateTime());
    useClosedAddresses();
    Settings::reload();
    ApiService::resetFromSettings();
    Desktop::forgetSaveFolder();
    WriteOutcome::instance().forgetAll();
    registerRoutes();
}

}  // namespace zestiva::test
