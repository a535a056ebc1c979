// The HTML writer of the documents: record text escaped wherever it goes, colours, font
// families and addresses checked before they reach CSS or an attribute, the composed text of
// elements, style sheets and documents, and the page setup of the two PDF paths.

#include "documents/html_writer.h"
#include "documents/pdf_file.h"
#include "support/test_env.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>

using namespace zestiva;

namespace {

// Record text that would change a document if it were written raw.
const QString kHostileName =
    QStringLiteral("<script>alert(1)</script></style><img src=x onerror=alert(2)> \"Mehta\" & 'Sons'");

// A record made up for these tests: rowsAndPageBreaks passes a list of them to Element::each to
// show how rows are built from typed data.
struct Item {
    QString name;
    QString ingredients;
};

}  // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills a table first,
// and the slot of the same name without that ending then runs once per row. The class has no
// fields, so no test relies on another having run before it.
class HtmlWriterTest : public QObject {
    Q_OBJECT

private slots:
    // Covers the five characters that can end a text or a quoted attribute value: < > & and both
    // quotes. The single quote comes out as the numeric &#39; and the double one as &quot;, so the
    // same escaping serves text and attributes.
    void escapesTextAndQuotes() {
        QCOMPARE(html::escape(kHostileName),
                 QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;&lt;/style&gt;&lt;img src=x onerror=alert(2)&gt; "
                                "&quot;Mehta&quot; &amp; &#39;Sons&#39;"));
        // Gujarati and Devanagari letters must stay as they are, without turning into numeric
        // entities; only the ampersand between them changes.
        QCOMPARE(html::escape(QStringLiteral("પનીર & पनीर")), QStringLiteral("પનીર &amp; पनीर"));
        // QString(QChar(0)) is a string of one NUL character, not an empty one. HTML does not
        // allow NUL, so U+FFFD takes its place and the length stays 1.
        QCOMPARE(html::escape(QString(QChar(0))), QString(QChar(QChar::ReplacementCharacter)));
    }

    // Accepted colours come out as stored, letter case included, apart from blanks at the ends. In
    // the other rows the whole value gives way to the fallback, which colours() passes as "black".
    void colours_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("written");
        QTest::newRow("#rgb") << "#7b1"
                              << "#7b1";
        QTest::newRow("#rrggbb") << "#7B1E1E"
                                 << "#7B1E1E";
        QTest::newRow("#rrggbbaa") << "#7b1e1e80"
                                   << "#7b1e1e80";
        QTest::newRow("blanks around") << "  #333333 "
                                       << "#333333";
        QTest::newRow("rgb()") << "rgb(12, 34, 56)"
                               << "rgb(12, 34, 56)";
        QTest::newRow("rgba()") << "rgba(12,34,56,0.5)"
                                << "rgba(12,34,56,0.5)";
        // The newer CSS form, with blanks between the numbers and a slash before the alpha, passes
        // as well as the comma form.
        QTest::newRow("rgb() blanks and slash") << "rgb(12 34 56 / 50%)"
                                                << "rgb(12 34 56 / 50%)";
        QTest::newRow("hsl()") << "hsl(120deg, 50%, 40%)"
                               << "hsl(120deg, 50%, 40%)";
        QTest::newRow("name") << "DarkGoldenRod"
                              << "DarkGoldenRod";
        QTest::newRow("transparent") << "transparent"
                                     << "transparent";
        // The brace would end the rule and start one that hides the body. The leading "red" is not
        // kept: a value is taken whole or not at all.
        QTest::newRow("breaks out of the rule") << "red;}body{display:none"
                                                << "black";
        QTest::newRow("closes the style") << "red</style><script>alert(1)</script>"
                                          << "black";
        QTest::newRow("second declaration") << "red; background: url(http://x/)"
                                            << "black";
        QTest::newRow("expression") << "expression(alert(1))"
                                    << "black";
        // The text begins with a complete rgb() call, so the check has to match up to the end of
        // the value and not just its start.
        QTest::newRow("rgb() with more") << "rgb(1,2,3);color:red"
                                         << "black";
        // CSS hex colours have 3, 4, 6 or 8 digits, so two digits are no colour.
        QTest::newRow("short hex") << "#12"
                                   << "black";
        QTest::newRow("not hex") << "#ggg"
                                 << "black";
        // Begins with the known name "red", so names must be compared as whole words.
        QTest::newRow("unknown name") << "reddish"
                                      << "black";
        QTest::newRow("Flutter form") << "0xFF7B1E1E"
                                      << "black";
        QTest::newRow("empty") << ""
                               << "black";
    }

    void colours() {
        QFETCH(QString, stored);
        QFETCH(QString, written);
        QCOMPARE(html::color(stored, "black").text(), written);
    }

    // Family names are written in single quotes and generic families without them, because a
    // quoted 'sans-serif' would ask for a font of that name instead of the generic one. Where a
    // stored list does not pass, the fallback replaces the entire list.
    void fontFamilies_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("written");
        QTest::newRow("one family") << "Noto Sans Gujarati"
                                    << "'Noto Sans Gujarati'";
        QTest::newRow("list with generic") << "Quicksand,  sans-serif"
                                           << "'Quicksand', sans-serif";
        // Either kind of quote is taken off the stored name and single quotes are written instead,
        // so the result can also stand inside a double-quoted style attribute.
        QTest::newRow("quoted") << "\"Open Sans\", 'Hind Vadodara'"
                                << "'Open Sans', 'Hind Vadodara'";
        QTest::newRow("blanks inside") << "Noto   Sans"
                                       << "'Noto Sans'";
        QTest::newRow("breaks out") << "Arial;} body{display:none"
                                    << "sans-serif";
        QTest::newRow("closes the style") << "x</style><script>"
                                          << "sans-serif";
        QTest::newRow("lone quote") << "Arial\""
                                    << "sans-serif";
        // In CSS a backslash starts an escape, and \27 stands for the single quote, which would
        // end the quoted family name.
        QTest::newRow("backslash") << "A\\27 rial"
                                   << "sans-serif";
        // Arial and serif would each pass alone; the empty entry between them is enough to refuse
        // the list.
        QTest::newRow("empty family") << "Arial,,serif"
                                      << "sans-serif";
        QTest::newRow("nothing") << ""
                                 << "sans-serif";
    }

    void fontFamilies() {
        QFETCH(QString, stored);
        QFETCH(QString, written);
        QCOMPARE(html::fontFamily(stored, "sans-serif").text(), written);
    }

    // A document prints in the stored family, then in the faces its layout was measured on (each
    // named once), then the stored generic family or sans-serif; a stored family that does not
    // pass the check is left out.
    void documentFontFamilies_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("written");
        const QString faces = "'Noto Sans', 'Noto Sans Gujarati', 'Noto Sans Devanagari', sans-serif";
        QTest::newRow("the web font") << "Poppins"
                                      << "'Poppins', " + faces;
        // Noto Sans Gujarati keeps the place the stored list gave it and is not repeated among the
        // measured faces. The generic family moves to the very end, since a face named after it
        // would hardly be reached.
        QTest::newRow("a list naming a measured face")
            << "Quicksand, Noto Sans Gujarati, sans-serif"
            << "'Quicksand', 'Noto Sans Gujarati', 'Noto Sans', 'Noto Sans Devanagari', sans-serif";
        // "sans-serif" has 10 letters, so chopped(10) leaves the three faces with their trailing
        // comma and blank, ready for "serif".
        QTest::newRow("a list ending in another generic family") << "Lora, serif"
                                                                 << "'Lora', " + faces.chopped(10) + "serif";
        // The stored list already names the three faces, so the result is that list with only
        // sans-serif added.
        QTest::newRow("the measured faces") << "Noto Sans, Noto Sans Gujarati, Noto Sans Devanagari" << faces;
        QTest::newRow("breaks out") << "x</style><script>" << faces;
        QTest::newRow("nothing") << "" << faces;
    }
    void documentFontFamilies() {
        QFETCH(QString, stored);
        QFETCH(QString, written);
        QCOMPARE(html::documentFontFamily(stored).text(), written);
    }

    void pictureAddresses_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("written");  // empty: the default
        QTest::newRow("https") << "https://img.example/menu/cover.png"
                               << "https://img.example/menu/cover.png";
        QTest::newRow("http with query") << "http://127.0.0.1:8931/pic?id=3&v=2"
                                         << "http://127.0.0.1:8931/pic?id=3&v=2";
        // These characters are encoded instead of refused: ' becomes %27, ( %28, ) %29 and " %22.
        // The address still names the same picture but can no longer end url("...") or an
        // attribute.
        QTest::newRow("quotes and brackets encoded") << "https://img.example/a'(b)\".png"
                                                     << "https://img.example/a%27%28b%29%22.png";
        QTest::newRow("file with blanks") << "file:///home/asha/My Documents/temp/temp1_2.png"
                                          << "file:///home/asha/My%20Documents/temp/temp1_2.png";
        QTest::newRow("png data") << "data:image/png;base64,iVBORw0KGgo="
                                  << "data:image/png;base64,iVBORw0KGgo=";
        // The scheme and the picture type are recognised in any letter case, and the address is
        // written with the case it came in.
        QTest::newRow("jpeg data") << "DATA:image/JPEG;base64,/9j/4AAQ"
                                   << "DATA:image/JPEG;base64,/9j/4AAQ";
        QTest::newRow("javascript") << "javascript:alert(1)"
                                    << "";
        // Blanks in front and mixed capitals must not hide the scheme, as browsers ignore both.
        QTest::newRow("javascript in capitals") << "  JaVaScRiPt:alert(1)"
                                                << "";
        QTest::newRow("vbscript") << "vbscript:msgbox(1)"
                                  << "";
        QTest::newRow("html data") << "data:text/html;base64,PHNjcmlwdD4="
                                   << "";
        // An SVG can carry script, unlike PNG or JPEG, so being an image type is not enough for
        // data.
        QTest::newRow("svg data") << "data:image/svg+xml;base64,PHN2Zz4="
                                  << "";
        // Data after the comma is not percent-encoded as a web address would be; a character
        // outside base64 refuses the whole value.
        QTest::newRow("data with markup") << "data:image/png;base64,\"><script>"
                                          << "";
        QTest::newRow("no host") << "https:///x.png"
                                 << "";
        // An address without a scheme takes that of the page it stands in, so what it loads would
        // depend on how the document was opened.
        QTest::newRow("relative to the page") << "//evil.example/x.png"
                                              << "";
        QTest::newRow("bare path") << "/home/asha/x.png"
                                   << "";
        // Here "server" is a host, which would make the file a network share. The accepted file
        // row has three slashes, meaning an empty host and a local path.
        QTest::newRow("remote file") << "file://server/share/x.png"
                                     << "";
        QTest::newRow("ftp") << "ftp://files.example/x.png"
                             << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    // Each row runs with the same fallback, and an empty expected value stands for that fallback's
    // text. The last check applies to both outcomes, so it also holds for the fallback itself.
    void pictureAddresses() {
        QFETCH(QString, stored);
        QFETCH(QString, written);
        const html::Url fallback("https://img.example/default.png");
        const html::Url got = html::pictureUrl(stored, fallback);
        QCOMPARE(got.text(), written.isEmpty() ? fallback.text() : written);
        // Whatever came in, the written address holds nothing that ends a quoted value or url().
        QVERIFY(!got.text().contains(QRegularExpression(QStringLiteral("[\\s\"'()<>\\\\]"))));
    }

    // Each use of an address has its own list of what it accepts, so an address that passes for a
    // picture can still be refused for a style sheet or a link. A refused one with no fallback
    // gives an empty Url.
    void otherAddresses() {
        QCOMPARE(html::stylesheetUrl("https://fonts.example/css?family=Noto+Sans").text(),
                 QStringLiteral("https://fonts.example/css?family=Noto+Sans"));
        // A data picture in the same form passes pictureUrl, but cannot be a style sheet.
        QVERIFY(html::stylesheetUrl("data:image/png;base64,AAAA").isEmpty());
        QVERIFY(html::stylesheetUrl("javascript:alert(1)").isEmpty());
        QCOMPARE(html::linkUrl("mailto:contact@zestiva.example").text(),
                 QStringLiteral("mailto:contact@zestiva.example"));
        QVERIFY(html::linkUrl("mailto:a@b\" onmouseover=\"x").isEmpty());
        // Local files are accepted as pictures, not as link targets.
        QVERIFY(html::linkUrl("file:///etc/passwd").isEmpty());
        QCOMPARE(html::url(html::pictureUrl("https://a.example/x.png")).text(),
                 QStringLiteral("url(\"https://a.example/x.png\")"));
        // An empty Url becomes the CSS keyword none, so a background declaration built from a
        // refused address is still valid CSS.
        QCOMPARE(html::url(html::Url()).text(), QStringLiteral("none"));
    }

    void elementsWriteTheirParts() {
        html::Element ul("ul");
        // style() returns the element it was called on, while add() returns the new child. The
        // cls() and text() after add("li") therefore act on the li, and the next item has to start
        // again from ul.
        ul.style(
              {{"list-style-type", "none"}, {"margin", "0"}, {"padding", "0"}, {"color", html::color("#555", "black")}})
            .add("li")
            .cls("item big")
            .text("Paneer & Peas");
        // raw() takes a Markup value and writes it unescaped, so the <b> survives here where
        // text() would print it. The br follows it inside the same li, in call order, and gets no
        // closing tag.
        ul.add("li").raw(html::Markup("<b>bold</b>")).add("br");
        QCOMPARE(ul.toHtml(), QStringLiteral("<ul style=\"list-style-type: none; margin: 0; padding: 0; color: #555;\">"
                                             "<li class=\"item big\">Paneer &amp; Peas</li>"
                                             "<li><b>bold</b><br></li></ul>"));

        html::Element img("img");
        // The refused address gives way to the second argument, and attr() escapes its value just
        // as text() does.
        img.src(html::pictureUrl("javascript:alert(1)", "https://a.example/d.png")).attr("alt", kHostileName);
        QCOMPARE(img.toHtml(),
                 QStringLiteral("<img src=\"https://a.example/d.png\" alt=\"%1\">").arg(html::escape(kHostileName)));
    }

    // The rows of a long report are streamed: the same escaping as the elements, appended to what
    // stood before (a text after a clean one too), and the result placed as markup.
    void aStreamEscapesTextBesideItsTags() {
        html::Stream rows;
        // tag() writes its pieces as they are, so one tag can be put together from several: the
        // number 22 lands between "min-height: " and "px;". Only text() escapes.
        rows.tag("<div style=\"min-height: ").number(22).tag("px;\">").text(QStringLiteral("Paneer")).tag("</div>");
        rows.tag("<div>").text(kHostileName).tag(html::Markup("<br>")).text(QStringLiteral("પનીર")).tag("</div>");
        html::Element page("div");
        // markup() is called on the moved stream, which hands over its text; rows must not be used
        // after this.
        page.raw(std::move(rows).markup());
        QCOMPARE(page.toHtml(),
                 QStringLiteral("<div><div style=\"min-height: 22px;\">Paneer</div><div>%1<br>પનીર</div></div>")
                     .arg(html::escape(kHostileName)));
        // Only the appended part is escaped. The "a&b " already in the string keeps its bare
        // ampersand, so a caller must have escaped earlier text itself.
        QString out = QStringLiteral("a&b ");
        html::appendEscaped(out, QStringLiteral("<x>"));
        QCOMPARE(out, QStringLiteral("a&b &lt;x&gt;"));
    }

    void refusesScriptAndAddressesThroughPlainAttributes() {
        // Each call expects one warning, and Qt Test fails the test if an expected message does
        // not arrive. Five calls match the five refused attributes below: onclick, OnMouseOver,
        // href, style and "a b". An attribute added to the chain that is refused needs its own
        // call.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused"));
        html::Element a("a");
        // href and style are refused whatever their value, because href() and style() are the ways
        // to set them with checked values. Event handlers are refused in any letter case, and a
        // name with a blank would be read as two attributes.
        a.attr("onclick", "alert(1)")
            .attr("OnMouseOver", "x")
            .attr("href", "javascript:alert(1)")
            .attr("style", "color:red")
            .attr("a b", "x")
            .attr("title", "ok");
        QCOMPARE(a.toHtml(), QStringLiteral("<a title=\"ok\"></a>"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("<script> refused"));
        // The refused element becomes a div and keeps its text, so the content is printed instead
        // of run or lost.
        QCOMPARE(html::Element("script").text("alert(1)").toHtml(), QStringLiteral("<div>alert(1)</div>"));
        html::Element link("a");
        // An empty Url writes no href at all; an empty href would link to the page itself.
        link.href(html::linkUrl("javascript:alert(1)")).text("site");
        QCOMPARE(link.toHtml(), QStringLiteral("<a>site</a>"));
    }

    void rowsAndPageBreaks() {
        const QList<Item> items{{"Paneer Tikka", "paneer, curd"}, {"<b>Dal</b>", "lentils"}};
        html::Element body("div");
        // each() hands the callback the parent itself, not a wrapper per item, so the h2 and p of
        // both items become direct children of the one div. The index counts from 0, hence the + 1
        // for "1. Paneer Tikka".
        body.each(items, [](html::Element &div, const Item &item, int index) {
            div.add("h2").text(QString::number(index + 1) + ". " + item.name);
            div.add("p").style({{"font-size", html::px(14)}}).text(item.ingredients);
        });
        // The page break is an empty div carrying the CSS property, and lineBreaks(2) adds two br
        // elements after it, both as children of body.
        body.pageBreak().lineBreaks(2);
        QCOMPARE(body.toHtml(),
                 QStringLiteral("<div><h2>1. Paneer Tikka</h2><p style=\"font-size: 14px;\">paneer, curd</p>"
                                "<h2>2. &lt;b&gt;Dal&lt;/b&gt;</h2><p style=\"font-size: 14px;\">lentils</p>"
                                "<div style=\"page-break-before: always;\"></div><br><br></div>"));
    }

    // Puts bad values through every route at once: title, imported sheet, font family, background,
    // colour, heading and attribute. The checks then look at the finished text, where a value that
    // passed one writer could still do harm in its surroundings.
    void aDocumentWithHostileRecordsPrintsThemAsText() {
        html::Document doc;
        doc.setLanguage("gu").setTitle(kHostileName);
        // The second importSheet gets an empty Url and adds no line. In the body rule, + joins two
        // CSS values with a blank, which gives "none no-repeat center / cover".
        doc.style()
            .importSheet(html::stylesheetUrl("https://fonts.example/css?family=Quicksand"))
            .importSheet(html::stylesheetUrl("javascript:alert(1)"))
            .page(PageSetup::a4Landscape())
            .rule("body",
                  {{"font-family", html::fontFamily("x}</style><script>", "sans-serif")},
                   {"background", html::url(html::pictureUrl("javascript:alert(1)")) + "no-repeat center / cover"}})
            .rule("h2", {{"color", html::color("red;}body{display:none}", "black")}, {"margin", "0 40px"}});
        doc.body().add("h1").text(kHostileName);
        // The text uses alert(4) so that it differs from the javascript:alert(1) addresses: those
        // must vanish from the output, while this one must stay as plain words in the paragraph.
        doc.body().add("p").attr("title", "\" onmouseover=\"alert(3)").text("javascript:alert(4)");
        const QString out = doc.toHtml();

        QVERIFY(
            out.startsWith("<!DOCTYPE html>\n<html lang=\"gu\"><head><meta charset=\"utf-8\"><title>&lt;script&gt;"));
        // The record text still appears, but as &lt;script, so a count of the raw tag must be
        // zero.
        QCOMPARE(out.count("<script"), 0);
        // The one closing tag is the document's own; a second would mean that some value had ended
        // the style element early.
        QCOMPARE(out.count("</style>"), 1);
        QCOMPARE(out.count("<img"), 0);
        QVERIFY(!out.contains("display:none"));
        QVERIFY(!out.contains("javascript:alert(1)"));
        QVERIFY(!out.contains("\" onmouseover"));
        QVERIFY(out.contains("@import url(\"https://fonts.example/css?family=Quicksand\");\n"));
        QVERIFY(out.contains("@page { size: A4 landscape; margin: 0; }"));
        QVERIFY(out.contains("body { font-family: sans-serif; background: none no-repeat center / cover; }"));
        QVERIFY(out.contains("h2 { color: black; margin: 0 40px; }"));
        QVERIFY(out.contains("<p title=\"&quot; onmouseover=&quot;alert(3)\">javascript:alert(4)</p>"));
        QVERIFY(out.endsWith("</body></html>"));

        // A selector built from record text is refused.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("selector refused"));
        html::StyleSheet sheet;
        // The whole rule is dropped along with its selector, since its declarations would have
        // nothing to apply to.
        sheet.rule("h1}</style><script>", {{"color", "red"}});
        QVERIFY(sheet.isEmpty());
        // CSS of the program cannot close its style element either.
        sheet.raw(html::Markup(".a { content: '</style>'; }"));
        QVERIFY(!sheet.toCss().contains("</style>"));
    }

    // The enums are stored as int columns, which need no meta-type declaration, and pageSetups()
    // casts the size back to PaperSize.
    void pageSetups_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QSizeF>("inches");
        QTest::addColumn<int>("printSize");
        QTest::addColumn<QString>("css");
        // Landscape swaps width and height in inches and adds a word to the CSS size, but the
        // print size stays A4, as the next row shows.
        QTest::newRow("A4") << int(PaperSize::A4) << false << QSizeF(8.27, 11.7) << int(PrintSize::A4) << "A4";
        QTest::newRow("A4 landscape") << int(PaperSize::A4) << true << QSizeF(11.7, 8.27) << int(PrintSize::A4)
                                      << "A4 landscape";
        QTest::newRow("A5") << int(PaperSize::A5) << false << QSizeF(5.83, 8.27) << int(PrintSize::A5) << "A5";
        QTest::newRow("A3") << int(PaperSize::A3) << false << QSizeF(11.7, 16.54) << int(PrintSize::A3) << "A3";
        // CSS has no name for this sheet, so its size is written as two lengths.
        QTest::newRow("card sheet") << int(PaperSize::Sheet12x18) << false << QSizeF(12, 18) << int(PrintSize::A1218)
                                    << "12in 18in";
    }

    void pageSetups() {
        QFETCH(int, size);
        QFETCH(bool, landscape);
        QFETCH(QSizeF, inches);
        QFETCH(int, printSize);
        QFETCH(QString, css);
        const PageSetup page{PaperSize(size), landscape ? PageOrientation::Landscape : PageOrientation::Portrait};
        QCOMPARE(page.inches(), inches);
        QCOMPARE(int(page.printSize()), printSize);
        QCOMPARE(page.cssSize(), css);
    }

    // The rule goes right after the opening head tag, or at the very front where there is no head.
    // A document with its own @page rule comes back unchanged, so its paper size is not
    // overridden.
    void aPageRuleIsAddedOnlyWhereNoneIs() {
        const PageSetup landscape = PageSetup::a4Landscape();
        QCOMPARE(withPageRule("<html><head><title>x</title></head><body></body></html>", landscape),
                 QStringLiteral("<html><head><style>@page { size: A4 landscape; }</style><title>x</title></head>"
                                "<body></body></html>"));
        // The head tag is found in capitals and with attributes, so the insertion point is after
        // its closing bracket, not after a fixed "<head>".
        QCOMPARE(withPageRule("<HEAD lang=\"gu\"></HEAD>", landscape),
                 QStringLiteral("<HEAD lang=\"gu\"><style>@page { size: A4 landscape; }</style></HEAD>"));
        QCOMPARE(withPageRule("<body>no head</body>", landscape),
                 QStringLiteral("<style>@page { size: A4 landscape; }</style><body>no head</body>"));
        const QString own = "<head><style>@page { size: 12in 18in; }</style></head>";
        QCOMPARE(withPageRule(own, landscape), own);
    }
};

// The class is defined in this source file, so the moc output has to be included at its end for
// the Q_OBJECT code to be built.
ZESTIVA_TEST_MAIN(HtmlWriterTest)
#include "tst_html_writer.moc"
