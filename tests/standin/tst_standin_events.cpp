// The stand-in's customer events over real HTTP, as the event pages send them: a customer's
// events, one event with its managers, an event added, moved, confirmed and deleted (and each
// step seen in the day list, the month summary and the counters of the dashboard), the managers
// assigned and taken away, the roles that may do each, the event names, and the refusals that
// leave the records as they were. The token is checked on every operation of the customer, event
// and menu areas.

#include "support/standin_session.h"

#include <QRegularExpression>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

const QString kMonth = QStringLiteral("2025-03");

QString day(int d) { return kMonth + QStringLiteral("-%1").arg(d, 2, 10, QLatin1Char('0')); }

}  // namespace

class TestStandinEvents : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void eventsOfACustomer();
    void eventTravelsThroughTheDashboard();
    void onlyAnAdministratorSetsTheRateAndFinalDishes();
    void rolesDecideWhoWrites_data();
    void rolesDecideWhoWrites();
    void refusalsChangeNothing_data();
    void refusalsChangeNothing();
    void eventNamesAreAMaster();
    void tokenIsCheckedOnEveryOperation_data();
    void tokenIsCheckedOnEveryOperation();

private:
    QString customerId(const QString &name) const {
        return idText(rowWith(m_s.list(m_s.form("getallcustomer", {{"search", name}}), "customer"), "name_eng", name));
    }
    QString eventNameId(const QString &name) const {
        return idText(rowWith(m_s.list(m_s.json("getallevent"), "event"), "name_eng", name));
    }
    QJsonArray eventsOf(const QString &customer) const {
        return m_s.list(m_s.json("getalleventlist", {{"customerid", customer}}), "eventlist");
    }
    QJsonArray dayList(const QString &date) const {
        return m_s.list(m_s.json("geteventsbydate", {{"date", date}}), "data");
    }
    QJsonObject summaryOf(const QString &date) const {
        return rowWith(m_s.list(m_s.json("geteventsummarybymonth", {{"month", kMonth}}), "data"), "event_date", date);
    }
    QJsonObject counters() const { return m_s.json("dashboarddetails").json(); }
    QJsonObject singleEvent(const QString &id) const {
        return m_s.json("getsingleeventlist", {{"eventlistid", id}}).json();
    }
    // The event form's body as the application sends it (dates and times as full date-time texts).
    QJsonObject eventBody(const QString &customer, const QString &date, const QString &time) const;

    StandinSession m_s;
    QString m_rameshFirst;  // the first event of the sample customer Ramesh Patel
};

void TestStandinEvents::initTestCase() {
    QVERIFY(m_s.start({"--seed-month", kMonth}));
    m_rameshFirst = idText(eventsOf(customerId("Ramesh Patel"))[0].toObject());
}

QJsonObject TestStandinEvents::eventBody(const QString &customer, const QString &date, const QString &time) const {
    return {{"userid", m_s.admin.idText()},
            {"customerid", customer},
            {"event", eventNameId("Wedding")},
            {"event_date", date + " 00:00:00.000"},
            {"event_time", "2025-01-31 " + time + ".000"},
            {"booked_dish", "320"},
            {"final_dish", "0"},
            {"rate", "475"},
            {"venue", "Sardar Patel Hall, Surat"},
            {"menu_confirm", "0"},
            {"event_confirm", "1"},
            {"customer_note", "Two counters for starters."},
            {"cook_note", ""},
            {"labour_note", "Ten waiters."}};
}

void TestStandinEvents::eventsOfACustomer() {
    const PlainResponse r = m_s.json("getalleventlist", {{"customerid", customerId("Ramesh Patel")}});
    QCOMPARE(r.statusCode, 200);
    QCOMPARE(r.json().value("status"), QJsonValue(true));
    const QJsonArray events = r.json().value("eventlist").toArray();
    QCOMPARE(column(events, "event_date"), QStringList({day(2), day(5), day(22)}));
    QCOMPARE(column(events, "etype_eng"), QStringList({"Engagement", "Sangeet", "Wedding"}));
    for (const QJsonValue &v : events) {
        const QJsonObject e = v.toObject();
        QCOMPARE(wrongKinds(e, {{"id", Kind::Whole},
                                {"customerid", Kind::Whole},
                                {"event", Kind::Whole},
                                {"booked_dish", Kind::Whole},
                                {"final_dish", Kind::Whole},
                                {"rate", Kind::Amount},
                                {"menu_confirm", Kind::Whole},
                                {"event_confirm", Kind::Whole},
                                {"event_date", Kind::Text},
                                {"event_time", Kind::Text},
                                {"venue", Kind::Text}}),
                 QString());
        QVERIFY(QRegularExpression("^\\d{2}:\\d{2}:\\d{2}$").match(e.value("event_time").toString()).hasMatch());
        QVERIFY(e.value("etype_hin").toString().contains(QRegularExpression("[\\x{0900}-\\x{097F}]")));
        QVERIFY(e.value("etype_oth").toString().contains(QRegularExpression("[\\x{0A80}-\\x{0AFF}]")));
    }
    // A customer without events has an empty list.
    QCOMPARE(eventsOf(customerId("Komal Panchal")), QJsonArray());

    // One event, with every manager and whether each is assigned.
    const QJsonObject single =
        m_s.json("getsingleeventlist", {{"eventlistid", m_rameshFirst}, {"currentuserid", m_s.admin.idText()}}).json();
    QCOMPARE(single.value("status"), QJsonValue(true));
    const QJsonObject event = single.value("eventlist").toArray()[0].toObject();
    QCOMPARE(event.value("final_dish"), QJsonValue(240));
    QCOMPARE(event.value("customer_note").toString(), QStringLiteral("Less spicy food for the elders."));
    QCOMPARE(event.value("created_by_name").toString(), QStringLiteral("Demo Admin"));
    const QJsonArray managers = single.value("current_manager").toArray();
    QCOMPARE(column(managers, "name"), QStringList({"Demo Manager", "Kalpesh Trivedi"}));
    const QJsonObject assigned = managers[0].toObject();
    QVERIFY(assigned.value("id").toInteger() > 0);
    QCOMPARE(assigned.value("ischecked"), QJsonValue(1));
    QCOMPARE(assigned.value("manid").toInteger(), m_s.manager.id);
    QCOMPARE(idText(assigned, "evtid"), m_rameshFirst);
    QCOMPARE(idText(assigned, "cusid"), customerId("Ramesh Patel"));
    QCOMPARE(managers[1].toObject().value("id"), QJsonValue(0));
    QCOMPARE(managers[1].toObject().value("ischecked"), QJsonValue(0));
}

void TestStandinEvents::eventTravelsThroughTheDashboard() {
    const QString komal = customerId("Komal Panchal");
    const QJsonObject before = counters();
    QVERIFY(dayList(day(14)).isEmpty());
    QVERIFY(summaryOf(day(14)).isEmpty());

    // Added as the event form sends it.
    const PlainResponse added = m_s.json("addeventlist", eventBody(komal, day(14), "19:45:00"));
    QCOMPARE(added.statusCode, 200);
    QCOMPARE(added.json().value("status"), QJsonValue(true));
    const QString id = QString::number(added.json().value("id").toInteger());

    // The day's list, the month's summary and the counters show it.
    QJsonArray list = dayList(day(14));
    QCOMPARE(list.size(), 1);
    QJsonObject row = list[0].toObject();
    QCOMPARE(idText(row), id);
    QCOMPARE(row.value("customer_name_eng").toString(), QStringLiteral("Komal Panchal"));
    QCOMPARE(row.value("customer_name_oth").toString(), QStringLiteral("કોમલ પંચાલ"));
    QCOMPARE(row.value("event_name_hin").toString(), QStringLiteral("विवाह"));
    QCOMPARE(row.value("event_time").toString(), QStringLiteral("19:45:00"));
    QCOMPARE(row.value("booked_dish"), QJsonValue(320));
    QCOMPARE(row.value("rate"), QJsonValue(475));
    QCOMPARE(row.value("venue").toString(), QStringLiteral("Sardar Patel Hall, Surat"));
    QJsonObject summary = summaryOf(day(14));
    QCOMPARE(summary.value("total_events"), QJsonValue(1));
    QCOMPARE(summary.value("confirm_menu"), QJsonValue("0"));
    QCOMPARE(summary.value("not_confirm"), QJsonValue("1"));
    QCOMPARE(counters().value("menu_not_confirm_count").toInt(), before.value("menu_not_confirm_count").toInt() + 1);
    QCOMPARE(counters().value("event_not_confirm_count").toInt(), before.value("event_not_confirm_count").toInt());
    const QJsonObject customer =
        rowWith(m_s.list(m_s.form("getallcustomer", {{"search", "Komal"}}), "customer"), "name_eng", "Komal Panchal");
    QCOMPARE(customer.value("mindate").toString(), day(14));
    QCOMPARE(customer.value("maxdate").toString(), day(14));

    // Read back into the form as it was sent.
    QJsonObject single = singleEvent(id);
    QJsonObject event = single.value("eventlist").toArray()[0].toObject();
    QCOMPARE(event.value("event_date").toString(), day(14));
    QCOMPARE(event.value("labour_note").toString(), QStringLiteral("Ten waiters."));
    QCOMPARE(event.value("event_confirm"), QJsonValue(1));
    QCOMPARE(idText(event, "event"), eventNameId("Wedding"));
    QCOMPARE(column(single.value("current_manager").toArray(), "ischecked"), QStringList({"0", "0"}));
    const QJsonObject kalpesh = rowWith(single.value("current_manager").toArray(), "name", "Kalpesh Trivedi");

    // Moved to another day with its menu confirmed and a manager assigned, twice over.
    QJsonObject change = eventBody(komal, day(17), "12:15:00");
    change.insert("eventlistid", id);
    change.insert("menu_confirm", "1");
    change.insert(
        "current_manager",
        QJsonArray{QJsonObject{{"id", 0}, {"manager_id", kalpesh.value("manid")}, {"evtid", id}, {"cusid", komal}}});
    for (int i = 0; i < 2; ++i) {
        const PlainResponse updated = m_s.json("updateeventlist", change);
        QCOMPARE(updated.statusCode, 200);
        QCOMPARE(updated.json().value("status"), QJsonValue(true));
    }
    QVERIFY(dayList(day(14)).isEmpty());
    QVERIFY(summaryOf(day(14)).isEmpty());
    list = dayList(day(17));
    QCOMPARE(list.size(), 1);
    QCOMPARE(list[0].toObject().value("event_time").toString(), QStringLiteral("12:15:00"));
    QCOMPARE(list[0].toObject().value("menu_confirm"), QJsonValue(1));
    QCOMPARE(summaryOf(day(17)).value("confirm_menu"), QJsonValue("1"));
    QCOMPARE(counters().value("menu_not_confirm_count"), before.value("menu_not_confirm_count"));
    single = singleEvent(id);
    QJsonObject assignment = rowWith(single.value("current_manager").toArray(), "name", "Kalpesh Trivedi");
    QCOMPARE(assignment.value("ischecked"), QJsonValue(1));
    const QString assignmentId = idText(assignment);
    QVERIFY(assignment.value("id").toInteger() > 0);
    QCOMPARE(rowWith(single.value("current_manager").toArray(), "name", "Demo Manager").value("ischecked"),
             QJsonValue(0));

    // The assignment taken away at once, as unticking a saved manager does; a second time it is gone.
    QCOMPARE(m_s.json("deletemanager", {{"id", assignmentId}}).statusCode, 200);
    checkRefusal(m_s.json("deletemanager", {{"id", assignmentId}}), 404);
    assignment = rowWith(singleEvent(id).value("current_manager").toArray(), "name", "Kalpesh Trivedi");
    QCOMPARE(assignment.value("ischecked"), QJsonValue(0));
    QCOMPARE(assignment.value("id"), QJsonValue(0));

    // The card's switches.
    QCOMPARE(m_s.json("menuconfirmstatus", {{"userid", m_s.admin.idText()}, {"eventid", id}, {"menu_confirm", "0"}})
                 .statusCode,
             200);
    QCOMPARE(m_s.json("eventconfirmstatus", {{"userid", m_s.admin.idText()}, {"eventid", id}, {"event_confirm", "0"}})
                 .statusCode,
             200);
    event = eventsOf(komal)[0].toObject();
    QCOMPARE(event.value("menu_confirm"), QJsonValue(0));
    QCOMPARE(event.value("event_confirm"), QJsonValue(0));
    QCOMPARE(summaryOf(day(17)).value("not_confirm"), QJsonValue("1"));
    QCOMPARE(counters().value("event_not_confirm_count").toInt(), before.value("event_not_confirm_count").toInt() + 1);

    // Deleted: gone from every answer.
    QCOMPARE(m_s.json("deleteeventlist", {{"userid", m_s.admin.idText()}, {"eventlistid", id}}).statusCode, 200);
    QVERIFY(dayList(day(17)).isEmpty());
    QVERIFY(summaryOf(day(17)).isEmpty());
    QCOMPARE(eventsOf(komal), QJsonArray());
    QCOMPARE(counters().value("menu_not_confirm_count"), before.value("menu_not_confirm_count"));
    QCOMPARE(counters().value("event_not_confirm_count"), before.value("event_not_confirm_count"));
    checkRefusal(m_s.json("getsingleeventlist", {{"eventlistid", id}}), 404);
    QVERIFY(
        rowWith(m_s.list(m_s.form("getallcustomer", {{"search", "Komal"}}), "customer"), "name_eng", "Komal Panchal")
            .value("mindate")
            .isNull());
}

void TestStandinEvents::onlyAnAdministratorSetsTheRateAndFinalDishes() {
    const QString ramesh = customerId("Ramesh Patel");
    const auto field = [&](const QString &event, const char *key) {
        return singleEvent(event).value("eventlist").toArray()[0].toObject().value(QLatin1String(key));
    };
    QCOMPARE(field(m_rameshFirst, "rate"), QJsonValue(450));
    const QJsonValue finalDishes = field(m_rameshFirst, "final_dish");
    // A manager's form holds no rate and shows the final dish count read-only: what it sends for
    // them leaves both alone, the rest is saved.
    QJsonObject change = eventBody(ramesh, day(2), "18:30:00");
    change.insert("userid", m_s.manager.idText());
    change.insert("eventlistid", m_rameshFirst);
    change.insert("event", eventNameId("Engagement"));
    change.insert("rate", "");
    change.insert("final_dish", "999");
    change.insert("venue", "Shanti Party Plot, Gota");
    QCOMPARE(m_s.json("updateeventlist", change, m_s.manager).statusCode, 200);
    change.insert("rate", "1");
    QCOMPARE(m_s.json("updateeventlist", change, m_s.manager).statusCode, 200);
    QCOMPARE(field(m_rameshFirst, "rate"), QJsonValue(450));
    QCOMPARE(field(m_rameshFirst, "final_dish"), finalDishes);
    QCOMPARE(eventsOf(ramesh)[0].toObject().value("venue").toString(), QStringLiteral("Shanti Party Plot, Gota"));
    // A manager's new event starts with neither.
    QJsonObject add = eventBody(ramesh, day(27), "12:00:00");
    add.insert("userid", m_s.manager.idText());
    add.insert("final_dish", "250");
    const PlainResponse added = m_s.json("addeventlist", add, m_s.manager);
    QCOMPARE(added.statusCode, 200);
    const QString managers = QString::number(added.json().value("id").toInteger());
    QCOMPARE(field(managers, "rate").toDouble(), 0.0);
    QCOMPARE(field(managers, "final_dish").toVariant().toInt(), 0);
    QCOMPARE(field(managers, "booked_dish").toVariant().toInt(), 320);
    // An administrator's rate is kept to the paisa, and the final count is taken.
    change.insert("userid", m_s.admin.idText());
    change.insert("rate", "480.25");
    QCOMPARE(m_s.json("updateeventlist", change).statusCode, 200);
    QCOMPARE(field(m_rameshFirst, "rate"), QJsonValue(480.25));
    QCOMPARE(field(m_rameshFirst, "final_dish").toVariant().toInt(), 999);
    change.insert("rate", "450");
    change.insert("final_dish", finalDishes);
    change.insert("venue", "Shanti Party Plot, Ahmedabad");
    QCOMPARE(m_s.json("updateeventlist", change).statusCode, 200);
    QCOMPARE(field(m_rameshFirst, "rate"), QJsonValue(450));
    QCOMPARE(m_s.json("deleteeventlist", {{"userid", m_s.admin.idText()}, {"eventlistid", managers}}).statusCode, 200);
}

void TestStandinEvents::rolesDecideWhoWrites_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("role");
    QTest::addColumn<int>("status");
    // The operations an event card or form sends, with each role; allowed ones answer 200.
    const struct {
        const char *op;
        int admin, manager, staff;
    } rules[] = {{"addeventlist", 200, 200, 403},      {"updateeventlist", 200, 200, 403},
                 {"menuconfirmstatus", 200, 403, 403}, {"eventconfirmstatus", 200, 403, 403},
                 {"deleteeventlist", 200, 403, 403},   {"deletemanager", 200, 403, 200}};
    for (const auto &r : rules) {
        QTest::addRow("%s by admin", r.op) << r.op << "admin" << r.admin;
        QTest::addRow("%s by manager", r.op) << r.op << "manager" << r.manager;
        QTest::addRow("%s by staff", r.op) << r.op << "staff" << r.staff;
    }
}

void TestStandinEvents::rolesDecideWhoWrites() {
    QFETCH(QString, operation);
    QFETCH(QString, role);
    QFETCH(int, status);
    const SignedIn &who = role == "admin" ? m_s.admin : role == "manager" ? m_s.manager : m_s.staff;
    // An event of its own for each row, with a manager assigned.
    const QString customer = customerId("Dipti Soni");
    const QString event = QString::number(
        m_s.json("addeventlist", eventBody(customer, day(29), "10:00:00")).json().value("id").toInteger());
    QVERIFY(event != "0");
    QJsonObject assign = eventBody(customer, day(29), "10:00:00");
    assign.insert("eventlistid", event);
    assign.insert("current_manager", QJsonArray{QJsonObject{{"manager_id", m_s.manager.id}}});
    QCOMPARE(m_s.json("updateeventlist", assign).statusCode, 200);
    const QString assignment =
        idText(rowWith(singleEvent(event).value("current_manager").toArray(), "manid", m_s.manager.id));

    QJsonObject body = eventBody(customer, day(29), "11:00:00");
    body.insert("userid", who.idText());
    body.insert("eventlistid", event);
    body.insert("eventid", event);
    body.insert("id", assignment);
    const QByteArray before = m_s.footprint();
    const PlainResponse r = m_s.json(operation, body, who);
    if (status == 200) {
        QCOMPARE(r.statusCode, 200);
        QCOMPARE(r.json().value("status"), QJsonValue(true));
    } else {
        checkRefusal(r, status);
        QCOMPARE(m_s.footprint(), before);
    }
    for (const QJsonValue &e : eventsOf(customer))
        QCOMPARE(m_s.json("deleteeventlist", {{"eventlistid", idText(e.toObject())}}).statusCode, 200);
}

void TestStandinEvents::refusalsChangeNothing_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("status");
    const QString amit = customerId("Amit Shah");
    const QJsonObject add = eventBody(amit, day(30), "10:00:00");
    const auto with = [](QJsonObject body, const QString &key, const QJsonValue &value) {
        if (value.isUndefined())
            body.remove(key);
        else
            body.insert(key, value);
        return body;
    };
    const QJsonValue gone(QJsonValue::Undefined);
    QTest::newRow("add without an event name") << "addeventlist" << with(add, "event", "") << 422;
    QTest::newRow("add naming no event name") << "addeventlist" << with(add, "event", "999") << 422;
    QTest::newRow("add without a date") << "addeventlist" << with(add, "event_date", gone) << 422;
    QTest::newRow("add on 30 February") << "addeventlist" << with(add, "event_date", "2025-02-30 00:00:00.000") << 422;
    QTest::newRow("add with a date day first") << "addeventlist" << with(add, "event_date", "30-03-2025") << 422;
    QTest::newRow("add at 25 o'clock") << "addeventlist" << with(add, "event_time", "2025-03-30 25:00:00.000") << 422;
    QTest::newRow("add with a time in words") << "addeventlist" << with(add, "event_time", "evening") << 422;
    QTest::newRow("add with half a dish") << "addeventlist" << with(add, "booked_dish", "12.5") << 422;
    QTest::newRow("add with fewer than no dishes") << "addeventlist" << with(add, "final_dish", "-1") << 422;
    QTest::newRow("add with a rate of three decimals") << "addeventlist" << with(add, "rate", "12.345") << 422;
    QTest::newRow("add with a rate below 0") << "addeventlist" << with(add, "rate", "-5") << 422;
    QTest::newRow("add with menu_confirm 2") << "addeventlist" << with(add, "menu_confirm", "2") << 422;
    QTest::newRow("add for no customer") << "addeventlist" << with(add, "customerid", "9999") << 404;
    QTest::newRow("add for another user") << "addeventlist" << with(add, "userid", m_s.staff.idText()) << 403;
    const QJsonObject change = with(add, "eventlistid", m_rameshFirst);
    QTest::newRow("update of no event") << "updateeventlist" << with(change, "eventlistid", "9999") << 404;
    QTest::newRow("update into another customer") << "updateeventlist" << change << 422;
    const QJsonObject ramesh = with(change, "customerid", customerId("Ramesh Patel"));
    QTest::newRow("update naming a staff user as manager")
        << "updateeventlist" << with(ramesh, "current_manager", QJsonArray{QJsonObject{{"manager_id", m_s.staff.id}}})
        << 422;
    QTest::newRow("update naming a manager of another event")
        << "updateeventlist"
        << with(ramesh, "current_manager", QJsonArray{QJsonObject{{"manager_id", m_s.manager.id}, {"evtid", "9999"}}})
        << 422;
    QTest::newRow("update with managers not a list") << "updateeventlist" << with(ramesh, "current_manager", 5) << 422;
    QTest::newRow("switch without its value") << "menuconfirmstatus" << QJsonObject{{"eventid", m_rameshFirst}} << 422;
    QTest::newRow("switch of no event") << "eventconfirmstatus"
                                        << QJsonObject{{"eventid", "9999"}, {"event_confirm", "1"}} << 404;
    QTest::newRow("delete of no event") << "deleteeventlist" << QJsonObject{{"eventlistid", "9999"}} << 404;
    QTest::newRow("delete of no manager assignment") << "deletemanager" << QJsonObject{{"id", "9999"}} << 404;
    QTest::newRow("single without an event") << "getsingleeventlist" << QJsonObject{{"eventlistid", ""}} << 422;
    QTest::newRow("single for another user")
        << "getsingleeventlist" << QJsonObject{{"eventlistid", m_rameshFirst}, {"currentuserid", "2"}} << 403;
    QTest::newRow("events of no customer") << "getalleventlist" << QJsonObject{{"customerid", "9999"}} << 404;
    QTest::newRow("event name twice") << "addevent" << QJsonObject{{"name_eng", "wedding"}} << 422;
}

void TestStandinEvents::refusalsChangeNothing() {
    QFETCH(QString, operation);
    QFETCH(QJsonObject, body);
    QFETCH(int, status);
    const QByteArray before = m_s.footprint();
    const QByteArray events = m_s.json("geteventsummarybymonth", {{"month", kMonth}}).body;
    checkRefusal(m_s.json(operation, body), status);
    QCOMPARE(m_s.footprint(), before);
    QCOMPARE(m_s.json("geteventsummarybymonth", {{"month", kMonth}}).body, events);
}

void TestStandinEvents::eventNamesAreAMaster() {
    // As the event form's picker asks: an empty JSON object.
    const QJsonArray names = m_s.list(m_s.json("getallevent"), "event");
    QCOMPARE(column(names, "name_eng"),
             QStringList({"Wedding", "Reception", "Engagement", "Birthday Party", "Mehendi", "Sangeet", "Satsang"}));
    QCOMPARE(rowWith(names, "name_eng", "Satsang").value("isdisable"), QJsonValue(0));
    QCOMPARE(rowWith(names, "name_eng", "Mehendi").value("name_oth").toString(), QStringLiteral("મહેંદી"));
    for (const QJsonValue &v : names)
        QCOMPARE(
            wrongKinds(
                v.toObject(),
                {{"id", Kind::Whole}, {"name_eng", Kind::Text}, {"name_hin", Kind::Text}, {"name_oth", Kind::Text}}),
            QString());

    const PlainResponse added = m_s.json("addevent", {{"userid", m_s.admin.idText()},
                                                      {"name_eng", "Navratri"},
                                                      {"name_hin", "नवरात्रि"},
                                                      {"name_oth", "નવરાત્રી"},
                                                      {"isdisable", "1"}});
    QCOMPARE(added.statusCode, 200);
    const QString id = QString::number(added.json().value("id").toInteger());
    QCOMPARE(column(m_s.list(m_s.json("getallevent"), "event"), "name_eng").last(), QStringLiteral("Navratri"));
    QCOMPARE(m_s.json("updateevent", {{"eventid", id}, {"name_eng", "Navratri Garba"}}).statusCode, 200);
    QCOMPARE(
        m_s.list(m_s.json("getsingleevent", {{"eventid", id}}), "event")[0].toObject().value("name_hin").toString(),
        QStringLiteral("नवरात्रि"));
    QCOMPARE(m_s.json("updateeventstatus", {{"eventid", id}, {"isdisable", "0"}}).statusCode, 200);
    QCOMPARE(m_s.json("deleteevent", {{"eventid", id}}).statusCode, 200);
    // A deleted event name is no longer a choice for an event.
    checkRefusal(m_s.json("addeventlist",
                          [&] {
                              QJsonObject body = eventBody(customerId("Amit Shah"), day(30), "10:00:00");
                              body.insert("event", id);
                              return body;
                          }()),
                 422);
}

void TestStandinEvents::tokenIsCheckedOnEveryOperation_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("authorization");
    const char *const operations[] = {
        // customers
        "getallcustomer", "getsinglecustomer", "addcustomer", "updatecustomer", "deletecustomer",
        // event names and customer events
        "getallevent", "getsingleevent", "addevent", "updateevent", "deleteevent", "updateeventstatus", "reorder_event",
        "getalleventlist", "getsingleeventlist", "addeventlist", "updateeventlist", "deleteeventlist",
        "eventconfirmstatus", "menuconfirmstatus", "deletemanager",
        // cook agencies, menu categories, items and event menus
        "getallcook", "getsinglecook", "addcook", "updatecook", "deletecook", "updatecookstatus", "reorder_cook",
        "getallcategory", "getsinglecategory", "addcategory", "updatecategory", "deletecategory",
        "updatecategorystatus", "reorder_category", "getallitem", "getsingleitem", "additem", "updateitem",
        "deleteitem", "updateitemstatus", "getcategorieswithitems", "getmenulist", "getItemsbymenulist",
        "additemsinmenu", "deletemenuitem"};
    for (const char *op : operations) {
        QTest::addRow("%s without a token", op) << op << QByteArray();
        QTest::addRow("%s with an unknown token", op) << op << QByteArray("Bearer not-a-token");
    }
}

void TestStandinEvents::tokenIsCheckedOnEveryOperation() {
    QFETCH(QString, operation);
    QFETCH(QByteArray, authorization);
    Headers headers;
    if (!authorization.isEmpty())
        headers.append(Header("Authorization", authorization));
    // A body that the operation would take from a signed-in user.
    const QJsonObject body{{"customerid", "1"},
                           {"eventid", "1"},
                           {"eventlistid", "1"},
                           {"itemid", "1"},
                           {"id", "1"},
                           {"cookid", "1"},
                           {"categoryid", "1"},
                           {"menuid", "1"},
                           {"evtid", "1"},
                           {"cusid", "1"},
                           {"name_eng", "Token"},
                           {"cat_eng", "Token"},
                           {"category", "1"},
                           {"isdisable", "0"},
                           {"menu_confirm", "1"},
                           {"event_confirm", "1"},
                           {"oldIndex", "0"},
                           {"newIndex", "1"},
                           {"menulist", QJsonArray{QJsonObject{{"itemid", "1"}, {"onoroff", "0"}}}}};
    const QByteArray before = m_s.footprint();
    checkRefusal(postJson(m_s.process().api(operation), body, headers), 401);
    QCOMPARE(m_s.footprint(), before);
}

QTEST_GUILESS_MAIN(TestStandinEvents)
#include "tst_standin_events.moc"
