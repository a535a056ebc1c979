// Documents crowded to their edges as a caterer's real menus crowd them, printed through the real
// browser and read back under the page check: a package menu whose pages fill with names just
// over a line, in the typeface the application really prints in.

#include "documents/crowded_names.h"
#include "documents/document_pages_fixture.h"
#include "documents/grocery_sheet.h"
#include "documents/manager_sheet.h"
#include "documents/menu_cards.h"
#include "documents/package_menu.h"
#include "documents/report_documents.h"
#include "documents/text_fit.h"
#include "picture_painter.h"
#include "documents/two_column_menu.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QTest>

using namespace zestiva;
using namespace pagefixture;

namespace {

// The letters of a text as a PDF's text layer keeps them in any order of drawing: no blanks, no
// marks (vowel signs, viramas, nuktas), compatibility forms folded.
QString letters(const QString &text) {
    QString out;
    for (const QChar c : text.normalized(QString::NormalizationForm_KC))
        if (!c.isSpace() && !c.isMark() && c.unicode() != 0x200C && c.unicode() != 0x200D)
            out += c;
    return out;
}

}  // namespace

class CrowdedDocumentsTest : public QObject {
    Q_OBJECT
    PrintFolder m_folder;
    html::Url m_fontSheet;

private slots:
    void initTestCase() {
        QVERIFY(m_folder.prepare());
        // The stand-in's web-font style sheet: the stored family "Poppins" is no font of this
        // machine, so it prints in a local face, wider than the one the width estimate measured.
        m_fontSheet = writeStoredFaceSheet(m_folder.dir.path());
        QVERIFY(!m_fontSheet.isEmpty());
    }

    // A package of three categories of 25, 25 and 12 dishes in the stored typeface: where a name
    // the plan holds to be one line wraps in that face, what no longer fits its page goes on to
    // the next, under its blank lines; nothing runs over the foot ornaments or off the sheet.
    void packageMenuRowsStayOnTheirPages_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("languageName");
        QTest::newRow("English") << "0"
                                 << "English";
        QTest::newRow("Hindi") << "1"
                               << "हिंदी";
        QTest::newRow("Gujarati") << "2"
                                  << "ગુજરાતી";
    }
    void packageMenuRowsStayOnTheirPages() {
        QFETCH(QString, language);
        QFETCH(QString, languageName);
        const Pictures pictures = templatePictures(m_folder.dir.path(), false, m_folder.pictures);
        QVERIFY(!pictures.background.isEmpty());
        const char *key = language == "0" ? "item_eng" : language == "1" ? "item_hin" : "item_oth";
        const char *categoryKey = language == "0" ? "cat_eng" : language == "1" ? "cat_hin" : "cat_oth";
        QStringList names;
        QJsonArray rows;
        int n = 1;
        for (const int count : {25, 25, 12}) {
            QJsonArray dishes;
            for (int i = 0; i < count; ++i, ++n) {
                names << crowded::dish(n, language);
                dishes.append(QJsonObject{{"item_eng", crowded::dish(n, "0")}, {key, names.last()}});
            }
            names << crowded::dish(100 + n, language);
            rows.append(
                QJsonObject{{"cat_eng", "Farsan"}, {categoryKey, names.last()}, {"menuqty", "3"}, {"submenu", dishes}});
        }
        const QJsonObject answer{
            {"package", QJsonArray{QJsonObject{{"name_eng", "Gold Thali"}, {"notes", "Per plate"}}}},
            {"subpackage", rows}};
        packagemenu::Options o;
        o.language = language;
        o.languageName = languageName;
        o.customerName = QStringLiteral("Mehta Family");
        o.date = QStringLiteral("14-12-2026");
        o.fontfamily = QStringLiteral("Poppins");
        o.fontfamilyUrl = m_fontSheet.text();
        o.middlePicture = QUrl::fromLocalFile(pictures.background).toString();
        o.coverPicture = QUrl::fromLocalFile(pictures.cover).toString();
        o.notesPicture = QUrl::fromLocalFile(pictures.endPage).toString();
        const QString html = packagemenu::compose(answer, o);
        const QString name = QStringLiteral("crowded-package-%1").arg(language);
        const QString pdf = m_folder.print(html, false, PageSetup::a4(), name);
        QVERIFY(!pdf.isEmpty());
        pdftest::keepPages(pdf, name, pdftest::kEveryPage);
        pdftest::PageCheck check;
        check.frame = pdftest::menuPageFrame();
        check.frame.keepOut << pdftest::notesBand();
        check.names = names;
        const QStringList problems = pdftest::pageProblems(pdf, check);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        // The cover, the planned pages (more where names wrapped more than planned), the notes.
        const qsizetype planned = 2 + html.count(QStringLiteral("page-break-before: always"));
        QVERIFY(pdftest::readPdfPages(pdf).size() >= planned);
    }
    // Category headings as long as the service takes them (100 characters) wrap onto lines set
    // close together: the column takes the lines they fill, and no empty line stands between a
    // heading and its first dish (nor anywhere else in a column).
    void twoColumnHeadingsLeaveNoEmptyLine_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("languageName");
        QTest::newRow("English") << "0"
                                 << "English";
        QTest::newRow("Hindi") << "1"
                               << "हिंदी";
        QTest::newRow("Gujarati") << "2"
                                  << "ગુજરાતી";
    }
    void twoColumnHeadingsLeaveNoEmptyLine() {
        QFETCH(QString, language);
        QFETCH(QString, languageName);
        const char *categoryKey = language == "0" ? "cat_eng" : language == "1" ? "cat_hin" : "cat_oth";
        const char *itemKey = language == "0" ? "item_eng" : language == "1" ? "item_hin" : "item_oth";
        QJsonArray data;
        QStringList names;
        for (int c = 0; c < 6; ++c) {
            names << crowded::longestName(c, language, 100);
            data.append(QJsonObject{{"type", "CATEGORY"}, {"cat_eng", "Farsan"}, {categoryKey, names.last()}});
            for (int i = 0; i < 5; ++i) {
                names << crowded::dish(10 * c + i, language);
                data.append(QJsonObject{{"type", "item"}, {"item_eng", "Dhokla"}, {itemKey, names.last()}});
            }
        }
        const menu::EventMenu menu =
            menu::EventMenu::fromJson({{"data", data}, {"event", pagefixture::event("Wedding", "2026-12-11")}});
        const Pictures pictures = templatePictures(m_folder.dir.path(), false, m_folder.pictures);
        const QString html = menu::composeTwoColumnMenu(
            menu, frameOptions({}, menu::MenuLanguage{language, languageName}, pictures), false, false);
        const QString name = QStringLiteral("crowded-two-column-%1").arg(language);
        const QString pdf = m_folder.print(html, false, PageSetup::a4(), name);
        QVERIFY(!pdf.isEmpty());
        pdftest::keepPages(pdf, name, 3);
        pdftest::PageCheck check;
        check.frame = pdftest::menuPageFrame();
        check.names = names;
        check.plannedPages = plannedMenuPages(Menu::twoColumn, html);
        QStringList problems = pdftest::pageProblems(pdf, check);
        // Under each heading its first dish follows less than a line of the column (37 px) below
        // the heading's last line. A heading's last word is its number and full stops.
        QStringList tails;
        for (qsizetype i = 0; i < names.size(); i += 6)
            tails << names[i].section(QLatin1Char(' '), -1);
        const QList<pdftest::PdfPage> pages = pdftest::readPdfPages(pdf);
        int found = 0;
        for (qsizetype p = 0; p < pages.size(); ++p) {
            const double middle = pages[p].size.width() / 2;
            for (const bool left : {true, false}) {
                QList<QRectF> lines;  // each line's box
                for (const pdftest::PdfWord &w : pages[p].words) {
                    if ((w.box.center().x() < middle) != left)
                        continue;
                    auto line = std::find_if(lines.begin(), lines.end(), [&w](const QRectF &l) {
                        return l.top() < w.box.bottom() && w.box.top() < l.bottom();
                    });
                    if (line == lines.end())
                        lines << w.box;
                    else
                        *line |= w.box;
                }
                std::sort(lines.begin(), lines.end(),
                          [](const QRectF &a, const QRectF &b) { return a.top() < b.top(); });
                for (const pdftest::PdfWord &w : pages[p].words) {
                    if ((w.box.center().x() < middle) != left || !tails.contains(w.text))
                        continue;
                    ++found;
                    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
                        if (lines[i].contains(w.box.center()) && lines[i + 1].top() - lines[i].bottom() > 37 * 0.75)
                            problems << QStringLiteral("page %1: an empty line under the heading that ends in \"%2\"")
                                            .arg(p + 1)
                                            .arg(w.text);
                }
            }
        }
        QCOMPARE(found, int(tails.size()));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // Lists of short names, names that fit their place only shrunk, names that wrap at any size,
    // a long hyphenated name and a word of 87 letters, printed: the entries of each list (an
    // event's dishes in the cook report and the manager sheet, an item's recipe lines, a
    // two-column menu's dishes) print at one size, no smaller than the list's floor (the hyphenated
    // name breaks at its hyphens, the long word between its letters), and the cook report's long
    // venue wraps at the size of the other venues, in its row's lines; nothing else of the page
    // check fails.
    void listsPrintAtOneSize_data() {
        QTest::addColumn<QString>("document");
        QTest::addColumn<int>("language");
        QTest::newRow("cook report, English") << "cook" << 0;
        QTest::newRow("cook report, Gujarati") << "cook" << 2;
        QTest::newRow("recipe report, Hindi") << "recipe" << 1;
        QTest::newRow("recipe report, English") << "recipe" << 0;
        QTest::newRow("two-column menu, Hindi") << "two columns" << 1;
        QTest::newRow("two-column menu, English") << "two columns" << 0;
        QTest::newRow("manager sheet, English") << "manager" << 0;
        QTest::newRow("manager sheet, Gujarati") << "manager" << 2;
    }
    void listsPrintAtOneSize() {
        QFETCH(QString, document);
        QFETCH(int, language);
        const QString script = QString::number(language);
        const char *suffix = language == 0 ? "_eng" : language == 1 ? "_hin" : "_oth";
        const auto key = [suffix](const char *base) { return QLatin1String(base) + QLatin1String(suffix); };
        // A list's names: every fourth a caterer's long name, the others of one, five and two of
        // its words.
        const auto names = [&script](int first, int count) {
            QStringList out;
            for (int n = first; n < first + count; ++n) {
                const QStringList words = crowded::dish(n, script).split(u' ');
                const int take[] = {int(words.size()), 1, 5, 2};
                out << words.mid(0, take[n % 4]).join(u' ');
            }
            return out;
        };
        // A list's entries as `names` gives them, its third the long hyphenated name and its fifth a
        // word of 87 letters.
        const auto withLongNames = [&](int first, int count) {
            QStringList out = names(first, count);
            if (out.size() > 2)
                out[2] = crowded::hyphenatedDish(script);
            if (out.size() > 4)
                out[4] = crowded::longWord(first, script);
            return out;
        };
        reports::ReportOptions options;
        options.languageIndex = language;
        options.languageName = language == 0 ? QStringLiteral("English") : QStringLiteral("हिंदी");
        options.fromDate = QDateTime(QDate(2026, 12, 1), QTime(10, 0));
        options.toDate = QDateTime(QDate(2027, 1, 1), QTime(0, 0));
        options.fontFamily = QStringLiteral("Noto Sans, Noto Sans Gujarati, Noto Sans Devanagari");
        const QString picture = m_folder.dir.filePath(QStringLiteral("reportimage.png"));
        QVERIFY(standin::paintTemplatePicture(QStringLiteral("reportimage")).save(picture));
        options.picture = QUrl::fromLocalFile(picture).toString();
        pdftest::PageCheck check;
        check.frame = pdftest::menuPageFrame();
        check.readable = false;
        QString html;
        if (document == QLatin1String("cook")) {
            QList<QJsonObject> events;
            pdftest::TextKind venues{QStringLiteral("the venue column"), {}};
            for (int e = 0; e < 3; ++e) {
                QJsonObject event{
                    {"event_date", "2026-12-11"},
                    {"event_time", "20:00:00"},
                    {"booked_dish", 250},
                    {"venue", e == 1 ? names(40, 1).first() + u' ' + names(44, 1).first() : names(41, 1).first()}};
                event.insert(key("customer_name"), names(4 * e + 1, 1).first());
                // The second event's name hyphenated: its column keeps its size for the others.
                event.insert(key("event_name"), e == 1 ? crowded::hyphenatedDish(script) : names(4 * e + 2, 1).first());
                venues.texts << event.value("venue").toString();
                QJsonArray dishes;
                pdftest::TextKind entries{
                    QStringLiteral("the dishes of event %1").arg(e + 1), {}, true, 12 * textfit::kFitFloor};
                const QStringList list = e == 0 ? withLongNames(0, 6) : names(10 * e, e == 1 ? 13 : 6);
                for (qsizetype i = 0; i < list.size(); ++i) {
                    dishes.append(QJsonObject{{key("name"), list.at(i)}});
                    entries.texts << QStringLiteral("%1 - %2").arg(i + 1).arg(list.at(i));
                }
                event.insert(QStringLiteral("menu_items"), dishes);
                events << event;
                check.kinds << entries;
                check.names << list;
            }
            check.kinds << venues;
            check.names << venues.texts;
            html = reports::cookReportHtml(events, options);
        } else if (document == QLatin1String("recipe")) {
            QList<QJsonObject> items;
            for (int d = 0; d < 2; ++d) {
                QJsonArray lines;
                pdftest::TextKind entries{
                    QStringLiteral("the recipe lines of item %1").arg(d + 1), {}, true, 12 * textfit::kFitFloor};
                const QStringList list = d == 0 ? withLongNames(0, 9) : names(20 * d, 9);
                for (qsizetype i = 0; i < list.size(); ++i) {
                    QJsonObject line{{"qty", 2.5}};
                    line.insert(key("gitem_name"), list.at(i));
                    line.insert(key("unit"), names(3, 1).first());
                    lines.append(line);
                    entries.texts
                        << QStringLiteral("%1 -  %2 (2.5 %3)").arg(i + 1).arg(list.at(i), names(3, 1).first());
                }
                QJsonObject item{{"recipes", lines}};
                item.insert(key("name"), names(4 * d + 4, 1).first());
                item.insert(key("cat"), names(4 * d + 1, 1).first());
                items << item;
                check.kinds << entries;
                check.names << list;
            }
            html = reports::itemsWithRecipeHtml(items, options);
        } else if (document == QLatin1String("manager")) {
            // Two events: the first's seven dishes (the last row's filler beside the seventh)
            // with the long names among them, the second's short names alone.
            QJsonArray events;
            for (int e = 0; e < 2; ++e) {
                pdftest::TextKind entries{
                    QStringLiteral("the dishes of event %1").arg(e + 1), {}, true, 12 * textfit::kFitFloor};
                QJsonArray dishes;
                const QStringList list = e == 0 ? withLongNames(0, 7) : names(21, 4);
                for (qsizetype i = 0; i < list.size(); ++i) {
                    const QString cook = names(30 + int(i), 1).first().section(u' ', 0, 0);
                    QJsonObject dish;
                    dish.insert(key("item"), list.at(i));
                    dish.insert(key("cook"), cook);
                    dishes.append(dish);
                    entries.texts << list.at(i) + QStringLiteral(" (") + cook + u')';
                }
                if (list.size() % 2 == 1)
                    entries.texts << QStringLiteral("- (-)");
                check.kinds << entries;
                check.names << list;
                QJsonObject event{{"event_date", QDate(2026, 12, 11).addDays(e).toString(Qt::ISODate)},
                                  {"event_time", "20:00:00"},
                                  {"booked_dish", 250},
                                  {"venue", names(40 + e, 1).first()},
                                  {"menu_list", dishes},
                                  {"labour_list", QJsonArray{}}};
                event.insert(key("event_name"), names(4 * e + 2, 1).first());
                events.append(event);
            }
            QJsonObject customer{{"address", names(44, 1).first()}, {"city", "Rajkot"}, {"contact", "9825012345"}};
            customer.insert(key("name"), names(1, 1).first());
            manager::SheetOptions o;
            o.language = language;
            o.fontFamily = html::fontFamily(QStringLiteral("Noto Sans"), "sans-serif");
            o.nameColour = "#7B1E1E";
            o.itemColour = "#123456";
            const Pictures pictures = templatePictures(m_folder.dir.path(), false, m_folder.pictures);
            o.pagePicture = Pictures::url(pictures.background);
            o.coverPicture = Pictures::url(pictures.cover);
            html = manager::composeManagerSheet(
                {{"customer", customer}, {"menu_event", events}, {"labour_event", events}}, o);
            check.plannedPages = 1 + int(html.count(QStringLiteral("<div class=\"page\">")));
            check.frame.keepOut << pdftest::coverOrnaments(1);
        } else {
            QJsonArray data;
            // Headings that share no words with the dishes, so that none reads as a dish.
            const auto heading = [language](int c) {
                const QString word[] = {QStringLiteral("Farsan"), QStringLiteral("फरसाण"), QStringLiteral("ફરસાણ")};
                return word[language] + u' ' + QString::number(c + 1);
            };
            pdftest::TextKind dishes{QStringLiteral("the dishes"), {}, true, 18 * textfit::kFitFloor};
            for (int c = 0; c < 2; ++c) {
                data.append(QJsonObject{{"type", "CATEGORY"}, {"cat_eng", "Farsan"}, {key("cat"), heading(c)}});
                for (const QString &dish : c == 0 ? withLongNames(0, 7) : names(10, 7)) {
                    data.append(QJsonObject{{"type", "item"}, {"item_eng", "Dhokla"}, {key("item"), dish}});
                    dishes.texts << dish;
                }
            }
            check.kinds << dishes;
            check.names << dishes.texts;
            const menu::EventMenu menu =
                menu::EventMenu::fromJson({{"data", data}, {"event", pagefixture::event("Wedding", "2026-12-11")}});
            const Pictures pictures = templatePictures(m_folder.dir.path(), false, m_folder.pictures);
            html = menu::composeTwoColumnMenu(
                menu, frameOptions({}, menu::MenuLanguage{script, options.languageName}, pictures), false, false);
            check.plannedPages = plannedMenuPages(Menu::twoColumn, html);
            check.frame.keepOut << pdftest::notesBand() << pdftest::coverOrnaments(1);
        }
        if (check.plannedPages < 0)
            check.plannedPages = 1 + int(html.count(QStringLiteral("class=\"page-container\"")));
        const QString name =
            QStringLiteral("crowded-lists-%1").arg(QTest::currentDataTag()).remove(u',').replace(u' ', u'-');
        const QString pdf = m_folder.print(html, false, PageSetup::a4(), name);
        QVERIFY(!pdf.isEmpty());
        pdftest::keepPages(pdf, name, pdftest::kEveryPage);
        const QStringList problems = pdftest::pageProblems(pdf, check);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // A venue of 2,000 characters, the longest the service takes, makes its row of the labour
    // report taller than a page: the venue goes on in rows of its own over the next page, whole,
    // inside the frame, and no row's stripe covers the foot of the page picture with its corner
    // ornaments; its rows there carry its serial again, and the rows after it keep theirs.
    void labourReportVenueTallerThanAPage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("languageName");
        QTest::newRow("English") << 0 << "English";
        QTest::newRow("Hindi") << 1 << "हिंदी";
        QTest::newRow("Gujarati") << 2 << "ગુજરાતી";
    }
    void labourReportVenueTallerThanAPage() {
        QFETCH(int, language);
        QFETCH(QString, languageName);
        reports::ReportOptions options;
        options.languageIndex = language;
        options.languageName = languageName;
        options.fromDate = QDateTime(QDate(2026, 12, 1), QTime(10, 0));
        options.toDate = QDateTime(QDate(2027, 1, 1), QTime(0, 0));
        options.fontFamily = QStringLiteral("Noto Sans, Noto Sans Gujarati, Noto Sans Devanagari");
        const QString picture = m_folder.dir.filePath(QStringLiteral("horizontalimage.png"));
        QVERIFY(standin::paintTemplatePicture(QStringLiteral("horizontalimage")).save(picture));
        options.picture = QUrl::fromLocalFile(picture).toString();
        const QString script = QString::number(language);
        QString venue;
        for (int n = 1; venue.size() < 2000; ++n)
            venue += crowded::dish(n, script) + QLatin1Char(' ');
        venue = venue.left(2000).trimmed();
        QList<QJsonObject> rows;
        for (int i = 0; i < 4; ++i) {
            QJsonObject row{
                {"evtdate", "2026-12-01"}, {"time", "2026-12-01 20:00:00"}, {"venue", i == 1 ? venue : "Hall"}};
            row.insert(QStringLiteral("Waiter_Qty"), 12);
            row.insert(QStringLiteral("Waiter_PQty"), 11);
            rows << row;
        }
        const QString html = reports::labourReportHtml(rows, options);
        const QString name = QStringLiteral("crowded-labour-%1").arg(language);
        const QString pdf = m_folder.print(html, false, PageSetup::a4Landscape(), name);
        QVERIFY(!pdf.isEmpty());
        pdftest::keepPages(pdf, name, pdftest::kEveryPage);
        pdftest::PageCheck check;
        check.plannedPages = 1 + int(html.count(QStringLiteral("class=\"page-container\"")));
        check.frame = pdftest::landscapePageFrame();
        QStringList problems = pdftest::pageProblems(pdf, check);
        // No row's stripe over the picture's bottom corners: each page's corner squares as the
        // picture has them.
        const QImage expected = standin::paintTemplatePicture(QStringLiteral("horizontalimage"));
        const QList<QImage> images = pdftest::pageImages(pdf, 50);
        for (qsizetype p = 1; p < images.size(); ++p) {
            const QImage want = expected.convertToFormat(QImage::Format_RGB32)
                                    .scaled(images[p].size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const QImage got = images[p].convertToFormat(QImage::Format_RGB32);
            for (const double left : {0.01, 0.89}) {
                const QRect corner(int(left * got.width()), int(0.87 * got.height()), int(0.1 * got.width()),
                                   int(0.12 * got.height()));
                // Over the ornament's ink: the picture's dark pixels there.
                double difference = 0;
                int ink = 0;
                for (int y = corner.top(); y <= corner.bottom(); ++y)
                    for (int x = corner.left(); x <= corner.right(); ++x)
                        if (qGray(want.pixel(x, y)) < 160) {
                            difference += qAbs(qGray(got.pixel(x, y)) - qGray(want.pixel(x, y)));
                            ++ink;
                        }
                difference /= qMax(1, ink);
                if (difference > 20)
                    problems << QStringLiteral("page %1: the %2 corner ornament is covered (%3)")
                                    .arg(p + 1)
                                    .arg(left < 0.5 ? "left" : "right")
                                    .arg(difference);
            }
        }
        // The venue column (from 22% to 37% of the rows' line, 10 mm in from the sheet's side),
        // read page by page, top to bottom, is the venue, whole, and the serials run on.
        const QList<pdftest::PdfPage> pages = pdftest::readPdfPages(pdf);
        constexpr double kPt = 72 / 25.4;
        QString column;
        QStringList serials;
        for (const pdftest::PdfPage &page : pages) {
            QList<pdftest::PdfWord> words;
            for (const pdftest::PdfWord &w : page.words) {
                const double x = w.box.center().x() / kPt;
                if (x > 10 + 0.22 * 277 && x < 10 + 0.37 * 277)
                    words << w;
                else if (x < 10 + 0.02 * 277 && !w.text.isEmpty() && w.text.front().isDigit())
                    serials << w.text;
            }
            std::sort(words.begin(), words.end(), [](const pdftest::PdfWord &a, const pdftest::PdfWord &b) {
                return qAbs(a.box.top() - b.box.top()) > 2 ? a.box.top() < b.box.top() : a.box.left() < b.box.left();
            });
            for (const pdftest::PdfWord &w : words)
                column += w.text;
        }
        if (!letters(column).contains(letters(venue)))
            problems << QStringLiteral("the venue does not print whole: ") + column.right(200);
        // The venue's rows on the next page carry its event's serial again.
        if (serials != QStringList{"1", "2", "2", "3", "4"})
            problems << QStringLiteral("serials ") + serials.join(u' ');
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // The small cards print a name on at most two lines: a name just over a line shrinks until
    // it keeps to them, and prints whole.
    void menuCardNamesKeepToTwoLines_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("compact");
        QTest::newRow("4x6 inch, English") << int(menu::CardSize::in4x6) << "0" << false;
        QTest::newRow("4x6 inch, Hindi") << int(menu::CardSize::in4x6) << "1" << true;
        QTest::newRow("4x6 inch, Gujarati") << int(menu::CardSize::in4x6) << "2" << false;
        QTest::newRow("50x150 mm, English") << int(menu::CardSize::mm150x50) << "0" << false;
    }
    void menuCardNamesKeepToTwoLines() {
        QFETCH(int, size);
        QFETCH(QString, language);
        QFETCH(bool, compact);
        const auto card = menu::CardSize(size);
        // The card in points, and where the sheet's grid of cards starts.
        const bool inches = card == menu::CardSize::in4x6;
        const double w = inches ? 4 * 72 : 150 * 72 / 25.4, h = inches ? 6 * 72 : 50 * 72 / 25.4;
        const int rows = inches ? 3 : 9;
        const QPointF origin((12 * 72 - 2 * w) / 2, (18 * 72 - rows * h) / 2);
        QStringList names;
        for (int n = 1; n <= 2 * rows; ++n)
            names << crowded::dish(n, language);
        menu::MenuCardOptions o;
        o.fontFamily = fontFamily();
        o.textColour = "#7B1E1E";
        o.badgeColour = "#000000";
        o.logo = Pictures::url(m_folder.pictures.logo);
        o.background = Pictures::url(m_folder.pictures.card);
        const QString html = menu::composeMenuCards(card, names, o);
        const QString name = QStringLiteral("crowded-cards-%1-%2").arg(size).arg(language);
        const QString pdf = m_folder.print(html, compact, PageSetup::cardSheet(), name);
        QVERIFY(!pdf.isEmpty());
        pdftest::keepPages(pdf, name, 1);
        pdftest::PageCheck check;
        check.plannedPages = 1;
        check.names = names;
        QStringList problems = pdftest::pageProblems(pdf, check);
        // The lines of each card's name (its badge aside, in the card's lower right corner).
        const QList<pdftest::PdfPage> pages = pdftest::readPdfPages(pdf);
        QVERIFY(!pages.isEmpty());
        QMap<int, QList<double>> lines;  // card -> the lines' baselines (the words' feet)
        for (const pdftest::PdfWord &word : pages.first().words) {
            const QPointF at = word.box.center() - origin;
            const int column = int(at.x() / w), row = int(at.y() / h);
            if (at.y() - row * h > h - 32 && at.x() - column * w > w / 2)
                continue;  // the badge
            QList<double> &card = lines[row * 2 + column];
            const auto same = std::find_if(card.begin(), card.end(),
                                           [&word](double foot) { return qAbs(foot - word.box.bottom()) < 3; });
            if (same == card.end())
                card << word.box.bottom();
        }
        QCOMPARE(lines.size(), names.size());
        for (auto it = lines.cbegin(); it != lines.cend(); ++it)
            if (it->size() > 2)
                problems << QStringLiteral("card %1 prints its name on %2 lines").arg(it.key() + 1).arg(it->size());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // The grocery sheet's column labels stand clear of their header's box: "Item" does not touch
    // its left edge, on either path.
    void groceryHeaderLabelsKeepClearOfTheirBox_data() {
        QTest::addColumn<bool>("compact");
        QTest::newRow("desktop") << false;
        QTest::newRow("compact") << true;
    }
    void groceryHeaderLabelsKeepClearOfTheirBox() {
        QFETCH(bool, compact);
        GrocerySheetOptions options;
        options.compact = compact;
        options.fontFamily = QStringLiteral("Noto Sans");
        const QJsonArray items{
            QJsonObject{{"name_eng", "Rice"}, {"cat_eng", "Grains"}, {"gqty", 2}, {"unit_eng", "Kg"}}};
        const QString name = QStringLiteral("crowded-grocery-%1").arg(compact);
        const QString pdf = m_folder.print(grocerySheetHtml(items, options), compact, PageSetup::a4(), name);
        QVERIFY(!pdf.isEmpty());
        const QList<pdftest::PdfPage> pages = pdftest::readPdfPages(pdf);
        QCOMPARE(pages.size(), 2);
        const QImage image = pdftest::pdfPageImage(pdf, 2, 300);
        const double scale = image.width() / pages[1].size.width();
        int labels = 0;
        for (const pdftest::PdfWord &word : pages[1].words) {
            if (word.text != QLatin1String("Item") || word.box.center().x() > pages[1].size.width() / 2)
                continue;
            ++labels;
            // Leftwards from the label's first letter to the box's edge (the first dark or light
            // pixel across the paper or the header's fill), along the label's middle.
            const int y = int(word.box.center().y() * scale);
            int x = int(word.box.left() * scale);
            const QRgb fill = image.pixel(x - 1, y);
            while (x > 0 && qAbs(qGray(image.pixel(x - 1, y)) - qGray(fill)) < 60)
                --x;
            const double gap = word.box.left() - x / scale;
            QVERIFY2(gap >= 2, qPrintable(QStringLiteral("\"Item\" is %1 pt from its box").arg(gap)));
        }
        QCOMPARE(labels, 1);
    }
};

ZESTIVA_TEST_MAIN(CrowdedDocumentsTest)
#include "tst_crowded_documents.moc"
