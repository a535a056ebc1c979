// The menu-category and unit controllers against a scripted service: the list loads and what an
// odd answer leaves, the add and update bodies (English names standing in for empty ones, the
// photo part sent only for a new local file), the failure dialogs of the writes (a refused
// connection included), a failed load that leaves the form and its id alone, status changes and
// deletes that find their row by id, the reorder bodies and the refusal while a search filters,
// and the unit search by each language.

#include "support/write_memory.h"
#include "controllers/masters/category_controller.h"
#include "controllers/masters/unit_controller.h"
#include "support/scripted_desktop.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/store.h"
#include "services/api_service.h"
#include "services/request.h"
#include "support/signed_in.h"

#include <QCoroTask>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

QJsonObject cat(int id, const QString &eng, int enabled = 1) {
    return {{"id", id},
            {"cat_eng", eng},
            {"cat_hin", eng + " हि"},
            {"cat_oth", eng + " ગુ"},
            {"isdisable", enabled},
            {"cat_photo", "uploads/category/a.png"}};
}
QJsonObject unit(int id, const QString &eng, const QJsonValue &hin, const QString &oth, int enabled = 1) {
    return {{"id", id}, {"unit_eng", eng}, {"unit_hin", hin}, {"unit_oth", oth}, {"isdisable", enabled}};
}
QJsonObject ok() { return {{"status", true}}; }

}  // namespace

class TestCategoryUnitControllers : public QObject {
    Q_OBJECT

    SignedIn f;

    std::shared_ptr<CategoryController> loadedCategories() {
        f.svc.on(
            f.path("getallcategory"),
            FakeService::json(200, {{"status", false},
                                    {"category", QJsonArray{cat(1, "Sweets"), cat(2, "Snacks"), cat(3, "Soups")}}}));
        auto c = categoryController();
        // The first load of the controller.
        if (!QTest::qWaitFor([&c] { return c->categoryList.size() == 3; }))
            qWarning("the categories did not load");
        return c;
    }

private slots:
    void init() { f.start(); }
    void cleanup() {
        Registry::remove<CategoryController>();
        Registry::remove<UnitController>();
        f.stop();
    }

    void categoryListLoadKeepsRowsOnOddAnswers() {
        auto c = loadedCategories();
        QCOMPARE(c->categoryList.size(), 3);
        // No `category`: the rows stay; a text `status` makes the answer unreadable: the load
        // failed, and no row of the load before stays as if it were current.
        f.svc.on(f.path("getallcategory"), FakeService::json(200, {{"status", true}}));
        QCoro::waitFor(c->getallcategory());
        QCOMPARE(c->categoryList.size(), 3);
        QVERIFY(c->rowsLoad.isLoaded());
        f.svc.on(f.path("getallcategory"), FakeService::json(200, {{"status", "true"}, {"category", QJsonArray{}}}));
        QCoro::waitFor(c->getallcategory());
        QVERIFY(c->categoryList.isEmpty());
        QVERIFY(c->rowsLoad.hasFailed());
        QVERIFY(f.console().contains("getallcategory Exception"));
        f.svc.on(f.path("getallcategory"), FakeService::json(200, {{"category", QJsonArray{}}}));
        QCoro::waitFor(c->getallcategory());
        QVERIFY(c->categoryList.isEmpty());
        QVERIFY(c->allCategories.isEmpty());
    }

    void categoryAddAndUpdateBodies() {
        auto c = loadedCategories();
        QCOMPARE(c->categoryList.size(), 3);
        storage().write("userid", "5");
        f.svc.on(f.path("addcategory"), FakeService::json(200, ok()));
        f.svc.on(f.path("updatecategory"), FakeService::json(200, ok()));
        QTemporaryDir dir;
        const QString photo = dir.path() + "/cropped_image.png";
        QImage(32, 18, QImage::Format_RGB32).save(photo);
        c->catEng.set("Desserts");
        c->engDetails.set("Sweet things");
        c->setEnabled(false);
        c->photoPath = photo;
        QVERIFY(QCoro::waitFor(c->addCategory()));
        const RecordedRequest add = f.svc.requests(f.path("addcategory")).first();
        QCOMPARE(add.form.value("userid"), QString("5"));
        QCOMPARE(add.form.value("cat_hin"), QString("Desserts"));
        QCOMPARE(add.form.value("cat_oth"), QString("Desserts"));
        QCOMPARE(add.form.value("oth_details"), QString("Sweet things"));
        QCOMPARE(add.form.value("isdisable"), QString("0"));
        QCOMPARE(add.parts.last().name, QString("cat_photo"));
        QCOMPARE(add.parts.last().fileName, QString("cropped_image.png"));
        // A successful add empties the form and turns the switch on.
        QVERIFY(c->catEng().isEmpty());
        QVERIFY(c->photoPath().isEmpty());
        QCOMPARE(c->isdisable(), 1);

        // A stored photo (an address) is not sent again.
        c->catEng.set("Sweets");
        c->photoPath = "https://example.test/uploads/category/a.png";
        QVERIFY(QCoro::waitFor(c->updateCategory("1")));
        const RecordedRequest update = f.svc.requests(f.path("updatecategory")).first();
        QCOMPARE(update.form.value("categoryid"), QString("1"));
        for (const MultipartPart &p : update.parts)
            QVERIFY(p.name != "cat_photo");
        QCOMPARE(c->catEng(), QString("Sweets"));  // an update keeps the form

        // Without a stored user an add sends "null" and an update sends it empty.
        storage().write("userid", QJsonValue());
        c->catEng.set("Starters");
        c->photoPath = QString();
        QVERIFY(QCoro::waitFor(c->addCategory()));
        QCOMPARE(f.svc.requests(f.path("addcategory")).last().form.value("userid"), QString("null"));
        c->catEng.set("Starters");
        QVERIFY(QCoro::waitFor(c->updateCategory("1")));
        QCOMPARE(f.svc.requests(f.path("updatecategory")).last().form.value("userid"), QString(""));
    }

    void categoryWriteFailuresShowTheDialog_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<QString>("message");
        // A write whose connection drops once it was sent may have taken effect: the list is read
        // back. An add: it holds no new category of the typed name; an update: the row does not
        // hold the typed name; a delete: the row is still there. Not saved, whatever the
        // operation says of a failure.
        const QString notSaved = QString::fromUtf8(kNotSavedText);
        QTest::newRow("add dropped after sending") << "addcategory" << true << notSaved;
        QTest::newRow("update dropped after sending") << "updatecategory" << true << notSaved;
        QTest::newRow("update status false") << "updatecategory" << false << "Please try again";
        QTest::newRow("delete dropped after sending") << "deletecategory" << true << notSaved;
        QTest::newRow("delete status false") << "deletecategory" << false << "Please try again";
    }
    void categoryWriteFailuresShowTheDialog() {
        QFETCH(QString, operation);
        QFETCH(bool, dropped);
        QFETCH(QString, message);
        auto c = loadedCategories();
        QCOMPARE(c->categoryList.size(), 3);
        f.svc.on(f.path(operation), dropped ? FakeService::dropped() : FakeService::json(200, {{"status", false}}));
        c->catEng.set("Typed");
        c->catHin.set("टाइप");
        if (operation == "addcategory")
            QVERIFY(!QCoro::waitFor(c->addCategory()));
        else if (operation == "updatecategory")
            QVERIFY(!QCoro::waitFor(c->updateCategory("2")));
        else
            QCoro::waitFor(c->deleteCategory("2", 1));
        QCOMPARE(f.notices().texts(Notices::Kind::failure), QStringList{message});
        // Nothing typed is lost and no row goes.
        QCOMPARE(c->catEng(), QString("Typed"));
        QCOMPARE(c->catHin(), QString("टाइप"));
        QCOMPARE(c->categoryList.size(), 3);
    }

    void fetchFillsTheFormOrLeavesItAlone() {
        auto c = loadedCategories();
        QCOMPARE(c->categoryList.size(), 3);
        QJsonObject one = cat(2, "Snacks", 0);
        one.insert("created_at", "");
        one.insert("updated_at", "2026-03-04 10:11:12");
        one.insert("created_by_name", "Admin");
        f.svc.on(f.path("getsinglecategory"),
                 FakeService::json(200, {{"status", true}, {"category", QJsonArray{one}}}));
        QVERIFY(QCoro::waitFor(c->fetchSingalcategory("2")));
        QCOMPARE(c->catEng(), QString("Snacks"));
        QVERIFY(!c->isEnabled());
        QCOMPARE(c->isdisable(), 0);
        QCOMPARE(c->photoPath(), ApiService::imagebaseurl + "uploads/category/a.png");
        QCOMPARE(c->createdDate(), QDate::currentDate().toString("dd-MM-yyyy"));
        QCOMPARE(c->updatedDate(), QString("04-03-2026"));
        QCOMPARE(c->loadedId(), QString("2"));
        // A failed load of another record leaves the form on the record it holds.
        f.svc.on(f.path("getsinglecategory"), FakeService::dropped());
        QVERIFY(!QCoro::waitFor(c->fetchSingalcategory("3")));
        QCOMPARE(c->loadedId(), QString("2"));
        QCOMPARE(c->catEng(), QString("Snacks"));
    }

    void statusAndDeleteFindTheirRowById() {
        auto c = loadedCategories();
        QCOMPARE(c->categoryList.size(), 3);
        f.svc.on(f.path("updatecategorystatus"), FakeService::json(200, ok()));
        f.svc.on(f.path("deletecategory"), FakeService::json(200, ok()));
        // The index the row had is stale (the first row went meanwhile): the id decides.
        c->categoryList.removeAt(0);
        QCoro::waitFor(c->updatecategorystatus("3", false, 2));
        QCOMPARE(f.svc.requests(f.path("updatecategorystatus")).first().form.value("isdisable"), QString("0"));
        QCOMPARE(c->categoryList.at(1).value("isdisable").toString(), QString("0"));
        QCOMPARE(c->categoryList.at(1).value("cat_eng").toString(), QString("Soups"));
        QVERIFY(!c->categoryList.at(1).contains("cat_photo"));
        QCOMPARE(c->categoryList.at(0).value("isdisable").toInt(), 1);
        QCoro::waitFor(c->deleteCategory("3", 7));
        QCOMPARE(c->categoryList.size(), 1);
        QCOMPARE(c->categoryList.at(0).value("cat_eng").toString(), QString("Snacks"));
        QCOMPARE(f.notices().texts(Notices::Kind::success), QStringList{"Deleted Successfully"});
    }

    void reorderBodies_data() {
        QTest::addColumn<int>("oldIndex");
        QTest::addColumn<int>("newIndex");
        QTest::addColumn<QString>("sentNew");
        QTest::newRow("first to the end") << 0 << 3 << "2";
        QTest::newRow("first one down") << 0 << 2 << "1";
        QTest::newRow("last to the top") << 2 << 0 << "0";
    }
    void reorderBodies() {
        QFETCH(int, oldIndex);
        QFETCH(int, newIndex);
        QFETCH(QString, sentNew);
        auto c = loadedCategories();
        QCOMPARE(c->categoryList.size(), 3);
        f.svc.on(f.path("reorder_category"), FakeService::json(200, ok()));
        const int loads = f.svc.count(f.path("getallcategory"));
        QCoro::waitFor(c->changePosition(newIndex, oldIndex));
        const QJsonObject body = f.svc.requests(f.path("reorder_category")).first().json;
        QCOMPARE(body.value("oldIndex").toString(), QString::number(oldIndex));
        QCOMPARE(body.value("newIndex").toString(), sentNew);
        QCOMPARE(f.svc.count(f.path("getallcategory")), loads + 1);
    }

    void reorderRefusedWhileSearching() {
        auto c = loadedCategories();
        QCOMPARE(c->categoryList.size(), 3);
        c->searchText.set("sn");
        c->search("sn");
        QCOMPARE(c->categoryList.size(), 1);
        QCoro::waitFor(c->changePosition(0, 1));
        QCOMPARE(f.svc.count(f.path("reorder_category")), 0);
        QCOMPARE(f.notices().texts(Notices::Kind::notice).size(), 1);
    }

    void pictureOverTheLimitIsRefused() {
        auto c = loadedCategories();
        QCOMPARE(c->categoryList.size(), 3);
        QTemporaryDir dir;
        auto desktop = std::make_unique<ScriptedDesktop>();
        ScriptedDesktop *scripted = desktop.get();
        Desktop::install(std::move(desktop));
        const QString big = dir.path() + "/big.png";
        QFile file(big);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(1048577, 'x'));
        file.close();
        scripted->openAnswers << big;
        QCoro::waitFor(c->catImagemobilewindows());
        QCOMPARE(f.notices().texts(Notices::Kind::notice), QStringList{"Please select an image ≤ 1 MB"});
        QVERIFY(!c->isValidImage());
        QVERIFY(!c->isPicking());
        Desktop::install(nullptr);
    }

    void unitOperations() {
        f.svc.on(f.path("getallunit"),
                 FakeService::json(200, {{"status", true},
                                         {"unit", QJsonArray{unit(1, "Kilogram", "किलोग्राम", "કિલોગ્રામ"),
                                                             unit(2, "Gram", QJsonValue::Null, "ગ્રામ", 0)}}}));
        auto u = unitController();
        QTRY_COMPARE(u->unitList.size(), 2);
        storage().write("userid", "5");
        f.svc.on(f.path("addunit"), FakeService::json(200, ok()));
        u->nameEng.set("Box");
        QVERIFY(QCoro::waitFor(u->addunit()));
        const QJsonObject body = f.svc.requests(f.path("addunit")).first().json;
        QCOMPARE(body.value("unit_hin").toString(), QString("Box"));
        QCOMPARE(body.value("unit_oth").toString(), QString("Box"));
        QCOMPARE(body.value("isdisable").toString(), QString("1"));
        QVERIFY(u->nameEng().isEmpty());

        // A disabled unit loaded and saved unchanged goes as disabled.
        f.svc.on(f.path("getsingleunit"),
                 FakeService::json(200, {{"unit", QJsonArray{unit(2, "Gram", QJsonValue::Null, "ગ્રામ", 0)}}}));
        QVERIFY(QCoro::waitFor(u->getsingleunit("2")));
        QVERIFY(!u->isEnabled());
        QVERIFY(u->nameHin().isEmpty());
        f.svc.on(f.path("updateunit"), FakeService::dropped());
        QVERIFY(!QCoro::waitFor(u->updateunit("2")));
        // The list read back still shows the unit without its Hindi name the update sends: not
        // saved, and sending it again asks nothing.
        QCOMPARE(f.notices().texts(Notices::Kind::failure), QStringList{QString::fromUtf8(kNotSavedText)});
        QCOMPARE(u->nameEng(), QString("Gram"));
        QVERIFY(!asksBeforeSendingAgain("updateunit", f.svc.requests(f.path("updateunit")).last()));
        f.svc.on(f.path("updateunit"), FakeService::json(200, ok()));
        QVERIFY(QCoro::waitFor(u->updateunit("2")));
        QCOMPARE(f.svc.requests(f.path("updateunit")).last().json.value("isdisable").toString(), QString("0"));

        // A failed load of another unit keeps the form on the loaded one.
        f.svc.on(f.path("getsingleunit"), FakeService::json(200, {{"unit", QJsonArray{}}}));
        QVERIFY(!QCoro::waitFor(u->getsingleunit("1")));
        QCOMPARE(u->loadedId(), QString("2"));

        f.svc.on(f.path("updateunitstatus"), FakeService::json(200, ok()));
        QCoro::waitFor(u->updateunitstatus("1", 0, 0));
        QCOMPARE(u->allUnitList.at(0).value("isdisable").toString(), QString("0"));
        u->removeRow(9);
        QCOMPARE(u->unitList.size(), 2);
    }

    void deletingTheOpenRecordReturnsTheFormToAdding() {
        f.svc.on(f.path("getallunit"),
                 FakeService::json(200, {{"status", true},
                                         {"unit", QJsonArray{unit(1, "Kilogram", "किलोग्राम", "કિલોગ્રામ"),
                                                             unit(2, "Gram", "ग्राम", "ગ્રામ")}}}));
        auto u = unitController();
        QTRY_COMPARE(u->unitList.size(), 2);
        f.svc.on(f.path("getsingleunit"),
                 FakeService::json(200, {{"unit", QJsonArray{unit(2, "Gram", "ग्राम", "ગ્રામ")}}}));
        QVERIFY(QCoro::waitFor(u->getsingleunit("2")));
        QVERIFY(!u->isAddUnit());
        // Deleting another unit leaves the open one alone.
        f.svc.on(f.path("deleteunit"), FakeService::json(200, ok()));
        QVERIFY(QCoro::waitFor(u->deleteunit("1", 0)));
        QCOMPARE(u->loadedId(), QString("2"));
        QCOMPARE(u->nameEng(), QString("Gram"));
        // The open unit gone, the form can no longer update it: it is empty and adds.
        QVERIFY(QCoro::waitFor(u->deleteunit("2", 0)));
        QVERIFY(u->isAddUnit());
        QVERIFY(u->loadedId().isEmpty());
        QVERIFY(u->nameEng().isEmpty());
        QVERIFY(u->unitList.isEmpty());
        QCOMPARE(f.notices().texts(Notices::Kind::success),
                 (QStringList{"delete Successfully", "delete Successfully"}));
    }

    void unitSearchByEachLanguage_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("English in capitals") << "KILO" << QStringList{"1"};
        QTest::newRow("Hindi") << "ग्राम" << QStringList{"1", "3"};
        QTest::newRow("Gujarati") << "ગ્રામ" << QStringList{"1", "2"};
        QTest::newRow("null Hindi name found by English") << "gram" << QStringList{"1", "2"};
        QTest::newRow("blank not trimmed") << " " << QStringList{"3"};
        QTest::newRow("empty shows all") << "" << QStringList{"1", "2", "3"};
    }
    void unitSearchByEachLanguage() {
        QFETCH(QString, text);
        QFETCH(QStringList, ids);
        f.svc.on(f.path("getallunit"),
                 FakeService::json(200, {{"status", true},
                                         {"unit", QJsonArray{unit(1, "Kilogram", "किलोग्राम", "કિલોગ્રામ"),
                                                             unit(2, "Gram", QJsonValue::Null, "ગ્રામ"),
                                                             unit(3, "Pinch", "चुटकी ग्राम", "ચપટી")}}}));
        auto u = unitController();
        QTRY_COMPARE(u->allUnitList.size(), 3);
        u->search(text);
        QStringList got;
        for (const QJsonObject &o : u->unitList)
            got << QString::number(o.value("id").toInt());
        QCOMPARE(got, ids);
    }
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(TestCategoryUnitControllers)
#include "tst_category_unit_controllers.moc"
