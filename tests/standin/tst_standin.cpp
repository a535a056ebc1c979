// The stand-in service as a separate program: started with --port 0 and a temporary data folder,
// then driven over real HTTP on 127.0.0.1 through the application's plain request interface.

#include "controllers/documents/document_frame.h"
#include "services/dio_client.h"
#include "services/image_storage_service.h"
#include "support/standin_session.h"

#include <QCoroTask>
#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>
#include <memory>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// Runs the service as a child process on a temporary folder, sends it requests and compares the
// status, the JSON fields, the pictures and the stored files with what is expected. Most tests
// share one process and two tokens, which initTestCase() sets up before the other slots run. The
// tests that restart, kill or reconfigure the service start a process of their own on a folder of
// their own, so the shared one is left alone. Expected refusals go through checkRefusal() with the
// status they should carry.
const QString kDemoMobile = QStringLiteral("9999999999");
const QString kDemoPassword = QStringLiteral("demo1234");
const QString kStaffMobile = QStringLiteral("8888888888");
const QString kStaffPassword = QStringLiteral("staff1234");
// Passed to the service as --max-body and used again to build bodies that are too large, so the
// limit and the tests move together.
constexpr int kMaxBody = 65536;

// A body that is not a JSON object gives an empty object, so a later lookup yields an undefined
// value and the comparison fails instead of the program crashing.
QJsonObject json(const PlainResponse &r) { return QJsonDocument::fromJson(r.body).object(); }

// waitFor() spins a nested event loop until the reply is complete, so the tests can be written as
// plain sequential code.
PlainResponse get(const QString &url) { return QCoro::waitFor(PlainHttp::get(url)); }

// The status line of the answer to a request written byte for byte (the client library would
// tidy the path and add a content type).
QByteArray rawStatusLine(quint16 port, const QByteArray &requestLine, const QByteArray &headers = {},
                         const QByteArray &body = {}) {
    // A blocking socket used through its waitFor calls, which need no running event loop.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    // The empty result makes the callers' startsWith() checks fail, so a refused connection shows
    // up as a failed test.
    if (!socket.waitForConnected(5000))
        return {};
    // The extra headers are pasted in as they are, so each has to end with its own line break.
    // Content-Length is sent even for an empty body, where it is 0.
    socket.write(requestLine + "\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + headers +
                 "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    // The answer may arrive in pieces, so this waits until a whole line is buffered. The 5 seconds
    // apply to each wait, and the loop also ends when the wait fails because the connection was
    // closed.
    while (!socket.canReadLine() && socket.waitForReadyRead(5000)) {
    }
    // Only the first line is taken; trimming drops its line break. After a timeout with no data
    // this is empty.
    return socket.readLine().trimmed();
}

}  // namespace

// QTest runs the private slots in the order they are declared, and calls a slot ending in _data to
// fill the rows of its test instead of running it as a test. The helpers below are not slots, so
// they are not run. A test added here needs its declaration in the slots section.
class TestStandin : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void signIn_data();
    void signIn();
    void tokenIsCheckedOnEveryOperation_data();
    void tokenIsCheckedOnEveryOperation();
    void dashboardCarriesTheAccountSettings();
    void templatePicturesAreListedAndServed();
    void everyPictureTheApplicationAsksIsServed_data();
    void everyPictureTheApplicationAsksIsServed();
    void monthSummaryCountersAndDayListsAgree();
    void badMonthsAndDatesAreRefused_data();
    void badMonthsAndDatesAreRefused();
    void badBodiesAreRefused_data();
    void badBodiesAreRefused();
    void multipartAndFormBodiesAreRead();
    void unknownOperationsAndAddresses();
    void rejectedRequestsChangeNothing();
    void secretsAreNotStoredInTheClear();
    void dataFolderIsKeptAcrossRestarts();
    void answeredWritesOutliveAKill();
    void demoAccountComesFromTheOptions();
    void aServiceThatEndsByItselfFailsTheTest_data();
    void aServiceThatEndsByItselfFailsTheTest();

private:
    QString login(const QString &mobile, const QString &password);
    // The database the service keeps in its data folder. The tests read the file directly, beside
    // the running service, to see what was stored.
    QString dbPath() const { return m_dir.path() + QStringLiteral("/standin.sqlite"); }

    // Declared before the process, so it is destroyed after it: the folder is not removed while
    // the process object still exists.
    QTemporaryDir m_dir;
    StandinProcess m_standin;
    // Both tokens are taken once in initTestCase() and reused by later tests, so a test must not
    // make them invalid.
    QString m_adminToken;
    QString m_staffToken;
};

// Signs in on the shared service. Any status other than 200 gives an empty string, which callers
// check, so a refusal cannot pass for a token.
QString TestStandin::login(const QString &mobile, const QString &password) {
    const PlainResponse r = postJson(m_standin.api("login"), {{"email", mobile}, {"password", password}});
    return r.statusCode == 200 ? json(r).value("token").toString() : QString();
}

// A failure in here makes QTest skip the remaining tests, so they may rely on a running service
// and two filled tokens.
void TestStandin::initTestCase() {
    // Checked first so that a program that was not built is reported by its path rather than as a
    // failed start.
    QVERIFY2(QFileInfo::exists(standinBinary()), qPrintable(standinBinary()));
    QVERIFY(m_dir.isValid());
    // The service must be up before the sign-ins below, which take their address from it.
    QVERIFY(m_standin.start(m_dir.path(), {QStringLiteral("--max-body"), QString::number(kMaxBody)}));
    m_adminToken = login(kDemoMobile, kDemoPassword);
    m_staffToken = login(kStaffMobile, kStaffPassword);
    QVERIFY(!m_adminToken.isEmpty());
    QVERIFY(!m_staffToken.isEmpty());
}

// The refused rows give 401 for a wrong password and for an unknown mobile alike. Present but
// empty fields are also 401, whereas absent fields are 422, as badBodiesAreRefused_data() has it.
void TestStandin::signIn_data() {
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("role");
    QTest::newRow("demo admin") << kDemoMobile << kDemoPassword << 200 << "admin";
    QTest::newRow("staff") << kStaffMobile << kStaffPassword << 200 << "staff";
    // The right password with one character added, so a comparison that stopped at the stored
    // length would be caught.
    QTest::newRow("wrong password") << kDemoMobile << "demo12345" << 401 << "";
    // A leading blank counts as part of the password: it must not be trimmed away.
    QTest::newRow("password with a blank") << kDemoMobile << " demo1234" << 401 << "";
    QTest::newRow("unknown mobile") << "1111111111" << kDemoPassword << 401 << "";
    QTest::newRow("empty fields") << ""
                                  << "" << 401 << "";
}

void TestStandin::signIn() {
    QFETCH(QString, mobile);
    QFETCH(QString, password);
    QFETCH(int, status);
    QFETCH(QString, role);
    const PlainResponse r = postJson(m_standin.api("login"), {{"email", mobile}, {"password", password}});
    // Refused rows end here; their role column is empty and is not compared. The extra check makes
    // sure that no token slips out with a refusal.
    if (status != 200) {
        checkRefusal(r, status);
        QVERIFY(!json(r).contains("token"));
        return;
    }
    QCOMPARE(r.statusCode, 200);
    const QJsonObject body = json(r);
    const QString token = body.value("token").toString();
    QVERIFY(token.size() >= 32);
    const QJsonObject user = body.value("user").toObject();
    QStringList keys = user.keys();
    keys.sort();
    // The whole key set is compared, so an added key fails as much as a missing one. A change to
    // the profile's fields has to be made here too.
    QCOMPARE(keys, QStringList({"baseurl", "created_at", "created_by", "email", "id", "lancode", "language",
                                "last_login", "name", "othlang", "photo", "role", "version"}));
    QCOMPARE(user.value("role").toString(), role);
    QCOMPARE(user.value("email").toString(), mobile);
    // The id has to be a JSON number; the text "1" would fail.
    QVERIFY(user.value("id").isDouble());
    QCOMPARE(user.value("lancode").toString(), QStringLiteral("gu"));
    QCOMPARE(user.value("language").toString(), QStringLiteral("ગુજરાતી"));
    QCOMPARE(user.value("othlang").toString(), QStringLiteral("gu"));
    // origin() ends with a slash, so the path is added without one.
    QCOMPARE(user.value("baseurl").toString(), m_standin.origin() + QStringLiteral("api/"));
    // The new token is accepted at once, and each sign-in gets a token of its own.
    QVERIFY(token != m_adminToken && token != m_staffToken);
    QCOMPARE(postJson(m_standin.api("dashboarddetails"), {}, {bearer(token)}).statusCode, 200);
}

// Builds 19 rows: four operations with four faulty headers each, then three for the picture list.
// All expect 401.
void TestStandin::tokenIsCheckedOnEveryOperation_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("authorization");
    QTest::addColumn<QJsonObject>("body");
    const QDate today = QDate::currentDate();
    const QJsonObject monthBody{{"month", today.toString("yyyy-MM")}};
    const QJsonObject dayBody{{"date", today.toString("yyyy-MM-dd")}};
    const QJsonObject dashboardBody{{"user_id", "1"}};
    // The bodies are well formed for their operations, so the missing or bad token is what remains
    // to be refused.
    const struct {
        const char *op;
        QJsonObject body;
    } ops[] = {{"dashboard", dashboardBody},
               {"dashboarddetails", {}},
               {"geteventsummarybymonth", monthBody},
               {"geteventsbydate", dayBody}};
    for (const auto &o : ops) {
        // An empty byte array stands for no header at all; the test leaves the header out in that
        // case.
        QTest::addRow("%s without a header", o.op) << o.op << QByteArray() << o.body;
        QTest::addRow("%s with an unknown token", o.op) << o.op << QByteArray("Bearer not-a-token") << o.body;
        QTest::addRow("%s with an empty bearer", o.op) << o.op << QByteArray("Bearer ") << o.body;
        QTest::addRow("%s with another scheme", o.op) << o.op << QByteArray("Basic OTk5OTpkZW1v") << o.body;
    }
    // The picture list carries its token in the body, not in the header.
    QTest::newRow("getallimages without a token") << "getallimages" << QByteArray() << QJsonObject{{"user_id", "1"}};
    QTest::newRow("getallimages with an unknown token")
        << "getallimages" << QByteArray() << QJsonObject{{"user_id", "1"}, {"token", "not-a-token"}};
    // The test swaps <admin> for the admin's token. The header is then good, and the 401 shows
    // that it does not make up for the token absent from the body.
    QTest::newRow("getallimages with the token only in the header")
        << "getallimages" << QByteArray("Bearer <admin>") << QJsonObject{{"user_id", "1"}};
}

void TestStandin::tokenIsCheckedOnEveryOperation() {
    QFETCH(QString, operation);
    QFETCH(QByteArray, authorization);
    QFETCH(QJsonObject, body);
    Headers headers;
    // Sending no Authorization header and sending an empty one are different cases, so an empty
    // column adds nothing to the list.
    if (!authorization.isEmpty())
        headers.append(Header("Authorization", authorization.replace("<admin>", m_adminToken.toUtf8())));
    checkRefusal(postJson(m_standin.api(operation), body, headers), 401);
}

// Reads the account profile in both body formats, checks that the settings are present and of the
// right kind, and then tries bodies whose user does not fit the token.
void TestStandin::dashboardCarriesTheAccountSettings() {
    // As the application sends it: form fields user_id and token, with the bearer header.
    const PlainResponse r =
        postForm(m_standin.api("dashboard"), {{"user_id", "1"}, {"token", m_adminToken}}, {bearer(m_adminToken)});
    QCOMPARE(r.statusCode, 200);
    const QJsonObject body = json(r);
    const QJsonObject user = body.value("user").toObject();
    // Presence only: unlike the sign-in test, further keys are allowed here. The key is passed as
    // the message, so a failure names the one that is missing.
    for (const char *key : {"id",
                            "email",
                            "name",
                            "role",
                            "lancode",
                            "photo",
                            "last_login",
                            "created_at",
                            "created_by",
                            "version",
                            "language",
                            "othlang",
                            "img_version",
                            "baseurl",
                            "page_line",
                            "android",
                            "ios",
                            "windows",
                            "web",
                            "imageurl",
                            "notes_eng",
                            "notes_hin",
                            "notes_oth",
                            "cusnamecolor",
                            "cusdetailcolor",
                            "categorycolor",
                            "catitemcolor",
                            "notescolor",
                            "catdetailcolor",
                            "ingcolor",
                            "coverline",
                            "showcover",
                            "shownotes"})
        QVERIFY2(user.contains(QLatin1String(key)), key);
    QCOMPARE(user.value("role").toString(), QStringLiteral("admin"));
    QCOMPARE(user.value("lancode").toString(), QStringLiteral("gu"));
    QCOMPARE(user.value("baseurl").toString(), m_standin.origin() + QStringLiteral("api/"));
    // Picture addresses have to point back at this service, whose port is known only once it runs.
    QVERIFY(user.value("imageurl").toString().startsWith(m_standin.origin()));
    // A hash sign and exactly six hex digits; short forms such as #fff do not match.
    QVERIFY(QRegularExpression("^#[0-9A-Fa-f]{6}$").match(user.value("cusnamecolor").toString()).hasMatch());
    // Read as whole numbers by the documents.
    for (const char *key : {"coverline", "showcover", "shownotes"})
        QVERIFY2(user.value(QLatin1String(key)).isDouble(), key);
    // At least one character from the Gujarati block, which agrees with the language code gu
    // checked above.
    QVERIFY(user.value("notes_oth").toString().contains(QRegularExpression("[\\x{0A80}-\\x{0AFF}]")));
    const QJsonObject about = body.value("about").toObject();
    for (const char *key : {"title", "content", "email", "mobile", "website"})
        QVERIFY2(about.value(QLatin1String(key)).isString(), key);

    // A JSON body is read as well; the staff user gets its own profile.
    const PlainResponse staff =
        postJson(m_standin.api("dashboard"), {{"user_id", 2}, {"token", m_staffToken}}, {bearer(m_staffToken)});
    // The user id is sent as the number 2 here and as the text "1" in the form above, and both are
    // accepted.
    QCOMPARE(staff.statusCode, 200);
    QCOMPARE(json(staff).value("user").toObject().value("role").toString(), QStringLiteral("staff"));

    // The body names another user than the token, or none.
    checkRefusal(postForm(m_standin.api("dashboard"), {{"user_id", "1"}}, {bearer(m_staffToken)}), 403);
    // Without a user_id the body is incomplete, which is 422; the 403 above is for a complete body
    // that names somebody else.
    checkRefusal(postForm(m_standin.api("dashboard"), {{"token", m_adminToken}}, {bearer(m_adminToken)}), 422);
}

// Takes the picture list, then fetches each address in it with GET and again with HEAD.
void TestStandin::templatePicturesAreListedAndServed() {
    const PlainResponse r = postJson(m_standin.api("getallimages"), {{"user_id", "1"}, {"token", m_adminToken}});
    QCOMPARE(r.statusCode, 200);
    const QJsonObject user = json(r).value("user").toObject();
    QStringList keys = user.keys();
    keys.sort();
    // The exact set of 16 keys. A picture added to the service's list has to be added here as
    // well.
    QCOMPARE(keys, QStringList({"background", "billimage", "coverimage", "coverimage_bw", "horizontalimage", "logo",
                                "middleimage", "middleimage_bw", "notesimage", "notesimage_bw", "reportimage",
                                "tableimage1_1", "tableimage2_1", "tableimage2_2", "tableimage3_1", "tableimage3_2"}));
    for (const QString &key : keys) {
        const QString address = user.value(key).toString();
        // An empty or relative address fails here, before a request is made with it.
        QVERIFY2(address.startsWith(m_standin.origin()), qPrintable(address));
        // Fetched as the download pass does: a plain GET without headers.
        const PlainResponse picture = get(address);
        QCOMPARE(picture.statusCode, 200);
        // Naming the format makes the decoder accept PNG data only; anything else gives a null
        // image.
        const QImage image = QImage::fromData(picture.body, "PNG");
        QVERIFY2(!image.isNull() && image.width() >= 300, qPrintable(key));
        // Checked for reachability by the documents.
        const PlainResponse head = QCoro::waitFor(PlainHttp::head(address));
        QCOMPARE(head.statusCode, 200);
        // An answer to HEAD has the status of the GET but carries no body.
        QVERIFY(head.body.isEmpty());
    }
    // The black-and-white pictures carry no colour.
    const QImage bw = QImage::fromData(get(user.value("coverimage_bw").toString()).body);
    // A null image would count as gray too, but the loop above has already decoded this picture.
    QVERIFY(bw.allGray());
    // The counterpart: the normal cover must have colour, otherwise a service that drew everything
    // in gray would pass.
    QVERIFY(!QImage::fromData(get(user.value("coverimage").toString()).body).allGray());
}

// Every picture address the documents can ask for: each template picture the application knows,
// at the address the picture list gives, and each picture below the picture root it falls back on.
void TestStandin::everyPictureTheApplicationAsksIsServed_data() {
    // Each row fills one of the two columns and leaves the other empty, which tells the test how
    // to find the address. The rows come from the application's own lists, so a picture added
    // there is tested here without a change.
    QTest::addColumn<QString>("templateKey");
    QTest::addColumn<QString>("rootPath");
    for (const TemplatePicture &picture : docframe::templatePictures())
        QTest::addRow("template %s", picture.key) << QString::fromLatin1(picture.key) << QString();
    for (const QString &path : ImageStorageService::fallbackPicturePaths())
        QTest::addRow("root %s", qPrintable(path)) << QString() << path;
}

void TestStandin::everyPictureTheApplicationAsksIsServed() {
    QFETCH(QString, templateKey);
    QFETCH(QString, rootPath);
    // Right for the root rows. For a template row rootPath is empty, and the address is replaced
    // below.
    QString address = m_standin.origin() + rootPath;
    if (!templateKey.isEmpty()) {
        const PlainResponse list = postJson(m_standin.api("getallimages"), {{"user_id", "1"}, {"token", m_adminToken}});
        QCOMPARE(list.statusCode, 200);
        // A key that the list does not hold gives an empty address, and the next check fails on
        // it.
        address = json(list).value("user").toObject().value(templateKey).toString();
        QVERIFY2(address.startsWith(m_standin.origin()), qPrintable(address));
    }
    const PlainResponse picture = get(address);
    QVERIFY2(picture.statusCode == 200, qPrintable(QStringLiteral("%1: %2").arg(address).arg(picture.statusCode)));
    // No format is named, so any picture that Qt can decode will do here.
    QVERIFY2(!QImage::fromData(picture.body).isNull(), qPrintable(address));
    // The documents check a picture with a bare HEAD before they use it.
    QCOMPARE(QCoro::waitFor(PlainHttp::head(address)).statusCode, 200);
}

// Cross-checks three operations: the month summary gives counts per day, the day list gives the
// events behind each count, and the counters give the totals. The sums built up in the loop are
// compared with the counters at the end.
void TestStandin::monthSummaryCountersAndDayListsAgree() {
    const QDate today = QDate::currentDate();
    const Headers auth{bearer(m_adminToken)};
    const PlainResponse month =
        postJson(m_standin.api("geteventsummarybymonth"), {{"month", today.toString("yyyy-MM")}}, auth);
    QCOMPARE(month.statusCode, 200);
    QCOMPARE(json(month).value("status"), QJsonValue(true));
    const QJsonArray days = json(month).value("data").toArray();
    QVERIFY2(days.size() >= 10, "the sample events spread over the current month");

    // Totals over the whole month. Menus and events are confirmed separately, so each has its own
    // count.
    int events = 0, notConfirmedMenus = 0, notConfirmedEvents = 0;
    bool mixedDay = false;
    QString previousDay;
    for (const QJsonValue &v : days) {
        const QJsonObject day = v.toObject();
        const QString date = day.value("event_date").toString();
        QVERIFY(QDate::fromString(date, "yyyy-MM-dd").isValid());
        QVERIFY(date.startsWith(today.toString("yyyy-MM")));
        // Dates written yyyy-MM-dd sort as text in calendar order. The strict comparison also
        // rules out the same day appearing twice, and the first day is greater than the empty
        // start value.
        QVERIFY(date > previousDay);
        previousDay = date;
        // Counts of menus as texts, the total as a whole number.
        QVERIFY(day.value("confirm_menu").isString() && day.value("not_confirm").isString());
        QVERIFY(day.value("total_events").isDouble());
        // The counts arrive as text and are converted for the sum: "2" confirmed and "1" not
        // confirmed must give a total of 3.
        const int confirmed = day.value("confirm_menu").toString().toInt();
        const int notConfirmed = day.value("not_confirm").toString().toInt();
        QCOMPARE(confirmed + notConfirmed, day.value("total_events").toInt());
        // Remembers whether some day has both kinds of menu, since the split is not tested by days
        // that have just one.
        mixedDay = mixedDay || (confirmed > 0 && notConfirmed > 0);

        const PlainResponse list = postJson(m_standin.api("geteventsbydate"), {{"date", date}}, auth);
        QCOMPARE(list.statusCode, 200);
        const QJsonArray rows = json(list).value("data").toArray();
        // One row per event: the day list must be as long as the total that the summary gave.
        QCOMPARE(rows.size(), day.value("total_events").toInt());
        // Starts again at 0 for each day, because it is compared with that day's own count.
        int listedNotConfirmed = 0;
        QString previousTime;
        for (const QJsonValue &rv : rows) {
            const QJsonObject row = rv.toObject();
            for (const char *key :
                 {"id", "customerid", "event_id", "booked_dish", "final_dish", "rate", "menu_confirm", "event_confirm"})
                QVERIFY2(row.value(QLatin1String(key)).isDouble(), key);
            for (const char *key : {"customer_name_eng", "customer_name_hin", "customer_name_oth", "event_name_eng",
                                    "event_name_hin", "event_name_oth", "event_date", "event_time", "venue"})
                QVERIFY2(row.value(QLatin1String(key)).isString(), key);
            QCOMPARE(row.value("event_date").toString(), date);
            QVERIFY(QRegularExpression("^\\d{2}:\\d{2}:\\d{2}$").match(row.value("event_time").toString()).hasMatch());
            // Equal times are allowed, as two events may start together. The fixed HH:mm:ss form
            // checked above makes the text order the time order.
            QVERIFY(row.value("event_time").toString() >= previousTime);
            previousTime = row.value("event_time").toString();
            // The Hindi name needs a character from the Devanagari block, and the third name on
            // the next line one from the Gujarati block.
            QVERIFY(row.value("customer_name_hin").toString().contains(QRegularExpression("[\\x{0900}-\\x{097F}]")));
            QVERIFY(row.value("customer_name_oth").toString().contains(QRegularExpression("[\\x{0A80}-\\x{0AFF}]")));
            // Adds 1 for any value other than 1 and 0 otherwise, so a 0 or a 2 would both count as
            // not confirmed.
            listedNotConfirmed += row.value("menu_confirm").toInt() != 1;
            notConfirmedEvents += row.value("event_confirm").toInt() != 1;
        }
        QCOMPARE(listedNotConfirmed, notConfirmed);
        events += rows.size();
        notConfirmedMenus += notConfirmed;
    }
    QVERIFY(mixedDay);
    // Strictly between none and all, here and for the events below; with either extreme, a counter
    // that ignored the flag could still agree.
    QVERIFY(notConfirmedMenus > 0 && notConfirmedMenus < events);
    QVERIFY(notConfirmedEvents > 0 && notConfirmedEvents < events);

    // The counters count the same events; the per-day list is the current month's summary.
    const PlainResponse counters = postJson(m_standin.api("dashboarddetails"), {}, auth);
    QCOMPARE(counters.statusCode, 200);
    const QJsonObject c = json(counters);
    QCOMPARE(c.value("status"), QJsonValue(true));
    QCOMPARE(c.value("menu_not_confirm_count").toInt(), notConfirmedMenus);
    QCOMPARE(c.value("event_not_confirm_count").toInt(), notConfirmedEvents);
    QVERIFY(c.value("active_item_count").toInt() > 0);
    QVERIFY(c.value("active_category_count").toInt() > 0);
    // Compares the arrays whole, so the order of the days and the type of each value count as
    // well.
    QCOMPARE(c.value("events_per_day").toArray(), days);

    // A month without events is an empty list, not a refusal.
    const PlainResponse empty = postJson(m_standin.api("geteventsummarybymonth"), {{"month", "2019-01"}}, auth);
    QCOMPARE(empty.statusCode, 200);
    QCOMPARE(json(empty).value("data").toArray(), QJsonArray());
}

// All rows expect 422: the body can be read, but its value is not a month or a date in the exact
// form asked for.
void TestStandin::badMonthsAndDatesAreRefused_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QJsonObject>("body");
    QTest::newRow("month 13") << "geteventsummarybymonth" << QJsonObject{{"month", "2024-13"}};
    QTest::newRow("month without its zero") << "geteventsummarybymonth" << QJsonObject{{"month", "2024-1"}};
    QTest::newRow("month as a day") << "geteventsummarybymonth" << QJsonObject{{"month", "2024-01-01"}};
    QTest::newRow("month missing") << "geteventsummarybymonth" << QJsonObject{};
    // A list where text is expected has to be refused like a badly written month.
    QTest::newRow("month as a list") << "geteventsummarybymonth" << QJsonObject{{"month", QJsonArray{2024, 1}}};
    // Has the right shape but is not a day: February 2024 ends on the 29th, so the calendar must
    // be checked and not just the digits.
    QTest::newRow("30 February") << "geteventsbydate" << QJsonObject{{"date", "2024-02-30"}};
    QTest::newRow("date without zeros") << "geteventsbydate" << QJsonObject{{"date", "2024-2-5"}};
    QTest::newRow("date with a time") << "geteventsbydate" << QJsonObject{{"date", "2024-02-05 10:00:00"}};
    QTest::newRow("date missing") << "geteventsbydate" << QJsonObject{};
}

void TestStandin::badMonthsAndDatesAreRefused() {
    QFETCH(QString, operation);
    QFETCH(QJsonObject, body);
    // The token is good, so a 401 cannot hide the refusal of the value.
    checkRefusal(postJson(m_standin.api(operation), body, {bearer(m_adminToken)}), 422);
}

// Separates the refusals by stage: 413 for size, 415 for a content type that is not read, 400 for
// a body that cannot be parsed, and 422 for a parsed body with missing or wrong fields.
void TestStandin::badBodiesAreRefused_data() {
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::newRow("unterminated JSON") << QByteArray("application/json") << QByteArray("{\"email\":") << 400;
    // Valid JSON, but the fields have to come in an object, so a list is refused as unreadable;
    // the text in the next row is too.
    QTest::newRow("JSON list") << QByteArray("application/json") << QByteArray("[1,2]") << 400;
    QTest::newRow("JSON text") << QByteArray("application/json") << QByteArray("\"x\"") << 400;
    // %zz is not a pair of hex digits.
    QTest::newRow("bad percent escape") << QByteArray("application/x-www-form-urlencoded")
                                        << QByteArray("email=9999999999&password=%zz") << 400;
    QTest::newRow("form field without a name")
        << QByteArray("application/x-www-form-urlencoded") << QByteArray("=1&password=x") << 400;
    // The bytes FF and FE do not occur in UTF-8, so the escapes decode but the text does not.
    QTest::newRow("form not UTF-8") << QByteArray("application/x-www-form-urlencoded")
                                    << QByteArray("email=%FF%FE&password=x") << 400;
    QTest::newRow("multipart without boundary") << QByteArray("multipart/form-data") << QByteArray("x") << 400;
    // The part has its headers and value, but the closing --b-- line is absent, as in a body that
    // was cut off.
    QTest::newRow("multipart part not closed")
        << QByteArray("multipart/form-data; boundary=b")
        << QByteArray("--b\r\nContent-Disposition: form-data; name=\"email\"\r\n\r\n9999999999") << 400;
    QTest::newRow("multipart part without a name")
        << QByteArray("multipart/form-data; boundary=b")
        << QByteArray("--b\r\nContent-Disposition: form-data\r\n\r\n1\r\n--b--\r\n") << 400;
    QTest::newRow("other content type") << QByteArray("text/plain") << QByteArray("hello") << 415;
    // The wrapping adds 12 bytes to the 65536, giving 65548. The JSON itself is well formed, so
    // size is the only reason to refuse it.
    QTest::newRow("body over the limit") << QByteArray("application/json")
                                         << QByteArray("{\"email\":\"" + QByteArray(kMaxBody, 'x') + "\"}") << 413;
    QTest::newRow("fields missing") << QByteArray("application/json") << QByteArray("{}") << 422;
    QTest::newRow("password not text") << QByteArray("application/json")
                                       << QByteArray("{\"email\":\"9999999999\",\"password\":[1]}") << 422;
}

void TestStandin::badBodiesAreRefused() {
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    checkRefusal(postRaw(m_standin.api("login"), body, contentType), status);
    // The same body where a token is needed: still refused, and the stand-in keeps answering.
    const PlainResponse other = postRaw(m_standin.api("geteventsbydate"), body, contentType, {bearer(m_adminToken)});
    // Just the 4xx range is asked for, since the reason may differ here: a body can be readable
    // and still lack the date that this operation needs.
    QVERIFY(other.statusCode >= 400 && other.statusCode < 500);
    // A good request afterwards shows that the bad body did not stop the service.
    QCOMPARE(postJson(m_standin.api("dashboarddetails"), {}, {bearer(m_adminToken)}).statusCode, 200);
}

// Signs in with each body format the service reads, and checks that the content of a file part is
// not taken for structure.
void TestStandin::multipartAndFormBodiesAreRead() {
    MultipartForm form;
    form.fields = Fields{{"email", kDemoMobile}, {"password", kDemoPassword}};
    const PlainResponse multipart = QCoro::waitFor(PlainHttp::multipart(m_standin.api("login"), form));
    QCOMPARE(multipart.statusCode, 200);
    // A file part where the operation takes none is refused by its name.
    form.files.append({"photo", "a b.png", {}, QByteArray("\r\n--not-the-boundary\r\n"), "image/png"});
    const PlainResponse withFile = QCoro::waitFor(PlainHttp::multipart(m_standin.api("login"), form));
    checkRefusal(withFile, 422);
    QCOMPARE(withFile.json().value("message").toString(), QStringLiteral("The field photo takes no file."));
    // A form password with characters that need escaping.
    const PlainResponse form2 = postForm(m_standin.api("login"), {{"email", kDemoMobile}, {"password", "demo 1234&="}});
    checkRefusal(form2, 401);
    // A JSON body without a content type is recognised.
    const QByteArray status =
        rawStatusLine(m_standin.port(), "POST /api/geteventsbydate HTTP/1.1",
                      "Authorization: Bearer " + m_adminToken.toUtf8() + "\r\n", "{\"date\":\"2024-01-01\"}");
    QVERIFY2(status.startsWith("HTTP/1.1 200"), status);
}

void TestStandin::unknownOperationsAndAddresses() {
    // Answered 404 with and without a token, so an unknown operation is not reported as a missing
    // sign-in.
    checkRefusal(postJson(m_standin.api("nosuchoperation"), {}), 404);
    checkRefusal(postJson(m_standin.api("nosuchoperation"), {}, {bearer(m_adminToken)}), 404);
    checkRefusal(postJson(m_standin.origin() + "api/login/extra", {}), 404);
    checkRefusal(postJson(m_standin.origin() + "nothing", {}), 404);
    // The operation exists but takes no GET, hence 405 and not 404. The picture below is the
    // reverse case: it exists but takes no POST.
    checkRefusal(get(m_standin.api("login")), 405);
    checkRefusal(postJson(m_standin.origin() + "uploads/templates/logo.png", {}), 405);
    checkRefusal(get(m_standin.origin() + "uploads/templates/nothing.png"), 404);
    // The folder itself is not listed.
    checkRefusal(get(m_standin.origin() + "uploads/templates"), 404);
    // Nothing outside the picture folder is served, however the path is written.
    for (const QByteArray &line : {QByteArray("GET /uploads/../standin.sqlite HTTP/1.1"),
                                   QByteArray("GET /uploads/%2e%2e/standin.sqlite HTTP/1.1"),
                                   QByteArray("GET /uploads/templates/..%2F..%2Fstandin.sqlite HTTP/1.1")}) {
        // The three lines write the step upwards as plain dots, as escaped dots and with escaped
        // slashes. Each leads to the database file, which does exist, so a 404 means the path was
        // refused and not that nothing was there.
        const QByteArray status = rawStatusLine(m_standin.port(), line);
        QVERIFY2(status.startsWith("HTTP/1.1 404"), line + " -> " + status);
    }
    // The web-font stylesheet is answered here, so documents reach nothing outside.
    const PlainResponse css =
        get(m_standin.origin() + "fonts/css2?family=Poppins:wght@100;200;300;400;500;600;700;800;900&display=swap");
    QCOMPARE(css.statusCode, 200);
    QVERIFY(css.text().contains("Poppins"));
    // The stylesheet must hold no absolute web address, not even one of this service.
    QVERIFY(!css.text().contains("http"));
}

// Takes a digest of the store, sends six requests that are refused for different reasons, and
// expects the same digest afterwards.
void TestStandin::rejectedRequestsChangeNothing() {
    const QByteArray before = storeDigest(dbPath());
    // Two empty digests would compare as equal, so the first must have content.
    QVERIFY(!before.isEmpty());
    const Headers auth{bearer(m_adminToken)};
    checkRefusal(postJson(m_standin.api("login"), {{"email", kDemoMobile}, {"password", "wrong"}}), 401);
    checkRefusal(postRaw(m_standin.api("login"), "{", "application/json"), 400);
    // One byte over the limit. The braces are not valid JSON either, so a 413 shows that the size
    // is judged before the content.
    checkRefusal(postRaw(m_standin.api("login"), QByteArray(kMaxBody + 1, '{'), "application/json"), 413);
    // The admin's token with the staff user's id: the admin role does not allow acting for another
    // user.
    checkRefusal(postJson(m_standin.api("dashboard"), {{"user_id", "2"}}, auth), 403);
    checkRefusal(postJson(m_standin.api("geteventsbydate"), {{"date", "x"}}, auth), 422);
    checkRefusal(postJson(m_standin.api("dashboarddetails"), {}, {bearer("unknown")}), 401);
    QCOMPARE(storeDigest(dbPath()), before);
    // A sign-in does write (its token), so the comparison above can see a change.
    QVERIFY(!login(kDemoMobile, kDemoPassword).isEmpty());
    QVERIFY(storeDigest(dbPath()) != before);
}

void TestStandin::secretsAreNotStoredInTheClear() {
    // The database file and its write-ahead log, where the latest commits are.
    QByteArray bytes;
    // The main file must open. The log may be absent, in which case nothing is added for it.
    for (const QString &path : {dbPath(), dbPath() + "-wal"}) {
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly) || path != dbPath(), qPrintable(path));
        bytes += file.readAll();
    }
    QVERIFY(!bytes.isEmpty());
    // A search in the raw bytes, not through SQL, so a secret in any table or leftover page would
    // be found.
    QVERIFY(!bytes.contains(kDemoPassword.toUtf8()));
    QVERIFY(!bytes.contains(kStaffPassword.toUtf8()));
    // This token was issued by the sign-in in initTestCase() and is still accepted, so the store
    // has to recognise it without holding its text.
    QVERIFY(!bytes.contains(m_adminToken.toUtf8()));
}

// Runs the service twice on one folder, with a change to the pictures in between, and checks what
// is kept, what is renewed and what is not done again.
void TestStandin::dataFolderIsKeptAcrossRestarts() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString data = dir.path() + QStringLiteral("/nested/standin");  // created on first run
    QString token;
    QByteArray summary;
    const QString picture = data + QStringLiteral("/uploads/templates/logo.png");
    // A fixed month keeps the seeded records independent of the day on which the test runs.
    const QString month = QStringLiteral("2024-02");
    {
        // The block ends the life of the first process object before the second starts on the same
        // folder.
        StandinProcess first;
        QVERIFY(first.start(data, {QStringLiteral("--seed-month"), month}));
        const PlainResponse r = postJson(first.api("login"), {{"email", kDemoMobile}, {"password", kDemoPassword}});
        token = json(r).value("token").toString();
        QVERIFY(!token.isEmpty());
        // Keeps the raw bytes, so the second run can be compared byte for byte, including the
        // order of the fields.
        summary = postJson(first.api("geteventsummarybymonth"), {{"month", month}}, {bearer(token)}).body;
        QVERIFY(QJsonDocument::fromJson(summary).object().value("data").toArray().size() >= 10);
    }
    // The data folder, which holds password digests, is the owner's alone.
    const QFileDevice::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // The mask covers the six group and other bits; a single one of them set makes the result
    // non-zero.
    QVERIFY((QFileInfo(data).permissions() & others) == 0);
    // Noted before the second start. The logo stays in place while the cover is deleted, so one
    // start tests both keeping and redrawing.
    const QDateTime logoWritten = QFileInfo(picture).lastModified();
    QVERIFY(QFile::remove(data + QStringLiteral("/uploads/templates/coverimage.png")));

    StandinProcess second;
    // Started without a seed month: the records already stored have to be enough to prevent a
    // second seeding.
    QVERIFY(second.start(data));  // a later month option would not reseed
    // The token of the first run is still good, the records are the same and not seeded twice.
    const PlainResponse again = postJson(second.api("geteventsummarybymonth"), {{"month", month}}, {bearer(token)});
    QCOMPARE(again.statusCode, 200);
    QCOMPARE(again.body, summary);
    const QDate today = QDate::currentDate();
    // A second seeding would put events into the current month, so that month must be empty. In
    // February 2024 itself the first run's events would be found there, hence the condition.
    if (today.toString("yyyy-MM") != month) {
        const PlainResponse now =
            postJson(second.api("geteventsummarybymonth"), {{"month", today.toString("yyyy-MM")}}, {bearer(token)});
        QCOMPARE(json(now).value("data").toArray(), QJsonArray());
    }
    // Addresses name the port of this run; a missing picture is drawn again, the others are kept.
    const PlainResponse profile = postJson(second.api("login"), {{"email", kDemoMobile}, {"password", kDemoPassword}});
    QCOMPARE(json(profile).value("user").toObject().value("baseurl").toString(), second.origin() + "api/");
    // An unchanged time shows that the existing picture was not written again.
    QCOMPARE(QFileInfo(picture).lastModified(), logoWritten);
    QCOMPARE(get(second.origin() + "uploads/templates/coverimage.png").statusCode, 200);
}

// Adds 25 customers, kills the service straight after the last answer, and looks each one up after
// a restart: a 200 has to mean that the record is already stored.
void TestStandin::answeredWritesOutliveAKill() {
    // Signs in on the service it is given, because login() works on the shared one.
    const auto tokenOf = [](const StandinProcess &s) {
        return json(postJson(s.api("login"), {{"email", kDemoMobile}, {"password", kDemoPassword}}))
            .value("token")
            .toString();
    };
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList names;
    // Padded to two digits, since the search may also match part of a name: "Kill Test 1" would be
    // found within "Kill Test 12", but "Kill Test 01" is not.
    for (int i = 0; i < 25; ++i)
        names << QStringLiteral("Kill Test %1").arg(i, 2, 10, QLatin1Char('0'));  // none within another
    {
        StandinProcess s;
        QVERIFY(s.start(dir.path()));
        const QString token = tokenOf(s);
        for (const QString &name : std::as_const(names))
            QCOMPARE(postJson(s.api("addcustomer"), {{"name_eng", name}}, {bearer(token)}).statusCode, 200);
        // Ended at once, as by a crash: nothing of the process runs after its last answer.
        s.kill();
    }
    StandinProcess again;
    QVERIFY(again.start(dir.path()));
    // A fresh token for the second process, so that the lookups do not depend on the first sign-in
    // having survived.
    const QString token = tokenOf(again);
    for (const QString &name : std::as_const(names)) {
        const QJsonArray found = json(postJson(again.api("getallcustomer"), {{"search", name}}, {bearer(token)}))
                                     .value("customer")
                                     .toArray();
        // The row is picked by its exact name, and the message names the customer that was lost.
        QVERIFY2(!rowWith(found, "name_eng", name).isEmpty(), qPrintable(name));
    }
}

// Starts twice on the same folder with the same mobile but another password, to tell options that
// apply at each start from those used just when the data is created.
void TestStandin::demoAccountComesFromTheOptions() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString mobile = QStringLiteral("1234567890");
    {
        StandinProcess s;
        QVERIFY(s.start(dir.path(), {"--demo-mobile", mobile, "--demo-password", "first pass"}));
        QCOMPARE(postJson(s.api("login"), {{"email", mobile}, {"password", "first pass"}}).statusCode, 200);
        // The given mobile takes the place of the default one, so the usual demo account must not
        // exist beside it.
        checkRefusal(postJson(s.api("login"), {{"email", kDemoMobile}, {"password", kDemoPassword}}), 401);
    }
    // A password given at a later start replaces the stored one.
    StandinProcess s;
    QVERIFY(s.start(dir.path(), {"--demo-mobile", mobile, "--demo-password", "second pass"}));
    QCOMPARE(postJson(s.api("login"), {{"email", mobile}, {"password", "second pass"}}).statusCode, 200);
    // Replaced and not added: the earlier password stops working.
    checkRefusal(postJson(s.api("login"), {{"email", mobile}, {"password", "first pass"}}), 401);
}

// A crash of the service, or a sanitizer stopping it, fails the test that ran it, whether or not the
// test had already seen the process end.
void TestStandin::aServiceThatEndsByItselfFailsTheTest_data() {
    // The signal is stored as an int, a type QTest can already hold in a column. The second column
    // says whether the process object learns of the end before stop() is called.
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("seen");
    QTest::newRow("aborted, seen") << int(SIGABRT) << true;
    QTest::newRow("aborted, not yet seen") << int(SIGABRT) << false;
    QTest::newRow("killed, not yet seen") << int(SIGKILL) << false;
}

void TestStandin::aServiceThatEndsByItselfFailsTheTest() {
    QFETCH(int, signal);
    QFETCH(bool, seen);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    StandinProcess s;
    QVERIFY(s.start(dir.path()));
    const pid_t pid = pid_t(s.processId());
    // Sent straight to the process id and not through s.kill(), so to the process object the end
    // comes unasked, as in a crash.
    QCOMPARE(::kill(pid, signal), 0);
    if (seen) {
        // Runs the event loop while it waits, which lets the process object notice the end.
        QTRY_VERIFY(!s.running());
    } else {
        // Waits for the end without running the event loop, so the process object has not seen it.
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        bool ended = false;
        // Up to 200 rounds of 50 ms, so 10 seconds at most.
        for (int i = 0; i < 200 && !ended; ++i) {
            QThread::msleep(50);
            // The line reads like "123 (name) Z 1 ...": splitting at the closing bracket leaves
            // the state as the first letter of the second piece. Z marks a process that has ended
            // but has not yet been collected by its parent, which is what it stays while this test
            // does not run the event loop.
            ended = stat.open(QIODevice::ReadOnly) && stat.readAll().split(')').value(1).trimmed().startsWith('Z');
            stat.close();
        }
        QVERIFY(ended);
        // Confirms the case that is wanted: the process is gone, yet its object still takes it to
        // be running.
        QVERIFY(s.running());
    }
    // Applies to the next check that is made, which has to be the failing one inside stop(). The
    // empty first argument covers all data rows, and Continue lets the test go on afterwards. If
    // stop() reported nothing, the check after it would use up the expectation, and its pass would
    // count as an unexpected pass, which fails the test.
    QEXPECT_FAIL("", "the service ended before the test stopped it", Continue);
    s.stop();
    // Passes only once stop() has reported the failure expected above.
    QVERIFY(!s.running());
}

// Needs an event loop for the requests and the process, but no display: QImage decodes without a
// GUI application.
QTEST_GUILESS_MAIN(TestStandin)
#include "tst_standin.moc"
