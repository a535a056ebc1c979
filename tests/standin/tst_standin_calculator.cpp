// The stand-in's cost data of one event over real HTTP: every dish of the event's menu with its
// prices, basis and the event's booked dish count, the enabled cost heads, one row of labour
// rates that follows the account's default agency of a kind, and the refusals (no token, no
// event).

#include "support/standin_session.h"

#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

class TestStandinCalculator : public QObject {
    Q_OBJECT

    StandinSession m_s;

private slots:
    void initTestCase() { QVERIFY(m_s.start({"--seed-month", "2025-03"})); }

    void costDataFollowsTheTables() {
        QString event;
        QJsonArray menu;
        for (int id = 1; id <= 80 && event.isEmpty(); ++id) {
            menu = m_s.list(m_s.form("getmenulist", {{"eventid", QString::number(id)}}), "menulist");
            if (!menu.isEmpty())
                event = QString::number(id);
        }
        QVERIFY(!event.isEmpty());
        QStringList dishes;
        for (const QJsonValue &c : menu)
            for (const QJsonValue &i : c.toObject().value("items").toArray())
                dishes << i.toObject().value("name_eng").toString();
        const QJsonObject header =
            m_s.json("getevent_menu_simple", {{"evtid", event}}).json().value("event").toObject();

        // The waiter's default agency decides the waiter's rate and names.
        const QJsonArray agencies = m_s.list(m_s.multipart("getalllabour", {}), "labour");
        QVERIFY(agencies.size() >= 2);
        const QJsonObject chosen = agencies.at(1).toObject();
        QCOMPARE(m_s.json("updatecaterersettings",
                          {{"userid", m_s.admin.idText()}, {"waiter", QString::number(chosen.value("id").toInteger())}})
                     .statusCode,
                 200);

        const auto r = m_s.json("getcostdata", {{"event_id", event}});
        QCOMPARE(r.statusCode, 200);
        const QJsonObject data = r.json();
        QStringList names;
        for (const QJsonValue &v : data.value("items").toArray()) {
            const QJsonObject item = v.toObject();
            names << item.value("name_eng").toString();
            QCOMPARE(item.value("booked_dish"), header.value("booked_dish"));
            QVERIFY(item.value("costby").isDouble() && item.value("price").isDouble());
        }
        QCOMPARE(names, dishes);
        const QJsonArray heads = data.value("cost_master").toArray();
        QVERIFY(!heads.isEmpty());
        for (const QJsonValue &v : heads) {
            QVERIFY(v.toObject().contains("cat_guj") && v.toObject().value("booked_dish") == QJsonValue(0));
            QVERIFY(v.toObject().value("cat_eng") != "Sound System");  // a disabled head
        }
        const QJsonArray labour = data.value("labour").toArray();
        QCOMPARE(labour.size(), 1);
        const QJsonObject rates = labour.first().toObject();
        QCOMPARE(rates.value("waiter_price").toDouble(), chosen.value("waiterprice").toDouble());
        QCOMPARE(rates.value("waiter_eng"), chosen.value("name_eng"));
        for (const char *kind : {"wiping", "mt", "kitchen", "loading"})
            QVERIFY(rates.value(QLatin1String(kind) + QStringLiteral("_price")).toDouble() > 0);
    }

    void refusals() {
        checkRefusal(m_s.json("getcostdata", {{"event_id", "999999"}}), 404);
        checkRefusal(m_s.json("getcostdata", {}), 422);
        checkRefusal(postJson(m_s.process().api("getcostdata"), {{"event_id", "1"}}), 401);
    }
};

QTEST_GUILESS_MAIN(TestStandinCalculator)
#include "tst_standin_calculator.moc"
