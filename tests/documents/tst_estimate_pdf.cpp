// The estimate as the customer receives it, printed by the real browser on a background whose
// decorative border runs along every edge: every word (the "To," block, the table, the totals)
// lies inside the border, the pages are the planned ones, and the rows show their totals as the
// service wrote them.

#include "documents/document_ink.h"
#include "documents/document_pages_fixture.h"
#include "documents/estimate_document.h"
#include "documents/page_setup.h"
#include "pdf/pdf_tools.h"
#include "services/html_to_pdf.h"
#include "support/pdf_page_check.h"
#include "support/test_env.h"

#include <QCoroTask>
#include <QPainter>
#include <QRectF>
#include <QTest>

using namespace zestiva;

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
// The fixture's border: a dark band 12 mm wide along each edge of the page picture.
constexpr double kBorderMm = 12.0;

QJsonObject line(const QString &details, const QJsonValue &qty, const QJsonValue &rate, const QJsonValue &total) {
    return {{"details", details}, {"qty", qty}, {"rate", rate}, {"total", total}};
}

}  // namespace

class EstimatePdfTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_tmp;
    QString m_picture;

private slots:
    void initTestCase() {
        QVERIFY(m_tmp.isValid());
        // A4 at 100 dots per inch, cream, with the dark border band.
        QImage page(827, 1169, QImage::Format_RGB32);
        page.fill(QColor(0xFB, 0xF5, 0xE6));
        QPainter p(&page);
        const int band = int(kBorderMm / 25.4 * 100);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x55, 0x33, 0x11));
        p.drawRect(0, 0, page.width(), band);
        p.drawRect(0, page.height() - band, page.width(), band);
        p.drawRect(0, 0, band, page.height());
        p.drawRect(page.width() - band, 0, band, page.height());
        p.end();
        m_picture = m_tmp.filePath(QStringLiteral("border.png"));
        QVERIFY(page.save(m_picture));
        HtmlToPdf::channel();
    }

    // The big event's dishes as estimate lines and the customer's long address, on the
    // business's page picture through both paths: every detail whole (a long one shrinks, then
    // wraps, and takes the rows the page plan gives it), the whole address above the city, every
    // word inside the picture's frame and off its ornaments, the pages the plan made.
    void bigEstimatePrintsWhole_data() {
        QTest::addColumn<bool>("compact");
        QTest::newRow("desktop") << false;
        QTest::newRow("compact") << true;
    }
    void bigEstimatePrintsWhole() {
        QFETCH(bool, compact);
        const pagefixture::Pictures pictures = pagefixture::templatePictures(m_tmp.path(), false, {});
        QVERIFY(!pictures.background.isEmpty());
        EstimateSheet sheet;
        QStringList names;
        for (int n = 1; n <= 60; ++n) {
            names << pagefixture::big::dish(n).eng;
            sheet.lines << line(names.last(), 350, 650, QStringLiteral("227500"));
        }
        sheet.customer = pagefixture::big::customerRecord();
        sheet.type = 1;
        sheet.cgst = sheet.sgst = QStringLiteral("9");
        sheet.igst = QStringLiteral("0");
        sheet.background = QUrl::fromLocalFile(pictures.background).toString();
        sheet.fontFamily = QStringLiteral("Noto Sans");
        const QString html = estimateHtml(sheet);
        const QString name = QStringLiteral("big-estimate-%1").arg(compact);
        const QString pdf = pdftest::printThrough(compact ? pdftest::PdfPath::compact : pdftest::PdfPath::desktop, html,
                                                  PageSetup::a4(), m_tmp.path(), name);
        QVERIFY(!pdf.isEmpty());
        pdftest::keepPages(pdf, name, 3);
        pdftest::PageCheck check;
        check.plannedPages = int(html.count(QStringLiteral("<div class=\"page\">")));
        check.frame = pdftest::menuPageFrame();
        check.names = names;
        check.names << pagefixture::big::address();
        // The table's black header row fills the middle of each page.
        check.background = {QImage(pictures.background), 1, -1, true};
        const QStringList problems = pdftest::pageProblems(pdf, check);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        // The address ends above the city.
        const pdftest::PdfPage first = pdftest::readPdfPages(pdf).first();
        double addressEnd = 0, city = 0;
        for (const pdftest::PdfWord &w : first.words) {
            if (w.text == QStringLiteral("India"))
                addressEnd = w.box.bottom();
            if (w.text == QStringLiteral("Ahmedabad"))  // the city's line is the last to name it
                city = qMax(city, w.box.top());
        }
        QVERIFY2(addressEnd > 0 && addressEnd <= city, qPrintable(QStringLiteral("%1 %2").arg(addressEnd).arg(city)));
    }

    // A row whose details take three of the page's rows between two short ones: its SR, Qty,
    // Rate and Total cells are as high as the row, so that every rule of the table runs from the
    // first row's top to the last row's foot.
    void rulesReachTheRowFoot() {
        EstimateSheet sheet;
        sheet.lines << line(QStringLiteral("Dal"), 11, 100, QStringLiteral("1100"));
        QString details;
        for (int n = 1; n <= 6; ++n)
            details += pagefixture::big::longDishes().at(n).eng + QStringLiteral(", ");
        sheet.lines << line(details, 22, 650, QStringLiteral("14300"));
        sheet.lines << line(QStringLiteral("Rice"), 33, 100, QStringLiteral("3300"));
        sheet.customer = QJsonObject{{"name_eng", "Kiran Mehta"}};
        sheet.background = QUrl::fromLocalFile(m_picture).toString();
        sheet.fontFamily = QStringLiteral("Noto Sans");
        const QString html = estimateHtml(sheet);
        const QString pdf = pdftest::printThrough(pdftest::PdfPath::desktop, html, PageSetup::a4(), m_tmp.path(),
                                                  QStringLiteral("estimate-tall-row"));
        QVERIFY(!pdf.isEmpty());
        pdftest::keepPages(pdf, QStringLiteral("estimate-tall-row"), 1);
        const QList<pdftest::PdfPage> pages = pdftest::readPdfPages(pdf);
        QCOMPARE(pages.size(), 1);
        const auto word = [&pages](const QString &text) -> const pdftest::PdfWord * {
            for (const pdftest::PdfWord &w : pages.first().words)
                if (w.text == text)
                    return &w;
            return nullptr;
        };
        const pdftest::PdfWord *first = word(QStringLiteral("11"));
        const pdftest::PdfWord *last = word(QStringLiteral("33"));
        QVERIFY(first && last);
        // The details wrap over more than one of the page's rows.
        QVERIFY(last->box.top() - first->box.bottom() > 60);
        constexpr double dpi = 150;
        const QImage image = pdftest::pdfPageImage(pdf, 1, int(dpi));
        const QRect top = docink::pixels(first->box, dpi);
        const QRect foot = docink::pixels(last->box, dpi);
        // The table's two sides and the four rules between its five columns (inside the page's
        // side padding, off the picture's border).
        const QList<int> rules =
            docink::rulesAcross(image, docink::mmPixels(15, dpi), docink::mmPixels(195, dpi), top.top(), top.bottom());
        QVERIFY2(rules.size() >= 6, qPrintable(QString::number(rules.size())));
        for (int x : rules)
            QVERIFY2(docink::inkedDown(image, x, top.top(), foot.bottom()),
                     qPrintable(QStringLiteral("the rule at %1 px stops short of the tall row's foot").arg(x)));
    }

    // Full first pages, full later pages and the totals with the tax rows: no word reaches the
    // border, and the document has the pages its plan made.
    void staysInsideTheBorder_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("type");
        QTest::newRow("17 rows and the tax rows") << 17 << 1;
        QTest::newRow("18 rows and the tax rows") << 18 << 1;
        QTest::newRow("19 rows") << 19 << 0;
        QTest::newRow("44 rows and the tax rows") << 44 << 1;
        QTest::newRow("46 rows") << 46 << 2;
    }
    void staysInsideTheBorder() {
        QFETCH(int, rows);
        QFETCH(int, type);
        EstimateSheet sheet;
        for (int i = 0; i < rows; ++i)
            sheet.lines << line(
                QStringLiteral("Paneer Butter Masala with Butter Naan and Jeera Rice, line %1").arg(i + 1), 250, 333.33,
                i == 0 ? QJsonValue(83332.5) : QJsonValue(QStringLiteral("1500")));
        sheet.customer = QJsonObject{{"name_eng", "Kiran Mehta"},
                                     {"address", "Block B, 14 Shanti Kunj Society, Near the Old Water Tower"},
                                     {"city", "Ahmedabad"},
                                     {"contact", "9825012345"}};
        sheet.type = type;
        sheet.cgst = QStringLiteral("9");
        sheet.sgst = QStringLiteral("9");
        sheet.igst = QStringLiteral("0");
        sheet.background = QUrl::fromLocalFile(m_picture).toString();
        sheet.fontFamily = QStringLiteral("sans-serif");
        const QString html = estimateHtml(sheet);

        const QString name = QStringLiteral("estimate-%1-%2").arg(rows).arg(type);
        const QString pdf = pdftest::printThrough(pdftest::PdfPath::compact, html, PageSetup::a4(), m_tmp.path(), name);
        pdftest::keepPages(pdf, name, 3);
        const QList<pdftest::PdfPage> pages = pdftest::readPdfPages(pdf);
        const int planned = int(html.count(QStringLiteral("<div class=\"page\">")));
        const QStringList problems = pdftest::pageProblems(pages, planned);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        const double border = kBorderMm * kPointsPerMm;
        for (qsizetype p = 0; p < pages.size(); ++p) {
            const QSizeF size = pages[p].size;
            const QRectF inside(border, border, size.width() - 2 * border, size.height() - 2 * border);
            for (const pdftest::PdfWord &w : pages[p].words)
                QVERIFY2(inside.contains(w.box), qPrintable(QStringLiteral("\"%1\" on page %2 at %3,%4 - %5,%6")
                                                                .arg(w.text)
                                                                .arg(p + 1)
                                                                .arg(w.box.left())
                                                                .arg(w.box.top())
                                                                .arg(w.box.right())
                                                                .arg(w.box.bottom())));
        }
        // The rows' totals as the service wrote them.
        const QString text = pdftest::text(pdf);
        QVERIFY(pdftest::shows(text, QStringLiteral("83332.5")));
        QVERIFY(!pdftest::shows(text, QStringLiteral("83332.50")));
        if (rows > 1)
            QVERIFY(!pdftest::shows(text, QStringLiteral("1500.00")));
    }
};

ZESTIVA_TEST_MAIN(EstimatePdfTest)
#include "tst_estimate_pdf.moc"
