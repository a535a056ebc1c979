// The stand-in's report operations over real HTTP, seeded in March 2025: the events of a range
// agree with the events the day lists answer, a menu confirmed through the service shows in the
// event report, the cook report holds only that cook's events and dishes, the labour summary sums
// one agency's staffing per event, and an item is either with a recipe or without one.

#include "support/standin_session.h"

#include <QSet>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

const QString kMonth = QStringLiteral("2025-03");

Fields range(const QString &from, const QString &to) {
    return {{"start_date", from + " 10:15:00"}, {"end_date", to + " 00:00:00"}};
}

}  // namespace

class TestStandinReports : public QObject {
    Q_OBJECT

    StandinSession m_s;

private slots:
    void initTestCase() { QVERIFY(m_s.start({"--seed-month", kMonth})); }

    void eventReportAgreesWithTheDayList() {
        const QJsonArray rows =
            m_s.form("eventreport", range("2025-03-12", "2025-03-12")).json().value("data").toArray();
        const QJsonArray day = m_s.json("geteventsbydate", {{"date", "2025-03-12"}}).json().value("data").toArray();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.size(), day.size());
        for (const QJsonValue &r : rows) {
            const QJsonObject o = r.toObject();
            QCOMPARE(o.value("event_date").toString(), QString("2025-03-12"));
            QVERIFY(!o.value("customer_name_eng").toString().isEmpty());
            QVERIFY(!o.value("customer_name_oth").toString().isEmpty());
            QVERIFY(o.value("menu_confirm").isDouble());
        }
        // Both ends count by day; the whole month holds every sample event.
        QCOMPARE(m_s.form("eventreport", range("2025-03-01", "2025-03-31")).json().value("data").toArray().size(), 19);
        QCOMPARE(m_s.form("eventreport", range("2025-04-01", "2025-04-30")).json().value("data").toArray().size(), 0);
        QCOMPARE(m_s.form("eventreport", {{"start_date", "31/03/2025"}, {"end_date", "2025-03-31"}}).statusCode, 422);

        // A menu confirmed through the service is confirmed in the report.
        const QJsonObject first = rows.first().toObject();
        const QString id = QString::number(first.value("eventid").toInteger());
        QCOMPARE(m_s.form("menuconfirmstatus", {{"eventid", id}, {"menu_confirm", "1"}}).statusCode, 200);
        const QJsonArray again =
            m_s.form("eventreport", range("2025-03-12", "2025-03-12")).json().value("data").toArray();
        QCOMPARE(again.first().toObject().value("menu_confirm").toInt(), 1);
    }

    void cookEventsHoldOnlyThatCooksDishes() {
        const QJsonArray cooks = m_s.multipart("getallcook", MultipartForm{}).json().value("cook").toArray();
        QVERIFY(!cooks.isEmpty());
        int withEvents = 0;
        for (const QJsonValue &c : cooks) {
            const QString cook = QString::number(c.toObject().value("id").toInteger());
            Fields body = range("2025-03-01", "2025-03-31");
            body.add("cook", cook);
            const QJsonArray events = m_s.form("cookEvents", body).json().value("data").toArray();
            withEvents += events.isEmpty() ? 0 : 1;
            for (const QJsonValue &e : events) {
                const QJsonArray dishes = e.toObject().value("menu_items").toArray();
                QVERIFY(!dishes.isEmpty());
                // Every dish is one this cook makes in that event's menu.
                const QJsonArray menu =
                    m_s.form("getmenulist", {{"eventid", QString::number(e.toObject().value("eventid").toInteger())}})
                        .json()
                        .value("menulist")
                        .toArray();
                int mine = 0;
                for (const QJsonValue &category : menu)
                    for (const QJsonValue &m : category.toObject().value("items").toArray())
                        mine += QString::number(m.toObject().value("cook").toInteger()) == cook ? 1 : 0;
                QCOMPARE(dishes.size(), mine);
            }
        }
        QVERIFY(withEvents > 0);
        Fields none = range("2025-03-01", "2025-03-31");
        none.add("cook", "");
        QVERIFY(m_s.form("cookEvents", none).json().value("data").toArray().isEmpty());
    }

    void labourSummarySumsPerEvent() {
        const QJsonArray agencies = m_s.form("getalllabour").json().value("labour").toArray();
        QCOMPARE(agencies.size(), 4);
        QCOMPARE(agencies.first().toObject().value("name_oth").toString(), QString::fromUtf8("શિવ શક્તિ મેનપાવર"));
        int rows = 0;
        for (const QJsonValue &a : agencies) {
            Fields body = range("2025-03-01", "2025-03-31");
            body.add("labourid", QString::number(a.toObject().value("id").toInteger()));
            for (const QJsonValue &r : m_s.form("getlaboursummary", body).json().value("data").toArray()) {
                const QJsonObject o = r.toObject();
                ++rows;
                QVERIFY(o.value("evtdate").toString().startsWith("2025-03-"));
                QVERIFY(QDateTime::fromString(o.value("time").toString(), "yyyy-MM-dd HH:mm:ss").isValid());
                QCOMPARE(o.value("Waiter_Qty").toInt(), 12);
                QCOMPARE(o.value("Waiter_PQty").toInt(), 11);
                QCOMPARE(o.value("Kitchen_Qty").toInt(), 4);
                QVERIFY(o.contains("Loading_PQty"));
            }
        }
        QCOMPARE(rows, 19);  // every sample event is staffed by one agency
    }

    void itemsWithoutARecipe() {
        // A new dish has no recipe yet.
        QCOMPARE(
            m_s.form("additem",
                     {{"category", "1"}, {"name_eng", "Plain Tea"}, {"name_hin", "सादी चाय"}, {"name_oth", "સાદી ચા"}})
                .statusCode,
            200);
        const QJsonArray with = m_s.form("getitemswithrecipe").json().value("data").toArray();
        const QJsonArray without = m_s.form("recepinotaddedreport").json().value("data").toArray();
        // An item is in one list or the other: the sample dishes with a sample recipe and the rest.
        QSet<qint64> ids;
        for (const QJsonValue &i : with) {
            ids.insert(i.toObject().value("id").toInteger());
            QVERIFY(!i.toObject().value("recipes").toArray().isEmpty());
        }
        for (const QJsonValue &i : without)
            QVERIFY(!ids.contains(i.toObject().value("id").toInteger()));
        QVERIFY(!with.isEmpty());
        QVERIFY(!without.isEmpty());
        QCOMPARE(without.last().toObject().value("name_eng").toString(), QStringLiteral("Plain Tea"));
        QVERIFY(without.first().toObject().contains("cat_oth"));
        QVERIFY(!without.first().toObject().value("name_oth").toString().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestStandinReports)
#include "tst_standin_reports.moc"
