// The PDF viewer: the file shown fitted to the view, the saved copy (safe names, never replacing
// a file, every notice with its kind and time), printing through the system print dialog, and going back.

#include "pdf/pdf_tools.h"
#include "Language/languages.h"
#include "platform/console.h"
#include "support/scripted_desktop.h"
#include "platform/navigator.h"
#include "platform/translator.h"
#include "support/captures.h"
#include "support/shots.h"
#include "views/widget/generate_pdf.h"
#include "views/themes/global_viewpdf.h"
#include "views/widget/snackbar.h"
#include "widget/widget_fixture.h"

#include <QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QToolButton>
#include <QTest>

using namespace zestiva;

namespace {

// A two-page A4 document written by Qt itself (no browser needed for the viewer).
void writeTwoPages(const QString &path, const QString &word) {
    // The painter is declared after the writer and so is destroyed first, which ends the drawing
    // and completes the file. The document is therefore ready to read once this function returns.
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // At 72 units to the inch one unit is one point, and an A4 page is 595 units wide, the width
    // of the band drawn below.
    writer.setResolution(72);
    QPainter painter(&writer);
    QFont font = painter.font();
    font.setPixelSize(40);
    painter.setFont(font);
    // The landmark that printsThroughTheDialog() looks for. Its red is 79 and its blue 224, which
    // fits that test's limits of under 120 and over 180, while white paper fails on red.
    painter.fillRect(QRect(0, 0, 595, 120), QColor(0x4F, 0x84, 0xE0));
    painter.drawText(QPoint(60, 200), word + QStringLiteral(" page one"));
    writer.newPage();
    painter.drawText(QPoint(60, 200), word + QStringLiteral(" page two"));
}

// A file that cannot be opened gives an empty array, so two missing files compare equal. A caller
// has to establish separately that the file exists, as savesACopy() does with its folder listing.
QByteArray bytesOf(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// One document written in initTestCase() serves nearly all tests, and init() gives each of them a
// fresh desktop, notice list, console capture and target folder. A test queues a folder answer,
// saves or prints, and compares the notices with what is on disk.
class GlobalViewPdfTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_pdf;  // the compact result the viewer shows
    // Borrowed from the object that init() hands to Desktop::install, and valid until the next
    // test installs another.
    ScriptedDesktop *m_desktop = nullptr;
    QStringList m_notices;
    std::unique_ptr<ConsoleCapture> m_console;
    std::unique_ptr<QTemporaryDir> m_folder;  // the folder the user picks

    // Clicks print and returns the print dialog once it is on screen.
    static QPrintDialog *openPrintDialog(Globalviewpdf &viewer) {
        viewer.show();
        QTest::mouseClick(viewer.findChild<QToolButton *>(QStringLiteral("print")), Qt::LeftButton);
        QPrintDialog *dialog = nullptr;
        // The dialog appears some time after the click, so each poll searches again and stores
        // what it finds. Both parts are needed: a dialog can exist before it is visible.
        const bool shown =
            QTest::qWaitFor([&] { return (dialog = viewer.findChild<QPrintDialog *>()) && dialog->isVisible(); });
        // After a timeout the pointer may still name a dialog that never became visible. Returning
        // null instead lets callers check the result with a single QVERIFY.
        return shown ? dialog : nullptr;
    }

    // ZESTIVA_SHOTS=folder keeps a picture of the screen to look at, once the view shows the
    // text of its page (it renders pages in the background).
    static void keepShot(QWidget &screen, const QString &name) {
        if (zestiva::test::shots::folder().isEmpty())
            return;
        // A screen without a PDF view is saved at once. With one, the result of the wait is
        // dropped on purpose, so a page that stays blank for 5 s still leaves a picture to look
        // at.
        if (auto *view = screen.findChild<QPdfView *>(QStringLiteral("pdfView"))) {
            (void)QTest::qWaitFor(
                [view] {
                    const QImage seen = view->viewport()->grab().toImage();
                    // Every second pixel in both directions is enough to meet a letter 40 units
                    // high. The limit of 100 lets black text count but not the blue band, whose
                    // grey value is 128: (79 * 11 + 132 * 16 + 224 * 5) / 32.
                    for (int y = 0; y < seen.height(); y += 2)
                        for (int x = 0; x < seen.width(); x += 2)
                            if (qGray(seen.pixel(x, y)) < 100)
                                return true;
                    return false;
                },
                5000);
        }
        zestiva::test::shots::save(&screen, name);
    }

    // Folders are listed as well as files, so a name such as "a/b" that created a subfolder would
    // show up here.
    QStringList folderEntries() const {
        return QDir(m_folder->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }

private slots:
    void initTestCase() {
        // The base name matters: savesACopy() expects it as the fallback when the given name is
        // empty or has nothing usable in it.
        m_pdf = m_dir.filePath(QStringLiteral("zestiva_menu_1700000000000.pdf"));
        writeTwoPages(m_pdf, QStringLiteral("Menu"));
        PdfNotices::setCapture([this](const QString &n) { m_notices << n; });
    }

    void init() {
        auto desktop = std::make_unique<ScriptedDesktop>();
        m_desktop = desktop.get();
        Desktop::install(std::move(desktop));
        // The last folder used is remembered beyond one viewer. Without this,
        // savingAgainKeepsEveryCopy() would find its first question starting in the folder of an
        // earlier test instead of Documents.
        Desktop::forgetSaveFolder();
        m_notices.clear();
        m_console = std::make_unique<ConsoleCapture>();
        // A folder inside a parent of its own, so that a copy escaping it would show.
        m_folder = std::make_unique<QTemporaryDir>(m_dir.filePath(QStringLiteral("pick-XXXXXX")));
    }

    // Ends the capture before init() builds the next one; plain assignment would construct the new
    // capture while the old one was still there.
    void cleanup() { m_console.reset(); }

    void showsTheFileFitted() {
        Globalviewpdf viewer(m_pdf, QStringLiteral("Ravi Patel"));
        viewer.resize(1000, 700);
        viewer.show();
        // Checked without waiting, so the viewer has to have loaded the document by the time it is
        // shown.
        QCOMPARE(viewer.document()->pageCount(), 2);
        auto *view = viewer.findChild<QPdfView *>(QStringLiteral("pdfView"));
        QVERIFY(view);
        QCOMPARE(view->zoomMode(), QPdfView::ZoomMode::FitInView);
        QCOMPARE(view->pageNavigator()->currentPage(), 0);
        QCOMPARE(viewer.findChild<QLabel *>(QStringLiteral("appBarTitle"))->text(), QStringLiteral("Ravi Patel"));
        for (const char *button : {"download", "print"})
            QVERIFY(viewer.findChild<QToolButton *>(QLatin1String(button)));
        keepShot(viewer, QStringLiteral("globalviewpdf"));
    }

    // The save button's folder dialog carries a title of its own in the interface's language,
    // for every language of the table (the toolkit's own would say "Find Directory" in English).
    void saveAsksForAFolderInTheInterfaceLanguage_data() {
        QTest::addColumn<QString>("locale");
        // The rows come from the language table itself, so a language added there is tested
        // without a change here.
        for (const QString &locale : Languages::locales())
            QTest::newRow(qPrintable(locale)) << locale;
    }
    void saveAsksForAFolderInTheInterfaceLanguage() {
        QFETCH(QString, locale);
        // A missing locale or key gives an empty string, which the next check turns into a failure
        // naming the locale.
        const QString title = Languages::keys().value(locale).value(QStringLiteral("Choose a folder for the PDF"));
        QVERIFY2(!title.isEmpty(), qPrintable(locale));
        // A language that merely repeats the English text counts as untranslated. English itself
        // is left out, since it would be compared with its own entry.
        if (locale != QStringLiteral("en_US"))
            QVERIFY(
                title !=
                Languages::keys().value(QStringLiteral("en_US")).value(QStringLiteral("Choose a folder for the PDF")));
        Translator::instance().setTables(Languages::keys());
        // The locale is split at the underscore: "en_US" gives "en" and "US".
        Translator::instance().updateLocale(locale.section('_', 0, 0), locale.section('_', 1, 1));
        Globalviewpdf viewer(m_pdf, QStringLiteral("Menu"));
        viewer.findChild<QToolButton *>(QStringLiteral("download"))->click();
        QTRY_VERIFY(!m_desktop->asked.isEmpty());
        QCOMPARE(m_desktop->asked.constFirst(), title);
        // No folder answer is queued, so the question counts as cancelled. Waiting for this notice
        // also lets the save that the click started reach its end before the viewer is destroyed.
        QTRY_COMPARE(m_notices, QStringList{QStringLiteral("No folder selected.")});
        // The translator is shared by the process, so English is put back for the tests that
        // follow.
        Translator::instance().updateLocale(QStringLiteral("en"), QStringLiteral("US"));
    }

    // The copy's name: the given name made safe, ".pdf" added unless present in any case.
    void savesACopy_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << "Grocery List"
                               << "Grocery List.pdf";
        QTest::newRow("ending kept") << "Grocery.pdf"
                                     << "Grocery.pdf";
        QTest::newRow("upper-case ending kept") << "REPORT.PDF"
                                                << "REPORT.PDF";
        QTest::newRow("gujarati") << "રવિ પટેલ"
                                  << "રવિ પટેલ.pdf";
        // The separator becomes an underscore and the leading dots go, so "../x" ends as "_x.pdf"
        // inside the chosen folder rather than as "x" in its parent.
        QTest::newRow("climbing out") << "../x"
                                      << "_x.pdf";
        QTest::newRow("separator") << "a/b"
                                   << "a_b.pdf";
        // Each unwanted character gives its own underscore, and runs are not merged: the final
        // "*?" becomes "__".
        QTest::newRow("backslash and reserved") << "a\\b:c*?"
                                                << "a_b_c__.pdf";
        QTest::newRow("control characters") << "line\nbreak\x01"
                                            << "line_break_.pdf";
        QTest::newRow("empty: the shown file's name") << ""
                                                      << "zestiva_menu_1700000000000.pdf";
        // Once the dots are gone nothing is left of this name, so it is treated like the empty one
        // above.
        QTest::newRow("only dots") << ".."
                                   << "zestiva_menu_1700000000000.pdf";
    }
    void savesACopy() {
        QFETCH(QString, name);
        QFETCH(QString, file);
        Globalviewpdf viewer(m_pdf, name);
        m_desktop->folderAnswers << m_folder->path();
        // Called directly rather than through the button, because the returned task can be awaited
        // and the copy is then known to be finished.
        QCoro::waitFor(viewer.savePdfToUserFolder());

        const QString copy = m_folder->path() + QStringLiteral("/") + file;
        // Comparing the whole listing proves both the exact name and that nothing else was
        // written. It also comes before the byte comparison, which would accept two unreadable
        // files as equal.
        QCOMPARE(folderEntries(), QStringList{file});
        QCOMPARE(bytesOf(copy), bytesOf(m_pdf));
        QCOMPARE(m_notices, QStringList{QStringLiteral("✅ PDF saved to ") + copy});
        QVERIFY(m_console->lines().contains(QStringLiteral("✅ PDF saved to ") + copy));
        // Nothing landed beside the chosen folder.
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("*.pdf")}),
                 QStringList{QStringLiteral("zestiva_menu_1700000000000.pdf")});
    }

    // A copy never replaces a file of the same name: the next free numbered name is used, and
    // the notice names the file that was written.
    void savingAgainKeepsEveryCopy() {
        // A document of its own, because the loop rewrites it and the other tests rely on m_pdf
        // staying as it is.
        const QString shown = m_dir.filePath(QStringLiteral("again.pdf"));
        Globalviewpdf viewer(shown, QStringLiteral("Grocery.pdf"));
        const QStringList words{QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")};
        const QStringList names{QStringLiteral("Grocery.pdf"), QStringLiteral("Grocery (2).pdf"),
                                QStringLiteral("Grocery (3).pdf")};
        QStringList expected;
        for (const QString &word : words) {
            // The shown file is rewritten under the same viewer before each save, so every copy
            // has to hold the bytes on disk at that moment and not those read when the viewer
            // opened.
            writeTwoPages(shown, word);
            m_desktop->folderAnswers << m_folder->path();
            QCoro::waitFor(viewer.savePdfToUserFolder());
            // The list's size before the append is the index of the current round: 0 picks
            // "Grocery.pdf", 1 picks "Grocery (2).pdf", 2 picks "Grocery (3).pdf".
            expected << QStringLiteral("✅ PDF saved to ") + m_folder->filePath(names[expected.size()]);
        }
        QCOMPARE(m_notices, expected);
        // The first folder question starts in the user's Documents, never in the folder the
        // program was started from; the next ones where the user saved last.
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The trailing slash makes this demand a folder below the home, so the home itself would
        // not pass.
        QVERIFY(documents.startsWith(QDir::homePath() + QLatin1Char('/')));
        QCOMPARE(m_desktop->startFolders, (QStringList{documents, m_folder->path(), m_folder->path()}));
        QStringList sorted = names;
        // The listing comes back in name order, where the numbered copies stand before
        // "Grocery.pdf" because a space sorts before a dot.
        sorted.sort();
        QCOMPARE(folderEntries(), sorted);
        // Each copy must still carry the word it was saved with. Names alone would not reveal a
        // later save that had overwritten an earlier file.
        for (int i = 0; i < names.size(); ++i)
            QVERIFY2(pdftest::text(m_folder->filePath(names[i])).contains(words[i]), qPrintable(names[i]));
        // A name without the ending is numbered the same way.
        QFile other(m_folder->filePath(QStringLiteral("Ravi Patel.pdf")));
        // Opening for writing creates an empty file, which is enough to occupy the name. The
        // number then goes before the ending and starts at 2.
        QVERIFY(other.open(QIODevice::WriteOnly));
        QCOMPARE(Globalviewpdf::freeFileName(m_folder->path(), QStringLiteral("Ravi Patel.pdf")),
                 m_folder->filePath(QStringLiteral("Ravi Patel (2).pdf")));
    }

    // The notices on screen: a saved copy in the green success bar with its check mark drawn,
    // the problems in the red one; the save outcomes stay 4 s, the print refusal 2 s.
    void noticesShowTheirKindForTheirTime_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("success");
        QTest::addColumn<int>("durationMs");
        QTest::newRow("saved") << "save" << true << 4000;
        QTest::newRow("no folder") << "cancel" << false << 4000;
        QTest::newRow("print without file") << "print" << false << 2000;
    }
    void noticesShowTheirKindForTheirTime() {
        QFETCH(QString, action);
        QFETCH(bool, success);
        QFETCH(int, durationMs);
        // Declared before the viewer so that it is destroyed after it, which keeps the notice bar
        // alive for as long as the viewer can use it.
        test::WidgetHost w;
        Globalviewpdf viewer(action == QLatin1String("print") ? QString() : m_pdf, QStringLiteral("Ravi"));
        if (action == QLatin1String("print")) {
            QCoro::waitFor(viewer.printPdf());
        } else {
            // An empty answer stands for a cancelled dialog, which gives the "no folder" row its
            // problem notice.
            m_desktop->folderAnswers << (action == QLatin1String("save") ? m_folder->path() : QString());
            QCoro::waitFor(viewer.savePdfToUserFolder());
        }
        // value(0) gives an empty string when no notice was recorded, so that case fails as a
        // comparison instead of reading past the end of the list.
        QCOMPARE(w.notices->currentMessage(), m_notices.value(0));
        QCOMPARE(w.notices->currentKind(), success ? NoticeKind::Success : NoticeKind::Problem);
        QCOMPARE(w.notices->currentDurationMs(), durationMs);

        auto *bar = w.notices->findChild<QLabel *>(QStringLiteral("snackbar"));
        QVERIFY(bar && bar->isVisible());
        const QImage shot = bar->grab().toImage();
        // Column 8 lies left of the icon, which starts at column 16, so the sample is the bar's
        // fill and not the mark or the text. Comparing green with red, instead of an exact colour,
        // leaves the shade free to change.
        const QColor fill = shot.pixelColor(8, shot.height() / 2);
        QVERIFY2(success ? fill.green() > fill.red() : fill.red() > fill.green(), qPrintable(fill.name()));
        if (success) {
            // The mark is an icon, not a glyph of a font that may be missing: the text lost its
            // "✅" and the place of the icon holds white strokes.
            QVERIFY(!bar->text().contains(QStringLiteral("✅")));
            QVERIFY(bar->text().startsWith(QStringLiteral("PDF saved to ")));
            // Counts nearly white pixels in the 22 columns from 16 to 37, where the icon sits;
            // each comparison adds 0 or 1. More than 20 of them are required, so a few stray light
            // pixels do not pass for a mark.
            int white = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 16; x < 16 + 22; ++x)
                    white += shot.pixelColor(x, y).lightness() > 230;
            QVERIFY2(white > 20, "the check mark is drawn");
        }
        // Spaces in the row's name become hyphens, as in "viewer-notice-no-folder".
        keepShot(*w.host,
                 QStringLiteral("viewer-notice-") + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
    }

    void saveProblems_data() {
        // The first two columns are keywords, because the real paths lie in temporary folders and
        // are only known once the test runs. An empty console column means that the console is not
        // checked.
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("console");
        QTest::newRow("cancelled") << "shown"
                                   << ""
                                   << "No folder selected."
                                   << "";
        QTest::newRow("file missing") << "missing"
                                      << "picked"
                                      << "PDF file not found."
                                      << "";
        QTest::newRow("empty path") << ""
                                    << "picked"
                                    << "PDF file not found."
                                    << "";
        // The user gets the short sentence, while the cause of the failure is expected on the
        // console only.
        QTest::newRow("folder refuses") << "shown"
                                        << "not-a-folder"
                                        << "Error saving PDF."
                                        << "Error saving PDF: Cannot write";
    }
    void saveProblems() {
        QFETCH(QString, shown);
        QFETCH(QString, folder);
        QFETCH(QString, notice);
        QFETCH(QString, console);
        const QString path = shown == QLatin1String("shown")     ? m_pdf
                             : shown == QLatin1String("missing") ? m_dir.filePath(QStringLiteral("gone.pdf"))
                                                                 : QString();
        QString picked;
        if (folder == QLatin1String("picked"))
            picked = m_folder->path();
        if (folder == QLatin1String("not-a-folder")) {
            // A plain file is offered as the folder. Nothing can be created below it whatever the
            // user's rights, so the copy fails on every account.
            picked = m_folder->filePath(QStringLiteral("plain-file"));
            QFile f(picked);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        m_desktop->folderAnswers << picked;
        Globalviewpdf viewer(path, QStringLiteral("Ravi"));
        QCoro::waitFor(viewer.savePdfToUserFolder());
        QCOMPARE(m_notices, QStringList{notice});
        if (!console.isEmpty())
            QVERIFY2(m_console->contains(console), qPrintable(m_console->lines().join('\n')));
        QVERIFY(!QFileInfo::exists(m_folder->filePath(QStringLiteral("Ravi.pdf"))));
    }

    void printWithoutFile() {
        // Braces are needed: with parentheses, C++ would read this line as the declaration of a
        // function.
        Globalviewpdf viewer{QString(), QString()};
        QCOMPARE(viewer.document()->pageCount(), 0);
        QCOMPARE(viewer.findChild<QLabel *>(QStringLiteral("appBarTitle"))->text(), QString());
        QTest::mouseClick(viewer.findChild<QToolButton *>(QStringLiteral("print")), Qt::LeftButton);
        // The click only starts the print request, so the notice is awaited. The exact list also
        // shows that the refusal is given once.
        QTRY_COMPARE(m_notices, QStringList{QStringLiteral("File not found.")});
    }

    // The print dialog opens without blocking; the pages printed are the file's pages.
    void printsThroughTheDialog() {
        Globalviewpdf viewer(m_pdf, QStringLiteral("Menu"));
        QPrintDialog *dialog = openPrintDialog(viewer);
        QVERIFY(dialog);
        QCOMPARE(dialog->printer()->pageLayout().pageSize().id(), QPageSize::A4);

        const QString printed = m_dir.filePath(QStringLiteral("printed.pdf"));
        // Printing goes to a PDF file, so the test needs no printer and can inspect the pages that
        // came out.
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(printed);
        // Qt's own dialog on Unix has this field and takes the output name from it when accepted,
        // so it has to agree with the name set on the printer.
        if (auto *fileField = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
            fileField->setText(printed);
        dialog->accept();
        // The file exists before it is complete, so its size alone is not enough; the wait ends
        // only when two pages can be read from it.
        QTRY_VERIFY(QFileInfo(printed).size() > 0 && pdftest::pageSizes(printed).size() == 2);
        const QImage page = pdftest::firstPage(printed, 30);
        // The blue band at the top of page one came through.
        bool blue = false;
        // The band is 120 of about 842 units high, roughly a seventh of the page, so searching the
        // top quarter down the middle column leaves room for printer margins.
        for (int y = 0; y < page.height() / 4 && !blue; ++y)
            blue =
                page.pixelColor(page.width() / 2, y).blue() > 180 && page.pixelColor(page.width() / 2, y).red() < 120;
        QVERIFY(blue);
    }

    void cancelledPrintPrintsNothing() {
        Globalviewpdf viewer(m_pdf, QStringLiteral("Menu"));
        QPrintDialog *dialog = openPrintDialog(viewer);
        QVERIFY(dialog);
        dialog->reject();
        // The dialog need not vanish within reject(), so its removal is awaited before the test
        // checks that cancelling gave no notice.
        QTRY_VERIFY(!viewer.findChild<QPrintDialog *>());
        QCOMPARE(m_notices, QStringList());
    }

    void printProblemsShowTheFailureDialog_data() {
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("console");
        QTest::newRow("a file that cannot be read") << false << "the file cannot be read";
        QTest::newRow("a printer that cannot start") << true << "the printer cannot be used";
    }

    void printProblemsShowTheFailureDialog() {
        QFETCH(bool, readable);
        QFETCH(QString, console);
        QWidget host;
        host.resize(1000, 700);
        // The navigator needs its host before the push, and the failure dialog is later looked up
        // through the navigator too.
        Navigator::instance().setHost(&host);
        QString path = m_pdf;
        if (!readable) {
            path = m_dir.filePath(QStringLiteral("broken.pdf"));
            QFile broken(path);
            QVERIFY(broken.open(QIODevice::WriteOnly));
            // The file exists and begins like a PDF but has no usable content, so this row tests
            // an unreadable document and not the "File not found." case.
            broken.write("%PDF-1.4 cut short");
        }
        auto *viewer = new Globalviewpdf(path, QStringLiteral("Menu"));
        Navigator::instance().push(viewer);
        host.show();
        QTest::mouseClick(viewer->findChild<QToolButton *>(QStringLiteral("print")), Qt::LeftButton);
        // Only the readable file gets as far as the print dialog. With the broken one the failure
        // dialog is expected straight after the click.
        if (readable) {
            QPrintDialog *dialog = nullptr;
            QVERIFY(
                QTest::qWaitFor([&] { return (dialog = viewer->findChild<QPrintDialog *>()) && dialog->isVisible(); }));
            const QString printed = m_dir.filePath(QStringLiteral("never-printed.pdf"));
            dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog->printer()->setOutputFileName(printed);
            if (auto *fileField = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
                fileField->setText(printed);
            // Accepting can copy the field's name to the printer, so the unusable name is set
            // afterwards. This relies on printing starting only once control is back in the event
            // loop, which the QTRY below provides.
            dialog->accept();
            // The printer chosen cannot start: its output goes nowhere that can be opened.
            dialog->printer()->setOutputFileName(m_dir.filePath(QStringLiteral("no-such-folder/printed.pdf")));
        }
        QTRY_VERIFY(Navigator::instance().topDialog());
        QWidget *failure = Navigator::instance().topDialog();
        QCOMPARE(failure->objectName(), QStringLiteral("errorDialog"));
        QVERIFY(!failure->findChild<QLabel *>(QStringLiteral("dialogMessage"))->text().isEmpty());
        QVERIFY(m_console->contains(console));
        // The navigator outlives this test while the host is a local widget, so its screens and
        // dialogs are cleared while the host still exists.
        Navigator::instance().reset();
    }

    void backGoesToTheScreenBelow() {
        QWidget host;
        host.resize(1000, 700);
        Navigator::instance().setHost(&host);
        auto *below = new QWidget;
        // The object name is what routeNames() reports for this screen, so it has to be set for
        // the comparisons below.
        below->setObjectName(QStringLiteral("CustomerList"));
        Navigator::instance().push(below);
        Navigator::instance().push(new Globalviewpdf(m_pdf, QStringLiteral("Ravi")));
        QCOMPARE(Navigator::instance().routeNames(),
                 (QStringList{QStringLiteral("CustomerList"), QStringLiteral("Globalviewpdf")}));
        auto *viewer = Navigator::instance().top();
        host.show();
        auto *back = viewer->findChild<QToolButton *>(QStringLiteral("appBarLeading"));
        // A widget counts as visible only when its window is shown, so this check has to come
        // after host.show().
        QVERIFY(back && back->isVisible());
        keepShot(host, QStringLiteral("globalviewpdf-pushed"));
        QTest::mouseClick(back, Qt::LeftButton);
        // Checked without waiting, so the click has to remove the viewer from the route list at
        // once. The viewer pointer is not used after this.
        QCOMPARE(Navigator::instance().routeNames(), QStringList{QStringLiteral("CustomerList")});
        Navigator::instance().reset();
    }
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(GlobalViewPdfTest)
#include "tst_global_viewpdf.moc"
