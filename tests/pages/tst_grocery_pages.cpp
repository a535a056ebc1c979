// The grocery screens driven through their widgets against a scripted service: the quantity
// pages (cards, quantity texts, search, a typed quantity that is not a number, SAVE, the language
// choice), the event selection (percentages typed into the held records, VIEW that opens nothing
// after a failed load), the category master (search, delete, no reorder while searching) and the
// item master (a unit typed but not picked). Each screen is also grabbed to a picture.

#include "controllers/customer/grocery_list_controller.h"
#include "controllers/masters/grocery_category_controller.h"
#include "controllers/masters/grocery_item_controller.h"
#include "platform/navigator.h"
#include "platform/store.h"
#include "platform/translator.h"
#include "support/shots.h"
#include "support/signed_in.h"
#include "views/pages/GroceryCatmaster/ls_category_masterlist.h"
#include "views/pages/GroceryItemmaster/ls_grocery_item_master.h"
#include "views/widget/expand_tile.h"
#include "views/pages/GroceryList/ls_custo_grocery_list.h"
#include "views/pages/GroceryList/ls_event_grocery.h"
#include "views/pages/GroceryList/ls_grocery.h"
#include "views/widget/global_radio_button.h"
#include "views/widget/global_text_field.h"
#include "views/widget/record_list_view.h"

#include <QCheckBox>
#include <QCoroTask>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// Builds one item as the service sends it. The names are derived from the arguments so that tests
// can predict them: category 2 gives "Cat2" and "વર્ગ2", and "Milk" becomes "Milk ગુ" in the third
// language. Price and unit are the same for every item.
QJsonObject line(int id, const QString &name, int category, double qty) {
    return {{"gitem_id", id},
            {"name_eng", name},
            {"name_hin", name + " हि"},
            {"name_oth", name + " ગુ"},
            {"price", 10},
            {"category", category},
            {"unit", 1},
            {"unit_eng", "Kilogram"},
            {"unit_oth", "કિલોગ્રામ"},
            {"gqty", qty},
            {"cat_eng", "Cat" + QString::number(category)},
            {"cat_oth", "વર્ગ" + QString::number(category)}};
}

void shot(QWidget *w, const QString &name) { shots::save(w, name); }

// Asks for the top screen on every call, so the result follows whichever page is in front. Widgets
// of a dialog are reached through `topDialog()` instead. A missing widget gives null, which the
// waits below use as "not there yet" or "gone".
template <typename T>
T *find(const QString &name) {
    return Navigator::instance().topScreen()->findChild<T *>(name);
}

}  // namespace

// Every test scripts the service first, then pushes a page and acts on its widgets. The
// controllers are fetched through their accessor functions, so a test can load, set or read the
// same state that the page shows.
class TestGroceryPages : public QObject {
    Q_OBJECT

    SignedIn f;

private slots:
    // The stored name is the one the language dialog is expected to offer as its third choice,
    // after English and Hindi.
    void init() {
        f.start();
        storage().write("language", "ગુજરાતી");
        storage().write("lancode", "gu");
    }
    void cleanup() { f.stop(); }

    void quantityPageShowsSearchesAndSaves() {
        auto c = grocerylistcontroller();
        f.svc.on(
            f.path("getsavedgroceryitem"),
            FakeService::json(
                200, {{"status", true},
                      {"data", QJsonArray{line(1, "Milk", 2, 0), line(2, "Rice", 1, 2.5), line(3, "Curd", 2, 12)}}}));
        f.svc.on(f.path("savegroceryitem"), FakeService::json(200, {{"status", "success"}}));
        f.host()->resize(1000, 700);
        Navigator::instance().push(new LsEventGroceryList("9"));
        // The page is opened before anything is loaded, so this covers the empty state, and the
        // cards that follow show that an open page reacts to a later load.
        QTRY_VERIFY(find<QLabel>("noData"));
        QVERIFY(QCoro::waitFor(c->getsavedgroceryitemforlist("9")));
        QTRY_VERIFY(find<ExpandTile>("categoryCard_2"));
        // Whole quantities are written with one decimal, 0 as "0.0" and 12 as "12.0". The fields
        // can be found although the cards are still closed.
        QCOMPARE(find<QLineEdit>("qty_1")->text(), QString("0.0"));
        QCOMPARE(find<QLineEdit>("qty_2")->text(), QString("2.5"));
        QCOMPARE(find<QLineEdit>("qty_3")->text(), QString("12.0"));
        find<ExpandTile>("categoryCard_2")->setExpanded(true);
        shot(Navigator::instance().topScreen(), "quantity-wide-en");

        // A search narrows the cards; a quantity typed meanwhile is saved with every item.
        auto *search = find<GlobalTextField>("itemSearch");
        // Typed in capitals against "Milk", so the search has to ignore letter case. Rice is the
        // only item of category 1, which is why that card disappears.
        QTest::keyClicks(search->input(), "MIL");
        QTRY_VERIFY(!find<ExpandTile>("categoryCard_1"));
        // Fetched after the search has taken effect, so the pointer is to the field that is now on
        // the page.
        QLineEdit *milk = find<QLineEdit>("qty_1");
        milk->selectAll();
        QTest::keyClicks(milk, "abc");
        // The red mark of a refused field is recognised by the word "border" in its own style
        // sheet.
        QVERIFY(milk->styleSheet().contains("border"));
        QTest::mouseClick(find<QWidget>("saveButton"), Qt::LeftButton);
        QTRY_COMPARE(f.notices().texts(Notices::Kind::notice).size(), 1);
        // Zero means something here because the notice has been waited for: the press on SAVE has
        // been handled and was refused before any request.
        QCOMPARE(f.svc.count(f.path("savegroceryitem")), 0);
        milk->selectAll();
        QTest::keyClicks(milk, "4.25");
        QTest::mouseClick(find<QWidget>("saveButton"), Qt::LeftButton);
        QTRY_COMPARE(f.svc.count(f.path("savegroceryitem")), 1);
        QTRY_VERIFY(Navigator::instance().topDialog());
        Navigator::instance().back();  // the success dialog
        QTRY_VERIFY(!Navigator::instance().topDialog());
        // The refused SAVE sent nothing, so the first request recorded is the one with the
        // corrected quantity.
        const QJsonArray sent = f.svc.requests(f.path("savegroceryitem")).first().json.value("data").toArray();
        // All three items are sent although the search was hiding Rice's card.
        QCOMPARE(sent.size(), 3);
        QCOMPARE(sent[0].toObject().value("gqty").toDouble(), 4.25);
        // The close mark shows every card again.
        search->clearButton()->click();
        QTRY_VERIFY(find<ExpandTile>("categoryCard_1"));

        // Hindi chosen and the dialog cancelled keeps Hindi for the next sheet.
        find<QToolButton>("pdfButton")->click();
        QTRY_VERIFY(Navigator::instance().topDialog());
        auto *choices = Navigator::instance().topDialog()->findChild<GlobalRadioButton *>("languageChoices");
        QCOMPARE(choices->options(), (QStringList{"English", "हिंदी", "ગુજરાતી"}));
        shot(Navigator::instance().topDialog(), "language-dialog");
        const int before = c->selectedLanguage();
        // Guards the check that follows: if Hindi were already the language, choosing it would
        // prove nothing.
        QVERIFY(before != 1);
        choices->radio(1)->click();
        // The dialog marks the language chosen, not the one it opened with.
        QVERIFY(choices->radio(1)->isChecked());
        QVERIFY(!choices->radio(before)->isChecked());
        QTest::mouseClick(Navigator::instance().topDialog()->findChild<QWidget *>("languageCancel"), Qt::LeftButton);
        QTRY_VERIFY(!Navigator::instance().topDialog());
        // Index 1 is Hindi in the list of options, so the choice went into the controller when it
        // was clicked and Cancel did not take it back.
        QCOMPARE(c->selectedLanguage(), 1);
    }

    void narrowQuantityPageInGujarati() {
        auto c = grocerylistcontroller();
        f.svc.on(f.path("getsavedgroceryitem"),
                 FakeService::json(200, {{"status", true}, {"data", QJsonArray{line(1, "Milk", 2, 3)}}}));
        // Here the items are loaded before the page is pushed, the reverse of the wide test, so
        // the page has to build its cards from what is already held.
        QVERIFY(QCoro::waitFor(c->getsavedgroceryitemforlist("9")));
        Translator::instance().updateLocale("gu", "IN");
        f.host()->resize(420, 700);
        Navigator::instance().push(new EventGroceryList("9"));
        QTRY_VERIFY(find<ExpandTile>("categoryCard_2"));
        find<ExpandTile>("categoryCard_2")->setExpanded(true);
        // The title comes from `cat_oth` and the item name from `name_oth`, the fields of the
        // third language.
        QCOMPARE(find<ExpandTile>("categoryCard_2")->titleLabel()->text(), QString("વર્ગ2"));
        QCOMPARE(find<QLabel>("itemName_1")->text(), QString("Milk ગુ"));
        shot(Navigator::instance().topScreen(), "quantity-narrow-gu");
        // `init()` does not set the locale, and later tests compare English titles, so this test
        // has to undo its own change.
        Translator::instance().clearLocale();
    }

    // After a search is cleared the cards lie one under the other again: no blank band is left
    // where the narrowed fill ended.
    void clearedSearchLeavesNoBlankBands() {
        auto c = grocerylistcontroller();
        // One item in each of four categories gives four cards, so there are three gaps to
        // measure.
        f.svc.on(f.path("getsavedgroceryitem"),
                 FakeService::json(200, {{"status", true},
                                         {"data", QJsonArray{line(1, "Milk", 1, 1), line(2, "Rice", 2, 2),
                                                             line(3, "Curd", 3, 3), line(4, "Salt", 4, 1)}}}));
        QVERIFY(QCoro::waitFor(c->getsavedgroceryitemforlist("9")));
        f.host()->resize(420, 700);
        f.host()->show();
        // Positions are measured below, so the window must really be on the screen for the layout
        // to run.
        QVERIFY(QTest::qWaitForWindowExposed(f.host()));
        Navigator::instance().push(new EventGroceryList("9"));
        QTRY_VERIFY(find<ExpandTile>("categoryCard_4"));
        auto *search = find<GlobalTextField>("itemSearch");
        QTest::keyClicks(search->input(), "Rice");
        QTRY_VERIFY(!find<ExpandTile>("categoryCard_1"));
        search->clearButton()->click();
        QTRY_VERIFY(find<ExpandTile>("categoryCard_4"));
        // A card that has just been made sits at the top of its parent until the layout places it.
        // Waiting for the last one to move down means that the positions can be compared.
        QTRY_VERIFY(find<ExpandTile>("categoryCard_4")->geometry().top() > 0);
        for (int id = 1; id < 4; ++id) {
            const QRect above = find<ExpandTile>(QString("categoryCard_%1").arg(id))->geometry();
            const QRect below = find<ExpandTile>(QString("categoryCard_%1").arg(id + 1))->geometry();
            // `QRect::bottom()` is top + height - 1, so cards that touch differ by 1. A card at 0
            // with height 60 has its bottom at 59; if the next starts at 68 the gap is 9, well
            // under the limit of 30.
            QVERIFY2(below.top() - above.bottom() < 30,
                     qPrintable(QString("gap under card %1: %2").arg(id).arg(below.top() - above.bottom())));
        }
        shot(Navigator::instance().topScreen(), "quantity-search-cleared-narrow");
    }

    // A field showing the value the page put there (a percentage's 100, a quantity) is
    // selected whole when a click gives it the focus: what is typed replaces it.
    void aClickedStartingValueIsReplacedByWhatIsTyped_data() {
        // The flag picks the page to open, `field` is the object name of the input, and `shown` is
        // the text it starts with.
        QTest::addColumn<bool>("percentage");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("shown");
        // The name is built from the event id 11 and the category id 2 that the test puts in its
        // answer.
        QTest::newRow("percentage") << true << "catper_11_2"
                                    << "100";
        QTest::newRow("quantity") << false << "qty_2"
                                  << "2.5";
    }
    void aClickedStartingValueIsReplacedByWhatIsTyped() {
        QFETCH(bool, percentage);
        QFETCH(QString, field);
        QFETCH(QString, shown);
        auto c = grocerylistcontroller();
        f.host()->resize(1000, 700);
        f.host()->show();
        // Keyboard focus goes only to widgets of the active window, so being exposed is not enough
        // for this test.
        QVERIFY(QTest::qWaitForWindowActive(f.host()));
        // The two branches also differ in order: the event is loaded before its page is pushed,
        // the quantities after.
        if (percentage) {
            const QJsonObject ev{
                {"id", 0},
                {"eventid", 11},
                {"glistid", 9},
                {"isselected", 1},
                {"name_eng", "Wedding (20-12-2026)"},
                {"subcategory", QJsonArray{QJsonObject{{"catid", 2}, {"catper", 100}, {"cat_eng", "Dairy"}}}}};
            f.svc.on(f.path("getcustomerevents_withcategory"),
                     FakeService::json(200, {{"status", true}, {"data", QJsonArray{ev}}}));
            QVERIFY(QCoro::waitFor(c->getcustoevtwithcat("4", "9")));
            Navigator::instance().push(new LsCustoGroceryList("4", "9"));
            QTRY_VERIFY(find<ExpandTile>("eventCard_11"));
            find<ExpandTile>("eventCard_11")->setExpanded(true);
        } else {
            f.svc.on(f.path("getsavedgroceryitem"),
                     FakeService::json(200, {{"status", true}, {"data", QJsonArray{line(2, "Rice", 1, 2.5)}}}));
            Navigator::instance().push(new LsEventGroceryList("9"));
            QVERIFY(QCoro::waitFor(c->getsavedgroceryitemforlist("9")));
            QTRY_VERIFY(find<ExpandTile>("categoryCard_1"));
            find<ExpandTile>("categoryCard_1")->setExpanded(true);
        }
        QLineEdit *input = nullptr;
        // The lookup is inside the retried condition, so the pointer is set again on each try
        // until the field exists and its opened card shows it.
        QTRY_VERIFY((input = find<QLineEdit>(field)) && input->isVisible());
        QCOMPARE(input->text(), shown);
        // A click near the end, where the cursor would land after the starting value.
        QTest::mouseClick(f.host()->windowHandle(), Qt::LeftButton, {},
                          input->mapTo(f.host(), QPoint(input->width() - 4, input->height() / 2)));
        // The click was given to the window and not to the field, so it travels the way a user's
        // click does and the focus has to be waited for.
        QTRY_VERIFY(input->hasFocus());
        // QLineEdit places its cursor while it handles the press, which would drop a selection
        // made as the focus arrived. The selection therefore has to be there once the whole click
        // has been handled.
        QTRY_COMPARE(input->selectedText(), shown);
        QTest::keyClicks(input, "50");
        // Without the selection the keys would have been added at the end, giving "10050" or
        // "2.550".
        QCOMPARE(input->text(), QString("50"));
        // A value the user typed is theirs: a later click places the cursor.
        input->clearFocus();
        QTest::mouseClick(f.host()->windowHandle(), Qt::LeftButton, {},
                          input->mapTo(f.host(), QPoint(input->width() - 4, input->height() / 2)));
        QTRY_VERIFY(input->hasFocus());
        // That nothing gets selected cannot be waited for, so a short fixed pause gives a late
        // selection the time to show itself.
        QTest::qWait(50);
        QVERIFY(input->selectedText().isEmpty());
    }

    void eventSelectionKeepsTypedPercentagesAndViewNeedsALoad() {
        auto c = grocerylistcontroller();
        // The event starts unselected, so the tick below has a change to make.
        const QJsonObject ev{
            {"id", 0},
            {"eventid", 11},
            {"glistid", 9},
            {"isselected", 0},
            {"name_eng", "Wedding (20-12-2026)"},
            {"subcategory", QJsonArray{QJsonObject{{"catid", 2}, {"catper", 100}, {"cat_eng", "Dairy"}}}}};
        f.svc.on(f.path("getcustomerevents_withcategory"),
                 FakeService::json(200, {{"status", true}, {"data", QJsonArray{ev}}}));
        // Scripted now but needed only at the end, when VIEW asks for the items and must fail.
        f.svc.on(f.path("getsavedgroceryitem"), FakeService::json(500, {}));
        QVERIFY(QCoro::waitFor(c->getcustoevtwithcat("4", "9")));
        f.host()->resize(1000, 700);
        Navigator::instance().push(new LsCustoGroceryList("4", "9"));
        QTRY_VERIFY(find<QCheckBox>("tick_11"));
        find<QCheckBox>("tick_11")->click();
        QTRY_COMPARE(c->groceryEvents.at(0).isselected, 1);
        // Ticking the event changes the held record and sends no reset to the service.
        QCOMPARE(f.svc.count(f.path("resetgroceryevent")), 0);
        find<ExpandTile>("eventCard_11")->setExpanded(true);
        QLineEdit *percent = find<QLineEdit>("catper_11_2");
        // What is not a number is refused, with a message beside the field that stays until the
        // field is corrected; SAVE opens the card that holds it.
        percent->selectAll();
        QTest::keyClicks(percent, "12a");
        // The record holds the text exactly as typed, even when it is not a number, so what SAVE
        // checks is what the user sees. The loaded value was the number 100; an edited one is a
        // string.
        QCOMPARE(c->groceryEvents.at(0).subcategory[0]->catper, QJsonValue("12a"));
        // `isVisibleTo` asks whether the label would show if the card did, so the answer does not
        // depend on the window being on the screen.
        QVERIFY(find<QLabel>("catperProblem_11_2") &&
                find<QLabel>("catperProblem_11_2")->isVisibleTo(find<QWidget>("eventCard_11")));
        // Closed on purpose: SAVE has to open it again to show the refused field.
        find<ExpandTile>("eventCard_11")->setExpanded(false);
        // The service would accept the save, so only the page's own check can keep the request
        // from being sent.
        f.svc.on(f.path("updatecustomerevents"), FakeService::json(200, {{"status", true}}));
        QTest::mouseClick(find<QWidget>("saveButton"), Qt::LeftButton);
        QTRY_COMPARE(f.notices().texts(Notices::Kind::notice).size(), 1);
        QCOMPARE(f.svc.count(f.path("updatecustomerevents")), 0);
        // (shown on the page: the card that holds it is open)
        QTRY_VERIFY(find<QLabel>("catperProblem_11_2") &&
                    find<QLabel>("catperProblem_11_2")->isVisibleTo(Navigator::instance().topScreen()));
        QCOMPARE(find<QLabel>("catperProblem_11_2")->text(), QString("Please enter a percentage of 0 or more"));
        QVERIFY(find<QLineEdit>("catper_11_2")->styleSheet().contains("border"));
        shot(Navigator::instance().topScreen(), "events-wide-refused-en");
        // More than the whole share (120 % of the dairy) is a plan: sent as typed.
        percent = find<QLineEdit>("catper_11_2");
        percent->selectAll();
        QTest::keyClicks(percent, "120");
        // The message label is still there, only hidden, once the text is a number again.
        QVERIFY(find<QLabel>("catperProblem_11_2")->isHidden());
        QVERIFY(!percent->styleSheet().contains("border"));
        shot(Navigator::instance().topScreen(), "events-wide-en");
        QTest::mouseClick(find<QWidget>("saveButton"), Qt::LeftButton);
        QTRY_COMPARE(f.svc.count(f.path("updatecustomerevents")), 1);
        // QJsonValue compares type as well as value: the percentage must go out as the string
        // "120", and the number 120 would fail here.
        QCOMPARE(f.svc.requests(f.path("updatecustomerevents"))
                     .first()
                     .json.value("data")[0]
                     .toObject()
                     .value("subcategory")[0]
                     .toObject()
                     .value("catper"),
                 QJsonValue("120"));
        QTRY_VERIFY(Navigator::instance().topDialog());
        Navigator::instance().back();  // the success dialog
        // An emptied percentage is no error: it is not marked and SAVE sends it.
        QTRY_VERIFY(find<QLineEdit>("catper_11_2"));
        // Taken anew because the lists load again after a save and an older pointer may no longer
        // be the field shown.
        percent = find<QLineEdit>("catper_11_2");
        percent->selectAll();
        QTest::keyClick(percent, Qt::Key_Backspace);
        QVERIFY(!percent->styleSheet().contains("border"));
        // SAVE stays held until the first save and the reload after it are done.
        QTRY_VERIFY(find<QWidget>("saveButton")->isEnabled());
        QTest::mouseClick(find<QWidget>("saveButton"), Qt::LeftButton);
        // The counts run through the whole test, so this is the second save, the one with the
        // emptied percentage.
        QTRY_COMPARE(f.svc.count(f.path("updatecustomerevents")), 2);
        QTRY_VERIFY(Navigator::instance().topDialog());
        Navigator::instance().back();  // the success dialog
        // A failed load of the items opens no quantity page.
        QTest::mouseClick(find<QWidget>("viewButton"), Qt::LeftButton);
        QTRY_COMPARE(f.svc.count(f.path("getsavedgroceryitem")), 1);
        // Waits until the failure has been logged. Without this the next check would pass simply
        // because no answer had come yet.
        QTRY_VERIFY(f.console().lines().join('\n').contains("getsavedgroceryitem"));
        QCOMPARE(Navigator::instance().topScreen()->objectName(), QString("LsCustoGroceryList"));
        // ... and says why.
        QTRY_COMPARE(f.notices().texts(Notices::Kind::titled).size(), 1);
        // A titled notice is recorded as its title, a line break and then the reason.
        QVERIFY(f.notices().texts(Notices::Kind::titled).first().startsWith("The list could not be loaded.\n"));
    }

    // RESET asks the service for its quantities: when that fails, what was typed stays, nothing
    // says the list is empty, and a notice says the reset failed and why; a RESET that loads
    // replaces the typed quantity.
    void aFailedResetKeepsWhatWasTypedAndSaysSo() {
        auto c = grocerylistcontroller();
        f.svc.on(f.path("getsavedgroceryitem"),
                 FakeService::json(200, {{"status", true}, {"data", QJsonArray{line(1, "Milk", 2, 3)}}}));
        QVERIFY(QCoro::waitFor(c->getsavedgroceryitemforlist("9")));
        f.host()->resize(1000, 700);
        Navigator::instance().push(new LsEventGroceryList("9"));
        QTRY_VERIFY(find<QLineEdit>("qty_1"));
        QLineEdit *milk = find<QLineEdit>("qty_1");
        milk->selectAll();
        // 7.5 differs both from the loaded 3 and from the 4 that the later RESET brings, so the
        // text of the field tells which step it came from.
        QTest::keyClicks(milk, "7.5");

        // RESET asks another path than the one that filled the page, so the first load can succeed
        // while the reset fails.
        f.svc.on(f.path("getgrocerylistdata"),
                 FakeService::json(500, {{"status", false}, {"message", "The quantities service is down"}}));
        QTest::mouseClick(find<QWidget>("resetButton"), Qt::LeftButton);
        QTRY_COMPARE(f.notices().texts(Notices::Kind::titled),
                     QStringList{QString(kQuantitiesNotResetText) + "\nThe quantities service is down"});
        // Read after the notice has arrived, when the failed answer has already been handled.
        QCOMPARE(find<QLineEdit>("qty_1")->text(), QString("7.5"));
        QVERIFY(!find<QLabel>("noData"));
        shot(Navigator::instance().topScreen(), "quantity-reset-failed");

        f.svc.on(f.path("getgrocerylistdata"),
                 FakeService::json(200, {{"status", true}, {"data", QJsonArray{line(1, "Milk", 2, 4)}}}));
        QTest::mouseClick(find<QWidget>("resetButton"), Qt::LeftButton);
        // The condition is tried again and again while the cards may be rebuilt, so a field that
        // is missing for a moment counts as an empty text and is not dereferenced.
        QTRY_COMPARE(find<QLineEdit>("qty_1") ? find<QLineEdit>("qty_1")->text() : QString(), QString("4.0"));
        // Still the one notice from the failure: a RESET that loads adds none.
        QCOMPARE(f.notices().texts(Notices::Kind::titled).size(), 1);
    }

    void listPagesAddAndRename() {
        auto c = grocerylistcontroller();
        // The held list starts as "Main" while the scripted answer for all lists already says
        // "Renamed", so the name changes only once the rename has gone through and the lists are
        // read again.
        c->groceryLists.assignAll({Data::fromJson({{"id", 1}, {"name", "Main"}})});
        f.svc.on(f.path("getsinglegrocerylist"),
                 FakeService::json(
                     200, {{"success", true}, {"data", QJsonArray{QJsonObject{{"id", 1}, {"name", "Main"}}}}}));
        // The list requests answer with `success`, whereas the quantity and event requests use
        // `status`.
        f.svc.on(f.path("updategrocerylist"), FakeService::json(200, {{"success", true}}));
        f.svc.on(f.path("getallgrocerylist"),
                 FakeService::json(
                     200, {{"success", true}, {"data", QJsonArray{QJsonObject{{"id", 1}, {"name", "Renamed"}}}}}));
        f.host()->resize(1000, 700);
        Navigator::instance().push(new LsGrocery("4"));
        QTRY_VERIFY(find<QToolButton>("editList_1"));
        find<QToolButton>("editList_1")->click();
        // The form is filled only when the single list has come back, so the title and the new
        // name have to wait for it.
        QTRY_COMPARE(c->groceryName(), QString("Main"));
        QCOMPARE(find<QLabel>("formTitle")->text(), QString("Update Grocery"));
        shot(Navigator::instance().topScreen(), "lists-wide-en");
        // The name is set on the controller, which the form shares, and not typed into its field.
        c->groceryName = "Renamed";
        QTest::mouseClick(find<QWidget>("submitButton"), Qt::LeftButton);
        QTRY_COMPARE(f.svc.count(f.path("updategrocerylist")), 1);
        // List writes are sent as form fields, so the id arrives as text.
        QCOMPARE(f.svc.requests(f.path("updategrocerylist")).first().form.value("id"), QString("1"));
        QTRY_COMPARE(c->groceryLists.at(0).name.value_or(""), QString("Renamed"));
    }

    // The list the form holds is deleted from its own row: the form turns to adding, keeps the
    // name typed, and SUBMIT adds a list with it rather than rename the one that is gone.
    void aDeletedListTurnsTheFormToAdding() {
        auto c = grocerylistcontroller();
        const QJsonObject main{{"id", 1}, {"name", "Main"}};
        // The scripted lists still contain list 1 after the delete, so the form cannot turn to
        // adding merely because the list is absent from a reload.
        f.svc.on(f.path("getallgrocerylist"), FakeService::json(200, {{"success", true}, {"data", QJsonArray{main}}}));
        f.svc.on(f.path("getsinglegrocerylist"),
                 FakeService::json(200, {{"success", true}, {"data", QJsonArray{main}}}));
        f.svc.on(f.path("deletegrocerylist"), FakeService::json(200, {{"success", true}}));
        f.svc.on(f.path("addgrocerylist"), FakeService::json(200, {{"success", true}}));
        // A rename is scripted as well, so that a wrong one would go through and be counted at the
        // end.
        f.svc.on(f.path("updategrocerylist"), FakeService::json(200, {{"success", true}}));
        c->groceryLists.assignAll({Data::fromJson(main)});
        f.host()->resize(1000, 700);
        Navigator::instance().push(new LsGrocery("4"));
        QTRY_VERIFY(find<QToolButton>("editList_1"));
        find<QToolButton>("editList_1")->click();
        QTRY_COMPARE(c->groceryName(), QString("Main"));
        QCOMPARE(find<QLabel>("formTitle")->text(), QString("Update Grocery"));
        find<QToolButton>("deleteList_1")->click();
        QTRY_VERIFY(Navigator::instance().topDialog());
        // Deleting asks first; the request is sent only after this answer.
        QTest::mouseClick(Navigator::instance().topDialog()->findChild<QWidget *>("confirmYes"), Qt::LeftButton);
        QTRY_COMPARE(f.svc.count(f.path("deletegrocerylist")), 1);
        QTRY_COMPARE(f.notices().texts(Notices::Kind::success), QStringList{"Deleted Successfully"});
        // Closes whatever dialogs the delete left open, so the form can be used and the next
        // picture shows the page.
        while (Navigator::instance().topDialog())
            Navigator::instance().back();
        QTRY_COMPARE(find<QLabel>("formTitle")->text(), QString("Add Grocery"));
        c->groceryName = "Diwali";
        shot(Navigator::instance().topScreen(), "deleted-list-form-adds");
        QTest::mouseClick(find<QWidget>("submitButton"), Qt::LeftButton);
        QTRY_COMPARE(f.svc.count(f.path("addgrocerylist")), 1);
        QCOMPARE(f.svc.requests(f.path("addgrocerylist")).first().form.value("name"), QString("Diwali"));
        // SUBMIT took the path of adding; the id of the deleted list was not used again.
        QCOMPARE(f.svc.count(f.path("updategrocerylist")), 0);
    }

    // A list whose load failed is never renamed: on the wide page list 1 loads into the form, then
    // list 2's load fails; the form says so and holds nothing of list 1, and SUBMIT sends nothing,
    // for 2 or for 1. The narrow form opens only on a list that loaded.
    void aListThatDidNotLoadIsNeverRenamed() {
        auto c = grocerylistcontroller();
        const auto list1 =
            FakeService::json(200, {{"success", true}, {"data", QJsonArray{QJsonObject{{"id", 1}, {"name", "Main"}}}}});
        f.svc.on(f.path("getallgrocerylist"),
                 FakeService::json(200, {{"success", true},
                                         {"data", QJsonArray{QJsonObject{{"id", 1}, {"name", "Main"}},
                                                             QJsonObject{{"id", 2}, {"name", "Diwali"}}}}}));
        // List 1 loads properly first, so there is something that could wrongly remain in the
        // form.
        f.svc.on(f.path("getsinglegrocerylist"), list1);
        f.svc.on(f.path("updategrocerylist"), FakeService::json(200, {{"success", true}}));
        c->groceryLists.assignAll(
            {Data::fromJson({{"id", 1}, {"name", "Main"}}), Data::fromJson({{"id", 2}, {"name", "Diwali"}})});
        f.host()->resize(1000, 700);
        Navigator::instance().push(new LsGrocery("4"));
        QTRY_VERIFY(find<QToolButton>("editList_2"));
        find<QToolButton>("editList_1")->click();
        QTRY_COMPARE(c->groceryName(), QString("Main"));
        // The failure is told by the body, not by the HTTP status, which is still 200.
        f.svc.on(f.path("getsinglegrocerylist"), FakeService::json(200, {{"success", false}}));
        find<QToolButton>("editList_2")->click();
        QTRY_COMPARE(f.svc.count(f.path("getsinglegrocerylist")), 2);
        // Failure is remembered by list id, so the form can tell which list it could not load.
        QTRY_VERIFY(c->listRecord.hasFailed("2"));
        QVERIFY(c->groceryName().isEmpty());  // nothing of list 1 under 2's id
        // A name is filled in so that an empty name cannot be the reason for the refusal.
        c->groceryName = "Typed";
        QTest::mouseClick(find<QWidget>("submitButton"), Qt::LeftButton);
        QTRY_COMPARE(f.notices().texts(Notices::Kind::notice),
                     QStringList{"The grocery list could not be loaded. Please try again"});
        QVERIFY(find<QLabel>("loadStatus")->isVisibleTo(Navigator::instance().topScreen()));
        shot(Navigator::instance().topScreen(), "list-not-loaded-wide-en");
        QCOMPARE(f.svc.count(f.path("updategrocerylist")), 0);
        // Calls the controller directly with the id of the list that did load earlier. Asking for
        // list 2 gave up list 1, so this is refused too and returns false.
        QVERIFY(!QCoro::waitFor(c->updategrocerylist("4", "1")));
        QCOMPARE(f.svc.count(f.path("updategrocerylist")), 0);

        f.host()->resize(420, 700);
        // Kept so that the end of the test can tell this page from a form pushed on top of it.
        auto *narrow = new GroceryList("4");
        Navigator::instance().push(narrow);
        QTRY_VERIFY(find<QToolButton>("editList_2"));
        find<QToolButton>("editList_2")->click();
        // Two loads came from the wide page; this is the third, and it still gets the failing
        // answer.
        QTRY_COMPARE(f.svc.count(f.path("getsinglegrocerylist")), 3);
        // One notice came from SUBMIT; the direct call and the narrow page bring the other two.
        QTRY_COMPARE(f.notices().texts(Notices::Kind::notice).size(), 3);
        // The notice has already been waited for, so the page has had its answer and has decided
        // not to open the form.
        QCOMPARE(Navigator::instance().topScreen(), narrow);
    }

    // ADD and a rename say that they succeeded: the success dialog stays over the lists (the wide
    // page stays open; the narrow form closes beneath the dialog).
    void listWritesConfirmAndKeepThePage() {
        auto c = grocerylistcontroller();
        f.svc.on(f.path("addgrocerylist"), FakeService::json(200, {{"success", true}}));
        f.svc.on(f.path("getallgrocerylist"),
                 FakeService::json(
                     200, {{"success", true}, {"data", QJsonArray{QJsonObject{{"id", 1}, {"name", "Diwali"}}}}}));
        f.host()->resize(1000, 700);
        // The pointer is kept to check that the very same page stays in front, not merely one of
        // its kind.
        auto *wide = new LsGrocery("4");
        Navigator::instance().push(wide);
        QTRY_VERIFY(find<QToolButton>("addListButton"));
        find<QToolButton>("addListButton")->click();
        c->groceryName = "Diwali";
        QTest::mouseClick(find<QWidget>("submitButton"), Qt::LeftButton);
        // The add reads the lists before it is sent, and they load again after it.
        QTRY_COMPARE(c->groceryLists.size(), 1);
        QTRY_COMPARE(f.svc.count(f.path("getallgrocerylist")), 2);
        QTRY_COMPARE(f.notices().texts(Notices::Kind::success), QStringList{"added Successfully"});
        QVERIFY(Navigator::instance().topDialog());
        // `topScreen()` leaves dialogs out, so the page and the dialog over it can be checked
        // separately.
        QCOMPARE(Navigator::instance().topScreen(), wide);
        // The picture is taken of the host and not of the page, so that the dialog is in it.
        shot(Navigator::instance().host(), "list-added-wide-en");
        Navigator::instance().back();
        QTRY_VERIFY(!Navigator::instance().topDialog());
        // Going back once closes the dialog and leaves the page.
        QCOMPARE(Navigator::instance().topScreen(), wide);

        f.host()->resize(420, 700);
        auto *narrow = new GroceryList("4");
        Navigator::instance().push(narrow);
        QTRY_VERIFY(find<QToolButton>("addListButton"));
        find<QToolButton>("addListButton")->click();
        // On a narrow window the form is a screen of its own, pushed over the lists.
        QTRY_COMPARE(Navigator::instance().topScreen()->objectName(), QString("GroceryForm"));
        c->groceryName = "Holi";
        QTest::mouseClick(find<QWidget>("submitButton"), Qt::LeftButton);
        // The form has left the stack although the dialog stays open: closing the form must not
        // take the dialog with it or close the lists instead.
        QTRY_COMPARE(Navigator::instance().topScreen(), narrow);
        QVERIFY(Navigator::instance().topDialog());
        QCOMPARE(f.notices().texts(Notices::Kind::success).size(), 2);
        shot(Navigator::instance().host(), "list-added-narrow-en");
    }

    void categoryMasterSearchDeleteAndReorder() {
        // `isdisable` comes both as a number and as text, and two of the rows have no `cat_oth`,
        // so the page has to accept either form and a missing name.
        const QJsonArray rows{
            QJsonObject{{"id", 1}, {"cat_eng", "Vegetables"}, {"cat_oth", "શાકભાજી"}, {"isdisable", 1}},
            QJsonObject{{"id", 2}, {"cat_eng", "Dairy"}, {"isdisable", "0"}},
            QJsonObject{{"id", 3}, {"cat_eng", "Spices"}, {"isdisable", 1}}};
        f.svc.on(f.path("getallgcategory"), FakeService::json(200, {{"status", true}, {"g_category", rows}}));
        f.svc.on(f.path("deletegcategory"), FakeService::json(200, {{"status", true}}));
        f.svc.on(f.path("reorder_gcategory"), FakeService::json(200, {{"status", true}}));
        f.host()->resize(1000, 700);
        auto *page = new LSCategoryMasterlist();
        Navigator::instance().push(page);
        auto c = groceryCategorycontroller();
        // The test makes no load call of its own: pushing the page is what fetches the categories.
        QTRY_COMPARE(c->categoryList.size(), 3);
        auto *list = find<RecordListBase>("categoryRows");
        QTRY_COMPARE(list->shownPositions().size(), 3);
        shot(Navigator::instance().topScreen(), "gcategory-wide-en");
        QVERIFY(page->reorderable());

        // The drag of the first row to the end sends 0 and 2.
        QCoro::waitFor(c->changePosition(3, 0));
        // The arguments are the drop position and the old position. The drop position is counted
        // with the dragged row still in its place, so 3 means after the last of three rows; once
        // the row is taken out of 0, that is index 2.
        QCOMPARE(f.svc.requests(f.path("reorder_gcategory")).first().form.value("newIndex"), QString("2"));

        QTest::keyClicks(find<GlobalTextField>("searchField")->input(), "DAI");
        // The search narrows the controller's list itself, not just the rows drawn.
        QTRY_COMPARE(c->categoryList.size(), 1);
        QTRY_VERIFY(!page->reorderable());
        // In the narrowed list Dairy is at position 0, but in the full list it is at 1. Positions
        // taken here would name other rows to the service, so a move is refused.
        QCoro::waitFor(c->changePosition(0, 0));
        QCOMPARE(f.svc.count(f.path("reorder_gcategory")), 1);  // nothing sent while filtered

        // The second argument is the row's position in the narrowed list, where Dairy is the only
        // row.
        QCoro::waitFor(c->deletegcategory("2", 0));
        QCOMPARE(c->categoryList.size(), 0);
        find<GlobalTextField>("searchField")->clearButton()->click();
        // The search hides rows by replacing the shown list, so a delete must also reach the full
        // one. Three rows less Dairy leaves two.
        QTRY_COMPARE(c->categoryList.size(), 2);  // the deleted row does not come back
        // This request is sent as JSON with the user's id as text, unlike the form fields of the
        // reorder.
        QCOMPARE(f.svc.requests(f.path("deletegcategory")).first().json.value("userid"), QJsonValue("7"));
    }

    // The narrow list opens a category's form only once the category loaded: after a failed load
    // the list stays, so no form shows (and would send) another category's values.
    void narrowCategoryListOpensTheFormOnlyAfterItsLoad() {
        const QJsonObject dairy{{"id", 2}, {"cat_eng", "Dairy"}, {"cat_oth", "ડેરી"}, {"isdisable", 1}};
        f.svc.on(f.path("getallgcategory"),
                 FakeService::json(200, {{"status", true}, {"g_category", QJsonArray{dairy}}}));
        // The list itself loads, but the single category does not.
        f.svc.on(f.path("getsinglegcategory"), FakeService::json(404, {}));
        f.host()->resize(420, 700);
        auto *list = new CategoryMasterlist();
        Navigator::instance().push(list);
        auto c = groceryCategorycontroller();
        QTRY_VERIFY(find<QPushButton>("openCategory_2"));
        find<QPushButton>("openCategory_2")->click();
        QTRY_COMPARE(f.svc.count(f.path("getsinglegcategory")), 1);
        // Seeing the request is not enough; the load must have ended, or the next check would pass
        // before the failure was handled.
        QTRY_VERIFY(!c->isLoadingRecord());
        QCOMPARE(Navigator::instance().topScreen(), list);

        // The same button is pressed again with a good answer, which shows that a failed load does
        // not block a later try.
        f.svc.on(f.path("getsinglegcategory"),
                 FakeService::json(200, {{"status", true}, {"g_category", QJsonArray{dairy}}}));
        find<QPushButton>("openCategory_2")->click();
        QTRY_COMPARE(Navigator::instance().topScreen()->objectName(), QString("CategoryMasterForm"));
        QCOMPARE(c->nameEng(), QString("Dairy"));
        // The form must be in editing mode, or SUBMIT would add a second Dairy.
        QVERIFY(!c->isAdd());
    }

    void itemMasterRefusesAUnitThatWasNotPicked() {
        // Items arrive nested in their category, with milk before Butter, so the order expected
        // below can come only from the page's own sorting.
        f.svc.on(
            f.path("getcategorieswithgitems"),
            FakeService::json(
                200,
                {{"status", true},
                 {"category",
                  QJsonArray{QJsonObject{
                      {"id", 2},
                      {"cat_eng", "Dairy"},
                      {"items",
                       QJsonArray{
                           QJsonObject{{"id", 8}, {"name_eng", "milk"}, {"isdisable", 1}, {"category", 2}},
                           QJsonObject{{"id", 9}, {"name_eng", "Butter"}, {"isdisable", "0"}, {"category", 2}}}}}}}}));
        f.svc.on(f.path("getallunit"),
                 FakeService::json(
                     200, {{"status", true}, {"unit", QJsonArray{QJsonObject{{"id", 1}, {"unit_eng", "Kilogram"}}}}}));
        f.svc.on(f.path("addgitem"), FakeService::json(200, {{"status", true}}));
        f.host()->resize(1000, 700);
        Navigator::instance().push(new LSGroceryItemMaster());
        auto c = groceryItemcontroller();
        QTRY_VERIFY(find<ExpandTile>("gcategoryCard_2"));
        // A closed tile holds no item rows; they are made when it opens, and are shown.
        QVERIFY(!Navigator::instance().topScreen()->findChild<QPushButton *>("openItem_9"));
        // Opening the tile is what makes the rows, so a lookup by name has to come after it and
        // wait.
        find<ExpandTile>("gcategoryCard_2")->setExpanded(true);
        QTRY_VERIFY(Navigator::instance().topScreen()->findChild<QPushButton *>("openItem_9") &&
                    Navigator::instance()
                        .topScreen()
                        ->findChild<QPushButton *>("openItem_9")
                        ->isVisibleTo(Navigator::instance().topScreen()));
        // Sorted by name, letter case aside.
        auto *card = find<ExpandTile>("gcategoryCard_2");
        QStringList order;
        // `findChildren` follows the order of the child objects, so the names are collected in the
        // order the rows were made and not by their place on the screen.
        for (QWidget *w : card->findChildren<QWidget *>())
            if (w->objectName().startsWith("openItem_"))
                order << w->objectName();
        QCOMPARE(order, (QStringList{"openItem_9", "openItem_8"}));
        // The button belongs to category 2, and that is where the "2" in the sent item comes from.
        find<QToolButton>("addItem_2")->click();
        // The text equals the name of a real unit, yet typing it does not choose the unit: its id
        // is set by picking.
        c->unitText = "Kilogram";
        c->nameEng = "Paneer";
        QTest::mouseClick(find<QWidget>("submitButton"), Qt::LeftButton);
        QTRY_COMPARE(f.notices().texts(Notices::Kind::notice), QStringList{"Please Select One Unit"});
        QCOMPARE(f.svc.count(f.path("addgitem")), 0);
        // Stands for picking the entry in the list of units, and changes nothing else in the form.
        c->pickUnit(GunitData::fromJson({{"id", 1}, {"unit_eng", "Kilogram"}}));
        shot(Navigator::instance().topScreen(), "gitem-wide-en");
        QTest::mouseClick(find<QWidget>("submitButton"), Qt::LeftButton);
        QTRY_COMPARE(f.svc.count(f.path("addgitem")), 1);
        // Only the second SUBMIT got through, so the first recorded request is the complete one.
        const QJsonObject sent = f.svc.requests(f.path("addgitem")).first().json;
        // What is sent is the id of the unit as text, not the name shown in the field.
        QCOMPARE(sent.value("unit"), QJsonValue("1"));
        QCOMPARE(sent.value("category"), QJsonValue("2"));
        // No Hindi name was entered, so the English one is sent in its place.
        QCOMPARE(sent.value("name_hin"), QJsonValue("Paneer"));
    }
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(TestGroceryPages)
#include "tst_grocery_pages.moc"
