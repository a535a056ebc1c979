// The labour rows and cook assignments of the customer controller against a scripted service:
// the labour body (bare clock times, missing values, decimals, the dialog's new row), the save's
// outcomes, the dialog's add and update, and cook names and the cook body kept per event.

#include "controllers/customer/customer_controller.h"
#include "platform/clock.h"
#include "platform/notices.h"
#include "support/signed_in.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

QJsonObject savedRow() {
    return {{"id", 5},
            {"cusid", "4"},
            {"eventid", "9"},
            {"evtdate", "2026-03-01"},
            {"time", "10:30:00"},
            {"labourid", 2},
            {"name_eng", "Om Sai"},
            {"labourtype", "waiter"},
            {"qty", 12},
            {"pqty", 11},
            {"datatype", "default"}};
}

QJsonObject menuWith(int itemId, const QString &cookEng) {
    const QJsonObject item{{"id", itemId},        {"itemid", itemId}, {"menuid", itemId * 10}, {"name_eng", "Dal"},
                           {"cook_eng", cookEng}, {"cook", 3},        {"withmaterial", 1}};
    return {{"status", true}, {"menulist", QJsonArray{QJsonObject{{"catid", 1}, {"items", QJsonArray{item}}}}}};
}

}  // namespace

class TestEventLabourCooks : public QObject {
    Q_OBJECT

    SignedIn f;
    std::shared_ptr<CustomerController> c;

private slots:
    void init() {
        f.start();
        f.svc.on(f.path("getalleventdata"), FakeService::json(200, {{"status", true}, {"data", QJsonArray{}}}));
        f.svc.on(f.path("getmenulist"), FakeService::json(200, {{"status", true}, {"menulist", QJsonArray{}}}));
        f.svc.on(f.path("getallitem"), FakeService::json(200, {{"status", true}}));
        c = Registry::put<CustomerController>();
    }
    void cleanup() {
        c.reset();
        f.stop();
    }

    // The body: a bare clock time gets today's date, a missing value is JSON null (never the
    // text "null"), a missing agency "", decimals kept, the dialog's row as id "0" and "extra".
    void labourBody() {
        f.svc.on(
            f.path("getLabourData"),
            FakeService::json(200, {{"status", true}, {"labourdata", QJsonArray{savedRow(), QJsonObject{{"id", 6}}}}}));
        QVERIFY(QCoro::waitFor(c->getLabourData("9")));
        QCOMPARE(c->labourlist.size(), 2);
        c->labourQty = "2.5";
        c->setSelected("kitchen");
        c->labourStartTime = QDateTime(QDate(2026, 1, 1), QTime(7, 45));
        QVERIFY(c->addLabourRow("4", "9"));
        f.svc.on(f.path("insertupdatelabour"), FakeService::json(200, {{"status", true}}));
        QVERIFY(QCoro::waitFor(c->insertupdatelabour("4", "9")));
        const QJsonArray rows = f.svc.requests(f.path("insertupdatelabour")).first().json.value("labourlist").toArray();
        QCOMPARE(rows.size(), 3);
        const QString today = Clock::today().toString("yyyy-MM-dd");
        const QJsonObject saved = rows[0].toObject();
        QCOMPARE(saved.value("time").toString(), today + " 10:30:00");
        QCOMPARE(saved.value("id").toString(), QString("5"));
        QCOMPARE(saved.value("qty").toString(), QString("12"));
        QCOMPARE(saved.value("labourid").toInt(), 2);
        const QJsonObject bare = rows[1].toObject();
        QVERIFY(bare.value("time").isNull());
        QVERIFY(bare.value("qty").isNull());
        QVERIFY(bare.value("labourtype").isNull());
        QCOMPARE(bare.value("labourid").toString(), QString(""));
        const QJsonObject added = rows[2].toObject();
        QCOMPARE(added.value("id").toString(), QString("0"));
        QCOMPARE(added.value("datatype").toString(), QString("extra"));
        QCOMPARE(added.value("labourid").toInt(), 0);
        QCOMPARE(added.value("labourtype").toString(), QString("kitchen"));  // the key, not its translation
        QCOMPARE(added.value("qty").toString(), QString("2.5"));
        QCOMPARE(added.value("time").toString(), today + " 07:45:00");
        QCOMPARE(added.value("cusid").toString(), QString("4"));
        // The reload that the save started refills the list.
        QTRY_COMPARE(c->labourlist.size(), 2);
        QVERIFY(f.notices().texts(Notices::Kind::success).contains("Added/Updated Successfully"));
    }

    void saveOutcomes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("failure");
        QTest::newRow("refused") << 200 << QJsonObject{{"status", false}} << "Please try again";
        QTest::newRow("server error") << 500 << QJsonObject{{"status", false}} << "Some detail method wrong";
    }
    void saveOutcomes() {
        QFETCH(int, status);
        QFETCH(QJsonObject, answer);
        QFETCH(QString, failure);
        f.svc.on(f.path("getLabourData"),
                 FakeService::json(200, {{"status", true}, {"labourdata", QJsonArray{savedRow()}}}));
        QVERIFY(QCoro::waitFor(c->getLabourData("9")));
        f.svc.on(f.path("insertupdatelabour"), FakeService::json(status, answer));
        QVERIFY(!QCoro::waitFor(c->insertupdatelabour("4", "9")));
        QCOMPARE(c->labourlist.size(), 1);  // the rows stay for another try
        QVERIFY2(f.notices().texts(Notices::Kind::failure).contains(failure),
                 qPrintable(f.notices().texts(Notices::Kind::failure).join("|")));
    }

    // ADD with nothing filled is refused; the dialog's reset leaves the event form alone; an update
    // that did not touch the start time keeps the row's time.
    void dialogRows() {
        c->nameEng = "Kiran";
        c->labourQty = "4";
        c->clearLabourForm();
        QCOMPARE(c->nameEng(), QString("Kiran"));
        QCOMPARE(c->labourQty(), QString());
        QVERIFY(!c->addLabourRow("4", "9"));
        QCOMPARE(c->labourlist.size(), 0);

        QJsonObject row = savedRow();
        row.insert("datatype", "extra");
        row.insert("time", "2026-03-01 18:15:00");
        c->labourlist.assignAll({custoLabourdata::fromJson(row)});
        c->labourQty = "7";
        c->updateLabourRow(0, "mt", false);
        QCOMPARE(c->labourlist.at(0).values.value("time").toString(), QString("2026-03-01 18:15:00"));
        QCOMPARE(c->labourlist.at(0).values.value("labourtype").toString(), QString("mt"));
        QCOMPARE(c->labourlist.at(0).values.value("qty").toString(), QString("7"));
        c->labourStartTime = QDateTime(QDate(2026, 1, 1), QTime(9, 5));
        c->updateLabourRow(0, "mt", true);
        QCOMPARE(c->labourlist.at(0).values.value("time").toString(),
                 Clock::today().toString("yyyy-MM-dd") + " 09:05:00");
    }

    // Another event's rows are gone the moment its page asks for its own.
    void rowsPerEvent() {
        f.svc.on(f.path("getLabourData"),
                 FakeService::json(200, {{"status", true}, {"labourdata", QJsonArray{savedRow()}}}));
        QVERIFY(QCoro::waitFor(c->getLabourData("9")));
        f.svc.on(f.path("getLabourData"), FakeService::json(200, {{"status", true}}, 300));
        auto load = c->getLabourData("10");
        QCOMPARE(c->labourlist.size(), 0);
        QVERIFY(QCoro::waitFor(std::move(load)));
        QCOMPARE(c->labourlist.size(), 0);
    }

    // A cook chosen for an item in one event never shows in another; the body sends the default
    // cook for an item without one, null items for a category without a list; 201 is a success.
    void cooksPerEvent() {
        f.svc.on(f.path("getmenulist"), FakeService::json(200, menuWith(3, "Raju")));
        QVERIFY(QCoro::waitFor(c->getmenulist("1")));
        TextController *first = c->getCookController(*c->menulist().first().items->first(), "en");
        QCOMPARE(first->value(), QString("Raju"));
        first->set("Chosen here");
        f.svc.on(f.path("getmenulist"), FakeService::json(200, menuWith(3, "Mohan")));
        QVERIFY(QCoro::waitFor(c->getmenulist("2")));
        QCOMPARE(c->getCookController(*c->menulist().first().items->first(), "en")->value(), QString("Mohan"));

        Menulist noItems;
        noItems.catid = 8;
        auto dish = std::make_shared<Items>();
        dish->itemid = 4;
        dish->menuid = 40;
        dish->default_cook = 7;
        dish->withmaterial = 0;
        Menulist withDish;
        withDish.catid = 2;
        withDish.items = QList<ItemsRef>{dish};
        c->menulist.assignAll({noItems, withDish});
        f.svc.on(f.path("updatecooklist"), FakeService::json(201, {{"status", true}}));
        QVERIFY(QCoro::waitFor(c->updatecooklist()));
        const QJsonArray sent = f.svc.requests(f.path("updatecooklist")).first().json.value("menulist").toArray();
        QVERIFY(sent[0].toObject().value("items").isNull());
        const QJsonObject item = sent[1].toObject().value("items").toArray().first().toObject();
        QCOMPARE(item.value("cook").toInt(), 7);
        QCOMPARE(item.value("menuid").toInt(), 40);
        QCOMPARE(item.value("withmaterial").toInt(), 0);
        QVERIFY(f.notices().texts(Notices::Kind::success).contains("cook updated successfully"));
    }
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(TestEventLabourCooks)
#include "tst_event_labour_cooks.moc"
