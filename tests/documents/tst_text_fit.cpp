// The fit of a text to its line: the estimate against what the browser really prints (never
// narrower, not much wider), and the rule of shrinking, then wrapping.

#include "documents/text_fit.h"
#include "documents/document_pages_fixture.h"
#include "support/test_env.h"

#include <QTest>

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
        const QString name = pagefixture::big::longDishes().first().eng;
        const double full = textfit::width(name, 18);
        QTest::newRow("fits at its size") << QStringLiteral("Dal Makhani") << 300.0 << 18.0 << 1 << false;
        QTest::newRow("empty") << QString() << 300.0 << 18.0 << 1 << false;
        QTest::newRow("fits shrunk") << name << full * 0.8 << 18.0 * 0.8 << 1 << true;
        QTest::newRow("wraps at the floor") << name << full * 0.5 << 18.0 * 0.7 << 2 << true;
        QTest::newRow("three lines at the floor") << name << full * 0.3 << 18.0 * 0.7 << 3 << true;
        // A word never breaks while it can keep whole: one wider than its line at the floor
        // shrinks the text on (to at most half its size), its neighbours wrapping between words.
        const double kilogram = textfit::width(QStringLiteral("Kilogram"), 18) * 0.6;
        QTest::newRow("a word wider than its line at the floor shrinks to keep whole")
            << QStringLiteral("Kilogram") << kilogram << 10.7 << 1 << true;
        QTest::newRow("and its neighbours wrap between words")
            << QStringLiteral("Kilogram bags of rice") << kilogram << 10.7 << 3 << true;
        QTest::newRow("a word too long even at half its size breaks")
            << QStringLiteral("Supercalifragilisticexpialidocious") << 100.0 << 9.0 << 2 << true;
    }
    void shrinksThenWraps() {
        QFETCH(QString, text);
        QFETCH(double, box);
        QFETCH(double, size);
        QFETCH(int, lines);
        QFETCH(bool, shrunk);
        const textfit::Fit fit = textfit::fit(text, box, 18);
        QVERIFY2(qAbs(fit.sizePx - size) <= 0.11, qPrintable(QString::number(fit.sizePx)));
        QCOMPARE(fit.lines, lines);
        QCOMPARE(fit.shrunk, shrunk);
        QVERIFY(fit.sizePx >= 18 * textfit::kWordFloor - 0.01);
        if (fit.lines == 1)
            QVERIFY(textfit::width(text, fit.sizePx) <= box);
        // Below the floor only for a word that would not keep whole there; every word whole
        // above half the size.
        bool wideWord = false;
        for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
            wideWord = wideWord || textfit::width(word, 18 * textfit::kFitFloor) > box;
            if (fit.sizePx > 18 * textfit::kWordFloor + 0.01)
                QVERIFY(textfit::width(word, fit.sizePx) <= box);
        }
        QVERIFY(fit.sizePx >= 18 * textfit::kFitFloor - 0.01 || wideWord);
    }
};

ZESTIVA_TEST_MAIN(TextFitTest)
#include "tst_text_fit.moc"
