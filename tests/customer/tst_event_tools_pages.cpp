// The message thread and the history screens driven through their widgets against the fake
// service, opened from an event card as a user opens them: the thread drawn from the bottom with
// the user's own messages at the right, the composer's send, empty send and failed send, another
// event's thread never shown under this event's title, the off-line page, and the history's
// coloured rows, empty page and reload. Both screens are photographed wide and narrow, in English
// and Gujarati.

#include "controllers/customer/eventlogs_controller.h"
#include "controllers/customer/message_list_controller.h"
#include "controllers/network_status_controller.h"
#include "drawer/drawer_fixture.h"
#include "platform/global_loader.h"
#include "views/pages/Customer/CustoEvent/Button/history_list.h"
#include "views/pages/Customer/CustoEvent/Button/message_list.h"
#include "views/pages/Customer/CustoEvent/custo_ls_event.h"
#include "views/pages/Customer/CustoEvent/event_list.h"
#include "views/widget/global_nodata.h"
#include "views/themes/app_bar.h"
#include "views/widget/record_list_view.h"

#include <QScrollBar>
#include <QToolButton>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// Two of these, ids 12 and 13, make up the event list served in init(). They differ in nothing but
// the id, so a test can tell their cards apart only by the id in the card's object name.
QJsonObject eventRow(int id) {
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
                       {"menu_confirm", 1},
                       {"event_confirm", "1"}};
}

// The sender is a QJsonValue so that a test can give it as a number or as text; sampleThread()
// writes the same user as 7 and as "7", and both must count as the user's own.
QJsonObject message(const QJsonValue &userid, const QString &name, const QString &text, const QString &at) {
    return QJsonObject{{"userid", userid}, {"username", name}, {"message", text}, {"created_at", at}};
}

// A thread as the service lists it, newest first: two of the user's own (user 7), one of another.
QJsonObject sampleThread(const QString &newest = "Stage decoration confirmed for 6 PM.") {
    return okList(
        {message(7, "Asha Mehta", newest, "2025-03-05 17:07:00"),
         message("8", "Demo Staff", "ठीक है, रसोई को बता दिया है।", "2025-03-04 11:20:00"),
         message("7", "Asha Mehta", "Guests are now 350; please plan the buffet and the live counters for that many.",
                 "2025-03-04 10:02:00")});
}

// The user is a QJsonValue so that a row can carry null in place of a name. The log time is the
// same for every entry, so the order of the rows on screen can come only from their order in the
// answer.
QJsonObject logEntry(const QString &eng, const QString &guj, const QString &action, const QJsonValue &user) {
    return QJsonObject{{"item_name_eng", eng}, {"item_name_hin", "हिंदी " + eng},
                       {"item_name_oth", guj}, {"action", action},
                       {"username", user},     {"log_time", "2025-03-05 17:07:00"}};
}

// One row for each case the screen must tell apart: an added item, a deleted one whose user is
// null, and an updated one whose user name is too long for a narrow row to take lightly.
QJsonObject history() {
    return okList({logEntry("Paneer Tikka", "પનીર ટિક્કા", "created", "Demo Admin"),
                   logEntry("Jalebi", "જલેબી", "deleted", QJsonValue::Null),
                   logEntry("Masala Chaas", "મસાલા છાશ", "updated", "Demo Manager With A Very Long Name Indeed")});
}

}  // namespace

// Each test starts from init(), which gives the fake service its standing answers. It opens an
// event list with openWide() or openNarrow(), clicks a button on a card and takes the page that
// opened with top(). Answers given with queue() are used up once, in order, before the standing
// ones, so a test queues them just before the step that is to receive them.
class TestEventToolsPages : public QObject {
    Q_OBJECT

    ScreenFixture f;

    // Pending events are run first, so that a rebuilt list is searched in its present state. The
    // result is null while there is no screen or no such card, which lets callers poll it with
    // QTRY_VERIFY. Look the card up again after each navigation instead of keeping the pointer.
    QWidget *card(int id) {
        drainEvents();
        QWidget *screen = Navigator::instance().topScreen();
        return screen ? screen->findChild<QWidget *>(QStringLiteral("eventCard_%1").arg(id)) : nullptr;
    }
    // Replaces the whole navigation stack, so no page of an earlier step lies beneath, then waits
    // for the card because the list is filled by an answer from the service.
    void openWide() {
        Navigator::instance().offAll(new custoLsEvent("1", QString(), "Mehta Family", "मेहता परिवार", "મહેતા પરિવાર"));
        QTRY_VERIFY(card(12));
    }
    // The same start with the narrow list page. Its cards may need unfolding before the history
    // button can be clicked, as screensLookFinished() does.
    void openNarrow() {
        Navigator::instance().offAll(new EventList("1", "Mehta Family", "मेहता परिवार", "મહેતા પરિવાર"));
        QTRY_VERIFY(card(12));
    }
    template <typename P>
    P *top() const {
        // The cast gives null when another kind of screen is on top, so checking the result also
        // checks that the click led to the right page.
        return qobject_cast<P *>(Navigator::instance().topScreen());
    }
    // The bubbles of the thread from top to bottom, as (text, own).
    QList<QPair<QString, bool>> bubbles(Messagelist *page) const {
        drainEvents();
        QList<MessageBubble *> found = page->findChildren<MessageBubble *>();
        // findChildren() follows the object tree, not the screen, so the bubbles are sorted by
        // height. Their positions are mapped to the page because each bubble's own y is relative
        // to its parent and could not be compared with another's.
        std::sort(found.begin(), found.end(), [page](QWidget *a, QWidget *b) {
            return a->mapTo(page, QPoint()).y() < b->mapTo(page, QPoint()).y();
        });
        QList<QPair<QString, bool>> out;
        for (MessageBubble *b : found)
            out.append({b->text(), b->isOwn()});
        return out;
    }

private slots:
    // Sets the standing answers afresh for each test: two events, an empty list for getallevent,
    // the three-message thread and the three-row history. A test that needs something else queues
    // it on top of these.
    void init() {
        f.start();
        f.svc.on("/api/getalleventlist",
                 FakeService::json(
                     200, QJsonObject{{"status", true}, {"eventlist", QJsonArray{eventRow(12), eventRow(13)}}}));
        f.svc.on("/api/getallevent", FakeService::json(200, QJsonObject{{"event", QJsonArray{}}}));
        f.svc.on("/api/getmessage", FakeService::json(200, sampleThread()));
        f.svc.on("/api/geteventlogs", FakeService::json(200, history()));
    }
    void cleanup() {
        // The translator is shared by the whole process, so a test that switched to Gujarati would
        // otherwise leave the next one reading Gujarati where it expects English.
        Translator::instance().updateLocale("en", "US");
        f.stop();
    }

    void threadOpensFromTheCardDrawnFromTheBottom() {
        openWide();
        click(card(12)->findChild<QWidget *>("messageButton"));
        auto *page = top<Messagelist>();
        QVERIFY(page);
        QCOMPARE(page->eventId, QString("12"));
        QTRY_COMPARE(bubbles(page).size(), 3);
        QCOMPARE(f.svc.requests("/api/getmessage").first().form.value("eventid"), QString("12"));
        // The first message of the answer at the bottom; the own ones (by sender, number or text) at the right.
        const auto shown = bubbles(page);
        QCOMPARE(shown.last(), qMakePair(QString("Stage decoration confirmed for 6 PM."), true));
        QCOMPARE(shown.at(1), qMakePair(QString("ठीक है, रसोई को बता दिया है।"), false));
        // The oldest message has its sender as the text "7" and the newest as the number 7, so
        // together with the check of the last bubble this covers both forms.
        QVERIFY(shown.first().second);
        const auto bubblesOnPage = page->findChildren<MessageBubble *>();
        // Compares the middle of each bubble with the middle of the page: on a page 1200 wide, an
        // own bubble must have its centre beyond 600 and another's before it. A centre exactly on
        // the middle fails for both.
        const auto onTheirSides = [&] {
            for (MessageBubble *b : bubblesOnPage) {
                const int centre = b->mapTo(page, b->rect().center()).x();
                if (b->isOwn() ? centre <= page->width() / 2 : centre >= page->width() / 2)
                    return false;
            }
            return true;
        };
        // Retried because the bubbles exist before the layout has given them their final places.
        QTRY_VERIFY(onTheirSides());
        // Writer and time under the newest bubble.
        QWidget *newest = nullptr;
        // The writer and time labels are not inside the bubble but share its parent, so the parent
        // is what gets searched below.
        for (MessageBubble *b : bubblesOnPage)
            if (b->text().startsWith("Stage"))
                newest = b->parentWidget();
        QCOMPARE(newest->findChild<QLabel *>("messageWriter")->text(), QString("Asha Mehta"));
        // 17:07 on 2025-03-05 is shown as day, month and two-digit year with a twelve-hour clock;
        // the history page writes the same moment differently.
        QCOMPARE(newest->findChild<QLabel *>("messageTime")->text(), QString("05-03-25 | 5:07 PM"));
        // It opens at its bottom end.
        QScrollBar *scroll = page->thread()->verticalScrollBar();
        // Both sides are read again on each try, since the maximum still changes while the bubbles
        // are being laid out.
        QTRY_COMPARE(scroll->value(), scroll->maximum());
    }

    void composerSendsAndShowsTheNewMessage() {
        openWide();
        click(card(12)->findChild<QWidget *>("messageButton"));
        auto *page = top<Messagelist>();
        QTRY_COMPARE(bubbles(page).size(), 3);
        // An empty composer sends nothing.
        click(page->findChild<QWidget *>("sendButton"));
        // A short wait for the request that would show the fault.
        QVERIFY(!QTest::qWaitFor([this] { return f.svc.count("/api/addmessage") > 0; }, 50));

        // This failure is used up by one request, so the next send gets the answer queued for it
        // further down.
        f.svc.queue("/api/addmessage", FakeService::json(500, QJsonObject{{"message", "Server Error"}}));
        QTest::keyClicks(page->composer(), "Add kaju katli");
        click(page->findChild<QWidget *>("sendButton"));
        // A count of exactly one also shows that the earlier click on the empty composer never
        // reached the service.
        QTRY_COMPARE(f.svc.count("/api/addmessage"), 1);
        // The failure is answered: the send is over (its button is free again), and it kept the text.
        QTRY_VERIFY(page->findChild<QWidget *>("sendButton")->isEnabled());
        QCOMPARE(page->composer()->text(), QString("Add kaju katli"));
        QCOMPARE(bubbles(page).size(), 3);

        // Queued only after the failed send is over, so that it cannot take these answers. A send
        // reads the thread once before and once after posting; the first read is given an empty
        // list, so the bubble expected below can come only from the second.
        f.svc.queue("/api/addmessage", FakeService::json(200, QJsonObject{{"status", true}}));
        f.svc.queue("/api/getmessage", FakeService::json(200, okList({})));  // the thread read before the send
        f.svc.queue(
            "/api/getmessage",
            FakeService::json(200, okList({message("7", "Asha Mehta", "Add kaju katli", "2025-03-05 18:00:00")})));
        QTest::keyClick(page->composer(), Qt::Key_Return);
        QTRY_COMPARE(f.svc.count("/api/addmessage"), 2);
        QCOMPARE(f.svc.requests("/api/addmessage").last().form.value("message"), QString("Add kaju katli"));
        QCOMPARE(f.svc.requests("/api/addmessage").last().form.value("eventid"), QString("12"));
        // A single bubble is expected, not four: the thread read after the send replaces what was
        // shown and is not added to it.
        QTRY_COMPARE(bubbles(page), (QList<QPair<QString, bool>>{{"Add kaju katli", true}}));
        QCOMPARE(page->composer()->text(), QString());
    }

    // A send is held where every write is: its button (pressed, or stood for by Enter in the
    // composer) waits for the send and for the thread read again after it, and neither the
    // button nor Enter sends the message again meanwhile.
    void sendHoldsItsButtonUntilTheThreadIsReadAgain() {
        openWide();
        click(card(12)->findChild<QWidget *>("messageButton"));
        auto *page = top<Messagelist>();
        QTRY_COMPARE(bubbles(page).size(), 3);
        QWidget *send = page->findChild<QWidget *>("sendButton");
        QVERIFY(send->isEnabled());
        // The flags are shared pointers captured by value, because the fake service keeps the
        // lambdas and may still call them after a failed check has returned from this function.
        auto sendAnswers = std::make_shared<bool>(false);
        auto reloadAnswers = std::make_shared<bool>(false);
        CannedAnswer sent = FakeService::json(200, QJsonObject{{"status", true}});
        // The answer is held back until the flag is set, which lets the test look at the page in
        // the middle of a send without relying on timing.
        sent.sendWhen = [sendAnswers] { return *sendAnswers; };
        f.svc.queue("/api/addmessage", sent);
        f.svc.queue("/api/getmessage", FakeService::json(200, sampleThread()));  // the thread read before the send
        CannedAnswer reload =
            FakeService::json(200, okList({message("7", "Asha Mehta", "Add kaju katli", "2025-03-05 18:00:00")}));
        reload.sendWhen = [reloadAnswers] { return *reloadAnswers; };
        f.svc.queue("/api/getmessage", reload);
        // Opening the page has already read the thread, so the reads of the send are counted from
        // here.
        const int readsBefore = f.svc.count("/api/getmessage");

        QTest::keyClicks(page->composer(), "Add kaju katli");
        QTest::keyClick(page->composer(), Qt::Key_Return);
        QTRY_COMPARE(f.svc.count("/api/addmessage"), 1);
        QVERIFY(!send->isEnabled());
        // The text is still in the composer and the first send has no answer yet, so both of these
        // would post a duplicate if the send were not held.
        QTest::keyClick(page->composer(), Qt::Key_Return);
        click(send);

        *sendAnswers = true;
        // Two more reads: the one before the post and the one after it. Reaching the second proves
        // that the post was answered, while its own answer is still held back.
        QTRY_COMPARE(f.svc.count("/api/getmessage"), readsBefore + 2);
        // The send has its answer; the thread is still on its way.
        QVERIFY(!send->isEnabled());
        QTest::keyClick(page->composer(), Qt::Key_Return);

        *reloadAnswers = true;
        QTRY_COMPARE(bubbles(page), (QList<QPair<QString, bool>>{{"Add kaju katli", true}}));
        QTRY_VERIFY(send->isEnabled());
        QCOMPARE(page->composer()->text(), QString());
        // Enter three times and one click make four attempts, and just one request may have gone
        // out.
        QCOMPARE(f.svc.count("/api/addmessage"), 1);
    }

    // Opens event 12's thread first so that there are old messages which could wrongly appear,
    // then event 13's with a delayed answer.
    void anotherEventsThreadIsNeverShown() {
        openWide();
        click(card(12)->findChild<QWidget *>("messageButton"));
        QTRY_COMPARE(bubbles(top<Messagelist>()).size(), 3);
        Navigator::instance().back();
        QTRY_VERIFY(card(13));
        // Event 13's thread is slow to come (slow enough that it is still on its way when the
        // page has opened, on a loaded machine and under a sanitizer too).
        f.svc.queue("/api/getmessage", FakeService::json(200, sampleThread("Only event 13 says this."), 3000));
        click(card(13)->findChild<QWidget *>("messageButton"));
        auto *page = top<Messagelist>();
        QCOMPARE(page->eventId, QString("13"));
        // Checked at once and without retrying: the point is that the page is empty while event
        // 13's answer is still 3000 ms away, not that it becomes empty later.
        QVERIFY(bubbles(page).isEmpty());
        // The longer limit leaves room for the 3000 ms delay on a slow machine, where the usual
        // five seconds could run out.
        QTRY_COMPARE_WITH_TIMEOUT(bubbles(page).size(), 3, 10000);
        // The other two messages are the same in both threads, so this newest text is what proves
        // whose thread is shown.
        QCOMPARE(bubbles(page).last().first, QString("Only event 13 says this."));
    }

    void offlineShowsTheNoticeAndBackWithoutReload() {
        openNarrow();
        click(card(12)->findChild<QWidget *>("messageButton"));
        auto *page = top<Messagelist>();
        QTRY_COMPARE(bubbles(page).size(), 3);
        auto *pane = page->findChild<QStackedWidget *>("messagePane");
        Registry::find<NetworkStatusController>()->isConnected = false;
        // No waiting here or after the connection returns: the pane must change within the
        // assignment itself.
        QVERIFY(qobject_cast<InternetLost *>(pane->currentWidget()));
        Registry::find<NetworkStatusController>()->isConnected = true;
        // The cast gives both sides the same pointer type, which QCOMPARE needs.
        QCOMPARE(pane->currentWidget(), static_cast<QWidget *>(page->thread()));
        QCOMPARE(bubbles(page).size(), 3);
        // Still the one read made when the page opened, so coming back on line showed the kept
        // thread without asking again.
        QCOMPARE(f.svc.count("/api/getmessage"), 1);
    }

    void threadSurvivesALanguageSwitch() {
        openWide();
        click(card(12)->findChild<QWidget *>("messageButton"));
        auto *page = top<Messagelist>();
        QTRY_COMPARE(bubbles(page).size(), 3);
        Translator::instance().updateLocale("gu", "IN");
        // The app bar is looked up anew on each try because the switch rebuilds the screen, and
        // there may be none for a moment.
        QTRY_VERIFY(page->findChild<AppBar *>() && page->findChild<AppBar *>()->title() == trKey("Message List"));
        // The literal text is checked as well, since the comparison with trKey() would also hold
        // if the translation were missing on both sides.
        QCOMPARE(page->findChild<AppBar *>()->title(), QString("સંદેશની યાદી"));
        // What the rebuilt screen listens to still reaches only live widgets.
        auto ctrl = Registry::find<messageListcontroller>();
        Registry::find<NetworkStatusController>()->isConnected = false;
        Registry::find<NetworkStatusController>()->isConnected = true;
        // This message has neither a writer nor a time, so the page must also cope with fields
        // that are absent. It is set on the controller directly, to show that the rebuilt page
        // still follows it.
        ctrl->messages.assignAll({QJsonObject{{"userid", "7"}, {"message", "after the switch"}}});
        QTRY_COMPARE(bubbles(page), (QList<QPair<QString, bool>>{{"after the switch", true}}));
        QCOMPARE(page->composer()->placeholderText(), QString("સંદેશ લખો"));
    }

    void historyRowsColouredByAction() {
        openWide();
        click(card(12)->findChild<QWidget *>("historyButton"));
        auto *page = top<HistoryList>();
        QVERIFY(page);
        QCOMPARE(page->eventId, QString("12"));
        QTRY_COMPARE(page->findChildren<HistoryRow *>().size(), 3);
        QCOMPARE(f.svc.requests("/api/geteventlogs").first().form.value("eventid"), QString("12"));
        QStringList names;
        QList<bool> created;
        QList<HistoryRow *> rows = page->findChildren<HistoryRow *>();
        // Sorted by height on the page for the same reason as in bubbles(), so that the lists
        // below read from top to bottom.
        std::sort(rows.begin(), rows.end(), [page](QWidget *a, QWidget *b) {
            return a->mapTo(page, QPoint()).y() < b->mapTo(page, QPoint()).y();
        });
        for (HistoryRow *r : rows) {
            names << r->findChild<QLabel *>("historyItem")->text();
            created << r->isCreated();
        }
        // The rows stand in the order of the answer, unlike the thread, which puts the first
        // message at the bottom.
        QCOMPARE(names, QStringList({"Paneer Tikka", "Jalebi", "Masala Chaas"}));
        // Only "created" counts as an added item; "updated" is treated like "deleted".
        QCOMPARE(created, QList<bool>({true, false, false}));
        // A null user must be shown as N/A rather than as an empty text.
        QCOMPARE(rows.at(1)->findChild<QLabel *>("historyUser")->toolTip(), QString("N/A"));
        QCOMPARE(rows.at(0)->findChild<QLabel *>("historyTime")->text(), QString("05-03-2025 . 5:07 PM"));
        // The painted fill: green for the added item, red for the others.
        const QImage shot = rows.at(0)->grab().toImage();
        // Samples the row halfway across and four pixels below its top edge. The checks compare
        // the red and green parts instead of an exact colour, so a change of shade does not break
        // them.
        const QColor added = shot.pixelColor(shot.width() / 2, 4);
        QVERIFY2(added.green() > added.red(), qPrintable(added.name()));
        const QImage shot2 = rows.at(1)->grab().toImage();
        const QColor removed = shot2.pixelColor(shot2.width() / 2, 4);
        QVERIFY2(removed.red() > removed.green(), qPrintable(removed.name()));
    }

    void historyEmptyAndReload() {
        // Must be queued before the page opens, so that the first read takes the empty list and
        // the reload falls back to the standing three rows.
        f.svc.queue("/api/geteventlogs", FakeService::json(200, okList({})));
        openWide();
        click(card(12)->findChild<QWidget *>("historyButton"));
        auto *page = top<HistoryList>();
        QTRY_COMPARE(f.svc.count("/api/geteventlogs"), 1);
        QTRY_COMPARE(page->list()->state(), RecordListBase::State::Empty);
        click(page->list()->refreshButton());
        QTRY_COMPARE(page->findChildren<HistoryRow *>().size(), 3);
        // The reload must ask for the same event again, not for a list without an event.
        QCOMPARE(f.svc.requests("/api/geteventlogs").last().form.value("eventid"), QString("12"));
        Registry::find<NetworkStatusController>()->isConnected = false;
        QCOMPARE(page->list()->state(), RecordListBase::State::Offline);
        Registry::find<NetworkStatusController>()->isConnected = true;
        // Losing the connection covers the list but does not drop the rows the controller holds.
        QCOMPARE(Registry::find<EventlogsController>()->logs.size(), 3);
    }

    // One run for each language, each with its own init() and cleanup(), so the locale never
    // carries over.
    void screensLookFinished_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en";
        QTest::newRow("gu") << "gu";
    }
    void screensLookFinished() {
        QFETCH(QString, language);
        // Set before any page is opened, so that the screens are built in the language from the
        // start.
        Translator::instance().updateLocale(language, language == "en" ? "US" : "IN");
        const bool gu = language == "gu";
        for (const bool wide : {true, false}) {
            // The window gets its width before the list is opened: 1200 for the wide pass and 420
            // for the narrow one.
            f.root->resize(wide ? 1200 : 420, 800);
            wide ? openWide() : openNarrow();
            const QString size = wide ? "wide" : "narrow";
            // Both widths share one service, so the count is taken anew in each pass: the wide
            // pass ends with one read and the narrow one must make it two.
            const int loads = f.svc.count("/api/getmessage");
            click(card(12)->findChild<QWidget *>("messageButton"));
            QTRY_COMPARE(f.svc.count("/api/getmessage"), loads + 1);
            // Waits for the loader to go, so that it does not cover the page in the photograph.
            QTRY_VERIFY(!loader().isLoading());
            QTRY_COMPARE(bubbles(top<Messagelist>()).size(), 3);
            // In Gujarati the composer is photographed with text in it, in English empty, so that
            // between them both looks are seen.
            top<Messagelist>()->composer()->setText(language == "gu" ? "મીઠાઈમાં કાજુ કતરી ઉમેરો" : "");
            f.shoot("messages-" + size + "-" + language);
            // The title follows the language, but the message is what a user typed and stays in
            // English in both runs.
            f.checkShown({gu ? "સંદેશની યાદી" : "Message List", "Stage decoration confirmed for 6 PM."});
            Navigator::instance().back();
            QTRY_VERIFY(card(12));
            // On the narrow list the history button is reached by unfolding the card, which is
            // needed again after coming back from the thread.
            if (!wide)
                click(card(12)->findChild<QWidget *>("foldArrow"));
            // The card is fetched again on each try, because unfolding may change the widgets
            // beneath it.
            QTRY_VERIFY(card(12) && card(12)->findChild<QWidget *>("historyButton"));
            const int logLoads = f.svc.count("/api/geteventlogs");
            click(card(12)->findChild<QWidget *>("historyButton"));
            QTRY_COMPARE(f.svc.count("/api/geteventlogs"), logLoads + 1);
            QTRY_VERIFY(!loader().isLoading());
            QTRY_COMPARE(top<HistoryList>()->findChildren<HistoryRow *>().size(), 3);
            f.shoot("history-" + size + "-" + language);
            // The item name is translated while the user name is not. The long name must count as
            // shown at both widths.
            f.checkShown({gu ? "ઇતિહાસની યાદી" : "History List", gu ? "પનીર ટિક્કા" : "Paneer Tikka",
                          "Demo Manager With A Very Long Name Indeed"});
        }
    }
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(TestEventToolsPages)
#include "tst_event_tools_pages.moc"
