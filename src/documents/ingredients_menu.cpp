#include "documents/ingredients_menu.h"

#include "documents/simple_menu.h"

namespace zestiva::menu {

namespace {

QString categoryName(const MenuRow &row, const MenuLanguage &language) {
    if (std::optional<QString> own = row.text(language))
        return *own;
    return row.eng.value_or(QStringLiteral("Default Category Name"));
}

bool isBlankIngredient(const MenuRow &row, const MenuLanguage &language) {
    return row.type == MenuRow::Type::ing && row.text(language).value_or(QString()).trimmed().isEmpty();
}

// The text of the row at `index`, at its list's size (`sizes`, menuListSizes).
MenuLineText rowText(const QList<MenuRow> &rows, qsizetype index, const MenuLanguage &language,
                     const QList<double> &sizes) {
    return menuListEntry(rows[index], rows[index].text(language).value_or(QString()), sizes[index]);
}

// The lines of the dish at `index` together with its ingredient lines (the rows of type "ing" that
// follow it; a blank one takes none).
int dishLines(const QList<MenuRow> &rows, qsizetype index, const MenuLanguage &language, const QList<double> &sizes) {
    int lines = rowText(rows, index, language, sizes).fit.lines;
    for (qsizetype i = index + 1; i < rows.size() && rows[i].type == MenuRow::Type::ing; ++i)
        if (!isBlankIngredient(rows[i], language))
            lines += rowText(rows, i, language, sizes).fit.lines;
    return lines;
}

// The lines of the category heading at `index` together with its first dish: the dish that
// follows it (blank ingredient rows aside), with its ingredient lines.
int headingLines(const QList<MenuRow> &rows, qsizetype index, const MenuLineText &heading, const MenuLanguage &language,
                 const QList<double> &sizes) {
    qsizetype next = index + 1;
    while (next < rows.size() && isBlankIngredient(rows[next], language))
        ++next;
    const bool dish = next < rows.size() && rows[next].type == MenuRow::Type::item;
    return heading.fit.lines + (dish ? dishLines(rows, next, language, sizes) : 0);
}

}  // namespace

void writeIngredientsBody(html::Element &content, const QList<MenuRow> &rows, const MenuLanguage &language,
                          const MenuColours &colours, const QList<MenuRow> &sizeRows) {
    QStringList headings;
    for (const MenuRow &row : sizeRows.isEmpty() ? rows : sizeRows)
        if (row.type == MenuRow::Type::category)
            headings << categoryName(row, language);
    const double headingPx = menuHeadingSize(headings);
    // A category's dishes print at one size, and their ingredient lines at one size.
    const QList<double> sizes = menuListSizes(rows, [&language](const MenuRow &row) { return row.text(language); });
    MenuPageWriter pages(content, &writeMenuPageBreak);
    int line = -1;
    for (qsizetype index = 0; index < rows.size(); ++index) {
        const MenuRow &row = rows[index];
        ++line;
        const bool breakLine = isSimpleBreakLine(line);
        const bool blankIng = isBlankIngredient(row, language);
        const bool ownBreak = row.type == MenuRow::Type::item || (row.type == MenuRow::Type::ing && !blankIng);
        if (breakLine) {
            pages.closeList();
            if (!ownBreak)
                pages.breakPage(html::CssValue());
            if (blankIng)
                continue;  // keeps its line on a break line
        }
        switch (row.type) {
        case MenuRow::Type::category: {
            pages.closeList();
            pages.content().add(QStringLiteral("div")).cls(QStringLiteral("blank-line-category"));
            ++line;
            const MenuLineText heading = menuHeading(categoryName(row, language), headingPx);
            // The heading goes to the next page with its first dish rather than stand alone
            // at a page's foot.
            int start = entryStart(line, heading.fit.lines, &isSimpleBreakLine);
            if (start == line)
                start = keptStart(line, headingLines(rows, index, heading, language, sizes), simpleBreakLines(), 1);
            if (isSimpleBreakLine(line) || start != line)
                pages.breakPage();
            line = start + heading.fit.lines - 1;
            pages.content()
                .add(QStringLiteral("h2"))
                .style(heading.style({{"color", colours.category}}))
                .text(heading.text);
            pages.openList(colours.itemList);
            break;
        }
        case MenuRow::Type::item:
        case MenuRow::Type::ing: {
            if (blankIng) {
                --line;
                break;
            }
            const bool item = row.type == MenuRow::Type::item;
            const MenuLineText text = rowText(rows, index, language, sizes);
            int start = entryStart(line, text.fit.lines, &isSimpleBreakLine);
            if (item) {
                // A dish starts the next page with its ingredient lines rather than leave them
                // to open it alone, when they fit on that page together.
                if (start == line)
                    start = keptStart(line, dishLines(rows, index, language, sizes), simpleBreakLines());
            }
            if (breakLine || start != line)
                pages.breakPage(colours.itemList);
            line = start + text.fit.lines - 1;
            // A row before any category stands in a plain list of its own.
            pages.list({})
                .add(QStringLiteral("li"))
                .style(text.style(item ? html::Declarations{{"color", colours.item}}
                                       : html::Declarations{{"font-size", "14px"}, {"color", colours.ing}}))
                .text(text.text);
            break;
        }
        default:
            break;
        }
    }
}

void applyIngredientsMemberDifferences(MenuFrameOptions &options, bool compact, bool blackAndWhite) {
    options.notesInEndPage = true;
    if (blackAndWhite) {
        options.colours = MenuColours::none();
        options.colours.ing = "#555";
    } else if (!compact) {
        options.pageWidth = {};
        options.pageHeight = "100vh";
        options.pageMargin = "0";
        options.pagePadding = "0";
    }
}

QString composeIngredientsMenu(const EventMenu &menu, const MenuFrameOptions &options) {
    EventMenu named = menu;
    fillFromEnglish(named, options.language);
    MenuFrame frame(named.event, options);
    writeIngredientsBody(frame.content(), named.rows, options.language, options.colours);
    return frame.toHtml();
}

}  // namespace zestiva::menu
