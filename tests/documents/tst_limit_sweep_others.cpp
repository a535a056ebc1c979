// The manager sheet, the grocery sheet, the package menus, the table cards and the menu cards over
// the data at the service's limits (limit_documents.h), through the real browser, in English,
// Hindi and Gujarati, on the desktop path in colour and on the compact path: every text of the
// fixture the document prints is in its text layer whole and inside its frame (a cook's or
// labour note taller than a page goes on over the next page or shrinks, never below the readable
// floor; a card shrinks what does not fit), no word on another, no letter clipped, no blank page,
// the pages the document plans, each header row's cells at one size, each heading (a category's,
// an event's) on the page of its first entry. One row per document, language and mode.

#include "documents/grocery_sheet.h"
#include "documents/limit_documents.h"
#include "documents/manager_sheet.h"
#include "documents/package_menu.h"
#include "documents/text_fit.h"
#include "services/html_to_pdf.h"
#include "support/test_env.h"

#include <QRegularExpression>
#include <QTest>
#include <QUrl>

using namespace zestiva;
using namespace zestiva::menu;
using pdftest::PdfPath;

Q_DECLARE_METATYPE(zestiva::menu::TableFold)
Q_DECLARE_METATYPE(zestiva::menu::CardSize)

namespace {

const char *const kLanguageNames[] = {"English", "Hindi", "Gujarati"};
const QString kLanguageLabels[] = {QStringLiteral("English"), QStringLiteral("हिंदी"), QStringLiteral("ગુજરાતી")};

QString mode(bool compact) { return compact ? QStringLiteral("compact") : QStringLiteral("desktop"); }

}  // namespace

class LimitSweepOthersTest : public QObject {
    Q_OBJECT
    pagefixture::PrintFolder m_folder;
    pagefixture::Pictures m_templates;

    QStringList problemsOf(const QString &html, bool compact, const PageSetup &page, const pdftest::PageCheck &check,
                           const limits::Printed &printed) {
        return limits::printedProblems(m_folder, html, compact, page, check, printed);
    }

    static void addLanguageAndModeRows(const QString &document) {
        for (int language = 0; language < limits::kScripts; ++language)
            for (const bool compact : {false, true})
                QTest::newRow(qPrintable(
                    QStringLiteral("%1, %2, %3").arg(document, QLatin1String(kLanguageNames[language]), mode(compact))))
                    << language << compact;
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

    void managerSheetPrintsEveryTextWhole_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("compact");
        addLanguageAndModeRows(QStringLiteral("manager sheet"));
    }
    void managerSheetPrintsEveryTextWhole() {
        QFETCH(int, language);
        QFETCH(bool, compact);
        manager::SheetOptions o;
        o.language = language;
        o.compact = compact;
        o.fontSheet = pagefixture::printFace().sheet;
        o.fontFamily = pagefixture::fontFamily();
        o.nameColour = "#7B1E1E";
        o.itemColour = "#123456";
        o.pagePicture = pagefixture::Pictures::url(m_templates.background);
        o.coverPicture = pagefixture::Pictures::url(m_templates.cover);
        limits::Printed printed;
        const QJsonObject answer = limits::managerAnswer(language, &printed);
        const QString html = manager::composeManagerSheet(answer, o);
        // An event's dishes (12 px), the labour types (12 px) and the event headings (10 px) print
        // at one size each, shrunk no further than the fitting's floor.
        for (const QString &list : {QStringLiteral("the dishes of event 1"), QStringLiteral("the dishes of event 2"),
                                    QStringLiteral("the labour type column")})
            printed.least(list, 12 * textfit::kFitFloor);
        printed.least(QStringLiteral("the event headings"), 10 * textfit::kFitFloor);
        // Each header row's labels print at one size: the labour table's, the sign-off table's.
        const QStringList labourHeader = limits::rowCells(html, QStringLiteral("labour-header"));
        const QStringList signOffHeader = limits::rowCells(html, QStringLiteral("event-header-row"));
        QVERIFY(!labourHeader.isEmpty() && !signOffHeader.isEmpty());
        for (const QString &cell : labourHeader)
            printed.addCell(QStringLiteral("the labour table's header row"), cell);
        for (const QString &cell : signOffHeader)
            printed.addCell(QStringLiteral("the sign-off table's header row"), cell);
        // Each event's heading prints on the page of its first dish.
        const QString suffix = language == 0   ? QStringLiteral("_eng")
                               : language == 1 ? QStringLiteral("_hin")
                                               : QStringLiteral("_oth");
        for (const QJsonValue &e : answer.value(QStringLiteral("menu_event")).toArray())
            printed.heads(e.toObject().value(QStringLiteral("event_name") + suffix).toString(),
                          e.toObject()
                              .value(QStringLiteral("menu_list"))
                              .toArray()
                              .first()
                              .toObject()
                              .value(QStringLiteral("item") + suffix)
                              .toString());
        pdftest::PageCheck check;
        check.plannedPages = 1 + int(html.count(QStringLiteral("<div class=\"page\">")));
        check.frame = pdftest::menuPageFrame();
        // The cover's details keep below its medallion and beads.
        check.frame.keepOut << pdftest::coverOrnaments(1);
        check.readable = false;
        const QStringList problems = problemsOf(html, compact, PageSetup::a4(), check, printed);
        QVERIFY2(problems.isEmpty(), qPrintable(limits::failure(problems)));
    }

    void grocerySheetPrintsEveryTextWhole_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("compact");
        addLanguageAndModeRows(QStringLiteral("grocery sheet"));
    }
    void grocerySheetPrintsEveryTextWhole() {
        QFETCH(int, language);
        QFETCH(bool, compact);
        GrocerySheetOptions o;
        o.compact = compact;
        o.language = language;
        o.backgroundUrl = pagefixture::Pictures::url(m_templates.background).text();
        o.coverUrl = pagefixture::Pictures::url(m_templates.cover).text();
        o.fontUrl = pagefixture::printFace().sheet.text();
        o.fontFamily = pagefixture::printFace().family;
        limits::Printed printed;
        const QString html = grocerySheetHtml(limits::groceryItems(language, &printed), o);
        // The column header's cells print at one size, wherever it prints.
        const QStringList header =
            limits::rowCells(html, compact ? QStringLiteral("row header-row") : QStringLiteral("table-header"));
        QVERIFY(!header.isEmpty());
        for (const QString &cell : header)
            printed.addCell(QStringLiteral("the header row"), cell);
        pdftest::PageCheck check;
        check.plannedPages = 1 + int(html.count(QStringLiteral("class=\"page\"")));
        check.frame = pdftest::menuPageFrame();
        // The sheet's cover is its picture alone.
        check.wordless = {1};
        // The cover's details keep below its medallion and beads.
        check.frame.keepOut << pdftest::coverOrnaments(1);
        check.readable = false;
        const QStringList problems = problemsOf(html, compact, PageSetup::a4(), check, printed);
        QVERIFY2(problems.isEmpty(), qPrintable(limits::failure(problems)));
    }

    void packageMenuPrintsEveryTextWhole_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<bool>("custom");
        for (const bool custom : {false, true})
            for (int language = 0; language < limits::kScripts; ++language)
                for (const bool compact : {false, true})
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3")
                                                 .arg(custom ? "custom package menu" : "package menu",
                                                      QLatin1String(kLanguageNames[language]), mode(compact))))
                        << language << compact << custom;
    }
    void packageMenuPrintsEveryTextWhole() {
        QFETCH(int, language);
        QFETCH(bool, compact);
        QFETCH(bool, custom);
        limits::Printed printed;
        const QJsonObject answer = limits::packageAnswer(custom, language, &printed);
        packagemenu::Options o;
        o.variant = custom ? packagemenu::Variant::custom : packagemenu::Variant::setMenu;
        o.language = QString::number(language);
        o.languageName = kLanguageLabels[language];
        o.customerName = limits::picked(limits::names("customer", "name"), language);
        printed.texts << o.customerName;
        o.date = QStringLiteral("14-12-2026");
        if (!compact) {
            o.cusnamecolor = QStringLiteral("#7B1E1E");
            o.cusdetailcolor = QStringLiteral("#333333");
            o.categorycolor = QStringLiteral("#B8860B");
            o.catitemcolor = QStringLiteral("#123456");
        }
        o.fontfamilyUrl = pagefixture::printFace().sheet.text();
        o.fontfamily = pagefixture::printFace().family;
        o.middlePicture = pagefixture::Pictures::url(m_templates.background).text();
        o.coverPicture = pagefixture::Pictures::url(m_templates.cover).text();
        o.notesPicture = pagefixture::Pictures::url(m_templates.endPage).text();
        o.nameInCategoryColour = compact;
        const QString html = packagemenu::compose(answer, o);
        pdftest::PageCheck check;
        // The cover fills its page and the first running page follows it without a break; every
        // page break opens one more (the last the notes page).
        check.plannedPages =
            2 + int(html.section(QStringLiteral("<body"), 1).count(QStringLiteral("page-break-before: always")));
        check.frame = pdftest::menuPageFrame();
        check.frame.keepOut << pdftest::notesBand();
        // The cover's details keep below its medallion and beads.
        check.frame.keepOut << pdftest::coverOrnaments(1);
        check.readable = false;
        const QStringList problems = problemsOf(html, compact, PageSetup::a4(), check, printed);
        QVERIFY2(problems.isEmpty(), qPrintable(limits::failure(problems)));
    }

    // A table card of as many rows as it holds: every one whole on the card.
    void tableCardPrintsEveryTextWhole_data() {
        QTest::addColumn<TableFold>("fold");
        QTest::addColumn<int>("language");
        const std::pair<TableFold, const char *> folds[] = {{TableFold::one, "one-fold table card"},
                                                            {TableFold::two, "two-fold table card"},
                                                            {TableFold::three, "three-fold table card"}};
        for (const auto &[fold, name] : folds)
            for (int language = 0; language < limits::kScripts; ++language)
                QTest::newRow(qPrintable(
                    QStringLiteral("%1, %2").arg(QLatin1String(name), QLatin1String(kLanguageNames[language]))))
                    << fold << language;
    }
    void tableCardPrintsEveryTextWhole() {
        QFETCH(TableFold, fold);
        QFETCH(int, language);
        CardOptions o;
        o.fontSheet = pagefixture::printFace().sheet;
        o.fontFamily = pagefixture::fontFamily();
        o.categoryColour = "#B8860B";
        o.itemColour = "#123456";
        o.first = pagefixture::Pictures::url(m_folder.pictures.card);
        o.second = pagefixture::Pictures::url(m_folder.pictures.cover);
        const int rows = fold == TableFold::one   ? kOneFoldRows
                         : fold == TableFold::two ? kTwoFoldRows
                                                  : 2 * kThreeFoldColumnRows;
        limits::Printed printed;
        const CardDocument card = composeTableCard(fold, limits::cardRows(rows, language, &printed), o);
        pdftest::PageCheck check;
        check.plannedPages = card.pages;
        // The three-fold card's outer face is its picture alone.
        if (fold == TableFold::three)
            check.wordless = {1};
        check.readable = false;
        QStringList problems = problemsOf(card.html, false, tableCardPage(fold), check, printed);
        if (!card.leftOut.isEmpty())
            problems << QStringLiteral("%1 rows left out").arg(card.leftOut.size());
        QVERIFY2(problems.isEmpty(), qPrintable(limits::failure(problems)));
    }

    void menuCardsPrintEveryTextWhole_data() {
        QTest::addColumn<CardSize>("size");
        QTest::addColumn<int>("language");
        for (const CardSizeEntry &card : menuCardSizes())
            for (int language = 0; language < limits::kScripts; ++language)
                QTest::newRow(qPrintable(
                    QStringLiteral("menu cards %1, %2").arg(card.label, QLatin1String(kLanguageNames[language]))))
                    << card.size << language;
    }
    void menuCardsPrintEveryTextWhole() {
        QFETCH(CardSize, size);
        QFETCH(int, language);
        MenuCardOptions o;
        o.fontSheet = pagefixture::printFace().sheet;
        o.fontFamily = pagefixture::fontFamily();
        o.textColour = "#7B1E1E";
        o.badgeColour = "#000000";
        o.logo = pagefixture::Pictures::url(m_folder.pictures.logo);
        o.background = pagefixture::Pictures::url(m_folder.pictures.card);
        limits::Printed printed;
        const QString html = composeMenuCards(size, limits::menuCardNames(8, language, &printed), o);
        pdftest::PageCheck check;
        check.readable = false;
        // No word past its card: none on the edge between two cards side by side (the sheet's
        // grid, centred on the sheet, as the document declares its columns).
        const QRegularExpressionMatch grid =
            QRegularExpression(QStringLiteral(R"(grid-template-columns:\s*repeat\((\d+),\s*([\d.]+)(mm|in)\))"))
                .match(html);
        if (grid.hasMatch()) {
            const int columns = grid.captured(1).toInt();
            const double cardPt = grid.captured(2).toDouble() * (grid.captured(3) == u"in" ? 72 : 72 / 25.4);
            const QSizeF sheet = PageSetup::cardSheet().inches() * 72;
            const double left = (sheet.width() - columns * cardPt) / 2;
            for (int k = 1; k < columns; ++k)
                check.frame.keepOut << pdftest::KeepOut{QStringLiteral("edge between two cards"),
                                                        QRectF(left + k * cardPt - 0.5, 0, 1, sheet.height())};
        }
        const QStringList problems = problemsOf(html, false, PageSetup::cardSheet(), check, printed);
        QVERIFY2(problems.isEmpty(), qPrintable(limits::failure(problems)));
    }
};

ZESTIVA_TEST_MAIN(LimitSweepOthersTest)
#include "tst_limit_sweep_others.moc"
