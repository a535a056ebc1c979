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
        case MenuRow::Type::category:
            list = nullptr;
            content.add(QStringLiteral("div")).cls(QStringLiteral("blank-line-category"));
            ++line;
            if (isSimpleBreakLine(line))
                newPage(content);
            content.add(QStringLiteral("h2")).style({{"color", colours.category}}).text(categoryName(row, language));
            list = &openList(content, colours.itemList);
            break;
        case MenuRow::Type::item:
        case MenuRow::Type::ing: {
            if (blankIng) {
                --line;
                break;
            }
            if (breakLine) {
                newPage(content);
                list = &openList(content, colours.itemList);
            }
            // A row before any category stands in a plain list of its own.
            if (!list)
                list = &openList(content, {});
            html::Element &li = list->add(QStringLiteral("li"));
            if (row.type == MenuRow::Type::item)
                li.style({{"color", colours.item}});
            else
                li.style({{"font-size", "14px"}, {"color", colours.ing}});
            li.text(row.text(language).value_or(QString()));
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
