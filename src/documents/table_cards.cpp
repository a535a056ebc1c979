#include "documents/table_cards.h"

#include "documents/text_fit.h"

namespace zestiva::menu {

QList<CardRow> cardRows(const QList<MenuRow> &rows, const MenuLanguage &language, const QString &categoryPlaceholder,
                        const QString &itemPlaceholder) {
    QList<CardRow> out;
    out.reserve(rows.size());
    for (const MenuRow &row : rows) {
        if (row.type != MenuRow::Type::category && row.type != MenuRow::Type::item)
            continue;
        const bool category = row.type == MenuRow::Type::category;
        const std::optional<QString> name = row.name(language);
        out.append({category, name.value_or(category ? categoryPlaceholder : itemPlaceholder)});
    }
    return out;
}

std::pair<QString, QString> tableCardPlaceholders(TableFold fold) {
    switch (fold) {
    case TableFold::one:
        return {QString(), QString()};
    case TableFold::two:
        return {QStringLiteral("Default Category"), QStringLiteral("Item")};
    case TableFold::three:
        break;
    }
    return {QStringLiteral("Default Category Name"), QStringLiteral("Default Item Name")};
}

PageSetup tableCardPage(TableFold fold) {
    return fold == TableFold::three ? PageSetup::a4Landscape() : PageSetup::a4();
}

namespace {

void writeRow(html::Element &parent, const CardRow &row) {
    parent.add(QStringLiteral("div"))
        .cls(row.category ? QStringLiteral("category-name") : QStringLiteral("item-name"))
        .text(row.name);
}

QStringList namesFrom(const QList<CardRow> &rows, qsizetype from) {
    QStringList out;
    for (qsizetype i = from; i < rows.size(); ++i)
        out.append(rows.at(i).name);
    return out;
}

html::Declarations pictureCover(const html::Url &picture) {
    return {{"background-image", html::url(picture)},
            {"background-size", "cover"},
            {"background-position", "center"},
            {"background-repeat", "no-repeat"}};
}

void writeSheetStyle(html::StyleSheet &style, const CardOptions &o, const PageSetup &page) {
    style.importSheet(o.fontSheet).page(page);
}

// The card's family, then the faces its rows are measured on: the letters the family lacks
// (Gujarati, Devanagari) print in those faces, the bold ones in their bold faces, rather than in
// whatever face the system falls back on.
html::CssValue cardFontFamily(const CardOptions &o) { return html::documentFontFamily(o.fontFamily.text()); }

// The page plan of the cards. A card's rows take the card's sizes (an item 14px type with 3px
// margins, a category 16px type below its own top margin) on lines 1.4 times their type, and all
// of them shrink alike, down to a floor, until the rows fit their room; a name longer than its
// line wraps, and its lines count. The rooms keep the names inside the card pictures' frames and
// off their emblems (the stand-in's pictures: a double rule 30 and 40 dots in from a 900 x 600
// picture's edges, a flower emblem at the middle of its top edge on the folded halves, at the
// middle of either end on the three-fold panels). Rows past the card's row limit are left out.
constexpr double kTableCardLineHeight = 1.4;
constexpr double kPxPerMm = 96 / 25.4;
// The one- and two-fold cards hold their rows on one sheet: their names shrink further than the
// documents' usual floor, to 9px items (6.75pt, fine print still read at the table) and 10.3px
// categories, before any row goes on over a further sheet (rows that need one anyway print at the
// usual floor). The three-fold card, which takes as many sheets as its menu needs, keeps the usual
// floor and adds sheets instead.
constexpr double kFoldedCardFloor = 9.0 / 14;

// Where rows go: each name wraps at `length` px; the rows fill the blocks in order, each block
// `room` px along the list.
struct ListRoom {
    double length;
    QList<double> blocks;
    double categoryTop;  // px above a category name
    double categoryGap = 0;  // a fixed gap before a category (the three-fold card's blank line)
};

double rowHeight(const CardRow &row, const ListRoom &room, double scale) {
    const double type = (row.category ? 16 : 14) * scale;
    const int lines =
        textfit::lines(row.name, room.length, type, row.category ? textfit::Weight::bold : textfit::Weight::regular);
    return (row.category ? room.categoryTop + room.categoryGap / scale : 6) * scale +
           lines * type * kTableCardLineHeight;
}

// How many of `rows` (from `from`, at most `limit`) fit the room at `scale`, and how many of them
// each block takes.
qsizetype placeRows(const QList<CardRow> &rows, qsizetype from, qsizetype limit, const ListRoom &room, double scale,
                    QList<qsizetype> *perBlock = nullptr) {
    qsizetype next = from;
    const qsizetype end = qMin(rows.size(), from + limit);
    if (perBlock)
        perBlock->clear();
    for (const double block : room.blocks) {
        double used = 0;
        const qsizetype first = next;
        while (next < end) {
            const double h = rowHeight(rows.at(next), room, scale);
            if (used + h > block)
                break;
            used += h;
            ++next;
        }
        // A heading goes on with its first dish to the next block (or panel, or sheet) rather than
        // end this one, unless it is all the block holds.
        if (next < end && next - first > 1 && rows.at(next - 1).category)
            --next;
        if (perBlock)
            perBlock->append(next - first);
    }
    return next - from;
}

// The plan of a folded card: the rows of each list (`counts`, list by list) on each of its
// sheets, and the scale they print at.
struct FoldPlan {
    double scale = 1;
    QList<QList<qsizetype>> sheets;
};

// `count` rows from `from` less a heading at their end that has rows of its own after it (up to
// `shown`): it goes on with its first dish in the next list, unless it is the list's only row.
qsizetype withoutLastHeading(const QList<CardRow> &rows, qsizetype from, qsizetype count, qsizetype shown) {
    return count > 1 && from + count < shown && rows.at(from + count - 1).category ? count - 1 : count;
}

// Places rows[from, end) into the lists of one sheet at `scale`, each list taking at most its
// `caps` entry; gives the count of each list.
QList<qsizetype> placeSheet(const QList<CardRow> &rows, qsizetype from, qsizetype end, const QList<ListRoom> &lists,
                            const QList<qsizetype> &caps, double scale) {
    QList<qsizetype> counts;
    qsizetype next = from;
    for (qsizetype l = 0; l < lists.size(); ++l) {
        const qsizetype count = withoutLastHeading(
            rows, next, placeRows(rows, next, qMin(caps.at(l), end - next), lists.at(l), scale), end);
        counts.append(count);
        next += count;
    }
    return counts;
}

qsizetype total(const QList<qsizetype> &counts) {
    qsizetype sum = 0;
    for (const qsizetype c : counts)
        sum += c;
    return sum;
}

// Every one of the first `limit` rows is printed. They go on one sheet, each list taking its
// share (`caps`), at the largest scale down to the documents' usual floor at which they fit; else
// on one sheet with the lists filled in turn (a list may take more than its share where the next
// one has not the room for it); else the same two down to the card's own floor; else, as they do
// not fit one sheet at all, at the usual floor on as many sheets as they need. A row longer than a
// whole list still prints on a sheet of its own.
FoldPlan planFold(const QList<CardRow> &rows, qsizetype limit, const QList<ListRoom> &lists,
                  const QList<qsizetype> &caps) {
    const qsizetype n = qMin(rows.size(), limit);
    const QList<qsizetype> uncapped(lists.size(), n);
    for (const double floor : {textfit::kFitFloor, kFoldedCardFloor}) {
        for (const QList<qsizetype> *share : {&caps, &uncapped}) {
            for (double scale = 1;; scale = qMax(floor, scale - 0.02)) {
                const QList<qsizetype> counts = placeSheet(rows, 0, n, lists, *share, scale);
                if (total(counts) == n)
                    return {scale, {counts}};
                if (scale <= floor)
                    break;
            }
        }
    }
    FoldPlan plan{textfit::kFitFloor, {}};
    for (qsizetype next = 0; next < n;) {
        QList<qsizetype> counts = placeSheet(rows, next, n, lists, uncapped, plan.scale);
        if (total(counts) == 0)
            counts.first() = 1;
        next += total(counts);
        plan.sheets.append(counts);
    }
    return plan;
}

// The largest scale (at least the floor) at which all of rows[from, from + count) fit the room.
double fittingScale(const QList<CardRow> &rows, qsizetype from, qsizetype count, const ListRoom &room) {
    double scale = 1;
    while (scale > textfit::kFitFloor && placeRows(rows, from, count, room, scale) < count)
        scale = qMax(textfit::kFitFloor, scale - 0.02);
    return scale;
}

// One fold: the 210mm box lies across a half of the same width, turned, so its list stacks
// across the half's 210mm (196mm of it, clear of the frame at the sheet's sides, less the box's
// 2px padding) and each name runs along the half's height: from below the emblem at the top of
// the half (it reaches 44.6mm down) to 13mm above the half's lower edge, inside the frame. In
// the box that is 43.75mm to 131.25mm from its start (the box's first 30.75mm lie beyond the
// half's edge, and its content takes 140mm beside `empty`).
constexpr double kOneFoldStartMm = 43.75;
constexpr double kOneFoldEndMm = 8.75;  // the content's 140mm less 131.25mm
constexpr double kOneFoldStackMm = 196;
const ListRoom kOneFoldRoom{
    (140 - kOneFoldStartMm - kOneFoldEndMm) * kPxPerMm - 4, {kOneFoldStackMm * kPxPerMm - 4}, 8};
// Two fold: the list half carries its emblem at the middle of its top edge (by the fold). Each
// column runs 55mm along the half's height: the left one from 13mm above the half's lower edge,
// the right one up to 13mm below the fold. The left column stacks over 190mm of the half's width;
// the right one leaves the emblem's 34mm at the middle free, with 76mm either side of it.
constexpr double kTwoFoldEdgeMm = 13;
constexpr double kTwoFoldInnerMm = 3;
constexpr double kTwoFoldColumnMm = 148.5 * 0.48;
constexpr double kTwoFoldLengthMm = kTwoFoldColumnMm - kTwoFoldEdgeMm - kTwoFoldInnerMm;
constexpr double kTwoFoldEmblemMm = 34;
constexpr double kTwoFoldSideMm = 76;
const ListRoom kTwoFoldLeftRoom{kTwoFoldLengthMm * kPxPerMm, {190 * kPxPerMm}, 10};
const ListRoom kTwoFoldRightRoom{
    kTwoFoldLengthMm * kPxPerMm, {kTwoFoldSideMm * kPxPerMm, kTwoFoldSideMm *kPxPerMm}, 10};
// Three fold: columns of 32% of the 297mm sheet; the outer ones keep 16mm from the sheet's sides
// (the frame) and 3mm from the inner edge; the middle one 3mm from either edge. Rows begin under
// the three 20px blank lines and end 16mm above the sheet's foot; in the outer columns the
// panel's emblem (85mm to 125mm down) is left free.
constexpr double kThreeFoldColumnMm = 297 * 0.32;
constexpr double kThreeFoldOuterMm = 16;
constexpr double kThreeFoldInnerMm = 3;
constexpr double kThreeFoldTopPx = 60;
constexpr double kThreeFoldBottomMm = 210 - 16;
constexpr double kThreeFoldEmblemTopMm = 84;
constexpr double kThreeFoldEmblemBottomMm = 127;
const ListRoom kThreeFoldOuterRoom{
    (kThreeFoldColumnMm - kThreeFoldOuterMm - kThreeFoldInnerMm) * kPxPerMm,
    {kThreeFoldEmblemTopMm * kPxPerMm - kThreeFoldTopPx, (kThreeFoldBottomMm - kThreeFoldEmblemBottomMm) * kPxPerMm},
    8,
    10};
const ListRoom kThreeFoldMiddleRoom{
    (kThreeFoldColumnMm - 2 * kThreeFoldInnerMm) * kPxPerMm, {kThreeFoldBottomMm * kPxPerMm - kThreeFoldTopPx}, 8, 10};

void writeRowStyles(html::StyleSheet &s, const CardOptions &o, double scale, double categoryTop) {
    s.rule(".item-name", {{"margin", html::px(3 * scale) + "0"},
                          {"font-size", html::px(14 * scale)},
                          {"line-height", html::number(kTableCardLineHeight)},
                          {"overflow-wrap", "anywhere"},
                          {"color", o.itemColour}})
        .rule(".category-name", {{"margin-top", html::px(categoryTop * scale)},
                                 {"font-weight", "bold"},
                                 {"font-size", html::px(16 * scale)},
                                 {"line-height", html::number(kTableCardLineHeight)},
                                 {"overflow-wrap", "anywhere"},
                                 {"color", o.categoryColour}});
}

CardDocument oneFold(const QList<CardRow> &rows, const CardOptions &o) {
    const FoldPlan plan = planFold(rows, kOneFoldRows, {kOneFoldRoom}, {kOneFoldRows});
    const double scale = plan.scale;
    html::Document doc;
    html::StyleSheet &s = doc.style();
    writeSheetStyle(s, o, PageSetup::a4());
    s.rule("html, body", {{"width", "210mm"}, {"height", "297mm"}, {"margin", "0"}, {"padding", "0"}})
        .rule("body", {{"font-family", cardFontFamily(o)}})
        // The turned boxes reach past the halves' ends (only their padding lies there): the
        // sheet ends at its edge.
        .rule(".container", {{"width", "210mm"},
                             {"height", "297mm"},
                             {"display", "flex"},
                             {"flex-direction", "column"},
                             {"overflow", "hidden"}})
        // Rows that need more than one sheet go on over further sheets of the same card.
        .rule(".container + .container", {{"break-before", "page"}})
        .rule(".part", html::Declarations{{"width", "210mm"},
                                          {"height", "148.5mm"},
                                          {"flex", "1"},
                                          {"position", "relative"},
                                          {"background-color", "red"}} +
                           pictureCover(o.first))
        // Turned about its centre and moved so that the centre lies at the half's: the box
        // stacks its list across the half's width. Unturned, it ends at the half's foot, so the
        // browser lays it out on the sheet (what it lays past the sheet's end it moves onto the
        // next sheet, turned or not).
        .rule(".content1, .content2",
              {{"position", "absolute"},
               {"top", html::number(148.5 - kOneFoldStackMm, "mm")},
               {"width", "210mm"},
               {"height", html::number(kOneFoldStackMm, "mm")},
               {"transform",
                html::CssValue("translateY(") + html::number((kOneFoldStackMm - 148.5) / 2, "mm") + ") rotate(270deg)"},
               {"transform-origin", "center"},
               {"display", "flex"},
               {"flex-direction", "row"},
               {"box-sizing", "border-box"}})
        .rule(".content", {{"width", "210mm"},
                           {"height", html::number(kOneFoldStackMm, "mm")},
                           {"box-sizing", "border-box"},
                           {"display", "flex"},
                           {"flex-direction", "column"},
                           {"align-items", "center"},
                           {"justify-content", "center"},
                           {"text-align", "center"},
                           {"padding", html::CssValue("2px ") + html::number(kOneFoldEndMm, "mm") + " 2px " +
                                           html::number(kOneFoldStartMm, "mm")},
                           {"line-height", html::number(kTableCardLineHeight)},
                           {"overflow", "hidden"}})
        // The list takes 140mm of the box and `empty` the rest, as they share it when they
        // shrink without padding; fixed, so that the padding keeps the names where they belong.
        .rule(".content1 .content, .content2 .content", {{"flex", "0 0 140mm"}})
        .rule(".empty", {{"width", "50%"}, {"height", "100%"}, {"flex", "0 0 70mm"}});
    writeRowStyles(s, o, scale, 8);
    qsizetype next = 0;
    for (const QList<qsizetype> &sheet : plan.sheets) {
        html::Element &container = doc.body().add(QStringLiteral("div")).cls(QStringLiteral("container"));
        for (int half = 0; half < 2; ++half) {
            html::Element &part =
                container.add(QStringLiteral("div"))
                    .cls(half == 0 ? QStringLiteral("part part-first") : QStringLiteral("part part-second"));
            html::Element &box = part.add(QStringLiteral("div"))
                                     .cls(half == 0 ? QStringLiteral("content1") : QStringLiteral("content2"));
            html::Element &content = box.add(QStringLiteral("div")).cls(QStringLiteral("content"));
            for (qsizetype i = next; i < next + sheet.first(); ++i)
                writeRow(content, rows.at(i));
            box.add(QStringLiteral("div")).cls(QStringLiteral("empty"));
        }
        next += sheet.first();
    }
    return {doc.toHtml(), namesFrom(rows, next), int(plan.sheets.size())};
}

CardDocument twoFold(const QList<CardRow> &rows, const CardOptions &o) {
    // The left column takes its 20 rows and the right one the next 20, as far as they fit.
    const FoldPlan plan = planFold(rows, kTwoFoldRows, {kTwoFoldLeftRoom, kTwoFoldRightRoom},
                                   {kTwoFoldColumnRows, kTwoFoldRows - kTwoFoldColumnRows});
    const double scale = plan.scale;
    html::Document doc;
    html::StyleSheet &s = doc.style();
    writeSheetStyle(s, o, PageSetup::a4());
    const html::CssValue edge = html::number(kTwoFoldEdgeMm, "mm");
    const html::CssValue inner = html::number(kTwoFoldInnerMm, "mm");
    const html::CssValue sideMargin = html::number((210 - 2 * kTwoFoldSideMm - kTwoFoldEmblemMm) / 2, "mm");
    s.rule("html, body", {{"width", "210mm"}, {"height", "297mm"}, {"margin", "0"}, {"padding", "0"}})
        .rule("body", {{"font-family", cardFontFamily(o)}})
        .rule(".container",
              {{"width", "210mm"}, {"height", "297mm"}, {"display", "flex"}, {"flex-direction", "column"}})
        // Rows that need more than one sheet go on over further sheets of the same card.
        .rule(".container + .container", {{"break-before", "page"}})
        .rule(".part", {{"flex", "1"},
                        {"width", "100%"},
                        {"height", "148.5mm"},
                        {"position", "relative"},
                        {"overflow", "hidden"},
                        {"color", "black"},
                        {"display", "flex"},
                        {"justify-content", "center"},
                        {"font-size", "24px"},
                        {"background-size", "cover"},
                        {"background-position", "center"},
                        {"background-repeat", "no-repeat"}})
        .rule(".part-first", {{"background-image", html::url(o.first)}})
        .rule(".part-second", {{"background-image", html::url(o.second)}})
        .rule(".content2", {{"position", "absolute"},
                            {"width", "148.5mm"},
                            {"height", "210mm"},
                            // Unturned, it ends at the sheet's foot (see the one-fold card),
                            // then turned about its centre and moved down to the half's.
                            {"top", "-61.5mm"},
                            {"left", "30.75mm"},
                            {"transform", "translateY(30.75mm) rotate(270deg)"},
                            {"transform-origin", "center"},
                            {"display", "flex"},
                            {"flex-direction", "row"},
                            {"justify-content", "space-between"},
                            {"align-items", "flex-start"}})
        // Each list takes 48% of the turned box, its names clear of the half's edge, of the fold
        // and of the middle of the half, and is centred along the half's width.
        .rule(".content", {{"width", "48%"},
                           {"height", "100%"},
                           {"box-sizing", "border-box"},
                           {"display", "flex"},
                           {"flex-direction", "column"},
                           {"align-items", "center"},
                           {"justify-content", "center"},
                           {"text-align", "center"},
                           {"line-height", html::number(kTableCardLineHeight)},
                           {"padding", html::CssValue("10mm ") + inner + " 10mm " + edge}})
        .rule(".content + .content",
              {{"padding", html::CssValue("0 ") + edge + " 0 " + inner}, {"justify-content", "flex-start"}})
        // The right list's two blocks, either side of the emblem by the fold.
        .rule(".side", {{"width", "100%"},
                        {"height", html::number(kTwoFoldSideMm, "mm")},
                        {"display", "flex"},
                        {"flex-direction", "column"},
                        {"align-items", "center"},
                        {"justify-content", "center"},
                        {"flex", "none"}})
        .rule(".side:first-child", {{"margin-top", sideMargin}})
        .rule(".emblem-gap", {{"height", html::number(kTwoFoldEmblemMm, "mm")}, {"flex", "none"}});
    writeRowStyles(s, o, scale, 10);
    qsizetype next = 0;
    for (const QList<qsizetype> &sheet : plan.sheets) {
        html::Element &container = doc.body().add(QStringLiteral("div")).cls(QStringLiteral("container"));
        container.add(QStringLiteral("div")).cls(QStringLiteral("part part-first"));
        html::Element &box = container.add(QStringLiteral("div"))
                                 .cls(QStringLiteral("part part-second"))
                                 .add(QStringLiteral("div"))
                                 .cls(QStringLiteral("content2"));
        html::Element &leftList = box.add(QStringLiteral("div")).cls(QStringLiteral("content"));
        html::Element &rightList = box.add(QStringLiteral("div")).cls(QStringLiteral("content"));
        for (qsizetype i = 0; i < sheet.at(0); ++i)
            writeRow(leftList, rows.at(next++));
        QList<qsizetype> rightBlocks;
        placeRows(rows, next, sheet.at(1), kTwoFoldRightRoom, scale, &rightBlocks);
        const qsizetype rightEnd = next + sheet.at(1);
        for (qsizetype b = 0; b < rightBlocks.size(); ++b) {
            if (b > 0)
                rightList.add(QStringLiteral("div")).cls(QStringLiteral("emblem-gap"));
            html::Element &side = rightList.add(QStringLiteral("div")).cls(QStringLiteral("side"));
            for (qsizetype i = 0; i < rightBlocks.at(b); ++i)
                writeRow(side, rows.at(next++));
        }
        next = rightEnd;
    }
    return {doc.toHtml(), namesFrom(rows, next), int(plan.sheets.size())};
}

// The three-fold sheets: each column's rows, and the sheet's scale.
struct ThreeFoldSheet {
    qsizetype columns[3][2] = {};  // first row, count
    double scale = 1;
};

const ListRoom &threeFoldRoom(int column) { return column == 1 ? kThreeFoldMiddleRoom : kThreeFoldOuterRoom; }

QList<ThreeFoldSheet> threeFoldPlan(const QList<CardRow> &rows) {
    QList<ThreeFoldSheet> sheets;
    qsizetype next = 0;
    while (next < rows.size()) {
        ThreeFoldSheet sheet;
        for (int c = 0; c < 3; ++c) {
            qsizetype count = withoutLastHeading(
                rows, next, placeRows(rows, next, kThreeFoldColumnRows, threeFoldRoom(c), textfit::kFitFloor),
                rows.size());
            if (count == 0 && next < rows.size())
                count = 1;  // a row longer than a whole column still prints (shrunk as far as it goes)
            sheet.columns[c][0] = next;
            sheet.columns[c][1] = count;
            next += count;
        }
        for (int c = 0; c < 3; ++c)
            sheet.scale =
                qMin(sheet.scale, fittingScale(rows, sheet.columns[c][0], sheet.columns[c][1], threeFoldRoom(c)));
        sheets.append(sheet);
    }
    return sheets;
}

CardDocument threeFold(const QList<CardRow> &rows, const CardOptions &o) {
    const QList<ThreeFoldSheet> plan = threeFoldPlan(rows);
    html::Document doc;
    doc.setDoctype(false);
    html::StyleSheet &s = doc.style();
    writeSheetStyle(s, o, PageSetup::a4Landscape());
    const html::Declarations stretched{{"background-size", "100% 100%"},
                                       {"background-position", "top left"},
                                       {"background-repeat", "no-repeat"},
                                       {"page-break-before", "always"}};
    const html::CssValue outer = html::number(kThreeFoldOuterMm, "mm");
    const html::CssValue inner = html::number(kThreeFoldInnerMm, "mm");
    s.rule("body", {{"font-family", cardFontFamily(o)}, {"margin", "0"}, {"padding", "0"}, {"text-align", "center"}})
        .rule(".blank-page",
              html::Declarations{{"width", "297mm"}, {"height", "210mm"}, {"background-image", html::url(o.second)}} +
                  stretched)
        .rule(".page", html::Declarations{{"width", "297mm"},
                                          {"height", "210mm"},
                                          {"display", "flex"},
                                          {"justify-content", "space-between"},
                                          {"background-image", html::url(o.first)}} +
                           stretched)
        // Each column keeps its names inside the panel's frame; the outer ones leave their
        // panel's emblem free.
        .rule(".column", {{"width", "32%"},
                          {"page-break-inside", "avoid"},
                          {"box-sizing", "border-box"},
                          {"padding", html::CssValue("0 ") + inner}})
        .rule(".column:first-child", {{"padding-left", outer}})
        .rule(".column:last-child", {{"padding-right", outer}})
        .rule(".panel-top", {{"height", html::px(kThreeFoldOuterRoom.blocks.at(0))}, {"overflow", "visible"}})
        .rule(".emblem-gap", {{"height", html::number(kThreeFoldEmblemBottomMm - kThreeFoldEmblemTopMm, "mm")}})
        .rule(".blank-line", {{"height", "20px"}})
        .rule(".blank-line-category", {{"height", "10px"}});
    double scale = 1;
    for (const ThreeFoldSheet &sheet : plan)
        scale = qMin(scale, sheet.scale);
    writeRowStyles(s, o, scale, 8);
    html::Element &body = doc.body();
    body.add(QStringLiteral("div")).cls(QStringLiteral("blank-page"));
    for (const ThreeFoldSheet &sheet : plan) {
        html::Element &page = body.add(QStringLiteral("div")).cls(QStringLiteral("page"));
        for (int c = 0; c < 3; ++c) {
            html::Element &column = page.add(QStringLiteral("div")).cls(QStringLiteral("column"));
            for (int i = 0; i < 3; ++i)
                column.add(QStringLiteral("div")).cls(QStringLiteral("blank-line"));
            const qsizetype first = sheet.columns[c][0], count = sheet.columns[c][1];
            QList<qsizetype> blocks{count};
            if (c != 1)
                placeRows(rows, first, count, kThreeFoldOuterRoom, scale, &blocks);
            html::Element *block = &column;
            if (c != 1)
                block = &column.add(QStringLiteral("div")).cls(QStringLiteral("panel-top"));
            qsizetype next = first;
            for (qsizetype b = 0; b < blocks.size(); ++b) {
                if (b > 0) {
                    column.add(QStringLiteral("div")).cls(QStringLiteral("emblem-gap"));
                    block = &column;
                }
                for (qsizetype i = 0; i < blocks.at(b); ++i) {
                    const CardRow &row = rows.at(next++);
                    if (row.category)
                        block->add(QStringLiteral("div")).cls(QStringLiteral("blank-line-category"));
                    writeRow(*block, row);
                }
            }
            // Rows a block could not hold at the sheet's scale follow in the column.
            while (next < first + count) {
                const CardRow &row = rows.at(next++);
                if (row.category)
                    column.add(QStringLiteral("div")).cls(QStringLiteral("blank-line-category"));
                writeRow(column, row);
            }
            column.add(QStringLiteral("div")).cls(QStringLiteral("blank-line"));
        }
    }
    return {doc.toHtml(), {}, 1 + int(plan.size())};
}

}  // namespace

CardDocument composeTableCard(TableFold fold, const QList<CardRow> &rows, const CardOptions &options) {
    switch (fold) {
    case TableFold::one:
        return oneFold(rows, options);
    case TableFold::two:
        return twoFold(rows, options);
    case TableFold::three:
        break;
    }
    return threeFold(rows, options);
}

}  // namespace zestiva::menu
