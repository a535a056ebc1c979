// The dashboard controller: the order of the dashboard load, the settings it stores, the
// language switch, the template-picture pass and its end, the month summary, the events of a
// day, the counters, the day filter of the calendars and the emptying of the picture folder.

#include "Login.h"
#include "controllers/dashboard_controller.h"
#include "views/pages/Dashboard/dashboard.h"
#include "platform/global_loader.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/navigator.h"
#include "platform/settings.h"
#include "platform/translator.h"
#include "services/api_service.h"
#include "services/dio_client.h"
#include "signin_fixture.h"
#include "support/captures.h"
#include "support/test_env.h"

#include <QLineEdit>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QVBoxLayout>
#include <QTest>

Q_DECLARE_METATYPE(zestiva::test::CannedAnswer)

using namespace zestiva;
using namespace zestiva::test;

namespace {

monthEvent dayEntry(const QString &date) {
    monthEvent e;
    e.event_date = date;
    e.total_events = 1;
    return e;
}

// A form with typed input, standing for any screen opened above the dashboard.
QWidget *openForm() {
    auto *form = new QWidget;
    form->setObjectName("CustomerForm");
    auto *edit = new QLineEdit("typed name", form);
    edit->setObjectName("nameField");
    (new QVBoxLayout(form))->addWidget(edit);
    Navigator::instance().push(form);
    return form;
}

QString closedPortUrl() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return QString("http://127.0.0.1:%1/pics/x.png").arg(s.serverPort());
}

}  // namespace

class TestDashboardController : public QObject {
    Q_OBJECT

private:
    FakeService m_svc;
    std::unique_ptr<QWidget> m_host;

    QString account() const { return m_svc.url("/acct/"); }

    std::shared_ptr<Dashboardcontroller> controller() { return Registry::put<Dashboardcontroller>(); }

    // An answer of the picture list whose every address is `address`, with `overrides` on top.
    QJsonObject pictureAnswer(const QString &address, const QJsonObject &overrides = {}) const {
        QJsonObject user;
        for (const auto &p : Dashboardcontroller::templatePictureNames())
            user.insert(p.key, address);
        user.insert("billimage", m_svc.url("/pics/bill.png"));
        for (auto it = overrides.begin(); it != overrides.end(); ++it)
            user.insert(it.key(), it.value());
        return QJsonObject{{"user", user}};
    }

    void serveAccount() {
        m_svc.on("/acct/dashboard", FakeService::json(200, dashboardAnswer(account())));
        m_svc.on("/acct/getallimages", FakeService::json(200, pictureAnswer("")));
        m_svc.on("/acct/geteventsummarybymonth",
                 FakeService::json(200, QJsonObject{{"status", true}, {"data", QJsonArray{}}}));
        m_svc.on("/acct/dashboarddetails", FakeService::json(200, countersAnswer()));
    }

    QStringList markerKeys() const {
        QStringList out;
        for (const QString &k : storage().all().keys())
            if (k.endsWith("_downloaded"))
                out << k;
        return out;
    }

private slots:
    void init() {
        resetState();
        m_svc.clear();
        QVERIFY(m_svc.port() || m_svc.start());
        storage().write("authToken", "tok-9");
        storage().write("userid", "7");
        storage().write("baseurl", account());
        ApiService::baseurl = account();
        QDir(pictureFolder()).removeRecursively();
        m_host = std::make_unique<QWidget>();
        m_host->resize(1000, 700);
        Navigator::instance().setHost(m_host.get());
        Navigator::instance().setSignInFactory([] { return new LoginScreen(); });
        Navigator::instance().offAll(new Dashboard());
        m_host->show();
        // The dashboard asks for the month it shows when it opens; that request is over before
        // the test begins.
        QTRY_VERIFY(m_svc.count("/acct/geteventsummarybymonth") >= 1);
        QTRY_VERIFY(!loader().isLoading());
        m_svc.clear();
    }

    void cleanup() {
        Clock::fixNow(QDateTime());
        Navigator::instance().reset();
        m_host.reset();
    }

    void loadRunsInOrderOncePerInstance() {
        serveAccount();
        Clock::fixNow(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
        auto c = controller();
        QCoro::waitFor(c->loadDashboardIfNeeded());

        QStringList loads = accountPaths(m_svc);
        loads.removeAll("getallimages");
        QCOMPARE(loads, (QStringList{"dashboard", "geteventsummarybymonth", "dashboarddetails"}));
        QCOMPARE(m_svc.requests("/acct/geteventsummarybymonth")[0].body, QByteArray(R"({"month":"2024-03"})"));
        const auto counters = m_svc.requests("/acct/dashboarddetails")[0];
        QCOMPARE(counters.body, QByteArray("{}"));
        QCOMPARE(counters.header("authorization"), QByteArray("Bearer tok-9"));
        QVERIFY(c->isDashboardLoaded);
        QTRY_VERIFY(storage().contains("ifimagedownloaded"));

        // Once per instance; a new instance loads again.
        const int before = m_svc.count();
        QCoro::waitFor(c->loadDashboardIfNeeded());
        QCOMPARE(m_svc.count(), before);
        Registry::remove<Dashboardcontroller>();
        storage().write("ifimagedownloaded", QJsonValue());
        QCoro::waitFor(controller()->loadDashboardIfNeeded());
        QCOMPARE(m_svc.count("/acct/dashboard"), 2);
        QTRY_COMPARE(storage().read("ifimagedownloaded"), QJsonValue(true));
    }

    void settingsAreStoredInOrderAndKind() {
        serveAccount();
        StoreLog log;
        QCoro::waitFor(controller()->fetchDashboardData());

        const auto sent = m_svc.requests("/acct/dashboard");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].header("content-type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(sent[0].header("authorization"), QByteArray("Bearer tok-9"));
        QCOMPARE(sent[0].form, (QMap<QString, QString>{{"user_id", "7"}, {"token", "tok-9"}}));

        QCOMPARE(log.keys(0, dashboardKeys().size()), dashboardKeys());
        QCOMPARE(log.first("userid"), QJsonValue(7));
        QCOMPARE(log.first("email"), QJsonValue(""));
        QCOMPARE(log.first("othlang"), QJsonValue("gu"));
        QCOMPARE(log.first("img_version"), QJsonValue(3));
        QCOMPARE(log.first("coverline"), QJsonValue(1));
        QCOMPARE(log.first("showcover"), QJsonValue(0));
        QCOMPARE(log.first("shownotes"), QJsonValue(""));
        QCOMPARE(log.first("notes_eng"), QJsonValue("5"));
        QCOMPARE(log.first("notes_hin"), QJsonValue(""));
        QCOMPARE(log.first("cusnamecolor"), QJsonValue("#112233"));
        QCOMPARE(log.first("abouttitle"), QJsonValue("About"));
        QCOMPARE(log.first("aboutcontent"), QJsonValue(""));
        QCOMPARE(log.first("userImage"), QJsonValue("uploads/p.png"));
        QCOMPARE(log.first("imageUrl"), QJsonValue("https://img.example/"));
        QCOMPARE(log.first("fontfamily"), QJsonValue("Poppins"));
        QCOMPARE(log.first("fontfamilyUrl"),
                 QJsonValue(Settings::webFontBaseUrl() +
                            "css2?family=Poppins:wght@100;200;300;400;500;600;700;800;900&display=swap"));
        QCOMPARE(Translator::instance().locale(), QString("gu_IN"));

        // The picture pass that followed writes the sixteen addresses in their order.
        QTRY_VERIFY(storage().contains("ifimagedownloaded"));
        const qsizetype at = log.keys().indexOf("middleimage");
        QCOMPARE(log.keys(at, 16), (QStringList{"middleimage", "coverimage", "notesimage", "horizontalimage",
                                                "tableimage1_1", "tableimage2_1", "tableimage2_2", "tableimage3_1",
                                                "tableimage3_2", "logo", "coverimage_bw", "middleimage_bw",
                                                "notesimage_bw", "billimage", "reportimage", "background"}));
    }

    void settingsAnswerShapes_data() {
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<int>("keysWritten");
        QTest::addColumn<QString>("console");
        QTest::addColumn<bool>("picturePass");

        const QJsonObject good = dashboardAnswer("http://127.0.0.1:1/acct/");
        QJsonObject noAbout = good;
        noAbout.remove("about");
        QJsonObject noLancode = good;
        QJsonObject user = good["user"].toObject();
        user.remove("lancode");
        noLancode["user"] = user;
        QJsonObject noId = good;
        user = good["user"].toObject();
        user.remove("id");
        noId["user"] = user;
        QJsonObject noUser = good;
        noUser.remove("user");

        QTest::newRow("no about: stops after web") << FakeService::json(200, noAbout) << 19 << "dashboard " << false;
        QTest::newRow("no lancode: every key, no switch")
            << FakeService::json(200, noLancode) << 42 << "dashboard " << false;
        QTest::newRow("no user id: null, and on") << FakeService::json(200, noId) << 42 << "" << true;
        QTest::newRow("no user") << FakeService::json(200, noUser) << 0 << "dashboard " << false;
        QTest::newRow("not an object") << FakeService::text(200, "[]", "application/json") << 0 << "dashboard "
                                       << false;
        QTest::newRow("other success status") << FakeService::json(204, {}) << 0 << "" << false;
        QTest::newRow("refused") << FakeService::json(422, {}) << 0 << "fetchDashboardDataerror" << false;
    }

    void settingsAnswerShapes() {
        QFETCH(CannedAnswer, answer);
        QFETCH(int, keysWritten);
        QFETCH(QString, console);
        QFETCH(bool, picturePass);
        serveAccount();
        m_svc.on("/acct/dashboard", answer);
        StoreLog log;
        ConsoleCapture lines;
        QCoro::waitFor(controller()->fetchDashboardData());

        QCOMPARE(log.keys(0, dashboardKeys().size()), dashboardKeys().mid(0, keysWritten));
        if (console == "fetchDashboardDataerror")
            QVERIFY(lines.lines().filter(QRegularExpression("^fetchDashboardData error\\S")).size() == 1);
        else if (!console.isEmpty())
            QVERIFY(lines.contains(console));
        if (keysWritten == 42)
            QCOMPARE(storage().read("lancode"), QJsonValue(answer.body.contains("lancode") ? "gu" : ""));
        if (QByteArray(QTest::currentDataTag()).startsWith("no user id"))
            QCOMPARE(storage().read("userid"), QJsonValue(QJsonValue::Null));
        if (answer.status == 204)
            QVERIFY(lines.lines().contains(QString()));
        if (picturePass) {
            QCOMPARE(Translator::instance().locale(), QString("gu_IN"));
            QTRY_VERIFY(storage().contains("ifimagedownloaded"));
        } else {
            // A short wait for the language or the pictures' request that would show the fault.
            QVERIFY(!QTest::qWaitFor(
                [this] { return !Translator::instance().locale().isEmpty() || m_svc.count("/acct/getallimages") > 0; },
                20));
            QCOMPARE(Translator::instance().locale(), QString());
            QCOMPARE(m_svc.count("/acct/getallimages"), 0);
        }
        QCOMPARE(storage().read("authToken"), QJsonValue("tok-9"));
        QTRY_VERIFY(!loader().isLoading());
    }

    void unauthorizedSettingsEndTheSignIn() {
        serveAccount();
        m_svc.on("/acct/dashboard", FakeService::json(401, {{"message", "expired"}}));
        writePicture("temp1_1", "cover of the old account");
        openForm();
        QCoro::waitFor(controller()->fetchDashboardData());

        QVERIFY(storage().all().isEmpty());
        QVERIFY(QDir(pictureFolder()).entryList(QDir::Files).isEmpty());
        QCOMPARE(Navigator::instance().routeNames(), QStringList{"LoginScreen"});
        QCOMPARE(m_svc.count("/acct/getallimages"), 0);
    }

    void changeLanguage_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("locale");
        QTest::newRow("hi") << "hi"
                            << "hi_IN";
        QTest::newRow("gu") << "gu"
                            << "gu_IN";
        QTest::newRow("mr") << "mr"
                            << "mr_IN";
        QTest::newRow("en") << "en"
                            << "en_US";
        QTest::newRow("empty") << ""
                               << "en_US";
        QTest::newRow("other") << "ta"
                               << "en_US";
        QTest::newRow("upper case") << "HI"
                                    << "en_US";
    }

    void changeLanguage() {
        QFETCH(QString, code);
        QFETCH(QString, locale);
        controller()->changeLanguage(code);
        QCOMPARE(Translator::instance().locale(), locale);
    }

    void picturePassFetchesEachPictureOnce() {
        m_svc.on("/pics/ok.png", FakeService::file("PICTURE", "image/png"));
        m_svc.on("/pics/cover.png", FakeService::file("COVER", "image/png"));
        m_svc.on("/pics/gone.png", FakeService::json(404, {}));
        m_svc.on("/pics/bill.png", FakeService::file("BILL", "image/png"));
        m_svc.on("/acct/getallimages",
                 FakeService::json(
                     200, pictureAnswer(m_svc.url("/pics/ok.png"), {{"coverimage", m_svc.url("/pics/cover.png")},
                                                                    {"middleimage", m_svc.url("/pics/gone.png")},
                                                                    {"notesimage", ""},
                                                                    {"horizontalimage", closedPortUrl()},
                                                                    {"logo", "not an address"}})));
        // Pictures of an earlier pass of this account.
        writePicture("temp1_2", "OLD MIDDLE");
        writePicture("temp1_3", "OLD NOTES");
        writePicture("temp1_4", "OLD HORIZONTAL");
        QPointer<QWidget> dashboard = Navigator::instance().top();
        StoreLog log;
        QCoro::waitFor(controller()->fetchimages());

        // The list request: JSON, the token in the body, no bearer header.
        const auto list = m_svc.requests("/acct/getallimages");
        QCOMPARE(list.size(), 1);
        QCOMPARE(list[0].json, (QJsonObject{{"user_id", "7"}, {"token", "tok-9"}}));
        QVERIFY(list[0].header("authorization").isEmpty());

        const QMap<QString, bool> expected{
            {"temp1_1", true},  {"temp1_2", false},  {"temp1_3", false}, {"temp1_4", false}, {"temp1_5", true},
            {"temp1_6", true},  {"temp1_7", true},   {"temp1_8", true},  {"temp1_9", true},  {"temp1_10", true},
            {"temp1_11", true}, {"temp1_12", false}, {"temp1_14", true}, {"temp1_15", true}, {"temp1_16", true}};
        QStringList markers;
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            markers << it.key() + "_downloaded";
            QCOMPARE(storage().read(it.key() + "_downloaded"), QJsonValue(it.value()));
        }
        markers.sort();
        QStringList stored = markerKeys();
        stored.sort();
        QCOMPARE(stored, markers);
        QCOMPARE(log.keys().last(), QString("ifimagedownloaded"));
        QCOMPARE(storage().read("ifimagedownloaded"), QJsonValue(true));

        QCOMPARE(readPicture("temp1_1"), QByteArray("COVER"));
        QCOMPARE(readPicture("temp1_15"), QByteArray("PICTURE"));
        QCOMPARE(readPicture("temp1_2"), QByteArray("OLD MIDDLE"));
        QCOMPARE(readPicture("temp1_3"), QByteArray("OLD NOTES"));
        QCOMPARE(readPicture("temp1_4"), QByteArray("OLD HORIZONTAL"));
        QVERIFY(!QFile::exists(pictureFolder() + "/temp1_13"));
        QCOMPARE(m_svc.count("/pics/bill.png"), 0);
        QCOMPARE(m_svc.count("/pics/ok.png"), 10);
        QVERIFY(m_svc.requests("/pics/ok.png")[0].header("authorization").isEmpty());

        // The dashboard that showed gave way to a new one.
        QCOMPARE(Navigator::instance().routeNames(), QStringList{"Dashboard"});
        QVERIFY(Navigator::instance().top() != dashboard.data());
        QTRY_VERIFY(!loader().isLoading());
    }

    void pictureAddresses_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("saved");
        QTest::newRow("a blank in the path") << "/pics/cover image.png" << true;
        QTest::newRow("plain") << "/pics/cover.png" << true;
        QTest::newRow("not a web address") << "not an address" << false;
        QTest::newRow("another scheme") << "ftp://127.0.0.1/pics/cover.png" << false;
        QTest::newRow("a local file") << "file:///etc/hostname" << false;
        QTest::newRow("no host") << "http:///pics/cover.png" << false;
    }

    void pictureAddresses() {
        // An address is read as tolerantly as the request reads it; only web addresses with a
        // host are fetched.
        QFETCH(QString, address);
        QFETCH(bool, saved);
        m_svc.on("/pics/cover image.png", FakeService::file("SPACED", "image/png"));
        m_svc.on("/pics/cover.png", FakeService::file("PLAIN", "image/png"));
        const QString full = address.startsWith('/') ? m_svc.url(address) : address;
        const bool result = QCoro::waitFor(controller()->downloadFile(full, "temp1_1"));
        QCOMPARE(result, saved);
        QCOMPARE(QFile::exists(pictureFolder() + "/temp1_1"), saved);
        if (saved)
            QCOMPARE(readPicture("temp1_1"), address.contains(' ') ? QByteArray("SPACED") : QByteArray("PLAIN"));
    }

    // A picture that stalls, before its answer or half-way through it, fails after the service
    // client's time-outs like any other failed download: the earlier pass's picture stays and
    // the other pictures still come.
    void aStalledPictureFailsAlone() {
        // Time-outs that end the two stalled pictures soon, and leave the pictures and the list
        // that answer at once room on a busy machine.
        DioClient::instance().setTimeouts(10000, 10000, 1500);
        CannedAnswer never = FakeService::file("LATE", "image/png");
        never.delayMs = 60000;
        m_svc.on("/pics/never.png", never);
        m_svc.on("/pics/ok.png", FakeService::file("PICTURE", "image/png"));
        // Announces 100 bytes, sends 50, then holds the connection.
        QTcpServer halfway;
        QVERIFY(halfway.listen(QHostAddress::LocalHost, 0));
        QList<QTcpSocket *> held;
        connect(&halfway, &QTcpServer::newConnection, this, [&] {
            QTcpSocket *socket = halfway.nextPendingConnection();
            held << socket;
            connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                socket->readAll();
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 100\r\n\r\n" +
                              QByteArray(50, 'h'));
            });
        });
        m_svc.on("/acct/getallimages",
                 FakeService::json(
                     200, pictureAnswer(m_svc.url("/pics/ok.png"),
                                        {{"coverimage", m_svc.url("/pics/never.png")},
                                         {"middleimage",
                                          QString("http://127.0.0.1:%1/pics/half.png").arg(halfway.serverPort())}})));
        writePicture("temp1_1", "OLD COVER");
        writePicture("temp1_2", "OLD MIDDLE");
        // (A pass held by the stalled pictures would end only with them: the one after 60 s, the
        // other never.)
        QCoro::waitFor(controller()->fetchimages());
        DioClient::instance().setTimeouts(12000, 12000, 20000);

        QCOMPARE(storage().read("temp1_1_downloaded"), QJsonValue(false));
        QCOMPARE(storage().read("temp1_2_downloaded"), QJsonValue(false));
        QCOMPARE(readPicture("temp1_1"), QByteArray("OLD COVER"));
        QCOMPARE(readPicture("temp1_2"), QByteArray("OLD MIDDLE"));
        QCOMPARE(storage().read("temp1_15_downloaded"), QJsonValue(true));
        QCOMPARE(readPicture("temp1_15"), QByteArray("PICTURE"));
        QCOMPARE(storage().read("ifimagedownloaded"), QJsonValue(true));
        QCOMPARE(held.size(), 1);
        QTRY_VERIFY(!loader().isLoading());
    }

    void passEnd_data() {
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<bool>("formOpen");
        QTest::addColumn<QJsonValue>("downloaded");
        QTest::addColumn<QStringList>("routes");

        const auto good = FakeService::json(200, QJsonObject{{"user", QJsonObject{}}});
        const auto noUser = FakeService::json(200, QJsonObject{{"users", QJsonObject{}}});
        const auto badAddress = FakeService::json(200, QJsonObject{{"user", QJsonObject{{"logo", 5}}}});
        const QJsonValue absent(QJsonValue::Undefined);
        QTest::newRow("done on the dashboard") << good << false << QJsonValue(true) << QStringList{"Dashboard"};
        QTest::newRow("done above a form")
            << good << true << QJsonValue(true) << QStringList{"Dashboard", "CustomerForm"};
        QTest::newRow("no user on the dashboard") << noUser << false << QJsonValue(false) << QStringList{"LoginScreen"};
        QTest::newRow("no user above a form")
            << noUser << true << QJsonValue(false) << QStringList{"Dashboard", "CustomerForm"};
        QTest::newRow("an address that is no text")
            << badAddress << false << QJsonValue(false) << QStringList{"LoginScreen"};
        QTest::newRow("list refused") << FakeService::json(401, {}) << false << absent << QStringList{"Dashboard"};
        QTest::newRow("other success status")
            << FakeService::json(202, {}) << false << QJsonValue(true) << QStringList{"Dashboard"};
    }

    void passEnd() {
        QFETCH(CannedAnswer, answer);
        QFETCH(bool, formOpen);
        QFETCH(QJsonValue, downloaded);
        QFETCH(QStringList, routes);
        m_svc.on("/acct/getallimages", answer);
        QPointer<QWidget> form = formOpen ? openForm() : nullptr;
        QCoro::waitFor(controller()->fetchimages());

        QCOMPARE(storage().read("ifimagedownloaded"), downloaded);
        QCOMPARE(storage().read("authToken"), QJsonValue("tok-9"));
        QCOMPARE(Navigator::instance().routeNames(), routes);
        if (formOpen) {
            QVERIFY(form);
            QCOMPARE(form->findChild<QLineEdit *>("nameField")->text(), QString("typed name"));
        }
        QTRY_VERIFY(!loader().isLoading());
    }

    void passStopsWhenTheSignInEnds() {
        m_svc.on("/acct/getallimages", FakeService::json(200, pictureAnswer(m_svc.url("/pics/ok.png"))));
        // The user signs out while the first picture is on its way.
        m_svc.handle("/pics/ok.png", [](const RecordedRequest &) {
            storage().erase();
            QDir(pictureFolder()).removeRecursively();
            return FakeService::file("PICTURE", "image/png");
        });
        QCoro::waitFor(controller()->fetchimages());

        QCOMPARE(m_svc.count("/pics/ok.png"), 1);
        QVERIFY(!QFile::exists(pictureFolder() + "/temp1_1"));
        QVERIFY(markerKeys().isEmpty());
        QVERIFY(!storage().contains("ifimagedownloaded"));
        QCOMPARE(Navigator::instance().routeNames(), QStringList{"Dashboard"});
    }

    void monthSummary_data() {
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<QStringList>("monthDays");
        QTest::addColumn<int>("dayEvents");
        QTest::addColumn<bool>("reported");
        // A month that could not be read keeps none of the month read before, and its load says
        // it failed.
        QTest::addColumn<bool>("failed");

        const QJsonArray two{
            QJsonObject{{"event_date", "2024-03-05"}, {"total_events", 2}, {"confirm_menu", "1"}, {"not_confirm", "1"}},
            QJsonObject{{"event_date", "2024-03-09"}, {"total_events", 1}}};
        const QJsonArray wrong{QJsonObject{{"event_date", "2024-03-05"}, {"total_events", "two"}}};
        QTest::newRow("status true") << FakeService::json(200, {{"status", true}, {"data", two}})
                                     << QStringList{"2024-03-05", "2024-03-09"} << 0 << false << false;
        QTest::newRow("status true, no data")
            << FakeService::json(200, {{"status", true}}) << QStringList{} << 0 << false << false;
        QTest::newRow("status false") << FakeService::json(200, {{"status", false}, {"data", two}}) << QStringList{}
                                      << 1 << false << true;
        QTest::newRow("refused") << FakeService::json(422, {}) << QStringList{} << 1 << false << true;
        QTest::newRow("a value of the wrong kind")
            << FakeService::json(200, {{"status", true}, {"data", wrong}}) << QStringList{} << 0 << true << true;
        QTest::newRow("not an object") << FakeService::text(200, "oops", "text/plain") << QStringList{} << 1 << true
                                       << true;
    }

    void monthSummary() {
        QFETCH(CannedAnswer, answer);
        QFETCH(QStringList, monthDays);
        QFETCH(int, dayEvents);
        QFETCH(bool, reported);
        QFETCH(bool, failed);
        m_svc.on("/acct/geteventsummarybymonth", answer);
        auto c = controller();
        c->monthEvents.assignAll({dayEntry("2024-02-01")});
        c->dateEvents.assignAll({dateEvent{}});
        ConsoleCapture lines;
        QCoro::waitFor(c->geteventsummarybymonth(QDateTime(QDate(2024, 3, 5), QTime(23, 59))));

        QCOMPARE(m_svc.requests("/acct/geteventsummarybymonth")[0].json, (QJsonObject{{"month", "2024-03"}}));
        QStringList days;
        for (const auto &e : c->monthEvents)
            days << e.event_date.value_or("?");
        QCOMPARE(days, monthDays);
        QCOMPARE(int(c->dateEvents.size()), dayEvents);
        QCOMPARE(lines.lines().contains("geteventsummarybymonth"), reported);
        QCOMPARE(c->monthEventsLoad.hasFailed(), failed);
    }

    void eventsOfADay() {
        const QJsonObject event{{"id", 31},
                                {"customerid", 4},
                                {"customer_name_eng", "Mehta"},
                                {"event_name_eng", "Wedding"},
                                {"event_date", "2024-03-05"},
                                {"event_time", "19:30:00"},
                                {"booked_dish", 250},
                                {"menu_confirm", 1},
                                {"venue", "Hall"}};
        m_svc.queue("/acct/geteventsbydate", FakeService::json(200, {{"status", true}, {"data", QJsonArray{event}}}));
        m_svc.queue("/acct/geteventsbydate", FakeService::json(404, {}));
        m_svc.queue("/acct/geteventsbydate", FakeService::json(200, {{"status", false}}));
        auto c = controller();
        const QDateTime day(QDate(2024, 3, 5), QTime(8, 0));

        QCoro::waitFor(c->geteventsbydate(day));
        QCOMPARE(m_svc.requests("/acct/geteventsbydate")[0].json, (QJsonObject{{"date", "2024-03-05"}}));
        QCOMPARE(c->dateEvents.size(), 1);
        const dateEvent &e = c->dateEvents.at(0);
        QCOMPARE(e.id, std::optional<qint64>(31));
        QCOMPARE(e.venue, std::optional<QString>("Hall"));
        QVERIFY(!e.final_dish);
        // The writer gives back every key in the record's order, absent ones as null.
        QVERIFY(e.toJson().toJson().startsWith(
            R"({"id":31,"customerid":4,"customer_name_eng":"Mehta","customer_name_hin":null,)"));
        QVERIFY(e.toJson().toJson().endsWith(R"("menu_confirm":1,"event_confirm":null,"venue":"Hall"})"));

        ConsoleCapture lines;
        QCoro::waitFor(c->geteventsbydate(day));
        QVERIFY(lines.contains("geteventsbydate error"));
        // A failed load keeps no event of the load before: the list says it could not be loaded.
        QVERIFY(c->dateEvents.isEmpty());
        QVERIFY(c->dateEventsLoad.hasFailed());

        QCoro::waitFor(c->geteventsbydate(day));
        QVERIFY(c->dateEvents.isEmpty());
        QVERIFY(c->dateEventsLoad.hasFailed());
    }

    void aDayListIsNotEmptiedByAnOlderMonthRequest() {
        const QJsonObject day{{"status", true}, {"data", QJsonArray{QJsonObject{{"id", 31}}}}};
        const QJsonObject month{{"status", true}, {"data", QJsonArray{}}};
        auto c = controller();
        const QDateTime april(QDate(2024, 4, 2), QTime(9, 0));

        // A tapped day of the next month asks for the day and the month at once; the month
        // answers last. The day's list stays.
        m_svc.on("/acct/geteventsbydate", FakeService::json(200, day));
        m_svc.on("/acct/geteventsummarybymonth", FakeService::json(200, month, 150));
        auto dayLoad = c->geteventsbydate(april);
        auto monthLoad = c->geteventsummarybymonth(april);
        QCoro::waitFor(std::move(dayLoad));
        QCOMPARE(c->dateEvents.size(), 1);
        QCoro::waitFor(std::move(monthLoad));
        QCOMPARE(c->dateEvents.size(), 1);

        // A month that answers with no day list after it went out still empties the list.
        m_svc.on("/acct/geteventsummarybymonth", FakeService::json(200, month));
        QCoro::waitFor(c->geteventsummarybymonth(april));
        QVERIFY(c->dateEvents.isEmpty());
    }

    // A day (or a month) asked for before another one, answered after it, is not shown: the
    // newest request's answer stays, whatever the order of the answers.
    void onlyTheLastDayAndMonthAskedForAreShown() {
        const auto eventOn = [](const QString &date, int id) {
            return QJsonObject{{"status", true}, {"data", QJsonArray{QJsonObject{{"id", id}, {"event_date", date}}}}};
        };
        m_svc.handle("/acct/geteventsbydate", [&](const RecordedRequest &r) {
            const QString date = r.json.value("date").toString();
            return FakeService::json(200, eventOn(date, date == "2024-03-05" ? 1 : 2), date == "2024-03-05" ? 300 : 0);
        });
        m_svc.handle("/acct/geteventsummarybymonth", [&](const RecordedRequest &r) {
            const QString month = r.json.value("month").toString();
            return FakeService::json(200, eventOn(month + "-10", month == "2024-03" ? 3 : 4),
                                     month == "2024-03" ? 300 : 0);
        });
        auto c = controller();
        const QDateTime march(QDate(2024, 3, 5), QTime(9, 0));
        const QDateTime april(QDate(2024, 4, 2), QTime(9, 0));

        auto older = c->geteventsbydate(march);
        auto newer = c->geteventsbydate(april);
        QCoro::waitFor(std::move(newer));
        QCoro::waitFor(std::move(older));
        QCOMPARE(m_svc.count("/acct/geteventsbydate"), 2);
        QCOMPARE(c->dateEvents.size(), 1);
        QCOMPARE(c->dateEvents.at(0).id, std::optional<qint64>(2));

        auto olderMonth = c->geteventsummarybymonth(march);
        auto newerMonth = c->geteventsummarybymonth(april);
        QCoro::waitFor(std::move(newerMonth));
        QCoro::waitFor(std::move(olderMonth));
        QCOMPARE(c->monthEvents.size(), 1);
        QCOMPARE(c->monthEvents.at(0).event_date, std::optional<QString>("2024-04-10"));
    }

    void counters_data() {
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<QStringList>("counters");
        QTest::addColumn<QString>("console");

        QJsonObject missing = countersAnswer();
        missing.remove("active_item_count");
        QJsonObject badDate = countersAnswer();
        badDate["events_per_day"] = QJsonArray{QJsonObject{{"event_date", "soon"}}};
        QJsonObject noList = countersAnswer();
        noList.remove("events_per_day");
        QJsonObject statusFalse = countersAnswer();
        statusFalse["status"] = false;
        const QStringList old{"o", "o", "o", "o"};

        QTest::newRow("numbers and texts")
            << FakeService::json(200, countersAnswer()) << QStringList{"4", "2", "120", "9"} << "";
        QTest::newRow("a counter missing")
            << FakeService::json(200, missing) << QStringList{"4", "2", "null", "9"} << "";
        QTest::newRow("status false") << FakeService::json(200, statusFalse) << old << "Dashboarddetails error";
        QTest::newRow("a day that is no date") << FakeService::json(200, badDate) << old << "";
        QTest::newRow("no list of days") << FakeService::json(200, noList) << old << "";
        QTest::newRow("refused") << FakeService::json(403, {}) << old << "dashboarddetails error";
    }

    void counters() {
        QFETCH(CannedAnswer, answer);
        QFETCH(QStringList, counters);
        QFETCH(QString, console);
        m_svc.on("/acct/dashboarddetails", answer);
        auto c = controller();
        QCOMPARE(c->activeItemCount(), QString());
        for (auto *rx :
             {&c->eventNotConfirmCount, &c->menuNotConfirmCount, &c->activeItemCount, &c->activeCategoryCount})
            rx->set("o");
        ConsoleCapture lines;
        QCoro::waitFor(c->dashboarddetails());
        QCOMPARE((QStringList{c->eventNotConfirmCount(), c->menuNotConfirmCount(), c->activeItemCount(),
                              c->activeCategoryCount()}),
                 counters);
        if (console.isEmpty())
            QVERIFY(lines.lines().filter("ashboarddetails").isEmpty());
        else
            QVERIFY(lines.lines().contains(console));
    }

    void eventsForADayMatchExactly() {
        auto c = controller();
        monthEvent second = dayEntry("2024-03-05");
        second.total_events = 7;
        c->monthEvents.assignAll({dayEntry("2024-03-05"), dayEntry("2024-03-05 10:00:00"), dayEntry("2024-3-5"),
                                  dayEntry("2024-03-06"), second, monthEvent{}});
        const auto found = c->getEventsForDayTwo(QDateTime(QDate(2024, 3, 5), QTime(23, 0)));
        QCOMPARE(found.size(), 2);
        QCOMPARE(found[0].total_events, std::optional<qint64>(1));
        QCOMPARE(found[1].total_events, std::optional<qint64>(7));
        QVERIFY(c->getEventsForDayTwo(QDateTime(QDate(2024, 3, 7), QTime())).isEmpty());
    }

    void clearingThePictureFolder() {
        writePicture("temp1_1", "A");
        writePicture(".hidden", "B");
        QDir().mkpath(pictureFolder() + "/sub/deeper");
        writePicture("sub/deeper/c", "C");
        // A link to a folder elsewhere goes; what it points at stays.
        QTemporaryDir elsewhere;
        QFile keep(elsewhere.path() + "/keep");
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.close();
        QVERIFY(QFile::link(elsewhere.path(), pictureFolder() + "/link"));
        auto c = controller();
        ConsoleCapture lines;
        QCoro::waitFor(c->cleartempdirectory());
        QVERIFY(QDir(pictureFolder()).exists());
        QVERIFY(QDir(pictureFolder())
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
                    .isEmpty());
        QVERIFY(QFile::exists(elsewhere.path() + "/keep"));
        QVERIFY(lines.contains("✅ Temp directory cleared successfully"));

        QDir(pictureFolder()).removeRecursively();
        lines.clear();
        QCoro::waitFor(c->cleartempdirectory());
        QVERIFY(lines.contains("⚠️ Temp directory does not exist"));
        QVERIFY(!QDir(pictureFolder()).exists());
    }

    void startTakesTheStoredAddress() {
        ApiService::baseurl = "http://127.0.0.1:2/start/";
        storage().write("baseurl", "");
        controller();
        QCOMPARE(ApiService::baseurl, QString("http://127.0.0.1:2/start/"));
        Registry::remove<Dashboardcontroller>();
        storage().write("baseurl", account());
        controller();
        QCOMPARE(ApiService::baseurl, account());
    }
};

ZESTIVA_TEST_MAIN(TestDashboardController)
#include "tst_dashboard_controller.moc"
