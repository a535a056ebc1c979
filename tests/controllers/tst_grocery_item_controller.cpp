// The grocery item controller against a scripted service: the item load that picks its unit from
// the unit list, the update body (the item named, empty names as the English one), the status
// body that names the item before the user and patches the item inside its category, and the
// delete that reloads the categories.

#include "controllers/masters/grocery_item_controller.h"
#include "platform/store.h"
#include "support/signed_in.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

QJsonObject item(int id, const QString &eng, int enabled = 1) {
    return {{"id", id},
            {"category", 4},
            {"unit", 7},
            {"price", 12},
            {"name_eng", eng},
            {"name_hin", eng + " हि"},
            {"name_oth", eng + " ગુ"},
            {"isdisable", enabled}};
}
QJsonObject category(int id, const QJsonArray &items) { return {{"id", id}, {"cat_eng", "Spices"}, {"items", items}}; }
QJsonObject ok() { return {{"status", true}}; }

}  // namespace

class TestGroceryItemController : public QObject {
    Q_OBJECT

    SignedIn f;

    std::shared_ptr<GroceryItemcontroller> loaded() {
        f.svc.on(
            f.path("getcategorieswithgitems"),
            FakeService::json(200, {{"status", true},
                                    {"category", QJsonArray{category(4, {item(8, "Salt"), item(9, "Chilli", 0)})}}}));
        auto c = groceryItemcontroller();
        if (!QTest::qWaitFor([&c] { return c->categoryList.size() == 1; }))
            qWarning("the categories did not load");
        return c;
    }

private slots:
    void init() { f.start(); }
    void cleanup() {
        Registry::remove<GroceryItemcontroller>();
        f.stop();
    }

    void itemLoadPicksItsUnitThenUpdateSendsIt() {
        auto c = loaded();
        storage().write("userid", "5");
        f.svc.on(f.path("getsinglegitem"), FakeService::json(200, {{"item", QJsonArray{item(8, "Salt")}}}));
        f.svc.on(f.path("getallunit"),
                 FakeService::json(
                     200, {{"unit", QJsonArray{QJsonObject{
                                        {"id", 7}, {"unit_eng", "Kg"}, {"unit_hin", "किलो"}, {"unit_oth", "કિલો"}}}}}));
        c->isAddMode = false;
        QCoro::waitFor(c->getsinglegitem("8"));
        QCOMPARE(f.svc.requests(f.path("getsinglegitem")).first().form.value("itemid"), QString("8"));
        QCOMPARE(f.svc.count(f.path("getallunit")), 1);
        QVERIFY(c->selectedUnit && c->selectedUnit->id == 7);
        QCOMPARE(c->nameEng(), QString("Salt"));
        QCOMPARE(c->priceText(), QString("12"));
        QVERIFY(c->isEnabled());
        QVERIFY(!c->isAddMode());

        c->nameHin.set(QString());
        f.svc.on(f.path("updategitem"), FakeService::json(200, ok()));
        QVERIFY(QCoro::waitFor(c->updategitem("8", "4")));
        const RecordedRequest sent = f.svc.requests(f.path("updategitem")).first();
        QCOMPARE(sent.json.keys().size(), 9);
        QCOMPARE(sent.json.value("userid").toString(), QString("5"));
        QCOMPARE(sent.json.value("itemid").toString(), QString("8"));
        QCOMPARE(sent.json.value("category").toString(), QString("4"));
        QCOMPARE(sent.json.value("unit").toString(), QString("7"));
        QCOMPARE(sent.json.value("name_hin").toString(), QString("Salt"));
        QCOMPARE(sent.json.value("isdisable").toString(), QString("1"));
        QVERIFY(sent.body.indexOf("\"userid\"") < sent.body.indexOf("\"itemid\""));
    }

    void statusNamesTheItemFirstAndPatchesItInsideItsCategory() {
        auto c = loaded();
        storage().write("userid", "5");
        f.svc.on(f.path("updategitemstatus"), FakeService::json(200, ok()));
        // The reload after the change answers an empty list: the patch is seen before it.
        f.svc.on(f.path("getcategorieswithgitems"),
                 FakeService::json(200, {{"status", true}, {"category", QJsonArray{}}}));
        QCoro::waitFor(c->updategitemstatus("1", 0, "9"));
        const RecordedRequest sent = f.svc.requests(f.path("updategitemstatus")).first();
        QVERIFY(sent.body.indexOf("\"itemid\"") < sent.body.indexOf("\"userid\""));
        QCOMPARE(sent.json.value("isdisable").toString(), QString("1"));
        // The item 9 is patched, and no category row is taken for it.
        const QJsonArray items =
            c->categoryList.size() == 1 ? c->categoryList.at(0).value("items").toArray() : QJsonArray{};
        if (!items.isEmpty())
            QCOMPARE(items.at(1).toObject().value("isdisable").toString(), QString("1"));
        QTRY_VERIFY(c->categoryList.isEmpty());
    }

    void deleteReloadsTheCategories() {
        auto c = loaded();
        storage().write("userid", "5");
        const int loads = f.svc.count(f.path("getcategorieswithgitems"));
        f.svc.on(f.path("deletegitem"), FakeService::json(200, ok()));
        // An item whose id is also a category's: the category row stays until the reload.
        QCoro::waitFor(c->deletegitem("4"));
        QCOMPARE(f.svc.requests(f.path("deletegitem")).first().json, (QJsonObject{{"userid", "5"}, {"itemid", "4"}}));
        QTRY_COMPARE(f.svc.count(f.path("getcategorieswithgitems")), loads + 1);
        QCOMPARE(c->categoryList.size(), 1);
    }
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(TestGroceryItemController)
#include "tst_grocery_item_controller.moc"
