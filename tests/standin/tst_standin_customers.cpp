// The stand-in's customers over real HTTP, as the customer pages ask for them: the list page by
// page (newest first, with the dates of each customer's first and last event), a search in the
// three names, and a customer's add, load, change and delete, with the refusals that leave the
// records as they were.

#include "support/standin_session.h"

#include <QRegularExpression>
#include <QTest>

Q_DECLARE_METATYPE(zestiva::Fields)

using namespace zestiva;
using namespace zestiva::test;

namespace {

const QString kMonth = QStringLiteral("2025-03");

// The sample customers, newest first, as the list pages give them.
const QStringList kNewestFirst{
    "Zarna Nanavati", "Yogesh Prajapati", "Rina Makwana",  "Paresh Raval",  "Kinjal Oza",    "Hardik Jadeja",
    "Asha Solanki",   "Tushar Pandya",    "Meera Kapadia", "Sanjay Barot",  "Falguni Dave",  "Rakesh Rathod",
    "Pooja Thakkar",  "Manish Gandhi",    "Dipti Soni",    "Vipul Chauhan", "Komal Panchal", "Chirag Vyas",
    "Nisha Bhatt",    "Jignesh Trivedi",  "Bhavesh Modi",  "Hetal Parikh",  "Nilesh Joshi",  "Kiran Mehta",
    "Priya Desai",    "Amit Shah",        "Sita Sharma",   "Ramesh Patel"};

// The write body of the customer form, in the order the application sends it.
QJsonObject customerBody(const QString &userid, const QString &name, const QString &customerid = QString()) {
    QJsonObject body{{"userid", userid}};
    if (!customerid.isEmpty())
        body.insert("customerid", customerid);
    for (const auto &[key, value] :
         {std::pair{"name_eng", name}, std::pair{"name_hin", QStringLiteral("सुनील दोशी")},
          std::pair{"name_oth", QStringLiteral("સુનીલ દોશી")}, std::pair{"bride_name", QStringLiteral("Neha")},
          std::pair{"groom_name", QString()}, std::pair{"address", QStringLiteral("4, Ring Road")},
          std::pair{"city", QStringLiteral("Surat")}, std::pair{"altcontact", QString()},
          std::pair{"ref", QStringLiteral("Hotel Grand")}, std::pair{"contact", QStringLiteral("9811122233")}})
        body.insert(QLatin1String(key), value);
    return body;
}

}  // namespace

class TestStandinCustomers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void listIsPagedNewestFirst_data();
    void listIsPagedNewestFirst();
    void rowsCarryNamesAndEventDates();
    void customerGoesThroughItsLife();
    void refusalsChangeNothing_data();
    void refusalsChangeNothing();

private:
    QString customerId(const QString &name) const;

    StandinSession m_s;
};

void TestStandinCustomers::initTestCase() { QVERIFY(m_s.start({"--seed-month", kMonth})); }

QString TestStandinCustomers::customerId(const QString &name) const {
    return idText(rowWith(m_s.list(m_s.form("getallcustomer", {{"search", name}}), "customer"), "name_eng", name));
}

void TestStandinCustomers::listIsPagedNewestFirst_data() {
    QTest::addColumn<Fields>("body");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("totalPages");
    QTest::newRow("first page") << Fields{{"page", "1"}} << kNewestFirst.mid(0, 10) << 3;
    QTest::newRow("second page") << Fields{{"page", "2"}} << kNewestFirst.mid(10, 10) << 3;
    QTest::newRow("last page") << Fields{{"page", "3"}} << kNewestFirst.mid(20) << 3;
    QTest::newRow("past the last page") << Fields{{"page", "4"}} << QStringList() << 3;
    QTest::newRow("no page: the first") << Fields{} << kNewestFirst.mid(0, 10) << 3;
    QTest::newRow("search in English, any case")
        << Fields{{"page", "1"}, {"search", "PATEL"}} << QStringList{"Ramesh Patel"} << 1;
    QTest::newRow("search in Hindi") << Fields{{"search", "शाह"}} << QStringList{"Amit Shah"} << 1;
    QTest::newRow("search in Gujarati") << Fields{{"search", "મહેતા"}} << QStringList{"Kiran Mehta"} << 1;
    QTest::newRow("search of many, second page")
        << Fields{{"search", "a"}, {"page", "2"}}
        << QStringList{"Falguni Dave",  "Rakesh Rathod", "Pooja Thakkar", "Manish Gandhi", "Vipul Chauhan",
                       "Komal Panchal", "Chirag Vyas",   "Nisha Bhatt",   "Bhavesh Modi",  "Hetal Parikh"}
        << 3;
    QTest::newRow("search of none") << Fields{{"search", "Xavier"}} << QStringList() << 1;
}

void TestStandinCustomers::listIsPagedNewestFirst() {
    QFETCH(Fields, body);
    QFETCH(QStringList, names);
    QFETCH(int, totalPages);
    // As the customer list asks: form fields with the bearer header.
    const PlainResponse r = m_s.form("getallcustomer", body);
    QCOMPARE(r.statusCode, 200);
    QCOMPARE(r.json().value("status"), QJsonValue(true));
    QCOMPARE(column(r.json().value("customer").toArray(), "name_eng"), names);
    QCOMPARE(r.json().value("total_pages"), QJsonValue(totalPages));
}

void TestStandinCustomers::rowsCarryNamesAndEventDates() {
    QJsonArray all;
    for (int page = 1; page <= 3; ++page)
        for (const QJsonValue &row :
             m_s.list(m_s.form("getallcustomer", {{"page", QString::number(page)}}), "customer"))
            all.append(row);
    QCOMPARE(all.size(), kNewestFirst.size());
    for (const QJsonValue &v : all) {
        const QJsonObject row = v.toObject();
        QVERIFY(row.value("id").isDouble());
        QVERIFY(row.value("name_hin").toString().contains(QRegularExpression("[\\x{0900}-\\x{097F}]")));
        QVERIFY(row.value("name_oth").toString().contains(QRegularExpression("[\\x{0A80}-\\x{0AFF}]")));
        QVERIFY(!row.value("contact").toString().isEmpty());
    }
    // The first and last event dates, or none for a customer without events.
    const QJsonObject ramesh = rowWith(all, "name_eng", "Ramesh Patel");
    QCOMPARE(ramesh.value("mindate").toString(), kMonth + "-02");
    QCOMPARE(ramesh.value("maxdate").toString(), kMonth + "-22");
    const QJsonObject zarna = rowWith(all, "name_eng", "Zarna Nanavati");
    QCOMPARE(zarna.value("mindate").toString(), kMonth + "-25");
    QCOMPARE(zarna.value("maxdate").toString(), kMonth + "-25");
    QVERIFY(rowWith(all, "name_eng", "Komal Panchal").value("mindate").isNull());
    // A wedding customer carries the couple.
    const QJsonObject single =
        m_s.list(m_s.json("getsinglecustomer", {{"customerid", idText(ramesh)}}), "customer")[0].toObject();
    QCOMPARE(single.value("bride_name").toString(), QStringLiteral("Riya Patel"));
    QCOMPARE(single.value("groom_name").toString(), QStringLiteral("Karan"));
}

void TestStandinCustomers::customerGoesThroughItsLife() {
    const PlainResponse added = m_s.json("addcustomer", customerBody(m_s.admin.idText(), "Sunil Doshi"));
    QCOMPARE(added.statusCode, 200);
    QCOMPARE(added.json().value("status"), QJsonValue(true));
    const QString id = QString::number(added.json().value("id").toInteger());

    // The newest customer opens the first page; the last page takes the one pushed off it.
    const PlainResponse first = m_s.form("getallcustomer", {{"page", "1"}});
    QCOMPARE(column(first.json().value("customer").toArray(), "name_eng"),
             QStringList{"Sunil Doshi"} + kNewestFirst.mid(0, 9));
    QCOMPARE(first.json().value("total_pages"), QJsonValue(3));
    QCOMPARE(m_s.list(m_s.form("getallcustomer", {{"page", "3"}}), "customer").size(), 9);

    // Loaded into the form as it was sent, with the audit names.
    QJsonObject customer = m_s.list(m_s.json("getsinglecustomer", {{"customerid", id}}), "customer")[0].toObject();
    QCOMPARE(customer.value("name_oth").toString(), QStringLiteral("સુનીલ દોશી"));
    QCOMPARE(customer.value("ref").toString(), QStringLiteral("Hotel Grand"));
    QCOMPARE(customer.value("groom_name").toString(), QString());
    QCOMPARE(customer.value("created_by_name").toString(), QStringLiteral("Demo Admin"));
    QVERIFY(customer.value("mindate").isNull());

    // Changed by an administrator, whose form alone has SUBMIT: every field is sent again. A
    // manager's same change is refused.
    QJsonObject change = customerBody(m_s.manager.idText(), "Sunil Doshi", id);
    change.insert("city", "Navsari");
    change.insert("groom_name", "Aakash");
    checkRefusal(m_s.json("updatecustomer", change, m_s.manager), 403);
    change.insert("userid", m_s.admin.idText());
    const PlainResponse updated = m_s.json("updatecustomer", change);
    QCOMPARE(updated.statusCode, 200);
    QCOMPARE(updated.json().value("status"), QJsonValue(true));
    customer = m_s.list(m_s.json("getsinglecustomer", {{"customerid", id}}), "customer")[0].toObject();
    QCOMPARE(customer.value("city").toString(), QStringLiteral("Navsari"));
    QCOMPARE(customer.value("groom_name").toString(), QStringLiteral("Aakash"));
    QCOMPARE(customer.value("updated_by_name").toString(), QStringLiteral("Demo Admin"));

    // Only an administrator deletes; afterwards the customer is gone from every answer.
    checkRefusal(m_s.json("deletecustomer", {{"userid", m_s.staff.idText()}, {"customerid", id}}, m_s.staff), 403);
    const PlainResponse deleted = m_s.json("deletecustomer", {{"userid", m_s.admin.idText()}, {"customerid", id}});
    QCOMPARE(deleted.statusCode, 200);
    QCOMPARE(deleted.json().value("status"), QJsonValue(true));
    QCOMPARE(column(m_s.list(m_s.form("getallcustomer", {{"page", "1"}}), "customer"), "name_eng"),
             kNewestFirst.mid(0, 10));
    checkRefusal(m_s.json("getsinglecustomer", {{"customerid", id}}), 404);
    checkRefusal(m_s.json("updatecustomer", change), 404);
    checkRefusal(m_s.json("deletecustomer", {{"customerid", id}}), 404);
    checkRefusal(m_s.json("getalleventlist", {{"customerid", id}}), 404);
}

void TestStandinCustomers::refusalsChangeNothing_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<QString>("who");
    QTest::addColumn<int>("status");
    const QString amit = customerId("Amit Shah");
    QJsonObject noName = customerBody("", "");
    noName.remove("name_eng");
    QJsonObject listName = customerBody("", "");
    listName.insert("name_eng", QJsonArray{"Sunil"});
    QTest::newRow("add without a name") << "addcustomer" << noName << "admin" << 422;
    QTest::newRow("add with blanks for a name") << "addcustomer" << customerBody("", "   ") << "admin" << 422;
    QTest::newRow("add with a name too long") << "addcustomer" << customerBody("", QString(151, 'x')) << "admin" << 422;
    QTest::newRow("add with a name as a list") << "addcustomer" << listName << "admin" << 422;
    QTest::newRow("add for another user") << "addcustomer" << customerBody("2", "Sunil") << "admin" << 403;
    QTest::newRow("update without an id") << "updatecustomer" << customerBody("", "Sunil") << "admin" << 422;
    QTest::newRow("update of no customer") << "updatecustomer" << customerBody("", "Sunil", "9999") << "admin" << 404;
    QTest::newRow("update with a word for an id")
        << "updatecustomer" << customerBody("", "Sunil", "amit") << "admin" << 422;
    QTest::newRow("update to a blank name") << "updatecustomer" << customerBody("", " ", amit) << "admin" << 422;
    QTest::newRow("single of no customer")
        << "getsinglecustomer" << QJsonObject{{"customerid", "9999"}} << "admin" << 404;
    QTest::newRow("single without an id") << "getsinglecustomer" << QJsonObject{} << "admin" << 422;
    QTest::newRow("delete by a manager") << "deletecustomer" << QJsonObject{{"customerid", amit}} << "manager" << 403;
    QTest::newRow("delete of no customer") << "deletecustomer" << QJsonObject{{"customerid", "9999"}} << "admin" << 404;
    QTest::newRow("page 0") << "getallcustomer" << QJsonObject{{"page", "0"}} << "admin" << 422;
    QTest::newRow("page in words") << "getallcustomer" << QJsonObject{{"page", "two"}} << "admin" << 422;
}

void TestStandinCustomers::refusalsChangeNothing() {
    QFETCH(QString, operation);
    QFETCH(QJsonObject, body);
    QFETCH(QString, who);
    QFETCH(int, status);
    const SignedIn &user = who == "manager" ? m_s.manager : m_s.admin;
    const QByteArray before = m_s.footprint();
    const QByteArray firstPage = m_s.form("getallcustomer", {{"page", "1"}}).body;
    checkRefusal(m_s.json(operation, body, user), status);
    QCOMPARE(m_s.footprint(), before);
    QCOMPARE(m_s.form("getallcustomer", {{"page", "1"}}).body, firstPage);
}

QTEST_GUILESS_MAIN(TestStandinCustomers)
#include "tst_standin_customers.moc"
