// The customer-wide menus with ingredients and in two columns, as composed text: several events
// one after another (each on pages of its own, with its own header and count), the header labels
// per language code, names that fall back to English in every member, the ingredient that lands
// on a break line, and what sets the colour and black-and-white members apart.

#include "documents/customer_menu_templates.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>

using namespace zestiva;
using namespace zestiva::menu;

namespace {

QJsonObject eventRecord(const QString &name) {
    return {{"cus_eng", "Asha Patel"},  {"cus_hin", "आशा पटेल"}, {"evt_eng", name},    {"event_date", "2026-12-20"},
            {"event_time", "19:30:00"}, {"venue", "Town Hall"}, {"booked_dish", 120}, {"rate", 450}};
}

QJsonObject row(const char *type, const char *prefix, const QString &eng,
                const QJsonValue &hin = QJsonValue::Undefined) {
    QJsonObject r{{"type", type}, {QStringLiteral("%1_eng").arg(QLatin1String(prefix)), eng}};
    if (!hin.isUndefined())
        r.insert(QStringLiteral("%1_hin").arg(QLatin1String(prefix)), hin);
    return r;
}
QJsonObject category(const QString &eng, const QJsonValue &hin = QJsonValue::Undefined) {
    return row("CATEGORY", "cat", eng, hin);
}
QJsonObject dish(const QString &eng, const QJsonValue &hin = QJsonValue::Undefined) {
    return row("item", "item", eng, hin);
}
QJsonObject ing(const QString &eng, const QJsonValue &hin = QJsonValue::Undefined) {
    return row("ing", "ing", eng, hin);
}

QJsonArray dishes(const QString &prefix, int count) {
    QJsonArray rows;
    for (int i = 1; i <= count; ++i)
        rows.append(dish(QStringLiteral("%1%2").arg(prefix).arg(i)));
    return rows;
}

QJsonArray operator+(QJsonArray a, const QJsonArray &b) {
    for (const QJsonValue &v : b)
        a.append(v);
    return a;
}

CustomerMenu customer(const QList<std::pair<QJsonObject, QJsonArray>> &groups) {
    QJsonArray data;
    for (const auto &[e, rows] : groups)
        data.append(QJsonObject{{"event", e}, {"menu", rows}});
    return CustomerMenu::fromJson({{"data", data}});
}

MenuFrameOptions options(const QString &language) {
    MenuFrameOptions o;
    o.language = MenuLanguage{language, QStringLiteral("ગુજરાતી")};
    o.colours = MenuColours::fromTexts("#7B1E1E", "#333333", "#B8860B", "#123456", "#555555", "#0A7A0A");
    o.notes.text = QStringLiteral("Thank you");
    return o;
}

QString withIngredients(const CustomerMenu &menu, const QString &language, bool compact = false, bool bw = false) {
    MenuFrameOptions o = options(language);
    applyCustomerIngredientsMemberDifferences(o, compact, bw);
    return composeCustomerIngredientsMenu(menu, o);
}

QString twoColumns(const CustomerMenu &menu, const QString &language, bool compact = false, bool bw = false) {
    return composeCustomerTwoColumnMenu(menu, options(language), compact, bw);
}

// The document as pages of tokens: "B" a blank line, "E:<event>" a header block's event value,
// "H:<name>" a heading, "i:<text>" an ingredient line, "<name>" a dish, "|" the start of a column.
// A page break starts a new page; the cover and end pages are left out (the two-column document
// writes no page break around its cover and end page, whose class breaks the page).
QList<QStringList> pages(const QString &html) {
    QList<QStringList> out{QStringList()};
    static const QRegularExpression token(
        QStringLiteral("(page-break-before: always)|class=\"blank-line\"|class=\"col\"|<h2[^>]*>([^<]*)</h2>|"
                       "<li( style=\"font-size: 14px)?[^>]*>([^<]*)</li>|(?:Event :|इवेंट :)</b> ([^<]*)<"));
    const QString body = html.mid(html.indexOf(QLatin1String("<body")));
    for (auto it = token.globalMatch(body); it.hasNext();) {
        const auto m = it.next();
        const QString all = m.captured(0);
        if (!m.captured(1).isEmpty()) {
            // A column that opens with the page break belongs to the new page.
            const bool column = !out.last().isEmpty() && out.last().last() == QLatin1String("|");
            if (column)
                out.last().removeLast();
            out << (column ? QStringList{"|"} : QStringList());
        } else if (all == QLatin1String("class=\"blank-line\""))
            out.last() << QStringLiteral("B");
        else if (all == QLatin1String("class=\"col\""))
            out.last() << QStringLiteral("|");
        else if (all.startsWith(QLatin1String("<h2")))
            out.last() << QStringLiteral("H:") + m.captured(2);
        else if (all.startsWith(QLatin1String("<li")))
            out.last() << (m.captured(3).isEmpty() ? QString() : QStringLiteral("i:")) + m.captured(4);
        else
            out.last() << QStringLiteral("E:") + m.captured(5);
    }
    if (!html.contains(QLatin1String("class=\"end-pages\""))) {
        out.removeFirst();  // the cover page
        out.removeLast();  // the end page
    }
    return out;
}

QStringList range(const QString &prefix, int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QStringLiteral("%1%2").arg(prefix).arg(i);
    return out;
}

const QStringList kBlank3{"B", "B", "B"};

}  // namespace

class TestCustomerMenuTemplates : public QObject {
    Q_OBJECT

private slots:
    // Each event starts a page with three blank lines and its header, and its count restarts: a
    // dish on line 22 whose ingredient would open the next page alone goes there with it, in both
    // events.
    void ingredientsSeveralEventsBreakOnTheirOwnCount() {
        const QJsonArray rows = dishes("D", 23) + QJsonArray{ing("sugar"), dish("D24")};
        const QList<QStringList> p =
            pages(withIngredients(customer({{eventRecord("Wedding"), rows}, {eventRecord("Reception"), rows}}), "0"));
        QCOMPARE(p.size(), 4);
        QCOMPARE(p[0], (kBlank3 + QStringList{"E:Wedding"} + range("D", 1, 22)));
        QCOMPARE(p[1], (kBlank3 + QStringList{"D23", "i:sugar", "D24"}));
        QCOMPARE(p[2], (kBlank3 + QStringList{"E:Reception"} + range("D", 1, 22)));
        QCOMPARE(p[3], (kBlank3 + QStringList{"D23", "i:sugar", "D24"}));
    }

    // An event whose last row is an ingredient without text on its break line (line 23) opens no
    // page of its own: the next event follows the full page, and nothing prints an empty page,
    // in every language and member.
    void blankIngredientLastOnBreakLineOpensNoPage_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<bool>("bw");
        QTest::newRow("Gujarati, desktop colour") << "2" << false << false;
        QTest::newRow("English, compact black and white") << "0" << true << true;
        QTest::newRow("Hindi, desktop black and white") << "1" << false << true;
    }
    void blankIngredientLastOnBreakLineOpensNoPage() {
        QFETCH(QString, code);
        QFETCH(bool, compact);
        QFETCH(bool, bw);
        const QJsonArray first = dishes("D", 23) + QJsonArray{QJsonObject{{"type", "ing"}, {"ing_oth", " "}}};
        const QString html = withIngredients(
            customer({{eventRecord("Wedding"), first}, {eventRecord("Reception"), dishes("R", 2)}}), code, compact, bw);
        QList<QStringList> p = pages(html);
        for (QStringList &page : p)
            page.removeIf(
                [](const QString &t) { return t == QLatin1String("B") || t.startsWith(QLatin1String("E:")); });
        QCOMPARE(p, (QList<QStringList>{range("D", 1, 23), range("R", 1, 2)}));
        // Breaks: after the cover, before the second event and before the end page.
        QCOMPARE(html.count(QStringLiteral("page-break-before: always")), 3);
    }

    // Where the break lines fall for headings and blank ingredients (lines counted from 0).
    void ingredientsBreakLines_data() {
        QTest::addColumn<QJsonArray>("rows");
        QTest::addColumn<QStringList>("firstPageTail");
        QTest::addColumn<QStringList>("secondPage");
        // A heading on lines 22 and 23: its spacer stays, the heading opens the next page.
        QTest::newRow("heading on 22-23") << dishes("D", 22) + QJsonArray{category("Sweets"), dish("X")}
                                          << QStringList{"D22"} << kBlank3 + QStringList{"H:Sweets", "X"};
        // Blank ingredients take no line anywhere but on a break line, where they take the first
        // line of the new page and print nothing.
        QTest::newRow("blank ingredient off the break line")
            << QJsonArray{ing("  ")} + dishes("D", 23) + QJsonArray{dish("X")} << QStringList{"D23"}
            << kBlank3 + QStringList{"X"};
        QTest::newRow("blank ingredient on the break line")
            << dishes("D", 23) + QJsonArray{ing(" "), dish("X")} << QStringList{"D23"} << kBlank3 + QStringList{"X"};
    }
    void ingredientsBreakLines() {
        QFETCH(QJsonArray, rows);
        QFETCH(QStringList, firstPageTail);
        QFETCH(QStringList, secondPage);
        const QList<QStringList> p = pages(withIngredients(customer({{eventRecord("Wedding"), rows}}), "0"));
        QCOMPARE(p.size(), 2);
        QCOMPARE(p[0].last(), firstPageTail.last());
        QCOMPARE(p[1], (secondPage));
    }

    // In Hindi an ingredient that only has its English text prints in English, on a break line
    // too (where its dish takes it to the next page), and takes its line.
    void ingredientOnBreakLineFallsBackToEnglish() {
        const QJsonArray rows = dishes("D", 23) + QJsonArray{ing("cardamom"), dish("X", "एक्स")};
        const QString html = withIngredients(customer({{eventRecord("Wedding"), rows}}), "1");
        const QList<QStringList> p = pages(html);
        QCOMPARE(p.size(), 2);
        QCOMPARE(p[1], (kBlank3 + QStringList{"D23", "i:cardamom", "एक्स"}));
        // In the ingredient colour, inside a list in the item colour.
        QVERIFY(
            html.contains("color: #123456;\"><li style=\"color: #123456;\">D23</li><li style=\"font-size: 14px; "
                          "color: #0A7A0A;\">cardamom</li>"));
    }

    // A Hindi or third-language name that is missing or blank prints the English one in every
    // member of both templates; a category without any name prints an empty heading.
    void namesFallBackToEnglishInEveryMember_data() {
        QTest::addColumn<bool>("twoColumn");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<bool>("bw");
        for (const bool two : {false, true})
            for (const bool compact : {false, true})
                for (const bool bw : {false, true})
                    QTest::addRow("%s %s %s", two ? "two columns" : "with ingredients", compact ? "compact" : "desktop",
                                  bw ? "bw" : "colour")
                        << two << compact << bw;
    }
    void namesFallBackToEnglishInEveryMember() {
        QFETCH(bool, twoColumn);
        QFETCH(bool, compact);
        QFETCH(bool, bw);
        QJsonObject nameless{{"type", "CATEGORY"}};
        const QJsonArray rows{category("Sweets", "मिठाई"),
                              dish("Jalebi", "जलेबी"),
                              dish("Rasgulla"),
                              dish("Barfi", "  "),
                              dish("Ladoo", QJsonValue()),
                              ing("ghee", ""),
                              category("Farsan"),
                              nameless,
                              dish("Dhokla")};
        QJsonObject blankCustomer = eventRecord("Reception");
        blankCustomer.insert("cus_hin", " ");
        const CustomerMenu menu = customer({{eventRecord("Wedding"), rows}, {blankCustomer, rows}});
        const QString html = twoColumn ? twoColumns(menu, "1", compact, bw) : withIngredients(menu, "1", compact, bw);
        for (const char *shown : {"मिठाई", "जलेबी", "Rasgulla", "Barfi", "Ladoo", "Farsan", "Dhokla", "Wedding",
                                  "Reception", "आशा पटेल", "Asha Patel"})
            QVERIFY2(html.contains(QString::fromUtf8(shown)), shown);
        QVERIFY(!html.contains("Sweets") && !html.contains("Default Category Name"));
        QVERIFY(html.contains(QRegularExpression("<h2[^>]*></h2>")));
        QCOMPARE(html.contains("ghee"), !twoColumn);
    }

    // The header labels follow the language code in both events; another code writes no header
    // and English names.
    void labelsPerLanguageCode_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("nameLabel");
        QTest::addColumn<QString>("dishName");  // with ingredients
        QTest::addColumn<QString>("twoColumnDish");
        QTest::newRow("English") << "0"
                                 << "Name :"
                                 << "Jalebi"
                                 << "Jalebi";
        QTest::newRow("Hindi") << "1"
                               << "नाम :"
                               << "जलेबी"
                               << "जलेबी";
        QTest::newRow("third language") << "2" << HeaderLabels::of(MenuLanguage{"2", "ગુજરાતી"}).name << "જલેબી"
                                        << "જલેબી";
        // Rows: the third-language field with ingredients, English in two columns.
        QTest::newRow("other code") << "7" << QString() << "જલેબી"
                                    << "Jalebi";
    }
    void labelsPerLanguageCode() {
        QFETCH(QString, code);
        QFETCH(QString, nameLabel);
        QFETCH(QString, dishName);
        QFETCH(QString, twoColumnDish);
        QJsonObject jalebi = dish("Jalebi", "जलेबी");
        jalebi.insert("item_oth", "જલેબી");
        const CustomerMenu menu =
            customer({{eventRecord("Wedding"), {category("Sweets"), jalebi}}, {eventRecord("Reception"), {jalebi}}});
        for (const bool two : {false, true}) {
            const QString html = two ? twoColumns(menu, code) : withIngredients(menu, code);
            QCOMPARE(html.count(QStringLiteral(">%1<").arg(two ? twoColumnDish : dishName)), 2);
            if (nameLabel.isEmpty())
                QVERIFY(!html.contains("class=\"header\""));
            else
                QCOMPARE(html.count(nameLabel + QStringLiteral("</b>")), 2);
        }
    }

    // Every event opens its pages with its header and the capacities start again at 15 and 15;
    // an event without dishes writes nothing; ingredient and detail rows take no room.
    void twoColumnsSeveralEvents() {
        const QJsonArray first =
            QJsonArray{category("Sweets"), ing("sugar"), QJsonObject{{"type", "catdetails"}}} + dishes("S", 30);
        const QList<QStringList> p = pages(twoColumns(customer({{eventRecord("Wedding"), first},
                                                                {eventRecord("Haldi"), {}},
                                                                {eventRecord("Reception"), dishes("R", 3)}}),
                                                      "0"));
        // Wedding: 15 + 15 on its first page, the 31st entry alone on the next; Haldi nothing,
        // not even an empty page; Reception: its header again.
        QCOMPARE(p.size(), 3);
        QCOMPARE(p[0], (kBlank3 + QStringList{"E:Wedding", "|", "H:Sweets"} + range("S", 1, 14) + QStringList{"|"} +
                        range("S", 15, 29)));
        QCOMPARE(p[1], (QStringList{"|", "B", "B", "S30", "|", "B", "B"}));
        QCOMPARE(p[2], (kBlank3 + QStringList{"E:Reception", "|"} + range("R", 1, 3) + QStringList{"|"}));
        // The continuation page of Wedding sits in the left column of a page block of its own.
        QVERIFY(!p[1].contains("sugar"));
    }

    // A later page of an event takes 22 and 22 entries; the 75th entry opens the third page.
    void twoColumnsLaterPagesHold44() {
        const QList<QStringList> p = pages(twoColumns(customer({{eventRecord("Wedding"), dishes("D", 75)}}), "0"));
        QCOMPARE(p.size(), 3);
        QCOMPARE(p[1],
                 (QStringList{"|", "B", "B"} + range("D", 31, 52) + QStringList{"|", "B", "B"} + range("D", 53, 74)));
        QCOMPARE(p[2], (QStringList{"|", "B", "B", "D75", "|", "B", "B"}));
    }

    // Every page block is closed where it ends: the blocks balance and no page block holds
    // another, whatever the number of events and pages.
    void twoColumnPageBlocksAreClosed() {
        const QString html = twoColumns(
            customer({{eventRecord("Wedding"), dishes("D", 75)}, {eventRecord("Reception"), dishes("R", 5)}}), "0");
        QCOMPARE(html.count("<div"), html.count("</div>"));
        int depth = 0;
        static const QRegularExpression tag(QStringLiteral("<div( class=\"page\")?|</div>"));
        QList<bool> stack;
        for (auto it = tag.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            if (m.captured(0) == QLatin1String("</div>")) {
                stack.removeLast();
                continue;
            }
            const bool page = !m.captured(1).isEmpty();
            QVERIFY2(!(page && stack.contains(true)), "a page block inside another");
            stack << page;
            depth = qMax(depth, int(stack.size()));
        }
        QVERIFY(stack.isEmpty() && depth > 0);
    }

    // Black and white: the two-column members write black wherever a stored colour would go; the
    // ingredient members write no colour but the grey ingredient lines.
    void blackAndWhiteColours() {
        const CustomerMenu menu =
            customer({{eventRecord("Wedding"), {category("Sweets"), dish("Jalebi"), ing("sugar")}}});
        for (const bool compact : {false, true}) {
            const QString two = twoColumns(menu, "0", compact, true);
            for (const char *stored : {"#7B1E1E", "#333333", "#B8860B", "#123456"})
                QVERIFY2(!two.contains(stored) && twoColumns(menu, "0", compact, false).contains(stored), stored);
            QVERIFY(two.contains("color: #000000"));
            const QString withIng = withIngredients(menu, "0", compact, true);
            QVERIFY(withIng.contains("<li style=\"font-size: 14px; color: #555;\">sugar</li>"));
            QVERIFY(!withIng.contains(QRegularExpression("color: (?!#555)")));
        }
    }

    // Where the members' pages differ: the desktop members' cover and end pages are one screen
    // high, the compact ones A4; all but the compact black-and-white end page are padded.
    void ingredientsMemberPages_data() {
        QTest::addColumn<bool>("compact");
        QTest::addColumn<bool>("bw");
        QTest::addColumn<QString>("size");
        QTest::addColumn<bool>("padded");
        QTest::newRow("desktop colour") << false << false << "height: 100vh; margin: 0; padding: 0;" << true;
        QTest::newRow("desktop bw") << false << true << "height: 100vh; margin: 0; padding: 0;" << true;
        QTest::newRow("compact colour") << true << false << "width: 210mm; height: 297mm;" << true;
        QTest::newRow("compact bw") << true << true << "width: 210mm; height: 297mm;" << false;
    }
    void ingredientsMemberPages() {
        QFETCH(bool, compact);
        QFETCH(bool, bw);
        QFETCH(QString, size);
        QFETCH(bool, padded);
        const QString html = withIngredients(customer({{eventRecord("Wedding"), dishes("D", 2)}}), "0", compact, bw);
        QVERIFY2(html.contains(".cover-page, .end-page { " + size) || html.contains(".cover-page, .end-page{" + size),
                 qPrintable(html.section("</style>", 0, 0).right(2000)));
        QCOMPARE(html.contains(QRegularExpression("\\.end-page\\s*\\{\\s*padding-left: 90px; padding-right: 90px;")),
                 padded);
        // The notes stand directly in the end page.
        QVERIFY(html.contains(QRegularExpression("class=\"end-page\"><br><br>Thank you</div>")));
    }

    void noEventsNoDocument() {
        const CustomerMenu none = customer({});
        QVERIFY(withIngredients(none, "0").isEmpty());
        QVERIFY(twoColumns(none, "0").isEmpty());
    }
};

ZESTIVA_TEST_MAIN(TestCustomerMenuTemplates)
#include "tst_customer_menu_templates.moc"
