// Sign-in: the request, every outcome with its notice, the store's writes in order and kind,
// the switch to the account's service, the awaited dashboard load, the screen and sign-out.

#include "Login.h"
#include "app.h"
#include "controllers/customer/customer_controller.h"
#include "controllers/dashboard_controller.h"
#include "controllers/login_controller.h"
#include "platform/global_loader.h"
#include "home.h"
#include "platform/console.h"
#include "support/scripted_desktop.h"
#include "platform/navigator.h"
#include "platform/settings.h"
#include "platform/translator.h"
#include "services/api_service.h"
#include "services/dio_client.h"
#include "signin_fixture.h"
#include "support/captures.h"
#include "support/test_env.h"
#include "views/widget/global_text_field.h"

#include <QJsonDocument>
#include <QPushButton>
#include <QTcpServer>
#include <QToolButton>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QTest>

// Runs the sign-in of the whole application against a local fake HTTP service and checks what it
// sends, stores, prints and shows. A login goes to `ApiService::loginbaseurl`; a good answer moves
// `ApiService::baseurl` to the account address, where the dashboard load and the picture pass then
// send their requests. The addresses, registry, navigator, storage and translator are shared by
// the whole process, so they are set up before each test and the answers are scripted before the
// sign-in starts. The declaration below lets a list of canned answers be a column of a data table.
Q_DECLARE_METATYPE(QList<zestiva::test::CannedAnswer>)

using namespace zestiva;
using namespace zestiva::test;

// Qt Test calls the private slots in the order of their declaration and runs `init` and `cleanup`
// around each one, and around each row of a data-driven one. Every row of `failures` therefore
// gets its own application and an empty store.
class TestLogin : public QObject {
    Q_OBJECT

private:
    // One service for all tests. It keeps its port once started, while `init` clears what the last
    // test scripted, so the exact request counts below belong to one test.
    FakeService m_svc;
    std::unique_ptr<MyApp> m_root;

    // The account's service is the same fake server under another path prefix. Whether a request
    // arrives under `/api/` or `/acct/` tells which base address the application used.
    QString account() const { return m_svc.url("/acct/"); }

    // The account's own service answers the dashboard load; the picture list comes late so
    // that the screen after sign-in can be seen before the picture pass replaces it.
    void serveAccount() {
        m_svc.on("/acct/dashboard", FakeService::json(200, dashboardAnswer(account())));
        m_svc.on("/acct/getallimages", FakeService::json(200, QJsonObject{{"user", QJsonObject{}}}, 150));
        m_svc.on("/acct/geteventsummarybymonth",
                 FakeService::json(200, QJsonObject{{"status", true}, {"data", QJsonArray{}}}));
        m_svc.on("/acct/dashboarddetails", FakeService::json(200, countersAnswer()));
    }

    // Null when another screen is on top, so it is for use before a sign-in succeeds.
    LoginScreen *loginScreen() const { return qobject_cast<LoginScreen *>(Navigator::instance().top()); }

    // Searches below the top screen by type and object name and gives null when nothing matches.
    // After a change of screen it looks into the new one, so widgets of the sign-in screen are
    // fetched before the login is sent.
    template <typename W>
    W *child(const char *name) const {
        return Navigator::instance().top()->findChild<W *>(QString::fromLatin1(name));
    }

    // The inner input of a sign-in field ("phoneField", "passwordField").
    TextInput *input(const char *name) const { return child<TextInput>(name); }
    // Relies on the input being a direct child of its field; with another widget between them the
    // cast gives null.
    static GlobalTextField *fieldOf(TextInput *input) { return qobject_cast<GlobalTextField *>(input->parentWidget()); }
    // True when `area` of `image` holds text-dark pixels.
    static bool hasInk(const QImage &image, const QRect &area) {
        // `area` is in widget units, while a grabbed image has device pixels. At a ratio of 2, an
        // area with top 10 and height 20 becomes top 20 and height 40, which ends at row 59.
        const qreal ratio = image.devicePixelRatio();
        const QRect px(QPoint(int(area.left() * ratio), int(area.top() * ratio)), area.size() * ratio);
        // `bottom()` and `right()` of a `QRect` are the last row and column inside it, hence `<=`.
        // The scan stops at the first pixel darker than grey level 140.
        for (int y = px.top(); y <= px.bottom(); ++y)
            for (int x = px.left(); x <= px.right(); ++x)
                if (qGray(image.pixel(x, y)) < 140)
                    return true;
        return false;
    }

private slots:
    void init() {
        // The order matters: shared state is reset first, and the addresses are set once the
        // service has a port, since `url()` depends on it. The closing check stops a test that
        // doesn't begin on the sign-in screen alone.
        resetState();
        m_svc.clear();
        // The port is zero until the service listens, so `start()` runs for the first test and is
        // skipped while the service keeps running.
        QVERIFY(m_svc.port() || m_svc.start());
        ApiService::loginbaseurl = m_svc.url("/api/");
        ApiService::baseurl = m_svc.url("/api/");
        QDir(pictureFolder()).removeRecursively();
        m_root = std::make_unique<MyApp>();
        m_root->resize(1000, 700);
        m_root->build();
        m_root->show();
        QCOMPARE(Navigator::instance().routeNames(), QStringList{"LoginScreen"});
    }

    void cleanup() {
        // The client is a singleton, and a row of `failures` may have cut its receive time-out to
        // 40 ms. Without this line the next test would run with that limit.
        DioClient::instance().setTimeouts(12000, 12000, 20000);
        m_root.reset();
        Navigator::instance().reset();
    }

    void signInStoresTheKeysAndOpensHome() {
        serveAccount();
        m_svc.on("/api/login", FakeService::json(200, signInAnswer(account())));
        auto login = Registry::find<logincontroller>();
        login->phoneController.set("  9876543210 ");
        login->passwordController.set(" secret 1 ");
        // Created before the login starts, so that index 0 of the log is the first write of the
        // sign-in.
        StoreLog log;

        // Returns when the sign-in coroutine has ended, which includes the awaited dashboard load.
        // The checks on storage and requests can therefore follow without waiting.
        QCoro::waitFor(login->checklogin());

        // The request: the number without its blanks, the password as typed, no bearer token.
        const auto sent = m_svc.requests("/api/login");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].body, QByteArray(R"({"email":"9876543210","password":" secret 1 "})"));
        QVERIFY(sent[0].header("authorization").isEmpty());
        QCOMPARE(sent[0].header("x-platform"), QByteArray("windows"));

        // The sign-in keys, in order, each of its kind; absent values by their defaults.
        QCOMPARE(log.keys(0, 15), signInKeys());
        QCOMPARE(log.first("authToken"), QJsonValue("tok-123"));
        QCOMPARE(log.first("userid"), QJsonValue("7"));
        QCOMPARE(log.first("created_by"), QJsonValue(1));
        QCOMPARE(log.first("version"), QJsonValue(2));
        QCOMPARE(log.first("photo"), QJsonValue(""));
        QCOMPARE(log.first("othlang"), QJsonValue("en"));
        QCOMPARE(log.first("baseurl"), QJsonValue(account()));
        QCOMPARE(log.first("title"), QJsonValue("Dashboard"));

        // Then the dashboard settings, awaited before the screen changes; `userid` takes the
        // kind that the dashboard answer gives.
        QCOMPARE(log.keys(15, dashboardKeys().size()), dashboardKeys());
        // The search starts at index 15, behind the sign-in keys, and so passes over the text "7"
        // written first and finds the number 7 from the dashboard answer.
        QCOMPARE(log.first("userid", 15), QJsonValue(7));
        QCOMPARE(ApiService::baseurl, account());
        const auto settings = m_svc.requests("/acct/dashboard");
        QCOMPARE(settings.size(), 1);
        QCOMPARE(settings[0].form.value("user_id"), QString("7"));
        QCOMPARE(settings[0].form.value("token"), QString("tok-123"));
        QCOMPARE(settings[0].header("authorization"), QByteArray("Bearer tok-123"));
        QStringList loads = accountPaths(m_svc);
        // The picture list is not awaited by the sign-in, so whether its request has arrived by
        // now is a matter of timing. Taking it out leaves the three awaited loads, whose order is
        // fixed.
        loads.removeAll("getallimages");
        QCOMPARE(loads, (QStringList{"dashboard", "geteventsummarybymonth", "dashboarddetails"}));
        QCOMPARE(Registry::find<Dashboardcontroller>()->activeItemCount(), QString("120"));
        QCOMPARE(Translator::instance().locale(), QString("gu_IN"));

        // Home alone, showing the dashboard; the picture pass later puts a new dashboard.
        QCOMPARE(Navigator::instance().routeNames(), QStringList{"Home"});
        // Has to come before the `QTRY` checks: they run the event loop, during which the late
        // picture answer arrives and Home is replaced.
        QVERIFY(qobject_cast<Home *>(Navigator::instance().top())->showsDashboard());
        QTRY_COMPARE(Navigator::instance().routeNames(), QStringList{"Dashboard"});
        QTRY_VERIFY(!loader().isLoading());
        // Home's own start of the load found it done: one settings request in all.
        QCOMPARE(m_svc.count("/acct/dashboard"), 1);
    }

    // One row for each way a login can fail. `receiveTimeoutMs` is 0 to leave the time-outs alone,
    // positive to set one and negative to send the login to a closed port. `attempts` counts the
    // first try too, and an empty `console` asks that neither kind of error line appears.
    void failures_data() {
        QTest::addColumn<QList<CannedAnswer>>("answers");
        QTest::addColumn<int>("receiveTimeoutMs");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("console");
        QTest::addColumn<int>("attempts");

        // Qt Test calls this function before `init` runs for any of its rows, so the account
        // address here is fixed text and doesn't depend on the fake service having a port.
        const QJsonObject good = signInAnswer("http://127.0.0.1:1/acct/");
        // Gives the good answer with one key taken out, from the `user` object or from the top
        // level. `toObject()` returns a copy, so the changed user has to be put back; otherwise
        // the key would still be sent.
        auto without = [&](const QString &key, bool inUser) {
            QJsonObject a = good;
            if (inUser) {
                QJsonObject u = a["user"].toObject();
                u.remove(key);
                a["user"] = u;
            } else {
                a.remove(key);
            }
            return FakeService::json(200, a);
        };
        // Here the key is present with a null value, which is a different case from the row where
        // it is absent.
        QJsonObject nullToken = good;
        nullToken["token"] = QJsonValue::Null;
        const QString unexpected = "Something went wrong. Try again.";

        QTest::newRow("401 wrong password") << QList<CannedAnswer>{FakeService::json(401, {{"message", "no"}})} << 0
                                            << "Invalid mobile number or password."
                                            << "Login error: " << 1;
        QTest::newRow("422 refused") << QList<CannedAnswer>{FakeService::json(422, {})} << 0
                                     << "Network error. Please try again."
                                     << "Login error: " << 1;
        // The body is complete and good, so the status alone decides: anything but 200 must not
        // sign in, even a success code. No error is printed for it.
        QTest::newRow("201 other success")
            << QList<CannedAnswer>{FakeService::json(201, good)} << 0 << "Login Failed: Invalid credentials"
            << "" << 1;
        // Four answers are the first try and three retries. The 401 and 422 rows expect a single
        // attempt, so a refusal by the server is not repeated while a server error is.
        QTest::newRow("500 four times") << QList<CannedAnswer>(4, FakeService::json(500, {})) << 0
                                        << "Network error. Please try again."
                                        << "Login error: " << 4;
        // Each answer is held back for 400 ms against a receive time-out of 40 ms, so all four
        // attempts run out of time although the answer itself is good.
        QTest::newRow("time-out after the retries") << QList<CannedAnswer>(4, FakeService::json(200, good, 400)) << 40
                                                    << "Connection timeout. Retried multiple times."
                                                    << "Login error: " << 4;
        // Nothing listens at the address (receive time-out -1 points the sign-in there).
        QTest::newRow("no connection") << QList<CannedAnswer>{} << -1 << "No internet connection."
                                       << "Login error: " << 4;
        QTest::newRow("no token") << QList<CannedAnswer>{without("token", false)} << 0 << unexpected
                                  << "Unexpected error: " << 1;
        QTest::newRow("null token") << QList<CannedAnswer>{FakeService::json(200, nullToken)} << 0 << unexpected
                                    << "Unexpected error: " << 1;
        QTest::newRow("no user id") << QList<CannedAnswer>{without("id", true)} << 0 << unexpected
                                    << "Unexpected error: " << 1;
        QTest::newRow("no user") << QList<CannedAnswer>{without("user", false)} << 0 << unexpected
                                 << "Unexpected error: " << 1;
        // A field of another kind anywhere fails the whole answer before anything is written.
        auto with = [&](const QString &key, const QJsonValue &value, bool inUser) {
            QJsonObject a = good;
            if (inUser) {
                QJsonObject u = a["user"].toObject();
                u[key] = value;
                a["user"] = u;
            } else {
                a[key] = value;
            }
            return QList<CannedAnswer>{FakeService::json(200, a)};
        };
        // `inUser` says where the key lives: the token at the top level, the others inside `user`.
        // An account address that is null or a number is refused here, while an empty text is
        // accepted, as `emptyAccountAddressShowsSignInAgain` shows.
        const struct {
            const char *row;
            const char *key;
            QJsonValue value;
            bool inUser;
        } kinds[] = {
            {"token an object", "token", QJsonObject{{"x", QJsonArray{1}}}, false},
            {"token a number", "token", 123, false},
            {"token empty", "token", "", false},
            {"user id a list", "id", QJsonArray{7}, true},
            {"name an object", "name", QJsonObject{{"first", "Asha"}}, true},
            {"created_by a flag", "created_by", true, true},
            {"language a list", "language", QJsonArray{"gu"}, true},
            {"othlang an object", "othlang", QJsonObject{}, true},
            {"account address a number", "baseurl", 5, true},
            {"no account address", "baseurl", QJsonValue::Null, true},
        };
        // Each bad value arrives with status 200 and expects one attempt: an answer that can't be
        // used is not asked for again.
        for (const auto &k : kinds)
            QTest::newRow(k.row) << with(k.key, k.value, k.inUser) << 0 << unexpected << "Unexpected error: " << 1;
        QTest::newRow("a list") << QList<CannedAnswer>{FakeService::text(200, "[1,2]", "application/json")} << 0
                                << unexpected << "Unexpected error: " << 1;
        QTest::newRow("not JSON") << QList<CannedAnswer>{FakeService::text(200, "<html>busy</html>", "text/html")} << 0
                                  << unexpected << "Unexpected error: " << 1;
    }

    // Types the number and password, runs the login against the scripted answers, and then checks
    // the attempts, the notice and the console line, and that storage, screen and fields are
    // unchanged.
    void failures() {
        QFETCH(QList<CannedAnswer>, answers);
        QFETCH(int, receiveTimeoutMs);
        QFETCH(QString, notice);
        QFETCH(QString, console);
        QFETCH(int, attempts);
        for (const auto &a : answers)
            m_svc.queue("/api/login", a);
        // A good answer after the scripted ones shows any attempt too many.
        m_svc.on("/api/login", FakeService::json(200, signInAnswer(account())));
        serveAccount();
        if (receiveTimeoutMs > 0)
            DioClient::instance().setTimeouts(2000, 2000, receiveTimeoutMs);
        if (receiveTimeoutMs < 0) {
            // Port 0 makes the system pick a free port. The server closes at the end of this
            // block, so the address kept in `loginbaseurl` has no listener and connections to it
            // are refused. `init` puts the address back for the next row.
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
            ApiService::loginbaseurl = QString("http://127.0.0.1:%1/api/").arg(closed.serverPort());
        }

        auto *phone = input("phoneField");
        auto *password = input("passwordField");
        QTest::keyClicks(phone, "9876543210");
        QTest::keyClicks(password, "pw");
        // Both logs start after the typing and before the login, so they hold the messages of this
        // one sign-in.
        ConsoleCapture lines;
        NoticeLog notices;
        QCoro::waitFor(loginScreen()->controller()->checklogin());

        // With the closed port no attempt reaches the fake service, so the expected count is 0
        // although four were made. The retry lines on the console prove the attempts in that case.
        QCOMPARE(m_svc.count("/api/login"), receiveTimeoutMs < 0 ? 0 : attempts);
        // The first try prints no such line: four attempts give three lines and a single attempt
        // gives none.
        QCOMPARE(lines.lines().filter("Retrying /api/login").size(), attempts - 1);
        QVERIFY2(notices.contains(notice), qPrintable(notice));
        if (console.isEmpty()) {
            QVERIFY(!lines.contains("Login error: ") && !lines.contains("Unexpected error: "));
        } else {
            QVERIFY(lines.contains(console));
        }
        // Nothing stored, no other service, the screen and its fields as they were.
        QVERIFY2(storage().all().isEmpty(), QJsonDocument(storage().all()).toJson());
        QCOMPARE(m_svc.count("/acct/dashboard"), 0);
        QCOMPARE(Navigator::instance().routeNames(), QStringList{"LoginScreen"});
        QCOMPARE(phone->text(), QString("9876543210"));
        QCOMPARE(password->text(), QString("pw"));
        QTRY_VERIFY(!loader().isLoading());
    }

    // An empty address is a valid answer: it is stored and becomes the base address, and the
    // navigator still goes to Home. Home then shows a sign-in screen inside itself instead of the
    // dashboard, and the application doesn't count as signed in.
    void emptyAccountAddressShowsSignInAgain() {
        m_svc.on("/api/login", FakeService::json(200, signInAnswer("")));
        QCoro::waitFor(Registry::find<logincontroller>()->checklogin());

        QCOMPARE(storage().read("baseurl"), QJsonValue(""));
        QCOMPARE(ApiService::baseurl, QString());
        auto *home = qobject_cast<Home *>(Navigator::instance().top());
        QVERIFY(home);
        QVERIFY(!home->showsDashboard());
        QVERIFY(home->findChild<LoginScreen *>());
        QVERIFY(!MyApp::isSignedIn());
    }

    void theScreenDrivesTheSignIn() {
        serveAccount();
        m_svc.on("/api/login", FakeService::json(200, signInAnswer(account())));
        auto *phone = input("phoneField");
        auto *password = input("passwordField");
        QVERIFY(phone && password);

        // The demo link fills both fields and sends nothing.
        QTest::mouseClick(child<QPushButton>("demoLogin"), Qt::LeftButton);
        QCOMPARE(phone->text(), Settings::demoMobile());
        QCOMPARE(password->text(), Settings::demoPassword());
        // Without a path, `count()` covers every request the service has seen since `init`.
        QCOMPARE(m_svc.count(), 0);

        // The eye shows the characters and back again, each time with the focus in the password.
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        auto *eye = child<QToolButton>("passwordEye");
        QVERIFY(eye && eye->isVisible());
        QCOMPARE(fieldOf(password)->trailing(), eye);
        // `QIcon` has no equality operator, so the cache key serves to tell whether the button got
        // another icon.
        const qint64 hiddenIcon = eye->icon().cacheKey();
        QCOMPARE(eye->toolTip(), QString("Show Password"));
        // The focus is moved away first, so that finding it in the password afterwards proves that
        // the click on the eye put it there.
        phone->setFocus();
        QTest::mouseClick(eye, Qt::LeftButton);
        QCOMPARE(password->echoMode(), QLineEdit::Normal);
        QVERIFY(!Registry::find<logincontroller>()->obscurePassword());
        // Asks the window for its focus widget instead of calling `hasFocus()`, which would also
        // need the window to be the active one on the desktop.
        QCOMPARE(password->window()->focusWidget(), password);
        QCOMPARE(eye->toolTip(), QString("Hide Password"));
        QVERIFY(eye->icon().cacheKey() != hiddenIcon);
        phone->setFocus();
        QTest::mouseClick(eye, Qt::LeftButton);
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QCOMPARE(password->window()->focusWidget(), password);

        // Enter signs nobody in; LOGIN does.
        QTest::keyClick(password, Qt::Key_Return);
        // A short wait for the sign-in that would show the fault.
        QVERIFY(!QTest::qWaitFor([this] { return m_svc.count("/api/login") > 0; }, 20));
        QTest::mouseClick(child<QPushButton>("loginButton"), Qt::LeftButton);
        // The click returns before the sign-in has finished, hence the repeated check. `value(0)`
        // gives an empty string for an empty route list, where indexing would assert.
        QTRY_COMPARE(Navigator::instance().routeNames().value(0), QString("Home"));
        QCOMPARE(m_svc.requests("/api/login")[0].json.value("email").toString(), Settings::demoMobile());
        // The picture pass goes on after the screen has changed. Waiting for its key lets it write
        // before `cleanup` deletes the application.
        QTRY_VERIFY(storage().contains("ifimagedownloaded"));
    }

    void theFieldsAreSignInFields() {
        auto *phone = input("phoneField");
        auto *password = input("passwordField");
        QVERIFY(phone && password);
        struct Expected {
            TextInput *input;
            QString label;
            Rx<QString> *text;
        };
        auto login = Registry::find<logincontroller>();
        for (const Expected &e : {Expected{phone, "Phone Number", &login->phoneController},
                                  Expected{password, "Password", &login->passwordController}}) {
            GlobalTextField *field = fieldOf(e.input);
            QVERIFY2(field, qPrintable(e.label));
            QCOMPARE(field->labelText(), e.label);
            QCOMPARE(field->hintText(), "Enter " + e.label);
            QCOMPARE(field->height(), 65);
            // Compares addresses: the input must be bound to the controller's own text object, not
            // to one with equal contents. The checks below depend on this when they set the text
            // from the controller and read typed text from it.
            QCOMPARE(e.input->controller(), e.text);
            QVERIFY(field->leading() && field->leading()->isVisible());
            // Twenty per cent of the window free at either side.
            const QRect r(field->mapTo(field->window(), QPoint(0, 0)), field->size());
            // In a window 1000 wide, `side` is 200 and each margin may be 12 off. `r.right()` is
            // the last column inside the field, so one more is subtracted: a field from 200 to 799
            // leaves 1000 - 799 - 1 = 200.
            const int side = field->window()->width() / 5;
            QVERIFY2(qAbs(r.left() - side) <= 12 && qAbs(field->window()->width() - r.right() - 1 - side) <= 12,
                     qPrintable(QString("%1: %2..%3").arg(e.label).arg(r.left()).arg(r.right())));
            // The resting label shows through the empty input (nothing on the screen paints
            // over it).
            QVERIFY2(hasInk(field->grab().toImage(), e.input->geometry()), qPrintable(e.label));
            // The label stays in the box, also with the focus in it and text typed.
            e.input->setFocus();
            e.text->set("12");
            QVERIFY(!field->isLabelFloating());
            // Empties the text again, because the typing checks after the loop compare the whole
            // contents.
            e.text->set({});
        }

        // The numeric filter: blanks and letters don't go in, one point with two decimals does.
        QTest::keyClicks(phone, " 98 76ab.505");
        QCOMPARE(phone->text(), QString("9876.50"));
        QCOMPARE(login->phoneController(), QString("9876.50"));
        // The password has no such filter: its blanks reach the controller as typed.
        QTest::keyClicks(password, " p w ");
        QCOMPARE(login->passwordController(), QString(" p w "));

        // The focus handles move the keyboard focus into their fields.
        login->passwordFocus.requestFocus();
        QCOMPARE(password->window()->focusWidget(), password);
        login->phoneFocus.requestFocus();
        QCOMPARE(phone->window()->focusWidget(), phone);
    }

    void aSignInEndedByA401LeavesACleanStart() {
        serveAccount();
        // Replaces the answer set by `serveAccount`: there is no delay now, and the list names a
        // cover, which the picture pass keeps as `temp1_1`.
        m_svc.on(
            "/acct/getallimages",
            FakeService::json(200, QJsonObject{{"user", QJsonObject{{"coverimage", m_svc.url("/pics/cover.png")}}}}));
        m_svc.on("/pics/cover.png", FakeService::file("COVER", "image/png"));
        m_svc.on("/api/login", FakeService::json(200, signInAnswer(account())));
        // Looks the controller up on each call instead of holding one pointer across the 401
        // between the two sign-ins.
        auto signIn = [] {
            auto login = Registry::find<logincontroller>();
            login->phoneController.set("9876543210");
            login->passwordController.set("pw");
            QCoro::waitFor(login->checklogin());
        };
        signIn();
        // The picture pass runs on after `signIn()` returns. The cover has to be on disk before
        // the 401, or its removal would prove nothing.
        QTRY_COMPARE(storage().read("ifimagedownloaded"), QJsonValue(true));
        QCOMPARE(readPicture("temp1_1"), QByteArray("COVER"));

        // A later operation meets a 401: the sign-in ends and its pictures go.
        m_svc.on("/acct/getmenulist", FakeService::json(401, {{"message", "expired"}}));
        QCoro::waitFor(Registry::put<CustomerController>()->getmenulist("57"));
        QCOMPARE(Navigator::instance().routeNames(), QStringList{"LoginScreen"});
        QVERIFY(!QFile::exists(pictureFolder() + "/temp1_1"));

        // Signing in again in the same run loads as the first sign-in did: the settings, the
        // account's language and the pictures.
        Translator::instance().updateLocale("en", "US");
        signIn();
        // The counts run over the whole test, one load for each sign-in. A count of 1 would mean
        // that the second sign-in took the load for already done.
        QCOMPARE(m_svc.count("/acct/dashboard"), 2);
        QCOMPARE(m_svc.count("/acct/dashboarddetails"), 2);
        QCOMPARE(Translator::instance().locale(), QString("gu_IN"));
        QTRY_COMPARE(storage().read("ifimagedownloaded"), QJsonValue(true));
        QCOMPARE(m_svc.count("/acct/getallimages"), 2);
        QCOMPARE(readPicture("temp1_1"), QByteArray("COVER"));
        QTRY_COMPARE(Navigator::instance().routeNames(), QStringList{"Dashboard"});
    }

    void signOutKeepsOnlyThePictureVersion() {
        serveAccount();
        m_svc.on("/api/login", FakeService::json(200, signInAnswer(account())));
        auto login = Registry::find<logincontroller>();
        login->phoneController.set("9876543210");
        login->passwordController.set("pw");
        QCoro::waitFor(login->checklogin());
        // Lets the picture pass finish before signing out, so that its late writes can't land in
        // the store that is compared below.
        QTRY_VERIFY(storage().contains("ifimagedownloaded"));
        // The account's picture list is empty, so a file is written by hand to give the sign-out
        // something to delete.
        writePicture("temp1_1", "cover of this account");

        QCoro::waitFor(signOut());

        QCOMPARE(storage().all(), (QJsonObject{{"img_version", 0}}));
        // The file is read directly as well, because a sign-out that cleared just the values in
        // memory would bring the old ones back at the next start.
        QFile file(storage().filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QJsonDocument::fromJson(file.readAll()).object(), (QJsonObject{{"img_version", 0}}));
        QVERIFY(!MyApp::isSignedIn());
        QCOMPARE(login->phoneController(), QString());
        QCOMPARE(login->passwordController(), QString());
        QVERIFY(QDir(pictureFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        // The sign-in screen takes the place of every screen.
        QCOMPARE(Navigator::instance().routeNames(), (QStringList{"LoginScreen"}));
        QVERIFY(!Translator::instance().locale().isEmpty());
    }

    // The folder the user last saved in is theirs: after every end of a sign-in (sign-out, a 401
    // met by an operation) the next user's save dialog opens in Documents again.
    void everyEndOfASignInForgetsTheSaveFolder_data() {
        QTest::addColumn<QString>("end");
        QTest::newRow("sign-out") << "sign-out";
        QTest::newRow("401") << "401";
    }
    void everyEndOfASignInForgetsTheSaveFolder() {
        QFETCH(QString, end);
        serveAccount();
        m_svc.on("/api/login", FakeService::json(200, signInAnswer(account())));
        auto login = Registry::find<logincontroller>();
        login->phoneController.set("9876543210");
        login->passwordController.set("pw");
        QCoro::waitFor(login->checklogin());
        QVERIFY(MyApp::isSignedIn());
        auto desktop = std::make_unique<ScriptedDesktop>();
        // The raw pointer is taken before the move hands the object over to `Desktop`. It is used
        // below to script the answers of the dialogs and to read the folders they started in.
        ScriptedDesktop *files = desktop.get();
        Desktop::install(std::move(desktop));
        // A folder outside Documents, so that remembering it can be told from the default. Qt
        // replaces the X's with a unique name and removes the folder when `own` goes out of scope.
        QTemporaryDir own(QDir::homePath() + QStringLiteral("/own-XXXXXX"));
        files->saveAnswers << QDir(own.path()).filePath("menu.pdf");
        // The folder of the chosen file becomes the remembered one: an answer of `menu.pdf` inside
        // `own` makes `saveFolder()` return the path of `own`.
        QCoro::waitFor(Desktop::instance().saveFileName(QString(), "menu.pdf", "PDF (*.pdf)"));
        QCOMPARE(Desktop::saveFolder(), own.path());

        if (end == "sign-out") {
            QCoro::waitFor(signOut());
        } else {
            m_svc.on("/acct/getmenulist", FakeService::json(401, {{"message", "expired"}}));
            QCoro::waitFor(Registry::put<CustomerController>()->getmenulist("57"));
        }
        QVERIFY(!MyApp::isSignedIn());
        QCOMPARE(Desktop::saveFolder(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        // An empty name is the answer of a cancelled dialog. The call serves to record the folder
        // in which the dialog opened, read from the end of `startFolders`.
        files->saveAnswers << QString();
        QCoro::waitFor(Desktop::instance().saveFileName(QString(), "menu.pdf", "PDF (*.pdf)"));
        QCOMPARE(files->startFolders.last(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    }
};

// The class has `Q_OBJECT` in a source file, so the `.moc` include below has to stay: it brings in
// the meta-object code, without which the program doesn't link.
ZESTIVA_TEST_MAIN(TestLogin)
#include "tst_login.moc"
