// One customer's record in the customer controller: what the single load writes into the form
// (audit dates by their stored text), that a failed load leaves no other customer's values,
// and each outcome of a customer's deletion.

#include "services/request.h"
#include "controllers/customer/customer_controller.h"
#include "platform/clock.h"
#include "platform/notices.h"
#include "support/signed_in.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

// Answers the controller's load and delete requests with canned replies, then compares the form
// fields, the two customer lists, the notices and the console. init starts the fake service and
// fixes the clock before it makes the notice capture and the controller, and cleanup lets them go
// in reverse order. The declaration here lets a canned reply be a column of test data, which
// deleteOutcomes relies on.
Q_DECLARE_METATYPE(zestiva::test::CannedAnswer)

class TestCustomerRecord : public QObject {
    Q_OBJECT

    SignedIn f;
    std::unique_ptr<NoticeCapture> notices;
    std::shared_ptr<CustomerController> c;

    // Keeps only the text of each captured notice, in the order shown.
    QStringList shown() const {
        QStringList out;
        for (const auto &n : notices->shown())
            out << n.second;
        return out;
    }

private slots:
    void init() {
        f.start();
        // This is the "today" behind the 14-03-2025 that auditDates expects wherever the stored
        // date can't be used.
        Clock::fixNow(QDateTime(QDate(2025, 3, 14), QTime(10, 30)));
        notices = std::make_unique<NoticeCapture>();
        // Made directly: none of the start-up loads runs.
        c = std::make_shared<CustomerController>();
    }
    void cleanup() {
        // The controller goes before the capture, so the capture still exists while the controller
        // is being destroyed.
        c.reset();
        notices.reset();
        Clock::fixNow(QDateTime());
        f.stop();
    }

    void auditDates_data() {
        // The column holds a QJsonValue, not a string, so that JSON null and the empty string stay
        // separate cases.
        QTest::addColumn<QJsonValue>("createdAt");
        QTest::addColumn<QString>("shown");
        QTest::newRow("date-time") << QJsonValue("2024-03-05 10:15:00") << "05-03-2024";
        QTest::newRow("iso date-time") << QJsonValue("2024-03-05T10:15:00.000Z") << "05-03-2024";
        QTest::newRow("date") << QJsonValue("2024-03-05") << "05-03-2024";
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "14-03-2025";
        QTest::newRow("empty") << QJsonValue("") << "14-03-2025";
        QTest::newRow("unreadable") << QJsonValue("yesterday") << "14-03-2025";
    }
    void auditDates() {
        QFETCH(QJsonValue, createdAt);
        // Inside this test the name hides the member function shown().
        QFETCH(QString, shown);
        QJsonObject row{{"id", 5},
                        {"name_eng", "Mehta"},
                        {"created_at", createdAt},
                        {"updated_at", "2024-04-01 09:00:00"},
                        {"deleted_by_name", QJsonValue::Null},
                        {"ref", "Rakesh"},
                        {"contact", 9825012345LL}};
        f.svc.on(f.path("getsinglecustomer"), FakeService::json(200, QJsonObject{{"customer", QJsonArray{row}}}));
        QVERIFY(QCoro::waitFor(c->fetchSingalCustomer("5")));
        QCOMPARE(c->createdDate(), shown);
        QCOMPARE(c->updatedDate(), QStringLiteral("01-04-2024"));  // read on its own
        QCOMPARE(c->deletedBy(), QString());
        QCOMPARE(c->reference(), QStringLiteral("Rakesh"));
        // The number is beyond the 32-bit range (largest value 2147483647) and must still arrive
        // digit for digit, neither cut off nor in exponent form.
        QCOMPARE(c->contact(), QStringLiteral("9825012345"));
        QCOMPARE(c->loadedCustomerId(), QStringLiteral("5"));
        QCOMPARE(f.svc.requests(f.path("getsinglecustomer")).first().json.value("customerid").toString(), "5");
    }

    void aFailedLoadLeavesNoOtherCustomer() {
        f.svc.on(f.path("getsinglecustomer"),
                 FakeService::json(
                     200, QJsonObject{{"customer",
                                       QJsonArray{QJsonObject{{"id", 5}, {"name_eng", "Mehta"}, {"city", "Surat"}}}}}));
        // Fills the form first; without these values the empty fields checked below would prove
        // nothing.
        QVERIFY(QCoro::waitFor(c->fetchSingalCustomer("5")));
        // Another customer: an empty answer and a failed one each leave the form empty.
        f.svc.on(f.path("getsinglecustomer"), FakeService::json(200, QJsonObject{{"customer", QJsonArray{}}}));
        // A 200 with an empty customer list counts as a failed load, and the loaded id is cleared
        // along with the fields.
        QVERIFY(!QCoro::waitFor(c->fetchSingalCustomer("6")));
        QCOMPARE(c->nameEng(), QString());
        QCOMPARE(c->city(), QString());
        QCOMPARE(c->loadedCustomerId(), QString());
        f.svc.on(f.path("getsinglecustomer"), FakeService::json(404, QJsonObject{}));
        QVERIFY(!QCoro::waitFor(c->fetchSingalCustomer("5")));
        QCOMPARE(c->nameEng(), QString());
        // One console line for two failed loads, and no notice for either.
        QCOMPARE(f.console().lines().filter("fetchSingalCustomer error").size(), 1);
        QVERIFY(shown().isEmpty());
    }

    void deleteOutcomes_data() {
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("rowsLeft");
        QTest::newRow("deleted") << FakeService::json(200, QJsonObject{{"status", true}}) << "Deleted Successfully"
                                 << 1;
        // Status 200 alone is not success: the answer's own status field decides, and a refusal
        // keeps both rows.
        QTest::newRow("refused") << FakeService::json(200, QJsonObject{{"status", false}}) << "Please try again" << 2;
        QTest::newRow("server error") << FakeService::json(404, QJsonObject{}) << "Some Problem" << 2;
        // Lost after it was sent: whether the customer went is unknown, and the user is told so.
        QTest::newRow("no answer") << FakeService::dropped() << QString::fromLatin1(kOutcomeUnknownNoListText) << 2;
    }
    void deleteOutcomes() {
        QFETCH(CannedAnswer, answer);
        QFETCH(QString, dialog);
        QFETCH(int, rowsLeft);
        const QList<CustomerRecord> rows{QJsonObject{{"id", 1}}, QJsonObject{{"id", 2}}};
        // Both lists get the same two rows, because a successful deletion has to remove the
        // customer from each of them.
        c->customerList.assignAll(rows);
        c->allCustomerList.assignAll(rows);
        f.svc.on(f.path("deletecustomer"), answer);
        // Id 2 sits at index 1, which are the two arguments. The call must return true only in the
        // "deleted" row, the one case with rowsLeft at 1.
        QCOMPARE(QCoro::waitFor(c->deleteCustomer("2", 1)), rowsLeft == 1);
        // value(0) gives an empty string if nothing was shown, so a missing notice fails the
        // comparison instead of reading past the end.
        QCOMPARE(shown().value(0), dialog);
        QCOMPARE(c->customerList.size(), rowsLeft);
        QCOMPARE(c->allCustomerList.size(), rowsLeft);
        // Shows that the right row went: had index 0 been removed, id 2 would be first.
        QCOMPARE(c->customerList.at(0).value("id").toInt(), 1);
    }
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(TestCustomerRecord)
#include "tst_customer_record.moc"
