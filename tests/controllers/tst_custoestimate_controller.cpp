// The estimate controller against the fake service: the held answer (kept per customer, never
// replaced by an unreadable one), the line writes with their outcomes, and the document made only
// from a load that succeeded.

#include "controllers/customer/custoestimate_controller.h"
#include "platform/notices.h"
#include "platform/registry.h"
#include "platform/store.h"
#include "support/signed_in.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

QJsonObject line(int id, const QString &type, double qty, double rate, double total) {
    return QJsonObject{{"id", id},
                       {"cusid", 12},
                       {"type", type},
                       {"details", QString("Line %1").arg(id)},
                       {"qty", qty},
                       {"rate", rate},
                       {"cdate", "2024-05-01"},
                       {"total", total},
                       {"deleted_at", QJsonValue()},
                       {"deleted_by", QJsonValue()}};
}

// `grand` is passed in and not summed from `lines`, so a test that changes the lines has to change
// the total as well: 135000 + 166.67 is given as 135166.67.
QJsonObject answer(QJsonArray lines, double grand) {
    return QJsonObject{{"status", true},
                       {"data", lines},
                       {"grand_total", grand},
                       {"customer", QJsonObject{{"name_eng", "Ramesh Patel"}, {"city", "Ahmedabad"}}}};
}

}  // namespace

// Qt Test calls `init` before and `cleanup` after each test function and each of its data rows, so
// answers, notices and the controller start anew for every case. A test puts an answer on a path,
// runs a controller task to its end and then compares the returned value, the held fields, the
// notices and the form that was sent.
class TestCustoestimateController : public QObject {
    Q_OBJECT

    SignedIn f;
    std::shared_ptr<CustoestimateController> c;
    // Lives as long as the test object and is deleted with it. `page.png` is written into it;
    // `missing.png` never is.
    QTemporaryDir dir;

    // Spins the event loop until the coroutine ends and hands back its result. A QCoro task can be
    // moved but not copied, hence the `std::move`. A test that needs a call still in flight keeps
    // the task and passes it here later.
    template <typename T>
    T run(QCoro::Task<T> task) {
        return QCoro::waitFor(std::move(task));
    }
    // Tests compare the whole list and not one entry, so an unexpected extra notice fails them
    // too.
    QStringList failures() const { return f.notices().texts(Notices::Kind::failure); }
    QStringList successes() const { return f.notices().texts(Notices::Kind::success); }
    QStringList notices() const { return f.notices().texts(Notices::Kind::notice); }

    // Putting an answer on a path replaces the one before, so tests call this again to bring the
    // good answer back after a failure. The second line has half a unit: 0.5 x 333.33 = 166.665,
    // sent as 166.67, and with 135000 the grand total is 135166.67.
    void twoLines() {
        f.svc.on(
            f.path("getsingleestimate"),
            FakeService::json(
                200, answer({line(57, "event", 300, 450, 135000), line(4, "extra", 0.5, 333.33, 166.67)}, 135166.67)));
    }

private slots:
    void init() {
        f.start();
        c = Registry::put<CustoestimateController>();
    }
    void cleanup() {
        c.reset();
        f.stop();
    }

    void theLoadHoldsFractionalLines() {
        twoLines();
        const QJsonObject result = run(c->getsingleestimate("12"));
        QCOMPARE(result.value("grand_total").toDouble(), 135166.67);
        QCOMPARE(c->lines.size(), 2);
        // Quantities are held in hundredths, so 0.5 becomes the whole number 50 and loses nothing
        // to rounding.
        QCOMPARE(c->lines.at(1).qty->paise(), 50);
        // The test passes the customer alone. The user id and the bearer token have to come from
        // the signed-in session that `f` sets up.
        const auto sent = f.svc.requests(f.path("getsingleestimate")).first();
        QCOMPARE(sent.form.value("cusid"), QString("12"));
        QCOMPARE(sent.form.value("userid"), QString("7"));
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok-1"));
    }

    // The first row answers 200 with text where a number belongs, so it fails in the reading and
    // not by its status. The second fails by status alone.
    void aFailedLoadLeavesNoLineAndSaysWhy_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("unreadable") << 200 << QJsonObject{{"data", QJsonArray{QJsonObject{{"qty", "two"}}}}}
                                    << "Exception occurred while fetching estimate";
        QTest::newRow("500") << 500 << QJsonObject{} << "Failed to load estimate (status: 500)";
    }
    // A good load comes first, so there are lines that could wrongly stay. The same customer is
    // then loaded again with the bad answer, which rules out a change of customer as the reason
    // for the emptying.
    void aFailedLoadLeavesNoLineAndSaysWhy() {
        QFETCH(int, status);
        QFETCH(QJsonObject, body);
        QFETCH(QString, message);
        twoLines();
        run(c->getsingleestimate("12"));
        f.svc.on(f.path("getsingleestimate"), FakeService::json(status, body));
        const QJsonObject result = run(c->getsingleestimate("12"));
        QCOMPARE(result.value("success"), QJsonValue(false));
        QCOMPARE(result.value("message").toString(), message);
        // Neither the lines nor the total of the load before stay as if they were current.
        QVERIFY(c->lines.isEmpty());
        QVERIFY(c->linesLoad.hasFailed());
        // The reason goes two ways: the returned object carries the detailed message, while the
        // held load state carries the general text for the page. No failure notice is raised on
        // top of them.
        QCOMPARE(c->linesLoad.failureText(), "Network error. Please try again.");
        QVERIFY(failures().isEmpty());
    }

    void anotherCustomerStartsEmpty() {
        twoLines();
        run(c->getsingleestimate("12"));
        c->pdfType = 1;
        c->cgst = "9";
        // Customer 13 gets a failing answer, so nothing of its own can fill the lists and anything
        // left in them would belong to customer 12.
        f.svc.on(f.path("getsingleestimate"), FakeService::json(500, QJsonObject{}));
        run(c->getsingleestimate("13"));
        QVERIFY(c->estimates.isEmpty());
        QVERIFY(c->lines.isEmpty());
        // The document's choices stay from one customer to the next.
        QCOMPARE(c->pdfType(), 1);
        QCOMPARE(c->cgst(), QString("9"));
        // A page that opens for another customer empties the held answer too.
        twoLines();
        run(c->getsingleestimate("12"));
        // No task is awaited between this call and the check, so the lines must be gone by the
        // time it returns.
        c->showCustomer("14");
        QVERIFY(c->lines.isEmpty());
    }

    // An empty `failure` means the write is expected to succeed. The 500 rows still carry a body
    // with a true status, which shows that the HTTP status decides before the body does.
    void writes_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("failure");
        const QJsonObject ok{{"status", true}}, no{{"status", false}};
        QTest::newRow("add saved") << "addsingleestimate" << 200 << ok << QString();
        QTest::newRow("add refused") << "addsingleestimate" << 200 << no << "Please try again";
        QTest::newRow("add 500") << "addsingleestimate" << 500 << ok << "Please try again";
        QTest::newRow("update saved") << "updateestimate" << 200 << ok << QString();
        QTest::newRow("update refused") << "updateestimate" << 200 << no << "Please try again";
        QTest::newRow("update 500") << "updateestimate" << 500 << ok << "Some detail method wrong";
        QTest::newRow("delete saved") << "deleteestimate" << 200 << ok << QString();
        QTest::newRow("delete refused") << "deleteestimate" << 200 << no << "Please try again";
    }
    void writes() {
        QFETCH(QString, op);
        QFETCH(int, status);
        QFETCH(QJsonObject, body);
        QFETCH(QString, failure);
        twoLines();
        run(c->getsingleestimate("12"));
        c->details = "Sweets";
        c->qty = "0.5";
        c->rate = "333.33";
        c->cdate = QDateTime(QDate(2024, 5, 1), QTime(0, 0));
        f.svc.on(f.path(op), FakeService::json(status, body));
        bool done = false;
        if (op == "addsingleestimate")
            done = run(c->addsingleestimate("12"));
        else if (op == "updateestimate")
            done = run(c->updateestimate("12", "4"));
        else
            done = run(c->deleteestimate("4", "12", 1));
        QCOMPARE(done, failure.isEmpty());
        QCOMPARE(failures(), failure.isEmpty() ? QStringList{} : QStringList{failure});
        // `first()` needs a recorded request, so the refused and failed rows also prove that the
        // write was really sent.
        const auto sent = f.svc.requests(f.path(op)).first().form;
        if (op != "deleteestimate") {
            QCOMPARE(sent.value("type"), QString("extra"));
            QCOMPARE(sent.value("qty"), QString("0.5"));
            QCOMPARE(sent.value("cdate"), QString("2024-05-01 00:00:00.000"));
            QCOMPARE(sent.value("created_by"), QString("7"));
            // Add and update send the same checked fields, but the line's `id` belongs to an
            // update alone.
            QCOMPARE(sent.contains("id"), op == "updateestimate");
            // A write that went through empties the line fields; one that failed keeps them.
            QCOMPARE(c->details(), failure.isEmpty() ? QString() : QString("Sweets"));
        } else {
            QCOMPARE(sent.value("deleted_by"), QString("7"));
            QTRY_COMPARE(c->lines.size(), 2);  // the reload brings the same two lines back
        }
    }

    void deleteRemovesTheExtraLineById() {
        twoLines();
        run(c->getsingleestimate("12"));
        // The reload is held back so that the row's removal shows alone.
        f.svc.on(f.path("getsingleestimate"),
                 FakeService::json(200, answer({line(57, "event", 300, 450, 135000)}, 135000), 300));
        f.svc.on(f.path("deleteestimate"), FakeService::json(200, QJsonObject{{"status", true}}));
        QVERIFY(run(c->deleteestimate("4", "12", 0)));  // a stale index: the row is found by its id
        QCOMPARE(c->lines.size(), 1);
        QCOMPARE(c->lines.at(0).id, 57);
        QCOMPARE(successes(), QStringList{"Deleted Successfully"});
    }

    void aSecondTapWhileSavingSendsNothing() {
        twoLines();
        f.svc.on(f.path("addsingleestimate"), FakeService::json(200, QJsonObject{{"status", true}}, 200));
        // A QCoro task starts running when it is called, so the first save is already waiting on
        // its 200 ms answer when the second call comes. The second returns false, and the count
        // below stays at one request.
        auto first = c->addsingleestimate("12");
        QVERIFY(!run(c->addsingleestimate("12")));
        QVERIFY(run(std::move(first)));
        QCOMPARE(f.svc.count(f.path("addsingleestimate")), 1);
    }

    void theDocumentComesOnlyFromALoad() {
        QFile picture(dir.filePath("page.png"));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.write("png");
        picture.close();
        // The background is stored as a file URL, not as a plain path.
        storage().write("middleimage", QUrl::fromLocalFile(picture.fileName()).toString());
        twoLines();
        c->pdfType = 1;
        c->cgst = "9";
        c->sgst = "9";
        c->igst = "0";
        // Nothing was loaded before this call, so the lines and the customer's name in the
        // document come from a load it makes itself.
        const QString html = run(c->generateestimatepdfwindows("12"));
        QVERIFY(html.contains("<span class=\"label\">Sub Total</span><span class=\"value\">135166.67</span>"));
        // CGST and SGST are percentages of the sub total: 9% of 135166.67 is 12165.00, taken twice
        // gives 24330.00, and the sum is 159496.67. IGST is 0 and adds nothing.
        QVERIFY(html.contains("<span class=\"label\">Grand Total</span><span class=\"value\">159496.67</span>"));
        QVERIFY(html.contains("Ramesh Patel"));

        // A failed reload makes no document, and says so.
        f.svc.on(f.path("getsingleestimate"), FakeService::json(500, QJsonObject{}));
        // The good lines of the first document were held a moment ago, yet they are not reused. An
        // empty string is the sign that no document was made.
        QVERIFY(run(c->generateestimatepdfwindows("12")).isEmpty());
        QCOMPARE(notices().size(), 1);

        // A background that can't be used makes none either.
        twoLines();
        // The load succeeds again here, so the missing picture is the one thing that can stop the
        // document.
        storage().write("middleimage", QUrl::fromLocalFile(dir.filePath("missing.png")).toString());
        QVERIFY(run(c->generateestimatepdfwindows("12")).isEmpty());
        QCOMPARE(notices().last(), QString("Please try again"));
    }
};

#include "support/test_env.h"
// The class is declared in a .cpp file, so the moc output has to be included after it for its
// slots to be found and linked.
ZESTIVA_TEST_MAIN(TestCustoestimateController)
#include "tst_custoestimate_controller.moc"
