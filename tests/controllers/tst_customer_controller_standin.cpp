// The customer controller and the item controller against the real stand-in service, signed in
// through the application's own sign-in: the customer list page by page, a customer added and
// changed, a customer's events with one event in the form and its managers, an event added,
// changed and deleted, an event's menu with a dish added, saved and taken out again, and the
// stand-in's refusals of a recipe row told in its words.

#include "controllers/customer/customer_controller.h"
#include "controllers/masters/item_controller.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/store.h"
#include "platform/translator.h"
#include "controllers/route_names.h"
#include "services/api_service.h"
#include "support/standin_sign_in.h"
#include "support/test_env.h"
#include "field_limits.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

const QString kMonth = QStringLiteral("2025-03");

// Blocks the test until the coroutine has finished and hands back its result. waitFor spins an
// event loop meanwhile, so network replies and timers are still delivered. The task is moved in
// because a QCoro task cannot be copied.
template <typename T>
T run(QCoro::Task<T> task) {
    return QCoro::waitFor(std::move(task));
}
// Tasks without a result land here, since a plain function wins over the template when both fit.
void run(QCoro::Task<> task) { QCoro::waitFor(std::move(task)); }

// Gives the id as text, the form in which the controller's methods below take customer and event
// ids.
QString idOf(const QJsonObject &row) { return Fields::textOf(row.value(QStringLiteral("id"))); }

// Keeps the order of the rows, and a row without an English name still adds an empty text, so the
// result is as long as the input.
QStringList names(const QList<QJsonObject> &rows) {
    QStringList out;
    for (const QJsonObject &row : rows)
        out.append(row.value(QStringLiteral("name_eng")).toString());
    return out;
}

// The first exact, case-sensitive match wins. Without a match the result is an empty object, whose
// lookups give undefined values and empty texts instead of failing.
QJsonObject rowNamed(const QList<QJsonObject> &rows, const QString &name) {
    for (const QJsonObject &row : rows)
        if (row.value(QStringLiteral("name_eng")).toString() == name)
            return row;
    return {};
}

// The menu item named `name` in the event's menu (null when the menu lacks it).
ItemsRef menuItem(const QList<Menulist> &menu, const QString &name) {
    // A category may come without an items list and a list may hold a null dish, so both are
    // tested before the name is read.
    for (const Menulist &entry : menu)
        if (entry.items)
            for (const ItemsRef &item : *entry.items)
                if (item && item->name_eng == name)
                    return item;
    return nullptr;
}

}  // namespace

class TestCustomerControllerStandin : public QObject {
    Q_OBJECT

    // Straight to the stand-in, in the account's own language.
    StandinSignIn m_app{{.throughProxy = false, .hostSize = QSize(1000, 700), .english = false}};
    // Filled by init and emptied by cleanup, so a test must not keep a controller for the next
    // one.
    std::shared_ptr<CustomerController> c;

    // Gives the failure notices raised so far in the test, oldest first. They are not used up by
    // reading, so a later check sees the earlier ones as well.
    QStringList failures() const { return m_app.notices().texts(Notices::Kind::failure); }

    // All pages of the customer list loaded; the id of the customer named `name`.
    QString customerId(const QString &name) {
        // The wanted customer can be on the last page: Ramesh Patel is row 28 of 28, so stopping
        // at the first ten would miss him.
        while (c->hasMore())
            run(c->loadMoreUCusto());
        return idOf(rowNamed(c->allCustomerList(), name));
    }

private slots:
    // The month is handed to the service so that the event dates compared below, such as
    // 2025-03-02, are known beforehand. A failure here makes Qt Test skip the test functions.
    void initTestCase() { QVERIFY2(m_app.start({"--seed-month", kMonth}), "the stand-in service did not start"); }

    void init() {
        resetState();
        // Signed in as the sample administrator through the sign-in the screen uses.
        QVERIFY(m_app.signIn());
        QVERIFY2(failures().isEmpty(), qPrintable(failures().join('\n')));
        // The role, the base address and the single home route are checked up front, so that a
        // sign-in gone wrong shows here and not as a puzzling failure inside a test.
        QCOMPARE(storage().readText("role"), QStringLiteral("admin"));
        QCOMPARE(ApiService::baseurl, m_app.standin.process().origin() + "api/");
        QCOMPARE(Navigator::instance().routeNames(), QStringList{route::home});

        c = Registry::put<CustomerController>();
        // Nothing here asks for the list: the controller loads its first page by itself once it
        // exists. The reply comes in later, hence the wait of up to ten seconds for ten rows. Test
        // bodies can therefore count on page 1 being loaded.
        QTRY_COMPARE_WITH_TIMEOUT(c->allCustomerList.size(), 10, 10000);
    }

    void cleanup() {
        // The handle is let go before the tear-down, so that this member does not keep the
        // controller alive past the application state it works with.
        c.reset();
        m_app.tearDown();
    }

    // Walks the 28 sample customers in pages of ten: the sizes go 10, 20, 28, and the short third
    // page of eight ends the paging. Then it searches within the loaded rows.
    void customerListPagesToTheEnd() {
        QCOMPARE(c->page(), 1);
        QVERIFY(c->hasMore());
        QCOMPARE(c->customerList.at(0).value("name_eng").toString(), QStringLiteral("Zarna Nanavati"));

        run(c->loadMoreUCusto());
        QCOMPARE(c->page(), 2);
        QVERIFY(c->hasMore());
        QCOMPARE(c->allCustomerList.size(), 20);
        run(c->loadMoreUCusto());
        QCOMPARE(c->page(), 3);
        QVERIFY(!c->hasMore());
        QVERIFY(!c->isLoadingMore());
        QCOMPARE(c->allCustomerList.size(), 28);
        // allCustomerList holds what was loaded and customerList what the screen shows. With no
        // search text the two have the same length.
        QCOMPARE(c->customerList.size(), 28);
        QCOMPARE(c->allCustomerList().last().value("name_eng").toString(), QStringLiteral("Ramesh Patel"));
        // Every customer once: no page was appended twice.
        const QStringList all = names(c->allCustomerList());
        // A set drops repeated names, so a page appended twice would leave fewer distinct names
        // than rows. This rests on the sample customers having different English names.
        QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), 28);

        // Past the last page nothing more is asked for.
        run(c->loadMoreUCusto());
        QCOMPARE(c->page(), 3);
        QCOMPARE(c->allCustomerList.size(), 28);

        // The account's interface language is Gujarati: the search looks in the Gujarati names.
        QCOMPARE(Translator::instance().languageCode(), QStringLiteral("gu"));
        // The row is found by its English name, but the text to search for is taken from name_oth,
        // the field that the Gujarati interface searches.
        const QString rameshGu = rowNamed(c->allCustomerList(), "Ramesh Patel").value("name_oth").toString();
        QVERIFY(!rameshGu.isEmpty());
        c->searchCustomers(rameshGu);
        QCOMPARE(names(c->customerList()), QStringList{"Ramesh Patel"});
        // This text occurs in the English name of a loaded customer, yet the result must be empty,
        // which shows that the English names are left out of the search.
        c->searchCustomers("Patel");
        QVERIFY(c->customerList.isEmpty());
        // An empty text brings back the 28 rows without a request being awaited: the search
        // narrows customerList and leaves allCustomerList whole.
        c->searchCustomers(QString());
        QCOMPARE(c->customerList.size(), 28);
        QVERIFY(failures().isEmpty());
    }

    // nameOth is left unset on purpose, to see the English name stand in for it in the stored row.
    void customerAddedAndChanged() {
        c->nameEng = "Sunil Doshi";
        c->nameHin = QStringLiteral("सुनील दोशी");
        c->brideName = "Neha";
        c->address = "4, Ring Road";
        c->city = "Surat";
        c->reference = "Hotel Grand";
        c->contact = "9811122233";
        run(c->addCustomer());
        QVERIFY2(failures().isEmpty(), qPrintable(failures().join('\n')));
        QCOMPARE(m_app.notices().texts(Notices::Kind::success), QStringList{trKey("added Successfully")});
        QCOMPARE(c->nameEng(), QString());  // the form is emptied

        // The first page is read again and opens with the new customer, as it was sent.
        QCOMPARE(c->page(), 1);
        // Ten rows and not eleven: the list is replaced by a newly read first page, the new
        // customer is not just put in front of the old rows.
        QCOMPARE(c->allCustomerList.size(), 10);
        const QJsonObject added = c->customerList.at(0);
        QCOMPARE(added.value("name_eng").toString(), QStringLiteral("Sunil Doshi"));
        QCOMPARE(added.value("name_hin").toString(), QStringLiteral("सुनील दोशी"));
        QCOMPARE(added.value("name_oth").toString(), QStringLiteral("Sunil Doshi"));  // English for a blank name
        QCOMPARE(added.value("city").toString(), QStringLiteral("Surat"));
        QCOMPARE(added.value("contact").toString(), QStringLiteral("9811122233"));
        const QString id = idOf(added);
        QVERIFY(!id.isEmpty());

        // Changed through the form: every field goes again, and the list shows the change.
        c->nameEng = "Sunil Doshi";
        // The add emptied the form, so whatever should survive the update has to be typed again.
        // The reference, the bride's name and the address are left out here, and the reference is
        // seen to come back blank below.
        c->nameHin = QStringLiteral("सुनील दोशी");
        c->nameOth = QStringLiteral("સુનીલ દોશી");
        c->groomName = "Aakash";
        c->city = "Navsari";
        c->contact = "9811122233";
        run(c->updateCustomer(id));
        QVERIFY2(failures().isEmpty(), qPrintable(failures().join('\n')));
        // The new city may show only after the update's own task has finished, so the row is
        // polled instead of compared once.
        QTRY_COMPARE_WITH_TIMEOUT(c->customerList.at(0).value("city").toString(), QStringLiteral("Navsari"), 10000);
        const QJsonObject changed = c->customerList.at(0);
        // The same id in the same place shows that the update changed the existing customer and
        // did not add a second one.
        QCOMPARE(idOf(changed), id);
        QCOMPARE(changed.value("name_oth").toString(), QStringLiteral("સુનીલ દોશી"));
        QCOMPARE(changed.value("groom_name").toString(), QStringLiteral("Aakash"));
        QCOMPARE(changed.value("ref").toString(), QString());  // the form no longer held it
        QCOMPARE(m_app.notices().texts(Notices::Kind::success),
                 (QStringList{trKey("added Successfully"), trKey("Updated Successfully")}));
    }

    // Follows one sample event from the customer's list into the form fields, with the event name
    // and the managers resolved.
    void eventsOfACustomerIntoTheForm() {
        const QList<AllEvent> choices = run(c->fetchallevent());
        QVERIFY(choices.size() >= 3);
        std::optional<AllEvent> engagement;
        for (const AllEvent &choice : choices)
            if (choice.name_eng == QStringLiteral("Engagement"))
                engagement = choice;
        // name_oth is optional and is dereferenced below, so its presence is made certain first.
        QVERIFY(engagement && engagement->name_oth);
        const QString ramesh = customerId("Ramesh Patel");
        QVERIFY(run(c->fetchCustoEventData(ramesh)));
        QCOMPARE(c->customerEvents.size(), 3);
        QStringList dates;
        for (const QJsonObject &e : c->customerEvents())
            dates.append(e.value("event_date").toString());
        // The three dates come from the seeded month and are expected in rising order, so the
        // first row is the event of 2 March that the form checks below describe.
        QCOMPARE(dates, QStringList({kMonth + "-02", kMonth + "-05", kMonth + "-22"}));

        // The first event into the form, with the event name picked and every manager.
        const QString first = idOf(c->customerEvents.at(0));
        // Besides filling the fields, the load records which event the form belongs to in
        // loadedEventId.
        QVERIFY(run(c->fetchSingalCustoEvent(first)));
        QCOMPARE(c->loadedEventId(), first);
        // The event name in the interface's language (the account's Gujarati).
        QCOMPARE(c->eventName(), *engagement->name_oth);
        QCOMPARE(c->selectedEvent(), engagement);
        // The form fields are bound to text inputs, so the number of dishes is compared as text.
        QCOMPARE(c->finalDish(), QStringLiteral("240"));
        QCOMPARE(c->customerNote(), QStringLiteral("Less spicy food for the elders."));
        QCOMPARE(c->eventDate().date(), QDate(2025, 3, 2));
        QCOMPARE(c->createdBy(), QStringLiteral("Demo Admin"));
        QCOMPARE(c->managerList.size(), 2);
        QCOMPARE(c->managerList.at(0).name, QJsonValue("Demo Manager"));
        // The list offers assigned and unassigned managers alike. ischecked tells them apart as a
        // JSON number, 1 for assigned and 0 for not.
        QCOMPARE(c->managerList.at(0).ischecked, QJsonValue(1));
        QCOMPARE(c->managerList.at(1).name, QJsonValue("Kalpesh Trivedi"));
        QCOMPARE(c->managerList.at(1).ischecked, QJsonValue(0));
        QVERIFY(failures().isEmpty());
    }

    // Takes one event through its whole life at a customer who starts with none, so the list sizes
    // go 0, 1, 0 and no sample event can blur the result.
    void eventAddedChangedAndDeleted() {
        const QList<AllEvent> choices = run(c->fetchallevent());
        std::optional<AllEvent> wedding;
        for (const AllEvent &choice : choices)
            if (choice.name_eng == QStringLiteral("Wedding"))
                wedding = choice;
        QVERIFY(wedding);
        const QString komal = customerId("Komal Panchal");
        QVERIFY(run(c->fetchCustoEventData(komal)));
        QVERIFY(c->customerEvents.isEmpty());

        // Has to come before the fields are filled, since clear also drops the picked event and
        // blanks the rest of the form.
        c->clear();
        // The picked choice and the name shown are two separate fields, and both are set, as
        // picking from the list would leave them.
        c->selectedEvent = wedding;
        c->eventName = wedding->name_oth.value_or(QString());
        c->eventDate = QDateTime(QDate(2025, 3, 14), QTime(0, 0));
        // The day and the time sit in two fields. They come back from the service as 2025-03-14
        // and 19:30:00.
        c->eventTime = QDateTime(QDate(2025, 3, 14), QTime(19, 30));
        c->bookedDish = "320";
        c->rate = "475.50";
        c->venue = "Sardar Patel Hall, Surat";
        c->labourNote = "Ten waiters.";
        QVERIFY(run(c->addCustoEvent(komal)));
        QVERIFY2(failures().isEmpty(), qPrintable(failures().join('\n')));
        QCOMPARE(c->customerEvents.size(), 1);
        const QJsonObject added = c->customerEvents.at(0);
        QCOMPARE(added.value("event_date").toString(), kMonth + "-14");
        QCOMPARE(added.value("event_time").toString(), QStringLiteral("19:30:00"));
        QCOMPARE(added.value("venue").toString(), QStringLiteral("Sardar Patel Hall, Surat"));
        const QString id = idOf(added);

        // Read into the form, a manager ticked and saved, then read back with it assigned.
        QVERIFY(run(c->fetchSingalCustoEvent(id)));
        QCOMPARE(c->selectedEvent(), wedding);
        // The rate was typed as 475.50. It comes back without the trailing zero, as a number
        // would, so comparing it with the typed text would fail.
        QCOMPARE(c->rate(), QStringLiteral("475.5"));
        QCOMPARE(c->labourNote(), QStringLiteral("Ten waiters."));
        QCOMPARE(c->managerList.size(), 2);
        // toggleManager finds a manager by manid, so that value is taken from the row and not the
        // row's position or id.
        const QJsonValue kalpesh = c->managerList.at(1).manid;
        run(c->toggleManager(kalpesh));
        c->bookedDish = "350";
        // Allowed because the form was just loaded with this same event. The ticked manager
        // travels with the other fields.
        QVERIFY(run(c->updateCustoEvent(komal, id)));
        QVERIFY2(failures().isEmpty(), qPrintable(failures().join('\n')));
        // Loading again replaces the form with the service's state, so the tick and the 350 dishes
        // seen next were really stored and are not leftovers of the typing.
        QVERIFY(run(c->fetchSingalCustoEvent(id)));
        QCOMPARE(c->bookedDish(), QStringLiteral("350"));
        QCOMPARE(c->managerList.at(1).name, QJsonValue("Kalpesh Trivedi"));
        QCOMPARE(c->managerList.at(1).ischecked, QJsonValue(1));
        QCOMPARE(c->managerList.at(0).ischecked, QJsonValue(0));

        QVERIFY(run(c->deleteCustomerEvent(id, 0)));
        QVERIFY(c->customerEvents.isEmpty());
        // The row has already left the local list. Reading the list again shows that the service
        // dropped the event too.
        QVERIFY(run(c->fetchCustoEventData(komal)));
        QVERIFY(c->customerEvents.isEmpty());
        QVERIFY(!run(c->fetchSingalCustoEvent(id)));  // gone from the service as well
    }

    // Works with two views of one menu, the menu itself and the editor's categories, and checks
    // that they agree while a dish is added and removed.
    void menuOfAnEvent() {
        const QString ramesh = customerId("Ramesh Patel");
        QVERIFY(run(c->fetchCustoEventData(ramesh)));
        QString eventId;
        // Takes the first event with a confirmed menu. The isEmpty test keeps later ones from
        // replacing it.
        for (const QJsonObject &e : c->customerEvents())
            if (e.value("menu_confirm").toInteger() == 1 && eventId.isEmpty())
                eventId = idOf(e);
        QVERIFY2(!eventId.isEmpty(), "no sample event of Ramesh Patel has a confirmed menu");

        QVERIFY(run(c->getmenulist(eventId)));
        QVERIFY(!c->menulist.isEmpty());
        const ItemsRef tikka = menuItem(c->menulist(), "Paneer Tikka");  // in every menu by default
        QVERIFY(tikka);
        // Amounts are compared in whole paise, which avoids rounding: 120.50 rupees are 12050
        // paise.
        QCOMPARE(tikka->price->paise(), 12050);
        QVERIFY(tikka->menuid);
        QCOMPARE(tikka->onoroff, QJsonValue(1));

        // The editor's categories, with the dishes of the menu marked.
        QVERIFY(run(c->getItemsbymenulist(eventId)));
        QVERIFY(!c->menuCategories.isEmpty());
        // The two positions point into menuCategories and are what addItem expects. A category
        // index of -1 means that no dish was found yet.
        int categoryIndex = -1, itemIndex = -1;
        QString dish;
        // The outer loop stops after the category that gave a dish, but the inner loop runs on to
        // the end of that category, so Paneer Tikka is still checked if it stands further down.
        // The categoryIndex test inside keeps the first dish found.
        for (int ci = 0; ci < c->menuCategories.size() && categoryIndex < 0; ++ci) {
            const Categorytwo &category = c->menuCategories.at(ci);
            for (int ii = 0; category.items && ii < category.items->size(); ++ii) {
                const ItemsRef item = category.items->at(ii);
                if (item->name_eng == QStringLiteral("Paneer Tikka"))
                    QCOMPARE(item->in_menulist, std::optional<qint64>(1));
                if (item->in_menulist == 0 && categoryIndex < 0) {
                    categoryIndex = ci;
                    itemIndex = ii;
                    dish = *item->name_eng;
                }
            }
        }
        QVERIFY2(categoryIndex >= 0, "every dish is in the menu already");
        QVERIFY(!menuItem(c->menulist(), dish));

        // Added locally as a pending dish, then saved and read back as a dish of the menu.
        c->addItem(categoryIndex, itemIndex);
        QVERIFY(menuItem(c->menulist(), dish));
        // onoroff separates the two states: 0 while the dish is pending in the local menu, 1 once
        // it was saved.
        QCOMPARE(menuItem(c->menulist(), dish)->onoroff, QJsonValue(0));
        QVERIFY(run(c->additemsinmenu(eventId, ramesh)));
        QVERIFY2(failures().isEmpty(), qPrintable(failures().join('\n')));
        // Looked up anew, because the save reads the menu back and the pending entry is not the
        // one to look at any longer.
        const ItemsRef saved = menuItem(c->menulist(), dish);
        QVERIFY(saved);
        // The deletion below needs this menuid.
        QVERIFY(saved->menuid);
        QCOMPARE(saved->onoroff, QJsonValue(1));
        QVERIFY(menuItem(c->menulist(), "Paneer Tikka"));  // what the menu held stays

        // Taken out: neither the menu nor the editor holds it afterwards.
        const qsizetype menuSize = [&] {
            qsizetype n = 0;
            for (const Menulist &entry : c->menulist())
                n += entry.items ? entry.items->size() : 0;
            return n;
        }();
        QVERIFY(run(c->deletemenuitem(QJsonValue(*saved->menuid), eventId, 0, 0)));
        QVERIFY2(failures().isEmpty(), qPrintable(failures().join('\n')));
        // The menu may be refreshed after the deletion's task has ended, so its disappearance is
        // waited for.
        QTRY_VERIFY_WITH_TIMEOUT(!menuItem(c->menulist(), dish), 10000);
        qsizetype after = 0;
        for (const Menulist &entry : c->menulist())
            after += entry.items ? entry.items->size() : 0;
        // Exactly one less: a deletion that took a whole category or a second dish would show
        // here.
        QCOMPARE(after, menuSize - 1);
        const ItemsRef inEditor = c->menuCategories.at(categoryIndex).items->at(itemIndex);
        // The positions were found before the save and the deletion, so the name is compared first
        // to make sure they still point at the same dish.
        QCOMPARE(*inEditor->name_eng, dish);
        QCOMPARE(inEditor->in_menulist, std::optional<qint64>(0));
    }

    // Reads the item list through the other controller, which the test takes from the registry and
    // does not create itself.
    void itemControllerReadsTheCategoriesWithItems() {
        auto items = Registry::find<ItemController>();
        QVERIFY(items);
        run(items->fetchItemData());
        QVERIFY(!items->categoriesWithItems.isEmpty());
        QJsonObject tikka;
        for (const QJsonObject &category : items->categoriesWithItems())
            for (const QJsonValue &item : category.value("items").toArray())
                if (item.toObject().value("name_eng") == QJsonValue("Paneer Tikka"))
                    tikka = item.toObject();
        QVERIFY(!tikka.isEmpty());
        // The same 12050 paise as in the event's menu, so both controllers read the price alike.
        // The dereference needs a price that can be read as an amount.
        QCOMPARE(Amount::from(tikka.value("price"))->paise(), 12050);
    }

    // A recipe row the stand-in turns away is told in its words, and the sheet keeps the row for
    // sending again: a grocery item the recipe has already, and a row past the most rows an item
    // holds (its list filled to that most beside the service).
    void aRefusedRecipeRowIsToldInTheServicesWords() {
        auto items = Registry::find<ItemController>();
        QVERIFY(items);
        run(items->fetchItemData());
        QString dish;
        for (const QJsonObject &category : items->categoriesWithItems())
            for (const QJsonValue &item : category.value("items").toArray())
                if (item.toObject().value("name_eng") == QJsonValue("Paneer Tikka"))
                    dish = idOf(item.toObject());
        QVERIFY(!dish.isEmpty());
        run(items->getallrecipe(dish));
        QVERIFY(!items->recipeList.isEmpty());
        // The recipe row is asked from the service directly, to get the ids of its grocery item
        // and unit as they are stored.
        const QJsonObject row = m_app.standin.json("getsinglerecipe", {{"id", idOf(items->recipeList.at(0))}})
                                    .json()
                                    .value("data")
                                    .toArray()
                                    .first()
                                    .toObject();
        // Fills the three inputs that addrecipe sends. The unit is borrowed from the existing row,
        // so it is one the service knows.
        const auto typeRow = [&](const QJsonValue &groceryItem) {
            items->selectedGitem = QJsonObject{{"id", groceryItem}};
            items->selectedGunit = QJsonObject{{"id", row.value("unit")}};
            items->qtyController = QStringLiteral("5");
        };
        // The grocery item of a row already in the recipe, which provokes the duplicate refusal.
        typeRow(row.value("catitem"));
        QCOMPARE(run(items->addrecipe(dish)), ItemController::RecipeOutcome::refused);
        QCOMPARE(failures(), QStringList{"The recipe already has this grocery item."});
        // A refusal leaves the typed quantity in place, so the user can correct the row and send
        // it again.
        QCOMPARE(items->qtyController(), QStringLiteral("5"));

        const auto most =
            std::find_if(standin::listMosts().begin(), standin::listMosts().end(),
                         [](const standin::ListMost &l) { return qstrcmp(l.operation, "addrecipe") == 0; });
        QVERIFY(most != standin::listMosts().end());
        {
            // The inner block makes the handles go out of scope before the named connection is
            // removed. Qt complains about a connection still in use otherwise.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
            db.setDatabaseName(m_app.standin.dbPath());
            QVERIFY(db.open());
            QSqlQuery q(db);
            // The service works on the same database file, so a lock it holds is waited out for up
            // to five seconds instead of failing at once.
            QVERIFY(q.exec(QStringLiteral("PRAGMA busy_timeout = 5000")));
            // One transaction for the whole fill, so the service sees either none of the rows or
            // the full list.
            QVERIFY(db.transaction());
            QVERIFY(
                q.prepare(QStringLiteral("INSERT INTO recipe (itemcode, catitem, qty, created_by, updated_by)"
                                         " VALUES (?, ?, 1, ?, ?)")));
            // Starts at the number of rows the recipe already has: with 3 rows and a limit of 10
            // it would insert 7. The rows repeat one grocery item, as the insert goes past the
            // service's duplicate check and their number is what matters.
            for (qsizetype i = items->recipeList.size(); i < most->most; ++i) {
                q.addBindValue(dish.toLongLong());
                q.addBindValue(row.value("catitem").toInteger());
                q.addBindValue(m_app.standin.admin.id);
                q.addBindValue(m_app.standin.admin.id);
                QVERIFY(q.exec());
            }
            QVERIFY(db.commit());
            // The query is swapped for an empty one so that it gives up its statement before the
            // connection closes.
            q = QSqlQuery();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fill"));
        QJsonValue another;
        for (const QJsonValue &category :
             m_app.standin.form("getcategorieswithgitems").json().value("category").toArray())
            for (const QJsonValue &item : category.toObject().value("items").toArray())
                if (another.isUndefined() && item.toObject().value("id") != row.value("catitem"))
                    another = item.toObject().value("id");
        QVERIFY(!another.isUndefined());
        typeRow(another);
        QCOMPARE(run(items->addrecipe(dish)), ItemController::RecipeOutcome::refused);
        // The notice of the first refusal is still in the list, so the last one is compared. Its
        // text is built from the name and the number in the limit table.
        QCOMPARE(failures().last(), QStringLiteral("The list of %1 is full: it holds at most %2.")
                                        .arg(QLatin1String(most->list))
                                        .arg(most->most));
        QCOMPARE(items->qtyController(), QStringLiteral("5"));
    }
};

// The moc output is included right below because a class with Q_OBJECT defined in a .cpp needs its
// generated code in the same translation unit.
ZESTIVA_TEST_MAIN(TestCustomerControllerStandin)
#include "tst_customer_controller_standin.moc"
