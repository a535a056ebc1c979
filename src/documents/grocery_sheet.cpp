#include "documents/grocery_sheet.h"

#include "documents/html_writer.h"
#include "services/http_types.h"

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

QList<SheetPage> planGrocerySheet(const QJsonArray &items, int language, int linesPerPage) {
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
        const bool newCategory = !haveCurrent || category != current;
        if (newCategory && count + 3 > linesPerPage) {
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
        if (count + 1 > linesPerPage) {
            pages.append(SheetPage{});
            headers(current);
            count = 2;
        }
        pages.last().append(SheetLine{SheetLine::Kind::Row, current, i, partner});
        ++count;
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
        .rule(QStringLiteral("html, body"),
              {{"width", "210mm"}, {"height", "297mm"}, {"margin", "0"}, {"padding", "0"}, {"font-family", font},
               {"font-size", "12px"}, {"color", "black"}, {"-webkit-print-color-adjust", "exact"},
               {"print-color-adjust", "exact"}})
        .rule(QStringLiteral(".cover"), {{"width", "210mm"}, {"min-height", "297mm"}, {"background", html::url(cover)},
                                         {"background-size", "210mm 297mm"}, {"page-break-after", "always"}})
        .rule(QStringLiteral(".page"), {{"width", "210mm"}, {"min-height", "297mm"}, {"position", "relative"},
                                        {"background", html::url(background)}, {"background-size", "210mm 297mm"},
                                        {"background-position", "center"}, {"background-repeat", "no-repeat"},
                                        {"page-break-after", "always"}, {"box-sizing", "border-box"}})
        .rule(QStringLiteral(".page:last-child"), {{"page-break-after", "auto"}})
        .rule(QStringLiteral(".content-wrapper"), {{"padding", "35mm 10mm 10mm 10mm"},
                                                   {"min-height", "calc(297mm - 55mm)"}})
        // Cell widths 28 %, 10 %, 10 %, 10 % for each half of a row; the name cells left-aligned.
        .rule(QStringLiteral(".cell"), {{"width", "10%"}, {"text-align", "center"}, {"overflow", "hidden"}})
        .rule(QStringLiteral(".cell.first"), {{"width", "28%"}, {"text-align", "left"}});
    if (!compact) {
        css.rule(QStringLiteral(".category"), {{"font-weight", "bold"}, {"font-size", "15px"}, {"line-height", "16px"},
                                               {"margin-bottom", "4px"}, {"page-break-inside", "avoid"}})
            .rule(QStringLiteral(".table-header, .item-row"),
                  {{"display", "flex"}, {"justify-content", "space-between"}, {"font-size", "12px"},
                   {"line-height", "14px"}, {"margin-bottom", "2px"}, {"page-break-inside", "avoid"}})
            .rule(QStringLiteral(".table-header"), {{"font-weight", "bold"}, {"border", "1px solid black"}})
            .rule(QStringLiteral(".item-row"), {{"margin-bottom", "1px"}});
    } else {
        css.rule(QStringLiteral("body"), {{"line-height", "14px"}})
            .rule(QStringLiteral(".category"), {{"font-weight", "bold"}, {"font-size", "15px"}, {"margin-top", "8px"},
                                                {"margin-bottom", "4px"}, {"line-height", "16px"}})
            .rule(QStringLiteral(".row"), {{"display", "flex"}, {"height", "30px"}, {"line-height", "30px"},
                                           {"page-break-inside", "avoid"}})
            .rule(QStringLiteral(".row .cell"), {{"white-space", "nowrap"}, {"text-overflow", "ellipsis"},
                                                 {"font-size", "12px"}, {"text-align", "left"}})
            .rule(QStringLiteral(".header-row"), {{"color", "#f0f0f0"}, {"background", "black"}, {"font-weight", "bold"},
                                                  {"height", "30px"}})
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
                                     QStringLiteral("In"), QStringLiteral("Item"), QStringLiteral("Unit"),
                                     QStringLiteral("Out"), QStringLiteral("In")};
    const QList<SheetPage> pages =
        planGrocerySheet(items, language, compact ? kCompactSheetLines : kDesktopSheetLines);
    for (const SheetPage &lines : pages) {
        html::Element &content =
            body.add(QStringLiteral("div")).cls(QStringLiteral("page")).add(QStringLiteral("div")).cls(QStringLiteral("content-wrapper"));
        html::Element &table = compact ? content : content.add(QStringLiteral("div")).cls(QStringLiteral("table"));
        for (const SheetLine &line : lines) {
            switch (line.kind) {
            case SheetLine::Kind::Spacer:
                if (compact)
                    table.add(QStringLiteral("div")).cls(QStringLiteral("row empty-row"));
                else
                    table.add(QStringLiteral("br"));
                break;
            case SheetLine::Kind::Category:
                table.add(QStringLiteral("div")).cls(QStringLiteral("category")).text(line.category);
                break;
            case SheetLine::Kind::Header:
                cells(table.add(QStringLiteral("div")).cls(headerClass), kHeader);
                break;
            case SheetLine::Kind::Row:
                cells(table.add(QStringLiteral("div")).cls(rowClass), itemCells(line.left) + itemCells(line.right));
                break;
            }
        }
    }
    return doc.toHtml();
}

}  // namespace zestiva
