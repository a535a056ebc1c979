#pragma once
// The grocery sheet: an A4 document with a cover picture, then pages on the account's background
// picture that list a grocery list's items two to a row under their grocery category, with the
// columns Item, Unit, Out (the quantity) and In (left empty for the store keeper).
//
// Paging: a new category starts on a new page when its spacer, header lines and first row would
// not fit (so a category header never ends a page); a row that would not fit starts a new page
// that repeats its category's header lines. The desktop sheet has 58 lines a page, the compact
// one 30. Every kind of line prints at a fixed height chosen so that a full page of any mix of
// lines fits the sheet: on the desktop a row whose name wraps counts (and prints) as two or three
// lines; on the compact sheet names are cut to one line.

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
    int lines = 1;  // Row: the text lines its names take (and the lines it counts)
};
using SheetPage = QList<SheetLine>;

// The printed name of an item's category in `language` (0 English, 1 Hindi, else the third),
// trimmed; "Other" when empty.
QString sheetCategoryName(const QJsonObject &item, int language);
// The most text lines a name of the desktop sheet prints on; a longer name is cut at the end.
inline constexpr int kMaxNameLines = 3;
// The text lines an item name takes in its cell of the desktop sheet (1 to kMaxNameLines),
// reckoned on the wide side from its words' lengths.
int sheetNameLines(const QString &name);
// The lines of every page for the items, `linesPerPage` a page. With `wrapNames` (the desktop
// sheet) a row counts the lines its longer name takes; otherwise every row is one line.
QList<SheetPage> planGrocerySheet(const QJsonArray &items, int language, int linesPerPage, bool wrapNames = false);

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
