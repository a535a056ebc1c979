// The menu with ingredients, the two-column menu and the table cards as composed text (where
// pages and columns break, names per language, rows a card cannot hold), and one real PDF of each
// through the Chromium converter.

#include "documents/ingredients_menu.h"
#include "documents/menu_frame.h"
#include "documents/table_cards.h"
#include "documents/two_column_menu.h"
#include "pdf/pdf_tools.h"
#include "services/html_to_pdf.h"
#include "support/test_env.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace zestiva;
using namespace zestiva::menu;

namespace {

MenuRow row(MenuRow::Type type, std::optional<QString> eng, std::optional<QString> hin = std::nullopt) {
    MenuRow r;
    r.type = type;
    r.eng = std::move(eng);
    r.hin = std::move(hin);
    return r;
}

// Rows from a plan: "C" category, "I" item, "G" ingredient with text, "_" blank ingredient, "X" a
// row of another type; a number in front repeats. Names Cat1.., I1.., G1.. in order.
QList<MenuRow> plan(const QString &text) {
    QList<MenuRow> rows;
    int n[3] = {0, 0, 0};
    static const QRegularExpression part(QStringLiteral("(\\d*)([CIG_X])"));
    for (auto it = part.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const int times = m.captured(1).isEmpty() ? 1 : m.captured(1).toInt();
        const QChar k = m.captured(2).at(0);
        for (int i = 0; i < times; ++i) {
            if (k == u'C')
                rows << row(MenuRow::Type::category, QStringLiteral("Cat%1").arg(++n[0]));
            else if (k == u'I')
                rows << row(MenuRow::Type::item, QStringLiteral("I%1").arg(++n[1]));
            else if (k == u'G')
                rows << row(MenuRow::Type::ing, QStringLiteral("G%1").arg(++n[2]));
            else if (k == u'_')
                rows << row(MenuRow::Type::ing, QStringLiteral("  "));
            else
                rows << MenuRow{};
        }
    }
    return rows;
}

// The ingredients body as pages of tokens: "B" blank line, "S" spacer, "H:<name>", names of rows.
QList<QStringList> ingredientPages(const QList<MenuRow> &rows, const MenuLanguage &language = {}) {
    html::Element content(QStringLiteral("div"));
    writeIngredientsBody(content, rows, language, MenuColours::none());
    const QString text = content.toHtml();
    QList<QStringList> out{{}};
    static const QRegularExpression token(QStringLiteral(
        "(page-break-before: always)|class=\"blank-line\"|class=\"blank-line-category\"|<h2[^>]*>([^<]*)</h2>|"
        "<li[^>]*>([^<]*)</li>"));
    for (auto it = token.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty())
            out << QStringList();
        else if (m.captured(0) == QLatin1String("class=\"blank-line\""))
            out.last() << QStringLiteral("B");
        else if (m.captured(0) == QLatin1String("class=\"blank-line-category\""))
            out.last() << QStringLiteral("S");
        else if (m.captured(0).startsWith(QLatin1String("<h2")))
            out.last() << QStringLiteral("H:") + m.captured(2);
        else
            out.last() << m.captured(3);
    }
    return out;
}

// Lines a page holds (blank lines at its top not counted; a heading and its spacer one each).
int linesOn(const QStringList &page) {
    int n = 0;
    for (const QString &t : page)
        n += t != QLatin1String("B");
    return n;
}

EventMenu sampleMenu(const QList<MenuRow> &rows) {
    EventMenu m;
    m.rows = rows;
    m.event.cusEng = QStringLiteral("Asha Patel");
    m.event.evtEng = QStringLiteral("Wedding");
    m.event.date = QStringLiteral("12-01-2027");
    m.event.time = QStringLiteral("07:30 PM");
    m.event.venue = QStringLiteral("Town Hall");
    return m;
}

MenuFrameOptions options(const QString &index = QStringLiteral("0")) {
    MenuFrameOptions o;
    o.language.index = index;
    o.fontFamily = "sans-serif";
    o.colours = MenuColours::fromTexts("#111111", "#222222", "#aa0000", "#0000aa", "#333333", "#00aa00");
    o.notes.text = QStringLiteral("Thank you");
    return o;
}

// The two-column pages: each page's left and right column as lists of entry names.
struct ColumnsPage {
    QStringList left, right;
};
QList<ColumnsPage> columnPages(const QString &html) {
    QList<ColumnsPage> out;
    static const QRegularExpression page(QStringLiteral("<div class=\"page\">"));
    const QStringList parts = html.split(page);
    static const QRegularExpression entry(QStringLiteral("<(?:h2|li)[^>]*>([^<]*)</(?:h2|li)>"));
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QStringList cols = parts[i].split(QStringLiteral("class=\"col\""));
        ColumnsPage p;
        for (int c = 1; c < cols.size() && c <= 2; ++c)
            for (auto it = entry.globalMatch(cols[c]); it.hasNext();)
                (c == 1 ? p.left : p.right) << it.next().captured(1);
        out << p;
    }
    return out;
}

QList<CardRow> cardPlan(int categories, int itemsEach) {
    QList<CardRow> rows;
    for (int c = 1; c <= categories; ++c) {
        rows.append({true, QStringLiteral("Cat%1").arg(c)});
        for (int i = 1; i <= itemsEach; ++i)
            rows.append({false, QStringLiteral("Dish%1.%2").arg(c).arg(i)});
    }
    return rows;
}

int count(const QString &html, const QString &what) { return int(html.count(what)); }

}  // namespace

class MenuTemplatesTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_tmp;

private slots:
    void initTestCase() {
        QVERIFY(m_tmp.isValid());
        HtmlToPdf::channel();
    }

    // Lines per page of the ingredients menu: the break table shared with the simple menu.
    void ingredientBreaks_data() {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QList<int>>("lines");
        QTest::newRow("one category, three dishes with one ingredient") << "CIGIGIG" << QList<int>{8};
        QTest::newRow("a dish on line 23 opens the second page") << "23I2I" << QList<int>{23, 2};
        QTest::newRow("category on lines 22 and 23") << "22IC2I" << QList<int>{23, 3};
        QTest::newRow("category on lines 23 and 24") << "23IC2I" << QList<int>{23, 4};
        QTest::newRow("blank ingredients take no line") << "10_23I" << QList<int>{23};
        QTest::newRow("blank ingredient on line 49 keeps its line") << "49I_I" << QList<int>{23, 26, 1};
        QTest::newRow("the eleventh page holds 24 lines")
            << "283I" << QList<int>{23, 26, 26, 26, 26, 26, 26, 26, 26, 26, 24, 2};
        QTest::newRow("past line 307 a page every 26 lines")
            << "400I" << QList<int>{23, 26, 26, 26, 26, 26, 26, 26, 26, 26, 24, 26, 26, 26, 26, 15};
        // A dish keeps its ingredient lines on its page: one whose lines would cross a break
        // line opens the next page with them.
        QTest::newRow("a dish on line 22 goes on with its ingredients") << "23IGG2I" << QList<int>{22, 5};
        QTest::newRow("a dish that ends on line 22 stays") << "22IGI" << QList<int>{23, 1};
        QTest::newRow("blank ingredients count no line of the dish") << "22II_G" << QList<int>{22, 2};
        QTest::newRow("a dish with more ingredients than a page holds stays") << "23I30G" << QList<int>{23, 26, 4};
        QTest::newRow("a dish of the eleventh page moves to the twelfth")
            << "281IGI" << QList<int>{23, 26, 26, 26, 26, 26, 26, 26, 26, 26, 23, 3};
        // A heading keeps its first dish (and that dish its ingredients) on its page.
        QTest::newRow("a heading on line 22 goes on with its dish") << "21ICIG" << QList<int>{22, 3};
        QTest::newRow("a heading on line 21 goes on with its dish and ingredient") << "20ICIG" << QList<int>{21, 3};
        QTest::newRow("a heading followed by a heading stays") << "20ICCI" << QList<int>{23, 2};
        // A break that nothing follows opens no page.
        QTest::newRow("a blank ingredient last on the break line") << "23I_" << QList<int>{23};
        QTest::newRow("rows of another type last from the break line") << "23I3X" << QList<int>{23};
    }
    void ingredientBreaks() {
        QFETCH(QString, rows);
        QFETCH(QList<int>, lines);
        QList<int> got;
        for (const QStringList &page : ingredientPages(plan(rows)))
            got << linesOn(page);
        QCOMPARE(got, lines);
    }

    // A category without a name in the chosen language takes the English one, then the
    // placeholder; an ingredient with only an English text prints nothing in Hindi and takes no line.
    void ingredientLanguages() {
        const MenuLanguage hindi{QStringLiteral("1"), {}};
        QList<MenuRow> rows{row(MenuRow::Type::category, QStringLiteral("Sweets")),
                            row(MenuRow::Type::category, std::nullopt),
                            row(MenuRow::Type::item, QStringLiteral("Jalebi"), QStringLiteral("जलेबी")),
                            row(MenuRow::Type::ing, QStringLiteral("Sugar"))};
        for (int i = 0; i < 22; ++i)
            rows << row(MenuRow::Type::item, QStringLiteral("x"), QStringLiteral("ह"));
        const QList<QStringList> pages = ingredientPages(rows, hindi);
        QCOMPARE(pages.size(), 2);  // 2 + 2 + 1 + 0 + 18 fill the first page, the rest goes on
        QCOMPARE(pages[0].mid(0, 5), (QStringList{QStringLiteral("S"), QStringLiteral("H:Sweets"), QStringLiteral("S"),
                                                  QStringLiteral("H:Default Category Name"), QStringLiteral("जलेबी")}));
        QVERIFY(!pages[0].contains(QStringLiteral("Sugar")));
        QCOMPARE(linesOn(pages[0]), 23);
        // The English menu prints the ingredient in small type in its colour.
        html::Element content(QStringLiteral("div"));
        MenuColours c = MenuColours::none();
        c.ing = "#555";
        writeIngredientsBody(content, rows.mid(0, 4), MenuLanguage{}, c);
        QVERIFY(content.toHtml().contains(QStringLiteral("<li style=\"font-size: 14px; color: #555;\">Sugar</li>")));
    }

    // The two-column placing rule: left before right, 15 + 15 on the first page, 22 + 22 later.
    void twoColumnPages_data() {
        QTest::addColumn<int>("entries");
        QTest::addColumn<QList<int>>("perColumn");
        QTest::newRow("30 entries: one page") << 30 << QList<int>{15, 15};
        QTest::newRow("31 entries, an odd count: a second page with one entry") << 31 << QList<int>{15, 15, 1, 0};
        QTest::newRow("74 entries: two pages") << 74 << QList<int>{15, 15, 22, 22};
        QTest::newRow("75 entries: a third page") << 75 << QList<int>{15, 15, 22, 22, 1, 0};
        QTest::newRow("no entries: no page") << 0 << QList<int>{};
    }
    void twoColumnPages() {
        QFETCH(int, entries);
        QFETCH(QList<int>, perColumn);
        // Ingredients and category details take no room.
        const QList<MenuRow> rows =
            entries ? plan(QStringLiteral("C%1IGX").arg(entries - 1)) : plan(QStringLiteral("GX"));
        const QString html = composeTwoColumnMenu(sampleMenu(rows), options(), false, false);
        QList<int> got;
        for (const ColumnsPage &p : columnPages(html))
            got << int(p.left.size()) << int(p.right.size());
        QCOMPARE(got, perColumn);
        // Every page block is closed before the next page: the blocks stand side by side.
        QCOMPARE(count(html, QStringLiteral("<div")), count(html, QStringLiteral("</div>")));
        QCOMPARE(count(html, QStringLiteral("Name :")), entries ? 1 : 0);
        QVERIFY(html.contains(QStringLiteral("class=\"end-pages\"")));
    }

    // A header grown past its rows (a venue of the service's longest) takes a page of its own, as
    // in the other menus: the columns start on the next, with the header's rows free as well.
    void twoColumnGrownHeaderTakesItsPage() {
        EventMenu menu = sampleMenu(plan(QStringLiteral("C%1I").arg(18 + 18 + 22 + 22 - 1)));
        menu.event.venue = QStringLiteral("Lotus Banquet Hall, Ring Road, ").repeated(64).left(2000);
        const QString html = composeTwoColumnMenu(menu, options(), true, false);
        QList<int> got;
        for (const ColumnsPage &p : columnPages(html))
            got << int(p.left.size()) << int(p.right.size());
        QCOMPARE(got, (QList<int>{0, 0, 18, 18, 22, 22}));
        const QStringList pages = html.split(QStringLiteral("<div class=\"page\">"));
        QVERIFY(pages[1].contains(QStringLiteral("Venue :")));
        QVERIFY(!pages[1].contains(QStringLiteral("class=\"columns\"")));
        QCOMPARE(count(html, QStringLiteral("Name :")), 1);
        QCOMPARE(count(html, QStringLiteral("<div")), count(html, QStringLiteral("</div>")));
    }

    // A heading that would be the 15th entry, the left column's last, opens the right one with its
    // dishes instead.
    void twoColumnHeadingAtColumnEnd() {
        const QString html = composeTwoColumnMenu(sampleMenu(plan(QStringLiteral("C13IC3I"))), options(), true, true);
        const QList<ColumnsPage> pages = columnPages(html);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages[0].left.last(), QStringLiteral("I13"));
        QCOMPARE(pages[0].right, (QStringList{QStringLiteral("Cat2"), QStringLiteral("I14"), QStringLiteral("I15"),
                                              QStringLiteral("I16")}));
        // Black and white: every colour black; compact pages are A4 sized.
        QVERIFY(html.contains(QStringLiteral("color: #000000")));
        QVERIFY(!html.contains(QStringLiteral("#aa0000")));
        QVERIFY(html.contains(QStringLiteral("width: 210mm; height: 297mm")));
    }

    // A name that wraps in its column sets its lines close together (about 1.2 of its size), so
    // that they read as one entry, in the block of lines the column counts for it; a heading the
    // same. A name that fits one line keeps the column's line, at the size of the other dishes.
    void twoColumnWrappedNamesSitClose() {
        const QString dish =
            QStringLiteral("Slow-Cooked Hyderabadi Vegetable Dum Biryani with Saffron, Fried Onions and Mint Raita");
        const QString heading = QStringLiteral("Tandoor and Grill Starters from the Clay Oven of the House");
        QList<MenuRow> rows{row(MenuRow::Type::category, heading), row(MenuRow::Type::item, dish),
                            row(MenuRow::Type::item, QStringLiteral("Jeera Rice"))};
        const QString html = composeTwoColumnMenu(sampleMenu(rows), options(), false, false);
        static const QRegularExpression number(QStringLiteral("^([\\d.]+)px$"));
        double dishSize = 0;
        for (const auto &[tag, name, isHeading] : {std::tuple{"h2", heading, true}, std::tuple{"li", dish, false}}) {
            const int lines = twoColumnLines({isHeading, name});
            const QRegularExpression element(QStringLiteral("<%1 style=\"([^\"]*)\">%2</%1>")
                                                 .arg(QLatin1String(tag), QRegularExpression::escape(name)));
            const QRegularExpressionMatch m = element.match(html);
            QVERIFY2(m.hasMatch(), qPrintable(html));
            QMap<QString, double> style;
            for (const QString &d : m.captured(1).split(u';', Qt::SkipEmptyParts)) {
                const QString value = d.section(u':', 1).trimmed();
                const auto px = number.match(value);
                if (px.hasMatch())
                    style.insert(d.section(u':', 0, 0).trimmed(), px.captured(1).toDouble());
            }
            const double size = style.value(QStringLiteral("font-size"));
            QVERIFY(size > 0);
            if (!isHeading)
                dishSize = size;
            QVERIFY2(style.value(QStringLiteral("line-height")) <= 1.25 * size, qPrintable(m.captured(1)));
            // Its block is the lines the column counts for it (at least: it grows with a name
            // that wraps more), its lines in the middle, with less than a line of the column free.
            const double block = style.value(QStringLiteral("min-height")) + style.value(QStringLiteral("padding-top"));
            QCOMPARE(block, double(lines * kLinePx));
            const double lead = style.value(QStringLiteral("line-height"));
            const double inside = block - 2 * style.value(QStringLiteral("padding-top"));
            const int textLines = int(inside / lead);
            QVERIFY2(textLines >= 2 && inside - textLines * lead <= 1, qPrintable(m.captured(1)));
            QVERIFY2(block - textLines * lead < kLinePx, qPrintable(m.captured(1)));
        }
        const QRegularExpressionMatch jeera =
            QRegularExpression(QStringLiteral("<li style=\"([^\"]*)\">Jeera Rice</li>")).match(html);
        QVERIFY2(jeera.hasMatch(), qPrintable(html));
        QVERIFY2(jeera.captured(1).contains(QStringLiteral("font-size: %1px").arg(dishSize)),
                 qPrintable(jeera.captured(1)));
    }

    // The dishes of a two-column menu print at one size, as its headings do, short and long
    // alike, in every script: the largest at which each fits its column as it would alone.
    void twoColumnDishesAtOneSize() {
        const QStringList dishes{
            QStringLiteral("दाल"), QStringLiteral("जीरा राइस"), QStringLiteral("पनीर टिक्का मसाला और बटर नान"),
            QStringLiteral("केसर पिस्ता कुल्फी रबड़ी फालूदा और गुलाब शरबत के साथ मटके में"), QStringLiteral("गुलाब जामुन")};
        QList<MenuRow> rows{row(MenuRow::Type::category, QStringLiteral("Sweets"), QStringLiteral("मिठाई"))};
        for (const QString &dish : dishes)
            rows << row(MenuRow::Type::item, QStringLiteral("Dish"), dish);
        const QString html = composeTwoColumnMenu(sampleMenu(rows), options(QStringLiteral("1")), false, false);
        QSet<QString> sizes;
        static const QRegularExpression size(QStringLiteral("font-size: ?([\\d.]+px)"));
        for (const QString &dish : dishes) {
            const QRegularExpressionMatch li =
                QRegularExpression(QStringLiteral("<li( style=\"[^\"]*\")?>") + QRegularExpression::escape(dish) +
                                   QStringLiteral("</li>"))
                    .match(html);
            QVERIFY2(li.hasMatch(), qPrintable(dish));
            const QRegularExpressionMatch px = size.match(li.captured(1));
            sizes.insert(px.hasMatch() ? px.captured(1) : QStringLiteral("18px"));
        }
        QCOMPARE(sizes.size(), 1);
        QVERIFY(*sizes.begin() != QStringLiteral("18px"));
    }

    void twoColumnLanguages() {
        QList<MenuRow> rows{row(MenuRow::Type::category, QStringLiteral("Sweets")),
                            row(MenuRow::Type::item, QStringLiteral("Jalebi"), QStringLiteral("जलेबी"))};
        // A heading without a Hindi name prints the English one.
        QCOMPARE(twoColumnEntries(rows, MenuLanguage{QStringLiteral("1"), {}}).at(0).name, QStringLiteral("Sweets"));
        QCOMPARE(twoColumnEntries(rows, MenuLanguage{QStringLiteral("1"), {}}).at(1).name, QStringLiteral("जलेबी"));
        QCOMPARE(twoColumnEntries(rows, MenuLanguage{QStringLiteral("7"), {}}).at(1).name, QStringLiteral("Jalebi"));
        const QString other = composeTwoColumnMenu(sampleMenu(rows), options(QStringLiteral("7")), false, false);
        QVERIFY(!other.contains(QStringLiteral("class=\"header\"")));
    }

    // Cards at their row limit and one past it: what does not fit is named, never dropped silently.
    void tableCardLimits_data() {
        QTest::addColumn<int>("fold");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("leftOut");
        QTest::addColumn<int>("sheets");
        QTest::newRow("one fold, 30 rows") << 0 << 30 << QStringList{} << 1;
        QTest::newRow("one fold, 31 rows") << 0 << 31 << QStringList{QStringLiteral("Cat4")} << 1;
        QTest::newRow("two fold, 40 rows") << 1 << 40 << QStringList{} << 1;
        QTest::newRow("two fold, 41 rows") << 1 << 41 << QStringList{QStringLiteral("Cat5")} << 1;
        QTest::newRow("three fold, 66 rows") << 2 << 66 << QStringList{} << 1;
        QTest::newRow("three fold, 67 rows: a second sheet") << 2 << 67 << QStringList{} << 2;
    }
    void tableCardLimits() {
        QFETCH(int, fold);
        QFETCH(int, rows);
        QFETCH(QStringList, leftOut);
        QFETCH(int, sheets);
        const QList<CardRow> all = cardPlan(10, 9).mid(0, rows);
        const CardDocument card = composeTableCard(static_cast<TableFold>(fold), all, CardOptions{});
        QCOMPARE(card.leftOut, leftOut);
        const int shown = count(card.html, QStringLiteral("class=\"item-name\"")) +
                          count(card.html, QStringLiteral("class=\"category-name\""));
        QCOMPARE(shown, (fold == 0 ? 2 : 1) * (rows - int(leftOut.size())));
        if (fold == 2) {
            QCOMPARE(count(card.html, QStringLiteral("class=\"page\"")), sheets);
            QVERIFY(card.html.contains(QStringLiteral("size: A4 landscape")));
        }
        if (fold == 1 && rows == 40) {
            // Rows 1 to 20 in the left column, 21 to 40 in the right.
            const QString right = card.html.section(QStringLiteral("class=\"content\""), 2);
            QVERIFY(right.startsWith(QStringLiteral("><div class=\"side\"><div class=\"category-name\">Cat3</div>")));
        }
    }

    void cardNames() {
        QList<MenuRow> rows{row(MenuRow::Type::category, std::nullopt),
                            row(MenuRow::Type::item, QStringLiteral("Jalebi")), MenuRow{},
                            row(MenuRow::Type::item, std::nullopt, QStringLiteral("जलेबी"))};
        const MenuLanguage hindi{QStringLiteral("1"), {}};
        const auto [c, i] = tableCardPlaceholders(TableFold::three);
        const QList<CardRow> got = cardRows(rows, hindi, c, i);
        QCOMPARE(got.size(), 3);
        QCOMPARE(got[0].name, QStringLiteral("Default Category Name"));
        QCOMPARE(got[1].name, QStringLiteral("Jalebi"));
        QCOMPARE(got[2].name, QStringLiteral("जलेबी"));
    }

    // One real PDF per template: its page size and its text.
    void realPdfs_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSizeF>("page");
        QTest::addColumn<int>("pages");
        QTest::newRow("with ingredients") << "ingredients" << QSizeF(595, 842) << -1;
        QTest::newRow("two columns") << "twocolumn" << QSizeF(595, 842) << -1;
        QTest::newRow("one fold") << "fold0" << QSizeF(595, 842) << 1;
        QTest::newRow("two fold") << "fold1" << QSizeF(595, 842) << 1;
        QTest::newRow("three fold stays landscape") << "fold2" << pdftest::kA4Landscape << 2;
    }
    void realPdfs() {
        QFETCH(QString, kind);
        QFETCH(QSizeF, page);
        QFETCH(int, pages);
        QList<MenuRow> rows{row(MenuRow::Type::category, QStringLiteral("Sweets"), QStringLiteral("मिठाई")),
                            row(MenuRow::Type::item, QStringLiteral("Jalebi"), QStringLiteral("जलेबी")),
                            row(MenuRow::Type::ing, QStringLiteral("Saffron sugar syrup"))};
        QString html;
        if (kind == QLatin1String("ingredients"))
            html = composeIngredientsMenu(sampleMenu(rows), options());
        else if (kind == QLatin1String("twocolumn"))
            html = composeTwoColumnMenu(sampleMenu(rows), options(), true, false);
        else
            html = composeTableCard(static_cast<TableFold>(kind.right(1).toInt()),
                                    cardRows(rows, MenuLanguage{}, QString(), QString()), CardOptions{})
                       .html;
        PdfConfiguration config = PdfConfiguration::forDocuments(PrintSize::A4);
        config.targetDirectory = m_tmp.path();
        config.targetName = kind;
        const QString pdf = QCoro::waitFor(HtmlToPdf::convertFromHtmlContent(config, html));
        const QList<QSizeF> sizes = pdftest::pageSizes(pdf);
        QVERIFY(!sizes.isEmpty());
        if (pages > 0)
            QCOMPARE(sizes.size(), pages);
        QVERIFY2(pdftest::samePoints(sizes[0], page),
                 qPrintable(QStringLiteral("%1 x %2").arg(sizes[0].width()).arg(sizes[0].height())));
        const QString text = pdftest::text(pdf);
        QVERIFY2(text.contains(QStringLiteral("Jalebi")), qPrintable(text));
        if (kind == QLatin1String("ingredients"))
            QVERIFY(text.contains(QStringLiteral("Saffron sugar syrup")));
        if (kind.startsWith(QLatin1String("fold")))
            QVERIFY(!text.contains(QStringLiteral("Saffron")));
        if (!qEnvironmentVariableIsEmpty("ZESTIVA_KEEP_PDF"))
            QFile::copy(pdf,
                        qEnvironmentVariable("ZESTIVA_KEEP_PDF") + QLatin1Char('/') + kind + QStringLiteral(".pdf"));
    }
};

ZESTIVA_TEST_MAIN(MenuTemplatesTest)
#include "tst_menu_templates.moc"
