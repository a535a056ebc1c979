// Every number a write stores is held to its range by the stand-in, over real HTTP: each number
// field of each write of its own tables (in the body, or in the entries of the write's list
// field), just past either end of its range, far past it (digits a double cannot hold, a JSON
// number of 1e20), refused with 422 naming the field and its range and nothing stored, and at
// its ends not refused for its size; an id or flag in a list's entry that is no whole number is
// refused, never cut down to another record's; and an estimate at the largest numbers it takes
// adds up exactly, to the paisa.

#include "field_limits.h"
#include "support/standin_session.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// A body that carries `value` under `field`, or in the one entry of the operation's list field.
QJsonObject bodyWith(const standin::WriteTexts &w, const QString &field, bool inList, const QJsonValue &value) {
    if (!inList)
        return {{field, value}};
    return {{QString::fromLatin1(w.listField), QJsonArray{QJsonObject{{field, value}}}}};
}

QString plain(double n) { return QString::number(n, 'f', 2); }

}  // namespace

class TestStandinNumbers : public QObject {
    Q_OBJECT

    StandinSession m_s;

    static QString message(const PlainResponse &r) { return r.json().value("message").toString(); }
    // The first grocery item of the first grocery category.
    QJsonObject firstGroceryItem() {
        return m_s.list(m_s.form("getcategorieswithgitems"), "category")
            .first()
            .toObject()
            .value("items")
            .toArray()
            .first()
            .toObject();
    }

private slots:
    void initTestCase() {
        qputenv("ZESTIVA_STANDIN_TEST_MASTERS", "1");
        QVERIFY(m_s.start());
    }

    // Each write of the tables, each number field its record (or its list's row record) lists.
    void eachStoredNumberIsHeldToItsRange_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("inList");
        QTest::addColumn<double>("least");
        QTest::addColumn<double>("most");
        for (const standin::WriteTexts &w : standin::writeTexts()) {
            for (const standin::NumberRange &r : standin::numberRanges()) {
                const bool own = w.record && qstrcmp(r.record, w.record) == 0;
                const bool row = w.rowRecord && qstrcmp(r.record, w.rowRecord) == 0;
                if (own || row)
                    QTest::addRow("%s %s%s", w.operation, row ? "row " : "", r.field)
                        << QString::fromLatin1(w.operation) << QString::fromLatin1(r.field) << row << r.least << r.most;
            }
        }
    }
    void eachStoredNumberIsHeldToItsRange() {
        QFETCH(QString, operation);
        QFETCH(QString, field);
        QFETCH(bool, inList);
        QFETCH(double, least);
        QFETCH(double, most);
        const standin::WriteTexts *w = standin::writeTextsOf(operation);
        QVERIFY(w);
        const QString range = QStringLiteral("must be a number from %1 to %2.")
                                  .arg(QString::number(least, 'f', 0), QString::number(most, 'f', 0));
        const QByteArray before = m_s.footprint();
        // Past either end, digits a double cannot hold, and the words a parser of doubles takes
        // for what is not finite (the client writes "inf" for a typed "1e400").
        const QList<QJsonValue> over{plain(most + 0.01),
                                     plain(least - 0.01),
                                     QStringLiteral("1") + QString(400, '0'),
                                     QStringLiteral("1e400"),
                                     QStringLiteral("100000000000000000000"),
                                     1e20,
                                     -most - 1,
                                     QStringLiteral("inf"),
                                     QStringLiteral("+inf"),
                                     QStringLiteral("-inf"),
                                     QStringLiteral("Infinity"),
                                     QStringLiteral(" INF "),
                                     QStringLiteral("nan"),
                                     QStringLiteral("NaN"),
                                     QStringLiteral("-nan")};
        for (const QJsonValue &value : over) {
            const PlainResponse refused = m_s.json(operation, bodyWith(*w, field, inList, value));
            const QString said = message(refused);
            QVERIFY2(refused.statusCode == 422 && said.startsWith(QStringLiteral("The field %1 ").arg(field)) &&
                         said.endsWith(range),
                     qPrintable(QStringLiteral("%1 %2: %3 %4")
                                    .arg(field, value.toVariant().toString())
                                    .arg(refused.statusCode)
                                    .arg(said)));
        }
        QCOMPARE(m_s.footprint(), before);
        // At either end the number passes its range (the operation may still want other fields).
        for (const QJsonValue &value : {QJsonValue(plain(most)), QJsonValue(least), QJsonValue(most)}) {
            const PlainResponse at = m_s.json(operation, bodyWith(*w, field, inList, value));
            QVERIFY2(at.statusCode != 500, at.body.constData());
            QVERIFY2(!message(at).contains(range), at.body.constData());
        }
    }

    // A form sends its numbers as text: they meet the same ranges.
    void aFormIsHeldToTheSameRanges() {
        const QString cusid =
            idText(m_s.list(m_s.form("getallcustomer", {{"search", "Nilesh Joshi"}}), "customer").first().toObject());
        const QByteArray before = m_s.footprint();
        const PlainResponse refused = m_s.form("addpayment", {{"userid", m_s.admin.idText()},
                                                              {"cusid", cusid},
                                                              {"amount", "100000000000000000000"},
                                                              {"paydate", "2025-03-05 00:00:00.000"}});
        checkRefusal(refused, 422);
        QCOMPARE(message(refused), QStringLiteral("The field amount must be a number from 0 to 100000000."));
        QCOMPARE(m_s.footprint(), before);
    }

    // The recipe forms send their quantity as text in a multipart form, as the client builds it:
    // a quantity that is not finite is refused naming the field, and the handler's own reading
    // (for a text the range check leaves to it) refuses it alike.
    void aRecipeQuantityIsAFiniteNumber() {
        const QJsonObject item = m_s.list(m_s.form("getallitem"), "item").first().toObject();
        const QJsonObject grocery = firstGroceryItem();
        const auto recipeForm = [&](const QString &qty) {
            MultipartForm form;
            form.fields = Fields{{"itemcode", idText(item)},
                                 {"catitem", idText(grocery)},
                                 {"qty", qty},
                                 {"unit", ""},
                                 {"created_by", m_s.admin.idText()}};
            return form;
        };
        const QByteArray before = m_s.footprint();
        for (const char *qty : {"inf", "+inf", "Infinity", "nan", "1e400"}) {
            const PlainResponse refused = m_s.multipart("addrecipe", recipeForm(qty));
            QVERIFY2(refused.statusCode == 422 && message(refused).startsWith("The field qty "),
                     qPrintable(QLatin1String(qty) + ": " + refused.text()));
        }
        const PlainResponse word = m_s.multipart("addrecipe", recipeForm("lots"));
        checkRefusal(word, 422);
        QCOMPARE(message(word), QStringLiteral("The field qty must be a number."));
        QCOMPARE(m_s.footprint(), before);
        const PlainResponse added = m_s.multipart("addrecipe", recipeForm("2.5"));
        QVERIFY2(added.statusCode == 200, added.body.constData());
    }

    // A number a JSON body sends stands as its own shortest text: 0.1 is an amount of two
    // decimals at most, not 0.10000000000000001.
    void aJsonNumberIsReadAsWritten() {
        const QString cusid =
            idText(m_s.list(m_s.form("getallcustomer", {{"search", "Nilesh Joshi"}}), "customer").first().toObject());
        for (const double amount : {0.1, 120.35, 0.07}) {
            const PlainResponse added = m_s.json("addpayment", {{"userid", m_s.admin.idText()},
                                                                {"cusid", cusid},
                                                                {"amount", amount},
                                                                {"paydate", "2025-03-05 00:00:00.000"}});
            QVERIFY2(added.statusCode == 200, added.body.constData());
            const QString id = QString::number(added.json().value("id").toInteger());
            const QJsonObject stored =
                m_s.list(m_s.json("getsinglepayment", {{"paymentid", id}}), "payment").first().toObject();
            QCOMPARE(stored.value("amount").toString(), QString::number(amount, 'f', 2));
        }
    }

    // A grocery list's saved quantity that is no number is refused naming its field.
    void aSavedGroceryQuantityIsNamed() {
        const QString cusid =
            idText(m_s.list(m_s.form("getallcustomer", {{"search", "Nilesh Joshi"}}), "customer").first().toObject());
        const PlainResponse list =
            m_s.json("addgrocerylist", {{"userid", m_s.admin.idText()}, {"cusid", cusid}, {"name", "Quantities"}});
        QVERIFY2(list.statusCode == 200, list.body.constData());
        const QString listId = QString::number(list.json().value("id").toInteger());
        const QJsonObject gitem = firstGroceryItem();
        for (const QJsonValue &qty : {QJsonValue("lots"), QJsonValue()}) {
            const PlainResponse refused = m_s.json(
                "savegroceryitem",
                {{"glistid", listId}, {"data", QJsonArray{QJsonObject{{"gitem", gitem.value("id")}, {"gqty", qty}}}}});
            checkRefusal(refused, 422);
            QCOMPARE(message(refused),
                     QStringLiteral("The field gqty of an entry of data must be a number from 0 to 1000000000."));
        }
    }

    // An id or flag in a list's entry is a whole number: a fraction, or a number past what a double
    // holds exactly, is refused naming its field and changes nothing, never cut down to another
    // record's id (a dish's menu row 7.5 was row 7).
    void anEntrysWholeNumberIsNeverCutDown() {
        // A dish put on an event's menu.
        QString customer, event;
        for (const QJsonValue &c : m_s.list(m_s.form("getallcustomer"), "customer")) {
            const QJsonArray events =
                m_s.list(m_s.json("getalleventlist", {{"customerid", c.toObject().value("id")}}), "eventlist");
            if (!events.isEmpty()) {
                customer = idText(c.toObject());
                event = idText(events.first().toObject());
                break;
            }
        }
        QVERIFY(!event.isEmpty());
        const QString item = idText(m_s.list(m_s.form("getallitem"), "item").first().toObject());
        const PlainResponse added =
            m_s.json("additemsinmenu", {{"evtid", event},
                                        {"cusid", customer},
                                        {"userid", m_s.admin.idText()},
                                        {"menulist", QJsonArray{QJsonObject{{"itemid", item}, {"onoroff", "1"}}}}});
        QVERIFY2(added.statusCode == 200, added.body.constData());
        QJsonObject dish;
        for (const QJsonValue &category : m_s.list(m_s.json("getmenulist", {{"eventid", event}}), "menulist")) {
            if (dish.isEmpty() && !category.toObject().value("items").toArray().isEmpty())
                dish = category.toObject().value("items").toArray().first().toObject();
        }
        QVERIFY(!dish.isEmpty());
        const double menuId = double(dish.value("menuid").toVariant().toLongLong());
        const double cook = double(idText(m_s.list(m_s.form("getallcook"), "cook").first().toObject()).toLongLong());
        QVERIFY(menuId > 0 && cook > 0);
        const QJsonObject gitem = firstGroceryItem();
        const PlainResponse list = m_s.json(
            "addgrocerylist", {{"userid", m_s.admin.idText()},
                               {"cusid", idText(m_s.list(m_s.form("getallcustomer"), "customer").first().toObject())},
                               {"name", "Whole numbers"}});
        QVERIFY2(list.statusCode == 200, list.body.constData());
        const QString listId = QString::number(list.json().value("id").toInteger());
        const auto cookList = [](const QJsonObject &item) {
            return QJsonObject{{"menulist", QJsonArray{QJsonObject{{"items", QJsonArray{item}}}}}};
        };
        const auto groceryRow = [&](const QJsonValue &item) {
            return QJsonObject{{"glistid", listId}, {"data", QJsonArray{QJsonObject{{"gitem", item}, {"gqty", 1}}}}};
        };
        struct Case {
            const char *operation;
            QJsonObject body;
            QString field;
        };
        const QList<Case> cases{
            {"updatecooklist", cookList({{"menuid", menuId + 0.5}, {"cook", cook}}), "menuid"},
            {"updatecooklist", cookList({{"menuid", 1e300}, {"cook", cook}}), "menuid"},
            {"updatecooklist", cookList({{"menuid", "1e300"}, {"cook", cook}}), "menuid"},
            {"updatecooklist", cookList({{"menuid", menuId}, {"cook", cook + 0.5}}), "cook"},
            {"updatecooklist", cookList({{"menuid", menuId}, {"cook", 1e19}}), "cook"},
            {"updatecooklist", cookList({{"menuid", menuId}, {"cook", cook}, {"withmaterial", 1.5}}), "withmaterial"},
            {"savegroceryitem", groceryRow(1e300), "gitem"},
            {"savegroceryitem", groceryRow(double(idText(gitem).toLongLong()) + 0.5), "gitem"},
        };
        const QByteArray before = m_s.footprint();
        for (const Case &c : cases) {
            const PlainResponse refused = m_s.json(QString::fromLatin1(c.operation), c.body);
            const QString said = QString::fromLatin1(c.operation) + " " +
                                 QString::fromUtf8(QJsonDocument(c.body).toJson(QJsonDocument::Compact)) + ": " +
                                 refused.text();
            QVERIFY2(refused.statusCode == 422, qPrintable(said));
            QVERIFY2(message(refused).contains(c.field) && message(refused).contains("whole number"), qPrintable(said));
        }
        QCOMPARE(m_s.footprint(), before);
        // The same entries with whole numbers are taken.
        QCOMPARE(
            m_s.json("updatecooklist", cookList({{"menuid", menuId}, {"cook", cook}, {"withmaterial", 1}})).statusCode,
            200);
        QCOMPARE(m_s.json("savegroceryitem", groceryRow(gitem.value("id"))).statusCode, 200);
    }

    // An estimate of lines at the largest quantity and rate, and an event at the most dishes and
    // the highest rate, adds up to the paisa: each line its quantity times its rate, the grand
    // total their sum.
    void anEstimateAtTheLargestNumbersAddsUpExactly() {
        const PlainResponse customer =
            m_s.json("addcustomer",
                     {{"userid", m_s.admin.idText()}, {"name_eng", "Largest Figures"}, {"contact", "9000000001"}});
        QCOMPARE(customer.statusCode, 200);
        const QString cusid = QString::number(customer.json().value("id").toInteger());
        QVERIFY(cusid != "0");
        const QString eventName = idText(m_s.list(m_s.form("getallevent"), "event").first().toObject());
        const auto &dishes = standin::numberRange("eventlist", "booked_dish");
        const auto &eventRate = standin::numberRange("eventlist", "rate");
        const PlainResponse event = m_s.json("addeventlist", {{"userid", m_s.admin.idText()},
                                                              {"customerid", cusid},
                                                              {"event", eventName},
                                                              {"event_date", "2025-03-05"},
                                                              {"event_time", "19:00:00"},
                                                              {"booked_dish", dishes.most},
                                                              {"rate", plain(eventRate.most - 0.01)}});
        QVERIFY2(event.statusCode == 200, event.body.constData());
        const auto &qty = standin::numberRange("estimate", "qty");
        const auto &rate = standin::numberRange("estimate", "rate");
        const QList<QPair<QString, QString>> lines{
            {plain(qty.most), plain(rate.most)}, {plain(qty.most - 0.01), plain(rate.most - 0.01)}, {"0.01", "0.01"}};
        for (const auto &[q, r] : lines)
            QVERIFY(m_s.form("addsingleestimate", {{"created_by", m_s.admin.idText()},
                                                   {"type", "extra"},
                                                   {"details", "Largest"},
                                                   {"qty", q},
                                                   {"rate", r},
                                                   {"cdate", "2025-03-05"},
                                                   {"cusid", cusid}})
                        .statusCode == 200);
        const QJsonObject estimate =
            m_s.form("getsingleestimate", {{"cusid", cusid}, {"userid", m_s.admin.idText()}}).json();
        const QJsonArray shown = estimate.value("data").toArray();
        QCOMPARE(shown.size(), 4);
        // qty x rate in paise, worked out in whole numbers here: 1e7 x 1e8 hundredths-paise at most.
        const auto paise = [](const QString &text) { return qRound64(text.toDouble() * 100); };
        const auto total = [](qint64 qtyHundredths, qint64 ratePaise) {
            return (qtyHundredths * ratePaise + 50) / 100;
        };
        QList<qint64> expected{total(qint64(dishes.most) * 100, paise(plain(eventRate.most - 0.01)))};
        for (const auto &[q, r] : lines)
            expected.append(total(paise(q), paise(r)));
        qint64 grand = 0;
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const double answered = shown.at(i).toObject().value("total").toDouble();
            QCOMPARE(qRound64(answered * 100), expected.at(i));
            grand += expected.at(i);
        }
        QCOMPARE(qRound64(estimate.value("grand_total").toDouble() * 100), grand);
        // 99999.99 x 999999.99 = 99999989000.0001: the paisa is right, not a double's guess.
        QCOMPARE(expected.at(2), Q_INT64_C(9999998900000));
        QVERIFY(grand < (Q_INT64_C(1) << 53));
    }
};

QTEST_GUILESS_MAIN(TestStandinNumbers)
#include "tst_standin_numbers.moc"
