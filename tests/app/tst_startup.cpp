// Start-up: the first screen by the stored "baseurl" and the settings file, the window, and the
// 401 rule.

#include "app.h"
#include "consts/decoration.h"
#include "controllers/dashboard_controller.h"
#include "views/themes/theme.h"
#include "platform/global_loader.h"
#include "platform/async.h"
#include "platform/console.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "services/request_support.h"
#include "support/captures.h"
#include "support/fake_service.h"
#include "support/shots.h"
#include "support/test_env.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLoggingCategory>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>
#include <QScreen>
#include <QScopeGuard>
#include <QTimer>
#include <QTest>
#include <sys/stat.h>

using namespace zestiva;

namespace {

// An object whose handler of user events fails.
class ThrowingHandler : public QObject {
public:
    int calls = 0;

protected:
    bool event(QEvent *e) override {
        if (e->type() == QEvent::User) {
            ++calls;
            throw std::runtime_error("handler broke");
        }
        return QObject::event(e);
    }
};

// Waits until the dashboard of a signed-in start has ended its loads (none of which is answered
// here), so that no failure of theirs reaches the console while a later case counts its lines.
void waitForTheDashboardsLoads(const std::shared_ptr<Dashboardcontroller> &dashboard) {
    QVERIFY(dashboard);
    QTRY_VERIFY_WITH_TIMEOUT(dashboard->isDashboardLoaded, 30000);
}

// Runs the built program with `env` and `arguments` until it ends; one that does not end within
// `endMs` is killed. False when it did not start or did not end.
bool runToEnd(QProcess &app, const QProcessEnvironment &env, const QStringList &arguments, int endMs = 60000) {
    app.setProcessEnvironment(env);
    app.start(QCoreApplication::applicationDirPath() + "/../zestiva", arguments);
    if (!app.waitForStarted(60000))
        return false;
    if (app.waitForFinished(endMs))
        return true;
    app.kill();
    app.waitForFinished(10000);
    return false;
}

}  // namespace

class TestStartup : public QObject {
    Q_OBJECT

    // The service of a user who signed in before.
    zestiva::test::FakeService m_service;

    static void writeSettings(const QByteArray &contents) {
        QFile file(Settings::configPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(contents), contents.size());
        file.close();
        Settings::reload();
    }

private slots:
    void initTestCase() { QVERIFY(m_service.start()); }
    void init() { zestiva::test::resetState(); }
    void cleanup() {
        QFile::remove(Settings::configPath());
        Settings::reload();
    }

    // A test program reaches no service of the machine by the settings' defaults: every service
    // address names the port its process holds closed, also after a test dropped its own address,
    // and the program's temporary folder lies in its own home.
    void aTestProgramsAddressesReachNothing() {
        qunsetenv("ZESTIVA_GENERATIVEURL");  // as a test that named its own fake does as it ends
        qputenv("ZESTIVA_BASEURL", "http://127.0.0.1:8931/api/");
        zestiva::test::resetState();
        const QString closed = zestiva::test::closedOrigin();
        QVERIFY(!closed.contains(":8931/"));
        const QStringList addresses{Settings::loginBaseUrl(), Settings::baseUrl(), Settings::imageBaseUrl(),
                                    Settings::webFontBaseUrl(), Settings::generativeUrl()};
        for (const QString &address : addresses)
            QVERIFY2(address.startsWith(closed), qPrintable(address));
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, QUrl(closed).port());
        QVERIFY(!socket.waitForConnected(30000));
        QCOMPARE(socket.error(), QAbstractSocket::ConnectionRefusedError);
        QCOMPARE(QDir::tempPath(), zestiva::test::testHome() + "/tmp");
    }

    void firstScreenByBaseurl_data() {
        QTest::addColumn<QJsonValue>("baseurl");
        QTest::addColumn<QString>("screen");
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << "LoginScreen";
        QTest::newRow("empty") << QJsonValue("") << "LoginScreen";
        QTest::newRow("stored") << QJsonValue("http://127.0.0.1:1/api/") << "Home";
    }

    void firstScreenByBaseurl() {
        QFETCH(QJsonValue, baseurl);
        QFETCH(QString, screen);
        if (!baseurl.isUndefined())
            storage().write("baseurl", baseurl);
        MyApp root;
        root.build();
        QCOMPARE(Navigator::instance().routeNames(), QStringList{screen});
        // A later build (a language switch) leaves the screens as they are.
        storage().erase();
        root.build();
        QCOMPARE(Navigator::instance().routeNames(), QStringList{screen});
        if (screen == QLatin1String("Home"))
            waitForTheDashboardsLoads(Registry::tryFind<Dashboardcontroller>());
    }

    // A settings file that is there must hold a JSON object. Anything else stops the start: the
    // first screen says what is wrong and where, the console says it too, and nothing is sent,
    // not even the loads of a user who signed in before.
    void brokenSettingsFileStopsTheStart_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("place");
        QTest::newRow("trailing comma") << QByteArray("{\"loginBaseUrl\": \"http://127.0.0.1:9/api/\",}")
                                        << "object is missing after a comma (line 1, column 44)";
        QTest::newRow("comma on a later line")
            << QByteArray("{\n  \"loginBaseUrl\": \"http://127.0.0.1:9/api/\",\n  \"baseUrl\": \"x\",\n}\n")
            << "(line 4, column 1)";
        QTest::newRow("array") << QByteArray("\n  [{\"loginBaseUrl\": \"http://127.0.0.1:9/api/\"}]\n")
                               << "it holds an array, not a JSON object (line 2, column 3)";
        QTest::newRow("empty") << QByteArray() << "it is empty (line 1, column 1)";
        QTest::newRow("blank lines") << QByteArray("\n \n") << "it is empty (line 1, column 1)";
        // The column is that of the byte that is not UTF-8 (the 17th character), after a
        // character of two bytes too.
        QTest::newRow("not UTF-8") << QByteArray("{\"demoMobile\": \"\xff\xfe\"}")
                                   << "invalid UTF8 string (line 1, column 17)";
        QTest::newRow("not UTF-8 after a wide character")
            << QByteArray("{\"demoMobile\":\n \"\xc3\xa9\xe0\xa4\"}") << "invalid UTF8 string (line 2, column 4)";
        // A key of a kind it cannot hold is a fault of the file, named with its key.
        const struct {
            const char *key;
            const char *value;
            const char *said;
        } wrongKinds[] = {
            {"loginBaseUrl", "5", "\"loginBaseUrl\" holds a number; it must be text"},
            {"baseUrl", "[\"http://127.0.0.1:9/api/\"]", "\"baseUrl\" holds a list; it must be text"},
            {"imageBaseUrl", "{}", "\"imageBaseUrl\" holds an object; it must be text"},
            {"webFontBaseUrl", "true", "\"webFontBaseUrl\" holds true; it must be text"},
            {"browserPath", "null", "\"browserPath\" holds null; it must be text"},
            {"generativeKey", "12345", "\"generativeKey\" holds a number; it must be text"},
            {"generativeUrl", "false", "\"generativeUrl\" holds false; it must be text"},
            {"demoMobile", "9999999999", "\"demoMobile\" holds a number; it must be text"},
            {"demoPassword", "[]", "\"demoPassword\" holds a list; it must be text"},
            {"useKeychain", "1", "\"useKeychain\" holds a number; it must be true or false"},
            {"maxAnswerBytes", "true", "\"maxAnswerBytes\" holds true; it must be a whole number from 1 to"},
            {"pictureTimeoutMs", "[1000]", "\"pictureTimeoutMs\" holds a list; it must be a whole number from 1 to"},
            {"requestDeadlineMs", "{\"ms\": 1}",
             "\"requestDeadlineMs\" holds an object; it must be a whole number from 1 to"},
        };
        for (const auto &w : wrongKinds)
            QTest::addRow("%s of a wrong kind", w.key)
                << QByteArray("{\"") + w.key + "\": " + w.value + "}" << QString::fromLatin1(w.said);
        // A known key written in another case is meant as that key: a fault named by it, not a
        // key left alone while the default serves in its place.
        QTest::newRow("a known key in another case")
            << QByteArray("{\"LoginBaseUrl\": \"http://127.0.0.1:9/api/\"}")
            << "\"LoginBaseUrl\" differs from the key \"loginBaseUrl\" only in case";
        QTest::newRow("a flag's key in upper case")
            << QByteArray("{\"loginBaseUrl\": \"http://127.0.0.1:9/api/\", \"USEKEYCHAIN\": false}")
            << "\"USEKEYCHAIN\" differs from the key \"useKeychain\" only in case";
        QTest::newRow("garbage") << QByteArray("\x89PNG\r\n\x1a\n\0\0") << "illegal value (line 1, column 1)";
        QTest::newRow("a second document") << QByteArray("{}\n{}") << "garbage at the end of the document (line 2";
    }
    void brokenSettingsFileStopsTheStart() {
        QFETCH(QByteArray, contents);
        QFETCH(QString, place);
        // The file alone says where the services are.
        zestiva::test::useBuiltInAddresses();
        storage().write("baseurl", m_service.url("/api/"));
        storage().write("authToken", "tok-1");
        writeSettings(contents);
        const int connectionsBefore = m_service.connections();

        ConsoleCapture console;
        std::unique_ptr<MyApp> root(startApplication());
        QCOMPARE(Navigator::instance().routeNames(), QStringList{"SettingsProblemScreen"});
        const QString problem = Settings::problem();
        QVERIFY2(problem.startsWith("The settings file " + Settings::configPath() + " is not a valid settings file: "),
                 qPrintable(problem));
        QVERIFY2(problem.contains(place), qPrintable(problem));
        QVERIFY(console.contains(problem));
        auto *message = root->findChild<QLabel *>("dialogMessage");
        QVERIFY(message);
        QVERIFY(message->isVisible());
        QCOMPARE(message->textFormat(), Qt::PlainText);
        QVERIFY(message->text().startsWith(problem));
        zestiva::test::shots::save(
            root.get(), QStringLiteral("settings_problem_%1").arg(QTest::currentDataTag()).replace(' ', '_'));

        // No service address is left to fall back on, and nothing has gone out.
        QCOMPARE(Settings::loginBaseUrl(), QString());
        QCOMPARE(Settings::baseUrl(), QString());
        QCOMPARE(Settings::imageBaseUrl(), QString());
        QCOMPARE(Settings::webFontBaseUrl(), QString());
        QCOMPARE(Settings::generativeUrl(), QString());
        zestiva::test::drainEvents();
        QCOMPARE(m_service.connections(), connectionsBefore);

        // The one button closes the window.
        auto *close = root->findChild<QAbstractButton *>("settingsProblemClose");
        QVERIFY(close);
        QTest::mouseClick(close, Qt::LeftButton);
        QTRY_VERIFY(!root->isVisible());
    }

    // The settings-problem screen by keys alone, as it comes up: its button shows the focus, and
    // Enter, Space or Esc closes the window at once (no Tab first).
    void brokenSettingsScreenAnswersKeys_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }
    void brokenSettingsScreenAnswersKeys() {
        QFETCH(int, key);
        zestiva::test::useBuiltInAddresses();
        writeSettings("{\"loginBaseUrl\": ");
        std::unique_ptr<MyApp> root(startApplication());
        QCOMPARE(Navigator::instance().routeNames(), QStringList{"SettingsProblemScreen"});
        QVERIFY(QTest::qWaitForWindowActive(root.get()));
        auto *close = root->findChild<QAbstractButton *>("settingsProblemClose");
        QVERIFY(close);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(close));
        QTest::keyClick(root->windowHandle(), Qt::Key(key));
        QTRY_VERIFY(!root->isVisible());
    }

    // Every key of the settings' own table against values it takes and values it does not: a
    // flag takes JSON true or false only (no "yes", no "True", no text "true"), a limit a JSON
    // whole number within its range. A value it does not take is a fault of the file named by
    // its key, never a silent default.
    void eachKeyTakesOnlyItsKindOfValue_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("taken");
        for (const SettingsKey &k : Settings::keys()) {
            QList<std::pair<QByteArray, bool>> values;
            switch (k.kind) {
            case SettingsKey::Kind::Text:
                values = {{"\"http://127.0.0.1:9/\"", true}, {"\"\"", true}, {"5", false}, {"false", false}};
                break;
            case SettingsKey::Kind::Flag:
                values = {{"true", true},       {"false", true},     {"\"yes\"", false},
                          {"\"maybe\"", false}, {"\"True\"", false}, {"\"true\"", false},
                          {"\"false\"", false}, {"1", false},        {"0", false}};
                break;
            case SettingsKey::Kind::Limit:
                values = {{"1", true},         {QByteArray::number(k.most), true},
                          {"-5", false},       {"0", false},
                          {"2.5", false},      {QByteArray::number(k.most * 2), false},
                          {"\"abc\"", false},  {"\"lots\"", false},
                          {"\"2048\"", false}, {"true", false},
                          {"null", false}};
                break;
            }
            for (const auto &[value, taken] : values)
                QTest::addRow("%s %s", k.key, value.constData()) << QString::fromLatin1(k.key) << value << taken;
        }
    }
    void eachKeyTakesOnlyItsKindOfValue() {
        QFETCH(QString, key);
        QFETCH(QByteArray, value);
        QFETCH(bool, taken);
        // The file alone, without the test's addresses.
        zestiva::test::useBuiltInAddresses();
        writeSettings("{\"" + key.toLatin1() + "\": " + value + "}");
        const QString problem = Settings::problem();
        if (taken) {
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            return;
        }
        QVERIFY2(problem.contains("\"" + key + "\" holds ") && problem.contains("; it must be "), qPrintable(problem));
        // Nothing of the file is used, the key's default included.
        QCOMPARE(Settings::loginBaseUrl(), QString());
    }

    // The check of run.sh stops on such a value as on any other fault of the file: status 2, the
    // key named on the error output.
    void checkSettingsStopsOnAValueAKeyDoesNotTake_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("variable");  // NAME=value, or empty
        QTest::addColumn<QString>("said");
        QTest::newRow("a flag as a word") << QByteArray("{\"useKeychain\": \"yes\"}") << QString()
                                          << "\"useKeychain\" holds text; it must be true or false";
        QTest::newRow("a negative deadline") << QByteArray("{\"requestDeadlineMs\": -5}") << QString()
                                             << "\"requestDeadlineMs\" holds -5; it must be a whole number";
        QTest::newRow("a time-out as a word") << QByteArray("{\"pictureTimeoutMs\": \"abc\"}") << QString()
                                              << "\"pictureTimeoutMs\" holds text; it must be a whole number";
        QTest::newRow("a size as a word") << QByteArray("{\"maxAnswerBytes\": \"lots\"}") << QString()
                                          << "\"maxAnswerBytes\" holds text; it must be a whole number";
        QTest::newRow("the sign-in address's key in another case")
            << QByteArray("{\"LoginBaseUrl\": \"http://127.0.0.1:9/api/\"}") << QString()
            << "\"LoginBaseUrl\" differs from the key \"loginBaseUrl\" only in case";
        // The environment's overrides are held to the same kinds, over a usable file.
        QTest::newRow("an overriding flag as a word")
            << QByteArray("{}") << "ZESTIVA_USEKEYCHAIN=yes"
            << "The environment variable ZESTIVA_USEKEYCHAIN holds \"yes\"; it must be true or false.";
        QTest::newRow("an overriding negative deadline")
            << QByteArray("{}") << "ZESTIVA_REQUESTDEADLINEMS=-5"
            << "The environment variable ZESTIVA_REQUESTDEADLINEMS holds \"-5\"; it must be a whole number from 1";
        QTest::newRow("an overriding size as a word")
            << QByteArray("{}") << "ZESTIVA_MAXANSWERBYTES=lots"
            << "The environment variable ZESTIVA_MAXANSWERBYTES holds \"lots\"; it must be a whole number from 1";
        QTest::newRow("an override's name in another case")
            << QByteArray("{}") << "ZESTIVA_LoginBaseUrl=http://127.0.0.1:9/api/"
            << "The environment variable ZESTIVA_LoginBaseUrl differs from ZESTIVA_LOGINBASEURL";
    }
    void checkSettingsStopsOnAValueAKeyDoesNotTake() {
        QFETCH(QByteArray, contents);
        QFETCH(QString, variable);
        QFETCH(QString, said);
        writeSettings(contents);
        QProcess app;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ZESTIVA_CONFIG", Settings::configPath());
        env.remove("ZESTIVA_LOGINBASEURL");
        if (!variable.isEmpty())
            env.insert(variable.section('=', 0, 0), variable.section('=', 1));
        QVERIFY2(runToEnd(app, env, {"--check-settings"}), "the program did not end");
        const QString out = QString::fromUtf8(app.readAllStandardError());
        QVERIFY2(out.contains(said), qPrintable(out));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 2);
    }

    // Every key's environment override against values it takes and values it does not, as the
    // file's: a flag "true" or "false" only, a limit a whole number in digits within its range.
    // A value it does not take is a fault named by its variable, never a silent default, and
    // then no service address is left to fall back on.
    void eachOverrideTakesOnlyItsKindOfValue_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("taken");
        for (const SettingsKey &k : Settings::keys()) {
            QList<std::pair<QByteArray, bool>> values;
            switch (k.kind) {
            case SettingsKey::Kind::Text:
                values = {{"http://127.0.0.1:9/", true}, {"", true}, {"5", true}};
                break;
            case SettingsKey::Kind::Flag:
                values = {{"true", true}, {"false", true}, {"yes", false}, {"True", false},
                          {"1", false},   {"0", false},    {"", false},    {" true", false}};
                break;
            case SettingsKey::Kind::Limit:
                values = {{"1", true},     {QByteArray::number(k.most), true},
                          {"-5", false},   {"0", false},
                          {"2.5", false},  {QByteArray::number(k.most * 2), false},
                          {"lots", false}, {"", false},
                          {"+5", false},   {"5 ", false},
                          {"0x10", false}, {"99999999999999999999999", false}};
                break;
            }
            for (const auto &[value, taken] : values)
                QTest::addRow("%s=%s", k.key, value.constData()) << QString::fromLatin1(k.key) << value << taken;
        }
    }
    void eachOverrideTakesOnlyItsKindOfValue() {
        QFETCH(QString, key);
        QFETCH(QByteArray, value);
        QFETCH(bool, taken);
        zestiva::test::useBuiltInAddresses();
        const QByteArray name = "ZESTIVA_" + key.toUpper().toLatin1();
        const bool wasSet = qEnvironmentVariableIsSet(name.constData());
        const QByteArray was = qgetenv(name.constData());
        const auto restore = qScopeGuard([&] {
            if (wasSet)
                qputenv(name.constData(), was);
            else
                qunsetenv(name.constData());
            Settings::reload();
        });
        qputenv(name.constData(), value);
        Settings::reload();
        const QString problem = Settings::problem();
        if (taken) {
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            return;
        }
        QVERIFY2(problem.startsWith("The environment variable " + QString::fromLatin1(name) + " holds \"" +
                                    QString::fromLatin1(value) + "\"; it must be "),
                 qPrintable(problem));
        QCOMPARE(Settings::problemRemedy(),
                 QStringLiteral("Correct the variable, or unset it, then start Zestiva again."));
        QCOMPARE(Settings::imageBaseUrl(), QString());
    }

    // A fault of an override stops the start as one of the file does: its screen names the
    // variable and says to correct it, and nothing is sent.
    void aWrongOverrideStopsTheStart() {
        zestiva::test::useBuiltInAddresses();
        qputenv("ZESTIVA_USEKEYCHAIN", "yes");
        const auto restore = qScopeGuard([] {
            qputenv("ZESTIVA_USEKEYCHAIN", "false");
            Settings::reload();
        });
        Settings::reload();
        ConsoleCapture console;
        std::unique_ptr<MyApp> root(startApplication());
        QCOMPARE(Navigator::instance().routeNames(), QStringList{"SettingsProblemScreen"});
        const QString problem =
            QStringLiteral("The environment variable ZESTIVA_USEKEYCHAIN holds \"yes\"; it must be true or false.");
        QCOMPARE(Settings::problem(), problem);
        QVERIFY(console.contains(problem));
        auto *message = root->findChild<QLabel *>("dialogMessage");
        QVERIFY(message);
        QCOMPARE(message->text(), problem + "\n\nCorrect the variable, or unset it, then start Zestiva again.");
        zestiva::test::shots::save(root.get(), QStringLiteral("settings_problem_override"));
        QCOMPARE(Settings::loginBaseUrl(), QString());
    }

    // A key of the file that is no key of the settings at all is left alone and named in a
    // warning: on the console at the start, and on the error output of the check, which goes on.
    void anUnknownKeyIsNamedInAWarning() {
        zestiva::test::useBuiltInAddresses();
        writeSettings("{\"loginBaseUrl\": \"http://127.0.0.1:9/api/\", \"colour\": \"red\"}");
        const QString warning = "The settings file " + Settings::configPath() +
                                " holds \"colour\", which is no key of the settings; it is left alone.";
        QCOMPARE(Settings::problem(), QString());
        QCOMPARE(Settings::warnings(), QStringList{warning});
        {
            ConsoleCapture console;
            std::unique_ptr<MyApp> root(startApplication());
            QCOMPARE(Navigator::instance().routeNames(), QStringList{"LoginScreen"});
            QVERIFY(console.contains(warning));
        }
        QProcess app;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ZESTIVA_CONFIG", Settings::configPath());
        env.remove("ZESTIVA_LOGINBASEURL");
        QVERIFY2(runToEnd(app, env, {"--check-settings"}), "the program did not end");
        QCOMPARE(app.exitCode(), 0);
        QCOMPARE(app.readAllStandardOutput().trimmed(), QByteArray("http://127.0.0.1:9/api/"));
        QVERIFY(QString::fromUtf8(app.readAllStandardError()).contains(warning));
    }

    // A file that holds an object, or none: the defaults fill what the file leaves out and the
    // start goes on to the sign-in.
    void usableSettingsFileStarts_data() {
        QTest::addColumn<QByteArray>("contents");  // null: no file
        QTest::addColumn<QString>("loginBaseUrl");
        QTest::newRow("no file") << QByteArray() << "http://127.0.0.1:8931/api/";
        QTest::newRow("empty object") << QByteArray("{}") << "http://127.0.0.1:8931/api/";
        QTest::newRow("with a byte order mark")
            << QByteArray("\xef\xbb\xbf{\"loginBaseUrl\": \"http://127.0.0.1:9/api\"}") << "http://127.0.0.1:9/api/";
    }
    void usableSettingsFileStarts() {
        QFETCH(QByteArray, contents);
        QFETCH(QString, loginBaseUrl);
        zestiva::test::useBuiltInAddresses();
        if (contents.isNull())
            QFile::remove(Settings::configPath());
        else
            writeSettings(contents);

        ConsoleCapture console;
        std::unique_ptr<MyApp> root(startApplication());
        QCOMPARE(Settings::problem(), QString());
        QCOMPARE(Settings::loginBaseUrl(), loginBaseUrl);
        QCOMPARE(Settings::imageBaseUrl(), QString("http://127.0.0.1:8931/"));
        QCOMPARE(Navigator::instance().routeNames(), QStringList{"LoginScreen"});
        QVERIFY(!console.contains("settings file"));
    }

    // A settings path that is no file to read, or names nothing: the program itself, in a
    // process of its own (one that would wait on its file ends by the time limit, not the test),
    // says what is wrong on its error output and stops with status 2, both for the check of
    // run.sh and for the window, which shows the problem until it is closed.
    void unusableSettingsPathStopsTheStart_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("said");
        QTest::newRow("a device that never ends") << "/dev/zero"
                                                  << "it is not a regular file";
        QTest::newRow("a pipe nobody writes to") << "fifo"
                                                 << "it is not a regular file";
        QTest::newRow("a folder") << "folder"
                                  << "it is a folder, not a file";
        QTest::newRow("a file over 1 MiB") << "large"
                                           << "it is larger than 1048576 bytes";
        QTest::newRow("a named file that is not there") << "missing"
                                                        << "it is not there";
        QTest::newRow("a link to nothing") << "dangling"
                                           << "which is not there";
        QTest::newRow("a link to nothing at the default place") << "default dangling"
                                                                << "which is not there";
    }
    void unusableSettingsPathStopsTheStart() {
        QFETCH(QString, path);
        QFETCH(QString, said);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const bool atDefault = path.startsWith("default ");
        QString file = path.startsWith('/') ? path : dir.filePath("zestiva.json");
        if (path == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        } else if (path == "folder") {
            QVERIFY(QDir().mkpath(file));
        } else if (path == "large") {
            QFile big(file);
            QVERIFY(big.open(QIODevice::WriteOnly));
            const QByteArray padded = "{\"demoMobile\": \"" + QByteArray(1024 * 1024, 'x') + "\"}";
            QCOMPARE(big.write(padded), padded.size());
        } else if (path.endsWith("dangling")) {
            if (atDefault)
                file = Settings::configPath();
            QVERIFY(QFile::link(dir.filePath("gone.json"), file));
        }
        for (const bool window : {false, true}) {
            QProcess app;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            if (atDefault)
                env.remove("ZESTIVA_CONFIG");
            else
                env.insert("ZESTIVA_CONFIG", file);
            env.remove("ZESTIVA_LOGINBASEURL");
            // The window ends itself once its first screen is painted.
            if (window)
                env.insert("ZESTIVA_STARTUP_PROBE", "1");
            QVERIFY2(runToEnd(app, env, window ? QStringList() : QStringList{"--check-settings"}),
                     "the program did not end");
            const QString out = QString::fromUtf8(app.readAllStandardError());
            QVERIFY2(out.contains("The settings file " + file + " is not a valid settings file: "), qPrintable(out));
            QVERIFY2(out.contains(said), qPrintable(out));
            QCOMPARE(app.exitStatus(), QProcess::NormalExit);
            QCOMPARE(app.exitCode(), 2);
        }
        if (atDefault)
            QFile::remove(Settings::configPath());
    }

    // A usable file, and the default file that is not there, start with status 0.
    void aUsableStartEndsWellWhateverTheWay() {
        for (const bool withFile : {false, true}) {
            if (withFile)
                writeSettings("{\"loginBaseUrl\": \"http://127.0.0.1:9/api/\"}");
            for (const bool window : {false, true}) {
                QProcess app;
                QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                env.remove("ZESTIVA_CONFIG");
                env.remove("ZESTIVA_LOGINBASEURL");
                if (window)
                    env.insert("ZESTIVA_STARTUP_PROBE", "1");
                QVERIFY(runToEnd(app, env, window ? QStringList() : QStringList{"--check-settings"}, 120000));
                QVERIFY2(app.exitCode() == 0, app.readAllStandardError().constData());
                if (!window)
                    QCOMPARE(app.readAllStandardOutput().trimmed(), withFile
                                                                        ? QByteArray("http://127.0.0.1:9/api/")
                                                                        : QByteArray("http://127.0.0.1:8931/api/"));
            }
        }
    }

    void windowIsPreparedWhateverItsState() {
        MyApp root;
        root.setWindowState(Qt::WindowMaximized);
        initWindow(&root);
        QCOMPARE(root.size(), QSize(1000, 700));
        QCOMPARE(root.windowTitle(), QStringLiteral("Zestiva"));
        QVERIFY(root.isVisible());
        QVERIFY(!(root.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)));
        // The whole window, frame included, is centred on the available area.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(root.frameGeometry().size() != root.size());  // the platform draws a frame
        QCOMPARE(root.frameGeometry().center(), area.center());
    }

    void endingTheSignInErasesAndShowsSignIn() {
        storage().write("baseurl", "http://127.0.0.1:1/");
        storage().write("authToken", "t");
        QDir().mkpath(templatePictureFolder());
        QFile pic(templatePictureFolder() + "/temp1_1");
        QVERIFY(pic.open(QIODevice::WriteOnly));
        pic.close();
        MyApp root;
        root.build();
        QCOMPARE(Navigator::instance().routeNames(), QStringList{"Home"});
        const auto dashboard = Registry::tryFind<Dashboardcontroller>();
        endSignIn();
        QVERIFY(storage().all().isEmpty());
        QVERIFY(!QDir(templatePictureFolder()).exists());
        QCOMPARE(Navigator::instance().routeNames(), QStringList{"LoginScreen"});
        QVERIFY(!Navigator::instance().back());
        waitForTheDashboardsLoads(dashboard);
    }

    void errorsBecomeConsoleLinesAndTheProgramGoesOn() {
        ConsoleCapture console;
        installToolkitErrorHandler();
        QLoggingCategory toolkit("qt.widgets.test");
        qCWarning(toolkit) << "layout failed";
        QVERIFY(console.contains(QStringLiteral("Toolkit error: layout failed")));
        QCOMPARE(console.lines().size(), 2);
        console.clear();
        // An exception escaping a task started without waiting is reported, not fatal.
        spawn([]() -> QCoro::Task<> {
            throw std::runtime_error("bad state");
            co_return;
        }());
        QVERIFY(console.contains(QStringLiteral("bad state")));
        QCOMPARE(console.lines().size(), 2);
        qInstallMessageHandler(nullptr);
        console.clear();

        // An event handler that throws: the application object reports it and goes on, whether
        // the event is sent directly or comes through the event loop.
        QVERIFY(dynamic_cast<ZestivaApplication *>(QCoreApplication::instance()));
        ThrowingHandler broken;
        QEvent sent(QEvent::User);
        QVERIFY(!QCoreApplication::sendEvent(&broken, &sent));
        QCOMPARE(console.lines(),
                 (QStringList{QStringLiteral("Runtime error (event): handler broke"), QStringLiteral("null")}));
        QCoreApplication::postEvent(&broken, new QEvent(QEvent::User));
        bool loopWentOn = false;
        QTimer::singleShot(0, &broken, [&] { loopWentOn = true; });
        QTRY_VERIFY(loopWentOn);
        QCOMPARE(broken.calls, 2);
        QCOMPARE(console.lines().size(), 4);
        QCOMPARE(console.lines().at(2), QStringLiteral("Runtime error (event): handler broke"));
    }

    // Gujarati and Devanagari drawn in the interface's text styles reach their Noto faces through
    // the toolkit's font fallback, which warns on the way: no console line, while a real toolkit
    // warning still becomes one.
    void fontFallbackNotesAreNoErrors() {
        applyAppTheme();
        ConsoleCapture console;
        installToolkitErrorHandler();
        QLabel label(QString::fromUtf8("ગ્રાહક ઉમેરો · ग्राहक जोड़ें · Add"));
        mediumTextStyle(15).applyTo(&label);
        label.resize(420, 40);
        (void)label.grab();
        QFont plain(QStringLiteral("Quicksand"));
        plain.setPixelSize(17);
        label.setFont(plain);
        (void)label.grab();
        qWarning("  OpenType support missing for \"Quicksand\", script 14");
        QVERIFY2(console.lines().isEmpty(), qPrintable(console.lines().join('\n')));
        QLoggingCategory toolkit("qt.widgets.test");
        qCWarning(toolkit) << "layout failed";
        QCOMPARE(console.lines().size(), 2);
        qInstallMessageHandler(nullptr);
    }

    void overlayFollowsTheFlagAfterTheFrame() {
        MyApp root;
        root.build();
        root.resize(1000, 700);
        root.show();
        QWidget *overlay = root.findChild<QWidget *>("GlobalLoaderOverlay");
        QVERIFY(overlay);
        loader().show();
        QVERIFY(!loader().isLoading.value());  // not before the current frame ends
        QTRY_VERIFY(loader().isLoading.value());
        QVERIFY(overlay->isVisible());
        loader().hide();
        QTRY_VERIFY(!overlay->isVisible());
    }
};

// Runs under the application's own application object, as the program does.
int main(int argc, char **argv) {
    zestiva::test::prepareEnvironment();
    ZestivaApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestStartup tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_startup.moc"
