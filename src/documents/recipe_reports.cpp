// The recipe reports: the items with their recipe lines two to a line on portrait pages, and the
// items that have no recipe yet, a row each.

#include "documents/report_frame.h"

#include "base/json_reader.h"

namespace zestiva::reports {

namespace {

// The recipe report's table cells: two to a line, less each cell's border.
constexpr double kRecipeCellPx = kPortraitContentPx / 2 - 1;

// Fits an item's texts before anything is written, since the page plan needs the lines they take.
// pick reads the field of the report's language, such as name_eng for index 0, while qty is read
// without a language suffix.
PortraitItem recipeItem(const QJsonObject &item, const ReportOptions &o) {
    const int lang = o.languageIndex;
    PortraitItem out;
    // Both head rows are fitted to the same cell width, half of the 718 px content less 1 px, or
    // about 358 px, and share one line limit.
    out.header = fitHeaderCells({label("item", o), label("category", o)}, kRecipeCellPx, kMostHeadRowLines);
    out.row = fitCells({pick(item, QStringLiteral("name"), lang), pick(item, QStringLiteral("cat"), lang)},
                       kRecipeCellPx, textfit::Weight::regular, kMostHeadRowLines);
    const QList<QJsonObject> lines = json::objects(item, QStringLiteral("recipes"));
    QStringList texts;
    texts.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QJsonObject &line = lines.at(i);
        texts.append(QString::number(i + 1) + QStringLiteral(" -  ") + pick(line, QStringLiteral("gitem_name"), lang) +
                     QStringLiteral(" (") + cellText(line.value(QLatin1String("qty"))) + QLatin1Char(' ') +
                     pick(line, QStringLiteral("unit"), lang) + QLatin1Char(')'));
    }
    // Two entries share a grid row, each with 48 percent of the line: about 345 px, less the 8 px
    // gap. The 48 must match the menu item width in itemsWithRecipeHtml, or texts are fitted to a
    // box they are not printed in.
    fitEntries(out, std::move(texts), 2, 48);
    return out;
}

// Writes one block of an item: its head and the entries from first up to, but not including, first
// + count. An item split over pages has a block on each, so its head is repeated there, and
// gridPages charges the head's lines to every block.
void writeRecipeItem(html::Stream &out, const PortraitItem &item, int first, int count) {
    static constexpr TallStyle kTall{"height: ", "px; vertical-align: middle;"};
    out.tag("<div class=\"event-container\"><div class=\"menu-item-blank\"></div><table><thead><tr>");
    for (qsizetype c = 0; c < item.header.texts.size(); ++c)
        fittedTag(out, "<th", kTall, item.header.lines, "</th>", item.header.texts.at(c), item.header.fits.at(c));
    out.tag("</tr></thead><tbody><tr>");
    for (qsizetype c = 0; c < item.row.texts.size(); ++c)
        fittedTag(out, "<td", kTall, item.row.lines, "</td>", item.row.texts.at(c), item.row.fits.at(c));
    out.tag("</tr></tbody></table>");
    // The 2 must equal the column count given to fitEntries, because an entry looks up its row's
    // height at its index / 2: entry 5 uses row 2.
    writeEntries(out, item, 2, first, count);
    out.tag("</div>");
}

}  // namespace

// An odd last entry still takes a whole row: 5 entries give 3 rows plus 3 head lines, 6 in all. No
// entries leave just the 3.
int recipeBlockLines(int entries) { return (entries + 1) / 2 + 3; }

// Plans pages from the counts alone, taking each head as 3 lines and each grid row as 1. The
// report itself plans with fitted heights, so wrapped texts can make its pages differ from these.
QList<QList<RecipeBlock>> recipePages(const QList<int> &recipeCounts) {
    QList<int> heads;
    QList<QList<int>> rows;
    for (int count : recipeCounts) {
        heads.append(3);
        rows.append(QList<int>((count + 1) / 2, 1));
    }
    // The counts go along with the rows because they trim the last block: 5 entries fill 3 rows of
    // 2, yet the block must end at 5, not 6.
    return gridPages(heads, recipeCounts, rows, 2);
}

QString itemsWithRecipeHtml(const QList<QJsonObject> &items, const ReportOptions &o) {
    html::Document doc;
    html::StyleSheet &css = doc.style();
    css.importSheet(html::stylesheetUrl(o.fontUrl)).raw(html::Markup("@page { width: 210mm; height: 297mm; }\n"));
    // Two items of 48 percent and the small gap between them fit on a line and a third wraps,
    // which gives the two columns.
    portraitFrameRules(css, o, "48%");
    // The two columns keep their halves whatever the length of a name.
    css.rule("table", {{"width", "100%"},
                       {"table-layout", "fixed"},
                       {"border-collapse", "collapse"},
                       {"background-color", "rgba(255, 255, 255, 0.01)"}})
        .rule("th, td", {{"border", "1px solid #333"},
                         {"padding", "0"},
                         {"font-size", "12px !important"},
                         {"text-align", "center"},
                         {"white-space", "nowrap"},
                         {"overflow", "hidden"},
                         {"text-overflow", "ellipsis"},
                         {"line-height", "22px"},
                         {"height", "22px"},
                         {"width", "50%"}})
        .rule("th", {{"background-color", "rgba(128, 128, 128, 1)"}, {"color", "white"}})
        .rule("tr", {{"page-break-inside", "avoid"}})
        .rule("thead", {{"display", "table-header-group"}});
    html::Element &cover = doc.body().add(QStringLiteral("div")).cls(QStringLiteral("cover-page"));
    // The page is 210 mm wide; 20 mm kept free on each side leave 170 mm, about 643 px, for the
    // title before it has to shrink from 60 px.
    coverTitle(cover, label("recipeList", o), 210, 60, textfit::Weight::bold);
    // All items are fitted first, as a page break depends on the heights of the items before it.
    QList<PortraitItem> fitted;
    fitted.reserve(items.size());
    for (const QJsonObject &item : items)
        fitted.append(recipeItem(item, o));
    portraitPages(doc.body(), std::move(fitted), 2, writeRecipeItem);
    return doc.toHtml();
}

// Fits every row, cuts the rows into pages by height, then writes each page with its own column
// header. With no items, budgetPages gives no pages and only the cover is left.
QString itemsWithoutRecipeHtml(const QList<QJsonObject> &items, const ReportOptions &o) {
    html::Document doc;
    doc.style()
        .importSheet(html::stylesheetUrl(o.fontUrl))
        // The pages fill the paper, so that each page's picture stands at its top.
        .raw(html::Markup("@page { size: A4; margin: 0; }\n"))
        .rule("html, body", {{"margin", "0"},
                             {"padding", "0"},
                             {"font-family", font(o)},
                             {"width", "210mm"},
                             {"box-sizing", "border-box"}})
        .rule(".page-container", {{"position", "relative"},
                                  {"width", "210mm"},
                                  {"height", "297mm"},
                                  {"page-break-after", "always"},
                                  {"box-sizing", "border-box"},
                                  {"overflow", "hidden"}})
        .rule(".background-image", pictureElementRule("210mm", "297mm", true))
        .rule(".footer", footBandRule(false, true))
        // The rows keep inside the picture's frame: 10 mm from the sides, and 35 rows of 24 px
        // end above its corner ornaments; their cells' padding inside their shares.
        .rule(".content", {{"padding", "30mm 10mm 35mm 10mm"},
                           {"max-height", "330mm"},
                           {"box-sizing", "border-box"},
                           {"overflow", "hidden"}})
        .rule(".content div", {{"box-sizing", "border-box"}})
        .rule(".header-row", {{"display", "flex"},
                              {"min-height", "28px"},
                              {"font-weight", "bold"},
                              {"font-size", "13px"},
                              {"background-color", "rgba(128, 128, 128, 0.3)"},
                              {"align-items", "center"}})
        .rule(".header-row div",
              {{"padding", "0 4px"}, {"overflow", "hidden"}, {"white-space", "nowrap"}, {"text-overflow", "ellipsis"}})
        .rule(".cover-page", coverPageRule(o) << html::Declaration{"font-size", "50px"});
    html::Element &cover = doc.body().add(QStringLiteral("div")).cls(QStringLiteral("cover-page"));
    coverTitle(cover, label("recipeNotAddedReport", o), 210, 50, textfit::Weight::regular);

    // Each number repeats the share in its style and must change with it, since texts are fitted
    // by the number but printed by the style. The first column gets 6 percent of 718 px, about 43
    // px, of which the padding leaves 35.
    static const RowColumn kColumns[] = {
        {"flex: 0 0 6%; padding: 0 4px; overflow: hidden; text-align: center;", 6},
        {"flex: 0 0 47%; padding: 0 4px; overflow: hidden; white-space: nowrap; text-overflow: ellipsis;", 47},
        {"flex: 0 0 47%; padding: 0 4px; overflow: hidden; white-space: nowrap; text-overflow: ellipsis;", 47},
    };
    // The same shares as the rows, so that the labels stand over their columns. Padding and
    // clipping come from the ".header-row div" rule.
    static const RowColumn kHeaderColumns[] = {
        {"flex: 0 0 6%; text-align: center;", 6},
        {"flex: 0 0 47%;", 47},
        {"flex: 0 0 47%;", 47},
    };
    // The 13 and 28 repeat the font size and least height of the ".header-row" rule.
    FittedRow header = fitRow({label("sr", o), label("category", o), label("itemname", o)}, kHeaderColumns, 13, 28,
                              kPortraitContentPx, textfit::Weight::bold);
    oneSizeInRow(header);
    const int lang = o.languageIndex;
    QList<FittedRow> rows;
    QList<int> heights;
    rows.reserve(items.size());
    // The serial number runs through the whole report and does not restart on a page. The last
    // argument limits a row's height to two rows less than a page: with 35 rows of 24 px, 33 x 24
    // = 792 px.
    for (qsizetype i = 0; i < items.size(); ++i) {
        // A name that wraps anyway may fill the rows of a page (under the column header).
        rows.append(fitRow({QString::number(i + 1), pick(items.at(i), QStringLiteral("cat"), lang),
                            pick(items.at(i), QStringLiteral("name"), lang)},
                           kColumns, 12, kWithoutRecipeRowPx, kPortraitContentPx, textfit::Weight::regular,
                           (kRowsPerWithoutRecipePage - 2) * kWithoutRecipeRowPx));
    }
    // Heights are collected only after this pass, so the page plan uses the rows as they will be
    // written.
    oneSizePerColumn(rows);
    for (const FittedRow &row : std::as_const(rows))
        heights.append(row.height);
    // The budget covers the rows alone; the column header comes on top of it. A page takes rows
    // until the next would pass the budget, and a page in the plan has at least one row, which
    // first() below relies on.
    for (const QList<int> &pageRows : budgetPages(heights, kRowsPerWithoutRecipePage * kWithoutRecipeRowPx)) {
        html::Stream content;
        // The tag is written in two parts: openRow stops after a number, whose unit and the end of
        // the tag follow. writeCells then adds the cells and closes the row.
        openRow(content, "<div class=\"header-row\" style=\"min-height: ", header.height);
        content.tag("px;\">");
        writeCells(content, header, kHeaderColumns);
        bool grey = false;
        QString previous;
        // i is the item's place in the whole list, so it serves both items and rows, which must
        // keep the same order.
        for (int i : pageRows) {
            const QString date = rowDay(items.at(i), QLatin1StringView("event_date"));
            // The colour changes when the day does, so days A, A, B give grey, grey, white. The
            // test for the first row makes each page start grey, even when that row's day is empty
            // and equals the fresh previous.
            if (i == pageRows.first() || date != previous) {
                grey = !grey;
                previous = date;
            }
            writeStripedRow(
                content,
                {"<div style=\"display: flex; min-height: ", "px; background-color: ",
                 "; font-size: 12px; font-family: 'Arial', 'Noto Sans', 'Noto Sans Gujarati', 'Noto Sans Devanagari', sans-serif; align-items: center; "
                 "page-break-after: avoid; page-break-before: avoid;\">"},
                rows.at(i), stripeColour(grey), kColumns);
        }
        // The stream is moved into the page only after its last row; the next page starts with a
        // new one.
        html::Element &page = doc.body().add(QStringLiteral("div")).cls(QStringLiteral("page-container"));
        page.add(QStringLiteral("img")).cls(QStringLiteral("background-image")).src(html::pictureUrl(o.pagePicture));
        page.add(QStringLiteral("div")).cls(QStringLiteral("footer"));
        page.add(QStringLiteral("div")).cls(QStringLiteral("content")).raw(std::move(content).markup());
    }
    return doc.toHtml();
}

}  // namespace zestiva::reports
