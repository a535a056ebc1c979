// The fit of a text to its line: the estimate against what the browser really prints (never
// narrower, not much wider), and the rule of shrinking, then wrapping.

#include "documents/text_fit.h"
#include "documents/document_pages_fixture.h"
#include "support/test_env.h"

#include <QTest>

#include <algorithm>
#include <cmath>

using namespace zestiva;

class TextFitTest : public QObject {
    Q_OBJECT
    pagefixture::PrintFolder m_folder;

private slots:
    void initTestCase() { QVERIFY(m_folder.prepare()); }

    // Every long name of the big event, in its three scripts, regular and bold, and names whose
    // vowel signs change their letter's width (ra with u or uu beside it, Gujarati ja and ha),
    // printed on one line at 7 px (the widest line within the page: a wider page is shrunk to the
    // paper): the estimate is at least 3% over the printed width, so that a name the estimate
    // fits within 2% of its line prints on it, and at most 30% over (Indic conjuncts print
    // narrower than their letters). In the faces the tables were measured on, and in the stored
    // family as the application prints it (its web font's stand-in, the Indic letters from the
    // measured faces).
    void estimateCoversThePrintedWidth_data() {
        QTest::addColumn<bool>("stored");
        QTest::newRow("the measured faces") << false;
        QTest::newRow("the stored family") << true;
    }
    void estimateCoversThePrintedWidth() {
        QFETCH(bool, stored);
        QStringList texts;
        for (const pagefixture::big::Names &n : pagefixture::big::longDishes())
            texts << n.eng << n.hin << n.oth;
        for (const pagefixture::big::Names &n : pagefixture::big::categories())
            texts << n.eng << n.hin << n.oth;
        texts << pagefixture::big::address() << QStringLiteral("MMMM WWWW mmmm 0123456789 iiii")
              << QStringLiteral("रूमाली रोटी और रूह अफ़ज़ा") << QStringLiteral("गुरुजी की रूमाली रोटी")
              << QStringLiteral("જીરુ રાઈસ અને જલેબી") << QStringLiteral("રુમાલી રોટી જલજીરા")
              << QStringLiteral("હલવો, હાંડવો અને હરિયાળી જલેબી") << QStringLiteral("અ આ ઇ ઈ ઉ ઊ ઋ એ ઐ ઓ ઔ");
        html::Document doc;
        if (stored) {
            const html::Url sheet = pagefixture::writeStoredFaceSheet(m_folder.dir.path());
            QVERIFY(!sheet.isEmpty());
            doc.style().importSheet(sheet);
        }
        const html::CssValue family =
            stored ? html::documentFontFamily(QStringLiteral("Poppins")) : pagefixture::fontFamily();
        doc.style().rule("body", {{"margin", "0"}, {"font-family", family}, {"font-size", "7px"}});
        doc.style().rule("div", {{"white-space", "nowrap"}, {"line-height", "30px"}});
        for (const QString &t : texts) {
            doc.body().add(QStringLiteral("div")).text(t);
            doc.body().add(QStringLiteral("div")).style({{"font-weight", "bold"}}).text(t);
        }
        // A wide page: no line wraps and nothing is shrunk to the paper.
        const PageSetup page = PageSetup::a4();
        const QString pdf =
            m_folder.print(doc.toHtml(), false, page, stored ? QStringLiteral("stored") : QStringLiteral("widths"));
        QVERIFY(!pdf.isEmpty());
        const QList<pdftest::PdfPage> pages = pdftest::readPdfPages(pdf);
        // Lines of words by their top.
        QMap<int, QRectF> lineBoxes;
        int pageNo = 0;
        for (const pdftest::PdfPage &p : pages) {
            for (const pdftest::PdfWord &w : p.words) {
                QRectF &box = lineBoxes[pageNo * 10000 + int(std::lround(w.box.top()))];
                box = box.isNull() ? w.box : box.united(w.box);
            }
            ++pageNo;
        }
        QCOMPARE(lineBoxes.size(), texts.size() * 2);
        QStringList faults;
        int k = 0;
        for (const QRectF &box : std::as_const(lineBoxes)) {
            const QString &text = texts.at(k / 2);
            const auto weight = k % 2 ? textfit::Weight::bold : textfit::Weight::regular;
            const double printed = box.width() / 0.75;  // points to px
            const double estimate = textfit::width(text, 7, weight);
            if (estimate < printed * 1.03 || estimate > printed * 1.3)
                faults << QStringLiteral("%1 (%2): printed %3 px, estimated %4 px")
                              .arg(text)
                              .arg(k % 2 ? "bold" : "regular")
                              .arg(printed)
                              .arg(estimate);
            if (qEnvironmentVariableIsSet("ZESTIVA_FIT_RATIOS"))
                qInfo() << estimate / printed << text << k % 2;
            ++k;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void shrinksThenWraps_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("box");
        QTest::addColumn<double>("size");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("shrunk");
        QTest::addColumn<double>("wrapMax");
        const double largest = textfit::kWrapLargest;
        const QString name = pagefixture::big::longDishes().first().eng;
        const double full = textfit::width(name, 18);
        QTest::newRow("fits at its size") << QStringLiteral("Dal Makhani") << 300.0 << 18.0 << 1 << false << largest;
        QTest::newRow("empty") << QString() << 300.0 << 18.0 << 1 << false << largest;
        QTest::newRow("fits shrunk") << name << full * 0.8 << 18.0 * 0.8 << 1 << true << largest;
        // Once it wraps, at the largest size that keeps it on the lines it takes at the floor:
        // here its base size.
        const QString venue = QStringLiteral("Shanti Party Plot, Ahmedabad");
        const double venueBox = textfit::width(QStringLiteral("Shanti Party Plot,"), 18);
        QTest::newRow("wraps at its size where that takes no more lines")
            << venue << venueBox << 18.0 << 2 << true << largest;
        QTest::newRow("no larger than its lines carry") << venue << venueBox << 15.0 << 2 << true << 15.0;
        QTest::newRow("at the floor in lines of a fixed height")
            << venue << venueBox << 18.0 * 0.7 << 2 << true << textfit::kWrapAtFloor;
        // A word never breaks while it can keep whole at the floor; one wider than its line even
        // there breaks between its letters rather than shrink the text below the floor, and then
        // takes the largest size that keeps its lines.
        const double kilogram = textfit::width(QStringLiteral("Kilogram"), 18) * 0.6;
        QTest::newRow("a word wider than its line at the floor breaks inside it")
            << QStringLiteral("Kilogram") << kilogram << 18.0 << 2 << true << largest;
        QTest::newRow("in lines of a fixed height, at the floor")
            << QStringLiteral("Kilogram") << kilogram << 12.6 << 2 << true << textfit::kWrapAtFloor;
        QTest::newRow("a word too long for its line breaks") << QStringLiteral("Supercalifragilisticexpialidocious")
                                                             << 100.0 << 12.6 << 3 << true << textfit::kWrapAtFloor;
        // A hyphenated name wraps after its hyphens as the browser wraps it: no part is wider than
        // its line, so it keeps its size instead of shrinking as one long word would.
        const QString hyphenated = QStringLiteral("Dal-Baati-Churma-with-Panchmel-Dal");
        QTest::newRow("a hyphenated name wraps after its hyphens")
            << hyphenated << textfit::width(QStringLiteral("Dal-Baati-Churma-with-"), 18) + 0.5 << 18.0 << 2 << true
            << largest;
    }
    void shrinksThenWraps() {
        QFETCH(QString, text);
        QFETCH(double, box);
        QFETCH(double, size);
        QFETCH(int, lines);
        QFETCH(bool, shrunk);
        QFETCH(double, wrapMax);
        const textfit::Fit fit = textfit::fit(text, box, 18, textfit::Weight::regular, textfit::kFitFloor, wrapMax);
        QVERIFY2(qAbs(fit.sizePx - size) <= 0.11, qPrintable(QString::number(fit.sizePx)));
        QCOMPARE(fit.lines, lines);
        QCOMPARE(fit.shrunk, shrunk);
        // Never below the floor, whatever word it holds; the plan counts the lines it takes.
        QVERIFY(fit.sizePx >= 18 * textfit::kFitFloor - 0.01);
        if (fit.lines == 1)
            QVERIFY(textfit::width(text, fit.sizePx) <= box);
        else
            QCOMPARE(fit.lines, textfit::lines(text, box, fit.sizePx));
    }

    // A text shrunk below its size only keeps to the fewest lines: every wrapped fit, over the big
    // event's names in three scripts and boxes from a third of the name to nearly all of it, takes
    // the lines it takes at the floor, at a size a tenth of a px larger would take more (or break
    // a word it keeps whole), and never prints below the floor while every word keeps whole there.
    void wrapsAtTheLargestSizeThatKeepsItsLines() {
        QStringList texts;
        for (const pagefixture::big::Names &n : pagefixture::big::longDishes())
            texts << n.eng << n.hin << n.oth;
        texts << pagefixture::big::address() << QStringLiteral("Shanti Party Plot, Ahmedabad");
        QStringList faults;
        int wrapped = 0;
        for (const QString &text : std::as_const(texts))
            for (const double share : {0.3, 0.45, 0.6, 0.75, 0.9})
                for (const auto weight : {textfit::Weight::regular, textfit::Weight::bold}) {
                    const double base = 18;
                    const double box = textfit::width(text, base, weight) * share;
                    const textfit::Fit fit =
                        textfit::fit(text, box, base, weight, textfit::kFitFloor, textfit::kWrapLargest);
                    if (fit.lines < 2)
                        continue;
                    ++wrapped;
                    const double floor = std::ceil(base * textfit::kFitFloor * 10) / 10;
                    double widest = 0;
                    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts))
                        widest = std::max(widest, textfit::width(word, 1, weight));
                    const bool wholeAtFloor = widest * floor <= box;
                    const int atFloor = textfit::lines(text, box, wholeAtFloor ? floor : fit.sizePx, weight);
                    const double larger = fit.sizePx + 0.1;
                    const bool largerFits = larger <= base && textfit::lines(text, box, larger, weight) <= fit.lines &&
                                            (!wholeAtFloor || widest * larger <= box);
                    if (fit.lines != atFloor || largerFits || !fit.shrunk ||
                        (wholeAtFloor && fit.sizePx < floor - 0.01))
                        faults << QStringLiteral("%1 in %2 px: %3 px on %4 lines (%5 at the floor)")
                                      .arg(text)
                                      .arg(box)
                                      .arg(fit.sizePx)
                                      .arg(fit.lines)
                                      .arg(atFloor);
                }
        QVERIFY(wrapped > 0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // With a room of its own (so many lines of 1.3 times the size), a text that wraps anyway
    // wraps at the largest size, up to its base size, whose lines keep within the room: a tenth
    // of a px more passes the room or breaks a word. One that fits a line, shrunk or not, fits
    // as without a room; one that passes the room even at its smallest takes its fewest lines.
    // Over the big event's names in three scripts, boxes from a third of the name to nearly all of
    // it, and rooms from one line of 22 px to ten.
    void wrapsAtTheLargestSizeWithinItsRoom() {
        QStringList texts;
        for (const pagefixture::big::Names &n : pagefixture::big::longDishes())
            texts << n.eng << n.hin << n.oth;
        texts << pagefixture::big::address() << QStringLiteral("Shanti Party Plot, Ahmedabad");
        QStringList faults;
        int grown = 0, over = 0;
        for (const QString &text : std::as_const(texts))
            for (const double share : {0.3, 0.45, 0.6, 0.9})
                for (const int roomLines : {1, 2, 4, 10}) {
                    const double base = 12, room = roomLines * 22;
                    const auto weight = textfit::Weight::bold;
                    const double box = textfit::width(text, base, weight) * share;
                    const auto keeps = [room](const textfit::Fit &f) {
                        return f.lines * textfit::lineHeightOf(f) <= room;
                    };
                    const textfit::Fit fit = textfit::fitIn(text, box, base, keeps, weight);
                    const textfit::Fit alone = textfit::fit(text, box, base, weight);
                    const QString where = QStringLiteral("%1 in %2 px, room %3 lines: %4 px on %5 lines")
                                              .arg(text)
                                              .arg(box)
                                              .arg(roomLines)
                                              .arg(fit.sizePx)
                                              .arg(fit.lines);
                    if (alone.lines == 1) {
                        if (!(fit == alone))
                            faults << where + QStringLiteral(" (fits a line)");
                        continue;
                    }
                    if (fit.lines != textfit::lines(text, box, fit.sizePx, weight) || !fit.shrunk)
                        faults << where + QStringLiteral(" (its lines)");
                    if (!keeps(alone)) {
                        ++over;
                        if (!(fit == textfit::fit(text, box, base, weight, textfit::kFitFloor, textfit::kWrapLargest)))
                            faults << where + QStringLiteral(" (past its room)");
                        continue;
                    }
                    double widest = 0;
                    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts))
                        widest = std::max(widest, textfit::width(word, 1, weight));
                    const double larger = fit.sizePx + 0.1;
                    const textfit::Fit next{larger, textfit::lines(text, box, larger, weight), true};
                    if (!keeps(fit) || fit.sizePx < alone.sizePx - 1e-9 || fit.sizePx > base ||
                        (larger <= base + 1e-9 && keeps(next) && widest * larger <= box))
                        faults << where;
                    grown += fit.sizePx > alone.sizePx + 0.05;
                }
        QVERIFY(grown > 0 && over > 0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // The page check tells texts of one kind printed at several sizes: headings at 15 and 21 px
    // are told, at one size they are not, in whatever script (each script compared in its own
    // face), and a longer text that starts with a heading's words is not taken for it. A page
    // after the first that shows no word is told too.
    void pageCheckTellsSizesOfOneKindAndWordlessPages() {
        const QStringList headings{QStringLiteral("Soups"), QStringLiteral("Main Course"), QStringLiteral("मुख्य व्यंजन"),
                                   QStringLiteral("सूप")};
        const auto printed = [this](const QList<double> &sizes, const QString &name) {
            html::Document doc;
            doc.style().rule("body", {{"margin", "0"}, {"font-family", pagefixture::fontFamily()}});
            const QStringList texts{QStringLiteral("Soups"), QStringLiteral("Main Course"), QStringLiteral("मुख्य व्यंजन"),
                                    QStringLiteral("सूप")};
            for (qsizetype i = 0; i < texts.size(); ++i)
                doc.body().add(QStringLiteral("div")).style({{"font-size", html::px(sizes.at(i))}}).text(texts.at(i));
            // A dish whose name starts with a heading's words, at another size.
            doc.body()
                .add(QStringLiteral("div"))
                .style({{"font-size", "9px"}})
                .text(QStringLiteral("Soups of the Day"));
            doc.body().add(QStringLiteral("div")).style({{"page-break-before", "always"}});
            return pdftest::readPdfPages(m_folder.print(doc.toHtml(), false, PageSetup::a4(), name));
        };
        const QList<pdftest::TextKind> kinds{{QStringLiteral("headings"), headings}};
        const QList<pdftest::PdfPage> one = printed({21, 21, 21, 21}, QStringLiteral("kinds-one"));
        QCOMPARE(one.size(), 2);
        QVERIFY2(pdftest::sizeProblems(one, kinds).isEmpty(),
                 qPrintable(pdftest::sizeProblems(one, kinds).join(u'\n')));
        const QList<pdftest::PdfPage> several = printed({15, 21, 21, 15}, QStringLiteral("kinds-several"));
        const QStringList problems = pdftest::sizeProblems(several, kinds);
        QCOMPARE(problems.size(), 2);  // Latin and Devanagari, each at two sizes
        QVERIFY(problems.first().contains(QStringLiteral("headings")));
        QCOMPARE(pdftest::wordlessProblems(one, {1}).size(), 1);
        QVERIFY(pdftest::wordlessProblems(one, {1, -1}).isEmpty());
    }

    // One entry never shrinks its list below the floor: a hyphenated name wraps after its hyphens
    // and a word wider than the column even at the floor breaks inside it, so a cook's dishes, an
    // event column or a two-column menu's dishes keep at least 70% of their size, and each entry
    // takes the lines the plan counts for it.
    void oneEntryDoesNotShrinkItsList_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<double>("box");
        QTest::newRow("a hyphenated name in a narrow column")
            << QStringLiteral("Dal-Baati-Churma-with-Panchmel-Dal-and-Gatte-ki-Sabzi-Rajasthani-Style") << 150.0;
        QTest::newRow("a hyphenated event name") << QStringLiteral("Mehndi-Sangeet-Haldi-Reception") << 90.0;
        QTest::newRow("a Devanagari word of 93 characters")
            << QStringLiteral("स्वादिष्टमसालेदारपनीरटिक्कालबाबदारकाजूग्रेवीकसूरीमेथीताज़ीमलाईकेसाथधीमीआंचपरपकाहुआव्यंजनविशेष") << 200.0;
        QTest::newRow("a Latin word wider than a line")
            << QStringLiteral("Supercalifragilisticexpialidociousdalmakhani") << 120.0;
    }
    void oneEntryDoesNotShrinkItsList() {
        QFETCH(QString, entry);
        QFETCH(double, box);
        const QStringList list{QStringLiteral("Paneer Tikka"), entry, QStringLiteral("Jeera Rice")};
        for (const auto weight : {textfit::Weight::regular, textfit::Weight::bold})
            for (const double wrapMax : {textfit::kWrapAtFloor, textfit::kWrapLargest}) {
                const double size = textfit::commonSize(list, box, 12, weight, textfit::kFitFloor, wrapMax);
                QVERIFY2(size >= 12 * textfit::kFitFloor - 0.01, qPrintable(QString::number(size)));
                const textfit::Fit fit = textfit::fitAt(entry, box, size, 12, weight);
                QCOMPARE(fit.lines, textfit::lines(entry, box, size, weight));
                QVERIFY(fit.lines > 1);
            }
    }

    // Texts of one kind print at the largest size at which each of them fits as it would alone:
    // the short ones come down to the long one's size, on the lines they take there.
    void textsOfOneKindShareTheirSize() {
        const QString longName = pagefixture::big::longDishes().first().eng;
        const QStringList column{QStringLiteral("Dal"), longName, QStringLiteral("Paneer Tikka Masala")};
        const double box = textfit::width(longName, 12) * 0.8;
        const double size = textfit::commonSize(column, box, 12);
        QCOMPARE(size, textfit::fit(longName, box, 12).sizePx);
        QVERIFY(size < 12);
        for (const QString &text : column) {
            const textfit::Fit fit = textfit::fitAt(text, box, size, 12);
            QCOMPARE(fit.sizePx, size);
            QCOMPARE(fit.lines, textfit::lines(text, box, size));
            QVERIFY(fit.shrunk);
        }
        QCOMPARE(textfit::commonSize({}, box, 12), 12.0);
        // At the base size on one line, a text prints as it stands; wrapped, it is fitted.
        QCOMPARE(textfit::fitAt(QStringLiteral("Dal"), box, 12, 12), (textfit::Fit{12, 1, false}));
        QVERIFY(textfit::fitAt(longName, 100, 12, 12).shrunk);
    }
};

ZESTIVA_TEST_MAIN(TextFitTest)
#include "tst_text_fit.moc"
