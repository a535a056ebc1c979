#include "documents/ingredients_menu.h"

#include "documents/simple_menu.h"

namespace zestiva::menu {

namespace {

html::Element &openList(html::Element &content, const html::CssValue &colour) {
    return content.add(QStringLiteral("ul"))
        .style({{"list-style-type", "none"}, {"margin", "0"}, {"padding", "0"}, {"color", colour}});
}

void newPage(html::Element &content) {
    content.pageBreak();
    writeBlankLines(content, 3);
}

QString categoryName(const MenuRow &row, const MenuLanguage &language) {
    if (std::optional<QString> own = row.text(language))
        return *own;
    return row.eng.value_or(QStringLiteral("Default Category Name"));
}

}  // namespace

void writeIngredientsBody(html::Element &content, const QList<MenuRow> &rows, const MenuLanguage &language,
                          const MenuColours &colours) {
    int line = -1;
    html::Element *list = nullptr;  // the open list, if any
    for (const MenuRow &row : rows) {
        ++line;
        const bool breakLine = isSimpleBreakLine(line);
        const bool blankIng =
            row.type == MenuRow::Type::ing && row.text(language).value_or(QString()).trimmed().isEmpty();
        const bool ownBreak = row.type == MenuRow::Type::item || (row.type == MenuRow::Type::ing && !blankIng);
        if (breakLine) {
            list = nullptr;
            if (!ownBreak) {
                newPage(content);
                list = &openList(content, {});
            }
            if (blankIng)
                continue;  // keeps its line on a break line
        }
        switch (row.type) {
        case MenuRow::Type::category: {
            list = nullptr;
            content.add(QStringLiteral("div")).cls(QStringLiteral("blank-line-category"));
            ++line;
            const MenuLineText heading(categoryName(row, language), 22, textfit::Weight::bold);
            const int start = entryStart(line, heading.fit.lines, &isSimpleBreakLine);
            if (isSimpleBreakLine(line) || start != line)
                newPage(content);
            line = start + heading.fit.lines - 1;
            content.add(QStringLiteral("h2")).style(heading.style({{"color", colours.category}})).text(heading.text);
            list = &openList(content, colours.itemList);
            break;
        }
        case MenuRow::Type::item:
        case MenuRow::Type::ing: {
            if (blankIng) {
                --line;
                break;
            }
            const bool item = row.type == MenuRow::Type::item;
            const MenuLineText text(row.text(language).value_or(QString()), item ? 18 : 14);
            const int start = entryStart(line, text.fit.lines, &isSimpleBreakLine);
            if (breakLine || start != line) {
                newPage(content);
                list = &openList(content, colours.itemList);
            }
            line = start + text.fit.lines - 1;
            // A row before any category stands in a plain list of its own.
            if (!list)
                list = &openList(content, {});
            list->add(QStringLiteral("li"))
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
