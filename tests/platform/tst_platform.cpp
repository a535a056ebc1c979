// The registry of controllers, named routes, the notice sink, the persisted store and the time
// helpers.

#include "platform/account_home.h"
#include "platform/console.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "support/captures.h"
#include "support/test_env.h"
#include "utils/time_format.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTimer>
#include <QTest>
#include <pwd.h>
#include <unistd.h>

using namespace zestiva;

namespace {
QJsonObject fileContents(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
}

int g_made = 0;
int g_inits = 0;
class Counter : public Controller {
public:
    Counter() { ++g_made; }
    void onInit() override { ++g_inits; }
    int value = 0;
};
class RunWide : public Controller {
public:
    bool outlivesSignIn() const override { return true; }
};
}  // namespace

class TestPlatform : public QObject {
    Q_OBJECT

private slots:
    void init() {
        zestiva::test::resetState();
        g_made = g_inits = 0;
    }

    void registerOrExisting() {
        auto first = Registry::put<Counter>(std::make_shared<Counter>());
        first->value = 5;
        auto second = Registry::put<Counter>(std::make_shared<Counter>());
        QCOMPARE(second.get(), first.get());
        QCOMPARE(second->value, 5);
        QCOMPARE(g_inits, 1);
        QCOMPARE(Registry::find<Counter>().get(), first.get());
    }

    void lazyRecreationAfterRemoval() {
        Registry::lazyPut<Counter>();
        QVERIFY(!Registry::isRegistered<Counter>());
        QCOMPARE(g_made, 0);
        auto a = Registry::find<Counter>();
        a->value = 9;
        QCOMPARE(g_made, 1);
        QVERIFY(Registry::remove<Counter>());
        // A handle kept after removal stays valid.
        QCOMPARE(a->value, 9);
        auto b = Registry::find<Counter>();
        QVERIFY(b.get() != a.get());
        QCOMPARE(b->value, 0);
        QCOMPARE(g_made, 2);
        QCOMPARE(g_inits, 2);
    }

    void removedWithoutFactoryIsGone() {
        Registry::put<Counter>();
        QVERIFY(Registry::remove<Counter>());
        QVERIFY(!Registry::tryFind<Counter>());
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, Registry::find<Counter>());
    }

    void permanentEntriesSurviveRemove() {
        Registry::put<Counter>(std::make_shared<Counter>(), true);
        QVERIFY(!Registry::remove<Counter>());
        QVERIFY(Registry::isRegistered<Counter>());
        QVERIFY(Registry::remove<Counter>(true));
    }

    void theEndOfASignInDropsOnlyTheUsersControllers() {
        Registry::lazyPut<Counter>();
        auto counter = Registry::find<Counter>();
        auto permanent = Registry::put<RunWide>(std::make_shared<RunWide>(), true);
        Registry::removeSignedIn();
        QVERIFY(!Registry::isRegistered<Counter>());
        QVERIFY(Registry::find<Counter>() != counter);  // the factory makes a new one
        QCOMPARE(Registry::find<RunWide>(), permanent);
    }

    void namedRoutes() {
        QWidget host;
        auto &nav = Navigator::instance();
        nav.setHost(&host);
        QVariantMap seen;
        nav.registerRoute("Page", [&seen](const QVariantMap &arguments) {
            seen = arguments;
            auto *w = new QWidget;
            w->setObjectName("Page");
            return w;
        });
        QVERIFY(!nav.pushNamed("Missing"));
        QCOMPARE(nav.depth(), 0);
        QVERIFY(nav.offAllNamed("Page", {{"id", "57"}}));
        QCOMPARE(seen.value("id").toString(), QString("57"));
        QVERIFY(nav.pushNamed("Page"));
        QCOMPARE(nav.routeNames(), (QStringList{"Page", "Page"}));
        QVERIFY(nav.showsRoute("Page"));
        // A screen that shows another as its content names it.
        auto *host2 = new QWidget;
        host2->setObjectName("Home");
        host2->setProperty("hostedRoute", "Dashboard");
        nav.push(host2);
        QVERIFY(nav.showsRoute("Dashboard") && nav.showsRoute("Home") && !nav.showsRoute("Page"));

        // Each screen keeps the name it was made under, whatever its object name; a screen put
        // on the stack as a widget, a dialog and a widget off the stack have none.
        nav.registerMainRoute("Other", [](const QVariantMap &) {
            auto *w = new QWidget;
            w->setObjectName("Page");
            return w;
        });
        QVERIFY(nav.pushNamed("Other"));
        auto *dialog = new QWidget;
        nav.openDialog(dialog, {.fade = false});
        const QList<QWidget *> routes = nav.routes();
        QCOMPARE(nav.routeNameOf(routes.at(0)), QString("Page"));
        QCOMPARE(nav.routeNameOf(routes.at(1)), QString("Page"));
        QCOMPARE(nav.routeNameOf(host2), QString());
        QCOMPARE(nav.routeNameOf(nav.topScreen()), QString("Other"));
        QCOMPARE(nav.routeNameOf(dialog), QString());
        QCOMPARE(nav.routeNameOf(routes.last()), QString());
        QCOMPARE(nav.routeNameOf(&host), QString());
        QCOMPARE(nav.routeNameOf(nullptr), QString());
        QVERIFY(!nav.leadsBack(nav.topScreen()));  // a main route: no way back from it
        QVERIFY(nav.offAllNamed("Other"));
        QCOMPARE(nav.routeNameOf(nav.topScreen()), QString("Other"));
        nav.reset();
    }

    // A notice that shows stays where the user is when a screen is put on top or every route is
    // replaced; a question does not follow, and no notice is kept beneath a screen to show up
    // when the user comes back to it.
    void noticesStayWhereTheUserIs() {
        QWidget host;
        auto &nav = Navigator::instance();
        nav.setHost(&host);
        const auto named = [](const QString &name, bool notice = false) {
            auto *w = new QWidget;
            w->setObjectName(name);
            if (notice)
                w->setProperty(Navigator::noticeProperty, true);
            return w;
        };
        nav.registerMainRoute("List", [&named](const QVariantMap &) { return named("List"); });
        nav.offAll(named("Form"));
        nav.openDialog(named("question"), {.fade = false});
        nav.openDialog(named("added", true), {.fade = false});
        nav.pushMain(named("NarrowList"));
        QCOMPARE(nav.routeNames(), (QStringList{"Form", "question", "NarrowList", "added"}));
        QCOMPARE(nav.topDialog()->objectName(), QString("added"));
        QVERIFY(nav.topDialog()->isVisibleTo(&host));
        nav.push(named("Page"));
        QCOMPARE(nav.routeNames(), (QStringList{"Form", "question", "NarrowList", "Page", "added"}));
        QVERIFY(nav.offAllNamedKeepingNotices("List"));
        QCOMPARE(nav.routeNames(), (QStringList{"List", "added"}));
        // Closed, it is gone: the next screen and the next replacement find no notice.
        QVERIFY(nav.back());
        nav.push(named("Page"));
        QVERIFY(nav.offAllNamedKeepingNotices("List"));
        QCOMPARE(nav.routeNames(), QStringList{"List"});
        nav.reset();
    }

    void noticesGoThroughOneSink() {
        ConsoleCapture console;
        const auto previous = Notices::setSink({});
        Notices::notice("No Data Found");  // no sink: a console line
        QVERIFY(console.contains("Notice: No Data Found"));
        {
            NoticeCapture captured;
            Notices::failure("Please try again");
            Notices::success("added Successfully");
            QCOMPARE(captured.texts(Notices::Kind::failure), QStringList{"Please try again"});
            QCOMPARE(captured.texts(Notices::Kind::success), QStringList{"added Successfully"});
        }
        Notices::setSink(previous);
    }

    void storeKeepsKindsAcrossReopen() {
        storage().write("authToken", "abc");
        storage().write("userid", 42);
        storage().write("flag", true);
        storage().write("none", QJsonValue());
        QCoro::waitFor(storage().open());  // read again from the disk
        QCOMPARE(storage().read("authToken").toString(), QStringLiteral("abc"));
        QVERIFY(storage().read("userid").isDouble());
        QCOMPARE(storage().readText("userid"), QStringLiteral("42"));
        QCOMPARE(storage().read("flag").toBool(), true);
        QVERIFY(storage().read("none").isNull());
        QVERIFY(storage().read("absent").isUndefined());
        const auto perms = QFileInfo(storage().filePath()).permissions();
        QVERIFY(perms.testFlag(QFileDevice::ReadOwner));
        QVERIFY(!perms.testFlag(QFileDevice::ReadGroup));
        QVERIFY(!perms.testFlag(QFileDevice::ReadOther));
    }

    void storeSurvivesACrashInTheMiddleOfAWrite() {
        storage().write("baseurl", "http://a/");
        storage().write("name", "Asha");
        QVERIFY(storage().flush());
        // A crash half-way through writing the main file leaves it cut short.
        QFile main(storage().filePath());
        QVERIFY(main.open(QIODevice::ReadWrite));
        const QByteArray whole = main.readAll();
        main.resize(whole.size() / 2);
        main.close();
        QCoro::waitFor(storage().open());  // read again from the disk
        QCOMPARE(storage().readText("baseurl"), QStringLiteral("http://a/"));
        QCOMPARE(storage().readText("name"), QStringLiteral("Asha"));
        // The next save repairs the main file.
        storage().write("name", "Ravi");
        QVERIFY(storage().flush());
        QFile again(storage().filePath());
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(QJsonDocument::fromJson(again.readAll()).object().value("name").toString(), QStringLiteral("Ravi"));
    }

    void writesOfOneStepAreSavedTogether() {
        storage().write("seed", 1);
        QVERIFY(storage().flush());
        const QJsonObject before = fileContents(storage().filePath());
        // One step writes many keys: every reader sees them at once, the disk after the step.
        for (int i = 0; i < 40; ++i)
            storage().write(QStringLiteral("k%1").arg(i), i);
        QCOMPARE(storage().readText("k39"), QStringLiteral("39"));
        QVERIFY(storage().hasUnsavedWrites());
        QCOMPARE(fileContents(storage().filePath()), before);
        QTRY_VERIFY(!storage().hasUnsavedWrites());
        const QJsonObject saved = fileContents(storage().filePath());
        QCOMPARE(saved.size(), 41);
        QCOMPARE(saved.value("k39").toInt(), 39);
        QCOMPARE(fileContents(storage().backupPath()), saved);
    }

    void pendingWritesAreSavedWhenTheProgramQuits() {
        storage().write("seed", 1);
        QVERIFY(storage().flush());
        // The last step writes and ends the program before the event loop comes round again.
        QTimer::singleShot(0, [] {
            storage().write("last", QStringLiteral("written at quit"));
            QCoreApplication::quit();
        });
        QCoreApplication::exec();
        QCOMPARE(fileContents(storage().filePath()).value("last").toString(), QStringLiteral("written at quit"));
    }

    void eraseLeavesAnEmptyStore() {
        storage().write("authToken", "t");
        QVERIFY(storage().flush());
        // Erasing (sign-out, an ended sign-in) reaches the disk at once, backup included.
        QVERIFY(storage().erase());
        QVERIFY(!storage().hasUnsavedWrites());
        QVERIFY(fileContents(storage().filePath()).isEmpty());
        QVERIFY(fileContents(storage().backupPath()).isEmpty());
        QCoro::waitFor(storage().open());  // read again from the disk
        QVERIFY(storage().all().isEmpty());
    }

    void convertToAmPm_data() {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("afternoon") << "13:05:00"
                                   << "01:05 PM";
        QTest::newRow("after midnight") << "00:30:00"
                                        << "12:30 AM";
        QTest::newRow("noon") << "12:00:00"
                              << "12:00 PM";
        QTest::newRow("morning") << "09:07:59"
                                 << "09:07 AM";
        QTest::newRow("single digits") << "9:5:0"
                                       << "09:05 AM";
        QTest::newRow("trailing text") << "18:45:10.000000"
                                       << "06:45 PM";
        QTest::newRow("no seconds") << "13:05"
                                    << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("words") << "noon"
                               << "";
    }

    // Started without HOME, the store (with its token) and the settings file lie in the account's
    // home, as the run command's logs do, never under "/". Only paths are asked for: nothing is
    // written there. A HOME that is set stays.
    void withoutHomeTheFilesLieInTheAccountsHome() {
        const passwd *entry = getpwuid(getuid());
        QVERIFY(entry && entry->pw_dir && *entry->pw_dir);
        const QString accountHome = QDir(QString::fromLocal8Bit(entry->pw_dir)).absolutePath();
        const QByteArrayList names{"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "ZESTIVA_DATA_DIR", "ZESTIVA_CONFIG"};
        QList<std::optional<QByteArray>> saved;
        for (const QByteArray &name : names)
            saved.append(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        const auto restore = qScopeGuard([&] {
            for (qsizetype i = 0; i < names.size(); ++i) {
                if (saved[i])
                    qputenv(names[i], *saved[i]);
                else
                    qunsetenv(names[i]);
            }
        });
        for (const QByteArray &name : names)
            qunsetenv(name);
        useAccountHomeWhenUnset();
        QCOMPARE(QDir::homePath(), accountHome);
        QCOMPARE(storage().filePath(), accountHome + "/.local/share/zestiva/store.json");
        QCOMPARE(Settings::configPath(), accountHome + "/.config/zestiva/zestiva.json");
        // A HOME of its own is kept.
        qputenv("HOME", "/tmp/elsewhere");
        useAccountHomeWhenUnset();
        QCOMPARE(qgetenv("HOME"), QByteArray("/tmp/elsewhere"));
    }

    void convertToAmPm() {
        QFETCH(QString, in);
        QFETCH(QString, out);
        if (out.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(FormatException, zestiva::convertToAmPm(in));
        } else {
            QCOMPARE(zestiva::convertToAmPm(in), out);
        }
    }
};

ZESTIVA_TEST_MAIN(TestPlatform)
#include "tst_platform.moc"
