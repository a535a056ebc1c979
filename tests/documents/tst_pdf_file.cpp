// The one entry point from a composed document to a PDF file: both routes through the real
// Chromium, checked with poppler's tools; the safe suggested name; a failed conversion.

#include "documents/html_writer.h"
#include "views/themes/pdf_file_writer.h"
#include "platform/global_loader.h"
#include "pdf/pdf_tools.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "support/scripted_desktop.h"
#include "services/chromium_html_converter.h"
#include "services/html_to_pdf.h"
#include "support/captures.h"
#include "support/test_env.h"
#include "views/widget/generate_pdf.h"
#include "views/themes/global_viewpdf.h"
#include "widget/widget_fixture.h"

#include <QCoroTask>
#include <QStandardPaths>
#include <QTest>

using namespace zestiva;

namespace {

const QString kChannel = QStringLiteral("zestiva/html_to_pdf");
// Holds both a tag and an ampersand. If the markup ran as a script, the body would be replaced and
// this text would be missing from the PDF, so finding it whole proves it was printed as text.
const QString kScriptName = QStringLiteral("<script>document.body.innerHTML='HACKED'</script>Mehta & Sons");

// A menu whose record text and stored colour try to change the page.
QString hostileMenu() {
    html::Document doc;
    // The colour tries to close its rule and open one that hides the body. Passed through
    // unchanged, it would leave pages without text, and the text checks on the PDF would fail.
    doc.style().rule("body", {{"font-family", html::fontFamily("Noto Sans, Noto Sans Gujarati", "sans-serif")},
                              {"color", html::color("red;}body{display:none", "black")}});
    doc.body().add("h1").text(kScriptName);
    doc.body().add("p").text(QStringLiteral("પનીર ટિક્કા"));
    // Gives the document its second page, which the Documents test counts.
    doc.body().pageBreak();
    doc.body().add("p").text(QStringLiteral("Second page"));
    return doc.toHtml();
}

}  // namespace

// Each test runs htmlToPdfFile() against a scripted desktop and a widget host that init() builds
// anew, then checks the returned path, the notices, the screens and the PDF itself. An empty path
// stands for no file.
class PdfFileTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_tmp;  // TMPDIR: the browser's profiles and pages
    QTemporaryDir m_out;  // where the "user" saves
    std::unique_ptr<test::WidgetHost> m_host;
    // Not owned: the installed desktop holds the object, and init() points this at the new one
    // before each test.
    ScriptedDesktop *m_desktop = nullptr;
    QStringList m_notices;

    QString documents() const { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

private slots:
    void initTestCase() {
        QVERIFY(m_tmp.isValid());
        // Set before the first conversion, because a browser process takes its environment when it
        // starts.
        qputenv("TMPDIR", m_tmp.path().toUtf8());
        HtmlToPdf::channel();
        // Set once for the whole run, so init() has to empty the list for tests that compare it
        // whole.
        PdfNotices::setCapture([this](const QString &n) { m_notices << n; });
    }

    void init() {
        auto desktop = std::make_unique<ScriptedDesktop>();
        // Taken before the move, which leaves the unique_ptr empty.
        m_desktop = desktop.get();
        Desktop::install(std::move(desktop));
        m_host = std::make_unique<test::WidgetHost>();
        m_notices.clear();
    }

    // Qt Test calls this after a failed test too, so a fixed clock or a replaced handler does not
    // reach the next test.
    void cleanup() {
        m_host.reset();
        Clock::fixNow(QDateTime());
        MethodChannel::setMethodCallHandler(kChannel, &ChromiumHtmlConverter::handle);
    }

    // The narrow screens' route: no dialog, the file in Documents, the page landscape although
    // the compact converter prints portrait, the record text printed as text, the viewer open.
    void documentsRouteWritesAndShowsTheFile() {
        // The fixed time becomes the number in the expected file name.
        Clock::fixNow(QDateTime::fromMSecsSinceEpoch(1700000000000));
        PdfFileOptions options;
        options.suggestedName = QStringLiteral("Mehta/Family.pdf");
        options.page = PageSetup::a4Landscape();
        options.route = PdfRoute::Documents;
        const QString path = QCoro::waitFor(htmlToPdfFile(m_host->screen, hostileMenu(), options));

        QCOMPARE(path, documents() + QStringLiteral("/zestiva_menu_1700000000000.pdf"));
        // The whole folder is compared, so a stray second file fails as well.
        QCOMPARE(QDir(documents()).entryList(QDir::Files), QStringList{"zestiva_menu_1700000000000.pdf"});
        const auto sizes = pdftest::pageSizes(path);
        QCOMPARE(sizes.size(), 2);
        for (const QSizeF &s : sizes)
            QVERIFY2(pdftest::samePoints(s, pdftest::kA4Landscape), qPrintable(QString::number(s.width())));
        const QString text = pdftest::text(path);
        QVERIFY2(text.contains(kScriptName), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("પનીર ટિક્કા")));
        QVERIFY(text.contains(QStringLiteral("Second page")));

        auto *viewer = qobject_cast<Globalviewpdf *>(Navigator::instance().topScreen());
        QVERIFY(viewer);
        QCOMPARE(viewer->path(), path);
        // The suggested name shows up here, not in the file name: the slash becomes an underscore
        // and the ending is dropped.
        QCOMPARE(viewer->name(), QStringLiteral("Mehta_Family"));
        QCOMPARE(m_notices, QStringList());
        test::settle();
        QVERIFY(!loader().isLoading());
        // cancelledOrFailedGivesNoFile() expects Documents to be empty.
        QFile::remove(path);
    }

    // The wide screens' route: the dialog offers the name made safe, the sheet's size reaches
    // the browser, the file is shown.
    void saveAsRouteOffersASafeName() {
        // Answered without an ending; the returned path must have ".pdf" added.
        m_desktop->saveAnswers << m_out.filePath(QStringLiteral("cards"));
        PdfFileOptions options;
        options.suggestedName = QStringLiteral("../Cards/Table_card( Mehta ).pdf");
        options.page = PageSetup::cardSheet();
        // This page is built by hand, without the html::Document that hostileMenu() uses, so the
        // text is escaped here.
        const QString html = QStringLiteral("<html><body><p>%1</p></body></html>").arg(html::escape(kScriptName));
        const QString path = QCoro::waitFor(htmlToPdfFile(m_host->screen, html, options));

        // The leading dots go and each slash becomes an underscore, while spaces and brackets
        // stay.
        QCOMPARE(m_desktop->asked.value(1), QStringLiteral("_Cards_Table_card( Mehta ).pdf"));
        QCOMPARE(path, m_out.filePath(QStringLiteral("cards.pdf")));
        QCOMPARE(m_desktop->revealed, QStringList{path});
        QCOMPARE(m_notices, QStringList{QStringLiteral("✅ PDF saved at: ") + path});
        const auto sizes = pdftest::pageSizes(path);
        QCOMPARE(sizes.size(), 1);
        QVERIFY(pdftest::samePoints(sizes[0], pdftest::kSheet12x18));
        QVERIFY(pdftest::text(path).contains(kScriptName));
        QCOMPARE(Navigator::instance().routeNames(), QStringList{"screen"});  // no viewer on this route
    }

    void cancelledOrFailedGivesNoFile() {
        PdfFileOptions options;
        options.suggestedName = QStringLiteral("sample.pdf");
        // No answer was queued for the dialog, which counts as cancelling.
        QCOMPARE(QCoro::waitFor(htmlToPdfFile(m_host->screen, hostileMenu(), options)), QString());  // cancelled

        MethodChannel::setMethodCallHandler(kChannel, [](QString, QVariantMap) -> QCoro::Task<QVariant> {
            throw ChannelError(QStringLiteral("ConversionFailed"), QStringLiteral("renderer crashed"));
            // Never reached, but it makes the lambda a coroutine, so the exception is kept in the
            // task and thrown where the task is awaited, not at the call.
            co_return QVariant();
        });
        options.route = PdfRoute::Documents;
        ConsoleCapture console;
        QCOMPARE(QCoro::waitFor(htmlToPdfFile(m_host->screen, hostileMenu(), options)), QString());
        // One notice in all, so the cancelled call before it gave none.
        QCOMPARE(m_notices, QStringList{QStringLiteral("❌ Error: ConversionFailed: renderer crashed")});
        QVERIFY(console.contains(QStringLiteral("❌ PDF generation error: ConversionFailed: renderer crashed")));
        QCOMPARE(Navigator::instance().routeNames(), QStringList{"screen"});
        QCOMPARE(QDir(documents()).entryList(QDir::Files), QStringList());
        test::settle();
        QVERIFY(!loader().isLoading());
    }

    void theRouteFollowsTheWindowWidth() {
        QCOMPARE(routeFor(m_host->screen), PdfRoute::SaveAs);
        // 700 px is narrow enough to switch the route; the host's starting size is not.
        m_host->host->resize(700, 700);
        QCOMPARE(routeFor(m_host->screen), PdfRoute::Documents);
    }
};

ZESTIVA_TEST_MAIN(PdfFileTest)
#include "tst_pdf_file.moc"
