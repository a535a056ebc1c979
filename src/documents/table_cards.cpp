#include "documents/table_cards.h"

#include <cmath>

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

// A folded card turns its list box across a half of the sheet; the rows take the card's sizes
// (an item 14px type with 3px margins, a category 16px type below its own top margin) on lines
// 1.4 times their type, and all of them shrink alike until the list fits its room.
constexpr double kLineHeight = 1.4;
constexpr double kPxPerMm = 96 / 25.4;

struct ListRoom {
    double length;  // px along the list
    double width;  // px a name may take before it wraps
    double categoryTop;  // px above a category name
};

double listHeight(const QList<CardRow> &rows, const ListRoom &room, double scale) {
    double height = 0;
    for (const CardRow &row : rows) {
        const double type = (row.category ? 16 : 14) * scale;
        // A name wider than the list wraps (about 0.6 of the type per character).
        const double width = row.name.size() * 0.6 * type;
        const int lines = qMax(1, int(std::ceil(width / room.width)));
        height += (row.category ? room.categoryTop : 6) * scale + lines * type * kLineHeight;
    }
    return height;
}

double fittingScale(const QList<CardRow> &rows, const ListRoom &room) {
    double scale = 1;
    while (scale > 0.3 && listHeight(rows, room, scale) > room.length * 0.97)
        scale -= 0.02;
    return scale;
}

// One fold: the 210mm x 148.5mm box lies across a half of the same size, so its list runs over
// the half's 148.5mm (less the box's 2px padding), and the box's first 30.75mm lie beyond the
// half's edge: the names keep clear of them, in the list's share of the box beside `empty`.
const ListRoom kOneFoldRoom{148.5 * kPxPerMm - 4, (210 - 30.75 - 70) * kPxPerMm - 4, 8};
// Two fold: each list runs along the half's 210mm, 10mm kept clear at either end, in a column
// of 48% of the box's 148.5mm less its 5% padding at either side (clear of the fold and of the
// sheet's edge).
const ListRoom kTwoFoldRoom{(210 - 20) * kPxPerMm, 148.5 * 0.38 * kPxPerMm, 10};

CardDocument oneFold(const QList<CardRow> &rows, const CardOptions &o) {
    const QList<CardRow> shown = rows.mid(0, kOneFoldRows);
    const double scale = fittingScale(shown, kOneFoldRoom);
    html::Document doc;
    html::StyleSheet &s = doc.style();
    writeSheetStyle(s, o, PageSetup::a4());
    s.rule("html, body", {{"width", "210mm"}, {"height", "297mm"}, {"margin", "0"}, {"padding", "0"}})
        .rule("body", {{"font-family", o.fontFamily}})
        .rule(".container",
              {{"width", "210mm"}, {"height", "297mm"}, {"display", "flex"}, {"flex-direction", "column"}})
        .rule(".part", html::Declarations{{"width", "210mm"},
                                          {"height", "148.5mm"},
                                          {"flex", "1"},
                                          {"position", "relative"},
                                          {"background-color", "red"}} +
                           pictureCover(o.first))
        .rule(".content1, .content2", {{"position", "absolute"},
                                       {"width", "210mm"},
                                       {"height", "148.5mm"},
                                       {"transform", "rotate(270deg)"},
                                       {"transform-origin", "center"},
                                       {"display", "flex"},
                                       {"flex-direction", "row"},
                                       {"box-sizing", "border-box"}})
        .rule(".content", {{"width", "210mm"},
                           {"height", "148.5mm"},
                           {"box-sizing", "border-box"},
                           {"display", "flex"},
                           {"flex-direction", "column"},
                           {"align-items", "center"},
                           {"justify-content", "center"},
                           {"text-align", "center"},
                           {"padding", "2px 2px 2px 30.75mm"},
                           {"line-height", html::number(kLineHeight)},
                           {"overflow", "hidden"}})
        .rule(".empty", {{"width", "50%"}, {"height", "100%"}})
        .rule(".item-name",
              {{"margin", html::px(3 * scale) + "0"}, {"font-size", html::px(14 * scale)}, {"color", o.itemColour}})
        .rule(".category-name", {{"margin-top", html::px(8 * scale)},
                                 {"font-weight", "bold"},
                                 {"font-size", html::px(16 * scale)},
                                 {"color", o.categoryColour}});
    html::Element &container = doc.body().add(QStringLiteral("div")).cls(QStringLiteral("container"));
    for (int half = 0; half < 2; ++half) {
        html::Element &part =
            container.add(QStringLiteral("div"))
                .cls(half == 0 ? QStringLiteral("part part-first") : QStringLiteral("part part-second"));
        html::Element &box =
            part.add(QStringLiteral("div")).cls(half == 0 ? QStringLiteral("content1") : QStringLiteral("content2"));
        html::Element &content = box.add(QStringLiteral("div")).cls(QStringLiteral("content"));
        for (const CardRow &row : shown)
            writeRow(content, row);
        box.add(QStringLiteral("div")).cls(QStringLiteral("empty"));
    }
    return {doc.toHtml(), namesFrom(rows, kOneFoldRows)};
}

CardDocument twoFold(const QList<CardRow> &rows, const CardOptions &o) {
    const qsizetype shown = qMin<qsizetype>(rows.size(), kTwoFoldRows);
    const double scale = qMin(
        fittingScale(rows.mid(0, qMin<qsizetype>(shown, kTwoFoldColumnRows)), kTwoFoldRoom),
        fittingScale(rows.mid(kTwoFoldColumnRows, shown - qMin<qsizetype>(shown, kTwoFoldColumnRows)), kTwoFoldRoom));
    html::Document doc;
    html::StyleSheet &s = doc.style();
    writeSheetStyle(s, o, PageSetup::a4());
    s.rule("html, body", {{"width", "210mm"}, {"height", "297mm"}, {"margin", "0"}, {"padding", "0"}})
        .rule("body", {{"font-family", o.fontFamily}})
        .rule(".container",
              {{"width", "210mm"}, {"height", "297mm"}, {"display", "flex"}, {"flex-direction", "column"}})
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
                            {"top", "-30.75mm"},
                            {"left", "30.75mm"},
                            {"transform", "rotate(270deg)"},
                            {"transform-origin", "center"},
                            {"display", "flex"},
                            {"flex-direction", "row"},
                            {"justify-content", "space-between"},
                            {"align-items", "flex-start"}})
        // Each list takes 48% of the turned box with its padding inside it, so the two stand
        // side by side within the half, and is centred along the half's width.
        .rule(".content", {{"width", "48%"},
                           {"height", "100%"},
                           {"box-sizing", "border-box"},
                           {"display", "flex"},
                           {"flex-direction", "column"},
                           {"align-items", "center"},
                           {"justify-content", "center"},
                           {"text-align", "center"},
                           {"line-height", html::number(kLineHeight)},
                           {"padding-left", "5%"},
                           {"padding-right", "5%"}})
        .rule(".item-name",
              {{"margin", html::px(3 * scale) + "0"}, {"font-size", html::px(14 * scale)}, {"color", o.itemColour}})
        .rule(".category-name", {{"margin-top", html::px(10 * scale)},
                                 {"font-weight", "bold"},
                                 {"font-size", html::px(16 * scale)},
                                 {"color", o.categoryColour}});
    html::Element &container = doc.body().add(QStringLiteral("div")).cls(QStringLiteral("container"));
    container.add(QStringLiteral("div")).cls(QStringLiteral("part part-first"));
    html::Element &box = container.add(QStringLiteral("div"))
                             .cls(QStringLiteral("part part-second"))
                             .add(QStringLiteral("div"))
                             .cls(QStringLiteral("content2"));
    html::Element &left = box.add(QStringLiteral("div")).cls(QStringLiteral("content"));
    html::Element &right = box.add(QStringLiteral("div")).cls(QStringLiteral("content"));
    for (qsizetype i = 0; i < shown; ++i)
        writeRow(i < kTwoFoldColumnRows ? left : right, rows.at(i));
    return {doc.toHtml(), namesFrom(rows, kTwoFoldRows)};
}

CardDocument threeFold(const QList<CardRow> &rows, const CardOptions &o) {
    html::Document doc;
    doc.setDoctype(false);
    html::StyleSheet &s = doc.style();
    writeSheetStyle(s, o, PageSetup::a4Landscape());
    const html::Declarations stretched{{"background-size", "100% 100%"},
                                       {"background-position", "top left"},
                                       {"background-repeat", "no-repeat"},
                                       {"page-break-before", "always"}};
    s.rule("body", {{"font-family", o.fontFamily}, {"margin", "0"}, {"padding", "0"}, {"text-align", "center"}})
        .rule(".blank-page",
              html::Declarations{{"width", "297mm"}, {"height", "210mm"}, {"background-image", html::url(o.second)}} +
                  stretched)
        .rule(".page", html::Declarations{{"width", "297mm"},
                                          {"height", "210mm"},
                                          {"display", "flex"},
                                          {"justify-content", "space-between"},
                                          {"background-image", html::url(o.first)}} +
                           stretched)
        .rule(".column", {{"width", "32%"}, {"page-break-inside", "avoid"}})
        .rule(".blank-line", {{"height", "20px"}})
        .rule(".blank-line-category", {{"height", "10px"}})
        .rule(".item-name", {{"margin", "3px 0"}, {"font-size", "14px"}, {"color", o.itemColour}})
        .rule(".category-name",
              {{"margin-top", "8px"}, {"font-weight", "bold"}, {"font-size", "16px"}, {"color", o.categoryColour}});
    html::Element &body = doc.body();
    body.add(QStringLiteral("div")).cls(QStringLiteral("blank-page"));
    qsizetype next = 0;
    while (next < rows.size()) {
        html::Element &page = body.add(QStringLiteral("div")).cls(QStringLiteral("page"));
        for (int c = 0; c < 3; ++c) {
            html::Element &column = page.add(QStringLiteral("div")).cls(QStringLiteral("column"));
            for (int i = 0; i < 3; ++i)
                column.add(QStringLiteral("div")).cls(QStringLiteral("blank-line"));
            for (int n = 0; n < kThreeFoldColumnRows && next < rows.size(); ++n) {
                const CardRow &row = rows.at(next++);
                if (row.category)
                    column.add(QStringLiteral("div")).cls(QStringLiteral("blank-line-category"));
                writeRow(column, row);
            }
            column.add(QStringLiteral("div")).cls(QStringLiteral("blank-line"));
        }
    }
    return {doc.toHtml(), {}};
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
