// The customer controller's loads that the calendar lists use: what each sends, what a success
// fills, that a list or form loaded for one event is emptied when another event's load starts,
// that the result tells the caller whether the load succeeded, and the 401 rule.

#include "controllers/customer/customer_controller.h"
#include "platform/clock.h"
#include "platform/navigator.h"
#include "platform/store.h"
#include "platform/translator.h"
#include "support/signed_in.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

// Runs the customer controller's loads directly, without the application's window, against answers
// set on the fake service. A test sets an answer, waits for the load through run(), then compares
// the returned success with what the controller holds and what was sent. The controller outlives
// the single load, and most of the tests use that: they load one event successfully and then let
// another load fail, to see that nothing of the first remains. init() registers a new controller
// after the fixture has started, and cleanup() lets go of it before the fixture stops.
class TestCustomerEventLoads : public QObject {
    Q_OBJECT

    SignedIn f;
    // Set anew by init() for each test, so fields filled by one test are not seen by the next.
    std::shared_ptr<CustomerController> c;

    // Blocks until the coroutine has finished while the event loop keeps running, so the fake
    // service can answer. Afterwards the controller's fields can be read without further waits.
    // The task can only be moved, hence std::move.
    bool run(QCoro::Task<bool> task) { return QCoro::waitFor(std::move(task)); }

    // The answer for one event. The confirmation is a JSON value so that a test can send the
    // number 1 or the text "1"; an undefined time leaves its key out. There is a created_at but no
    // update time, which makes the form fall back to the current date, and the managers stand
    // beside the event list, not inside the event.
    static QJsonObject singleEvent(const QJsonValue &menuConfirm, const QJsonValue &time) {
        QJsonObject e{{"id", 57},
                      {"event", 3},
                      {"booked_dish", 300},
                      {"final_dish", 280},
                      {"rate", 450},
                      {"venue", "Hall A"},
                      {"menu_confirm", menuConfirm},
                      {"event_confirm", 1},
                      {"customer_note", "veg only"},
                      {"event_date", "2025-03-14"},
                      {"created_at", "2025-01-02 10:00:00"},
                      {"created_by_name", "Asha"}};
        if (!time.isUndefined())
            e.insert("event_time", time);
        return QJsonObject{{"eventlist", QJsonArray{e}},
                           {"current_manager", QJsonArray{QJsonObject{{"id", 9}, {"manid", 4}, {"name", "Ravi"}}}}};
    }

private slots:
    void init() {
        f.start();
        Clock::fixNow(QDateTime(QDate(2025, 3, 14), QTime(10, 30)));
        c = Registry::put<CustomerController>();
        // The event's type is sent as the number 3 only, so filling the form needs this list to
        // find its name.
        f.svc.on("/api/getallevent",
                 FakeService::json(200, QJsonObject{{"event", QJsonArray{QJsonObject{{"id", 3},
                                                                                     {"name_eng", "Wedding"},
                                                                                     {"name_hin", "शादी"},
                                                                                     {"name_oth", "લગ્ન"}}}}}));
    }
    void cleanup() {
        // The test's own reference goes first, so that it does not keep the controller alive after
        // the fixture has stopped.
        c.reset();
        f.stop();
        Clock::fixNow(QDateTime());
    }

    void theMenuOfOneEventNeverServesAnother() {
        f.svc.on(
            "/api/getmenulist",
            FakeService::json(200, QJsonObject{{"status", true}, {"menulist", QJsonArray{QJsonObject{{"catid", 1}}}}}));
        QVERIFY(run(c->getmenulist("57")));
        QCOMPARE(c->menulist.size(), 1);
        const auto sent = f.svc.requests("/api/getmenulist").last();
        QCOMPARE(sent.form.value("eventid"), QStringLiteral("57"));
        QCOMPARE(sent.header("authorization"), QByteArray("Bearer tok-1"));
        // A failed load holds nothing, for the same event too: no row of the earlier load stays as
        // if it were current, and the load says it failed.
        f.svc.on("/api/getmenulist", FakeService::json(200, QJsonObject{{"status", false}}));
        // The same event is asked for again, so an id that matches the earlier load is no reason
        // to keep its rows.
        QVERIFY(!run(c->getmenulist("57")));
        QVERIFY(c->menulist.isEmpty());
        QVERIFY(c->menulistLoad.hasFailed());
        // menulistLoaded() answers for the last attempt: event 57 did load once, but no longer
        // counts as loaded.
        QVERIFY(!c->menulistLoaded("57"));
        QVERIFY(!run(c->getmenulist("58")));
        QVERIFY(c->menulist.isEmpty());
        // An answer without the list is a success with an empty menu.
        f.svc.on("/api/getmenulist", FakeService::json(200, QJsonObject{{"status", true}}));
        // Success and failure both leave the list empty here, so callers have to go by the
        // returned bool and not by the list's size.
        QVERIFY(run(c->getmenulist("58")));
        QVERIFY(c->menulist.isEmpty());
    }

    void theEditorCategoriesFollowTheEvent() {
        f.svc.on("/api/getItemsbymenulist",
                 FakeService::json(
                     200, QJsonObject{{"status", true},
                                      {"category", QJsonArray{QJsonObject{{"id", 1}}, QJsonObject{{"id", 2}}}}}));
        QVERIFY(run(c->getItemsbymenulist("57")));
        QCOMPARE(c->menuCategories.size(), 2);
        QCOMPARE(c->allMenuCategories.size(), 2);
        // The status says true but the categories are a text instead of an array, which counts as
        // a failed load, unlike the menu list that is simply absent. Both category lists must then
        // be empty, not only one of them.
        f.svc.on("/api/getItemsbymenulist", FakeService::json(200, QJsonObject{{"status", true}, {"category", "x"}}));
        QVERIFY(!run(c->getItemsbymenulist("58")));
        QVERIFY(c->menuCategories.isEmpty());
        QVERIFY(c->allMenuCategories.isEmpty());
    }

    void anEventFillsTheForm_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QJsonValue>("menuConfirm");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("isMenuConfirm");
        QTest::newRow("admin sees the rate") << "admin" << QJsonValue(1) << "450" << true;
        // The service sends the rate to both roles; it is the controller that leaves it empty for
        // a manager.
        QTest::newRow("manager does not") << "manager" << QJsonValue(1) << "" << true;
        QTest::newRow("text 1 is not a confirmation") << "admin" << QJsonValue("1") << "450" << false;
    }

    void anEventFillsTheForm() {
        QFETCH(QString, role);
        QFETCH(QJsonValue, menuConfirm);
        QFETCH(QString, rate);
        QFETCH(bool, isMenuConfirm);
        // The role is written after init() has built the controller, so the load has to go by the
        // role stored now and not by one remembered from the start.
        storage().write("role", role);
        Translator::instance().updateLocale("gu", "IN");
        f.svc.on("/api/getsingleeventlist", FakeService::json(200, singleEvent(menuConfirm, "18:30:00")));
        QVERIFY(run(c->fetchSingalCustoEvent("57")));
        QCOMPARE(c->rate(), rate);
        QCOMPARE(c->isMenuConfirm(), isMenuConfirm);
        // This holds in every row, also for the text "1": the number is read leniently, while
        // isMenuConfirm() accepts only the JSON number 1.
        QCOMPARE(c->menuConfirm(), 1);
        QCOMPARE(c->isEventConfirm(), true);
        QCOMPARE(c->bookedDish(), QStringLiteral("300"));
        QCOMPARE(c->venue(), QStringLiteral("Hall A"));
        QCOMPARE(c->customerNote(), QStringLiteral("veg only"));
        QCOMPARE(c->eventDate().date(), QDate(2025, 3, 14));
        QCOMPARE(c->eventTime().time(), QTime(18, 30));
        QCOMPARE(c->eventName(), QStringLiteral("લગ્ન"));  // the account's third language
        // The id is compared as a JSON number, the type in which the list of events sent it.
        QCOMPARE(c->selectedEvent()->id, QJsonValue(3));
        // The service's 2025-01-02 10:00:00 is the second of January, shown day first and without
        // its time.
        QCOMPARE(c->createdDate(), QStringLiteral("02-01-2025"));
        QCOMPARE(c->updatedDate(), QStringLiteral("14-03-2025"));  // missing: today
        QCOMPARE(c->createdBy(), QStringLiteral("Asha"));
        QCOMPARE(c->managerList.size(), 1);
        const auto sent = f.svc.requests("/api/getsingleeventlist").first();
        QCOMPARE(sent.json.value("eventlistid").toString(), QStringLiteral("57"));
        QCOMPARE(sent.json.value("currentuserid").toString(), QStringLiteral("7"));
    }

    void aFormThatCannotBeFilledIsAFailure() {
        f.svc.on("/api/getsingleeventlist", FakeService::json(200, singleEvent(1, "18:30:00")));
        // The good load comes first so that the form holds values which the failures below have to
        // clear.
        QVERIFY(run(c->fetchSingalCustoEvent("57")));
        // A time that is not HH:mm:ss stops the filling: the load did not succeed.
        f.svc.on("/api/getsingleeventlist", FakeService::json(200, singleEvent(1, "evening")));
        // The calendar's cards show such a time as it came, but the form needs a real time to edit
        // and so refuses it.
        QVERIFY(!run(c->fetchSingalCustoEvent("58")));
        // No event in the answer.
        f.svc.on("/api/getsingleeventlist", FakeService::json(200, QJsonObject{{"eventlist", QJsonArray{}}}));
        QVERIFY(!run(c->fetchSingalCustoEvent("59")));
        QCOMPARE(c->venue(), QString());  // nothing of event 57 remains
        QVERIFY(c->managerList.isEmpty());
        // A transport failure is written to the console.
        f.svc.on("/api/getsingleeventlist", FakeService::json(404, QJsonObject{}));
        QVERIFY(!run(c->fetchSingalCustoEvent("60")));
        // The failure reaches the caller as false and not as an exception, so the console line is
        // the only trace of its cause that is checked here.
        QVERIFY(f.console().contains("fetchSingalCustoEvent error"));
    }

    // The three loads share one rule for a 401 answer, so each runs through the same checks with
    // its own path.
    void anExpiredSignInEndsIt_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("menu") << "/api/getmenulist";
        QTest::newRow("editor categories") << "/api/getItemsbymenulist";
        QTest::newRow("event form") << "/api/getsingleeventlist";
    }

    void anExpiredSignInEndsIt() {
        QFETCH(QString, path);
        f.svc.on(path, FakeService::json(401, QJsonObject{{"message", "expired"}}));
        // A plain widget stands on the stack so that its replacement can be seen; the sign-in
        // screen must end up alone, with no way back to it.
        Navigator::instance().offAll(new QWidget);
        // The endings do not overlap, since getItemsbymenulist ends in "bymenulist", so the order
        // of the branches does not matter.
        if (path.endsWith("getmenulist"))
            QVERIFY(!run(c->getmenulist("57")));
        else if (path.endsWith("getItemsbymenulist"))
            QVERIFY(!run(c->getItemsbymenulist("57")));
        else
            QVERIFY(!run(c->fetchSingalCustoEvent("57")));
        // The whole store is emptied, not just the sign-in token, so the role and the other stored
        // values are gone too.
        QVERIFY(storage().all().isEmpty());
        QCOMPARE(Navigator::instance().routeNames(), QStringList{"LoginScreen"});
    }
};

ZESTIVA_TEST_MAIN(TestCustomerEventLoads)
#include "tst_customer_event_loads.moc"
