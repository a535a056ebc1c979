#pragma once
// The simple menu: each category a heading, its dishes one centred line each under it, over the
// page background. Pages break at fixed line numbers (a category takes two lines, its spacer and
// its heading; every other row one), and each page after a break opens with three blank lines.
// A name too long for its line is shrunk, then wrapped (text_fit.h); each line it wraps onto
// counts as a line, and a name whose lines would run over a page's last line starts the next.

#include "documents/menu_frame.h"
#include "documents/text_fit.h"

#include <functional>

#include <QList>
#include <QString>

namespace zestiva::menu {

// The line numbers at which a new page starts (counted from 0 at the first line of the body);
// there is no break after the last.
const QList<int> &simpleBreakLines();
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
};

// Where an entry of `lines` lines that would start at `line` starts: at the first page break
// line among its later lines, when one falls there (it then opens that page), else at `line`.
int entryStart(int line, int lines, const std::function<bool(int)> &isBreakLine);

// The body: the rows in order, into the frame's `content` block.
void writeSimpleBody(html::Element &content, const QList<MenuRow> &rows, const MenuLanguage &language,
                     const MenuColours &colours);

// Where the simple menu's members differ from the frame: the compact colour member's end page is
// 100% high; the compact black-and-white member writes its notes directly in the end page.
void applySimpleMemberDifferences(MenuFrameOptions &options, bool compact, bool blackAndWhite);

// The whole document.
QString composeSimpleMenu(const EventMenu &menu, const MenuFrameOptions &options);

}  // namespace zestiva::menu
