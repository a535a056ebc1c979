/*
 * Lays out a menu's rows as an HTML body whose pages break at counted line numbers. Sizes are
 * settled first, one for the headings and one per category for its dishes, because the lines a
 * text wraps onto depend on its size and decide where pages end. writeSimpleBody then walks the
 * rows with a running line counter, asks entryStart and keptStart where a text begins, and tells
 * MenuPageWriter to break before it writes. The counter and the writer know nothing of each other,
 * so a start that moves must come with a breakPage call.
 */
#include "documents/simple_menu.h"

#include <algorithm>
#include <cmath>

namespace zestiva::menu {

// Fills gaps first, then extends the tail. For {23, 80} it yields 23, 49, 75, 80, 106 and so on.
// The result stays ascending, which the binary searches over it rely on.
QList<int> continuedBreakLines(const QList<int> &listed) {
    // The most lines a body can count: every row a menu may hold, each wrapped onto many lines.
    constexpr int kMostLines = 100000;
    QList<int> lines;
    for (const int line : listed) {
        while (!lines.isEmpty() && line - lines.last() > kPageLines)
            lines << lines.last() + kPageLines;
        lines << line;
    }
    // Reads the last element unguarded, so an empty `listed` is not allowed. The final break may
    // lie a little past kMostLines.
    while (lines.last() < kMostLines)
        lines << lines.last() + kPageLines;
    return lines;
}

const QList<int> &simpleBreakLines() {
    // Built once on the first call; later calls return the same list, so the reference stays
    // valid.
    static const QList<int> lines = continuedBreakLines({23, 49, 75, 101, 127, 153, 179, 205, 231, 257, 281, 307});
    return lines;
}

bool isSimpleBreakLine(int line) {
    const QList<int> &lines = simpleBreakLines();
    return std::binary_search(lines.begin(), lines.end(), line);
}

// `fit` is computed from the member `text`, not from the moved-from `t`. This holds because `text`
// is declared before `fit` in the struct; swapping the two would fit an empty or unspecified
// string.
MenuLineText::MenuLineText(QString t, double basePx, textfit::Weight weight, double linePx)
    : text(std::move(t)), fit(textfit::fit(text, linePx, basePx, weight, textfit::kFitFloor, textfit::kWrapLargest)) {}

constexpr double kMenuHeadingPx = 22;

double menuHeadingSize(const QStringList &headings) {
    return textfit::commonSize(headings, kMenuLinePx, kMenuHeadingPx, textfit::Weight::bold, textfit::kFitFloor,
                               textfit::kWrapLargest);
}

MenuLineText menuHeading(QString text, double sizePx) {
    MenuLineText heading(std::move(text), kMenuHeadingPx, textfit::Weight::bold);
    // Replaces the constructor's own fit, which sized this heading alone, with one at the size
    // shared by the menu's headings. The line count that the page plan uses comes from this second
    // fit.
    heading.fit = textfit::fitAt(heading.text, kMenuLinePx, sizePx, kMenuHeadingPx, textfit::Weight::bold);
    return heading;
}

namespace {

// These base sizes must match those in menuListSizes, or an entry would be fitted against another
// base than its list's common size.
double entryBasePx(const MenuRow &row) { return row.type == MenuRow::Type::item ? 18 : 14; }

}  // namespace

QList<double> menuListSizes(const QList<MenuRow> &rows,
                            const std::function<std::optional<QString>(const MenuRow &)> &textOf) {
    QList<double> sizes(rows.size(), 0);
    qsizetype start = 0;  // the first row of the current category's list
    // Sizes the rows [start, end), dishes and ingredient lines apart, then begins the next range
    // at `end`. That row is the category itself, which matches neither type and so keeps its 0.
    // Blank texts have no say in the size, but their rows still receive it.
    const auto close = [&](qsizetype end) {
        for (const MenuRow::Type type : {MenuRow::Type::item, MenuRow::Type::ing}) {
            QStringList texts;
            for (qsizetype i = start; i < end; ++i)
                if (rows[i].type == type)
                    if (const std::optional<QString> text = textOf(rows[i]); text && !text->trimmed().isEmpty())
                        texts << *text;
            const double base = type == MenuRow::Type::item ? 18 : 14;
            const double size = textfit::commonSize(texts, kMenuLinePx, base, textfit::Weight::regular,
                                                    textfit::kFitFloor, textfit::kWrapLargest);
            for (qsizetype i = start; i < end; ++i)
                if (rows[i].type == type)
                    sizes[i] = size;
        }
        start = end;
    };
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows[i].type == MenuRow::Type::category)
            close(i);
    // No category row follows the last list, so it is closed here.
    close(rows.size());
    return sizes;
}

MenuLineText menuListEntry(const MenuRow &row, QString text, double sizePx) {
    const double base = entryBasePx(row);
    MenuLineText entry(std::move(text), base);
    // A size of 0, which menuListSizes leaves on rows outside a list, falls back to the base size.
    entry.fit = textfit::fitAt(entry.text, kMenuLinePx, sizePx > 0 ? sizePx : base, base);
    return entry;
}

html::Declarations MenuLineText::style(html::Declarations declarations, double lineHeightPx) const {
    if (fit.shrunk)
        declarations += textfit::style(fit, lineHeightPx);
    return declarations;
}

html::Declarations MenuLineText::closeStyle(html::Declarations declarations, double lineHeightPx) const {
    if (fit.lines < 2)
        return style(std::move(declarations), lineHeightPx);
    // With 30 px lines and a text of 15 px on two lines, the lead is 18 and the block 60, so 12 px
    // go above and the height is 48. Height and padding add up to the block again, which keeps the
    // page's line count true.
    const int lead = int(std::lround(fit.sizePx * 1.2));
    const double block = lineHeightPx * fit.lines;
    const double above = std::floor((block - lead * fit.lines) / 2);
    return declarations + html::Declarations{{"font-size", html::px(fit.sizePx)},
                                             {"line-height", html::px(lead)},
                                             {"height", html::px(block - above)},
                                             {"padding-top", html::px(above)},
                                             {"white-space", "normal"},
                                             {"overflow-wrap", "anywhere"},
                                             {"overflow", "visible"}};
}

// Only the lines after `line` are tested: three lines from 22 start at 23, while an entry already
// at 23 stays there. A caller must therefore check for a break on `line` itself.
int entryStart(int line, int lines, const std::function<bool(int)> &isBreakLine) {
    for (int later = line + 1; later < line + lines; ++later)
        if (isBreakLine(later))
            return later;
    return line;
}

int keptStart(int line, int lines, const QList<int> &breakLines, int lead) {
    const auto later = std::upper_bound(breakLines.begin(), breakLines.end(), line);
    if (later == breakLines.end() || *later >= line + lines)
        return line;
    const int pageTop = later == breakLines.begin() ? 0 : *std::prev(later);
    if (line - lead <= pageTop)
        return line;
    const auto next = std::next(later);
    // Two lines from 22 move to 23, as the page from 23 to 49 has room for 26. A block of 30 lines
    // would not fit there either, so it stays and runs on.
    return next == breakLines.end() || *next - *later >= lines ? *later : line;
}

MenuPageWriter::MenuPageWriter(html::Element &content, BreakWriter pageBreak)
    : m_content(content), m_break(pageBreak) {}

// Calling this again before anything is written keeps one break, and the later list colour, or its
// absence, replaces the earlier one.
void MenuPageWriter::breakPage(std::optional<html::CssValue> listColour) {
    m_list = nullptr;
    m_held = true;
    m_heldList = std::move(listColour);
}

html::Element &MenuPageWriter::content() {
    if (m_held) {
        // Cleared before openList runs, since openList calls content() again and would otherwise
        // write the break without end.
        m_held = false;
        m_break(m_content);
        if (m_heldList)
            openList(*m_heldList);
    }
    return m_content;
}

html::Element &MenuPageWriter::openList(const html::CssValue &colour) {
    m_list = &content()
                  .add(QStringLiteral("ul"))
                  .style({{"list-style-type", "none"}, {"margin", "0"}, {"padding", "0"}, {"color", colour}});
    return *m_list;
}

html::Element &MenuPageWriter::list(const html::CssValue &colour) {
    // Writing a held break may itself open a list; that one is then used and `colour` is ignored.
    content();
    return m_list ? *m_list : openList(colour);
}

void writeMenuPageBreak(html::Element &content) {
    content.pageBreak();
    writeBlankLines(content, 3);
}

void writeSimpleBody(html::Element &content, const QList<MenuRow> &rows, const MenuLanguage &language,
                     const MenuColours &colours, const QList<MenuRow> &sizeRows) {
    const auto headingText = [&language](const MenuRow &row) {
        return row.text(language).value_or(QStringLiteral("Default Category Name"));
    };
    QStringList headings;
    for (const MenuRow &row : sizeRows.isEmpty() ? rows : sizeRows)
        if (row.type == MenuRow::Type::category)
            headings << headingText(row);
    const double headingPx = menuHeadingSize(headings);
    // The dishes of a category print at one size.
    const QList<double> sizes = menuListSizes(rows, [&language](const MenuRow &row) { return row.text(language); });
    MenuPageWriter pages(content, &writeMenuPageBreak);
    int line = -1;
    for (qsizetype index = 0; index < rows.size(); ++index) {
        const MenuRow &row = rows[index];
        ++line;
        if (isSimpleBreakLine(line))
            pages.breakPage(html::CssValue());
        switch (row.type) {
        case MenuRow::Type::category: {
            pages.closeList();
            pages.content().add(QStringLiteral("div")).cls(QStringLiteral("blank-line-category"));
            ++line;
            const MenuLineText heading = menuHeading(headingText(row), headingPx);
            // The heading goes to the next page with its first dish rather than stand alone at a
            // page's foot.
            int start = entryStart(line, heading.fit.lines, &isSimpleBreakLine);
            if (start == line && index + 1 < rows.size() && rows[index + 1].type == MenuRow::Type::item) {
                const MenuLineText first = menuListEntry(
                    rows[index + 1], rows[index + 1].text(language).value_or(QString()), sizes[index + 1]);
                start = keptStart(line, heading.fit.lines + first.fit.lines, simpleBreakLines(), 1);
            }
            // entryStart does not report a break on the heading's own line, so that case is tested
            // separately.
            if (isSimpleBreakLine(line) || start != line)
                pages.breakPage();
            // Set to the heading's last line, as the next row adds one before it is placed.
            line = start + heading.fit.lines - 1;
            pages.content()
                .add(QStringLiteral("h2"))
                .style(heading.style({{"color", colours.category}}))
                .text(heading.text);
            pages.openList(colours.itemList);
            break;
        }
        case MenuRow::Type::item: {
            const MenuLineText name = menuListEntry(row, row.text(language).value_or(QString()), sizes[index]);
            const int start = entryStart(line, name.fit.lines, &isSimpleBreakLine);
            // A break on the row's first line was already requested above; this one is for a name
            // whose later lines would cross a break.
            if (start != line)
                pages.breakPage(html::CssValue());
            line = start + name.fit.lines - 1;
            // An item before any category goes into a list of its own.
            pages.list({}).add(QStringLiteral("li")).style(name.style({{"color", colours.item}})).text(name.text);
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
    // Works on a copy because fillFromEnglish changes the menu it is given. It runs before the
    // frame is built, so frame and body both see the filled menu.
    EventMenu named = menu;
    fillFromEnglish(named, options.language);
    MenuFrame frame(named.event, options);
    writeSimpleBody(frame.content(), named.rows, options.language, options.colours);
    return frame.toHtml();
}

}  // namespace zestiva::menu
