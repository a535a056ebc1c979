// The shared page check over real PDF files from the browser: what it reports for a sound
// document, a page with nothing on it (also one that shows only the running pages' background
// between a cover and a notes page), a page that only holds a picture, a wrapped line printed
// over the next line, a descender clipped by its line, a word cut at its page's edge and a page
// count that differs from the plan; and what the strict check adds: words that lie off the frame
// or on its ornaments, a name cut by its box, a background that does not start at the page's top,
// words on a background too dark to read them.

#include "pdf/pdf_tools.h"
#include "picture_painter.h"
#include "support/pdf_page_check.h"
#include "support/test_env.h"

#include <QTest>

#include <cmath>

using namespace zestiva;

namespace {

// Builds one A4 page per body. Each .p block is exactly 297 mm high, so even an empty body takes a
// whole page, and the last block has no break after it, which would add a blank page. `style`
// comes after the base rules and can override them. position:relative makes absolute offsets count
// from the page's own corner. Both texts go in through one arg() call, so a place marker inside
// either of them is not filled by the other.
QString pages(const QString &style, const QStringList &bodies) {
    return QStringLiteral(
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>@page{size:A4;margin:0}"
               "body{margin:0;font:20px 'Noto Sans','Noto Sans Gujarati','Noto Sans Devanagari',sans-serif}"
               ".p{height:297mm;overflow:visible;"
               "page-break-after:always;position:relative}.p:last-child{page-break-after:auto}%1"
               "</style></head><body><div class=\"p\">%2</div></body></html>")
        .arg(style, bodies.join(QStringLiteral("</div><div class=\"p\">")));
}

// Long enough to wrap in a narrow box or column; the tests for overlapping lines, cut names and
// list sizes depend on that.
const QString kLongName =
    QStringLiteral("Slow-Cooked Hyderabadi Vegetable Dum Biryani with Saffron, Fried Onions and Mint Raita");

}  // namespace

// Prints small HTML documents with a known fault, or with none, and compares what the page checks
// report. Each data row holds the document and a part of the expected message, where an empty
// message means that nothing may be reported. The rows without a fault matter as much as the
// others: they show that a check does not complain about good pages. The pictures that the pages
// refer to are made once in initTestCase(), which runs before the data functions, and stay in
// m_tmp for all tests.
class PdfPageCheckTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_tmp;

private slots:
    void initTestCase() {
        QVERIFY(m_tmp.isValid());
        for (const char *key : {"middleimage", "notesimage"})
            QVERIFY(standin::paintTemplatePicture(QLatin1String(key))
                        .save(m_tmp.filePath(QLatin1String(key) + QStringLiteral(".png"))));
        qputenv("TMPDIR", m_tmp.path().toUtf8());
        // One plain colour, used as a picture on a page, as a tiled background and as the cover's
        // background.
        QVERIFY(pdftest::writePicture(m_tmp.filePath(QStringLiteral("dot.png")), Qt::darkGreen));
    }

    // bothPaths tells whether a row is printed through the desktop path as well as the compact
    // one.
    void reportsWhatTheCustomerWouldSee_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<int>("planned");
        QTest::addColumn<QString>("problem");  // a part of an expected problem; empty: none
        QTest::addColumn<bool>("bothPaths");

        const QString picture =
            QStringLiteral("<img src=\"file://%1\" width=\"200\">").arg(m_tmp.filePath(QStringLiteral("dot.png")));
        QTest::newRow("two sound pages") << pages({}, {QStringLiteral("One"), QStringLiteral("Two")}) << 2 << QString()
                                         << true;
        QTest::newRow("a picture is not an empty page")
            << pages({}, {QStringLiteral("One"), picture}) << 2 << QString() << false;
        // The same document as the first row, but planned as one page, so the count is what
        // differs.
        QTest::newRow("more pages than planned") << pages({}, {QStringLiteral("One"), QStringLiteral("Two")}) << 1
                                                 << QStringLiteral("2 pages printed, 1 planned") << false;
        QTest::newRow("a blank page") << pages({}, {QStringLiteral("One"), QString(), QStringLiteral("Three")}) << 3
                                      << QStringLiteral("page 2 is empty") << true;
        // A background on body is repeated over all pages. Page 2 is therefore not blank paper,
        // yet it has nothing of its own and must count as empty.
        QTest::newRow("a page with nothing but the shared background")
            << pages(QStringLiteral("body{background:url('file://%1') repeat}")
                         .arg(m_tmp.filePath(QStringLiteral("dot.png"))),
                     {QStringLiteral("One"), QString(), QStringLiteral("Three")})
            << 3 << QStringLiteral("page 2 is empty") << false;
        // The block is 300 mm high in a page block of 297 mm with visible overflow, so its last 3
        // mm go onto a second page that has neither words nor a picture.
        QTest::newRow("a block spilling onto a page of its own")
            << pages(QStringLiteral(".tall{height:300mm}"), {QStringLiteral("<div class=\"tall\">One</div>")}) << 1
            << QStringLiteral("page 2 is empty") << false;
        // A page that shows nothing but the running pages' background, between a cover and a
        // notes page of their own pictures.
        const QString framed =
            QStringLiteral(
                ".p{background:url('file://%1') no-repeat top left / 100% 100%}"
                ".p:first-child{background-image:url('file://%2')}"
                ".p:last-child{background-image:url('file://%3')}")
                .arg(m_tmp.filePath(QStringLiteral("middleimage.png")), m_tmp.filePath(QStringLiteral("dot.png")),
                     m_tmp.filePath(QStringLiteral("notesimage.png")));
        // The :first-child and :last-child rules are more specific than .p, so the cover and the
        // notes page get their own pictures and the pages between share one. The blank page
        // differs from its neighbour on one side and shares its background with the other.
        QTest::newRow("a blank running page after the cover")
            << pages(framed, {QStringLiteral("Cover"), QString(), QStringLiteral("Rows"), QStringLiteral("Notes")}) << 4
            << QStringLiteral("page 2 is empty") << false;
        // The mirrored case: here the page that shares the background comes before the blank one,
        // and the notes page follows.
        QTest::newRow("a blank running page before the notes")
            << pages(framed, {QStringLiteral("Cover"), QStringLiteral("Rows"), QString(), QStringLiteral("Notes")}) << 4
            << QStringLiteral("page 3 is empty") << false;
        // The counterpart without a blank page: the shared background alone must not make a page
        // with rows look empty.
        QTest::newRow("running pages between a cover and notes")
            << pages(framed, {QStringLiteral("Cover"), QStringLiteral("Rows"), QStringLiteral("More rows"),
                              QStringLiteral("Notes")})
            << 4 << QString() << false;
        // Lines of a fixed height: a name that wraps to a second line prints it over the next
        // dish; where the lines only have a least height, the next dish moves down.
        const QString dishes = QStringLiteral(
                                   "<ul style=\"list-style:none;margin:0;padding:0 24mm;text-align:center\">"
                                   "<li style=\"%1:37px;line-height:37px;font-size:13.1px\">%2 #1</li>"
                                   "<li style=\"%1:37px;line-height:37px;font-size:18px\">Tomato Shorba</li></ul>")
                                   .arg(QStringLiteral("%1"), QString(kLongName).repeated(2));
        // `dishes` was built with "%1" put in for its own %1, so that marker survives and is
        // filled here with the height property. The doubled name is wider than the 162 mm between
        // the paddings (210 - 2 * 24). With a fixed height of 37 px its second line lands between
        // 37 and 74 px, just where the next dish stands.
        QTest::newRow("a wrapped line over the next line")
            << pages({}, {dishes.arg(QStringLiteral("height"))}) << 1 << QStringLiteral("overlaps") << true;
        // With min-height the first entry grows with its wrapped text, and the next dish starts
        // below it.
        QTest::newRow("a wrapped line pushing the next line down")
            << pages({}, {dishes.arg(QStringLiteral("min-height"))}) << 1 << QString() << true;
        // A line of `overflow: hidden` as high as the letters' body cuts off their descenders.
        const QString line = QStringLiteral(
            "<div style=\"position:absolute;left:30mm;top:30mm;height:%1;line-height:%1;"
            "overflow:hidden\">Wedding Reception, Haldi and Sangeet</div>");
        // The same 20 px letters in a line of 22 px and, in the next row, of 30 px. Only the line
        // height differs, so the check has to look at the clipping and not at the overflow rule
        // itself. The quotes in the expected text make sure that the word itself is named.
        QTest::newRow("a descender clipped by its line")
            << pages({}, {line.arg(QStringLiteral("22px"))}) << 1 << QStringLiteral("\"Wedding\"") << true;
        QTest::newRow("a line that holds its descenders")
            << pages({}, {line.arg(QStringLiteral("30px"))}) << 1 << QString() << true;
        // The 30 px text starts 12 px above the page, so the tops of its letters fall outside the
        // paper.
        QTest::newRow("a word across the top edge")
            << pages(
                   {},
                   {QStringLiteral("<span style=\"position:absolute;left:20mm;top:-12px;font-size:30px\">Cut</span>")})
            << 1 << QStringLiteral("\"Cut\"") << false;
    }
    void reportsWhatTheCustomerWouldSee() {
        QFETCH(QString, html);
        QFETCH(int, planned);
        QFETCH(QString, problem);
        QFETCH(bool, bothPaths);
        QList<pdftest::PdfPath> paths{pdftest::PdfPath::compact};
        if (bothPaths)
            paths << pdftest::PdfPath::desktop;
        for (const pdftest::PdfPath path : paths) {
            QString error;
            // The path's number is part of the name, so the two prints of one row do not share a
            // file name.
            const QString pdf = pdftest::printThrough(path, html, PageSetup::a4(), m_tmp.path(),
                                                      QStringLiteral("check%1").arg(int(path)), &error);
            // An empty path means that printing failed. It is checked first, so a browser failure
            // shows its own text and is not taken for a page problem.
            QVERIFY2(!pdf.isEmpty(), qPrintable(error));
            const QStringList problems = pdftest::pageProblems(pdf, planned);
            if (problem.isEmpty()) {
                QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
            } else {
                // One matching problem is enough, as a fault can cause others too: the spilled
                // block makes page 2 empty and also prints 2 pages where 1 was planned.
                QVERIFY2(!problems.filter(problem).isEmpty(), qPrintable(problems.join(u'\n')));
            }
        }
    }

    // Every row builds exactly two pages, because the test plans for two. Apart from its fault, a
    // row repeats the sound content, so the message can be traced to the one thing that was
    // changed.
    void strictCheckCatchesEachFault_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("problem");  // a part of the expected problem; empty: none
        const QString middle = m_tmp.filePath(QStringLiteral("middleimage.png"));
        const QString notes = m_tmp.filePath(QStringLiteral("notesimage.png"));
        // Pages of the business's picture, each from its own top.
        const QString framed =
            QStringLiteral(".p{background:url('file://%1') no-repeat top left / 100% 100%}").arg(middle);
        // Places a text by its distance from the edges of its own page, which works because
        // pages() makes each page block the reference for absolute positions.
        const auto at = [](const char *where, const QString &text) {
            return QStringLiteral("<span style=\"position:absolute;%1\">%2</span>").arg(QLatin1String(where), text);
        };
        const QString sound = at("left:40mm;top:40mm", QStringLiteral("Paneer Tikka"));
        QTest::newRow("sound framed pages") << pages(framed, {sound, sound}) << QString();
        // The strict test recognises this row by a word in its HTML and then also expects both of
        // these names to print whole.
        QTest::newRow("names in three scripts whole")
            << pages(framed, {at("left:40mm;top:40mm", QStringLiteral("धीमी आंच पर पकी सब्ज़ी")) +
                                  at("left:40mm;top:60mm", QStringLiteral("ઘટ્ટ કેસર દૂધમાં પલાળેલી રસમલાઈ")),
                              sound})
            << QString();
        // font-family:serif replaces the list of faces set on body, so the Gujarati letters come
        // from some other font on the machine.
        QTest::newRow("Gujarati in a face no document names")
            << pages(framed, {sound + at("left:40mm;top:60mm;font-family:serif", QStringLiteral("ઘટ્ટ કેસર")), sound})
            << QStringLiteral("none of the documents' faces");
        // The second text starts 5 mm to the right of and 1 mm below the first. Letters of 20 px
        // are about 5.3 mm high, so the two must cross.
        QTest::newRow("two words on one another")
            << pages(framed, {sound + at("left:45mm;top:41mm", QStringLiteral("Dal Makhani")), sound})
            << QStringLiteral("overlaps");
        QTest::newRow("a word past the frame")
            << pages(framed, {sound + at("left:4mm;top:120mm", QStringLiteral("Edge")), sound})
            << QStringLiteral("outside the frame");
        QTest::newRow("a word on the foot line")
            << pages(framed, {sound + at("left:90mm;bottom:12mm", QStringLiteral("Foot")), sound})
            << QStringLiteral("outside the frame");
        QTest::newRow("a word on a corner ornament")
            << pages(framed, {sound + at("left:14mm;top:14mm", QStringLiteral("Corner")), sound})
            << QStringLiteral("top left corner ornament");
        // The box is 60 mm wide and one line of 30 px high. The name wraps, and overflow:hidden
        // cuts off every line after the first.
        QTest::newRow("a name cut by its line")
            << pages(framed, {QStringLiteral("<div style=\"position:absolute;left:40mm;top:40mm;width:60mm;"
                                             "height:30px;line-height:30px;overflow:hidden\">%1</div>")
                                  .arg(kLongName),
                              sound})
            << QStringLiteral("does not print whole");
        // Tiles of 230 mm do not fit pages of 297 mm: the second page begins 67 mm into the second
        // tile, so its top does not show the picture's top.
        QTest::newRow("a background tiled from the document's top")
            << pages(QStringLiteral("body{background:url('file://%1') repeat top left / 100% 230mm}").arg(middle),
                     {sound, sound})
            << QStringLiteral("does not sit at the page's top");
        // The text keeps the default black, and the last page gets the notes picture in place of
        // the middle one.
        QTest::newRow("black words on the notes picture's band")
            << pages(framed + QStringLiteral(".p:last-child{background-image:url('file://%1')}").arg(notes),
                     {sound, at("left:60mm;top:12mm;font-weight:bold", QStringLiteral("Thank you"))})
            << QStringLiteral("cannot be read");
    }
    void strictCheckCatchesEachFault() {
        QFETCH(QString, html);
        QFETCH(QString, problem);
        QString error;
        const QString pdf = pdftest::printThrough(pdftest::PdfPath::desktop, html, PageSetup::a4(), m_tmp.path(),
                                                  QStringLiteral("strict"), &error);
        QVERIFY2(!pdf.isEmpty(), qPrintable(error));
        pdftest::PageCheck check;
        // A row in the data function with another number of pages would be told for its count as
        // well.
        check.plannedPages = 2;
        check.frame = pdftest::menuPageFrame();
        // The long name has to stay first in this list, because removeFirst() below takes it out
        // by position.
        check.names = {kLongName, QStringLiteral("Paneer Tikka")};
        if (html.contains(QStringLiteral("धीमी")))
            check.names << QStringLiteral("धीमी आंच पर पकी सब्ज़ी") << QStringLiteral("ઘટ્ટ કેસર દૂધમાં પલાળેલી રસમલાઈ");
        // The long name is printed in the one row that has a hidden overflow. In the other rows it
        // would be missed, so it is not expected there.
        if (!html.contains(QStringLiteral("overflow:hidden")))
            check.names.removeFirst();
        check.background = {standin::paintTemplatePicture(QStringLiteral("middleimage")), 1, 1};
        // Done before the verdict, since a failing QVERIFY2 leaves the function at once.
        pdftest::keepPages(pdf, QStringLiteral("strict-%1").arg(QTest::currentDataTag()), 2);
        const QStringList problems = pdftest::pageProblems(pdf, check);
        if (problem.isEmpty())
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        else
            QVERIFY2(!problems.filter(problem).isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // The entries of a list, numbered, three to a line a column's gap apart as the reports print
    // them: at one size they pass; one entry printed smaller, alone on its line or wrapped beside
    // the next column's, is told; an entry of the list that does not print is told too.
    void tellsListEntriesAtSeveralSizes_data() {
        // One size for each of the six names, in their order. A shorter list would make
        // sizes.at(i) fail.
        QTest::addColumn<QList<double>>("sizes");  // of the entries, in px
        QTest::addColumn<bool>("dropLast");
        QTest::addColumn<QString>("problem");  // empty: none
        QTest::newRow("one size") << QList<double>{12, 12, 12, 12, 12, 12} << false << QString();
        // The third entry closes the first line, and its name is short, so the smaller size stands
        // beside entries of 12 px.
        QTest::newRow("one entry smaller, on its line")
            << QList<double>{12, 12, 9, 12, 12, 12} << false << QStringLiteral("print at several sizes");
        // The fourth entry is the long name, which wraps in its column while its neighbour on the
        // same line keeps 12 px.
        QTest::newRow("a wrapped entry smaller, beside the next column's")
            << QList<double>{12, 12, 12, 9, 12, 12} << false << QStringLiteral("print at several sizes");
        // All sizes agree here, so the one thing left to report is the entry that was not printed.
        QTest::newRow("an entry missing")
            << QList<double>{12, 12, 12, 12, 12, 12} << true << QStringLiteral("is not found on its own to measure");
    }
    void tellsListEntriesAtSeveralSizes() {
        QFETCH(QList<double>, sizes);
        QFETCH(bool, dropLast);
        QFETCH(QString, problem);
        const QStringList names{QStringLiteral("Dal"),
                                QStringLiteral("Jeera Rice"),
                                QStringLiteral("Paneer Tikka Masala"),
                                kLongName,
                                QStringLiteral("Gulab Jamun"),
                                QStringLiteral("Papad")};
        // The list of texts starts empty and is filled in the loop below, so the check looks for
        // just what the page is meant to print.
        pdftest::TextKind kind{QStringLiteral("the dishes"), {}, true};
        QString grid =
            QStringLiteral("<div style=\"display:flex;flex-wrap:wrap;gap:0 2px;width:718px;padding:80px 38px\">");
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QString entry = QStringLiteral("%1 - %2").arg(i + 1).arg(names.at(i));
            // Added before the skip: a dropped entry must still be expected, or nothing would tell
            // that it is missing.
            kind.texts << entry;
            if (dropLast && i + 1 == names.size())
                continue;
            // A column is 33 % of 718 px, about 237 px. Three of them and two gaps of 2 px make
            // about 715 px, so three fit and a fourth wraps. The line height follows the size,
            // rounded up: 12 px gives 16 px, 9 px gives 12 px.
            grid += QStringLiteral(
                        "<div style=\"width:33%;padding-right:8px;box-sizing:border-box;font-weight:bold;"
                        "font-size:%1px;line-height:%2px\">%3</div>")
                        .arg(sizes.at(i))
                        .arg(std::ceil(sizes.at(i) * 1.3))
                        .arg(entry);
        }
        grid += QStringLiteral("</div>");
        // The spaces of the row's name become dashes, so each row has a file name of its own
        // without blanks.
        const QString pdf =
            pdftest::printThrough(pdftest::PdfPath::desktop, pages({}, {grid}), PageSetup::a4(), m_tmp.path(),
                                  QStringLiteral("list-%1").arg(QTest::currentDataTag()).replace(u' ', u'-'));
        QVERIFY(!pdf.isEmpty());
        const QStringList problems = pdftest::sizeProblems(pdftest::readPdfPages(pdf), {kind});
        // Stricter than the tests above: a faulty row must give exactly one problem, so a fault
        // told twice, or a second complaint beside it, fails too.
        if (problem.isEmpty())
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        else
            QVERIFY2(problems.size() == 1 && problems.first().contains(problem), qPrintable(problems.join(u'\n')));
    }

    // Words carry their boxes in points on their own page.
    void readsWordBoxesPerPage() {
        // The distance is padding because a top margin would collapse through the page block and
        // move the whole block down instead of the text inside it.
        const QString html = pages({}, {QStringLiteral("<p style=\"margin:0;padding-top:100px\">Alpha</p>"),
                                        QStringLiteral("<p style=\"margin:0\">બીજું Beta</p>")});
        const QString pdf = pdftest::printThrough(pdftest::PdfPath::compact, html, PageSetup::a4(), m_tmp.path(),
                                                  QStringLiteral("boxes"));
        const QList<pdftest::PdfPage> read = pdftest::readPdfPages(pdf);
        QCOMPARE(read.size(), 2);
        // Two sizes are accepted for A4: the shared constant and the whole points 595 x 842.
        QVERIFY(pdftest::samePoints(read[0].size, pdftest::kA4Portrait) ||
                pdftest::samePoints(read[0].size, QSizeF(595, 842)));
        QCOMPARE(read[0].text(), QStringLiteral("Alpha"));
        // words[0] exists, because the comparison above has shown that the page's text is "Alpha".
        // The 5 pt on either side leave room for how the font sits in its line.
        QVERIFY(read[0].words[0].box.top() > 70 && read[0].words[0].box.top() < 80);  // 100 px = 75 pt
        // Text of the second page is found on that page alone, and in both scripts of its one
        // paragraph.
        QVERIFY(read[1].shows(QStringLiteral("Beta")));
        QVERIFY(read[1].shows(QStringLiteral("બીજું")));
    }
};

ZESTIVA_TEST_MAIN(PdfPageCheckTest)
#include "tst_pdf_page_check.moc"
