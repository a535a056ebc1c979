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

MenuLineText::MenuLineText(QString t, double basePx, textfit::Weight weight, double linePx)
    : text(std::move(t)), fit(textfit::fit(text, linePx, basePx, weight)) {}

html::Declarations MenuLineText::style(html::Declarations declarations, double lineHeightPx) const {
    if (fit.shrunk)
        declarations += textfit::style(fit, lineHeightPx);
    return declarations;
}

int entryStart(int line, int lines, const std::function<bool(int)> &isBreakLine) {
    for (int later = line + 1; later < line + lines; ++later)
        if (isBreakLine(later))
            return later;
    return line;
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
            const MenuLineText heading(row.text(language).value_or(QStringLiteral("Default Category Name")), 22,
                                       textfit::Weight::bold);
            const int start = entryStart(line, heading.fit.lines, &isSimpleBreakLine);
            if (isSimpleBreakLine(line) || start != line) {
                content.pageBreak();
                writeBlankLines(content, 3);
            }
            line = start + heading.fit.lines - 1;
            content.add(QStringLiteral("h2")).style(heading.style({{"color", colours.category}})).text(heading.text);
            list = &openList(content, colours.itemList);
            break;
        }
        case MenuRow::Type::item: {
            const MenuLineText name(row.text(language).value_or(QString()), 18);
            const int start = entryStart(line, name.fit.lines, &isSimpleBreakLine);
            if (start != line) {
                content.pageBreak();
                writeBlankLines(content, 3);
                list = &openList(content, {});
            }
            line = start + name.fit.lines - 1;
            // An item before any category (or after a break) goes into the list that is open;
            // without one it stands alone, as a list entry of a list of its own.
            if (!list)
                list = &openList(content, {});
            list->add(QStringLiteral("li")).style(name.style({{"color", colours.item}})).text(name.text);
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
