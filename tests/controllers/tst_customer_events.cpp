// The customer events of the customer controller against the fake service: the event writes
// with their outcomes, the form that belongs to one event, the confirmation switches and
// deletions that find their row by id, and the managers.

#include "controllers/customer/customer_controller.h"
#include "controllers/dashboard_controller.h"
#include "platform/notices.h"
#include "platform/store.h"
#include "support/signed_in.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

// Checks how the customer controller reacts when the service saves, refuses or breaks down, using
// a fake service that answers by path and records the requests. The start helper signs in under a
// role, sets default answers, creates the controller and loads the events 57 and 58 of customer
// 12. A test then replaces the answer of one path, calls the controller, and looks at the result,
// the notices, the rows and what was sent. An answer has to be set before the call that needs it.
// An update also needs its event loaded into the form first, so most update tests begin with
// fetchSingalCustoEvent.
class TestCustomerEvents : public QObject {
    Q_OBJECT

    SignedIn f;
    // Created by start and not by an init slot, since tests choose the role. It is null until
    // then.
    std::shared_ptr<CustomerController> c;

    // Waits with an event loop running, so the fake's replies can arrive while the test stands
    // still.
    template <typename T>
    T run(QCoro::Task<T> task) {
        return QCoro::waitFor(std::move(task));
    }
    void run(QCoro::Task<> task) { QCoro::waitFor(std::move(task)); }
    QStringList failures() const { return f.notices().texts(Notices::Kind::failure); }
    QStringList successes() const { return f.notices().texts(Notices::Kind::success); }

    void start(const QString &role = "admin") {
        f.start(role);
        // The answers are in place before the controller is created, because it begins loading its
        // customers on its own.
        f.svc.on(
            f.path("getallcustomer"),
            FakeService::json(200, QJsonObject{{"status", true}, {"customer", QJsonArray{QJsonObject{{"id", 1}}}}}));
        f.svc.on(f.path("getallevent"),
                 FakeService::json(
                     200, QJsonObject{{"event", QJsonArray{QJsonObject{{"id", 3}, {"name_eng", "Wedding"}}}}}));
        // The event's number 3 matches the Wedding entry above, so the form can resolve its name.
        // In a manager row, id is the assignment and manid the manager: manager 4 is assigned
        // through assignment 5, while manager 6 has id 0 and is not assigned.
        f.svc.on(
            f.path("getsingleeventlist"),
            FakeService::json(
                200,
                QJsonObject{{"eventlist", QJsonArray{QJsonObject{{"event", 3}, {"rate", 450}, {"booked_dish", 300}}}},
                            {"current_manager", QJsonArray{QJsonObject{{"id", 5}, {"manid", 4}, {"ischecked", 1}},
                                                           QJsonObject{{"id", 0}, {"manid", 6}, {"ischecked", 0}}}}}));
        // Two rows, so that a test can tell whether the right one was changed. Neither has an
        // event_confirm value.
        f.svc.on(f.path("getalleventlist"),
                 FakeService::json(
                     200, QJsonObject{{"status", true},
                                      {"eventlist", QJsonArray{QJsonObject{{"id", 57}, {"menu_confirm", 0}},
                                                               QJsonObject{{"id", 58}, {"menu_confirm", 0}}}}}));
        c = Registry::put<CustomerController>();
        // The list arrives by itself after the creation, and the tests go on only from a settled
        // controller.
        QTRY_VERIFY(!c->allCustomerList.isEmpty());
        QVERIFY(run(c->fetchCustoEventData("12")));
    }

private slots:
    void cleanup() {
        c.reset();
        f.stop();
    }

    // Three operations with three outcomes each make nine rows. The 500 row carries a body that
    // says true, so a controller that looked at the body alone would wrongly take it for saved. An
    // empty failure text stands for success.
    void eventWrites_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("failure");
        const QJsonObject ok{{"status", true}}, no{{"status", false}};
        for (const QString op : {"addeventlist", "updateeventlist", "deleteeventlist"}) {
            QTest::newRow(qPrintable(op + " saved")) << op << 200 << ok << QString();
            QTest::newRow(qPrintable(op + " refused")) << op << 200 << no << QString("Please try again");
            QTest::newRow(qPrintable(op + " 500")) << op << 500 << ok << QString("Network error. Please try again.");
        }
    }
    void eventWrites() {
        QFETCH(QString, op);
        QFETCH(int, status);
        QFETCH(QJsonObject, answer);
        QFETCH(QString, failure);
        start();
        // The update needs this load. It is done for the add and the deletion as well, so that the
        // three share one path.
        QVERIFY(run(c->fetchSingalCustoEvent("57")));
        f.svc.on(f.path(op), FakeService::json(status, answer));
        bool done = false;
        if (op == "addeventlist")
            done = run(c->addCustoEvent("12"));
        else if (op == "updateeventlist")
            done = run(c->updateCustoEvent("12", "57"));
        else
            done = run(c->deleteCustomerEvent("57", 0));
        // The returned flag must be true exactly in the rows that expect no failure notice.
        QCOMPARE(done, failure.isEmpty());
        QVERIFY(f.svc.count(f.path(op)) >= 1);  // the client retries a 500
        if (failure.isEmpty()) {
            QVERIFY(failures().isEmpty());
            // A single success notice: reading the list again after the write must not add
            // another.
            QCOMPARE(successes().size(), 1);
        } else {
            QCOMPARE(failures(), QStringList{failure});
            QVERIFY(successes().isEmpty());
            // A failed write leaves both rows in place, the deletion included.
            QCOMPARE(c->customerEvents.size(), 2);
        }
    }

    void theUpdateBody() {
        start();
        QVERIFY(run(c->fetchSingalCustoEvent("57")));
        // Manager 6 is not assigned yet, so the toggle puts it among the selected managers and
        // sends nothing by itself.
        run(c->toggleManager(6));
        f.svc.on(f.path("updateeventlist"), FakeService::json(200, QJsonObject{{"status", true}}));
        QVERIFY(run(c->updateCustoEvent("12", "57")));
        const QJsonObject sent = f.svc.requests(f.path("updateeventlist")).last().json;
        // The loaded event held 3 and 450 as numbers, but the body carries the form's values as
        // text.
        QCOMPARE(sent.value("eventlistid").toString(), QString("57"));
        QCOMPARE(sent.value("event").toString(), QString("3"));
        QCOMPARE(sent.value("rate").toString(), QString("450"));
        // Manager 4 is already assigned and is not sent again. The list holds the newly ticked
        // manager 6 alone.
        QCOMPARE(sent.value("current_manager").toArray().size(), 1);
        QCOMPARE(sent.value("current_manager").toArray().first().toObject().value("manager_id"), QJsonValue(6));
        // The order of the keys is checked on the raw bytes, because QJsonObject sorts its keys
        // and would hide the order in which they were sent.
        const QByteArray body = f.svc.requests(f.path("updateeventlist")).last().body;
        QVERIFY(body.indexOf("\"customerid\"") < body.indexOf("\"eventlistid\""));
        QVERIFY(body.indexOf("\"eventlistid\"") < body.indexOf("\"event\""));
        const auto keysOf = [](const Fields &fields) {
            QStringList keys;
            for (const auto &kv : fields.items())
                keys << kv.first;
            return keys;
        };
        QStringList keys{"userid",        "customerid", "eventlistid",  "event",
                         "event_date",    "event_time", "booked_dish",  "final_dish",
                         "rate",          "venue",      "menu_confirm", "event_confirm",
                         "customer_note", "cook_note",  "labour_note",  "current_manager"};
        // With an event id the body has the 16 keys in exactly this order.
        QCOMPARE(keysOf(c->eventBody("12", QString("57"))), keys);
        // An add has no event id to name and takes no managers, which leaves 14 keys in the same
        // order.
        keys.removeOne("eventlistid");
        keys.removeOne("current_manager");
        QCOMPARE(keysOf(c->eventBody("12", std::nullopt)), keys);  // an add
        QCOMPARE(QJsonDocument::fromJson(body).object().value("event_date").toString().size(), 23);
    }

    // After an update the dashboard's day list is loaded again for the day it shows: its start
    // day while no day was picked, else the picked day; the registered dashboard controller is
    // the one reloaded, also after EVENT LIST put a new one in place of the handle's.
    void anUpdateReloadsTheDashboardsDay_data() {
        // An invalid QDate stands for no picked day.
        QTest::addColumn<QDate>("picked");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("no day picked") << QDate() << false;
        QTest::newRow("a day picked") << QDate(2025, 3, 14) << false;
        QTest::newRow("a new dashboard controller") << QDate() << true;
    }
    void anUpdateReloadsTheDashboardsDay() {
        QFETCH(QDate, picked);
        QFETCH(bool, replaced);
        start();
        const QJsonObject day{{"status", true}, {"data", QJsonArray{}}};
        f.svc.on(f.path("geteventsbydate"), FakeService::json(200, day));
        // Puts a second dashboard controller in the registry, so an update that reloaded through
        // an earlier handle would reach the wrong one.
        if (replaced) {
            Registry::remove<Dashboardcontroller>();
            Registry::put<Dashboardcontroller>();
        }
        // Fetched after the replacement, so that the picked day is set on the controller now
        // registered.
        auto dashboard = Registry::find<Dashboardcontroller>();
        // From here on the local date hides the start helper of the same name.
        const QDate start = dashboard->startDate().date();
        if (picked.isValid())
            dashboard->selectedDay = picked.startOfDay();
        // The day list may have been loaded before, so the check is on the difference: one more
        // request after the update.
        const int before = f.svc.count(f.path("geteventsbydate"));
        QVERIFY(run(c->fetchSingalCustoEvent("57")));
        f.svc.on(f.path("updateeventlist"), FakeService::json(200, QJsonObject{{"status", true}}));
        QVERIFY(run(c->updateCustoEvent("12", "57")));
        QCOMPARE(f.svc.count(f.path("geteventsbydate")), before + 1);
        // A picked 14 March 2025 has to be sent as 2025-03-14. Without a pick the dashboard's
        // start day is sent in the same form.
        QCOMPARE(f.svc.requests(f.path("geteventsbydate")).last().json.value("date").toString(),
                 (picked.isValid() ? picked : start).toString("yyyy-MM-dd"));
    }

    // A manager sees an empty rate, but the update still sends the loaded 450. Sending the empty
    // field instead would wipe the rate of the event.
    void aNonAdminUpdateKeepsTheLoadedRate() {
        start("manager");
        QVERIFY(run(c->fetchSingalCustoEvent("57")));
        QCOMPARE(c->rate(), QString());
        f.svc.on(f.path("updateeventlist"), FakeService::json(200, QJsonObject{{"status", true}}));
        QVERIFY(run(c->updateCustoEvent("12", "57")));
        QCOMPARE(f.svc.requests(f.path("updateeventlist")).last().json.value("rate").toString(), QString("450"));
    }

    // An update returns false without sending anything until its event was loaded with success, so
    // an empty form cannot overwrite a stored event.
    void submitWaitsForItsLoad() {
        start();
        // Nothing loaded yet; then a failed load; then the form of another event.
        QVERIFY(!run(c->updateCustoEvent("12", "57")));
        // Replaces the good answer from start, so the load itself fails and the form still belongs
        // to no event.
        f.svc.on(f.path("getsingleeventlist"), FakeService::json(500, QJsonObject{}));
        QVERIFY(!run(c->fetchSingalCustoEvent("57")));
        QVERIFY(!run(c->updateCustoEvent("12", "57")));
        QCOMPARE(f.svc.count(f.path("updateeventlist")), 0);
        QCOMPARE(failures().size(), 2);
    }

    void clearDropsTheChosenNameAndATypedNameIsRefused() {
        start();
        QVERIFY(run(c->fetchSingalCustoEvent("57")));
        c->clear();
        QVERIFY(!c->selectedEvent().has_value());
        QCOMPARE(c->eventTime(), c->eventDate());  // both at the one moment of emptying
        // The dish count goes back to a 0, while the venue goes back to an empty text.
        QCOMPARE(c->bookedDish(), QString("0"));
        QCOMPARE(c->venue(), QString());
        QVERIFY(!c->isMenuConfirm());
        // Sets the shown name without a picked event, so there is no event number to send. The add
        // stops before any request and says so with a plain notice, not a failure.
        c->eventName = "Party";  // typed, not picked
        QVERIFY(!run(c->addCustoEvent("12")));
        QCOMPARE(f.svc.count(f.path("addeventlist")), 0);
        QCOMPARE(f.notices().texts(Notices::Kind::notice).size(), 1);
    }

    void rowsAreFoundById() {
        start();
        f.svc.on(f.path("menuconfirmstatus"), FakeService::json(200, QJsonObject{{"status", true}}));
        // Index 0 is the row of event 57, while the id names 58. The id has to win.
        QVERIFY(run(c->menuconfirmstatus("58", 1, 0)));  // a stale index
        // The switched row now holds the text 1, and the untouched row keeps its number 0.
        // QJsonValue compares the type too, so the two expectations are written differently.
        QCOMPARE(c->customerEvents.at(1).value("menu_confirm"), QJsonValue("1"));
        QCOMPARE(c->customerEvents.at(0).value("menu_confirm"), QJsonValue(0));
        f.svc.on(f.path("deleteeventlist"), FakeService::json(200, QJsonObject{{"status", true}}));
        // The index is wrong again: going by it would remove event 57, which must be the one left.
        QVERIFY(run(c->deleteCustomerEvent("58", 0)));
        QCOMPARE(c->customerEvents.size(), 1);
        QCOMPARE(c->customerEvents.at(0).value("id"), QJsonValue(57));
    }

    void aFailedConfirmationKeepsTheRow() {
        start();
        f.svc.on(f.path("eventconfirmstatus"), FakeService::json(500, QJsonObject{}));
        QVERIFY(!run(c->eventconfirmstatus("57", 1, 0)));
        // The rows start without this key, so its absence shows that nothing was written ahead of
        // the failed answer.
        QVERIFY(!c->customerEvents.at(0).contains("event_confirm"));
        QVERIFY(f.console().contains("eventconfirmstatus error"));
        QCOMPARE(failures().size(), 1);
    }

    // A row gives the answer to the deletion, the tick expected afterwards and the failure notice.
    // The tick follows what the service still holds: gone with success or a 404, back with a 500
    // or a refusal.
    void managers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<int>("checkedAfter");
        QTest::addColumn<QString>("failure");
        QTest::newRow("removed") << 200 << QJsonObject{{"status", true}} << 0 << QString();
        // The service no longer has it: the box stays as the service is.
        QTest::newRow("already deleted") << 404 << QJsonObject{} << 0 << QString("Manager already deleted");
        // Still assigned on the service: ticked again.
        QTest::newRow("server error") << 500 << QJsonObject{} << 1 << QString("Network error. Please try again.");
        QTest::newRow("refused") << 200 << QJsonObject{{"status", false}} << 1 << QString("Please try again");
    }
    void managers() {
        QFETCH(int, status);
        QFETCH(QJsonObject, answer);
        QFETCH(int, checkedAfter);
        QFETCH(QString, failure);
        start();
        QVERIFY(run(c->fetchSingalCustoEvent("57")));
        f.svc.on(f.path("deletemanager"), FakeService::json(status, answer));
        run(c->toggleManager(4));
        // Manager 4 was ticked, so the toggle deletes at once. What is sent is the assignment's id
        // 5, as text, and not the manager's id 4.
        QCOMPARE(f.svc.requests(f.path("deletemanager")).last().json.value("id"), QJsonValue("5"));
        QCOMPARE(c->managerList.at(0).ischecked, QJsonValue(checkedAfter));
        QCOMPARE(failures(), failure.isEmpty() ? QStringList{} : QStringList{failure});
        // An unsaved manager checked and unchecked sends nothing.
        run(c->toggleManager(6));
        // Manager 6 has no assignment on the service, so the tick is kept locally and the second
        // toggle just takes it out again.
        QCOMPARE(c->selectedManagers.size(), 1);
        run(c->toggleManager(6));
        QVERIFY(c->selectedManagers.isEmpty());
        // The one request counted is the deletion for manager 4 further up, also in the row with
        // the 500.
        QCOMPARE(f.svc.count(f.path("deletemanager")), 1);
    }

    // A row that was not toggled yet counts as hidden, so the first toggle shows it and the second
    // hides it. Index 2 lies past the two loaded events, so the state is kept apart from the list.
    void toggleVisibility() {
        start();
        c->toggleVisibility(2);
        QCOMPARE(c->visibleRows().value(2), true);
        c->toggleVisibility(2);
        QCOMPARE(c->visibleRows().value(2), false);
    }

    // The two events of customer 12 are in the list when the load for customer 13 fails. They must
    // be gone all the same, or they would appear under the wrong customer.
    void anotherCustomersEventsAreEmptiedFirst() {
        start();
        f.svc.on(f.path("getalleventlist"), FakeService::json(500, QJsonObject{}));
        QVERIFY(!run(c->fetchCustoEventData("13")));
        QVERIFY(c->customerEvents.isEmpty());
    }
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(TestCustomerEvents)
#include "tst_customer_events.moc"
