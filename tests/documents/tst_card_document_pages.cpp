// The table cards and menu cards as the customer receives them: the real PDF of each card
// through the desktop and the compact path, read back page by page (words inside their sheet,
// no empty sheet, the sheets the card plans); every row a folded card accepts printed where it
// belongs; and card logos that stay on their own sheet.

#include "documents/crowded_names.h"
#include "documents/document_pages_fixture.h"
#include "support/test_env.h"

#include <QTest>

using namespace zestiva;
using namespace zestiva::menu;
using namespace pagefixture;

Q_DECLARE_METATYPE(zestiva::menu::TableFold)
Q_DECLARE_METATYPE(zestiva::menu::CardSize)

namespace {

const MenuLanguage kEnglish{QStringLiteral("0"), QStringLiteral("English")};
const MenuLanguage kGujarati{QStringLiteral("2"), QStringLiteral("ગુજરાતી")};

constexpr double kPointsPerMm = 72 / 25.4;

QList<CardRow> tableRows(const MenuLanguage &language, TableFold fold, int categories = 8, int dishes = 8) {
    const auto [category, item] = tableCardPlaceholders(fold);
    const EventMenu menu = EventMenu::fromJson(
        {{"data", rows(Shape::simple, categories, dishes)}, {"event", event("Wedding Reception", "2026-12-11")}});
    return cardRows(menu.rows, language, category, item);
}

CardOptions cardOptions(const Pictures &p, bool blackNames) {
    CardOptions o;
    o.fontFamily = fontFamily();
    if (!blackNames) {
        o.categoryColour = "#B8860B";
        o.itemColour = "#123456";
    }
    o.first = Pictures::url(p.card);
    o.second = Pictures::url(p.cover);
    return o;
}

MenuCardOptions menuCardOptions(const Pictures &p) {
    MenuCardOptions o;
    o.fontFamily = fontFamily();
    o.textColour = "#7B1E1E";
    o.badgeColour = "#000000";
    o.logo = Pictures::url(p.logo);
    o.background = Pictures::url(p.card);
    return o;
}

// The card pictures of the business (the stand-in's) in a folder: the picture and list halves
// of the folded cards, the three-fold card's opening page and panels.
CardOptions templateCardOptions(const QString &folder, TableFold fold) {
    const char *first[] = {"tableimage1_1", "tableimage2_2", "tableimage3_2"};
    const char *second[] = {"tableimage1_1", "tableimage2_1", "tableimage3_1"};
    CardOptions o;
    o.fontSheet = printFace().sheet;
    o.fontFamily = fontFamily();
    o.categoryColour = "#B8860B";
    o.itemColour = "#123456";
    for (const auto &[key, url] : {std::pair{first[int(fold)], &o.first}, std::pair{second[int(fold)], &o.second}}) {
        const QString path = QStringLiteral("%1/%2.png").arg(folder, QLatin1String(key));
        if (!standin::paintTemplatePicture(QLatin1String(key)).save(path))
            return {};
        *url = Pictures::url(path);
    }
    return o;
}

QRectF mm(double x, double y, double w, double h) {
    return {x * kPointsPerMm, y * kPointsPerMm, w * kPointsPerMm, h * kPointsPerMm};
}

// Where a card's names may lie on those pictures: inside each half's or panel's frame (a double
// rule 30 and 40 dots in from the 900 x 600 picture's edges) and off its flower emblems.
pdftest::PageFrame cardFrame(TableFold fold) {
    pdftest::PageFrame frame;
    if (fold == TableFold::three) {
        // The panels stretched over the landscape sheet: the inner rule 13.2mm and 14mm in, the
        // emblems at the middle of either end.
        frame.inset = QMarginsF(13.5 * kPointsPerMm, 14.5 * kPointsPerMm, 13.5 * kPointsPerMm, 14.5 * kPointsPerMm);
        frame.keepOut = {{QStringLiteral("left panel emblem"), mm(21.4, 85.7, 36.4, 38.6)},
                         {QStringLiteral("right panel emblem"), mm(239.2, 85.7, 36.4, 38.6)}};
        return frame;
    }
    // The folded halves: the picture covers each half, its inner rule 9.9mm from a half's top
    // and foot and 3.5mm from the sheet's sides; its emblem at the middle of the top edge.
    frame.inset = QMarginsF(4 * kPointsPerMm, 10 * kPointsPerMm, 4 * kPointsPerMm, 10 * kPointsPerMm);
    frame.keepOut = {{QStringLiteral("frames at the fold"), mm(0, 138.5, 210, 20)},
                     {QStringLiteral("list half's emblem"), mm(90.1, 148.5 + 14.8, 29.8, 29.8)}};
    if (fold == TableFold::one)
        frame.keepOut << pdftest::KeepOut{QStringLiteral("first half's emblem"), mm(90.1, 14.8, 29.8, 29.8)};
    return frame;
}

bool isLogo(QColor c) { return c.green() > 90 && c.red() < 70 && c.blue() < 70; }

// The rows of `image` that show the logo's colour in the column `x` band.
QList<int> logoRows(const QImage &image) {
    QList<int> out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isLogo(image.pixelColor(x, y))) {
                out << y;
                break;
            }
    return out;
}

// Runs of consecutive rows.
QList<QPair<int, int>> runs(const QList<int> &rows) {
    QList<QPair<int, int>> out;
    for (int y : rows) {
        if (!out.isEmpty() && out.last().second == y - 1)
            out.last().second = y;
        else
            out << qMakePair(y, y);
    }
    return out;
}

}  // namespace

class CardDocumentPagesTest : public QObject {
    Q_OBJECT
    PrintFolder m_folder;
    const Pictures &m_pictures = m_folder.pictures;

    QString print(const QString &html, bool compact, const PageSetup &page, const QString &name) {
        return m_folder.print(html, compact, page, name);
    }

private slots:
    void initTestCase() {
        QVERIFY(m_folder.prepare());
        QVERIFY(printInStoredFace(m_folder.dir.path()));
    }

    // Each table card over the big event on the business's card pictures: every row it holds
    // whole, inside its half's or panel's frame and off the emblems, no two names on each other,
    // the sheets its plan makes (long names shrink, then wrap, and count against the room).
    void tableCardsPrintWhole_data() {
        QTest::addColumn<TableFold>("fold");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("compact");
        QTest::newRow("one fold, English, desktop") << TableFold::one << "0" << false;
        QTest::newRow("one fold, Hindi, compact") << TableFold::one << "1" << true;
        QTest::newRow("two fold, Hindi, desktop") << TableFold::two << "1" << false;
        QTest::newRow("two fold, Gujarati, compact") << TableFold::two << "2" << true;
        QTest::newRow("three fold, Gujarati, compact") << TableFold::three << "2" << true;
        QTest::newRow("three fold, English, desktop") << TableFold::three << "0" << false;
    }
    void tableCardsPrintWhole() {
        QFETCH(TableFold, fold);
        QFETCH(QString, language);
        QFETCH(bool, compact);
        const CardOptions options = templateCardOptions(m_folder.dir.path(), fold);
        QVERIFY(!options.first.isEmpty());
        const auto [category, item] = tableCardPlaceholders(fold);
        const EventMenu menu = EventMenu::fromJson({{"data", big::rows(Shape::simple)}, {"event", big::event()}});
        const QList<CardRow> rows = cardRows(menu.rows, MenuLanguage{language, {}}, category, item);
        const CardDocument card = composeTableCard(fold, rows, options);
        const QString name = QStringLiteral("table%1%2%3").arg(int(fold)).arg(language).arg(compact);
        // The desktop path prints at A4 portrait; each card's own page rule prevails.
        const QString pdf = print(card.html, compact, PageSetup::a4(), name);
        QVERIFY(!pdf.isEmpty());
        pdftest::keepPages(pdf, name, card.pages);
        // The card holds every row up to its limit, and they must print whole.
        const qsizetype shown = rows.size() - card.leftOut.size();
        QCOMPARE(shown, qMin(rows.size(), fold == TableFold::one   ? qsizetype(kOneFoldRows)
                                          : fold == TableFold::two ? qsizetype(kTwoFoldRows)
                                                                   : rows.size()));
        pdftest::PageCheck check;
        check.plannedPages = card.pages;
        check.frame = cardFrame(fold);
        for (qsizetype i = 0; i < shown; ++i)
            check.names << rows[i].name;
        const QStringList problems = pdftest::pageProblems(pdf, check);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        const QList<pdftest::PdfPage> pages = pdftest::readPdfPages(pdf);
        QCOMPARE(pages.first().size.width() > pages.first().size.height(), fold == TableFold::three);
    }

    // A menu of three categories of 25, 25 and 12 dishes named just over half a line: the
    // folded cards print each of their 30 and 40 rows, whole and inside the frame; the names
    // shrink together to fit one sheet. Names as long as the service takes them do not fit one
    // sheet at the least size: the card goes on over a further sheet, and drops none.
    void foldedCardsHoldEveryRowUpToTheirLimit_data() {
        QTest::addColumn<TableFold>("fold");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<bool>("longest");
        QTest::newRow("one fold, English, desktop") << TableFold::one << "0" << false << false;
        QTest::newRow("one fold, Hindi, compact") << TableFold::one << "1" << true << false;
        QTest::newRow("one fold, Gujarati, desktop") << TableFold::one << "2" << false << false;
        QTest::newRow("two fold, English, compact") << TableFold::two << "0" << true << false;
        QTest::newRow("two fold, Hindi, desktop") << TableFold::two << "1" << false << false;
        QTest::newRow("two fold, Gujarati, desktop") << TableFold::two << "2" << false << false;
        QTest::newRow("one fold, longest names, Gujarati") << TableFold::one << "2" << false << true;
        QTest::newRow("two fold, longest names, English") << TableFold::two << "0" << true << true;
    }
    void foldedCardsHoldEveryRowUpToTheirLimit() {
        QFETCH(TableFold, fold);
        QFETCH(QString, language);
        QFETCH(bool, compact);
        QFETCH(bool, longest);
        QList<CardRow> rows;
        int n = 1;
        for (const int count : {25, 25, 12}) {
            rows.append({true, crowded::dish(200 + n, language).section(QLatin1Char(' '), 0, 3)});
            for (int i = 0; i < count; ++i, ++n)
                rows.append({false, longest ? crowded::longestDish(n, language) : crowded::dish(n, language)});
        }
        const qsizetype limit = fold == TableFold::one ? kOneFoldRows : kTwoFoldRows;
        const CardDocument card = composeTableCard(fold, rows, templateCardOptions(m_folder.dir.path(), fold));
        QStringList shown, rest;
        for (qsizetype i = 0; i < rows.size(); ++i)
            (i < limit ? shown : rest) << rows[i].name;
        QCOMPARE(card.leftOut, rest);
        if (!longest)
            QCOMPARE(card.pages, 1);
        const QString name = QStringLiteral("crowded-table%1%2%3").arg(int(fold)).arg(language).arg(longest);
        const QString pdf = print(card.html, compact, PageSetup::a4(), name);
        QVERIFY(!pdf.isEmpty());
        pdftest::keepPages(pdf, name, pdftest::kEveryPage);
        pdftest::PageCheck check;
        check.plannedPages = card.pages;
        check.frame = cardFrame(fold);
        check.names = shown;
        const QStringList problems = pdftest::pageProblems(pdf, check);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // The one-fold card prints every row it accepts on both halves, and names exactly the rest.
    void oneFoldPrintsEveryAcceptedRow_data() {
        QTest::addColumn<bool>("gujarati");
        QTest::addColumn<bool>("compact");
        QTest::newRow("English, desktop") << false << false;
        QTest::newRow("Gujarati, compact") << true << true;
    }
    void oneFoldPrintsEveryAcceptedRow() {
        QFETCH(bool, gujarati);
        QFETCH(bool, compact);
        const QList<CardRow> rows = tableRows(gujarati ? kGujarati : kEnglish, TableFold::one);
        QVERIFY(rows.size() > kOneFoldRows);
        const CardDocument card = composeTableCard(TableFold::one, rows, cardOptions(m_pictures, false));
        // The card holds its 30 rows.
        const qsizetype shown = rows.size() - card.leftOut.size();
        QCOMPARE(shown, qsizetype(kOneFoldRows));
        QStringList rest;
        for (qsizetype i = shown; i < rows.size(); ++i)
            rest << rows[i].name;
        QCOMPARE(card.leftOut, rest);
        const QString name = QStringLiteral("onefold%1").arg(gujarati);
        const QString pdf = print(card.html, compact, PageSetup::a4(), name);
        QVERIFY(!pdf.isEmpty());
        pdftest::keepPages(pdf, name);
        const QList<pdftest::PdfPage> pages = pdftest::readPdfPages(pdf);
        QVERIFY(pdftest::pageProblems(pages, 1).isEmpty());
        const pdftest::PdfPage &sheet = pages.first();
        const double fold = sheet.size.height() / 2;
        QStringList missing;
        for (qsizetype i = 0; i < shown; ++i) {
            // The row on each half, wholly inside it.
            const QString wanted = pdftest::squashed(rows[i].name);
            int halves[2] = {0, 0};
            QString top, bottom;
            for (const pdftest::PdfWord &w : sheet.words)
                (w.box.center().y() < fold ? top : bottom) += w.text;
            halves[0] = pdftest::squashed(top).contains(wanted);
            halves[1] = pdftest::squashed(bottom).contains(wanted);
            if (!halves[0] || !halves[1])
                missing << rows[i].name;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not printed: ") + missing.join(QStringLiteral(" | "))));
        for (const pdftest::PdfWord &w : sheet.words)
            QVERIFY2(w.box.bottom() < fold + 1 || w.box.top() > fold - 1,
                     qPrintable(w.text + QStringLiteral(" crosses the fold")));
        for (const QString &name : rest)
            QVERIFY2(!pdftest::squashed(sheet.text()).contains(pdftest::squashed(name)), qPrintable(name));
    }

    // A heading stands in the panel, and on the sheet, of its first dish: on a three-fold card of
    // 90 headings, each with a few dishes, over several sheets, none ends a panel's column.
    void threeFoldHeadingsStandWithTheirFirstDish_data() {
        QTest::addColumn<int>("dishes");
        for (const int dishes : {1, 2, 3, 4})
            QTest::newRow(qPrintable(QStringLiteral("%1 to a heading").arg(dishes))) << dishes;
    }
    void threeFoldHeadingsStandWithTheirFirstDish() {
        QFETCH(int, dishes);
        QList<CardRow> rows;
        for (int n = 0; n < 90; ++n) {
            rows << CardRow{true, QStringLiteral("Heading%1").arg(n)}
                 << CardRow{false, QStringLiteral("Dish%1").arg(n)};
            for (int d = 1; d < dishes; ++d)
                rows << CardRow{false, QStringLiteral("More%1").arg(d)};
        }
        const CardDocument card = composeTableCard(TableFold::three, rows, cardOptions(m_pictures, false));
        QVERIFY(card.pages > 2);
        const QString name = QStringLiteral("threefoldheadings%1").arg(dishes);
        const QString pdf = print(card.html, false, tableCardPage(TableFold::three), name);
        QVERIFY(!pdf.isEmpty());
        pdftest::keepPages(pdf, name, pdftest::kEveryPage);
        const QList<pdftest::PdfPage> pages = pdftest::readPdfPages(pdf);
        QVERIFY(pdftest::pageProblems(pages, card.pages).isEmpty());
        // Where a word prints: its sheet and its panel (a third of the sheet's width).
        const auto place = [&pages](const QString &word) {
            for (qsizetype p = 0; p < pages.size(); ++p)
                for (const pdftest::PdfWord &w : pages[p].words)
                    if (w.text == word)
                        return std::pair{int(p), int(3 * w.box.center().x() / pages[p].size.width())};
            return std::pair{-1, -1};
        };
        QStringList parted;
        for (int n = 0; n < 90; ++n) {
            const auto heading = place(QStringLiteral("Heading%1").arg(n));
            const auto dish = place(QStringLiteral("Dish%1").arg(n));
            QVERIFY2(heading.first >= 0 && dish.first >= 0, qPrintable(QString::number(n)));
            if (heading != dish)
                parted << QStringLiteral("Heading%1 on sheet %2 panel %3, its dish on sheet %4 panel %5")
                              .arg(n)
                              .arg(heading.first + 1)
                              .arg(heading.second + 1)
                              .arg(dish.first + 1)
                              .arg(dish.second + 1);
        }
        QVERIFY2(parted.isEmpty(), qPrintable(parted.join(u'\n')));
    }

    // The two-fold card's lists stand centred in the lower half, clear of its edges and of the
    // picture half, on both paths.
    void twoFoldListsStandInsideTheirHalf_data() {
        QTest::addColumn<bool>("compact");
        QTest::newRow("desktop") << false;
        QTest::newRow("compact") << true;
    }
    void twoFoldListsStandInsideTheirHalf() {
        QFETCH(bool, compact);
        const QList<CardRow> rows = tableRows(kEnglish, TableFold::two, 4, 9);
        QCOMPARE(rows.size(), 40);
        const CardDocument card = composeTableCard(TableFold::two, rows, cardOptions(m_pictures, compact));
        const QString name = QStringLiteral("twofold%1").arg(compact);
        const QString pdf = print(card.html, compact, PageSetup::a4(), name);
        QVERIFY(!pdf.isEmpty());
        pdftest::keepPages(pdf, name);
        const QList<pdftest::PdfPage> pages = pdftest::readPdfPages(pdf);
        QVERIFY(pdftest::pageProblems(pages, 1).isEmpty());
        const pdftest::PdfPage &sheet = pages.first();
        const double margin = 5 * kPointsPerMm;
        const QRectF half(margin, sheet.size.height() / 2 + margin, sheet.size.width() - 2 * margin,
                          sheet.size.height() / 2 - 2 * margin);
        const QRectF box = sheet.wordsBox();
        QVERIFY2(half.contains(box), qPrintable(QStringLiteral("the lists lie at %1,%2 %3 x %4")
                                                    .arg(box.x())
                                                    .arg(box.y())
                                                    .arg(box.width())
                                                    .arg(box.height())));
        // Centred across the sheet and within the half.
        QVERIFY2(qAbs(box.center().x() - sheet.size.width() / 2) < 15 * kPointsPerMm,
                 qPrintable(QString::number(box.center().x())));
        QVERIFY2(qAbs(box.center().y() - sheet.size.height() * 0.75) < 15 * kPointsPerMm,
                 qPrintable(QString::number(box.center().y())));
        for (const CardRow &row : rows)
            QVERIFY2(sheet.shows(row.name), qPrintable(row.name));
    }

    // The big event's dishes on menu cards: every name whole (a long one shrinks, then wraps,
    // never cut at two lines), no word under a logo or on another word, in three languages.
    void menuCardNamesStayClearOfTheLogo_data() {
        QTest::addColumn<CardSize>("size");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("compact");
        QTest::newRow("50x150 mm, English, desktop") << CardSize::mm150x50 << "0" << false;
        QTest::newRow("50x150 mm, Hindi, compact") << CardSize::mm150x50 << "1" << true;
        QTest::newRow("60x120 mm, Gujarati, desktop") << CardSize::mm120x60 << "2" << false;
    }
    void menuCardNamesStayClearOfTheLogo() {
        QFETCH(CardSize, size);
        QFETCH(QString, language);
        QFETCH(bool, compact);
        const MenuLanguage lang{language, {}};
        QStringList names;
        for (int n = 1; n <= 36; ++n) {
            const big::Names dish = big::dish(n);
            names << lang.pick(dish.eng, dish.hin, dish.oth);  // no English in place of a missing name
        }
        const QString html = composeMenuCards(size, names, menuCardOptions(m_pictures));
        const QString name = QStringLiteral("bigcards%1%2").arg(int(size)).arg(language);
        const QString pdf = print(html, compact, PageSetup::cardSheet(), name);
        QVERIFY(!pdf.isEmpty());
        pdftest::keepPages(pdf, name, 1);
        pdftest::PageCheck check;
        check.names = names;
        check.names.removeAll(QString());
        const QStringList problems = pdftest::pageProblems(pdf, check);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        // No logo pixel inside a word's box.
        const QList<pdftest::PdfPage> pages = pdftest::readPdfPages(pdf);
        for (int p = 0; p < pages.size(); ++p) {
            const QImage image = pdftest::pdfPageImage(pdf, p + 1, 50);
            const double scale = image.width() / pages[p].size.width();
            for (const pdftest::PdfWord &w : pages[p].words) {
                const QRect box(QPoint(int(w.box.left() * scale), int(w.box.top() * scale)),
                                QPoint(int(w.box.right() * scale), int(w.box.bottom() * scale)));
                int logo = 0;
                for (int y = box.top(); y <= box.bottom(); ++y)
                    for (int x = box.left(); x <= box.right(); ++x)
                        logo += image.valid(x, y) && isLogo(image.pixelColor(x, y));
                QVERIFY2(logo == 0,
                         qPrintable(QStringLiteral("sheet %1: \"%2\" lies under a logo").arg(p + 1).arg(w.text)));
            }
        }
    }

    // Menu cards of every size: the sheets the names need, logos whole on their own sheet.
    void menuCardsStayOnTheirSheet_data() {
        QTest::addColumn<CardSize>("size");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<int>("names");
        QTest::newRow("4x6 inch, desktop") << CardSize::in4x6 << false << 7;
        QTest::newRow("50x150 mm, compact") << CardSize::mm150x50 << true << 19;
        QTest::newRow("50x150 mm, desktop") << CardSize::mm150x50 << false << 19;
        QTest::newRow("60x120 mm, compact") << CardSize::mm120x60 << true << 15;
        QTest::newRow("70x180 mm, desktop") << CardSize::mm180x70 << false << 7;
        QTest::newRow("75x190 mm, compact") << CardSize::mm190x75 << true << 7;
    }
    void menuCardsStayOnTheirSheet() {
        QFETCH(CardSize, size);
        QFETCH(bool, compact);
        QFETCH(int, names);
        QStringList list;
        for (int i = 1; i <= names; ++i)
            list << (i % 2 ? longName(1, i) : QStringLiteral("વાનગી %1 સ્વાદિષ્ટ").arg(i));
        const QString html = composeMenuCards(size, list, menuCardOptions(m_pictures));
        const QString name = QStringLiteral("cards%1%2").arg(int(size)).arg(compact);
        const QString pdf = print(html, compact, PageSetup::cardSheet(), name);
        QVERIFY(!pdf.isEmpty());
        pdftest::keepPages(pdf, name, 2);
        int perSheet = 0;
        for (const CardSizeEntry &s : menuCardSizes())
            if (s.size == size)
                perSheet = s.perSheet;
        const QStringList problems = pdftest::pageProblems(pdf, (names + perSheet - 1) / perSheet);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        for (int sheet = 1; sheet <= 2; ++sheet) {
            const QImage image = pdftest::pdfPageImage(pdf, sheet, 50);
            QVERIFY(!image.isNull());
            const QList<QPair<int, int>> logos = runs(logoRows(image));
            QVERIFY(logos.size() >= 2);
            // The first row's logos as tall as the others: not cut at the sheet's top.
            const int height = logos.last().second - logos.last().first;
            QVERIFY2(logos.first().second - logos.first().first >= height - 1,
                     qPrintable(QStringLiteral("sheet %1: the top logos are %2 px high, the others %3")
                                    .arg(sheet)
                                    .arg(logos.first().second - logos.first().first)
                                    .arg(height)));
            // Nothing of the next sheet at this sheet's foot (a logo 20px above its card would
            // show in the last 10 rows).
            QVERIFY2(logos.last().second < image.height() - 5,
                     qPrintable(QStringLiteral("sheet %1: a logo at its foot").arg(sheet)));
        }
    }
};

ZESTIVA_TEST_MAIN(CardDocumentPagesTest)
#include "tst_card_document_pages.moc"
