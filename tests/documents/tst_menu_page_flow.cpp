// How the menus' rows and notes flow over their pages, in the real PDF as the customer receives it
// (the browser path, the business's own page pictures): notes of up to 2,000 characters inside
// the end page's frame, on further end pages where they must; no page left blank where an event
// ends on a break line; a wrapped name of the two-column menu set as one entry; a heading on the
// page of its first dish; a dish on the page of its ingredient lines.

#include "documents/document_pages_fixture.h"
#include "support/test_env.h"

#include <QTest>

using namespace zestiva;
using namespace zestiva::menu;
using namespace pagefixture;

Q_DECLARE_METATYPE(pagefixture::Menu)

namespace {

const MenuLanguage kEnglish{QStringLiteral("0"), QStringLiteral("English")};
const MenuLanguage kHindi{QStringLiteral("1"), QStringLiteral("हिंदी")};
const MenuLanguage kGujarati{QStringLiteral("2"), QStringLiteral("ગુજરાતી")};

MenuLanguage language(int index) { return QList<MenuLanguage>{kEnglish, kHindi, kGujarati}.at(index); }

// Notes of `length` characters in `language`: the caterer's terms, sentence after sentence.
QString longNotes(const MenuLanguage &language, int length) {
    const QString sentence = language.pick(
        QStringLiteral("Rates are per plate and include service staff, crockery and cutlery; live counters close one "
                       "hour after dinner begins. "),
        QStringLiteral("दरें प्रति प्लेट हैं और इनमें सेवा कर्मचारी, बर्तन और कटलरी शामिल हैं; लाइव काउंटर भोजन शुरू "
                       "होने के एक घंटे बाद बंद हो जाते हैं। "),
        QStringLiteral("દર પ્રતિ પ્લેટ છે અને તેમાં સેવા કર્મચારીઓ, વાસણો અને કટલરીનો સમાવેશ થાય છે; લાઇવ કાઉન્ટર "
                       "ભોજન શરૂ થયાના એક કલાક પછી બંધ થાય છે. "));
    QString text;
    for (int n = 1; text.size() < length; ++n)
        text += QStringLiteral("%1. ").arg(n) + sentence;
    text.truncate(length);
    if (text.endsWith(u' '))
        text.back() = u'.';
    return text;
}

QJsonObject named(const char *type, const char *prefix, const QString &eng, const QString &oth = {}) {
    QJsonObject row{{"type", type}, {QStringLiteral("%1_eng").arg(QLatin1String(prefix)), eng}};
    if (!oth.isEmpty())
        row.insert(QStringLiteral("%1_oth").arg(QLatin1String(prefix)), oth);
    return row;
}

QJsonArray dishes(int count, int from = 1) {
    QJsonArray rows;
    for (int i = from; i < from + count; ++i)
        rows.append(named("item", "item", QStringLiteral("Dish %1").arg(i), QStringLiteral("વાનગી %1").arg(i)));
    return rows;
}

CustomerMenu customerOf(const QList<QJsonArray> &events) {
    QJsonArray data;
    const char *names[] = {"Wedding Reception", "Sangeet", "Haldi"};
    for (qsizetype i = 0; i < events.size(); ++i)
        data.append(
            QJsonObject{{"event", pagefixture::event(QLatin1String(names[i % 3]), "2026-12-11")}, {"menu", events[i]}});
    return CustomerMenu::fromJson({{"data", data}});
}

// The words of `pages` from `first` on (1-based), in reading order.
QStringList wordsFrom(const QList<pdftest::PdfPage> &pages, int first) {
    QStringList out;
    for (qsizetype i = first - 1; i < pages.size(); ++i)
        for (const pdftest::PdfWord &w : pages[i].words)
            out << w.text;
    return out;
}

// The 1-based page that shows `wanted`, or 0.
int pageShowing(const QList<pdftest::PdfPage> &pages, const QString &wanted) {
    for (qsizetype i = 0; i < pages.size(); ++i)
        if (pages[i].shows(wanted))
            return int(i) + 1;
    return 0;
}

}  // namespace

class MenuPageFlowTest : public QObject {
    Q_OBJECT
    PrintFolder m_folder;
    Pictures m_templates[2];  // the business's pictures in colour and in black and white

    QString print(const QString &html, bool compact, const QString &name) {
        const QString pdf = m_folder.print(html, compact, PageSetup::a4(), name);
        pdftest::keepPages(pdf, name, 12);
        return pdf;
    }

    // The strict check of a menu over the business's pictures: the planned pages, every word
    // inside the frame and off its ornaments and the notes pages' band, no word on another, no
    // empty page.
    static pdftest::PageCheck strictCheck(Menu kind, const QString &html) {
        pdftest::PageCheck check;
        check.plannedPages = plannedMenuPages(kind, html);
        check.frame = pdftest::menuPageFrame();
        const int endPages = int(html.count(QStringLiteral("class=\"end-page")));
        for (int k = 1; k <= endPages; ++k)
            check.frame.keepOut << pdftest::notesBand(-k);
        return check;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_folder.prepare());
        for (int bw = 0; bw < 2; ++bw) {
            m_templates[bw] = templatePictures(m_folder.dir.path(), bw == 1, m_folder.pictures);
            QVERIFY(!m_templates[bw].background.isEmpty());
        }
    }

    // Notes up to the service's 2,000 characters stay inside the end page's frame, above its foot
    // ornaments: shrunk as far as needed (not below 70% of their size), then continued on a
    // further end page over the same picture; every word of them prints, in order.
    void longNotesStayInsideTheFrame_data() {
        QTest::addColumn<Menu>("kind");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("wide");  // letters of the widest kind: more than one page
        QTest::newRow("simple, English, 1,900") << Menu::simple << false << 0 << 1900 << false;
        QTest::newRow("simple, Gujarati, 2,000") << Menu::simple << false << 2 << 2000 << false;
        QTest::newRow("simple compact, Hindi, 2,000") << Menu::simple << true << 1 << 2000 << false;
        QTest::newRow("simple, wide letters, 2,000") << Menu::simple << false << 0 << 2000 << true;
        QTest::newRow("two columns, English, 1,900") << Menu::twoColumn << false << 0 << 1900 << false;
        QTest::newRow("two columns compact, Gujarati, 2,000") << Menu::twoColumn << true << 2 << 2000 << false;
        QTest::newRow("two columns, wide Gujarati letters, 2,000") << Menu::twoColumn << false << 2 << 2000 << true;
        QTest::newRow("with ingredients, Hindi, 2,000") << Menu::ingredients << false << 1 << 2000 << false;
        QTest::newRow("gala, Gujarati, 2,000") << Menu::gala << false << 2 << 2000 << false;
        QTest::newRow("customer two columns, Hindi, 2,000") << Menu::customerTwoColumn << true << 1 << 2000 << false;
    }
    void longNotesStayInsideTheFrame() {
        QFETCH(Menu, kind);
        QFETCH(bool, compact);
        QFETCH(int, language);
        QFETCH(int, length);
        QFETCH(bool, wide);
        const MenuLanguage lang = ::language(language);
        QString notes = longNotes(lang, length);
        if (wide) {
            const QString letters = lang.pick(QStringLiteral("WWMW MMWM "), {}, QStringLiteral("ઘઘઘઘ ઋઋઋ ઑઑઑ "));
            notes = letters.repeated(length / letters.size() + 1).left(length);
        }
        QCOMPARE(notes.size(), length);
        const QString html = composeMenu(kind, {compact, false}, lang, m_templates[0],
                                         customerOf({pagefixture::rows(shapeOf(kind), 1, 4)}), notes);
        const QString pdf =
            print(html, compact, QStringLiteral("notes%1%2%3").arg(int(kind)).arg(compact).arg(language));
        QVERIFY(!pdf.isEmpty());
        const QStringList problems = pdftest::pageProblems(pdf, strictCheck(kind, html));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        // The notes, whole and in order, on the end pages at the close of the document.
        const QList<pdftest::PdfPage> pages = pdftest::readPdfPages(pdf);
        const int endPages = int(html.count(QStringLiteral("class=\"end-page\""))) +
                             int(html.count(QStringLiteral("class=\"end-pages\"")));
        QCOMPARE(endPages >= 2, wide);
        const QString printed = wordsFrom(pages, int(pages.size()) - endPages + 1).join(QString());
        QString wanted = notes;
        wanted.remove(u' ');
        QCOMPARE(printed, wanted);
        // Not smaller than 70% of the end page's 24 px (22 px in the frame's inner block): the
        // words stand at least that high.
        const double least = 0.7 * 22 * 0.75;  // points
        for (int k = int(pages.size()) - endPages; k < pages.size(); ++k)
            for (const pdftest::PdfWord &w : pages[k].words)
                QVERIFY2(w.box.height() >= least, qPrintable(w.text));
    }

    // An event that ends with an ingredient row without text on its break line, its next event
    // after it: no page between them is left blank (frame and picture only), in the colour and
    // the black-and-white members and all three languages.
    void eventEndingOnBreakLineLeavesNoBlankPage_data() {
        QTest::addColumn<bool>("blackAndWhite");
        QTest::addColumn<int>("language");
        QTest::newRow("colour, Gujarati") << false << 2;
        QTest::newRow("colour, English") << false << 0;
        QTest::newRow("black and white, Hindi") << true << 1;
    }
    void eventEndingOnBreakLineLeavesNoBlankPage() {
        QFETCH(bool, blackAndWhite);
        QFETCH(int, language);
        QJsonArray first = QJsonArray{named("CATEGORY", "cat", QStringLiteral("Main Course"), QStringLiteral("મુખ્ય"))};
        for (const QJsonValue &dish : dishes(21))
            first.append(dish);
        first.append(QJsonObject{{"type", "ing"}, {"ing_eng", ""}, {"ing_oth", " "}});
        const CustomerMenu menu = customerOf({first, dishes(3, 30)});
        const MenuLanguage lang = ::language(language);
        const QString html =
            composeMenu(Menu::customerIngredients, {false, blackAndWhite}, lang, m_templates[blackAndWhite], menu);
        const QString pdf = print(html, false, QStringLiteral("blank%1%2").arg(blackAndWhite).arg(language));
        QVERIFY(!pdf.isEmpty());
        // Cover, the first event's page, the second event's page, notes.
        pdftest::PageCheck check = strictCheck(Menu::customerIngredients, html);
        QCOMPARE(check.plannedPages, 4);
        const QStringList problems = pdftest::pageProblems(pdf, check);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        const QList<pdftest::PdfPage> pages = pdftest::readPdfPages(pdf);
        QCOMPARE(pageShowing(pages, lang.pick("Dish 21", "Dish 21", "વાનગી 21")), 2);
        QCOMPARE(pageShowing(pages, lang.pick("Dish 30", "Dish 30", "વાનગી 30")), 3);
    }

    // A dish name that wraps in its column of the two-column menu sets its lines close together
    // (about 1.2 of its size), not a column line apart as if each were a dish of its own; the
    // column's other names keep their lines.
    void twoColumnWrappedNameReadsAsOne_data() {
        QTest::addColumn<bool>("compact");
        QTest::addColumn<int>("language");
        QTest::newRow("desktop, English") << false << 0;
        QTest::newRow("compact, Gujarati") << true << 2;
    }
    void twoColumnWrappedNameReadsAsOne() {
        QFETCH(bool, compact);
        QFETCH(int, language);
        const MenuLanguage lang = ::language(language);
        const big::Names &dish = big::longDishes().at(0);
        QJsonArray rows{named("CATEGORY", "cat", QStringLiteral("Rice and Biryani"), QStringLiteral("ભાત"))};
        rows.append(named("item", "item", dish.eng, dish.oth));
        for (const QJsonValue &d : dishes(3))
            rows.append(d);
        const QString html = composeMenu(Menu::twoColumn, {compact, false}, lang, m_templates[0], customerOf({rows}));
        const QString pdf = print(html, compact, QStringLiteral("wrapped%1%2").arg(compact).arg(language));
        QVERIFY(!pdf.isEmpty());
        const QStringList problems = pdftest::pageProblems(pdf, strictCheck(Menu::twoColumn, html));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        const pdftest::PdfPage page = pdftest::readPdfPages(pdf).at(1);
        // The wrapped name's lines: the words between its heading and the next dish.
        const QString headingWord = lang.pick(QStringLiteral("Rice"), QString(), QStringLiteral("ભાત"));
        const QString dishWord = lang.pick(QStringLiteral("Dish"), QString(), QStringLiteral("વાનગી"));
        double below = -1, above = -1, size = 0;
        for (const pdftest::PdfWord &w : page.words) {
            if (w.text == headingWord && below < 0)
                below = w.box.bottom();
            else if (w.text == dishWord && below >= 0 && above < 0)
                above = w.box.top();
        }
        QVERIFY2(below >= 0 && above > below, qPrintable(page.text()));
        QList<double> tops;
        for (const pdftest::PdfWord &w : page.words) {
            // (The next dish's line, its digits standing a little higher than its letters, left out.)
            if (w.box.top() < below || w.box.top() > above - 6)
                continue;
            size = qMax(size, w.box.height());
            if (std::none_of(tops.begin(), tops.end(), [&w](double t) { return qAbs(t - w.box.top()) < 2; }))
                tops << w.box.top();
        }
        std::sort(tops.begin(), tops.end());
        QVERIFY2(tops.size() >= 2, qPrintable(page.text()));
        for (qsizetype i = 1; i < tops.size(); ++i)
            QVERIFY2(
                tops[i] - tops[i - 1] < 1.5 * size,
                qPrintable(QStringLiteral("lines %1 pt apart, words %2 pt high").arg(tops[i] - tops[i - 1]).arg(size)));
    }

    // A heading of the gala or the simple menu left at a page's foot goes to the next page with
    // its detail and its first dish; a dish of the with-ingredients menu goes there with its
    // ingredient line.
    void headingAndDishKeepTheirRows_data() {
        QTest::addColumn<Menu>("kind");
        QTest::addColumn<int>("dishesBefore");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("kept");
        QTest::newRow("gala: a heading and its detail") << Menu::gala << 17 << "Sweets"
                                                        << "Jalebi";
        QTest::newRow("gala: a heading alone") << Menu::gala << 18 << "Sweets"
                                               << "Jalebi";
        QTest::newRow("simple: a heading and its dish") << Menu::simple << 21 << "Sweets"
                                                        << "Jalebi";
        QTest::newRow("with ingredients: a dish") << Menu::ingredients << 22 << "Jalebi"
                                                  << "Saffron";
        QTest::newRow("with ingredients: a heading and its dish") << Menu::ingredients << 20 << "Sweets"
                                                                  << "Saffron";
    }
    void headingAndDishKeepTheirRows() {
        QFETCH(Menu, kind);
        QFETCH(int, dishesBefore);
        QFETCH(QString, first);
        QFETCH(QString, kept);
        QJsonArray rows = dishes(dishesBefore);
        const bool gala = kind == Menu::gala;
        const bool heading = gala || first == QLatin1String("Sweets");
        if (heading)
            rows.append(named("CATEGORY", "cat", QStringLiteral("Sweets")));
        if (gala && dishesBefore == 17)
            rows.append(QJsonObject{{"type", "catdetails"}, {"eng_details", "Served warm"}});
        rows.append(named("item", "item", QStringLiteral("Jalebi")));
        if (!gala)
            rows.append(named("ing", "ing", QStringLiteral("Saffron sugar syrup")));
        rows.append(named("item", "item", QStringLiteral("Rabri")));
        const QString html = composeMenu(kind, {false, false}, kEnglish, m_templates[0], customerOf({rows}));
        const QString pdf = print(html, false, QStringLiteral("kept%1%2").arg(int(kind)).arg(dishesBefore));
        QVERIFY(!pdf.isEmpty());
        const QStringList problems = pdftest::pageProblems(pdf, strictCheck(kind, html));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        const QList<pdftest::PdfPage> pages = pdftest::readPdfPages(pdf);
        const int page = pageShowing(pages, first);
        QVERIFY(page > 0);
        QCOMPARE(pageShowing(pages, kept), page);
        // The page it left holds the dishes before it.
        QCOMPARE(pageShowing(pages, QStringLiteral("Dish %1").arg(dishesBefore)), page - 1);
    }
};

ZESTIVA_TEST_MAIN(MenuPageFlowTest)
#include "tst_menu_page_flow.moc"
