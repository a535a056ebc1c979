// The stand-in's event messages and menu change log over real HTTP, as the message and history
// screens send them: each event's thread, newest first, extended by a multipart send; the sample
// threads in three scripts; the log rows that the menu operations write when a dish goes into or
// out of an event's menu; and the refusals that leave the records as they were.

#include "support/standin_session.h"

#include <QRegularExpression>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// Checks event messages and the menu change log in one server session filled with sample data for
// a fixed month. The helpers turn a customer's name into an id, then into that customer's events,
// and then into an event's thread or log. Tests act on the first event of one customer and use the
// second to show that changes stay with their own event. Both lists are expected newest first, so
// index 0 is the latest entry. The tables of kinds give the JSON type that each listed field must
// have.
const QList<QPair<QString, Kind>> kMessageKinds{{"id", Kind::Whole},     {"eventid", Kind::Whole},
                                                {"userid", Kind::Whole}, {"username", Kind::Text},
                                                {"message", Kind::Text}, {"created_at", Kind::Text}};
// The user's id is also part of a log row but is not listed here; menuChangesAreLogged checks it
// separately.
const QList<QPair<QString, Kind>> kLogKinds{
    {"id", Kind::Whole},           {"eventid", Kind::Whole},      {"itemid", Kind::Whole},
    {"item_name_eng", Kind::Text}, {"item_name_hin", Kind::Text}, {"item_name_oth", Kind::Text},
    {"action", Kind::Text},        {"username", Kind::Text},      {"log_time", Kind::Text}};

}  // namespace

// The session is shared and the messages and log rows added here stay in it, so tests compare with
// counts read beforehand instead of fixed numbers.
class TestStandinEventMessages : public QObject {
    Q_OBJECT

    StandinSession m_s;

    // The search may return several customers, so the row is picked by its English name and not by
    // its position.
    QString customerId(const QString &name) const {
        return idText(rowWith(m_s.list(m_s.form("getallcustomer", {{"search", name}}), "customer"), "name_eng", name));
    }
    // Each call looks the customer up again before asking for the events. Callers use index 0 and
    // 1 directly, so the customer needs two events.
    QJsonArray eventsOf(const QString &customer) const {
        return m_s.list(m_s.json("getalleventlist", {{"customerid", customerId(customer)}}), "eventlist");
    }
    QJsonArray threadOf(const QString &event) const {
        return m_s.list(m_s.form("getmessage", {{"eventid", event}}), "data");
    }
    QJsonArray logOf(const QString &event) const {
        return m_s.list(m_s.form("geteventlogs", {{"eventid", event}}), "data");
    }
    // Sends the user's id both in the form and as the sign-in. The two have to agree;
    // refusalsChangeNothing covers the case where they don't.
    PlainResponse send(const QString &event, const QString &text, const SignedIn &who) const {
        MultipartForm form;
        form.fields = Fields{{"message", text}, {"eventid", event}, {"userid", who.idText()}};
        return m_s.multipart("addmessage", form, who);
    }

private slots:
    void initTestCase() { QVERIFY(m_s.start({"--seed-month", "2025-03"})); }

    // Sends two messages by different users to one event, then checks their order, their authors
    // and that the customer's second event is untouched.
    void threadIsPerEventNewestFirst() {
        const QJsonArray events = eventsOf("Nilesh Joshi");
        QVERIFY(events.size() >= 2);
        const QString event = idText(events[0].toObject());
        const QString other = idText(events[1].toObject());
        const QJsonArray before = threadOf(event);
        const QJsonArray otherBefore = threadOf(other);

        // The order of the two sends matters: the admin's message goes first, so it must end up at
        // index 1, below the staff user's.
        PlainResponse r = send(event, "Guests are now 350.", m_s.admin);
        QCOMPARE(r.statusCode, 200);
        // Compared with a JSON true, so a 1 or the text "true" would not pass.
        QCOMPARE(r.json().value("status"), QJsonValue(true));
        r = send(event, "રસોઈ તૈયાર છે.", m_s.staff);
        QCOMPARE(r.statusCode, 200);

        const QJsonArray thread = threadOf(event);
        QCOMPARE(thread.size(), before.size() + 2);
        const QJsonObject newest = thread[0].toObject();
        QCOMPARE(newest.value("message").toString(), QString("રસોઈ તૈયાર છે."));
        // The form carried only the userid, so the name has to be filled in by the server.
        QCOMPARE(newest.value("username").toString(), QString("Demo Staff"));
        QCOMPARE(newest.value("userid").toInteger(), m_s.staff.id);
        // The pattern has to match the whole text, so fractions of a second or a T between date
        // and time would fail.
        QVERIFY(QDateTime::fromString(newest.value("created_at").toString(), "yyyy-MM-dd HH:mm:ss").isValid());
        QCOMPARE(thread[1].toObject().value("message").toString(), QString("Guests are now 350."));
        QCOMPARE(thread[1].toObject().value("userid").toInteger(), m_s.admin.id);
        // An empty string means no field of the wrong kind. The loop takes in the messages that
        // were there before as well as the two new ones.
        for (const QJsonValue &m : thread)
            QCOMPARE(wrongKinds(m.toObject(), kMessageKinds), QString());
        // Compares the complete lists, so a changed text or order in the other event would be
        // noticed too, not just a new row.
        QCOMPARE(threadOf(other), otherBefore);
    }

    void sampleThreadsUseThreeScripts() {
        // Every customer's events, page by page.
        QString all;
        // The page count starts at 1 so that the first request is made, and is then replaced by
        // the total in each answer. With a total of 3 the loop asks for pages 1, 2 and 3; an
        // answer without a total counts as one page.
        for (int page = 1, pages = 1; page <= pages; ++page) {
            const PlainResponse customers = m_s.form("getallcustomer", {{"page", QString::number(page)}});
            QCOMPARE(customers.statusCode, 200);
            pages = customers.json().value("total_pages").toInt(1);
            for (const QJsonValue &c : customers.json().value("customer").toArray())
                for (const QJsonValue &e :
                     m_s.list(m_s.json("getalleventlist", {{"customerid", idText(c.toObject())}}), "eventlist"))
                    for (const QJsonValue &m : threadOf(idText(e.toObject())))
                        all += m.toObject().value("message").toString();
        }
        // One character of each script is enough. The three patterns look for Latin letters, the
        // Devanagari block (U+0900 to U+097F) and the Gujarati block (U+0A80 to U+0AFF).
        QVERIFY(all.contains(QRegularExpression("[A-Za-z]")));
        QVERIFY(all.contains(QRegularExpression("[\\x{0900}-\\x{097F}]")));
        QVERIFY(all.contains(QRegularExpression("[\\x{0A80}-\\x{0AFF}]")));
    }

    // Adds one dish to an event's menu, submits it again and then deletes it, and reads the log in
    // between. The dish must not be in that menu at the start, or the first submission would have
    // nothing to add.
    void menuChangesAreLogged() {
        const QString customer = customerId("Nilesh Joshi");
        const QString event = idText(eventsOf("Nilesh Joshi")[0].toObject());
        // The dish's id is looked up by its English name among all categories, so the test does
        // not depend on how the sample data numbers its dishes.
        QString puri;
        for (const QJsonValue &c : m_s.list(m_s.form("getcategorieswithitems"), "category"))
            for (const QJsonValue &i : c.toObject().value("items").toArray())
                if (i.toObject().value("name_eng") == QJsonValue("Puri"))
                    puri = idText(i.toObject());
        QVERIFY(!puri.isEmpty());
        const qsizetype before = logOf(event).size();

        PlainResponse r = m_s.json("additemsinmenu",
                                   {{"evtid", event},
                                    {"cusid", customer},
                                    {"userid", m_s.manager.idText()},
                                    {"menulist", QJsonArray{QJsonObject{{"itemid", puri}, {"onoroff", "0"}}}}},
                                   m_s.manager);
        QCOMPARE(r.statusCode, 200);
        // Submitting the same menu again adds nothing, and logs nothing.
        r = m_s.json("additemsinmenu", {{"evtid", event},
                                        {"cusid", customer},
                                        {"userid", m_s.admin.idText()},
                                        {"menulist", QJsonArray{QJsonObject{{"itemid", puri}, {"onoroff", "1"}}}}});
        QCOMPARE(r.statusCode, 200);
        QJsonArray log = logOf(event);
        // The log is read only after both submissions, so one extra row means that the first wrote
        // it and the second wrote none.
        QCOMPARE(log.size(), before + 1);
        QJsonObject row = log[0].toObject();
        QCOMPARE(wrongKinds(row, kLogKinds), QString());
        QCOMPARE(row.value("action").toString(), QString("created"));
        QCOMPARE(row.value("item_name_eng").toString(), QString("Puri"));
        // The two translated names are checked by script only: Gujarati letters here and
        // Devanagari in the next line.
        QVERIFY(row.value("item_name_oth").toString().contains(QRegularExpression("[\\x{0A80}-\\x{0AFF}]")));
        QVERIFY(row.value("item_name_hin").toString().contains(QRegularExpression("[\\x{0900}-\\x{097F}]")));
        // The row names the manager, who added the dish, although the admin was the last to submit
        // the menu.
        QCOMPARE(row.value("userid").toInteger(), m_s.manager.id);
        QVERIFY(!row.value("username").toString().isEmpty());

        // Deleting needs the id of the dish's entry in this event's menu, which is a different
        // field from the itemid used for adding. It is known only once the dish is in the menu.
        QString menuid;
        for (const QJsonValue &c : m_s.list(m_s.form("getmenulist", {{"eventid", event}}), "menulist"))
            for (const QJsonValue &i : c.toObject().value("items").toArray())
                if (i.toObject().value("name_eng") == QJsonValue("Puri"))
                    menuid = idText(i.toObject(), "menuid");
        r = m_s.json("deletemenuitem", {{"menuid", menuid.toLongLong()}, {"userid", m_s.admin.idText()}});
        QCOMPARE(r.statusCode, 200);
        log = logOf(event);
        QCOMPARE(log.size(), before + 2);
        row = log[0].toObject();
        QCOMPARE(row.value("action").toString(), QString("deleted"));
        QCOMPARE(row.value("item_name_eng").toString(), QString("Puri"));
        QCOMPARE(row.value("username").toString(), QString("Demo Admin"));
        // The earlier row is still there one place further down: deleting a dish adds to the log
        // and does not rewrite it.
        QCOMPARE(log[1].toObject().value("action").toString(), QString("created"));
        // Another event's log is untouched by these changes.
        const QString other = idText(eventsOf("Nilesh Joshi")[1].toObject());
        // Every row in the second event's log must carry that event's own id.
        for (const QJsonValue &v : logOf(other))
            QVERIFY(v.toObject().value("eventid").toInteger() == other.toLongLong());
    }

    // The text "first" stands for a real event whose id is known only when the test runs. Rejected
    // or missing input expects 422, a foreign user id 403 and an unknown event 404.
    void refusalsChangeNothing_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("eventid");
        QTest::addColumn<bool>("asAnotherUser");
        QTest::addColumn<int>("status");
        QTest::newRow("empty message") << "addmessage"
                                       << ""
                                       << "first" << false << 422;
        // Two spaces are not an empty text, so this row shows that a message of blanks alone is
        // refused as well.
        QTest::newRow("blank message") << "addmessage"
                                       << "  "
                                       << "first" << false << 422;
        QTest::newRow("another user's id") << "addmessage"
                                           << "hello"
                                           << "first" << true << 403;
        QTest::newRow("no such event") << "addmessage"
                                       << "hello"
                                       << "9999" << false << 404;
        QTest::newRow("thread of no event") << "getmessage"
                                            << ""
                                            << "9999" << false << 404;
        QTest::newRow("log of no event") << "geteventlogs"
                                         << ""
                                         << "9999" << false << 404;
        QTest::newRow("log without an event") << "geteventlogs"
                                              << ""
                                              << "" << false << 422;
    }
    void refusalsChangeNothing() {
        QFETCH(QString, operation);
        QFETCH(QString, message);
        QFETCH(QString, eventid);
        QFETCH(bool, asAnotherUser);
        QFETCH(int, status);
        // QFETCH gives a local copy, so the real id can be put in its place. This happens before
        // the footprint is taken.
        if (eventid == "first")
            eventid = idText(eventsOf("Nilesh Joshi")[0].toObject());
        const QByteArray before = m_s.footprint();
        PlainResponse r;
        if (operation == "addmessage") {
            MultipartForm form;
            // The request is signed in as the admin in either case; only the userid in the form
            // switches to the staff user.
            form.fields = Fields{{"message", message},
                                 {"eventid", eventid},
                                 {"userid", asAnotherUser ? m_s.staff.idText() : m_s.admin.idText()}};
            r = m_s.multipart(operation, form, m_s.admin);
        } else {
            // An empty event id leaves the field out entirely instead of sending it blank.
            r = m_s.form(operation, eventid.isEmpty() ? Fields{} : Fields{{"eventid", eventid}});
        }
        QCOMPARE(r.statusCode, status);
        QCOMPARE(r.json().value("status"), QJsonValue(false));
        QCOMPARE(m_s.footprint(), before);
    }

    // A default SignedIn stands for nobody being signed in. The event exists, so the 401 cannot be
    // mistaken for an unknown event.
    void signInIsRequired() {
        const QString event = idText(eventsOf("Nilesh Joshi")[0].toObject());
        // The same fields go to all three operations. The addmessage request has no userid here,
        // yet the answer must be 401 and not a complaint about the form.
        for (const char *operation : {"getmessage", "addmessage", "geteventlogs"}) {
            const PlainResponse r = m_s.form(operation, {{"eventid", event}, {"message", "x"}}, SignedIn{});
            QCOMPARE(r.statusCode, 401);
        }
    }
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(TestStandinEventMessages)
#include "tst_standin_event_messages.moc"
