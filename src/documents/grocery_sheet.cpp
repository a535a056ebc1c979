#include "documents/grocery_sheet.h"

#include "documents/html_writer.h"
#include "documents/text_fit.h"
#include "base/json_reader.h"
#include "utils/document_name.h"

#include <QJsonObject>
#include <cmath>

namespace zestiva {

namespace {

QString textIn(const QJsonObject &item, const QString &prefix, int language) {
    return json::textOrNumber(item, documentNameKey(prefix, language)).value_or(QString());
}

QString quantityOf(const QJsonObject &item) { return json::textForm(item, QStringLiteral("gqty")); }

// The list's width: the page less its side paddings, in CSS px.
constexpr double kListPx = (210.0 - 20.0) * 96.0 / 25.4;
constexpr double kNamePercent = 28;
constexpr double kCellPercent = 10;
// A line of the plan: on the desktop a 14 px text line and 1 px apart, on the compact sheet a
// 30 px row.
constexpr int kDesktopLinePx = 15;
constexpr int kCompactLinePx = 30;
constexpr double kRowTextPx = 12;
constexpr double kCategoryTextPx = 15;

int linePx(bool compact) { return compact ? kCompactLinePx : kDesktopLinePx; }

// The plan lines a text of `fit` takes when its wrapped lines (and `extraPx` around them) must
// fit them.
int planLines(const textfit::Fit &fit, bool compact, int extraPx) {
    if (fit.lines == 1)
        return 1;
    const int line = linePx(compact);
    return (fit.lines * textfit::lineHeightOf(fit) + extraPx + line - 1) / line;
}

// The cells' shares of a row (28, 10, 10, 10 a half) add up to 116: a cell prints `percent` / 116
// of the list's width.
constexpr double kSharesPercent = 2 * (kNamePercent + 3 * kCellPercent);

// The room each side of a cell's text, so that the texts of two cells side by side stay apart
// also where both fill their cells: a reader of the PDF's text would otherwise take the wrapped
// lines of a name and of the unit beside it for one line. A name starts as far in as the "Item"
// heading above it (clear of the header's box) and runs to its cell's end; the unit keeps the
// most room from it.
constexpr double kCellPadPx = 4;
constexpr double kUnitPadLeftPx = 12;

double cellPadLeft(int column) {
    switch (column % 4) {
    case 0:
        return kCellPadPx;
    case 1:
        return kUnitPadLeftPx;
    default:
        return kCellPadPx;
    }
}
double cellPadRight(int column) { return column % 4 == 0 ? 0 : kCellPadPx; }

double cellPercent(int column) { return column % 4 == 0 ? kNamePercent : kCellPercent; }

// The width a cell's text may take, in CSS px.
double cellTextPx(int column) {
    return cellPercent(column) / kSharesPercent * kListPx - cellPadLeft(column) - cellPadRight(column);
}

textfit::Fit cellFit(const QString &text, int column) { return textfit::fit(text, cellTextPx(column), kRowTextPx); }

// The names and the units of a sheet print at one size each: the largest at which each of them
// fits its cell (on one line, else at the floor where it wraps). A text's own fit is never
// smaller, so the lines the page plan counts for it hold it at this size too.
double columnSize(const QJsonArray &items, int language, const QString &key, int column) {
    QStringList texts;
    for (const QJsonValue &item : items)
        texts << textIn(item.toObject(), key, language);
    return textfit::commonSize(texts, cellTextPx(column), kRowTextPx);
}

textfit::Fit categoryFit(const QString &name) {
    return textfit::fit(name, kListPx, kCategoryTextPx, textfit::Weight::bold);
}

// Around a wrapped row's text: the desktop row's 1 px below it.
int rowExtraPx(bool compact) { return compact ? 0 : 1; }
// Around a wrapped category name: the desktop category's 2 px below; the compact one's 8 above
// and 4 below.
int categoryExtraPx(bool compact) { return compact ? 12 : 2; }

// The texts of one half of a row.
QStringList itemTexts(const QJsonArray &items, int at, int language) {
    if (at < 0)
        return {QString(), QString(), QString(), QString()};
    const QJsonObject item = items.at(at).toObject();
    return {textIn(item, QStringLiteral("name"), language), textIn(item, QStringLiteral("unit"), language),
            quantityOf(item), QString()};
}

int rowLines(const QStringList &texts, bool compact) {
    int lines = 1;
    for (int c = 0; c < texts.size(); ++c)
        lines = std::max(lines, sheetTextLines(texts[c], c, compact));
    return lines;
}

// Appends `text` to `parent`: as it stands when it fits at its base size, else in a block that
// prints it at its fitted size. On one line it keeps the line of the box it stands in (a row's,
// a category's), which is what the page plan counts for it; wrapped, it takes its planned lines.
// The block is at least as high as those lines and grows with the lines the browser really
// gives it, so that a text that wraps more than planned pushes its row's foot down rather than
// run over the row below.
void fittedText(html::Element &parent, const QString &text, const textfit::Fit &fit) {
    if (!fit.shrunk) {
        parent.text(text);
        return;
    }
    html::Declarations style;
    for (html::Declaration &d : textfit::style(fit, textfit::lineHeightOf(fit))) {
        const bool lineBox = d.name == QLatin1String("line-height") || d.name == QLatin1String("height");
        if (lineBox && fit.lines == 1)
            continue;
        if (d.name == QLatin1String("height"))
            d.name = QStringLiteral("min-height");
        style.append(std::move(d));
    }
    parent.add(QStringLiteral("div")).style(style).text(text);
}

}  // namespace

QString sheetCategoryName(const QJsonObject &item, int language) {
    const QString name = textIn(item, QStringLiteral("cat"), language).trimmed();
    return name.isEmpty() ? QStringLiteral("Other") : name;
}

int sheetTextLines(const QString &text, int column, bool compact) {
    return planLines(cellFit(text, column), compact, rowExtraPx(compact));
}

int sheetNameLines(const QString &name, bool compact) { return sheetTextLines(name, 0, compact); }

QList<SheetPage> planGrocerySheet(const QJsonArray &items, int language, int linesPerPage, bool compact) {
    QList<SheetPage> pages{{}};
    QString current;
    bool haveCurrent = false;
    int headerLines = 2;  // the current category's name and the column header
    int count = 0;
    const auto headers = [&](const QString &category, int nameLines) {
        pages.last().append(SheetLine{SheetLine::Kind::Category, category, -1, -1, nameLines});
        pages.last().append(SheetLine{SheetLine::Kind::Header, category});
    };
    int i = 0;
    const int n = int(items.size());
    while (i < n) {
        const QJsonObject a = items.at(i).toObject();
        const QString category = sheetCategoryName(a, language);
        int partner = -1;
        if (i + 1 < n && sheetCategoryName(items.at(i + 1).toObject(), language) == category)
            partner = i + 1;
        const int lines = rowLines(itemTexts(items, i, language) + itemTexts(items, partner, language), compact);
        const bool newCategory = !haveCurrent || category != current;
        const int nameLines =
            newCategory ? planLines(categoryFit(category), compact, categoryExtraPx(compact)) : headerLines - 1;
        // The spacer (after the first category of a page), both header lines and the first row
        // must fit together: a header never ends a page.
        if (newCategory && count + (count > 0 ? 1 : 0) + nameLines + 1 + lines > linesPerPage) {
            pages.append(SheetPage{});
            count = 0;
        }
        if (newCategory) {
            if (count > 0) {
                pages.last().append(SheetLine{SheetLine::Kind::Spacer, category});
                ++count;
            }
            headers(category, nameLines);
            headerLines = nameLines + 1;
            count += headerLines;
            current = category;
            haveCurrent = true;
        }
        if (count + lines > linesPerPage) {
            pages.append(SheetPage{});
            headers(current, headerLines - 1);
            count = headerLines;
        }
        pages.last().append(SheetLine{SheetLine::Kind::Row, current, i, partner, lines});
        count += lines;
        i = partner >= 0 ? partner + 1 : i + 1;
    }
    return pages;
}

QString grocerySheetHtml(const QJsonArray &items, const GrocerySheetOptions &options) {
    const bool compact = options.compact;
    const int language = options.language;
    html::Document doc;
    doc.setTitle(QStringLiteral("Grocery"));
    const html::Url background = html::pictureUrl(options.backgroundUrl);
    const html::Url cover = html::pictureUrl(options.coverUrl);
    const html::CssValue font = html::documentFontFamily(options.fontFamily);
    auto &css = doc.style();
    css.importSheet(html::stylesheetUrl(options.fontUrl))
        .page(PageSetup::a4(), "0")
        .rule(QStringLiteral("html, body"), {{"width", "210mm"},
                                             {"height", "297mm"},
                                             {"margin", "0"},
                                             {"padding", "0"},
                                             {"font-family", font},
                                             {"font-size", "12px"},
                                             {"color", "black"},
                                             {"-webkit-print-color-adjust", "exact"},
                                             {"print-color-adjust", "exact"}})
        .rule(QStringLiteral(".cover"), {{"width", "210mm"},
                                         {"min-height", "297mm"},
                                         {"background", html::url(cover)},
                                         {"background-size", "210mm 297mm"},
                                         {"page-break-after", "always"}})
        .rule(QStringLiteral(".page"), {{"width", "210mm"},
                                        {"min-height", "297mm"},
                                        {"position", "relative"},
                                        {"background", html::url(background)},
                                        {"background-size", "210mm 297mm"},
                                        {"background-position", "center"},
                                        {"background-repeat", "no-repeat"},
                                        {"page-break-after", "always"},
                                        {"box-sizing", "border-box"}})
        .rule(QStringLiteral(".page:last-child"), {{"page-break-after", "auto"}})
        .rule(QStringLiteral(".content-wrapper"),
              {{"padding", "35mm 10mm 10mm 10mm"}, {"min-height", "calc(297mm - 55mm)"}})
        // Cells in the shares 28, 10, 10, 10 for each half of a row (of the 116 both halves add
        // up to), fixed whatever they hold; the name cells left-aligned. A cell cuts nothing: its
        // text is fitted to its width less its paddings, and a cell that cut its sides or its foot
        // would take the hook of a J left of the text's start, a descender or a vowel sign below
        // its letter.
        .rule(QStringLiteral(".cell"), {{"width", html::number(100.0 * kCellPercent / kSharesPercent, "%")},
                                        {"min-width", "0"},
                                        {"flex", "none"},
                                        {"box-sizing", "border-box"},
                                        {"padding-left", html::px(kCellPadPx)},
                                        {"padding-right", html::px(kCellPadPx)},
                                        {"text-align", "center"}})
        .rule(QStringLiteral(".cell.first"), {{"width", html::number(100.0 * kNamePercent / kSharesPercent, "%")},
                                              {"padding-left", html::px(kCellPadPx)},
                                              {"padding-right", "0"},
                                              {"text-align", "left"}})
        .rule(QStringLiteral(".cell.unit"), {{"padding-left", html::px(kUnitPadLeftPx)}});
    if (!compact) {
        // Every line has a planned height, so that the page plan's 58 lines of any mix fit the
        // background's frame (its corner flourishes start 22 mm above the page's foot, 240 mm
        // below the top padding): a category 18 px (16 + 2 below), the column header 16 px, the
        // spacer 10 px, a row 15 px a line (14 + 1 apart). The worst page (a category, its header
        // and 56 row lines) takes 874 px, 231 mm. A row's height is its least: the feet of its
        // letters reach into the 1 px below it uncut, and a text that wraps more than planned
        // makes its row taller instead of running over the next one.
        css.rule(QStringLiteral(".category"), {{"font-weight", "bold"},
                                               {"font-size", "15px"},
                                               {"line-height", "16px"},
                                               {"min-height", "16px"},
                                               {"margin-bottom", "2px"},
                                               {"page-break-inside", "avoid"}})
            .rule(QStringLiteral(".table-header, .item-row"), {{"display", "flex"},
                                                               {"justify-content", "space-between"},
                                                               {"font-size", "12px"},
                                                               {"line-height", "14px"},
                                                               {"min-height", "14px"},
                                                               {"margin-bottom", "1px"},
                                                               {"page-break-inside", "avoid"}})
            .rule(QStringLiteral(".table-header"),
                  {{"font-weight", "bold"}, {"border", "1px solid black"}, {"margin-bottom", "0"}})
            .rule(QStringLiteral(".table-header .cell, .item-row .cell"), {{"white-space", "nowrap"}})
            .rule(QStringLiteral(".spacer"), {{"height", "10px"}});
    } else {
        css.rule(QStringLiteral("body"), {{"line-height", "14px"}})
            .rule(QStringLiteral(".category"), {{"font-weight", "bold"},
                                                {"font-size", "15px"},
                                                {"margin-top", "8px"},
                                                {"margin-bottom", "4px"},
                                                {"line-height", "16px"}})
            // A row is at least 30 px high and grows with a text that wraps more than planned.
            .rule(
                QStringLiteral(".row"),
                {{"display", "flex"}, {"min-height", "30px"}, {"line-height", "30px"}, {"page-break-inside", "avoid"}})
            // A cell's text stands in the middle of its row, also when it is a wrapped block.
            .rule(QStringLiteral(".row .cell"), {{"white-space", "nowrap"},
                                                 {"font-size", "12px"},
                                                 {"text-align", "left"},
                                                 {"display", "flex"},
                                                 {"align-items", "center"}})
            .rule(QStringLiteral(".header-row"),
                  {{"color", "#f0f0f0"}, {"background", "black"}, {"font-weight", "bold"}, {"min-height", "30px"}})
            .rule(QStringLiteral(".empty-row"), {{"height", "30px"}});
    }

    html::Element &body = doc.body();
    body.add(QStringLiteral("div")).cls(QStringLiteral("cover"));
    const QString rowClass = compact ? QStringLiteral("row") : QStringLiteral("item-row");
    const QString headerClass = compact ? QStringLiteral("row header-row") : QStringLiteral("table-header");
    const double sizes[] = {columnSize(items, language, QStringLiteral("name"), 0),
                            columnSize(items, language, QStringLiteral("unit"), 1)};
    // The category headings print at one size too. Each heading's own fit, which the page plan
    // counts, is never smaller, so it takes no more lines than planned.
    QStringList categories;
    for (const QJsonValue &item : items)
        categories << sheetCategoryName(item.toObject(), language);
    const double categorySize = textfit::commonSize(categories, kListPx, kCategoryTextPx, textfit::Weight::bold);
    const auto cells = [&](html::Element &row, const QStringList &texts, bool header = false) {
        for (int c = 0; c < texts.size(); ++c) {
            static const QString kClasses[] = {QStringLiteral("cell first"), QStringLiteral("cell unit"),
                                               QStringLiteral("cell"), QStringLiteral("cell")};
            html::Element &cell = row.add(QStringLiteral("div")).cls(kClasses[c % 4]);
            fittedText(cell, texts[c],
                       c % 4 < 2 && !header ? textfit::fitAt(texts[c], cellTextPx(c), sizes[c % 4], kRowTextPx)
                                            : cellFit(texts[c], c));
        }
    };
    static const QStringList kHeader{QStringLiteral("Item"), QStringLiteral("Unit"), QStringLiteral("Out"),
                                     QStringLiteral("In"),   QStringLiteral("Item"), QStringLiteral("Unit"),
                                     QStringLiteral("Out"),  QStringLiteral("In")};
    const QList<SheetPage> pages =
        planGrocerySheet(items, language, compact ? kCompactSheetLines : kDesktopSheetLines, compact);
    // The least height of a line of the plan that takes `lines` lines.
    const auto tallStyle = [&](int lines) -> html::Declarations {
        if (compact)
            return {{"min-height", html::px(lines * kCompactLinePx)}};
        return {{"min-height", html::px(lines * kDesktopLinePx - 1)}};
    };
    for (const SheetPage &lines : pages) {
        html::Element &content = body.add(QStringLiteral("div"))
                                     .cls(QStringLiteral("page"))
                                     .add(QStringLiteral("div"))
                                     .cls(QStringLiteral("content-wrapper"));
        html::Element &table = compact ? content : content.add(QStringLiteral("div")).cls(QStringLiteral("table"));
        // A list without items says so on its page, as the screen does, rather than print an
        // empty frame.
        if (items.isEmpty())
            table.add(QStringLiteral("div")).cls(QStringLiteral("category")).text(QStringLiteral("No Data Found"));
        for (const SheetLine &line : lines) {
            switch (line.kind) {
            case SheetLine::Kind::Spacer:
                table.add(QStringLiteral("div"))
                    .cls(compact ? QStringLiteral("row empty-row") : QStringLiteral("spacer"));
                break;
            case SheetLine::Kind::Category:
                fittedText(
                    table.add(QStringLiteral("div")).cls(QStringLiteral("category")), line.category,
                    textfit::fitAt(line.category, kListPx, categorySize, kCategoryTextPx, textfit::Weight::bold));
                break;
            case SheetLine::Kind::Header:
                cells(table.add(QStringLiteral("div")).cls(headerClass), kHeader, true);
                break;
            case SheetLine::Kind::Row: {
                html::Element &row = table.add(QStringLiteral("div")).cls(rowClass);
                if (line.lines > 1)
                    row.style(tallStyle(line.lines));
                cells(row, itemTexts(items, line.left, language) + itemTexts(items, line.right, language));
                break;
            }
            }
        }
    }
    return doc.toHtml();
}

}  // namespace zestiva
