// The gala menu as composed text (where its pages break in both families, names and labels per
// language, the English fallbacks, several events of a customer, black and white) and as real
// PDFs through the Chromium converter, read back page by page.

#include "Language/otherlanguage.h"
#include "documents/gala_menu.h"
#include "pdf/pdf_tools.h"
#include "services/html_to_pdf.h"
#include "support/test_env.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

Q_DECLARE_METATYPE(zestiva::menu::MenuRow)

using namespace zestiva;
using namespace zestiva::menu;

namespace {

MenuRow row(MenuRow::Type type, std::optional<QString> eng, std::optional<QString> hin = std::nullopt,
            std::optional<QString> oth = std::nullopt) {
    MenuRow r;
    r.type = type;
    r.eng = std::move(eng);
    r.hin = std::move(hin);
    r.oth = std::move(oth);
    return r;
}

// Rows from a plan: "C" category, "D" category detail, "E" a detail without text, "I" item, "G"
// ingredient, "X" a row of another type; a number in front repeats. Every row is named by the line it takes ("L7"; a
// category by its heading's line).
QList<MenuRow> plan(const QString &text) {
    QList<MenuRow> rows;
    int line = -1;
    static const QRegularExpression part(QStringLiteral("(\\d*)([CDEIGX])"));
    for (auto it = part.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const int times = m.captured(1).isEmpty() ? 1 : m.captured(1).toInt();
        const QChar k = m.captured(2).at(0);
        for (int i = 0; i < times; ++i) {
            line += k == u'C' ? 2 : k == u'E' ? 0 : 1;
            const QString name = QStringLiteral("L%1").arg(line);
            if (k == u'E')
                rows << row(MenuRow::Type::catdetails, i % 2 ? QStringLiteral("  ") : std::optional<QString>());
            else if (k == u'C')
                rows << row(MenuRow::Type::category, name);
            else if (k == u'D')
                rows << row(MenuRow::Type::catdetails, name);
            else if (k == u'I')
                rows << row(MenuRow::Type::item, name);
            else if (k == u'G')
                rows << row(MenuRow::Type::ing, name);
            else
                rows << MenuRow{};
        }
    }
    return rows;
}

// A body as pages of tokens: "B" blank line, "P" the 100 px spacer, "S" category spacer, "U" a
// list opened without colour, "H:<name>" a heading, and the names of list entries.
QList<QStringList> pages(const QString &html) {
    QList<QStringList> out{{}};
    static const QRegularExpression token(QStringLiteral(
        "(page-break-before: always)|class=\"blank-line\"|class=\"blank-line-category\"|padding-top: 100px|"
        "<ul style=\"list-style-type: none; margin: 0; padding: 0;\">|<h2[^>]*>([^<]*)</h2>|<li[^>]*>([^<]*)</li>"));
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const QString t = m.captured(0);
        if (!m.captured(1).isEmpty())
            out << QStringList();
        else if (t == QLatin1String("class=\"blank-line\""))
            out.last() << QStringLiteral("B");
        else if (t == QLatin1String("class=\"blank-line-category\""))
            out.last() << QStringLiteral("S");
        else if (t.startsWith(QLatin1String("padding-top")))
            out.last() << QStringLiteral("P");
        else if (t.startsWith(QLatin1String("<ul")))
            out.last() << QStringLiteral("U");
        else if (t.startsWith(QLatin1String("<h2")))
            out.last() << QStringLiteral("H:") + m.captured(2);
        else
            out.last() << m.captured(3);
    }
    return out;
}

QList<QStringList> bodyPages(const QList<MenuRow> &rows, const GalaPaging &paging, const MenuLanguage &language = {}) {
    html::Element content(QStringLiteral("div"));
    writeGalaBody(content, rows, language, MenuColours::none(), paging);
    return pages(content.toHtml());
}

// Lines each page holds: headings, spacers and entries (blank lines and lists not counted).
QList<int> linesPerPage(const QList<QStringList> &pages) {
    QList<int> out;
    for (const QStringList &p : pages) {
        int n = 0;
        for (const QString &t : p)
            n += t != QLatin1String("B") && t != QLatin1String("P") && t != QLatin1String("U");
        out << n;
    }
    return out;
}

MenuEvent sampleEvent(const QString &suffix = {}) {
    MenuEvent e;
    e.cusEng = QStringLiteral("Mehta Family") + suffix;
    e.cusHin = QStringLiteral("मेहता परिवार") + suffix;
    e.cusOth = QStringLiteral("મહેતા પરિવાર") + suffix;
    e.evtEng = QStringLiteral("Wedding") + suffix;
    e.evtHin = QStringLiteral("विवाह") + suffix;
    e.date = QStringLiteral("05-03-2027");
    e.time = QStringLiteral("06:30 PM");
    e.venue = QStringLiteral("Town Hall");
    e.bookedDish = QStringLiteral("250");
    e.rate = QStringLiteral("450");
    return e;
}

MenuFrameOptions options(const QString &index = QStringLiteral("0"), const QString &name = {}) {
    MenuFrameOptions o;
    o.language = {index, name};
    o.fontFamily = "sans-serif";
    o.colours = MenuColours::fromTexts("#111111", "#222222", "#aa0000", "#0000aa", "#333333", "#00aa00");
    o.notes.text = QStringLiteral("Rates are per plate.");
    return o;
}

// A gala menu of one category with its detail line, a dish in three scripts and its ingredients.
QList<MenuRow> sweets() {
    return {row(MenuRow::Type::category, QStringLiteral("Sweets"), QStringLiteral("मिठाई"), QStringLiteral("મીઠાઈ")),
            row(MenuRow::Type::catdetails, QStringLiteral("Served warm"), QStringLiteral("गरम परोसा"),
                QStringLiteral("ગરમ પીરસાય")),
            row(MenuRow::Type::item, QStringLiteral("Jalebi"), QStringLiteral("जलेबी"), QStringLiteral("જલેબી")),
            row(MenuRow::Type::ing, QStringLiteral("Saffron sugar syrup"), QStringLiteral("केसर चाशनी"),
                QStringLiteral("કેસર ચાસણી"))};
}

QString eventGala(const QList<MenuRow> &rows, MenuFrameOptions o = options(), bool bw = false) {
    applyGalaMemberDifferences(o, bw);
    EventMenu m;
    m.rows = rows;
    m.event = sampleEvent();
    return composeGalaMenu(m, o);
}

QString pageText(const QString &pdf, int n) {
    return pdftest::run(QStringLiteral("pdftotext"),
                        {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-f"), QString::number(n),
                         QStringLiteral("-l"), QString::number(n), pdf, QStringLiteral("-")});
}

// The page (1-based) whose text shows `wanted` as a word of its own, or 0.
int pageOf(const QString &pdf, int pageCount, const QString &wanted) {
    const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(wanted)));
    for (int n = 1; n <= pageCount; ++n)
        if (word.match(pageText(pdf, n)).hasMatch())
            return n;
    return 0;
}

}  // namespace

class GalaMenuTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_tmp;

    QString convert(const QString &html, const QString &name) {
        PdfConfiguration config = PdfConfiguration::forDocuments(PrintSize::A4);
        config.targetDirectory = m_tmp.path();
        config.targetName = name;
        const QString pdf = QCoro::waitFor(HtmlToPdf::convertFromHtmlContent(config, html));
        if (!qEnvironmentVariableIsEmpty("ZESTIVA_KEEP_PDF"))
            QFile::copy(pdf,
                        qEnvironmentVariable("ZESTIVA_KEEP_PDF") + QLatin1Char('/') + name + QStringLiteral(".pdf"));
        return pdf;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_tmp.isValid());
        HtmlToPdf::channel();
    }

    // Where the event gala's pages break: 20 lines under the particulars' page, then 26 (the
    // tenth page's 29 lines split so that no page holds more than its frame), 23 and 24, and past
    // line 304 a page every 26 lines.
    void eventBreaks_data() {
        QTest::addColumn<QString>("plan");
        QTest::addColumn<QList<int>>("lines");
        QTest::addColumn<QStringList>("secondPage");  // tokens of the second body page, when given
        QTest::newRow("twenty rows fill the first page") << "20I" << QList<int>{20} << QStringList();
        QTest::newRow("the twenty-first opens a colourless list")
            << "21I" << QList<int>{20, 1} << QStringList{"B", "B", "B", "U", "L20"};
        QTest::newRow("category on lines 19 and 20: its spacer stays behind")
            << "19ICI" << QList<int>{20, 2} << QStringList{"B", "B", "B", "H:L20", "U", "L21"};
        QTest::newRow("category on lines 20 and 21: the break comes first")
            << "20ICI" << QList<int>{20, 3} << QStringList{"B", "B", "B", "U", "S", "H:L21", "U", "L22"};
        QTest::newRow("a row of another type on the break line still breaks")
            << "20IXI" << QList<int>{20, 1} << QStringList{"B", "B", "B", "U", "L21"};
        QTest::newRow("details and ingredients take a line each")
            << "C9D9G1I" << QList<int>{20, 1} << QStringList{"B", "B", "B", "U", "L20"};
        // A heading keeps its details and its first dish on its page: it goes to the next page
        // with them rather than stand alone at the foot.
        QTest::newRow("a heading on line 19 goes on with its dish")
            << "18ICI" << QList<int>{19, 2} << QStringList{"B", "B", "B", "H:L19", "U", "L20"};
        QTest::newRow("a heading goes on with its detail and its dish")
            << "17ICDI" << QList<int>{18, 3} << QStringList{"B", "B", "B", "H:L18", "U", "L19", "L20"};
        QTest::newRow("a heading whose dish fits stays") << "17ICI" << QList<int>{20} << QStringList();
        QTest::newRow("a heading without dishes stays") << "18ICC" << QList<int>{20, 2} << QStringList();
        // Details without text print nothing and take no line; a break nothing follows opens no page.
        QTest::newRow("blank details take no line") << "C20E18I" << QList<int>{20} << QStringList();
        QTest::newRow("rows of another type last from the break line") << "20I3X" << QList<int>{20} << QStringList();
        QTest::newRow("the whole table, then a page every 26 lines")
            << "390I" << QList<int>{20, 26, 26, 26, 26, 26, 26, 26, 26, 26, 3, 23, 24, 26, 26, 26, 8} << QStringList();
    }
    void eventBreaks() {
        QFETCH(QString, plan);
        QFETCH(QList<int>, lines);
        QFETCH(QStringList, secondPage);
        const QList<QStringList> got = bodyPages(::plan(plan), eventGalaPaging());
        QCOMPARE(linesPerPage(got), lines);
        if (!secondPage.isEmpty())
            QCOMPARE(got[1], secondPage);
        // Every list and block the document opens is closed.
        const QString html = eventGala(::plan(plan));
        QCOMPARE(html.count(QStringLiteral("<ul")), html.count(QStringLiteral("</ul>")));
        QCOMPARE(html.count(QStringLiteral("<div")), html.count(QStringLiteral("</div>")));
    }

    // The customer gala breaks at the simple menu's lines, with a 100 px spacer in place of the
    // blank lines and the item colour on the list a break opens.
    void customerBreaks() {
        html::Element content(QStringLiteral("div"));
        MenuColours colours = MenuColours::none();
        colours.itemList = "#0000aa";
        writeGalaBody(content, plan(QStringLiteral("22ICI")), {}, colours, customerGalaPaging());
        const QString html = content.toHtml();
        const QList<QStringList> got = pages(html);
        QCOMPARE(linesPerPage(got), (QList<int>{23, 2}));
        QCOMPARE(got[1], (QStringList{"P", "H:L23", "L24"}));
        QVERIFY(html.contains(
            QStringLiteral("<ul style=\"list-style-type: none; margin: 0; padding: 0; color: #0000aa;\">")));
        // A dish on line 23 is the first entry of the list the break opened.
        QCOMPARE(pages(writeAndRead(plan(QStringLiteral("24I"))))[1], (QStringList{"P", "U", "L23"}));
    }

    // Texts by language, and the English text where the chosen language has none.
    void namesAndFallbacks_data() {
        QTest::addColumn<QString>("index");
        QTest::addColumn<MenuRow>("row");
        QTest::addColumn<QString>("printed");
        const MenuRow::Type cat = MenuRow::Type::category, ing = MenuRow::Type::ing, item = MenuRow::Type::item,
                            det = MenuRow::Type::catdetails;
        QTest::newRow("Hindi category") << "1" << row(cat, "Sweets", "मिठाई")
                                        << "<h2 style=\"color: #aa0000;\">मिठाई</h2>";
        QTest::newRow("category without Hindi name") << "1" << row(cat, "Sweets") << ">Sweets</h2>";
        QTest::newRow("category without any name") << "1" << row(cat, std::nullopt) << ">Default Category Name</h2>";
        QTest::newRow("third-language category blank") << "2" << row(cat, "Sweets", "मिठाई", "  ") << ">Sweets</h2>";
        QTest::newRow("ingredient only in English") << "1" << row(ing, "Saffron") << ">Saffron</li>";
        QTest::newRow("ingredient only in English, third language") << "2" << row(ing, "Saffron") << ">Saffron</li>";
        QTest::newRow("item in Gujarati") << "2" << row(item, "Jalebi", "जलेबी", "જલેબી") << ">જલેબી</li>";
        QTest::newRow("other index reads the third language")
            << "3" << row(item, "Jalebi", "जलेबी", "જલેબી") << ">જલેબી</li>";
        QTest::newRow("detail in the chosen language only blank")
            << "2" << row(det, "Served hot", "गरम", " ") << "color: #333333;\">Served hot</li>";
    }
    void namesAndFallbacks() {
        QFETCH(QString, index);
        QFETCH(MenuRow, row);
        QFETCH(QString, printed);
        const QString html = eventGala({row}, options(index, Otherlanguage::gujaratiName()));
        QVERIFY2(html.contains(printed), qPrintable(html.mid(html.indexOf(QStringLiteral("class=\"content\"")))));
    }

    // The particulars' page: seven entries in the column, labels per language, alone on its page.
    void headerLabels_data() {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("English") << "0"
                                 << QStringList{"Name :", "Date :", "Dish :", "Event :", "Time :", "Rate :", "Venue :"};
        QTest::newRow("Hindi") << "1" << QStringList{"नाम :", "तारीख :", "डिश :", "इवेंट :", "समय :", "कीमत :", "स्थान :"};
        QStringList gujarati;
        for (const char *key : {"name", "date", "dish", "event", "time", "rate", "venue"})
            gujarati << Otherlanguage::getText(QLatin1String(key), Otherlanguage::gujaratiName()) +
                            QStringLiteral(" :");
        QTest::newRow("third language") << "2" << gujarati;
        QTest::newRow("any other index: no entries") << "7" << QStringList();
    }
    void headerLabels() {
        QFETCH(QString, index);
        QFETCH(QStringList, labels);
        const QString html = eventGala(sweets(), options(index, Otherlanguage::gujaratiName()));
        static const QRegularExpression label(QStringLiteral("<b>([^<]*)</b>"));
        QStringList got;
        for (auto it = label.globalMatch(html); it.hasNext();)
            got << it.next().captured(1);
        QCOMPARE(got, labels);
        if (index == QLatin1String("2"))
            QVERIFY(got.first() != QStringLiteral("Name :"));
        if (index == QLatin1String("0"))
            QVERIFY(html.contains(QStringLiteral(
                "<span style=\"color: #222222;\"><span style=\"color: #111111;\"><b>Name :</b></span> Mehta Family</span>")));
        // The particulars stand alone: a page break between them and the body.
        const qsizetype header = html.indexOf(QStringLiteral("class=\"header\""));
        const qsizetype content = html.indexOf(QStringLiteral("class=\"content\""));
        QVERIFY(html.mid(header, content - header).contains(QStringLiteral("page-break-before: always")));
    }

    // No rows, or none that prints: cover, particulars with no break after them, an empty body,
    // the end page with the notes directly in it; a detail without text prints nothing, not an
    // underline alone.
    void eventWithoutRows() {
        for (const QList<MenuRow> &rows : {QList<MenuRow>(), plan(QStringLiteral("XE"))}) {
            const QString html = eventGala(rows);
            QCOMPARE(html.count(QStringLiteral("page-break-before: always")), 2);  // after the cover, before the end
            QVERIFY(html.contains(QStringLiteral("<div class=\"content\"></div>")));
            QVERIFY(html.contains(QStringLiteral("<br><br>Rates are per plate.</div>")));
            QVERIFY(html.contains(QStringLiteral("padding: 150px 0 0 0;")));
        }
        const QString blankDetail = eventGala({sweets()[0], row(MenuRow::Type::catdetails, QStringLiteral(" ")),
                                               row(MenuRow::Type::catdetails, std::nullopt), sweets()[2]});
        QVERIFY(!blankDetail.contains(QStringLiteral("border-bottom")));
        QVERIFY(blankDetail.contains(QStringLiteral(">Jalebi</li>")));
    }

    // Black and white writes black wherever a colour stands, the dish lines included.
    void blackAndWhite() {
        for (const QString &html :
             {eventGala(sweets(), options(), true),
              composeCustomerGalaMenu(CustomerMenu{{EventMenu{sweets(), sampleEvent()}}}, options(), true)}) {
            // Text colours (the particulars' light panel is a background).
            static const QRegularExpression colour(QStringLiteral("(?<![-\\w])color: ([^;\"]*)"));
            QSet<QString> colours;
            for (auto it = colour.globalMatch(html); it.hasNext();)
                colours << it.next().captured(1);
            QCOMPARE(colours, (QSet<QString>{QStringLiteral("black")}));
            QVERIFY(html.contains(QStringLiteral("<li style=\"color: black;\">Jalebi</li>")));
            QVERIFY(html.contains(QStringLiteral("border-bottom: 1px solid black;")));
        }
    }

    // Every event of a customer: its own particulars page (no cover page before the first), its
    // rows counted afresh, names falling back to English, Dish "0" when the event has none.
    void customerEvents() {
        CustomerMenu menu;
        EventMenu first{plan(QStringLiteral("24I")), sampleEvent(QStringLiteral(" A"))};
        EventMenu second{plan(QStringLiteral("24I")), sampleEvent(QStringLiteral(" B"))};
        second.event.cusHin.clear();
        second.event.bookedDish.clear();
        menu.events = {first, second, EventMenu{{}, sampleEvent(QStringLiteral(" C"))}};
        const QString html = composeCustomerGalaMenu(menu, options(QStringLiteral("1")), false);
        QVERIFY(!html.contains(QStringLiteral("class=\"cover-page\"")));
        QCOMPARE(html.count(QStringLiteral("class=\"header\"")), 3);
        QCOMPARE(html.count(QStringLiteral("class=\"col\"")), 6);
        const QStringList events = html.split(QStringLiteral("class=\"header\""));
        QCOMPARE(events.size(), 4);
        // Each event breaks before its own line 23.
        // Each event breaks before its own line 23; the next event opens a page of its own.
        for (int i = 1; i <= 2; ++i)
            QCOMPARE(linesPerPage(pages(events[i])), (QList<int>{0, 23, 1, 0}));
        QVERIFY(events[1].contains(QStringLiteral("<span class=\"value\">मेहता परिवार A</span>")));
        QVERIFY(events[2].contains(QStringLiteral("<span class=\"value\">Mehta Family B</span>")));
        QVERIFY(events[2].contains(
            QStringLiteral("<b>डिश</b><span class=\"colon\">:</span><span class=\"value\">0</span>")));
        QVERIFY(!html.contains(QStringLiteral("450")));  // the rate is not printed
        // The third event: its particulars and an empty body with no page of its own, then the
        // end page.
        QVERIFY(events[3].contains(QStringLiteral("<div class=\"content\"></div>")));
        QVERIFY(events[3].contains(QStringLiteral("class=\"end-page\"")));
        QCOMPARE(events[3].count(QStringLiteral("page-break-before: always")), 1);
    }

    // The customer gala's header per language code: two columns for English and Hindi, one for
    // the third language (its six rows would otherwise stand side by side off the page), none
    // for any other code (whose rows are English).
    void customerHeaderPerCode_data() {
        QTest::addColumn<QString>("index");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("nameLabel");
        QTest::addColumn<QString>("dish");
        QTest::newRow("English") << "0" << 2 << "Name"
                                 << "Jalebi";
        QTest::newRow("Hindi") << "1" << 2 << "नाम"
                               << "जलेबी";
        QTest::newRow("third language") << "2" << 1
                                        << Otherlanguage::getText(QStringLiteral("name"), Otherlanguage::gujaratiName())
                                        << "જલેબી";
        QTest::newRow("other code") << "5" << 0 << ""
                                    << "Jalebi";
    }
    void customerHeaderPerCode() {
        QFETCH(QString, index);
        QFETCH(int, columns);
        QFETCH(QString, nameLabel);
        QFETCH(QString, dish);
        const QString html = composeCustomerGalaMenu(CustomerMenu{{EventMenu{sweets(), sampleEvent()}}},
                                                     options(index, Otherlanguage::gujaratiName()), false);
        QCOMPARE(int(html.count(QStringLiteral("class=\"col\""))), columns);
        QCOMPARE(html.contains(QStringLiteral("<div class=\"header\">")), !nameLabel.isEmpty());
        if (!nameLabel.isEmpty())
            QVERIFY(html.contains(QStringLiteral("<div class=\"row\"><b>%1</b>").arg(nameLabel)));
        QVERIFY2(html.contains(QStringLiteral(">%1</li>").arg(dish)), qPrintable(dish));
    }

    // One real event gala: its pages and texts in Hindi, the detail and ingredient lines in it.
    void realEventGala() {
        const QString pdf = convert(eventGala(sweets(), options(QStringLiteral("1"))), QStringLiteral("event_gala"));
        const QList<QSizeF> sizes = pdftest::pageSizes(pdf);
        QCOMPARE(sizes.size(), 4);  // cover, particulars, menu, notes
        QVERIFY(pdftest::samePoints(sizes[0], QSizeF(595, 842)) || pdftest::samePoints(sizes[0], pdftest::kA4Portrait));
        using pdftest::shows;
        const QString particulars = pageText(pdf, 2);
        QVERIFY2(shows(particulars, "नाम :") && shows(particulars, "मेहता परिवार") && shows(particulars, "स्थान :"),
                 qPrintable(particulars));
        const QString body = pageText(pdf, 3);
        QVERIFY2(shows(body, "मिठाई") && shows(body, "गरम परोसा") && shows(body, "जलेबी") && shows(body, "केसर चाशनी"),
                 qPrintable(body));
        QVERIFY(shows(pageText(pdf, 4), "Rates are per plate."));
    }

    // Particulars at the service's limits: they shrink to keep inside their block (the customer's
    // and the event's names print, not pushed off above it) and what of the venue does not fit
    // goes on on the next page under its label, before the menu.
    void longParticularsStayWhole() {
        QStringList words;
        for (int i = 0; words.join(u' ').size() < 1700; ++i)
            words << QStringLiteral("Lawn%1").arg(i);
        EventMenu m;
        m.rows = sweets();
        m.event = sampleEvent();
        m.event.cusEng =
            QStringLiteral("Firstname ") + QString(110, u'a').replace(10, 1, u' ') + QStringLiteral(" Family");
        m.event.evtEng =
            QStringLiteral("Opening ") + QString(140, u'b').replace(12, 1, u' ') + QStringLiteral(" Dinner");
        m.event.venue = words.join(u' ');
        MenuFrameOptions o = options();
        applyGalaMemberDifferences(o, false);
        const QString html = composeGalaMenu(m, o);
        const QString pdf = convert(html, QStringLiteral("event_gala_limits"));
        QCOMPARE(pdftest::pageSizes(pdf).size(), 5);  // cover, particulars, the venue's rest, menu, notes
        using pdftest::shows;
        const QString particulars = pageText(pdf, 2);
        QVERIFY2(shows(particulars, "Firstname") && shows(particulars, "Family") && shows(particulars, "Opening") &&
                     shows(particulars, "Dinner") && shows(particulars, "Lawn0"),
                 qPrintable(particulars));
        const QString rest = pageText(pdf, 3);
        QVERIFY2(shows(rest, "Venue :") && shows(rest, words.last()), qPrintable(rest));
        QVERIFY(shows(pageText(pdf, 4), "Jalebi"));
        QVERIFY(html.contains(QStringLiteral("class=\"venue-more\"")));
        // An event of short particulars keeps them at their size, all on their page.
        const QString plain = eventGala(sweets());
        QVERIFY(!plain.contains(QStringLiteral("class=\"venue-more\"")));
        QVERIFY(!plain.contains(QStringLiteral("class=\"header\" style=")));
    }

    // One real customer gala of two events in Gujarati: each event's particulars on a page of
    // their own, its menu on the next.
    void realCustomerGala() {
        CustomerMenu menu;
        menu.events = {EventMenu{sweets(), sampleEvent(QStringLiteral(" A"))},
                       EventMenu{sweets(), sampleEvent(QStringLiteral(" B"))}};
        const QString pdf =
            convert(composeCustomerGalaMenu(menu, options(QStringLiteral("2"), Otherlanguage::gujaratiName()), false),
                    QStringLiteral("customer_gala"));
        QCOMPARE(pdftest::pageSizes(pdf).size(), 5);  // particulars and menu twice, notes
        using pdftest::shows;
        QVERIFY2(shows(pageText(pdf, 1), "મહેતા પરિવાર A"), qPrintable(pageText(pdf, 1)));
        QVERIFY2(shows(pageText(pdf, 2), "મીઠાઈ") && shows(pageText(pdf, 2), "કેસર ચાસણી"),
                 qPrintable(pageText(pdf, 2)));
        QVERIFY(shows(pageText(pdf, 3), "મહેતા પરિવાર B"));
        QVERIFY(shows(pageText(pdf, 4), "જલેબી"));
    }

    // The event gala's tenth body page (lines 228 to 256) holds 29 lines, 3 more than an A4 page
    // takes after its blank lines: the renderer moves the last of them onto a page of their own
    // before line 257 opens the next one. The table is kept as the account's documents have it.
    void tenthPageOverflows() {
        const QString pdf = convert(eventGala(plan(QStringLiteral("260I"))), QStringLiteral("gala_overflow"));
        const int count = int(pdftest::pageSizes(pdf).size());
        const int first = pageOf(pdf, count, QStringLiteral("L228"));
        QVERIFY(first > 0);
        QCOMPARE(pageOf(pdf, count, QStringLiteral("L250")), first);
        const int spill = pageOf(pdf, count, QStringLiteral("L256"));
        QVERIFY2(spill == first + 1, qPrintable(QStringLiteral("L228 on %1, L256 on %2").arg(first).arg(spill)));
        QCOMPARE(pageOf(pdf, count, QStringLiteral("L257")), first + 2);
        // The pages before it hold what the table gives them.
        QCOMPARE(pageOf(pdf, count, QStringLiteral("L227")), first - 1);
        QCOMPARE(pageOf(pdf, count, QStringLiteral("L202")), first - 1);
    }

private:
    static QString writeAndRead(const QList<MenuRow> &rows) {
        html::Element content(QStringLiteral("div"));
        writeGalaBody(content, rows, {}, MenuColours::none(), customerGalaPaging());
        return content.toHtml();
    }
};

ZESTIVA_TEST_MAIN(GalaMenuTest)
#include "tst_gala_menu.moc"
