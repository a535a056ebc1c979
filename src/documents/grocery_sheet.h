#pragma once
// The grocery sheet: an A4 document with a cover picture, then pages on the account's background
// picture that list a grocery list's items two to a row under their grocery category, with the
// columns Item, Unit, Out (the quantity) and In (left empty for the store keeper).
//
// Paging: a new category starts on a new page when its header lines and one row would not fit;
// a row that would not fit starts a new page that repeats its category's header lines. The
// desktop sheet has 58 lines a page, the compact one 30.

#include <QJsonArray>
#include <QList>
#include <QString>

namespace zestiva {

struct SheetLine {
    enum class Kind { Spacer, Category, Header, Row };
    Kind kind = Kind::Row;
    QString category;  // the category's printed name
    int left = -1;     // Row: positions of the items in the list (right -1: empty half)
    int right = -1;
};
using SheetPage = QList<SheetLine>;

// The printed name of an item's category in `language` (0 English, 1 Hindi, else the third),
// trimmed; "Other" when empty.
QString sheetCategoryName(const QJsonObject &item, int language);
// The lines of every page for the items, `linesPerPage` a page.
QList<SheetPage> planGrocerySheet(const QJsonArray &items, int language, int linesPerPage);

struct GrocerySheetOptions {
    bool compact = false;  // the compact path's variant (30 lines a page, fixed row height)
    int language = 0;
    QString coverUrl;
    QString backgroundUrl;
    QString fontUrl;     // the web-font stylesheet
    QString fontFamily;  // the document's font family
};

inline constexpr int kDesktopSheetLines = 58;
inline constexpr int kCompactSheetLines = 30;

// The whole HTML page. Every text from the items is escaped; the addresses and the font are
// checked (a bad one is left out or replaced by a default).
QString grocerySheetHtml(const QJsonArray &items, const GrocerySheetOptions &options);

}  // namespace zestiva
