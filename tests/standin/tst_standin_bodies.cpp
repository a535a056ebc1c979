// Bodies of many fields: a form or a multipart form is read in time linear in its size, one of
// more fields or parts than any screen sends is refused with 413, and such a body holds up no
// other user's request. A list that a form carries as JSON text in one field is held to the
// measure of a JSON body, and every list field of a write to a bound on its entries.

#include "field_limits.h"
#include "support/fake_service.h"
#include "support/standin_session.h"
#include "support/test_env.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// The most entries one list field of a write may carry.
constexpr int kListEntryBound = 2000;

// A customer of `extra` further fields besides the ones addcustomer reads.
Fields customerForm(const QString &userid, const QString &name, int extra) {
    Fields fields{{"userid", userid},        {"name_eng", name},          {"name_hin", "सुनील"}, {"name_oth", "સુનીલ"},
                  {"contact", "9811122233"}, {"address", "4, Ring Road"}, {"city", "Surat"}};
    for (int i = 0; i < extra; ++i)
        fields.add(QStringLiteral("note%1").arg(i), QStringLiteral("x"));
    return fields;
}

// A form-encoded body of `count` fields, written directly (faster than through Fields).
QByteArray manyFields(qsizetype count) {
    QByteArray body = "userid=1&name_eng=Flood";
    body.reserve(count * 10);
    for (qsizetype i = 0; i < count; ++i)
        body += "&f" + QByteArray::number(i) + "=1";
    return body;
}

// A JSON object of `count` members besides the first two ({"userid":"1","name_eng":"Flood","f0":1,...}),
// or as deep as `count` ({"a":{"a":...}}).
QByteArray manyMembers(qsizetype count) {
    QByteArray body = "{\"userid\":\"1\",\"name_eng\":\"Flood\"";
    body.reserve(count * 12);
    for (qsizetype i = 0; i < count; ++i)
        body += ",\"f" + QByteArray::number(i) + "\":1";
    return body + "}";
}
QByteArray deepMembers(qsizetype count) {
    return QByteArray("{\"a\":").repeated(count) + "1" + QByteArray("}").repeated(count);
}

// `count` copies of `entry` as a list.
QJsonArray entries(const QJsonObject &entry, int count) {
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(entry);
    return list;
}

// The writes that read a list field, which a form carries as JSON text: the field, and an entry
// that names nothing there is (so that a list looked at entry by entry is refused with 422).
struct ListWrite {
    const char *operation;
    const char *field;
    QJsonObject unknownEntry;
};
const ListWrite kListWrites[] = {
    {"addpackage", "subpackage", {{"menuid", "99999"}, {"menuqty", "1"}}},
    {"addpackage_name", "subpackage", {{"menuid", "99999"}, {"menuqty", "Dal"}}},
    {"additemsinmenu", "menulist", {{"itemid", "99999"}, {"onoroff", "1"}}},
    {"updateeventlist", "current_manager", {{"manager_id", "99999"}}},
};

}  // namespace

class TestStandinBodies : public QObject {
    Q_OBJECT

    StandinSession m_s;

    // Starts `request` and another user's list read right behind it; gives each one's answer and
    // how long each took from the moment both were sent.
    struct Race {
        PlainResponse big;
        PlainResponse other;
        qint64 bigMs = -1;
        qint64 otherMs = -1;
    };
    static QCoro::Task<> timeBig(QCoro::Task<PlainResponse> task, Race *r, const QElapsedTimer *clock) {
        r->big = co_await std::move(task);
        r->bigMs = clock->elapsed();
    }
    static QCoro::Task<> timeOther(QString url, QString token, Race *r, const QElapsedTimer *clock) {
        const Fields none;
        const Headers headers{bearer(token)};
        r->other = co_await PlainHttp::postForm(url, none, headers);
        r->otherMs = clock->elapsed();
    }
    // How long `send` takes to a service on this machine that answers 200 without reading the body.
    static qint64 tripToSink(const std::function<QCoro::Task<PlainResponse>(const QString &url)> &send) {
        FakeService sink;
        if (!sink.start())
            return 0;
        sink.on(QStringLiteral("/sink"), FakeService::json(200, QJsonObject{{"status", true}}));
        QElapsedTimer clock;
        clock.start();
        QCoro::waitFor(send(sink.url(QStringLiteral("sink"))));
        return clock.elapsed();
    }
    Race race(QCoro::Task<PlainResponse> big) {
        Race r;
        QElapsedTimer clock;
        clock.start();
        auto first = timeBig(std::move(big), &r, &clock);
        // The other request leaves once the big one is on its way.
        QTest::qWait(20);
        auto second = timeOther(m_s.process().api("getallunit"), m_s.staff.token, &r, &clock);
        QCoro::waitFor(std::move(first));
        QCoro::waitFor(std::move(second));
        return r;
    }

private slots:
    void initTestCase() { QVERIFY(m_s.start()); }

    void aFormOfManyFieldsIsReadAtOnce() {
        // Under the bound: read, and the customer added.
        const PlainResponse added =
            m_s.form("addcustomer", customerForm(m_s.admin.idText(), "Sunil Doshi", 9900), m_s.admin);
        QVERIFY2(added.statusCode == 200, added.body.constData());
        QCOMPARE(added.json().value("status"), QJsonValue(true));
        // A field named twice takes its last value.
        Fields twice = customerForm(m_s.admin.idText(), "First Name", 0);
        const QByteArray body = twice.toForm() + "&name_eng=Second+Name";
        const PlainResponse again = postRaw(m_s.process().api("addcustomer"), body, "application/x-www-form-urlencoded",
                                            {bearer(m_s.admin.token)});
        QVERIFY2(again.statusCode == 200, again.body.constData());
        const PlainResponse list = m_s.form("getallcustomer", Fields{{"page", "1"}, {"search", "Second Name"}});
        QVERIFY2(list.text().contains("Second Name"), list.body.constData());
        QVERIFY(!list.text().contains("First Name"));
    }

    // 300,000 fields in 3.4 MB, under the body limit: refused at once, and another user's read
    // sent behind it is answered at once.
    void aFormOfTooManyFieldsIsRefusedAndHoldsUpNobody_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("form fields") << "form";
        QTest::newRow("multipart parts") << "multipart";
        QTest::newRow("JSON members") << "json";
        QTest::newRow("JSON array elements") << "json array";
    }
    void aFormOfTooManyFieldsIsRefusedAndHoldsUpNobody() {
        QFETCH(QString, kind);
        std::function<QCoro::Task<PlainResponse>(const QString &url)> send;
        if (kind == "form") {
            send = [body = manyFields(300000), token = m_s.admin.token](const QString &url) {
                return PlainHttp::postText(
                    url, body, {bearer(token), Header("Content-Type", "application/x-www-form-urlencoded")});
            };
        } else if (kind.startsWith("json")) {
            QByteArray body = manyMembers(kind == "json" ? 300000 : 0);
            if (kind == "json array") {
                body.chop(1);
                body += ",\"list\":[" + QByteArray("1,").repeated(300000) + "1]}";
            }
            send = [body, token = m_s.admin.token](const QString &url) {
                return PlainHttp::postText(url, body, {bearer(token), Header("Content-Type", "application/json")});
            };
        } else {
            MultipartForm form;
            for (int i = 0; i < 20000; ++i)
                form.fields.add(QStringLiteral("f%1").arg(i), QStringLiteral("1"));
            send = [form, token = m_s.admin.token](const QString &url) {
                return PlainHttp::multipart(url, form, {bearer(token)});
            };
        }
        // What the same body costs on this machine now, sent to a service that answers without
        // reading it: "at once" is measured against that, so that a busy machine is not taken for a
        // stand-in that parses what it should refuse.
        const qint64 tripMs = tripToSink(send);
        const QByteArray before = m_s.footprint();
        // Sent to an operation that takes a list, whose bound lets a body this large in.
        const Race r = race(send(m_s.process().api("savegroceryitem")));
        checkRefusal(r.big, 413);
        const QString message = r.big.json().value("message").toString();
        QVERIFY2(message.contains("more than 10000"), qPrintable(message));
        QCOMPARE(r.other.statusCode, 200);
        const qint64 atOnce = 3 * tripMs + 3000;
        const QString times = QStringLiteral(
                                  "refused after %1 ms, the other read answered after %2 ms, the body's "
                                  "trip to a service that does not read it %3 ms")
                                  .arg(r.bigMs)
                                  .arg(r.otherMs)
                                  .arg(tripMs);
        QVERIFY2(r.bigMs < atOnce, qPrintable(times));
        QVERIFY2(r.otherMs < atOnce, qPrintable(times));
        QCOMPARE(m_s.footprint(), before);
    }

    // A JSON body is measured before it is parsed: its values as forms count their fields, and
    // its depth. Bodies as the screens send them pass.
    void jsonBodiesAreMeasuredBeforeTheyAreParsed() {
        const QString url = m_s.process().api("addcustomer");
        const PlainResponse deep = QCoro::waitFor(PlainHttp::postText(
            url, deepMembers(200), {bearer(m_s.admin.token), Header("Content-Type", "application/json")}));
        checkRefusal(deep, 400);
        QVERIFY2(deep.json().value("message").toString().contains("deeper than 64"), deep.body.constData());
        // Texts holding the characters that open, close and separate are not counted (as
        // containers they would nest 100 deep).
        QByteArray quoted = manyMembers(0);
        quoted.chop(1);
        quoted += ",\"address\":\"" + QByteArray("{[,\\\":").repeated(50) + "\"}";
        const PlainResponse text = QCoro::waitFor(
            PlainHttp::postText(url, quoted, {bearer(m_s.admin.token), Header("Content-Type", "application/json")}));
        QVERIFY2(text.statusCode != 413 && text.statusCode != 400, text.body.constData());
    }

    // A list sent as JSON text in a form field is measured as a JSON body is, before it is
    // parsed; a list of more entries than one write may carry is refused before any entry is
    // looked at (the entries name nothing there is, which an entry's check refuses with 422).
    void listFieldsAreMeasuredBeforeTheirEntries_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QJsonValue>("list");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        for (const ListWrite &w : kListWrites) {
            const auto row = [&w](const char *what) -> QTestData & {
                return QTest::addRow("%s %s %s", w.operation, w.field, what);
            };
            const QJsonArray tooMany = entries(w.unknownEntry, kListEntryBound + 1);
            row("entries over the bound, as text in a form")
                << w.operation << w.field << "form" << QJsonValue(tooMany) << 413 << "more than 2000 entries";
            row("entries over the bound, as a list in JSON")
                << w.operation << w.field << "json" << QJsonValue(tooMany) << 413 << "more than 2000 entries";
            row("values over the JSON bound")
                << w.operation << w.field << "form" << QJsonValue(entries(w.unknownEntry, 60000)) << 413
                << "more than 100000 values";
            row("nested deeper than a JSON body may")
                << w.operation << w.field << "form"
                << QJsonValue(QString::fromLatin1(QByteArray("[").repeated(100) + QByteArray("]").repeated(100))) << 400
                << "deeper than 64";
        }
    }
    void listFieldsAreMeasuredBeforeTheirEntries() {
        QFETCH(QString, operation);
        QFETCH(QString, field);
        QFETCH(QString, body);
        QFETCH(QJsonValue, list);
        QFETCH(int, status);
        QFETCH(QString, message);
        Fields fields = writeOf(operation);
        fields.add(field, list);
        const QByteArray before = m_s.footprint();
        const PlainResponse r = body == "form" ? m_s.form(operation, fields) : m_s.json(operation, fields.toObject());
        checkRefusal(r, status);
        const QString said = r.json().value("message").toString();
        QVERIFY2(said.contains(message) && said.contains(field), qPrintable(said));
        QCOMPARE(m_s.footprint(), before);
    }

    // A write whose rows come as a JSON list (or lists within its entries) holds at most as many
    // rows as a list field: more are refused before any row is worked on (each row names nothing
    // there is, which a row's check would refuse otherwise), and nothing is changed.
    void listsOfRowsAreBoundedBeforeTheirRows_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QJsonValue>("list");
        const QJsonObject noItem{{"gitem", 99999}, {"gqty", 1}};
        QTest::newRow("grocery items") << "savegroceryitem"
                                       << "data" << QJsonValue(entries(noItem, kListEntryBound + 1));
        const QJsonObject noEvent{{"glistid", 99999}, {"eventid", 99999}, {"isselected", 1}};
        QTest::newRow("grocery events") << "updatecustomerevents"
                                        << "data" << QJsonValue(entries(noEvent, kListEntryBound + 1));
        QJsonObject oneEvent = noEvent;
        oneEvent.insert("subcategory", entries({{"catid", 99999}, {"catper", 10}}, kListEntryBound));
        QTest::newRow("grocery events' categories") << "updatecustomerevents"
                                                    << "data" << QJsonValue(QJsonArray{oneEvent});
        QTest::newRow("labour rows") << "insertupdatelabour"
                                     << "labourlist"
                                     << QJsonValue(
                                            entries({{"cusid", 99999}, {"eventid", 99999}}, kListEntryBound + 1));
        const QJsonObject cookCategory{{"items", entries({{"menuid", 99999}, {"cook", 0}}, kListEntryBound)}};
        QTest::newRow("cook list's dishes") << "updatecooklist"
                                            << "menulist" << QJsonValue(QJsonArray{cookCategory});
    }
    void listsOfRowsAreBoundedBeforeTheirRows() {
        QFETCH(QString, operation);
        QFETCH(QString, field);
        QFETCH(QJsonValue, list);
        QJsonObject body{{field, list}};
        if (operation == "savegroceryitem") {
            // A list of its own to save into.
            QString customer;
            for (const QJsonValue &c : m_s.list(m_s.form("getallcustomer"), "customer"))
                customer = idText(c.toObject());
            const PlainResponse added =
                m_s.form("addgrocerylist", {{"cusid", customer}, {"name", "Bounded"}, {"sort", "0"}});
            QVERIFY2(added.statusCode == 200, added.body.constData());
            body.insert("glistid", added.json().value("id"));
        }
        const QByteArray before = m_s.footprint();
        const PlainResponse r = m_s.json(operation, body);
        checkRefusal(r, 413);
        const QString said = r.json().value("message").toString();
        QVERIFY2(said.contains("more than 2000 entries") && said.contains(field), qPrintable(said));
        QCOMPARE(m_s.footprint(), before);
    }

    // The largest list one write may carry is taken whole, as a form sends it: a custom package
    // of as many dishes as it may hold, all of one category (a custom package may hold several
    // dishes of one category). Another user's read sent behind it is answered.
    void theLargestListAWriteMayCarryIsStoredWhole() {
        QString category;
        for (const QJsonValue &c : m_s.list(m_s.form("getallcategory"), "category"))
            if (c.toObject().value("cat_eng") == QJsonValue("Main Course"))
                category = idText(c.toObject());
        QVERIFY(!category.isEmpty());
        int most = 0;
        for (const standin::ListMost &l : standin::listMosts())
            if (qstrcmp(l.operation, "addpackage_name") == 0 && qstrcmp(l.table, "package_name_row") == 0)
                most = l.most;
        QVERIFY(most > 0);
        Fields fields = writeOf("addpackage_name");
        fields.add("subpackage", entries({{"menuid", category}, {"menuqty", "Dal Fry"}, {"id", 0}}, most));
        const Race r = race(PlainHttp::postText(
            m_s.process().api("addpackage_name"), fields.toForm(),
            {bearer(m_s.admin.token), Header("Content-Type", "application/x-www-form-urlencoded")}));
        QVERIFY2(r.big.statusCode == 200, r.big.body.constData());
        QCOMPARE(r.other.statusCode, 200);
        const PlainResponse single =
            m_s.form("getsinglepackage_name", {{"packageid", QString::number(r.big.json().value("id").toInteger())}});
        const QJsonArray groups = single.json().value("subpackage").toArray();
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups[0].toObject().value("items").toArray().size(), most);
    }

private:
    // The fields of a write that is taken but for its list.
    Fields writeOf(const QString &operation) const {
        const QString admin = m_s.admin.idText();
        if (operation.startsWith("addpackage"))
            return {{"userid", admin}, {"name_eng", "Bound Thali " + operation}, {"rate", "100"}};
        QString customer, event;
        for (const QJsonValue &c : m_s.list(m_s.form("getallcustomer", {{"search", "Ramesh Patel"}}), "customer"))
            customer = idText(c.toObject());
        const QJsonArray events = m_s.list(m_s.json("getalleventlist", {{"customerid", customer}}), "eventlist");
        event = events.isEmpty() ? QString() : idText(events[0].toObject());
        if (operation == "additemsinmenu")
            return {{"evtid", event}, {"cusid", customer}, {"userid", admin}};
        return {{"eventlistid", event}, {"customerid", customer}, {"userid", admin}};
    }
};

ZESTIVA_TEST_MAIN(TestStandinBodies)
#include "tst_standin_bodies.moc"
