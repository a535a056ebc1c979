// The item controller's recipe operations and the item master's writes against the fake
// service: the quantity as sent, the bodies of the row writes and of the copy, the outcomes of
// the answers, the delete that finds its row by id, the required picks and the photo limit.

#include "controllers/masters/item_controller.h"
#include "platform/global_loader.h"
#include "platform/registry.h"
#include "platform/store.h"
#include "services/request.h"
#include "support/signed_in.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// Keys from more are inserted after status, and QJsonObject::insert replaces an existing key, so a
// caller that passes its own "status" overrides the true set here.
QJsonObject ok(const QJsonObject &more = {}) {
    QJsonObject o{{"status", true}};
    for (auto it = more.begin(); it != more.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

// Shared recipe answer. Several tests lean on its exact content: three rows, ids 1 to 3 in that
// order, and no row with the quantity 7.5, which aLostAnswerIsToldOnce needs so that its typed row
// is not found in the read-back.
QJsonArray rows() {
    return QJsonArray{QJsonObject{{"id", 1}, {"gitem_eng", "Curd"}, {"qty", 5}},
                      QJsonObject{{"id", 2}, {"gitem_eng", "Mint"}, {"qty", 0.25}},
                      QJsonObject{{"id", 3}, {"gitem_eng", "Salt"}, {"qty", 0.2}}};
}

}  // namespace

// Drives a real ItemController against the fake service held by f. A test gets its controller from
// controller(), registers the answer for each path it cares about, fills the controller's fields
// as the sheet would, and runs the coroutine to its end with QCoro::waitFor. It then checks three
// sides: the form that was sent, the notices shown, and the state left in the controller. An
// answer must be registered before the call that asks for it.
class TestItemRecipes : public QObject {
    Q_OBJECT

    SignedIn f;

    // Putting the controller into the registry sets off the load of the categories, so their
    // answer is registered first. The wait lets that load finish before a test begins, so that its
    // request and loader state don't mix with the operation under test. The wait's result is
    // dropped, so a timeout shows up later as a failed check in the test itself.
    std::shared_ptr<ItemController> controller() {
        f.svc.on(f.path("getcategorieswithitems"), FakeService::json(200, ok({{"category", QJsonArray{}}})));
        auto c = Registry::put<ItemController>();
        (void)QTest::qWaitFor(
            [&] { return f.svc.count(f.path("getcategorieswithitems")) == 1 && !loader().isLoading(); });
        return c;
    }

    // A recipe row ready to send: grocery item 12, unit 3, the quantity typed.
    static void fillRow(ItemController &c, const QString &qty) {
        // The ids that get sent come from these selected objects and the matching text fields hold
        // the names shown, so both are set together. Setting the text alone would leave the write
        // without an id to send.
        c.selectedGcategory = QJsonObject{{"id", 2}, {"cat_eng", "Dairy"}};
        c.gcategoryController = QStringLiteral("Dairy");
        c.selectedGitem = QJsonObject{{"id", 12}, {"name_eng", "Curd"}};
        c.gitemController = QStringLiteral("Curd");
        c.selectedGunit = QJsonObject{{"id", 3}, {"unit_eng", "Kilogram"}};
        c.gunitController = QStringLiteral("Kilogram");
        c.qtyController = qty;
    }

private slots:
    // Qt Test calls init before and cleanup after each test function, and again for each data row.
    // The exact request counts and notice lists below rely on starting from nothing.
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    // The sent column is the text expected in the form. An empty string there stands for no value
    // at all, because quantityTexts() turns a missing result into an empty string before
    // comparing.
    void quantityTexts_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        // A whole number gains ".0", so "5" goes out as "5.0", while the rows further down show
        // that trailing zeros are dropped: "2.50" becomes "2.5".
        QTest::newRow("whole") << "5"
                               << "5.0";
        QTest::newRow("hundred") << "100"
                                 << "100.0";
        QTest::newRow("trailing zero") << "2.50"
                                       << "2.5";
        QTest::newRow("quarter keeps its decimals") << "0.25"
                                                    << "0.25";
        QTest::newRow("point at the end") << "5."
                                          << "5.0";
        QTest::newRow("point at the start") << ".5"
                                            << "0.5";
        QTest::newRow("spaces around") << " 1.75 "
                                       << "1.75";
        QTest::newRow("exponent") << "2e3"
                                  << "2000.0";
        // From this size on the text takes exponent form and gets no ".0", unlike 2e3 above, which
        // is written out as "2000.0".
        QTest::newRow("very large") << "1e21"
                                    << "1e+21";
        // The small side also switches to exponent form, with at least two exponent digits:
        // 0.0000001 becomes "1e-07".
        QTest::newRow("very small") << "0.0000001"
                                    << "1e-07";
        QTest::newRow("zero") << "0"
                              << "0.0";
        QTest::newRow("not a number") << "abc"
                                      << "";
        QTest::newRow("empty") << ""
                               << "";
        // A comma is not taken as a decimal separator, so "1,5" gives no value rather than 1 or
        // 15.
        QTest::newRow("comma") << "1,5"
                               << "";
        // Too large for a double: sent as typed, for the range check to refuse, never as "inf".
        QTest::newRow("beyond a double") << "1e400"
                                         << "1e400";
    }
    void quantityTexts() {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        // quantityText returns an optional. value_or merges "no value" with an empty text, and
        // QString equality treats a null and an empty string as the same, so the three refused
        // rows compare equal to "".
        QCOMPARE(ItemController::quantityText(typed).value_or(QString()), sent);
    }

    void addSendsTheRowAndReloads() {
        auto c = controller();
        f.svc.on(f.path("addrecipe"), FakeService::json(200, ok()));
        f.svc.on(f.path("getallrecipe"), FakeService::json(200, ok({{"data", rows()}})));
        fillRow(*c, "0.25");
        // waitFor runs an event loop until the task finishes, so the write and the reload after it
        // are both over when the checks below start.
        QCOMPARE(QCoro::waitFor(c->addrecipe("40")), ItemController::RecipeOutcome::done);
        const auto sent = f.svc.requests(f.path("addrecipe")).first();
        QCOMPARE(sent.form.value("itemcode"), QString("40"));
        // The grocery item and the unit go out as the ids of the selected objects, 12 and 3, not
        // as the names in the text fields.
        QCOMPARE(sent.form.value("catitem"), QString("12"));
        QCOMPARE(sent.form.value("qty"), QString("0.25"));
        QCOMPARE(sent.form.value("unit"), QString("3"));
        // The add also reads the recipe before it writes, as rowWriteOutcomes counts, so first()
        // here is that earlier read. It has to name the same item as the write.
        QCOMPARE(f.svc.requests(f.path("getallrecipe")).first().form.value("itemcode"), QString("40"));
        QCOMPARE(c->recipeList.size(), 3);
        // The sheet is ready for the next row.
        QVERIFY(c->qtyController().isEmpty() && c->gitemController().isEmpty() && !c->selectedGitem);
        // Comparing the whole list proves that exactly one success notice was shown, not just that
        // this one is among them.
        QCOMPARE(f.notices().texts(Notices::Kind::success), QStringList{"added Successfully"});
    }

    void rowWriteOutcomes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("answer");
        // The outcome travels as an int because a data column needs a type known to Qt's meta-type
        // system; the enum is cast here and the result is cast back to int for the comparison.
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("refused") << 200 << QJsonObject{{"status", false}} << int(ItemController::RecipeOutcome::refused)
                                 << "Please try again";
        // 422 without words: the usual text of that case; with the service's words, those.
        QTest::newRow("422 without words")
            << 422 << QJsonObject{{"status", false}} << int(ItemController::RecipeOutcome::refused)
            << "Item have already recipe first remove it.";
        const QString full = "The list of recipe rows of the item is full: it holds at most 200.";
        QTest::newRow("list full") << 422 << QJsonObject{{"status", false}, {"message", full}}
                                   << int(ItemController::RecipeOutcome::refused) << full;
        QTest::newRow("grocery item twice")
            << 422 << QJsonObject{{"status", false}, {"message", "The recipe already has this grocery item."}}
            << int(ItemController::RecipeOutcome::refused) << "The recipe already has this grocery item.";
        // Success needs more than a true status in the body: with HTTP 201 the same body counts as
        // failed, not done, and gets the general text.
        QTest::newRow("other success status")
            << 201 << QJsonObject{{"status", true}} << int(ItemController::RecipeOutcome::failed)
            << "Some detail method wrong";
    }
    void rowWriteOutcomes() {
        QFETCH(int, status);
        QFETCH(QJsonObject, answer);
        QFETCH(int, outcome);
        QFETCH(QString, dialog);
        auto c = controller();
        f.svc.on(f.path("addrecipe"), FakeService::json(status, answer));
        fillRow(*c, "5");
        QCOMPARE(int(QCoro::waitFor(c->addrecipe("40"))), outcome);
        // One dialog per failed write: a second one, for example from a generic handler, would
        // make this list longer and fail the row.
        QCOMPARE(f.notices().texts(Notices::Kind::failure), QStringList{dialog});
        QCOMPARE(c->qtyController(), QString("5"));  // a failure keeps the typed values
        // The recipe is read only before the add (what a lost answer would be read back against),
        // not reloaded after the failure.
        QCOMPARE(f.svc.count(f.path("getallrecipe")), 1);
    }

    // A recipe write whose answer is lost is told once, in the words of its outcome: no second
    // dialog blames what was typed. The read-back fails (not known) or finds nothing (not saved);
    // the delete reads nothing back.
    void aLostAnswerIsToldOnce_data() {
        // The columns are the write to run, whether the read-back gets an answer, the one text
        // expected, and whether that text is of the failure kind. The loop makes two rows for each
        // of add, update and copy; delete gets a single row because it has no read-back to vary.
        QTest::addColumn<QString>("write");
        QTest::addColumn<bool>("readBackWorks");
        QTest::addColumn<QString>("told");
        QTest::addColumn<bool>("failure");
        const QString still = QString::fromUtf8(kStillUnknownText);
        for (const char *write : {"add", "update", "copy"}) {
            QTest::addRow("%s, not known", write) << write << false << still << false;
            QTest::addRow("%s, not saved", write) << write << true << QString::fromUtf8(kNotSavedText) << true;
        }
        QTest::newRow("delete, not known")
            << "delete" << false << QString::fromUtf8(kOutcomeUnknownNoListText) << false;
    }
    void aLostAnswerIsToldOnce() {
        QFETCH(QString, write);
        QFETCH(bool, readBackWorks);
        QFETCH(QString, told);
        QFETCH(bool, failure);
        auto c = controller();
        const QString op = write == "copy" ? "copyrecipe" : write + "recipe";
        // A gateway's HTML page with 502 is no answer from the service itself, so it leaves open
        // whether the write was carried out. That is what makes the controller look at the recipe
        // again.
        f.svc.on(f.path(op), FakeService::text(502, "<html>Bad Gateway</html>", "text/html"));
        // The same answer serves the read before the write and the one after it. With rows() both
        // reads agree, so nothing was saved; with 500 the state stays unknown.
        f.svc.on(f.path("getallrecipe"), readBackWorks ? FakeService::json(200, ok({{"data", rows()}}))
                                                       : FakeService::json(500, QJsonObject{{"status", false}}));
        // 7.5 matches no quantity in rows(), so the add can't be mistaken for saved.
        fillRow(*c, "7.5");
        // Row 1 does exist in rows(), but with quantity 5. The update's read-back therefore finds
        // the row without the typed 7.5, which must count as not saved.
        c->recipeId = QStringLiteral("1");
        c->copySourceItem = QJsonObject{{"id", 40}, {"name_eng", "Jalebi"}};
        if (write == "add")
            QCoro::waitFor(c->addrecipe("41"));
        else if (write == "update")
            QCoro::waitFor(c->updaterecipe("41"));
        else if (write == "copy")
            QCoro::waitFor(c->copyrecipe("41"));
        else
            QCoro::waitFor(c->deleterecipe("2", 1));
        // The write goes out once. Sending it again by itself after a lost answer could store the
        // row twice.
        QCOMPARE(f.svc.count(f.path(op)), 1);
        // notWell() is compared as a whole list, so a second message of another kind would also
        // fail here, which a check of the failure kind alone would miss.
        QCOMPARE(f.notices().notWell(), QStringList{told});
        // Not saved is told as a failure; not known must not be, since the write may have gone
        // through.
        QCOMPARE(f.notices().texts(Notices::Kind::failure).isEmpty(), !failure);
        QCOMPARE(c->qtyController(), QString("7.5"));  // what was typed stays for sending again
    }

    void updateSendsTheRowId() {
        auto c = controller();
        f.svc.on(f.path("updaterecipe"), FakeService::json(200, ok()));
        f.svc.on(f.path("getallrecipe"), FakeService::json(200, ok({{"data", rows()}})));
        fillRow(*c, "2.50");
        // The id of the row being edited comes from recipeId, while the argument of updaterecipe
        // is the item's code. Mixing them up would address the wrong row.
        c->recipeId = QStringLiteral("7");
        QCOMPARE(QCoro::waitFor(c->updaterecipe("40")), ItemController::RecipeOutcome::done);
        const auto sent = f.svc.requests(f.path("updaterecipe")).first();
        // The normalised text goes into the form only. The field itself still reads "2.50", as the
        // last check shows.
        QCOMPARE(sent.form.value("qty"), QString("2.5"));
        QCOMPARE(sent.form.value("id"), QString("7"));
        QVERIFY(sent.form.contains("userid"));
        // An update names the user under userid and must not carry created_by, so that it doesn't
        // claim to have created the row.
        QVERIFY(!sent.form.contains("created_by"));
        QCOMPARE(c->qtyController(), QString("2.50"));  // the update keeps the sheet
    }

    // A quantity out of the service's range, too large for a double included, is refused before
    // sending, in words that name the sheet's field; the row stays typed.
    void aQuantityOutOfRangeIsToldAndNotSent_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("beyond a double") << "1e400";
        QTest::newRow("negative beyond a double") << "-1e400";
        // Just past the upper bound: 100000 is the largest quantity the message allows, so half a
        // unit more is refused.
        QTest::newRow("past the most") << "100000.5";
        QTest::newRow("below zero") << "-5";
    }
    void aQuantityOutOfRangeIsToldAndNotSent() {
        QFETCH(QString, typed);
        // Both writes share the range rule, so each typed value is tried as an add and as an
        // update.
        for (const bool update : {false, true}) {
            auto c = controller();
            fillRow(*c, typed);
            c->recipeId = QStringLiteral("7");
            const auto outcome = QCoro::waitFor(update ? c->updaterecipe("40") : c->addrecipe("40"));
            QVERIFY(outcome != ItemController::RecipeOutcome::done);
            QCOMPARE(c->qtyController(), typed);
        }
        QCOMPARE(f.svc.count(f.path("addrecipe")) + f.svc.count(f.path("updaterecipe")), 0);
        // Two copies of the text, one from the add and one from the update. A missing or doubled
        // notice in either pass changes the length.
        QCOMPARE(f.notices().texts(Notices::Kind::notice),
                 QStringList(2, "The field \"Quantity per 100\" must be a number from 0 to 100000."));
    }

    void aQuantityThatIsNoNumberSendsNothing() {
        auto c = controller();
        fillRow(*c, "two");
        // Text without a numeric value ends as failed before any add is sent. It is a different
        // case from a number outside the range, which is told with the range notice.
        QCOMPARE(QCoro::waitFor(c->addrecipe("40")), ItemController::RecipeOutcome::failed);
        QCOMPARE(f.svc.count(f.path("addrecipe")), 0);
    }

    void deleteRemovesTheRowWithItsId() {
        auto c = controller();
        c->recipeList.assignAll({rows()[0].toObject(), rows()[1].toObject(), rows()[2].toObject()});
        f.svc.on(f.path("deleterecipe"), FakeService::json(200, ok()));
        // Asked at index 1 for row 2; the list lost its first row meanwhile.
        c->recipeList.removeAt(0);
        // After the removal the list holds ids 2 and 3. Index 1 now points at row 3, so trusting
        // the index would drop the wrong row; looking up id 2 leaves row 3, which the next checks
        // confirm.
        QVERIFY(QCoro::waitFor(c->deleterecipe("2", 1)));
        QCOMPARE(c->recipeList.size(), 1);
        QCOMPARE(c->recipeList.at(0).value("id").toInt(), 3);
        // A successful delete changes the list in place and does not reload it.
        QCOMPARE(f.svc.count(f.path("getallrecipe")), 0);
    }

    void copySendsTheChosenSourceItem() {
        auto c = controller();
        f.svc.on(f.path("copyrecipe"), FakeService::json(200, ok()));
        f.svc.on(f.path("getallrecipe"), FakeService::json(200, ok({{"data", rows()}})));
        // Without a source nothing goes.
        QCOMPARE(QCoro::waitFor(c->copyrecipe("41")), ItemController::RecipeOutcome::refused);
        QCOMPARE(f.svc.count(f.path("copyrecipe")), 0);
        c->copySourceItem = QJsonObject{{"id", 40}, {"name_eng", "Jalebi"}};
        QCOMPARE(QCoro::waitFor(c->copyrecipe("41")), ItemController::RecipeOutcome::done);
        const auto sent = f.svc.requests(f.path("copyrecipe")).first();
        // The argument, 41, is the item that receives the recipe and goes out as currentitemcode;
        // the chosen source, 40, goes out as newitemcode. The names are easy to read the other way
        // round, and swapping them would reverse the copy.
        QCOMPARE(sent.form.value("currentitemcode"), QString("41"));
        QCOMPARE(sent.form.value("newitemcode"), QString("40"));
        QVERIFY(sent.form.contains("userid"));
        QVERIFY(!c->copySourceItem);  // cleared after the copy
        // Unlike the add test, this one polls for the rows, so it doesn't depend on the reload
        // being finished when copyrecipe returns.
        QVERIFY(QTest::qWaitFor([&] { return c->recipeList.size() == 3; }));
    }

    // Only the refusal of an item that has rows closes the copy sheet; another refusal (the list
    // full) is told in the service's words and keeps the sheet's choices.
    void copyAnsweredWithARefusal_data() {
        QTest::addColumn<QString>("words");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("told");
        const QString has = "Item have already recipe first remove it";
        // A 422 without a message is taken as the item already having rows, with the same text as
        // when the service says so.
        QTest::newRow("without words") << QString() << int(ItemController::RecipeOutcome::alreadyHasRecipe) << has;
        QTest::newRow("has rows") << has << int(ItemController::RecipeOutcome::alreadyHasRecipe) << has;
        const QString full = "The list of recipe rows of the item is full: it holds at most 200.";
        // The status code is 422 in all three rows, so the words are what separates a full list
        // from an item that has rows.
        QTest::newRow("list full") << full << int(ItemController::RecipeOutcome::refused) << full;
    }
    void copyAnsweredWithARefusal() {
        QFETCH(QString, words);
        QFETCH(int, outcome);
        QFETCH(QString, told);
        auto c = controller();
        QJsonObject answer{{"status", false}};
        // For the row without words the message key is left out altogether, rather than sent as an
        // empty text.
        if (!words.isEmpty())
            answer.insert("message", words);
        f.svc.on(f.path("copyrecipe"), FakeService::json(422, answer));
        c->copySourceItem = QJsonObject{{"id", 40}};
        QCOMPARE(int(QCoro::waitFor(c->copyrecipe("41"))), outcome);
        QCOMPARE(f.notices().texts(Notices::Kind::failure), QStringList{told});
    }

    // A refused reload keeps no row of the load before as if it were current, and says why in
    // the service's words.
    void listRefusedKeepsNoRowAndSaysWhy() {
        auto c = controller();
        f.svc.on(f.path("getallrecipe"), FakeService::json(200, QJsonObject{{"status", true}, {"data", rows()}}));
        QCoro::waitFor(c->getallrecipe("40"));
        QVERIFY(!c->recipeList.isEmpty());
        // This first, good load matters: without rows in the list beforehand, the empty list after
        // the refusal would prove nothing.
        QVERIFY(c->recipeLoad.isLoaded());
        // Registering the path again replaces its answer for the next request. The refusal comes
        // with HTTP 200, so it has to be recognised from the status in the body.
        f.svc.on(f.path("getallrecipe"), FakeService::json(200, QJsonObject{{"status", false}, {"message", "no"}}));
        QCoro::waitFor(c->getallrecipe("40"));
        QVERIFY(c->recipeList.isEmpty());
        QVERIFY(c->recipeLoad.hasFailed());
        QCOMPARE(c->recipeLoad.failureText(), QString("no"));
    }

    void singleRowFillsTheSheet() {
        auto c = controller();
        // The single row carries ids and no names: category 2, item 12, unit 3. The three lists
        // registered below supply the names, and their ids must match these for the sheet's text
        // fields to be filled.
        f.svc.on(f.path("getsinglerecipe"),
                 FakeService::json(
                     200, ok({{"data", QJsonArray{QJsonObject{
                                           {"id", 7}, {"cat_id", 2}, {"catitem", 12}, {"qty", 0.25}, {"unit", 3}}}}})));
        f.svc.on(
            f.path("getallgcategory"),
            FakeService::json(200, ok({{"g_category", QJsonArray{QJsonObject{{"id", 2}, {"cat_eng", "Dairy"}}}}})));
        f.svc.on(
            f.path("getcategorieswithgitems"),
            FakeService::json(
                200, ok({{"category",
                          QJsonArray{QJsonObject{
                              {"id", 2}, {"items", QJsonArray{QJsonObject{{"id", 12}, {"name_eng", "Curd"}}}}}}}})));
        f.svc.on(f.path("getallunit"),
                 FakeService::json(200, ok({{"unit", QJsonArray{QJsonObject{{"id", 3}, {"unit_eng", "Kilogram"}}}}})));
        QVERIFY(QCoro::waitFor(c->getsinglerecipe("7")));
        QCOMPARE(c->gcategoryController(), QString("Dairy"));
        QCOMPARE(c->gitemController(), QString("Curd"));
        QCOMPARE(c->gunitController(), QString("Kilogram"));
        // The quantity arrives as a JSON number and must appear as the plain text "0.25", ready to
        // be edited and sent again.
        QCOMPARE(c->qtyController(), QString("0.25"));
        QCOMPARE(c->recipeId(), QString("7"));
    }

    // ---- the item master's writes ----

    void requiredPicksAreRefused_data() {
        // Each row leaves out one of the two picks and sets the other, so the notice can come only
        // from the missing one.
        QTest::addColumn<bool>("category");
        QTest::addColumn<bool>("cook");
        QTest::addColumn<QString>("notice");
        QTest::newRow("no category") << false << true << "Please Select Category";
        QTest::newRow("no cook") << true << false << "Please Select Cook";
    }
    void requiredPicksAreRefused() {
        QFETCH(bool, category);
        QFETCH(bool, cook);
        QFETCH(QString, notice);
        auto c = controller();
        c->nameEngController = QStringLiteral("Jalebi");
        if (category)
            c->selectedCategoryId = QStringLiteral("8");
        // A chosen cook consists of the object, which holds the id, and the name shown in the
        // field; both are set so that the cook counts as picked.
        if (cook) {
            c->selectedCook = QJsonObject{{"id", 4}, {"name_eng", "Annapurna"}};
            c->cookNameController = QStringLiteral("Annapurna");
        }
        QVERIFY(!QCoro::waitFor(c->addItemwindows()));
        // The refusal happens before sending. No answer is registered for additem because none
        // should be asked for.
        QCOMPARE(f.svc.count(f.path("additem")), 0);
        QCOMPARE(f.notices().texts(Notices::Kind::notice), QStringList{notice});
    }

    void addSendsTheChosenCategoryAndDefaultAddAsWords() {
        auto c = controller();
        f.svc.on(f.path("additem"), FakeService::json(200, ok()));
        c->nameEngController = QStringLiteral("Jalebi");
        c->selectedCategoryId = QStringLiteral("8");
        c->selectedCook = QJsonObject{{"id", 4}};
        c->cookNameController = QStringLiteral("Annapurna");
        // The flag is set to false on purpose: it must go out as the word "false", neither left
        // out nor sent as 0.
        c->setDefaultAdd(false);
        QVERIFY(QCoro::waitFor(c->addItemwindows()));
        const auto sent = f.svc.requests(f.path("additem")).first();
        QCOMPARE(sent.form.value("category"), QString("8"));
        QCOMPARE(sent.form.value("cook"), QString("4"));
        QCOMPARE(sent.form.value("defaultadd"), QString("false"));
        // After a good add the name is cleared but the category is kept, so the next item can be
        // entered in the same category.
        QCOMPARE(c->selectedCategoryId(), QString("8"));  // the category stays chosen
        QVERIFY(c->nameEngController().isEmpty());
    }

    void photoAboveTheLimitIsRefused() {
        auto c = controller();
        QTemporaryDir dir;
        // Writes a file of exactly size bytes and returns its path. The QFile closes when the
        // lambda ends, which flushes the bytes, so the full size is on disk before the controller
        // looks at it. The content is filler, since the limit concerns the size.
        const auto write = [&dir](const QString &name, qint64 size) {
            QFile file(dir.filePath(name));
            (void)file.open(QIODevice::WriteOnly);
            file.write(QByteArray(size, 'x'));
            return file.fileName();
        };
        // The limit is inclusive: a file of exactly maxPhotoBytes passes and one byte more is
        // refused.
        const QString exact = write("exact.png", ItemController::maxPhotoBytes);
        const QString over = write("over.png", ItemController::maxPhotoBytes + 1);
        c->itemImagemobilewindows(exact);
        QCOMPARE(c->imagePath(), exact);
        QVERIFY(c->isImageValid());
        c->itemImagemobilewindows(over);
        QCOMPARE(c->imagePath(), exact);  // the path stays
        // Since a refused pick keeps the earlier path, the path alone doesn't tell whether the
        // last pick was accepted; isImageValid does.
        QVERIFY(!c->isImageValid());
        QCOMPARE(f.notices().texts(Notices::Kind::notice),
                 QStringList{QString::fromUtf8("Please select an image ≤ 1 MB")});
    }
};

#include "support/test_env.h"
// The class has Q_OBJECT and is defined in a .cpp, so the moc output is included at the end, after
// the class definition it needs. Without it the class's meta-object code would be missing at link
// time.
ZESTIVA_TEST_MAIN(TestItemRecipes)
#include "tst_item_recipes.moc"
