// The labour rows of an event over real HTTP: a submitted list adds its new rows (id 0) and
// updates the others, and a list with a row that is not what the labour page sends is refused as
// a whole with its message: nothing is added, changed or turned into a new row.

#include "support/standin_session.h"

#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

// Saves lists of labour rows for one event and reads them back. initTestCase must run first,
// because it finds the event, customer and agency ids that row() puts into every row. Each test
// starts from such a valid row and changes only what it is about, then sends it through save().
// Accepted lists are checked by reading the event's rows again, refused ones by comparing the
// session's footprint from before and after.
class TestStandinEventLabour : public QObject {
    Q_OBJECT

    QJsonArray rowsOf(const QString &event) const {
        return m_s.list(m_s.json("getLabourData", {{"eventid", event}}), "labourdata");
    }

    // A row as the labour page sends it.
    QJsonObject row(const QString &id) const {
        // The values are texts, ids and quantities included. An id of "0" asks for a new row, any
        // other id for a change to that row.
        return {{"id", id},
                {"cusid", m_customer},
                {"eventid", m_event},
                {"evtdate", "2025-03-12 00:00:00.000"},
                {"time", "2025-03-12 18:30:00"},
                {"labourid", m_agency},
                {"labourtype", "waiter"},
                {"qty", "12"},
                {"pqty", "10"},
                {"datatype", "extra"}};
    }

    // Passes the rows on unchecked, so a test can send malformed ones. The user is given by the
    // sign-in alone; no userid is sent.
    PlainResponse save(const QJsonArray &rows, const SignedIn &who) const {
        return m_s.json("insertupdatelabour", {{"labourlist", rows}}, who);
    }

private slots:
    void initTestCase() {
        // The fixed month makes the sample data contain the event of 2025-03-12 that the next line
        // looks up.
        QVERIFY(m_s.start({"--seed-month", "2025-03"}));
        const QJsonObject event = m_s.list(m_s.json("geteventsbydate", {{"date", "2025-03-12"}}), "data")[0].toObject();
        m_event = idText(event);
        m_customer = idText(event, "customerid");
        m_agency = idText(m_s.list(m_s.json("getalllabour"), "labour")[0].toObject());
        // Stops here if an id is 0, so that later refusals cannot come from a base row that was
        // already wrong.
        QVERIFY(m_event != "0" && m_customer != "0" && m_agency != "0");
    }

    void newRowsAreAddedAndOthersUpdated() {
        const qsizetype before = rowsOf(m_event).size();
        // The manager adds the row and the admin changes it below, so an update is not tied to the
        // user who added the row.
        QCOMPARE(save({row("0")}, m_s.manager).statusCode, 200);
        QJsonArray rows = rowsOf(m_event);
        QCOMPARE(rows.size(), before + 1);
        const QJsonObject added = rows.last().toObject();
        // Only the date part is compared, since the row was sent with a time of midnight behind
        // it.
        QCOMPARE(added.value("evtdate").toString().left(10), QString("2025-03-12"));
        QCOMPARE(added.value("time").toString(), QString("2025-03-12 18:30:00"));
        // The same row again, by its id and with a number for an id: changed, not added.
        QJsonObject change = row(idText(added));
        change.insert("id", added.value("id").toInteger());
        change.insert("pqty", "11");
        change.insert("labourid", "");  // no agency chosen
        QCOMPARE(save({change}, m_s.admin).statusCode, 200);
        rows = rowsOf(m_event);
        QCOMPARE(rows.size(), before + 1);
        // Going through QVariant accepts the quantity as a number or as text, so 11 and "11" both
        // pass.
        QCOMPARE(rows.last().toObject().value("pqty").toVariant().toDouble(), 11.0);
        // The blank agency must come back as a JSON null. A missing key would be undefined and
        // fail.
        QVERIFY(rows.last().toObject().value("labourid").isNull());
    }

    // Each row names one key and the value to put there; the rest of the labour row stays valid,
    // so the refusal can be traced to that key.
    void rowsThatAreNotLabourRowsAreRefused_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");  // undefined: left out
        const QJsonValue absent(QJsonValue::Undefined);
        const QJsonValue null(QJsonValue::Null);
        // A lenient conversion would read the word as 0, and the row would be added as a new one.
        QTest::newRow("id a word") << "id" << QJsonValue("abc");
        // Cutting 1.5 down to 1 would change a row that was never meant.
        QTest::newRow("id a fraction") << "id" << QJsonValue(1.5);
        // A finite double, but far beyond what a 64-bit integer can hold. The next row sends it as
        // text, which takes a different way through JSON.
        QTest::newRow("id a huge number") << "id" << QJsonValue(1e308);
        QTest::newRow("id a huge number as text") << "id" << QJsonValue("1e308");
        QTest::newRow("id below 0") << "id" << QJsonValue(-1);
        QTest::newRow("agency a word") << "labourid" << QJsonValue("abc");
        QTest::newRow("agency a fraction") << "labourid" << QJsonValue(2.5);
        QTest::newRow("agency a list") << "labourid" << QJsonValue(QJsonArray{1});
        QTest::newRow("event a word") << "eventid" << QJsonValue("abc");
        // 100 * 1024 gives 102400 characters, so a text of the right type is refused for its
        // length.
        QTest::newRow("kind of 100 KB") << "labourtype" << QJsonValue(QString(100 * 1024, QLatin1Char('w')));
        QTest::newRow("kind left out") << "labourtype" << absent;
        // It has the shape of a date, but there is no month 13 and no day 45.
        QTest::newRow("date not a date") << "evtdate" << QJsonValue("2025-13-45");
        QTest::newRow("date written day first") << "evtdate" << QJsonValue("12/03/2025");
        QTest::newRow("date of 100 KB") << "evtdate" << QJsonValue(QString(100 * 1024, QLatin1Char('1')));
        QTest::newRow("date left out") << "evtdate" << absent;
        // Null is a separate case from the one above: here the key is present, there it is removed
        // from the row.
        QTest::newRow("date null") << "evtdate" << null;
        QTest::newRow("date a list") << "evtdate" << QJsonValue(QJsonArray{"2025-03-12"});
        QTest::newRow("date an object") << "evtdate" << QJsonValue(QJsonObject{{"d", "2025-03-12"}});
        QTest::newRow("date true") << "evtdate" << QJsonValue(true);
        QTest::newRow("time not a time") << "time" << QJsonValue("25:99:00");
        QTest::newRow("time a word") << "time" << QJsonValue("evening");
        QTest::newRow("time null") << "time" << null;
        QTest::newRow("time a list") << "time" << QJsonValue(QJsonArray{});
        QTest::newRow("time an object") << "time" << QJsonValue(QJsonObject{});
        QTest::newRow("time false") << "time" << QJsonValue(false);
        QTest::newRow("quantity a word") << "qty" << QJsonValue("twelve");
        QTest::newRow("quantity a huge number") << "qty" << QJsonValue(1e308);
        QTest::newRow("present below 0") << "pqty" << QJsonValue("-3");
    }

    // Applies one change from the table to a valid new row and sends it behind an untouched one.
    // If rows were stored as they are read, the good row would already be saved when the bad one
    // is met, and the footprint would differ.
    void rowsThatAreNotLabourRowsAreRefused() {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QJsonObject bad = row("0");
        if (value.isUndefined())
            bad.remove(key);
        else
            bad.insert(key, value);
        const QByteArray before = m_s.footprint();
        // A good row first: the list is refused whole.
        const PlainResponse r = save({row("0"), bad}, m_s.admin);
        checkRefusal(r, 422);
        QCOMPARE(m_s.footprint(), before);
    }

    // Sends null, a text that merely looks like a list, a list holding a number instead of a row,
    // and an object.
    void aListThatIsNoListIsRefused() {
        const QByteArray before = m_s.footprint();
        for (const QJsonValue &list :
             {QJsonValue(QJsonValue::Null), QJsonValue("[]"), QJsonValue(QJsonArray{1}), QJsonValue(QJsonObject{})})
            checkRefusal(m_s.json("insertupdatelabour", {{"labourlist", list}}), 422);
        // Here the field is missing altogether. The single footprint comparison below covers this
        // request and the four before it.
        checkRefusal(m_s.json("insertupdatelabour", {}), 422);
        QCOMPARE(m_s.footprint(), before);
    }

private:
    StandinSession m_s;
    // Filled by initTestCase and kept as text, the form in which row() sends them.
    QString m_event, m_customer, m_agency;
};

QTEST_GUILESS_MAIN(TestStandinEventLabour)
#include "tst_standin_event_labour.moc"
