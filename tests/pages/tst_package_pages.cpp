// The package pages driven through their widgets against the fake service: the wide page's form
// with its row dialogs and category picker, SUBMIT's checks, editing a saved package, printing
// (which leaves the form alone), and the narrow list with its search and form. Each screen is
// photographed wide and narrow, in English and Gujarati.

#include "controllers/package/custompackage_controller.h"
#include "controllers/package/package_controller.h"
#include "drawer/drawer_fixture.h"
#include "support/scripted_desktop.h"
#include "platform/global_loader.h"
#include "platform/registry.h"
#include "services/request.h"
#include "views/pages/CustomPackage/ls_custompackage.h"
#include "views/pages/Package/ls_package_main.h"
#include "views/pages/Package/package_form.h"
#include "views/pages/Package/package_list.h"
#include "views/widget/global_dialogs.h"
#include "views/widget/global_text_field.h"
#include "views/widget/global_type_ahead.h"
#include "views/widget/record_list_view.h"
#include "views/widget/snackbar.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// Takes its fields by value, so the caller's object is left alone, and the insert replaces a
// "status" that was already there. ok() alone gives {"status": true}; ok({{"package", kPackages}})
// gives the list and the status side by side.
QJsonObject ok(QJsonObject extra = {}) {
    extra.insert("status", true);
    return extra;
}

// pick() waits for exactly three rows, so a category added or removed here needs that count
// changed too. The ids come back in the requests: "Sweets" is sent as menuid 3 and "Main Course"
// as menuid 4.
const QJsonArray kCategories{
    QJsonObject{{"id", 2}, {"cat_eng", "Starters"}, {"cat_hin", "स्टार्टर"}, {"cat_oth", "સ્ટાર્ટર"}},
    QJsonObject{{"id", 3}, {"cat_eng", "Sweets"}, {"cat_hin", "मिठाई"}, {"cat_oth", "મીઠાઈ"}},
    QJsonObject{{"id", 4}, {"cat_eng", "Main Course"}, {"cat_hin", "मुख्य भोजन"}, {"cat_oth", "મુખ્ય ભોજન"}}};

// The gaps are part of the data. Package 5 has no name_oth and carries its rate as the text
// "null", which the narrow list must show as "N/A" and "0 Rs."; two of the three English names
// contain "Thali", which the search test counts.
const QJsonArray kPackages{
    QJsonObject{
        {"id", 4}, {"name_eng", "Gold Thali"}, {"name_hin", "गोल्ड थाली"}, {"name_oth", "ગોલ્ડ થાળી"}, {"rate", 450}},
    QJsonObject{{"id", 5}, {"name_eng", "Silver Thali"}, {"name_hin", "सिल्वर थाली"}, {"rate", "null"}},
    QJsonObject{{"id", 6}, {"name_eng", "Wedding Feast"}, {"name_oth", "લગ્નની મિજબાની"}, {"rate", ""}}};

// The same answer serves whichever package id is asked for, so opening package 5 also fills the
// form with "Gold Thali". Its one row has id 11, category 2 and quantity "2", and is drawn as "2 -
// Starters".
QJsonObject single() {
    return ok(
        {{"package", QJsonArray{QJsonObject{{"id", 4},
                                            {"name_eng", "Gold Thali"},
                                            {"name_hin", "गोल्ड थाली"},
                                            {"name_oth", "ગોલ્ડ થાળી"},
                                            {"rate", 450},
                                            {"notes", "Per plate"},
                                            {"isdisable", 1},
                                            {"created_at", "2026-03-05 10:00:00"},
                                            {"created_by_name", "Asha Mehta"}}}},
         {"subpackage", QJsonArray{QJsonObject{{"id", 11},
                                               {"menuid", 2},
                                               {"menuqty", "2"},
                                               {"cat_eng", "Starters"},
                                               {"cat_hin", "स्टार्टर"},
                                               {"cat_oth", "સ્ટાર્ટર"},
                                               {"submenu", QJsonArray{QJsonObject{{"item_eng", "Paneer Tikka"}}}}}}}});
}

}  // namespace

// Each test gets the default answers from init() and registers its own over them when it needs
// another outcome; a later answer for a path takes the place of the earlier one. Requests are
// counted from the start of the test, so the expected counts include the loads a page makes when a
// package is opened.
class TestPackagePages : public QObject {
    Q_OBJECT

    ScreenFixture f;
    // Holds the small pictures the print test points the settings at; the directory and its files
    // go when the test object does.
    QTemporaryDir m_pictures;

    // Asked afresh on each use, because SUBMIT, a card or back() can change which screen is on
    // top. The same holds for dialog() below.
    QWidget *top() const { return Navigator::instance().topScreen(); }
    QWidget *dialog() const { return Navigator::instance().topDialog(); }
    // Gives null while no such child exists, which lets QTRY_VERIFY(inTop(...)) serve as the wait
    // for a card or button to appear. There must be a screen already, as top() is used without a
    // check.
    template <typename W = QWidget>
    W *inTop(const QString &name) const {
        return top()->findChild<W *>(name);
    }
    // Gives null when no dialog is open, so a test can poll it from the moment of the click until
    // the dialog is up.
    template <typename W = QWidget>
    W *inDialog(const QString &name) const {
        if (!dialog())
            return nullptr;
        // findChild searches only below a widget, so the dialog's own name, such as "rowDialog",
        // has to be compared here.
        if (dialog()->objectName() == name)
            return qobject_cast<W *>(dialog());
        return dialog()->findChild<W *>(name);
    }

    // Sends real key presses, so the field's own limits on input apply as they do for a user. A
    // check that fails in here returns from this helper alone; the calling test runs on to its
    // next line.
    void type(const QString &fieldName, const QString &text, QWidget *scope) {
        // No key reaches a form while a load's busy overlay is over it: typed once it has gone.
        QTRY_VERIFY(!loader().isLoading());
        auto *field = scope->findChild<GlobalTextField *>(fieldName);
        QVERIFY2(field, qPrintable(fieldName));
        // keyClicks adds to what the field holds: without the clear, a "4" typed into a quantity
        // of "2" would not leave "4".
        field->input()->clear();
        QTest::keyClicks(field->input(), text);
    }

    // Picks a category in the open row dialog's picker.
    void pick(const QString &name) {
        // Looks in the topmost dialog, so a row dialog must be open before pick() is called.
        auto *picker = dialog()->findChild<GlobalTypeAheadField<categoryData> *>("categoryPicker");
        QVERIFY(picker);
        picker->openList();
        // Three is the size of kCategories. Waiting for the loading to end as well keeps the loop
        // below from running over a list that is about to be replaced.
        QTRY_VERIFY(picker->rowCount() == 3 && !picker->isLoadingSuggestions());
        for (int i = 0; i < picker->suggestions().size(); ++i) {
            // The whole display name has to match, so the name passed must be in the language the
            // page is showing.
            if (picker->suggestions().at(i).displayName() == name) {
                picker->chooseRow(i);
                return;
            }
        }
        // Reached only when no suggestion matched, since a match returns from inside the loop.
        QFAIL("no such category");
    }

    // Reads the rows as drawn rather than the controller's list, so it also checks that the page
    // was redrawn. A row whose parent is marked "_gone" can still be found in the widget tree and
    // is passed over; a parent without the property counts as present.
    QStringList rowTexts() const {
        QStringList out;
        for (QLabel *l : top()->findChildren<QLabel *>("rowText"))
            if (!l->parentWidget()->property("_gone").toBool())
                out << l->text();
        return out;
    }

    // Looks the controller up without creating it. A test that needs it before any page is built
    // calls Registry::put first, as the narrow list tests do.
    std::shared_ptr<PackageController> ctrl() const { return Registry::find<PackageController>(); }

private slots:
    // Runs before each test and each data row. The answers and the base address must be in place
    // before a controller is made, because putting a PackageController in the registry is enough
    // to load the package list.
    void init() {
        f.start();
        f.svc.on(f.path("getallpackage"), FakeService::json(200, ok({{"package", kPackages}})));
        f.svc.on(f.path("getallcategory"), FakeService::json(200, ok({{"category", kCategories}})));
        f.svc.on(f.path("getsinglepackage"), FakeService::json(200, single()));
        // Uses the address of the running fake service, so f.start() has to come first.
        storage().write("baseurl", f.svc.url("/api/"));
        // The print test casts Desktop::instance() to this type to read what was asked of it, so
        // another kind of desktop installed here would break that cast.
        Desktop::install(std::make_unique<ScriptedDesktop>());
    }
    // Runs after a failed test as well, so a test need not undo its own language or desktop.
    void cleanup() {
        Desktop::install(nullptr);
        // theCustomPageLooks ends in Gujarati and the narrow list test passes through it, while
        // the other tests compare English texts.
        Translator::instance().clearLocale();
        f.stop();
    }

    // Follows one new package from the empty form to the request. Its rows are added, changed and
    // removed in the form alone, and the one addpackage request at the end carries what is left of
    // them.
    void addingAPackageOnTheWidePage() {
        Navigator::instance().offAll(new LSpackageMain());
        QTRY_COMPARE(ctrl()->packageList.size(), 3);
        QCOMPARE(inTop<QLabel>("formTitle")->text(), QStringLiteral("Add Package"));
        type("nameEngField", "Royal Thali", top());
        // The third decimal is dropped, not rounded: rounding 55.555 up would give 55.56, while
        // the field must keep 55.55.
        type("rateField", "55.555", top());
        QCOMPARE(ctrl()->rateText(), QStringLiteral("55.55"));  // at most two decimals

        // SUBMIT's checks, first failure only.
        click(inTop("submitButton"));
        // Name and rate are filled but there are neither notes nor a row yet. The message names
        // the notes, so that check comes before the one for a category.
        QTRY_COMPARE(NoticeArea::current()->currentMessage(), QStringLiteral("Please Enter Notes"));
        // Set on the controller directly, unlike the name and rate, which go through their fields.
        ctrl()->notesText = "Per plate";

        // ADD without a category, then two categories; the same one again is refused.
        click(inTop("addCategoryButton"));
        QTRY_VERIFY(inDialog("rowDialog"));
        click(inDialog("rowAddButton"));
        // The refusal is shown inside the dialog, which stays open so that the next step can pick
        // a category in it.
        QCOMPARE(inDialog<QLabel>("rowError")->text(), QStringLiteral("Please Select One Category"));
        pick("Starters");
        // Picking a category must take the message away at once, before ADD is pressed again.
        QVERIFY(inDialog<QLabel>("rowError")->isHidden());
        type("menuQtyField", "2", dialog());
        click(inDialog("rowAddButton"));
        // The dialog closing is the sign that the row was accepted; the next click on the page has
        // to wait for it.
        QTRY_VERIFY(!dialog());
        click(inTop("addCategoryButton"));
        QTRY_VERIFY(inDialog("rowDialog"));
        pick("Starters");
        click(inDialog("rowAddButton"));
        // The duplicate is refused on ADD, not when it is picked, and the dialog stays open: the
        // pick of "Sweets" below replaces the choice and goes through.
        QCOMPARE(inDialog<QLabel>("rowError")->text(), QStringLiteral("Category already added! (Select another)"));
        pick("Sweets");
        click(inDialog("rowAddButton"));  // an empty quantity is taken
        QTRY_VERIFY(!dialog());
        // A row reads quantity, " - ", category, so the empty quantity leaves the text starting
        // with a space.
        QTRY_COMPARE(rowTexts(), (QStringList{"2 - Starters", " - Sweets"}));
        f.shoot("package_wide_add_en");

        // UPDATE CATEGORY on an unsaved row changes that row; an empty quantity is refused.
        auto *row = top()->findChildren<QLabel *>("rowText").last();
        // The last row is " - Sweets", added without a quantity. That is why UPDATE without typing
        // anything is refused below, although ADD accepted the same row.
        click(row);
        QTRY_VERIFY(inDialog("rowDialog"));
        QCOMPARE(inDialog<QLabel>("dialogTitle")->text(), QStringLiteral("UPDATE CATEGORY"));
        click(inDialog("rowUpdateButton"));
        QCOMPARE(inDialog<QLabel>("rowError")->text(), QStringLiteral("Please Enter Menu Quentity"));
        pick("Main Course");
        type("menuQtyField", "3", dialog());
        click(inDialog("rowUpdateButton"));
        QTRY_VERIFY(!dialog());
        // The changed row keeps its place and the other row is untouched: " - Sweets" has become
        // "3 - Main Course" in second position.
        QTRY_COMPARE(rowTexts(), (QStringList{"2 - Starters", "3 - Main Course"}));

        // The × of an unsaved row takes it out without a request.
        click(top()->findChildren<QWidget *>("rowRemove").first());
        // The first × belongs to "2 - Starters", so the row changed above is the one that stays
        // and is sent.
        QTRY_COMPARE(rowTexts(), QStringList{"3 - Main Course"});

        f.svc.on(f.path("addpackage"), FakeService::json(200, ok()));
        click(inTop("submitButton"));
        // The first route is compared because the success dialog is itself a route, lying above
        // the list. Reaching the list also means the request has been made, so first() below has
        // an element to return.
        QTRY_COMPARE(Navigator::instance().routeNames().first(), QStringLiteral("PackageList"));
        const QJsonObject body = f.svc.requests(f.path("addpackage")).first().json;
        QCOMPARE(body.value("name_eng"), QJsonValue("Royal Thali"));
        QCOMPARE(body.value("subpackage").toArray().size(), 1);
        // The id goes out as the text "4", though the category list gives it as the number 4;
        // QJsonValue treats the two as different.
        QCOMPARE(body.value("subpackage").toArray().first().toObject().value("menuid"), QJsonValue("4"));
        QTRY_VERIFY(Navigator::instance().topDialog() &&
                    Navigator::instance().topDialog()->objectName() == QStringLiteral("showSuccessDialog"));
    }

    // An add whose answer was lost and that the read-back found saved says so on the list it
    // moves to, together with "added Successfully", in the one dialog.
    void anAddFoundSavedSaysSoOnTheList() {
        // The package is filled in with the same name, rate and notes that the service later lists
        // as package 7, so the read-back has a record that matches what was sent.
        Navigator::instance().offAll(new LSpackageMain());
        QTRY_COMPARE(ctrl()->packageList.size(), 3);
        type("nameEngField", "Royal Thali", top());
        type("rateField", "120", top());
        ctrl()->notesText = "Per plate";
        click(inTop("addCategoryButton"));
        QTRY_VERIFY(inDialog("rowDialog"));
        pick("Starters");
        type("menuQtyField", "2", dialog());
        click(inDialog("rowAddButton"));
        QTRY_VERIFY(!dialog());
        // The gateway loses the answer; the service holds the package once the add reached it.
        f.svc.on(f.path("addpackage"), FakeService::json(502, QJsonObject{}));
        QJsonArray four = kPackages;
        // Name, rate and notes repeat what was entered above; changing one of them means changing
        // it in both places.
        four.append(QJsonObject{{"id", 7}, {"name_eng", "Royal Thali"}, {"rate", 120}, {"notes", "Per plate"}});
        // The answer depends on whether an add has arrived, not on time: three packages before it,
        // four from then on, however often the list is read. The longer list is captured by copy,
        // since the handler is called after this statement has finished.
        f.svc.handle(f.path("getallpackage"), [this, four](const RecordedRequest &) {
            return FakeService::json(200, ok({{"package", f.svc.count(f.path("addpackage")) > 0 ? four : kPackages}}));
        });
        click(inTop("submitButton"));
        // Comparing the whole route list proves that exactly one dialog lies over the list and
        // that the form is gone. The add and the read-back both have to finish first, hence the
        // limit above the usual five seconds.
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance().routeNames(), (QStringList{"PackageList", "showSuccessDialog"}),
                                  10000);
        auto *told = qobject_cast<DialogFrame *>(dialog());
        QVERIFY(told && told->isVisible());
        // The two texts are joined by a blank line in one message, and their order counts: first
        // that the package was found saved, then that it was added.
        QCOMPARE(told->message().split("\n\n"),
                 (QStringList{QString::fromUtf8(kFoundSavedText), QStringLiteral("added Successfully")}));
        // The lost answer must lead to a read, not to a second add, which could store the package
        // twice.
        QCOMPARE(f.svc.count(f.path("addpackage")), 1);
        f.shoot("package_add_found_saved");
    }

    // For a saved package a row change is a request of its own and does not wait for SUBMIT; the
    // package is then read again so that the form shows what the service holds.
    void editingASavedPackageSendsRowChangesAtOnce() {
        Navigator::instance().offAll(new LSpackageMain());
        QTRY_COMPARE(ctrl()->packageList.size(), 3);
        QTRY_VERIFY(inTop("packageCard_4"));
        click(inTop<QWidget>("packageCard_4")->findChild<QLabel *>("packageName"));
        QTRY_COMPARE(ctrl()->nameEngText(), QStringLiteral("Gold Thali"));
        QCOMPARE(inTop<QLabel>("formTitle")->text(), QStringLiteral("Update Package"));
        QTRY_COMPARE(rowTexts(), QStringList{"2 - Starters"});
        f.shoot("package_wide_edit_en");

        // A category picked in the Update dialog of a saved row goes with the update.
        f.svc.on(f.path("updateSubPackage"), FakeService::json(200, ok()));
        click(top()->findChildren<QLabel *>("rowText").first());
        QTRY_VERIFY(inDialog("rowDialog"));
        pick("Sweets");
        type("menuQtyField", "4", dialog());
        click(inDialog("rowUpdateButton"));
        QTRY_COMPARE(f.svc.count(f.path("updateSubPackage")), 1);
        const RecordedRequest sent = f.svc.requests(f.path("updateSubPackage")).first();
        // 11 is the id of the row in single(), 3 is the category "Sweets" picked here in place of
        // 2, and 4 is the typed quantity.
        QCOMPARE(sent.form.value("id"), QStringLiteral("11"));
        QCOMPARE(sent.form.value("menuid"), QStringLiteral("3"));
        QCOMPARE(sent.form.value("menuqty"), QStringLiteral("4"));
        // The first read opened the package; the second is the reload that follows the accepted
        // update.
        QTRY_COMPARE(f.svc.count(f.path("getsinglepackage")), 2);

        // Printing leaves the form as it is.
        f.svc.on(f.path("getsinglepackage"), FakeService::json(200, single()));
        // Waits until the row dialog has gone. The success dialog may or may not be up at this
        // moment, and both are accepted.
        QTRY_VERIFY(!Navigator::instance().topDialog() ||
                    Navigator::instance().topDialog()->objectName() == QStringLiteral("showSuccessDialog"));
        // back() closes the topmost route, so it is called only when a dialog is there; without
        // one it would act on the page.
        if (Navigator::instance().topDialog())
            Navigator::instance().back();
        // Each setting points at a picture that exists on disk, and all three are stored before
        // the print dialog is opened.
        for (const char *key : {"middleimage", "coverimage", "notesimage"}) {
            const QString file = m_pictures.filePath(QString::fromLatin1(key) + ".png");
            QImage(8, 8, QImage::Format_RGB32).save(file);
            storage().write(key, "file://" + file);
        }
        // Prints the same package that is open in the form, so a print that wrote into the form's
        // controller would show in the checks at the end.
        click(inTop<QWidget>("packageCard_4")->findChild<QWidget *>("pdfButton"));
        QTRY_VERIFY(inDialog("printDialog"));
        f.shoot("package_print_dialog_en");
        click(inDialog("viewButton"));
        // With no customer name VIEW is refused and the dialog stays; typing a name then hides the
        // error without another click.
        QVERIFY(inDialog("customerNameError")->isVisible());
        type("customerNameField", "Mehta Family", dialog());
        QVERIFY(inDialog("customerNameError")->isHidden());
        click(inDialog("viewButton"));
        // The cast holds because init() installed a ScriptedDesktop.
        auto *desktop = static_cast<ScriptedDesktop *>(&Desktop::instance());
        QTRY_VERIFY(desktop->asked.size() >= 2);
        QVERIFY(desktop->asked.contains("sample.pdf"));
        // The form still holds the package's name and its single row and is still in update mode,
        // while the customer name typed for the print has been cleared.
        QCOMPARE(ctrl()->nameEngText(), QStringLiteral("Gold Thali"));
        QCOMPARE(ctrl()->subpackage.size(), 1);
        QCOMPARE(ctrl()->customerNameText(), QString());
        QVERIFY(!ctrl()->isAddMode());
    }

    // A row dialog's ADD and UPDATE send once: while the row's write waits, its button is held and
    // a click, Enter or Space on it sends nothing more.
    void aRowIsSentOnce_data() {
        QTest::addColumn<bool>("adding");
        QTest::newRow("add") << true;
        QTest::newRow("update") << false;
    }
    void aRowIsSentOnce() {
        QFETCH(bool, adding);
        Navigator::instance().offAll(new LSpackageMain());
        QTRY_VERIFY(inTop("packageCard_4"));
        click(inTop<QWidget>("packageCard_4")->findChild<QLabel *>("packageName"));
        QTRY_COMPARE(rowTexts(), QStringList{"2 - Starters"});
        const QString op = adding ? "addSubPackage" : "updateSubPackage";
        f.svc.on(f.path(op), FakeService::json(200, QJsonObject{{"status", true}}, 1500));
        if (adding)
            click(inTop("addCategoryButton"));
        else
            click(top()->findChildren<QLabel *>("rowText").first());
        QTRY_VERIFY(inDialog("rowDialog"));
        // The dialog and its button may be deleted once the write ends. A QPointer turns null
        // then, where a plain pointer would be left dangling.
        QPointer<QWidget> rowDialog = dialog();
        if (adding)
            pick("Sweets");
        type("menuQtyField", "5", rowDialog);
        QPointer<QWidget> button = inDialog(adding ? "rowAddButton" : "rowUpdateButton");
        // Compared by growth later on, because the number of reads differs between the two cases:
        // an add reads the package once more than an update does.
        const int loads = f.svc.count(f.path("getsinglepackage"));
        click(button);
        QTRY_COMPARE_WITH_TIMEOUT(f.svc.count(f.path(op)), 1, 10000);
        // A button that is already gone cannot send either, so both states pass.
        QVERIFY(!button || !button->isEnabled());
        if (button) {
            QTest::mouseClick(button, Qt::LeftButton);
            QTest::keyClick(button, Qt::Key_Return);
            QTest::keyClick(button, Qt::Key_Space);
        }
        // The wait succeeds only if a second request arrives, so the check passes when the 300 ms
        // run out with the count still at one.
        QVERIFY(!QTest::qWaitFor([&] { return f.svc.count(f.path(op)) > 1; }, 300));
        // The write ends with the package read again, under the busy overlay.
        QTRY_VERIFY_WITH_TIMEOUT(f.svc.count(f.path("getsinglepackage")) > loads && !loader().isLoading(), 15000);
        // Counted again after the reload, in case one of the extra presses was held back and acted
        // on once the write had ended.
        QCOMPARE(f.svc.count(f.path(op)), 1);
    }

    // A row dialog of a saved package closes once the service has taken the row, and the package
    // is reloaded; a refused row leaves the dialog open under the failure, with what was typed.
    void aSavedPackagesRowDialogClosesOnlyWhenTheRowIsTaken_data() {
        // Both buttons are crossed with both outcomes, giving four runs.
        QTest::addColumn<bool>("adding");
        QTest::addColumn<bool>("taken");
        QTest::newRow("add taken") << true << true;
        QTest::newRow("add refused") << true << false;
        QTest::newRow("update taken") << false << true;
        QTest::newRow("update refused") << false << false;
    }
    void aSavedPackagesRowDialogClosesOnlyWhenTheRowIsTaken() {
        QFETCH(bool, adding);
        QFETCH(bool, taken);
        Navigator::instance().offAll(new LSpackageMain());
        QTRY_VERIFY(inTop("packageCard_4"));
        click(inTop<QWidget>("packageCard_4")->findChild<QLabel *>("packageName"));
        QTRY_COMPARE(rowTexts(), QStringList{"2 - Starters"});
        const QString op = adding ? "addSubPackage" : "updateSubPackage";
        // A refusal is also an HTTP 200; only "status" tells it from an accepted row.
        f.svc.on(f.path(op), FakeService::json(200, QJsonObject{{"status", taken}}));

        if (adding)
            click(inTop("addCategoryButton"));
        else
            click(top()->findChildren<QLabel *>("rowText").first());
        QTRY_VERIFY(inDialog("rowDialog"));
        QPointer<QWidget> rowDialog = dialog();
        if (adding)
            pick("Sweets");
        type("menuQtyField", "5", rowDialog);
        click(inDialog(adding ? "rowAddButton" : "rowUpdateButton"));
        QTRY_COMPARE(f.svc.count(f.path(op)), 1);
        QCOMPARE(f.svc.requests(f.path(op)).first().form.value("menuqty"), QStringLiteral("5"));
        // A dialog other than the row dialog has to be on top, whichever outcome it reports; the
        // branches below check which one it is.
        QTRY_VERIFY(dialog() && dialog() != rowDialog);  // the success or the failure dialog
        if (taken) {
            QCOMPARE(dialog()->objectName(), QStringLiteral("showSuccessDialog"));
            // Being covered by the success dialog is not enough: the row dialog must have left the
            // route list altogether.
            QVERIFY(!Navigator::instance().routes().contains(rowDialog.data()));
            // The page's load, the read before an add, and the reload after the change.
            QTRY_COMPARE(f.svc.count(f.path("getsinglepackage")), adding ? 3 : 2);
        } else {
            QCOMPARE(dialog()->objectName(), QStringLiteral("errorDialog"));
            QVERIFY(Navigator::instance().routes().contains(rowDialog.data()));
            Navigator::instance().back();  // the failure's "ok"
            // The failure lay above the row dialog, so one back() brings the same dialog into view
            // again, not a new one.
            QCOMPARE(dialog(), rowDialog.data());
            // The quantity survives the refusal, so the user can press the button again without
            // retyping it.
            QCOMPARE(ctrl()->menuQtyText(), QStringLiteral("5"));
            QCOMPARE(f.svc.count(f.path("getsinglepackage")), adding ? 2 : 1);  // no reload
        }
    }

    void theNarrowListSearchesAndOpensTheForm() {
        // No page exists yet, so the controller is put in the registry by hand; that alone starts
        // the load awaited on the next line.
        Registry::put<PackageController>();
        QTRY_COMPARE(ctrl()->packageList.size(), 3);
        // The width is set before the page is built, so the list is laid out narrow from the
        // start.
        f.root->resize(420, 700);
        Navigator::instance().offAll(new PackageList());
        QTRY_VERIFY(inTop("packageCard_6"));
        QCOMPARE(inTop<QWidget>("packageCard_5")->findChild<QLabel *>("packageRate")->text(), QStringLiteral("0 Rs."));
        f.shoot("package_narrow_list_en");
        auto *list = inTop<RecordListBase>("packageList");
        QTest::keyClicks(list->searchField()->input(), "THALI");
        // Case is ignored: "THALI" finds "Gold Thali" and "Silver Thali" and drops "Wedding
        // Feast".
        QTRY_COMPARE(ctrl()->packageList.size(), 2);
        // The key is added to the text already there, making the search "THALIx", which matches no
        // package.
        QTest::keyClicks(list->searchField()->input(), "x");
        QTRY_COMPARE(list->state(), RecordListBase::State::Empty);
        list->searchField()->clearButton()->click();
        QTRY_COMPARE(ctrl()->packageList.size(), 3);

        // Gujarati: the third-language names, "N/A" where there is none.
        Translator::instance().updateLocale("gu", "IN");
        // The change of language draws the list again, so the card is looked up anew instead of
        // being kept from before.
        QTRY_VERIFY(inTop("packageCard_5"));
        QCOMPARE(inTop<QWidget>("packageCard_5")->findChild<QLabel *>("packageName")->text(), QStringLiteral("N/A"));
        QCOMPARE(inTop<QWidget>("packageCard_4")->findChild<QLabel *>("packageName")->text(),
                 QStringLiteral("ગોલ્ડ થાળી"));
        f.shoot("package_narrow_list_gu");

        // A card opens the form once the package is in; the title is its Gujarati name.
        click(inTop<QWidget>("packageCard_4")->findChild<QLabel *>("packageName"));
        QTRY_COMPARE(Navigator::instance().routeNames().last(), QStringLiteral("PackageForm"));
        // The cast relies on the route name just checked: the top screen is the PackageForm.
        QCOMPARE(static_cast<PackageForm *>(top())->title(), QStringLiteral("ગોલ્ડ થાળી"));
        QTRY_COMPARE(rowTexts(), QStringList{"2 - સ્ટાર્ટર"});
        QCOMPARE(inTop<QLabel>("createdBy")->text(), QStringLiteral("Created by : Asha Mehta"));
        f.shoot("package_narrow_form_gu");
        Translator::instance().updateLocale("en", "US");
        // The open form follows the change of language by itself, without the package being opened
        // again.
        QTRY_COMPARE(static_cast<PackageForm *>(top())->title(), QStringLiteral("Gold Thali"));
        f.shoot("package_narrow_form_en");

        // "+" starts an empty form; SUBMIT needs no notes but a row.
        Navigator::instance().back();
        QTRY_VERIFY(inTop("addPackageFab"));
        click(inTop("addPackageFab"));
        QTRY_COMPARE(static_cast<PackageForm *>(top())->title(), QStringLiteral("Add Package"));
        // The package viewed before had one row; the new form must not inherit it.
        QVERIFY(ctrl()->subpackage.isEmpty());
        type("nameEngField", "Mini Thali", top());
        type("rateField", "150", top());
        click(inTop("submitButton"));
        // Name and rate are given and the notes are empty, yet the message asks for a category,
        // whereas the wide page asks for the notes at this point.
        QTRY_COMPARE(NoticeArea::current()->currentMessage(), QStringLiteral("Please add one category"));
        QCOMPARE(f.svc.count(f.path("addpackage")), 0);
    }

    // A package whose load failed is never written: on the wide page (both variants) package 4
    // loads into the form, then package 5's load fails. The form says so and holds nothing of 4;
    // SUBMIT and the row buttons send nothing, for 5 or for 4, until a load of 5 succeeds.
    void aPackageThatDidNotLoadIsNeverSubmitted_data() {
        QTest::addColumn<bool>("custom");
        QTest::newRow("set menu") << false;
        QTest::newRow("custom") << true;
    }
    void aPackageThatDidNotLoadIsNeverSubmitted() {
        QFETCH(bool, custom);
        // The two variants use different operations for the same steps, so the names are chosen
        // once here and the rest of the test is shared.
        const QString singleOp = custom ? "getsinglepackage_name" : "getsinglepackage";
        const QString update = custom ? "updatepackage_name" : "updatepackage";
        f.svc.on(f.path("getallpackage_name"), FakeService::json(200, ok({{"package", kPackages}})));
        f.svc.on(f.path(singleOp), FakeService::json(200, single()));
        f.svc.on(f.path(update), FakeService::json(200, ok()));
        // Row operations of both variants are answered as successes and counted further down, so a
        // request sent under the other variant's name would be noticed as well.
        for (const char *op : {"addSubPackage", "deleteSubPackage", "addSubPackage_name", "deleteSubPackage_name"})
            f.svc.on(f.path(op), FakeService::json(200, ok()));
        if (custom)
            Navigator::instance().offAll(new LSCustompackage());
        else
            Navigator::instance().offAll(new LSpackageMain());
        QTRY_VERIFY(inTop("packageCard_5"));
        // Both controllers share this base, which lets the checks below be written once. The page
        // is built first, since the lookup does not create a controller.
        auto base = custom ? std::static_pointer_cast<PackageControllerBase>(Registry::find<CustompackageController>())
                           : std::static_pointer_cast<PackageControllerBase>(ctrl());
        click(inTop<QWidget>("packageCard_4")->findChild<QLabel *>("packageName"));
        QTRY_COMPARE(base->nameEngText(), QStringLiteral("Gold Thali"));

        // An answer without the package (a failure the reads do not retry).
        f.svc.on(f.path(singleOp), FakeService::json(200, ok({{"package", QJsonArray{}}})));
        click(inTop<QWidget>("packageCard_5")->findChild<QLabel *>("packageName"));
        // One read for package 4 and one for package 5: the failed load is not tried again.
        QTRY_COMPARE(f.svc.count(f.path(singleOp)), 2);
        QVERIFY(waitForLoads());
        QVERIFY(base->nameEngText().isEmpty());  // nothing of package 4 under 5's id
        QVERIFY(base->rateText().isEmpty());
        QVERIFY(rowTexts().isEmpty());
        QTRY_VERIFY(inTop("loadStatus") && inTop("loadStatus")->isVisible());
        QCOMPARE(inTop<QLabel>("loadStatus")->text(),
                 QStringLiteral("The package could not be loaded. Please try again"));
        f.shoot(custom ? "custompackage_wide_not_loaded_en" : "package_wide_not_loaded_en");

        // Whatever is typed now, SUBMIT and ADD CATEGORY send nothing.
        type("nameEngField", "Typed Name", top());
        type("rateField", "99", top());
        base->notesText = "Typed notes";
        // With name, rate, notes and a row all present, the failed load is the only thing left to
        // stop SUBMIT. The row has id 11, like a saved one, so its × is tested as a removal that
        // would need a request.
        base->subpackage.append(packagerow::loaded(QJsonObject{{"id", 11}, {"menuid", 2}, {"menuqty", "2"}}));
        // Set up before the click so that the notice is recorded even if another one replaces it
        // quickly.
        QSignalSpy shown(NoticeArea::current(), &NoticeArea::noticeShown);
        click(inTop("submitButton"));
        QTRY_VERIFY(shown.contains({"The package could not be loaded. Please try again"}));
        click(top()->findChildren<QWidget *>("rowRemove").first());
        click(inTop("addCategoryButton"));
        QTRY_VERIFY(inDialog("rowDialog"));
        pick("Sweets");
        click(inDialog("rowAddButton"));
        // Gives a late request 100 ms to arrive before the counts are read.
        QVERIFY(!QTest::qWaitFor([&] { return f.svc.count(f.path(update)) > 0; }, 100));
        QCOMPARE(f.svc.count(f.path(update)), 0);
        for (const char *op : {"addSubPackage", "deleteSubPackage", "addSubPackage_name", "deleteSubPackage_name"})
            QCOMPARE(f.svc.count(f.path(op)), 0);
        // Closes the row dialog, which the refused ADD left open over the cards.
        Navigator::instance().back();

        // Once package 5 loads, its SUBMIT goes, for 5.
        f.svc.on(f.path(singleOp), FakeService::json(200, single()));
        click(inTop<QWidget>("packageCard_5")->findChild<QLabel *>("packageName"));
        // The name is package 4's because single() answers for every id; the packageid checked at
        // the end is what proves that 5 was sent.
        QTRY_COMPARE(base->nameEngText(), QStringLiteral("Gold Thali"));
        QVERIFY(inTop("loadStatus")->isHidden());
        if (base->subpackage.isEmpty())  // the custom answer's rows come in another shape
            base->subpackage.append(packagerow::loaded(QJsonObject{{"id", 11}, {"menuid", 2}, {"menuqty", "2"}}));
        click(inTop("submitButton"));
        QTRY_COMPARE(f.svc.count(f.path(update)), 1);
        const RecordedRequest sent = f.svc.requests(f.path(update)).first();
        // The custom variant sends form fields and the set menu sends JSON. In the JSON the id has
        // to be text, as toString() gives an empty string for a number.
        QCOMPARE(custom ? sent.form.value("packageid") : sent.json.value("packageid").toString(), QString("5"));
    }

    // The narrow form opens only on a package that loaded.
    void theNarrowFormOpensOnlyOnALoadedPackage() {
        Registry::put<PackageController>();
        QTRY_COMPARE(ctrl()->packageList.size(), 3);
        f.root->resize(420, 700);
        Navigator::instance().offAll(new PackageList());
        QTRY_VERIFY(inTop("packageCard_5"));
        // Registered only after the list is in, so the list loads normally and just the opening of
        // the package fails.
        f.svc.on(f.path("getsinglepackage"), FakeService::json(200, ok({{"package", QJsonArray{}}})));
        QVERIFY(waitForLoads());
        QSignalSpy shown(NoticeArea::current(), &NoticeArea::noticeShown);
        click(inTop<QWidget>("packageCard_5")->findChild<QLabel *>("packageName"));
        // The notice shows that the load has ended in failure, so the route checked next is the
        // result and not a state on the way.
        QTRY_VERIFY(shown.contains({"The package could not be loaded. Please try again"}));
        QCOMPARE(Navigator::instance().routeNames().last(), QStringLiteral("PackageList"));
        // Allows 100 ms for a form that opens late; the wait has to time out for the check to
        // pass.
        QVERIFY(!QTest::qWaitFor([] { return Navigator::instance().routeNames().last() == "PackageForm"; }, 100));
    }

    // The custom page reads its list from its own operation, while the categories in the picker
    // come from the answer set in init().
    void theCustomPageLooks() {
        f.svc.on(f.path("getallpackage_name"),
                 FakeService::json(200, ok({{"package", QJsonArray{QJsonObject{{"id", 6},
                                                                               {"name_eng", "Kathiyawadi Dinner"},
                                                                               {"name_oth", "કાઠિયાવાડી ડિનર"},
                                                                               {"rate", 350}}}}})));
        Navigator::instance().offAll(new LSCustompackage());
        QTRY_VERIFY(inTop("packageCard_6"));
        QCOMPARE(inTop<QLabel>("formTitle")->text(), QStringLiteral("Add Custom menu"));
        click(inTop("addCategoryButton"));
        QTRY_VERIFY(inDialog("rowDialog"));
        pick("Main Course");
        type("menuQtyField", "Undhiyu 2", dialog());  // free text
        QCOMPARE(Registry::find<CustompackageController>()->menuQtyText(), QStringLiteral("Undhiyu 2"));
        click(inDialog("rowAddButton"));
        // The words typed as quantity appear unchanged in front of the category, so nothing on the
        // way may turn them into a number.
        QTRY_COMPARE(rowTexts(), QStringList{"Undhiyu 2 - Main Course"});
        f.shoot("custompackage_wide_en");
        Translator::instance().updateLocale("gu", "IN");
        // Waits for the list to be drawn in the new language before the picture is taken.
        QTRY_VERIFY(inTop("packageCard_6"));
        f.shoot("custompackage_wide_gu");
    }
};

// The class is declared with Q_OBJECT in a source file, so its moc file has to be included after
// it, as the next line does.
ZESTIVA_TEST_MAIN(TestPackagePages)
#include "tst_package_pages.moc"
