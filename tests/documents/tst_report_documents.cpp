// The reports' HTML: paging at the row limit and one past it, stripes that restart on every
// page, the cook and recipe line budget, the cells of bad or missing dates and times, the
// language of fields and labels, escaping; and the report frame's default range and the menu
// confirmation filter.

#include "controllers/report/confirm_notmenu_controller.h"
#include "controllers/report/report_controller.h"
#include "documents/report_documents.h"
#include "documents/text_fit.h"
#include "support/test_env.h"

#include <QApplication>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>

using namespace zestiva;
using namespace zestiva::reports;

namespace {

QJsonObject eventRow(const QString &date, int n = 1) {
    return {{"event_date", date},
            {"event_time", "18:30:00"},
            {"event_name_eng", QStringLiteral("Wedding %1").arg(n)},
            {"event_name_hin", QStringLiteral("विवाह %1").arg(n)},
            {"event_name_oth", QStringLiteral("લગ્ન %1").arg(n)},
            {"customer_name_eng", "Ramesh Patel"},
            {"customer_name_hin", "रमेश पटेल"},
            {"contact", 9825011111LL},
            {"venue", "Shanti Party Plot"},
            {"booked_dish", 250},
            {"final_dish", 240},
            {"menu_confirm", 1}};
}

QList<QJsonObject> events(int count) {
    QList<QJsonObject> rows;
    for (int i = 0; i < count; ++i)
        rows.append(eventRow(QStringLiteral("2025-03-%1").arg(1 + i / 5, 2, 10, QLatin1Char('0')), i + 1));
    return rows;
}

ReportOptions options(int language = 0, const QString &name = QStringLiteral("English")) {
    ReportOptions o;
    o.languageIndex = language;
    o.languageName = name;
    o.fromDate = QDateTime(QDate(2025, 3, 1), QTime(10, 15));
    o.toDate = QDateTime(QDate(2025, 4, 1), QTime(0, 0));
    o.picture = QStringLiteral("file:///tmp/landscape.png");
    o.fontFamily = QStringLiteral("Noto Sans Gujarati");
    return o;
}

// The pages of a document, each as its text.
QStringList pages(const QString &html) {
    QStringList out = html.split(QStringLiteral("class=\"page-container\""));
    out.removeFirst();
    return out;
}

// The background colours of the rows of one page, in order.
QStringList rowColours(const QString &page) {
    QStringList out;
    static const QRegularExpression re(
        QStringLiteral("height: ?\\d+px; ?background-color: ?(#ffffff|rgba\\(237, 237, 237, 1\\));"));
    for (auto it = re.globalMatch(page); it.hasNext();)
        out.append(it.next().captured(1));
    return out;
}

const QString grey = kGreyStripe;
const QString white = kWhiteStripe;

// A number of px given to `property` in a style text; -1 when the style does not set it.
double pxOf(const QString &style, const QString &property) {
    const QRegularExpression re(QStringLiteral("(?:^|[;\\s])") + QRegularExpression::escape(property) +
                                QStringLiteral(": ?([\\d.]+)px"));
    const QRegularExpressionMatch m = re.match(style);
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

// Long names in the three scripts, with letters that reach below the line.
QJsonObject longEventRow(int n) {
    QJsonObject row = eventRow(QStringLiteral("2025-03-01"), n);
    if (n % 2) {
        row.insert(QStringLiteral("event_name_eng"),
                   QStringLiteral("Engagement Evening with Live Counters, Haldi Puja"));
        row.insert(QStringLiteral("event_name_hin"), QStringLiteral("सगाई की शाम लाइव काउंटर और हल्दी पूजा के साथ"));
        row.insert(QStringLiteral("event_name_oth"), QStringLiteral("સગાઈની સાંજ લાઇવ કાઉન્ટર અને હલ્દી પૂજા સાથે"));
    }
    return row;
}

// The font size `text` prints at in `html`: the size of the block that holds it when it is fitted
// (shrunk or wrapped), else `basePx`; -1 when it does not print.
double printedSize(const QString &html, const QString &text, double basePx) {
    const QString escaped = QRegularExpression::escape(text.toHtmlEscaped());
    const QRegularExpressionMatch fitted =
        QRegularExpression(QStringLiteral("<div style=\"([^\"]*)\">") + escaped + QStringLiteral("<")).match(html);
    if (fitted.hasMatch())
        return pxOf(fitted.captured(1), QStringLiteral("font-size"));
    return html.contains(u'>' + text.toHtmlEscaped() + u'<') ? basePx : -1;
}

// The sizes the entries `texts` print at in `html`, each once.
QList<double> printedSizes(const QString &html, const QStringList &texts, double basePx) {
    QList<double> sizes;
    for (const QString &text : texts) {
        const double size = printedSize(html, text, basePx);
        if (!sizes.contains(size))
            sizes.append(size);
    }
    return sizes;
}

// Dish names of a cook's menu: short ones, ones that fit a third of the line only shrunk, and ones
// that wrap at any size.
QStringList mixedDishes() {
    return {QStringLiteral("Dal"),
            QStringLiteral("Jeera Rice"),
            QStringLiteral("Paneer Butter Masala with Kulcha"),
            QStringLiteral("Paneer Tikka Masala with Butter Naan"),
            QStringLiteral("Slow-Cooked Hyderabadi Vegetable Dum Biryani with Saffron, Fried Onions and Mint Raita"),
            QStringLiteral("Gulab Jamun"),
            QStringLiteral("Kesar Pista Kulfi with Rabdi, Falooda and Rose Syrup, served chilled in Matka"),
            QStringLiteral("Papad")};
}

}  // namespace

class ReportDocumentsTest : public QObject {
    Q_OBJECT

private slots:
    // 25 rows fill one page; the 26th stands alone on page 2 with its own serial number and no
    // header row; the cover carries both dates.
    void eventPagingAtTheLimit_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pageCount");
        QTest::newRow("none: cover only") << 0 << 0;
        QTest::newRow("25: one page") << 25 << 1;
        QTest::newRow("26: two pages") << 26 << 2;
        QTest::newRow("51: three pages") << 51 << 3;
    }
    void eventPagingAtTheLimit() {
        QFETCH(int, rows);
        QFETCH(int, pageCount);
        const QString html = eventReportHtml(events(rows), options());
        QVERIFY(
            html.contains(QRegularExpression(QStringLiteral("<div class=\"cover-title\"[^>]*>Event Report</div>"))));
        QVERIFY(html.contains(QStringLiteral("From Date : 01-03-2025")));
        QVERIFY(html.contains(QStringLiteral("To Date : 01-04-2025")));
        QVERIFY(html.contains(QStringLiteral("@page { size: A4 landscape; }")));
        const QStringList p = pages(html);
        QCOMPARE(p.size(), pageCount);
        if (rows == 0)
            return;
        QCOMPARE(p.first().count(QStringLiteral("background-color: GREY")), 1);
        for (int i = 1; i < p.size(); ++i)
            QCOMPARE(p.at(i).count(QStringLiteral("background-color: GREY")), 0);
        QCOMPARE(rowColours(p.first()).size(), std::min(rows, 25));
        if (rows == 26) {
            QCOMPARE(rowColours(p.at(1)).size(), 1);
            QVERIFY(p.at(1).contains(QStringLiteral("text-align: center;\">26</div>")));
            QVERIFY(p.at(1).contains(QStringLiteral("Wedding 26")));
        }
    }

    // Stripes flip where the date changes and restart grey on every page.
    void stripesByDateRestartPerPage() {
        QList<QJsonObject> rows;
        for (const char *d : {"2025-03-01", "2025-03-01", "2025-03-02", "2025-03-02", "2025-03-02", "2025-03-03"})
            rows.append(eventRow(QString::fromLatin1(d)));
        QCOMPARE(rowColours(pages(eventReportHtml(rows, options())).first()),
                 (QStringList{grey, grey, white, white, white, grey}));

        // 24 rows of one date then 2 of another: page 2's first row is grey again although the
        // date goes on from page 1's last row.
        rows.clear();
        for (int i = 0; i < 24; ++i)
            rows.append(eventRow(QStringLiteral("2025-03-01")));
        rows.append(eventRow(QStringLiteral("2025-03-02")));
        rows.append(eventRow(QStringLiteral("2025-03-02")));
        const QStringList p = pages(eventReportHtml(rows, options()));
        QCOMPARE(rowColours(p.at(0)).last(), white);
        QCOMPARE(rowColours(p.at(1)), QStringList{grey});

        // Rows without a date share a colour; a dated row after them flips it.
        QCOMPARE(stripes({QString(), QString(), QStringLiteral("01-03-2025")}), (QStringList{grey, grey, white}));
    }

    // One unreadable date or time prints that row's text; the report stays whole. A missing time
    // is an empty cell.
    void badDatesPrintTheirOwnText() {
        QList<QJsonObject> rows{eventRow(QStringLiteral("2025-03-01")), eventRow(QStringLiteral("31/02/2025")),
                                eventRow(QStringLiteral("2025-03-02 10:00:00"))};
        rows[1].insert(QStringLiteral("event_time"), QStringLiteral("evening"));
        rows[2].remove(QStringLiteral("event_time"));
        const QString html = eventReportHtml(rows, options());
        QVERIFY(html.contains(QStringLiteral(">01-03-2025<")));
        QVERIFY(html.contains(QStringLiteral(">31/02/2025<")));
        QVERIFY(html.contains(QStringLiteral(">02-03-2025<")));
        QVERIFY(html.contains(QStringLiteral(">evening<")));
        QVERIFY(html.contains(QStringLiteral(">06:30 PM<")));
        QCOMPARE(rowColours(pages(html).first()), (QStringList{grey, white, grey}));
    }

    // The language index picks the fields without falling back; the name picks the labels.
    void languageOfFieldsAndLabels() {
        const QList<QJsonObject> rows{eventRow(QStringLiteral("2025-03-01"))};
        const QString hindi = eventReportHtml(rows, options(1, QStringLiteral("हिंदी")));
        QVERIFY(hindi.contains(QStringLiteral("विवाह 1")));
        QVERIFY(hindi.contains(QStringLiteral("रमेश पटेल")));
        QVERIFY(hindi.contains(QStringLiteral("इवेंट रिपोर्ट")));
        const QString gujarati = eventReportHtml(rows, options(2, QStringLiteral("ગુજરાતી")));
        QVERIFY(gujarati.contains(QStringLiteral("લગ્ન 1")));
        QVERIFY(!gujarati.contains(QStringLiteral("Ramesh Patel")));  // no customer_name_oth: empty
        // A third language the label table lacks prints the default labels.
        QVERIFY(eventReportHtml(rows, options(2, QStringLiteral("Tamil"))).contains(QStringLiteral(">Booked Dish<")));
        QVERIFY(
            eventReportHtml(rows, options(), QStringLiteral("menuReport")).contains(QStringLiteral(">Menu Report<")));
        // The last column, left empty for the final count written by hand, is headed as such.
        QCOMPARE(eventReportHtml(rows, options()).count(QStringLiteral(">Final Dish<")), 2);
    }

    void serviceTextIsEscaped() {
        QJsonObject row = eventRow(QStringLiteral("2025-03-01"));
        row.insert(QStringLiteral("venue"), QStringLiteral("<script>alert(1)</script>"));
        ReportOptions o = options();
        o.picture = QStringLiteral("javascript:alert(2)");
        o.fontFamily = QStringLiteral("x;}</style><script>");
        const QString html = eventReportHtml({row}, o);
        QVERIFY(!html.contains(QStringLiteral("<script>")));
        QVERIFY(html.contains(QStringLiteral("&lt;script&gt;alert(1)")));
        QVERIFY(!html.contains(QStringLiteral("javascript:")));
    }

    void labourColumnsAndPaging() {
        QList<QJsonObject> rows;
        for (int i = 0; i < 51; ++i)
            rows.append({{"evtdate", "2025-03-04 00:00:00"}, {"time", "2025-03-04 18:30:00"}, {"venue", "Hall"}});
        rows[0].insert(QStringLiteral("Waiter_Qty"), 4);
        rows[0].insert(QStringLiteral("Waiter_PQty"), QStringLiteral("3"));
        rows[1].insert(QStringLiteral("time"), QStringLiteral("18:30:00"));  // no date: printed as sent
        const QString html = labourReportHtml(rows, options());
        const QStringList p = pages(html);
        QCOMPARE(p.size(), 3);
        QCOMPARE(rowColours(p.at(2)).size(), 1);
        QVERIFY(p.at(2).contains(QStringLiteral(">51</div>")));
        QVERIFY(p.at(0).contains(QStringLiteral(">Waiter (PQty)<")));
        QVERIFY(!p.at(1).contains(QStringLiteral("(PQty)")));
        QVERIFY(html.contains(QStringLiteral(">4 (3)<")));
        QVERIFY(html.contains(QStringLiteral(">04-03-2025<")));
        QVERIFY(html.contains(QStringLiteral(">06:30 PM<")));
        QVERIFY(html.contains(QStringLiteral(">18:30:00<")));
        QVERIFY(html.contains(QStringLiteral("overflow: hidden;\"> ()</div>")));
        QVERIFY(html.contains(QStringLiteral(">Labour Report<")));
    }

    // A venue too tall for one page goes on in rows of its own on the next page; each carries its
    // event's serial and date, so the page it opens says whose venue it is.
    void labourVenueGoesOnUnderItsSerialAndDate() {
        QStringList words;
        for (int k = 0; words.join(u' ').size() < 2000; ++k)
            words << QStringLiteral("Banquet%1").arg(k);
        const QList<QJsonObject> rows{
            {{"evtdate", "2025-03-04 00:00:00"}, {"time", "2025-03-04 18:30:00"}, {"venue", "Hall"}},
            {{"evtdate", "2025-03-05 00:00:00"}, {"time", "2025-03-05 18:30:00"}, {"venue", words.join(u' ')}}};
        const QStringList p = pages(labourReportHtml(rows, options()));
        QVERIFY(p.size() >= 2);
        for (const QString &page : p.mid(1)) {
            QVERIFY2(page.contains(QStringLiteral(">2</div>")), qPrintable(page.left(2000)));
            QVERIFY(page.contains(QStringLiteral(">05-03-2025<")));
            QVERIFY(!page.contains(QStringLiteral(">04-03-2025<")));
        }
    }

    // An event whose venue is taller than a page: its venue goes on in rows of its own, each under
    // its event's date and serial, and no page's rows are taller than the page holds (a row alone
    // on its page would run its stripe over the frame's foot).
    void eventVenueTallerThanAPageGoesOn() {
        QStringList words;
        for (int k = 0; words.join(u' ').size() < 2000; ++k)
            words << QStringLiteral("Lawns%1").arg(k);
        const QList<QJsonObject> rows{
            {{"event_date", "2025-03-04"}, {"event_time", "18:30:00"}, {"venue", "Hall"}},
            {{"event_date", "2025-03-05"}, {"event_time", "18:30:00"}, {"venue", words.join(u' ')}}};
        const QStringList p = pages(eventReportHtml(rows, options()));
        QVERIFY(p.size() >= 2);
        static const QRegularExpression rowHeight(QStringLiteral("min-height: ?(\\d+)px; ?line-height"));
        for (qsizetype i = 0; i < p.size(); ++i) {
            int total = 0;
            for (auto it = rowHeight.globalMatch(p.at(i)); it.hasNext();)
                total += it.next().captured(1).toInt();
            QVERIFY2(total <= kRowsPerLandscapePage * kLandscapeRowPx, qPrintable(QString::number(total)));
            if (i > 0) {
                QVERIFY(p.at(i).contains(QStringLiteral(">2</div>")));
                QVERIFY(p.at(i).contains(QStringLiteral(">05-03-2025<")));
            }
        }
    }

    // Events cost ceil(dishes / 3) + 3 lines; a page holds 40 unless one event alone is more.
    void cookBudget_data() {
        QTest::addColumn<QList<int>>("dishes");
        QTest::addColumn<QList<int>>("eventsPerPage");
        QTest::newRow("13 without dishes, then a 14th") << QList<int>(14, 0) << QList<int>{13, 1};
        QTest::newRow("51 + 51 dishes fill 40 exactly") << QList<int>{51, 51, 0} << QList<int>{2, 1};
        // More dishes than a page holds (37 lines of three) run on to the next page under the
        // event's table again; the next event follows them there.
        QTest::newRow("115 dishes run on, also first") << QList<int>{115, 0} << QList<int>{1, 2};
        QTest::newRow("4 dishes cost 5 lines") << QList<int>(8, 4) << QList<int>{8};
    }
    void cookBudget() {
        QFETCH(QList<int>, dishes);
        QFETCH(QList<int>, eventsPerPage);
        QList<QJsonObject> list;
        for (int n : dishes) {
            QJsonArray items;
            for (int i = 0; i < n; ++i)
                items.append(QJsonObject{{"name_eng", QStringLiteral("Dish %1").arg(i + 1)}});
            QJsonObject e = eventRow(QStringLiteral("2025-03-01"));
            e.insert(QStringLiteral("menu_items"), items);
            list.append(e);
        }
        const QStringList p = pages(cookReportHtml(list, options()));
        QList<int> counts;
        for (const QString &page : p)
            counts.append(int(page.count(QStringLiteral("class=\"event-container\""))));
        QCOMPARE(counts, eventsPerPage);
        QCOMPARE(blockLines(4), 5);
        if (dishes.first() == 115) {
            QVERIFY(p.at(0).contains(QStringLiteral(">111 - Dish 111<")));
            QVERIFY(!p.at(0).contains(QStringLiteral(">112 - Dish 112<")));
            QVERIFY(p.at(1).contains(QStringLiteral(">112 - Dish 112<")));
        }
    }

    // Cook events: "dd/MM/yy", a missing time is empty (not the label), the fixed title.
    void cookCells() {
        QJsonObject e = eventRow(QStringLiteral("2025-03-09"));
        e.remove(QStringLiteral("event_time"));
        e.insert(QStringLiteral("menu_items"),
                 QJsonArray{QJsonObject{{"name_eng", "Paneer Tikka"}, {"name_oth", "પનીર ટિક્કા"}}});
        const QString english = cookReportHtml({e}, options());
        QVERIFY(english.contains(QStringLiteral(">09/03/25<")));
        QVERIFY(english.contains(QStringLiteral("<div class=\"event-cell\"></div>")));
        QCOMPARE(english.count(QStringLiteral(">Time<")), 1);  // the header cell only
        QVERIFY(english.contains(QStringLiteral(">1 - Paneer Tikka<")));
        QVERIFY(english.contains(QStringLiteral(">Cook Report<")));
        const QString third = cookReportHtml({e}, options(2, QStringLiteral("মারাঠি")));
        QVERIFY(third.contains(QStringLiteral("કૂક રિપોર્ટ")));
        QVERIFY(third.contains(QStringLiteral(">1 - પનીર ટિક્કા<")));
    }

    // A venue that wraps anyway wraps at its full size where the row's eight lines hold it there,
    // and the other events' venues keep theirs with it; a venue too long for the row even at its
    // smallest goes to a line of its own. The dishes of one event print at one size, short and
    // long alike, the largest at which each fits as it would alone.
    void cookVenueAndDishesAtTheirLargestOneSize() {
        const QString longVenue =
            QStringLiteral("Shree Shanti Party Plot and Banquet Hall, Near Sola Overbridge, S.G. Highway, Ahmedabad");
        QVERIFY(textfit::lines(longVenue, 110, 12) <= 10);  // 8 lines of 22 px hold 10 of 16 px
        QList<QJsonObject> list;
        for (int n = 0; n < 3; ++n) {
            QJsonObject e = eventRow(QStringLiteral("2025-03-01"), n);
            if (n == 1)
                e.insert(QStringLiteral("venue"), longVenue);
            QJsonArray items;
            for (const QString &dish : mixedDishes())
                items.append(QJsonObject{{"name_eng", dish}});
            e.insert(QStringLiteral("menu_items"), items);
            list.append(e);
        }
        const QString html = cookReportHtml(list, options());
        QCOMPARE(printedSize(html, longVenue, 12), 12.0);
        QCOMPARE(printedSize(html, QStringLiteral("Shanti Party Plot"), 12), 12.0);
        QVERIFY(!html.contains(QStringLiteral("class=\"event-cell venue-line\"")));
        QStringList entries;
        for (qsizetype i = 0; i < mixedDishes().size(); ++i)
            entries << QStringLiteral("%1 - %2").arg(i + 1).arg(mixedDishes().at(i));
        const QList<double> sizes = printedSizes(html, entries, 12);
        QCOMPARE(sizes.size(), 1);
        QVERIFY(sizes.first() >= 12 * textfit::kFitFloor);
        // The size of the longest entry that still fits its third of the line shrunk.
        const double box = 0.33 * (210.0 - 20.0) * 96.0 / 25.4 - 8;
        QCOMPARE(sizes.first(), textfit::fit(entries.at(3), box, 12, textfit::Weight::bold).sizePx);

        // A venue of the service's 2,000 characters: on its own line, the row's other cells at their size.
        QJsonObject huge = list.at(0);
        huge.insert(QStringLiteral("venue"), QString(longVenue + u' ').repeated(24).left(2000));
        const QString wide = cookReportHtml({huge, list.at(2)}, options());
        QVERIFY(wide.contains(QStringLiteral("class=\"event-cell venue-line\"")));
        QCOMPARE(printedSize(wide, QStringLiteral("Shanti Party Plot"), 12), 12.0);
    }

    // The recipe lines of one item print at one size; a long item name wraps at its full size
    // within the row's lines.
    void recipeLinesAtOneSize() {
        QJsonArray lines;
        QStringList entries;
        for (const QString &dish : mixedDishes()) {
            lines.append(QJsonObject{{"gitem_name_eng", dish}, {"qty", 2.5}, {"unit_eng", "kg"}});
            entries << QStringLiteral("%1 -  %2 (2.5 kg)").arg(lines.size()).arg(dish);
        }
        const QString name = QStringLiteral(
            "Slow-Cooked Hyderabadi Vegetable Dum Biryani with Saffron, Fried Onions, "
            "Mint Raita and Salan, served in a Sealed Handi");
        const QString html =
            itemsWithRecipeHtml({{{"name_eng", name}, {"cat_eng", "Rice"}, {"recipes", lines}}}, options());
        const QList<double> sizes = printedSizes(html, entries, 12);
        QCOMPARE(sizes.size(), 1);
        QVERIFY(sizes.first() < 12 && sizes.first() >= 12 * textfit::kFitFloor);
        QCOMPARE(printedSize(html, name, 12), 12.0);
    }

    // The recipe report's pages count the recipe lines two to a row, as they print; an item
    // with more lines than a page holds continues on the next page under its table again.
    void recipePlan_data() {
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QList<QList<RecipeBlock>>>("pages");
        QTest::newRow("five of nine lines fill a page")
            << QList<int>{9, 9, 9, 9, 9, 9}
            << QList<QList<RecipeBlock>>{{{0, 0, 9}, {1, 0, 9}, {2, 0, 9}, {3, 0, 9}, {4, 0, 9}}, {{5, 0, 9}}};
        QTest::newRow("no recipe lines cost three")
            << QList<int>{0, 74} << QList<QList<RecipeBlock>>{{{0, 0, 0}}, {{1, 0, 74}}};
        QTest::newRow("120 lines run on over two pages")
            << QList<int>{120, 1} << QList<QList<RecipeBlock>>{{{0, 0, 74}}, {{0, 74, 46}, {1, 0, 1}}};
    }
    void recipePlan() {
        QFETCH(QList<int>, counts);
        QFETCH(QList<QList<RecipeBlock>>, pages);
        QCOMPARE(recipePages(counts), pages);
        QCOMPARE(recipeBlockLines(9), 8);
        QCOMPARE(recipeBlockLines(74), 40);
    }

    void itemsWithRecipe() {
        const QJsonObject rice{{"gitem_name_eng", "Rice"}, {"qty", 2.5}, {"unit_eng", "kg"}};
        QList<QJsonObject> items;
        for (int i = 0; i < 7; ++i) {
            QJsonArray lines;
            for (int l = 0; l < 9; ++l)
                lines.append(rice);
            items.append({{"name_eng", QStringLiteral("Item %1").arg(i)}, {"cat_eng", "Rice"}, {"recipes", lines}});
        }
        items.append({{"name_eng", "Water"}, {"cat_eng", "Drinks"}});  // no recipe lines: 3 lines
        const QString html = itemsWithRecipeHtml(items, options());
        const QStringList p = pages(html);
        // Nine recipe lines print in five rows of two: eight lines an item, five items a page.
        QCOMPARE(p.size(), 2);
        QCOMPARE(p.at(0).count(QStringLiteral("class=\"event-container\"")), 5);
        QVERIFY(html.contains(QStringLiteral(">1 -  Rice (2.5 kg)<")));
        QVERIFY(html.contains(QStringLiteral(">Recipe Report<")));
        QVERIFY(p.at(1).contains(QStringLiteral(">Water<")));
        // Hindi without name_hin: an empty cell, no English.
        QVERIFY(!itemsWithRecipeHtml(items, options(1, QStringLiteral("हिंदी"))).contains(QStringLiteral(">Item 0<")));

        // A long name is wrapped on its planned lines (at the largest size that keeps them: here
        // its own), in a block that grows when the browser wraps it on more: its cell and what
        // follows move down instead of the last line running over the cell's border and the
        // first recipe line.
        const QString name =
            QStringLiteral("Slow-Cooked Hyderabadi Vegetable Dum Biryani with Saffron, Fried Onions and Mint Raita #4");
        const QString longHtml = itemsWithRecipeHtml({{{"name_eng", name}, {"cat_eng", "Rice"}}}, options());
        const QRegularExpressionMatch block =
            QRegularExpression(QStringLiteral("<div style=\"([^\"]*)\">") + QRegularExpression::escape(name))
                .match(longHtml);
        QVERIFY(block.hasMatch());
        QCOMPARE(pxOf(block.captured(1), QStringLiteral("font-size")), 12.0);
        const QStringList heights =
            block.captured(1).split(u';', Qt::SkipEmptyParts).filter(QRegularExpression(QStringLiteral("^ ?height:")));
        QVERIFY(!heights.isEmpty());
        QCOMPARE(heights.last().trimmed(), QStringLiteral("height: auto"));
    }

    void itemsWithoutRecipe() {
        QList<QJsonObject> items;
        for (int i = 0; i < 71; ++i)
            items.append({{"name_eng", QStringLiteral("Item %1").arg(i + 1)}, {"cat_eng", "Sweets"}});
        ReportOptions o = options();
        o.pagePicture = QStringLiteral("file:///tmp/middle.png");
        const QStringList p = pages(itemsWithoutRecipeHtml(items, o));
        QCOMPARE(p.size(), 3);
        QCOMPARE(rowColours(p.at(0)).size(), 35);
        QCOMPARE(rowColours(p.at(2)).size(), 1);
        QVERIFY(p.at(1).contains(QStringLiteral(">36</div>")));
        QVERIFY(p.at(2).contains(QStringLiteral(">Item 71<")));
        // No dates: grey throughout, on every page; dated rows flip.
        QVERIFY(!p.at(1).contains(white));
        QList<QJsonObject> dated;
        for (const char *d : {"2025-05-01", "2025-05-01", "2025-05-02", "2025-05-03"})
            dated.append({{"name_eng", "x"}, {"event_date", QString::fromLatin1(d)}});
        QCOMPARE(rowColours(pages(itemsWithoutRecipeHtml(dated, o)).first()), (QStringList{grey, grey, white, grey}));
    }

    // Every family a report names, its rows' Arial included, goes on with the faces the page
    // plan is measured on before the generic family: Gujarati and Devanagari letters, which
    // Arial lacks, never fall to a face the browser picks (a serif one beside sans headings).
    void everyFamilyEndsInTheMeasuredFaces_data() {
        QTest::addColumn<int>("report");
        const char *const names[] = {"event", "menu confirmation", "labour", "cook", "with recipe", "without recipe"};
        for (int r = 0; r < 6; ++r)
            QTest::newRow(names[r]) << r;
    }
    void everyFamilyEndsInTheMeasuredFaces() {
        QFETCH(int, report);
        QJsonObject row = eventRow(QStringLiteral("2025-03-01"));
        row.insert(QStringLiteral("evtdate"), QStringLiteral("2025-03-01"));
        row.insert(QStringLiteral("menu_items"), QJsonArray{QJsonObject{{"name_oth", "પનીર ટિક્કા"}}});
        row.insert(QStringLiteral("name_oth"), QStringLiteral("પનીર ટિક્કા"));
        row.insert(QStringLiteral("recipes"), QJsonArray{QJsonObject{{"gitem_name_oth", "ચોખા"}, {"qty", 2}}});
        const ReportOptions o = options(2, QStringLiteral("ગુજરાતી"));
        const QList<QJsonObject> rows{row};
        const QString html = report == 0   ? eventReportHtml(rows, o)
                             : report == 1 ? eventReportHtml(rows, o, QStringLiteral("menuReport"))
                             : report == 2 ? labourReportHtml(rows, o)
                             : report == 3 ? cookReportHtml(rows, o)
                             : report == 4 ? itemsWithRecipeHtml(rows, o)
                                           : itemsWithoutRecipeHtml(rows, o);
        static const QRegularExpression family(QStringLiteral("font-family: ?([^;\"}]+)"));
        int families = 0;
        for (auto it = family.globalMatch(html); it.hasNext(); ++families) {
            const QString value = it.next().captured(1).trimmed();
            const QStringList names = value.split(u',');
            for (const char *face : {"'Noto Sans'", "'Noto Sans Gujarati'", "'Noto Sans Devanagari'"})
                QVERIFY2(names.indexOf(QLatin1String(face)) >= 0 || names.indexOf(u' ' + QLatin1String(face)) >= 0,
                         qPrintable(value));
            QVERIFY2(value.endsWith(QLatin1String("sans-serif")), qPrintable(value));
        }
        QVERIFY(families > 0);
        // The rows keep their Arial first where they name it.
        if (report != 3 && report != 4)
            QVERIFY(html.contains(QStringLiteral("'Arial',")));
    }

    // Every row of the landscape reports and of the items-without-recipe report gives its
    // cells a line of at least 1.3 times their text's size: a cell cuts what runs past its box,
    // and a line as low as the page's 11 px takes the feet of g, p, y and of the vowel signs
    // below the letters ("Weddinq").
    void rowsGiveTheirLettersRoom_data() {
        QTest::addColumn<QString>("html");
        QList<QJsonObject> rows;
        QList<QJsonObject> labour;
        QList<QJsonObject> items;
        for (int i = 0; i < 30; ++i) {
            rows.append(longEventRow(i));
            labour.append({{"evtdate", "2025-03-04"}, {"time", "2025-03-04 18:30:00"}, {"venue", "Shanti Party Plot"}});
            items.append({{"name_eng", "Paneer Tikka"}, {"cat_eng", "Soups and Starters"}, {"name_oth", "સૂપ"}});
        }
        QTest::newRow("event report, English") << eventReportHtml(rows, options());
        QTest::newRow("menu report, Gujarati")
            << eventReportHtml(rows, options(2, QStringLiteral("ગુજરાતી")), QStringLiteral("menuReport"));
        QTest::newRow("labour report, Hindi") << labourReportHtml(labour, options(1, QStringLiteral("हिंदी")));
        QTest::newRow("without-recipe report, Gujarati")
            << itemsWithoutRecipeHtml(items, options(2, QStringLiteral("ગુજરાતી")));
    }
    void rowsGiveTheirLettersRoom() {
        QFETCH(QString, html);
        // The line a row inherits from the page when it sets none ("normal" when the page sets
        // none either, which is room enough).
        static const QRegularExpression page(QStringLiteral("html, body \\{[^}]*line-height: ?(\\d+)px"));
        const QRegularExpressionMatch pageLine = page.match(html);
        const double inherited = pageLine.hasMatch() ? pageLine.captured(1).toDouble() : -1;
        static const QRegularExpression row(
            QStringLiteral("<div (?:class=\"[^\"]*\" )?style=\"([^\"]*display: ?flex[^\"]*)\">"));
        int rows = 0;
        for (auto it = row.globalMatch(html); it.hasNext();) {
            const QString style = it.next().captured(1);
            const double size = pxOf(style, QStringLiteral("font-size"));
            if (size < 0)
                continue;
            ++rows;
            double line = pxOf(style, QStringLiteral("line-height"));
            if (line < 0)
                line = inherited;
            if (line < 0)
                continue;
            QVERIFY2(line >= 1.3 * size,
                     qPrintable(QStringLiteral("a line of %1 px for %2 px text: %3").arg(line).arg(size).arg(style)));
            QVERIFY2(line <= pxOf(style, QStringLiteral("min-height")), qPrintable(style));
        }
        QVERIFY(rows >= 30);
    }

    // A cover's title keeps inside the picture's frame: at its size when it fits the width
    // inside the frame (20 mm from each side), else shrunk and then wrapped, its block holding
    // every line it takes.
    void coverTitlesFitInsideTheFrame_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("title");
        QTest::addColumn<double>("pageMm");
        QTest::addColumn<double>("basePx");
        QTest::addColumn<bool>("bold");
        const QList<QJsonObject> none;
        const ReportOptions gujarati = options(2, QStringLiteral("ગુજરાતી"));
        const ReportOptions hindi = options(1, QStringLiteral("हिंदी"));
        QTest::newRow("event report, English")
            << eventReportHtml(none, options()) << QStringLiteral("Event Report") << 297.0 << 80.0 << true;
        QTest::newRow("labour report, Gujarati")
            << labourReportHtml(none, gujarati) << QStringLiteral("લેબર રિપોર્ટ") << 297.0 << 80.0 << true;
        QTest::newRow("cook report, Hindi")
            << cookReportHtml(none, hindi) << QStringLiteral("कुक रिपोर्ट") << 210.0 << 60.0 << true;
        QTest::newRow("recipe report, Gujarati")
            << itemsWithRecipeHtml(none, gujarati) << QStringLiteral("રેસીપી રિપોર્ટ") << 210.0 << 60.0 << true;
        QTest::newRow("without-recipe report, Gujarati")
            << itemsWithoutRecipeHtml(none, gujarati) << QStringLiteral("રેસીપી ઉમેરી ન હોય તેવી આઇટમ્સનો રિપોર્ટ") << 210.0
            << 50.0 << false;
        QTest::newRow("without-recipe report, Hindi")
            << itemsWithoutRecipeHtml(none, hindi) << QStringLiteral("रेसिपी न जोड़े गए आइटम की रिपोर्ट") << 210.0 << 50.0
            << false;
    }
    void coverTitlesFitInsideTheFrame() {
        QFETCH(QString, html);
        QFETCH(QString, title);
        QFETCH(double, pageMm);
        QFETCH(double, basePx);
        QFETCH(bool, bold);
        static const QRegularExpression cover(
            QStringLiteral("<div class=\"cover-title\"(?: style=\"([^\"]*)\")?>([^<]*)</div>"));
        const QRegularExpressionMatch m = cover.match(html);
        QVERIFY(m.hasMatch());
        QCOMPARE(m.captured(2), title);
        const QString style = m.captured(1);
        const double size = pxOf(style, QStringLiteral("font-size"));
        const double box = pxOf(style, QStringLiteral("max-width"));
        const double line = pxOf(style, QStringLiteral("line-height"));
        QVERIFY2(size > 0 && box > 0 && line > 0, qPrintable(style));
        QVERIFY2(box <= (pageMm - 2 * 15) * 96 / 25.4, qPrintable(style));
        const textfit::Weight weight = bold ? textfit::Weight::bold : textfit::Weight::regular;
        QVERIFY(size <= basePx && size >= basePx * textfit::kFitFloor);
        // A title that fits at its size is not shrunk; the block holds the lines it takes.
        if (textfit::lines(title, box, basePx, weight) == 1)
            QCOMPARE(size, basePx);
        QVERIFY2(pxOf(style, QStringLiteral("min-height")) >= textfit::lines(title, box, size, weight) * line,
                 qPrintable(style));
    }

    // The default end of the range: the same day of the next month at 00:00, the overflow of a
    // short month carried forward; always after the start.
    void defaultRange_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDate>("to");
        QTest::newRow("mid month") << QDateTime(QDate(2025, 6, 14), QTime(9, 41)) << QDate(2025, 7, 14);
        QTest::newRow("31 January") << QDateTime(QDate(2025, 1, 31), QTime(23, 59)) << QDate(2025, 3, 3);
        QTest::newRow("31 January, leap year") << QDateTime(QDate(2024, 1, 31), QTime(8, 0)) << QDate(2024, 3, 2);
        QTest::newRow("29 February") << QDateTime(QDate(2024, 2, 29), QTime(12, 0)) << QDate(2024, 3, 29);
        QTest::newRow("31 March") << QDateTime(QDate(2025, 3, 31), QTime(12, 0)) << QDate(2025, 5, 1);
        QTest::newRow("1 December") << QDateTime(QDate(2025, 12, 1), QTime(0, 0)) << QDate(2026, 1, 1);
        QTest::newRow("31 December") << QDateTime(QDate(2025, 12, 31), QTime(18, 0)) << QDate(2026, 1, 31);
    }
    void defaultRange() {
        QFETCH(QDateTime, now);
        QFETCH(QDate, to);
        const QDateTime end = reportframe::defaultToDate(now);
        QCOMPARE(end, QDateTime(to, QTime(0, 0)));
        QVERIFY(end > now);
        QCOMPARE(reportframe::requestDate(end),
                 to.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"));
    }

    // "Confirm" keeps the confirmed menus (1, which the event card shows as "Menu : Yes").
    void menuConfirmationFilter_data() {
        QTest::addColumn<QJsonValue>("flag");
        QTest::addColumn<QList<bool>>("kept");  // by type: All, Confirm, Not Confrim
        QTest::newRow("confirmed") << QJsonValue(1) << QList<bool>{true, true, false};
        QTest::newRow("not confirmed") << QJsonValue(0) << QList<bool>{true, false, true};
        QTest::newRow("text 1") << QJsonValue(QStringLiteral("1")) << QList<bool>{true, false, false};
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << QList<bool>{true, false, false};
    }
    void menuConfirmationFilter() {
        QFETCH(QJsonValue, flag);
        QFETCH(QList<bool>, kept);
        QJsonObject row;
        if (!flag.isUndefined())
            row.insert(QStringLiteral("menu_confirm"), flag);
        for (int type = 0; type < 3; ++type)
            QCOMPARE(ConfirmNotmenucontroller::keepsRow(row, type), kept.at(type));
    }
};

ZESTIVA_TEST_MAIN(ReportDocumentsTest)
#include "tst_report_documents.moc"
