// Every text a request carries is held to its limit by the stand-in, over real HTTP: each write
// operation of its own table of field limits, each of the texts it keeps one character over its
// limit (refused with 422 naming the field, nothing stored) and at its limit (not refused for
// its length); any other text of any operation of its role table over the bound of unlisted
// texts; and the package, payment and expense writes keep texts at their limits whole.

#include "field_limits.h"
#include "roles.h"
#include "support/standin_session.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// `count` characters, each three bytes in UTF-8: a limit counts characters, not bytes.
QString textOf(int count) { return QString(count, QChar(0x0A95)); }

// A body that carries `text` under `field`, or in the one entry of the operation's list field.
QJsonObject bodyWith(const standin::WriteTexts &w, const QString &field, bool inList, const QString &text) {
    if (!inList)
        return {{field, text}};
    return {{QString::fromLatin1(w.listField), QJsonArray{QJsonObject{{field, text}}}}};
}

}  // namespace

class TestStandinTexts : public QObject {
    Q_OBJECT

    StandinSession m_s;

    QString message(const PlainResponse &r) const { return r.json().value("message").toString(); }

private slots:
    void initTestCase() {
        // The stand-in's own test masters are operations of its tables too.
        qputenv("ZESTIVA_STANDIN_TEST_MASTERS", "1");
        QVERIFY(m_s.start());
    }

    // Each write of the table of field limits, each text field its record lists: in the body
    // itself, or in an entry of the operation's list field where the rows have limits of their own.
    void eachStoredTextIsHeldToItsLimit_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("inList");
        QTest::addColumn<int>("limit");
        for (const standin::WriteTexts &w : standin::writeTexts()) {
            for (const standin::FieldLimit &l : standin::fieldLimits()) {
                const bool own = w.record && qstrcmp(l.record, w.record) == 0;
                const bool row = w.rowRecord && qstrcmp(l.record, w.rowRecord) == 0;
                if (own || row)
                    QTest::addRow("%s %s%s", w.operation, row ? "row " : "", l.field)
                        << QString::fromLatin1(w.operation) << QString::fromLatin1(l.field) << row << l.maxLength;
            }
        }
    }
    void eachStoredTextIsHeldToItsLimit() {
        QFETCH(QString, operation);
        QFETCH(QString, field);
        QFETCH(bool, inList);
        QFETCH(int, limit);
        const standin::WriteTexts *w = standin::writeTextsOf(operation);
        QVERIFY(w);
        const QByteArray before = m_s.footprint();
        const PlainResponse over = m_s.json(operation, bodyWith(*w, field, inList, textOf(limit + 1)));
        checkRefusal(over, 422);
        const QString said = message(over);
        QVERIFY2(said.startsWith(QStringLiteral("The field %1 ").arg(field)) &&
                     said.contains(QStringLiteral("at most %1 characters").arg(limit)),
                 qPrintable(said));
        QCOMPARE(m_s.footprint(), before);
        // At its limit the text passes the bound (the operation may still want other fields).
        const PlainResponse at = m_s.json(operation, bodyWith(*w, field, inList, textOf(limit)));
        QVERIFY2(at.statusCode != 500, at.body.constData());
        QVERIFY2(!message(at).contains(QStringLiteral("The field %1 ").arg(field) + QStringLiteral("may hold")),
                 at.body.constData());
    }

    // A text the tables do not list, sent to any operation the stand-in offers, meets the bound
    // of unlisted texts: in the body, and inside a list.
    void anyOtherTextHasItsBound_data() {
        QTest::addColumn<QString>("operation");
        for (const QString &operation : standin::operationsWithRoles())
            QTest::newRow(qPrintable(operation)) << operation;
    }
    void anyOtherTextHasItsBound() {
        QFETCH(QString, operation);
        const QString longest = QString(standin::kOtherTextLimit, 'r');
        const QByteArray before = m_s.footprint();
        // The body's `token` signs in the operation that takes its token there.
        const QJsonObject over{{"token", m_s.admin.token}, {"remark", longest + 'r'}};
        const PlainResponse refused = m_s.json(operation, over);
        checkRefusal(refused, 422);
        QVERIFY2(message(refused).startsWith("The field remark may hold at most"), refused.body.constData());
        const QJsonObject nested{{"token", m_s.admin.token},
                                 {"extra", QJsonArray{QJsonObject{{"remark", longest + 'r'}}}}};
        const PlainResponse inList = m_s.json(operation, nested);
        checkRefusal(inList, 422);
        QVERIFY2(message(inList).contains("remark"), inList.body.constData());
        QCOMPARE(m_s.footprint(), before);
        const PlainResponse at = m_s.json(operation, QJsonObject{{"token", m_s.admin.token}, {"remark", longest}});
        QVERIFY2(!message(at).contains("remark"), at.body.constData());
    }

    // A list that a form carries as JSON text is looked into too: a dish name over its limit in
    // the rows of a custom package sent as a form is refused before anything is stored.
    void aListSentAsTextIsLookedInto() {
        const QString category = idText(m_s.list(m_s.form("getallcategory"), "category").first().toObject());
        const int most = standin::fieldLimit("package_name_row", "menuqty");
        const auto rows = [&](int length) {
            return QString::fromUtf8(
                QJsonDocument(QJsonArray{QJsonObject{{"menuid", category}, {"menuqty", textOf(length)}, {"id", 0}}})
                    .toJson(QJsonDocument::Compact));
        };
        const auto fields = [&](int length) {
            return Fields{{"userid", m_s.admin.idText()},
                          {"name_eng", "Form Custom"},
                          {"rate", "10"},
                          {"isdisable", "1"},
                          {"subpackage", rows(length)}};
        };
        const QByteArray before = m_s.footprint();
        const PlainResponse refused = m_s.form("addpackage_name", fields(most + 1));
        checkRefusal(refused, 422);
        QVERIFY2(message(refused).contains("menuqty of an entry of subpackage"), refused.body.constData());
        QCOMPARE(m_s.footprint(), before);
        QCOMPARE(m_s.form("addpackage_name", fields(most)).statusCode, 200);
    }

    // Texts at their limits are kept whole by the writes that kept any length before.
    void packagesKeepTextsAtTheirLimits_data() {
        QTest::addColumn<QString>("kind");  // the operations' ending
        QTest::addColumn<QString>("record");
        QTest::newRow("set menu") << ""
                                  << "package";
        QTest::newRow("custom") << "_name"
                                << "package_name";
    }
    void packagesKeepTextsAtTheirLimits() {
        QFETCH(QString, kind);
        QFETCH(QString, record);
        const QByteArray r = record.toLatin1();
        const QString category = idText(m_s.list(m_s.form("getallcategory"), "category").first().toObject());
        const QString name = "Long " + kind + ' ' + textOf(standin::fieldLimit(r, "name_eng") - 6 - kind.size());
        const QJsonObject body{
            {"userid", m_s.admin.idText()},
            {"name_eng", name},
            {"name_hin", textOf(standin::fieldLimit(r, "name_hin"))},
            {"name_oth", textOf(standin::fieldLimit(r, "name_oth"))},
            {"rate", "100"},
            {"notes", textOf(standin::fieldLimit(r, "notes"))},
            {"isdisable", "1"},
            {"subpackage", QJsonArray{QJsonObject{{"menuid", category}, {"menuqty", "2"}, {"id", 0}}}}};
        const PlainResponse added = m_s.json("addpackage" + kind, body);
        QCOMPARE(added.statusCode, 200);
        const QJsonObject stored =
            m_s.form("getsinglepackage" + kind, {{"packageid", QString::number(added.json().value("id").toInteger())}})
                .json()
                .value("package")
                .toArray()
                .first()
                .toObject();
        for (const char *key : {"name_eng", "name_hin", "name_oth", "notes"})
            QCOMPARE(stored.value(key).toString(), body.value(key).toString());
    }

    void paymentsAndExpensesKeepTextsAtTheirLimits() {
        // A sample customer with events (the table above may have added customers of its own).
        const QJsonObject customer =
            m_s.list(m_s.form("getallcustomer", {{"search", "Nilesh Joshi"}}), "customer").first().toObject();
        const QString details = textOf(standin::fieldLimit("customerpayment", "details"));
        QCOMPARE(m_s.form("addpayment", {{"userid", m_s.admin.idText()},
                                         {"cusid", idText(customer)},
                                         {"amount", "10"},
                                         {"paydate", "2025-03-05 00:00:00.000"},
                                         {"details", details}})
                     .statusCode,
                 200);
        QVERIFY(column(m_s.list(m_s.form("getallpayment", {{"cusid", idText(customer)}}), "customerpayment"), "details")
                    .contains(details));

        const QString event = idText(
            m_s.list(m_s.json("getalleventlist", {{"customerid", idText(customer)}}), "eventlist").first().toObject());
        MultipartForm expense;
        expense.fields.add("eventid", event)
            .add("amount", "20")
            .add("payment_type", textOf(standin::fieldLimit("eventpayment", "payment_type")))
            .add("tra_type", "0")
            .add("tra_details", textOf(standin::fieldLimit("eventpayment", "tra_details")))
            .add("notes", textOf(standin::fieldLimit("eventpayment", "notes")))
            .add("userid", m_s.staff.idText())
            .add("paydate", "2025-03-07 14:05:09");
        QCOMPARE(m_s.multipart("addeventpayment", expense, m_s.staff).statusCode, 200);
        const QJsonObject line = rowWith(
            m_s.list(m_s.multipart("getalleventpayment", MultipartForm{Fields{{"eventid", event}}, {}}), "data"),
            "user_id", m_s.staff.idText());
        QCOMPARE(line.value("tra_details").toString(), textOf(standin::fieldLimit("eventpayment", "tra_details")));
        QCOMPARE(line.value("notes").toString(), textOf(standin::fieldLimit("eventpayment", "notes")));
        const QJsonObject single = m_s.json("getsingleeventpayment", {{"id", line.value("id")}})
                                       .json()
                                       .value("data")
                                       .toArray()
                                       .first()
                                       .toObject();
        QCOMPARE(single.value("payment_type").toString(), textOf(standin::fieldLimit("eventpayment", "payment_type")));
    }
};

QTEST_GUILESS_MAIN(TestStandinTexts)
#include "tst_standin_texts.moc"
