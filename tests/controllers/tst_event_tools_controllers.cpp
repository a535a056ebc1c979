// The message thread and the menu change log of an event against the fake service: what each
// load and send carries, what a success changes, the failures that change nothing, a load for
// another event (the earlier event's thread or log goes at once, and its late answer is dropped),
// the composer's empty and failed sends, whose message is the user's own, and the texts of a
// message's or log entry's time and item name.

#include "controllers/customer/eventlogs_controller.h"
#include "controllers/customer/message_list_controller.h"
#include "platform/store.h"
#include "platform/translator.h"
#include "support/signed_in.h"
#include "services/request.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QTest>

// Data columns and QFETCH carry values through Qt's meta-type system, so the type is declared to
// it here. The macro has to stand outside any namespace, which is why it comes before the using
// lines and spells the full name.
Q_DECLARE_METATYPE(zestiva::test::CannedAnswer)

using namespace zestiva;
using namespace zestiva::test;

namespace {

// The sender is a QJsonValue, not a string, because the rows below send ids as text ("7"), as
// numbers (8), as null and not at all.
QJsonObject message(const QJsonValue &userid, const QString &text, const QString &at = "2025-03-05 17:07:00") {
    return QJsonObject{{"userid", userid}, {"username", "Asha Mehta"}, {"message", text}, {"created_at", at}};
}

// The success envelope shared by the thread and the log. failureRows also puts it under a 500,
// where the body is good and the HTTP status alone must fail the load.
QJsonObject listAnswer(const QJsonArray &data) { return QJsonObject{{"status", true}, {"data", data}}; }

// Each of the three names gets a different prefix, none for English, so a compared name shows
// which field it was read from.
QJsonObject logEntry(const QString &eng, const QString &action) {
    return QJsonObject{{"item_name_eng", eng}, {"item_name_hin", "हिंदी " + eng}, {"item_name_oth", "ગુજ " + eng},
                       {"action", action},     {"username", "Demo Admin"},       {"log_time", "2025-03-05 09:05:00"}};
}

// Flattens one field of the rows into a list, so that count, order and content are checked in one
// comparison. A row without the key, or with a value that is not text, still adds an empty string
// and makes the comparison fail.
QStringList texts(const QList<QJsonObject> &rows, const char *key) {
    QStringList out;
    for (const QJsonObject &r : rows)
        out << r.value(QLatin1String(key)).toString();
    return out;
}

// The failures that must change nothing.
void failureRows() {
    QTest::addColumn<CannedAnswer>("answer");
    // Carries a well-formed list with a message "x": if the status were ignored, "x" would turn up
    // in the thread and the emptiness check would catch it.
    QTest::newRow("error status") << FakeService::json(500, listAnswer({message("9", "x")}));
    QTest::newRow("expired sign-in") << FakeService::json(401, QJsonObject{{"message", "Unauthenticated."}});
    QTest::newRow("status false") << FakeService::json(200, QJsonObject{{"status", false}, {"data", QJsonArray{}}});
    // The text "true" is not the JSON boolean true. A load counts it as failed, while a send
    // treats its outcome as unknown.
    QTest::newRow("status as text") << FakeService::json(200, QJsonObject{{"status", "true"}, {"data", QJsonArray{}}});
    QTest::newRow("not json") << FakeService::text(200, "<html>busy</html>", "text/html");
    QTest::newRow("no answer") << FakeService::dropped();
}

}  // namespace

// Qt Test runs init and cleanup around every data row, not just every function, so each row begins
// with a freshly started service and no locale. The controllers are reached through the two
// helpers below, and the checks read their state directly.
class TestEventToolsControllers : public QObject {
    Q_OBJECT

    SignedIn f;

    // Called anew in nearly every line of a test, so the tests depend on repeated calls giving the
    // same controller: the thread loaded through one call is checked through the next.
    std::shared_ptr<messageListcontroller> messages() { return Registry::put<messageListcontroller>(); }
    std::shared_ptr<EventlogsController> logs() { return Registry::put<EventlogsController>(); }

    // A thread for event 57 in the controller, and a typed text in the composer.
    void loadThread() {
        // Queued answers are used up in the order they were queued, so a test that queues its own
        // after loadThread gets it for the next read. The senders mix a text id and a number id.
        f.svc.queue(f.path("getmessage"),
                    FakeService::json(200, listAnswer({message("7", "first"), message(8, "second")})));
        QCoro::waitFor(messages()->getmessage("57"));
        // Makes sure there is a thread to lose; without it, a later check that the list is empty
        // would also pass if this load had never worked.
        QCOMPARE(messages()->messages.size(), 2);
        // Set after the load, so that a test can tell whether its own later load or send touched
        // the composer.
        messages()->messageText.set("typed");
    }

private slots:
    void init() {
        f.start();
        // The translator is one instance for the whole process. Clearing the locale here and in
        // cleanup keeps a row's language out of the next one, which matters for the rows that test
        // an unset locale.
        Translator::instance().clearLocale();
    }
    void cleanup() {
        Translator::instance().clearLocale();
        f.stop();
    }

    void loadAsksForTheEventAndReplacesTheThread() {
        loadThread();
        messages()->messageText.set("half typed");
        f.svc.on(f.path("getmessage"),
                 FakeService::json(200, listAnswer({message("7", "newest"), QJsonValue(3), message("8", "older")})));
        QCoro::waitFor(messages()->getmessage("57"));
        // The first recorded request is the one made by loadThread, for the same event 57 as the
        // reload above.
        const RecordedRequest sent = f.svc.requests(f.path("getmessage")).first();
        QCOMPARE(sent.form.value("eventid"), QString("57"));
        QCOMPARE(sent.header("authorization"), QByteArray("Bearer tok-1"));
        QVERIFY(sent.header("x-platform").isEmpty());
        // The entries in the service's order; an entry that is no map is left out.
        QCOMPARE(texts(messages()->messages(), "message"), QStringList({"newest", "older"}));
        QCOMPARE(messages()->messageText(), QString("half typed"));  // a load is no send: the text stays
        QCOMPARE(f.notices().shown().size(), 0);
    }

    // A failed reload keeps no message of the load before (the page tells the failure), and
    // leaves the typed text and the sign-in alone.
    void failedLoadKeepsNoEarlierThread_data() {
        failureRows();
        // Status is true here, so the failure has to come from the shape of the data. The row is
        // kept out of failureRows because that set also serves the send, whose answer needs no
        // list.
        QTest::newRow("data not a list") << FakeService::json(200, QJsonObject{{"status", true}, {"data", "none"}});
    }
    void failedLoadKeepsNoEarlierThread() {
        QFETCH(CannedAnswer, answer);
        loadThread();
        f.svc.queue(f.path("getmessage"), answer);
        QCoro::waitFor(messages()->getmessage("57"));
        QVERIFY(messages()->messages.isEmpty());
        // An empty list alone could also mean an event without messages; the load state is what
        // tells the two apart.
        QVERIFY(messages()->messagesLoad.hasFailed());
        QCOMPARE(messages()->messageText(), QString("typed"));
        QCOMPARE(f.notices().shown().size(), 0);
        QCOMPARE(f.console().lines().size(), 0);
        QCOMPARE(storage().readText("authToken"), QString("tok-1"));  // a 401 here does not end the sign-in
    }

    void anotherEventsThreadGoesAtOnce() {
        loadThread();
        // Event 58's answer is slow: until it comes, the screen must not show event 57's thread.
        f.svc.queue(f.path("getmessage"), FakeService::json(200, listAnswer({message("7", "of 58")}), 300));
        // A QCoro task starts running when it is called and returns at its first suspension. The
        // checks below therefore see the state while the answer is still 300 ms away, before any
        // waiting.
        auto load = messages()->getmessage("58");
        QVERIFY(messages()->messages.isEmpty());
        // The half-written text belonged to event 57; kept, it could be sent to event 58.
        QCOMPARE(messages()->messageText(), QString());
        QCoro::waitFor(std::move(load));
        QCOMPARE(texts(messages()->messages(), "message"), QStringList({"of 58"}));
    }

    void lateAnswerForAnEarlierEventIsDropped() {
        f.svc.handle(f.path("getmessage"), [](const RecordedRequest &r) {
            const QString id = r.form.value("eventid");
            return FakeService::json(200, listAnswer({message("7", "of " + id)}), id == "57" ? 400 : 0);
        });
        // Event 57 answers after 400 ms and event 58 at once, so the later request finishes first.
        // Waiting for the first task as well lets its old answer arrive before the checks, where
        // it would replace "of 58" if it were accepted.
        auto first = messages()->getmessage("57");
        QCoro::waitFor(messages()->getmessage("58"));
        QCoro::waitFor(std::move(first));
        QCOMPARE(texts(messages()->messages(), "message"), QStringList({"of 58"}));
        QCOMPARE(messages()->eventId(), QString("58"));
    }

    void sendCarriesTheTextAndReloads() {
        loadThread();
        messages()->messageText.set("  Guests are 350 now ");
        f.svc.on(f.path("addmessage"), FakeService::json(200, QJsonObject{{"status", true}}));
        // The thread read before the send, then the reload after it.
        f.svc.queue(f.path("getmessage"), FakeService::json(200, listAnswer({message("7", "first")})));
        // Has to be queued second: the read before the send takes the answer above, and this one
        // is left for the reload.
        f.svc.queue(f.path("getmessage"),
                    FakeService::json(200, listAnswer({message("7", "Guests are 350 now"), message("7", "first")})));
        QCoro::waitFor(messages()->addmessage("57"));
        const RecordedRequest sent = f.svc.requests(f.path("addmessage")).first();
        QVERIFY(sent.header("content-type").startsWith("multipart/form-data"));
        QCOMPARE(sent.header("authorization"), QByteArray("Bearer tok-1"));
        QCOMPARE(sent.form.value("message"), QString("  Guests are 350 now "));  // sent as typed
        QCOMPARE(sent.form.value("eventid"), QString("57"));
        // The test passes no user id to addmessage; it comes from the sign-in, and is the same 7
        // that isOwn is checked against below.
        QCOMPARE(sent.form.value("userid"), QString("7"));
        // Awaiting addmessage does not cover the reload, which may still be running, so the
        // comparison is retried until the new thread is in.
        QTRY_COMPARE(texts(messages()->messages(), "message"), QStringList({"Guests are 350 now", "first"}));
        QCOMPARE(messages()->messageText(), QString());
        QCOMPARE(f.svc.requests(f.path("getmessage")).last().form.value("eventid"), QString("57"));
    }

    // The reload after a send empties the composer of the text it sent, and only of that: what was
    // typed while the reload was on its way stays.
    void textTypedDuringTheReloadStays() {
        loadThread();
        messages()->messageText.set("Guests are 350 now");
        f.svc.on(f.path("addmessage"), FakeService::json(200, QJsonObject{{"status", true}}));
        f.svc.queue(f.path("getmessage"), FakeService::json(200, listAnswer({})));  // read before the send
        // The 300 ms delay keeps the reload open after addmessage has returned, which gives the
        // next text time to be typed before the sent one would be cleared.
        f.svc.queue(f.path("getmessage"),
                    FakeService::json(200, listAnswer({message("7", "Guests are 350 now")}), 300));
        QCoro::waitFor(messages()->addmessage("57"));
        messages()->messageText.set("and 20 children");
        QTRY_COMPARE(texts(messages()->messages(), "message"), QStringList({"Guests are 350 now"}));
        QCOMPARE(messages()->messageText(), QString("and 20 children"));
    }

    void emptyComposerSendsNothing_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        // Blanks count as nothing to send, yet blanks around real text go out untouched, as the
        // send test shows: trimming decides whether to send, not what is sent.
        QTest::newRow("blanks") << " \t ";
    }
    void emptyComposerSendsNothing() {
        QFETCH(QString, text);
        // The send is scripted to succeed, so the zero counts below mean that no request was made,
        // not that one failed. Even the read before the send is skipped.
        f.svc.on(f.path("addmessage"), FakeService::json(200, QJsonObject{{"status", true}}));
        messages()->messageText.set(text);
        QCoro::waitFor(messages()->addmessage("57"));
        QCOMPARE(f.svc.count(f.path("addmessage")), 0);
        QCOMPARE(f.svc.count(f.path("getmessage")), 0);
    }

    void failedSendKeepsTheText_data() { failureRows(); }
    void failedSendKeepsTheText() {
        QFETCH(CannedAnswer, answer);
        loadThread();
        // A standing answer gives the same two messages to any number of reads, so the thread
        // looks alike in every row and the request count alone shows whether it was read back.
        f.svc.on(f.path("getmessage"),
                 FakeService::json(200, listAnswer({message("7", "first"), message(8, "second")})));
        f.svc.queue(f.path("addmessage"), answer);
        QCoro::waitFor(messages()->addmessage("57"));
        // A message that may have been taken is looked for in the thread read back (it is not
        // there: the user is told it was not sent); a refusal reads nothing back.
        const QByteArray row = QTest::currentDataTag();
        // An HTTP error or status false counts as a refusal; these three rows leave open whether
        // the message was stored. Reads so far: one by loadThread and one before the send make 2,
        // and an unknown outcome adds the look-back, making 3. The wait below must time out
        // without seeing more than that.
        const bool unknown = row == "status as text" || row == "not json" || row == "no answer";
        // No reload follows (the thread was loaded, and read once before the send): a short wait
        // for one that would show the fault.
        QVERIFY(
            !QTest::qWaitFor([this, unknown] { return f.svc.count(f.path("getmessage")) > (unknown ? 3 : 2); }, 50));
        QCOMPARE(messages()->messageText(), QString("typed"));
        QCOMPARE(texts(messages()->messages(), "message"), QStringList({"first", "second"}));
        QCOMPARE(f.notices().texts(Notices::Kind::failure),
                 unknown ? QStringList{QString::fromLatin1(kNotSavedText)} : QStringList());
        // Counts notices of every kind, so a refusal shows nothing at all and an unknown outcome
        // shows just the one failure compared above.
        QCOMPARE(f.notices().shown().size(), unknown ? 1 : 0);
    }

    void secondSendWhileOneIsOnItsWayIsIgnored() {
        messages()->messageText.set("once");
        // The 200 ms delay keeps the first send on its way while the second is tried, and the
        // refusal means no reload follows.
        f.svc.on(f.path("addmessage"), FakeService::json(200, QJsonObject{{"status", false}}, 200));
        auto first = messages()->addmessage("57");
        QCoro::waitFor(messages()->addmessage("57"));
        QCoro::waitFor(std::move(first));
        QCOMPARE(f.svc.count(f.path("addmessage")), 1);
    }

    void ownMessageIsTheSenders_data() {
        QTest::addColumn<QJsonValue>("sender");
        QTest::addColumn<bool>("own");
        QTest::newRow("same id as text") << QJsonValue("7") << true;
        QTest::newRow("same id as number") << QJsonValue(7) << true;
        QTest::newRow("another user") << QJsonValue("8") << false;
        // 77 begins with the user's own 7, so a comparison by prefix would wrongly claim this
        // message.
        QTest::newRow("id that only starts alike") << QJsonValue(77) << false;
        QTest::newRow("no sender") << QJsonValue(QJsonValue::Null) << false;
        QTest::newRow("sender missing") << QJsonValue(QJsonValue::Undefined) << false;
    }
    void ownMessageIsTheSenders() {
        QFETCH(QJsonValue, sender);
        QFETCH(bool, own);
        QJsonObject m = message(sender, "x");
        // The undefined row stands for a message without the key at all, as distinct from the row
        // above it, where the key is there and holds null.
        if (sender.isUndefined())
            m.remove("userid");
        QCOMPARE(messageListcontroller::isOwn(m), own);
    }

    void messageTimeText_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QJsonValue>("createdAt");
        QTest::addColumn<QString>("shown");
        QTest::newRow("service form") << "en_US" << QJsonValue("2025-03-05 17:07:00") << "05-03-25 | 5:07 PM";
        // The seconds are dropped, not rounded: 09:30:59 shows as 9:30.
        QTest::newRow("morning") << "en_US" << QJsonValue("2025-11-25 09:30:59") << "25-11-25 | 9:30 AM";
        QTest::newRow("iso form") << "en_US" << QJsonValue("2025-03-05T08:15:00") << "05-03-25 | 8:15 AM";
        QTest::newRow("locale unset") << "" << QJsonValue("2025-03-05 17:07:00") << "05-03-25 | 5:07 PM";
        QTest::newRow("missing") << "en_US" << QJsonValue(QJsonValue::Null) << "";
        // A text that cannot be read as a time is shown as it came, unlike in the log, where the
        // same case gives "N/A".
        QTest::newRow("not a date") << "en_US" << QJsonValue("soon") << "soon";
    }
    void messageTimeText() {
        QFETCH(QString, locale);
        QFETCH(QJsonValue, createdAt);
        QFETCH(QString, shown);
        // "en_US" is split at the underscore into "en" and "US". For the empty row nothing is set,
        // and the locale stays cleared as init left it.
        if (!locale.isEmpty())
            Translator::instance().updateLocale(locale.section('_', 0, 0), locale.section('_', 1));
        QCOMPARE(messageListcontroller::whenText(createdAt), shown);
    }

    void logLoadFillsInOrder() {
        f.svc.on(f.path("geteventlogs"),
                 FakeService::json(200, listAnswer({logEntry("Puri", "created"), logEntry("Jalebi", "deleted")})));
        QCoro::waitFor(logs()->geteventlogs("57"));
        const RecordedRequest sent = f.svc.requests(f.path("geteventlogs")).first();
        QCOMPARE(sent.form.value("eventid"), QString("57"));
        QCOMPARE(sent.header("authorization"), QByteArray("Bearer tok-1"));
        QVERIFY(sent.header("x-platform").isEmpty());
        QCOMPARE(texts(logs()->logs(), "item_name_eng"), QStringList({"Puri", "Jalebi"}));
    }

    // A failed reload keeps no entry of the load before: the log says it could not be loaded.
    void failedLogLoadIsToldNotKept_data() { failureRows(); }
    void failedLogLoadIsToldNotKept() {
        QFETCH(CannedAnswer, answer);
        f.svc.queue(f.path("geteventlogs"), FakeService::json(200, listAnswer({logEntry("Puri", "created")})));
        QCoro::waitFor(logs()->geteventlogs("57"));
        // Confirms that the first load succeeded, so that the failed state below is known to come
        // from the second one.
        QVERIFY(logs()->logsLoad.isLoaded());
        f.svc.queue(f.path("geteventlogs"), answer);
        QCoro::waitFor(logs()->geteventlogs("57"));
        QVERIFY(logs()->logs.isEmpty());
        QVERIFY(logs()->logsLoad.hasFailed());
        QVERIFY(!logs()->logsLoad.failureText().isEmpty());
        QCOMPARE(f.notices().shown().size(), 0);
        QCOMPARE(storage().readText("authToken"), QString("tok-1"));
    }

    void logOfAnotherEventGoesAtOnce() {
        // Delays by event: 56 and 58 take 100 ms, 57 takes 400 ms. Event 58 is asked for while 57
        // is still out and answers before it, so 57's log arrives last and must be dropped.
        f.svc.handle(f.path("geteventlogs"), [](const RecordedRequest &r) {
            const QString id = r.form.value("eventid");
            return FakeService::json(200, listAnswer({logEntry("of " + id, "created")}), id == "57" ? 400 : 100);
        });
        QCoro::waitFor(logs()->geteventlogs("56"));
        auto slow = logs()->geteventlogs("57");
        QVERIFY(logs()->logs.isEmpty());  // event 56's log is no answer for 57
        auto quick = logs()->geteventlogs("58");
        QCoro::waitFor(std::move(quick));
        QCoro::waitFor(std::move(slow));
        QCOMPARE(texts(logs()->logs(), "item_name_eng"), QStringList({"of 58"}));
    }

    void malformedLogIsAFailedLoad() {
        f.svc.queue(f.path("geteventlogs"), FakeService::json(200, listAnswer({logEntry("Puri", "created")})));
        QCoro::waitFor(logs()->geteventlogs("57"));
        f.svc.queue(f.path("geteventlogs"), FakeService::json(200, QJsonObject{{"status", true}, {"data", "x"}}));
        QCoro::waitFor(logs()->geteventlogs("57"));
        QVERIFY(logs()->logs.isEmpty());
        QVERIFY(logs()->logsLoad.hasFailed());
    }

    void itemNameFollowsTheInterfaceLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("name");
        QTest::newRow("english") << "en"
                                 << "US"
                                 << "Puri";
        QTest::newRow("hindi") << "hi"
                               << "IN"
                               << "हिंदी Puri";
        QTest::newRow("gujarati, the third language") << "gu"
                                                      << "IN"
                                                      << "ગુજ Puri";
        // Same country as the Gujarati row but another language: the third name is not a catch-all
        // for India, and Marathi falls back to English.
        QTest::newRow("marathi, not the third language") << "mr"
                                                         << "IN"
                                                         << "Puri";
        QTest::newRow("unset") << ""
                               << ""
                               << "Puri";
    }
    void itemNameFollowsTheInterfaceLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, country);
        QFETCH(QString, name);
        if (!language.isEmpty())
            Translator::instance().updateLocale(language, country);
        QCOMPARE(EventlogsController::itemName(logEntry("Puri", "created")), name);
        // Covers both ways a name can be lacking, null for two fields and no key for the third.
        // The row's language is still set, so each language is checked for ending at "N/A".
        QJsonObject unnamed = logEntry("Puri", "created");
        unnamed.insert("item_name_eng", QJsonValue::Null);
        unnamed.insert("item_name_hin", QJsonValue::Null);
        unnamed.remove("item_name_oth");
        QCOMPARE(EventlogsController::itemName(unnamed), QString("N/A"));
    }

    void logTimeText_data() {
        QTest::addColumn<QJsonValue>("logTime");
        QTest::addColumn<QString>("shown");
        QTest::newRow("afternoon") << QJsonValue("2025-03-05 17:07:00") << "05-03-2025 . 5:07 PM";
        // Hour 0 reads as 12 AM on the twelve-hour clock, and the date stays the 31st.
        QTest::newRow("after midnight") << QJsonValue("2025-12-31 00:05:00") << "31-12-2025 . 12:05 AM";
        QTest::newRow("iso form") << QJsonValue("2025-03-05T10:00:00.000") << "05-03-2025 . 10:00 AM";
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "N/A";
        // Has the service's layout but month 13, day 45 and hour 99, so it is the values that must
        // be rejected, not the form.
        QTest::newRow("not a date") << QJsonValue("2025-13-45 99:00:00") << "N/A";
    }
    void logTimeText() {
        QFETCH(QJsonValue, logTime);
        QFETCH(QString, shown);
        Translator::instance().updateLocale("gu", "IN");  // the time stays in English whatever the language
        QCOMPARE(EventlogsController::whenText(logTime), shown);
    }

    void onlyCreatedCountsAsAdded() {
        QVERIFY(EventlogsController::isCreated(logEntry("x", "created")));
        // "Created" with a capital is among the others, which fixes the comparison as
        // case-sensitive.
        for (const char *other : {"deleted", "updated", "Created", ""})
            QVERIFY2(!EventlogsController::isCreated(logEntry("x", other)), other);
        QVERIFY(!EventlogsController::isCreated(QJsonObject{{"item_name_eng", "x"}}));
    }
};

#include "support/test_env.h"
// The class with Q_OBJECT is defined in this .cpp, so the moc output is included at the very end,
// where the full class is already known.
ZESTIVA_TEST_MAIN(TestEventToolsControllers)
#include "tst_event_tools_controllers.moc"
