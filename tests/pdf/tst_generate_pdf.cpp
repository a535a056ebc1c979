// The desktop PDF path end to end: scripted save dialog, Debian's Chromium, the file on disk
// checked with poppler's tools, the notices, the busy overlay and what is left running.

#include "platform/global_loader.h"
#include "pdf/pdf_tools.h"
#include "platform/console.h"
#include "support/scripted_desktop.h"
#include "services/chromium_browser.h"
#include "services/chromium_pdf.h"
#include "support/captures.h"
#include "support/shots.h"
#include "support/test_env.h"
#include "views/widget/generate_pdf.h"

#include <QCoroTask>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace zestiva;

namespace {

const QString kPlainPage = QStringLiteral(
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><h1>Estimate</h1>"
    "<p>Ravi Patel</p></body></html>");

}  // namespace

// Two recorders, m_notices and m_busy, are fed by callbacks registered once in initTestCase() and
// emptied by init() before each test or data row. A test therefore queues its dialog answer, calls
// run(), and then reads lists that hold only its own conversion.
class GeneratePdfTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_tmp;  // TMPDIR of this test: the browser's profiles and pages go here
    std::unique_ptr<QTemporaryDir> m_out;  // where the "user" saves (one folder per test)
    // Borrowed: init() gives the object to Desktop::install and keeps this pointer only to queue
    // answers and read what was asked. It is renewed for each test.
    ScriptedDesktop *m_desktop = nullptr;
    QStringList m_notices;
    // One entry for each change the loader signals, holding the value at that moment. One
    // conversion with its overlay shown once and hidden once reads {true, false}.
    QList<bool> m_busy;
    std::unique_ptr<ConsoleCapture> m_console;
    // The screen passed as the caller of the conversion. It is held by pointer so that
    // closedScreenGetsNoNotice() can destroy it while the conversion is still under way.
    std::unique_ptr<QWidget> m_screen;

    QString out(const QString &name) const { return m_out->filePath(name); }

    // Runs one conversion to its end and lets the queued overlay changes through.
    void run(const QString &html, const QString &suggested, std::optional<QSizeF> format = std::nullopt) {
        // waitFor() spins an event loop until the task has finished, so the checks after run() see
        // the final state. A missing format is passed on as nullopt, which leaves the choice to
        // the document's @page rule or A4.
        QCoro::waitFor(savePdfFromHtml(m_screen.get(), html, suggested, format));
        zestiva::test::drainEvents();
    }

    // A failing QCOMPARE returns from this helper only, not from the test that called it, so the
    // tests call it as their last step. The exact list also rejects an overlay shown twice or one
    // left showing.
    void expectCleanEnd() {
        QCOMPARE(m_busy, (QList<bool>{true, false}));
        // The browser kept for later documents is all that may stay; once it is closed, nothing does.
        QCoro::waitFor(ChromiumPdf::closeWarmBrowser());
        // Processes are looked up by the temporary folder's path, which is why initTestCase()
        // points TMPDIR there before a browser can start. The macro polls and goes on as soon as
        // the list is empty; 30 s is only the ceiling.
        QTRY_COMPARE_WITH_TIMEOUT(pdftest::processesMentioning(m_tmp.path()), QList<qint64>(), 30000);
        // Nothing of the browser or the page stays in the temporary folder.
        QTRY_COMPARE_WITH_TIMEOUT(QDir(m_tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList(),
                                  30000);
    }

private slots:
    void initTestCase() {
        QVERIFY(m_tmp.isValid());
        qputenv("TMPDIR", m_tmp.path().toUtf8());
        QVERIFY(!ChromiumBrowser::executable().isEmpty());
        // The loader is shared by the whole process and this connection stays for all tests, so
        // changes made outside a conversion are recorded too. That is why queued changes are
        // drained in run() and cleanup() before init() empties the list.
        connect(&loader().isLoading, &RxNotifier::changed, this, [this] { m_busy << loader().isLoading.value(); });
        PdfNotices::setCapture([this](const QString &n) { m_notices << n; });
    }

    void init() {
        auto desktop = std::make_unique<ScriptedDesktop>();
        // The raw pointer has to be taken before the move, because the unique_ptr is null
        // afterwards.
        m_desktop = desktop.get();
        Desktop::install(std::move(desktop));
        m_notices.clear();
        m_busy.clear();
        m_console = std::make_unique<ConsoleCapture>();
        m_screen = std::make_unique<QWidget>();
        // Beside the temporary folder, not in it: in the test's own home, which goes with the test.
        m_out = std::make_unique<QTemporaryDir>(zestiva::test::testHome() + QStringLiteral("/saved-XXXXXX"));
        // The limits and the browser path belong to the process, not to a test. A row of
        // failures() may have shortened a limit or named a fake browser, and without these two
        // resets the next conversion would inherit them.
        ChromiumBrowser::setLimits({});
        qunsetenv("ZESTIVA_BROWSERPATH");
    }

    void cleanup() {
        zestiva::test::drainEvents();  // the overlay's queued changes
        // Ending the capture here matters for the order: assigning a new one in init() would
        // construct it first and destroy the old one afterwards, so two captures would overlap.
        m_console.reset();
    }

    // The rows fix three rules: the ending is recognised in any case, only at the very end of the
    // name, and it is appended rather than swapped in. So "sheet.html" becomes "sheet.html.pdf",
    // and "notes." keeps its dot and becomes "notes..pdf".
    void suffix_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("no ending") << "/d/estimate(Ravi)"
                                   << "/d/estimate(Ravi).pdf";
        QTest::newRow("lower case") << "/d/sample.pdf"
                                    << "/d/sample.pdf";
        QTest::newRow("upper case kept") << "/d/REPORT.PDF"
                                         << "/d/REPORT.PDF";
        QTest::newRow("mixed case kept") << "/d/Menu.Pdf"
                                         << "/d/Menu.Pdf";
        QTest::newRow("other ending") << "/d/sheet.html"
                                      << "/d/sheet.html.pdf";
        QTest::newRow("pdf inside") << "/d/a.pdf.txt"
                                    << "/d/a.pdf.txt.pdf";
        QTest::newRow("bare dot") << "/d/notes."
                                  << "/d/notes..pdf";
    }
    void suffix() {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QCOMPARE(withPdfSuffix(chosen), written);
    }

    // The estimate's suggested name has no ending: offered unchanged, written with ".pdf", A4.
    void savesA4AndRevealsIt() {
        // Answers are queued before the conversion starts, since the dialog is answered from this
        // list while run() is waiting.
        m_desktop->saveAnswers << out(QStringLiteral("estimate(Ravi Patel)"));
        run(kPlainPage, QStringLiteral("estimate(Ravi Patel)"));

        const QString path = out(QStringLiteral("estimate(Ravi Patel).pdf"));
        // The second entry is the suggested name just as the caller gave it: the ending is added
        // to the user's answer, not to the suggestion shown in the dialog.
        QCOMPARE(m_desktop->asked,
                 (QStringList{QString(), QStringLiteral("estimate(Ravi Patel)"), QStringLiteral("PDF (*.pdf)")}));
        QCOMPARE(m_notices, QStringList{QStringLiteral("✅ PDF saved at: ") + path});
        QCOMPARE(m_desktop->revealed, QStringList{path});
        const auto sizes = pdftest::pageSizes(path);
        QCOMPARE(sizes.size(), 1);
        QVERIFY2(pdftest::samePoints(sizes[0], pdftest::kA4Portrait), qPrintable(QString::number(sizes[0].width())));
        QVERIFY(pdftest::text(path).contains(QStringLiteral("Ravi Patel")));
        // The name without the ending must not exist either, which rules out a file written there
        // first and then copied to its final name.
        QVERIFY(!QFileInfo::exists(out(QStringLiteral("estimate(Ravi Patel)"))));
        expectCleanEnd();
    }

    // A document's @page rule wins over the format; a format wins over A4.
    void pageSizes_data() {
        QTest::addColumn<QString>("pageRule");
        QTest::addColumn<bool>("withFormat");
        QTest::addColumn<QSizeF>("expected");
        QTest::newRow("css landscape over format")
            << "@page { size: A4 landscape; margin: 0 }" << true << pdftest::kA4Landscape;
        QTest::newRow("format 12 x 18") << "" << true << pdftest::kSheet12x18;
    }
    void pageSizes() {
        QFETCH(QString, pageRule);
        QFETCH(bool, withFormat);
        QFETCH(QSizeF, expected);
        // The forced break gives two pages, so the size is checked on a following page as well as
        // the first. With an empty rule the style element is empty and the format passed to run()
        // decides.
        const QString html = QStringLiteral(
                                 "<html><head><style>%1</style></head><body>"
                                 "<p>one</p><div style=\"page-break-before: always;\"></div>"
                                 "<p>two</p></body></html>")
                                 .arg(pageRule);
        // The answer differs from the suggested "sample.pdf", so the test passes only if the
        // chosen path is the one written.
        m_desktop->saveAnswers << out(QStringLiteral("card.pdf"));
        run(html, QStringLiteral("sample.pdf"), withFormat ? std::optional<QSizeF>(QSizeF(12, 18)) : std::nullopt);
        const auto sizes = pdftest::pageSizes(out(QStringLiteral("card.pdf")));
        // The count is checked before the loop, because a loop over an empty list would check
        // nothing and pass.
        QCOMPARE(sizes.size(), 2);
        for (const QSizeF &s : sizes)
            QVERIFY2(pdftest::samePoints(s, expected),
                     qPrintable(QStringLiteral("%1 x %2").arg(s.width()).arg(s.height())));
    }

    // Text in Gujarati and Hindi comes back intact, and a background picture on a local file
    // is printed edge to edge (no margins).
    void scriptsAndBackgroundPicture() {
        const QString picture = m_out->filePath(QStringLiteral("red.png"));
        QVERIFY(pdftest::writePicture(picture, Qt::red));
        m_desktop->saveAnswers << out(QStringLiteral("menu.pdf"));
        // The picture goes in as a file URL, so the page can only show it if the browser is able
        // to read local files from the document it is given.
        run(pdftest::pictureAndScriptsPage(QUrl::fromLocalFile(picture).toString()), QStringLiteral("menu.pdf"));

        const QString path = out(QStringLiteral("menu.pdf"));
        const QString text = pdftest::text(path);
        QVERIFY2(text.contains(QStringLiteral("પનીર ટિક્કા મસાલા")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("पनीर टिक्का मसाला")), qPrintable(text));
        const QImage page = pdftest::firstPage(path);
        QVERIFY(!page.isNull());
        // Top left, bottom right and bottom middle, each one pixel in from the border: for a page
        // 600 wide, width - 2 is column 598 while the last one is 599. A printed margin would
        // leave these points white.
        for (const QPoint p :
             {QPoint(1, 1), QPoint(page.width() - 2, page.height() - 2), QPoint(page.width() / 2, page.height() - 2)})
            QVERIFY2(pdftest::isReddish(page.pixelColor(p)), qPrintable(page.pixelColor(p).name()));
    }

    void cancelWritesNothing() {
        // No answer is queued, and the scripted dialog then counts as cancelled. The overlay is
        // still expected to go on and off once, as expectCleanEnd() checks.
        run(kPlainPage, QStringLiteral("sample.pdf"));
        QVERIFY(m_console->contains(QStringLiteral("❌ User canceled")));
        QCOMPARE(m_notices, QStringList());
        QCOMPARE(m_desktop->revealed, QStringList());
        QCOMPARE(QDir(m_out->path()).entryList({QStringLiteral("*.pdf")}), QStringList());
        expectCleanEnd();
    }

    // The calling screen went away during the conversion: the file is still written and shown,
    // without a notice.
    void closedScreenGetsNoNotice() {
        m_desktop->saveAnswers << out(QStringLiteral("late.pdf"));
        // A QCoro task starts running when it is called and returns here at its first suspension.
        // The screen is then destroyed while the task is pending, and waitFor() carries it to its
        // end.
        auto task = savePdfFromHtml(m_screen.get(), kPlainPage, QStringLiteral("late.pdf"));
        m_screen.reset();
        QCoro::waitFor(std::move(task));
        // size() is 0 for a file that does not exist, so this one check covers both a missing file
        // and an empty one.
        QVERIFY(QFileInfo(out(QStringLiteral("late.pdf"))).size() > 0);
        QCOMPARE(m_desktop->revealed, QStringList{out(QStringLiteral("late.pdf"))});
        QCOMPARE(m_notices, QStringList());
    }

    // Every failure: the console line and the notice carry the same reason, nothing is written
    // at the chosen path, the overlay is hidden and no browser stays.
    void failures_data() {
        // The first column is a key that failures() turns into a fake browser, a page or a path.
        // The second is only a fragment of the message, because the rest can hold a path that
        // differs in each run.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no browser at the path") << "missing"
                                                << "The browser was not found at";
        QTest::newRow("browser never answers") << "silent"
                                               << "Not able to connect to Chrome DevTools";
        QTest::newRow("browser is not a program") << "notprogram"
                                                  << "is not a program";
        QTest::newRow("browser ends at once") << "crashes"
                                              << "Not able to connect to Chrome DevTools";
        QTest::newRow("page never loads") << "stalls"
                                          << "The page did not finish loading within 1 s";
        QTest::newRow("disk refuses") << "unwritable"
                                      << "Cannot write";
    }
    void failures() {
        QFETCH(QString, setup);
        QFETCH(QString, reason);
        QString html = kPlainPage;
        QString chosen = out(QStringLiteral("failed.pdf"));
        QTcpServer stalling;
        const QString pidFile = m_out->filePath(QStringLiteral("browser.pid"));
        QFile::remove(pidFile);
        // Writes a shell script and makes it the browser. The file is closed before use so that
        // its text is on disk, and because Linux refuses to execute a file that is still open for
        // writing.
        auto script = [&](const QString &body) {
            const QString path = m_out->filePath(setup + QStringLiteral(".sh"));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\n" + body.toUtf8() + "\n");
            f.close();
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            qputenv("ZESTIVA_BROWSERPATH", path.toUtf8());
        };
        if (setup == QLatin1String("missing")) {
            qputenv("ZESTIVA_BROWSERPATH", "/nonexistent/chromium");
        } else if (setup == QLatin1String("silent")) {
            // The shell writes its own process id and exec then replaces it with sleep under the
            // same id, so the file names the very process that has to be gone at the end.
            script(QStringLiteral("echo $$ > '%1'\nexec sleep 30").arg(pidFile));
            // Only the start limit is shortened; the other fields keep their defaults. The script
            // would stay silent for 30 s, and 300 ms is enough to show that the wait is given up.
            ChromiumBrowser::setLimits({.startMs = 300});
        } else if (setup == QLatin1String("notprogram")) {
            qputenv("ZESTIVA_BROWSERPATH", m_out->path().toUtf8());
        } else if (setup == QLatin1String("crashes")) {
            script(QStringLiteral("exit 3"));
        } else if (setup == QLatin1String("stalls")) {
            // A picture from a server that accepts and never answers holds back the load event.
            QVERIFY(stalling.listen(QHostAddress::LocalHost));
            // The system picks a free port in listen(), so the address can only be built after
            // that call.
            html = QStringLiteral("<html><body><p>x</p><img src=\"http://127.0.0.1:%1/p.png\"></body></html>")
                       .arg(stalling.serverPort());
            // This value is what the expected reason spells out: 1000 ms appears in the message as
            // "within 1 s".
            ChromiumBrowser::setLimits({.loadMs = 1000});
        } else if (setup == QLatin1String("unwritable")) {
            // A path below a plain file cannot be created by any user, root included, whereas a
            // folder without write permission would not stop root.
            QFile blocker(m_out->filePath(QStringLiteral("plain-file")));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            chosen = blocker.fileName() + QStringLiteral("/failed.pdf");
        }
        // Queued only now because the "unwritable" row has replaced the path above.
        m_desktop->saveAnswers << chosen;
        run(html, QStringLiteral("failed.pdf"));

        QCOMPARE(m_notices.size(), 1);
        QVERIFY2(m_notices[0].startsWith(QStringLiteral("❌ Error: ")) && m_notices[0].contains(reason),
                 qPrintable(m_notices[0]));
        // The prefix "❌ Error: " is 9 UTF-16 units long (the mark, a space, "Error:" and a space),
        // so mid(9) is the bare reason, which must follow the console's own prefix word for word.
        QVERIFY(m_console->contains(QStringLiteral("❌ PDF generation error: ") + m_notices[0].mid(9)));
        QVERIFY(!QFileInfo::exists(chosen));
        QCOMPARE(m_desktop->revealed, QStringList());
        // Only the "silent" script writes this file. In the other rows it does not exist, open()
        // fails and the block is skipped.
        if (QFile pid(pidFile); pid.open(QIODevice::ReadOnly)) {
            const qint64 browser = pid.readAll().trimmed().toLongLong();
            QTRY_VERIFY_WITH_TIMEOUT(!pdftest::alive(browser), 30000);
        }
        expectCleanEnd();
    }
};

ZESTIVA_TEST_MAIN(GeneratePdfTest)
#include "tst_generate_pdf.moc"
