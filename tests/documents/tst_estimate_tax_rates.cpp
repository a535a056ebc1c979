// The estimate's tax rows take each rate as typed: the amount is the sub total times the rate
// over 100, rounded once to the paisa, and the printed rate carries every decimal it was typed
// with (two at least). The grand total is the sum of the printed rows.

#include "documents/estimate_document.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>

using namespace zestiva;

namespace {

// The sheet has one line of quantity 1, so `total` is also the sub total. SGST and IGST default to
// "0", which leaves CGST as the only tax that can move the grand total.
EstimateSheet sheetOf(const QJsonValue &total, const QString &c, const QString &s = "0", const QString &i = "0") {
    EstimateSheet sheet;
    sheet.lines = {QJsonObject{{"details", "Dinner"}, {"qty", 1}, {"rate", total}, {"total", total}}};
    sheet.type = 1;
    sheet.cgst = c;
    sheet.sgst = s;
    sheet.igst = i;
    return sheet;
}

// Gives label and value joined by a space, in document order. A span with markup nested inside it
// does not match and would be missing from the list.
QStringList totals(const QString &html) {
    QStringList out;
    static const QRegularExpression re(
        QStringLiteral("<span class=\"label\">([^<]*)</span><span class=\"value\">([^<]*)</span>"));
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        out << m.captured(1) + " " + m.captured(2);
    }
    return out;
}

}  // namespace

class TestEstimateTaxRates : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs this with ratesAsTyped() by name and runs that once per row; each QFETCH there
    // must match a column's name and type.
    void ratesAsTyped_data() {
        QTest::addColumn<QJsonValue>("subTotal");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("printed");  // the CGST row
        QTest::addColumn<QString>("grand");
        // 1000 * 0.125 / 100 = 1.25; a rate first rounded to 0.13 would give 1.30.
        QTest::newRow("0.125 of 1000") << QJsonValue(1000) << "0.125"
                                       << "CGST (0.125%) 1.25"
                                       << "1001.25";
        QTest::newRow("9 of 1000") << QJsonValue(1000) << "9"
                                   << "CGST (9.00%) 90.00"
                                   << "1090.00";
        QTest::newRow("2.5 of 1000") << QJsonValue(1000) << "2.5"
                                     << "CGST (2.50%) 25.00"
                                     << "1025.00";
        QTest::newRow("0.005 of 1000") << QJsonValue(1000) << "0.005"
                                       << "CGST (0.005%) 0.05"
                                       << "1000.05";
        QTest::newRow("0.004 of 1000") << QJsonValue(1000) << "0.004"
                                       << "CGST (0.004%) 0.04"
                                       << "1000.04";
        // The tax is 0.004, which rounds to 0.00, while the label still keeps all four decimals.
        QTest::newRow("0.0004 of 1000") << QJsonValue(1000) << "0.0004"
                                        << "CGST (0.0004%) 0.00"
                                        << "1000.00";
        // 999.99 * 12.345 / 100 = 123.4487655, rounded to 123.45; added to 999.99 that makes
        // 1123.44.
        QTest::newRow("12.345 of 999.99") << QJsonValue(999.99) << "12.345"
                                          << "CGST (12.345%) 123.45"
                                          << "1123.44";
        QTest::newRow("no number") << QJsonValue(1000) << "nine"
                                   << "CGST (0.00%) 0.00"
                                   << "1000.00";
        // In paisa the sub total is 5 * 10^17, past 2^53, where a double stops holding every whole
        // number.
        QTest::newRow("18 of a very large sub total") << QJsonValue("5000000000000000.00") << "18"
                                                      << "CGST (18.00%) 900000000000000.00"
                                                      << "5900000000000000.00";
    }
    void ratesAsTyped() {
        QFETCH(QJsonValue, subTotal);
        QFETCH(QString, rate);
        QFETCH(QString, printed);
        QFETCH(QString, grand);
        const QStringList rows = totals(estimateHtml(sheetOf(subTotal, rate)));
        // QCOMPARE returns on failure, so a short list never reaches the at() calls below.
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows.at(1), printed);
        QCOMPARE(rows.at(4), "Grand Total " + grand);
    }
};

QTEST_MAIN(TestEstimateTaxRates)
#include "tst_estimate_tax_rates.moc"
