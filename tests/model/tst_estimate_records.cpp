// The estimate answer's reader: decimals where quantities and money stand, every other key
// strict, and the payment answers kept as sent.

#include "model/custo_estimate.h"
#include "model/customer_payment.h"

#include <QJsonArray>
#include <QTest>

using namespace zestiva;

// Feeds hand-built JSON to the static fromJson readers and compares the fields, or the JSON
// written back, with known values. The helper line() gives one complete, acceptable row:
// aFractionalLineIsRead proves that it reads, and strictKeys relies on this when it spoils a
// single key and expects a JsonReadError. The slots keep no state between them, so their order
// does not matter.
class TestEstimateRecords : public QObject {
    Q_OBJECT

    static QJsonObject line() {
        // The figures belong together: 0.5 times 333.33 is 166.665, rounded to 166.67. Each call
        // builds a new object, so strictKeys can change its copy freely.
        return QJsonObject{{"id", 4},
                           {"cusid", 12},
                           {"type", "extra"},
                           {"details", "Sweets"},
                           {"qty", 0.5},
                           {"rate", 333.33},
                           {"cdate", "2024-05-01"},
                           {"created_at", "2024-05-01 10:00:00"},
                           {"created_by", 7},
                           {"deleted_at", QJsonValue()},
                           {"deleted_by", QJsonValue()},
                           {"total", 166.67}};
    }

private slots:
    void aFractionalLineIsRead() {
        const auto answer = custoEstimateListModel::fromJson(
            QJsonObject{{"status", true}, {"data", QJsonArray{line()}}, {"grand_total", 166.67}});
        QVERIFY(answer.data);
        QCOMPARE(answer.data->size(), 1);
        const custoestimatedata &l = answer.data->first();
        // paise() counts hundredths, for the quantity as well as for money: 0.5 gives 50 and
        // 333.33 gives 33333.
        QCOMPARE(l.qty->paise(), 50);
        QCOMPARE(l.rate->paise(), 33333);
        QCOMPARE(l.total->paise(), 16667);
        QVERIFY(l.isExtra());
        QCOMPARE(answer.grand_total->paise(), 16667);
        // Written back with the same keys and values.
        const QJsonObject back = l.toJson().toObject();
        QCOMPARE(back.value("qty"), QJsonValue(0.5));
        // A key left out would give an undefined value, which does not equal null, so this also
        // shows that the key is written.
        QCOMPARE(back.value("deleted_at"), QJsonValue());
        QCOMPARE(back.keys().size(), line().keys().size());
    }

    void strictKeys_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("qty as text") << "qty" << QJsonValue("2");
        QTest::newRow("rate as words") << "rate" << QJsonValue("abc");
        QTest::newRow("total as flag") << "total" << QJsonValue(true);
        // A fraction is refused, not cut down to 4.
        QTest::newRow("id as fraction") << "id" << QJsonValue(4.5);
        QTest::newRow("id as text") << "id" << QJsonValue("4");
        QTest::newRow("details as number") << "details" << QJsonValue(3);
        // line() holds null under both deleted keys and is accepted; a set value is not.
        QTest::newRow("deleted_at set") << "deleted_at" << QJsonValue("2024-05-02");
        QTest::newRow("deleted_by set") << "deleted_by" << QJsonValue(7);
    }
    void strictKeys() {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QJsonObject l = line();
        l.insert(key, value);
        QVERIFY_THROWS_EXCEPTION(JsonReadError, custoEstimateListModel::fromJson(QJsonObject{{"data", QJsonArray{l}}}));
    }

    void grandTotalAndAbsentKeys() {
        QVERIFY_THROWS_EXCEPTION(JsonReadError, custoEstimateListModel::fromJson(QJsonObject{{"grand_total", "100"}}));
        const auto empty = custoEstimateListModel::fromJson(QJsonObject{{"status", false}});
        // A missing list reads as no list, not as an empty one, and its key stays out when
        // written.
        QVERIFY(!empty.data);
        QVERIFY(!empty.toJson().toObject().contains("data"));
        QJsonObject sparse{{"id", 1}};
        const auto l = custoestimatedata::fromJson(sparse);
        QVERIFY(!l.qty && !l.total && !l.isExtra());
    }

    void paymentsKeptAsSent() {
        const auto answer = paymentmodal::fromJson(QJsonObject{
            {"status", true},
            {"customerpayment",
             QJsonArray{QJsonObject{{"id", 3}, {"amount", "1500.50"}, {"paydate", "2025-03-05 00:00:00"}}}}});
        // The amount stays text; as a number it would lose its last zero.
        QCOMPARE(answer.customerpayment->first().amount, QJsonValue("1500.50"));
        QCOMPARE(answer.customerpayment->first().id, QJsonValue(3));
        QVERIFY(!paymentmodal::fromJson(QJsonObject{{"customerpayment", QJsonValue()}}).customerpayment);
        QVERIFY(!paymentmodal::fromJson(QJsonObject{{"status", true}}).toJson().toObject().contains("customerpayment"));
    }
};

QTEST_GUILESS_MAIN(TestEstimateRecords)
#include "tst_estimate_records.moc"
