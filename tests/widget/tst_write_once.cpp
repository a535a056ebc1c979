// A SUBMIT sends its write once. While the write waits for its answer the user may close the busy
// overlay with its Cancel; the form is still filled, but its SUBMIT stays disabled until the
// answer came, and a click, a double click, an Enter or a Space on it meanwhile sends nothing.
// Every form that writes through a SUBMIT of its own: the eight masters, the users, the items, the
// customers, the own password, the grocery lists, the packages, the payments and the account's
// settings.

#include "Language/languages.h"
#include "controllers/customer/customer_controller.h"
#include "controllers/customer/grocery_list_controller.h"
#include "controllers/customer/payment_controller.h"
#include "controllers/masters/grocery_item_controller.h"
#include "controllers/masters/item_controller.h"
#include "controllers/package/custompackage_controller.h"
#include "controllers/package/package_controller.h"
#include "controllers/user_controller.h"
#include "platform/translator.h"
#include "support/shots.h"
#include "support/signed_in.h"
#include "views/pages/CostMaster/ls_cost_master.h"
#include "views/pages/Customer/CustoEvent/Button/labour_list.h"
#include "views/pages/Cook/ls_cook_agency.h"
#include "views/pages/CustomPackage/ls_custompackage.h"
#include "views/pages/Customer/ls_customer.h"
#include "views/pages/EventName/ls_event.h"
#include "views/pages/GroceryCatmaster/ls_category_masterlist.h"
#include "views/pages/GroceryItemmaster/ls_grocery_item_master.h"
#include "views/pages/GroceryList/ls_grocery.h"
#include "views/pages/Item/ls_items.h"
#include "views/pages/LabourAgency/ls_labour.h"
#include "views/pages/MenuCategory/ls_menu_category.h"
#include "views/pages/Package/ls_package_main.h"
#include "views/pages/Payment/payment_page.h"
#include "views/pages/Setting/settingpage.h"
#include "views/pages/UnitMaster/ls_unit_master_list.h"
#include "views/pages/UpdateProfile/update_profile.h"
#include "views/pages/User/ls_user.h"
#include "views/widget/expand_tile.h"
#include "views/widget/filled_button.h"
#include "widget_fixture.h"

#include <QApplication>
#include <QJsonArray>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// Each value has its own case in openAndFill() and a row in
// submitSendsOnceWhateverTheOverlayDoes_data(). A new form needs all three: a value without a case
// leaves the operation name empty, and the test stops at its check for that.
enum class Form {
    cook,
    labour,
    event,
    cost,
    menuCategory,
    unit,
    groceryCategory,
    groceryItem,
    user,
    item,
    customer,
    password,
    groceryList,
    package,
    customPackage,
    labourDefaults,
    eventLabour,
    payment
};

// Builds the body of a list answer: the status flag and the rows under the key the page reads.
// Without rows the key is still there with an empty array, so list("unit") gives status true and
// an empty "unit".
QJsonObject list(const QString &key, const QJsonArray &rows = {}) { return {{"status", true}, {key, rows}}; }

}  // namespace

// Each data row runs init(), then a test that opens and fills one form with openAndFill(), presses
// its SUBMIT and counts the requests the fake service received, then cleanup(). The count is taken
// per operation, so list loads running beside the write don't disturb it.
class TestWriteOnce : public QObject {
    Q_OBJECT

    SignedIn f;
    // Made anew in init() and dropped in cleanup(). It has to exist before a page is pushed, and
    // it goes before the fake service stops.
    std::unique_ptr<WidgetHost> host;

    QWidget *top() const { return Navigator::instance().topScreen(); }
    // A control of the open dialog, else of the top screen.
    template <typename W = QWidget>
    W *find(const QString &name) const {
        // The dialog comes first because the payment form opens in one above its page; a search
        // from the page could miss its button or meet another of the same name.
        QWidget *in = Navigator::instance().topDialog() ? Navigator::instance().topDialog() : top();
        W *w = in ? in->findChild<W *>(name) : nullptr;
        if (!w)
            qWarning() << "no widget" << name;
        // Null when nothing of that name and type is there. The warning names the missing widget,
        // as a caller that uses the result directly would otherwise fail without a hint.
        return w;
    }
    // Scrolls the form until `w` shows, as a user does before pressing it.
    static void reveal(QWidget *w) {
        // Goes up through all the ancestors instead of stopping at the first scroll area, so a
        // control inside nested scroll areas is brought into view in each of them.
        for (QWidget *up = w->parentWidget(); up; up = up->parentWidget())
            if (auto *scroll = qobject_cast<QScrollArea *>(up))
                scroll->ensureWidgetVisible(w);
        settle();
    }
    // Waits for both: no load running and the overlay hidden. Callers use it before they look up
    // or press a control, so that a list load still under way is not mixed up with the write.
    void idle() { QTRY_VERIFY_WITH_TIMEOUT(!loader().isLoading() && !host->overlay->isVisible(), 15000); }
    // The control a test pressed to send its write: held until that write and what follows it (a
    // reload, the form emptied) are done.
    QPointer<QWidget> sender;
    // Waits until the write of `control` and what follows it are done: the control is given back
    // (while its page stays), and the loads that follow (the queued ones started first) ended.
    bool writeDone(const QPointer<QWidget> &control, int timeoutMs = 15000) {
        drainEvents();
        // A control destroyed with its page counts as given back, and so does a null one, which is
        // what cleanup() passes when a row ended before its press. For a SUBMIT that stays
        // enabled, as the customers' does, the loader alone decides.
        return QTest::qWaitFor([&] { return (!control || control->isEnabled()) && !loader().isLoading(); }, timeoutMs);
    }

    // Opens the form's page with its lists answered, fills the form for an add, and gives the
    // operation SUBMIT sends.
    void openAndFill(Form form, QString &operation) {
        // Shared by the seven masters that need one list answered and nothing opened first. The
        // answer is registered before the push, so that the page's first load finds it. The casts
        // are unchecked: the page given here must be a MasterPage. The controller is handed back
        // after the page is built and settled, so the caller's values go into a form that already
        // stands.
        const auto master = [this](QWidget *page, const QString &listOp, const QString &key) {
            f.svc.on(f.path(listOp), FakeService::json(200, list(key)));
            Navigator::instance().push(page);
            static_cast<MasterPage *>(page)->ensureBuilt();
            settle();
            return static_cast<MasterPage *>(page)->masterController();
        };
        // Each case sets the operation as its last step. A wait that fails inside a case leaves
        // this function early with the name still empty, which is how the caller can tell that the
        // form was not filled.
        switch (form) {
        case Form::cook: {
            auto c = master(new LSCookAgency, "getallcook", "cook");
            c->nameEng = "Maharaj Rameshbhai";
            c->contact = "9825012345";
            operation = "addcook";
            return;
        }
        case Form::labour: {
            auto c = master(new LSLabour, "getalllabour", "labour");
            c->nameEng = "Royal Waiters";
            c->contact = "9825012345";
            operation = "addlabour";
            return;
        }
        case Form::event:
            master(new LsEvent, "getallevent", "event")->nameEng = "Reception";
            operation = "addevent";
            return;
        case Form::cost:
            // The cost heads' list is answered under "category", the same key as the menu
            // categories', though the two operations differ.
            master(new LSCostMaster, "getallcostmaster", "category")->nameEng = "Transport";
            operation = "addcostmaster";
            return;
        case Form::menuCategory:
            master(new LSMenuCategory, "getallcategory", "category")->nameEng = "Sweets";
            operation = "addcategory";
            return;
        case Form::unit:
            master(new LSUnitMasterList, "getallunit", "unit")->nameEng = "Kilogram";
            operation = "addunit";
            return;
        case Form::groceryCategory:
            master(new LSCategoryMasterlist, "getallgcategory", "g_category")->nameEng = "Dairy";
            operation = "addgcategory";
            return;
        case Form::groceryItem: {
            // The add form is reached through a category, so one has to be in the answer. Its id 2
            // gives the names looked up below: the tile gcategoryCard_2 and its button addItem_2.
            f.svc.on(
                f.path("getcategorieswithgitems"),
                FakeService::json(
                    200, list("category", {QJsonObject{{"id", 2}, {"cat_eng", "Dairy"}, {"items", QJsonArray{}}}})));
            f.svc.on(f.path("getallunit"),
                     FakeService::json(200, list("unit", {QJsonObject{{"id", 1}, {"unit_eng", "Kilogram"}}})));
            Navigator::instance().push(new LSGroceryItemMaster);
            QTRY_VERIFY(top()->findChild<ExpandTile *>("gcategoryCard_2"));
            idle();
            // The tile is opened before its add button is looked for; the wait on the next line
            // allows for a button that appears only after the expansion.
            find<ExpandTile>("gcategoryCard_2")->setExpanded(true);
            QTRY_VERIFY(top()->findChild<QToolButton *>("addItem_2"));
            find<QToolButton>("addItem_2")->click();
            auto c = Registry::put<GroceryItemcontroller>();
            c->nameEng = "Paneer";
            // The unit picked has the same id and name as the one in the getallunit answer above,
            // so the form holds a unit that the list knows.
            c->pickUnit(GunitData::fromJson({{"id", 1}, {"unit_eng", "Kilogram"}}));
            operation = "addgitem";
            return;
        }
        case Form::user: {
            f.svc.on(f.path("getallusers"), FakeService::json(200, list("user")));
            Navigator::instance().push(new LsUser);
            auto c = Registry::put<Usercontroller>();
            c->nameController = "Bhavna Desai";
            c->mobileController = "9825000003";
            c->passwordController = "s3cret-pass";
            // Must equal the password above, as the form is meant to pass its own checks and reach
            // the write.
            c->rePasswordController = "s3cret-pass";
            c->selectedRole = "staff";
            c->selectedLancode = "gu";
            operation = "createuser";
            return;
        }
        case Form::item: {
            f.svc.on(f.path("getcategorieswithitems"), FakeService::json(200, list("category")));
            Navigator::instance().push(new LsItems);
            auto c = Registry::put<ItemController>();
            // The list load ends before the fields are set, so its answer can't arrive in the
            // middle of the filling. The category list is empty; category 8 and cook 4 are put
            // straight into the controller.
            idle();
            c->isAddItem = true;
            c->selectedCategoryId = "8";
            c->nameEngController = "Jalebi";
            c->selectedCook = QJsonObject{{"id", 4}};
            c->cookNameController = "Annapurna";
            operation = "additem";
            return;
        }
        case Form::customer:
            f.svc.on(f.path("getallcustomer"), FakeService::json(200, list("customer")));
            Navigator::instance().push(new LsCustomer);
            Registry::put<CustomerController>()->nameEng = "Shah Traders";
            operation = "addcustomer";
            return;
        case Form::password: {
            auto *page = new UpdateProfile;
            Navigator::instance().push(page);
            page->ensureBuilt();
            settle();
            // Tabs count from 0, so this is the second one. The result of findChild is used
            // unchecked, which is why the page is built and settled first.
            page->findChild<QTabWidget *>()->setCurrentIndex(1);
            page->controller()->passwordController = "n3w-pass";
            page->controller()->rePasswordController = "n3w-pass";
            operation = "updatepassword";
            return;
        }
        case Form::package:
        case Form::customPackage: {
            // Both kinds of package share one filling through the common controller base. They
            // differ in the list operation, the page, the controller and the operation that
            // writes.
            const bool custom = form == Form::customPackage;
            f.svc.on(f.path(custom ? "getallpackage_name" : "getallpackage"), FakeService::json(200, list("package")));
            f.svc.on(f.path("getallcategory"), FakeService::json(200, list("category")));
            std::shared_ptr<PackageControllerBase> c;
            if (custom) {
                Navigator::instance().push(new LSCustompackage);
                // Found, not put: the page just pushed has to have registered its controller by
                // now, and the pointer is used below without a check.
                c = Registry::find<CustompackageController>();
            } else {
                Navigator::instance().push(new LSpackageMain);
                c = Registry::find<PackageController>();
            }
            settle();
            c->nameEngText = "Royal Thali";
            c->rateText = "450";
            c->notesText = "Per plate";
            c->subpackage.append(packagerow::loaded(QJsonObject{{"menuid", 2}, {"menuqty", "2"}}));
            operation = custom ? "addpackage_name" : "addpackage";
            return;
        }
        case Form::labourDefaults: {
            // Nothing is typed into this form; the loads fill it. The settings name waiter 12, and
            // the labour list gives id 12 the name "Shiv Labour". The wait below for that text
            // therefore shows that both answers have arrived and been joined.
            f.svc.on(
                f.path("getallcaterersettings"),
                FakeService::json(200, {{"status", true},
                                        {"labour", QJsonArray{QJsonObject{{"waiter", 12}}}},
                                        {"settings", QJsonObject{{"categorycolor", "#B8860B"}, {"coverline", 10}}}}));
            f.svc.on(
                f.path("getalllabour"),
                FakeService::json(200, {{"labour", QJsonArray{QJsonObject{{"id", 12}, {"name_eng", "Shiv Labour"}}}}}));
            auto *page = new settingpage;
            Navigator::instance().push(page);
            page->ensureBuilt();
            QTRY_COMPARE(page->controller()->waiterText(), QString("Shiv Labour"));
            operation = "updatecaterersettings";
            return;
        }
        case Form::eventLabour: {
            f.svc.on(
                f.path("getLabourData"),
                FakeService::json(200, {{"status", true},
                                        {"labourdata", QJsonArray{QJsonObject{{"id", 6}, {"labourtype", "waiter"}}}}}));
            Navigator::instance().push(new LabourList("4", "9"));
            // The one labour row of the answer is the form's content, so SUBMIT has something to
            // send only after it has arrived.
            QTRY_COMPARE(Registry::put<CustomerController>()->labourlist.size(), 1);
            operation = "insertupdatelabour";
            return;
        }
        case Form::payment: {
            f.svc.on(f.path("getallpayment"), FakeService::json(200, list("customerpayment")));
            auto *page = new PaymentPage(QStringLiteral("PaymentPage"), false, "5", "Mehta", "મહેતા", "मेहता", nullptr);
            Navigator::instance().push(page);
            idle();
            page->addPayment(true, QStringLiteral("5"), QString());
            // The fields are set once the dialog is open, and the dialog must still be open when
            // the test looks up submitPayment, because find() searches the open dialog first.
            QTRY_VERIFY(Navigator::instance().topDialog());
            auto c = Registry::put<paymentController>();
            c->amount = "1111";
            c->details = "P502";
            operation = "addpayment";
            return;
        }
        case Form::groceryList:
            f.svc.on(f.path("getallgrocerylist"), FakeService::json(200, {{"success", true}}));
            Navigator::instance().push(new LsGrocery("57"));
            settle();
            grocerylistcontroller()->groceryName = "Wedding groceries";
            operation = "addgrocerylist";
            return;
        }
    }

private slots:
    // Runs before each data row. The service starts first, then the texts are set, and the host
    // comes last, so that pages pushed later find all of them ready. The tables are static: they
    // are built once and serve all rows.
    void init() {
        f.start();
        static const TranslationTables tables = Languages::keys();
        Translator::instance().setTables(tables);
        Translator::instance().updateLocale("en", "US");
        host = std::make_unique<WidgetHost>(QSize(1100, 760));
    }
    void cleanup() {
        // The row's own requests end before the next row starts.
        QVERIFY(writeDone(sender, 30000));
        // Cleared so that a following row which ends before its own press doesn't wait for this
        // row's control.
        sender = nullptr;
        host.reset();
        f.stop();
    }

    // The form travels as an int and is cast back in the test. The row's name also goes into the
    // screenshot's file name: "cook agencies" is saved as write_held_cook_agencies.
    void submitSendsOnceWhateverTheOverlayDoes_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("disabled");  // SUBMIT shows it is held (the customers' shows a spinner)
        QTest::newRow("cook agencies") << int(Form::cook) << "submitButton" << true;
        QTest::newRow("labour agencies") << int(Form::labour) << "submitButton" << true;
        QTest::newRow("event names") << int(Form::event) << "submitButton" << true;
        QTest::newRow("cost heads") << int(Form::cost) << "submitButton" << true;
        QTest::newRow("menu categories") << int(Form::menuCategory) << "submitButton" << true;
        QTest::newRow("units") << int(Form::unit) << "submitButton" << true;
        QTest::newRow("grocery categories") << int(Form::groceryCategory) << "submitButton" << true;
        QTest::newRow("grocery items") << int(Form::groceryItem) << "submitButton" << true;
        QTest::newRow("users") << int(Form::user) << "submitUser" << true;
        QTest::newRow("items") << int(Form::item) << "submitButton" << true;
        // This SUBMIT is not checked for being disabled, but the presses and the count are the
        // same as for the others. Its action itself therefore has to refuse a second send.
        QTest::newRow("customers") << int(Form::customer) << "submitButton" << false;
        QTest::newRow("own password") << int(Form::password) << "savePassword" << true;
        QTest::newRow("grocery lists") << int(Form::groceryList) << "submitButton" << true;
        QTest::newRow("packages") << int(Form::package) << "submitButton" << true;
        QTest::newRow("custom packages") << int(Form::customPackage) << "submitButton" << true;
        QTest::newRow("labour defaults") << int(Form::labourDefaults) << "submitLabour" << true;
        QTest::newRow("event labour") << int(Form::eventLabour) << "submitLabour" << true;
        QTest::newRow("payments") << int(Form::payment) << "submitPayment" << true;
    }
    void submitSendsOnceWhateverTheOverlayDoes() {
        QFETCH(int, form);
        QFETCH(QString, button);
        QFETCH(bool, disabled);
        QString operation;
        openAndFill(Form(form), operation);
        QVERIFY(!operation.isEmpty());
        // The service takes its time over the write.
        f.svc.on(f.path(operation),
                 FakeService::json(200, {{"status", true}, {"success", true}, {"message", "Added"}}, 8000));
        // The page's own loads must be over first; they could still cover the form or keep SUBMIT
        // from being enabled.
        idle();
        QWidget *submit = find(button);
        QVERIFY(submit && submit->isEnabled());
        reveal(submit);
        // (A page that goes with the answer takes its SUBMIT along.)
        QPointer<QWidget> held = submit;
        // Lets cleanup() wait for this write even when a check below fails and ends the row early.
        sender = submit;
        // The press, and at once a double click, Enter and Space, before anything else runs.
        QTest::mouseClick(submit, Qt::LeftButton);
        // With the click above and the keys below this makes five inputs without a return to the
        // event loop between them, so the hold has to be in place within the first press, not
        // after a queued step.
        QTest::mouseDClick(submit, Qt::LeftButton);
        QTest::keyClick(submit, Qt::Key_Return);
        QTest::keyClick(submit, Qt::Key_Return);
        QTest::keyClick(submit, Qt::Key_Space);
        // Ends as soon as the count reaches 1, so it shows that the write was sent, not that it
        // was sent once. The later counts look for a second one.
        QTRY_COMPARE_WITH_TIMEOUT(f.svc.count(f.path(operation)), 1, 10000);
        // The overlay's Cancel uncovers the form (another request's end may have hidden it first).
        if (QTest::qWaitFor([this] { return host->overlay->isVisible(); }, 2000))
            host->click(host->overlay->cancelButton());
        QTRY_VERIFY(!host->overlay->isVisible());

        // The form is uncovered while the write waits: SUBMIT is held.
        if (disabled)
            QVERIFY(!held || !held->isEnabled());
        // Pictures are taken only when a folder is set for them; otherwise the row runs the same
        // without them.
        if (!shots::folder().isEmpty())
            shots::save(host->host, QStringLiteral("write_held_%1").arg(QTest::currentDataTag()).replace(' ', '_'));
        if (held) {
            QTest::mouseDClick(held, Qt::LeftButton);
            QTest::mouseClick(held, Qt::LeftButton);
            QTest::keyClick(held, Qt::Key_Return);
            QTest::keyClick(held, Qt::Key_Space);
        }
        // Qt moves the focus on when the focused widget is disabled, so an Enter may land on
        // another control of the form. That must not send the write either.
        if (QWidget *focused = QApplication::focusWidget())
            QTest::keyClick(focused, Qt::Key_Return);
        // Passes when the wait runs out: 300 ms in which no second request came. The answer is
        // delayed by 8000 ms, which leaves room for the overlay's wait of up to 2000 ms before
        // this, so the presses fall while the write is still open.
        QVERIFY(!QTest::qWaitFor([&] { return f.svc.count(f.path(operation)) > 1; }, 300));

        // The answer releases it; nothing more was sent.
        QTRY_VERIFY_WITH_TIMEOUT(!f.notices().texts(Notices::Kind::success).isEmpty(), 15000);
        idle();
        QTRY_VERIFY(!held || held->isEnabled());
        // Counted again after the answer, since a press that was merely put off until the release
        // would show up here and not in the short wait above.
        QCOMPARE(f.svc.count(f.path(operation)), 1);
        QVERIFY(f.notices().texts(Notices::Kind::failure).isEmpty());
    }

    // The customers' SUBMIT shows a spinner while the shared busy mark is set (another screen's
    // write of the customer pages sets it), and keeps its action meanwhile.
    void aBusyMarkSetElsewhereLeavesSubmitItsAction() {
        QString operation;
        openAndFill(Form::customer, operation);
        // Replaces nothing slow: the answer comes without a delay, because this test is about
        // whether the press gets through, not about the time it waits.
        f.svc.on(f.path(operation), FakeService::json(200, {{"status", true}, {"message", "Added"}}));
        idle();
        auto c = Registry::put<CustomerController>();
        // Set before the press, as if by another screen. SUBMIT must still send, so this shared
        // mark can't be what blocks a second press; the form has to know its own write from it.
        c->isSubmitting = true;
        QWidget *submit = find("submitButton");
        QVERIFY(submit && submit->isEnabled());
        reveal(submit);
        sender = submit;
        QTest::mouseClick(submit, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(f.svc.count(f.path(operation)), 1, 10000);
        QVERIFY(writeDone(sender));
        QCOMPARE(f.svc.count(f.path(operation)), 1);
        // The mark stays the other screen's to lower.
        QVERIFY(c->isSubmitting());
        // Lowered by hand, as the write leaves the mark as it found it.
        c->isSubmitting = false;
    }

    // An add whose answer comes after the user uncovered the window and went to another page
    // leaves them there (their own profile, with what they typed); while they stay on the page
    // that sent it, it takes them where an add leads.
    void aLateAnswerMovesNobody_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<bool>("away");
        const QList<std::pair<const char *, Form>> forms{{"labour agencies", Form::labour},
                                                         {"grocery categories", Form::groceryCategory},
                                                         {"customers", Form::customer},
                                                         {"packages", Form::package}};
        // Two rows for each form, eight in all, such as "packages, gone elsewhere" and "packages,
        // still there".
        for (const auto &[name, form] : forms) {
            QTest::newRow(qPrintable(QString("%1, gone elsewhere").arg(name))) << int(form) << true;
            QTest::newRow(qPrintable(QString("%1, still there").arg(name))) << int(form) << false;
        }
    }
    void aLateAnswerMovesNobody() {
        QFETCH(int, form);
        QFETCH(bool, away);
        QString operation;
        openAndFill(Form(form), operation);
        // The delay of 1500 ms keeps the write open while the test closes the overlay and pushes
        // another page.
        f.svc.on(f.path(operation), FakeService::json(200, {{"status", true}, {"success", true}}, 1500));
        idle();
        QPointer<QWidget> sender = top();
        QPointer<QWidget> submit = find("submitButton");
        QVERIFY(submit);
        sender = submit;
        reveal(submit);
        QTest::mouseClick(submit, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(f.svc.count(f.path(operation)), 1, 10000);
        if (QTest::qWaitFor([this] { return host->overlay->isVisible(); }, 2000))
            host->click(host->overlay->cancelButton());
        // Turns null if the late answer removes that page, so the check below fails cleanly
        // instead of reading a deleted widget.
        QPointer<UpdateProfile> elsewhere;
        if (away) {
            elsewhere = new UpdateProfile;
            Navigator::instance().push(elsewhere);
            settle();
            // Text that was not saved anywhere: if the answer rebuilt or emptied the page, the
            // comparison at the end would show it.
            elsewhere->controller()->passwordController = "typed meanwhile";
        }
        // The notice marks the moment the answer was handled. It is expected in both rows: leaving
        // the page doesn't silence the result, and the checks on the top screen mean something
        // only after it.
        QTRY_VERIFY_WITH_TIMEOUT(!f.notices().texts(Notices::Kind::success).isEmpty(), 15000);
        QVERIFY(writeDone(submit));
        idle();
        if (away) {
            QVERIFY(elsewhere);
            QCOMPARE(top(), elsewhere.data());
            QCOMPARE(elsewhere->controller()->passwordController.value(), QString("typed meanwhile"));
            QVERIFY(sender);
        } else {
            QVERIFY(top() != sender.data());
        }
    }
};

#include "support/test_env.h"
// The class has Q_OBJECT inside a .cpp file, so its moc output is included at the very end, where
// the class is fully declared.
ZESTIVA_TEST_MAIN(TestWriteOnce)
#include "tst_write_once.moc"
