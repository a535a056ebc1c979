// The calendar lists of a day: what opening loads and in which order, the event cards in the
// interface language, the View, Edit and List buttons with their loads and outcomes, the
// refresh control, the notice pages, and how the wide page looks in English and Gujarati.

#include "controllers/customer/customer_controller.h"
#include "platform/global_loader.h"
#include "controllers/network_status_controller.h"
#include "drawer_fixture.h"
#include "utils/name_by_language.h"
#include "views/pages/CalenderEvent/calender_event_list.h"
#include "views/pages/Customer/CustoEvent/EventMenu/event_menu.h"
#include "views/pages/Customer/CustoEvent/custo_ls_event.h"
#include "views/pages/Customer/CustoEvent/event_form.h"
#include "views/pages/Customer/CustoEvent/event_list.h"
#include "views/widget/global_nodata.h"
#include "views/widget/month_calendar.h"
#include "views/widget/record_list_view.h"
#include "views/widget/rounded_card.h"
#include "views/widget/snackbar.h"

#include <QSignalSpy>
#include <QShortcut>

using namespace zestiva;
using namespace zestiva::test;

// Drives the pages LsCalendereventList (wide) and CalendereventList (narrow) through real clicks
// and keys inside the application root, and judges them by the widgets shown, the navigator's
// route names and the requests the fake service recorded. Before a test, init() starts the fixture
// and puts the shared dashboard controller on 2025-03-14; pages read their day and events from
// that controller, so a test that needs other state sets it before it opens a page. A test that
// needs another answer calls svc.on() again before the load that should get it. openList() opens a
// page and waits for its cards, while card(), cardText() and button() look the widgets up afresh
// at each call, because a rebuilt list replaces them.
class TestCalendarList : public QObject {
    Q_OBJECT

    ScreenFixture f;

    // Replaces the whole navigation stack by a new page and waits until the day's events are
    // drawn. It waits for event 58, the second of the fixture's answer, so a test that changes the
    // day's answer before calling this must keep an event 58 in it or the wait runs out.
    template <typename P = LsCalendereventList>
    P *openList() {
        auto *page = new P();
        Navigator::instance().offAll(page);
        // QTRY_VERIFY leaves the enclosing function with a bare return, which a function returning
        // a pointer cannot compile; the lambda gives it a void function to leave. A timeout
        // therefore marks the test failed but still returns the page.
        [&] { QTRY_VERIFY(f.find<QWidget>("eventCard_58")); }();
        return page;
    }

    // The card on screen now (a rebuilt list drops its old cards at the next turn of the loop).
    // Only the deletions run here: running the other events would let the page's own loads,
    // started when it opened, empty the day's list the test filled before it is read.
    QWidget *card(int id) {
        // Without this the old and the new card of one event can both be children of the page, and
        // the lookup could return the outdated one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return f.find<QWidget>(QStringLiteral("eventCard_%1").arg(id));
    }
    // Both lookups are followed without a null check, so the card must be on screen and hold a
    // label of that name; wait for the card first where it may come late.
    QString cardText(int id, const char *name) { return card(id)->findChild<QLabel *>(name)->text(); }
    // Gives null when the card has no such child, which click() reports as a failure; the card
    // itself must exist.
    QWidget *button(int id, const char *name) { return card(id)->findChild<QWidget *>(name); }

private slots:
    void init() {
        f.start();
        auto c = dashboardcontroller();
        // Both days match the fixed clock, so the pages open on 14 March 2025, the day of the
        // fixture's events. selectedDay is the day whose events are loaded; tests that want the
        // two to differ move focusedDay afterwards.
        c->focusedDay = QDateTime(QDate(2025, 3, 14), QTime(10, 30));
        c->selectedDay = c->focusedDay();
    }
    void cleanup() { f.stop(); }

    // Card 58 is drawn only from the day's answer, so once openList() returns both calendar
    // requests have been sent and the recorded order is final.
    void theWidePageLoadsTheMonthThenTheDay() {
        openList();
        // The prefix fits both geteventsummarybymonth and geteventsbydate but not getallevent, so
        // the comparison checks the order and also that neither load was sent twice.
        const QStringList paths = [&] {
            QStringList out;
            // The calendar's own loads (the customer controller it registers makes its own).
            for (const auto &r : f.svc.requests())
                if (r.path.startsWith("/api/getevent"))
                    out << r.path;
            return out;
        }();
        QCOMPARE(paths, (QStringList{"/api/geteventsummarybymonth", "/api/geteventsbydate"}));
        // toString() on a JSON value gives an empty string for anything but text, so this also
        // checks that the date travels as text.
        QCOMPARE(f.svc.requests("/api/geteventsbydate").first().json.value("date").toString(), "2025-03-14");
        QCOMPARE(f.svc.requests("/api/geteventsbydate").first().header("authorization"), QByteArray("Bearer tok-1"));
        QCOMPARE(cardText(57, "customerName"), QStringLiteral("Mehta Family 57"));
        QCOMPARE(cardText(57, "eventName"), QStringLiteral("Wedding Reception"));
        // The service sends 18:30:00 and the card turns it into a 12-hour time with a leading
        // zero; event 58 covers the morning side, 09:05:00 becoming 09:05 AM.
        QCOMPARE(cardText(57, "eventTime"), QStringLiteral("06:30 PM"));
        QCOMPARE(cardText(57, "venue"), QStringLiteral("Shantivan Party Plot, Ahmedabad"));
        // The flags come from dayEvent()'s defaults: menu_confirm 1 reads Yes and event_confirm 0
        // reads No.
        QCOMPARE(cardText(57, "menuFlag"), QStringLiteral("Yes"));
        QCOMPARE(cardText(57, "eventFlag"), QStringLiteral("No"));
        QCOMPARE(cardText(58, "eventTime"), QStringLiteral("09:05 AM"));
        QCOMPARE(f.find<QLabel>("dayTitle")->text(), QStringLiteral("14-03-2025"));
        f.shoot("daylist-en");
    }

    void theNarrowPageKeepsTheSelectedDayAfterItsMonthLoad() {
        // The month answer empties the day's list; the narrow page loads its day again after it.
        auto c = dashboardcontroller();
        // The focused day moves to 1 March while the selected day stays the 14th, so the date in
        // the request tells which of the two the page loads.
        c->focusedDay = QDateTime(QDate(2025, 3, 1), QTime(0, 0));
        // The seeded event 57 has the time 12:00:00 and the service's has 18:30:00. Reading 06:30
        // PM below therefore proves that the card comes from the loaded list and not from this
        // one.
        c->dateEvents.assignAll({dateEvent::fromJson(dayEvent(57, "12:00:00"))});
        Navigator::instance().offAll(new CalendereventList());
        // The wait ends at the first request for the day; the cards need a wait of their own,
        // since the answer arrives later.
        QTRY_COMPARE(f.svc.count("/api/geteventsbydate"), 1);
        QCOMPARE(f.svc.requests().first().path, QStringLiteral("/api/geteventsummarybymonth"));
        QCOMPARE(f.svc.requests("/api/geteventsbydate").first().json.value("date").toString(), "2025-03-14");
        QTRY_VERIFY(f.find<QWidget>("eventCard_58"));
        QCOMPARE(cardText(57, "eventTime"), QStringLiteral("06:30 PM"));
        QCOMPARE(cardText(57, "eventFlag"), QStringLiteral("No"));
    }

    void gujaratiShowsTheThirdNamesAndTexts() {
        openList();
        // The language changes while the page is open, so the cards have to be rebuilt in place.
        // cardText() drops the English ones before it reads.
        Translator::instance().updateLocale("gu", "IN");
        QTRY_VERIFY(f.find<QWidget>("eventCard_57"));
        QCOMPARE(cardText(57, "customerName"), QStringLiteral("મહેતા પરિવાર 57"));
        QCOMPARE(cardText(57, "eventName"), QStringLiteral("લગ્ન સ્વાગત"));
        QCOMPARE(cardText(57, "menuFlag"), QStringLiteral("હા"));
        f.shoot("daylist-gu");
    }

    void theNarrowPageFitsANarrowWindow_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("english") << "en";
        QTest::newRow("gujarati") << "gu";
    }

    void theNarrowPageFitsANarrowWindow() {
        QFETCH(QString, language);
        // The window is narrowed before the page opens, so the list gets its first layout at this
        // width.
        f.root->resize(560, 900);
        Translator::instance().updateLocale(language, language == "en" ? "US" : "IN");
        openList<CalendereventList>();
        auto *list = f.find<RecordListBase>("dayList");
        QVERIFY(list);
        QTRY_VERIFY(list->isNarrow());
        // The null test comes first because the card can be missing while the list is rebuilt for
        // the narrow layout; the wait simply tries again.
        QTRY_VERIFY(card(58) && card(58)->isVisible());
        // The card's left edge is mapped into the list's own coordinates, since the card may sit
        // several widgets deep. It fits when that edge is not negative and edge plus width does
        // not pass the list's width.
        const int left = card(58)->mapTo(list, QPoint()).x();
        QVERIFY2(left >= 0 && left + card(58)->width() <= list->width(), "the card runs out of the list");
        f.shoot("daylist-narrow-" + language);
    }

    // The third name belongs to one language, the one stored under "lancode". With "gu" stored,
    // Gujarati gets the third name, while Marathi, which is neither Hindi nor the stored language,
    // gets the English one.
    void namesFollowTheInterfaceLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("lancode");
        QTest::addColumn<bool>("hindiMissing");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no locale") << ""
                                   << "gu" << false << "Mehta Family 1";
        QTest::newRow("hindi") << "hi"
                               << "gu" << false << "मेहता परिवार 1";
        QTest::newRow("gujarati is the third") << "gu"
                                               << "gu" << false << "મહેતા પરિવાર 1";
        QTest::newRow("marathi is not") << "mr"
                                        << "gu" << false << "Mehta Family 1";
        // A missing Hindi name does not fall back to the English one: nameByLanguage() returns no
        // value and the reader sees N/A.
        QTest::newRow("hindi missing") << "hi"
                                       << "gu" << true << "N/A";
    }

    void namesFollowTheInterfaceLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, lancode);
        QFETCH(bool, hindiMissing);
        QFETCH(QString, expected);
        // The code is stored before the locale changes and before a name is chosen, so both the
        // direct call and the card see it.
        storage().write("lancode", lancode);
        if (!language.isEmpty())
            Translator::instance().updateLocale(language, "IN");
        // Event 1 makes the names end in 1, as in the expected column.
        QJsonObject row = dayEvent(1, "10:00:00");
        if (hindiMissing)
            row.remove("customer_name_hin");
        const dateEvent e = dateEvent::fromJson(row);
        // The same expectation is checked twice, first on the function and then on a card, so a
        // failure tells whether the choice of name or the page's use of it is wrong.
        QCOMPARE(nameByLanguage(e.customer_name_eng, e.customer_name_hin, e.customer_name_oth).value_or("N/A"),
                 expected);
        // The card is read straight after the page opens, with no wait, so it can only come from
        // this list. Waiting here would let the page's month load empty the list and the day load
        // replace event 1 by 57 and 58.
        dashboardcontroller()->dateEvents.assignAll({e});
        Navigator::instance().offAll(new CalendereventList());
        QCOMPARE(cardText(1, "customerName"), expected);
    }

    void anUnreadableTimeShowsAsItCame_data() {
        QTest::addColumn<QJsonValue>("time");
        QTest::addColumn<QString>("shown");
        QTest::newRow("evening") << QJsonValue("18:30:00") << "06:30 PM";
        QTest::newRow("midnight") << QJsonValue("00:00:00") << "12:00 AM";
        QTest::newRow("words") << QJsonValue("after lunch") << "after lunch";
        // This one has the shape of a time but no valid hour or minute, so matching the pattern
        // alone is not enough to format it.
        QTest::newRow("out of range") << QJsonValue("25:61:00") << "25:61:00";
        QTest::newRow("empty") << QJsonValue("") << "";
        // An undefined value stands for a key that is not in the answer at all, which differs from
        // a key with an empty text.
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << "";
    }

    void anUnreadableTimeShowsAsItCame() {
        QFETCH(QJsonValue, time);
        QFETCH(QString, shown);
        // The placeholder time "x" does not survive: the branches below either remove the key or
        // overwrite it.
        QJsonObject bad = dayEvent(90, "x");
        if (time.isUndefined())
            bad.remove("event_time");
        else
            bad["event_time"] = time;
        // Event 58 follows the bad one for two reasons: openList() waits for its card, and it
        // shows that one odd time does not stop the rows after it.
        f.svc.on("/api/geteventsbydate", FakeService::json(200, okList({bad, dayEvent(58, "09:05:00")})));
        openList();
        QCOMPARE(cardText(90, "eventTime"), shown);
        QCOMPARE(cardText(58, "eventTime"), QStringLiteral("09:05 AM"));  // the rest of the list stays
    }

    void viewOpensTheMenuOnlyAfterItLoaded() {
        // One menu row is enough to tell a filled menu list from an empty one after the click.
        f.svc.on(
            "/api/getmenulist",
            FakeService::json(200, QJsonObject{{"status", true}, {"menulist", QJsonArray{QJsonObject{{"catid", 4}}}}}));
        f.svc.on("/api/getItemsbymenulist",
                 FakeService::json(200, QJsonObject{{"status", true}, {"category", QJsonArray{}}}));
        openList();
        click(button(57, "viewButton"));
        // The route changes only once the menu has been answered, so the test waits for the names
        // of both screens before it looks at the editor.
        QTRY_COMPARE(Navigator::instance().routeNames(), (QStringList{"LsCalendereventList", "EventMenu"}));
        auto *menu = dynamic_cast<EventMenu *>(Navigator::instance().topScreen());
        QVERIFY(menu);
        QCOMPARE(menu->eventId, QStringLiteral("57"));
        // dayEvent() derives the customer from the event, 500 + 57 = 557, so a mix-up of the two
        // ids would show here.
        QCOMPARE(menu->customerId, QStringLiteral("557"));
        QCOMPARE(menu->eventNameHin, QStringLiteral("विवाह स्वागत"));
        QCOMPARE(menu->customerNameOth, QStringLiteral("મહેતા પરિવાર 57"));
        QCOMPARE(customerController()->menulist.size(), 1);
        const auto menuRequest = f.svc.requests("/api/getmenulist").last();
        QCOMPARE(menuRequest.form.value("eventid"), QStringLiteral("57"));
        QCOMPARE(menuRequest.header("content-type"), QByteArray("application/x-www-form-urlencoded"));
        QTRY_COMPARE(f.svc.count("/api/getItemsbymenulist"), 1);
        QCOMPARE(f.svc.requests("/api/getItemsbymenulist").first().form.value("eventid"), QStringLiteral("57"));

        // The next event's menu fails: its editor does not open on the menu of event 57.
        Navigator::instance().back();
        f.svc.on("/api/getmenulist", FakeService::json(200, QJsonObject{{"status", false}}));
        // The spy is attached after the first half of the test and before the click, so the count
        // of 1 is this failure's notice alone.
        QSignalSpy notices(NoticeArea::current(), &NoticeArea::noticeShown);
        click(button(58, "viewButton"));
        QTRY_COMPARE(notices.count(), 1);
        QCOMPARE(notices.first().first().toString(), QStringLiteral("Please try again"));
        QCOMPARE(Navigator::instance().routeNames(), QStringList{"LsCalendereventList"});
        // The failed load leaves no rows, yet the controller already names event 58 as the owner
        // of the list. Both matter: rows of event 57 kept under either id would show one
        // customer's menu to another.
        QVERIFY(customerController()->menulist.isEmpty());
        QCOMPARE(customerController()->menulistEventId(), QStringLiteral("58"));
    }

    // No wait stands between a click and the check of the top screen: on the wide page Edit, List
    // and a tap on the card open their screens at once, without a load in between, unlike View.
    void wideEditAndListOpenTheCustomersEvents() {
        openList();
        click(button(57, "editButton"));
        auto *page = dynamic_cast<custoLsEvent *>(Navigator::instance().topScreen());
        QVERIFY(page);
        QCOMPARE(page->customerId, QStringLiteral("557"));
        QCOMPARE(page->eventId, QStringLiteral("57"));
        QCOMPARE(page->nameHin, QStringLiteral("मेहता परिवार 57"));
        Navigator::instance().back();
        click(button(58, "listButton"));
        page = dynamic_cast<custoLsEvent *>(Navigator::instance().topScreen());
        QVERIFY(page);
        QCOMPARE(page->eventId, QStringLiteral("58"));
        Navigator::instance().back();
        // A tap on the card outside its buttons lists the customer's events.
        QWidget *c = card(57);
        // click() would hit the centre of the card; this point lies half way across but near the
        // top edge, kShadowRoom plus 4 pixels down.
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(c->width() / 2, 4 + RoundedCard::kShadowRoom));
        auto *list = dynamic_cast<EventList *>(Navigator::instance().topScreen());
        QVERIFY(list);
        QCOMPARE(list->customerId, QStringLiteral("557"));
        QCOMPARE(list->nameEng, QStringLiteral("Mehta Family 57"));
    }

    // On the narrow page Edit goes to the event's form instead of the customer's events, and the
    // form needs its data first, so the screen is awaited here.
    void narrowEditOpensTheFormOnlyAfterTheEventLoaded() {
        f.svc.on(
            "/api/getsingleeventlist",
            FakeService::json(
                200,
                QJsonObject{
                    {"eventlist",
                     QJsonArray{QJsonObject{
                         {"id", 57}, {"event", 3}, {"venue", "Hall A"}, {"rate", 450}, {"event_time", "18:30:00"}}}}}));
        // The single event names its type by the number 3 only; this list turns it into "Wedding",
        // the name checked further down, which differs from the card's "Wedding Reception".
        f.svc.on("/api/getallevent",
                 FakeService::json(
                     200, QJsonObject{{"event", QJsonArray{QJsonObject{{"id", 3}, {"name_eng", "Wedding"}}}}}));
        openList<CalendereventList>();
        click(button(57, "editButton"));
        QTRY_VERIFY(dynamic_cast<EventForm *>(Navigator::instance().topScreen()));
        auto *form = dynamic_cast<EventForm *>(Navigator::instance().topScreen());
        QCOMPARE(form->eventId, QStringLiteral("57"));
        QCOMPARE(form->customerNameEng, QStringLiteral("Mehta Family 57"));
        QCOMPARE(form->isAdd, false);
        auto customers = customerController();
        QCOMPARE(customers->venue(), QStringLiteral("Hall A"));
        // The service sends the number 450 and the form holds it as text.
        QCOMPARE(customers->rate(), QStringLiteral("450"));
        QCOMPARE(customers->eventName(), QStringLiteral("Wedding"));
        QCOMPARE(f.svc.requests("/api/getsingleeventlist").first().json.value("eventlistid").toString(), "57");
        // The ids are compared as text, which a JSON number would not pass; 7 is the signed-in
        // user's id.
        QCOMPARE(f.svc.requests("/api/getsingleeventlist").first().json.value("currentuserid").toString(), "7");

        // Event 58 fails to load: no form opens, and the form no longer holds event 57.
        Navigator::instance().back();
        f.svc.on("/api/getsingleeventlist", FakeService::json(404, QJsonObject{}));
        QSignalSpy notices(NoticeArea::current(), &NoticeArea::noticeShown);
        click(button(58, "editButton"));
        QTRY_COMPARE(notices.count(), 1);
        QCOMPARE(notices.first().first().toString(), QStringLiteral("Please try again"));
        QCOMPARE(Navigator::instance().routeNames(), QStringList{"CalendereventList"});
        // As with the menu, the form is emptied and already belongs to event 58 although its load
        // failed, so nothing typed or shown for 57 can be taken for 58.
        QCOMPARE(customers->venue(), QString());
        QCOMPARE(customers->eventFormId(), QStringLiteral("58"));

        // List on the narrow page lists the customer's events.
        click(button(58, "listButton"));
        QVERIFY(dynamic_cast<EventList *>(Navigator::instance().topScreen()));
    }

    void refreshReloadsTheSelectedDay() {
        auto *page = openList();
        // The calendar moves on to April without a day being chosen. The second month request
        // shows that it moved, and the refresh must still ask for 14 March, the selected day.
        click(page->calendar()->nextButton());
        QTRY_COMPARE(f.svc.count("/api/geteventsummarybymonth"), 2);
        const int before = f.svc.count("/api/geteventsbydate");
        click(f.find<QWidget>("refreshButton"));
        QTRY_COMPARE(f.svc.count("/api/geteventsbydate"), before + 1);
        QCOMPARE(f.svc.requests("/api/geteventsbydate").last().json.value("date").toString(), "2025-03-14");
        // The click's own load has to finish first, or the busy overlay would swallow the F5.
        QVERIFY(waitForLoads());
        // Qt delivers a shortcut only in an active window, so the window is activated before the
        // key is sent.
        page->activateWindow();
        QTest::keyClick(f.root.get(), Qt::Key_F5);
        QTRY_COMPARE(f.svc.count("/api/geteventsbydate"), before + 2);
    }

    void f5StillRefreshesAfterLanguageSwitches() {
        auto *page = openList();
        // The page is rebuilt for each language and the test ends back in English, so a shortcut
        // lost or added by a rebuild shows up in one of the three rounds.
        for (const char *language : {"gu", "hi", "en"}) {
            Translator::instance().updateLocale(language, "IN");
            QTRY_VERIFY(f.visible<QWidget>("eventCard_57"));
            // Counted afresh in each round, once the cards are back, so that the difference of one
            // belongs to this round's key press.
            const int before = f.svc.count("/api/geteventsbydate");
            QVERIFY(waitForLoads());
            page->activateWindow();
            QTest::keyClick(f.root.get(), Qt::Key_F5);
            QTRY_COMPARE(f.svc.count("/api/geteventsbydate"), before + 1);
            int f5Shortcuts = 0;
            for (QShortcut *s : page->findChildren<QShortcut *>())
                f5Shortcuts += s->key() == QKeySequence(Qt::Key_F5);
            // Two shortcuts on the same key in one window are ambiguous to Qt, which then
            // activates neither in the normal way; a rebuild must therefore replace the old one
            // and not add to it.
            QCOMPARE(f5Shortcuts, 1);
        }
    }

    void aTappedDayLoadsThatDay() {
        auto *page = openList();
        MonthCalendar *cal = page->calendar();
        // The empty day is set only after openList(), which needs event 58 from the first answer.
        f.svc.on("/api/geteventsbydate", FakeService::json(200, okList({})));
        QTest::mouseClick(cal, Qt::LeftButton, {}, cal->dayRect(QDate(2025, 3, 20)).center());
        auto c = dashboardcontroller();
        // The controller takes the tapped day at once, before the request goes out, so no wait is
        // needed here but one is needed for the date sent.
        QCOMPARE(c->listDay().date(), QDate(2025, 3, 20));
        QCOMPARE(c->selectedDay().date(), QDate(2025, 3, 20));
        // Gives the date of the latest request for a day. It is a function so that QTRY_COMPARE
        // can ask again until the tap's request arrives.
        const auto lastDate = [this] {
            const auto sent = f.svc.requests("/api/geteventsbydate");
            return sent.isEmpty() ? QString() : sent.last().json.value("date").toString();
        };
        QTRY_COMPARE(lastDate(), QStringLiteral("2025-03-20"));
        // A null name makes findChild go by type alone.
        QTRY_VERIFY(f.find<GlobalNodata>(QString()));  // the day has no events
        QCOMPARE(f.find<QLabel>("dayTitle")->text(), QStringLiteral("20-03-2025"));
        // A tap on a day stays on the page; only the card around the calendar leads to the narrow
        // page.
        QCOMPARE(Navigator::instance().routeNames(), QStringList{"LsCalendereventList"});
    }

    void aDayOfTheNextMonthKeepsItsEvents() {
        auto *page = openList();
        auto c = dashboardcontroller();
        // The month of the tapped day answers after the day itself.
        f.svc.on("/api/geteventsummarybymonth",
                 FakeService::json(200, okList({monthDay("2025-04-02", "1", "1")}), 150));
        f.svc.on("/api/geteventsbydate", FakeService::json(200, okList({dayEvent(61, "12:00:00")})));
        MonthCalendar *cal = page->calendar();
        // 2 April 2025 is a Wednesday in the week of Monday 31 March, so the March grid still has
        // a cell for it to click. The tap turns the page to April and chooses the day in one step.
        QTest::mouseClick(cal, Qt::LeftButton, {}, cal->dayRect(QDate(2025, 4, 2)).center());
        QCOMPARE(cal->title(), QStringLiteral("April 2025"));
        // March's answer covers two days and April's a single one, so a size of 1 means the
        // delayed month answer has arrived. Only then is it meaningful that the day's events are
        // still there.
        QTRY_COMPARE(c->monthEvents.size(), 1);
        QTRY_VERIFY(!loader().isLoading());
        QCOMPARE(f.svc.requests("/api/geteventsbydate").last().json.value("date").toString(), "2025-04-02");
        QCOMPARE(c->dateEvents.size(), 1);
        QVERIFY(card(61));
        QVERIFY(!f.find<GlobalNodata>(QString()));
        QCOMPARE(f.find<QLabel>("dayTitle")->text(), QStringLiteral("02-04-2025"));
    }

    void offLineShowsTheNoticeWhateverTheDayHolds() {
        openList();
        // The page follows the connection flag directly, so the notice is looked up without a
        // wait.
        Registry::find<NetworkStatusController>()->isConnected = false;
        QVERIFY(f.find<InternetLost>(QString()));
        QVERIFY(!card(57));
        Registry::find<NetworkStatusController>()->isConnected = true;
        // No answer can arrive between the two lines, so the card comes back from the events the
        // controller kept while the notice was up.
        QVERIFY(card(57));
    }

    void theCalendarCardOpensTheNarrowPageOnce() {
        openList();
        QWidget *calendarCard = f.find<QWidget>("calendarCard");
        // The tap lands near the top of the card, 14 pixels down, because its centre would hit the
        // calendar's days.
        QTest::mouseClick(calendarCard, Qt::LeftButton, {}, QPoint(calendarCard->width() / 2, 14));
        QCOMPARE(Navigator::instance().routeNames(), (QStringList{"LsCalendereventList", "CalendereventList"}));
        // The lookup is repeated because find() searches the screen on top, which is now the
        // narrow page with a calendar card of its own.
        calendarCard = f.find<QWidget>("calendarCard");
        QTest::mouseClick(calendarCard, Qt::LeftButton, {}, QPoint(calendarCard->width() / 2, 14));
        QCOMPARE(Navigator::instance().routeNames(), (QStringList{"LsCalendereventList", "CalendereventList"}));
    }

    void theViewButtonSpinsWhileAnEventIsSubmitted() {
        openList();
        customerController()->isSubmitting = true;
        // The button is looked up again after each change of the flag, since it may have been
        // rebuilt; the lookup also clears widgets waiting for deletion, so an old spinner cannot
        // be found.
        QVERIFY(button(57, "viewButton")->findChild<QWidget *>("viewSpinner"));
        customerController()->isSubmitting = false;
        QVERIFY(!button(57, "viewButton")->findChild<QWidget *>("viewSpinner"));
    }
};

ZESTIVA_TEST_MAIN(TestCalendarList)
#include "tst_calendar_list.moc"
