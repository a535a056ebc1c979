// The grocery sheet: items paired two to a row under their category, page breaks that repeat the
// category's header lines, the blank category, the languages, escaping, and the quantities as
// the answer gave them.

#include "documents/grocery_sheet.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

using namespace zestiva;

namespace {

QJsonObject item(const QString &name, const QString &category, const QJsonValue &qty = 1) {
    return {{"name_eng", name},
            {"name_hin", name + "-hi"},
            {"name_oth", name + "-gu"},
            {"unit_eng", "Kilogram"},
            {"unit_hin", "किलोग्राम"},
            {"unit_oth", "કિલોગ્રામ"},
            {"cat_eng", category},
            {"cat_hin", category + "-hi"},
            {"cat_oth", category + "-gu"},
            {"gqty", qty}};
}

QJsonArray items(const QList<QPair<QString, int>> &counts) {
    QJsonArray out;
    for (const auto &[category, n] : counts)
        for (int i = 1; i <= n; ++i)
            out.append(item(category + QString::number(i), category));
    return out;
}

// A page as text: "S" spacer, "C:x" category, "H" header, "a|b" rows ("-" for an empty half).
QStringList describe(const SheetPage &page, const QJsonArray &list) {
    QStringList out;
    for (const SheetLine &l : page) {
        switch (l.kind) {
        case SheetLine::Kind::Spacer:
            out << "S";
            break;
        case SheetLine::Kind::Category:
            out << "C:" + l.category;
            break;
        case SheetLine::Kind::Header:
            out << "H";
            break;
        case SheetLine::Kind::Row:
            out << list.at(l.left).toObject().value("name_eng").toString() + "|" +
                       (l.right < 0 ? QString("-") : list.at(l.right).toObject().value("name_eng").toString());
            break;
        }
    }
    return out;
}

}  // namespace

class TestGrocerySheet : public QObject {
    Q_OBJECT

private slots:
    void pairsAndPages_data() {
        QTest::addColumn<QJsonArray>("list");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QList<QStringList>>("pages");
        QTest::newRow("odd then even count")
            << items({{"A", 3}, {"B", 2}}) << 58
            << QList<QStringList>{{"C:A", "H", "A1|A2", "A3|-", "S", "C:B", "H", "B1|B2"}};
        QTest::newRow("one of each") << items({{"A", 1}, {"B", 1}}) << 58
                                     << QList<QStringList>{{"C:A", "H", "A1|-", "S", "C:B", "H", "B1|-"}};
        // 60 items of one category are 30 rows: 28 fit the first compact page.
        QStringList first{"C:A", "H"}, second{"C:A", "H"};
        for (int r = 0; r < 28; ++r)
            first << QString("A%1|A%2").arg(2 * r + 1).arg(2 * r + 2);
        second << "A57|A58"
               << "A59|A60";
        QTest::newRow("a row that does not fit repeats the headers")
            << items({{"A", 60}}) << 30 << QList<QStringList>{first, second};
        // A new category whose headers and one row do not fit starts a new page, without a spacer.
        QStringList p1{"C:A", "H"};
        for (int r = 0; r < 13; ++r)
            p1 << QString("A%1|A%2").arg(2 * r + 1).arg(2 * r + 2);
        p1 << "S"
           << "C:B"
           << "H";
        for (int r = 0; r < 12; ++r)
            p1 << QString("B%1|B%2").arg(2 * r + 1).arg(2 * r + 2);
        QTest::newRow("a category that does not fit starts a page")
            << items({{"A", 26}, {"B", 24}, {"C", 1}}) << 30 << QList<QStringList>{p1, {"C:C", "H", "C1|-"}};
        // 25 rows fill 27 lines: the spacer, B's header lines and its first row would need 31, so B
        // starts the next page instead of leaving its header lines alone at this one's foot.
        QStringList full{"C:A", "H"};
        for (int r = 0; r < 25; ++r)
            full << QString("A%1|A%2").arg(2 * r + 1).arg(2 * r + 2);
        QTest::newRow("a header never ends a page")
            << items({{"A", 50}, {"B", 2}}) << 30 << QList<QStringList>{full, {"C:B", "H", "B1|B2"}};
    }

    // The plan lines of a name in its cell: one while it fits, also shrunk; then as many as its
    // wrapped lines need (11 px each at the least size, in 15 px lines on the desktop, 30 px rows
    // on the compact sheet). No name is cut.
    void nameLines_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<int>("lines");
        const QString ninety = QStringLiteral(
            "Basmati Rice Premium Grade Long Grain, cleaned and sorted, in sealed bags of five kilograms");
        QTest::newRow("short") << "Rice" << false << 1;
        QTest::newRow("shrinks onto one line") << "Basmati Rice Premium Long Grain" << false << 1;
        QTest::newRow("ninety letters wrap on three lines") << ninety << false << 3;
        QTest::newRow("ninety letters in a compact row") << ninety << true << 2;
        QTest::newRow("one long word breaks anywhere") << QString(60, QLatin1Char('x')) << false << 2;
        QTest::newRow("longer names take more lines") << QString("Whole Wheat Flour ").repeated(10) << false << 5;
        QTest::newRow("empty") << "" << false << 1;
    }
    void nameLines() {
        QFETCH(QString, name);
        QFETCH(bool, compact);
        QFETCH(int, lines);
        QCOMPARE(sheetNameLines(name, compact), lines);
    }

    // A row counts the lines of its longest name: 18 rows of three lines and the header lines
    // take 56 of the desktop's 58 lines, and the next row opens a page that repeats the headers.
    // Each such row prints at least 44 px high (three 15 px lines less the 1 px below the last)
    // and holds its names whole.
    void wrappedRowsCountTheirLines() {
        QJsonArray list;
        for (int i = 1; i <= 58; ++i)
            list.append(item(QString("Basmati Rice Premium Grade Long Grain, cleaned and sorted, in sealed bags of "
                                     "five kilograms %1")
                                 .arg(i),
                             "A"));
        const QList<SheetPage> wrapped = planGrocerySheet(list, 0, kDesktopSheetLines);
        QCOMPARE(wrapped.size(), 2);
        QCOMPARE(wrapped[0].size(), 2 + 18);
        QCOMPARE(wrapped[0].last().lines, 3);
        QCOMPARE(describe(wrapped[1], list).mid(0, 2), (QStringList{"C:A", "H"}));
        const QString html = grocerySheetHtml(list, {});
        QCOMPARE(html.count("class=\"item-row\" style=\"min-height: 44px;\""), 29);
        QVERIFY(
            html.contains(">Basmati Rice Premium Grade Long Grain, cleaned and sorted, in sealed bags of five "
                          "kilograms 58<"));
    }

    // No box on the sheet cuts its text, and none that holds a text has a fixed height: a box with
    // `overflow: hidden` takes the hook of a J left of its cell, the feet of g and y and the
    // vowel signs below the letters ("तु", "હુ"), and a row, a cell or a fitted text's block of a
    // fixed height lets a text that wraps more than planned run over the next row. The page's own
    // boxes and the blank lines (spacer, empty row) may keep their heights.
    void noBoxCutsItsText_data() {
        QTest::addColumn<QString>("html");
        QJsonArray list;
        for (int i = 1; i <= 6; ++i) {
            list.append(item(QStringLiteral("Jaggery %1").arg(i), "Sweeteners"));
            list.append(item(QStringLiteral("Basmati Rice Premium Grade Long Grain, cleaned and sorted, in sealed "
                                            "bags of five kilograms %1")
                                 .arg(i),
                             "Grains and Pulses of the Season, Cleaned and Sorted by Hand in Sealed Bags"));
        }
        GrocerySheetOptions o;
        QTest::newRow("desktop, English") << grocerySheetHtml(list, o);
        o.language = 1;
        QTest::newRow("desktop, Hindi") << grocerySheetHtml(list, o);
        o.language = 2;
        o.compact = true;
        QTest::newRow("compact, Gujarati") << grocerySheetHtml(list, o);
    }
    void noBoxCutsItsText() {
        QFETCH(QString, html);
        QStringList faults;
        static const QRegularExpression height(QStringLiteral("(?:^|[;{\\s])height\\s*:"));
        static const QRegularExpression cuts(QStringLiteral("overflow(?:-[xy])?\\s*:(?!\\s*visible)"));
        const qsizetype styleStart = html.indexOf(QLatin1String("<style>"));
        const qsizetype styleEnd = html.indexOf(QLatin1String("</style>"));
        QVERIFY(styleStart >= 0 && styleEnd > styleStart);
        static const QRegularExpression rule(QStringLiteral("([^{}]+)\\{([^}]*)\\}"));
        static const QStringList kept{"@page",   "html, body", ".cover", ".page", ".content-wrapper",
                                      ".spacer", ".empty-row"};
        for (auto it = rule.globalMatch(html.mid(styleStart + 7, styleEnd - styleStart - 7)); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString selector = m.captured(1).trimmed();
            const QString declarations = m.captured(2);
            if (declarations.contains(cuts))
                faults << selector + QStringLiteral(" cuts: ") + declarations;
            if (!kept.contains(selector) && declarations.contains(height))
                faults << selector + QStringLiteral(" has a fixed height: ") + declarations;
        }
        static const QRegularExpression inlineStyle(QStringLiteral("<div(?: class=\"([^\"]*)\")? style=\"([^\"]*)\""));
        int styled = 0;
        for (auto it = inlineStyle.globalMatch(html); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            ++styled;
            const QString style = m.captured(2);
            if (style.contains(cuts) || style.contains(height))
                faults << QStringLiteral("<div class=\"%1\" style=\"%2\">").arg(m.captured(1), style);
        }
        QVERIFY2(styled > 0, "the fixture has rows and texts that wrap");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void pairsAndPages() {
        QFETCH(QJsonArray, list);
        QFETCH(int, lines);
        QFETCH(QList<QStringList>, pages);
        const QList<SheetPage> planned = planGrocerySheet(list, 0, lines);
        QCOMPARE(planned.size(), pages.size());
        for (qsizetype p = 0; p < pages.size(); ++p) {
            QCOMPARE(describe(planned[p], list), pages[p]);
            QVERIFY2(planned[p].size() <= lines, "a page holds no more lines than it has");
        }
    }

    void desktopFitsSixtyItemsOnOnePage() {
        QCOMPARE(planGrocerySheet(items({{"A", 60}}), 0, kDesktopSheetLines).size(), 1);
    }

    void blankCategoriesAreOneOtherCategory() {
        QJsonArray list{item("x", "   "), item("y", ""), item("z", " Spices "), item("w", "Spices")};
        list[1] = [&] {
            QJsonObject o = list[1].toObject();
            o.remove("cat_eng");
            return o;
        }();
        const QList<SheetPage> pages = planGrocerySheet(list, 0, 58);
        QCOMPARE(describe(pages.first(), list), (QStringList{"C:Other", "H", "x|y", "S", "C:Spices", "H", "z|w"}));
    }

    void theHtmlCarriesLanguageQuantitiesAndEscapes() {
        QJsonArray list{item("Milk", "Dairy", 12.5), item("<b>Curd</b>", "Dairy", QJsonValue()),
                        item("Sugar", "Sweet", 3)};
        GrocerySheetOptions o;
        o.coverUrl = "file:///tmp/cover.png";
        o.backgroundUrl = "http://127.0.0.1/bg.png";
        o.fontFamily = "Poppins";
        const QString html = grocerySheetHtml(list, o);
        QVERIFY(html.contains(">12.5<"));
        QVERIFY(html.contains("&lt;b&gt;Curd&lt;/b&gt;"));
        QVERIFY(!html.contains("<b>Curd"));
        QVERIFY(html.contains("class=\"item-row\""));
        QVERIFY(html.contains("class=\"table-header\""));
        QVERIFY(html.contains("file:///tmp/cover.png"));
        QCOMPARE(html.count("class=\"page\""), 1);
        QVERIFY(html.contains(">Kilogram<"));

        o.language = 2;
        o.compact = true;
        const QString gu = grocerySheetHtml(list, o);
        QVERIFY(gu.contains(">Milk-gu<"));
        QVERIFY(gu.contains(">Dairy-gu<"));
        QVERIFY(gu.contains(">કિલોગ્રામ<"));
        QVERIFY(gu.contains("class=\"row header-row\""));
        QVERIFY(gu.contains("class=\"row empty-row\""));
        QVERIFY(!gu.contains(">Milk<"));
        // Column labels stay English in every language.
        QVERIFY(gu.contains(">Item<") && gu.contains(">Out<"));
    }

    void anEmptyListIsTheCoverAndOneEmptyPage() {
        const QString html = grocerySheetHtml(QJsonArray{}, {});
        QCOMPARE(html.count("class=\"page\""), 1);
        QCOMPARE(html.count("class=\"cover\""), 1);
        QVERIFY(!html.contains("item-row\""));
    }

    void aHindiNameThatIsMissingPrintsEmpty() {
        QJsonObject o = item("Milk", "Dairy");
        o.remove("name_hin");
        GrocerySheetOptions options;
        options.language = 1;
        const QString html = grocerySheetHtml(QJsonArray{o}, options);
        QVERIFY(!html.contains(">Milk"));
        QVERIFY(html.contains(">Dairy-hi<"));
    }
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(TestGrocerySheet)
#include "tst_grocery_sheet.moc"
