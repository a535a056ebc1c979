// The events pages of one customer driven through their widgets against the fake service:
// the card's lines and buttons by role, its switches, the narrow fold, a delete whose answer
// comes while the list reloads, the event form's role matrix, the wide pane's starting mode
// and the managers of a loaded event.

#include "support/captures.h"
#include "controllers/customer/customer_controller.h"
#include "controllers/masters/event_controller.h"
#include "drawer/drawer_fixture.h"
#include "platform/global_loader.h"
#include "views/pages/Customer/CustoEvent/custo_ls_event.h"
#include "views/pages/Customer/CustoEvent/event_card.h"
#include "views/pages/Customer/CustoEvent/event_form.h"
#include "views/pages/Customer/CustoEvent/event_form_fields.h"
#include "views/pages/Customer/CustoEvent/event_list.h"
#include "views/themes/app_bar.h"
#include "views/widget/on_off_switch.h"
#include "views/widget/global_text_field.h"
#include "views/widget/global_type_ahead.h"
#include "views/widget/card_column.h"
#include "views/widget/record_list_view.h"
#include "support/shots.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// One event as the list answer gives it, complete enough for a card to fill its lines.
// `menuConfirm` is a QJsonValue so that a test can pass a number or another type; event_confirm is
// the text "1" in every row.
QJsonObject eventRow(int id, const QJsonValue &menuConfirm = 0) {
    return QJsonObject{{"id", id},
                       {"customerid", 1},
                       {"event_date", "2026-01-05"},
                       {"event_time", "13:05:00"},
                       {"venue", "Shantivan Party Plot"},
                       {"etype_eng", "Wedding"},
                       {"etype_hin", "विवाह"},
                       {"etype_oth", "લગ્ન"},
                       {"booked_dish", 300},
                       {"rate", 450},
                       {"menu_confirm", menuConfirm},
                       {"event_confirm", "1"}};
}

QJsonObject events(const QJsonArray &rows) { return QJsonObject{{"status", true}, {"eventlist", rows}}; }

// The answer for one loaded event. Its event type 3 matches the type that init() puts into the
// getallevent answer, which is how the form finds the name "Wedding". The note holds the id, "Note
// of 12" for event 12, so a test can see which event filled the form.
QJsonObject single(int id, const QJsonArray &managers) {
    QJsonObject e = eventRow(id);
    e.insert("event", 3);
    e.insert("customer_note", QStringLiteral("Note of %1").arg(id));
    return QJsonObject{{"status", true}, {"eventlist", QJsonArray{e}}, {"current_manager", managers}};
}

// `manid` is the number the form's checkbox is named by, as in manager_502, and the one sent back
// on saving; `id` is a separate number that stays 0 unless given. evtid is 11 in every row, even
// when the row goes into the answer for another event.
QJsonObject manager(int manid, const QString &name, int checked, int id = 0) {
    return QJsonObject{{"id", id},       {"cusid", 1},   {"evtid", 11},
                       {"manid", manid}, {"name", name}, {"ischecked", checked}};
}

}  // namespace

// A test registers the answers it needs, opens the wide page (list and form side by side) or the
// narrow one, and then clicks and types into real widgets found by object name. What it checks is
// spread over three places: the widgets, the shared customer controller and the requests the fake
// service recorded. Answers arrive through the event loop, so whatever depends on one is awaited
// with a QTRY macro. Registering a path again replaces its answer for later requests, and the
// tests use this to change the list or the event halfway.
class TestCustomerEventPages : public QObject {
    Q_OBJECT

    ScreenFixture f;
    // Lives from init() to cleanup(), so notices() returns what was shown during the current test
    // or data row.
    std::unique_ptr<NoticeCapture> m_notices;

    // The texts of the notices in the order they were shown. The first half of each captured pair
    // is dropped, so a test that compares the whole list checks the wording, the number and the
    // order.
    QStringList notices() const {
        QStringList out;
        for (const auto &shown : m_notices->shown())
            out << shown.second;
        return out;
    }
    // A widget of the screen on top (dialogs aside).
    template <typename W = QWidget>
    W *screen(const QString &name) const {
        // There may be no screen on top; the null result then lets a QTRY macro keep waiting
        // instead of crashing.
        QWidget *top = Navigator::instance().topScreen();
        return top ? top->findChild<W *>(name) : nullptr;
    }
    // Runs the pending events and looks the card up afresh at each call, returning null when the
    // top screen has no card for this id. Reloading or folding can replace a card's widgets, so
    // the tests call this again after such a step rather than keep an old pointer.
    QWidget *card(int id) {
        drainEvents();
        QWidget *screen = Navigator::instance().topScreen();
        return screen ? screen->findChild<QWidget *>(QStringLiteral("eventCard_%1").arg(id)) : nullptr;
    }
    // The result follows the order of the names below, not the order on the card, so an expected
    // list must be written in the same order. A button counts when it exists in the card, whether
    // or not it can be seen.
    QStringList buttonsOf(QWidget *c) {
        QStringList out;
        for (const char *name : {"messageButton", "editButton", "pdfButton", "expanseButton", "labourButton",
                                 "cookButton", "menuCardButton", "historyButton", "calcButton", "tableCardButton",
                                 "deleteButton", "deleteEventIcon", "foldArrow"})
            if (c->findChild<QWidget *>(name))
                out << name;
        return out;
    }
    // Opens the two-pane page; with an event id its form edits that event, without one it adds.
    // Returns once card 12 is there, so any list answer a test registers beforehand must contain
    // event 12.
    custoLsEvent *openWide(const QString &eventId = QString()) {
        auto *p = new custoLsEvent("1", eventId, "Mehta Family", "मेहता परिवार", "મહેતા પરિવાર");
        Navigator::instance().offAll(p);
        // On a timeout QTRY_VERIFY leaves with a bare return, which does not compile in a function
        // that returns a pointer. The lambda gives it a void function to leave; the failure is
        // recorded and the page is still returned.
        [&] { QTRY_VERIFY(card(12)); }();
        return p;
    }
    // The one-column page. The test chooses the layout by choosing the page class, not by the
    // width of the window.
    EventList *openNarrow() {
        auto *p = new EventList("1", "Mehta Family", "मेहता परिवार", "મહેતા પરિવાર");
        Navigator::instance().offAll(p);
        [&] { QTRY_VERIFY(card(12)); }();
        return p;
    }

private slots:
    void init() {
        f.start();
        m_notices = std::make_unique<NoticeCapture>();
        // Event 11 starts with its menu confirmed, 12 and 13 without. Several tests switch event
        // 12 on and rely on its starting off.
        f.svc.on("/api/getalleventlist", FakeService::json(200, events({eventRow(11, 1), eventRow(12), eventRow(13)})));
        f.svc.on("/api/getallevent",
                 FakeService::json(200, QJsonObject{{"event", QJsonArray{QJsonObject{{"id", 3},
                                                                                     {"name_eng", "Wedding"},
                                                                                     {"name_hin", "विवाह"},
                                                                                     {"name_oth", "લગ્ન"}}}}}));
        // Drops the controller an earlier test may have left, so that its event list, form fields
        // and edit mode do not reach this one.
        Registry::remove<CustomerController>();
    }
    // Runs after a failed test too. Tests that change the language may stop before they can set it
    // back, so the locale is cleared here.
    void cleanup() {
        Translator::instance().clearLocale();
        m_notices.reset();
        f.stop();
    }

    // The date line is taken from the date field alone: "2026-01-05 18:00:00" with the time
    // "09:30:00" gives 05-01-2026 09:30 AM, not 06:00 PM. The last row has the right shape but
    // impossible values, February 31 and hour 25, and must read N/A like text that is no date at
    // all.
    void cardValues_data() {
        QTest::addColumn<QJsonValue>("date");
        QTest::addColumn<QJsonValue>("time");
        QTest::addColumn<QString>("shown");
        QTest::newRow("date and time") << QJsonValue("2026-01-05") << QJsonValue("13:05:00") << "05-01-2026 01:05 PM";
        QTest::newRow("date-time text") << QJsonValue("2026-01-05 18:00:00") << QJsonValue("09:30:00")
                                        << "05-01-2026 09:30 AM";
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << QJsonValue(QJsonValue::Null) << "N/A N/A";
        QTest::newRow("malformed") << QJsonValue("5th of Jan") << QJsonValue("evening") << "N/A N/A";
        QTest::newRow("not a day") << QJsonValue("2026-02-31") << QJsonValue("25:00:00") << "N/A N/A";
    }
    void cardValues() {
        QFETCH(QJsonValue, date);
        QFETCH(QJsonValue, time);
        QFETCH(QString, shown);
        QCOMPARE(eventCardDate(date) + " " + eventCardTime(time), shown);
    }

    // The date is a number, the time and the confirmation are words, and the venue is absent. The
    // texts must fall back to N/A and the switch to off, without losing the card. The id stays 12
    // because openWide() waits for that card.
    void aMalformedRecordStillDraws() {
        QJsonObject bad{{"id", 12}, {"event_date", 20260105}, {"event_time", "x"}, {"menu_confirm", "yes"}};
        f.svc.on("/api/getalleventlist", FakeService::json(200, events({bad})));
        openWide();
        QCOMPARE(card(12)->findChild<QLabel *>("eventDateTime")->text(), QStringLiteral("Date : N/A  |  Time : N/A"));
        QCOMPARE(card(12)->findChild<QLabel *>("eventVenue")->text(), QStringLiteral("Venue : N/A"));
        QVERIFY(!card(12)->findChild<OnOffSwitch *>("menuConfirmSwitch")->isOn());
    }

    // The lists are in the order of buttonsOf(). A folded narrow card for the admin shows three
    // buttons and the arrow; staff have three buttons in both layouts and no arrow, since nothing
    // is folded away for them. An unknown role gets no buttons.
    void cardButtonsByRole_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("admin wide") << "admin" << true
                                    << QStringList{"messageButton",   "editButton",    "pdfButton",
                                                   "expanseButton",   "labourButton",  "cookButton",
                                                   "menuCardButton",  "historyButton", "calcButton",
                                                   "tableCardButton", "deleteButton",  "deleteEventIcon"};
        QTest::newRow("admin narrow, folded")
            << "admin" << false << QStringList{"messageButton", "editButton", "pdfButton", "foldArrow"};
        QTest::newRow("manager wide") << "manager" << true
                                      << QStringList{"messageButton",  "editButton",     "pdfButton",
                                                     "expanseButton",  "labourButton",   "cookButton",
                                                     "menuCardButton", "tableCardButton"};
        QTest::newRow("staff narrow") << "staff" << false << QStringList{"messageButton", "pdfButton", "expanseButton"};
        QTest::newRow("staff wide") << "staff" << true << QStringList{"messageButton", "pdfButton", "expanseButton"};
        QTest::newRow("other role") << "cashier" << true << QStringList{};
    }
    void cardButtonsByRole() {
        QFETCH(QString, role);
        QFETCH(bool, wide);
        QFETCH(QStringList, buttons);
        // The role is stored before the page is built, so the buttons are made for it from the
        // start.
        storage().write("role", role);
        if (wide)
            openWide();
        else
            openNarrow();
        QCOMPARE(buttonsOf(card(12)), buttons);
        // The switch is present for every role, even one without buttons. What a click on it does
        // for the different roles is checked in switches().
        QVERIFY(card(12)->findChild<OnOffSwitch *>("menuConfirmSwitch"));
        const bool adds = role == "admin" || role == "manager";
        QCOMPARE(bool(screen<QWidget>("addEventButton")), adds);
        // SUBMIT belongs to the side form, so the narrow page has none for any role, and the wide
        // page has it for the roles that may add.
        QCOMPARE(bool(screen<QWidget>("submitButton")), wide && adds);
    }

    // Unfolding card 12 must leave card 11 folded, so the fold state has to be kept for each card
    // and not for the whole list. A second click folds the card again.
    void narrowFoldIsPerCard() {
        openNarrow();
        QVERIFY(!card(12)->findChild<QWidget *>("historyButton"));
        click(card(12)->findChild<QWidget *>("foldArrow"));
        // The card is fetched again on every try, because the click can replace it; the first half
        // of the condition covers the moment when it is not there.
        QTRY_VERIFY(card(12) && card(12)->findChild<QWidget *>("historyButton"));
        QVERIFY(!card(11)->findChild<QWidget *>("historyButton"));
        click(card(12)->findChild<QWidget *>("foldArrow"));
        QTRY_VERIFY(card(12) && !card(12)->findChild<QWidget *>("historyButton"));
    }

    // A tap on a card opens the menu editor of the page's layout: the side-by-side panes with
    // "ADD ITEM" in the title bar from the wide page, the tabs from the narrow one. The editor
    // has the event names loaded for the user.
    void cardTapOpensTheEditorOfItsLayout_data() {
        QTest::addColumn<bool>("wide");
        QTest::addColumn<QString>("editor");
        QTest::newRow("wide page") << true << "LsEventMenu";
        QTest::newRow("narrow page") << false << "EventMenu";
    }
    void cardTapOpensTheEditorOfItsLayout() {
        QFETCH(bool, wide);
        QFETCH(QString, editor);
        f.svc.on("/api/getmenulist", FakeService::json(200, QJsonObject{{"status", true}, {"menulist", QJsonArray{}}}));
        f.svc.on("/api/getItemsbymenulist",
                 FakeService::json(200, QJsonObject{{"status", true}, {"data", QJsonArray{}}}));
        if (wide)
            openWide();
        else
            openNarrow();
        // With the controller gone, the editor has to register one and load the names itself. The
        // count is taken after the page is up, so the one extra request expected below comes from
        // the tap.
        Registry::remove<EventController>();
        const int loads = f.svc.count("/api/getallevent");
        QWidget *c = card(12);
        // The click lands in the middle of the card's width, 4 pixels below its top edge, so that
        // it hits the card itself and not one of its buttons.
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(c->width() / 2, 4));
        QTRY_COMPARE(Navigator::instance().topScreen()->objectName(), editor);
        QWidget *top = Navigator::instance().topScreen();
        QCOMPARE(top->findChild<QWidget *>("addItemButton") != nullptr, wide);
        QVERIFY(Registry::isRegistered<EventController>());
        QTRY_COMPARE(f.svc.count("/api/getallevent"), loads + 1);
        const RecordedRequest sent = f.svc.requests("/api/getallevent").last();
        QVERIFY(sent.header("Content-Type").startsWith("application/x-www-form-urlencoded"));
        QCOMPARE(sent.form.value("user_id"), QString("7"));
    }

    void switches_data() {
        QTest::addColumn<QString>("role");
        QTest::newRow("admin sends") << "admin";
        QTest::newRow("manager sends nothing") << "manager";
        QTest::newRow("staff sends nothing") << "staff";
    }
    void switches() {
        QFETCH(QString, role);
        storage().write("role", role);
        // The change is answered once the list has reloaded in another order (see below).
        CannedAnswer confirmed = FakeService::json(200, QJsonObject{{"status", true}});
        // Holds the answer back until the first row of the list is event 13. The list starts with
        // event 11, so the answer cannot leave before the reload below has replaced the rows. The
        // emptiness check guards at(0) while no rows are loaded.
        confirmed.sendWhen = [] {
            const auto &rows = customerController()->customerEvents;
            return !rows.isEmpty() && rows.at(0).value("id").toInt() == 13;
        };
        f.svc.on("/api/menuconfirmstatus", confirmed);
        auto *p = openWide();
        auto *sw = card(12)->findChild<OnOffSwitch *>("menuConfirmSwitch");
        QVERIFY(!sw->isOn());
        click(sw);
        // Managers and staff see the switch, but a click on it must neither send a request nor
        // move it.
        if (role != "admin") {
            // A short wait for the request that would show the fault.
            QVERIFY(!QTest::qWaitFor([this] { return f.svc.count("/api/menuconfirmstatus") > 0; }, 50));
            QVERIFY(!card(12)->findChild<OnOffSwitch *>("menuConfirmSwitch")->isOn());
            return;
        }
        // The change must be on its way before the list is reloaded. Were the reload finished
        // first, the held answer would be let go at once and the two would not overlap.
        QTRY_COMPARE(f.svc.count("/api/menuconfirmstatus"), 1);
        // The list reloads in another order while the change is out: the answer finds event 12
        // by its id.
        f.svc.on("/api/getalleventlist", FakeService::json(200, events({eventRow(13), eventRow(12), eventRow(11, 1)})));
        p->list()->refresh();
        QTRY_COMPARE(customerController()->customerEvents.at(0).value("id").toInt(), 13);
        // QJsonValue::toString() gives an empty string for a number, so this comparison also
        // requires the body to carry the value as the text "1".
        QCOMPARE(f.svc.requests("/api/menuconfirmstatus").first().json.value("menu_confirm").toString(), "1");
        QCOMPARE(f.svc.requests("/api/menuconfirmstatus").first().json.value("eventid").toString(), "12");
        QTRY_VERIFY(card(12)->findChild<OnOffSwitch *>("menuConfirmSwitch")->isOn());
        QCOMPARE(card(12)->findChild<QLabel *>("menuConfirmText")->text(), QStringLiteral("Menu : Yes"));
        // The neighbour must stay as it was: the answer changes one event and not whichever card
        // happens to be near it.
        QVERIFY(!card(13)->findChild<OnOffSwitch *>("menuConfirmSwitch")->isOn());
        QCOMPARE(customerController()->customerEvents.at(1).value("menu_confirm").toString(), "1");
    }

    // The side form holds event 12; its card's switches change the event beside it. The form
    // shows and sends the new value, not the one it loaded, and keeps what the user typed in it.
    void aCardSwitchReachesTheOpenForm() {
        f.svc.on("/api/getsingleeventlist", FakeService::json(200, single(12, {})));
        f.svc.on("/api/menuconfirmstatus", FakeService::json(200, QJsonObject{{"status", true}}));
        f.svc.on("/api/updateeventlist", FakeService::json(200, QJsonObject{{"status", true}}));
        auto ctrl = customerController();
        openWide("12");
        // Until the load has answered, the form does not hold event 12 and a card's switch would
        // have nothing to reach there.
        QTRY_COMPARE(ctrl->loadedEventId(), QStringLiteral("12"));
        auto *formMenu = screen<OnOffSwitch>("formMenuConfirm");
        QVERIFY(formMenu && !formMenu->isOn());
        QCOMPARE(screen<QLabel>("formMenuConfirmText")->text(), QStringLiteral("Menu Confirm : No"));
        // Stands for an edit not yet saved. The event was loaded with the venue "Shantivan Party
        // Plot", so a form that reloads itself to pick up the switch would lose this text.
        ctrl->venue = QStringLiteral("Typed Hall");

        click(card(12)->findChild<OnOffSwitch *>("menuConfirmSwitch"));
        QTRY_COMPARE(f.svc.count("/api/menuconfirmstatus"), 1);
        QTRY_VERIFY(card(12)->findChild<OnOffSwitch *>("menuConfirmSwitch")->isOn());
        // The switch is looked up by name again instead of through formMenu, so the check does not
        // rely on the form keeping the same widget.
        QTRY_VERIFY(screen<OnOffSwitch>("formMenuConfirm")->isOn());
        QCOMPARE(screen<QLabel>("formMenuConfirmText")->text(), QStringLiteral("Menu Confirm : Yes"));
        QWidget *formSwitch = screen<OnOffSwitch>("formMenuConfirm");
        // Climbs from the switch to the nearest scroll area and scrolls it there, so that the
        // saved picture shows the changed switch.
        for (QWidget *w = formSwitch->parentWidget(); w; w = w->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(w)) {
                area->ensureWidgetVisible(formSwitch);
                break;
            }
        shots::save(Navigator::instance().topScreen(), "event-form-follows-card-switch");

        click(screen<QWidget>("submitButton"));
        QTRY_COMPARE(f.svc.count("/api/updateeventlist"), 1);
        const QJsonObject sent = f.svc.requests("/api/updateeventlist").first().json;
        // Both values differ from the loaded ones: the confirmation was 0 before the card's
        // switch, and the venue was typed. One request has to carry the two together.
        QCOMPARE(sent.value("menu_confirm").toString(), "1");
        QCOMPARE(sent.value("venue").toString(), "Typed Hall");
    }

    void deleteFindsTheEventByIdDuringAReload() {
        auto *p = openWide();
        // The delay of 300 leaves time for the list to be replaced below before the deletion is
        // answered.
        f.svc.on("/api/deleteeventlist", FakeService::json(200, QJsonObject{{"status", true}}, 300));
        click(card(12)->findChild<QWidget *>("deleteButton"));
        QTRY_VERIFY(Navigator::instance().topDialog());
        click(Navigator::instance().topDialog()->findChild<QWidget *>("confirmYes"));
        // The dialog closes on the click itself and does not wait for the service.
        QCOMPARE(Navigator::instance().dialogCount(), 0);
        // The reloaded list still contains event 12, as the service would send it before the
        // deletion is done. Its card can therefore go only when the deletion's answer removes it
        // from the new rows, leaving 13 and 11.
        f.svc.on("/api/getalleventlist", FakeService::json(200, events({eventRow(13), eventRow(12), eventRow(11)})));
        p->list()->refresh();
        QTRY_COMPARE(customerController()->customerEvents.at(0).value("id").toInt(), 13);
        QTRY_COMPARE(notices(), QStringList{"Deleted Successfully"});
        drainEvents();
        QVERIFY(!card(12));
        QVERIFY(card(11) && card(13));
        QCOMPARE(customerController()->customerEvents.size(), 2);
    }

    // The event the side form holds is deleted from its card: the form turns to adding (a SUBMIT
    // adds, never updates the event that is gone).
    void aDeletedEventTurnsTheFormToAdding() {
        // The event must be loaded into the form before its card is deleted; the title "Update
        // Event" checked below shows that the form is in edit mode first.
        f.svc.on("/api/getsingleeventlist", FakeService::json(200, single(12, {})));
        f.svc.on("/api/deleteeventlist", FakeService::json(200, QJsonObject{{"status", true}}));
        auto ctrl = customerController();
        openWide("12");
        QTRY_COMPARE(ctrl->loadedEventId(), QStringLiteral("12"));
        QCOMPARE(screen<QLabel>("formTitle")->text(), QStringLiteral("Update Event"));
        click(card(12)->findChild<QWidget *>("deleteButton"));
        QTRY_VERIFY(Navigator::instance().topDialog());
        click(Navigator::instance().topDialog()->findChild<QWidget *>("confirmYes"));
        QTRY_COMPARE(notices(), QStringList{"Deleted Successfully"});
        QTRY_COMPARE(screen<QLabel>("formTitle")->text(), QStringLiteral("Add Event"));
        QVERIFY(ctrl->isAddEvent());
        // The id has to be emptied along with the mode; otherwise the controller would still point
        // at the deleted event.
        QCOMPARE(ctrl->eventId(), QString());
        // isVisibleTo() asks whether the button would show if the page did, so the result does not
        // depend on the window being on screen.
        QVERIFY(screen<QWidget>("submitButton")->isVisibleTo(Navigator::instance().topScreen()));
    }

    // The controller outlives the pages, so an earlier edit can leave a venue, an id and edit mode
    // behind. These are set before the page opens, and opening it without an event must clear all
    // three. Event 99 must not be requested either.
    void widePaneStartsInAddModeWithoutAnEvent() {
        auto ctrl = customerController();
        ctrl->venue = QStringLiteral("Old Hall");
        ctrl->isAddEvent = false;
        ctrl->eventId = QStringLiteral("99");
        openWide();
        QTRY_VERIFY(ctrl->isAddEvent());
        QCOMPARE(ctrl->eventId(), QString());
        QCOMPARE(ctrl->venue(), QString());
        QCOMPARE(screen<QLabel>("formTitle")->text(), QStringLiteral("Add Event"));
        QVERIFY(screen<QWidget>("managerBox")->isHidden());
        QCOMPARE(f.svc.count("/api/getsingleeventlist"), 0);
    }

    void widePaneEditsTheGivenEventAndItsManagers() {
        f.svc.on(
            "/api/getsingleeventlist",
            FakeService::json(200, single(11, {manager(501, "Ravi Manager", 1, 71), manager(502, "Nita Manager", 0)})));
        f.svc.on("/api/updateeventlist", FakeService::json(200, QJsonObject{{"status", true}}));
        auto ctrl = customerController();
        // A tick left from some earlier event, for a manager who is not in this event's answer.
        // Loading event 11 has to remove it, or it would be sent with the update.
        CurrentManager stale;
        stale.manid = 999;
        ctrl->selectedManagers.append(stale);
        openWide("11");
        QTRY_COMPARE(ctrl->loadedEventId(), QStringLiteral("11"));
        QVERIFY(!ctrl->isAddEvent());
        QCOMPARE(ctrl->eventId(), QStringLiteral("11"));
        QCOMPARE(screen<QLabel>("formTitle")->text(), QStringLiteral("Update Event"));
        QCOMPARE(ctrl->customerNote(), QStringLiteral("Note of 11"));
        QCOMPARE(ctrl->eventName(), QStringLiteral("Wedding"));
        // Manager 501 is ticked in the form but absent from this list, which holds the newly
        // ticked ones. That is why ticking 502 brings it to a size of 1 and the request below
        // carries 502 alone.
        QVERIFY(ctrl->selectedManagers.isEmpty());
        QTRY_VERIFY(screen<QCheckBox>("manager_502"));
        QVERIFY(screen<QCheckBox>("manager_501")->isChecked());
        screen<QCheckBox>("manager_502")->click();
        QTRY_COMPARE(ctrl->selectedManagers.size(), 1);
        click(screen<QWidget>("submitButton"));
        QTRY_COMPARE(f.svc.count("/api/updateeventlist"), 1);
        const QJsonObject sent = f.svc.requests("/api/updateeventlist").first().json;
        QCOMPARE(sent.value("eventlistid").toString(), "11");
        QCOMPARE(sent.value("current_manager").toArray().size(), 1);
        QCOMPARE(sent.value("current_manager").toArray().first().toObject().value("manager_id").toInt(), 502);
        QTRY_VERIFY(notices().contains("Updated Successfully"));

        // Edit of another card: the pane turns to that event; nothing of event 11 is ticked.
        f.svc.on("/api/getsingleeventlist", FakeService::json(200, single(12, {manager(502, "Nita Manager", 0)})));
        click(card(12)->findChild<QWidget *>("editButton"));
        QTRY_COMPARE(ctrl->loadedEventId(), QStringLiteral("12"));
        QCOMPARE(ctrl->eventId(), QStringLiteral("12"));
        QVERIFY(ctrl->selectedManagers.isEmpty());
    }

    // A load refused for the pane's event leaves no defaults under "Update Event": the pane says
    // the event did not load, and shows its fields again once another card's Edit loads.
    void widePaneSaysWhenItsEventDidNotLoad() {
        f.svc.on("/api/getsingleeventlist",
                 FakeService::json(403, QJsonObject{{"status", false}, {"message", "The role may not use it"}}));
        openWide("11");
        // True when the widget exists and has not been hidden explicitly. isHidden() looks at the
        // widget's own flag, so a parent that is not on screen does not change the result.
        const auto shown = [this](const char *name) {
            QWidget *w = screen<QWidget>(name);
            return w && !w->isHidden();
        };
        // Waits for the refused load itself, so that the status checked next is the outcome of a
        // request and not the state of a pane that has asked for nothing yet.
        QTRY_COMPARE(f.svc.count("/api/getsingleeventlist"), 1);
        QTRY_VERIFY(shown("eventFormStatus"));
        QVERIFY(!shown("eventFormScroll"));
        // The title stays in edit mode after the refusal; the message takes the place of the
        // fields, not of the title.
        QCOMPARE(screen<QLabel>("formTitle")->text(), QStringLiteral("Update Event"));
        QCOMPARE(screen<QLabel>("eventFormStatus")->text(),
                 QStringLiteral("The event could not be loaded. Please try again."));

        // From here on the load succeeds. The pane must swap the message for the fields again and
        // fill them with event 12, though it was opened for event 11.
        f.svc.on("/api/getsingleeventlist", FakeService::json(200, single(12, {})));
        click(card(12)->findChild<QWidget *>("editButton"));
        QTRY_VERIFY(shown("eventFormScroll"));
        QVERIFY(!shown("eventFormStatus"));
        QCOMPARE(customerController()->customerNote(), QStringLiteral("Note of 12"));
        // The "+" turns the pane to an empty add form, whatever the last load did.
        f.svc.on("/api/getsingleeventlist",
                 FakeService::json(403, QJsonObject{{"status", false}, {"message", "The role may not use it"}}));
        // Brings the pane back into its failed state with a third card, so that "+" is tried from
        // there and not from a loaded form.
        click(card(13)->findChild<QWidget *>("editButton"));
        QTRY_VERIFY(shown("eventFormStatus"));
        click(screen<QWidget>("addEventButton"));
        QTRY_VERIFY(shown("eventFormScroll"));
        QVERIFY(!shown("eventFormStatus"));
    }

    // "+" after an edit that ended at the foot of the form starts the new event at the top, with
    // the focus in its first field (not left in the field the edit was in, out of sight).
    void plusStartsAtTheFormsTop() {
        f.svc.on("/api/getsingleeventlist", FakeService::json(200, single(11, {manager(501, "Ravi Manager", 1)})));
        // The window is made low on purpose so that the form is taller than its pane; the check on
        // the scroll bar's maximum below confirms that there is something to scroll.
        f.root->resize(1000, 560);
        openWide("11");
        QTRY_COMPARE(customerController()->loadedEventId(), QStringLiteral("11"));
        auto *scroll = screen<QScrollArea>("eventFormScroll");
        QVERIFY(scroll);
        QTRY_VERIFY(scroll->isVisible() && scroll->verticalScrollBar()->maximum() > 0);
        auto *note = screen<GlobalTextField>("labourNoteField");
        QVERIFY(note);
        // The focus is put into the field near the foot and the form scrolled to its end, which is
        // how a keyboard user would leave an edit. "+" has to undo both.
        note->input()->setFocus(Qt::TabFocusReason);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QVERIFY(settled(f.root.get()));
        f.shoot("event_form_edit_scrolled");

        click(screen<QWidget>("addEventButton"));
        QTRY_VERIFY(customerController()->isAddEvent());
        QCOMPARE(scroll->verticalScrollBar()->value(), 0);
        QWidget *focused = QApplication::focusWidget();
        // The focus sits on the input inside the field and not on the field itself, hence the
        // ancestor check. The message names the widget that had the focus instead.
        QVERIFY2(focused && screen<QWidget>("eventTypeField")->isAncestorOf(focused),
                 qPrintable(focused ? focused->objectName() : QStringLiteral("nothing")));
        f.shoot("event_form_plus_top");
    }

    // "Expanse" empties the form; back on the page, the pane editing the event loads it again
    // instead of showing the emptied fields under "Update Event".
    void widePaneLoadsItsEventAgainAfterExpanse() {
        f.svc.on("/api/getsingleeventlist", FakeService::json(200, single(11, {})));
        f.svc.on("/api/getalleventpayment",
                 FakeService::json(200, QJsonObject{{"status", true}, {"data", QJsonArray{}}}));
        openWide("11");
        auto ctrl = customerController();
        QTRY_COMPARE(ctrl->loadedEventId(), QStringLiteral("11"));
        // A QPointer turns null when its widget is destroyed. If going back built a new page
        // instead of returning to this one, the comparison below would fail and not compare with a
        // dead address.
        QPointer<QWidget> page = Navigator::instance().topScreen();
        click(card(11)->findChild<QWidget *>("expanseButton"));
        QTRY_VERIFY(Navigator::instance().topScreen() != page);
        QCOMPARE(ctrl->customerNote(), QString());
        Navigator::instance().back();
        QTRY_COMPARE(Navigator::instance().topScreen(), page.data());
        // The first request came from opening the page, the second must come from returning to it.
        // Waiting for the count first keeps the id check from passing on the earlier load.
        QTRY_COMPARE(f.svc.count("/api/getsingleeventlist"), 2);
        QTRY_COMPARE(ctrl->loadedEventId(), QStringLiteral("11"));
        QCOMPARE(ctrl->customerNote(), QStringLiteral("Note of 11"));
        QVERIFY(!screen<QWidget>("eventFormScroll")->isHidden());
    }

    // A load still on its way when the form is emptied (the pane's "+", a card's "Expanse") fills
    // nothing into it when it answers.
    void anEmptiedFormKeepsOutALateEventLoad() {
        // The answer is delayed so that clear() below runs while the request is still open.
        f.svc.on("/api/getsingleeventlist", FakeService::json(200, single(11, {}), 200));
        auto ctrl = customerController();
        // A QCoro task starts running when it is called, so the request is already on its way
        // here. The task is kept and awaited after clear(), which gives the late answer its chance
        // to do harm.
        auto load = ctrl->fetchSingalCustoEvent("11");
        ctrl->clear();
        // The load reports false although the service answered with 200, because the form it was
        // meant for has been emptied. The checks below show that neither the note nor the event id
        // was filled in.
        QVERIFY(!QCoro::waitFor(std::move(load)));
        QCOMPARE(f.svc.count("/api/getsingleeventlist"), 1);
        QCOMPARE(ctrl->customerNote(), QString());
        QCOMPARE(ctrl->loadedEventId(), QString());
        QCOMPARE(ctrl->eventLoad(), CustomerController::EventLoad::None);
    }

    // The roles are not steps of one ladder. A manager edits the booked dishes but sees no rate,
    // while staff see the rate without being able to change it. The managers box is shown to the
    // admin and staff, not to a manager.
    void formRoleMatrix_data() {
        QTest::addColumn<QString>("role");
        // book dish, final dish, rate shown, rate editable, notes, type, submit, managers (edit mode)
        QTest::addColumn<QList<bool>>("matrix");
        QTest::newRow("admin") << "admin" << QList<bool>{true, true, true, true, true, true, true, true};
        QTest::newRow("manager") << "manager" << QList<bool>{true, false, false, false, true, true, true, false};
        QTest::newRow("staff") << "staff" << QList<bool>{false, false, true, false, false, false, false, true};
        QTest::newRow("other") << "cashier" << QList<bool>{false, false, false, false, false, false, false, false};
    }
    void formRoleMatrix() {
        QFETCH(QString, role);
        QFETCH(QList<bool>, matrix);
        storage().write("role", role);
        f.svc.on("/api/getsingleeventlist", FakeService::json(200, single(11, {manager(501, "Ravi Manager", 1, 71)})));
        auto ctrl = customerController();
        // The event is loaded before the form is built, because this form is opened with an event
        // the controller already holds.
        QVERIFY(QCoro::waitFor(ctrl->fetchSingalCustoEvent("11")));
        Navigator::instance().offAll(new EventForm("11", "1", "Mehta Family", "Wedding", "विवाह", "લગ્ન", false));
        // A field that does not exist counts as not editable. The rate field is missing for a
        // manager, and its editable check then gives false instead of following a null pointer.
        auto enabled = [&](const char *name) {
            auto *field = screen<GlobalTextField>(name);
            return field && field->input()->isEnabled() && !field->input()->isReadOnly();
        };
        QCOMPARE(enabled("bookDishField"), matrix[0]);
        QCOMPARE(enabled("finalDishField"), matrix[1]);
        QCOMPARE(bool(screen<QWidget>("rateField")), matrix[2]);
        QCOMPARE(enabled("rateField"), matrix[3]);
        QCOMPARE(enabled("venueField"), matrix[4]);
        QCOMPARE(screen<TypeAheadBase>("eventTypeField")->input()->isEnabled(), matrix[5]);
        QCOMPARE(bool(screen<QWidget>("submitButton")), matrix[6]);
        // The box exists for every role and is hidden where it does not apply, unlike the rate
        // field and SUBMIT, which are left out altogether.
        QCOMPARE(!screen<QWidget>("managerBox")->isHidden(), matrix[7]);
        QCOMPARE(Navigator::instance().top()->findChild<AppBar *>()->title(), QStringLiteral("Wedding (Mehta Family)"));
        // The form's switch moves for the roles that may flip it and sends nothing.
        const bool before = ctrl->isMenuConfirm();
        click(screen<QWidget>("formMenuConfirm"));
        // The SUBMIT column doubles as the right to flip the switch. The new value stays in the
        // controller, and the zero count below shows that the flip sends no request by itself.
        QCOMPARE(ctrl->isMenuConfirm(), matrix[6] ? !before : before);
        QCOMPARE(f.svc.count("/api/menuconfirmstatus"), 0);
    }

    void numberFieldsAndTheirClearMarks() {
        Navigator::instance().offAll(new EventForm("", "1", "Mehta Family", "", "", "", true));
        auto ctrl = customerController();
        auto *rate = screen<GlobalTextField>("rateField");
        rate->input()->setFocus();
        // Everything is selected so that the first key replaces the value the field starts with;
        // otherwise the digits would be added to it.
        rate->input()->selectAll();
        // The field takes 12.34 and refuses the rest: the 5 would be a third decimal, the second
        // point is one too many, and the 6 comes after the decimals are full.
        QTest::keyClicks(rate->input(), "12.345.6");
        QCOMPARE(ctrl->rate(), QStringLiteral("12.34"));
        // Clearing a number field leaves "0", while clearing the venue further down leaves an
        // empty text.
        click(rate->clearButton());
        QCOMPARE(ctrl->rate(), QStringLiteral("0"));
        ctrl->venue = QStringLiteral("Hall");
        click(screen<GlobalTextField>("venueField")->clearButton());
        QCOMPARE(ctrl->venue(), QString());
        click(screen<QWidget>("submitButton"));
        // The keys the rate refused were told once, as one run.
        QTRY_COMPARE(notices(), (QStringList{QString::fromUtf8(kNumberFieldRefusal), "Please Select One Event"}));
        // No event type was chosen, so the form is stopped by its own check and no request goes
        // out.
        QCOMPARE(f.svc.count("/api/addeventlist"), 0);
        QCOMPARE(Navigator::instance().top()->findChild<AppBar *>()->title(), QStringLiteral("Add Event"));
    }

    // The labour list, opened from a card's "Labour List", carries the navigation drawer as the
    // other pages of the card do: its menu button sits beside the back arrow and opens it.
    void labourListCarriesTheDrawer_data() {
        QTest::addColumn<bool>("wide");
        QTest::addColumn<QString>("language");
        QTest::newRow("wide, english") << true << "en";
        QTest::newRow("narrow, gujarati") << false << "gu";
    }
    void labourListCarriesTheDrawer() {
        QFETCH(bool, wide);
        QFETCH(QString, language);
        showLanguage(language);
        f.svc.on("/api/getLabourData", FakeService::json(200, QJsonObject{{"status", true}, {"data", QJsonArray{}}}));
        // The size is set before the page opens, so the page is laid out for it from the start.
        f.root->resize(wide ? 1100 : 420, 760);
        if (wide)
            openWide();
        else
            openNarrow();
        // On the narrow page the labour button is folded away and exists only after the arrow is
        // clicked; the wide card shows it at once.
        if (!wide) {
            click(card(12)->findChild<QWidget *>("foldArrow"));
            QTRY_VERIFY(card(12) && card(12)->findChild<QWidget *>("labourButton"));
        }
        click(card(12)->findChild<QWidget *>("labourButton"));
        QTRY_COMPARE(Navigator::instance().topScreen()->objectName(), QString("LabourList"));
        QWidget *page = Navigator::instance().topScreen();
        auto *bar = page->findChild<AppBar *>();
        QVERIFY(bar->leadingButton());
        f.shoot(QString("labour-list-%1-%2").arg(wide ? "wide" : "narrow", language));
        QVERIFY2(bar->drawerButton(), "no drawer button on the labour list");
        click(bar->drawerButton());
        auto *host = page->findChild<DrawerHost *>();
        // An x of 0 means that the drawer has come all the way in. The whole condition is awaited,
        // as the host may report itself open while the drawer is still sliding.
        QTRY_VERIFY(host && host->isOpen() && host->drawer() && host->drawer()->x() == 0);
        f.shoot(QString("labour-list-drawer-%1-%2").arg(wide ? "wide" : "narrow", language));
    }

    // The keyboard on the events pages, as on the calendar list: Tab reaches the buttons of every
    // card (a card below the view is scrolled in) and the list's refresh icon, each shows the
    // focus mark, and Enter presses the one that has the focus.
    void keyboardReachesTheCardsButtons_data() { layoutAndLanguageRows(); }
    void keyboardReachesTheCardsButtons() {
        QFETCH(bool, wide);
        QFETCH(QString, language);
        showLanguage(language);
        QJsonArray rows;
        // Eight events, 11 to 18, make the list longer than the window is high, so that card 18
        // starts below the view. Event 12 is among them, as the opening helpers need it.
        for (int id = 11; id <= 18; ++id)
            rows.append(eventRow(id));
        f.svc.on("/api/getalleventlist", FakeService::json(200, events(rows)));
        f.svc.on("/api/getsingleeventlist", FakeService::json(200, single(18, {})));
        f.root->resize(wide ? 1100 : 420, 760);
        if (wide)
            openWide();
        else
            openNarrow();
        // The page must have finished loading before any key is pressed, or the tab order could
        // change under the loop.
        QTRY_VERIFY(!loader().isLoading());
        QVERIFY(settled());
        // QApplication::focusWidget() is null while the application has no active window, so the
        // window is activated first. Keys are then sent to the window and not to a widget, and go
        // to whatever has the focus, as real ones do.
        QApplication::setActiveWindow(f.root.get());
        QWindow *window = f.root->windowHandle();
        const QString shot = QString("events-keys-%1-%2").arg(wide ? "wide" : "narrow", language);
        // Tab until a control named `name` on the card `id` (or anywhere, for 0) has the focus.
        const auto tabTo = [&](const QString &name, int id) {
            // The focus is checked before Tab is pressed, so a control that already has it is
            // returned at once. Tab goes round in a circle, and the limit of 300 ends the search
            // with null when the control is never reached.
            for (int i = 0; i < 300; ++i) {
                QWidget *focused = QApplication::focusWidget();
                if (focused && focused->objectName() == name &&
                    (id == 0 || (card(id) && card(id)->isAncestorOf(focused))))
                    return focused;
                QTest::keyClick(window, Qt::Key_Tab);
            }
            return static_cast<QWidget *>(nullptr);
        };
        // The focus mark: the focus blue drawn on the control.
        const auto marked = [](QWidget *w) {
            const QImage image = w->grab().toImage();
            int blue = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    // A pixel counts when red, green and blue are all less than 40 away from the
                    // focus colour; red is 0x4F, or 79, so 40 to 118 will do. The margin allows
                    // for the blended edges of a thin line, and at least 12 such pixels are
                    // needed, so a stray one is no mark.
                    blue += qAbs(c.red() - 0x4F) < 40 && qAbs(c.green() - 0x84) < 40 && qAbs(c.blue() - 0xE0) < 40;
                }
            return blue >= 12;
        };

        // The list's refresh icon: Enter loads the events again.
        QWidget *refresh = tabTo("refreshButton", 0);
        QVERIFY2(refresh, "Tab never reaches the refresh icon");
        QVERIFY2(marked(refresh), "no focus mark on the refresh icon");
        f.shoot(shot + "-refresh");
        // Taken right before Enter, so the one extra request is the key's doing and not part of
        // opening the page.
        const int loads = f.svc.count("/api/getalleventlist");
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE(f.svc.count("/api/getalleventlist"), loads + 1);
        QTRY_VERIFY(!loader().isLoading());
        // The focus stays on the icon, and the list where Tab scrolled it (to its last cards):
        // the list is scrolled back to its top.
        QCOMPARE(QApplication::focusWidget(), refresh);
        auto *list = Navigator::instance().topScreen()->findChild<RecordListBase *>();
        QVERIFY(list);
        list->column()->scrollToRow(0);
        QTRY_VERIFY(card(11));

        // The narrow card's fold arrow unfolds the card with Enter.
        if (!wide) {
            QWidget *fold = tabTo("foldArrow", 11);
            QVERIFY2(fold, "Tab never reaches the fold arrow");
            QVERIFY2(marked(fold), "no focus mark on the fold arrow");
            QTest::keyClick(window, Qt::Key_Return);
            // The history button is absent from a folded card, so its presence shows that Enter
            // did what a click on the arrow does.
            QTRY_VERIFY(card(11) && card(11)->findChild<QWidget *>("historyButton"));
        }

        // The last card lies below the view: Tab scrolls it in and reaches its button.
        QWidget *edit = tabTo("editButton", 18);
        QVERIFY2(edit, "Tab never reaches the last card's Edit");
        // visibleRegion() leaves out what a parent cuts off, so this shows that the list really
        // scrolled the button into view. Having the focus alone would not prove it.
        QVERIFY(!edit->visibleRegion().isEmpty());
        QVERIFY2(marked(edit), "no focus mark on the card's button");
        f.shoot(shot);
        const int singles = f.svc.count("/api/getsingleeventlist");
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE(f.svc.count("/api/getsingleeventlist"), singles + 1);
        // The narrow page opens the event form once the event loaded; the wide one fills its pane.
        if (!wide)
            QTRY_COMPARE(Navigator::instance().topScreen()->objectName(), QString("EventForm"));
        else
            QTRY_COMPARE(customerController()->loadedEventId(), QString("18"));
    }

    void screenshots_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("english") << "en";
        QTest::newRow("gujarati") << "gu";
    }
    void screenshots() {
        QFETCH(QString, language);
        showLanguage(language);
        f.svc.on("/api/getsingleeventlist", FakeService::json(200, single(11, {manager(501, "Ravi Manager", 1, 71)})));
        f.root->resize(1200, 800);
        openWide("11");
        QTRY_COMPARE(customerController()->loadedEventId(), QStringLiteral("11"));
        const bool gu = language == "gu";
        // The page receives the family's name in three languages and shows the one for the current
        // locale. In the venue line only the label is translated; the venue itself is data and
        // stays as it came.
        const QStringList eventPage{gu ? "મહેતા પરિવાર" : "Mehta Family",
                                    gu ? "સ્થળ : Shantivan Party Plot" : "Venue : Shantivan Party Plot"};
        f.shoot("events-wide-" + language);
        f.checkShown(eventPage);
        f.root->resize(700, 700);  // a two-pane page below the breakpoint
        f.shoot("events-700-" + language);
        f.checkShown(eventPage);
        f.root->resize(420, 800);
        const int loads = f.svc.count("/api/getalleventlist");
        openNarrow();
        // The narrow page must have sent its own list request before the loader is asked.
        // Otherwise the loader could still be idle from the previous page, and the picture would
        // be taken too early.
        QTRY_VERIFY(f.svc.count("/api/getalleventlist") > loads);
        QTRY_VERIFY(!loader().isLoading());
        QVERIFY(settled());
        // The booked dishes expected in the narrow picture belong to the unfolded card, so it is
        // opened before the shot.
        click(card(12)->findChild<QWidget *>("foldArrow"));
        QTRY_VERIFY(card(12) && card(12)->findChild<QWidget *>("historyButton"));
        QTRY_VERIFY(!loader().isLoading());
        f.shoot("events-narrow-" + language);
        f.checkShown(eventPage + QStringList{gu ? "બુક કરેલી ડિશ : 300" : "Book Dish : 300"});
        Navigator::instance().push(new EventForm("11", "1", "Mehta Family", "Wedding", "विवाह", "લગ્ન", false));
        f.shoot("event-form-narrow-" + language);
        f.checkShown({gu ? "લગ્ન" : "Wedding (Mehta Family)", "Ravi Manager", gu ? "સબમિટ કરો" : "SUBMIT"});
        Translator::instance().updateLocale("en", "US");
    }

    // A customer's name too long for the app bar and a venue too long for its card line, on the
    // wide and the narrow events page: neither is cut mid-letter (each ends with an ellipsis), and
    // hovering each shows its whole text.
    void longTitleAndVenueEndWithAnEllipsis() {
        Translator::instance().updateLocale("en", "US");
        const QString customer = QStringLiteral(
            "Shree Mahalaxmi Jewellers and Bhagwati Textiles Joint Family of "
            "Late Shri Govindbhai Ranchhoddas Patel, Navrangpura, Ahmedabad");
        const QString venue = QStringLiteral(
            "Shantivan Party Plot and Banquet Hall, Opposite Gujarat University "
            "Ground, Behind Sardar Patel Stadium, Navrangpura, Ahmedabad 380009");
        // The id stays 12 because the test waits for that card; the rest of the row is ordinary,
        // so the long venue is the only unusual line.
        QJsonObject row = eventRow(12);
        row["venue"] = venue;
        f.svc.on("/api/getalleventlist", FakeService::json(200, events({row})));
        for (const bool wide : {true, false}) {
            // The page is built here because the opening helpers pass a fixed short name. The cast
            // gives both branches of the conditional one type, as pointers to two unrelated page
            // classes would not combine.
            QWidget *page = wide ? static_cast<QWidget *>(new custoLsEvent("1", QString(), customer, "x", "y"))
                                 : new EventList("1", customer, "x", "y");
            Navigator::instance().offAll(page);
            QTRY_VERIFY(card(12));
            QTRY_VERIFY(!loader().isLoading());
            auto *title = page->findChild<QLabel *>("appBarTitle");
            auto *venueLine = card(12)->findChild<QLabel *>("eventVenue");
            QVERIFY(title && venueLine);
            // The label keeps the whole name as its text; the ellipsis belongs to how it is drawn.
            QCOMPARE(title->text(), customer);
            // Each is longer than its room.
            QVERIFY(title->fontMetrics().horizontalAdvance(customer) > title->width());
            QVERIFY(venueLine->fontMetrics().horizontalAdvance(venueLine->text()) > venueLine->width());
            const QString cut = clippedWidgets(page).join('\n');
            // Other widgets of the page may be reported as cut; this test looks for its own two
            // labels by name and prints the full list when one of them is there.
            QVERIFY2(!cut.contains("appBarTitle") && !cut.contains("eventVenue"), qPrintable(cut));
            f.shoot(wide ? "events-long-names-wide" : "events-long-names-narrow");
            QCOMPARE(hoverText(title), customer);
            // The hover text is the venue alone, without the "Venue : " label that the card's line
            // puts in front of it.
            QCOMPARE(hoverText(venueLine), venue);
        }
    }
};

ZESTIVA_TEST_MAIN(TestCustomerEventPages)
#include "tst_customer_event_pages.moc"
