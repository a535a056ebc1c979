#include "documents/simple_menu.h"

#include <algorithm>

namespace zestiva::menu {

const QList<int> &simpleBreakLines() {
    static const QList<int> lines{23, 49, 75, 101, 127, 153, 179, 205, 231, 257, 281, 307};
    return lines;
}

bool isSimpleBreakLine(int line) {
    const QList<int> &lines = simpleBreakLines();
    return std::binary_search(lines.begin(), lines.end(), line);
}

namespace {

html::Element &openList(html::Element &content, const html::CssValue &colour) {
    return content.add(QStringLiteral("ul"))
        .style({{"list-style-type", "none"}, {"margin", "0"}, {"padding", "0"}, {"color", colour}});
}

}  // namespace

void writeSimpleBody(html::Element &content, const QList<MenuRow> &rows, const MenuLanguage &language,
                     const MenuColours &colours) {
    int line = -1;
    html::Element *list = nullptr;  // the open list, if any
    for (const MenuRow &row : rows) {
        ++line;
        if (isSimpleBreakLine(line)) {
            list = nullptr;
            content.pageBreak();
            writeBlankLines(content, 3);
            list = &openList(content, {});
        }
        switch (row.type) {
        case MenuRow::Type::category: {
            list = nullptr;
            content.add(QStringLiteral("div")).cls(QStringLiteral("blank-line-category"));
            ++line;
            if (isSimpleBreakLine(line)) {
                content.pageBreak();
                writeBlankLines(content, 3);
            }
            content.add(QStringLiteral("h2"))
                .style({{"color", colours.category}})
                .text(row.text(language).value_or(QStringLiteral("Default Category Name")));
            list = &openList(content, colours.itemList);
            break;
        }
        case MenuRow::Type::item: {
            // An item before any category (or after a break) goes into the list that is open;
            // without one it stands alone, as a list entry of a list of its own.
            if (!list)
                list = &openList(content, {});
            list->add(QStringLiteral("li"))
                .style({{"color", colours.item}})
                .text(row.text(language).value_or(QString()));
            break;
        }
        default:
            break;
        }
    }
}

void applySimpleMemberDifferences(MenuFrameOptions &options, bool compact, bool blackAndWhite) {
    if (!compact)
        return;
    if (blackAndWhite)
        options.notesInEndPage = true;
    else
        options.endPageHeight = "100%";
}

QString composeSimpleMenu(const EventMenu &menu, const MenuFrameOptions &options) {
    EventMenu named = menu;
    fillFromEnglish(named, options.language);
    MenuFrame frame(named.event, options);
    writeSimpleBody(frame.content(), named.rows, options.language, options.colours);
    return frame.toHtml();
}

}  // namespace zestiva::menu
