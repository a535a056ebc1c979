// Every menu template over the data at the service's limits (limit_menus.h), through the real
// browser, in English, Hindi and Gujarati, on the desktop path in colour and on the compact path
// in black and white: every text of the fixture the menu prints is in its text layer whole and
// inside the page pictures' frame (a venue taller than a page and 2,000 characters of notes go
// on over further pages or shrink, never below the readable floor), no word on another, no letter
// clipped, no blank page, the pages the document plans, its category headings at one size (and a
// two-column menu's dishes, a category's dishes and ingredient lines, the gala's too), each heading
// on the page of its first dish (with the gala's details where they fit). With 72 dishes the
// line-counted menus run past their last listed break line. One row per template, language and
// mode.

#include "documents/limit_menus.h"
#include "documents/text_fit.h"
#include "support/test_env.h"

#include <QTest>

using namespace zestiva;
using namespace zestiva::menu;
using namespace pagefixture;

Q_DECLARE_METATYPE(pagefixture::Menu)

namespace {

const MenuLanguage kLanguages[] = {{QStringLiteral("0"), QStringLiteral("English")},
                                   {QStringLiteral("1"), QStringLiteral("हिंदी")},
                                   {QStringLiteral("2"), QStringLiteral("ગુજરાતી")}};
const char *const kLanguageNames[] = {"English", "Hindi", "Gujarati"};

const std::pair<Menu, const char *> kMenuKinds[] = {{Menu::simple, "simple"},
                                                    {Menu::ingredients, "with ingredients"},
                                                    {Menu::twoColumn, "two columns"},
                                                    {Menu::gala, "gala"},
                                                    {Menu::customerSimple, "customer simple"},
                                                    {Menu::customerIngredients, "customer with ingredients"},
                                                    {Menu::customerTwoColumn, "customer two columns"},
                                                    {Menu::customerGala, "customer gala"}};

}  // namespace

class LimitSweepMenusTest : public QObject {
    Q_OBJECT
    PrintFolder m_folder;
    Pictures m_templates[2];
    std::unique_ptr<limits::MenuFixture> m_fixture;

private slots:
    void initTestCase() {
        QVERIFY(m_folder.prepare());
        // As the application prints them: in the stored face.
        QVERIFY(pagefixture::printInStoredFace(m_folder.dir.path()));
        for (int bw = 0; bw < 2; ++bw) {
            m_templates[bw] = templatePictures(m_folder.dir.path(), bw == 1, m_folder.pictures);
            QVERIFY(!m_templates[bw].background.isEmpty());
        }
        m_fixture = std::make_unique<limits::MenuFixture>();
    }

    void menuPrintsEveryTextWhole_data() {
        QTest::addColumn<Menu>("kind");
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<bool>("blackAndWhite");
        for (const auto &[kind, name] : kMenuKinds)
            for (int language = 0; language < limits::kScripts; ++language)
                for (const bool compact : {false, true})
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3")
                                                 .arg(QLatin1String(name), QLatin1String(kLanguageNames[language]),
                                                      compact ? "compact black and white" : "desktop colour")))
                        << kind << language << compact << compact;
    }
    void menuPrintsEveryTextWhole() {
        QFETCH(Menu, kind);
        QFETCH(int, language);
        QFETCH(bool, compact);
        QFETCH(bool, blackAndWhite);
        const limits::MenuFixture &f = *m_fixture;
        const MenuLanguage &lang = kLanguages[language];
        const Shape shape = shapeOf(kind);
        const QString html = composeMenu(kind, {compact, blackAndWhite}, lang, m_templates[blackAndWhite ? 1 : 0],
                                         f.menus(shape, language), limits::picked(f.notes, language));
        pdftest::PageCheck check;
        check.plannedPages = plannedMenuPages(kind, html);
        check.frame = pdftest::menuPageFrame();
        check.frame.keepOut << pdftest::notesBand();
        // The menus that open on the cover picture keep their details below its medallion and beads.
        if (kind == Menu::twoColumn || kind == Menu::customerTwoColumn || kind == Menu::gala ||
            kind == Menu::customerGala)
            check.frame.keepOut << pdftest::coverOrnaments(1);
        // The cover of every menu but the customer's gala is its picture alone.
        if (kind != Menu::customerGala)
            check.wordless = {1};
        limits::Printed printed;
        printed.texts = f.texts(shape, language);
        // The category headings of a menu print at one size.
        for (const limits::Names &c : f.categories)
            printed.add(QStringLiteral("the category headings"), limits::picked(c, language));
        // The line-counted and two-column menus' lists shrink no further than the fitting's floor
        // of their base sizes (headings 22 px, dishes 18, ingredient lines 14): a hyphenated name
        // or a word wider than the line breaks inside it instead.
        const bool counted = kind != Menu::gala && kind != Menu::customerGala;
        if (counted)
            printed.least(QStringLiteral("the category headings"), 22 * textfit::kFitFloor);
        // The two-column menus' dishes print at one size.
        if (kind == Menu::twoColumn || kind == Menu::customerTwoColumn)
            for (const limits::Names &d : f.dishes)
                printed.addEntry(QStringLiteral("the dishes"), limits::picked(d, language),
                                 limits::picked(d, language));
        // The line-counted menus and the galas print a category's dishes at one size, and its
        // ingredient lines at one size: a long name (a word wider than the line among them) breaks
        // on its lines rather than shrink its list.
        // (A customer's second event repeats the first category with one dish or its details: a
        // list of its own, so that category is left to the event menus.)
        const bool customer =
            kind == Menu::customerSimple || kind == Menu::customerIngredients || kind == Menu::customerGala;
        if (kind == Menu::simple || kind == Menu::ingredients || kind == Menu::gala || customer)
            for (int c = customer ? 1 : 0; c < limits::MenuFixture::kCategories; ++c)
                for (int d = 0; d < limits::MenuFixture::kDishes; ++d) {
                    const int n = c * limits::MenuFixture::kDishes + d;
                    printed.add(QStringLiteral("the dishes of category %1").arg(c + 1),
                                limits::picked(f.dishes[n], language));
                    if (shape != Shape::simple && !f.ingredients[n].eng.isEmpty())
                        printed.add(QStringLiteral("the ingredient lines of category %1").arg(c + 1),
                                    limits::picked(f.ingredients[n], language));
                }
        for (pdftest::TextKind &k : printed.kinds)
            if (k.what != QLatin1String("the category headings"))
                k.leastPx = (k.what.startsWith(QLatin1String("the ingredient")) ? 14 : 18) * textfit::kFitFloor;
        // Every category heading prints on the page of its first dish, with its details (the
        // gala's) where they fit beside them.
        for (int c = 0; c < limits::MenuFixture::kCategories; ++c)
            printed.heads(limits::picked(f.categories[c], language),
                          limits::picked(f.dishes[c * limits::MenuFixture::kDishes], language),
                          shape == Shape::details ? limits::picked(f.details[c], language) : QString());
        // The pictures and the ink against them are the other page tests' (bigEventPrintsWhole).
        check.readable = false;
        const QStringList problems = limits::printedProblems(m_folder, html, compact, PageSetup::a4(), check, printed);
        QVERIFY2(problems.isEmpty(), qPrintable(limits::failure(problems)));
    }
};

ZESTIVA_TEST_MAIN(LimitSweepMenusTest)
#include "tst_limit_sweep_menus.moc"
