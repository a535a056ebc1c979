// The package menu document as HTML: the texts of each language, the cover and notes settings,
// the page breaks between rows, the custom variant, and escaping of what the service and the user
// typed. One document goes through the real browser to check that it prints.

#include "documents/document_pages_fixture.h"
#include "documents/package_menu.h"
#include "documents/text_fit.h"
#include "pdf/pdf_tools.h"
#include "services/chromium_pdf.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include "support/test_env.h"

using namespace zestiva;

namespace {

QJsonObject row(int n, const QString &qty = QStringLiteral("2")) {
    return {
        {"id", n},
        {"menuid", n},
        {"menuqty", qty},
        {"cat_eng", QStringLiteral("Category %1").arg(n)},
        {"cat_hin", QStringLiteral("श्रेणी %1").arg(n)},
        {"cat_oth", QStringLiteral("શ્રેણી %1").arg(n)},
        {"submenu",
         QJsonArray{QJsonObject{{"item_eng", "Paneer Tikka"}, {"item_hin", "पनीर टिक्का"}, {"item_oth", "પનીર ટિક્કા"}},
                    QJsonObject{{"item_eng", "Khandvi"}}}}};
}

QJsonObject answer(int rows, const QJsonObject &package = {}) {
    QJsonObject p{{"id", 4},
                  {"name_eng", "Gold Thali"},
                  {"name_hin", "गोल्ड थाली"},
                  {"name_oth", "ગોલ્ડ થાળી"},
                  {"notes", "Per plate\nMinimum 100 plates"}};
    for (auto it = package.begin(); it != package.end(); ++it)
        p.insert(it.key(), it.value());
    QJsonArray list;
    for (int i = 0; i < rows; ++i)
        list.append(row(i + 1));
    return {{"status", true}, {"package", QJsonArray{p}}, {"subpackage", list}};
}

packagemenu::Options options(const QString &language = QStringLiteral("0"),
                             const QString &name = QStringLiteral("English")) {
    packagemenu::Options o;
    o.language = language;
    o.languageName = name;
    o.customerName = QStringLiteral("Mehta Family");
    o.date = QStringLiteral("14-12-2026");
    o.cusnamecolor = QStringLiteral("#aa0000");
    o.cusdetailcolor = QStringLiteral("#333333");
    o.categorycolor = QStringLiteral("#0000aa");
    o.catitemcolor = QStringLiteral("green");
    o.fontfamily = QStringLiteral("Poppins");
    o.middlePicture = QStringLiteral("file:///tmp/middle.png");
    o.coverPicture = QStringLiteral("file:///tmp/cover.png");
    o.notesPicture = QStringLiteral("file:///tmp/notes.png");
    return o;
}

int count(const QString &html, const QString &needle) { return int(html.count(needle)); }

// The page breaks between the cover and the notes page: every break but the one before the notes.
int rowBreaks(const QString &html) { return count(html, QStringLiteral("page-break-before: always")) - 1; }

// The cover's content, up to the first blank line after it.
QString cover(const QString &html) {
    const int from = int(html.indexOf(QStringLiteral("class=\"cover-page\"")));
    return html.mid(from, html.indexOf(QStringLiteral("class=\"blank-line\""), from) - from);
}

QString endPage(const QString &html) { return html.mid(html.indexOf(QStringLiteral("class=\"end-page\""))); }

// The big event's categories as a package's rows: twelve dishes each, long names among them.
QJsonObject bigPackage() {
    using namespace pagefixture::big;
    QJsonArray rows;
    for (int c = 0; c < kCategories; ++c) {
        QJsonObject row = texts("cat_eng", "cat_hin", "cat_oth", categories().at(c));
        row.insert("menuqty", "2");
        QJsonArray dishes;
        for (int i = 1; i <= kDishesPerCategory; ++i)
            dishes.append(texts("item_eng", "item_hin", "item_oth", dish(c * kDishesPerCategory + i)));
        row.insert("submenu", dishes);
        rows.append(row);
    }
    QJsonObject a = answer(0, {{"notes", "Rates are per plate\nMinimum 100 plates\nGST extra"}});
    a["subpackage"] = rows;
    return a;
}

// The line a heading or a dish of the package menu has: the page less its side padding (24 mm
// each side), in px.
constexpr double kLinePx = (210 - 2 * 24) * 96 / 25.4;

// A row whose heading (22 px bold) and dishes (18 px) fill their lines as the estimate sees them:
// in each script, one at its size and one shrunk onto its line.
QJsonObject edgeRow(int seed) {
    using pagefixture::big::atTheEdge;
    const auto names = [](double box, double size, textfit::Weight weight, int seed) {
        return pagefixture::big::Names{atTheEdge(0, box, size, weight, seed), atTheEdge(1, box, size, weight, seed),
                                       atTheEdge(2, box, size, weight, seed)};
    };
    QJsonObject row =
        pagefixture::big::texts("cat_eng", "cat_hin", "cat_oth", names(kLinePx, 22, textfit::Weight::bold, seed));
    row.insert("menuqty", "1");
    QJsonArray dishes;
    for (int k = 0; k < 4; ++k)
        dishes.append(
            pagefixture::big::texts("item_eng", "item_hin", "item_oth",
                                    names(kLinePx * (k % 2 ? 1.2 : 1), 18, textfit::Weight::regular, seed + 5 * k)));
    row.insert("submenu", dishes);
    return row;
}

// The big package with rows at the edge of their lines after its first rows, and notes of
// 2,000 characters.
QJsonObject edgePackage(const menu::MenuLanguage &language) {
    QJsonObject a = bigPackage();
    QJsonArray rows = a["subpackage"].toArray();
    for (int k = 0; k < 3; ++k)
        rows.insert(1 + 3 * k, edgeRow(k * 7));
    a["subpackage"] = rows;
    QJsonObject package = a["package"].toArray().first().toObject();
    package["notes"] = pagefixture::big::longNotes(language);
    a["package"] = QJsonArray{package};
    return a;
}

// Every heading and dish of a package's rows in the language, as the document picks them (only
// the headings with `headings`).
QStringList rowNames(const QJsonObject &package, const QString &language, bool headings = false) {
    const auto pick = [&language](const QJsonObject &o, const char *eng, const char *hin, const char *oth) {
        const QString own = o.value(QLatin1String(language == "0" ? eng : language == "1" ? hin : oth)).toString();
        return own.isEmpty() ? o.value(QLatin1String(eng)).toString() : own;
    };
    QStringList names;
    for (const QJsonValue &r : package["subpackage"].toArray()) {
        names << pick(r.toObject(), "cat_eng", "cat_hin", "cat_oth");
        if (headings)
            continue;
        for (const QJsonValue &d : r.toObject()["submenu"].toArray())
            names << pick(d.toObject(), "item_eng", "item_hin", "item_oth");
    }
    return names;
}

}  // namespace

class TestPackageMenu : public QObject {
    Q_OBJECT

private slots:
    void textsByLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("languageName");
        QTest::addColumn<QStringList>("present");
        QTest::newRow("English") << "0"
                                 << "English"
                                 << QStringList{
                                        "Gold Thali", "Name :", "Date :", "Category 1", "( Any 2 )", "Paneer Tikka"};
        QTest::newRow("Hindi") << "1"
                               << "हिंदी" << QStringList{"गोल्ड थाली",    "नाम :",      "तारीख :", "श्रेणी 1",
                                                        "( कोई भी 2 )", "पनीर टिक्का", "Khandvi"};
        QTest::newRow("Gujarati") << "2"
                                  << "ગુજરાતી"
                                  << QStringList{
                                         "ગોલ્ડ થાળી", "નામ :", "તારીખ :", "શ્રેણી 1", "( કોઈપણ 2 )", "પનીર ટિક્કા"};
        QTest::newRow("unknown third language")
            << "2"
            << "Klingon" << QStringList{"ગોલ્ડ થાળી", "Name :", "Date :", "( Any 2 )"};
    }
    void textsByLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, languageName);
        QFETCH(QStringList, present);
        const QString html = packagemenu::compose(answer(1), options(language, languageName));
        for (const QString &text : present)
            QVERIFY2(html.contains(text), qPrintable(text));
        QVERIFY(html.contains("Mehta Family"));
        QVERIFY(html.contains("14-12-2026"));
    }

    void missingNamesFallBackOrStayEmpty() {
        QJsonObject a = answer(1, {{"name_hin", QJsonValue()}});
        QJsonArray rows = a["subpackage"].toArray();
        QJsonObject r = rows[0].toObject();
        r.remove("cat_hin");
        rows[0] = r;
        a["subpackage"] = rows;
        const QString html = packagemenu::compose(a, options("1", "हिंदी"));
        QVERIFY(html.contains("Category 1"));  // the heading falls back to English
        QVERIFY(html.contains(QRegularExpression("class=\"package-name\"[^>]*></div>")));  // the name does not
    }

    // A page breaks before every twelfth row, and before a row that would reach the page's foot
    // (six rows of two dishes fill a page under its blank lines).
    void pageBreaksBeforeEveryTwelfthRowAndWherePagesFill_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("before");  // the rows (from 1) a page opens with
        QTest::newRow("none") << 0 << QList<int>{};
        QTest::newRow("6") << 6 << QList<int>{};
        QTest::newRow("7") << 7 << QList<int>{7};
        QTest::newRow("13") << 13 << QList<int>{7, 13};
        QTest::newRow("25") << 25 << QList<int>{7, 13, 19, 25};
    }
    void pageBreaksBeforeEveryTwelfthRowAndWherePagesFill() {
        QFETCH(int, rows);
        QFETCH(QList<int>, before);
        const QString html = packagemenu::compose(answer(rows), options());
        QCOMPARE(count(html, "<h2"), rows);
        QList<int> opening;
        for (int r = 1; r <= rows; ++r) {
            // The row's block starts with its category gap; a break stands right before it.
            const qsizetype at = html.indexOf(QStringLiteral(">Category %1<").arg(r));
            const qsizetype gap = html.lastIndexOf(QStringLiteral("class=\"blank-line-category\""), at);
            const qsizetype pageBreak = html.lastIndexOf(QStringLiteral("page-break-before: always"), gap);
            const qsizetype previous = r > 1 ? html.indexOf(QStringLiteral(">Category %1<").arg(r - 1)) : 0;
            if (pageBreak > previous)
                opening << r;
        }
        QCOMPARE(opening, before);
        QCOMPARE(rowBreaks(html), before.size());
        // The cover, three blank lines and the notes page are always there.
        QVERIFY(html.contains("class=\"cover-page\""));
        QVERIFY(html.contains("class=\"end-page\""));
    }

    void coverAndNotesSettings() {
        packagemenu::Options o = options();
        QCOMPARE(count(cover(packagemenu::compose(answer(1), o)), "<br>"), 0);
        o.showcover = 0;
        o.coverline = 10;
        QCOMPARE(count(cover(packagemenu::compose(answer(1), o)), "<br>"), 10);

        // Notes of two lines: two lines beginning with "-> " after the notes' blank lines.
        const QString end = endPage(packagemenu::compose(answer(1), options()));
        QVERIFY(end.contains("-&gt; Per plate<br>-&gt; Minimum 100 plates"));
        QCOMPARE(count(end.left(end.indexOf("-&gt;")), "<br>"), 5);
        o.shownotes = 0;
        const QString hidden = endPage(packagemenu::compose(answer(1), o));
        QVERIFY(hidden.contains("-&gt; </div>"));
        QVERIFY(!hidden.contains("Per plate"));
    }

    void namesOnTheCoverByPath() {
        packagemenu::Options o = options();
        QVERIFY(
            packagemenu::compose(answer(1), o)
                .contains(QRegularExpression("class=\"package-name\" style=\"font-size: 30px; font-weight: bold;\"")));
        o.nameInCategoryColour = true;
        QVERIFY(packagemenu::compose(answer(1), o)
                    .contains(QRegularExpression("class=\"package-name\" style=\"[^\"]*color: #0000aa")));
    }

    void customPackagesListTheirDishesWithoutBreaks() {
        QJsonArray groups;
        for (int i = 0; i < 30; ++i)
            groups.append(
                QJsonObject{{"cat_eng", QStringLiteral("Group %1").arg(i)},
                            {"items", QJsonArray{QJsonObject{{"id", i}, {"menuid", 1}, {"menuqty", "Undhiyu"}}}}});
        groups.append(QJsonObject{{"cat_eng", "Empty"}});
        QJsonObject a = answer(0);
        a["subpackage"] = groups;
        packagemenu::Options o = options();
        o.variant = packagemenu::Variant::custom;
        const QString html = packagemenu::compose(a, o);
        // No break every twelve groups; pages break only where they fill (nine groups under the
        // first page's blank lines, ten on each later page).
        QCOMPARE(rowBreaks(html), 3);
        QVERIFY(html.indexOf("page-break-before: always") > html.indexOf(">Group 8<") &&
                html.indexOf("page-break-before: always") < html.indexOf(">Group 9<"));
        QCOMPARE(count(html, "\">Undhiyu</li>"), 30);
        QVERIFY(!html.contains("( Any"));
        QVERIFY(html.contains(QRegularExpression("<h2[^>]*>Empty</h2><ul[^>]*></ul>")));
    }

    void typedAndStoredTextsCannotChangeTheDocument() {
        QJsonObject a = answer(1, {{"name_eng", "<img src=x onerror=alert(1)>"}});
        packagemenu::Options o = options();
        o.customerName = "</span><script>alert(1)</script>";
        o.categorycolor = "red; background: url(http://evil)";
        o.fontfamilyUrl = "javascript:alert(1)";
        o.coverPicture = "x\" onload=\"alert(1)";
        const QString html = packagemenu::compose(a, o);
        QVERIFY(!html.contains("<script>"));
        QVERIFY(!html.contains("<img"));
        QVERIFY(!html.contains("evil"));
        QVERIFY(!html.contains("javascript:"));
        QVERIFY(!html.contains("onload"));
        QVERIFY(html.contains("&lt;script&gt;"));
    }

    void hasPackageNeedsAPackageEntry() {
        QVERIFY(packagemenu::hasPackage(answer(0)));
        QVERIFY(!packagemenu::hasPackage(
            QJsonObject{{"success", false}, {"message", "Network error while fetching package"}}));
        QVERIFY(!packagemenu::hasPackage(QJsonObject{{"package", QJsonArray{}}}));
    }

    // The big package on the business's pictures, in three languages on both paths: rows break
    // at the pages' feet (no heading or dish across a page's end or on its foot ornaments), long
    // names shrink, then wrap, inside the frame, the cover's texts stand on a plate they read
    // on, and the notes begin below the notes picture's dark band.
    void bigPackagePrintsInsideItsFrame_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("languageName");
        QTest::addColumn<bool>("compact");
        QTest::newRow("English, desktop") << "0"
                                          << "English" << false;
        QTest::newRow("Hindi, desktop") << "1"
                                        << "हिंदी" << false;
        QTest::newRow("Gujarati, compact") << "2"
                                           << "ગુજરાતી" << true;
    }
    void bigPackagePrintsInsideItsFrame() {
        QFETCH(QString, language);
        QFETCH(QString, languageName);
        QFETCH(bool, compact);
        QTemporaryDir dir;
        const pagefixture::Pictures pictures = pagefixture::templatePictures(dir.path(), false, {});
        QVERIFY(!pictures.background.isEmpty());
        packagemenu::Options o = options(language, languageName);
        o.cusnamecolor = "#7B1E1E";
        o.categorycolor = "#B8860B";
        o.catitemcolor = "#123456";
        o.fontfamily = QStringLiteral("Noto Sans");
        o.nameInCategoryColour = compact;
        o.middlePicture = QUrl::fromLocalFile(pictures.background).toString();
        o.coverPicture = QUrl::fromLocalFile(pictures.cover).toString();
        o.notesPicture = QUrl::fromLocalFile(pictures.endPage).toString();
        const QJsonObject package = edgePackage(menu::MenuLanguage{language, languageName});
        const QString html = packagemenu::compose(package, o);
        const QString name = QStringLiteral("package-%1").arg(language);
        QString error;
        const QString pdf = pdftest::printThrough(compact ? pdftest::PdfPath::compact : pdftest::PdfPath::desktop, html,
                                                  PageSetup::a4(), dir.path(), name, &error);
        QVERIFY2(!pdf.isEmpty(), qPrintable(error));
        pdftest::keepPages(pdf, name, 3);
        pdftest::PageCheck check;
        // The cover fills its page; every page break opens one more (the last the notes page).
        check.plannedPages = 2 + count(html, QStringLiteral("page-break-before: always"));
        check.frame = pdftest::menuPageFrame();
        check.frame.keepOut << pdftest::notesBand();
        check.names = rowNames(package, language);
        check.names << packagemenu::notesLines(pagefixture::big::longNotes(menu::MenuLanguage{language, languageName}))
                    << QStringLiteral("Mehta Family");
        check.background = {QImage(pictures.background), 2, -2};
        check.kinds = {{QStringLiteral("category headings"), rowNames(package, language, true)}};
        const QStringList problems = pdftest::pageProblems(pdf, check);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // A typeface wider than the estimate's (the stored web font may be any): names wrap onto
    // more lines than planned, and each pushes what follows down; no line prints over another.
    void namesWrappedMoreThanPlannedPushTheNextDown() {
        QTemporaryDir dir;
        packagemenu::Options o = options();
        o.fontfamily = QStringLiteral("DejaVu Sans Mono");
        o.middlePicture.clear();
        o.coverPicture.clear();
        o.notesPicture.clear();
        QJsonObject a = answer(0);
        a["subpackage"] = QJsonArray{edgeRow(0), edgeRow(3)};
        const QString html = packagemenu::compose(a, o);
        QString error;
        const QString pdf =
            pdftest::printThrough(pdftest::PdfPath::desktop, html, PageSetup::a4(), dir.path(), "wider", &error);
        QVERIFY2(!pdf.isEmpty(), qPrintable(error));
        pdftest::keepPages(pdf, QStringLiteral("package-wider"), 2);
        const QList<pdftest::PdfPage> pages = pdftest::readPdfPages(pdf);
        QVERIFY(pages.size() >= 3);
        const QStringList problems = pdftest::overlapProblems(pages) + pdftest::missingNames(pages, rowNames(a, "0"));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        // The names did wrap onto more lines than the plan's one each: the rows reach further
        // down the page than their planned lines.
        QVERIFY2(pages[1].wordsBox().height() > 14 * 37 * 0.75, qPrintable(pages[1].text()));
    }

    // A custom dish too long for its line wraps with its lines close together, so that it reads
    // as one dish: its second line nearer its first than the next dish; and a wrapped heading the
    // same. In each script.
    void aWrappedDishReadsAsOne_data() {
        QTest::addColumn<QString>("words");
        QTest::newRow("English") << QStringLiteral("slow cooked vegetable biryani with saffron and mint raita");
        QTest::newRow("Hindi") << QStringLiteral("केसर और पुदीना रायता के साथ धीमी आंच पर पकी सब्जी बिरयानी");
        QTest::newRow("Gujarati") << QStringLiteral("કેસર અને ફુદીના રાયતા સાથે ધીમા તાપે રાંધેલી શાક બિરયાની");
    }
    void aWrappedDishReadsAsOne() {
        QFETCH(QString, words);
        // Long enough for two lines at the floor size of an 18 px dish on its 162 mm line.
        QString dish = QStringLiteral("#wrap");
        while (textfit::width(dish, 18 * textfit::kFitFloor) < 1.3 * 162 * 96 / 25.4)
            dish += u' ' + words;
        dish += QStringLiteral(" #end");
        const auto item = [](const QString &text) { return QJsonObject{{"id", 1}, {"menuid", 1}, {"menuqty", text}}; };
        QJsonObject a = answer(0);
        a["subpackage"] =
            QJsonArray{QJsonObject{{"cat_eng", QString(dish).replace(QStringLiteral("#wrap"), QStringLiteral("#head"))},
                                   {"items", QJsonArray{item(dish), item(QStringLiteral("#next Khandvi"))}}}};
        packagemenu::Options o = options();
        o.variant = packagemenu::Variant::custom;
        o.fontfamily = pagefixture::printFace().family;
        o.middlePicture.clear();
        o.coverPicture.clear();
        o.notesPicture.clear();
        QTemporaryDir dir;
        QString error;
        const QString pdf = pdftest::printThrough(pdftest::PdfPath::desktop, packagemenu::compose(a, o),
                                                  PageSetup::a4(), dir.path(), "wrapped", &error);
        QVERIFY2(!pdf.isEmpty(), qPrintable(error));
        pdftest::keepPages(pdf, QStringLiteral("package-wrapped-%1").arg(QTest::currentDataTag()), 2);
        const QList<pdftest::PdfPage> pages = pdftest::readPdfPages(pdf);
        QVERIFY(pages.size() >= 2);
        const auto top = [&pages](const QString &word) {
            for (const pdftest::PdfWord &w : pages[1].words)
                if (w.text == word)
                    return w.box.top();
            return -1.0;
        };
        // The heading's lines, then the dish's, then the next dish: line tops in order.
        const double head = top(QStringLiteral("#head")), wrap = top(QStringLiteral("#wrap")),
                     next = top(QStringLiteral("#next"));
        QList<double> ends;
        for (const pdftest::PdfWord &w : pages[1].words)
            if (w.text == QLatin1String("#end"))
                ends << w.box.top();
        QVERIFY2(head > 0 && wrap > 0 && next > 0 && ends.size() == 2, qPrintable(pages[1].text()));
        const double headEnd = ends.at(0), dishEnd = ends.at(1);
        QVERIFY(headEnd > head && dishEnd > wrap);
        // Line pitch inside a name (the lines between first and last are as far apart).
        const auto pitch = [&pages](double from, double to) {
            QList<double> tops;
            for (const pdftest::PdfWord &w : pages[1].words)
                if (w.box.top() >= from - 0.5 && w.box.top() <= to + 0.5 && !tops.contains(w.box.top()))
                    tops << w.box.top();
            std::sort(tops.begin(), tops.end());
            double most = 0;
            for (qsizetype i = 1; i < tops.size(); ++i)
                most = std::max(most, tops.at(i) - tops.at(i - 1));
            return most;
        };
        QVERIFY2(pitch(wrap, dishEnd) < next - dishEnd,
                 qPrintable(QStringLiteral("the dish's lines %1 apart, the next dish %2 below its last")
                                .arg(pitch(wrap, dishEnd))
                                .arg(next - dishEnd)));
        QVERIFY2(pitch(head, headEnd) < wrap - headEnd,
                 qPrintable(QStringLiteral("the heading's lines %1 apart, its first dish %2 below its last")
                                .arg(pitch(head, headEnd))
                                .arg(wrap - headEnd)));
    }

    void aDocumentOfThirteenRowsBreaksBeforeTheThirteenth() {
        QTemporaryDir dir;
        packagemenu::Options o = options();
        o.middlePicture.clear();
        o.coverPicture.clear();
        o.notesPicture.clear();
        const QString pdf = dir.filePath("package.pdf");
        QByteArray bytes;
        try {
            bytes = QCoro::waitFor(ChromiumPdf::printHtml(packagemenu::compose(answer(13), o), PdfPrintOptions{}));
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        const QString text = pdftest::text(pdf);
        QVERIFY(text.contains("Gold Thali"));
        QVERIFY(text.contains("Mehta Family"));
        QVERIFY(text.contains("Category 13"));
        QVERIFY(text.contains("-> Minimum 100 plates"));
        // The cover alone on its page, row 13 on a page of its own after the break, and the notes
        // on the last page (no blank page after them).
        const int pages = int(pdftest::pageSizes(pdf).size());
        const auto page = [&pdf](int n) {
            return pdftest::run("pdftotext",
                                {"-enc", "UTF-8", "-f", QString::number(n), "-l", QString::number(n), pdf, "-"});
        };
        QVERIFY(page(1).contains("Mehta Family") && !page(1).contains("Category 1"));
        QVERIFY(page(pages).contains("-> Minimum 100 plates"));
        QVERIFY(page(pages - 1).contains("Category 13") && !page(pages - 1).contains("Category 12"));
    }
};

ZESTIVA_TEST_MAIN(TestPackageMenu)
#include "tst_package_menu.moc"
