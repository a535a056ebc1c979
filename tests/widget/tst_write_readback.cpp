// A write whose answer did not come or could not be read finds its outcome out by reading back
// what its screen shows: found, the form does what a success does; not found, the form stays
// for sending again; when the read-back fails too, the next send of that write asks first, with
// No as the default. Every add of the catalogue either has a read-back on the form that sends it
// or asks first, and a row of the table below follows each add a form sends: the service saves,
// the answer is lost (a gateway's 502 or 504, a cut connection), the user presses Enter, Enter
// and SUBMIT again, and there is one record.

#include "support/write_memory.h"
#include "Language/languages.h"
#include "controllers/customer/custoestimate_controller.h"
#include "controllers/customer/customer_controller.h"
#include "controllers/customer/grocery_list_controller.h"
#include "controllers/customer/message_list_controller.h"
#include "controllers/customer/payment_controller.h"
#include "controllers/masters/grocery_item_controller.h"
#include "controllers/masters/item_controller.h"
#include "controllers/package/custompackage_controller.h"
#include "controllers/package/package_controller.h"
#include "controllers/user_controller.h"
#include "platform/async.h"
#include "platform/clock.h"
#include "platform/session.h"
#include "model/category_data.h"
#include "model/event_modal.h"
#include "model/menu_list_model.h"
#include "platform/translator.h"
#include "services/api_service.h"
#include "services/read_back.h"
#include "services/request.h"
#include "support/signed_in.h"
#include "views/pages/CostMaster/ls_cost_master.h"
#include "views/pages/Cook/ls_cook_agency.h"
#include "views/pages/CustomPackage/ls_custompackage.h"
#include "views/pages/Customer/ls_customer.h"
#include "views/pages/Estimate/ls_custoestimate.h"
#include "views/pages/EventName/ls_event.h"
#include "views/pages/GroceryCatmaster/ls_category_masterlist.h"
#include "views/pages/GroceryItemmaster/ls_grocery_item_master.h"
#include "views/pages/GroceryList/ls_grocery.h"
#include "views/pages/Item/ls_items.h"
#include "views/pages/LabourAgency/ls_labour.h"
#include "views/pages/MenuCategory/ls_menu_category.h"
#include "views/pages/Package/ls_package_main.h"
#include "views/pages/UnitMaster/ls_unit_master_list.h"
#include "views/pages/User/ls_user.h"
#include "views/widget/expand_tile.h"
#include "views/widget/global_dialogs.h"
#include "views/widget/global_text_field.h"
#include "widget_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <algorithm>

using namespace zestiva;
using namespace zestiva::test;

Q_DECLARE_METATYPE(zestiva::test::CannedAnswer)

namespace {

enum class Form {
    none = -1,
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
    groceryList,
    package,
    customPackage,
    estimate
};

// The form that sends each add, by its name in the catalogue.
const QHash<QString, Form> &formOfAdd() {
    static const QHash<QString, Form> forms{
        {"addcook", Form::cook},
        {"addlabour", Form::labour},
        {"addevent", Form::event},
        {"addcostmaster", Form::cost},
        {"addcategory", Form::menuCategory},
        {"addunit", Form::unit},
        {"addgcategory", Form::groceryCategory},
        {"addgitem", Form::groceryItem},
        {"addUser", Form::user},
        {"additem", Form::item},
        {"addcustomer", Form::customer},
        {"addgrocerylist", Form::groceryList},
        {"addpackage", Form::package},
        {"addpackagename", Form::customPackage},
        {"addsingleestimate", Form::estimate},
    };
    return forms;
}

// Adds whose record can't be told apart in what their screens read back keep the unknown
// outcome, and sending them again asks first. Every add a screen sends has a read-back now.
const QStringList &asksFirstOnly() {
    static const QStringList ops;
    return ops;
}

// The row adds of a loaded record (an event's payments, messages and menu, an item's recipe,
// a package's rows, a customer's events and payments), sent through their controllers as their
// forms' SUBMIT sends them; the form does what its controller's success does.
const QStringList &rowAdds() {
    static const QStringList ops{"addeventlist", "addeventpayment", "addpayment",
                                 "addmessage",   "additemsinmenu",  "addrecipe",
                                 "copyrecipe",   "addSubPackage",   "addSubPackagename"};
    return ops;
}

// Every add of the catalogue (and the copy of a recipe, which adds one).
QStringList catalogueAdds() {
    QStringList adds;
    for (const QString &op : ApiService::operationNames())
        if (ApiService::changesData(op) && (op.startsWith("add") || op == "copyrecipe"))
            adds << op;
    return adds;
}

// The ways an answer is lost after the service saved.
QList<QPair<const char *, CannedAnswer>> lostAnswers() {
    return {
        {"502 page", FakeService::text(502, "<html><h1>502 Bad Gateway</h1></html>", "text/html")},
        {"502 JSON", FakeService::json(502, QJsonObject{{"status", false}, {"message", "Bad gateway"}})},
        {"504 page", FakeService::text(504, "<html><h1>504 Gateway Time-out</h1></html>", "text/html")},
        {"cut", FakeService::dropped()},
    };
}

QJsonObject sentFields(const RecordedRequest &req) {
    if (!req.json.isEmpty())
        return req.json;
    QJsonObject o;
    for (auto it = req.form.begin(); it != req.form.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

QJsonObject ok() { return {{"status", true}, {"success", true}, {"message", "Added"}}; }

}  // namespace

class TestWriteReadback : public QObject {
    Q_OBJECT

    SignedIn f;
    std::unique_ptr<WidgetHost> host;

    QWidget *top() const { return Navigator::instance().topScreen(); }
    template <typename W = QWidget>
    W *find(const QString &name) const {
        return top() ? top()->findChild<W *>(name) : nullptr;
    }
    static void reveal(QWidget *w) {
        for (QWidget *up = w->parentWidget(); up; up = up->parentWidget())
            if (auto *scroll = qobject_cast<QScrollArea *>(up))
                scroll->ensureWidgetVisible(w);
        settle();
    }
    void idle() { QTRY_VERIFY_WITH_TIMEOUT(!loader().isLoading() && !host->overlay->isVisible(), 15000); }

    // What the service holds: the rows each add stored, listed by the form's list read.
    struct Service {
        QString add;  // the add's path
        QString list;  // the list read's path
        std::function<QJsonObject(const QJsonArray &rows)> answer;
        std::function<QJsonObject(const QJsonObject &sent, int id)> row = [](QJsonObject sent, int id) {
            sent.insert("id", id);
            return sent;
        };
        std::shared_ptr<QJsonArray> rows = std::make_shared<QJsonArray>();
    };

    // Answers the list read from what the service holds; the add stores its row when `saves`
    // says so and answers with `answer` the first time, with a success after.
    void serve(const Service &s, const CannedAnswer &answer, std::function<bool(int)> saves) {
        f.svc.handle(s.list, [s](const RecordedRequest &) { return FakeService::json(200, s.answer(*s.rows)); });
        f.svc.handle(s.add, [this, s, answer, saves](const RecordedRequest &req) {
            const int n = f.svc.count(s.add);
            if (saves(n))
                s.rows->append(s.row(sentFields(req), 100 + n));
            return n == 1 ? answer : FakeService::json(200, ok());
        });
    }

    // Opens the form's page with its lists answered from `s`, fills the form for an add, and gives
    // the SUBMIT to press.
    void openAndFill(Form form, Service &s, QPointer<QWidget> &submit) {
        const auto wrap = [](const QString &key) {
            return [key](const QJsonArray &rows) { return QJsonObject{{"status", true}, {key, rows}}; };
        };
        const auto master = [&](QWidget *page, const QString &add, const QString &list, const QString &key) {
            s.add = f.path(add);
            s.list = f.path(list);
            s.answer = wrap(key);
            serve(s, FakeService::json(200, ok()), [](int) { return false; });
            Navigator::instance().push(page);
            static_cast<MasterPage *>(page)->ensureBuilt();
            settle();
            return static_cast<MasterPage *>(page)->masterController();
        };
        switch (form) {
        case Form::cook: {
            auto c = master(new LSCookAgency, "addcook", "getallcook", "cook");
            c->nameEng = "Maharaj Rameshbhai";
            c->contact = "9825012345";
            break;
        }
        case Form::labour: {
            auto c = master(new LSLabour, "addlabour", "getalllabour", "labour");
            c->nameEng = "Royal Waiters";
            c->contact = "9825012345";
            break;
        }
        case Form::event:
            master(new LsEvent, "addevent", "getallevent", "event")->nameEng = "Reception";
            break;
        case Form::cost:
            master(new LSCostMaster, "addcostmaster", "getallcostmaster", "category")->nameEng = "Transport";
            break;
        case Form::menuCategory:
            master(new LSMenuCategory, "addcategory", "getallcategory", "category")->nameEng = "Sweets";
            break;
        case Form::unit:
            master(new LSUnitMasterList, "addunit", "getallunit", "unit")->nameEng = "Kilogram";
            break;
        case Form::groceryCategory:
            master(new LSCategoryMasterlist, "addgcategory", "getallgcategory", "g_category")->nameEng = "Dairy";
            break;
        case Form::groceryItem: {
            s.add = f.path("addgitem");
            s.list = f.path("getcategorieswithgitems");
            s.answer = [](const QJsonArray &rows) {
                return QJsonObject{
                    {"status", true},
                    {"category", QJsonArray{QJsonObject{{"id", 2}, {"cat_eng", "Dairy"}, {"items", rows}}}}};
            };
            s.row = [](const QJsonObject &sent, int id) {
                return QJsonObject{{"id", id}, {"name_eng", sent.value("name_eng")}, {"unit", 1}, {"price", 0}};
            };
            serve(s, FakeService::json(200, ok()), [](int) { return false; });
            f.svc.on(f.path("getallunit"),
                     FakeService::json(200, wrap("unit")({QJsonObject{{"id", 1}, {"unit_eng", "Kilogram"}}})));
            Navigator::instance().push(new LSGroceryItemMaster);
            QTRY_VERIFY_WITH_TIMEOUT(top()->findChild<ExpandTile *>("gcategoryCard_2"), 10000);
            idle();
            find<ExpandTile>("gcategoryCard_2")->setExpanded(true);
            QTRY_VERIFY(top()->findChild<QToolButton *>("addItem_2"));
            find<QToolButton>("addItem_2")->click();
            auto c = Registry::put<GroceryItemcontroller>();
            c->nameEng = "Paneer";
            c->pickUnit(GunitData::fromJson({{"id", 1}, {"unit_eng", "Kilogram"}}));
            break;
        }
        case Form::user: {
            s.add = f.path("createuser");
            s.list = f.path("getallusers");
            s.answer = wrap("users");
            // The user list gives a user's mobile number as `email`.
            s.row = [](const QJsonObject &sent, int id) {
                return QJsonObject{{"id", id}, {"name", sent.value("name")}, {"email", sent.value("mobile")}};
            };
            serve(s, FakeService::json(200, ok()), [](int) { return false; });
            Navigator::instance().push(new LsUser);
            auto c = Registry::put<Usercontroller>();
            c->nameController = "Bhavna Desai";
            c->mobileController = "9825000003";
            c->passwordController = "s3cret-pass";
            c->rePasswordController = "s3cret-pass";
            c->selectedRole = "staff";
            c->selectedLancode = "gu";
            submit = find("submitUser");
            return;
        }
        case Form::item: {
            s.add = f.path("additem");
            s.list = f.path("getcategorieswithitems");
            s.answer = [](const QJsonArray &rows) {
                return QJsonObject{
                    {"status", true},
                    {"category", QJsonArray{QJsonObject{{"id", 8}, {"name_eng", "Sweets"}, {"items", rows}}}}};
            };
            s.row = [](const QJsonObject &sent, int id) {
                return QJsonObject{{"id", id}, {"name_eng", sent.value("name_eng")}, {"isdisable", 1}};
            };
            serve(s, FakeService::json(200, ok()), [](int) { return false; });
            Navigator::instance().push(new LsItems);
            auto c = Registry::put<ItemController>();
            idle();
            c->isAddItem = true;
            c->selectedCategoryId = "8";
            c->nameEngController = "Jalebi";
            c->selectedCook = QJsonObject{{"id", 4}};
            c->cookNameController = "Annapurna";
            break;
        }
        case Form::customer:
            s.add = f.path("addcustomer");
            s.list = f.path("getallcustomer");
            s.answer = [](const QJsonArray &rows) {
                return QJsonObject{{"status", true}, {"customer", rows}, {"total_pages", 1}};
            };
            serve(s, FakeService::json(200, ok()), [](int) { return false; });
            Navigator::instance().push(new LsCustomer);
            Registry::put<CustomerController>()->nameEng = "Shah Traders";
            Registry::put<CustomerController>()->contact = "9825011111";
            break;
        case Form::groceryList:
            s.add = f.path("addgrocerylist");
            s.list = f.path("getallgrocerylist");
            s.answer = [](const QJsonArray &rows) { return QJsonObject{{"success", true}, {"data", rows}}; };
            s.row = [](const QJsonObject &sent, int id) {
                return QJsonObject{{"id", id}, {"cusid", 57}, {"name", sent.value("name")}, {"sort", 0}};
            };
            serve(s, FakeService::json(200, ok()), [](int) { return false; });
            Navigator::instance().push(new LsGrocery("57"));
            settle();
            grocerylistcontroller()->groceryName = "Wedding groceries";
            break;
        case Form::package:
        case Form::customPackage: {
            const bool custom = form == Form::customPackage;
            s.add = f.path(custom ? "addpackage_name" : "addpackage");
            s.list = f.path(custom ? "getallpackage_name" : "getallpackage");
            s.answer = wrap("package");
            s.row = [](const QJsonObject &sent, int id) {
                return QJsonObject{{"id", id}, {"name_eng", sent.value("name_eng")}, {"rate", "450"}};
            };
            serve(s, FakeService::json(200, ok()), [](int) { return false; });
            f.svc.on(f.path("getallcategory"), FakeService::json(200, wrap("category")({})));
            std::shared_ptr<PackageControllerBase> c;
            if (custom) {
                Navigator::instance().push(new LSCustompackage);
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
            break;
        }
        case Form::estimate: {
            s.add = f.path("addsingleestimate");
            s.list = f.path("getsingleestimate");
            s.answer = [](const QJsonArray &rows) {
                return QJsonObject{{"status", true}, {"data", rows}, {"grand_total", 0}};
            };
            s.row = [](const QJsonObject &sent, int id) {
                const double qty = sent.value("qty").toString().toDouble();
                const double rate = sent.value("rate").toString().toDouble();
                return QJsonObject{
                    {"id", id},   {"cusid", 12},  {"type", "extra"},       {"details", sent.value("details")},
                    {"qty", qty}, {"rate", rate}, {"cdate", "2025-03-14"}, {"total", qty * rate}};
            };
            serve(s, FakeService::json(200, ok()), [](int) { return false; });
            f.svc.on(f.path("getallcustomer"), FakeService::json(200, wrap("customer")({})));
            QCoro::waitFor(Registry::put<CustoestimateController>()->getsingleestimate("12"));
            auto *page = new LsCustoestimate("12", "Kiran Mehta");
            Navigator::instance().push(page);
            idle();
            page->findChild<QAbstractButton *>("addLine")->click();
            QTRY_VERIFY(Navigator::instance().topDialog());
            QWidget *dialog = Navigator::instance().topDialog();
            auto *details = dialog->findChild<GlobalTextField *>("detailsField");
            details->input()->clear();
            QTest::keyClicks(details->input(), "Flowers");
            auto *rate = dialog->findChild<GlobalTextField *>("rateField");
            if (rate) {
                rate->input()->selectAll();
                QTest::keyClicks(rate->input(), "250");
            }
            submit = dialog->findChild<QWidget *>("submitLine");
            return;
        }
        case Form::none:
            break;
        }
        submit = find("submitButton");
    }

    // The user's next keys after a write: Enter, Enter where the keyboard is, then SUBMIT again.
    void hastyKeys(const QPointer<QWidget> &submit) {
        for (int i = 0; i < 2; ++i) {
            settle();
            if (QWidget *focused = QApplication::focusWidget())
                QTest::keyClick(focused, Qt::Key_Return);
            else if (QWidget *dialog = Navigator::instance().topDialog())
                QTest::keyClick(dialog, Qt::Key_Return);
        }
        settle();
        // Closing what is left open, as the user would, to reach the form again.
        while (QWidget *dialog = Navigator::instance().topDialog()) {
            if (submit && dialog->isAncestorOf(submit))
                break;
            Navigator::instance().remove(dialog);
            settle();
        }
        if (submit && submit->isVisible() && submit->isEnabled())
            QTest::mouseClick(submit, Qt::LeftButton);
    }

    // Adds through `form`'s SUBMIT with `answer` (the service saves it), sees the add's notice on
    // top, alone, telling what the add said, and closes it with its OK: no dialog is left.
    void addAndCloseItsNotice(Form form, const CannedAnswer &answer) {
        Service s;
        QPointer<QWidget> submit;
        openAndFill(form, s, submit);
        QVERIFY(submit);
        serve(s, answer, [](int) { return true; });
        idle();
        const qsizetype toldBefore = f.notices().texts(Notices::Kind::success).size();
        reveal(submit);
        QTest::mouseClick(submit, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(f.notices().texts(Notices::Kind::success).size() > toldBefore, 15000);
        idle();
        settle();
        Navigator &nav = Navigator::instance();
        QWidget *notice = nav.topDialog();
        QVERIFY2(notice && notice->property(Navigator::noticeProperty).toBool(),
                 qPrintable("no notice on top of " + nav.routeNames().join(", ")));
        QVERIFY(notice->isVisible());
        QCOMPARE(nav.dialogCount(), 1);
        auto *message = notice->findChild<QLabel *>("dialogMessage");
        QVERIFY(message);
        for (const QString &told : f.notices().texts(Notices::Kind::success).mid(toldBefore))
            QVERIFY2(message->text().contains(told), qPrintable(message->text() + " does not tell " + told));
        if (!shots::folder().isEmpty())
            shots::save(host->host, QStringLiteral("add_notice_%1_form%2")
                                        .arg(QString::fromLatin1(QTest::currentDataTag()))
                                        .arg(int(form))
                                        .replace(' ', '_'));
        auto *ok = notice->findChild<QAbstractButton *>("dialogButton");
        QVERIFY(ok);
        QTest::mouseClick(ok, Qt::LeftButton);
        QTRY_COMPARE(nav.dialogCount(), 0);
        QVERIFY(f.notices().texts(Notices::Kind::failure).isEmpty());
    }

    // A row add sent through its controller: `prepare` loads what the form holds before the
    // send (the list read answered from `s`) and fills the form; `send` sends it and says
    // whether the form saw a success.
    struct RowAdd {
        Service s;
        std::function<void()> prepare;
        std::function<QCoro::Task<bool>()> send;
        // A row already there before the send that looks like the one sent; none when the
        // add has no look-alikes.
        std::optional<QJsonObject> lookAlike;
    };

    static QCoro::Task<bool> succeeded(QCoro::Task<> task) {
        co_await std::move(task);
        co_return true;
    }
    static QCoro::Task<bool> recipeDone(std::shared_ptr<ItemController> c, bool copy) {
        const auto outcome = copy ? co_await c->copyrecipe("5") : co_await c->addrecipe("5");
        co_return outcome == ItemController::RecipeOutcome::done;
    }

    RowAdd rowAdd(const QString &op) {
        RowAdd a;
        a.s.add = f.path(ApiService::pathWord(op));
        const auto wrap = [](const QString &key) {
            return [key](const QJsonArray &rows) { return QJsonObject{{"status", true}, {key, rows}}; };
        };
        if (op == "addeventlist") {
            a.s.list = f.path("getalleventlist");
            a.s.answer = wrap("eventlist");
            a.lookAlike = QJsonObject{{"id", 1}, {"event", "3"}, {"venue", "Town Hall"}, {"customerid", 57}};
            a.prepare = [] {
                auto c = Registry::put<CustomerController>();
                QCoro::waitFor(c->fetchCustoEventData("57", true));
                c->selectedEvent = AllEvent::fromJson({{"id", 3}, {"name_eng", "Reception"}});
                c->eventName = "Reception";
                c->venue = "Town Hall";
            };
            a.send = [] { return Registry::find<CustomerController>()->addCustoEvent("57"); };
        } else if (op == "addeventpayment") {
            a.s.list = f.path("getalleventpayment");
            a.s.answer = wrap("data");
            a.lookAlike = QJsonObject{{"id", 1},       {"eventid", 9},      {"amount", 500},
                                      {"tra_type", 0}, {"tra_details", ""}, {"notes", "Advance"}};
            a.prepare = [] {
                auto c = Registry::put<CustomerController>();
                QCoro::waitFor(c->getalleventpayment("9"));
                c->amount = "500";
                c->notes = "Advance";
            };
            a.send = [] { return Registry::find<CustomerController>()->addeventpayment("9"); };
        } else if (op == "addpayment") {
            a.s.list = f.path("getallpayment");
            a.s.answer = wrap("customerpayment");
            // The service keeps the amount in paise and answers it with two decimals.
            a.s.row = [](QJsonObject sent, int id) {
                sent.insert("id", id);
                sent.insert("amount", QString::number(sent.value("amount").toString().toDouble(), 'f', 2));
                return sent;
            };
            a.lookAlike = QJsonObject{{"id", 1}, {"cusid", 12}, {"amount", "500.00"}, {"details", "Advance"}};
            a.prepare = [] {
                auto c = Registry::put<paymentController>();
                QCoro::waitFor(c->getallpayment("12"));
                c->amount = "500";
                c->details = "Advance";
            };
            a.send = [] { return Registry::find<paymentController>()->addpayment("12"); };
        } else if (op == "addmessage") {
            a.s.list = f.path("getmessage");
            a.s.answer = wrap("data");
            a.lookAlike = QJsonObject{{"id", 1}, {"message", "Bring 20 chairs"}, {"userid", Session::userId()}};
            a.prepare = [] {
                auto c = Registry::put<messageListcontroller>();
                QCoro::waitFor(c->getmessage("9"));
                c->messageText = "Bring 20 chairs";
            };
            a.send = [] { return succeeded(Registry::find<messageListcontroller>()->addmessage("9")); };
        } else if (op == "additemsinmenu") {
            // The service keeps the menu the body lists, each item with its row id.
            a.s.list = f.path("getmenulist");
            a.s.answer = wrap("menulist");
            a.s.row = [](const QJsonObject &sent, int id) {
                QJsonArray items;
                for (const QJsonValue &v : sent.value("menulist").toArray())
                    items.append(QJsonObject{{"itemid", v.toObject().value("itemid").toString().toInt()},
                                             {"menuid", id},
                                             {"name_eng", "Jalebi"}});
                return QJsonObject{{"catid", 1}, {"cat_eng", "Sweets"}, {"items", items}};
            };
            a.prepare = [] {
                auto c = Registry::put<CustomerController>();
                QCoro::waitFor(c->getmenulist("9"));
                c->menulist.assignAll(
                    {Menulist::fromJson({{"catid", 1},
                                         {"cat_eng", "Sweets"},
                                         {"items", QJsonArray{QJsonObject{{"itemid", 41}, {"name_eng", "Jalebi"}}}}})});
            };
            a.send = [] { return Registry::find<CustomerController>()->additemsinmenu("9", "57"); };
        } else if (op == "addrecipe" || op == "copyrecipe") {
            const bool copy = op == "copyrecipe";
            a.s.list = f.path("getallrecipe");
            a.s.answer = wrap("data");
            // The service answers the quantity as a number.
            a.s.row = [copy](const QJsonObject &sent, int id) {
                if (copy)
                    return QJsonObject{{"id", id}, {"itemcode", 5}, {"catitem", 9}, {"qty", 1}, {"unit", 2}};
                return QJsonObject{{"id", id},
                                   {"itemcode", 5},
                                   {"catitem", sent.value("catitem").toString().toInt()},
                                   {"qty", sent.value("qty").toString().toDouble()},
                                   {"unit", sent.value("unit").toString().toInt()}};
            };
            if (!copy)
                a.lookAlike = QJsonObject{{"id", 1}, {"itemcode", 5}, {"catitem", 7}, {"qty", 2}, {"unit", 2}};
            a.prepare = [copy] {
                auto c = Registry::put<ItemController>();
                QCoro::waitFor(c->getallrecipe("5"));
                if (copy) {
                    c->copySourceItem = QJsonObject{{"id", 6}, {"name_eng", "Jalebi"}};
                } else {
                    c->selectedGitem = QJsonObject{{"id", 7}, {"name_eng", "Milk"}};
                    c->selectedGunit = QJsonObject{{"id", 2}, {"unit_eng", "Litre"}};
                    c->qtyController = "2";
                }
            };
            a.send = [copy] { return recipeDone(Registry::find<ItemController>(), copy); };
        } else if (op == "addSubPackage" || op == "addSubPackagename") {
            const bool custom = op == "addSubPackagename";
            a.s.list = f.path(ApiService::pathWord(custom ? "getsinglepackagename" : "getsinglepackage"));
            a.s.answer = [custom](const QJsonArray &rows) {
                const QJsonArray package{QJsonObject{{"id", 3}, {"name_eng", "Royal Thali"}, {"rate", "450"}}};
                if (custom)
                    return QJsonObject{{"package", package},
                                       {"subpackage", QJsonArray{QJsonObject{{"cat_eng", "Sweets"}, {"items", rows}}}}};
                return QJsonObject{{"package", package}, {"subpackage", rows}};
            };
            a.s.row = [](const QJsonObject &sent, int id) {
                return QJsonObject{{"id", id},
                                   {"cat_eng", "Sweets"},
                                   {"menuid", sent.value("menuid").toString().toInt()},
                                   {"menuqty", sent.value("menuqty")}};
            };
            a.lookAlike = QJsonObject{{"id", 1}, {"cat_eng", "Sweets"}, {"menuid", 2}, {"menuqty", "2"}};
            a.prepare = [custom] {
                std::shared_ptr<PackageControllerBase> c;
                if (custom)
                    c = Registry::put<CustompackageController>();
                else
                    c = Registry::put<PackageController>();
                QCoro::waitFor(c->loadPackage("3"));
                c->selectedCategory = categoryData::fromJson({{"id", 2}, {"cat_eng", "Sweets"}});
                c->menuQtyText = "2";
            };
            a.send = [custom] {
                if (custom)
                    return Registry::find<CustompackageController>()->addSubPackage("3");
                return Registry::find<PackageController>()->addSubPackage("3");
            };
        }
        return a;
    }

    // Sends the row add once with `answer` to its add after the service took it (or not:
    // `saves`) and gives whether the form saw a success.
    bool sendRowAdd(const QString &op, const CannedAnswer &answer, bool saves, bool withLookAlike) {
        RowAdd a = rowAdd(op);
        if (!a.send)
            return false;
        if (withLookAlike && a.lookAlike)
            a.s.rows->append(*a.lookAlike);
        serve(a.s, FakeService::json(200, ok()), [](int) { return false; });
        a.prepare();
        serve(a.s, answer, [saves](int) { return saves; });
        const bool seen = QCoro::waitFor(a.send());
        if (op != "addmessage")
            return seen;
        // The composer empties once the thread read after a send holds it; a failed send keeps it.
        return QTest::qWaitFor([] { return Registry::find<messageListcontroller>()->messageText().isEmpty(); }, 3000);
    }

private slots:
    void init() {
        f.start();
        static const TranslationTables tables = Languages::keys();
        Translator::instance().setTables(tables);
        Translator::instance().updateLocale("en", "US");
        Clock::setDelayScale(0.001);
        host = std::make_unique<WidgetHost>(QSize(1100, 760));
    }
    void cleanup() {
        host.reset();
        f.stop();
    }

    // Every add of the catalogue has a row in the table of forms below or asks first; an add
    // that has neither is a failure of its own row.
    void everyAddHasAReadBackOrAsksFirst() {
        const QStringList adds = catalogueAdds();
        QVERIFY(adds.contains("addcustomer"));
        for (const QString &op : adds)
            QVERIFY2(formOfAdd().contains(op) || rowAdds().contains(op) || asksFirstOnly().contains(op),
                     qPrintable(op + " has no read-back form and does not ask first"));
        for (const QString &op : formOfAdd().keys() + rowAdds() + asksFirstOnly())
            QVERIFY2(adds.contains(op), qPrintable(op + " is no add of the catalogue"));
    }

    void lostAnswerAfterTheSaveMakesOneRecord_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<CannedAnswer>("answer");
        for (const QString &op : catalogueAdds()) {
            if (asksFirstOnly().contains(op) || rowAdds().contains(op))
                continue;
            const Form form = formOfAdd().value(op, Form::none);
            for (const auto &lost : lostAnswers())
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(op, lost.first))) << int(form) << lost.second;
        }
    }
    void lostAnswerAfterTheSaveMakesOneRecord() {
        QFETCH(int, form);
        QFETCH(CannedAnswer, answer);
        QVERIFY2(form != int(Form::none), "this add has no form in the table");
        Service s;
        QPointer<QWidget> submit;
        openAndFill(Form(form), s, submit);
        QVERIFY(submit);
        serve(s, answer, [](int) { return true; });  // the service saves every add it gets
        idle();
        const int rowsBefore = int(s.rows->size());
        reveal(submit);
        QVERIFY(submit->isEnabled());
        QTest::mouseClick(submit, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(f.svc.count(s.add), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(f.notices().texts(Notices::Kind::success).contains(QString::fromUtf8(kFoundSavedText)),
                                 15000);
        idle();
        // Found saved and the form's own success are told in one dialog.
        QVERIFY(Navigator::instance().dialogCount() <= 1);
        if (!shots::folder().isEmpty())
            shots::save(host->host, QStringLiteral("readback_%1").arg(QTest::currentDataTag()).replace(' ', '_'));
        hastyKeys(submit);
        QVERIFY(!QTest::qWaitFor([&] { return f.svc.count(s.add) > 1; }, 500));
        QCOMPARE(f.svc.count(s.add), 1);
        QCOMPARE(int(s.rows->size()), rowsBefore + 1);
        QVERIFY(f.notices().texts(Notices::Kind::failure).isEmpty());
    }

    // The notice of an add shows where the user is, above whatever page the add leaves them on,
    // and goes with its OK: none waits beneath a page to show up later over another one. Over
    // every add a form sends, answered plainly and found saved behind a gateway's 502; then the
    // user moves on to another master's add, whose notice shows alone.
    void anAddsNoticeShowsWhereTheUserIs_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<CannedAnswer>("answer");
        for (const QString &op : catalogueAdds()) {
            if (asksFirstOnly().contains(op) || rowAdds().contains(op))
                continue;
            const Form form = formOfAdd().value(op, Form::none);
            QTest::newRow(qPrintable(op + ", saved")) << int(form) << FakeService::json(200, ok());
            QTest::newRow(qPrintable(op + ", found saved behind a 502"))
                << int(form) << FakeService::text(502, "<html><h1>502 Bad Gateway</h1></html>", "text/html");
        }
    }
    void anAddsNoticeShowsWhereTheUserIs() {
        QFETCH(int, form);
        QFETCH(CannedAnswer, answer);
        QVERIFY2(form != int(Form::none), "this add has no form in the table");
        addAndCloseItsNotice(Form(form), answer);
        if (QTest::currentTestFailed())
            return;
        addAndCloseItsNotice(Form(form) == Form::groceryCategory ? Form::unit : Form::groceryCategory,
                             FakeService::json(200, ok()));
    }

    // A row add whose answer is lost after the service saved it: the read-back finds the row
    // (one more than the look-alike already there), the form sees a success, and nothing is
    // left to ask before the next send.
    void rowAddWithLostAnswerIsFoundSaved_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<CannedAnswer>("answer");
        for (const QString &op : catalogueAdds()) {
            if (!rowAdds().contains(op))
                continue;
            for (const auto &lost : lostAnswers())
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(op, lost.first))) << op << lost.second;
        }
    }
    void rowAddWithLostAnswerIsFoundSaved() {
        QFETCH(QString, operation);
        QFETCH(CannedAnswer, answer);
        QVERIFY2(rowAdd(operation).send, "this add has no row in the table of row adds");
        const bool seen = sendRowAdd(operation, answer, true, true);
        QVERIFY(seen);
        QCOMPARE(f.svc.count(f.path(ApiService::pathWord(operation))), 1);
        QTRY_VERIFY(f.notices().texts(Notices::Kind::success).contains(QString::fromUtf8(kFoundSavedText)));
        QVERIFY(!f.notices().texts(Notices::Kind::failure).contains(QString::fromUtf8(kNotSavedText)));
        QVERIFY(!asksBeforeSendingAgain(operation, f.svc.requests(f.path(ApiService::pathWord(operation))).last()));
    }

    // Not saved: the look-alike row already there is not taken for the one sent; the user is told
    // it was not saved, the form keeps its values and the next send asks nothing.
    void rowAddNotSavedIsToldSo_data() {
        QTest::addColumn<QString>("operation");
        for (const QString &op : rowAdds())
            QTest::newRow(qPrintable(op)) << op;
    }
    void rowAddNotSavedIsToldSo() {
        QFETCH(QString, operation);
        const bool seen = sendRowAdd(operation, FakeService::text(502, "<html>502</html>", "text/html"), false, true);
        QVERIFY(!seen);
        QCOMPARE(f.svc.count(f.path(ApiService::pathWord(operation))), 1);
        QTRY_VERIFY(f.notices().texts(Notices::Kind::failure).contains(QString::fromUtf8(kNotSavedText)));
        QVERIFY(f.notices().texts(Notices::Kind::success).isEmpty());
        QVERIFY(!asksBeforeSendingAgain(operation, f.svc.requests(f.path(ApiService::pathWord(operation))).last()));
    }

    // The service did not save: the read-back says so, the form keeps what was typed, and the
    // next SUBMIT sends it (once) and saves it.
    void notSavedKeepsTheFormForSendingAgain() {
        Service s;
        QPointer<QWidget> submit;
        openAndFill(Form::customer, s, submit);
        serve(s, FakeService::text(502, "<html>502</html>", "text/html"), [](int n) { return n > 1; });
        idle();
        QTest::mouseClick(submit, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(f.notices().texts(Notices::Kind::failure).contains(QString::fromUtf8(kNotSavedText)),
                                 15000);
        QVERIFY(f.notices().texts(Notices::Kind::success).isEmpty());
        idle();
        QCOMPARE(Registry::find<CustomerController>()->nameEng(), QString("Shah Traders"));
        while (QWidget *dialog = Navigator::instance().topDialog())
            Navigator::instance().remove(dialog);
        settle();
        // SUBMIT is held until the lists the verdict reloads have their answers.
        QTRY_VERIFY_WITH_TIMEOUT(submit && submit->isEnabled(), 15000);
        QTest::mouseClick(submit, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(f.svc.count(s.add), 2, 10000);
        QTRY_VERIFY(!f.notices().texts(Notices::Kind::success).isEmpty());
        QCOMPARE(s.rows->size(), 1);
        // Nothing asked before the second send.
        QVERIFY(f.notices().texts(Notices::Kind::failure) == QStringList{QString::fromUtf8(kNotSavedText)});
    }

    // Under the Gujarati interface the read-back's outcomes and the question before sending again
    // show in Gujarati.
    void readBackTextsShowInTheInterfaceLanguage() {
        Translator::instance().updateLocale("gu", "IN");
        const auto gujarati = Languages::keys().value("gu_IN");
        const auto shownInGujarati = [&](const QString &key) {
            const QString text = gujarati.value(key);
            const bool script = std::any_of(text.cbegin(), text.cend(),
                                            [](QChar c) { return c.unicode() >= 0x0A80 && c.unicode() <= 0x0AFF; });
            return script && QTest::qWaitFor(
                                 [&] {
                                     auto *dialog = qobject_cast<DialogFrame *>(Navigator::instance().topDialog());
                                     return dialog && dialog->message().contains(text);
                                 },
                                 15000);
        };
        Service s;
        QPointer<QWidget> submit;
        openAndFill(Form::customer, s, submit);
        // The answer is lost and the list can't be read back either: not known.
        f.svc.handle(s.add, [this, s](const RecordedRequest &) {
            f.svc.handle(s.list, [](const RecordedRequest &) { return FakeService::text(500, "", "text/plain"); });
            return FakeService::text(504, "<html>504</html>", "text/html");
        });
        idle();
        QTest::mouseClick(submit, Qt::LeftButton);
        QVERIFY2(shownInGujarati(QString::fromUtf8(kStillUnknownText)), "the still-unknown text in Gujarati");
        idle();
        while (QWidget *dialog = Navigator::instance().topDialog())
            Navigator::instance().remove(dialog);
        settle();

        // Sending again asks first; Yes sends, the answer is lost again, and the list read back
        // lacks the customer: not saved.
        f.svc.handle(s.add,
                     [](const RecordedRequest &) { return FakeService::text(502, "<html>502</html>", "text/html"); });
        f.svc.handle(s.list, [](const RecordedRequest &) {
            return FakeService::json(200, QJsonObject{{"status", true}, {"customer", QJsonArray{}}});
        });
        QVERIFY(submit);
        QTRY_VERIFY_WITH_TIMEOUT(submit->isEnabled(), 10000);
        QTest::mouseClick(submit, Qt::LeftButton);
        QVERIFY2(shownInGujarati(QString::fromUtf8(kSendAgainQuestion)), "the question in Gujarati");
        if (!shots::folder().isEmpty())
            shots::save(host->host, "readback_ask_first_gu");
        QVERIFY(host->clickWhenReachable(Navigator::instance().topDialog()->findChild<QWidget *>("popupYes")));
        QTRY_COMPARE_WITH_TIMEOUT(f.svc.count(s.add), 2, 10000);
        QVERIFY2(shownInGujarati(QString::fromUtf8(kNotSavedText)), "the not-saved text in Gujarati");
        if (!shots::folder().isEmpty())
            shots::save(host->host, "readback_not_saved_gu");
    }

    // The read-back fails too: the outcome stays unknown, and the next SUBMIT asks first. No is
    // the default (Enter) and sends nothing; Yes sends.
    void readBackFailedAsksBeforeSendingAgain() {
        Service s;
        QPointer<QWidget> submit;
        openAndFill(Form::customer, s, submit);
        f.svc.handle(s.add, [this, s](const RecordedRequest &) {
            // The list can't be read either from now on.
            f.svc.handle(s.list, [](const RecordedRequest &) { return FakeService::text(500, "", "text/plain"); });
            return FakeService::text(504, "<html>504</html>", "text/html");
        });
        idle();
        QTest::mouseClick(submit, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(
            f.notices().texts(Notices::Kind::uncertain).contains(QString::fromUtf8(kStillUnknownText)), 15000);
        QVERIFY(f.notices().texts(Notices::Kind::success).isEmpty());
        idle();
        while (QWidget *dialog = Navigator::instance().topDialog())
            Navigator::instance().remove(dialog);
        settle();
        QCOMPARE(Registry::find<CustomerController>()->nameEng(), QString("Shah Traders"));

        const auto ask = [&]() -> QWidget * {
            // SUBMIT is held until the write and the loads after it are done.
            if (!submit || !QTest::qWaitFor([&] { return submit && submit->isEnabled(); }, 10000))
                return nullptr;
            QTest::mouseClick(submit, Qt::LeftButton);
            if (!QTest::qWaitFor([] { return Navigator::instance().topDialog() != nullptr; }, 10000))
                return nullptr;
            settle();
            return Navigator::instance().topDialog();
        };
        QWidget *question = ask();
        QVERIFY(question);
        QCOMPARE(question->objectName(), QString("Globelpopup"));
        QVERIFY(static_cast<DialogFrame *>(question)->message().contains(trKey(QString::fromUtf8(kSendAgainQuestion))));
        if (!shots::folder().isEmpty())
            shots::save(host->host, "readback_ask_first");
        QTest::keyClick(question, Qt::Key_Return);  // No, the default
        QTRY_VERIFY(!Navigator::instance().topDialog());
        QVERIFY(!QTest::qWaitFor([&] { return f.svc.count(s.add) > 1; }, 500));

        f.svc.handle(s.add, [](const RecordedRequest &) { return FakeService::json(200, ok()); });
        f.svc.handle(s.list, [](const RecordedRequest &) {
            return FakeService::json(200, QJsonObject{{"status", true}, {"customer", QJsonArray{}}});
        });
        question = ask();
        QVERIFY(question);
        QVERIFY(host->clickWhenReachable(question->findChild<QWidget *>("popupYes")));
        QTRY_COMPARE_WITH_TIMEOUT(f.svc.count(s.add), 2, 10000);
        QTRY_VERIFY(!f.notices().texts(Notices::Kind::success).isEmpty());
    }

    // The customer's payments failed to load, so the page shows none, while the service holds a
    // payment of the same amount and text. An add of that payment lost on its way is not saved:
    // the old payment is not taken for it (the verdict rests on what the service said before the
    // add, not on the empty list on screen).
    void aLookAlikeTheScreenDidNotShowIsNotTakenForTheAdd() {
        const QString list = f.path("getallpayment"), add = f.path("addpayment");
        const QJsonObject lookAlike{{"id", 1}, {"cusid", 12}, {"amount", "1111.00"}, {"details", "P502"}};
        f.svc.handle(list, [this, list, lookAlike](const RecordedRequest &) {
            if (f.svc.count(list) == 1)
                return FakeService::text(404, "", "text/plain");  // the page's own load
            return FakeService::json(200, QJsonObject{{"status", true}, {"customerpayment", QJsonArray{lookAlike}}});
        });
        f.svc.on(add, FakeService::text(502, "<html>502</html>", "text/html"));  // never reached the service
        auto c = Registry::put<paymentController>();
        QCoro::waitFor(c->getallpayment("12"));
        QVERIFY(c->payments.value().isEmpty());
        c->amount = "1111";
        c->details = "P502";
        QVERIFY(!QCoro::waitFor(c->addpayment("12")));
        QTRY_VERIFY(f.notices().texts(Notices::Kind::failure).contains(QString::fromUtf8(kNotSavedText)));
        QVERIFY(!f.notices().texts(Notices::Kind::success).contains(QString::fromUtf8(kFoundSavedText)));
        QCOMPARE(c->details(), QString("P502"));  // the form keeps the payment for sending again
    }

    // Without a read of the list before the add there is no verdict: the outcome stays unknown
    // even though the list read after it shows the customer. The next add of that same customer
    // asks first, and No tells the user that nothing was sent; another customer is not asked
    // about, and neither is a payment.
    void askingFirstIsForTheSameRecordOnly() {
        auto c = Registry::put<CustomerController>();
        const QString add = f.path("addcustomer"), list = f.path("getallcustomer");
        // The list fails until the add has been sent, then shows the customer.
        f.svc.handle(list, [this, add](const RecordedRequest &) {
            if (f.svc.count(add) == 0)
                return FakeService::text(500, "", "text/plain");
            return FakeService::json(
                200,
                QJsonObject{{"status", true},
                            {"customer", QJsonArray{QJsonObject{
                                             {"id", 501}, {"name_eng", "Shah Traders"}, {"contact", "9825011111"}}}},
                            {"total_pages", 1}});
        });
        f.svc.queue(add, FakeService::text(502, "<html>502</html>", "text/html"));
        f.svc.on(add, FakeService::json(200, ok()));
        c->nameEng = "Shah Traders";
        c->contact = "9825011111";
        QCoro::waitFor(c->addCustomer());
        QCOMPARE(f.svc.count(add), 1);
        QTRY_VERIFY(f.notices().texts(Notices::Kind::uncertain).contains(QString::fromUtf8(kStillUnknownText)));
        QVERIFY(f.notices().texts(Notices::Kind::success).isEmpty());
        idle();
        while (QWidget *dialog = Navigator::instance().topDialog())
            Navigator::instance().remove(dialog);
        settle();

        // The same customer again: asked, and No sends nothing and says so.
        bool done = false;
        const auto again = [&]() -> QCoro::Task<> {
            co_await c->addCustomer();
            done = true;
        };
        spawn(again());
        QTRY_VERIFY(Navigator::instance().topDialog());
        settle();
        QTest::keyClick(Navigator::instance().topDialog(), Qt::Key_Return);  // No, the default
        QTRY_VERIFY(done);
        QCOMPARE(f.svc.count(add), 1);
        QCOMPARE(f.notices().texts(Notices::Kind::notSent), QStringList{QString::fromUtf8(kNothingSentText)});
        QVERIFY(!f.notices().texts(Notices::Kind::failure).contains("Some detail method wrong"));

        // Another customer, and a payment, go without a question.
        c->nameEng = "Mehta Caterers";
        c->contact = "9825022222";
        done = false;
        spawn(again());
        const auto asked = [] {
            QWidget *dialog = Navigator::instance().topDialog();
            return dialog && dialog->objectName() == QLatin1String("Globelpopup");
        };
        QVERIFY(!QTest::qWaitFor(asked, 300));
        QTRY_VERIFY(done);
        QCOMPARE(f.svc.count(add), 2);
        f.svc.on(f.path("addpayment"), FakeService::json(200, ok()));
        auto p = Registry::put<paymentController>();
        p->amount = "500";
        p->details = "Advance";
        QVERIFY(QCoro::waitFor(p->addpayment("501")));
        QCOMPARE(f.svc.count(f.path("addpayment")), 1);
    }

    // Through the request helper: which answers are unknown, and how a read-back turns them.
    void readBackDecidesTheReply_data() {
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<int>("readBack");  // ReadBack, or -1: none given
        QTest::addColumn<int>("outcome");  // the reply's Outcome
        QTest::addColumn<QString>("told");  // the failure or success text; empty: the operation's own
        QTest::addColumn<bool>("asksNext");
        const CannedAnswer gateway = FakeService::json(502, QJsonObject{{"status", false}, {"message", "upstream"}});
        const int found = int(ReadBack::found), notFound = int(ReadBack::notFound), unknown = int(ReadBack::unknown);
        const QString foundText = QString::fromUtf8(kFoundSavedText), notSaved = QString::fromUtf8(kNotSavedText),
                      still = QString::fromUtf8(kStillUnknownText),
                      plain = QString::fromUtf8(kOutcomeUnknownNoListText);
        QTest::newRow("502 JSON, found") << gateway << found << int(Outcome::success) << foundText << false;
        QTest::newRow("502 JSON, not found") << gateway << notFound << int(Outcome::failed) << notSaved << false;
        QTest::newRow("502 JSON, read-back failed") << gateway << unknown << int(Outcome::failed) << still << true;
        QTest::newRow("502 JSON, no read-back") << gateway << -1 << int(Outcome::failed) << plain << true;
        QTest::newRow("504 JSON, found") << FakeService::json(504, QJsonObject{{"status", false}}) << found
                                         << int(Outcome::success) << foundText << false;
        QTest::newRow("cut, found") << FakeService::dropped() << found << int(Outcome::success) << foundText << false;
        QTest::newRow("200 unreadable, not found") << FakeService::text(200, "<html>ok</html>", "text/html") << notFound
                                                   << int(Outcome::unreadable) << notSaved << false;
        // The service's own refusals stay refusals, told in its own words: nothing is read back.
        QTest::newRow("503 service refusal")
            << FakeService::json(503, QJsonObject{{"status", false}, {"message", "Busy"}}) << found
            << int(Outcome::failed) << "Busy" << false;
        QTest::newRow("200 status false") << FakeService::json(200, QJsonObject{{"status", false}}) << found
                                          << int(Outcome::refused) << "Refused" << false;
    }
    void readBackDecidesTheReply() {
        QFETCH(CannedAnswer, answer);
        QFETCH(int, readBack);
        QFETCH(int, outcome);
        QFETCH(QString, told);
        QFETCH(bool, asksNext);
        // With a read-back, the customer add; without, a delete of a customer (which has none).
        const QString operation = readBack >= 0 ? QStringLiteral("addcustomer") : QStringLiteral("deletecustomer");
        const QString path = f.path(operation);
        f.svc.on(path, answer);
        // The customer list as the service holds it: the new customer only once the add reached
        // it and the read-back says it was saved.
        const QJsonObject row{{"id", 501}, {"name_eng", "Shah Traders"}};
        f.svc.handle(f.path("getallcustomer"), [this, readBack, row, path](const RecordedRequest &) {
            if (readBack == int(ReadBack::unknown) && f.svc.count(path) > 0)
                return FakeService::text(404, "", "text/plain");
            const bool saved = readBack == int(ReadBack::found) && f.svc.count(path) > 0;
            return FakeService::json(
                200, QJsonObject{
                         {"status", true}, {"customer", saved ? QJsonArray{row} : QJsonArray{}}, {"total_pages", 1}});
        });
        const Fields body{{"name_eng", "Shah Traders"}};
        auto request = Request(ApiService::baseurl + ApiService::pathWord(operation))
                           .json(body)
                           .onAnyFailure(Report::dialog(QStringLiteral("Refused")));
        const auto reply = QCoro::waitFor(request.send());
        QCOMPARE(int(reply.outcome), outcome);
        QCOMPARE(f.svc.count(path), 1);
        // The service's own refusals are shown in its words ("Busy") or by the operation's report;
        // an add reads its list once before it is sent and once more after an unknown outcome.
        const bool refusal = told == "Refused" || told == "Busy";
        QCOMPARE(f.svc.count(f.path("getallcustomer")), readBack < 0 ? 0 : refusal ? 1 : 2);
        const QStringList shown = reply ? f.notices().texts(Notices::Kind::success) : f.notices().notWell();
        QCOMPARE(shown, QStringList{told});
        QCOMPARE(WriteOutcome::instance().remembered(readback::recordKey(operation, body.toObject())), asksNext);
    }

    // The adds without a read-back, and any write whose outcome stayed unknown: the next send
    // of the same operation asks; No sends nothing, Yes sends, and another operation is not held.
    void anUnknownWriteAsksBeforeItIsSentAgain_data() {
        QTest::addColumn<QString>("operation");
        for (const QString &op : asksFirstOnly())
            QTest::newRow(qPrintable(op)) << op;
        QTest::newRow("updatecustomer") << QStringLiteral("updatecustomer");
    }
    void anUnknownWriteAsksBeforeItIsSentAgain() {
        QFETCH(QString, operation);
        const QString address = ApiService::baseurl + ApiService::pathWord(operation);
        const QString path = f.path(ApiService::pathWord(operation));
        f.svc.queue(path, FakeService::text(502, "<html>502</html>", "text/html"));
        f.svc.on(path, FakeService::json(200, ok()));
        const auto send = [address] {
            const Fields body{{"name", "x"}};
            const auto request = Request(address).form(body);
            return request.send();
        };
        QVERIFY(!QCoro::waitFor(send()));
        QCOMPARE(f.svc.count(path), 1);

        bool done = false;
        bool sent = false;
        const auto sendAgain = [&]() -> QCoro::Task<> {
            const auto reply = co_await send();
            sent = bool(reply);
            done = true;
        };
        spawn(sendAgain());
        QTRY_VERIFY(Navigator::instance().topDialog());
        settle();
        QTest::keyClick(Navigator::instance().topDialog(), Qt::Key_Return);
        QTRY_VERIFY(done);
        QVERIFY(!sent);
        QCOMPARE(f.svc.count(path), 1);

        done = false;
        spawn(sendAgain());
        QTRY_VERIFY(Navigator::instance().topDialog());
        settle();
        QVERIFY(host->clickWhenReachable(Navigator::instance().topDialog()->findChild<QWidget *>("popupYes")));
        QTRY_VERIFY(done);
        QVERIFY(sent);
        QCOMPARE(f.svc.count(path), 2);
        // Answered, it asks no more.
        QVERIFY(QCoro::waitFor(send()));
        QCOMPARE(f.svc.count(path), 3);
    }
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(TestWriteReadback)
#include "tst_write_readback.moc"
