// Every menu template as the customer receives it: the real PDF of each template, one event and
// a customer's events, in colour and black and white, English, Hindi and Gujarati, on the desktop
// and the compact path, read back page by page (words inside the pictures' frame and off their
// ornaments, no word on another, names whole, the running pages' picture from each page's top,
// notes readable, no empty page, the pages the document plans); and the pages that used to come
// out cut, collapsed or blank.

#include "documents/document_pages_fixture.h"
#include "support/test_env.h"

#include <QTest>

using namespace zestiva;
using namespace zestiva::menu;
using namespace pagefixture;

Q_DECLARE_METATYPE(pagefixture::Menu)
Q_DECLARE_METATYPE(pdftest::PdfPath)

namespace {

const MenuLanguage kEnglish{QStringLiteral("0"), QStringLiteral("English")};
const MenuLanguage kHindi{QStringLiteral("1"), QStringLiteral("हिंदी")};
const MenuLanguage kGujarati{QStringLiteral("2"), QStringLiteral("ગુજરાતી")};

// Every menu template and the name of its rows.
const std::pair<Menu, const char *> kMenuKinds[] = {{Menu::simple, "simple"},
                                                    {Menu::ingredients, "with ingredients"},
                                                    {Menu::twoColumn, "two columns"},
                                                    {Menu::gala, "gala"},
                                                    {Menu::customerSimple, "customer simple"},
                                                    {Menu::customerIngredients, "customer with ingredients"},
                                                    {Menu::customerTwoColumn, "customer two columns"},
                                                    {Menu::customerGala, "customer gala"}};

QString problemsText(const QStringList &problems) { return problems.join(u'\n'); }

// The share of a picture's pixels near `colour`.
double shareOf(const QImage &image, QColor colour) {
    if (image.isNull())
        return 0;
    qint64 near = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            near +=
                qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) + qAbs(c.blue() - colour.blue()) < 40;
        }
    return double(near) / (qint64(image.width()) * image.height());
}

}  // namespace

class MenuDocumentPagesTest : public QObject {
    Q_OBJECT
    PrintFolder m_folder;
    const Pictures &m_pictures = m_folder.pictures;

    QString print(const QString &html, pdftest::PdfPath path, const QString &name) {
        return m_folder.print(html, path == pdftest::PdfPath::compact, PageSetup::a4(), name);
    }

    // The business's pictures in colour and in black and white.
    Pictures m_templates[2];

private slots:
    void initTestCase() {
        QVERIFY(m_folder.prepare());
        for (int bw = 0; bw < 2; ++bw) {
            m_templates[bw] = templatePictures(m_folder.dir.path(), bw == 1, m_pictures);
            QVERIFY(!m_templates[bw].background.isEmpty());
        }
    }

    // Every template over the big event on the business's own pictures, under the strict check:
    // every name whole, inside the pictures' frame and off their ornaments, no word on another,
    // the running pages' picture from each page's top, the notes off the notes picture's band;
    // and the pages the document plans. Each template in the four members, each language twice.
    void bigEventPrintsWhole_data() {
        QTest::addColumn<Menu>("kind");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<bool>("blackAndWhite");
        QTest::addColumn<int>("language");
        const char *languages[] = {"English", "Hindi", "Gujarati"};
        for (const auto &[kind, name] : kMenuKinds)
            for (int member = 0; member < 4; ++member) {
                const bool compact = member >= 2, bw = member % 2 == 1;
                const int language = (member + int(kind)) % 3;
                QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3, %4")
                                             .arg(QLatin1String(name), compact ? "compact" : "desktop",
                                                  bw ? "black and white" : "colour", languages[language])))
                    << kind << compact << bw << language;
            }
    }
    void bigEventPrintsWhole() {
        QFETCH(Menu, kind);
        QFETCH(bool, compact);
        QFETCH(bool, blackAndWhite);
        QFETCH(int, language);
        const MenuLanguage lang = QList<MenuLanguage>{kEnglish, kHindi, kGujarati}.at(language);
        const Pictures &pictures = m_templates[blackAndWhite ? 1 : 0];
        const QString html =
            composeMenu(kind, {compact, blackAndWhite}, lang, pictures, big::customer(shapeOf(kind)), big::notes(lang));
        const QString name = QStringLiteral("big%1%2%3%4").arg(int(kind)).arg(compact).arg(blackAndWhite).arg(language);
        const QString pdf = print(html, compact ? pdftest::PdfPath::compact : pdftest::PdfPath::desktop, name);
        QVERIFY(!pdf.isEmpty());
        pdftest::PageCheck check;
        check.plannedPages = plannedMenuPages(kind, html);
        check.frame = pdftest::menuPageFrame();
        check.frame.keepOut << pdftest::notesBand();
        check.names = big::names(lang, shapeOf(kind) != Shape::simple);
        check.names << big::notes(lang);
        // The category headings of a menu print at one size.
        QStringList headings;
        for (const big::Names &c : big::categories())
            headings << lang.pick(c.eng, c.hin, c.oth);
        check.kinds = {{QStringLiteral("category headings"), headings}};
        check.background = {QImage(pictures.background), 2, -2};
        if (kind == Menu::customerGala) {
            // The second event's particulars page shows the cover picture.
            const QList<pdftest::PdfPage> pages = pdftest::readPdfPages(pdf);
            const QString second = lang.pick(QStringLiteral("Haldi"), QStringLiteral("Haldi"), QStringLiteral("પ્રસંગ"));
            for (qsizetype k = 1; k < pages.size(); ++k)
                if (pages[k].shows(second)) {
                    check.background.lastPage = int(k);
                    break;
                }
        }
        const QStringList problems = pdftest::pageProblems(pdf, check);
        pdftest::keepPages(pdf, name, check.plannedPages + 1);
        QVERIFY2(problems.isEmpty(), qPrintable(problemsText(problems)));
    }

    // Every template over the large customer: in colour, in English, on the desktop; in black
    // and white, in Gujarati, on the compact path.
    void everyTemplatePrintsWhole_data() {
        QTest::addColumn<Menu>("kind");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<bool>("blackAndWhite");
        QTest::addColumn<bool>("gujarati");
        for (const auto &[kind, name] : kMenuKinds)
            for (int member = 0; member < 2; ++member) {
                const bool compact = member == 1;
                const bool bw = member == 1;
                const bool gujarati = member == 1;
                QTest::newRow(
                    qPrintable(QStringLiteral("%1, %2, %3, %4")
                                   .arg(QLatin1String(name), compact ? "compact" : "desktop",
                                        bw ? "black and white" : "colour", gujarati ? "Gujarati" : "English")))
                    << kind << compact << bw << gujarati;
            }
    }
    void everyTemplatePrintsWhole() {
        QFETCH(Menu, kind);
        QFETCH(bool, compact);
        QFETCH(bool, blackAndWhite);
        QFETCH(bool, gujarati);
        const CustomerMenu menu = customer(shapeOf(kind));
        const QString html =
            composeMenu(kind, {compact, blackAndWhite}, gujarati ? kGujarati : kEnglish, m_pictures, menu);
        const QString name =
            QStringLiteral("menu%1%2%3%4").arg(int(kind)).arg(compact).arg(blackAndWhite).arg(gujarati);
        const QString pdf = print(html, compact ? pdftest::PdfPath::compact : pdftest::PdfPath::desktop, name);
        QVERIFY(!pdf.isEmpty());
        const QList<pdftest::PdfPage> pages = pdftest::readPdfPages(pdf);
        pdftest::PageCheck check;
        check.plannedPages = plannedMenuPages(kind, html);
        check.frame = pdftest::menuPageFrame();
        const QStringList problems = pdftest::pageProblems(pdf, check);
        pdftest::keepPages(pdf, name, int(pages.size()));
        QVERIFY2(problems.isEmpty(), qPrintable(problemsText(problems)));
        // A dish of the first event's last category prints. (One whose name takes one line: the
        // two-column menu's lines hold one line of text each.)
        const QString lastDish = gujarati ? QStringLiteral("વાનગી 8-6 સ્વાદિષ્ટ") : longName(8, 7);
        bool shown = false;
        for (const pdftest::PdfPage &p : pages)
            shown = shown || p.shows(lastDish);
        QVERIFY2(shown, qPrintable(lastDish));
    }

    // The notes page covers its whole sheet with its picture, the notes inside it, on both paths.
    void notesPageFillsItsSheet_data() {
        QTest::addColumn<Menu>("kind");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<bool>("blackAndWhite");
        QTest::newRow("two columns, colour, desktop") << Menu::twoColumn << false << false;
        QTest::newRow("two columns, colour, compact") << Menu::twoColumn << true << false;
        QTest::newRow("two columns, black and white, compact") << Menu::twoColumn << true << true;
        QTest::newRow("gala, colour, desktop") << Menu::gala << false << false;
        QTest::newRow("gala, colour, compact") << Menu::gala << true << false;
        QTest::newRow("customer gala, colour, desktop") << Menu::customerGala << false << false;
        QTest::newRow("customer gala, black and white, compact") << Menu::customerGala << true << true;
        QTest::newRow("simple, colour, compact") << Menu::simple << true << false;
    }
    void notesPageFillsItsSheet() {
        QFETCH(Menu, kind);
        QFETCH(bool, compact);
        QFETCH(bool, blackAndWhite);
        QJsonArray data{
            QJsonObject{{"event", pagefixture::event("Haldi", "2026-12-09")}, {"menu", rows(shapeOf(kind), 1, 3)}}};
        const CustomerMenu menu = CustomerMenu::fromJson({{"data", data}});
        const QString html = composeMenu(kind, {compact, blackAndWhite}, kEnglish, m_pictures, menu);
        const QString name = QStringLiteral("notes%1%2%3").arg(int(kind)).arg(compact).arg(blackAndWhite);
        const QString pdf = print(html, compact ? pdftest::PdfPath::compact : pdftest::PdfPath::desktop, name);
        QVERIFY(!pdf.isEmpty());
        const QList<pdftest::PdfPage> pages = pdftest::readPdfPages(pdf);
        const QStringList problems = pdftest::pageProblems(pages, plannedMenuPages(kind, html));
        QVERIFY2(problems.isEmpty(), qPrintable(problemsText(problems)));
        const int last = int(pages.size());
        pdftest::keepPages(pdf, name, last);
        const double covered = shareOf(pdftest::pdfPageImage(pdf, last, 20), Pictures::kEndPage);
        QVERIFY2(covered > 0.97, qPrintable(QStringLiteral("the notes picture covers %1 of its page").arg(covered)));
        const pdftest::PdfPage &notes = pages.last();
        QVERIFY2(notes.shows(QStringLiteral("Thank you for choosing us.")), qPrintable(notes.text()));
        const QRectF inside = QRectF(QPointF(0, 0), notes.size).adjusted(10, 10, -10, -10);
        QVERIFY2(inside.contains(notes.wordsBox()), qPrintable(QStringLiteral("notes at %1,%2 %3 x %4")
                                                                   .arg(notes.wordsBox().x())
                                                                   .arg(notes.wordsBox().y())
                                                                   .arg(notes.wordsBox().width())
                                                                   .arg(notes.wordsBox().height())));
    }

    // A menu page filled to its last line leaves no blank page behind it: one category and 21
    // dishes fill the first menu page; 26 lines more fill the second.
    void exactlyFullLastPageLeavesNoBlankPage_data() {
        QTest::addColumn<Menu>("kind");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<int>("dishes");
        QTest::newRow("with ingredients, desktop, one full page") << Menu::ingredients << false << 21;
        QTest::newRow("with ingredients, compact, two full pages") << Menu::ingredients << true << 47;
        QTest::newRow("simple, desktop, one full page") << Menu::simple << false << 21;
        QTest::newRow("customer with ingredients, compact") << Menu::customerIngredients << true << 21;
        QTest::newRow("customer simple, desktop") << Menu::customerSimple << false << 47;
    }
    void exactlyFullLastPageLeavesNoBlankPage() {
        QFETCH(Menu, kind);
        QFETCH(bool, compact);
        QFETCH(int, dishes);
        QJsonArray rows{QJsonObject{{"type", "CATEGORY"}, {"cat_eng", "Main Course"}, {"cat_hin", "मुख्य व्यंजन"}}};
        for (int i = 1; i <= dishes; ++i)
            rows.append(QJsonObject{{"type", "item"},
                                    {"item_eng", QStringLiteral("Dish %1").arg(i)},
                                    {"item_hin", QStringLiteral("व्यंजन %1").arg(i)}});
        QJsonArray data{QJsonObject{{"event", pagefixture::event("Wedding Reception", "2026-12-11")}, {"menu", rows}}};
        const CustomerMenu menu = CustomerMenu::fromJson({{"data", data}});
        const QString html = composeMenu(kind, {compact, true}, kHindi, m_templates[1], menu);
        const QString name = QStringLiteral("full%1%2%3").arg(int(kind)).arg(compact).arg(dishes);
        const QString pdf = print(html, compact ? pdftest::PdfPath::compact : pdftest::PdfPath::desktop, name);
        QVERIFY(!pdf.isEmpty());
        // Cover, the menu pages, notes.
        QCOMPARE(plannedMenuPages(kind, html), dishes == 21 ? 3 : 4);
        // The last line of a full page above the picture's foot line and clear of its ornaments.
        pdftest::PageCheck check;
        check.plannedPages = plannedMenuPages(kind, html);
        check.frame = pdftest::menuPageFrame();
        check.frame.keepOut << pdftest::notesBand();
        check.background = {QImage(m_templates[1].background), 2, -2};
        const QStringList problems = pdftest::pageProblems(pdf, check);
        pdftest::keepPages(pdf, name, 5);
        QVERIFY2(problems.isEmpty(), qPrintable(problemsText(problems)));
    }

    // A name missing or blank in the chosen language prints the row's English name, in every
    // template and member.
    void missingNamesPrintInEnglish_data() {
        QTest::addColumn<Menu>("kind");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<bool>("gujarati");
        QTest::newRow("simple, Hindi, desktop") << Menu::simple << false << false;
        QTest::newRow("two columns, Hindi, compact") << Menu::twoColumn << true << false;
        QTest::newRow("two columns, Gujarati, desktop") << Menu::twoColumn << false << true;
        QTest::newRow("with ingredients, Gujarati, compact") << Menu::ingredients << true << true;
    }
    void missingNamesPrintInEnglish() {
        QFETCH(Menu, kind);
        QFETCH(bool, compact);
        QFETCH(bool, gujarati);
        QJsonArray data{
            QJsonObject{{"event", pagefixture::event("Haldi", "2026-12-09")}, {"menu", rows(shapeOf(kind), 4, 7)}}};
        const CustomerMenu menu = CustomerMenu::fromJson({{"data", data}});
        const QString html = composeMenu(kind, {compact, false}, gujarati ? kGujarati : kHindi, m_pictures, menu);
        const QString name = QStringLiteral("names%1%2%3").arg(int(kind)).arg(compact).arg(gujarati);
        const QString pdf = print(html, compact ? pdftest::PdfPath::compact : pdftest::PdfPath::desktop, name);
        QVERIFY(!pdf.isEmpty());
        QVERIFY(pdftest::pageProblems(pdf, plannedMenuPages(kind, html)).isEmpty());
        const QString text = pdftest::text(pdf);
        QVERIFY(!text.contains(QStringLiteral("Default Category Name")));
        // Hindi lacks every third category and every fifth dish; Gujarati every seventh dish
        // (a blank name). (Names short enough for one line of the two-column menu.)
        const QStringList english =
            gujarati ? QStringList{longName(2, 7), longName(4, 7)}
                     : QStringList{QStringLiteral("Category 3 Specialities"), longName(1, 5), longName(2, 5)};
        for (const QString &wanted : english)
            QVERIFY2(pdftest::shows(text, wanted), qPrintable(wanted + QStringLiteral(" in\n") + text));
        QVERIFY(pdftest::shows(text, gujarati ? QStringLiteral("વાનગી 1-6 સ્વાદિષ્ટ") : QStringLiteral("पकवान 1-4")));
    }
};

ZESTIVA_TEST_MAIN(MenuDocumentPagesTest)
#include "tst_menu_document_pages.moc"
