// The package controllers against the fake service: the settings read at construction, rows kept
// in the form before a package is saved and sent to the service after, each operation's bodies and
// outcomes, the category pickers' list, and the faults mended (the enabled state kept by an update,
// duplicates by category id, an unsaved row updated in place, deleted packages gone from every
// list).

#include "controllers/package/custompackage_controller.h"
#include "controllers/package/package_controller.h"
#include "platform/global_loader.h"
#include "platform/navigator.h"
#include "platform/store.h"
#include "controllers/route_names.h"
#include "pdf/pdf_tools.h"
#include "services/image_storage_service.h"
#include "support/signed_in.h"
#include "services/request.h"

#include <QCoroTask>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QJsonArray>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

// Drives the package controllers through their public calls and checks what they send and what
// they leave behind. A test gives FakeService canned answers by path, runs a controller coroutine
// to its end with QCoro::waitFor, then looks at the recorded requests, the form and lists, and the
// notices shown. The answers must be in place before the call that needs them. The SignedIn member
// is shared by the tests and is started and stopped around each one. Controllers built directly
// skip the start-up load, while those put in the Registry run it. The declaration here lets a
// CannedAnswer travel through the data tables as a column.
Q_DECLARE_METATYPE(zestiva::test::CannedAnswer)

namespace {

// True when the top-level keys of a JSON body come in this order (nested rows follow them).
bool keysInOrder(const QByteArray &raw, const QStringList &keys) {
    // Starts at -1, below any real position, so that a first key found at index 0 or later is
    // accepted. For {"a":1,"b":2} the keys are found at 1 and 7, which rise, so the order a, b
    // passes and b, a does not.
    qsizetype at = -1;
    for (const QString &key : keys) {
        // The pattern takes in both quotes and the colon, so a key is not mistaken for part of a
        // longer one: "name" does not match "name_eng". It expects compact JSON, with no space
        // before the colon. Only the first occurrence counts.
        const qsizetype i = raw.indexOf('"' + key.toUtf8() + "\":");
        // A missing key gives -1, which is never above `at`, so absence fails in the same way as a
        // wrong order. With a plain less-than, a missing first key would pass.
        if (i <= at)
            return false;
        at = i;
    }
    return true;
}

// Builds the body of a successful answer. The argument is a copy, so the caller's object stays as
// it was, and an existing "status" in it is replaced by true.
QJsonObject ok(QJsonObject extra = {}) {
    extra.insert("status", true);
    return extra;
}

// The package that most loading tests receive: id 4 with the saved rows 11 and 12, for categories
// 2 and 3. The types are mixed on purpose for the checks that follow: rate and isdisable are
// numbers, menuqty is text, and the two timestamps have different formats.
QJsonObject singleAnswer() {
    return ok({{"package", QJsonArray{QJsonObject{{"id", 4},
                                                  {"name_eng", "Gold Thali"},
                                                  {"name_hin", "गोल्ड थाली"},
                                                  {"name_oth", "ગોલ્ડ થાળી"},
                                                  {"rate", 450},
                                                  {"notes", "Per plate"},
                                                  {"isdisable", 0},
                                                  {"created_at", "2026-03-05 10:20:00"},
                                                  {"updated_at", "2026-04-01T08:00:00.000000Z"},
                                                  {"created_by_name", "Asha"},
                                                  {"updated_by_name", "Ravi"}}}},
               {"subpackage", QJsonArray{QJsonObject{{"id", 11},
                                                     {"menuid", 2},
                                                     {"menuqty", "2"},
                                                     {"cat_eng", "Starters"},
                                                     {"cat_hin", "स्टार्टर"},
                                                     {"cat_oth", "સ્ટાર્ટર"}},
                                         QJsonObject{{"id", 12},
                                                     {"menuid", 3},
                                                     {"menuqty", "1"},
                                                     {"cat_eng", "Sweets"},
                                                     {"cat_hin", "मिठाई"},
                                                     {"cat_oth", "મીઠાઈ"}}}}});
}

// Sets only the id and the English name; the other fields keep their defaults. The id is what the
// row tests depend on, since duplicates are decided by it.
categoryData category(qint64 id, const QString &eng) {
    categoryData c;
    c.id = id;
    c.cat_eng = eng;
    return c;
}

// A controller made without its start-up load.
std::shared_ptr<PackageController> bare() { return std::make_shared<PackageController>(); }

// The form holds the saved package `id`, as after its load.
void holding(PackageControllerBase &c, const QString &id) { c.record.finish(c.record.start(id), true); }

}  // namespace

// Qt Test runs each private slot as a test, apart from init, cleanup and the slots ending in
// _data. A _data slot fills the table for the test of the same name, which then runs once per row,
// with init and cleanup around each row.
class TestPackageController : public QObject {
    Q_OBJECT

    SignedIn f;

private slots:
    void init() {
        // Comes first, so that the service and the signed-in user exist before a test builds a
        // controller that reads the storage or sends a request.
        f.start();
        // The screens that the controllers open by name (named stand-ins; no real screens here).
        for (const QLatin1String name : {route::packageList, Navigator::signInRoute})
            Navigator::instance().registerRoute(name, [name](const QVariantMap &) {
                // A new widget is made at each opening. The factory runs after the loop has ended,
                // so it captures the route name by value; a reference to the loop variable would
                // dangle.
                auto *w = new QWidget;
                w->setObjectName(name);
                return w;
            });
        // Leaves one plain screen in place of whatever an earlier test opened, so that checks on
        // the route names and the top screen start from a known state.
        Navigator::instance().offAll(new QWidget);
        Registry::put<GlobalLoader>(std::make_shared<GlobalLoader>(), true);
    }
    // Qt Test calls this after a failed test too, so a failure does not leave the fixture running
    // into the next one.
    void cleanup() { f.stop(); }

    void settingsAreReadOnceWithDefaults_data() {
        QTest::addColumn<QJsonValue>("stored");
        // The expected values are in the order showcover, shownotes, coverline, notesline, the
        // same order in which the test builds its list.
        QTest::addColumn<QList<int>>("expected");
        // This row writes a JSON null under each key rather than leaving the key out, and expects
        // the four defaults.
        QTest::newRow("absent") << QJsonValue() << QList<int>{1, 1, 10, 5};
        QTest::newRow("empty text from sign-in") << QJsonValue("") << QList<int>{1, 1, 10, 5};
        // A stored 0 is a real setting. A fallback that treated 0 as missing would give 1, 1, 10,
        // 5 here. Empty text, on the other hand, does count as missing.
        QTest::newRow("numbers") << QJsonValue(0) << QList<int>{0, 0, 0, 0};
        QTest::newRow("digits as text") << QJsonValue("3") << QList<int>{3, 3, 3, 3};
    }
    void settingsAreReadOnceWithDefaults() {
        QFETCH(QJsonValue, stored);
        QFETCH(QList<int>, expected);
        // The settings have to be written before the controller is built, because it reads them in
        // construction and a later write would not reach it.
        for (const char *key : {"showcover", "shownotes", "coverline", "notesline"})
            storage().write(key, stored);
        auto c = bare();
        QCOMPARE((QList<int>{c->showcover, c->shownotes, c->coverline, c->notesline}), expected);
    }

    void registrationClearsAndLoadsTheList() {
        f.svc.on(f.path("getallpackage"),
                 FakeService::json(200, ok({{"package", QJsonArray{QJsonObject{{"id", 1}, {"name_eng", "A"}}}}})));
        // Putting the controller in the Registry starts its first load, which runs in the
        // background. That is why the list is polled on the next line and not compared at once,
        // and why the answer is set up beforehand.
        auto c = Registry::put<PackageController>();
        QTRY_COMPARE(c->packageList.size(), 1);
        // Two lists are kept: allPackages has everything the service sent, and packageList has
        // what the search lets through. With nothing searched for they have the same size.
        QCOMPARE(c->allPackages.size(), 1);
        QCOMPARE(c->menuQtyText(), QString());  // clear() empties the "0" it starts with
        QCOMPARE(f.svc.requests(f.path("getallpackage")).first().header("authorization"), QByteArray("Bearer tok-1"));
    }

    void addSendsTheLocalRowsWithTheNamesFallingBack() {
        auto c = bare();
        c->nameEngText = "Gold Thali";
        c->nameHinText = "";
        c->nameOthText = "   ";
        c->rateText = "450";
        c->notesText = "Per plate";
        // The row takes its menuid from selectedCategory and its shown name from the argument, so
        // the selection has to be set before each addRowmaterial call.
        c->selectedCategory = category(2, "Starters");
        QVERIFY(c->addRowmaterial("Starters", "2"));
        c->selectedCategory = category(3, "Sweets");
        // An empty quantity is accepted here and goes out as empty text, as the check on the
        // second row's menuqty shows.
        QVERIFY(c->addRowmaterial("Sweets", ""));
        f.svc.on(f.path("addpackage"), FakeService::json(200, ok()));
        f.svc.on(
            f.path("getallpackage"),
            FakeService::json(200, ok({{"package", QJsonArray{QJsonObject{{"id", 9}, {"name_eng", "Gold Thali"}}}}})));
        QCoro::waitFor(c->addPackage());

        const QJsonObject body = f.svc.requests(f.path("addpackage")).first().json;
        // Ids leave as text: the user id is "7" and not 7. QJsonValue compares the type as well,
        // so a number would fail this check.
        QCOMPARE(body.value("userid"), QJsonValue("7"));
        // The Hindi name was left empty, so the English one is sent in its place. Only a truly
        // empty field falls back; the three spaces in the next check do not.
        QCOMPARE(body.value("name_hin"), QJsonValue("Gold Thali"));
        QCOMPARE(body.value("name_oth"), QJsonValue("   "));  // spaces are sent as typed
        // Despite the name, 1 stands for an enabled package and 0 for a disabled one. A new
        // package therefore goes out with "1".
        QCOMPARE(body.value("isdisable"), QJsonValue("1"));
        const QJsonArray rows = body.value("subpackage").toArray();
        QCOMPARE(rows.size(), 2);
        // A row made in the form has no id from the service yet and is sent with the number 0,
        // while its menuid is text.
        QCOMPARE(rows[0].toObject().value("id"), QJsonValue(0));
        QCOMPARE(rows[0].toObject().value("menuid"), QJsonValue("2"));
        QCOMPARE(rows[1].toObject().value("menuqty"), QJsonValue(""));
        // The order has to be read from the raw bytes. QJsonObject keeps its keys sorted, so the
        // parsed body cannot show the order in which they were sent.
        const QByteArray raw = f.svc.requests(f.path("addpackage")).first().body;
        QVERIFY(raw.indexOf("\"userid\"") < raw.indexOf("\"name_eng\"") &&
                raw.indexOf("\"isdisable\"") < raw.indexOf("\"subpackage\""));
        QVERIFY(keysInOrder(
            raw, {"userid", "name_eng", "name_hin", "name_oth", "rate", "notes", "isdisable", "subpackage"}));
        // The order check would let an extra key through; the size closes that gap. The eight are
        // the seven package fields and the row array.
        QCOMPARE(body.size(), 8);

        // Success: the form is empty, the list reloaded, the narrow list in place of every screen.
        QVERIFY(c->subpackage.isEmpty());
        QCOMPARE(c->nameEngText(), QString());
        QCOMPARE(c->packageList.size(), 1);
        QCOMPARE(Navigator::instance().routeNames().first(), QStringLiteral("PackageList"));
        QCOMPARE(f.notices().texts(Notices::Kind::success), QStringList{"added Successfully"});
    }

    void aDuplicateIsTheSameCategoryIdWhateverItsName() {
        auto c = bare();
        // Three picks decide the rule: id 2, then id 2 under another text, then id 5 under the
        // first text. The second is refused and the third accepted. A comparison by name would get
        // both of them wrong.
        c->selectedCategory = category(2, "Starters");
        QVERIFY(c->addRowmaterial("Starters", "2"));
        // The same category picked under Hindi: another text, the same id.
        c->selectedCategory = category(2, "स्टार्टर");
        QVERIFY(!c->addRowmaterial("स्टार्टर", "1"));
        // The refusal is reported through rowError and the return value, and the list stays at one
        // row.
        QCOMPARE(c->rowError(), QStringLiteral("Category already added! (Select another)"));
        QCOMPARE(c->subpackage.size(), 1);
        // Another category that happens to show the same name is a category of its own.
        c->selectedCategory = category(5, "Starters");
        QVERIFY(c->addRowmaterial("Starters", "1"));
        QCOMPARE(c->subpackage.size(), 2);
    }

    void updatingAnUnsavedRowChangesThatRow() {
        auto c = bare();
        // Sets up two unsaved rows: row 0 with category 2 and row 1 with category 3. Neither has
        // an id from the service, so the update below has to find its row by position.
        c->selectedCategory = category(2, "Starters");
        c->addRowmaterial("Starters", "2");
        c->selectedCategory = category(3, "Sweets");
        c->addRowmaterial("Sweets", "1");
        // Only the quantity: the row keeps its category.
        c->selectedCategory.reset();
        // With no category selected, the update must not blank the row's menuid: it stays "2"
        // while the quantity goes from "2" to "4". The size check shows that no second row was
        // added.
        QVERIFY(c->updateRowmaterial(0, "Starters", "4"));
        QCOMPARE(c->subpackage.size(), 2);
        QCOMPARE(c->subpackage.at(0).value("menuqty"), QJsonValue("4"));
        QCOMPARE(c->subpackage.at(0).value("menuid"), QJsonValue("2"));
        // A new category for the row, and one that another row holds.
        c->selectedCategory = category(7, "Breads");
        QVERIFY(c->updateRowmaterial(0, "Breads", "3"));
        QCOMPARE(c->subpackage.at(0).value("category"), QJsonValue("Breads"));
        QCOMPARE(c->subpackage.at(0).value("menuid"), QJsonValue("7"));
        // Category 3 is already held by row 1, so row 0 cannot take it. The refused update leaves
        // row 0 as it was, with menuid "7" from the step before.
        c->selectedCategory = category(3, "Sweets");
        QVERIFY(!c->updateRowmaterial(0, "Sweets", "3"));
        QCOMPARE(c->subpackage.size(), 2);
        QCOMPARE(c->subpackage.at(0).value("menuid"), QJsonValue("7"));
    }

    void aLoadedPackageFillsTheFormAndKeepsItsEnabledState() {
        auto c = bare();
        f.svc.on(f.path("getsinglepackage"), FakeService::json(200, singleAnswer()));
        // Loads the package and also makes the controller's record hold id 4, which the update
        // further down relies on.
        QCoro::waitFor(c->fetchSingalpackage("4"));
        QCOMPARE(f.svc.requests(f.path("getsinglepackage")).first().json.value("packageid"), QJsonValue("4"));
        QCOMPARE(c->nameHinText(), QStringLiteral("गोल्ड थाली"));
        QCOMPARE(c->rateText(), QStringLiteral("450"));
        // Both timestamp formats end up as day-month-year: "2026-03-05 10:20:00" becomes
        // 05-03-2026. The other one is 08:00 UTC, which is still 1 April in zones from UTC-8 to
        // UTC+14, so the expected day does not hang on the machine's time zone there.
        QCOMPARE(c->createdAt(), QStringLiteral("05-03-2026"));
        QCOMPARE(c->updatedAt(), QStringLiteral("01-04-2026"));
        QCOMPARE(c->updatedByName(), QStringLiteral("Ravi"));
        QCOMPARE(c->subpackage.size(), 2);
        // Row 1 shows how the service's keys are renamed on loading: cat_eng becomes category and
        // cat_oth becomes category_oth, while id 12 is kept as a number. That id is what makes the
        // row a saved one and not a local one.
        const PackageRow row = c->subpackage.at(1);
        QCOMPARE(row.value("category"), QJsonValue("Sweets"));
        QCOMPARE(row.value("category_oth"), QJsonValue("મીઠાઈ"));
        QCOMPARE(row.value("id"), QJsonValue(12));
        QVERIFY(!packagerow::isLocal(row));

        // The update sends the package's own disabled state back, not "1".
        f.svc.on(f.path("updatepackage"), FakeService::json(200, ok()));
        f.svc.on(f.path("getallpackage"), FakeService::json(200, ok({{"package", QJsonArray{}}})));
        QCoro::waitFor(c->updatePackage("4"));
        const RecordedRequest update = f.svc.requests(f.path("updatepackage")).first();
        QCOMPARE(update.json.value("isdisable"), QJsonValue("0"));
        QCOMPARE(update.json.value("packageid"), QJsonValue("4"));
        // The rows of a saved package are changed through their own operations, so the package
        // update leaves them out. An add differs, since it sends its rows in the same body.
        QVERIFY(!update.json.contains("subpackage"));
        QVERIFY(keysInOrder(update.body,
                            {"userid", "packageid", "name_eng", "name_hin", "name_oth", "rate", "notes", "isdisable"}));
        QCOMPARE(update.json.size(), 8);
        QCOMPARE(c->nameEngText(), QStringLiteral("Gold Thali"));  // the form keeps its content
        QCOMPARE(f.notices().texts(Notices::Kind::success), QStringList{"Updated Successfully"});

        // clear() starts a new package enabled.
        c->clear();
        QCOMPARE(c->isdisable(), 1);
    }

    void writeOutcomes_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<CannedAnswer>("answer");
        // An empty dialog text means that no dialog may appear. An empty console text means only
        // that the console is not checked for that row.
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("console");
        const auto refused = FakeService::json(200, QJsonObject{{"status", false}});
        const auto serverError = FakeService::json(500, QJsonObject{{"status", false}});
        // A 200 whose body cannot be read leaves it open whether the write took place. These rows
        // therefore expect the texts for an unknown outcome and not the plain "Please try again".
        const auto notJson = FakeService::text(200, "<html>oops</html>");
        QTest::newRow("add refused") << "addpackage" << refused << "Please try again"
                                     << "";
        QTest::newRow("add 500") << "addpackage" << serverError << "Network error. Please try again."
                                 << "addPackage";
        QTest::newRow("add not json") << "addpackage" << notJson << QString::fromLatin1(kStillUnknownText)
                                      << "addPackage Exception";
        // The body says status true, but the code is 201. For an add this gives neither a success
        // notice nor a dialog; the same answer to an update, further down, does give a dialog.
        QTest::newRow("add 201 refused") << "addpackage" << FakeService::json(201, ok()) << ""
                                         << "";
        QTest::newRow("update refused") << "updatepackage" << refused << "Please try again"
                                        << "";
        QTest::newRow("update 201") << "updatepackage" << FakeService::json(201, ok()) << "Some detail method wrong"
                                    << "";
        QTest::newRow("update 500") << "updatepackage" << serverError << "Network error. Please try again."
                                    << "updatePackage";
        QTest::newRow("update not json") << "updatepackage" << notJson << QString::fromLatin1(kOutcomeUnknownNoListText)
                                         << "updatePackage Exception";
        QTest::newRow("delete refused") << "deletepackage" << refused << "Please try again"
                                        << "";
        QTest::newRow("delete 500") << "deletepackage" << serverError << "Network error. Please try again."
                                    << "deletePackage";
        QTest::newRow("delete not json") << "deletepackage" << notJson << QString::fromLatin1(kOutcomeUnknownNoListText)
                                         << "deletePackage Exception";
    }
    void writeOutcomes() {
        QFETCH(QString, operation);
        QFETCH(CannedAnswer, answer);
        QFETCH(QString, dialog);
        QFETCH(QString, console);
        auto c = bare();
        c->nameEngText = "Gold";
        // Gives the form and the list some content before the call, so that the checks at the end
        // can notice if a failed write cleared either of them.
        c->subpackage.append(packagerow::local("Starters", QString("2"), "1"));
        c->packageList.assignAll({QJsonObject{{"id", 4}}});
        // Marks package 4 as loaded without a fetch. An update for a package that the form does
        // not hold is held back, and the canned answer would then never be asked for.
        holding(*c, "4");
        f.svc.on(f.path(operation), answer);
        if (operation == "addpackage")
            QCoro::waitFor(c->addPackage());
        else if (operation == "updatepackage")
            QCoro::waitFor(c->updatePackage("4"));
        else
            QCoro::waitFor(c->deletePackage("4", 0));
        // Compares the whole list, so a second message beside the expected one fails as well as a
        // missing one.
        QCOMPARE(f.notices().notWell(), dialog.isEmpty() ? QStringList{} : QStringList{dialog});
        QVERIFY(f.notices().texts(Notices::Kind::success).isEmpty());
        if (!console.isEmpty())
            QVERIFY2(f.console().contains(console), qPrintable(f.console().lines().join('|')));
        // Nothing is lost after a failure.
        QCOMPARE(c->nameEngText(), QStringLiteral("Gold"));
        QCOMPARE(c->subpackage.size(), 1);
        QCOMPARE(c->packageList.size(), 1);
        // Polled, because the overlay may close a little after the coroutine has returned.
        QTRY_VERIFY(!loader().isLoading());
    }

    void aDeletedPackageLeavesEveryList() {
        auto c = bare();
        const QList<PackageRecord> all{QJsonObject{{"id", 1}, {"name_eng", "Gold Thali"}},
                                       QJsonObject{{"id", 2}, {"name_eng", "Silver Thali"}},
                                       QJsonObject{{"id", 3}, {"name_eng", "Gold Feast"}}};
        c->allPackages.assignAll(all);
        c->packageList.assignAll(all);
        // "gold" leaves packages 1 and 3 on show, so position 1 in the shown list is package 3,
        // whereas in the full list it is package 2. A delete that used the position on the full
        // list would take the wrong one.
        c->search("gold");
        QCOMPARE(c->packageList.size(), 2);
        f.svc.on(f.path("deletepackage"), FakeService::json(200, ok()));
        // The shown position 1 is the package 3; the list may have moved since, the id decides.
        QCoro::waitFor(c->deletePackage("3", 1));
        QCOMPARE(f.svc.requests(f.path("deletepackage")).first().json.value("packageid"), QJsonValue("3"));
        QCOMPARE(c->packageList.size(), 1);
        // Emptying the search fills the shown list again from allPackages. If the delete had
        // touched only the shown list, package 3 would come back here and the size would be 3.
        c->search("");
        QCOMPARE(c->packageList.size(), 2);
        for (const PackageRecord &p : c->packageList)
            QVERIFY(p.value("id") != QJsonValue(3));
        QCOMPARE(f.notices().texts(Notices::Kind::success), QStringList{"Deleted Successfully"});
        // Positions outside the list are ignored. With two entries left, 5 is past the end and -1
        // is before the start, and both leave the list alone.
        c->removePackage(5);
        c->removePackage(-1);
        QCOMPARE(c->packageList.size(), 2);
    }

    // A list loaded again (after an add, a refresh) shows what the search box holds.
    void aReloadedListMatchesTheSearch() {
        f.svc.on(f.path("getallpackage"), FakeService::json(200, ok({{"package", QJsonArray{}}})));
        auto c = Registry::put<PackageController>();
        // Waits until the start-up load has reached the service with the empty answer. Otherwise
        // that request could meet the answer set below and be mixed up with the fetch under test.
        QTRY_COMPARE(f.svc.count(f.path("getallpackage")), 1);
        // Set directly and not through search(), so the filtering seen afterwards has to come from
        // the fetch itself. Of the two packages loaded, only "Gold Thali" passes.
        c->searchText = QStringLiteral("gold");
        f.svc.on(f.path("getallpackage"),
                 FakeService::json(200, ok({{"package", QJsonArray{QJsonObject{{"id", 1}, {"name_eng", "Gold Thali"}},
                                                                   QJsonObject{{"id", 2}, {"name_eng", "Silver"}}}}})));
        QCoro::waitFor(c->fetchPackageData());
        QCOMPARE(c->allPackages.size(), 2);
        QCOMPARE(c->packageList.size(), 1);
        QCOMPARE(c->packageList.at(0).value("id").toInt(), 1);
    }

    void searchMatchesAnyNameInAnyLetterCase() {
        // Each record lacks some of the names, so a missing name must count as no match and not as
        // a match or an error.
        const QList<PackageRecord> all{QJsonObject{{"id", 1}, {"name_eng", "Gold Thali"}, {"name_oth", "ગોલ્ડ થાળી"}},
                                       QJsonObject{{"id", 2}, {"name_hin", "सिल्वर"}}};
        QCOMPARE(searchPackages(all, "THALI").size(), 1);
        QCOMPARE(searchPackages(all, "થાળી").size(), 1);
        QCOMPARE(searchPackages(all, "सिल्").size(), 1);
        QCOMPARE(searchPackages(all, "x").size(), 0);
        QCOMPARE(searchPackages(all, "").size(), 2);
        // The leading space is part of the text searched for. "Gold Thali" has no space before
        // "Gold", so nothing matches; a trimmed search would find one.
        QCOMPARE(searchPackages(all, " gold").size(), 0);  // taken as typed
    }

    void rowOperations_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<CannedAnswer>("answer");
        // Each row fills just one of the two text columns. The test takes an empty success text to
        // mean that the operation failed and so must not reload the package.
        QTest::addColumn<QString>("success");
        QTest::addColumn<QString>("failure");
        QTest::newRow("add ok") << "addSubPackage" << FakeService::json(200, ok()) << "Category added successfully"
                                << "";
        QTest::newRow("add refused") << "addSubPackage" << FakeService::json(200, QJsonObject{{"status", false}}) << ""
                                     << "addSubPackage Please try again";
        QTest::newRow("add 422") << "addSubPackage" << FakeService::json(422, QJsonObject{{"status", false}}) << ""
                                 << "addSubPackage Some error";
        QTest::newRow("update ok") << "updateSubPackage" << FakeService::json(200, ok())
                                   << "Category updated successfully"
                                   << "";
        QTest::newRow("update not json") << "updateSubPackage" << FakeService::text(200, "fine") << ""
                                         << QString::fromLatin1(kOutcomeUnknownNoListText);
        QTest::newRow("delete ok") << "deleteSubPackage" << FakeService::json(200, ok())
                                   << "Category deleted successfully"
                                   << "";
        QTest::newRow("delete refused") << "deleteSubPackage" << FakeService::json(200, QJsonObject{{"status", false}})
                                        << ""
                                        << "deleteSubPackage Please try again";
    }
    void rowOperations() {
        QFETCH(QString, operation);
        QFETCH(CannedAnswer, answer);
        QFETCH(QString, success);
        QFETCH(QString, failure);
        auto c = bare();
        f.svc.on(f.path("getsinglepackage"), FakeService::json(200, singleAnswer()));
        // The row operations need a loaded package. This read is also the first of those counted
        // at the end: a successful add comes to 3, with one before sending and one reload, a
        // refused add to 2, a successful update or delete to 2, and a failed one to 1.
        QCoro::waitFor(c->fetchSingalpackage("4"));
        c->menuQtyText = "3";
        c->selectedCategory = category(8, "Salads");
        f.svc.on(f.path(operation), answer);
        if (operation == "addSubPackage")
            QCoro::waitFor(c->addSubPackage("4"));
        else if (operation == "updateSubPackage")
            QCoro::waitFor(c->updateSubPackage("11", "2", "4"));
        else
            QCoro::waitFor(c->deleteSubPackage("12", "4"));
        const RecordedRequest sent = f.svc.requests(f.path(operation)).first();
        // Row operations are sent as form fields, unlike the JSON bodies of the package add and
        // update in this controller.
        QVERIFY(sent.header("content-type").startsWith("application/x-www-form-urlencoded"));
        // Whole maps are compared, so an extra field fails too. Only the add names the package; an
        // update or delete finds the row by its own id. The update sends the menuid from its
        // argument, 2, although category 8 is selected, while the add takes the selected 8.
        if (operation == "addSubPackage")
            QCOMPARE(sent.form,
                     (QMap<QString, QString>{{"userid", "7"}, {"packageid", "4"}, {"menuqty", "3"}, {"menuid", "8"}}));
        else if (operation == "updateSubPackage")
            QCOMPARE(sent.form,
                     (QMap<QString, QString>{{"userid", "7"}, {"id", "11"}, {"menuqty", "3"}, {"menuid", "2"}}));
        else
            QCOMPARE(sent.form, (QMap<QString, QString>{{"id", "12"}}));
        QCOMPARE(f.notices().texts(Notices::Kind::success), success.isEmpty() ? QStringList{} : QStringList{success});
        QCOMPARE(f.notices().notWell(), failure.isEmpty() ? QStringList{} : QStringList{failure});
        // A change on the service reloads the package (an add reads it once before it is sent too).
        QTRY_COMPARE(f.svc.count(f.path("getsinglepackage")),
                     (success.isEmpty() ? 1 : 2) + (operation == "addSubPackage" ? 1 : 0));
        // The canned package has two rows whatever was sent, so two is right after a reload and
        // also after a failure that left the form alone. It is polled because the reload may still
        // be filling the rows.
        QTRY_COMPARE(c->subpackage.size(), 2);
    }

    // A package whose load did not fill the form is never written: after package 4 loaded, the
    // load of package 5 fails (or an earlier answer comes last); the form holds nothing of 4 under
    // 5's id, and neither the package nor its rows can be sent for 5 until a load of 5 succeeds.
    void aPackageThatDidNotLoadIsNeverWritten_data() {
        QTest::addColumn<bool>("custom");
        QTest::addColumn<CannedAnswer>("second");
        // An answer with status true but no package in it counts as a failed load, the same as a
        // 500 or a dropped connection.
        const auto empty = FakeService::json(200, ok({{"package", QJsonArray{}}}));
        // Runs each of the four failing answers against both controllers, which makes eight rows.
        // The prefix keeps the row names distinct.
        for (const bool custom : {false, true}) {
            const char *v = custom ? "custom " : "set menu ";
            QTest::addRow("%s500", v) << custom << FakeService::json(500, QJsonObject{{"message", "down"}});
            QTest::addRow("%sdropped", v) << custom << FakeService::dropped();
            QTest::addRow("%sno package", v) << custom << empty;
            QTest::addRow("%snot JSON", v) << custom << FakeService::text(200, "<html>busy</html>", "text/html");
        }
    }
    void aPackageThatDidNotLoadIsNeverWritten() {
        QFETCH(bool, custom);
        QFETCH(CannedAnswer, second);
        // Held as the base type, so that one sequence of loadPackage, submitUpdate and the row
        // calls covers both controllers. Only the paths and the body format differ.
        std::shared_ptr<PackageControllerBase> c;
        if (custom)
            c = std::make_shared<CustompackageController>();
        else
            c = bare();
        const QString single = custom ? "getsinglepackage_name" : "getsinglepackage";
        const QString update = custom ? "updatepackage_name" : "updatepackage";
        f.svc.on(f.path(single), FakeService::json(200, singleAnswer()));
        f.svc.on(f.path(update), FakeService::json(200, ok()));
        // The row operations would succeed if they were sent. The zero counts below therefore show
        // that the controller held them back, and not that the service turned them down.
        for (const char *op : {"addSubPackage", "updateSubPackage", "deleteSubPackage", "addSubPackage_name",
                               "updateSubPackage_name", "deleteSubPackage_name"})
            f.svc.on(f.path(op), FakeService::json(200, ok()));
        QCoro::waitFor(c->loadPackage("4"));
        QVERIFY(c->record.holds("4"));
        QCOMPARE(c->nameEngText(), QStringLiteral("Gold Thali"));

        f.svc.on(f.path(single), second);
        QCoro::waitFor(c->loadPackage("5"));
        // The record now marks 5 as failed, and package 4 has been let go as well. That is why the
        // later delete for "4" is refused too.
        QVERIFY(c->record.hasFailed("5"));
        QVERIFY(c->nameEngText().isEmpty());  // nothing of package 4 under 5's id
        QVERIFY(c->rateText().isEmpty());
        QVERIFY(c->subpackage.isEmpty());
        // Fills in the name, rate, quantity and category, so that the calls below are refused
        // because the load failed and not because a field is empty.
        c->nameEngText = "Typed";
        c->rateText = "10";
        c->menuQtyText = "2";
        c->selectedCategory = category(8, "Salads");
        QCoro::waitFor(c->submitUpdate("5"));
        QVERIFY(!QCoro::waitFor(c->addSubPackage("5")));
        QVERIFY(!QCoro::waitFor(c->updateSubPackage("11", "2", "5")));
        QVERIFY(!QCoro::waitFor(c->deleteSubPackage("11", "5")));
        QVERIFY(!QCoro::waitFor(c->deleteSubPackage("11", "4")));  // nor for 4, which it no longer holds
        // Counts requests at the service, which is stricter than looking at the return values: a
        // request sent and then reported as failed would show up here.
        QCOMPARE(f.svc.count(f.path(update)), 0);
        for (const char *op : {"addSubPackage", "updateSubPackage", "deleteSubPackage", "addSubPackage_name",
                               "updateSubPackage_name", "deleteSubPackage_name"})
            QCOMPARE(f.svc.count(f.path(op)), 0);
        QVERIFY(f.notices().texts(Notices::Kind::notice).contains("The package could not be loaded. Please try again"));

        // A load of 5 that succeeds lets its update go, for 5.
        f.svc.on(f.path(single), FakeService::json(200, singleAnswer()));
        // The canned answer still carries id 4, yet the load counts for 5: the record follows the
        // id that was asked for. A success also lifts the earlier failure mark, so the update that
        // follows is sent once.
        QCoro::waitFor(c->loadPackage("5"));
        QCoro::waitFor(c->submitUpdate("5"));
        QCOMPARE(f.svc.count(f.path(update)), 1);
        const RecordedRequest sent = f.svc.requests(f.path(update)).first();
        // The custom controller sends its update as form fields and the other one as JSON, so the
        // id is read from the matching part of the request.
        QCOMPARE(custom ? sent.form.value("packageid") : sent.json.value("packageid").toString(), QString("5"));
    }

    // Answers that come in another order than their taps: only the last tap's package fills
    // the form, and "+" (add mode) takes no late answer.
    void onlyTheLastTapsPackageFillsTheForm() {
        auto c = bare();
        // Qt's JSON types are values, so an edit to the inner object does not reach the outer one
        // by itself. The changed package is put back into the array, and the array into the
        // answer.
        QJsonObject five = singleAnswer();
        QJsonArray packages = five.value("package").toArray();
        QJsonObject p = packages.first().toObject();
        p.insert("id", 5);
        p.insert("name_eng", "Silver Thali");
        packages[0] = p;
        five.insert("package", packages);
        // Package 4 answers slowly, package 5 at once.
        f.svc.handle(f.path("getsinglepackage"), [five](const RecordedRequest &r) {
            return r.json.value("packageid") == QJsonValue("4") ? FakeService::json(200, singleAnswer(), 400)
                                                                : FakeService::json(200, five);
        });
        // The task runs as soon as it is called, up to its first wait, so the request for 4 is on
        // its way before the one for 5. The object is kept so that its late end can be awaited
        // below.
        auto first = c->fetchSingalpackage("4");
        QCoro::waitFor(c->fetchSingalpackage("5"));
        QCOMPARE(c->nameEngText(), QStringLiteral("Silver Thali"));
        // The slow answer has to arrive before the next check means anything. If it were not
        // awaited, the form would show package 5 simply because 4 had not answered yet. The task
        // can only be moved, not copied.
        QCoro::waitFor(std::move(first));
        QCOMPARE(c->nameEngText(), QStringLiteral("Silver Thali"));
        QVERIFY(c->record.holds("5"));

        // "+" while package 4 loads: its answer fills nothing.
        auto late = c->fetchSingalpackage("4");
        // Called while the request is still open, so the answer for 4 comes back to a form that
        // has moved on to adding. It must not fill the names or the rows, nor make the record hold
        // 4.
        c->startAdding();
        QCoro::waitFor(std::move(late));
        QVERIFY(c->nameEngText().isEmpty());
        QVERIFY(c->subpackage.isEmpty());
        QVERIFY(!c->record.holds("4"));
    }

    void getallcategoryNeverShowsAnything_data() {
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("console");
        // The ids come once as a number and once as text; the test reads the second back as "3".
        // Several fields are left out of each entry, which must not drop it from the list.
        QJsonArray list{QJsonObject{{"id", 2}, {"cat_eng", "Starters"}, {"cat_hin", "स्टार्टर"}},
                        QJsonObject{{"id", "3"}, {"cat_eng", "Sweets"}, {"sort", "2"}}};
        QTest::newRow("list in order") << FakeService::json(200, ok({{"category", list}})) << 2 << "";
        // This answer has no "status" key at all, and the categories are still listed. The list
        // depends on the "category" key alone.
        QTest::newRow("status false still lists") << FakeService::json(200, QJsonObject{{"category", list}}) << 2 << "";
        QTest::newRow("no category key") << FakeService::json(200, ok()) << 0 << "";
        QTest::newRow("server error") << FakeService::json(500, ok()) << 0 << "getallcategory";
        // A 401 on this background read gives an empty list and keeps the stored token. The same
        // code on a package update ends the sign-in, as a later test shows.
        QTest::newRow("unauthorised keeps the sign-in") << FakeService::json(401, ok()) << 0 << "getallcategory";
        QTest::newRow("dropped") << FakeService::dropped() << 0 << "getallcategory";
        QTest::newRow("not json") << FakeService::text(200, "x") << 0 << "getallcategory Exception";
    }
    void getallcategoryNeverShowsAnything() {
        QFETCH(CannedAnswer, answer);
        QFETCH(int, count);
        QFETCH(QString, console);
        auto c = bare();
        f.svc.on(f.path("getallcategory"), answer);
        bool sawOverlay = false;
        // Owns the connection below. It is declared after sawOverlay and so destroyed before it,
        // which cuts the connection while the variable captured by reference still exists.
        QObject listening;
        QObject::connect(&loader().isLoading, &RxNotifier::changed, &listening,
                         [&] { sawOverlay = sawOverlay || loader().isLoading(); });
        const QList<categoryData> list = QCoro::waitFor(c->getallcategory());
        // A failure reaches the caller as an empty list, with no notice; the console line is the
        // only trace of it.
        QCOMPARE(list.size(), count);
        if (count) {
            QCOMPARE(list.at(1).idText(), QStringLiteral("3"));
            QCOMPARE(list.at(0).cat_hin.value_or(""), QStringLiteral("स्टार्टर"));
        }
        // Nor does it show late: a short wait for the overlay that would show the fault.
        QVERIFY(!QTest::qWaitFor([&] { return sawOverlay; }, 20));
        QVERIFY(f.notices().shown().isEmpty());
        QCOMPARE(storage().readText("authToken"), QStringLiteral("tok-1"));
        if (!console.isEmpty())
            QVERIFY2(f.console().contains(console), qPrintable(f.console().lines().join('|')));
    }

    void anExpiredSignInEndsWithoutADialog() {
        auto c = bare();
        c->nameEngText = "Gold";
        c->rateText = "1";
        holding(*c, "4");
        // Here the 401 answers a write the user asked for. The stored token is removed and the
        // sign-in screen replaces the others, and that takes the place of any message.
        f.svc.on(f.path("updatepackage"), FakeService::json(401, QJsonObject{{"message", "Unauthenticated."}}));
        QCoro::waitFor(c->updatePackage("4"));
        QVERIFY(storage().readText("authToken").isEmpty());
        // Polled, since the change of screen may come after the update has returned. The list has
        // just one entry, so no earlier screen is left to go back to.
        QTRY_COMPARE(Navigator::instance().routeNames(), QStringList{"LoginScreen"});
        QVERIFY(f.notices().shown().isEmpty());
    }

    void theDrawerHandleKeepsItsInstance() {
        // The first call to packageController() registers the controller, and that starts a load
        // of the list, so an answer has to be ready.
        f.svc.on(f.path("getallpackage"), FakeService::json(200, ok({{"package", QJsonArray{}}})));
        auto first = packageController();
        QVERIFY(Registry::isRegistered<PackageController>());
        // Takes the controller out of the Registry. The next call still returns the same pointer,
        // so the handle keeps the instance by itself and does not build a second one with an empty
        // form.
        Registry::remove<PackageController>();
        QCOMPARE(packageController().get(), first.get());
    }

    void theCompactDocumentNeedsItsPictures() {
        auto c = bare();
        c->customerNameText = "Mehta Family";
        f.svc.on(f.path("getsinglepackage"), FakeService::json(200, singleAnswer()));
        // No downloaded template pictures: the service's default picture does not answer here.
        const QString folder = ImageStorageService::imageStoragePath();
        // Removes pictures left by an earlier run, since the first half of the test needs them to
        // be absent. The result is ignored because a file that is not there is the state wanted.
        for (const char *name : {"temp1_1", "temp1_2", "temp1_3"})
            QFile::remove(folder + "/" + name);
        std::optional<QString> path = QCoro::waitFor(c->ganeratefetchpackagePdf("0", "4", "English"));
        // Without the pictures no path comes back, and the user gets a single notice. The overlay
        // must close on this way out too, which the last check of this half waits for.
        QVERIFY(!path);
        QCOMPARE(f.notices().texts(Notices::Kind::notice), QStringList{"Please try again"});
        QTRY_VERIFY(!loader().isLoading());

        // With the pictures downloaded, the PDF is written into the Documents folder.
        for (const char *name : {"temp1_1", "temp1_2", "temp1_3"}) {
            QImage picture(40, 56, QImage::Format_RGB32);
            // A new QImage has undefined pixels until it is filled.
            picture.fill(Qt::white);
            // The file names have no extension from which QImageWriter could tell the format, so
            // it is given explicitly.
            QImageWriter writer(folder + "/" + name, "png");
            QVERIFY2(writer.write(picture), qPrintable(folder + ": " + writer.errorString()));
        }
        path = QCoro::waitFor(c->ganeratefetchpackagePdf("1", "4", "हिंदी"));
        QVERIFY(path && QFile::exists(*path));
        QVERIFY(QFileInfo(*path).fileName().startsWith("zestiva_menu_"));
        const QString text = pdftest::text(*path);
        // The PDF's text shows that both the form and the package reached it: the customer's name,
        // and the Hindi wording for "any 2", where the 2 is the menuqty of the Starters row.
        QVERIFY2(text.contains("Mehta Family") && text.contains("( कोई भी 2 )"), qPrintable(text));
        QTRY_VERIFY(!loader().isLoading());
        // The PDF went into the real Documents folder, so the test takes it away again.
        QFile::remove(*path);
    }

    void theDesktopDocumentOfAFailedFetchIsNotMade() {
        auto c = bare();
        c->customerNameText = "Mehta Family";
        f.svc.on(f.path("getsinglepackage"), FakeService::json(500, QJsonObject{}));
        // The fetch does not throw or show a notice on a 500. It returns an object with success
        // false and a message, and leaves it to its caller to tell the user.
        const QJsonObject answer = QCoro::waitFor(c->ganeratefetchpackage("4"));
        QCOMPARE(answer.value("success"), QJsonValue(false));
        QCOMPARE(answer.value("message"), QJsonValue("Network error while fetching package"));
        QVERIFY(!QCoro::waitFor(c->ganeratefetchpackagePdfwindows("0", "4", "English")));
        // The service failed for both calls, yet there is just one notice. It belongs to the
        // document call, as the fetch alone stays silent.
        QCOMPARE(f.notices().texts(Notices::Kind::notice), QStringList{"Please try again"});
        QVERIFY(f.notices().notWell().isEmpty());
    }

    // ---- custom packages --------------------------------------------------------------------

    void aCustomPackageLoadsOneRowPerDish() {
        auto c = std::make_shared<CustompackageController>();
        // The custom service groups its rows by category, with the dishes under "items". Loading
        // flattens them: three dishes give three rows, each with the names of its category, and
        // "Salads" without items gives none, so the total is 3.
        const QJsonObject answer =
            ok({{"package",
                 QJsonArray{QJsonObject{{"id", 6}, {"name_eng", "Kathiyawadi"}, {"rate", "350"}, {"isdisable", "1"}}}},
                {"subpackage",
                 QJsonArray{
                     QJsonObject{{"cat_eng", "Main Course"},
                                 {"cat_hin", "मुख्य भोजन"},
                                 {"cat_oth", "મુખ્ય ભોજન"},
                                 {"items", QJsonArray{QJsonObject{{"id", 21}, {"menuid", 4}, {"menuqty", "Undhiyu"}},
                                                      QJsonObject{{"id", 22}, {"menuid", 4}, {"menuqty", "Kadhi"}},
                                                      QJsonObject{{"id", 23}, {"menuid", 4}, {"menuqty", "Dal"}}}}},
                     QJsonObject{{"cat_eng", "Salads"}}}}});
        f.svc.on(f.path("getsinglepackage_name"), FakeService::json(200, answer));
        QCoro::waitFor(c->fetchSingalcustommenu("6"));
        QVERIFY(f.svc.requests(f.path("getsinglepackage_name"))
                    .first()
                    .header("content-type")
                    .startsWith("application/x-www-form-urlencoded"));
        QCOMPARE(c->subpackage.size(), 3);
        // In a custom package menuqty holds the name of a dish and not a count.
        QCOMPARE(c->subpackage.at(2).value("menuqty"), QJsonValue("Dal"));
        QCOMPARE(c->subpackage.at(2).value("id"), QJsonValue(23));
        QCOMPARE(c->subpackage.at(0).value("category_hin"), QJsonValue("मुख्य भोजन"));
    }

    void aCustomAddStaysAndAnUnsavedPackageTakesOneDishPerCategory() {
        auto c = std::make_shared<CustompackageController>();
        c->nameEngText = "Kathiyawadi";
        c->rateText = "350";
        c->selectedCategory = category(4, "Main Course");
        QVERIFY(c->addRowmaterial("Main Course", "Undhiyu"));
        // The same rule by category id applies while the package is unsaved, so a second dish
        // under category 4 is refused even though its text differs. A loaded package may have
        // several, as the test above shows with three.
        QVERIFY(!c->addRowmaterial("Main Course", "Kadhi"));
        QCOMPARE(c->rowError(), QStringLiteral("Category already added! (Select another)"));
        f.svc.on(f.path("addpackage_name"), FakeService::json(200, ok()));
        f.svc.on(
            f.path("getallpackage_name"),
            FakeService::json(200, ok({{"package", QJsonArray{QJsonObject{{"id", 6}, {"name_eng", "Kathiyawadi"}}}}})));
        // Remembers the screen itself and not its name, so that reopening the same page would be
        // noticed too.
        QWidget *before = Navigator::instance().topScreen();
        QCoro::waitFor(c->addCustommenu());
        const QJsonObject body = f.svc.requests(f.path("addpackage_name")).first().json;
        QCOMPARE(body.value("subpackage").toArray().first().toObject().value("menuqty"), QJsonValue("Undhiyu"));
        QCOMPARE(Navigator::instance().topScreen(), before);  // the page stays
        QCOMPARE(c->packageList.size(), 1);
        QVERIFY(c->subpackage.isEmpty());
        QCOMPARE(f.notices().texts(Notices::Kind::success), QStringList{"added Successfully"});
    }

    void customWriteOutcomes_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("add refused") << "addpackage_name" << FakeService::json(200, QJsonObject{{"status", false}})
                                     << "Please try again";
        QTest::newRow("add refused by status")
            << "addpackage_name" << FakeService::json(422, QJsonObject{}) << "Please try again";
        // With a dropped connection the service may or may not have stored the package, so the
        // text for an unknown outcome is expected here and not a plain refusal.
        QTest::newRow("add dropped") << "addpackage_name" << FakeService::dropped()
                                     << QString::fromLatin1(kStillUnknownText);
        // The texts differ between the controllers: the same 500 on the other controller's update
        // reads "Network error. Please try again."
        QTest::newRow("update 500") << "updatepackage_name" << FakeService::json(500, QJsonObject{})
                                    << "Some detail method wrong";
        QTest::newRow("update refused") << "updatepackage_name"
                                        << FakeService::json(200, QJsonObject{{"status", false}}) << "Please try again";
        QTest::newRow("delete not json") << "deletepackage_name" << FakeService::text(200, "x")
                                         << QString::fromLatin1(kOutcomeUnknownNoListText);
    }
    void customWriteOutcomes() {
        QFETCH(QString, operation);
        QFETCH(CannedAnswer, answer);
        QFETCH(QString, dialog);
        auto c = std::make_shared<CustompackageController>();
        c->nameEngText = "K";
        // An update or delete needs package 6 to count as loaded, so the record is set by hand
        // here.
        holding(*c, "6");
        f.svc.on(f.path(operation), answer);
        if (operation == "addpackage_name")
            QCoro::waitFor(c->addCustommenu());
        else if (operation == "updatepackage_name")
            QCoro::waitFor(c->updateCustommenu("6"));
        else
            QCoro::waitFor(c->deletePackage("6", 0));
        QCOMPARE(f.notices().notWell(), QStringList{dialog});
        // The typed name survives each of these failures, so the user can try again without
        // filling in the form a second time.
        QCOMPARE(c->nameEngText(), QStringLiteral("K"));
    }

    void cleardialogEmptiesOnlyTheCustomerName() {
        auto c = std::make_shared<CustompackageController>();
        c->customerNameText = "Mehta";
        c->languageIndex = 2;
        // A fixed date, so that the later comparison cannot match by chance with a date the
        // controller picks itself.
        const QDateTime when(QDate(2026, 5, 1), QTime(0, 0));
        c->packageDate = when;
        c->nameEngText = "K";
        c->cleardialog();
        QCOMPARE(c->customerNameText(), QString());
        QCOMPARE(c->languageIndex(), 2);
        QCOMPARE(c->packageDate(), when);
        QCOMPARE(c->nameEngText(), QStringLiteral("K"));
    }
};

#include "support/test_env.h"
// The .moc file that follows holds the meta-object code for the test class. As the class is
// defined in a .cpp file, that code has to be included here, after the class; without it the
// members that Q_OBJECT declares would have no definition and linking would fail.
ZESTIVA_TEST_MAIN(TestPackageController)
#include "tst_package_controller.moc"
