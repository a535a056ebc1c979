// The cost calculator against the fake service: the rows a load builds from the event's cost data
// (missing and null keys included), the totals and the figures of the whole event in paise, the
// dish count applied by the rows' current basis, the cost per dish without a dish count, and the
// failures that leave the previous figures as they were.

#include "controllers/calculator_controller.h"
#include "platform/store.h"
#include "support/signed_in.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

Q_DECLARE_METATYPE(zestiva::test::CannedAnswer)

namespace {

QJsonObject dish(const QString &name, const QJsonValue &costby, const QJsonValue &price, const QJsonValue &other,
                 const QJsonValue &booked) {
    QJsonObject d{{"name_eng", name}};
    const std::pair<const char *, QJsonValue> keys[] = {
        {"costby", costby}, {"price", price}, {"otherprice", other}, {"booked_dish", booked}};
    for (const auto &[key, value] : keys) {
        if (!value.isUndefined())
            d.insert(QLatin1String(key), value);
    }
    return d;
}

QJsonObject rates(double wiping, double waiter) {
    return {{"wiping_price", wiping}, {"wiping_eng", "Shiv"}, {"waiter_price", waiter}, {"waiter_eng", "Om"}};
}

const QJsonValue none = QJsonValue::Undefined;

// Three dishes (per dish, other price, no basis and no price), two cost heads and one labour row.
QJsonObject sampleAnswer() {
    return {{"items", QJsonArray{dish("Paneer", 0, 12, 90, 50), dish("Cake", 1, 20, 250, 50),
                                 dish("Water", none, none, none, 50)}},
            {"cost_master", QJsonArray{QJsonObject{{"cat_eng", "Tent"}, {"booked_dish", "1500.50"}},
                                       QJsonObject{{"cat_eng", "Sound"}}}},
            {"labour", QJsonArray{rates(350, 400)}}};
}

QStringList texts(const RxList<Calculatorcontroller::Text> &list) {
    QStringList out;
    for (const auto &t : list)
        out << t->value();
    return out;
}

QList<double> totals(const RxList<Calculatorcontroller::Total> &list) {
    QList<double> out;
    for (const auto &t : list)
        out << t->value();
    return out;
}

}  // namespace

class TestCalculatorController : public QObject {
    Q_OBJECT

    SignedIn f;

    void answer(const QJsonObject &body) { f.svc.on(f.path("getcostdata"), FakeService::json(200, body)); }
    void load(Calculatorcontroller &c, const QString &id = QStringLiteral("41")) { QCoro::waitFor(c.getcostdata(id)); }

private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void loadBuildsEveryRow() {
        answer(sampleAnswer());
        Calculatorcontroller c;
        load(c);
        const auto sent = f.svc.requests(f.path("getcostdata")).first();
        QCOMPARE(sent.json, (QJsonObject{{"event_id", "41"}}));
        QCOMPARE(sent.header("authorization"), QByteArray("Bearer tok-1"));

        QCOMPARE(c.itemsCostby.value(), (QList<int>{0, 1, 0}));
        QCOMPARE(texts(c.itemsPrice), (QStringList{"12", "250", "0"}));
        QCOMPARE(texts(c.itemsQty), (QStringList{"50", "1", "50"}));
        QCOMPARE(texts(c.itemsCostbyText), (QStringList{"0", "1", "0"}));
        QCOMPARE(totals(c.itemsRowTotal), (QList<double>{600, 250, 0}));
        QCOMPARE(c.dishCount(), QString("50"));

        QCOMPARE(texts(c.costmastersAmount), (QStringList{"1500.50", "0"}));
        QCOMPARE(totals(c.costmastersRowTotal), (QList<double>{1500.5, 0}));

        QCOMPARE(c.wipingPrice(), QString("350"));
        QCOMPARE(c.waiterPrice(), QString("400"));
        QCOMPARE(c.mtPrice(), QString("0"));  // a kind without a rate
        QCOMPARE(c.wipingQty(), QString("0"));
        QCOMPARE(c.labourTotal(), 0.0);

        QCOMPARE(c.eventTotalPaise(), qint64(60000 + 25000 + 150050));
        QVERIFY(!f.console().contains("getcostdata error"));
    }

    // Every edited text recomputes its row; decimals are kept to the paisa and the event total is
    // the sum of the rounded rows.
    void editsRecomputeTotalsWithDecimals() {
        answer(sampleAnswer());
        Calculatorcontroller c;
        load(c);
        c.itemsPrice.at(0)->set("12.5");
        c.itemsQty.at(0)->set("3");
        QCOMPARE(c.itemsRowTotal.at(0)->value(), 37.5);
        c.itemsQty.at(0)->set(" 3 ");
        QCOMPARE(c.itemsRowTotal.at(0)->value(), 37.5);
        c.itemsQty.at(0)->set("3kg");
        QCOMPARE(c.itemsRowTotal.at(0)->value(), 0.0);
        c.itemsPrice.at(1)->set("0.333");
        c.itemsQty.at(1)->set("1");
        QCOMPARE(c.itemsRowTotal.at(1)->value(), 0.33);
        c.costmastersAmount.at(1)->set("99.99");
        QCOMPARE(c.costmastersRowTotal.at(1)->value(), 99.99);
        QCOMPARE(c.eventTotalPaise(), qint64(0 + 33 + 0 + 150050 + 9999));
        QCOMPARE(Calculatorcontroller::figureText(c.eventTotal()), QString("1601"));

        c.wipingQty.set("2");
        c.updatewipingTotal();
        QCOMPARE(c.wipingTotal(), 700.0);
        QCOMPARE(c.labourTotal(), 0.0);  // until the labour total is asked for
        c.waiterQty.set("1.5");
        c.updatewaiterTotal();
        c.updatelabourRowTotal();
        QCOMPARE(c.labourTotal(), 1300.0);
        QCOMPARE(c.eventTotalPaise(), qint64(33 + 150050 + 9999 + 130000));

        // The next load starts the labour again from its rates.
        load(c);
        QCOMPARE(c.wipingQty(), QString("0"));
        QCOMPARE(c.wipingTotal(), 0.0);
        QCOMPARE(c.labourTotal(), 0.0);
    }

    void dishCountFollowsTheCurrentBasis_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QStringList>("qty");
        QTest::addColumn<QList<double>>("total");
        // Rows: Paneer per dish at 12, Cake at the other price, Water per dish at 0.
        QTest::newRow("whole") << "150" << QStringList{"150.0", "1", "150.0"} << QList<double>{1800, 250, 0};
        QTest::newRow("decimal") << "12.5" << QStringList{"12.5", "1", "12.5"} << QList<double>{150, 250, 0};
        QTest::newRow("not a number") << "abc" << QStringList{"0.0", "1", "0.0"} << QList<double>{0, 250, 0};
    }
    void dishCountFollowsTheCurrentBasis() {
        QFETCH(QString, count);
        QFETCH(QStringList, qty);
        QFETCH(QList<double>, total);
        answer(sampleAnswer());
        Calculatorcontroller c;
        load(c);
        c.dishCount.set(count);
        c.changealldish();
        QCOMPARE(texts(c.itemsQty), qty);
        QCOMPARE(totals(c.itemsRowTotal), total);
    }

    // A row's radio choice decides whether the dish count reaches it, not the basis it was loaded
    // with.
    void switchedRowsFollowTheirNewBasis() {
        answer(sampleAnswer());
        Calculatorcontroller c;
        load(c);
        c.chooseCostby(0, costByOther, "50");  // per dish -> other price
        QCOMPARE(c.itemsPrice.at(0)->value(), QString("90"));
        QCOMPARE(c.itemsQty.at(0)->value(), QString("1"));
        QCOMPARE(c.itemsRowTotal.at(0)->value(), 90.0);
        c.chooseCostby(1, costByDish, "50");  // other price -> per dish
        QCOMPARE(c.itemsPrice.at(1)->value(), QString("20"));
        QCOMPARE(c.itemsQty.at(1)->value(), QString("50"));
        c.chooseCostby(2, costByOther, "50");  // no other price: "0"
        QCOMPARE(c.itemsPrice.at(2)->value(), QString("0"));

        c.dishCount.set("200");
        c.changealldish();
        QCOMPARE(texts(c.itemsQty), (QStringList{"1", "200.0", "1"}));
        QCOMPARE(totals(c.itemsRowTotal), (QList<double>{90, 4000, 0}));
        QCOMPARE(texts(c.itemsCostbyText), (QStringList{"0", "1", "0"}));  // as loaded

        // Choosing the basis a row has changes nothing.
        c.itemsQty.at(0)->set("7");
        c.chooseCostby(0, costByOther, "50");
        QCOMPARE(c.itemsQty.at(0)->value(), QString("7"));
    }

    void costPerDishNeverDividesByZero_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("shown");
        QTest::newRow("four: 122.5, the half away from zero") << "4"
                                                              << "123";
        QTest::newRow("zero") << "0"
                              << "-";
        QTest::newRow("empty") << ""
                               << "-";
        QTest::newRow("not a number") << "abc"
                                      << "-";
        QTest::newRow("decimal") << "3.5"
                                 << "140";
        QTest::newRow("one: the total") << "1"
                                        << "490";
        QTest::newRow("eight: 61.25 down") << "8"
                                           << "61";
    }
    void costPerDishNeverDividesByZero() {
        QFETCH(QString, count);
        QFETCH(QString, shown);
        answer({{"items", QJsonArray{dish("Thali", 1, 0, 490, 4)}}, {"labour", QJsonArray{rates(0, 0)}}});
        Calculatorcontroller c;
        load(c);
        QCOMPARE(c.eventTotal(), 490.0);
        c.dishCount.set(count);
        const auto perDish = c.costPerDish();
        QCOMPARE(perDish ? Calculatorcontroller::figureText(*perDish) : QString("-"), shown);
    }

    // Figures show as whole rupees, halves away from zero, rounded from the exact paise.
    void figuresAreWholeRupees_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << 490.0 << "490";
        QTest::newRow("half up") << 122.5 << "123";
        QTest::newRow("below half") << 122.49 << "122";
        QTest::newRow("negative half") << -122.5 << "-123";
        QTest::newRow("half a rupee") << 0.5 << "1";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("paise sum 8300.50") << 8300.5 << "8301";
    }
    void figuresAreWholeRupees() {
        QFETCH(double, value);
        QFETCH(QString, shown);
        QCOMPARE(Calculatorcontroller::figureText(value), shown);
    }

    // Missing and null arrays count as empty: no rows, and the dish count keeps its text.
    void missingAndNullKeys_data() {
        QTest::addColumn<QJsonObject>("body");
        QTest::newRow("missing") << QJsonObject{{"labour", QJsonArray{rates(1, 2)}}};
        QTest::newRow("null") << QJsonObject{
            {"items", QJsonValue::Null}, {"cost_master", QJsonValue::Null}, {"labour", QJsonArray{rates(1, 2)}}};
    }
    void missingAndNullKeys() {
        QFETCH(QJsonObject, body);
        answer(sampleAnswer());
        Calculatorcontroller c;
        load(c);
        c.dishCount.set("75");
        answer(body);
        load(c);
        QVERIFY(c.itemsList.isEmpty() && c.itemsPrice.isEmpty() && c.itemsRowTotal.isEmpty());
        QVERIFY(c.costmastersList.isEmpty() && c.costmastersAmount.isEmpty());
        QCOMPARE(c.dishCount(), QString("75"));
        QCOMPARE(c.wipingPrice(), QString("1"));
        QCOMPARE(c.eventTotalPaise(), qint64(0));
        QVERIFY(!f.console().contains("getcostdata error"));
    }

    // A failed load keeps every figure of the previous one; only a client failure or an answer
    // that does not read is written to the console, and no failure ends the sign-in.
    void failuresKeepThePreviousFigures_data() {
        QTest::addColumn<CannedAnswer>("reply");
        QTest::addColumn<QString>("line");
        const auto json = [](const QJsonObject &o) { return FakeService::json(200, o); };
        QTest::newRow("server error") << FakeService::json(500, {}) << "getcostdata error";
        QTest::newRow("expired sign-in") << FakeService::json(401, {}) << "getcostdata error";
        QTest::newRow("created") << FakeService::json(201, {{"items", QJsonArray{}}}) << "";
        QTest::newRow("not json") << FakeService::text(200, "<html>") << "getcostdata error ";
        QTest::newRow("items not an array")
            << json({{"items", "x"}, {"labour", QJsonArray{rates(1, 1)}}}) << "getcostdata error 'items'";
        QTest::newRow("row not an object") << json({{"items", QJsonArray{dish("A", 0, 1, 1, 1)}},
                                                    {"cost_master", QJsonArray{7}},
                                                    {"labour", QJsonArray{rates(1, 1)}}})
                                           << "getcostdata error a row of 'cost_master'";
        QTest::newRow("basis not whole") << json({{"items", QJsonArray{dish("A", 1.5, 1, 1, 1)}},
                                                  {"labour", QJsonArray{rates(1, 1)}}})
                                         << "getcostdata error 'costby'";
    }
    void failuresKeepThePreviousFigures() {
        QFETCH(CannedAnswer, reply);
        QFETCH(QString, line);
        answer(sampleAnswer());
        Calculatorcontroller c;
        load(c);
        c.wipingQty.set("2");
        c.updatewipingTotal();
        c.updatelabourRowTotal();
        const qint64 before = c.eventTotalPaise();
        f.svc.on(f.path("getcostdata"), reply);
        load(c);
        QCOMPARE(c.itemsList.size(), 3);
        QCOMPARE(texts(c.itemsPrice), (QStringList{"12", "250", "0"}));
        QCOMPARE(c.costmastersList.size(), 2);
        QCOMPARE(c.wipingQty(), QString("2"));
        QCOMPARE(c.eventTotalPaise(), before);
        const bool logged = std::any_of(f.console().lines().begin(), f.console().lines().end(),
                                        [](const QString &l) { return l.startsWith("getcostdata error"); });
        if (line.isEmpty())
            QVERIFY(!logged);
        else
            QVERIFY2(f.console().contains(line), qPrintable(f.console().lines().join('\n')));
        QVERIFY(!storage().readText("authToken").isEmpty());
    }

    // Without a labour row the dishes and cost heads still load; the labour keeps its figures.
    void noLabourRowKeepsTheLabour() {
        answer(sampleAnswer());
        Calculatorcontroller c;
        load(c);
        c.wipingQty.set("2");
        c.updatewipingTotal();
        c.updatelabourRowTotal();
        answer({{"items", QJsonArray{dish("Dal", 0, 5, 0, 10)}}, {"labour", QJsonArray{}}});
        load(c);
        QCOMPARE(c.itemsList.size(), 1);
        QCOMPARE(c.dishCount(), QString("10"));
        QVERIFY(c.costmastersList.isEmpty());
        QCOMPARE(c.wipingPrice(), QString("350"));
        QCOMPARE(c.wipingTotal(), 700.0);
        QCOMPARE(c.eventTotalPaise(), qint64(5000 + 70000));
        QVERIFY(f.console().contains("getcostdata error the answer has no labour row"));
    }
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(TestCalculatorController)
#include "tst_calculator_controller.moc"
