// The menu frame and the simple menu as composed text: where the pages break, the header labels
// per language, the event values as printed, the notes, and record text, colours and picture
// addresses that try to change the page.

#include "documents/menu_frame.h"
#include "documents/simple_menu.h"
#include "documents/text_fit.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>

using namespace zestiva;
using namespace zestiva::menu;

namespace {

MenuRow category(const QString &name) {
    MenuRow r;
    r.type = MenuRow::Type::category;
    r.eng = name;
    return r;
}

MenuRow item(const QString &name) {
    MenuRow r;
    r.type = MenuRow::Type::item;
    r.eng = name;
    return r;
}

MenuRow other() { return MenuRow{}; }

// Rows from a short plan: "C" a category, "I" an item, "X" a row of another type; a number in
// front repeats ("21I"). Categories are named Cat1, Cat2, ...; items I1, I2, ... in order.
QList<MenuRow> plan(const QString &text) {
    QList<MenuRow> rows;
    int categories = 0;
    int items = 0;
    static const QRegularExpression part(QStringLiteral("(\\d*)([CIX])"));
    for (auto it = part.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const int times = m.captured(1).isEmpty() ? 1 : m.captured(1).toInt();
        for (int i = 0; i < times; ++i) {
            if (m.captured(2) == QLatin1String("C"))
                rows << category(QStringLiteral("Cat%1").arg(++categories));
            else if (m.captured(2) == QLatin1String("I"))
                rows << item(QStringLiteral("I%1").arg(++items));
            else
                rows << other();
        }
    }
    return rows;
}

// The body as pages of tokens: "B" blank line, "S" category spacer, "H:<name>", "<name>" an item.
QList<QStringList> pages(const QList<MenuRow> &rows) {
    html::Element content(QStringLiteral("div"));
    writeSimpleBody(content, rows, MenuLanguage{}, MenuColours::none());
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

QJsonObject sampleEvent() {
    return QJsonObject{{"cus_eng", "Mehta Family"},  {"cus_hin", "मेहता परिवार"}, {"cus_oth", "મહેતા પરિવાર"},
                       {"evt_eng", "Wedding"},       {"evt_hin", "विवाह"},       {"evt_oth", QJsonValue::Null},
                       {"event_date", "2024-03-05"}, {"event_time", "18:30:00"}, {"venue", "Town Hall"},
                       {"booked_dish", 250},         {"rate", "450.50"}};
}

MenuFrameOptions options(const QString &index = QStringLiteral("0"), const QString &name = QStringLiteral("English")) {
    MenuFrameOptions o;
    o.language = {index, name};
    o.fontSheet = html::stylesheetUrl(QStringLiteral("http://127.0.0.1:1/fonts/css2?family=Poppins"));
    o.fontFamily = html::fontFamily(QStringLiteral("Poppins"), "sans-serif");
    o.colours = MenuColours::fromTexts("#7B1E1E", "#333333", "#B8860B", "#000000", "#555555", "#666666");
    o.pictures = {html::pictureUrl("file:///pics/middle.png"), html::pictureUrl("file:///pics/cover.png"),
                  html::pictureUrl("file:///pics/notes.png")};
    o.notes = {true, 2, QStringLiteral("Rates are per plate.")};
    return o;
}

}  // namespace

class MenuDocumentsTest : public QObject {
    Q_OBJECT

private slots:
    // Where the simple menu's pages break. `pageStarts` names, for each page after the first,
    // the tokens it opens with; `lastOfFirst` the last token of the first page.
    void breakLines_data() {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<QString>("lastOfFirst");
        QTest::addColumn<QStringList>("secondPageStart");

        QTest::newRow("21 items fit under the header (lines 0-22)") << "C21I" << 1 << "I21" << QStringList{};
        QTest::newRow("the 22nd item is line 23: a new page")
            << "C22I" << 2 << "I21" << QStringList{"B", "B", "B", "I22"};
        QTest::newRow("heading on line 23: spacer stays, heading opens page 2")
            << "C20IC1I" << 2 << "S" << QStringList{"B", "B", "B", "H:Cat2", "I21"};
        QTest::newRow("spacer on line 23: both open page 2")
            << "C21IC1I" << 2 << "I21" << QStringList{"B", "B", "B", "S", "H:Cat2", "I22"};
        QTest::newRow("a row of another type takes a line")
            << "C20IX1I" << 2 << "I20" << QStringList{"B", "B", "B", "I21"};
        QTest::newRow("no rows") << "" << 1 << "" << QStringList{};
    }

    void breakLines() {
        QFETCH(QString, rows);
        QFETCH(int, pageCount);
        QFETCH(QString, lastOfFirst);
        QFETCH(QStringList, secondPageStart);
        const QList<QStringList> p = pages(plan(rows));
        QCOMPARE(p.size(), pageCount);
        QCOMPARE(p.first().value(p.first().size() - 1), lastOfFirst);
        if (pageCount > 1)
            QCOMPARE(p[1].mid(0, secondPageStart.size()), secondPageStart);
    }

    // Each break line starts a page of its own; past 307 a page holds 26 lines, as many as its
    // frame holds, and never runs on over its foot.
    void everyBreakLineAndAPageEvery26AfterTheLast() {
        const QList<QStringList> p = pages(plan(QStringLiteral("C400I")));
        QCOMPARE(p.size(), 16);
        // Body lines per page: 23 under the header, 26 each up to 257, 24, 26, then 26 a page.
        const QList<int> expected{23, 26, 26, 26, 26, 26, 26, 26, 26, 26, 24, 26, 26, 26, 26, 402 - 385};
        for (int i = 0; i < p.size(); ++i) {
            const int lines = int(p[i].size() - (i > 0 ? 3 : 0));  // the three blank lines don't count
            QCOMPARE(lines, expected[i]);
        }
        QVERIFY(isSimpleBreakLine(333) && isSimpleBreakLine(307 + 26 * 100) && !isSimpleBreakLine(334));
        QVERIFY(isSimpleBreakLine(281) && !isSimpleBreakLine(283));
    }

    void missingTexts() {
        MenuRow unnamedCategory;
        unnamedCategory.type = MenuRow::Type::category;
        unnamedCategory.hin = QStringLiteral("मिठाई");
        MenuRow unnamedItem;
        unnamedItem.type = MenuRow::Type::item;
        const QList<QStringList> p = pages({unnamedCategory, unnamedItem, item("Puri")});
        QCOMPARE(p.first(), (QStringList{"S", "H:Default Category Name", "", "Puri"}));
    }

    void headerLabels_data() {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("labels");  // empty: no header block
        QTest::addColumn<QString>("customer");
        QTest::newRow("0 English") << "0"
                                   << "English" << QStringList{"Name :", "Date :", "Dish :", "Event :",
                                                               "Time :", "Rate :", "Venue :"}
                                   << "Mehta Family";
        QTest::newRow("1 Hindi") << "1"
                                 << "हिंदी"
                                 << QStringList{"नाम :", "तारीख :", "डिश :", "इवेंट :", "समय :", "कीमत :", "स्थान :"}
                                 << "मेहता परिवार";
        QTest::newRow("2 Gujarati") << "2"
                                    << "ગુજરાતી"
                                    << QStringList{"નામ :", "તારીખ :", "ડિશ :", "ઇવેન્ટ :", "સમય :", "ભાવ :", "સ્થળ :"}
                                    << "મહેતા પરિવાર";
        QTest::newRow("2 under a name the table lacks")
            << "2"
            << "Klingon" << QStringList{"Name :", "Date :", "Dish :", "Event :", "Time :", "Rate :", "Venue :"}
            << "મહેતા પરિવાર";
        QTest::newRow("3 has no header block") << "3"
                                               << "" << QStringList{} << "";
    }

    void headerLabels() {
        QFETCH(QString, index);
        QFETCH(QString, name);
        QFETCH(QStringList, labels);
        QFETCH(QString, customer);
        EventMenu menu;
        menu.event = MenuEvent::fromJson(sampleEvent());
        const QString html = composeSimpleMenu(menu, options(index, name));
        QCOMPARE(html.contains(QStringLiteral("class=\"header\"")), !labels.isEmpty());
        static const QRegularExpression label(QStringLiteral("<b[^>]*>([^<]*)</b>"));
        QStringList found;
        for (auto it = label.globalMatch(html); it.hasNext();)
            found << it.next().captured(1);
        QCOMPARE(found, labels);
        if (!customer.isEmpty())
            QVERIFY(html.contains(QStringLiteral("</b> ") + customer));
        // The three blank lines stay with or without the header.
        QCOMPARE(html.count(QStringLiteral("class=\"blank-line\"")), 3);
    }

    void eventValuesAsPrinted() {
        const MenuEvent e = MenuEvent::fromJson(sampleEvent());
        QCOMPARE(e.date, QStringLiteral("05-03-2024"));
        QCOMPARE(e.time, QStringLiteral("06:30 PM"));
        QCOMPARE(e.bookedDish, QStringLiteral("250"));
        QCOMPARE(e.rate, QStringLiteral("450.50"));
        QCOMPARE(e.evtOth, QString());

        QJsonObject noDate = sampleEvent();
        noDate.remove("event_date");
        QVERIFY_THROWS_EXCEPTION(MenuDataError, MenuEvent::fromJson(noDate));
        QJsonObject badTime = sampleEvent();
        badTime["event_time"] = "evening";
        QVERIFY_THROWS_EXCEPTION(MenuDataError, MenuEvent::fromJson(badTime));
        QVERIFY(!EventMenu::hasData(QJsonObject{{"success", false}, {"message", "x"}}));
        QVERIFY_THROWS_EXCEPTION(MenuDataError, EventMenu::fromJson(QJsonObject{{"data", QJsonArray()}}));
    }

    // The whole document in its order: cover, break, blank lines, header, content, break, end
    // page with the notes after their line breaks, footer.
    void frameOrderAndNotes() {
        EventMenu menu;
        menu.event = MenuEvent::fromJson(sampleEvent());
        menu.rows = plan(QStringLiteral("C2I"));
        const QString html = composeSimpleMenu(menu, options());
        QVERIFY(!html.startsWith(QStringLiteral("<!DOCTYPE")));
        const QStringList order{"class=\"cover-page\"",
                                "page-break-before",
                                "class=\"blank-line\"",
                                "class=\"header\"",
                                "class=\"content\"",
                                "I2",
                                "page-break-before",
                                "class=\"end-page\"",
                                "<br><br><div style=\"font-size: 22px; font-weight: bold;\">Rates",
                                "class=\"footer\""};
        qsizetype at = 0;
        for (const QString &part : order) {
            const qsizetype next = html.indexOf(part, at);
            QVERIFY2(next >= 0, qPrintable(part));
            at = next + 1;
        }
        QVERIFY(html.contains(QStringLiteral("@import url(\"http://127.0.0.1:1/fonts/css2?family=Poppins\")")));
        QVERIFY(html.contains(QStringLiteral("url(\"file:///pics/middle.png\")")));
        QVERIFY(html.contains(QStringLiteral("color: #B8860B;")));

        MenuFrameOptions noNotes = options();
        noNotes.notes = {false, 2, QStringLiteral("Rates are per plate.")};
        const QString without = composeSimpleMenu(menu, noNotes);
        QVERIFY(without.contains(QStringLiteral("<div class=\"end-page\"></div>")));

        MenuFrameOptions inline0 = options();
        inline0.notes.linesBefore = 0;
        inline0.notesInEndPage = true;
        QVERIFY(composeSimpleMenu(menu, inline0)
                    .contains(QStringLiteral("<div class=\"end-page\">Rates are per plate.</div>")));
    }

    // The compact members: the colour one's end page 100% high, the black-and-white one's notes
    // directly in the end page; the desktop members as the frame.
    void simpleMembers_data() {
        QTest::addColumn<bool>("compact");
        QTest::addColumn<bool>("blackAndWhite");
        QTest::addColumn<QString>("endPageHeight");
        QTest::addColumn<bool>("notesInline");
        QTest::newRow("desktop colour") << false << false << "height: auto;" << false;
        QTest::newRow("desktop black and white") << false << true << "height: auto;" << false;
        QTest::newRow("compact colour") << true << false << "height: 100%;" << false;
        QTest::newRow("compact black and white") << true << true << "height: auto;" << true;
    }

    // Notes up to the service's 2,000 characters keep inside the end page: at their own size
    // while they fit, else shrunk, never below 70% of it; at that size what does not fit goes on
    // over further end pages, each after a page break, the words in order and none lost.
    void longNotes_data() {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<bool>("inEndPage");
        QTest::addColumn<int>("pages");
        const QString english = QStringLiteral("Rates are per plate and include service staff, crockery and cutlery. ");
        const QString gujarati = QStringLiteral("દર પ્રતિ પ્લેટ છે અને તેમાં સેવા કર્મચારીઓ, વાસણો અને કટલરીનો સમાવેશ થાય છે. ");
        QTest::newRow("short, at its own size") << QStringLiteral("Rates are per plate.") << false << 1;
        QTest::newRow("English 1,900, shrunk on one page") << english << false << 1;
        QTest::newRow("English 2,000 in the end page, shrunk on one page") << english << true << 1;
        QTest::newRow("Gujarati 2,000, shrunk on one page") << gujarati << false << 1;
        // Letters of the widest kind take more than a page at the smallest size.
        QTest::newRow("wide letters 2,000, on two pages") << QStringLiteral("WWMW MMWM ") << false << 2;
        QTest::newRow("wide Gujarati letters 2,000 in the end page, on two pages")
            << QStringLiteral("ઘઘઘઘ ઋઋઋ ઑઑઑ ") << true << 2;
    }
    void longNotes() {
        QFETCH(QString, sentence);
        QFETCH(bool, inEndPage);
        QFETCH(int, pages);
        QString text = sentence;
        const int length = sentence == QLatin1String("Rates are per plate.") ? 20
                           : sentence.startsWith(u'R') && !inEndPage         ? 1900
                                                                             : 2000;
        while (text.size() < length)
            text += sentence;
        text = text.left(length);
        const double base = inEndPage ? 24 : 22;
        const NotesPages notes = NotesPages::of({true, 2, text}, base);
        QCOMPARE(int(notes.pages.size()), pages);
        QCOMPARE(notes.pages.join(u' ').simplified(), text.simplified());
        if (length == 20) {
            QCOMPARE(notes.sizePx, 0.0);
        } else {
            QVERIFY2(notes.sizePx >= 0.7 * base && notes.sizePx < base, qPrintable(QString::number(notes.sizePx)));
            // Every page's lines between the band and the foot ornaments, the first after its
            // two line breaks.
            for (qsizetype i = 0; i < notes.pages.size(); ++i) {
                const int lines = textfit::lines(notes.pages[i], kMenuLinePx, notes.sizePx, textfit::Weight::bold);
                QVERIFY((lines + (i == 0 ? 2 : 0)) * notes.lineHeightPx <= kA4HeightPx - kNotesTopPx - kNotesFootPx);
            }
        }
        // The simple menu writes an end page for each, a page break before each but the first.
        MenuFrameOptions o = options();
        o.notes.text = text;
        o.notesInEndPage = inEndPage;
        EventMenu menu = EventMenu::fromJson({{"data", QJsonArray{}}, {"event", sampleEvent()}});
        const QString html = composeSimpleMenu(menu, o);
        QCOMPARE(int(html.count(QStringLiteral("<div class=\"end-page\""))), pages);
        QCOMPARE(int(html.count(QStringLiteral("page-break-before: always"))), 1 + pages);
        if (length != 20)
            QVERIFY(html.contains(
                QStringLiteral("font-size: %1px; line-height: %2px;").arg(notes.sizePx).arg(notes.lineHeightPx)));
    }

    void simpleMembers() {
        QFETCH(bool, compact);
        QFETCH(bool, blackAndWhite);
        QFETCH(QString, endPageHeight);
        QFETCH(bool, notesInline);
        MenuFrameOptions o = options();
        applySimpleMemberDifferences(o, compact, blackAndWhite);
        EventMenu menu;
        menu.event = MenuEvent::fromJson(sampleEvent());
        const QString html = composeSimpleMenu(menu, o);
        const qsizetype rule = html.indexOf(QStringLiteral("\n.end-page {"));
        QVERIFY(rule >= 0);
        QVERIFY(html.mid(rule, html.indexOf(QLatin1Char('}'), rule) - rule).contains(endPageHeight));
        QCOMPARE(html.contains(QStringLiteral("<br><br>Rates are per plate.</div>")), notesInline);
    }

    // A document without an event (a package menu) writes its own header in the frame's place.
    void frameWithItsOwnHeader() {
        MenuFrame frame(options(), [](html::Element &body, const MenuFrameOptions &) {
            body.add(QStringLiteral("h1")).cls(QStringLiteral("package")).text(QStringLiteral("Gold <Package>"));
        });
        writeSimpleBody(frame.content(), plan(QStringLiteral("C1I")), MenuLanguage{}, MenuColours::none());
        const QString html = frame.toHtml();
        const qsizetype header = html.indexOf(QStringLiteral("<h1 class=\"package\">Gold &lt;Package&gt;</h1>"));
        QVERIFY(header > html.lastIndexOf(QStringLiteral("class=\"blank-line\"")));
        QVERIFY(header < html.indexOf(QStringLiteral("class=\"content\"")));
        QVERIFY(!html.contains(QStringLiteral("class=\"header\"")));
        QVERIFY(html.indexOf(QStringLiteral("I1")) < html.indexOf(QStringLiteral("class=\"end-page\"")));
    }

    // Text from records printed as text; stored colours, fonts and pictures checked.
    void hostileInputStaysText() {
        QJsonObject event = sampleEvent();
        event["cus_eng"] = "<script>alert(1)</script>";
        event["venue"] = "</style><b>\"Hall\"</b>";
        EventMenu menu;
        menu.event = MenuEvent::fromJson(event);
        menu.rows = {category(QStringLiteral("</h2><script>x()</script>")),
                     item(QStringLiteral("Tom's \"Dal\" </li>"))};
        MenuFrameOptions o = options();
        o.colours = MenuColours::fromTexts("red;}body{display:none", "expression(alert(1))", "#B8860B", "", "", "");
        o.fontFamily = html::fontFamily(QStringLiteral("x;}</style><script>"), "sans-serif");
        o.pictures.cover = html::pictureUrl(QStringLiteral("javascript:alert(1)"));
        o.notes.text = QStringLiteral("<img src=x onerror=alert(1)>");
        const QString html = composeSimpleMenu(menu, o);
        QVERIFY(!html.contains(QStringLiteral("<script>")));
        QVERIFY(!html.contains(QStringLiteral("</style><b>")));
        QVERIFY(!html.contains(QStringLiteral("<img")));
        QVERIFY(!html.contains(QStringLiteral("javascript:")));
        QVERIFY(!html.contains(QStringLiteral("display:none")));
        QVERIFY(html.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;")));
        QVERIFY(html.contains(QStringLiteral("Tom&#39;s &quot;Dal&quot; &lt;/li&gt;")) ||
                html.contains(QStringLiteral("Tom&#x27;s &quot;Dal&quot; &lt;/li&gt;")));
        QCOMPARE(html.count(QStringLiteral("</style>")), 1);
        // The hostile family is left out: the measured faces and sans-serif remain.
        QVERIFY(html.contains(
            QStringLiteral("font-family: 'Noto Sans', 'Noto Sans Gujarati', 'Noto Sans Devanagari', sans-serif;")));
    }
};

ZESTIVA_TEST_MAIN(MenuDocumentsTest)
#include "tst_menu_documents.moc"
