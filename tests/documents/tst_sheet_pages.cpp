// The grocery sheet and the items-with-recipe report as the customer receives them, printed by
// the real browser: every planned page fits its A4 sheet (the file has exactly the planned pages,
// each word inside its page, none empty), and on the grocery sheet a category's header lines
// never end a page.

#include "documents/grocery_sheet.h"
#include "support/shots.h"
#include "documents/manager_sheet.h"
#include "documents/text_fit.h"
#include "documents/page_setup.h"
#include "documents/report_documents.h"
#include "documents/document_ink.h"
#include "documents/document_pages_fixture.h"
#include "pdf/pdf_tools.h"
#include "picture_painter.h"
#include "services/html_to_pdf.h"
#include "support/pdf_page_check.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>
#include <QTest>

using namespace zestiva;
using pdftest::PdfPath;
using namespace zestiva::reports;

namespace {

// The items of `categories` categories of `perCategory` items each; long names run over two or
// three lines of their cell. Names in English and Gujarati.
QJsonArray groceryItems(int categories, int perCategory, bool longNames) {
    static const QStringList english{"Basmati Rice", "Toor Dal", "Groundnut Oil", "Jaggery", "Cumin Seeds"};
    static const QStringList gujarati{"બાસમતી ચોખા", "તુવેર દાળ", "મગફળીનું તેલ", "ગોળ", "જીરું"};
    QJsonArray out;
    for (int c = 0; c < categories; ++c)
        for (int i = 0; i < perCategory; ++i) {
            QString eng = english[(c + i) % english.size()] + QStringLiteral(" %1-%2").arg(c + 1).arg(i + 1);
            QString guj = gujarati[(c + i) % gujarati.size()] + QStringLiteral(" %1-%2").arg(c + 1).arg(i + 1);
            if (longNames) {
                eng += QStringLiteral(" premium grade, cleaned and sorted, in sealed bags of five kilograms");
                guj += QStringLiteral(" પ્રીમિયમ ગ્રેડ, સાફ કરેલા અને છાંટેલા, પાંચ કિલોની બંધ થેલીઓમાં");
            }
            out.append(QJsonObject{{"name_eng", eng},
                                   {"name_oth", guj},
                                   {"unit_eng", "Kg"},
                                   {"unit_oth", "કિલો"},
                                   {"cat_eng", QStringLiteral("Category %1").arg(c + 1)},
                                   {"cat_oth", QStringLiteral("વિભાગ %1").arg(c + 1)},
                                   {"gqty", 12.5 + i}});
        }
    return out;
}

// The words of the lowest line of a page, sorted (the reading order of a row is not fixed),
// joined by blanks.
QString lastLine(const pdftest::PdfPage &page) {
    double bottom = -1;
    for (const pdftest::PdfWord &w : page.words)
        bottom = std::max(bottom, w.box.top());
    QStringList words;
    for (const pdftest::PdfWord &w : page.words)
        if (qAbs(w.box.top() - bottom) < 2)
            words << w.text;
    words.sort();
    return words.join(QLatin1Char(' '));
}

// The first word of `page` reading `text`, leftmost first; null when there is none.
const pdftest::PdfWord *leftmostWord(const pdftest::PdfPage &page, const QString &text) {
    const pdftest::PdfWord *found = nullptr;
    for (const pdftest::PdfWord &w : page.words)
        if (w.text == text && (!found || w.box.left() < found->box.left()))
            found = &w;
    return found;
}

// What is wrong with the rules of a table on `image` (at `dpi`): the vertical rules that cross
// the row of `first` (a word of its first row) run down to the foot of the row of `last`
// without a gap, and there are at least `rules` of them.
QStringList ruleGaps(const QImage &image, double dpi, const pdftest::PdfWord &first, const pdftest::PdfWord &last,
                     int rules) {
    const QRect top = docink::pixels(first.box, dpi);
    const QRect foot = docink::pixels(last.box, dpi);
    // Inside the sheet's side padding, off the page picture's frame.
    const QList<int> xs =
        docink::rulesAcross(image, docink::mmPixels(15.5, dpi), docink::mmPixels(194.5, dpi), top.top(), top.bottom());
    QStringList problems;
    if (xs.size() < rules)
        problems
            << QStringLiteral("%1 rules across the row of \"%2\", not %3").arg(xs.size()).arg(first.text).arg(rules);
    for (int x : xs)
        if (!docink::inkedDown(image, x, top.top(), foot.bottom()))
            problems << QStringLiteral("the rule at %1 px stops between the rows of \"%2\" and \"%3\"")
                            .arg(x)
                            .arg(first.text, last.text);
    return problems;
}

// ---- the big event in the reports and the grocery sheet -----------------------------------------

using Names = pagefixture::big::Names;

// A text in the language of index `language` (0 English, 1 Hindi, 2 Gujarati), as the reports
// pick it: no other language in its place.
QString picked(const Names &names, int language) {
    return language == 0 ? names.eng : language == 1 ? names.hin : names.oth;
}

QString languageName(int language) {
    return language == 0   ? QStringLiteral("English")
           : language == 1 ? QStringLiteral("हिंदी")
                           : QStringLiteral("ગુજરાતી");
}

void insertNames(QJsonObject &o, const QString &key, const Names &names) {
    o.insert(key + QStringLiteral("_eng"), names.eng);
    if (!names.hin.isEmpty())
        o.insert(key + QStringLiteral("_hin"), names.hin);
    o.insert(key + QStringLiteral("_oth"), names.oth);
}

const Names kCustomer{QStringLiteral("Kiran Mehta"), QStringLiteral("किरण मेहता"), QStringLiteral("કિરણ મહેતા")};

// The customer's events as the event and menu reports receive them: one a day, its name one of
// the event's long category headings, at the long address.
QList<QJsonObject> bigEventRows(int count) {
    QList<QJsonObject> rows;
    for (int i = 0; i < count; ++i) {
        QJsonObject row{{"event_date", QDate(2026, 12, 1).addDays(i / 3).toString(Qt::ISODate)},
                        {"event_time", "20:00:00"},
                        {"contact", "9876543210"},
                        {"venue", pagefixture::big::address()},
                        {"booked_dish", 350},
                        {"final_dish", 340},
                        {"menu_confirm", 1}};
        insertNames(row, QStringLiteral("event_name"), pagefixture::big::categories().at(i % 10));
        insertNames(row, QStringLiteral("customer_name"), kCustomer);
        rows << row;
    }
    return rows;
}

QList<QJsonObject> bigLabourRows(int count) {
    QList<QJsonObject> rows;
    for (int i = 0; i < count; ++i) {
        QJsonObject row{{"evtdate", QDate(2026, 12, 1).addDays(i / 3).toString(Qt::ISODate)},
                        {"time", "2026-12-01 20:00:00"},
                        {"venue", pagefixture::big::address()}};
        for (const char *kind : {"Waiter", "Wiping", "Mt", "Ghati", "ProBoys", "ProGirls", "ProCouple", "LocalStaff",
                                 "Kitchen", "Loading"}) {
            row.insert(QString::fromLatin1(kind) + QStringLiteral("_Qty"), 120);
            row.insert(QString::fromLatin1(kind) + QStringLiteral("_PQty"), 118);
        }
        rows << row;
    }
    return rows;
}

// The cook's events: the big event's 120 dishes, then two small events.
QList<QJsonObject> bigCookEvents() {
    QList<QJsonObject> events = bigEventRows(3);
    for (int e = 0; e < events.size(); ++e) {
        QJsonArray dishes;
        for (int n = 1; n <= (e == 0 ? 120 : 14); ++n) {
            QJsonObject dish;
            insertNames(dish, QStringLiteral("name"), pagefixture::big::dish(n));
            dishes.append(dish);
        }
        events[e].insert(QStringLiteral("menu_items"), dishes);
    }
    return events;
}

// The items with a recipe: the big event's twelve dishes with long names, each with recipe lines
// of its ingredients (long and short), one of them with 120 lines.
QList<QJsonObject> bigRecipeItems() {
    QList<QJsonObject> items;
    for (int d = 0; d < 12; ++d) {
        QJsonObject item;
        insertNames(item, QStringLiteral("name"), pagefixture::big::longDishes().at(d));
        insertNames(item, QStringLiteral("cat"), pagefixture::big::categories().at(d % 10));
        QJsonArray lines;
        for (int n = 1; n <= (d == 1 ? 120 : 9); ++n) {
            const Names grocery = n % 4 == 0 ? pagefixture::big::dish(n) : pagefixture::big::ingredients(n);
            QJsonObject line{{"qty", 2.5}, {"unit_eng", "kg"}, {"unit_hin", "किलो"}, {"unit_oth", "કિલો"}};
            insertNames(line, QStringLiteral("gitem_name"), grocery);
            lines.append(line);
        }
        item.insert(QStringLiteral("recipes"), lines);
        items << item;
    }
    return items;
}

// A grocery list of the event: its ingredient lines and dish names as items, under its
// categories.
QJsonArray bigGroceryItems() {
    QJsonArray items;
    for (int n = 1; n <= 120; ++n) {
        const Names name = n % 2 ? pagefixture::big::ingredients(n) : pagefixture::big::dish(n);
        if (name.eng.isEmpty())
            continue;
        QJsonObject item{{"gqty", 12.5}, {"unit_eng", "Kg"}, {"unit_hin", "किलो"}, {"unit_oth", "કિલો"}};
        insertNames(item, QStringLiteral("name"), name);
        insertNames(item, QStringLiteral("cat"), pagefixture::big::categories().at((n - 1) / 12));
        items.append(item);
    }
    return items;
}

// The texts a report or sheet prints whole in `language`.
QStringList pickedNames(const QList<Names> &names, int language) {
    QStringList out;
    for (const Names &n : names)
        if (const QString text = picked(n, language); !text.trimmed().isEmpty())
            out << text;
    return out;
}

enum class BigDocument {
    eventReport,
    menuReport,
    labourReport,
    cookReport,
    recipeReport,
    withoutRecipeReport,
    desktopSheet,
    compactSheet,
    emptySheet,
};

// The manager sheet's answer for the big event and a small one: every dish with its cook, the
// customer's long address in the event header and on the cover, labour rows with a long agency
// name and venue.
QJsonObject managerAnswer() {
    using namespace pagefixture::big;
    QJsonArray dishes;
    for (int n = 1; n <= kCategories * kDishesPerCategory; ++n) {
        QJsonObject d = texts("item_eng", "item_hin", "item_oth", dish(n));
        d.insert("cook_eng", "Ramesh Kumar");
        d.insert("cook_hin", "रमेश कुमार");
        d.insert("cook_oth", "રમેશ કુમાર");
        dishes.append(d);
    }
    QJsonArray labour;
    for (int i = 0; i < 30; ++i)
        labour.append(QJsonObject{{"labourtype", i % 2 ? "Waiter" : "Counter Helper"},
                                  {"qty", 4},
                                  {"pqty", 3},
                                  {"time", "2026-12-11 18:00:00"},
                                  {"lab_eng", "Shree Ganesh Caterers Manpower Agency"},
                                  {"lab_oth", "શ્રી ગણેશ કેટરર્સ મેનપાવર એજન્સી"}});
    const QJsonObject wedding{{"event_date", "2026-12-11"},
                              {"event_name_eng", "Wedding Reception"},
                              {"event_name_hin", "विवाह समारोह"},
                              {"event_name_oth", "લગ્ન સમારંભ"},
                              {"event_time", "20:00:00"},
                              {"booked_dish", 350},
                              {"address", address()},
                              {"menu_list", dishes},
                              {"cook_note", "Less oil"},
                              {"venue", "Shanti Banquet Hall, Navrangpura"},
                              {"labour_list", labour},
                              {"labour_note", "Uniforms at 5 pm"}};
    const QJsonObject haldi{{"event_date", "2026-12-09"},
                            {"event_name_eng", "Haldi"},
                            {"event_time", "10:00:00"},
                            {"address", "Town Hall"},
                            {"menu_list", QJsonArray{dishes.at(1), dishes.at(2), dishes.at(3)}}};
    return {{"customer", customerRecord()},
            {"menu_event", QJsonArray{wedding, haldi}},
            {"labour_event", QJsonArray{wedding, haldi}}};
}

}  // namespace

Q_DECLARE_METATYPE(BigDocument)

class SheetPagesTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_tmp;
    QString m_picture;
    QString m_cover;

    pagefixture::Pictures m_templates;

    QString print(PdfPath path, const QString &html, const QString &name) {
        return print(path, html, PageSetup::a4(), name, 3);
    }
    QString print(PdfPath path, const QString &html, const PageSetup &page, const QString &name, int keep) {
        QString error;
        const QString pdf = pdftest::printThrough(path, html, page, m_tmp.path(), name, &error);
        pdftest::keepPages(pdf, name, keep);
        if (pdf.isEmpty() && !test::shots::folder().isEmpty())
            qWarning() << "conversion failed:" << error;
        return pdf;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_tmp.isValid());
        m_picture = m_tmp.filePath(QStringLiteral("page.png"));
        QVERIFY(pdftest::writePicture(m_picture, QColor(0xFB, 0xF5, 0xE6)));
        // The cover is a picture of its own, grained so that it prints as a picture (a page
        // showing only it is not empty).
        m_cover = m_tmp.filePath(QStringLiteral("cover.png"));
        QVERIFY(pagefixture::writeGrainedPicture(m_cover, QColor(40, 90, 160)));
        m_templates = pagefixture::templatePictures(m_tmp.path(), false, {});
        QVERIFY(!m_templates.background.isEmpty());
        HtmlToPdf::channel();
    }

    // The manager sheet of the big event on the business's pictures: every row and table inside
    // the page picture's frame and above its foot, no two texts on each other, every dish whole
    // (a long one shrinks, then wraps, and the page count counts its lines), the cover's name
    // and address on a plate they read on, each page's picture at its top.
    void managerSheetStaysInsideItsFrame_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("compact");
        QTest::newRow("English, desktop") << 0 << false;
        QTest::newRow("Hindi, desktop") << 1 << false;
        QTest::newRow("Gujarati, compact") << 2 << true;
    }
    void managerSheetStaysInsideItsFrame() {
        QFETCH(int, language);
        QFETCH(bool, compact);
        manager::SheetOptions o;
        o.language = language;
        o.compact = compact;
        o.fontFamily = pagefixture::fontFamily();
        o.nameColour = "#7B1E1E";
        o.itemColour = "#123456";
        o.pagePicture = pagefixture::Pictures::url(m_templates.background);
        o.coverPicture = pagefixture::Pictures::url(m_templates.cover);
        const QString html = manager::composeManagerSheet(managerAnswer(), o);
        const QString name = QStringLiteral("manager-%1").arg(QTest::currentDataTag()).replace(u' ', u'-');
        const QString pdf = print(compact ? PdfPath::compact : PdfPath::desktop, html, name);
        QVERIFY(!pdf.isEmpty());
        const menu::MenuLanguage lang{QString::number(language), {}};
        pdftest::PageCheck check;
        check.plannedPages = 1 + int(html.count(QStringLiteral("<div class=\"page\">")));
        check.frame = pdftest::menuPageFrame();
        // The dishes (no category heads on this sheet), the customer and the address.
        check.names = pagefixture::big::menuNames(lang, false).mid(pagefixture::big::kCategories);
        check.names << pagefixture::big::address() << pagefixture::big::picked(lang, pagefixture::big::customerName());
        check.background = {QImage(m_templates.background), 2, -1, true};
        const QStringList problems = pdftest::pageProblems(pdf, check);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));

        const QList<pdftest::PdfPage> pages = pdftest::readPdfPages(pdf);
        constexpr double dpi = 150;
        // The labour table's rules run from its first row's top to its last row's foot on the
        // page (its cells fill their rows): seven columns, eight rules.
        qsizetype labourPage = 0;
        while (labourPage < pages.size() && !leftmostWord(pages[labourPage], QStringLiteral("Waiter")))
            ++labourPage;
        QVERIFY(labourPage < pages.size());
        const pdftest::PdfWord *firstRow = leftmostWord(pages[labourPage], QStringLiteral("1"));
        const pdftest::PdfWord *lastRow = leftmostWord(pages[labourPage], QStringLiteral("24"));
        QVERIFY(firstRow && lastRow);
        const QStringList labourGaps =
            ruleGaps(pdftest::pdfPageImage(pdf, int(labourPage) + 1, int(dpi)), dpi, *firstRow, *lastRow, 8);
        QVERIFY2(labourGaps.isEmpty(), qPrintable(labourGaps.join(u'\n')));

        // The narrow columns' headings of both tables keep each word whole on its line
        // ("क्रमांक", never "क्रमां" over "क") and no smaller than the readable floor of the
        // heading beside them, which prints at its full size.
        const QStringList narrow[] = {{QStringLiteral("SR"), QStringLiteral("QTY"), QStringLiteral("PQTY")},
                                      {QStringLiteral("क्रमांक"), QStringLiteral("क्वान्टटी"), QStringLiteral("प्रेसन्ट")},
                                      {QStringLiteral("ક્રમાંક"), QStringLiteral("જથ્થો"), QStringLiteral("હાજર")}};
        const QString labourLabel[] = {QStringLiteral("LABOUR"), QStringLiteral("लेबर"), QStringLiteral("લેબર")};
        const QString eventLabel[] = {QStringLiteral("EVENT"), QStringLiteral("इवेंट"), QStringLiteral("ઇવેન્ટ")};
        const auto headings = [&narrow, language](const pdftest::PdfPage &page, const QString &reference) {
            const pdftest::PdfWord *full = leftmostWord(page, reference);
            if (!full)
                return QStringList{reference + QStringLiteral(" not found: ") + page.text()};
            QStringList problems;
            for (const QString &word : narrow[language]) {
                const pdftest::PdfWord *w = nullptr;
                for (const pdftest::PdfWord &candidate : page.words)
                    if (candidate.text == word && qAbs(candidate.box.center().y() - full->box.center().y()) < 20)
                        w = &candidate;
                if (!w)
                    problems << word + QStringLiteral(" not whole in its heading row: ") + page.text().left(300);
                else if (w->box.height() < textfit::kFitFloor * full->box.height() - 0.3)
                    problems << QStringLiteral("%1 printed %2 high beside %3 of %4")
                                    .arg(word)
                                    .arg(w->box.height())
                                    .arg(reference)
                                    .arg(full->box.height());
            }
            return problems;
        };
        const QStringList labourHeadings = headings(pages[labourPage], labourLabel[language]);
        QVERIFY2(labourHeadings.isEmpty(), qPrintable(labourHeadings.join(u'\n')));
        const QStringList signOffHeadings = headings(pages.last(), eventLabel[language]);
        QVERIFY2(signOffHeadings.isEmpty(), qPrintable(signOffHeadings.join(u'\n')));

        // The sign-off table, on the last page: dates and times whole on their line ("18-12-"
        // over "2026" reads wrong), and each row's cells as wide as the header above them.
        const pdftest::PdfPage &signOff = pages.last();
        for (const QString &date : {QStringLiteral("11-12-2026"), QStringLiteral("09-12-2026")})
            QVERIFY2(leftmostWord(signOff, date), qPrintable(date + QStringLiteral(" not whole: ") + signOff.text()));
        for (const auto &[time, half] : {std::pair{QStringLiteral("08:00"), QStringLiteral("PM")},
                                         std::pair{QStringLiteral("10:00"), QStringLiteral("AM")}}) {
            const pdftest::PdfWord *hour = leftmostWord(signOff, time);
            QVERIFY2(hour, qPrintable(time + QStringLiteral(" not whole: ") + signOff.text()));
            bool sameLine = false;
            for (const pdftest::PdfWord &w : signOff.words)
                sameLine = sameLine || (w.text == half && qAbs(w.box.top() - hour->box.top()) < 2 &&
                                        w.box.left() > hour->box.left());
            QVERIFY2(sameLine, qPrintable(time + QStringLiteral(" and ") + half + QStringLiteral(" on two lines")));
        }
        // The foot rule of the first row's cells runs from the table's left rule to its right
        // one (the container's padding aside).
        const QImage signOffImage = pdftest::pdfPageImage(pdf, int(pages.size()), int(dpi));
        const QRect date = docink::pixels(leftmostWord(signOff, QStringLiteral("11-12-2026"))->box, dpi);
        const QList<int> xs = docink::rulesAcross(signOffImage, docink::mmPixels(15.5, dpi),
                                                  docink::mmPixels(194.5, dpi), date.top(), date.bottom());
        QVERIFY(xs.size() >= 2);
        int bestInked = 0;
        for (int y = date.bottom(); y < date.bottom() + int(dpi / 72 * 16) && y < signOffImage.height(); ++y) {
            int inked = 0;
            for (int x = xs.first(); x <= xs.last(); ++x)
                inked += docink::isInk(signOffImage.pixel(x, y));
            bestInked = qMax(bestInked, inked);
        }
        const double share = double(bestInked) / (xs.last() - xs.first() + 1);
        QVERIFY2(share > 0.985, qPrintable(QStringLiteral("the row's foot rule covers %1 of the table").arg(share)));
    }

    void grocerySheetFitsItsPlan_data() {
        QTest::addColumn<bool>("compact");
        QTest::addColumn<int>("language");
        QTest::addColumn<QJsonArray>("items");
        QTest::newRow("desktop, 12 categories of 7") << false << 0 << groceryItems(12, 7, false);
        QTest::newRow("desktop, 12 categories of 7, Gujarati") << false << 2 << groceryItems(12, 7, false);
        QTest::newRow("desktop, 200 long names") << false << 0 << groceryItems(4, 50, true);
        QTest::newRow("desktop, 200 long names, Gujarati") << false << 2 << groceryItems(4, 50, true);
        QTest::newRow("desktop, 40 categories of 1") << false << 0 << groceryItems(40, 1, false);
        // 25 rows of one category, then a second category: its header lines may not end page one.
        QJsonArray headerAtFoot = groceryItems(1, 50, false);
        const QJsonArray two = groceryItems(2, 2, false);
        for (qsizetype i = 2; i < two.size(); ++i)
            headerAtFoot.append(two.at(i));
        QTest::newRow("compact, a header at the foot") << true << 0 << headerAtFoot;
        QTest::newRow("compact, 12 categories of 7, Gujarati") << true << 2 << groceryItems(12, 7, true);
    }
    void grocerySheetFitsItsPlan() {
        QFETCH(bool, compact);
        QFETCH(int, language);
        QFETCH(QJsonArray, items);
        GrocerySheetOptions options;
        options.compact = compact;
        options.language = language;
        options.backgroundUrl = QUrl::fromLocalFile(m_picture).toString();
        options.coverUrl = QUrl::fromLocalFile(m_cover).toString();
        const int planned =
            1 +
            int(planGrocerySheet(items, language, compact ? kCompactSheetLines : kDesktopSheetLines, compact).size());
        const QString name = QStringLiteral("grocery-%1").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), u'-');
        const QString pdf =
            print(compact ? PdfPath::compact : PdfPath::desktop, grocerySheetHtml(items, options), name);
        QVERIFY(!pdf.isEmpty());
        const QList<pdftest::PdfPage> pages = pdftest::readPdfPages(pdf);
        // The words keep inside the frame of the business's page pictures, off its corner
        // ornaments, and none on another.
        pdftest::PageCheck check;
        check.plannedPages = planned;
        check.frame = pdftest::menuPageFrame();
        const QStringList problems = pdftest::pageProblems(pdf, check);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        for (qsizetype p = 1; p < pages.size(); ++p) {
            const QString last = lastLine(pages[p]);
            QVERIFY2(last != QStringLiteral("In In Item Item Out Out Unit Unit"),
                     qPrintable(QStringLiteral("page %1 ends with a header: %2").arg(p + 1).arg(last)));
        }
    }

    // The cook report's event row: a venue that fits its cell, one shrunk to fit it and one
    // wrapped on two lines each stand at the height of the row's other texts (not at the cell's
    // top), no smaller than the readable floor, and clear of the cell's rules.
    void cookVenueStandsInItsRow_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("venues");  // fits, shrunk to one line, wrapped
        QTest::newRow("English") << 0
                                 << QStringList{"Town Hall", "Shanti Lawns, Ring Rd",
                                                "Shanti Lawns, Ring Road, Surat, Gujarat"};
        QTest::newRow("Hindi") << 1
                               << QStringList{"टाउन हॉल", "शांति लॉन्स, रिंग रोड, सूरत",
                                              "शांति लॉन्स, रिंग रोड, सूरत, गुजरात, भारत"};
        QTest::newRow("Gujarati") << 2
                                  << QStringList{"ટાઉન હૉલ", "શાંતિ લૉન્સ, રિંગ રોડ, સુરત",
                                                 "શાંતિ લૉન્સ, રિંગ રોડ, સુરત, ગુજરાત, ભારત"};
    }
    void cookVenueStandsInItsRow() {
        QFETCH(int, language);
        QFETCH(QStringList, venues);
        const QString customer[] = {QStringLiteral("Ramesh"), QStringLiteral("रमेश"), QStringLiteral("રમેશ")};
        QList<QJsonObject> events;
        for (int e = 0; e < venues.size(); ++e)
            events.append({{"event_date", QStringLiteral("2026-12-0%1").arg(e + 1)},
                           {"event_time", "20:00:00"},
                           {"customer_name_eng", customer[0]},
                           {"customer_name_hin", customer[1]},
                           {"customer_name_oth", customer[2]},
                           {"booked_dish", 250},
                           {"venue", venues.at(e)},
                           {"menu_items", QJsonArray{QJsonObject{{"name_eng", "Dal"}}}}});
        reports::ReportOptions o;
        o.languageIndex = language;
        o.languageName = QStringLiteral("English");
        o.picture = QUrl::fromLocalFile(m_picture).toString();
        o.fontFamily = pagefixture::printFace().family;
        const QString name = QStringLiteral("cook-venues-%1").arg(QTest::currentDataTag());
        const QString pdf = print(PdfPath::desktop, reports::cookReportHtml(events, o), name);
        QVERIFY(!pdf.isEmpty());
        const QList<pdftest::PdfPage> pages = pdftest::readPdfPages(pdf);
        QVERIFY(pages.size() >= 2);
        const pdftest::PdfPage &page = pages.at(1);
        // The venue's cell: the last sixth of the content (10 mm in from each side of the page).
        constexpr double mm = 72 / 25.4;
        const double cellLeft = 10 * mm + 5 * (190 * mm / 6), cellRight = 200 * mm;
        for (int e = 0; e < venues.size(); ++e) {
            const pdftest::PdfWord *date = leftmostWord(page, QStringLiteral("0%1/12/26").arg(e + 1));
            QVERIFY(date);
            const pdftest::PdfWord *name = nullptr;
            for (const pdftest::PdfWord &w : page.words)
                if (w.text == customer[language] && qAbs(w.box.center().y() - date->box.center().y()) < 20)
                    name = &w;
            QVERIFY(name);
            QRectF venue;
            double lowest = 1e9;
            for (const pdftest::PdfWord &w : page.words)
                if (w.box.left() > cellLeft - 10 && qAbs(w.box.center().y() - date->box.center().y()) < 12) {
                    venue |= w.box;
                    lowest = std::min(lowest, w.box.height());
                }
            const QString what = QStringLiteral("venue %1 at %2,%3-%4,%5 beside the customer's name at %6-%7")
                                     .arg(venues.at(e))
                                     .arg(venue.left())
                                     .arg(venue.top())
                                     .arg(venue.right())
                                     .arg(venue.bottom())
                                     .arg(name->box.top())
                                     .arg(name->box.bottom());
            QVERIFY2(!venue.isNull(), qPrintable(what));
            QVERIFY2(qAbs(venue.center().y() - name->box.center().y()) < 1.5, qPrintable(what));
            QVERIFY2(lowest >= textfit::kFitFloor * name->box.height() - 0.3, qPrintable(what));
            QVERIFY2(venue.left() >= cellLeft + 2 && venue.right() <= cellRight - 2, qPrintable(what));
        }
    }

    // The grocery sheet's item names start where the "Item" heading above them starts, and its
    // units print at one size, a long one ("Kilogram") as large as a short one.
    void groceryNamesAndUnitsLineUp_data() {
        QTest::addColumn<bool>("compact");
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("units");
        const QStringList english{"Bunch", "Kilogram", "Gram", "Kilogram", "Litre", "Packet"};
        QTest::newRow("desktop, English") << false << 0 << english;
        QTest::newRow("compact, English") << true << 0 << english;
        QTest::newRow("desktop, Gujarati")
            << false << 2 << QStringList{"ડઝન", "કિલોગ્રામ", "ગ્રામ", "કિલોગ્રામ", "લીટર", "પેકેટ"};
    }
    void groceryNamesAndUnitsLineUp() {
        QFETCH(bool, compact);
        QFETCH(int, language);
        QFETCH(QStringList, units);
        const QString suffix = language == 0 ? QStringLiteral("_eng") : QStringLiteral("_oth");
        QJsonArray items;
        for (qsizetype i = 0; i < units.size(); ++i)
            items.append(QJsonObject{{"name" + suffix, QStringLiteral("Zeera%1 Rice").arg(i)},
                                     {"unit" + suffix, units.at(i)},
                                     {"cat" + suffix, "Grains"},
                                     {"gqty", 2}});
        GrocerySheetOptions options;
        options.compact = compact;
        options.language = language;
        options.backgroundUrl = QUrl::fromLocalFile(m_picture).toString();
        options.coverUrl = QUrl::fromLocalFile(m_cover).toString();
        const QString name =
            QStringLiteral("grocery-line-up-%1").arg(QTest::currentDataTag()).remove(u',').replace(u' ', u'-');
        const QString pdf =
            print(compact ? PdfPath::compact : PdfPath::desktop, grocerySheetHtml(items, options), name);
        QVERIFY(!pdf.isEmpty());
        const QList<pdftest::PdfPage> pages = pdftest::readPdfPages(pdf);
        QVERIFY(pages.size() >= 2);
        const pdftest::PdfPage &page = pages.at(1);
        QList<double> heights;
        QStringList seen;
        for (const pdftest::PdfWord &w : page.words)
            if (units.contains(w.text)) {
                heights << w.box.height();
                seen << QStringLiteral("%1 %2").arg(w.text).arg(w.box.height());
            }
        QVERIFY2(heights.size() == units.size(), qPrintable(seen.join(QStringLiteral(", "))));
        const auto [low, high] = std::minmax_element(heights.cbegin(), heights.cend());
        QVERIFY2(*high - *low < 0.3, qPrintable(seen.join(QStringLiteral(", "))));
        const pdftest::PdfWord *heading = leftmostWord(page, QStringLiteral("Item"));
        const pdftest::PdfWord *first = leftmostWord(page, QStringLiteral("Zeera0"));
        QVERIFY(heading && first);
        QVERIFY2(qAbs(first->box.left() - heading->box.left()) < 0.8,
                 qPrintable(QStringLiteral("the name starts at %1, its heading at %2")
                                .arg(first->box.left())
                                .arg(heading->box.left())));
    }

    // Items of nine recipe lines (five rows of two each), an item without recipe lines and one
    // of 120 lines that runs over two pages: the printed pages are the planned ones.
    void recipeReportFitsItsPlan() {
        QList<QJsonObject> items;
        QList<int> counts;
        const auto add = [&](const QString &name, int lines) {
            QJsonArray recipes;
            for (int l = 0; l < lines; ++l)
                recipes.append(
                    QJsonObject{{"gitem_name_eng", QStringLiteral("Grocery %1-%2").arg(items.size() + 1).arg(l + 1)},
                                {"qty", 2.5},
                                {"unit_eng", "kg"}});
            items.append({{"name_eng", name}, {"cat_eng", "Main Course"}, {"recipes", recipes}});
            counts << lines;
        };
        for (int i = 0; i < 11; ++i)
            add(QStringLiteral("Dish %1").arg(i + 1), 9);
        add(QStringLiteral("Water"), 0);
        add(QStringLiteral("Wedding Thali"), 120);
        add(QStringLiteral("Dal"), 5);
        ReportOptions options;
        options.languageName = QStringLiteral("English");
        options.picture = QUrl::fromLocalFile(m_picture).toString();
        const int planned = 1 + int(recipePages(counts).size());
        const QString pdf = print(PdfPath::desktop, itemsWithRecipeHtml(items, options), QStringLiteral("recipes"));
        QVERIFY(!pdf.isEmpty());
        const QList<pdftest::PdfPage> pages = pdftest::readPdfPages(pdf);
        pdftest::PageCheck check;
        check.plannedPages = planned;
        check.frame = pdftest::menuPageFrame();
        const QStringList problems = pdftest::pageProblems(pdf, check);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        // Each page shows the last recipe line of every part its plan puts there (a page that
        // overflows pushes its last lines onto the next sheet).
        const QList<QList<RecipeBlock>> plan = recipePages(counts);
        for (qsizetype p = 0; p < plan.size(); ++p)
            for (const RecipeBlock &b : plan[p]) {
                if (b.count == 0)
                    continue;
                const QString last =
                    QStringLiteral("%1 -  Grocery %2-%1 (2.5 kg)").arg(b.first + b.count).arg(b.item + 1);
                QVERIFY2(pages.value(p + 1).shows(last),
                         qPrintable(QStringLiteral("page %1: %2").arg(p + 2).arg(last)));
            }
    }

    // The reports and the grocery sheet over the big event, through the real browser, under the
    // strict check: the pages the document plans, no two words on each other, every word inside
    // its template's frame and off its ornaments and band, every name whole, the picture at each
    // page's top. The reports print through the desktop path only; they differ by language (the
    // scripts wrap differently), not by colour mode.
    void bigEventDocumentsKeepTheirFrame_data() {
        QTest::addColumn<BigDocument>("document");
        QTest::addColumn<int>("language");
        QTest::newRow("event report, English") << BigDocument::eventReport << 0;
        QTest::newRow("event report, Hindi") << BigDocument::eventReport << 1;
        QTest::newRow("event report, Gujarati") << BigDocument::eventReport << 2;
        QTest::newRow("menu report, English") << BigDocument::menuReport << 0;
        QTest::newRow("menu report, Hindi") << BigDocument::menuReport << 1;
        QTest::newRow("menu report, Gujarati") << BigDocument::menuReport << 2;
        QTest::newRow("labour report, English") << BigDocument::labourReport << 0;
        QTest::newRow("labour report, Hindi") << BigDocument::labourReport << 1;
        QTest::newRow("labour report, Gujarati") << BigDocument::labourReport << 2;
        QTest::newRow("cook report, English") << BigDocument::cookReport << 0;
        QTest::newRow("cook report, Hindi") << BigDocument::cookReport << 1;
        QTest::newRow("cook report, Gujarati") << BigDocument::cookReport << 2;
        QTest::newRow("recipe report, English") << BigDocument::recipeReport << 0;
        QTest::newRow("recipe report, Hindi") << BigDocument::recipeReport << 1;
        QTest::newRow("recipe report, Gujarati") << BigDocument::recipeReport << 2;
        QTest::newRow("without-recipe report, English") << BigDocument::withoutRecipeReport << 0;
        QTest::newRow("without-recipe report, Hindi") << BigDocument::withoutRecipeReport << 1;
        QTest::newRow("without-recipe report, Gujarati") << BigDocument::withoutRecipeReport << 2;
        QTest::newRow("desktop grocery sheet, English") << BigDocument::desktopSheet << 0;
        QTest::newRow("desktop grocery sheet, Hindi") << BigDocument::desktopSheet << 1;
        QTest::newRow("desktop grocery sheet, Gujarati") << BigDocument::desktopSheet << 2;
        QTest::newRow("compact grocery sheet, Gujarati") << BigDocument::compactSheet << 2;
        // A list without items says so on its page.
        QTest::newRow("empty grocery sheet, English") << BigDocument::emptySheet << 0;
    }
    void bigEventDocumentsKeepTheirFrame() {
        QFETCH(BigDocument, document);
        QFETCH(int, language);
        ReportOptions options;
        options.languageIndex = language;
        options.languageName = languageName(language);
        options.fromDate = QDateTime(QDate(2026, 12, 1), QTime(10, 0));
        options.toDate = QDateTime(QDate(2027, 1, 1), QTime(0, 0));
        options.fontFamily = QStringLiteral("Noto Sans, Noto Sans Gujarati, Noto Sans Devanagari");
        const bool landscape = document == BigDocument::eventReport || document == BigDocument::menuReport ||
                               document == BigDocument::labourReport;
        const bool sheet = document == BigDocument::desktopSheet || document == BigDocument::compactSheet ||
                           document == BigDocument::emptySheet;
        const QString pictureKey = landscape ? QStringLiteral("horizontalimage")
                                   : sheet || document == BigDocument::withoutRecipeReport
                                       ? QStringLiteral("middleimage")
                                       : QStringLiteral("reportimage");
        const QImage picture = standin::paintTemplatePicture(pictureKey);
        const QString picturePath = m_tmp.filePath(pictureKey + QStringLiteral(".png"));
        QVERIFY(picture.save(picturePath));
        options.picture = QUrl::fromLocalFile(picturePath).toString();

        QString html;
        QList<Names> names;
        // Texts of one kind (a column, a kind of heading): each prints at one size.
        QList<std::pair<QString, QList<Names>>> kinds;
        const QList<Names> &categories = pagefixture::big::categories();
        switch (document) {
        case BigDocument::eventReport:
        case BigDocument::menuReport:
            html = eventReportHtml(
                bigEventRows(30), options,
                document == BigDocument::menuReport ? QStringLiteral("menuReport") : QStringLiteral("eventReport"));
            names = categories;
            kinds.append({QStringLiteral("the event column"), categories});
            names << kCustomer
                  << Names{pagefixture::big::address(), pagefixture::big::address(), pagefixture::big::address()};
            break;
        case BigDocument::labourReport:
            html = labourReportHtml(bigLabourRows(30), options);
            names << Names{pagefixture::big::address(), pagefixture::big::address(), pagefixture::big::address()};
            break;
        case BigDocument::cookReport:
            html = cookReportHtml(bigCookEvents(), options);
            for (int n = 1; n <= 120; ++n)
                names << pagefixture::big::dish(n);
            names << categories.mid(0, 3) << kCustomer;
            break;
        case BigDocument::recipeReport:
            html = itemsWithRecipeHtml(bigRecipeItems(), options);
            names << pagefixture::big::longDishes() << categories;
            for (int n = 1; n <= 120; ++n)
                names << (n % 4 == 0 ? pagefixture::big::dish(n) : pagefixture::big::ingredients(n));
            break;
        case BigDocument::withoutRecipeReport: {
            QList<QJsonObject> items;
            for (int n = 1; n <= 120; ++n) {
                QJsonObject item{{"event_date", QDate(2026, 12, 1).addDays(n / 7).toString(Qt::ISODate)}};
                insertNames(item, QStringLiteral("name"), pagefixture::big::dish(n));
                insertNames(item, QStringLiteral("cat"), categories.at((n - 1) / 12));
                items << item;
                names << pagefixture::big::dish(n);
            }
            names << categories;
            kinds.append({QStringLiteral("the item column"), names.mid(0, 120)});
            kinds.append({QStringLiteral("the category column"), categories});
            options.pagePicture = options.picture;
            html = itemsWithoutRecipeHtml(items, options);
            break;
        }
        case BigDocument::desktopSheet:
        case BigDocument::compactSheet:
        case BigDocument::emptySheet: {
            GrocerySheetOptions sheetOptions;
            sheetOptions.compact = document == BigDocument::compactSheet;
            sheetOptions.language = language;
            sheetOptions.backgroundUrl = options.picture;
            sheetOptions.coverUrl = QUrl::fromLocalFile(m_cover).toString();
            sheetOptions.fontFamily = options.fontFamily;
            const QJsonArray items = document == BigDocument::emptySheet ? QJsonArray() : bigGroceryItems();
            html = grocerySheetHtml(items, sheetOptions);
            for (const QJsonValue &v : items) {
                const QJsonObject o = v.toObject();
                names << Names{o.value("name_eng").toString(), o.value("name_hin").toString(),
                               o.value("name_oth").toString()};
            }
            kinds.append({QStringLiteral("the item column"), names});
            if (items.isEmpty())
                names << Names{QStringLiteral("No Data Found"), QStringLiteral("No Data Found"),
                               QStringLiteral("No Data Found")};
            else
                names << categories;
            break;
        }
        }
        // The document's own plan: its cover and its page blocks.
        const int planned =
            1 + int(html.count(sheet ? QStringLiteral("class=\"page\"") : QStringLiteral("class=\"page-container\"")));
        const QString name =
            QStringLiteral("big-%1").arg(QTest::currentDataTag()).remove(u',').replace(QLatin1Char(' '), u'-');
        const QString pdf = print(document == BigDocument::compactSheet ? PdfPath::compact : PdfPath::desktop, html,
                                  landscape ? PageSetup::a4Landscape() : PageSetup::a4(), name, planned);
        QVERIFY(!pdf.isEmpty());

        pdftest::PageCheck check;
        check.plannedPages = planned;
        check.frame = landscape ? pdftest::landscapePageFrame() : pdftest::menuPageFrame();
        check.names = pickedNames(names, language);
        // The pages after the cover, compared above the rows, where the document leaves the
        // picture bare: its rules, corners and band there show where it starts.
        check.background = {picture, 2, -1, landscape ? 65.0 : 60.0, 0};
        for (const auto &[what, texts] : kinds)
            check.kinds.append({what, pickedNames(texts, language)});
        // Every page after the cover says something.
        check.checkWordless = true;
        check.wordless = {1};
        QStringList problems = pdftest::pageProblems(pdf, check);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }
};

ZESTIVA_TEST_MAIN(SheetPagesTest)
#include "tst_sheet_pages.moc"
