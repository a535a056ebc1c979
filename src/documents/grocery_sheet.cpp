#include "documents/grocery_sheet.h"

#include "documents/html_writer.h"
#include "base/http_types.h"

#include <QJsonObject>

namespace zestiva {

namespace {

QString suffix(int language) {
    switch (language) {
    case 0:
        return QStringLiteral("_eng");
    case 1:
        return QStringLiteral("_hin");
    default:
        return QStringLiteral("_oth");
    }
}

QString textIn(const QJsonObject &item, const QString &prefix, int language) {
    const QJsonValue v = item.value(prefix + suffix(language));
    return v.isString() ? v.toString() : (v.isDouble() ? Fields::textOf(v) : QString());
}

QString quantityOf(const QJsonObject &item) {
    const QJsonValue v = item.value(QStringLiteral("gqty"));
    if (v.isUndefined() || v.isNull())
        return QString();
    return Fields::textOf(v);
}

}  // namespace

QString sheetCategoryName(const QJsonObject &item, int language) {
    const QString name = textIn(item, QStringLiteral("cat"), language).trimmed();
    return name.isEmpty() ? QStringLiteral("Other") : name;
}

int sheetNameLines(const QString &name) {
    // A name cell is 28 % of the 190 mm between the page's side paddings, about 200 px; a glyph
    // of the 12 px text is reckoned 7.5 px wide (wider than most), so the estimate errs towards
    // more lines. Words wrap whole; a word longer than a line breaks anywhere.
    constexpr double kCellWidth = 200.0;
    constexpr double kGlyph = 7.5;
    const int perLine = int(kCellWidth / kGlyph);
    int lines = 1;
    int used = 0;
    for (const QString &word : name.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        int length = int(word.size());
        const int needed = used == 0 ? length : used + 1 + length;
        if (needed <= perLine) {
            used = needed;
            continue;
        }
        if (used > 0) {
            ++lines;
            used = 0;
        }
        while (length > perLine) {
            ++lines;
            length -= perLine;
        }
        used = length;
    }
    return std::min(lines, kMaxNameLines);
}

QList<SheetPage> planGrocerySheet(const QJsonArray &items, int language, int linesPerPage, bool wrapNames) {
    QList<SheetPage> pages{{}};
    QString current;
    bool haveCurrent = false;
    int count = 0;
    const auto headers = [&](const QString &category) {
        pages.last().append(SheetLine{SheetLine::Kind::Category, category});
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
        int rowLines = 1;
        if (wrapNames) {
            rowLines = sheetNameLines(textIn(a, QStringLiteral("name"), language));
            if (partner >= 0)
                rowLines = std::max(
                    rowLines, sheetNameLines(textIn(items.at(partner).toObject(), QStringLiteral("name"), language)));
        }
        const bool newCategory = !haveCurrent || category != current;
        // The spacer (after the first category of a page), both header lines and the first row
        // must fit together: a header never ends a page.
        if (newCategory && count + (count > 0 ? 1 : 0) + 2 + rowLines > linesPerPage) {
            pages.append(SheetPage{});
            count = 0;
        }
        if (newCategory) {
            if (count > 0) {
                pages.last().append(SheetLine{SheetLine::Kind::Spacer, category});
                ++count;
            }
            headers(category);
            count += 2;
            current = category;
            haveCurrent = true;
        }
        if (count + rowLines > linesPerPage) {
            pages.append(SheetPage{});
            headers(current);
            count = 2;
        }
        pages.last().append(SheetLine{SheetLine::Kind::Row, current, i, partner, rowLines});
        count += rowLines;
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
    const html::CssValue font = html::fontFamily(options.fontFamily, "sans-serif");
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
        // Cell widths 28 %, 10 %, 10 %, 10 % for each half of a row; the name cells left-aligned.
        .rule(QStringLiteral(".cell"), {{"width", "10%"}, {"text-align", "center"}, {"overflow", "hidden"}})
        .rule(QStringLiteral(".cell.first"), {{"width", "28%"}, {"text-align", "left"}});
    if (!compact) {
        // Every line has a fixed height, so that the page plan's 58 lines of any mix fit the
        // 252 mm between the paddings: a category 20 px (16 + 4 below), the column header 17 px,
        // the spacer 12 px, a row 15 px a text line (14 + 1 apart). The worst mix (spacer,
        // category, header, one row, over and over) averages 16 px a line: 928 of 952 px.
        css.rule(QStringLiteral(".category"), {{"font-weight", "bold"},
                                               {"font-size", "15px"},
                                               {"line-height", "16px"},
                                               {"height", "16px"},
                                               {"margin-bottom", "4px"},
                                               {"page-break-inside", "avoid"},
                                               {"white-space", "nowrap"},
                                               {"overflow", "hidden"},
                                               {"text-overflow", "ellipsis"}})
            .rule(QStringLiteral(".table-header, .item-row"), {{"display", "flex"},
                                                               {"justify-content", "space-between"},
                                                               {"font-size", "12px"},
                                                               {"line-height", "14px"},
                                                               {"height", "14px"},
                                                               {"margin-bottom", "1px"},
                                                               {"page-break-inside", "avoid"},
                                                               {"overflow", "hidden"}})
            .rule(QStringLiteral(".table-header"), {{"font-weight", "bold"}, {"border", "1px solid black"}})
            .rule(QStringLiteral(".item-row.lines-2"), {{"height", "28px"}})
            .rule(QStringLiteral(".item-row.lines-3"), {{"height", "42px"}})
            .rule(QStringLiteral(".table-header .cell, .item-row .cell"),
                  {{"white-space", "nowrap"}, {"text-overflow", "ellipsis"}})
            // A name wraps onto the lines its row was planned with; anything past them is cut.
            .rule(QStringLiteral(".item-row .cell.first"), {{"white-space", "normal"}, {"overflow-wrap", "anywhere"}})
            .rule(QStringLiteral(".spacer"), {{"height", "12px"}});
    } else {
        css.rule(QStringLiteral("body"), {{"line-height", "14px"}})
            .rule(QStringLiteral(".category"), {{"font-weight", "bold"},
                                                {"font-size", "15px"},
                                                {"margin-top", "8px"},
                                                {"margin-bottom", "4px"},
                                                {"line-height", "16px"}})
            .rule(QStringLiteral(".row"),
                  {{"display", "flex"}, {"height", "30px"}, {"line-height", "30px"}, {"page-break-inside", "avoid"}})
            .rule(QStringLiteral(".row .cell"), {{"white-space", "nowrap"},
                                                 {"text-overflow", "ellipsis"},
                                                 {"font-size", "12px"},
                                                 {"text-align", "left"}})
            .rule(QStringLiteral(".header-row"),
                  {{"color", "#f0f0f0"}, {"background", "black"}, {"font-weight", "bold"}, {"height", "30px"}})
            .rule(QStringLiteral(".empty-row"), {{"height", "30px"}});
    }

    html::Element &body = doc.body();
    body.add(QStringLiteral("div")).cls(QStringLiteral("cover"));
    const QString rowClass = compact ? QStringLiteral("row") : QStringLiteral("item-row");
    const QString headerClass = compact ? QStringLiteral("row header-row") : QStringLiteral("table-header");
    const auto cells = [&](html::Element &row, const QStringList &texts) {
        for (int c = 0; c < texts.size(); ++c) {
            row.add(QStringLiteral("div"))
                .cls(c % 4 == 0 ? QStringLiteral("cell first") : QStringLiteral("cell"))
                .text(texts[c]);
        }
    };
    const auto itemCells = [&](int at) -> QStringList {
        if (at < 0)
            return {QString(), QString(), QString(), QString()};
        const QJsonObject item = items.at(at).toObject();
        return {textIn(item, QStringLiteral("name"), language), textIn(item, QStringLiteral("unit"), language),
                quantityOf(item), QString()};
    };
    static const QStringList kHeader{QStringLiteral("Item"), QStringLiteral("Unit"), QStringLiteral("Out"),
                                     QStringLiteral("In"),   QStringLiteral("Item"), QStringLiteral("Unit"),
                                     QStringLiteral("Out"),  QStringLiteral("In")};
    const QList<SheetPage> pages =
        planGrocerySheet(items, language, compact ? kCompactSheetLines : kDesktopSheetLines, !compact);
    for (const SheetPage &lines : pages) {
        html::Element &content = body.add(QStringLiteral("div"))
                                     .cls(QStringLiteral("page"))
                                     .add(QStringLiteral("div"))
                                     .cls(QStringLiteral("content-wrapper"));
        html::Element &table = compact ? content : content.add(QStringLiteral("div")).cls(QStringLiteral("table"));
        for (const SheetLine &line : lines) {
            switch (line.kind) {
            case SheetLine::Kind::Spacer:
                table.add(QStringLiteral("div"))
                    .cls(compact ? QStringLiteral("row empty-row") : QStringLiteral("spacer"));
                break;
            case SheetLine::Kind::Category:
                table.add(QStringLiteral("div")).cls(QStringLiteral("category")).text(line.category);
                break;
            case SheetLine::Kind::Header:
                cells(table.add(QStringLiteral("div")).cls(headerClass), kHeader);
                break;
            case SheetLine::Kind::Row:
                cells(table.add(QStringLiteral("div"))
                          .cls(line.lines > 1 ? rowClass + QStringLiteral(" lines-%1").arg(line.lines) : rowClass),
                      itemCells(line.left) + itemCells(line.right));
                break;
            }
        }
    }
    return doc.toHtml();
}

}  // namespace zestiva
