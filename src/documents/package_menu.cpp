#include "documents/package_menu.h"

#include "Language/otherlanguage.h"
#include "documents/html_writer.h"
#include "documents/menu_frame.h"
#include "documents/text_fit.h"
#include "utils/document_name.h"

#include <QJsonArray>

namespace zestiva::packagemenu {

namespace {

using html::CssValue;
using html::Element;

// A text as it stands, a number in at most 15 significant digits; "" for any other kind.
QString printedText(const QJsonObject &o, const char *key) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    return QString();
}

// The document's language index of the print dialog's choice: "0" English, "1" Hindi, any other
// text the third language.
int languageIndex(const QString &language) {
    return language == QLatin1String("0") ? 0 : language == QLatin1String("1") ? 1 : 2;
}

QString label(const QString &language, const QString &languageName, const char *key, const char *english,
              const char *hindi) {
    if (language == QLatin1String("0"))
        return QString::fromUtf8(english);
    if (language == QLatin1String("1"))
        return QString::fromUtf8(hindi);
    return Otherlanguage::getText(QString::fromUtf8(key), languageName);
}

// The page plan, in px: the running pages are one A4 page high; the rows end above the foot of
// the page picture (its row of beads and corner ornaments).
constexpr double kPagePx = 297 * 96 / 25.4;
constexpr double kRoomPx = kPagePx - 24 * 96 / 25.4;
constexpr double kLinePx = 37;
// The room below the rows on every sheet, a little less than the plan's (a row that the plan
// lets end on its room's last px is not pushed on by the browser's rounding).
constexpr double kFootPx = kPagePx - kRoomPx - 2;
constexpr double kGapPx = 20;
constexpr double kChoicePx = 22;
// The rows' side padding and the width left to a heading or a dish.
const CssValue kSidePadding = "0 24mm";
constexpr double kTextPx = (210 - 2 * 24) * 96 / 25.4;
// The cover's texts: the cover's width less its padding and the plate's.
constexpr double kCoverTextPx = 210 * 96 / 25.4 - 200;

// A heading or dish of `fit` on the page: one line in the rows' 37 px; wrapped, its lines close
// together (as one paragraph) in its own line height, with the room above and below its lines
// that a line of 37 px has, so that it reads as one name and not as two rows.
double rowPx(const textfit::Fit &fit) {
    if (fit.lines <= 1)
        return kLinePx;
    const int line = textfit::lineHeightOf(fit);
    return fit.lines * line + (kLinePx - line);
}
html::Declarations rowStyle(const textfit::Fit &fit) {
    if (fit.lines <= 1)
        return textfit::style(fit, kLinePx);
    const int line = textfit::lineHeightOf(fit);
    html::Declarations d = textfit::style(fit, line);
    const html::CssValue half = html::px((kLinePx - line) / 2);
    d << html::Declaration{"padding-top", half} << html::Declaration{"padding-bottom", half};
    return d;
}

void blankLines(Element &parent, int count) {
    for (int i = 0; i < count; ++i)
        parent.add(QStringLiteral("div")).cls(QStringLiteral("blank-line"));
}

// "<label> : <value>" in the cover's colours.
void coverLine(Element &cover, const QString &labelText, const QString &value, const CssValue &nameColour,
               const CssValue &detailColour) {
    Element &outer = cover.add(QStringLiteral("span")).style({{"color", nameColour}});
    Element &inner = outer.add(QStringLiteral("span")).style({{"color", detailColour}});
    inner.add(QStringLiteral("b")).style({{"color", nameColour}}).text(labelText + QStringLiteral(" :"));
    inner.text(QStringLiteral(" ") + value);
}

// The head: the web font, the page background and the classes of the cover, the rows and the
// notes page. Kept apart from the body so that a shared menu frame can take its place.
void writeStyle(html::StyleSheet &style, const Options &o) {
    const CssValue categoryColour = html::color(o.categorycolor, "black");
    style.importSheet(html::stylesheetUrl(o.fontfamilyUrl))
        .rule(QStringLiteral("body"), {{"font-family", html::documentFontFamily(o.fontfamily)},
                                       {"text-align", "center"},
                                       {"margin", "0"},
                                       {"padding", "0"},
                                       {"height", "100vh"}})
        .rule(QStringLiteral(".blank-line"), {{"height", "37px"}})
        .rule(QStringLiteral(".blank-line-category"), {{"height", "20px"}})
        // Headings, choice lines and dishes keep clear of the page picture's side frame and its
        // corner ornaments.
        .rule(QStringLiteral("h2"),
              {{"font-size", "22px"}, {"line-height", "37px"}, {"margin", "0"}, {"padding", kSidePadding}})
        .rule(QStringLiteral("p"), {{"line-height", html::px(kChoicePx)}, {"height", html::px(kChoicePx)}})
        .rule(QStringLiteral("ul"), {{"list-style", "none"}, {"margin", "0"}, {"padding", kSidePadding}})
        .rule(QStringLiteral("li"), {{"font-size", "18px"}, {"line-height", "37px"}, {"margin", "0"}})
        // A page's rows: a table as wide as the page whose rows never break across sheets.
        .rule(QStringLiteral(".page-rows"),
              {{"width", "100%"}, {"border-collapse", "collapse"}, {"border-spacing", "0"}})
        .rule(QStringLiteral(".page-rows td"), {{"padding", "0"}})
        .rule(QStringLiteral(".page-rows tr"), {{"break-inside", "avoid"}, {"page-break-inside", "avoid"}})
        .rule(QStringLiteral(".page-foot"), {{"height", html::px(kFootPx)}})
        .rule(QStringLiteral(".cover-page"),
              {{"background", html::url(html::pictureUrl(o.coverPicture)) + CssValue("no-repeat center / cover")},
               {"height", "297mm"},
               {"width", "100%"},
               {"padding", "100px"},
               {"box-sizing", "border-box"},
               {"display", "flex"},
               {"flex-direction", "column"},
               {"align-items", "center"},
               {"justify-content", "flex-end"},
               {"gap", "10px"}})
        // The cover picture is dark behind the texts: they stand on a light plate.
        .rule(QStringLiteral(".cover-text"), {{"display", "flex"},
                                              {"flex-direction", "column"},
                                              {"align-items", "center"},
                                              {"gap", "10px"},
                                              {"max-width", html::px(kCoverTextPx)},
                                              {"padding", "14px 16px"},
                                              {"border-radius", "10px"},
                                              {"background", "rgba(255, 255, 255, 0.9)"}})
        // The notes begin below the band across the top of the notes picture.
        .rule(QStringLiteral(".end-page"),
              {{"background", html::url(html::pictureUrl(o.notesPicture)) + CssValue("no-repeat center / cover")},
               {"min-height", "100vh"},
               {"box-sizing", "border-box"},
               {"padding-top", "40mm"},
               {"color", categoryColour},
               {"text-align", "left"},
               {"padding-left", "40px"},
               {"padding-right", "40px"},
               {"display", "flex"},
               {"flex-direction", "column"},
               {"justify-content", "flex-start"},
               {"page-break-after", "avoid"}});
    // The running pages' picture: a block that prints on each sheet from its top (a picture tiled
    // down the body strays from the sheets' tops when the viewport is not one sheet high).
    menu::writePageBackgroundRule(style, html::pictureUrl(o.middlePicture));
}

}  // namespace

bool hasPackage(const QJsonObject &answer) {
    const QJsonArray packages = answer.value(QStringLiteral("package")).toArray();
    return !packages.isEmpty() && packages.first().isObject();
}

QStringList notesLines(const QString &notes) {
    QStringList lines = notes.split(QLatin1Char('\n'));
    for (QString &line : lines)
        line.prepend(QStringLiteral("-> "));
    return lines;
}

QString compose(const QJsonObject &answer, const Options &o) {
    const QJsonObject package = answer.value(QStringLiteral("package")).toArray().first().toObject();
    const QString &lang = o.language;
    const CssValue nameColour = html::color(o.cusnamecolor, "black");
    const CssValue detailColour = html::color(o.cusdetailcolor, "black");
    const CssValue categoryColour = html::color(o.categorycolor, "black");
    const CssValue itemColour = html::color(o.catitemcolor, "black");

    html::Document doc;
    doc.setTitle(printedText(package, "name_eng"));
    writeStyle(doc.style(), o);

    Element &body = doc.body();
    menu::writePageBackground(body);

    // The cover page.
    Element &cover = body.add(QStringLiteral("div")).cls(QStringLiteral("cover-page"));
    if (o.showcover == 0)
        cover.lineBreaks(o.coverline);
    Element &plate = cover.add(QStringLiteral("div")).cls(QStringLiteral("cover-text"));
    const QString packageName = documentName(package, QStringLiteral("name"), languageIndex(lang));
    const textfit::Fit nameFit = textfit::fit(packageName, kCoverTextPx - 32, 30, textfit::Weight::bold);
    html::Declarations nameStyle{{"font-size", html::px(nameFit.sizePx)}, {"font-weight", "bold"}};
    if (o.nameInCategoryColour)
        nameStyle.append(html::Declaration{"color", categoryColour});
    plate.add(QStringLiteral("div")).cls(QStringLiteral("package-name")).style(nameStyle).text(packageName);
    coverLine(plate, label(lang, o.languageName, "name", "Name", "नाम"), o.customerName, nameColour, detailColour);
    coverLine(plate, label(lang, o.languageName, "date", "Date", "तारीख"), o.date, nameColour, detailColour);

    // The first running page starts on the page after the cover, whatever the paper's height,
    // with three blank lines (the last two those of its table's head).
    const QJsonArray rows = answer.value(QStringLiteral("subpackage")).toArray();
    blankLines(body, rows.isEmpty() ? 3 : 1);

    // The rows, page by page: a page ends before the row or dish that would reach the foot of
    // its picture (a heading stays with its first dish), and before every twelfth set-menu row
    // as well; a page after a break opens with two blank lines. A long heading or dish shrinks,
    // then wraps, and the plan counts its lines.
    //
    // Each page's rows are one table whose head (the two blank lines) and foot (the room of the
    // picture's foot ornaments) the browser repeats on every sheet the table takes: where the
    // stored typeface prints wider than the plan's estimate and a name wraps once more than
    // planned, the rows that no longer fit go on to a further sheet, under its blank lines,
    // instead of running over the foot ornaments and off the page.
    const QString any = Otherlanguage::getText(QStringLiteral("any"), o.languageName);
    const bool custom = o.variant == Variant::custom;
    Element *pageRows = nullptr;
    const auto openPage = [&body, &pageRows] {
        Element &table = body.add(QStringLiteral("table")).cls(QStringLiteral("page-rows"));
        blankLines(table.add(QStringLiteral("thead")).add(QStringLiteral("tr")).add(QStringLiteral("td")), 2);
        table.add(QStringLiteral("tfoot"))
            .add(QStringLiteral("tr"))
            .add(QStringLiteral("td"))
            .cls(QStringLiteral("page-foot"));
        pageRows = &table.add(QStringLiteral("tbody"));
    };
    double y = 3 * kLinePx;
    const auto newPage = [&body, &y, &openPage] {
        body.pageBreak();
        openPage();
        y = 2 * kLinePx;
    };
    const auto dishList = [&pageRows, &itemColour](Element *cell) -> Element & {
        if (!cell)
            cell = &pageRows->add(QStringLiteral("tr")).add(QStringLiteral("td"));
        return cell->add(QStringLiteral("ul")).style({{"color", itemColour}});
    };
    if (!rows.isEmpty())
        openPage();
    // The category headings print at one size: the largest at which each fits the line.
    QStringList headings;
    for (const QJsonValue &row : rows)
        headings << documentName(row.toObject(), QStringLiteral("cat"), languageIndex(lang), true);
    const double headingPx =
        textfit::commonSize(headings, kTextPx, 22, textfit::Weight::bold, textfit::kFitFloor, textfit::kWrapLargest);
    for (int i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows.at(i).toObject();
        const QString &heading = headings.at(i);
        const textfit::Fit headingFit = textfit::fitAt(heading, kTextPx, headingPx, 22, textfit::Weight::bold);
        QList<std::pair<QString, textfit::Fit>> dishes;
        for (const QJsonValue &d : row.value(QLatin1String(custom ? "items" : "submenu")).toArray()) {
            const QJsonObject dish = d.toObject();
            const QString text = custom ? printedText(dish, "menuqty")
                                        : documentName(dish, QStringLiteral("item"), languageIndex(lang), true);
            dishes.append({text, textfit::fit(text, kTextPx, 18, textfit::Weight::regular, textfit::kFitFloor,
                                              textfit::kWrapLargest)});
        }
        const double head = kGapPx + rowPx(headingFit) + (custom ? 0 : kChoicePx);
        const double first = dishes.isEmpty() ? 0 : rowPx(dishes.first().second);
        if ((!custom && i > 0 && i % 12 == 0) || y + head + first > kRoomPx)
            newPage();
        y += head;
        // The heading, its choice line and its first dish are one row of the table: they never
        // part at a sheet's end.
        Element &cell = pageRows->add(QStringLiteral("tr")).add(QStringLiteral("td"));
        cell.add(QStringLiteral("div")).cls(QStringLiteral("blank-line-category"));
        html::Declarations headingStyle = rowStyle(headingFit);
        headingStyle.append(html::Declaration{"color", categoryColour});
        cell.add(QStringLiteral("h2")).style(headingStyle).text(heading);
        if (!custom) {
            cell.add(QStringLiteral("p"))
                .style({{"margin", "0"}, {"padding", "0"}, {"color", itemColour}})
                .text(QStringLiteral("( ") + any + QStringLiteral(" ") + printedText(row, "menuqty") +
                      QStringLiteral(" )"));
        }
        Element *list = &dishList(&cell);
        bool firstDish = true;
        for (const auto &[text, fit] : dishes) {
            if (!firstDish) {
                if (y + rowPx(fit) > kRoomPx)
                    newPage();
                list = &dishList(nullptr);
            }
            firstDish = false;
            y += rowPx(fit);
            list->add(QStringLiteral("li")).style(rowStyle(fit)).text(text);
        }
    }

    // The notes page.
    body.pageBreak();
    Element &end = body.add(QStringLiteral("div")).cls(QStringLiteral("end-page"));
    if (o.shownotes == 1)
        end.lineBreaks(o.notesline);
    Element &notes = end.add(QStringLiteral("div")).cls(QStringLiteral("notes"));
    const QStringList lines = notesLines(o.shownotes == 1 ? printedText(package, "notes") : QString());
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            notes.raw(html::Markup("<br>"));
        notes.text(lines.at(i));
    }
    body.add(QStringLiteral("div")).style({{"page-break-after", "always"}});
    return doc.toHtml();
}

}  // namespace zestiva::packagemenu
