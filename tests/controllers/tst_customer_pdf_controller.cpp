// The customer-documents controller against the fake service: the three customer menu fetches
// with their own failure maps, the simple menu over several events, and the manager sheet with
// its fetch (a failed fetch gives no sheet and its message).

#include "controllers/documents/customer_pdf_controller.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "services/html_to_pdf.h"
#include "support/picture_bytes.h"
#include "support/request_limits.h"
#include "support/signed_in.h"
#include "support/test_env.h"

#include <QCoroTask>
#include <QImage>
#include <QJsonArray>
#include <QTest>

// Lets a canned answer travel through the data tables, whose columns are stored as QVariant. The
// macro has to stand outside any namespace, hence the full name.
Q_DECLARE_METATYPE(zestiva::test::CannedAnswer)

using namespace zestiva;
using namespace zestiva::test;

namespace {

// Two events, the second without Hindi names.
QJsonObject menus() {
    // The wedding has both languages; the reception below is derived from it.
    const QJsonObject wedding{{"cus_eng", "Mehta Family"}, {"cus_hin", "मेहता परिवार"},   {"evt_eng", "Wedding"},
                              {"evt_hin", "विवाह"},        {"event_date", "2024-03-05"}, {"event_time", "18:30:00"},
                              {"venue", "Town Hall"},      {"booked_dish", 250},         {"rate", "450"}};
    // A copy, so the changes to the reception leave the wedding as it is.
    QJsonObject reception = wedding;
    reception.insert("evt_eng", "Reception");
    // Only the event's Hindi name goes. The customer's stays, so the fallback to English has to
    // work field by field and not for a whole event.
    reception.remove("evt_hin");
    // One flat list in which a category row comes before its items. Rasgulla has no Hindi name, so
    // the fallback is also exercised inside a menu.
    const QJsonArray rows{QJsonObject{{"type", "CATEGORY"}, {"cat_eng", "Sweets"}, {"cat_hin", "मिठाई"}},
                          QJsonObject{{"type", "item"}, {"item_eng", "Jalebi"}, {"item_hin", "जलेबी"}},
                          QJsonObject{{"type", "item"}, {"item_eng", "Rasgulla"}}};
    return {{"status", true},
            {"data", QJsonArray{QJsonObject{{"event", wedding}, {"menu", rows}},
                                QJsonObject{{"event", reception}, {"menu", rows}}}}};
}

// Runs the event loop until the coroutine is done and returns its result; the task is moved
// because it can't be copied.
template <typename T>
T wait(QCoro::Task<T> task) {
    return QCoro::waitFor(std::move(task));
}

}  // namespace

// Runs the documents controller from fetch to finished HTML. init() gives each test its own
// signed-in session, the test scripts the service's answers, and controller() supplies the object
// under test. The fetch tests compare the returned map, which doubles as the error report: the
// data itself, a success/message pair, or an empty map. The sheet tests look for text in the
// generated HTML and check the notices, since a generator that has nothing to print returns an
// empty optional.
class CustomerPdfControllerTest : public QObject {
    Q_OBJECT

    SignedIn f;

    // Callers may use the result as a temporary: it lives until the end of the full expression,
    // and so through the wait() around the call.
    std::shared_ptr<customerpdfcontroller> controller() { return Registry::put<customerpdfcontroller>(); }

    // Serves six pictures from the fake service and stores each one's address under its own key.
    // For "coverimage" the file is /pics/coverimage.png and the storage key is coverimage. The
    // plain and the _bw set are both there, so a test can generate either kind of document.
    void storePictures() {
        for (const char *key :
             {"middleimage", "coverimage", "notesimage", "middleimage_bw", "coverimage_bw", "notesimage_bw"}) {
            const QString path = QStringLiteral("/pics/%1.png").arg(QLatin1String(key));
            f.svc.on(path, FakeService::file(pngBytes(), "image/png"));
            storage().write(QLatin1String(key), f.svc.url(path));
        }
        // The simple menu test looks for this sentence in the HTML, so the two texts must stay the
        // same.
        storage().write("notes_eng", "Rates are per plate.");
    }

private slots:
    // Runs once before the first init(), so the first call to channel() falls outside every single
    // test.
    void initTestCase() { HtmlToPdf::channel(); }
    // The settings are reloaded after the session has started, so each test begins with settings
    // read under its own sign-in.
    void init() {
        f.start();
        Settings::reload();
    }
    void cleanup() { f.stop(); }

    // Each fetch posts {customerid} as a form with the bearer token; its failures have their own
    // words, and only the simple fetch ends the sign-in on 401.
    void fetches_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<QString>("message");  // "-": the answer unchanged; "": an empty map
        QTest::addColumn<bool>("signedOut");
        // The service's own word here is "Unauthenticated.", yet the rows expect "Unauthorized
        // access." or an empty map: on 401 its message is not passed on. On 403 it is, as the next
        // answer shows.
        const auto unauthorized = FakeService::json(401, {{"status", false}, {"message", "Unauthenticated."}});
        const auto refused = FakeService::json(403, {{"status", false}, {"message", "Not yours."}});
        // A 201 is a failure for the simple fetch but a normal answer for the one with
        // ingredients. A 403 without a message gives the network text in the simple fetch and an
        // empty map in the detailed one.
        QTest::newRow("simple") << "getcustomer_menu_simple" << FakeService::json(200, menus()) << "-" << false;
        QTest::newRow("simple 201") << "getcustomer_menu_simple" << FakeService::json(201, menus())
                                    << "Unexpected status code 201" << false;
        QTest::newRow("simple 401") << "getcustomer_menu_simple" << unauthorized << "Unauthorized access." << true;
        QTest::newRow("simple refused") << "getcustomer_menu_simple" << refused << "Not yours." << false;
        QTest::newRow("simple refused without words")
            << "getcustomer_menu_simple" << FakeService::json(403, {{"status", false}})
            << "Network error. Please try again." << false;
        QTest::newRow("with ingredients 201")
            << "getcustomer_menu_withing" << FakeService::json(201, menus()) << "-" << false;
        QTest::newRow("with ingredients 401")
            << "getcustomer_menu_withing" << unauthorized << "Unauthorized access." << false;
        QTest::newRow("with ingredients refused") << "getcustomer_menu_withing" << refused << "Not yours." << false;
        QTest::newRow("detail refused") << "getcustomer_menu_detail" << refused << "Not yours." << false;
        QTest::newRow("detail refused without words")
            << "getcustomer_menu_detail" << FakeService::json(403, {{"status", false}}) << "" << false;
        QTest::newRow("detail 401") << "getcustomer_menu_detail" << unauthorized << "" << false;
    }
    // The message column selects the comparison: "-" wants the service's answer untouched, an
    // empty text wants an empty map, and other text wants exactly a false success with that
    // message.
    void fetches() {
        QFETCH(QString, operation);
        QFETCH(CannedAnswer, answer);
        QFETCH(QString, message);
        QFETCH(bool, signedOut);
        f.svc.on(f.path(operation), answer);
        auto c = controller();
        // The operation is the service's path, and the controller's methods are named differently,
        // so the row is mapped by hand. An unknown operation would fall through to the detailed
        // fetch.
        const QJsonObject got = wait(operation == "getcustomer_menu_simple"    ? c->getcustomerMenusimple("12")
                                     : operation == "getcustomer_menu_withing" ? c->geteventmenuwtihing("12")
                                                                               : c->geteventmenuwithdetail("12"));
        if (message == "-")
            QCOMPARE(got, menus());
        else if (message.isEmpty())
            QVERIFY(got.isEmpty());
        else
            QCOMPARE(got, (QJsonObject{{"success", false}, {"message", message}}));
        // Checked for every row, so a fetch that wrongly ends the sign-in fails even when its
        // returned map is right.
        QCOMPARE(storage().readText("authToken").isEmpty(), signedOut);
        const RecordedRequest sent = f.svc.requests(f.path(operation)).first();
        QCOMPARE(sent.form.value("customerid"), QStringLiteral("12"));
        // The request was recorded with the token it was sent with, so this also holds for the row
        // whose 401 clears the stored one.
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok-1"));
    }

    // Every fetch of the customer documents ends, with its own failure, when the service
    // trickles its answer or (the detailed menu, on its own client) stalls.
    void fetchesEndWhenTheServiceIsTooSlow_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<QJsonObject>("expected");
        // 400 times 20 ms makes the 8 s named below. Data keeps arriving all that time, so a limit
        // on silence alone would not end the fetch.
        const CannedAnswer trickle = FakeService::trickled({{"status", true}}, 400, 20);
        // Nothing arrives for 20 s, the opposite case to the trickle.
        const CannedAnswer stall = FakeService::json(200, menus(), 20000);
        const auto failure = [](const char *message) { return QJsonObject{{"success", false}, {"message", message}}; };
        QTest::newRow("simple, trickling") << "getcustomer_menu_simple" << trickle << failure("Connection timeout.");
        QTest::newRow("with ingredients, trickling")
            << "getcustomer_menu_withing" << trickle << failure("Connection timeout.");
        // The detailed fetch reports a timeout as an empty map, as it does a 401, so its caller
        // can't tell the two apart.
        QTest::newRow("detail, trickling") << "getcustomer_menu_detail" << trickle << QJsonObject();
        QTest::newRow("detail, stalled") << "getcustomer_menu_detail" << stall << QJsonObject();
        QTest::newRow("manager sheet, trickling")
            << "getmanagerpdfdata" << trickle << failure("Network error. Please try again.");
    }
    void fetchesEndWhenTheServiceIsTooSlow() {
        QFETCH(QString, operation);
        QFETCH(CannedAnswer, answer);
        QFETCH(QJsonObject, expected);
        // Created before the fetch starts and kept in scope until the result is compared, so the
        // limits cover the whole wait.
        ShortLimits limits(5000, 1500);
        f.svc.on(f.path(operation), answer);
        auto c = controller();
        const QJsonObject got = wait(operation == "getcustomer_menu_simple"    ? c->getcustomerMenusimple("12")
                                     : operation == "getcustomer_menu_withing" ? c->geteventmenuwtihing("12")
                                     : operation == "getcustomer_menu_detail"  ? c->geteventmenuwithdetail("12")
                                                                               : c->getmanagerpdfdata("12"));
        // (The whole answer, had it been waited for, would have come after 8 s or 20 s.)
        QCOMPARE(got, expected);
        // A fetch that ran out of time is not sent a second time.
        QCOMPARE(f.svc.count(f.path(operation)), 1);
    }

    // Both events, each with its header; Hindi names missing in the answer print in English.
    void simpleMenuOfAllEvents() {
        // The pictures must be in storage and on the service before the HTML is generated.
        storePictures();
        f.svc.on(f.path("getcustomer_menu_simple"), FakeService::json(200, menus()));
        const std::optional<QString> html = wait(controller()->generatesimpleBWpdfwindows("1", "12", "हिंदी"));
        QVERIFY(html);
        // One header for each of the two events.
        QCOMPARE(html->count("class=\"header\""), 2);
        for (const char *shown :
             {"विवाह", "Reception", "मिठाई", "जलेबी", "Rasgulla", "मेहता परिवार", "Rates are per plate."})
            QVERIFY2(html->contains(QString::fromUtf8(shown)), shown);
        QVERIFY(f.notices().shown().isEmpty());

        // No events: nothing, and no notice (the caller says "No data found").
        f.svc.on(f.path("getcustomer_menu_simple"), FakeService::json(200, {{"status", true}, {"data", QJsonArray{}}}));
        // A successful answer with an empty list has to give an empty optional and not a page
        // without events.
        QVERIFY(!wait(controller()->generatesimplePdfwindows("0", "12", "English")));
        QVERIFY(f.notices().shown().isEmpty());
    }

    // The customer has a Gujarati name, while the event and the dish have only English ones, so
    // the sheet mixes translated and fallback text.
    void managerSheet() {
        storePictures();
        const QJsonObject answer{
            {"customer", QJsonObject{{"name_eng", "Mehta Family"}, {"name_oth", "મહેતા પરિવાર"}}},
            {"menu_event", QJsonArray{QJsonObject{{"event_name_eng", "Wedding"},
                                                  {"menu_list", QJsonArray{QJsonObject{{"item_eng", "Dal"}}}}}}},
            {"labour_event", QJsonArray{QJsonObject{{"event_name_eng", "Wedding"}}}}};
        f.svc.on(f.path("getmanagerpdfdata"), FakeService::json(200, answer));
        const std::optional<QString> html = wait(controller()->generatemanagerPdfwindows(2, "12"));
        QVERIFY(html);
        // Dal comes with nothing but its English name and prints with a dash in brackets. The
        // space before the bracket is a no-break space, written as an escape because it looks like
        // an ordinary one in the source.
        QVERIFY(html->contains("મહેતા પરિવાર") && html->contains(QStringLiteral("Dal\u00A0(-)")) &&
                html->contains("ઇવેન્ટ"));
        // The field is cusid here, whereas the three menu fetches send customerid.
        QCOMPARE(f.svc.requests(f.path("getmanagerpdfdata")).first().form.value("cusid"), QStringLiteral("12"));

        // A failed fetch: no sheet, and the service's message.
        f.svc.on(f.path("getmanagerpdfdata"), FakeService::json(403, {{"status", false}, {"message", "Not yours."}}));
        // The generator turns the failure map of the fetch into an empty optional and shows the
        // message itself, as a notice and not as a failure. A caller that showed it too would tell
        // the user twice.
        QVERIFY(!wait(controller()->generatemanagerPdfwindows(0, "12")));
        QCOMPARE(f.notices().texts(Notices::Kind::notice), QStringList{"Not yours."});
    }
};

// Defines main() for this test program; the .moc include after it is needed because the Q_OBJECT
// class lives in a source file.
ZESTIVA_TEST_MAIN(CustomerPdfControllerTest)
#include "tst_customer_pdf_controller.moc"
