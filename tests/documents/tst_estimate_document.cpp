// The estimate document as HTML: its money in paise (rows rounded once, the grand total the sum
// of the printed rows), its page breaks and its escaping.

#include "documents/estimate_document.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>

using namespace zestiva;

namespace {

QJsonObject line(const QString &details, double qty, double rate, double total) {
    return QJsonObject{{"details", details}, {"qty", qty}, {"rate", rate}, {"total", total}, {"type", "extra"}};
}

EstimateSheet sheetOf(QList<QJsonObject> lines, int type = 0, QString c = "0", QString s = "0", QString i = "0") {
    EstimateSheet sheet;
    sheet.lines = std::move(lines);
    sheet.customer = QJsonObject{{"name_eng", "Ramesh Patel"},
                                 {"address", "11, Station Road"},
                                 {"city", "Ahmedabad"},
                                 {"contact", "9825012345"}};
    sheet.type = type;
    sheet.cgst = c;
    sheet.sgst = s;
    sheet.igst = i;
    sheet.background = "file:///tmp/page.png";
    return sheet;
}

// The "label value" pairs of the totals block, in order.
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

class TestEstimateDocument : public QObject {
    Q_OBJECT
private slots:
    void figures_data() {
        QTest::addColumn<QList<QJsonObject>>("lines");
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("rates");
        QTest::addColumn<QStringList>("expected");
        const QList<QJsonObject> thousand{line("Dinner", 4, 250, 1000)};
        QTest::newRow("with GST 9 9 0") << thousand << 1 << QStringList{"9", "9", "0"}
                                        << QStringList{"Sub Total 1000.00", "CGST (9.00%) 90.00", "SGST (9.00%) 90.00",
                                                       "IGST (0.00%) 0.00", "Grand Total 1180.00"};
        QTest::newRow("estimate has no tax rows")
            << thousand << 0 << QStringList{"9", "9", "0"} << QStringList{"Sub Total 1000.00", "Grand Total 1000.00"};
        QTest::newRow("without GST has no tax rows")
            << thousand << 2 << QStringList{"9", "9", "0"} << QStringList{"Sub Total 1000.00", "Grand Total 1000.00"};
        // 0.5 kg at 333.33 is 166.665: printed 166.67, and every later figure follows the printed one.
        QTest::newRow("half a kilo at 333.33")
            << QList<QJsonObject>{line("Sweets", 0.5, 333.33, 166.665)} << 1 << QStringList{"2.5", "2.5", "0"}
            << QStringList{"Sub Total 166.67", "CGST (2.50%) 4.17", "SGST (2.50%) 4.17", "IGST (0.00%) 0.00",
                           "Grand Total 175.01"};
        // Each tax row rounds once (4.5 paise prints 0.05) and the grand total adds the printed
        // rows: 0.50 + 3 x 0.05 = 0.65, where the unrounded taxes would give 0.635 -> 0.64.
        QTest::newRow("a total that rounds")
            << QList<QJsonObject>{line("Tea", 1, 0.5, 0.5)} << 1 << QStringList{"9", "9", "9"}
            << QStringList{"Sub Total 0.50", "CGST (9.00%) 0.05", "SGST (9.00%) 0.05", "IGST (9.00%) 0.05",
                           "Grand Total 0.65"};
        QTest::newRow("rates not numbers count as 0")
            << thousand << 1 << QStringList{"abc", "", "5%"}
            << QStringList{"Sub Total 1000.00", "CGST (0.00%) 0.00", "SGST (0.00%) 0.00", "IGST (0.00%) 0.00",
                           "Grand Total 1000.00"};
        QTest::newRow("sub total is the sum of the printed rows")
            << QList<QJsonObject>{line("A", 1, 0.333, 0.333), line("B", 1, 0.333, 0.333), line("C", 1, 0.333, 0.333)}
            << 0 << QStringList{"0", "0", "0"} << QStringList{"Sub Total 0.99", "Grand Total 0.99"};
    }
    void figures() {
        QFETCH(QList<QJsonObject>, lines);
        QFETCH(int, type);
        QFETCH(QStringList, rates);
        QFETCH(QStringList, expected);
        const QString html = estimateHtml(sheetOf(lines, type, rates.at(0), rates.at(1), rates.at(2)));
        QCOMPARE(totals(html), expected);
    }

    void rowsAsReceived() {
        QJsonObject noQty{{"details", QJsonValue()}, {"rate", 10}};
        const QString html = estimateHtml(sheetOf({line("Sweets", 0.5, 333.33, 166.665), noQty}));
        // The row's total too, as the service wrote it (the sub total adds the rows in paise).
        QVERIFY(
            html.contains("<div class=\"cell w-qty\">0.5</div><div class=\"cell w-rate\">333.33</div>"
                          "<div class=\"cell w-total\">166.665</div>"));
        // A line without qty prints 0 and without details an empty cell.
        QVERIFY(
            html.contains(QRegularExpression("<div class=\"cell w-sr\">2</div><div class=\"cell w-details\"[^>]*></div>"
                                             "<div class=\"cell w-qty\">0</div>")));
    }

    void pages_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("rowsOnLast");
        QTest::newRow("none") << 0 << 0 << 1 << 0;
        QTest::newRow("19") << 19 << 0 << 1 << 19;
        QTest::newRow("20") << 20 << 0 << 2 << 0;
        QTest::newRow("21") << 21 << 0 << 2 << 1;
        QTest::newRow("45") << 45 << 0 << 3 << 0;
        QTest::newRow("46") << 46 << 0 << 3 << 1;
        // Five totals lines with the tax rows: they stay under 17 rows of the first page and
        // 24 of a later one, and open the next page after more.
        QTest::newRow("17 with tax") << 17 << 1 << 1 << 17;
        QTest::newRow("18 with tax") << 18 << 1 << 2 << 0;
        QTest::newRow("44 with tax") << 44 << 1 << 2 << 24;
        // Details of three lines take two of a page's rows: ten such rows fill the first page.
        QTest::newRow("11 three-line rows") << -11 << 0 << 2 << 1;
    }
    void pages() {
        QFETCH(int, lines);
        QFETCH(int, type);
        QFETCH(int, pages);
        QFETCH(int, rowsOnLast);
        QList<QJsonObject> rows;
        // A negative count: lines whose details wrap to three lines even at their least size.
        const QString longDetails = QString("Hand-Rolled Butter Naan, Garlic Kulcha and Missi Roti ").repeated(3);
        for (int i = 0; i < qAbs(lines); ++i)
            rows << line(QString("%1Line %2").arg(lines < 0 ? longDetails : QString()).arg(i + 1), 1, 10, 10);
        lines = qAbs(lines);
        const QString html = estimateHtml(sheetOf(rows, type, "9", "9", "0"));
        QCOMPARE(html.count("<div class=\"page\">"), pages);
        QCOMPARE(html.count("class=\"pagebreaktemp\""), pages - 1);
        QCOMPARE(html.count("class=\"title\""), 1);
        QCOMPARE(html.count("class=\"row header\""), pages);
        const QString last = html.mid(html.lastIndexOf("<div class=\"page\">"));
        QCOMPARE(last.count(QRegularExpression("<div class=\"row\"( style=\"[^\"]*\")?>")), rowsOnLast);
        QVERIFY(last.contains("Grand Total"));
        if (lines > 0)  // the running number continues across pages
            QVERIFY(html.contains(QString("<div class=\"cell w-sr\">%1</div>").arg(lines)));
    }

    void textIsEscaped() {
        EstimateSheet sheet = sheetOf({line("<b>Cake</b> & \"tea\"", 1, 1, 1)});
        sheet.customer.insert("name_eng", "<script>x</script>");
        sheet.background = "javascript:alert(1)";
        const QString html = estimateHtml(sheet);
        QVERIFY(!html.contains("<script>"));
        QVERIFY(!html.contains("<b>Cake"));
        QVERIFY(html.contains("&lt;b&gt;Cake&lt;/b&gt; &amp; &quot;tea&quot;"));
        QVERIFY(!html.contains("javascript:"));
    }

    void paiseTexts() {
        QCOMPARE(paiseText(0), QString("0.00"));
        QCOMPARE(paiseText(5), QString("0.05"));
        QCOMPARE(paiseText(118000), QString("1180.00"));
        QCOMPARE(paiseText(-5), QString("-0.05"));
    }
};

QTEST_GUILESS_MAIN(TestEstimateDocument)
#include "tst_estimate_document.moc"
