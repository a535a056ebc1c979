// The shared customer controller against the fake service: what it registers and loads when
// made, the paged customer list, the customer writes, the event menu's local edits and writes,
// and the event writes, confirmations and managers.

#include "controllers/customer/customer_controller.h"
#include "controllers/dashboard_controller.h"
#include "controllers/masters/item_controller.h"
#include "platform/global_loader.h"
#include "platform/notices.h"
#include "support/signed_in.h"
#include "services/request.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// Ids run from `from` to `from + count - 1`, so customers(20, 2) gives 20 and 21. Pages built from
// different starts share no ids.
QJsonArray customers(int from, int count) {
    QJsonArray rows;
    for (int i = from; i < from + count; ++i)
        rows.append(QJsonObject{{"id", i}, {"name_eng", QString("Customer %1").arg(i)}});
    return rows;
}

// An undefined `totalPages` leaves the key out, while a null one is sent as an explicit null.
QJsonObject customerPage(int from, int count, QJsonValue totalPages) {
    QJsonObject o{{"status", true}, {"customer", customers(from, count)}};
    if (!totalPages.isUndefined())
        o.insert("total_pages", totalPages);
    return o;
}

// The defaults build a dish as the catalogue lists it, with neither `onoroff` nor `menuid`.
// Passing both builds a saved menu row: item(4, "Jalebi", 1, 900) is dish 4, switched on, saved
// under menu id 900. The dish id and the menu id are different numbers, and a delete goes by the
// second.
QJsonObject item(int id, const QString &name, QJsonValue onoroff = QJsonValue(), int menuid = 0) {
    QJsonObject o{{"id", id}, {"itemid", id}, {"name_eng", name}, {"in_menulist", 0}};
    if (!onoroff.isNull())
        o.insert("onoroff", onoroff);
    if (menuid)
        o.insert("menuid", menuid);
    return o;
}

}  // namespace

// Making the controller through the registry already sends requests, so the order in a test
// matters: set the answers for the start loads, call `make`, then set the answers for the step
// under test. Menu tests call `openMenu` after `make`, which replaces the menu answers and loads
// event 57.
class TestCustomerController : public QObject {
    Q_OBJECT

    SignedIn f;
    // This reference keeps the instance alive even after the registry has removed it, and
    // `cleanup` lets go of it before the service stops.
    std::shared_ptr<CustomerController> c;

    template <typename T>
    T run(QCoro::Task<T> task) {
        return QCoro::waitFor(std::move(task));
    }
    // Serves tasks that return nothing. For them the compiler prefers this plain overload to the
    // template above.
    void run(QCoro::Task<> task) { QCoro::waitFor(std::move(task)); }

    // The start loads of a new controller answered (the first page of customers applied).
    void settle(const std::shared_ptr<CustomerController> &made) {
        // The start loads run on their own after the controller is made. Waiting for all four
        // requests keeps a late one from taking an answer that the test sets up for its next step,
        // or from upsetting its request counts. A count tells that a request arrived, not that its
        // answer was applied, hence the separate wait for the customer rows.
        for (const char *op : {"getallcustomer", "getallitem", "getmenulist", "getcategorieswithitems"})
            QTRY_VERIFY(f.svc.count(f.path(op)) > 0);
        QTRY_VERIFY(!made->allCustomerList.isEmpty());
    }

    // Called by each test and not by `init`, so that a test can change the first answers
    // beforehand, as `paging` does with the page count.
    void make() {
        c = Registry::put<CustomerController>();
        settle(c);
    }
    QStringList failures() const { return f.notices().notWell(); }
    QStringList successes() const { return f.notices().texts(Notices::Kind::success); }

    // A menu editor for event 57: Sweets (Jalebi 4, Ladoo 5), Farsan (Dhokla 8), Empty (no list);
    // the menu holds Sweets with Jalebi saved.
    void openMenu() {
        // The third category has no `items` key at all, which is a different case from an empty
        // list. Code that walks the categories has to allow for it.
        f.svc.on(
            f.path("getItemsbymenulist"),
            FakeService::json(
                200,
                QJsonObject{
                    {"status", true},
                    {"category",
                     QJsonArray{QJsonObject{{"id", 1},
                                            {"cat_eng", "Sweets"},
                                            {"items", QJsonArray{item(4, "Jalebi"), item(5, "Ladoo")}}},
                                QJsonObject{{"id", 2}, {"cat_eng", "Farsan"}, {"items", QJsonArray{item(8, "Dhokla")}}},
                                QJsonObject{{"id", 3}, {"cat_eng", "Empty"}}}}}));
        // The saved Jalebi has menu id 900, the id that the delete tests pass, and `onoroff` 1,
        // which marks it apart from newly picked dishes, whose flag is 0.
        f.svc.on(f.path("getmenulist"),
                 FakeService::json(
                     200, QJsonObject{{"status", true},
                                      {"menulist",
                                       QJsonArray{QJsonObject{{"catid", 1},
                                                              {"cat_eng", "Sweets"},
                                                              {"items", QJsonArray{item(4, "Jalebi", 1, 900)}}}}}}));
        // The categories load first, then the saved menu, both for event 57. The tests on reloads
        // and on sending the menu rely on the controller remembering that event.
        QVERIFY(run(c->getItemsbymenulist(QString("57"))));
        QVERIFY(run(c->getmenulist(QString("57"))));
    }

private slots:
    void init() {
        f.start();
        // Has to be set before any controller exists, because making one asks for page 1 straight
        // away. Two rows of three pages leave more to load.
        f.svc.on(f.path("getallcustomer"), FakeService::json(200, customerPage(1, 2, 3)));
    }
    void cleanup() {
        c.reset();
        f.stop();
    }

    // ---- made through the registry ----

    void makingItRegistersItsNeighboursAndLoads() {
        make();
        QVERIFY(Registry::isRegistered<ItemController>());
        QCOMPARE(c->dashboardController, Registry::find<Dashboardcontroller>());
        QCOMPARE(f.svc.count(f.path("getallcustomer")), 1);
        QCOMPARE(f.svc.count(f.path("getallitem")), 1);
        QCOMPARE(f.svc.count(f.path("getcategorieswithitems")), 1);
        // The start load has no event yet, and the form then carries the text "null" instead of an
        // empty value or no key.
        QCOMPARE(f.svc.requests(f.path("getmenulist")).first().form.value("eventid"), QString("null"));
        QCOMPARE(c->page(), 1);
        QCOMPARE(c->customerList.size(), 2);
        QCOMPARE(c->createdDate(), QDate::currentDate().toString("yyyy-MM-dd"));
        QCOMPARE(c->labourTypes.size(), 10);
        // Registering again yields the same instance and changes nothing of it.
        c->nameEng = "kept";
        // The second instance is dropped and the registered one returned. Building it sends no
        // customer request: the count stays at 1 here and reaches just 2 after the fresh
        // controller below has loaded.
        QCOMPARE(Registry::put<CustomerController>(std::make_shared<CustomerController>()), c);
        QCOMPARE(c->nameEng(), QString("kept"));
        QCOMPARE(f.svc.count(f.path("getallcustomer")), 1);
        // Removed, the next lookup makes a fresh one that starts at page 1 again.
        Registry::lazyPut<CustomerController>();
        // The lazy registration is made first, so that the `find` after this removal has something
        // to build from. `c` still holds the old instance, so the fresh one can't get the same
        // address and the comparison below is reliable.
        Registry::remove<CustomerController>();
        auto fresh = Registry::find<CustomerController>();
        QVERIFY(fresh != c);
        QTRY_COMPARE(f.svc.count(f.path("getallcustomer")), 2);
        QTRY_VERIFY(!fresh->allCustomerList.isEmpty());
        QCOMPARE(fresh->nameEng(), QString());
        // Checked again after the rows have arrived, to show that the fresh controller asks for
        // its first page once and not twice.
        QCOMPARE(f.svc.count(f.path("getallcustomer")), 2);
    }

    // `clear` empties the event and labour forms and leaves the customer form alone; the
    // customer form is emptied only together with its mode: back to add, with no customer id
    // and no loaded record, so an emptied form can never update a customer.
    void clearResetsTheFormsAndKeepsTheLists() {
        make();
        c->nameEng = "A";
        c->city = "Surat";
        c->contact = "9825011111";
        c->rate = "";
        c->bookedDish = "9";
        // Set by hand to show that `clear` does not touch it. If it did, emptying a form during a
        // save would let a second save start.
        c->isSubmitting = true;
        c->customerId = "12";
        c->isAddCustomer = false;
        c->selectedEvent = AllEvent{3, "Wedding", {}, {}};
        c->selectedManagers.append(CurrentManager{});
        c->clear();
        QCOMPARE(c->nameEng(), QString("A"));
        QCOMPARE(c->city(), QString("Surat"));
        QCOMPARE(c->contact(), QString("9825011111"));
        // The number fields go back to the text "0" and not to an empty string.
        QCOMPARE(c->rate(), QString("0"));
        QCOMPARE(c->bookedDish(), QString("0"));
        QVERIFY(!c->selectedEvent().has_value());
        QVERIFY(c->selectedManagers.isEmpty());
        QVERIFY(c->isSubmitting());
        QCOMPARE(c->customerId(), QString("12"));
        QVERIFY(!c->isAddCustomer());
        QCOMPARE(c->customerList.size(), 2);

        // The mode and the customer id have to change together with the fields: the id goes from
        // "12" to empty and the mode from update to add in one call.
        c->clearCustomerForm();
        QCOMPARE(c->nameEng(), QString());
        QCOMPARE(c->city(), QString());
        QCOMPARE(c->contact(), QString());
        QVERIFY(c->isAddCustomer());
        QCOMPARE(c->customerId(), QString());
        QCOMPARE(c->loadedCustomerId(), QString());
        QCOMPARE(c->bookedDish(), QString("0"));
    }

    // ---- the paged customer list ----

    void paging_data() {
        // The length of `hasMoreAfter` also sets how many pages the test walks: one entry means
        // just the start load, three mean two further calls.
        QTest::addColumn<QJsonValue>("totalPages");
        QTest::addColumn<QList<bool>>("hasMoreAfter");  // after pages 1, 2, 3
        QTest::newRow("no total_pages: one page") << QJsonValue() << QList<bool>{false};
        QTest::newRow("three pages") << QJsonValue(3) << QList<bool>{true, true, false};
    }
    void paging() {
        QFETCH(QJsonValue, totalPages);
        QFETCH(QList<bool>, hasMoreAfter);
        f.svc.on(f.path("getallcustomer"), FakeService::json(200, customerPage(1, 2, totalPages)));
        make();
        QCOMPARE(c->hasMore(), hasMoreAfter.at(0));
        for (int p = 2; p <= hasMoreAfter.size(); ++p) {
            // Page p starts at id p x 10, so page 2 brings 20 and 21 and page 3 brings 30 and 31,
            // none of which repeat the start rows 1 and 2.
            f.svc.on(f.path("getallcustomer"), FakeService::json(200, customerPage(p * 10, 2, totalPages)));
            run(c->loadMoreUCusto());
            QCOMPARE(c->page(), p);
            QCOMPARE(c->hasMore(), hasMoreAfter.at(p - 1));
            QCOMPARE(f.svc.requests(f.path("getallcustomer")).last().form.value("page"), QString::number(p));
        }
        // Pages are added to the list and do not replace it: two rows for each page, so 6 after
        // three pages.
        QCOMPARE(c->allCustomerList.size(), 2 * hasMoreAfter.size());
        // No further page is asked for once there is none.
        const int asked = f.svc.count(f.path("getallcustomer"));
        // `hasMore` is false by now, so the call has to return without a request, and the count
        // taken just before must not move.
        run(c->loadMoreUCusto());
        QCOMPARE(f.svc.count(f.path("getallcustomer")), asked);
    }

    void aFailingPageDoesNotAdvance() {
        make();
        // Set after `make`, so page 1 has loaded well and the failure hits page 2.
        f.svc.on(f.path("getallcustomer"), FakeService::json(500, QJsonObject{}));
        run(c->loadMoreUCusto());
        QCOMPARE(c->page(), 1);
        // If the loading flag stayed set after a failure, later calls would be ignored as taps
        // during a load and the list could never grow again.
        QVERIFY(!c->isLoadingMore());
        QCOMPARE(c->customerList.size(), 2);
        QVERIFY(f.console().lines().contains("fetchCustomerData error"));
        // Tapping again asks for page 2 again, not page 3.
        f.svc.on(f.path("getallcustomer"), FakeService::json(200, customerPage(20, 2, 3)));
        run(c->loadMoreUCusto());
        QCOMPARE(f.svc.requests(f.path("getallcustomer")).last().form.value("page"), QString("2"));
        QCOMPARE(c->page(), 2);
        // The two rows of page 1 and the two of the repeated page 2.
        QCOMPARE(c->customerList.size(), 4);
    }

    void tapsDuringALoadAreIgnored() {
        make();
        // The 100 ms delay keeps the first call in flight while the next two are made. Those
        // return at once, and the count ends at 2: the start load and a single page 2.
        f.svc.on(f.path("getallcustomer"), FakeService::json(200, customerPage(20, 2, 3), 100));
        auto first = c->loadMoreUCusto();
        run(c->loadMoreUCusto());
        run(c->loadMoreUCusto());
        QCoro::waitFor(std::move(first));
        QCOMPARE(f.svc.count(f.path("getallcustomer")), 2);
        QCOMPARE(c->page(), 2);
        QCOMPARE(c->customerList.size(), 4);
    }

    void searchByInterfaceName() {
        make();
        // The rows are named "Customer 1" and "Customer 2", so the lower-case text matches one of
        // them whatever its case. An empty search brings both back.
        c->searchCustomers("customer 2");
        QCOMPARE(c->customerList.size(), 1);
        c->searchCustomers("");
        QCOMPARE(c->customerList.size(), 2);
    }

    // ---- customer writes ----

    void customerBodyOrderAndNames() {
        make();
        c->nameEng = "Mehta";
        // A single space counts as filled in and is sent as it is. The Hindi name is left
        // untouched, and the request then carries the English name "Mehta" in its place.
        c->nameOth = " ";
        c->reference = "R";
        const QJsonObject sent = [&] {
            f.svc.on(f.path("updatecustomer"), FakeService::json(200, QJsonObject{{"status", true}}));
            run(c->updateCustomer("12"));
            return f.svc.requests(f.path("updatecustomer")).last().json;
        }();
        QStringList keys;
        // The order is read from `Fields`, because a QJsonObject sorts its keys and can't show the
        // order in which they were added. The form is still filled at this point, since an update
        // does not empty it.
        const Fields body = c->customerBody(QString("12"));
        for (const auto &kv : body.items())
            keys << kv.first;
        QCOMPARE(keys, (QStringList{"userid", "customerid", "name_eng", "name_hin", "name_oth", "bride_name",
                                    "groom_name", "address", "city", "altcontact", "ref", "contact"}));
        QStringList addKeys;
        const Fields addBody = c->customerBody();
        for (const auto &kv : addBody.items())
            addKeys << kv.first;
        // Taking the one extra key out of the update's list gives the expected list for an add, so
        // a field added to one body and not the other fails here.
        keys.removeOne("customerid");
        QCOMPARE(addKeys, keys);  // an add sends the same keys without `customerid`
        QCOMPARE(sent.value("name_hin").toString(), QString("Mehta"));
        QCOMPARE(sent.value("name_oth").toString(), QString(" "));
        QCOMPARE(sent.value("customerid").toString(), QString("12"));
        QCOMPARE(successes(), QStringList{"Updated Successfully"});
        QCOMPARE(c->nameEng(), QString("Mehta"));  // the form keeps what was sent
    }

    // The unreadable rows answer 200 with text for `status`, so they are neither a yes nor a no.
    void customerWrites_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("failure");  // empty: success
        const QJsonObject ok{{"status", true}}, no{{"status", false}};
        for (const QString op : {"addcustomer", "updatecustomer"}) {
            QTest::newRow(qPrintable(op + " saved")) << op << 200 << ok << QString();
            QTest::newRow(qPrintable(op + " refused")) << op << 200 << no << QString("Please try again");
            QTest::newRow(qPrintable(op + " server error"))
                << op << 500 << QJsonObject{} << QString("Network error. Please try again.");
            QTest::newRow(qPrintable(op + " unreadable"))
                << op << 200 << QJsonObject{{"status", "x"}} << QString("Please try again");
        }
    }
    void customerWrites() {
        QFETCH(QString, op);
        QFETCH(int, status);
        QFETCH(QJsonObject, answer);
        QFETCH(QString, failure);
        make();
        c->nameEng = "Mehta";
        f.svc.on(f.path(op), FakeService::json(status, answer));
        run(op == "addcustomer" ? c->addCustomer() : c->updateCustomer("12"));
        if (failure.isEmpty()) {
            QVERIFY(failures().isEmpty());
            QCOMPARE(successes().size(), 1);
            // After an add the form is emptied for the next customer; after an update it goes on
            // showing the saved record. A failure keeps the input in both cases.
            QCOMPARE(c->nameEng(), op == "addcustomer" ? QString() : QString("Mehta"));
        } else {
            QVERIFY(successes().isEmpty());
            QCOMPARE(failures().size(), 1);
            // The text is compared when the answer has a true or false `status`. The other rows
            // check for a single notice and for the kept form.
            if (answer.value("status").isBool())
                QCOMPARE(failures().first(), failure);
            QCOMPARE(c->nameEng(), QString("Mehta"));
        }
    }

    // ---- the event menu ----

    void addItemToTheMenu_data() {
        // Both numbers are positions in the loaded categories, not ids: category 1, item 0 is
        // Dhokla with id 8. The three last rows point outside the lists or into the category
        // without one, and must leave the menu as it was.
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("item");
        QTest::addColumn<QList<int>>("menu");  // item ids by entry, -1 between entries
        QTest::newRow("another item of a category the menu has") << 0 << 1 << QList<int>{4, 5};
        QTest::newRow("an item the menu has already") << 0 << 0 << QList<int>{4};
        QTest::newRow("the first of a new category") << 1 << 0 << QList<int>{4, -1, 8};
        QTest::newRow("category outside") << 5 << 0 << QList<int>{4};
        QTest::newRow("category without items") << 2 << 0 << QList<int>{4};
        QTest::newRow("item outside") << 0 << 7 << QList<int>{4};
    }
    void addItemToTheMenu() {
        QFETCH(int, category);
        QFETCH(int, item);
        QFETCH(QList<int>, menu);
        make();
        openMenu();
        c->addItem(category, item);
        QList<int> ids;
        // Flattens the menu into one list with -1 before each entry after the first. Sweets with
        // Jalebi and Farsan with Dhokla give 4, -1, 8, so a dish put in the wrong entry shows up
        // as well.
        for (const Menulist &e : c->menulist()) {
            if (!ids.isEmpty())
                ids << -1;
            for (const ItemsRef &i : *e.items)
                ids << int(*i->id);
        }
        QCOMPARE(ids, menu);
        // Keeps the lookup inside the loaded lists, since the other rows have no dish to look at.
        // A dish that was already in the menu gets no second row, but its catalogue entry still
        // ends up marked as chosen.
        if (category < 2 && item < 2) {
            const ItemsRef picked = c->menuCategories.at(category).items->at(item);
            QCOMPARE(picked->in_menulist, std::optional<qint64>(1));
            QCOMPARE(picked->onoroff, QJsonValue(0));
        }
    }

    void aDishGoesIntoAnEntryWithoutAList() {
        make();
        openMenu();
        // Appends an entry for category 2 whose item list is absent, not empty. `addItem` has to
        // find this entry by its category and create the list, instead of adding a second Farsan
        // entry or reading a list that isn't there.
        c->menulist.update([](QList<Menulist> &l) { l.append(Menulist{2, "Farsan", {}, {}, std::nullopt}); });
        c->addItem(1, 0);
        QCOMPARE(c->menulist.size(), 2);
        QCOMPARE(c->menulist.at(1).items->size(), 1);
        QCOMPARE(*c->menulist.at(1).items->first()->id, 8);
    }

    void removeItemFromTheMenu() {
        make();
        openMenu();
        c->addItem(0, 1);
        // An `ItemsRef` refers to a shared dish, so this copy, taken before the removal, shows the
        // changed flag afterwards. The removal has to reset the flag, or the catalogue would go on
        // showing Ladoo as chosen.
        const ItemsRef ladoo = c->menuCategories.at(0).items->at(1);
        c->removeItem(0, 1);
        QCOMPARE(c->menulist.at(0).items->size(), 1);
        QCOMPARE(ladoo->in_menulist, std::optional<qint64>(0));
        c->removeItem(0, 5);  // outside: nothing
        // Jalebi is the last dish left in Sweets. An entry without dishes is not kept, so the
        // whole menu becomes empty.
        c->removeItem(0, 0);  // the last one takes the entry with it
        QVERIFY(c->menulist.isEmpty());
    }

    // The letter "o" is in Ladoo and Dhokla but not in Jalebi, so Sweets stays with one of its two
    // dishes. Categories without a match drop out.
    void filterCategories_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("one item, any case") << "JAL" << QStringList{"Sweets:Jalebi"};
        QTest::newRow("two categories") << "o" << QStringList{"Sweets:Ladoo", "Farsan:Dhokla"};
        QTest::newRow("nothing") << "zz" << QStringList{};
    }
    void filterCategories() {
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        make();
        openMenu();
        c->filterCategories(text);
        QStringList got;
        // Each category shown has its item list read without a check, which holds because the
        // filter leaves out the category that has none.
        for (const Categorytwo &cat : c->menuCategories())
            for (const ItemsRef &i : *cat.items)
                got << *cat.cat_eng + ":" + *i->name_eng;
        QCOMPARE(got, shown);
        // The full list keeps its three categories, so a later search can start from everything
        // and not from the rows that the last one left.
        QCOMPARE(c->allMenuCategories.size(), 3);
    }

    void theSubmittedMenuBody() {
        make();
        openMenu();
        c->addItem(1, 0);
        // A 201 counts as success here just like a 200, while the 202 row of `menuWrites` does
        // not.
        f.svc.on(f.path("additemsinmenu"), FakeService::json(201, QJsonObject{{"status", true}}));
        QVERIFY(run(c->additemsinmenu("57", "12")));
        const auto sent = f.svc.requests(f.path("additemsinmenu")).last();
        // The raw bytes are compared, so the order of the keys counts, and ids and flags have to
        // be text. The menu is sent as one flat list without its categories: the saved Jalebi
        // keeps its flag 1 and the newly added Dhokla goes out with 0.
        QCOMPARE(sent.body, QByteArray(R"({"evtid":"57","cusid":"12","userid":"7","menulist":[)"
                                       R"({"itemid":"4","onoroff":"1"},{"itemid":"8","onoroff":"0"}]})"));
        QCOMPARE(successes(), QStringList{"added Successfully"});
        // A successful save reads the menu again for the same event, which is how new rows can get
        // their menu ids.
        QCOMPARE(f.svc.requests(f.path("getmenulist")).last().form.value("eventid"), QString("57"));
    }

    void menuWrites_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("failure");
        const QJsonObject ok{{"status", true}}, no{{"status", false}};
        // Both writes go through the same answers. Their expected texts differ where the outcome
        // is unknown, and at 202, where the text begins with the name of the operation.
        for (const QString op : {"additemsinmenu", "deletemenuitem"}) {
            // An items add whose answer can't be read reads the menu back: the new pick is not in it.
            const QString unknown =
                QString::fromLatin1(op == "additemsinmenu" ? kNotSavedText : kOutcomeUnknownNoListText);
            QTest::newRow(qPrintable(op + " 200")) << op << 200 << ok << QString();
            QTest::newRow(qPrintable(op + " refused")) << op << 200 << no << QString("Please try again");
            QTest::newRow(qPrintable(op + " 202")) << op << 202 << ok << QString(op + " not success");
            // A number is not taken for a yes, even though it isn't zero: `status` has to be the
            // JSON value true.
            QTest::newRow(qPrintable(op + " status not true")) << op << 200 << QJsonObject{{"status", 3}} << unknown;
            QTest::newRow(qPrintable(op + " no JSON")) << op << 200 << QJsonObject{{"raw", true}} << unknown;
            QTest::newRow(qPrintable(op + " 500")) << op << 500 << ok << QString("Network error. Please try again.");
        }
    }
    void menuWrites() {
        QFETCH(QString, op);
        QFETCH(int, status);
        QFETCH(QJsonObject, answer);
        QFETCH(QString, failure);
        make();
        openMenu();
        // Puts an unsaved Dhokla into the menu before the write, so that a failure which dropped
        // pending picks would show.
        c->addItem(1, 0);
        // `raw` is a mark between the data and this line and is never sent. It swaps the JSON
        // answer for plain text that can't be parsed.
        f.svc.on(f.path(op),
                 answer.contains("raw") ? FakeService::text(status, "not json") : FakeService::json(status, answer));
        // The delete names the saved Jalebi by its menu id 900, at entry 0, row 0.
        const bool done =
            op == "additemsinmenu" ? run(c->additemsinmenu("57", "12")) : run(c->deletemenuitem(900, "57", 0, 0));
        QCOMPARE(done, failure.isEmpty());
        if (failure.isEmpty()) {
            QVERIFY(failures().isEmpty());
        } else {
            QCOMPARE(failures(), QStringList{failure});
            QVERIFY(successes().isEmpty());
            // Two entries: the saved Sweets and the Farsan entry that holds the pending Dhokla.
            // Nothing the user picked may be lost when a write fails.
            QCOMPARE(c->menulist.size(), 2);  // the pending item stays
        }
    }

    void deletingASavedItemFindsItById() {
        make();
        openMenu();
        const ItemsRef jalebi = c->menuCategories.at(0).items->at(0);
        // Marks the dish as chosen by hand, so that the 0 expected below has to come from the
        // delete.
        jalebi->in_menulist = 1;
        f.svc.on(f.path("deletemenuitem"), FakeService::json(200, QJsonObject{{"status", true}}));
        // The reload after the delete is made to fail, so it can't bring new rows that would hide
        // what the delete itself changed. The delete still returns true, because a failed reload
        // does not undo it.
        f.svc.on(f.path("getItemsbymenulist"), FakeService::json(500, QJsonObject{}));
        // Stale indexes: the row is found by its menu id.
        QVERIFY(run(c->deletemenuitem(900, "57", 3, 9)));
        QCOMPARE(jalebi->in_menulist, std::optional<qint64>(0));
        // The menu id goes out as a JSON number here, whereas the ids in the items add are text.
        QCOMPARE(f.svc.requests(f.path("deletemenuitem")).last().json.value("menuid"), QJsonValue(900));
        QCOMPARE(f.svc.requests(f.path("getItemsbymenulist")).last().form.value("eventid"), QString("57"));
        QCOMPARE(successes(), QStringList{"Item Delete Successfully"});
    }

    void theOpenEventIsSentWithEveryReload() {
        make();
        openMenu();
        // Called without an event, the load has to fall back on the one that `openMenu` opened.
        // Without that, a plain refresh would ask for the categories of no event.
        run(c->getItemsbymenulist());
        QCOMPARE(f.svc.requests(f.path("getItemsbymenulist")).last().form.value("eventid"), QString("57"));
    }

    void aMenuIsNeverSentUnderAnotherEvent() {
        make();
        openMenu();
        c->addItem(1, 0);
        // The menu held belongs to event 57, so sending it for 58 is refused before any request is
        // made: the call returns false, the count is 0 and one notice tells the user.
        QVERIFY(!run(c->additemsinmenu("58", "12")));
        QCOMPARE(f.svc.count(f.path("additemsinmenu")), 0);
        QCOMPARE(failures().size(), 1);
    }

    void aMenuPriceWithPaiseIsRead() {
        make();
        f.svc.on(f.path("getmenulist"),
                 FakeService::json(
                     200, QJsonObject{
                              {"status", true},
                              {"menulist",
                               QJsonArray{QJsonObject{
                                   {"catid", 1}, {"items", QJsonArray{QJsonObject{{"id", 4}, {"price", 120.50}}}}}}}}));
        QVERIFY(run(c->getmenulist(QString("57"))));
        // The price is held in whole paise, so 120.50 becomes 12050. The row has no name and no
        // flags, which shows that a menu row can be read without them.
        QCOMPARE(c->menulist.at(0).items->at(0)->price->paise(), 12050);
    }
};

#include "support/test_env.h"
// As in any test class declared in a .cpp file, the moc output is included after the class.
ZESTIVA_TEST_MAIN(TestCustomerController)
#include "tst_customer_controller.moc"
