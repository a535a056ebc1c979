// The stand-in's estimates, payments and event expenses over real HTTP: the estimate's lines
// from the events and the extra lines with totals in paise, who may read and write what, and the
// refusals that change nothing.

#include "model/record.h"
#include "support/standin_session.h"

#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

// Runs against one server session that initTestCase starts and the tests share, so records left by
// one test would be seen by the next. The tests look up a customer of the sample data by name,
// send operations as a chosen user and read the records back. Sums are compared as whole paise and
// as differences from a value read beforehand, not as fixed totals. The tests that add an estimate
// line, a payment or an expense delete it again at their end, and the refusals compare the
// session's footprint before and after the request.
class TestStandinEstimates : public QObject {
    Q_OBJECT

    StandinSession m_s;

    // Takes the id of the first search hit, so the name must be specific enough to put the wanted
    // customer first. No hit gives an empty string.
    QString customerId(const QString &name) const {
        const QJsonArray rows = m_s.list(m_s.form("getallcustomer", {{"search", name}}), "customer");
        return rows.isEmpty() ? QString() : QString::number(rows.first().toObject().value("id").toInteger());
    }
    // Returns only the body and does not check the status, so a refused request shows up later as
    // missing values.
    QJsonObject estimate(const QString &cusid) const {
        return m_s.form("getsingleestimate", {{"cusid", cusid}, {"userid", m_s.admin.idText()}}).json();
    }
    // The value must be one that Amount::from accepts, because the result is dereferenced at once.
    // Whole paise keep the sums exact: 166.67 becomes 16667.
    static qint64 paise(const QJsonValue &v) { return Amount::from(v)->paise(); }
    // Builds a complete expense in which only the event, the amount and the user vary. The userid
    // field comes from who, so the caller has to sign the request in as the same user unless a
    // mismatch is wanted. The form can still be extended, as the update does by adding an id.
    MultipartForm expense(const QString &event, const QString &amount, const SignedIn &who) const {
        MultipartForm f;
        f.fields.add("eventid", event)
            .add("amount", amount)
            .add("payment_type", "")
            .add("tra_type", "0")
            .add("tra_details", "Flowers")
            .add("notes", "")
            .add("userid", who.idText())
            .add("paydate", "2025-03-07 14:05:09");
        return f;
    }

private slots:
    // When this check fails, Qt Test skips the test functions, so they may rely on a running
    // session.
    void initTestCase() { QVERIFY(m_s.start()); }

    // Follows one extra line through adding, changing and deleting, and checks the grand total
    // after each step against the total from before the line existed.
    void theEstimateAddsUpInPaise() {
        const QString cusid = customerId("Kiran Mehta");
        QVERIFY(!cusid.isEmpty());
        const qint64 before = paise(estimate(cusid).value("grand_total"));
        // Half of 333.33 is 166.665, which is 16666.5 paise. The expected 16667 therefore pins
        // down that the half paisa is rounded up, and that the grand total uses the rounded line.
        const auto added = m_s.form("addsingleestimate", {{"created_by", m_s.admin.idText()},
                                                          {"type", "extra"},
                                                          {"details", "Sweets"},
                                                          {"qty", "0.5"},
                                                          {"rate", "333.33"},
                                                          {"cdate", "2025-03-05 00:00:00.000"},
                                                          {"cusid", cusid}});
        QCOMPARE(added.statusCode, 200);
        const QJsonObject answer = estimate(cusid);
        const QJsonArray lines = answer.value("data").toArray();
        QCOMPARE(lines.size(), 3);  // two events and the extra line
        // The extra line is expected after the event lines, so last() finds it and first() further
        // down is an event's line.
        const QJsonObject extra = lines.last().toObject();
        QCOMPARE(extra.value("type").toString(), QString("extra"));
        // Compared as a JSON value, so the quantity has to come back as a number; the text "0.5"
        // would fail.
        QCOMPARE(extra.value("qty"), QJsonValue(0.5));
        QCOMPARE(paise(extra.value("total")), 16667);
        QCOMPARE(paise(answer.value("grand_total")), before + 16667);
        QCOMPARE(answer.value("customer").toObject().value("name_eng").toString(), QString("Kiran Mehta"));
        // A default QJsonValue is null, while a missing key reads as undefined. The key must
        // therefore be present and hold null.
        QCOMPARE(lines.first().toObject().value("deleted_at"), QJsonValue());

        // The extra line is changed and deleted; an event's line is not an extra line.
        const QString id = QString::number(extra.value("id").toInteger());
        QCOMPARE(m_s.form("updateestimate", {{"created_by", m_s.admin.idText()},
                                             {"type", "extra"},
                                             {"details", "Sweets"},
                                             {"qty", "2"},
                                             {"rate", "100"},
                                             {"cdate", "2025-03-05"},
                                             {"cusid", cusid},
                                             {"id", id}})
                     .statusCode,
                 200);
        // 2 x 100 is 200.00, or 20000 paise. It replaces the earlier 16667 instead of being added
        // to it.
        QCOMPARE(paise(estimate(cusid).value("grand_total")), before + 20000);
        // This id is taken from an event's line, which the delete operation must not find among
        // the extra lines.
        const QString eventLine = QString::number(lines.first().toObject().value("id").toInteger());
        checkRefusal(m_s.form("deleteestimate", {{"deleted_by", m_s.admin.idText()}, {"id", eventLine}}), 404);
        QCOMPARE(m_s.form("deleteestimate", {{"deleted_by", m_s.admin.idText()}, {"id", id}}).statusCode, 200);
        // Back at the starting total, which also shows that the refused delete took no event line
        // away.
        QCOMPARE(paise(estimate(cusid).value("grand_total")), before);
    }

    // The 403 rows vary the user and the 422 rows vary the amount, so each row has a single reason
    // to be refused.
    void refusals_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("status");
        QTest::newRow("staff reads no estimate") << "getsingleestimate"
                                                 << "staff"
                                                 << "" << 403;
        // The amount is a valid one, so only the manager's role can cause the refusal.
        QTest::newRow("manager records no payment") << "addpayment"
                                                    << "manager"
                                                    << "100" << 403;
        QTest::newRow("a payment of 0") << "addpayment"
                                        << "admin"
                                        << "0" << 422;
        // 1.005 rupees is 100.5 paise, which is no whole number of paise.
        QTest::newRow("a payment of three decimals") << "addpayment"
                                                     << "admin"
                                                     << "1.005" << 422;
        QTest::newRow("an empty payment") << "addpayment"
                                          << "admin"
                                          << "" << 422;
    }
    void refusals() {
        QFETCH(QString, op);
        QFETCH(QString, who);
        QFETCH(QString, amount);
        QFETCH(int, status);
        // Any text other than staff or manager selects the admin, so a misspelt user in the table
        // would run as admin.
        const SignedIn &user = who == "staff" ? m_s.staff : who == "manager" ? m_s.manager : m_s.admin;
        const QString cusid = customerId("Ramesh Patel");
        // Taken after the customer lookup and right before the request, so the comparison below
        // covers the refused operation alone.
        const QByteArray before = m_s.footprint();
        // Both operations get the same set of fields. The userid field and the sign-in name the
        // same user, so a mismatch between them cannot be the cause of the refusal.
        checkRefusal(m_s.form(op,
                              {{"userid", user.idText()},
                               {"cusid", cusid},
                               {"amount", amount},
                               {"paydate", "2025-03-05 00:00:00.000"},
                               {"details", ""}},
                              user),
                     status);
        QCOMPARE(m_s.footprint(), before);
    }

    void paymentsOfACustomer() {
        const QString cusid = customerId("Ramesh Patel");
        const int before = m_s.list(m_s.form("getallpayment", {{"cusid", cusid}}), "customerpayment").size();
        QVERIFY(before >= 2);  // the sample payments
        // The Gujarati details serve as a mark to find the new row by, and show that the text
        // survives the round trip.
        QCOMPARE(m_s.form("addpayment", {{"userid", m_s.admin.idText()},
                                         {"cusid", cusid},
                                         {"amount", "1500.50"},
                                         {"paydate", "2025-03-05 00:00:00.000"},
                                         {"details", "નકદ"}})
                     .statusCode,
                 200);
        const QJsonArray rows = m_s.list(m_s.form("getallpayment", {{"cusid", cusid}}), "customerpayment");
        QCOMPARE(rows.size(), before + 1);
        QJsonObject added;
        // Searches by the details instead of relying on the order of the list. Without a match the
        // object stays empty and the next comparison fails.
        for (const QJsonValue &r : rows)
            if (r.toObject().value("details").toString() == QString("નકદ"))
                added = r.toObject();
        // The amount must come back as text with both decimals; toString() on a JSON number would
        // give an empty string.
        QCOMPARE(added.value("amount").toString(), QString("1500.50"));
        const QString id = QString::number(added.value("id").toInteger());
        const QJsonArray one = m_s.list(m_s.form("getsinglepayment", {{"paymentid", id}}), "payment");
        QCOMPARE(one.first().toObject().value("created_by_name").toString().isEmpty(), false);
        QCOMPARE(m_s.form("deletepayment", {{"paymentid", id}, {"userid", m_s.admin.idText()}}).statusCode, 200);
        QCOMPARE(m_s.list(m_s.form("getallpayment", {{"cusid", cusid}}), "customerpayment").size(), before);
    }

    void expensesBelongToWhoRecordedThem() {
        const QString cusid = customerId("Nilesh Joshi");
        // The customer needs at least one event, and that event must start without expenses, since
        // exactly one row is expected after the add.
        const QString event =
            QString::number(m_s.list(m_s.json("getalleventlist", {{"customerid", cusid}}), "eventlist")
                                .first()
                                .toObject()
                                .value("id")
                                .toInteger());
        QCOMPARE(m_s.multipart("addeventpayment", expense(event, "450.50", m_s.staff), m_s.staff).statusCode, 200);
        const QJsonArray rows =
            m_s.list(m_s.multipart("getalleventpayment", MultipartForm{Fields{{"eventid", event}}, {}}), "data");
        QCOMPARE(rows.size(), 1);
        const QJsonObject line = rows.first().toObject();
        QCOMPARE(line.value("amount").toString(), QString("450.50"));
        QCOMPARE(line.value("user_id").toString(), m_s.staff.idText());  // every value a text
        QCOMPARE(line.value("tra_type").toString(), QString("0"));
        const QString id = line.value("id").toString();
        // Another user neither changes nor deletes it; its owner does.
        MultipartForm update = expense(event, "500", m_s.admin);
        update.fields.add("id", id);
        // The admin is both the signed-in user and the userid in the form, so the refusal is about
        // who owns the expense and not about a false userid.
        checkRefusal(m_s.multipart("updateeventpayment", update, m_s.admin), 403);
        MultipartForm remove{Fields{{"id", id}, {"userid", m_s.admin.idText()}}, {}};
        checkRefusal(m_s.multipart("deleteevnetpayment", remove, m_s.admin), 403);
        // Sent by the staff user, who was allowed to add an expense above, so only the amount of 0
        // is at fault.
        checkRefusal(m_s.multipart("addeventpayment", expense(event, "0", m_s.staff), m_s.staff), 422);
        MultipartForm own{Fields{{"id", id}, {"userid", m_s.staff.idText()}}, {}};
        QCOMPARE(m_s.multipart("deleteevnetpayment", own, m_s.staff).statusCode, 200);
        // An empty list shows that the owner's delete worked and also that the refused expense of
        // 0 left no row.
        QVERIFY(m_s.list(m_s.multipart("getalleventpayment", MultipartForm{Fields{{"eventid", event}}, {}}), "data")
                    .isEmpty());
    }
};

// Runs with a QCoreApplication, without a GUI. The moc include after it is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestStandinEstimates)
#include "tst_standin_estimates.moc"
