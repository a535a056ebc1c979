#include "documents/table_cards.h"

namespace zestiva::menu {

QList<CardRow> cardRows(const QList<MenuRow> &rows, const MenuLanguage &language, const QString &categoryPlaceholder,
                        const QString &itemPlaceholder) {
    QList<CardRow> out;
    out.reserve(rows.size());
    for (const MenuRow &row : rows) {
        if (row.type != MenuRow::Type::category && row.type != MenuRow::Type::item)
            continue;
        const bool category = row.type == MenuRow::Type::category;
        std::optional<QString> name = row.text(language);
        if (!name)
            name = row.eng;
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

CardDocument oneFold(const QList<CardRow> &rows, const CardOptions &o) {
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
                           {"padding", "2px"},
                           {"overflow", "hidden"}})
        .rule(".empty", {{"width", "50%"}, {"height", "100%"}})
        .rule(".item-name", {{"margin", "3px 0"}, {"font-size", "14px"}, {"color", o.itemColour}})
        .rule(".category-name",
              {{"margin-top", "8px"}, {"font-weight", "bold"}, {"font-size", "16px"}, {"color", o.categoryColour}});
    const QList<CardRow> shown = rows.mid(0, kOneFoldRows);
    html::Element &container = doc.body().add(QStringLiteral("div")).cls(QStringLiteral("container"));
    for (int half = 0; half < 2; ++half) {
        html::Element &part = container.add(QStringLiteral("div"))
                                  .cls(half == 0 ? QStringLiteral("part part-first") : QStringLiteral("part part-second"));
        html::Element &box = part.add(QStringLiteral("div")).cls(half == 0 ? QStringLiteral("content1")
                                                                             : QStringLiteral("content2"));
        html::Element &content = box.add(QStringLiteral("div")).cls(QStringLiteral("content"));
        for (const CardRow &row : shown)
            writeRow(content, row);
        box.add(QStringLiteral("div")).cls(QStringLiteral("empty"));
    }
    return {doc.toHtml(), namesFrom(rows, kOneFoldRows)};
}

CardDocument twoFold(const QList<CardRow> &rows, const CardOptions &o) {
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
        .rule(".content", {{"width", "48%"},
                           {"display", "flex"},
                           {"flex-direction", "column"},
                           {"align-items", "center"},
                           {"text-align", "center"},
                           {"padding-left", "5%"}})
        .rule(".item-name", {{"margin", "3px 0"}, {"font-size", "14px"}, {"color", o.itemColour}})
        .rule(".category-name",
              {{"margin-top", "10px"}, {"font-weight", "bold"}, {"font-size", "16px"}, {"color", o.categoryColour}});
    html::Element &container = doc.body().add(QStringLiteral("div")).cls(QStringLiteral("container"));
    container.add(QStringLiteral("div")).cls(QStringLiteral("part part-first"));
    html::Element &box = container.add(QStringLiteral("div"))
                             .cls(QStringLiteral("part part-second"))
                             .add(QStringLiteral("div"))
                             .cls(QStringLiteral("content2"));
    html::Element &left = box.add(QStringLiteral("div")).cls(QStringLiteral("content"));
    html::Element &right = box.add(QStringLiteral("div")).cls(QStringLiteral("content"));
    const qsizetype shown = qMin<qsizetype>(rows.size(), kTwoFoldRows);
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
