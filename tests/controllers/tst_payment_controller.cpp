// The customer payments against the fake service: the list per customer, the form, and the
// writes with their outcomes (an amount above 0, one write at a time, the form empty after an
// add).

#include "controllers/customer/payment_controller.h"
#include "platform/clock.h"
#include "platform/notices.h"
#include "platform/registry.h"
#include "platform/store.h"
#include "support/signed_in.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

// QTest moves column values through the meta-type system, so CannedAnswer is declared to it before
// the "second" column below and its QFETCH use the type.
Q_DECLARE_METATYPE(zestiva::test::CannedAnswer)

class TestPaymentController : public QObject {
    Q_OBJECT

    SignedIn f;
    std::shared_ptr<paymentController> c;

    // Runs the event loop until the task is done and returns its result. The task is taken by
    // value, so one that was started earlier can be moved in, as
    // aSecondTapWhileSavingAddsNothing() does.
    template <typename T>
    T run(QCoro::Task<T> task) {
        return QCoro::waitFor(std::move(task));
    }
    QStringList failures() const { return f.notices().texts(Notices::Kind::failure); }
    QStringList successes() const { return f.notices().texts(Notices::Kind::success); }
    QStringList notices() const { return f.notices().texts(Notices::Kind::notice); }

    // Payment 3 is row 0 and payment 4 is row 1; the delete tests rely on this order.
    static QJsonObject twoPayments() {
        return QJsonObject{
            {"status", true},
            {"customerpayment", QJsonArray{QJsonObject{{"id", 3}, {"cusid", 12}, {"amount", "5000.00"}},
                                           QJsonObject{{"id", 4}, {"cusid", 12}, {"amount", "250.50"}}}}};
    }

private slots:
    void init() {
        f.start();
        c = Registry::put<paymentController>();
        // A default for each test; a later on() for the same path takes its place.
        f.svc.on(f.path("getallpayment"), FakeService::json(200, twoPayments()));
    }
    void cleanup() {
        // Dropped first, so the fixture holds no controller while the session shuts down.
        c.reset();
        f.stop();
    }

    void theListBelongsToOneCustomer() {
        QVERIFY(run(c->getallpayment("12")));
        QCOMPARE(c->payments.size(), 2);
        QCOMPARE(f.svc.requests(f.path("getallpayment")).first().form.value("cusid"), QString("12"));
        QVERIFY(
            f.svc.requests(f.path("getallpayment")).first().header("Content-Type").startsWith("multipart/form-data"));
        // An answer without the list leaves it; a failure leaves it too.
        f.svc.on(f.path("getallpayment"), FakeService::json(200, QJsonObject{{"status", true}}));
        run(c->getallpayment("12"));
        QCOMPARE(c->payments.size(), 2);
        // The form in update mode for customer 12's payment, then customer 13 opens.
        c->isAdd = false;
        c->paymentId = "3";
        c->amount = "5000";
        // The answer is a 500 with no list in it, so the emptied list and the reset form checked
        // below must come from the change of customer, not from the answer.
        f.svc.on(f.path("getallpayment"), FakeService::json(500, QJsonObject{}));
        QVERIFY(!run(c->getallpayment("13")));
        QVERIFY(c->payments.isEmpty());
        QVERIFY(c->isAdd());
        QCOMPARE(c->paymentId(), QString());
        QCOMPARE(c->amount(), QString());
        // The failed load is reported by the false result, without a message of the failure kind.
        QVERIFY(failures().isEmpty());
    }

    void singlePaymentFillsTheForm() {
        f.svc.on(f.path("getsinglepayment"),
                 FakeService::json(
                     200, QJsonObject{{"payment", QJsonArray{QJsonObject{{"amount", 250.5},
                                                                         {"paydate", "2025-03-05 00:00:00"},
                                                                         {"details", "Cash"},
                                                                         {"created_by_name", "Asha Mehta"}}}}}));
        QVERIFY(run(c->getsinglepayment("4")));
        // The amount arrives as the number 250.5 and becomes the text "250.5", with no zero added
        // to make two decimals.
        QCOMPARE(c->amount(), QString("250.5"));
        QCOMPARE(c->payDate().date(), QDate(2025, 3, 5));
        QCOMPARE(c->createdBy(), QString("Asha Mehta"));
        QCOMPARE(f.svc.requests(f.path("getsinglepayment")).first().form.value("paymentid"), QString("4"));
        // An empty list leaves the form as it was.
        f.svc.on(f.path("getsinglepayment"), FakeService::json(200, QJsonObject{{"payment", QJsonArray{}}}));
        // Payment 4 is asked for again, so its details may stay; asking for a different id empties
        // the form, as the next test checks.
        QVERIFY(!run(c->getsinglepayment("4")));
        QCOMPARE(c->details(), QString("Cash"));
    }

    // A payment whose load did not fill the form is never updated: payment 4 loads, payment 5
    // does not; the form holds nothing of 4, and neither 5 nor 4 is sent until 5 loads.
    void aPaymentThatDidNotLoadIsNeverUpdated_data() {
        QTest::addColumn<CannedAnswer>("second");
        QTest::newRow("500") << FakeService::json(500, QJsonObject{});
        QTest::newRow("no payment") << FakeService::json(200, QJsonObject{{"payment", QJsonArray{}}});
        QTest::newRow("dropped") << FakeService::dropped();
    }
    void aPaymentThatDidNotLoadIsNeverUpdated() {
        QFETCH(CannedAnswer, second);
        const auto payment = FakeService::json(
            200, QJsonObject{{"payment", QJsonArray{QJsonObject{{"amount", 250.5}, {"details", "Cash"}}}}});
        f.svc.on(f.path("getsinglepayment"), payment);
        // An update would succeed if it were sent, so the false results below come from the
        // controller's own refusal.
        f.svc.on(f.path("updatepayment"), FakeService::json(200, QJsonObject{{"status", true}}));
        QVERIFY(run(c->getsinglepayment("4")));
        f.svc.on(f.path("getsinglepayment"), second);
        QVERIFY(!run(c->getsinglepayment("5")));
        QCOMPARE(c->amount(), QString());  // nothing of payment 4 under 5's id
        QCOMPARE(c->details(), QString());
        // A valid amount is typed in, so the amount check cannot be what stops the two updates.
        c->amount = "999";
        QVERIFY(!run(c->updatepayment("12", "5")));
        // Payment 4 did load earlier, but the attempt to load 5 ended its hold on the form, so its
        // id is refused as well.
        QVERIFY(!run(c->updatepayment("12", "4")));
        QCOMPARE(f.svc.count(f.path("updatepayment")), 0);
        QVERIFY(notices().contains("The payment could not be loaded. Please try again"));
        f.svc.on(f.path("getsinglepayment"), payment);
        QVERIFY(run(c->getsinglepayment("5")));
        QVERIFY(run(c->updatepayment("12", "5")));
        QCOMPARE(f.svc.requests(f.path("updatepayment")).first().form.value("paymentid"), QString("5"));
    }

    void writes_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("body");
        // Holds both the expected message and the expected outcome: empty text means that the
        // write must succeed.
        QTest::addColumn<QString>("failure");
        const QJsonObject ok{{"status", true}}, no{{"status", false}};
        for (const QString op : {"addpayment", "updatepayment", "deletepayment"}) {
            QTest::newRow(qPrintable(op + " saved")) << op << 200 << ok << QString();
            QTest::newRow(qPrintable(op + " refused")) << op << 200 << no << QString("Please try again");
            // The body says status true, so the HTTP code alone makes this a failure; the 201 row
            // shows that even another success code is refused.
            QTest::newRow(qPrintable(op + " 401")) << op << 401 << ok << QString("Some detail method wrong");
            QTest::newRow(qPrintable(op + " 201")) << op << 201 << ok << QString("Some detail method wrong");
        }
    }
    void writes() {
        QFETCH(QString, op);
        QFETCH(int, status);
        QFETCH(QJsonObject, body);
        QFETCH(QString, failure);
        // Loaded before the form is filled, because opening another customer empties the form. It
        // also gives the delete cases two payments to work on.
        run(c->getallpayment("12"));
        c->amount = "1500.50";
        c->details = "Cheque";
        c->payDate = QDateTime(QDate(2025, 3, 5), QTime(0, 0));
        // Without this, updatepayment would refuse to send, as it does after a failed load.
        c->record.finish(c->record.start("4"), true);  // the form holds payment 4, as after its load
        f.svc.on(f.path(op), FakeService::json(status, body));
        bool done = false;
        if (op == "addpayment")
            done = run(c->addpayment("12"));
        else if (op == "updatepayment")
            done = run(c->updatepayment("12", "4"));
        else
            done = run(c->deletepayment("4", 1));
        QCOMPARE(done, failure.isEmpty());
        QCOMPARE(failures(), failure.isEmpty() ? QStringList{} : QStringList{failure});
        const auto sent = f.svc.requests(f.path(op)).first().form;
        QCOMPARE(sent.value("userid"), QString("7"));
        if (op != "deletepayment") {
            QCOMPARE(sent.value("amount"), QString("1500.50"));
            QCOMPARE(sent.value("paydate"), QString("2025-03-05 00:00:00.000"));
            QCOMPARE(sent.value("cusid"), QString("12"));
            // Only a successful add empties the form: a second ADD can't record the payment twice.
            QCOMPARE(c->amount(), op == "addpayment" && failure.isEmpty() ? QString() : QString("1500.50"));
        } else {
            QCOMPARE(sent.value("paymentid"), QString("4"));
            // A saved delete takes one of the two rows, 2 - 1 = 1; a refused one leaves both.
            QCOMPARE(c->payments.size(), failure.isEmpty() ? 1 : 2);
        }
        // The store survives a 401 here: it is answered like any other status.
        QVERIFY(!storage().readText("authToken").isEmpty());
    }

    void anAmountAboveZeroIsNeeded_data() {
        QTest::addColumn<QString>("amount");
        QTest::newRow("empty") << "";
        QTest::newRow("zero") << "0";
        // "0.00" is neither empty nor equal to "0" as text, so the check has to go by the numeric
        // value.
        QTest::newRow("zero with decimals") << "0.00";
        QTest::newRow("words") << "abc";
    }
    void anAmountAboveZeroIsNeeded() {
        QFETCH(QString, amount);
        // Lets updatepayment get past its check for a loaded payment, so that the amount is what
        // stops it.
        c->record.finish(c->record.start("4"), true);
        c->amount = amount;
        QVERIFY(!run(c->addpayment("12")));
        QVERIFY(!run(c->updatepayment("12", "4")));
        QCOMPARE(f.svc.count(f.path("addpayment")) + f.svc.count(f.path("updatepayment")), 0);
        // One notice for each of the two calls. The outer parentheses keep the comma inside the
        // braces from splitting the macro's arguments.
        QCOMPARE(notices(), (QStringList{"Please Enter Amount", "Please Enter Amount"}));
    }

    void aSecondTapWhileSavingAddsNothing() {
        c->amount = "100";
        f.svc.on(f.path("addpayment"), FakeService::json(200, QJsonObject{{"status", true}}, 200));
        // A QCoro task starts running when it is called, so this add is already under way, though
        // not yet awaited, when the second one is made.
        auto first = c->addpayment("12");
        QVERIFY(!run(c->addpayment("12")));
        QVERIFY(run(std::move(first)));
        QCOMPARE(f.svc.count(f.path("addpayment")), 1);
        // And after it, the form is empty: a further tap asks for an amount.
        QVERIFY(!run(c->addpayment("12")));
        QCOMPARE(f.svc.count(f.path("addpayment")), 1);
    }

    void deleteFindsItsRowById() {
        run(c->getallpayment("12"));
        f.svc.on(f.path("deletepayment"), FakeService::json(200, QJsonObject{{"status", true}}));
        // The id and the index disagree: payment 3 is at row 0, while row 1 holds payment 4.
        // Removal by index would leave 3 in the list, and the check on the remaining id would
        // fail.
        QVERIFY(run(c->deletepayment("3", 1)));  // the row moved to 0 meanwhile
        QCOMPARE(c->payments.size(), 1);
        QCOMPARE(c->payments.at(0).id, QJsonValue(4));
        QCOMPARE(successes(), QStringList{"payment Deleted Successfully"});
    }
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(TestPaymentController)
#include "tst_payment_controller.moc"
