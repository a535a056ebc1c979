// The shared item controller: its first load through the registry, the reset of its form and
// the load of the categories with their items.

#include "controllers/masters/item_controller.h"
#include "support/signed_in.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

// Pins how ItemController fills and resets itself, with a signed-in session and a fake service
// that start before each test and stop after it. The first test registers the controller through
// Registry::put, which triggers the category load; the others build it directly and call the
// method they check. Results are read back from the controller's fields, the service's request
// count and the shown notices.
class TestItemController : public QObject {
    Q_OBJECT

    SignedIn f;

private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void theFirstRegistrationLoadsOnceAndClears() {
        f.svc.on(
            f.path("getcategorieswithitems"),
            FakeService::json(200, QJsonObject{{"status", true}, {"category", QJsonArray{QJsonObject{{"id", 1}}}}}));
        auto c = Registry::put<ItemController>();
        QTRY_COMPARE(c->categoriesWithItems.size(), 1);
        QCOMPARE(f.svc.count(f.path("getcategorieswithitems")), 1);
        // The switches start on, so 0 here shows that registering also ran the reset, which leaves
        // itemStatus at 1.
        QCOMPARE(c->withMaterial(), 0);
        QCOMPARE(c->itemStatus(), 1);
        QCOMPARE(c->defaultAdd(), 0);
        // A second put, even with an instance of its own, must not load again: the count stays at
        // 1.
        Registry::put<ItemController>(std::make_shared<ItemController>());
        QCOMPARE(f.svc.count(f.path("getcategorieswithitems")), 1);
    }

    void clearKeepsTheViewAndAuditTexts() {
        auto c = std::make_shared<ItemController>();
        QCOMPARE(c->withMaterial(), 1);  // a new one starts with its switches on
        c->nameEngController = "Jalebi";
        c->priceController = "120";
        c->imagePath = "/tmp/x.png";
        c->selectedCook = QJsonObject{{"id", 2}};
        c->costBy = 1;
        c->createdBy = "Asha";
        c->clear();
        QCOMPARE(c->nameEngController(), QString());
        // The price resets to "0", not to the empty text.
        QCOMPARE(c->priceController(), QString("0"));
        QCOMPARE(c->imagePath(), QString());
        QVERIFY(!c->selectedCook);
        QCOMPARE(c->costBy(), 1);
        QCOMPARE(c->createdBy(), QString("Asha"));
        QVERIFY(!c->isWithMaterial());
    }

    void fetchItemData_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("failed");  // the load failed (and says so where the list stands)
        QTest::newRow("status true without category empties") << 200 << QJsonObject{{"status", true}} << 0 << false;
        // A failed load keeps no category of the load before.
        QTest::newRow("status false") << 200 << QJsonObject{{"status", false}} << 0 << true;
        QTest::newRow("server error") << 500 << QJsonObject{} << 0 << true;
    }
    void fetchItemData() {
        QFETCH(int, status);
        QFETCH(QJsonObject, answer);
        QFETCH(int, size);
        QFETCH(bool, failed);
        auto c = std::make_shared<ItemController>();
        // Two categories are seeded so that the expected size of 0 proves they were removed, not
        // merely never loaded.
        c->categoriesWithItems.assignAll({QJsonObject{{"id", 1}}, QJsonObject{{"id", 2}}});
        f.svc.on(f.path("getcategorieswithitems"), FakeService::json(status, answer));
        QCoro::waitFor(c->fetchItemData());
        QCOMPARE(c->categoriesWithItems.size(), size);
        QCOMPARE(c->categoriesLoad.hasFailed(), failed);
        // A failure is recorded in categoriesLoad and raises no notice.
        QVERIFY(f.notices().shown().isEmpty());
    }
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(TestItemController)
#include "tst_item_controller.moc"
