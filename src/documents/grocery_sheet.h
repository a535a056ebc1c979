#pragma once
// The grocery sheet: an A4 document with a cover picture, then pages on the account's background
// picture that list a grocery list's items two to a row under their grocery category, with the
// columns Item, Unit, Out (the quantity) and In (left empty for the store keeper).
//
// Paging: a new category starts on a new page when its spacer, header lines and first row would
// not fit (so a category header never ends a page); a row that would not fit starts a new page
// that repeats its category's header lines. The desktop sheet has 58 lines a page, the compact
// one 30. Every kind of line prints at a planned height chosen so that a full page of any mix of
// lines fits inside the background's frame. No text is cut: a name (or unit, quantity, category)
// that does not fit its cell shrinks, then wraps, and its row counts (and prints on) the lines
// its wrapped text takes. No box clips its text, and a row's height is its least, so that a text
// the browser wraps on more lines than planned pushes what follows down.

#include <QJsonArray>
#include <QList>
#include <QString>

namespace zestiva {

struct SheetLine {
    enum class Kind { Spacer, Category, Header, Row };
    Kind kind = Kind::Row;
    QString category;  // the category's printed name
    int left = -1;  // Row: positions of the items in the list (right -1: empty half)
    int right = -1;
    int lines = 1;  // Row, Category: the lines of the page plan it takes
};
using SheetPage = QList<SheetLine>;

// The printed name of an item's category in `language` (0 English, 1 Hindi, else the third),
// trimmed; "Other" when empty.
QString sheetCategoryName(const QJsonObject &item, int language);
// The lines of the page plan a text takes in the cell of a row's half at `column` (0 name,
// 1 unit, 2 Out, 3 In), at the 12 px of the rows (`compact`: on the compact sheet's 30 px rows,
// else the desktop's 15 px).
int sheetTextLines(const QString &text, int column, bool compact = false);
// The lines of the page plan a name takes in its cell.
int sheetNameLines(const QString &name, bool compact = false);
// The lines of every page for the items, `linesPerPage` a page. A row counts the lines its
// longest text takes, a category the lines of its name.
QList<SheetPage> planGrocerySheet(const QJsonArray &items, int language, int linesPerPage, bool compact = false);

struct GrocerySheetOptions {
    bool compact = false;  // the compact path's variant (30 lines a page, fixed row height)
    int language = 0;
    QString coverUrl;
    QString backgroundUrl;
    QString fontUrl;  // the web-font stylesheet
    QString fontFamily;  // the document's font family
};

inline constexpr int kDesktopSheetLines = 58;
inline constexpr int kCompactSheetLines = 30;

// The whole HTML page. Every text from the items is escaped; the addresses and the font are
// checked (a bad one is left out or replaced by a default).
QString grocerySheetHtml(const QJsonArray &items, const GrocerySheetOptions &options);

}  // namespace zestiva
