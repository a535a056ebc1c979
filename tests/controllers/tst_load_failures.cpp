// Forms whose values come from loads (the record, its pickers' lists, the settings row) when one
// of those loads fails after an earlier load succeeded: the failure is told, the form sends
// nothing until a load succeeds, and what an earlier load showed never goes out under the record
// asked for since. Also the record load's bookkeeping when loads overtake each other.

#include "controllers/masters/event_controller.h"
#include "controllers/masters/item_controller.h"
#include "controllers/package/package_controller.h"
#include "controllers/setting_controller.h"
#include "platform/global_loader.h"
#include "platform/notices.h"
#include "platform/record_load.h"
#include "platform/registry.h"
#include "support/signed_in.h"
#include "support/test_env.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

Q_DECLARE_METATYPE(zestiva::test::CannedAnswer)

namespace {

QJsonObject ok(const QJsonObject &more = {}) {
    QJsonObject o{{"status", true}};
    for (auto it = more.begin(); it != more.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

// The ways a load fails: no answer, the service's error, an answer that does not read.
void failures() {
    QTest::addColumn<CannedAnswer>("failure");
    QTest::newRow("dropped") << FakeService::dropped();
    QTest::newRow("500") << FakeService::json(500, {{"message", "down"}});
    QTest::newRow("not JSON") << FakeService::text(200, "<html>busy</html>", "text/html");
}

QJsonObject agency(int id, const QString &eng) { return {{"id", id}, {"name_eng", eng}}; }

QJsonObject settingsAnswer(const QJsonObject &row) { return ok({{"labour", QJsonArray{row}}}); }

}  // namespace

class TestLoadFailures : public QObject {
    Q_OBJECT

    SignedIn f;

    std::shared_ptr<ItemController> itemController() {
        f.svc.on(f.path("getcategorieswithitems"), FakeService::json(200, ok({{"category", QJsonArray{}}})));
        auto c = Registry::put<ItemController>();
        (void)QTest::qWaitFor(
            [&] { return f.svc.count(f.path("getcategorieswithitems")) == 1 && !loader().isLoading(); });
        return c;
    }

private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    // ---- the record load's bookkeeping ----

    // A, B, then C: C overtakes B, so B never finishes; when C ends without filling anything
    // the form is not left waiting for B.
    void anOvertakenLoadIsNeverWaitedFor() {
        RecordLoad record;
        record.finish(record.start("A"), true);
        const auto b = record.start("B");
        const auto c = record.start("C");
        record.abandon(c);
        QVERIFY(!record.finish(b, true));  // B's late answer changes nothing
        QCOMPARE(record.state(), RecordLoad::State::failed);
        for (const QString id : {"A", "B", "C"}) {
            NoticeCapture shown;
            QVERIFY(!record.mayWrite(id, "still loading", "failed"));
            QCOMPARE(shown.texts(Notices::Kind::notice), QStringList{"failed"});
        }
        // Without a load under way, a load that fills nothing leaves the record held before.
        const auto d = record.start("D");
        record.abandon(d);
        QCOMPARE(record.state(), RecordLoad::State::failed);
        record.finish(record.start("A"), true);
        record.abandon(record.start("E"));
        QVERIFY(record.holds("A"));
    }

    // ---- settings ----

    // Another device changed the defaults since the first load; the second load fails: the
    // page says so beside SUBMIT and SUBMIT writes nothing back.
    void aFailedSettingsLoadSendsNothing_data() { failures(); }
    void aFailedSettingsLoadSendsNothing() {
        QFETCH(CannedAnswer, failure);
        f.svc.on(f.path("getallcaterersettings"), FakeService::json(200, settingsAnswer({{"waiter", 12}})));
        f.svc.on(f.path("getalllabour"), FakeService::json(200, {{"labour", QJsonArray{agency(12, "Shiv")}}}));
        f.svc.on(f.path("updatecaterersettings"), FakeService::json(200, ok()));
        settingcontroller c;
        QCoro::waitFor(c.getallcaterersettings());
        QVERIFY(c.isLoaded());
        QVERIFY(!c.loadFailed());

        f.svc.on(f.path("getallcaterersettings"), failure);
        QCoro::waitFor(c.getallcaterersettings());
        QVERIFY(!c.isLoaded());
        QVERIFY(c.loadFailed());
        QCoro::waitFor(c.updatecaterersettings());
        QCOMPARE(f.svc.count(f.path("updatecaterersettings")), 0);
        QVERIFY(f.notices().texts(Notices::Kind::failure).contains(QString::fromLatin1(kSettingsNotLoaded)));

        // A load that succeeds again lets SUBMIT send what it loaded.
        f.svc.on(f.path("getallcaterersettings"), FakeService::json(200, settingsAnswer({{"waiter", 12}})));
        QCoro::waitFor(c.getallcaterersettings());
        QVERIFY(!c.loadFailed());
        QCoro::waitFor(c.updatecaterersettings());
        QCOMPARE(f.svc.count(f.path("updatecaterersettings")), 1);
    }

    // The second load reads the changed row but not the agency list: each kind goes as this
    // load stored it, never as the first load's agency.
    void anUnreadAgencyListNeverSendsTheEarlierAgencies_data() { failures(); }
    void anUnreadAgencyListNeverSendsTheEarlierAgencies() {
        QFETCH(CannedAnswer, failure);
        f.svc.on(f.path("getallcaterersettings"),
                 FakeService::json(200, settingsAnswer({{"waiter", 12}, {"kitchen", 31}})));
        f.svc.on(
            f.path("getalllabour"),
            FakeService::json(200, {{"labour", QJsonArray{agency(12, "Shiv"), agency(31, "Om"), agency(40, "Jay")}}}));
        f.svc.on(f.path("updatecaterersettings"), FakeService::json(200, ok()));
        settingcontroller c;
        QCoro::waitFor(c.getallcaterersettings());
        QCOMPARE(c.waiterText(), QString("Shiv"));

        // Elsewhere: waiter now 40, kitchen none.
        f.svc.on(f.path("getallcaterersettings"), FakeService::json(200, settingsAnswer({{"waiter", 40}})));
        f.svc.on(f.path("getalllabour"), failure);
        QCoro::waitFor(c.getallcaterersettings());
        QVERIFY(c.waiterText().isEmpty());  // the earlier load's name is gone
        QCoro::waitFor(c.updatecaterersettings());
        const QJsonObject sent = f.svc.requests(f.path("updatecaterersettings")).last().json;
        QCOMPARE(sent.value("waiter").toString(), QString("40"));
        QCOMPARE(sent.value("kitchen").toString(), QString());
    }

    // ---- items ----

    // Item 40 (cook 4, category 9) loaded; then item 41 (cook 3, category 8) while one of its
    // loads fails: the failure is told, and no update goes out with 40's cook or category.
    void aFailedItemLoadSendsNothing_data() {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<bool>("stillHolds40");  // nothing of 41 filled: the form still holds 40
        QTest::newRow("item") << "getsingleitem" << true;
        QTest::newRow("cook list") << "getallcook" << false;
        QTest::newRow("category list") << "getallcategory" << false;
    }
    void aFailedItemLoadSendsNothing() {
        QFETCH(QString, failing);
        QFETCH(bool, stillHolds40);
        auto c = itemController();
        const QJsonArray cooks{agency(3, "Ramesh"), agency(4, "Annapurna")};
        const QJsonArray categories{QJsonObject{{"id", 8}, {"cat_eng", "Sweets"}},
                                    QJsonObject{{"id", 9}, {"cat_eng", "Farsan"}}};
        f.svc.on(f.path("getallcook"), FakeService::json(200, ok({{"cook", cooks}})));
        f.svc.on(f.path("getallcategory"), FakeService::json(200, QJsonObject{{"category", categories}}));
        f.svc.on(f.path("updateitem"), FakeService::json(200, ok()));
        const QJsonObject item40{{"id", 40}, {"name_eng", "Jalebi"}, {"cook", 4}};
        const QJsonObject item41{{"id", 41}, {"name_eng", "Gulab Jamun"}, {"cook", 3}};
        f.svc.on(f.path("getsingleitem"), FakeService::json(200, QJsonObject{{"item", QJsonArray{item40}}}));
        QVERIFY(QCoro::waitFor(c->getsingleitem("40", "9")));
        QCOMPARE(c->selectedCook->value("id").toInt(), 4);

        f.svc.on(f.path("getsingleitem"), FakeService::json(200, QJsonObject{{"item", QJsonArray{item41}}}));
        f.svc.on(f.path(failing), FakeService::json(500, {{"message", "down"}}));
        QVERIFY(!QCoro::waitFor(c->getsingleitem("41", "8")));
        QVERIFY(f.notices().texts(Notices::Kind::failure).contains(QString::fromLatin1(kItemNotLoaded)));
        QVERIFY(!QCoro::waitFor(c->updateitem("41")));
        QCOMPARE(f.svc.count(f.path("updateitem")), 0);
        if (stillHolds40) {
            QCOMPARE(c->nameEngController(), QString("Jalebi"));
            QVERIFY(QCoro::waitFor(c->updateitem("40")));
            QCOMPARE(f.svc.requests(f.path("updateitem")).first().form.value("cook"), QString("4"));
        } else {
            // The form holds 41's text but not its pickers: nothing of 40 stays in them.
            QVERIFY(!QCoro::waitFor(c->updateitem("40")));
            QCOMPARE(f.svc.count(f.path("updateitem")), 0);
            QVERIFY(!c->selectedCook || c->selectedCook->value("id").toInt() != 4);
            QVERIFY(!c->selectedCategory || c->selectedCategory->value("id").toInt() != 9);
        }
    }

    // ---- recipe rows ----

    // Row 7 (Dairy, Curd, Kilogram) loaded; then row 8 while one of its loads fails: the row
    // is not loaded, and nothing of row 7 stays in the sheet's pickers.
    void aFailedRecipeRowLoadSendsNothing_data() {
        QTest::addColumn<QString>("failing");
        QTest::newRow("row") << "getsinglerecipe";
        QTest::newRow("grocery categories") << "getallgcategory";
        QTest::newRow("grocery items") << "getcategorieswithgitems";
        QTest::newRow("units") << "getallunit";
    }
    void aFailedRecipeRowLoadSendsNothing() {
        QFETCH(QString, failing);
        auto c = itemController();
        const auto row = [](int id, int cat, int item, int unit) {
            return ok({{"data", QJsonArray{QJsonObject{
                                    {"id", id}, {"cat_id", cat}, {"catitem", item}, {"qty", 2}, {"unit", unit}}}}});
        };
        f.svc.on(
            f.path("getallgcategory"),
            FakeService::json(200, ok({{"g_category", QJsonArray{QJsonObject{{"id", 2}, {"cat_eng", "Dairy"}},
                                                                 QJsonObject{{"id", 5}, {"cat_eng", "Spice"}}}}})));
        f.svc.on(
            f.path("getcategorieswithgitems"),
            FakeService::json(
                200,
                ok({{"category",
                     QJsonArray{
                         QJsonObject{{"id", 2}, {"items", QJsonArray{QJsonObject{{"id", 12}, {"name_eng", "Curd"}}}}},
                         QJsonObject{{"id", 5},
                                     {"items", QJsonArray{QJsonObject{{"id", 20}, {"name_eng", "Salt"}}}}}}}})));
        f.svc.on(f.path("getallunit"),
                 FakeService::json(200, ok({{"unit", QJsonArray{QJsonObject{{"id", 3}, {"unit_eng", "Kilogram"}},
                                                                QJsonObject{{"id", 6}, {"unit_eng", "Gram"}}}}})));
        f.svc.on(f.path("updaterecipe"), FakeService::json(200, ok()));
        f.svc.on(f.path("getsinglerecipe"), FakeService::json(200, row(7, 2, 12, 3)));
        QVERIFY(QCoro::waitFor(c->getsinglerecipe("7")));
        QCOMPARE(c->gitemController(), QString("Curd"));

        f.svc.on(f.path("getsinglerecipe"), FakeService::json(200, row(8, 5, 20, 6)));
        f.svc.on(f.path(failing), FakeService::json(500, {{"message", "down"}}));
        QVERIFY(!QCoro::waitFor(c->getsinglerecipe("8")));
        QVERIFY(c->recipeRecord.hasFailed("8"));
        QCOMPARE(QCoro::waitFor(c->updaterecipe("40")), ItemController::RecipeOutcome::failed);
        QCOMPARE(f.svc.count(f.path("updaterecipe")), 0);
        if (failing != QLatin1String("getsinglerecipe")) {
            QVERIFY(c->gitemController() != QLatin1String("Curd"));
            QVERIFY(c->gunitController() != QLatin1String("Kilogram"));
            QVERIFY(!c->selectedGitem || c->selectedGitem->value("id").toInt() != 12);
            QVERIFY(!c->selectedGunit || c->selectedGunit->value("id").toInt() != 3);
        }
    }

    // ---- packages and masters: a failed record load is told ----

    void aFailedPackageLoadIsTold_data() { failures(); }
    void aFailedPackageLoadIsTold() {
        QFETCH(CannedAnswer, failure);
        auto c = packageController();
        f.svc.on(f.path("getsinglepackage"), failure);
        f.svc.on(f.path("updatepackage"), FakeService::json(200, ok()));
        QCoro::waitFor(c->fetchSingalpackage("4"));
        QCOMPARE(f.notices().texts(Notices::Kind::notice), QStringList{QString::fromLatin1(kPackageNotLoaded)});
        QCoro::waitFor(c->updatePackage("4"));
        QCOMPARE(f.svc.count(f.path("updatepackage")), 0);
        QCOMPARE(f.notices().texts(Notices::Kind::notice).size(), 2);  // and SUBMIT says why
    }

    void aFailedMasterLoadIsTold_data() { failures(); }
    void aFailedMasterLoadIsTold() {
        QFETCH(CannedAnswer, failure);
        auto c = std::make_shared<EventController>();
        f.svc.on(f.path("getsingleevent"), failure);
        QVERIFY(!QCoro::waitFor(c->edit("1")));
        QVERIFY(f.notices().texts(Notices::Kind::failure).contains("The record could not be loaded. Please try again"));
    }
};

ZESTIVA_TEST_MAIN(TestLoadFailures)
#include "tst_load_failures.moc"
