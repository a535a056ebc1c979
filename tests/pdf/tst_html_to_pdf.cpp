// The compact converter: the channel's method and arguments, the files of one conversion, its
// failures, and real conversions through the Chromium converter behind the channel.

#include "pdf/pdf_tools.h"
#include "platform/clock.h"
#include "services/chromium_html_converter.h"
#include "services/html_to_pdf.h"
#include "services/html_to_pdf_file_utils.h"
#include "support/test_env.h"

#include <QCoroTask>
#include <QStandardPaths>
#include <QTest>

using namespace zestiva;

// QTest's data tables store each cell by its meta type, so the enum needs one before
// addColumn<PrintSize> and QFETCH can carry it.
Q_DECLARE_METATYPE(zestiva::PrintSize)

namespace {
// Must equal the name HtmlToPdf calls. With another name the recorder would not be asked and
// m_calls would stay empty.
const QString kChannel = QStringLiteral("zestiva/html_to_pdf");

// Runs a conversion; the error text when it failed.
QString convert(const PdfConfiguration &config, const QString &html, QString *result = nullptr) {
    // waitFor runs the event loop until the coroutine ends, so the tests can stay plain functions.
    // An empty text means success, and then *result holds the path of the finished PDF.
    return QCoro::waitFor(pdftest::failureOf(HtmlToPdf::convertFromHtmlContent(config, html), result));
}
}  // namespace

// Tests the conversion from two sides. With installRecorder() a fake converter takes the channel,
// so a test sees the exact call and chooses the answer or the error; without it the Chromium
// handler prints real pages. Every row starts with an empty m_docs and cleared records from
// init(), and ends in cleanup(), which puts the Chromium handler back and requires the shared
// m_tmp to be empty. A conversion that leaves a working file behind therefore fails its row even
// when its result was right.
class HtmlToPdfTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_tmp;  // TMPDIR: the converter's own files go here
    // A pointer, because init() replaces the folder for each row; assigning the new one deletes
    // the old folder with its files.
    std::unique_ptr<QTemporaryDir> m_docs;
    // Method name and arguments of each call, in the order they came.
    QList<QPair<QString, QVariantMap>> m_calls;
    // Kept as a copy, since the HTML file is gone from the folder by the time a test can look.
    QString m_htmlSeen;  // the HTML file as the converter found it

    // The fixed target name lets the tests spell out whole file paths. Orientation and clickable
    // links stay at their defaults, which channelArguments() expects to be PORTRAIT and false.
    PdfConfiguration config(PrintSize size = PrintSize::A4) const {
        PdfConfiguration c;
        c.targetDirectory = m_docs->path();
        c.targetName = QStringLiteral("zestiva_menu_1700000000123");
        c.printSize = size;
        return c;
    }
    QStringList docsEntries() const { return QDir(m_docs->path()).entryList(QDir::Files | QDir::NoDotAndDotDot); }
    QStringList tmpEntries() const { return QDir(m_tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

    // A converter that records its calls and answers with `answer` (a file it writes when the
    // answer is the word "file").
    void installRecorder(QVariant answer) {
        // The handler writes through `this`, so it must not outlast the test object; cleanup()
        // replaces it after each row.
        MethodChannel::setMethodCallHandler(
            kChannel, [this, answer](QString method, QVariantMap args) -> QCoro::Task<QVariant> {
                m_calls.append({method, args});
                // Read during the call, while the file still exists. If it cannot be opened,
                // m_htmlSeen stays empty from init() and the comparison in the test fails.
                QFile html(args.value(QStringLiteral("htmlFilePath")).toString());
                if (html.open(QIODevice::ReadOnly))
                    m_htmlSeen = QString::fromUtf8(html.readAll());
                // "file" and "throw" are orders to the recorder. Any other value goes back
                // unchanged, so 42 arrives as a number and a path as a text.
                if (answer == QVariant(QStringLiteral("file"))) {
                    const QString out = m_tmp.filePath(QStringLiteral("converted.pdf"));
                    // The file is closed and its bytes written out when the coroutine's locals are
                    // destroyed, which happens after co_return but before the awaiting side goes
                    // on.
                    QFile f(out);
                    f.open(QIODevice::WriteOnly);
                    f.write("%PDF-1.4 recorded");
                    co_return out;
                }
                if (answer == QVariant(QStringLiteral("throw")))
                    throw ChannelError(QStringLiteral("ConversionFailed"), QStringLiteral("renderer crashed"));
                co_return answer;
            });
    }

private slots:
    void initTestCase() {
        QVERIFY(m_tmp.isValid());
        // Has to come before the first conversion, so that temporary files land in the folder that
        // cleanup() inspects.
        qputenv("TMPDIR", m_tmp.path().toUtf8());
        HtmlToPdf::channel();  // the Chromium converter answers unless a test replaces it
    }

    // QTest runs this before each data row, not just before each test function, so a check such as
    // "one recorded call" counts that row alone.
    void init() {
        // Beside the temporary folder, not in it (that one must be empty after each test): in the
        // test's own home, which goes with the test.
        m_docs = std::make_unique<QTemporaryDir>(zestiva::test::testHome() + QStringLiteral("/docs-XXXXXX"));
        m_calls.clear();
        m_htmlSeen.clear();
    }

    // Runs after failed rows too, so a recorder, or the empty handler of the "none" row, does not
    // leak into the next one.
    void cleanup() {
        MethodChannel::setMethodCallHandler(kChannel, &ChromiumHtmlConverter::handle);
        // The browser kept for later documents is all that may stay; once it is closed, nothing does.
        QCoro::waitFor(ChromiumPdf::closeWarmBrowser());
        // This also covers the recorder's converted.pdf: the conversion has to take it out of the
        // temporary folder, not just copy it.
        QCOMPARE(tmpEntries(), QStringList());
    }

    // The A sizes are in whole points: A4 is 210 x 297 mm, and 210 / 25.4 * 72 = 595.3, 297 / 25.4
    // * 72 = 841.9, hence 595 x 842. Each size's height is the width of the size before it, a
    // quick check when a row is edited.
    void printSizes_data() {
        QTest::addColumn<PrintSize>("size");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("A0") << PrintSize::A0 << "A0" << 2384 << 3370;
        QTest::newRow("A1") << PrintSize::A1 << "A1" << 1684 << 2384;
        QTest::newRow("A2") << PrintSize::A2 << "A2" << 1191 << 1684;
        QTest::newRow("A3") << PrintSize::A3 << "A3" << 842 << 1191;
        QTest::newRow("A4") << PrintSize::A4 << "A4" << 595 << 842;
        QTest::newRow("A5") << PrintSize::A5 << "A5" << 420 << 595;
        QTest::newRow("A6") << PrintSize::A6 << "A6" << 298 << 420;
        QTest::newRow("A7") << PrintSize::A7 << "A7" << 210 << 298;
        QTest::newRow("A8") << PrintSize::A8 << "A8" << 147 << 210;
        QTest::newRow("A9") << PrintSize::A9 << "A9" << 105 << 147;
        QTest::newRow("A10") << PrintSize::A10 << "A10" << 74 << 105;
        // Same dimensions as A10, so a size cannot be found back from its width and height; the
        // name has to tell them apart.
        QTest::newRow("AAA") << PrintSize::AAA << "AAA" << 74 << 105;
        QTest::newRow("A1218") << PrintSize::A1218 << "A1218" << 305 << 457;
    }
    void printSizes() {
        QFETCH(PrintSize, size);
        QFETCH(QString, name);
        QFETCH(int, width);
        QFETCH(int, height);
        QCOMPARE(printSizeName(size), name);
        // Two spellings exist: "PrintSize.A4" from toString() and the bare "A4" from
        // printSizeName(). The channel argument is the bare one.
        QCOMPARE(toString(size), QStringLiteral("PrintSize.") + name);
        QCOMPARE(printSizeDimensions(size).width, width);
        QCOMPARE(printSizeDimensions(size).height, height);
    }

    // The arguments on the channel, the HTML file as the converter sees it, and the files left.
    void channelArguments_data() {
        QTest::addColumn<PrintSize>("size");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("menu") << PrintSize::A4 << "A4" << 595 << 842;
        QTest::newRow("menu cards") << PrintSize::A1218 << "A1218" << 305 << 457;
    }
    void channelArguments() {
        QFETCH(PrintSize, size);
        QFETCH(QString, name);
        QFETCH(int, width);
        QFETCH(int, height);
        installRecorder(QStringLiteral("file"));
        QString result;
        const QString html = QStringLiteral("<html><body>Menu</body></html>");
        QCOMPARE(convert(config(size), html, &result), QString());

        // The HTML is written beside the future PDF, in the target folder and under the target
        // name, not in the temporary folder.
        const QString htmlPath = m_docs->filePath(QStringLiteral("zestiva_menu_1700000000123.html"));
        QCOMPARE(m_calls.size(), 1);
        QCOMPARE(m_calls[0].first, QStringLiteral("convertHtmlToPdf"));
        const QVariantMap expected{{QStringLiteral("htmlFilePath"), htmlPath},
                                   {QStringLiteral("width"), width},
                                   {QStringLiteral("height"), height},
                                   {QStringLiteral("printSize"), name},
                                   {QStringLiteral("orientation"), QStringLiteral("PORTRAIT")},
                                   {QStringLiteral("linksClickable"), false}};
        // Comparing the whole map means that an extra, missing or renamed argument fails as well
        // as a wrong value.
        QCOMPARE(m_calls[0].second, expected);
        // The given HTML must come first and unchanged; the print rule that keeps background
        // colours is appended after it, even behind </html>.
        QVERIFY(m_htmlSeen.startsWith(html));
        QVERIFY(m_htmlSeen.trimmed().endsWith(
            QStringLiteral("<style>@media print { * { -webkit-print-color-adjust: exact !important; } }</style>")));

        // The caller gets the target path, not the converter's own converted.pdf.
        QCOMPARE(result, m_docs->filePath(QStringLiteral("zestiva_menu_1700000000123.pdf")));
        // One entry means that the HTML file was removed after the conversion.
        QCOMPARE(docsEntries(), QStringList{QStringLiteral("zestiva_menu_1700000000123.pdf")});
        QFile pdf(result);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QCOMPARE(pdf.readAll(), QByteArray("%PDF-1.4 recorded"));
    }

    // The error column is a part of the expected message, so the rest of the wording may change
    // freely.
    void failures_data() {
        QTest::addColumn<QString>("converter");
        QTest::addColumn<QString>("error");
        QTest::newRow("no answering side") << "none"
                                           << "MissingPlugin";
        QTest::newRow("converter reports an error") << "throw"
                                                    << "renderer crashed";
        QTest::newRow("answer is not a text") << "number"
                                              << "without a file path";
        QTest::newRow("answered file unreadable") << "missing"
                                                  << "Cannot read";
        QTest::newRow("folder not writable") << "nofolder"
                                             << "Cannot write";
    }
    // "none" takes the handler away, and "nofolder" keeps the Chromium handler but aims at a
    // folder whose parent does not exist. "throw" has no branch of its own: it reaches the last
    // else and is passed to the recorder as its order.
    void failures() {
        QFETCH(QString, converter);
        QFETCH(QString, error);
        PdfConfiguration c = config();
        if (converter == QLatin1String("none"))
            MethodChannel::setMethodCallHandler(kChannel, {});
        else if (converter == QLatin1String("number"))
            installRecorder(42);
        else if (converter == QLatin1String("missing"))
            installRecorder(m_tmp.filePath(QStringLiteral("never-written.pdf")));
        else if (converter == QLatin1String("nofolder"))
            c.targetDirectory = m_docs->filePath(QStringLiteral("absent/deeper"));
        else
            installRecorder(converter);
        const QString failure = convert(c, QStringLiteral("<p>x</p>"));
        QVERIFY2(failure.contains(error), qPrintable(failure));
        // Failing must clean up as well: neither the HTML file nor a partial PDF may stay in the
        // target folder.
        QCOMPARE(docsEntries(), QStringList());
    }

    void documentsConfiguration() {
        const QString home = m_docs->path();
        // Set before forDocuments(), because Qt derives the user's Documents folder from the home
        // folder.
        qputenv("HOME", home.toUtf8());
        Clock::fixNow(QDateTime::fromMSecsSinceEpoch(1700000000456));
        const PdfConfiguration c = PdfConfiguration::forDocuments(PrintSize::A1218);
        // Reset ahead of the comparisons: a failing QCOMPARE leaves the function at once, and the
        // fixed time would then reach later tests.
        Clock::fixNow({});
        QCOMPARE(c.targetDirectory, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        // The home is a fresh, empty folder, so a Documents folder inside it exists only if
        // forDocuments() created it.
        QVERIFY(QFileInfo(c.targetDirectory).isDir());
        QCOMPARE(c.targetName, QStringLiteral("zestiva_menu_1700000000456"));
        QVERIFY(c.printSize == PrintSize::A1218);
        QVERIFY(c.printOrientation == PrintOrientation::Portrait);
        QCOMPARE(c.linksClickable, false);
        QCOMPARE(c.htmlFilePath(), c.targetDirectory + QStringLiteral("/zestiva_menu_1700000000456.html"));
    }

    // Real conversions through the Chromium converter behind the channel.
    void converts_data() {
        QTest::addColumn<PrintSize>("size");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QSizeF>("pageSize");
        QTest::newRow("A4 with a coloured band") << PrintSize::A4 << "" << QSizeF(595, 842);
        QTest::newRow("12 x 18 sheet") << PrintSize::A1218 << "" << pdftest::kSheet12x18;
        // The document's own @page rule wins over the orientation argument, which is still
        // PORTRAIT here.
        QTest::newRow("landscape page rule despite PORTRAIT")
            << PrintSize::A4 << "@page { size: A4 landscape; margin: 0 }" << pdftest::kA4Landscape;
    }
    void converts() {
        QFETCH(PrintSize, size);
        QFETCH(QString, style);
        QFETCH(QSizeF, pageSize);
        // The band is a background colour that only the print rule keeps.
        const QString html =
            QStringLiteral(
                "<html><head><style>%1 body{margin:0} .band{background:#00c000;height:200px}"
                "</style></head><body><div class=\"band\"></div><p>Table card <a href=\"https://example.invalid/\">link</a>"
                "</p><p>पनीर टिक्का</p></body></html>")
                .arg(style);
        QString result;
        QCOMPARE(convert(config(size), html, &result), QString());
        QCOMPARE(docsEntries(), QStringList{QStringLiteral("zestiva_menu_1700000000123.pdf")});
        const auto sizes = pdftest::pageSizes(result);
        QCOMPARE(sizes.size(), 1);
        QVERIFY2(pdftest::samePoints(sizes[0], pageSize),
                 qPrintable(QStringLiteral("%1 x %2").arg(sizes[0].width()).arg(sizes[0].height())));
        QVERIFY(pdftest::text(result).contains(QStringLiteral("पनीर टिक्का")));
        // With a body margin of 0 the band starts in the page's corner, so this pixel lies in it
        // as long as the page adds no margin. #00c000 gives green 192 and red 0; white paper,
        // which a dropped background would leave, has red 255 and fails.
        const QColor band = pdftest::firstPage(result).pixelColor(5, 2);
        QVERIFY2(band.green() > 150 && band.red() < 60, qPrintable(band.name()));
        // Links are not clickable: no link annotations in the file.
        QFile pdf(result);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(!pdf.readAll().contains("/URI"));
    }

    // Calls the inner step directly, since convertFromHtmlContent() writes the HTML file itself
    // and would not meet a missing one.
    void missingHtmlFileFails() {
        const QString failure = QCoro::waitFor(pdftest::failureOf(
            HtmlToPdf::_convertFromHtmlFilePath(m_docs->filePath(QStringLiteral("none.html")), PrintSize::A4)));
        QVERIFY2(failure.contains(QStringLiteral("No HTML file")), qPrintable(failure));
    }
};

// The class with Q_OBJECT lives in a .cpp file, so its moc output has to be included in this same
// file, after the class.
ZESTIVA_TEST_MAIN(HtmlToPdfTest)
#include "tst_html_to_pdf.moc"
