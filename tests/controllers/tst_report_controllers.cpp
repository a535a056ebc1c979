// The report controllers against the fake service: what each report sends (dates, cook, agency),
// the answers that yield no document (a refused status, an unreadable answer, an unusable
// picture), the filters and lists of the menu, cook and labour reports, and the recipe reports.

#include "controllers/report/cook_report_controller.h"
#include "controllers/report/event_report_controller.h"
#include "controllers/report/labour_report_controller.h"
#include "controllers/report/confirm_notmenu_controller.h"
#include "controllers/report/recipe_report_controllers.h"
#include "platform/clock.h"
#include "platform/store.h"
#include "support/signed_in.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// Confirmed unless the caller says otherwise: 1 stands for a confirmed menu and 0 for one that is
// not, as menuReportFiltersByConfirmation() uses them.
QJsonObject row(const QString &date, const QString &name, QJsonValue menuConfirm = 1) {
    return {{"event_date", date},
            {"event_time", "12:00:00"},
            {"event_name_eng", name},
            {"customer_name_eng", "Sita Sharma"},
            {"menu_confirm", menuConfirm}};
}

// Wraps the rows in the answer shape that the event, cook, labour summary and recipe reports read;
// an empty array gives an answer with a list but no rows.
QJsonObject data(const QJsonArray &rows) { return {{"status", true}, {"data", rows}}; }

template <typename T>
T wait(QCoro::Task<T> &&task) {
    return QCoro::waitFor(std::move(task));
}

}  // namespace

// Every test starts at a fixed moment with both report pictures in place, then registers the
// controller it needs. The tests set answers on the fake service, run a report and check the HTML
// that comes back, the recorded request or the notices.
class TestReportControllers : public QObject {
    Q_OBJECT

    SignedIn f;

    // The report pictures are served by the fake service; HEAD answers 200.
    void servePictures() {
        f.svc.on("/pics/landscape.png", FakeService::file("png", "image/png"));
        f.svc.on("/pics/portrait.png", FakeService::file("png", "image/png"));
        // The store holds full addresses of the pictures: the landscape one ends up in the event
        // report and the portrait one in the cook report.
        storage().write("horizontalimage", f.svc.url("/pics/landscape.png"));
        storage().write("reportimage", f.svc.url("/pics/portrait.png"));
    }

private slots:
    void init() {
        f.start();
        // The seconds are not zero, so a start date sent as the current moment can be told from
        // one cut to the day or the minute.
        Clock::fixNow(QDateTime(QDate(2025, 1, 31), QTime(16, 45, 12)));
        servePictures();
    }
    void cleanup() {
        // Replaces the fixed moment with a null one, so that 31 January 2025 does not carry over
        // past the test.
        Clock::fixNow(QDateTime());
        f.stop();
    }

    // An untouched form sends now and 00:00 of the day a month on (31 January: 3 March).
    void eventReportSendsTheDefaultRange() {
        f.svc.on(f.path("eventreport"), FakeService::json(200, data({row("2025-02-01", "Engagement")})));
        auto c = Registry::put<EventReportcontroller>();
        const auto html = wait(c->generateEventPdfwindows("English"));
        QVERIFY(html && html->contains("Engagement"));
        const RecordedRequest req = f.svc.requests(f.path("eventreport")).first();
        QCOMPARE(req.form.value("start_date"), QString("2025-01-31 16:45:12"));
        // One month after 31 January is taken as 31 February; with 28 days in February 2025, the 3
        // days left over give 3 March. QDate::addMonths would stop at 28 February instead.
        QCOMPARE(req.form.value("end_date"), QString("2025-03-03 00:00:00"));
        QCOMPARE(req.header("authorization"), QByteArray("Bearer tok-1"));
        QVERIFY(req.header("content-type").startsWith("application/x-www-form-urlencoded"));
        QVERIFY(html->contains(f.svc.url("/pics/landscape.png")));
        // A new registration after removal starts again from the defaults.
        c->selectedLanguage = 2;
        // c still points to the removed controller with language 2, so the 0 below must come from
        // a new object.
        Registry::remove<EventReportcontroller>();
        QCOMPARE(Registry::put<EventReportcontroller>()->selectedLanguage(), 0);
    }

    // The answers that give no document, and the one that gives a cover only.
    void eventReportOutcomes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("document");
        QTest::addColumn<QStringList>("told");  // the red notices of a failed read
        const QStringList network{"Network error. Please try again."};
        QTest::newRow("empty list: cover") << 200 << QByteArray(R"({"data":[]})") << true << QStringList();
        QTest::newRow("no data: cover") << 200 << QByteArray(R"({"status":true})") << true << QStringList();
        // The same body as the first row, which yields a cover at 200; the code 201 alone turns it
        // into a failure.
        QTest::newRow("201 refused") << 201 << QByteArray(R"({"data":[]})") << false << network;
        QTest::newRow("500") << 500 << QByteArray("{}") << false << network;
        // The message from the answer is shown in place of the general network text; the 500 row,
        // with no message in its body, gets the general one.
        QTest::newRow("refused in words")
            << 422 << QByteArray(R"({"status":false,"message":"Choose a shorter range."})") << false
            << QStringList{"Choose a shorter range."};
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << false << network;
        QTest::newRow("data not a list") << 200 << QByteArray(R"({"data":"x"})") << false << network;
    }
    void eventReportOutcomes() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, document);
        QFETCH(QStringList, told);
        // Sent as raw bytes, so that the rows can hold bodies that are not valid JSON.
        f.svc.on(f.path("eventreport"), FakeService::text(status, body, "application/json"));
        const auto html = wait(Registry::put<EventReportcontroller>()->generateEventPdfwindows("English"));
        QCOMPARE(bool(html), document);
        // The rows that do yield a document carry no events, so it must have a cover and no page
        // container.
        if (document)
            QVERIFY(!html->contains("class=\"page-container\""));
        QCOMPARE(f.notices().texts(Notices::Kind::notice), told);
    }

    // An unusable picture: "Please try again" and no document; an absent one: no notice.
    void backgroundPictureChecks() {
        f.svc.on(f.path("eventreport"), FakeService::json(200, data({})));
        auto c = Registry::put<EventReportcontroller>();
        // A well-formed address for which the service has no answer set, so it is the fetch that
        // fails.
        storage().write("horizontalimage", f.svc.url("/pics/missing.png"));
        QVERIFY(!wait(c->generateEventPdfwindows("English")));
        QCOMPARE(f.notices().texts(Notices::Kind::notice), QStringList{"Please try again"});
        storage().write("horizontalimage", "ftp://example/x.png");
        QVERIFY(!wait(c->generateEventPdfwindows("English")));
        // A null value stands for an absent picture. The notice count stays at 2: one for the
        // missing file, one for the ftp address, none for this.
        storage().write("horizontalimage", QJsonValue());
        QVERIFY(!wait(c->generateEventPdfwindows("English")));
        QCOMPARE(f.notices().texts(Notices::Kind::notice).size(), 2);
        QVERIFY(!wait(reportframe::validateImageUrl("file:///no/such/picture.png")));
        QCOMPARE(wait(reportframe::validateImageUrl(f.svc.url("/pics/portrait.png"))), f.svc.url("/pics/portrait.png"));
    }

    // "Confirm" prints the confirmed menus, "Not Confrim" the others, each numbered from 1.
    void menuReportFiltersByConfirmation() {
        f.svc.on(f.path("eventreport"),
                 FakeService::json(200, data({row("2025-02-01", "First", 1), row("2025-02-02", "Second", 0),
                                              row("2025-02-03", "Third", 1)})));
        auto c = Registry::put<ConfirmNotmenucontroller>();
        c->selectedType = 1;
        QString html = *wait(c->menunotconfirmreportPdfwindows("English"));
        QVERIFY(html.contains("First") && html.contains("Third") && !html.contains("Second"));
        QVERIFY(html.contains(">Menu Report<"));
        c->selectedType = 2;
        html = *wait(c->menunotconfirmreportPdfwindows("English"));
        QVERIFY(!html.contains("First") && html.contains("Second"));
        // "Second" is row 2 of the answer but number 1 on the page, since numbering starts after
        // the filter; a number 2 would mean that the dropped rows were counted.
        QVERIFY(html.contains("text-align: center;\">1</div>"));
        QVERIFY(!html.contains("text-align: center;\">2</div>"));
        // The type is not sent.
        QVERIFY(!f.svc.requests(f.path("eventreport")).first().form.contains("type"));
    }

    void cookListAndReport() {
        // The ids come once as a number and once as text, and the second cook has no name at all,
        // which displayName turns into "N/A".
        const QJsonArray cooks{QJsonObject{{"id", 4}, {"name_eng", "Maharaj Rameshbhai"}, {"name_hin", "महाराज"}},
                               QJsonObject{{"id", "9"}}};
        // Three calls take these answers in turn. All three bodies carry the cooks, so the empty
        // results come from the false status and from the 500, not from a lack of data.
        f.svc.queue(f.path("getallcook"), FakeService::json(200, {{"status", true}, {"cook", cooks}}));
        f.svc.queue(f.path("getallcook"), FakeService::json(200, {{"status", false}, {"cook", cooks}}));
        f.svc.queue(f.path("getallcook"), FakeService::json(500, {{"status", true}, {"cook", cooks}}));
        auto c = Registry::put<CookReportcontroller>();
        const QList<Cook> list = wait(c->getallcook());
        QCOMPARE(list.size(), 2);
        QCOMPARE(CookReportcontroller::displayName(list.at(0), "hi"), QString("महाराज"));
        QCOMPARE(CookReportcontroller::displayName(list.at(1), "en"), QString("N/A"));
        QVERIFY(f.svc.requests(f.path("getallcook")).first().header("content-type").startsWith("multipart/form-data"));
        QVERIFY(wait(c->getallcook()).isEmpty());
        QVERIFY(wait(c->getallcook()).isEmpty());
        QCOMPARE(f.svc.count(f.path("getallcook")), 3);  // the plain interface: no retries

        QJsonObject e = row("2025-02-01", "Sangeet");
        e.insert("menu_items", QJsonArray{QJsonObject{{"name_eng", "Jalebi"}}});
        f.svc.on(f.path("cookEvents"), FakeService::json(200, data({e})));
        c->selectedCook = list.at(1);
        const auto html = wait(c->generateCookPdfwindows("English"));
        QVERIFY(html && html->contains(">1 - Jalebi<"));
        QVERIFY(html->contains(f.svc.url("/pics/portrait.png")));
        QCOMPARE(f.svc.requests(f.path("cookEvents")).first().form.value("cook"), QString("9"));
        // A dish list that is no list fails the report with the console line.
        e.insert("menu_items", "Jalebi");
        // The earlier answer was built from e before the change, so the altered event has to be
        // registered again.
        f.svc.on(f.path("cookEvents"), FakeService::json(200, data({e})));
        QVERIFY(!wait(c->generateCookPdfwindows("English")));
        QVERIFY(f.console().lines().contains("Error generating PDF"));
    }

    void labourListAndReport() {
        f.svc.on(
            f.path("getalllabour"),
            FakeService::json(
                200, {{"labour", QJsonArray{QJsonObject{
                                     {"id", 3}, {"name_eng", "Om Sai Manpower"}, {"name_oth", "ઓમ સાઈ મેનપાવર"}}}}}));
        auto c = Registry::put<LabourReportcontroller>();
        const QList<labourData> list = wait(c->getalllabour());
        QCOMPARE(list.size(), 1);
        QCOMPARE(LabourReportcontroller::displayName(list.first(), "gu"), QString("ઓમ સાઈ મેનપાવર"));
        // This labour has no Hindi name, and the result is empty text: it does not fall back to
        // the English or the Gujarati one.
        QCOMPARE(LabourReportcontroller::displayName(list.first(), "hi"), QString());

        // Every 2xx answer is read.
        const QJsonObject r{{"evtdate", "2025-02-04 00:00:00"},
                            {"time", "2025-02-04 18:30:00"},
                            {"venue", "Hall"},
                            {"Waiter_Qty", 4},
                            {"Waiter_PQty", 3}};
        // A 201 with a list is accepted here, unlike in the event report, where the same code
        // yields no document.
        f.svc.on(f.path("getlaboursummary"), FakeService::json(201, data({r})));
        c->selectedLabour = list.first();
        const auto html = wait(c->getlaboursummarypdfwindows("English"));
        QVERIFY(html && html->contains(">4 (3)<"));
        QCOMPARE(f.svc.requests(f.path("getlaboursummary")).first().form.value("labourid"), QString("3"));
        f.svc.on(f.path("getalllabour"), FakeService::json(500, {}));
        QVERIFY(wait(c->getalllabour()).isEmpty());
    }

    void recipeReports() {
        auto with = Registry::put<GetItemscontroller>();
        auto without = Registry::put<RecepiNotaddcontroller>();
        QVERIFY(!with->isLoading() && !without->isLoading());
        const QJsonObject item{
            {"name_eng", "Dal Baati"},
            {"cat_eng", "Rajasthani"},
            {"recipes", QJsonArray{QJsonObject{{"gitem_name_eng", "Rice"}, {"qty", "2.5"}, {"unit_eng", "kg"}}}}};
        f.svc.on(f.path("getitemswithrecipe"), FakeService::json(200, data({item})));
        f.svc.on(f.path("recepinotaddedreport"), FakeService::json(200, data({item})));
        // The test does not create this file, yet the report is still produced and carries the
        // address as written.
        storage().write("middleimage", "file:///tmp/middle.png");
        auto html = wait(with->getItemsreportPdfwindows("English"));
        // The match is exact down to the two spaces after the dash; quantity "2.5" and unit "kg"
        // are joined as "(2.5 kg)".
        QVERIFY(html && html->contains(">1 -  Rice (2.5 kg)<"));
        html = wait(without->recepinotaddedreportPdfwindows("English"));
        QVERIFY(html && html->contains(">Dal Baati<") && html->contains("file:///tmp/middle.png"));

        // No data list, or a refused status: nothing.
        f.svc.on(f.path("getitemswithrecipe"), FakeService::json(200, {{"status", true}}));
        QVERIFY(!wait(with->getItemsreportPdfwindows("English")));
        // The body is a valid empty list, so the refusal rests on the code 502.
        f.svc.on(f.path("getitemswithrecipe"), FakeService::json(502, data({})));
        QVERIFY(!wait(with->getItemsreportPdfwindows("English")));
        QCOMPARE(f.svc.count(f.path("getitemswithrecipe")), 3);  // plain: a 502 is not retried
        // Here data is present but is an object, which is refused just as a missing list is.
        f.svc.on(f.path("recepinotaddedreport"), FakeService::json(200, {{"data", QJsonObject{}}}));
        QVERIFY(!wait(without->recepinotaddedreportPdfwindows("English")));
    }
};

#include "support/test_env.h"
// The test class is defined in this .cpp, so its moc output is included at the end, after the full
// class definition.
ZESTIVA_TEST_MAIN(TestReportControllers)
#include "tst_report_controllers.moc"
