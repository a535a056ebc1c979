// The shared page check over real PDF files from the browser: what it reports for a sound
// document, a page with nothing on it, a page that only holds a picture, a word cut at its page's
// edge and a page count that differs from the plan.

#include "pdf/pdf_tools.h"
#include "support/pdf_page_check.h"
#include "support/test_env.h"

#include <QtTest>

using namespace zestiva;

namespace {

QString pages(const QString &style, const QStringList &bodies) {
    return QStringLiteral(
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>@page{size:A4;margin:0}"
               "body{margin:0;font:20px sans-serif}.p{height:297mm;overflow:visible;"
               "page-break-after:always;position:relative}.p:last-child{page-break-after:auto}%1"
               "</style></head><body><div class=\"p\">%2</div></body></html>")
        .arg(style, bodies.join(QStringLiteral("</div><div class=\"p\">")));
}

}  // namespace

class PdfPageCheckTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_tmp;

private slots:
    void initTestCase() {
        QVERIFY(m_tmp.isValid());
        qputenv("TMPDIR", m_tmp.path().toUtf8());
        QVERIFY(pdftest::writePicture(m_tmp.filePath(QStringLiteral("dot.png")), Qt::darkGreen));
    }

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
        QTest::newRow("more pages than planned") << pages({}, {QStringLiteral("One"), QStringLiteral("Two")}) << 1
                                                 << QStringLiteral("2 pages printed, 1 planned") << false;
        QTest::newRow("a blank page") << pages({}, {QStringLiteral("One"), QString(), QStringLiteral("Three")}) << 3
                                      << QStringLiteral("page 2 is empty") << true;
        QTest::newRow("a page with nothing but the shared background")
            << pages(QStringLiteral("body{background:url('file://%1') repeat}")
                         .arg(m_tmp.filePath(QStringLiteral("dot.png"))),
                     {QStringLiteral("One"), QString(), QStringLiteral("Three")})
            << 3 << QStringLiteral("page 2 is empty") << false;
        QTest::newRow("a block spilling onto a page of its own")
            << pages(QStringLiteral(".tall{height:300mm}"), {QStringLiteral("<div class=\"tall\">One</div>")}) << 1
            << QStringLiteral("page 2 is empty") << false;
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
            const QString pdf = pdftest::printThrough(path, html, PageSetup::a4(), m_tmp.path(),
                                                      QStringLiteral("check%1").arg(int(path)), &error);
            QVERIFY2(!pdf.isEmpty(), qPrintable(error));
            const QStringList problems = pdftest::pageProblems(pdf, planned);
            if (problem.isEmpty()) {
                QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
            } else {
                QVERIFY2(!problems.filter(problem).isEmpty(), qPrintable(problems.join(u'\n')));
            }
        }
    }

    // Words carry their boxes in points on their own page.
    void readsWordBoxesPerPage() {
        const QString html = pages({}, {QStringLiteral("<p style=\"margin:0;padding-top:100px\">Alpha</p>"),
                                        QStringLiteral("<p style=\"margin:0\">બીજું Beta</p>")});
        const QString pdf = pdftest::printThrough(pdftest::PdfPath::compact, html, PageSetup::a4(), m_tmp.path(),
                                                  QStringLiteral("boxes"));
        const QList<pdftest::PdfPage> read = pdftest::readPdfPages(pdf);
        QCOMPARE(read.size(), 2);
        QVERIFY(pdftest::samePoints(read[0].size, pdftest::kA4Portrait) ||
                pdftest::samePoints(read[0].size, QSizeF(595, 842)));
        QCOMPARE(read[0].text(), QStringLiteral("Alpha"));
        QVERIFY(read[0].words[0].box.top() > 70 && read[0].words[0].box.top() < 80);  // 100 px = 75 pt
        QVERIFY(read[1].shows(QStringLiteral("Beta")));
        QVERIFY(read[1].shows(QStringLiteral("બીજું")));
    }
};

ZESTIVA_TEST_MAIN(PdfPageCheckTest)
#include "tst_pdf_page_check.moc"
