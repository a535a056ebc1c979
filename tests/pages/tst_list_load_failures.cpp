// Every list page whose list read fails: the page says so where the list stands (the service's
// words, the client's usual words, or that the list was too large to load), never "No Data
// Found", keeps no row of an earlier load, and F5 or the notice's "Refresh" loads again and shows
// the rows. The table of pages is held against the sources: every list view a page builds shows
// its list's load, and every file that builds one has a page in the table. The items page, which
// lays out its own list, is tried on its own.

#include "Language/languages.h"
#include "controllers/calculator_controller.h"
#include "controllers/customer/custoestimate_controller.h"
#include "controllers/customer/customer_controller.h"
#include "controllers/customer/eventlogs_controller.h"
#include "controllers/customer/grocery_list_controller.h"
#include "controllers/customer/payment_controller.h"
#include "controllers/masters/item_controller.h"
#include "platform/async.h"
#include "platform/clock.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/translator.h"
#include "services/api_service.h"
#include "services/list_read.h"
#include "support/shots.h"
#include "support/signed_in.h"
#include "support/test_env.h"
#include "views/pages/CalenderEvent/calender_event_list.h"
#include "views/pages/CostMaster/ls_cost_master.h"
#include "views/pages/Cook/ls_cook_agency.h"
#include "views/pages/CustomPackage/ls_custompackage.h"
#include "views/pages/Customer/CustoEvent/Button/calc_list.h"
#include "views/pages/Customer/CustoEvent/Button/cook_list.h"
#include "views/pages/Customer/CustoEvent/Button/history_list.h"
#include "views/pages/Customer/CustoEvent/Button/labour_list.h"
#include "views/pages/Customer/CustoEvent/Button/message_list.h"
#include "views/pages/Customer/CustoEvent/EventMenu/event_menu.h"
#include "views/pages/Customer/CustoEvent/custo_ls_event.h"
#include "views/pages/Customer/ls_customer.h"
#include "views/pages/Estimate/custoestimate_list.h"
#include "views/pages/Estimate/ls_custoestimate.h"
#include "views/pages/EventName/ls_event.h"
#include "views/pages/Expanse/expense_pages.h"
#include "views/pages/GroceryCatmaster/ls_category_masterlist.h"
#include "views/pages/GroceryList/ls_custo_grocery_list.h"
#include "views/pages/GroceryList/ls_grocery.h"
#include "views/pages/Item/itemrecipe.h"
#include "views/pages/Item/ls_items.h"
#include "views/pages/LabourAgency/ls_labour.h"
#include "views/pages/MenuCategory/ls_menu_category.h"
#include "views/pages/Package/ls_package_main.h"
#include "views/pages/Package/package_list.h"
#include "views/pages/Payment/ls_payment.h"
#include "views/pages/Payment/payment_list.h"
#include "views/pages/UnitMaster/ls_unit_master_list.h"
#include "views/pages/User/ls_user.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_nodata.h"
#include "views/widget/record_list_view.h"
#include "widget/widget_fixture.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <functional>

using namespace zestiva;
using namespace zestiva::test;

// Opens list pages on top of a fake service whose answer to a read is swapped between failures and
// a one-row success, and checks what stands where the list is. Two tables pair a read's name with
// an opener; a data row carries only an index into its table and a kind of failure. A test runs
// fail(), the opener and the failure check in that order, then recover(), a reload and the row
// check. Requests pass through a Relay whose address init() sets before a page or controller
// exists. Two further tests scan the sources as text and open no page.
Q_DECLARE_METATYPE(zestiva::test::CannedAnswer)

namespace {

// A list page: where its list is built, the read that fills it, an answer of that read with one
// row, and how the user opens it (the loads the way there starts, then the page).
struct ListPage {
    QString name;
    // Compared as text with the path the source scan cuts off after src/, so it needs forward
    // slashes and the exact case of the file on disk. Several rows may name one file: seven share
    // master_page.cpp.
    QString source;  // under src/
    // The last part of the service path. It goes through f.path() both to set the answer and to
    // count the requests, so it must be the read that the opener really starts.
    QString read;
    // The whole answer body, not just the row. recover() sends it as it stands, and showsOneRow()
    // then expects exactly one shown position, so a second record here would break the test.
    QJsonObject oneRow;
    // Run only after the read's answer has been set, because the opener starts the load straight
    // away.
    std::function<void()> open;
};

// Wraps one row in an array under `key`: with("unit", {{"id", 1}}) gives {"status": true, "unit":
// [{"id": 1}]}. A `more` that is passed replaces the default as a whole, so a caller that still
// wants "status" must repeat it, as the estimate does; the grocery lists send "success" instead.
QJsonObject with(const QString &key, const QJsonObject &row, QJsonObject more = {{"status", true}}) {
    more.insert(key, QJsonArray{row});
    return more;
}

// Puts the same text in the three language fields, so the row has a name whichever of them a page
// reads.
QJsonObject named(int id, const QString &name) {
    return {{"id", id}, {"name_eng", name}, {"name_hin", name}, {"name_oth", name}};
}

// For pages opened without starting a read first: the opener only creates the page, so the load
// under test has to come from opening it. A page that needs its read started beforehand takes a
// written-out lambda instead.
template <typename P>
std::function<void()> push() {
    // The page is created when the opener runs, not when the table is built, so each test row gets
    // a new one.
    return [] { Navigator::instance().push(new P); };
}

// Built once on first use and then kept, so references and indexes into it stay valid between a
// data function and its test. The order matters in two places: fail() takes the first entry as the
// base of its oversized answer, and estimateShowsNoTotalOfAFailedLoad() takes index 1 as the
// estimate. Add new pages after these two.
const QList<ListPage> &listPages() {
    static const QList<ListPage> pages{
        {"payments", "views/pages/Payment/payment_page.cpp", "getallpayment",
         QJsonObject{{"customerpayment", QJsonArray{QJsonObject{{"id", 1},
                                                                {"cusid", 12},
                                                                {"amount", "1111"},
                                                                {"paydate", "2025-03-05 00:00:00.000"},
                                                                {"details", "P502"}}}}},
         [] {
             // The load is started before the page is pushed, so the page opens onto a read
             // already asked for. The id "12" is the same in the read, the page and the answer's
             // cusid.
             spawn(Registry::put<paymentController>()->getallpayment("12"));
             Navigator::instance().push(new LsPayment("12", "Kiran Mehta", "કિરણ મહેતા", "किरण मेहता"));
         }},
        {"estimate", "views/pages/Estimate/estimate_page.cpp", "getsingleestimate",
         with("data",
              {{"id", 3},
               {"cusid", 12},
               {"type", "extra"},
               {"details", "Flowers"},
               {"qty", 1},
               {"rate", 250},
               {"cdate", "2025-03-14"},
               {"total", 250}},
              {{"status", true}, {"grand_total", 250}}),
         [] {
             spawn(Registry::put<CustoestimateController>()->getsingleestimate("12"));
             Navigator::instance().push(new LsCustoestimate("12", "Kiran Mehta"));
         }},
        {"grocery lists", "views/pages/GroceryList/ls_grocery.cpp", "getallgrocerylist",
         with("data", {{"id", 5}, {"cusid", 57}, {"name", "Wedding groceries"}}, {{"success", true}}),
         [] {
             spawn(Registry::put<Grocerylistcontroller>()->getallgrocerylist("57"));
             Navigator::instance().push(new LsGrocery("57"));
         }},
        {"packages", "views/pages/Package/package_main_page.cpp", "getallpackage",
         with("package", {{"id", 1}, {"name_eng", "Royal Thali"}, {"rate", "450"}}), push<LSpackageMain>()},
        {"custom packages", "views/pages/Package/package_main_page.cpp", "getallpackage_name",
         with("package", {{"id", 1}, {"name_eng", "Royal Thali"}, {"rate", "450"}}), push<LSCustompackage>()},
        {"package list", "views/pages/Package/package_list.cpp", "getallpackage",
         with("package", {{"id", 1}, {"name_eng", "Royal Thali"}, {"rate", "450"}}), push<PackageList>()},
        {"units", "views/pages/master_page.cpp", "getallunit", with("unit", {{"id", 1}, {"unit_eng", "Kilogram"}}),
         push<LSUnitMasterList>()},
        {"cook agencies", "views/pages/master_page.cpp", "getallcook", with("cook", named(4, "Annapurna")),
         push<LSCookAgency>()},
        {"labour agencies", "views/pages/master_page.cpp", "getalllabour", with("labour", named(4, "Royal Waiters")),
         push<LSLabour>()},
        {"event names", "views/pages/master_page.cpp", "getallevent", with("event", named(4, "Reception")),
         push<LsEvent>()},
        {"cost heads", "views/pages/master_page.cpp", "getallcostmaster", with("category", named(4, "Transport")),
         push<LSCostMaster>()},
        {"menu categories", "views/pages/master_page.cpp", "getallcategory", with("category", named(4, "Sweets")),
         push<LSMenuCategory>()},
        {"grocery categories", "views/pages/master_page.cpp", "getallgcategory", with("g_category", named(4, "Dairy")),
         push<LSCategoryMasterlist>()},
        {"users", "views/pages/User/ls_user.cpp", "getallusers",
         with("users", {{"id", 3}, {"name", "Bhavna Desai"}, {"email", "9825000003"}, {"role", "staff"}}),
         push<LsUser>()},
        {"customers", "views/pages/Customer/customer_list.cpp", "getallcustomer",
         with("customer", named(12, "Kiran Mehta"), {{"status", true}, {"total_pages", 1}}), push<LsCustomer>()},
        {"customer events", "views/pages/Customer/CustoEvent/custo_ls_event.cpp", "getalleventlist",
         with("eventlist", {{"id", 11},
                            {"customerid", 12},
                            {"event_date", "2026-01-05"},
                            {"event_time", "13:05:00"},
                            {"venue", "Shantivan Party Plot"},
                            {"etype_eng", "Wedding"}}),
         [] {
             spawn(Registry::put<CustomerController>()->fetchCustoEventData("12"));
             Navigator::instance().push(new custoLsEvent("12", QString(), "Kiran Mehta", "किरण मेहता", "કિરણ મહેતા"));
         }},
        {"event expenses", "views/pages/Expanse/expense_pages.cpp", "getalleventpayment",
         QJsonObject{
             {"data", QJsonArray{QJsonObject{{"id", "1"}, {"amount", "100.00"}, {"user_id", "7"}, {"tra_type", "0"}}}}},
         [] {
             spawn(Registry::put<CustomerController>()->getalleventpayment("57"));
             Navigator::instance().push(new custoEvtLspayment("57", "Kiran Mehta", "કિરણ મહેતા", "किरण मेहता"));
         }},
        {"menu history", "views/pages/Customer/CustoEvent/Button/history_list.cpp", "geteventlogs",
         with("data", {{"item_name_eng", "Puri"},
                       {"item_name_hin", "पूरी"},
                       {"item_name_oth", "પૂરી"},
                       {"action", "created"},
                       {"username", "Demo Admin"},
                       {"log_time", "2025-03-05 09:05:00"}}),
         [] {
             spawn(Registry::put<EventlogsController>()->geteventlogs("57"));
             Navigator::instance().push(new HistoryList("57"));
         }},
        {"events of a day", "views/pages/CalenderEvent/calender_event_list.cpp", "geteventsbydate",
         with("data", {{"id", 11}, {"customerid", 12}, {"event_date", "2025-03-14"}, {"name_eng", "Kiran Mehta"}}),
         push<LsCalendereventList>()},
    };
    return pages;
}

// A page that lays out its own list (no list view): the read that fills it, an answer with one
// row, how the user opens it, and the name of the row it then shows.
struct OwnListPage {
    // Labels the data row and, with spaces turned into underscores, the picture: "event menu" is
    // saved as list_failed_event_menu.
    QString name;
    QString read;
    QJsonObject oneRow;
    std::function<void()> open;
    // Object name looked up below the top screen. It must belong to a widget that exists only
    // while the row is shown, since the test demands that it is absent after a failure, not merely
    // hidden.
    QString row;
    // The failed load's notice (any when empty), and the reads the page also makes, each with its
    // answer.
    QString notice = {};
    // Answered with status 200 before the page opens, so that with the 500 failure only the read
    // under test fails. A refused connection closes the relay for these reads as well.
    QList<QPair<QString, QJsonObject>> alsoReads = {};
    // False where F5 does not load a loaded list again (it would throw away typed figures, or
    // the search).
    bool f5ReloadsALoadedList = true;
};

// One dish and one labour row (the calculator takes its labour rates from the first).
QJsonObject calculatorAnswer() {
    // Shared by the table entry and calculatorShowsNoTotalOfAFailedLoad(), which both wait for
    // itemCard_0, so the single dish has to stay in it.
    return {
        {"items", QJsonArray{QJsonObject{
                      {"name_eng", "Paneer"}, {"costby", 0}, {"price", 12}, {"otherprice", 90}, {"booked_dish", 50}}}},
        {"cost_master", QJsonArray{}},
        {"labour", QJsonArray{QJsonObject{{"wiping_price", 350}, {"waiter_price", 400}}}}};
}

// One category holding one item. It fills the cook list and the event menu, and it is also the
// side answer the menu item picker needs while its own read fails.
QJsonObject eventMenu() {
    return with("menulist", {{"catid", 1},
                             {"cat_eng", "Sweets"},
                             {"items", QJsonArray{QJsonObject{{"id", 4},
                                                              {"itemid", 4},
                                                              {"menuid", 900},
                                                              {"name_eng", "Jalebi"},
                                                              {"onoroff", 1},
                                                              {"in_menulist", 1}}}}});
}

// Row names and answers belong together: eventCard_11 goes with eventid 11, menuCategory_1 with
// catid 1 and pickCategory_1 with id 1, while names such as cookItem_0 and labour_0 count from
// zero. Changing an id in an answer means changing the row name beside it.
const QList<OwnListPage> &ownListPages() {
    static const QList<OwnListPage> pages{
        {"grocery events", "getcustomerevents_withcategory",
         with("data", {{"id", 5},
                       {"cusid", 57},
                       {"glistid", 9},
                       {"eventid", 11},
                       {"isselected", 1},
                       {"name_eng", "Wedding"},
                       {"subcategory",
                        QJsonArray{QJsonObject{{"id", 0}, {"catid", 2}, {"catper", 100}, {"cat_eng", "Dairy"}}}}}),
         [] {
             spawn(Registry::put<Grocerylistcontroller>()->getcustoevtwithcat("57", "9"));
             Navigator::instance().push(new LsCustoGroceryList("57", "9"));
         },
         "eventCard_11"},
        {"cook list", "getmenulist", eventMenu(),
         [] {
             spawn(Registry::put<CustomerController>()->getmenulist(QString("57")));
             Navigator::instance().push(new cookList("Kiran Mehta", "किरण मेहता", "કિરણ મહેતા"));
         },
         "cookItem_0"},
        {"event menu", "getmenulist", eventMenu(),
         [] {
             spawn(Registry::put<CustomerController>()->getmenulist(QString("57")));
             Navigator::instance().push(
                 new LsEventMenu("57", "12", "Wedding", "विवाह", "લગ્ન", "Kiran Mehta", "किरण मेहता", "કિરણ મહેતા"));
         },
         "menuCategory_1"},
        {"event messages", "getmessage",
         with("data", {{"id", 1}, {"eventid", 57}, {"userid", 7}, {"message", "Stage at 6"}, {"username", "Bhavna"}}),
         [] { openMessagelist("57"); }, "messageRow"},
        {"event calculator",
         "getcostdata",
         calculatorAnswer(),
         [] {
             spawn(Registry::put<Calculatorcontroller>()->getcostdata("57"));
             Navigator::instance().push(new CalcList("150"));
         },
         "itemCard_0",
         "calcLoadFailed",
         {},
         false},
        {"recipe", "getallrecipe",
         with("data",
              {{"id", 1}, {"gitem_eng", "Milk"}, {"unit_eng", "Litre"}, {"qty", "2"}, {"updated_by", "Demo Admin"}}),
         [] {
             spawn(Registry::put<ItemController>()->getallrecipe("4"));
             Navigator::instance().push(new itemrecipe("4", "Jalebi", "જલેબી", "जलेबी"));
         },
         "recipeRow"},
        {"menu item picker",
         "getItemsbymenulist",
         with("category", {{"id", 1},
                           {"cat_eng", "Sweets"},
                           {"items", QJsonArray{QJsonObject{{"id", 4}, {"name_eng", "Jalebi"}, {"in_menulist", 0}}}}}),
         [] {
             // Both reads are started on the same controller for the same page as the "event menu"
             // entry. When the connection is refused both fail, so this entry names its notice,
             // itemsLoadFailed, instead of accepting whichever one is found first.
             auto customers = Registry::put<CustomerController>();
             spawn(customers->getItemsbymenulist(QString("57")));
             spawn(customers->getmenulist(QString("57")));
             Navigator::instance().push(
                 new LsEventMenu("57", "12", "Wedding", "विवाह", "લગ્ન", "Kiran Mehta", "किरण मेहता", "કિરણ મહેતા"));
         },
         "pickCategory_1",
         "itemsLoadFailed",
         {{"getmenulist", eventMenu()}},
         false},
        {"event labour",
         "getLabourData",
         with("labourdata", {{"id", 7},
                             {"labourtype", "waiter"},
                             {"labourid", 4},
                             {"name_eng", "Royal Waiters"},
                             {"qty", "12"},
                             {"datatype", "labour"}}),
         [] { Navigator::instance().push(new LabourList("12", "57")); },
         "labour_0",
         "labourLoadFailed",
         {},
         false},
    };
    return pages;
}

// How a list read fails.
enum class Failing { serviceWords, gateway, refused, tooLarge };

// Passes every connection on to the fake service while it is open; closed, its port refuses
// connections (and those it passed on are cut), as a service that is not there does. The
// application is pointed at it for the whole test, so that every address a controller took when
// it was made refuses and answers again with it.
class Relay : public QObject {
public:
    // Takes the port of the fake service but does not listen yet; open() does that.
    explicit Relay(quint16 target) : m_target(target) {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the loop takes them until
            // nextPendingConnection() returns null.
            while (QTcpSocket *in = m_server.nextPendingConnection())
                pipe(in);
        });
    }
    // The first call listens on port 0, which lets the system choose a free port; later calls ask
    // for that same port, so the address from base() stays good across a close() and reopen.
    // Calling it while already open changes nothing and returns true, which lets recover() call it
    // after every kind of failure. It returns false when the port cannot be taken.
    bool open() {
        if (m_server.isListening())
            return true;
        // Has to come before listen(), which is where the backlog size is put to use.
        m_server.setListenBacklogSize(50);
        if (!m_server.listen(QHostAddress::LocalHost, m_port))
            return false;
        // Kept for the next open(). Without it a reopened relay would land on another port while
        // the controllers still hold the old address.
        m_port = m_server.serverPort();
        return true;
    }
    // Closing the server only stops new connections; a kept-alive one would still carry requests
    // to the fake service, so those are aborted too. The direct children are the incoming sockets,
    // as each outgoing socket is a child of its incoming one. Aborting leads to deleteLater(),
    // which waits for the event loop, so the pointers in the list stay valid during the loop.
    void close() {
        m_server.close();
        for (QTcpSocket *in : findChildren<QTcpSocket *>(Qt::FindDirectChildrenOnly))
            in->abort();
    }
    // Meaningful only after the first successful open(); until then the port in it is 0.
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/api/").arg(m_port); }

private:
    // Joins one accepted connection to a new one to the fake service and copies bytes both ways
    // without looking at them.
    void pipe(QTcpSocket *in) {
        // An accepted socket starts as a child of the server. Moving it under the relay is what
        // lets close() find it among its direct children.
        in->setParent(this);
        // Owned by the incoming socket, so deleting that one takes both ends away, and the
        // connections between them go too.
        auto *out = new QTcpSocket(in);
        out->connectToHost(QHostAddress::LocalHost, m_target);
        // A request may arrive while the outgoing side is still connecting; the socket buffers
        // what is written then and sends it once connected.
        connect(in, &QTcpSocket::readyRead, out, [in, out] { out->write(in->readAll()); });
        connect(out, &QTcpSocket::readyRead, in, [in, out] { in->write(out->readAll()); });
        // disconnectFromHost() sends what is still waiting to be written before it closes, so the
        // end of an answer is not lost when the service hangs up first. abort() would drop it.
        connect(out, &QTcpSocket::disconnected, in, [in] { in->disconnectFromHost(); });
        connect(in, &QTcpSocket::disconnected, in, &QObject::deleteLater);
    }

    QTcpServer m_server;
    quint16 m_target;
    // 0 until the first open() has been given a port.
    quint16 m_port = 0;
};

// A file that cannot be opened gives an empty string and so looks like a source without a list.
// The minimum counts at the end of both scans keep such a run from passing with nothing looked at.
QString sourceOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

class TestListLoadFailures : public QObject {
    Q_OBJECT

    SignedIn f;
    // Made anew for each test row by init(), and the first thing cleanup() takes down.
    std::unique_ptr<WidgetHost> host;
    std::unique_ptr<Relay> m_relay;

    // Null while no page is open; list() allows for that.
    QWidget *top() const { return Navigator::instance().topScreen(); }
    // Looks only below the top screen, so the list of a page further down the stack is not
    // mistaken for the one under test. Null when the page has no list view.
    RecordListBase *list() const { return top() ? top()->findChild<RecordListBase *>() : nullptr; }

    // The read answers as `failing` says from now on.
    void fail(const QString &read, Failing failing) {
        switch (failing) {
        case Failing::serviceWords:
            // The message must be the same text that wordsOf() gives for this case. The body is
            // valid JSON, so the service's own words can be read from it.
            f.svc.on(f.path(read),
                     FakeService::json(500, {{"status", false}, {"message", "The list service is down"}}));
            break;
        case Failing::gateway:
            // The body is HTML and holds no message to show, so the page has to fall back on the
            // client's usual words.
            f.svc.on(f.path(read), FakeService::text(502, "<html>Bad Gateway</html>", "text/html"));
            break;
        case Failing::refused:
            // Cuts off every read, not just the one named, until recover() opens the relay again.
            m_relay->close();
            break;
        case Failing::tooLarge: {
            // The limit is an environment variable and so holds for the whole process; recover()
            // and cleanup() take it away again.
            qputenv("ZESTIVA_MAXANSWERBYTES", "16384");
            // The payments answer serves as the base whichever read is failing, because size alone
            // is meant to make it fail: the 40000 characters of padding already exceed the limit
            // of 16384 bytes.
            QJsonObject big = listPages().first().oneRow;
            big.insert("status", true);
            big.insert("pad", QString(40000, 'x'));
            f.svc.on(f.path(read), FakeService::json(200, big));
            break;
        }
        }
    }

    // The read answers `answer` again.
    void recover(const QString &read, const QJsonObject &answer) {
        // Undoes each kind of failure without being told which one was set: the size limit goes,
        // the relay listens again, and the answer is replaced. It also serves to give a read its
        // first good answer, as the estimate test does.
        qunsetenv("ZESTIVA_MAXANSWERBYTES");
        // A failed check here leaves only this helper, before the new answer is set; the calling
        // test is marked as failed but runs on.
        QVERIFY(m_relay->open());
        f.svc.on(f.path(read), FakeService::json(200, answer));
    }

    // Gives the untranslated words. The callers that check a notice's reason pass them through
    // trKey(), so the comparison follows the language in use.
    static QString wordsOf(Failing failing) {
        switch (failing) {
        case Failing::serviceWords:
            return "The list service is down";
        case Failing::gateway:
            return "Network error. Please try again.";
        case Failing::refused:
            return "No internet connection.";
        case Failing::tooLarge:
            return QString::fromUtf8(kListTooLargeText);
        }
        // Reached only by a value that the switch does not name. A new kind of failure needs its
        // words above, or the tests would expect an empty reason.
        return {};
    }

    // The list stands as a failed load in `words`: no empty page, no row.
    void showsFailure(const QString &words) {
        // For pages built on RecordListBase; ownListsTellAFailedLoad() has its own check of the
        // same name for the others.
        RecordListBase *view = list();
        QVERIFY(view);
        // The load finishes in the event loop, which this wait keeps running for up to 20 seconds.
        // After a reload the state starts from Rows, so it also waits out the change from the
        // earlier load.
        QTRY_COMPARE_WITH_TIMEOUT(view->state(), RecordListBase::State::Failed, 20000);
        auto *notice = view->findChild<ListLoadFailed *>();
        QVERIFY(notice);
        // The state can change before the notice is on screen, so its visibility is waited for
        // separately.
        QTRY_VERIFY(notice->isVisible());
        QCOMPARE(notice->reason(), trKey(words));
        QVERIFY(view->shownPositions().isEmpty());
        // An empty-list widget may exist inside the view as long as it is hidden, so visibility is
        // checked and not absence.
        for (const GlobalNodata *empty : view->findChildren<GlobalNodata *>())
            QVERIFY(!empty->isVisible());
    }

    void showsOneRow() {
        RecordListBase *view = list();
        QVERIFY(view);
        // Rows is a different state from Failed, so this cannot pass on a notice left from the
        // failure before it.
        QTRY_COMPARE_WITH_TIMEOUT(view->state(), RecordListBase::State::Rows, 20000);
        QCOMPARE(view->shownPositions().size(), 1);
    }

    void pressF5() {
        // Waits for a load in progress to end, so the key starts a reload of its own and does not
        // fall into the one before.
        QTRY_VERIFY(!loader().isLoading());
        host->host->activateWindow();
        // Sent to the window and not to a widget, so it takes the path of a real key press, with
        // no need to know which widget has the focus.
        QTest::keyClick(host->host->windowHandle(), Qt::Key_F5);
    }

private slots:
    // Runs before every data row. The order counts: the relay needs the port of the started
    // service, and the base address needs the relay's port, which is known only after open().
    void init() {
        f.start();
        // The tables are built once and given to the translator again for each row.
        static const TranslationTables tables = Languages::keys();
        Translator::instance().setTables(tables);
        // Set back each time because failedPagesPictured() switches to Gujarati.
        Translator::instance().updateLocale("en", "US");
        Clock::setDelayScale(0.001);
        m_relay = std::make_unique<Relay>(f.svc.port());
        QVERIFY(m_relay->open());
        // Must be set before the first controller is made, since a controller may keep the address
        // it finds then. It names the relay and not the fake service, otherwise closing the relay
        // would have no effect.
        ApiService::baseurl = m_relay->base();
        host = std::make_unique<WidgetHost>(QSize(1100, 760));
    }
    // Also runs after a failed test, so a size limit or a closed relay does not reach the next
    // row. The widgets go first, while the service and the relay they talk to still exist, and the
    // relay goes last.
    void cleanup() {
        qunsetenv("ZESTIVA_MAXANSWERBYTES");
        host.reset();
        f.stop();
        m_relay.reset();
    }

    // Every file that builds a list view has a page in the table, and each list view it builds
    // shows the load of its list.
    void everyListViewIsInTheTable() {
        const QString src = qEnvironmentVariable("ZESTIVA_TEST_SOURCE_DIR") + QStringLiteral("/src/");
        QSet<QString> inTable;
        // A set, because pages share files: the 19 rows of the table name 12 different sources.
        for (const ListPage &page : listPages())
            inTable.insert(page.source);
        static const QRegularExpression built(QStringLiteral(R"(new RecordListView<)"));
        // Matches a call through an object or a pointer, `.loads(` or `->loads(`, and so not a
        // declaration of a method with that name.
        static const QRegularExpression loads(QStringLiteral(R"((\.|->)loads\()"));
        QDirIterator files(src + QStringLiteral("views"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        int builders = 0;
        while (files.hasNext()) {
            const QString path = files.next();
            const QString code = sourceOf(path);
            const qsizetype views = code.count(built);
            // The header that defines the list view is left out, as it is no page.
            if (views == 0 || path.endsWith(QStringLiteral("record_list_view.h")))
                continue;
            ++builders;
            // Cuts off everything up to and including src/, leaving for example
            // views/pages/User/ls_user.cpp, the form used in the table.
            const QString name = path.mid(src.size());
            QVERIFY2(inTable.contains(name), qPrintable(name + " builds a list view that no row of the table opens"));
            // Counted per file: a source that builds two list views needs at least two calls. The
            // counts do not tell which view a call belongs to.
            QVERIFY2(code.count(loads) >= views, qPrintable(name + " builds a list view that does not show its load"));
        }
        // If the source directory is not set or is wrong, the scan finds no files and the loop
        // checks nothing; this minimum turns that into a failure.
        QVERIFY(builders >= 10);
        // The other direction: a table row whose file was renamed or removed is reported by name.
        for (const QString &name : inTable)
            QVERIFY2(QFile::exists(src + name), qPrintable(name));
    }

    // Every screen that can show an empty list ("No Data Found", the empty-list picture) can show
    // a failed load in its place too, but for those named here with the reason they need not.
    void everyEmptyListCanTellAFailedLoad() {
        const QString src = qEnvironmentVariable("ZESTIVA_TEST_SOURCE_DIR") + QStringLiteral("/src/");
        // Only the keys are used by the code; the value is a label for the reader. An entry here
        // must still show an empty list, or the last loop of this test fails.
        const QHash<QString, QString> needNot{
            // Opens only on a list that loaded; a failed RESET keeps what was typed and says so
            // (tst_grocery_pages).
            {"views/pages/GroceryList/ls_event_grocery.cpp", "quantity page"},
            // A report with no text: a short notice after the report was asked for, no list.
            {"views/pages/Report/report_screen.cpp", "report screens"},
            {"views/themes/recipe_report_dialog.cpp", "recipe reports"},
        };
        // Looks for the widget being created or for the literal words in quotes, so a screen that
        // writes the text itself is found as well.
        static const QRegularExpression empty(QStringLiteral(R"(new GlobalNodata\b|"No Data Found")"));
        static const QRegularExpression failed(QStringLiteral(R"(new ListLoadFailed\b)"));
        QDirIterator files(src + QStringLiteral("views"), {QStringLiteral("*.cpp")}, QDir::Files,
                           QDirIterator::Subdirectories);
        QSet<QString> seen;
        while (files.hasNext()) {
            const QString path = files.next();
            const QString name = path.mid(src.size());
            const QString code = sourceOf(path);
            if (!code.contains(empty) || name.endsWith(QStringLiteral("global_nodata.cpp")))
                continue;
            // Noted before the exceptions are skipped, because the last loop needs to find the
            // excepted files in this set.
            seen.insert(name);
            if (needNot.contains(name))
                continue;
            // One failed notice anywhere in the file is enough for this check, however many empty
            // lists the file can show.
            QVERIFY2(code.contains(failed), qPrintable(name + " shows an empty list but never a failed load"));
        }
        QVERIFY(seen.size() >= 8);
        // Keeps the exceptions current: once a file listed there is moved or shows no empty list,
        // its entry has to go.
        for (auto it = needNot.cbegin(); it != needNot.cend(); ++it)
            QVERIFY2(seen.contains(it.key()), qPrintable(it.key() + " shows no empty list any more"));
    }

    // Opened while its read fails, each page says why where the list stands; F5 loads it again
    // and shows the row; a reload that fails then leaves no row of the load before.
    void failedLoadIsToldNotEmpty_data() {
        // The page and the kind of failure travel as plain ints, which test data can hold without
        // registering a type; the test turns them back into a table entry and a Failing value.
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("failing");
        const QList<QPair<Failing, QString>> ways{{Failing::serviceWords, "500 with the service's words"},
                                                  {Failing::gateway, "502"},
                                                  {Failing::refused, "refused connection"},
                                                  {Failing::tooLarge, "over the size limit"}};
        // Every page with every kind of failure: 19 pages times 4 ways make 76 rows, named like
        // "payments, 502".
        for (int i = 0; i < listPages().size(); ++i)
            for (const auto &[way, label] : ways)
                QTest::newRow(qPrintable(listPages().at(i).name + ", " + label)) << i << int(way);
    }
    void failedLoadIsToldNotEmpty() {
        QFETCH(int, page);
        QFETCH(int, failing);
        const ListPage &p = listPages().at(page);
        const auto way = Failing(failing);
        // Set before the page opens, so that its very first load is the one that fails.
        fail(p.read, way);
        p.open();
        showsFailure(wordsOf(way));

        recover(p.read, p.oneRow);
        // Taken after the failure and before the reload. The rise checked below proves that the
        // row came from a new request and not from something kept earlier.
        const int before = f.svc.count(f.path(p.read));
        // The refused case reloads with the button and the other three with F5, so each page is
        // tried both ways without doubling the rows.
        if (way == Failing::refused) {
            // The notice's own button loads again.
            auto *again = list()->findChild<FilledButton *>(QStringLiteral("reloadList"));
            QVERIFY(again);
            QVERIFY(host->clickWhenReachable(again));
        } else {
            pressF5();
        }
        showsOneRow();
        QVERIFY(f.svc.count(f.path(p.read)) > before);

        // The same list failing again keeps nothing of the load before it.
        fail(p.read, way);
        // The list now holds a row, so this failure tests that the row is removed, which the first
        // one, on an empty list, could not show.
        pressF5();
        showsFailure(wordsOf(way));
    }

    // The items page, whose categories and items are no list view, the same.
    void itemsPageTellsAFailedLoad() {
        fail("getcategorieswithitems", Failing::serviceWords);
        Navigator::instance().push(new LsItems);
        QTRY_VERIFY_WITH_TIMEOUT(top()->findChild<ListLoadFailed *>(), 20000);
        // A guarded pointer, because the notice is expected to be destroyed by the reload; the
        // last line of this test waits for it to become null.
        QPointer<ListLoadFailed> notice = top()->findChild<ListLoadFailed *>();
        QTRY_VERIFY(notice->isVisible());
        QCOMPARE(notice->reason(), QString("The list service is down"));
        // Stricter than for list views: the empty-list widget must not exist at all here, not even
        // hidden.
        QVERIFY(!top()->findChild<GlobalNodata *>("noItems"));

        // A category without items is enough, since the test looks for the category itself,
        // category_8, named after id 8.
        const QJsonObject sweets{{"id", 8}, {"cat_eng", "Sweets"}, {"items", QJsonArray{}}};
        recover("getcategorieswithitems", {{"status", true}, {"category", QJsonArray{sweets}}});
        QVERIFY(host->clickWhenReachable(notice->findChild<FilledButton *>(QStringLiteral("reloadList"))));
        QTRY_VERIFY_WITH_TIMEOUT(top()->findChild<QWidget *>("category_8"), 20000);
        QTRY_VERIFY(!notice);
    }

    // The pages that lay out their own list the same: opened while the read fails, the failure
    // stands where the list stands and nothing says it is empty; F5 loads the row; a failed
    // reload keeps no row of the load before.
    void ownListsTellAFailedLoad_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("failing");
        // Two kinds of failure for each of the 8 pages, 16 rows: one where the service answers
        // with its own words and one where no answer comes.
        for (int i = 0; i < ownListPages().size(); ++i) {
            QTest::newRow(qPrintable(ownListPages().at(i).name + ", 500 with the service's words"))
                << i << int(Failing::serviceWords);
            QTest::newRow(qPrintable(ownListPages().at(i).name + ", refused connection")) << i << int(Failing::refused);
        }
    }
    void ownListsTellAFailedLoad() {
        QFETCH(int, page);
        QFETCH(int, failing);
        const OwnListPage &p = ownListPages().at(page);
        const auto way = Failing(failing);
        // Searches again at each call, because the page may replace its notice between loads. An
        // empty p.notice matches a ListLoadFailed of whatever name.
        const auto noticeOf = [this, &p]() -> ListLoadFailed * {
            return top() ? top()->findChild<ListLoadFailed *>(p.notice) : nullptr;
        };
        // Comes before the opener, which may start these reads together with the one under test.
        for (const auto &[read, answer] : p.alsoReads)
            f.svc.on(f.path(read), FakeService::json(200, answer));
        // Hides the member of the same name, which needs a list view that these pages do not have.
        // The checks inside return only from the lambda, which is why the test looks at
        // currentTestFailed() after the first call.
        const auto showsFailure = [this, way, &p, noticeOf] {
            QTRY_VERIFY_WITH_TIMEOUT(noticeOf(), 20000);
            QTRY_VERIFY_WITH_TIMEOUT(!loader().isLoading(), 20000);
            // Fetched only after the loader has finished, so a notice replaced during the load is
            // not the one examined.
            auto *notice = noticeOf();
            QTRY_VERIFY(notice->isVisible());
            QCOMPARE(notice->reason(), trKey(wordsOf(way)));
            QVERIFY(!top()->findChild<QWidget *>(p.row));
            // Where the list stands, nothing says it is empty.
            QWidget *stand = notice->parentWidget();
            for (const GlobalNodata *empty : stand->findChildren<GlobalNodata *>())
                QVERIFY(!empty->isVisible());
            for (const QLabel *label : stand->findChildren<QLabel *>())
                QVERIFY(!label->isVisible() || label->text() != "No Data Found");
        };
        fail(p.read, way);
        p.open();
        showsFailure();
        if (QTest::currentTestFailed())
            return;
        // One picture per page is enough, so only the case with the service's words saves it.
        if (way == Failing::serviceWords)
            shots::save(host->host, "list_failed_" + QString(p.name).replace(' ', '_'));

        recover(p.read, p.oneRow);
        // Taken before the reload starts, so the later wait can see this very notice disappear.
        QPointer<ListLoadFailed> notice = noticeOf();
        if (way == Failing::refused) {
            QVERIFY(host->clickWhenReachable(notice->findChild<FilledButton *>(QStringLiteral("reloadList"))));
        } else {
            pressF5();
        }
        QTRY_VERIFY_WITH_TIMEOUT(top()->findChild<QWidget *>(p.row), 20000);
        QTRY_VERIFY(!notice);

        fail(p.read, way);
        // Counted after the good load, as the base for the pages whose loaded list F5 leaves
        // alone. With the relay closed no request reaches the fake service, so in that case it is
        // the row still standing that shows nothing was reloaded.
        const int before = f.svc.count(f.path(p.read));
        pressF5();
        // Holds for the calculator, the menu item picker and the event labour page. For them the
        // changed answer must have no effect, so the test ends here and expects no failure notice.
        if (!p.f5ReloadsALoadedList) {
            // F5 did not load this list again: its rows (and what was typed into them) stay.
            QTRY_VERIFY_WITH_TIMEOUT(!loader().isLoading(), 20000);
            QVERIFY(top()->findChild<QWidget *>(p.row));
            QCOMPARE(f.svc.count(f.path(p.read)), before);
            return;
        }
        showsFailure();
    }

    // The labour list adds and sends nothing while its rows could not be loaded: SUBMIT sends
    // the whole list, and rows added to a list that is not there could not be seen.
    void labourListSendsNothingWhileItsLoadFailed() {
        fail("getLabourData", Failing::gateway);
        Navigator::instance().push(new LabourList("12", "57"));
        QTRY_VERIFY_WITH_TIMEOUT(top()->findChild<ListLoadFailed *>("labourLoadFailed"), 20000);
        // The clicks below need the page free of the loader.
        QTRY_VERIFY_WITH_TIMEOUT(!loader().isLoading(), 20000);
        QVERIFY(host->clickWhenReachable(top()->findChild<QWidget *>("submitLabour")));
        // The refusal is told in a notice, which is what shows that the click arrived; without
        // this check a click that did nothing at all would pass too.
        QTRY_VERIFY(f.notices().texts(Notices::Kind::notice).contains(QString::fromUtf8(kListNotLoadedText)));
        QVERIFY(host->clickWhenReachable(top()->findChild<QWidget *>("addLabourButton")));
        // The first notice is still in the record, so the same text must now be there twice, once
        // for each button.
        QTRY_COMPARE(f.notices().texts(Notices::Kind::notice).count(QString::fromUtf8(kListNotLoadedText)), 2);
        // Adding must stop before its dialog opens, and the count below shows that submitting sent
        // no request.
        QVERIFY(!Navigator::instance().topDialog());
        QCOMPARE(f.svc.count(f.path("insertupdatelabour")), 0);
    }

    // The calculator shows no figure of a load that failed.
    void calculatorShowsNoTotalOfAFailedLoad() {
        fail("getcostdata", Failing::gateway);
        spawn(Registry::put<Calculatorcontroller>()->getcostdata("57"));
        Navigator::instance().push(new CalcList("150"));
        QTRY_VERIFY_WITH_TIMEOUT(top()->findChild<ListLoadFailed *>("calcLoadFailed"), 20000);
        // Both labels are kept for the whole test: they must exist but be hidden after the
        // failure, and the same two must become visible again after the reload.
        auto *total = top()->findChild<QLabel *>(QStringLiteral("calcTotal"));
        auto *perDish = top()->findChild<QLabel *>(QStringLiteral("calcPerDish"));
        QVERIFY(total && perDish);
        QVERIFY(!total->isVisible() && !perDish->isVisible());
        shots::save(host->host, "list_failed_calculator");
        recover("getcostdata", calculatorAnswer());
        pressF5();
        QTRY_VERIFY_WITH_TIMEOUT(top()->findChild<QWidget *>("itemCard_0"), 20000);
        QTRY_VERIFY(total->isVisible() && perDish->isVisible());
    }

    // The estimate's total is not taken from lines that could not be loaded.
    void estimateShowsNoTotalOfAFailedLoad() {
        // Index 1 is the estimate; its place in the table is relied on here.
        const ListPage &p = listPages().at(1);
        // Used to set a good first answer, so that there is a total on the page which the failed
        // reload has to take away.
        recover(p.read, p.oneRow);
        p.open();
        showsOneRow();
        auto *total = top()->findChild<QLabel *>(QStringLiteral("estimateTotal"));
        QVERIFY(total);
        // The answer's grand_total of 250 is shown with two decimals, hence "250.00".
        QTRY_VERIFY(total->isVisible() && total->text().contains("250.00"));
        fail(p.read, Failing::gateway);
        pressF5();
        showsFailure(wordsOf(Failing::gateway));
        QVERIFY(!total->isVisible());
        // Hiding the label is not enough: the controller must have dropped its lines too, or a sum
        // made from them later would use the earlier load.
        QVERIFY(Registry::find<CustoestimateController>()->lines.isEmpty());
    }

    // Pictures of the failed pages, wide and narrow, in English and Gujarati.
    void failedPagesPictured_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("wide");
        // Two languages in two widths give four rows, such as "gu_IN narrow".
        for (const QString locale : {"en_US", "gu_IN"})
            for (const bool wide : {true, false})
                QTest::newRow(qPrintable(locale + (wide ? " wide" : " narrow"))) << locale << wide;
    }
    void failedPagesPictured() {
        QFETCH(QString, locale);
        QFETCH(bool, wide);
        // Splits at the underscore: "gu_IN" becomes language "gu" and country "IN".
        Translator::instance().updateLocale(locale.section('_', 0, 0), locale.section('_', 1));
        // Done before a page is created, so the page is laid out at this width from the start.
        host->host->resize(wide ? QSize(1100, 760) : QSize(420, 760));
        const QString tag = locale + (wide ? "_wide" : "_narrow");
        // The wide window gets the full page and the narrow one the list widget alone. The cast to
        // QWidget gives both branches of the choice one type, as the two classes differ.
        const QList<std::pair<QString, std::function<void()>>> pages{
            {"payments",
             [wide] {
                 // Here the page is pushed first and the read started after it, the reverse of the
                 // table's openers.
                 Navigator::instance().push(
                     wide ? static_cast<QWidget *>(new LsPayment("12", "Kiran Mehta", "કિરણ મહેતા", "किरण मेहता"))
                          : new PaymentList("12", "Kiran Mehta", "કિરણ મહેતા", "किरण मेहता"));
                 spawn(Registry::put<paymentController>()->getallpayment("12"));
             }},
            {"estimate",
             [wide] {
                 Navigator::instance().push(wide ? static_cast<QWidget *>(new LsCustoestimate("12", "Kiran Mehta"))
                                                 : new CustoestimateList("12", "Kiran Mehta"));
                 spawn(Registry::put<CustoestimateController>()->getsingleestimate("12"));
             }},
            {"grocery",
             [wide] {
                 Navigator::instance().push(wide ? static_cast<QWidget *>(new LsGrocery("57")) : new GroceryList("57"));
                 spawn(Registry::put<Grocerylistcontroller>()->getallgrocerylist("57"));
             }},
            {"packages",
             [wide] {
                 Navigator::instance().push(wide ? static_cast<QWidget *>(new LSpackageMain) : new PackageList);
             }},
        };
        // Keys must match the names in the list above; a missing one would give an empty read name
        // and leave the real read without its failure.
        const QHash<QString, QString> reads{{"payments", "getallpayment"},
                                            {"estimate", "getsingleestimate"},
                                            {"grocery", "getallgrocerylist"},
                                            {"packages", "getallpackage"}};
        for (const auto &[name, open] : pages) {
            // Packages is the one shown as too large, so the pictures hold both the service's
            // words and the client's own.
            fail(reads.value(name), name == "packages" ? Failing::tooLarge : Failing::serviceWords);
            open();
            showsFailure(name == "packages" ? wordsOf(Failing::tooLarge) : wordsOf(Failing::serviceWords));
            auto *notice = list()->findChild<ListLoadFailed *>();
            QVERIFY(notice->findChild<FilledButton *>(QStringLiteral("reloadList")));
            // Shows that the notice is not left with this English sentence when the page is in
            // Gujarati.
            if (locale == "gu_IN")
                QVERIFY(notice->findChild<QLabel *>(QStringLiteral("noticeText"))->text() !=
                        QString::fromUtf8(kListNotLoadedText));
            // Otherwise the loader could cover the notice in the picture.
            QTRY_VERIFY(!loader().isLoading());
            shots::save(host->host, "list_failed_" + name + "_" + tag);
            qunsetenv("ZESTIVA_MAXANSWERBYTES");
            // Leaves the stack without this page, so pages do not pile up during the loop and
            // list() finds the next one's view on top.
            Navigator::instance().back();
        }
    }
};

ZESTIVA_TEST_MAIN(TestListLoadFailures)
#include "tst_list_load_failures.moc"
