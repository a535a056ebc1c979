#pragma once
// The gala menu: a booklet in which every category is a heading followed by its detail lines
// (centred, underlined), its dishes and their ingredient lines, in the order the service sends
// them. It comes in two families that share the rows and their paging:
//
// - the event gala: the frame's cover page, a page holding nothing but the event's particulars as
//   one centred column, then the menu, then the notes page;
// - the customer gala: for every event of a customer a full cover-picture page with the event's
//   particulars at its foot (under the picture's emblem: long ones shrink, and a venue too long
//   for the cover goes on on the page after it), then that event's menu; one notes page closes
//   the document.
//
// Rows count lines as in the other templates (a category two, every other row one, a row of an
// unknown type included) and pages break at fixed line numbers. A row without text in the chosen
// language prints its English text.

#include "documents/customer_menu.h"
#include "documents/menu_frame.h"

#include <QList>
#include <QString>

namespace zestiva::menu {

// How a gala body breaks its pages.
struct GalaPaging {
    // The line numbers that open a new page (continuedBreakLines: every 26 lines past the listed ones).
    const QList<int> *breakLines = nullptr;
    // What a break writes: the event gala a page break and three blank lines; the customer gala
    // a page break and a 100 px spacer.
    void (*pageBreak)(html::Element &content) = nullptr;
    // The list a break opens takes the item colour (customer) or none (event).
    bool colouredBreakList = false;
    // Detail lines 32 px high in 15 px type (customer) instead of the frame's list line.
    bool compactDetails = false;

    bool isBreakLine(int line) const;
};

// The event gala's break lines: 20, then 26 apart up to 254, then 257, 280 and 304, and past
// those every kPageLines lines (no page holds more lines than its frame).
const QList<int> &galaBreakLines();
GalaPaging eventGalaPaging();
// The customer gala breaks at the simple menu's lines.
GalaPaging customerGalaPaging();

// A row's text in `language`, its English text when it has none there (missing or blank).
std::optional<QString> galaRowText(const MenuRow &row, const MenuLanguage &language);

// The rows in order, into `content`.
// `sizeRows`, when given, are the rows of the whole document (a customer's events): their
// category headings set the one size every heading prints at.
void writeGalaBody(html::Element &content, const QList<MenuRow> &rows, const MenuLanguage &language,
                   const MenuColours &colours, const GalaPaging &paging, const QList<MenuRow> &sizeRows = {});

// Black for every colour of the gala, the dish lines included.
MenuColours galaBlack();

// Where the event gala's members differ from the frame: the header page's column and the space
// above the body, the notes directly in the end page, and black for every colour in the
// black-and-white members.
void applyGalaMemberDifferences(MenuFrameOptions &options, bool blackAndWhite);

// One event's gala (options as applyGalaMemberDifferences left them).
QString composeGalaMenu(const EventMenu &menu, const MenuFrameOptions &options);

// The customer gala of all events in `menu` (nothing when it holds no event). `options` as the
// controller made them; black and white when `blackAndWhite`.
QString composeCustomerGalaMenu(const CustomerMenu &menu, MenuFrameOptions options, bool blackAndWhite);

}  // namespace zestiva::menu
