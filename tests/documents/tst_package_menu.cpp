// The package menu document as HTML: the texts of each language, the cover and notes settings,
// the page breaks between rows, the custom variant, and escaping of what the service and the user
// typed. One document goes through the real browser to check that it prints.

#include "documents/package_menu.h"
#include "pdf/pdf_tools.h"
#include "services/chromium_pdf.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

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

    void pageBreaksBeforeEveryTwelfthRow_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("breaks");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("12") << 12 << 0;
        QTest::newRow("13") << 13 << 1;
        QTest::newRow("25") << 25 << 2;
    }
    void pageBreaksBeforeEveryTwelfthRow() {
        QFETCH(int, rows);
        QFETCH(int, breaks);
        const QString html = packagemenu::compose(answer(rows), options());
        QCOMPARE(rowBreaks(html), breaks);
        QCOMPARE(count(html, "<h2"), rows);
        if (rows == 13)
            QVERIFY(html.indexOf("page-break-before: always") < html.indexOf("Category 13") &&
                    html.indexOf("page-break-before: always") > html.indexOf("Category 12"));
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
        QCOMPARE(rowBreaks(html), 0);
        QCOMPARE(count(html, "<li>Undhiyu</li>"), 30);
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

QTEST_MAIN(TestPackageMenu)
#include "tst_package_menu.moc"
