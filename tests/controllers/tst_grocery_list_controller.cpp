// The grocery list controller against a scripted service: each operation's success test, the
// grouping of items, the save body (also while a search narrows the items), typed quantities and
// percentages that are not numbers, and lists that never mix with another list's events or items.

#include "Language/script_check.h"
#include "controllers/customer/grocery_list_controller.h"
#include "platform/store.h"
#include "services/request.h"
#include "platform/translator.h"
#include "support/signed_in.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QTest>

// Lets CannedAnswer be the type of a test data column, so that addColumn and QFETCH can carry a
// whole scripted answer for each row.
Q_DECLARE_METATYPE(zestiva::test::CannedAnswer)

using namespace zestiva;
using namespace zestiva::test;

namespace {

// Builds one item row as the service sends it. The category number fills both category and gcat,
// so a test that needs an incomplete row removes the key afterwards. listid is 9, the list that
// the tests load.
QJsonObject line(int id, const QString &name, int category, double qty, const QString &hin = {}) {
    return {{"gitem_id", id},   {"name_eng", name},
            {"name_hin", hin},  {"name_oth", name + " gu"},
            {"price", 10},      {"category", category},
            {"unit", 1},        {"unit_eng", "Kilogram"},
            {"gqty", qty},      {"cat_eng", "Cat" + QString::number(category)},
            {"gcat", category}, {"gunit", 1},
            {"listid", 9},      {"cusid", 4}};
}

// The envelope that the item loads accept: status true and the rows under data.
QJsonObject itemsAnswer(const QJsonArray &data) { return {{"status", true}, {"data", data}}; }

// Builds one event row of list 9 with a single subcategory, Dairy. A row number of 0 stands for an
// event that was never saved. catper is a plain JSON value, so a test can hand in a number or a
// text.
QJsonObject eventRow(int row, int eventid, int selected, const QJsonValue &catper = 100) {
    return {
        {"id", row},
        {"cusid", 4},
        {"glistid", 9},
        {"eventid", eventid},
        {"isselected", selected},
        {"name_eng", "Wedding"},
        {"subcategory", QJsonArray{QJsonObject{{"id", 0}, {"catid", 2}, {"catper", catper}, {"cat_eng", "Dairy"}}}}};
}

}  // namespace

// Each test runs against its own start of the scripted service. A test registers its answers
// first, then drives the controller, then checks three things: what the controller holds, what was
// sent and which notices were shown.
class TestGroceryListController : public QObject {
    Q_OBJECT

    SignedIn f;
    // Held for the length of one test; cleanup() lets go of it before the service stops.
    std::shared_ptr<Grocerylistcontroller> c;

private slots:
    // The service starts before the controller is taken, and cleanup() undoes the two steps in the
    // reverse order.
    void init() {
        f.start();
        c = grocerylistcontroller();
    }
    void cleanup() {
        c.reset();
        f.stop();
    }

    // Each operation and the answer its success test needs; the failure is the same answer
    // with the test's key false (or another text).
    void successTests_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QJsonObject>("good");
        QTest::addColumn<QJsonObject>("bad");
        // The bad answer still has status true and a row, so a load that looked at status or at
        // the data alone would wrongly take it.
        QTest::newRow("lists test success")
            << "getallgrocerylist"
            << QJsonObject{{"success", true}, {"data", QJsonArray{QJsonObject{{"id", 1}, {"name", "A"}}}}}
            << QJsonObject{{"status", true}, {"success", false}, {"data", QJsonArray{QJsonObject{{"id", 1}}}}};
        // The reverse of the row above: success true with a good list is refused, because this
        // load reads status.
        QTest::newRow("events test status and a list")
            << "getcustomerevents_withcategory"
            << QJsonObject{{"status", true}, {"data", QJsonArray{eventRow(0, 5, 0)}}}
            << QJsonObject{{"success", true}, {"data", QJsonArray{eventRow(0, 5, 0)}}};
        // Here status must be the text "success"; the boolean true, which the events save needs,
        // counts as a failure.
        QTest::newRow("saving tests status \"success\"")
            << "savegroceryitem" << QJsonObject{{"status", "success"}} << QJsonObject{{"status", true}};
        // The same two values the other way round: the boolean passes and the text "success" does
        // not.
        QTest::newRow("events saving tests status true")
            << "updatecustomerevents" << QJsonObject{{"status", true}} << QJsonObject{{"status", "success"}};
    }
    // Runs the good answer and then the bad one through the same controller, so whatever the first
    // pass left behind must not be mistaken for a success of the second.
    void successTests() {
        QFETCH(QString, operation);
        QFETCH(QJsonObject, good);
        QFETCH(QJsonObject, bad);
        for (const bool ok : {true, false}) {
            f.svc.clear();
            f.svc.on(f.path(operation), FakeService::json(200, ok ? good : bad));
            // Registered in both passes, because the branch for saving items has to load them
            // before it can save.
            f.svc.on(f.path("getsavedgroceryitem"), FakeService::json(200, itemsAnswer({line(1, "Milk", 2, 1)})));
            bool worked = false;
            if (operation == "getallgrocerylist") {
                // Without this, the one list kept from the good pass could make the size 1 again
                // and hide the failure of the bad pass.
                c->groceryLists.clear();
                QCoro::waitFor(c->getallgrocerylist("4"));
                worked = c->groceryLists.size() == 1;
            } else if (operation == "getcustomerevents_withcategory") {
                // The failing pass asks for list 10, so the events held for list 9 since the first
                // pass belong to another list and cannot stand in for its answer.
                worked = QCoro::waitFor(c->getcustoevtwithcat("4", ok ? "9" : "10"));
            } else if (operation == "savegroceryitem") {
                // A save without held items returns false and sends nothing, which would look like
                // the expected failure. Loading first makes the result depend on the answer to the
                // save.
                QVERIFY(QCoro::waitFor(c->getsavedgroceryitemforlist("9")));
                worked = QCoro::waitFor(c->savegroceryitem("9"));
            } else {
                // This branch loads no events beforehand, so the result hangs on the status in the
                // answer alone.
                worked = QCoro::waitFor(c->updatecustomerevents());
            }
            QCOMPARE(worked, ok);
        }
    }

    void listWritesReportWhatWentWrong_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("refused") << 200 << QJsonObject{{"success", false}} << "Please try again";
        QTest::newRow("error status") << 500 << QJsonObject{} << "Please try again";
        QTest::newRow("added") << 200 << QJsonObject{{"success", true}} << "added Successfully";
    }
    // Adds a list under each answer and checks the one notice that follows, then the form that was
    // sent. The form is the same for every row, since the answer comes after it.
    void listWritesReportWhatWentWrong() {
        QFETCH(int, status);
        QFETCH(QJsonObject, answer);
        QFETCH(QString, shown);
        f.svc.on(f.path("addgrocerylist"), FakeService::json(status, answer));
        // Keeps a good, empty answer ready for a reload of the lists, so that a reload cannot add
        // a notice of its own to those compared below.
        f.svc.on(f.path("getallgrocerylist"),
                 FakeService::json(200, QJsonObject{{"success", true}, {"data", QJsonArray{}}}));
        c->groceryName = "Diwali";
        QCoro::waitFor(c->addgrocerylist("4"));
        // A success is shown as another kind of notice than a failure, so each row looks in its
        // own place. Comparing the whole list also proves that the text is shown exactly once.
        const QStringList texts =
            shown == "added Successfully" ? f.notices().texts(Notices::Kind::success) : f.notices().notWell();
        QCOMPARE(texts, QStringList{shown});
        // The call passes only the customer id 4. The name comes from the groceryName field, while
        // created_by and sort are filled in by the controller.
        const auto sent = f.svc.requests(f.path("addgrocerylist")).first().form;
        QCOMPARE(sent.value("name"), QString("Diwali"));
        QCOMPARE(sent.value("created_by"), QString("7"));
        QCOMPARE(sent.value("sort"), QString("0"));
    }

    // The call gives the id "3" and the position 2. Rows 1 and 2 must stay, so position 1 still
    // holds id 2; had the 2 been taken as an id, id 3 would be found there.
    void deleteRemovesTheRowWithItsId() {
        // The rows are put in directly and no load is made, so a count of 0 at the end means that
        // the delete changed the held rows without fetching the lists again.
        c->groceryLists.assignAll(
            {Data::fromJson({{"id", 1}}), Data::fromJson({{"id", 2}}), Data::fromJson({{"id", 3}})});
        f.svc.on(f.path("deletegrocerylist"), FakeService::json(200, {{"success", true}}));
        QCoro::waitFor(c->deletegrocerylist("3", 2));
        QCOMPARE(c->groceryLists.size(), 2);
        QCOMPARE(*c->groceryLists.at(1).id, 2);
        QCOMPARE(f.svc.count(f.path("getallgrocerylist")), 0);
    }

    // Milk (2), Rice (1), Curd (2) and Salt (none) give three groups with the keys "2", "1" and
    // "0". Curd joins Milk in the first group although Rice came between them, and the keys are
    // not sorted.
    void itemsAreGroupedInOrderOfFirstAppearance() {
        // An item without a category is not dropped: it gets a group of its own under the key "0".
        QJsonObject noCategory = line(4, "Salt", 0, 1);
        noCategory.remove("category");
        f.svc.on(f.path("getgrocerylistdata"),
                 FakeService::json(200, itemsAnswer({line(1, "Milk", 2, 1), line(2, "Rice", 1, 1),
                                                     line(3, "Curd", 2, 1), noCategory})));
        QVERIFY(QCoro::waitFor(c->getgrocerylistdata("9")));
        const GroceryGrouping g = c->groceryItemsByCategory();
        QCOMPARE(g.size(), 3);
        QCOMPARE(g[0].key, QString("2"));
        QCOMPARE(g[0].items.size(), 2);
        QCOMPARE(g[0].items[1]->name_eng, QString("Curd"));
        QCOMPARE(g[2].key, QString("0"));
    }

    void theSaveBodyHoldsEveryItemDuringASearch() {
        // Curd lacks gcat and listid but keeps category 2. It is still grouped beside Milk, which
        // shows that grouping reads category, and the save has to fill in the two missing values.
        QJsonObject bare = line(3, "Curd", 2, 0);
        bare.remove("gcat");
        bare.remove("listid");
        f.svc.on(f.path("getsavedgroceryitem"),
                 FakeService::json(200, itemsAnswer({line(1, "Milk", 2, 4), line(2, "Rice", 1, 10), bare})));
        f.svc.on(f.path("savegroceryitem"), FakeService::json(200, {{"status", "success"}}));
        QVERIFY(QCoro::waitFor(c->getsavedgroceryitemforlist("9")));
        // The search ignores case, so "mil" finds Milk and the grouped view shrinks from three
        // items to one. The held items themselves are not reduced.
        c->itemSearch = "mil";
        c->searchItems("mil");
        QCOMPARE(itemCount(c->groceryItemsByCategory()), 1);
        // The item reached through the narrowed view is the same object that the save reads, so
        // changing Milk from 4 to 2.5 here must turn up in the body.
        c->setQuantityText(c->groceryItemsByCategory()[0].items[0], "2.50");
        QVERIFY(QCoro::waitFor(c->savegroceryitem("9")));
        const RecordedRequest sent = f.svc.requests(f.path("savegroceryitem")).first();
        // The order of the keys is checked on the raw text, because a parsed QJsonObject sorts its
        // keys and no longer shows how they were sent.
        QVERIFY(sent.body.startsWith("{\"glistid\":\"9\",\"data\":["));
        const QJsonObject body = sent.json;
        QCOMPARE(body.value("glistid").toString(), QString("9"));
        const QJsonArray data = body.value("data").toArray();
        QCOMPARE(data.size(), 3);
        QCOMPARE(data[0].toObject().value("gqty").toDouble(), 2.5);
        // By category in the order of first appearance: Milk and Curd, then Rice.
        QCOMPARE(data[1].toObject().value("gcat"), QJsonValue("0"));
        // A missing listid is sent as the number 0, whereas a missing gcat is sent as the text
        // "0".
        QCOMPARE(data[1].toObject().value("listid"), QJsonValue(0));
        // The row goes out under id with the item's gitem_id, here 3.
        QCOMPARE(data[1].toObject().value("id"), QJsonValue(3));
        // An item with quantity 0 is still sent; the save does not leave it out.
        QCOMPARE(data[1].toObject().value("gqty"), QJsonValue(0.0));
        QCOMPARE(data[2].toObject().value("gqty").toDouble(), 10.0);
        // The desktop sheet prints what was saved from now on.
        QCOMPARE(c->groceryItemsAnswer.value("data").toArray()[0].toObject().value("gqty").toDouble(), 2.5);
    }

    void aQuantityThatIsNoNumberIsRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("words") << "abc";
        // An emptied quantity is refused, unlike an emptied percentage, which the events save lets
        // through.
        QTest::newRow("empty") << "";
        // This one does parse as a number, so the check must also look at the sign.
        QTest::newRow("negative") << "-2";
        QTest::newRow("two points") << "1.2.3";
    }
    // A refused text leaves the last good quantity in place and marks the item. The save then
    // stops before any request until a good text clears the mark.
    void aQuantityThatIsNoNumberIsRefused() {
        QFETCH(QString, typed);
        f.svc.on(f.path("getsavedgroceryitem"), FakeService::json(200, itemsAnswer({line(1, "Milk", 2, 4)})));
        QVERIFY(QCoro::waitFor(c->getsavedgroceryitemforlist("9")));
        const GroceryItemRef milk = c->allGroceryItemsByCategory()[0].items[0];
        c->setQuantityText(milk, typed);
        QCOMPARE(milk->gqty, 4.0);  // never 0 silently
        // The notice is worded when the save is refused, so the language has to be switched before
        // that call.
        Translator::instance().updateLocale("gu", "IN");
        QVERIFY(!QCoro::waitFor(c->savegroceryitem("9")));
        QCOMPARE(f.svc.count(f.path("savegroceryitem")), 0);
        // The notice is in the interface language and names the item it is about.
        const QString expected = trKey("Please enter a number for the quantity") + " (Milk)";
        Translator::instance().clearLocale();
        // Guards the comparison below: if the key had no translation, both sides would fall back
        // to the same English text and match anyway.
        QVERIFY(hasGujarati(expected));
        QCOMPARE(f.notices().texts(Notices::Kind::notice), QStringList{expected});
        // Typing a number afterwards lifts the refusal, since "3" replaces the bad text of the
        // same item.
        c->setQuantityText(milk, "3");
        QVERIFY(!c->hasBadQuantities());
    }

    // Whole values keep one decimal, as in "12.0", and three decimals survive without rounding, as
    // in "1.125".
    void quantityTexts_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0.0";
        QTest::newRow("half") << 2.5 << "2.5";
        QTest::newRow("whole") << 12.0 << "12.0";
        QTest::newRow("grams of a kilogram") << 1.125 << "1.125";
    }
    void quantityTexts() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(quantityText(value), text);
    }

    void onlyPercentagesThatAreNoNumberOfZeroOrMoreAreRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("sent");
        QTest::newRow("150") << "150" << true;  // an event may take more than the whole share
        QTest::newRow("1000.5") << "1000.5" << true;
        QTest::newRow("abc") << "abc" << false;
        QTest::newRow("-5") << "-5" << false;
        QTest::newRow("empty") << "" << true;
        // Blank and empty texts count as no percentage given, not as a bad one, so the save goes
        // ahead.
        QTest::newRow("blank") << "  " << true;
        QTest::newRow("0") << "0" << true;
        QTest::newRow("100") << "100" << true;
        QTest::newRow("37.5") << "37.5" << true;
    }
    // Loads one event, types a percentage and saves. A refused text must stop the save before the
    // request, so the count is 0; an accepted one goes out once.
    void onlyPercentagesThatAreNoNumberOfZeroOrMoreAreRefused() {
        QFETCH(QString, typed);
        QFETCH(bool, sent);
        f.svc.on(f.path("getcustomerevents_withcategory"),
                 FakeService::json(200, {{"status", true}, {"data", QJsonArray{eventRow(5, 11, 1)}}}));
        f.svc.on(f.path("updatecustomerevents"), FakeService::json(200, {{"status", true}}));
        QVERIFY(QCoro::waitFor(c->getcustoevtwithcat("4", "9")));
        // The text is written straight into the field, so nothing has checked it before
        // updatecustomerevents() does.
        c->groceryEvents.at(0).subcategory[0]->catper = typed;
        QCOMPARE(QCoro::waitFor(c->updatecustomerevents()), sent);
        QCOMPARE(f.svc.count(f.path("updatecustomerevents")), sent ? 1 : 0);
        if (sent) {
            const QJsonArray data = f.svc.requests(f.path("updatecustomerevents")).first().json.value("data").toArray();
            // eventRow() gives only seven keys, so the body also carries fields that the answer
            // did not have.
            QCOMPARE(data[0].toObject().keys().size(), 9);
            // The percentage is sent as the text that was typed: "150" does not become a number,
            // and blanks are not trimmed.
            QCOMPARE(data[0].toObject().value("subcategory").toArray()[0].toObject().value("catper"),
                     QJsonValue(typed));
        }
    }

    // What a failed save of the events shows: the service's own words where it gives them (they
    // name the percentage), else the usual text; a save without a readable answer may have been
    // taken, and says so.
    void eventSavingFailures_data() {
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<QString>("shown");
        const QString named = "The percentage of Dairy for Wedding (21-12-2026) must be a number from 0 to 100.";
        QTest::newRow("refused with words") << FakeService::json(422, {{"status", false}, {"message", named}}) << named;
        QTest::newRow("refused without words")
            << FakeService::json(422, {{"status", false}}) << "Some detail method wrong";
        // A 200 answer with status false is handled like a refusal without words.
        QTest::newRow("status false") << FakeService::json(200, {{"status", false}}) << "Some detail method wrong";
        QTest::newRow("no answer") << FakeService::dropped() << QString::fromUtf8(kOutcomeUnknownNoListText);
        // The status 200 does not settle the matter: a body that cannot be read leaves the outcome
        // as open as a dropped connection.
        QTest::newRow("not JSON") << FakeService::text(200, "<html>") << QString::fromUtf8(kOutcomeUnknownNoListText);
    }
    void eventSavingFailures() {
        QFETCH(CannedAnswer, answer);
        QFETCH(QString, shown);
        f.svc.on(f.path("getcustomerevents_withcategory"),
                 FakeService::json(200, {{"status", true}, {"data", QJsonArray{eventRow(5, 11, 1)}}}));
        f.svc.on(f.path("updatecustomerevents"), answer);
        QVERIFY(QCoro::waitFor(c->getcustoevtwithcat("4", "9")));
        QVERIFY(!QCoro::waitFor(c->updatecustomerevents()));
        QCOMPARE(f.notices().notWell(), QStringList{shown});
        // The save is sent once and not repeated by itself, not even when its outcome is unknown
        // and it may already have been taken.
        QCOMPARE(f.svc.count(f.path("updatecustomerevents")), 1);
    }

    // Fills the controller with list 9, then lets both loads of list 10 fail. Emptying must not
    // wait for a good answer, or the old rows would remain under the new list.
    void heldEventsAndItemsAreEmptiedForAnotherList() {
        f.svc.on(f.path("getcustomerevents_withcategory"),
                 FakeService::json(200, {{"status", true}, {"data", QJsonArray{eventRow(5, 11, 1)}}}));
        f.svc.on(f.path("getsavedgroceryitem"), FakeService::json(200, itemsAnswer({line(1, "Milk", 2, 4)})));
        QVERIFY(QCoro::waitFor(c->getcustoevtwithcat("4", "9")));
        QVERIFY(QCoro::waitFor(c->getsavedgroceryitemforlist("9")));
        // The next list's loads fail: nothing of list 9 is left to be shown or saved as list 10's.
        f.svc.on(f.path("getcustomerevents_withcategory"), FakeService::json(500, {}));
        f.svc.on(f.path("getsavedgroceryitem"), FakeService::json(500, {}));
        QVERIFY(!QCoro::waitFor(c->getcustoevtwithcat("4", "10")));
        QVERIFY(c->groceryEvents.isEmpty());
        QVERIFY(!QCoro::waitFor(c->getsavedgroceryitemforlist("10")));
        QVERIFY(c->allGroceryItemsByCategory().isEmpty());
        // The kept answer is what the desktop sheet prints from, so it has to be emptied together
        // with the items.
        QVERIFY(!c->groceryItemsAnswer.contains("data"));
        // Even list 9 can no longer be saved, because its items are gone. The call fails without a
        // request, so no empty list overwrites what the service holds.
        QVERIFY(!QCoro::waitFor(c->savegroceryitem("9")));
        QCOMPARE(f.svc.count(f.path("savegroceryitem")), 0);
    }

    void unTickingWaitsForTheResetOfASavedEvent_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("resets");
        QTest::newRow("saved row 5") << 5 << 1;
        QTest::newRow("never saved") << 0 << 0;
    }
    // Un-ticking an event with a saved row asks the service for a reset, and one with row 0
    // changes only locally. Both must end with isselected 0.
    void unTickingWaitsForTheResetOfASavedEvent() {
        QFETCH(int, row);
        QFETCH(int, resets);
        f.svc.on(f.path("getcustomerevents_withcategory"),
                 FakeService::json(200, {{"status", true}, {"data", QJsonArray{eventRow(row, 11, 1)}}}));
        f.svc.on(f.path("resetgroceryevent"), FakeService::json(200, {{"status", true}}));
        QVERIFY(QCoro::waitFor(c->getcustoevtwithcat("4", "9")));
        QCoro::waitFor(c->toggleGrocery(c->groceryEvents.at(0)));
        QCOMPARE(c->groceryEvents.at(0).isselected, 0);
        QCOMPARE(f.svc.count(f.path("resetgroceryevent")), resets);
        // evtid carries the id of the saved row, 5, as text, and not the eventid 11.
        if (resets)
            QCOMPARE(f.svc.requests(f.path("resetgroceryevent")).first().json.value("evtid"), QJsonValue("5"));
        // Three more calls tick, un-tick and tick again, so the event ends up ticked. It must then
        // be in selectedEvents once, which fails if un-ticking leaves the old entry behind.
        QCoro::waitFor(c->toggleGrocery(c->groceryEvents.at(0)));
        QCoro::waitFor(c->toggleGrocery(c->groceryEvents.at(0)));
        QCoro::waitFor(c->toggleGrocery(c->groceryEvents.at(0)));
        QCOMPARE(c->selectedEvents.size(), 1);  // never twice
    }

    // Goes through the conditions one at a time: no items, then items without reachable pictures,
    // then both. An empty text means no sheet, and the notice tells which condition failed.
    void theDesktopSheetNeedsHeldItemsAndPictures() {
        QVERIFY(QCoro::waitFor(c->groceryPdfhtmlcurrentwindows(0)).isEmpty());
        QCOMPARE(f.notices().texts(Notices::Kind::notice), QStringList{"No grocery data found"});
        f.svc.on(f.path("getsavedgroceryitem"), FakeService::json(200, itemsAnswer({line(1, "Milk", 2, 4)})));
        QVERIFY(QCoro::waitFor(c->getsavedgroceryitemforlist("9")));
        // No answer is registered for this path, so the pictures cannot be fetched although the
        // items are held.
        storage().write("middleimage", f.svc.url("/pictures/missing.png"));
        storage().write("coverimage", f.svc.url("/pictures/missing.png"));
        QVERIFY(QCoro::waitFor(c->groceryPdfhtmlcurrentwindows(0)).isEmpty());
        // The notice from the first attempt is still in the list, so only the last one belongs to
        // this attempt.
        QCOMPARE(f.notices().texts(Notices::Kind::notice).last(), QString("Please try again"));
        // The body is not a real picture. The sheet is made all the same, so the pictures only
        // have to be reachable at this point.
        f.svc.on("/pictures/bg.png", FakeService::file("png", "image/png"));
        storage().write("middleimage", f.svc.url("/pictures/bg.png"));
        storage().write("coverimage", f.svc.url("/pictures/bg.png"));
        const QString html = QCoro::waitFor(c->groceryPdfhtmlcurrentwindows(0));
        QVERIFY(html.contains(">Milk<"));
    }

    // The compact sheet reads the saved items again: a refusal is told in the service's words, a
    // failure without words as no data.
    void theCompactSheetTellsARefusalInTheServicesWords_data() {
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<QString>("notice");
        const QString tooMuch = QStringLiteral(
            "The 2000 items saved with the grocery list hold too much for one answer:"
            " shorten the names of its grocery items.");
        QTest::newRow("too much for one answer")
            << FakeService::json(422, {{"status", false}, {"message", tooMuch}}) << tooMuch;
        QTest::newRow("no words") << FakeService::json(500, {}) << "No grocery data found";
        // A good status without data counts as no data, just like a failure without words.
        QTest::newRow("no data") << FakeService::json(200, {{"status", true}}) << "No grocery data found";
    }
    // Nothing is loaded beforehand: unlike the desktop sheet, this one is given the list id and
    // fetches the items itself, so the answer to that fetch decides the notice.
    void theCompactSheetTellsARefusalInTheServicesWords() {
        QFETCH(CannedAnswer, answer);
        QFETCH(QString, notice);
        f.svc.on(f.path("getsavedgroceryitem"), answer);
        QVERIFY(QCoro::waitFor(c->groceryPdfhtml(0, "9")).isEmpty());
        QCOMPARE(f.notices().texts(Notices::Kind::notice), QStringList{notice});
    }
};

#include "support/test_env.h"
// The class with Q_OBJECT is declared in this .cpp, so the generated moc code has to be included
// after it for the test to link.
ZESTIVA_TEST_MAIN(TestGroceryListController)
#include "tst_grocery_list_controller.moc"
