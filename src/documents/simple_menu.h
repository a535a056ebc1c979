#pragma once
// The simple menu: each category a heading, its dishes one centred line each under it, over the
// page background. Pages break at fixed line numbers (a category takes two lines, its spacer and
// its heading; every other row one), and each page after a break opens with three blank lines.

#include "documents/menu_frame.h"

#include <QList>
#include <QString>

namespace zestiva::menu {

// The line numbers at which a new page starts (counted from 0 at the first line of the body);
// there is no break after the last.
const QList<int> &simpleBreakLines();
bool isSimpleBreakLine(int line);

// The body: the rows in order, into the frame's `content` block.
void writeSimpleBody(html::Element &content, const QList<MenuRow> &rows, const MenuLanguage &language,
                     const MenuColours &colours);

// Where the simple menu's members differ from the frame: the compact colour member's end page is
// 100% high; the compact black-and-white member writes its notes directly in the end page.
void applySimpleMemberDifferences(MenuFrameOptions &options, bool compact, bool blackAndWhite);

// The whole document.
QString composeSimpleMenu(const EventMenu &menu, const MenuFrameOptions &options);

}  // namespace zestiva::menu
