// The reports and the estimate over the data at the service's limits (limit_documents.h), through
// the real browser, in English, Hindi and Gujarati: every text of the fixture the document prints
// is in its text layer whole and inside its page picture's frame (a row taller than a page goes
// on over the next page or shrinks, never below the readable floor), no word on another, no
// letter clipped, no blank page, the pages the document plans, each column and list at one size
// and no smaller than its floor (a hyphenated name, a word of 87 letters among them breaks inside
// its room), each header row's cells at one size, an item's head on the page of its first entry.
// One row per document and language (and path, for the estimate). And the fixture itself: every limited field of the service is
// either printed at its limit by some document's data or named as printed by none.

#include "documents/estimate_document.h"
#include "documents/limit_documents.h"
#include "documents/report_documents.h"
#include "documents/report_frame.h"
#include "documents/text_fit.h"
#include "services/html_to_pdf.h"
#include "support/test_env.h"

#include <QTest>
#include <QUrl>

using namespace zestiva;
using namespace zestiva::reports;
using pdftest::PdfPath;

namespace {

enum class Report { event, menu, labour, cook, recipe, withoutRecipe };

const char *const kLanguageNames[] = {"English", "Hindi", "Gujarati"};
const QString kLanguageLabels[] = {QStringLiteral("English"), QStringLiteral("हिंदी"), QStringLiteral("ગુજરાતી")};

}  // namespace

Q_DECLARE_METATYPE(Report)

class LimitSweepSheetsTest : public QObject {
    Q_OBJECT
    pagefixture::PrintFolder m_folder;
    pagefixture::Pictures m_templates;

    QString picture(const QString &key) {
        const QString path = m_folder.dir.filePath(key + QStringLiteral(".png"));
        if (!QFileInfo::exists(path))
            standin::paintTemplatePicture(key).save(path);
        return path;
    }

    QStringList problemsOf(const QString &html, PdfPath path, const PageSetup &page, const pdftest::PageCheck &check,
                           const limits::Printed &printed) {
        return limits::printedProblems(m_folder, html, path == PdfPath::compact, page, check, printed);
    }

private slots:
    void initTestCase() {
        QVERIFY(m_folder.prepare());
        // As the application prints them: in the stored face.
        QVERIFY(pagefixture::printInStoredFace(m_folder.dir.path()));
        m_templates = pagefixture::templatePictures(m_folder.dir.path(), false, m_folder.pictures);
        QVERIFY(!m_templates.background.isEmpty());
        HtmlToPdf::channel();
    }

    // Every field of the service's limit table is printed at its limit by the data of some
    // document, or named as printed by none: a field added to the service later is covered by
    // the sweep once a document prints it, and this test names it until then.
    void everyLimitedFieldIsCovered() {
        limits::Printed printed;
        const limits::MenuFixture menus;
        for (int language = 0; language < limits::kScripts; ++language) {
            limits::eventReportRows(1, language, &printed);
            limits::labourReportRows(1, language, &printed);
            limits::cookReportEvents(language, &printed);
            limits::recipeItems(language, &printed);
            limits::withoutRecipeItems(language, &printed);
            limits::customerRecord(language, &printed, true);
            limits::estimateLines(language, &printed);
            limits::groceryItems(language, &printed);
            limits::managerAnswer(language, &printed);
            limits::packageAnswer(false, language, &printed);
            limits::packageAnswer(true, language, &printed);
            limits::cardRows(8, language, &printed);
            limits::menuCardNames(2, language, &printed);
        }
        QStringList uncovered, both;
        for (const standin::FieldLimit &l : standin::fieldLimits()) {
            const QString key = limits::key(l.record, l.field);
            const bool asked = limits::asked().contains(key), unprinted = limits::unprinted().contains(key);
            if (!asked && !unprinted)
                uncovered << key;
            if (asked && unprinted)
                both << key;
        }
        QVERIFY2(uncovered.isEmpty(), qPrintable(QStringLiteral("fields neither printed by the fixture nor named as "
                                                                "printed by no document: ") +
                                                 uncovered.join(QStringLiteral(", "))));
        QVERIFY2(both.isEmpty(), qPrintable(QStringLiteral("fields printed by the fixture and named as printed by no "
                                                           "document: ") +
                                            both.join(QStringLiteral(", "))));
        // Every text is at its limit, in its script.
        const QString venue = limits::text("eventlist", "venue", 2);
        QCOMPARE(venue.size(), standin::fieldLimit("eventlist", "venue"));
        QVERIFY(venue.contains(QStringLiteral("ગ")));
    }

    // The check's question of whole texts, on pages made here: a text that runs on over lines
    // and onto the next page past its foot and head prints whole; one cut short (an ellipsis,
    // its last lines dropped), one whose end lies outside the frame, and one whose missing part
    // some other text far away happens to hold do not.
    void wholeTextsAreTold_data() {
        QTest::addColumn<QStringList>("pageTexts");  // a page per entry, lines split by '\n'
        QTest::addColumn<bool>("whole");
        const QString text = limits::filled(600, 0, 901);
        const auto lines = [](const QString &t, int per) {
            QStringList out;
            const QStringList words = t.split(u' ');
            for (qsizetype i = 0; i < words.size(); i += per)
                out << words.mid(i, per).join(u' ');
            return out;
        };
        const QStringList all = lines(text, 9);
        const qsizetype half = all.size() / 2;
        QTest::newRow("over two pages, foot and head between")
            << QStringList{(QStringList{QStringLiteral("Name : Head")} + all.mid(0, half) +
                            QStringList{QStringLiteral("Page 1")})
                               .join(u'\n'),
                           (QStringList{QStringLiteral("Name : Head")} + all.mid(half)).join(u'\n')}
            << true;
        QTest::newRow("ends in an ellipsis")
            << QStringList{(all.mid(0, half) + QStringList{QStringLiteral("and so…")}).join(u'\n')} << false;
        QTest::newRow("last lines dropped") << QStringList{all.mid(0, all.size() - 1).join(u'\n')} << false;
        QTest::newRow("last line outside the frame")
            << QStringList{(QStringList(40, QStringLiteral(".")) + all).join(u'\n')} << false;
        QTest::newRow("the rest held by another text far away")
            << QStringList{(all.mid(0, half) + QStringList(60, QStringLiteral("Dal Makhani Rice")) + all.mid(half))
                               .join(u'\n')}
            << false;
    }
    void wholeTextsAreTold() {
        QFETCH(QStringList, pageTexts);
        QFETCH(bool, whole);
        const QString text = limits::filled(600, 0, 901);
        QList<pdftest::PdfPage> pages;
        for (const QString &pageText : pageTexts) {
            pdftest::PdfPage page;
            page.size = QSizeF(595, 842);
            double y = 40;
            for (const QString &line : pageText.split(u'\n')) {
                double x = 40;
                for (const QString &word : line.split(u' ')) {
                    page.words << pdftest::PdfWord{word, QRectF(x, y, 6.0 * word.size(), 12)};
                    x += 6.0 * word.size() + 4;
                }
                y += 16;
            }
            pages << page;
        }
        pdftest::PageFrame frame;
        frame.inset = QMarginsF(30, 30, 30, 60);
        const QStringList problems = pdftest::missingTexts(pages, {text}, frame);
        QVERIFY2(problems.isEmpty() == whole, qPrintable(problems.join(u'\n')));
    }

    // The check's question of headings, on pages made here: a heading on the page of its first
    // dish is whole; one that ends its page alone, or with all its details, while its dish opens
    // the next is not; one whose details are taller than the page's room stays with their start.
    void headingsAreTold_data() {
        QTest::addColumn<QStringList>("pageTexts");  // a page per entry, lines split by '\n'
        QTest::addColumn<bool>("details");
        QTest::addColumn<bool>("kept");
        const QString details = limits::filled(300, 0, 903);
        const QStringList detailLines = [&details] {
            QStringList out;
            const QStringList words = details.split(u' ');
            for (qsizetype i = 0; i < words.size(); i += 6)
                out << words.mid(i, 6).join(u' ');
            return out;
        }();
        const qsizetype half = detailLines.size() / 2;
        const QString heading = QStringLiteral("#902 Mithai Sweets"), dish = QStringLiteral("#904 Gulab Jamun");
        const QString before = QStringLiteral("#900 Dal Makhani\n#901 Jeera Rice");
        QTest::newRow("with its first dish") << QStringList{before + u'\n' + heading + u'\n' + dish} << false << true;
        QTest::newRow("alone at the foot") << QStringList{before + u'\n' + heading, dish} << false << false;
        QTest::newRow("its details whole, the dish on the next page")
            << QStringList{before + u'\n' + heading + u'\n' + detailLines.join(u'\n'), dish} << true << false;
        QTest::newRow("alone, its details on the next page")
            << QStringList{before + u'\n' + heading, detailLines.join(u'\n') + u'\n' + dish} << true << false;
        QTest::newRow("with the start of details that go on")
            << QStringList{before + u'\n' + heading + u'\n' + detailLines.mid(0, half).join(u'\n'),
                           detailLines.mid(half).join(u'\n') + u'\n' + dish}
            << true << true;
    }
    void headingsAreTold() {
        QFETCH(QStringList, pageTexts);
        QFETCH(bool, details);
        QFETCH(bool, kept);
        QList<pdftest::PdfPage> pages;
        for (const QString &pageText : pageTexts) {
            pdftest::PdfPage page;
            page.size = QSizeF(595, 842);
            double y = 40;
            for (const QString &line : pageText.split(u'\n')) {
                double x = 40;
                for (const QString &word : line.split(u' ')) {
                    page.words << pdftest::PdfWord{word, QRectF(x, y, 6.0 * word.size(), 12)};
                    x += 6.0 * word.size() + 4;
                }
                y += 16;
            }
            pages << page;
        }
        const pdftest::Heading heading{QStringLiteral("#902 Mithai Sweets"),
                                       details ? limits::filled(300, 0, 903) : QString(),
                                       QStringLiteral("#904 Gulab Jamun")};
        const QStringList problems = pdftest::headingProblems(pages, {heading});
        QVERIFY2(problems.isEmpty() == kept, qPrintable(problems.join(u'\n')));
    }

    void reportPrintsEveryTextWhole_data() {
        QTest::addColumn<Report>("report");
        QTest::addColumn<int>("language");
        const std::pair<Report, const char *> reports[] = {
            {Report::event, "event report"},   {Report::menu, "menu report"},
            {Report::labour, "labour report"}, {Report::cook, "cook report"},
            {Report::recipe, "recipe report"}, {Report::withoutRecipe, "without-recipe report"}};
        for (const auto &[report, name] : reports)
            for (int language = 0; language < limits::kScripts; ++language)
                QTest::newRow(qPrintable(
                    QStringLiteral("%1, %2").arg(QLatin1String(name), QLatin1String(kLanguageNames[language]))))
                    << report << language;
    }
    void reportPrintsEveryTextWhole() {
        QFETCH(Report, report);
        QFETCH(int, language);
        ReportOptions options;
        options.languageIndex = language;
        options.languageName = kLanguageLabels[language];
        options.fromDate = QDateTime(QDate(2026, 12, 1), QTime(10, 0));
        options.toDate = QDateTime(QDate(2027, 1, 1), QTime(0, 0));
        options.fontUrl = pagefixture::printFace().sheet.text();
        options.fontFamily = pagefixture::printFace().family;
        const bool landscape = report == Report::event || report == Report::menu || report == Report::labour;
        const QString pictureKey = landscape                         ? QStringLiteral("horizontalimage")
                                   : report == Report::withoutRecipe ? QStringLiteral("middleimage")
                                                                     : QStringLiteral("reportimage");
        options.picture = QUrl::fromLocalFile(picture(pictureKey)).toString();
        limits::Printed printed;
        QString html;
        QList<QJsonObject> items;  // the cook's events, the items with their recipes
        switch (report) {
        case Report::event:
        case Report::menu:
            html =
                eventReportHtml(limits::eventReportRows(4, language, &printed), options,
                                report == Report::menu ? QStringLiteral("menuReport") : QStringLiteral("eventReport"));
            break;
        case Report::labour:
            html = labourReportHtml(limits::labourReportRows(4, language, &printed), options);
            break;
        case Report::cook:
            items = limits::cookReportEvents(language, &printed);
            html = cookReportHtml(items, options);
            break;
        case Report::recipe:
            items = limits::recipeItems(language, &printed);
            html = itemsWithRecipeHtml(items, options);
            break;
        case Report::withoutRecipe:
            options.pagePicture = options.picture;
            html = itemsWithoutRecipeHtml(limits::withoutRecipeItems(language, &printed), options);
            break;
        }
        // The cells of each header row print at one size.
        QList<const char *> headerKeys;
        switch (report) {
        case Report::event:
        case Report::menu:
            headerKeys = {"date", "sr", "event", "time", "customer", "contact", "venue", "bookedDish", "finalDish"};
            break;
        case Report::labour:
            headerKeys = {"sr", "date", "time", "venue"};
            break;
        case Report::cook:
            // (The venue at its limit prints on a line of its own under the row, its label before it.)
            headerKeys = {"date", "time", "customer", "event", "dish"};
            break;
        case Report::recipe:
            headerKeys = {"item", "category"};
            break;
        case Report::withoutRecipe:
            headerKeys = {"sr", "category", "itemname"};
            break;
        }
        for (const char *key : headerKeys)
            printed.addCell(QStringLiteral("the header row"), label(key, options));
        if (report == Report::labour)
            for (const char *key : {"waiter", "wiping", "mt", "ghati", "proboys", "progirls", "procouple", "localstaff",
                                    "kitchen", "loading"})
                printed.addCell(QStringLiteral("the header row"), label(key, options) + QStringLiteral(" (PQty)"));
        // Every item's head prints on the page of its first entry.
        const QString suffix = language == 0   ? QStringLiteral("_eng")
                               : language == 1 ? QStringLiteral("_hin")
                                               : QStringLiteral("_oth");
        const auto first = [&suffix](const QJsonObject &item, const char *list, const char *name) {
            return item.value(QLatin1String(list))
                .toArray()
                .first()
                .toObject()
                .value(QLatin1String(name) + suffix)
                .toString();
        };
        for (const QJsonObject &item : std::as_const(items))
            if (report == Report::recipe)
                printed.heads(item.value(QStringLiteral("name") + suffix).toString(),
                              first(item, "recipes", "gitem_name"));
            else
                printed.heads(item.value(QStringLiteral("event_name") + suffix).toString(),
                              first(item, "menu_items", "name"));
        // Every column and list prints at its base size (the labour report's 11 px, the others' 12)
        // or shrunk no further than the fitting's floor: the hyphenated names and the words of 87
        // letters among them break inside their room.
        printed.leastForAll((report == Report::labour ? 11 : 12) * textfit::kFitFloor);
        pdftest::PageCheck check;
        check.plannedPages = 1 + int(html.count(QStringLiteral("class=\"page-container\"")));
        check.frame = landscape ? pdftest::landscapePageFrame() : pdftest::menuPageFrame();
        check.readable = false;
        const QStringList problems =
            problemsOf(html, PdfPath::desktop, landscape ? PageSetup::a4Landscape() : PageSetup::a4(), check, printed);
        QVERIFY2(problems.isEmpty(), qPrintable(limits::failure(problems)));
    }

    void estimatePrintsEveryTextWhole_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("compact");
        for (int language = 0; language < limits::kScripts; ++language)
            for (const bool compact : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("estimate, %1, %2")
                                             .arg(QLatin1String(kLanguageNames[language]),
                                                  compact ? QStringLiteral("compact") : QStringLiteral("desktop"))))
                    << language << compact;
    }
    void estimatePrintsEveryTextWhole() {
        QFETCH(int, language);
        QFETCH(bool, compact);
        limits::Printed printed;
        EstimateSheet sheet;
        sheet.customer = limits::customerRecord(language, &printed, true);
        sheet.lines = limits::estimateLines(language, &printed);
        sheet.type = 1;
        sheet.cgst = sheet.sgst = QStringLiteral("9");
        sheet.igst = QStringLiteral("0");
        sheet.background = QUrl::fromLocalFile(m_templates.background).toString();
        sheet.fontUrl = pagefixture::printFace().sheet.text();
        sheet.fontFamily = pagefixture::printFace().family;
        const QString html = estimateHtml(sheet);
        // The table's header row prints its cells at one size, wherever it prints.
        const QStringList header = limits::rowCells(html, QStringLiteral("row header"));
        QVERIFY(!header.isEmpty());
        for (const QString &cell : header)
            printed.addCell(QStringLiteral("the header row"), cell);
        pdftest::PageCheck check;
        check.plannedPages = int(html.count(QStringLiteral("<div class=\"page\">")));
        check.frame = pdftest::menuPageFrame();
        check.readable = false;
        const QStringList problems =
            problemsOf(html, compact ? PdfPath::compact : PdfPath::desktop, PageSetup::a4(), check, printed);
        QVERIFY2(problems.isEmpty(), qPrintable(limits::failure(problems)));
    }
};

ZESTIVA_TEST_MAIN(LimitSweepSheetsTest)
#include "tst_limit_sweep_sheets.moc"
