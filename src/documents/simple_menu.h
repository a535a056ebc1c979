#pragma once
// The simple menu: each category a heading, its dishes one centred line each under it, over the
// page background. Pages break at fixed line numbers (a category takes two lines, its spacer and
// its heading; every other row one), and each page after a break opens with three blank lines.
// A name too long for its line is shrunk, then wrapped (text_fit.h); each line it wraps onto
// counts as a line, and a name whose lines would run over a page's last line starts the next.

#include "documents/menu_frame.h"
#include "documents/text_fit.h"

#include <functional>
#include <optional>

#include <QList>
#include <QString>

namespace zestiva::menu {

// The line numbers at which a new page starts (counted from 0 at the first line of the body):
// 23, then 26 apart up to 257, then 281 and 307, and past those every kPageLines lines, so that
// no page of a long menu runs over its frame's foot.
const QList<int> &simpleBreakLines();
// The lines a page after a break holds below its three blank lines.
inline constexpr int kPageLines = 26;
// `listed` (ascending, not empty) followed by a break every kPageLines lines past its last, as
// far as a body's lines can reach; a gap of `listed` wider than a page gets the breaks it lacks.
QList<int> continuedBreakLines(const QList<int> &listed);
bool isSimpleBreakLine(int line);

// A text of a menu line (an item at 18 px, an ingredient line at 14 px, a heading at 22 px
// bold) fitted to the line between the page frame's sides.
struct MenuLineText {
    QString text;
    textfit::Fit fit;
    MenuLineText(QString text, double basePx, textfit::Weight weight = textfit::Weight::regular,
                 double linePx = kMenuLinePx);
    // `declarations` and, for a text that does not fit at its base size, the fitted size and
    // its lines' height.
    html::Declarations style(html::Declarations declarations, double lineHeightPx = kLinePx) const;
    // The same, but a text that wraps sets its lines close together (1.2 of its size), so that
    // they read as one entry, in the middle of the block of its lines of `lineHeightPx` that the
    // page plan counts.
    html::Declarations closeStyle(html::Declarations declarations, double lineHeightPx = kLinePx) const;
};

// The size each of `rows` prints at when the entries of one list print at one size: for every
// category (and the rows before the first), the largest size at which each of its dishes fits its
// line as it would alone, and the same for its ingredient lines; 0 for the other rows. `textOf`
// gives a row's text (none: the row prints nothing and sets no size); dishes are 18 px,
// ingredient lines 14 px at most.
QList<double> menuListSizes(const QList<MenuRow> &rows,
                            const std::function<std::optional<QString>(const MenuRow &)> &textOf);
// A dish or ingredient line's text at its list's size `sizePx` (menuListSizes).
MenuLineText menuListEntry(const MenuRow &row, QString text, double sizePx);

// The size the category headings of one menu print at: the largest at which each of
// `headings` fits the menu line (22 px bold when they all do).
double menuHeadingSize(const QStringList &headings);
// A category heading at its menu's heading size.
MenuLineText menuHeading(QString text, double sizePx);

// Where an entry of `lines` lines that would start at `line` starts: at the first page break
// line among its later lines, when one falls there (it then opens that page), else at `line`.
int entryStart(int line, int lines, const std::function<bool(int)> &isBreakLine);

// Where a block of `lines` lines (a dish with its ingredient lines, a heading with its first dish)
// that would start at `line` starts so that one page holds it: at the first of `breakLines` among
// its later lines when one falls there and the page that line opens holds the block, else at
// `line`. A block that opens its page (after `lead` lines of its own, a heading's spacer) stays:
// moving it would leave that page empty.
int keptStart(int line, int lines, const QList<int> &breakLines, int lead = 0);

// The pages of a line-counted body (simple, with ingredients, gala) as it is written. A page break
// is held until something is written after it: a break that nothing follows (the last rows of an
// event on a break line, rows that print nothing) leaves no empty page behind, and two breaks
// never follow each other with nothing between them.
class MenuPageWriter {
public:
    // What a break writes: a page break and what opens the new page.
    using BreakWriter = void (*)(html::Element &content);
    MenuPageWriter(html::Element &content, BreakWriter pageBreak);

    // Ends the page; the next write opens the next one (with a list of `listColour` for its
    // entries, when given).
    void breakPage(std::optional<html::CssValue> listColour = std::nullopt);
    // The block to write into, a held break written first.
    html::Element &content();
    // The list entries go into: the open one, else a new one of `colour`.
    html::Element &list(const html::CssValue &colour);
    // A new list of `colour` (the list a heading opens).
    html::Element &openList(const html::CssValue &colour);
    void closeList() { m_list = nullptr; }

private:
    html::Element &m_content;
    BreakWriter m_break;
    html::Element *m_list = nullptr;
    bool m_held = false;
    std::optional<html::CssValue> m_heldList;
};

// A page break and three blank lines: what opens a page of the simple and with-ingredients menus.
void writeMenuPageBreak(html::Element &content);

// The body: the rows in order, into the frame's `content` block.
// `sizeRows`, when given, are the rows of the whole document (a customer's events): their
// category headings set the one size every heading prints at.
void writeSimpleBody(html::Element &content, const QList<MenuRow> &rows, const MenuLanguage &language,
                     const MenuColours &colours, const QList<MenuRow> &sizeRows = {});

// Where the simple menu's members differ from the frame: the compact colour member's end page is
// 100% high; the compact black-and-white member writes its notes directly in the end page.
void applySimpleMemberDifferences(MenuFrameOptions &options, bool compact, bool blackAndWhite);

// The whole document.
QString composeSimpleMenu(const EventMenu &menu, const MenuFrameOptions &options);

}  // namespace zestiva::menu
