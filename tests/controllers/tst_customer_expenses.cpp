// The expense lines of an event in the customer controller against the fake service: who sees
// which lines, what the writes send, their outcomes, and the lines kept per event.

#include "controllers/customer/customer_controller.h"
#include "platform/notices.h"
#include "platform/registry.h"
#include "platform/store.h"
#include "support/signed_in.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

// Qt Test harness for the expense part of the controller. Each test calls start(), which scripts
// the fake service and only then creates the controller. It then runs the controller's coroutines
// to their end with run() and compares three things: the controller's properties, the requests the
// service recorded and the notices shown. A later on() for a path changes its answer, which is how
// a test turns a working service into a failing one midway. The signed-in user has id 7, and both
// the line filter and the writes depend on it.
class TestCustomerExpenses : public QObject {
    Q_OBJECT

    SignedIn f;
    // Set by start() and released in cleanup(), so a test must call start() before it touches the
    // controller.
    std::shared_ptr<CustomerController> c;

    // Spins an event loop until the coroutine has finished and hands back its result, so the tests
    // read as plain sequential code. QCoro::Task can't be copied, hence the move.
    template <typename T>
    T run(QCoro::Task<T> task) {
        return QCoro::waitFor(std::move(task));
    }
    // Compared as whole lists, so an unexpected extra message fails a test just as a missing one
    // does.
    QStringList failures() const { return f.notices().texts(Notices::Kind::failure); }
    QStringList successes() const { return f.notices().texts(Notices::Kind::success); }
    QStringList notices() const { return f.notices().texts(Notices::Kind::notice); }

    static QJsonObject lines() {
        return QJsonObject{
            {"data", QJsonArray{QJsonObject{{"id", "1"}, {"amount", "100.00"}, {"user_id", "7"}, {"tra_type", "0"}},
                                QJsonObject{{"id", "2"}, {"amount", "50.00"}, {"user_id", 9}, {"tra_type", "0"}},
                                QJsonObject{{"id", "3"}, {"amount", "75.00"}, {"user_id", 7}, {"tra_type", "1"}}}}};
    }

    // Answers are registered before the controller exists, so a request made while it is being
    // created would already find one.
    void start(const QString &role) {
        f.start(role);
        f.svc.on(f.path("getallcustomer"),
                 FakeService::json(200, QJsonObject{{"status", true}, {"customer", QJsonArray{}}}));
        f.svc.on(f.path("getalleventpayment"), FakeService::json(200, lines()));
        c = Registry::put<CustomerController>();
    }

private slots:
    // Runs after each test function and each data row, also after a failed one. The test's
    // reference to the controller goes before the session it works with is stopped.
    void cleanup() {
        c.reset();
        f.stop();
    }

    void whoSeesWhichLines_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("staff sees their own") << "staff" << QStringList{"1", "3"};
        QTest::newRow("manager sees all") << "manager" << QStringList{"1", "2", "3"};
        QTest::newRow("admin sees all") << "admin" << QStringList{"1", "2", "3"};
    }
    void whoSeesWhichLines() {
        QFETCH(QString, role);
        QFETCH(QStringList, ids);
        start(role);
        QVERIFY(run(c->getalleventpayment("57")));
        QStringList shown;
        for (const EventPaymentRecord &line : c->eventPayments())
            shown << line.value("id").toString();
        QCOMPARE(shown, ids);
        QVERIFY(CustomerController::isOwnLine(c->eventPayments.at(0)));
        QCOMPARE(f.svc.requests(f.path("getalleventpayment")).first().form.value("eventid"), QString("57"));
    }

    void linesBelongToOneEvent() {
        start("admin");
        run(c->getalleventpayment("57"));
        c->isAddPayment = false;
        c->paymentId = "1";
        f.svc.on(f.path("getalleventpayment"), FakeService::json(500, QJsonObject{}));
        QVERIFY(!run(c->getalleventpayment("58")));
        QVERIFY(c->eventPayments.isEmpty());
        QVERIFY(c->isAddPayment());
        QCOMPARE(c->paymentId(), QString());
        // An answer without a list shows no dialog; the list says it could not be loaded and
        // keeps no line of the load before.
        f.svc.on(f.path("getalleventpayment"), FakeService::json(200, lines()));
        // Three lines are loaded first, so the empty list afterwards proves that they were
        // dropped.
        run(c->getalleventpayment("58"));
        QCOMPARE(c->eventPayments.size(), 3);
        // HTTP 200 with a true status is not enough: without "data" the load counts as failed.
        f.svc.on(f.path("getalleventpayment"), FakeService::json(200, QJsonObject{{"status", true}}));
        QVERIFY(!run(c->getalleventpayment("58")));
        QVERIFY(c->eventPayments.isEmpty());
        QVERIFY(c->eventPaymentsLoad.hasFailed());
        QVERIFY(failures().isEmpty());
    }

    // Follows one line from the service into the form and back. The text "1" becomes the number 1
    // and goes out as "1" again, null notes become an empty string, and created_at 2025-03-01
    // 10:00:00 is shown as 01-03-2025.
    void aLoadedLineFillsTheFormAndGoesBackWithItsKinds() {
        start("admin");
        f.svc.on(f.path("getsingleeventpayment"),
                 FakeService::json(
                     200, QJsonObject{{"data", QJsonArray{QJsonObject{{"amount", "75.00"},
                                                                      {"paydate", "2025-03-07 14:05:09"},
                                                                      {"tra_type", "1"},
                                                                      {"tra_details", "Tent"},
                                                                      {"notes", QJsonValue()},
                                                                      {"payment_type", "cash"},
                                                                      {"created_by_name", "Asha Mehta"},
                                                                      {"created_at", "2025-03-01 10:00:00"}}}}}));
        QVERIFY(run(c->getsingleeventpayment("3")));
        // This request carries its id in a JSON body, while the update below is a multipart form,
        // so the two are read through different members.
        QCOMPARE(f.svc.requests(f.path("getsingleeventpayment")).first().json.value("id").toString(), QString("3"));
        QCOMPARE(c->traType(), 1);
        QCOMPARE(c->notes(), QString());
        QCOMPARE(c->createdDate(), QString("01-03-2025"));
        f.svc.on(f.path("updateeventpayment"), FakeService::json(200, QJsonObject{{"status", true}}));
        QVERIFY(run(c->updateeventpayment("57", "3")));
        const auto sent = f.svc.requests(f.path("updateeventpayment")).first();
        QVERIFY(sent.header("Content-Type").startsWith("multipart/form-data"));
        QCOMPARE(sent.form.value("id"), QString("3"));
        QCOMPARE(sent.form.value("tra_type"), QString("1"));
        QCOMPARE(sent.form.value("payment_type"), QString("cash"));  // sent back as loaded
        // The seconds survive the trip through the form; a date kept only to the minute would send
        // back :00 in place of :09.
        QCOMPARE(sent.form.value("paydate"), QString("2025-03-07 14:05:09"));
        // The loaded line has no user_id, so this 7 is the signed-in user's.
        QCOMPARE(sent.form.value("userid"), QString("7"));
        QCOMPARE(successes(), QStringList{"Updated Successfully"});
        QCOMPARE(c->amount(), QString("75.00"));  // an update keeps the form
    }

    // A line whose load did not fill the form is never updated: line 3 loads, line 4 does not;
    // the form holds nothing of 3, and neither 4 nor 3 is sent until 4 loads.
    void aLineThatDidNotLoadIsNeverUpdated() {
        start("admin");
        const auto line = FakeService::json(
            200, QJsonObject{{"data", QJsonArray{QJsonObject{{"amount", "75.00"}, {"tra_details", "Tent"}}}}});
        f.svc.on(f.path("getsingleeventpayment"), line);
        f.svc.on(f.path("updateeventpayment"), FakeService::json(200, QJsonObject{{"status", true}}));
        QVERIFY(run(c->getsingleeventpayment("3")));
        // A successful answer with an empty list fills nothing and must count as a failed load.
        f.svc.on(f.path("getsingleeventpayment"), FakeService::json(200, QJsonObject{{"data", QJsonArray{}}}));
        QVERIFY(!run(c->getsingleeventpayment("4")));
        QCOMPARE(c->amount(), QString());  // nothing of line 3 under 4's id
        QCOMPARE(c->details(), QString());
        // Typing an amount makes sure that the refusals below come from the missing load and not
        // from an empty amount.
        c->amount = "999";
        QVERIFY(!run(c->updateeventpayment("57", "4")));
        QVERIFY(!run(c->updateeventpayment("57", "3")));
        // Both refusals happen before anything is sent.
        QCOMPARE(f.svc.count(f.path("updateeventpayment")), 0);
        f.svc.on(f.path("getsingleeventpayment"), line);
        QVERIFY(run(c->getsingleeventpayment("4")));
        QVERIFY(run(c->updateeventpayment("57", "4")));
        QCOMPARE(f.svc.requests(f.path("updateeventpayment")).first().form.value("id"), QString("4"));
    }

    void anAddSendsANewLineAndEmptiesTheForm() {
        start("staff");
        c->paymentclear();
        c->amount = "450.50";
        c->details = "Tea";
        c->payDate = QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9));
        // The answer is held back for 150 ms, so the first add is still waiting when the second
        // one is made.
        f.svc.on(f.path("addeventpayment"), FakeService::json(200, QJsonObject{{"status", true}}, 150));
        // A QCoro task starts running when it is called, not when it is awaited, so this save is
        // already under way on the next line.
        auto first = c->addeventpayment("57");
        QVERIFY(!run(c->addeventpayment("57")));  // a second tap while the first saves
        QVERIFY(run(std::move(first)));
        QCOMPARE(f.svc.count(f.path("addeventpayment")), 1);
        const auto sent = f.svc.requests(f.path("addeventpayment")).first();
        // Counting the parts catches a field added to or dropped from the form that the checks by
        // name would miss.
        QCOMPARE(sent.parts.size(), 8);
        QCOMPARE(sent.form.value("eventid"), QString("57"));
        QCOMPARE(sent.form.value("payment_type"), QString());
        QCOMPARE(sent.form.value("tra_type"), QString("0"));
        QCOMPARE(sent.form.value("paydate"), QString("2025-03-07 14:05:09"));
        QCOMPARE(successes(), QStringList{"Payment Added Successfully"});
        QCOMPARE(c->amount(), QString());
        QCOMPARE(c->details(), QString());
        QCOMPARE(c->eventPayments.size(), 2);  // reloaded, staff's own
        // The empty form can't be sent again.
        QVERIFY(!run(c->addeventpayment("57")));
        QCOMPARE(notices(), QStringList{"Please Enter Amount"});
    }

    // Error codes are paired with a true status on purpose: the body must not turn a 201 or 404
    // into a success. An empty failure column means that no failure is shown, which holds for the
    // saved deletion and also for the bare 403, where the call still returns false.
    void writeOutcomes_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("failure");
        const QJsonObject ok{{"status", true}}, no{{"status", false}};
        QTest::newRow("add refused") << "add" << 200 << no << "Please try again";
        QTest::newRow("add 201") << "add" << 201 << ok << "Some detail method wrong";
        QTest::newRow("add 404") << "add" << 404 << ok << "Network error. Please try again.";
        QTest::newRow("delete refused") << "delete" << 200 << no << "Please try again";
        QTest::newRow("delete 404") << "delete" << 404 << ok << "Some detail method wrong";
        QTest::newRow("delete 403") << "delete" << 403 << ok << QString();
        // A deletion turned away in the service's words is told in them.
        const QString own = "Only the user who recorded an expense line may delete it.";
        QTest::newRow("delete 403, with words")
            << "delete" << 403 << QJsonObject{{"status", false}, {"message", own}} << own;
        QTest::newRow("delete 404, with words")
            << "delete" << 404 << QJsonObject{{"status", false}, {"message", own}} << own;
        QTest::newRow("delete 422, with words")
            << "delete" << 422 << QJsonObject{{"status", false}, {"message", own}} << own;
        QTest::newRow("delete saved") << "delete" << 200 << ok << QString();
    }
    void writeOutcomes() {
        QFETCH(QString, op);
        QFETCH(int, status);
        QFETCH(QJsonObject, body);
        QFETCH(QString, failure);
        start("admin");
        // Gives the deletion a real row to act on: line "1" stands at row 0.
        run(c->getalleventpayment("57"));
        // An add with an empty amount is refused before it is sent, and the scripted answer would
        // never be reached.
        c->amount = "10";
        const QString path = op == "add" ? f.path("addeventpayment") : f.path("deleteevnetpayment");
        f.svc.on(path, FakeService::json(status, body));
        const bool done = op == "add" ? run(c->addeventpayment("57")) : run(c->deleteevnetpayment("1", 0, "57"));
        QCOMPARE(failures(), failure.isEmpty() ? QStringList{} : QStringList{failure});
        // Only 200 with a true status counts as saved. "delete 404" carries a true status and
        // still has to return false.
        const bool saved = status == 200 && body.value("status").toBool();
        QCOMPARE(done, saved);
        if (op == "delete") {
            QCOMPARE(f.svc.requests(path).first().form.value("userid"), QString("7"));
            if (saved)
                QCOMPARE(successes(), QStringList{"Deleted Successfully"});
        } else {
            QCOMPARE(c->amount(), QString("10"));  // a failed add keeps the form
        }
    }

    // Three lines have the rows 0 to 2, so -1 and 3 lie just outside at either end, and 2 is the
    // last valid row.
    void aStrayRowIndexRemovesNothing() {
        start("admin");
        run(c->getalleventpayment("57"));
        c->removeeventPay(-1);
        c->removeeventPay(3);
        QCOMPARE(c->eventPayments.size(), 3);
        c->removeeventPay(2);
        QCOMPARE(c->eventPayments.size(), 2);
    }

    void signInEndsOn401() {
        start("admin");
        f.svc.on(f.path("getalleventpayment"), FakeService::json(401, QJsonObject{}));
        run(c->getalleventpayment("57"));
        // The sign-in lives in the stored token, so an empty token shows that it ended; the result
        // of the load doesn't matter here.
        QVERIFY(storage().readText("authToken").isEmpty());
    }
};

#include "support/test_env.h"
// Supplies main(). The .moc file is included after it because the Q_OBJECT class is defined in
// this source file and not in a header.
ZESTIVA_TEST_MAIN(TestCustomerExpenses)
#include "tst_customer_expenses.moc"
