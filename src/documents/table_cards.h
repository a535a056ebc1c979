#pragma once
// Table cards: a folded card listing one event's menu, category by category, over the account's
// table-card pictures.
//  - one fold: an A4 sheet of two halves, each with the same list turned across it (30 rows);
//  - two fold: an A4 sheet whose first half is a picture, the second the list in two columns
//    of 20 rows (40 rows);
//  - three fold: an opening picture page, then A4 landscape sheets of three panels of 22 rows,
//    as many sheets as the menu needs.
// Names shrink, then wrap, to stay inside the card pictures' frames and off their emblems; the
// wrapped lines count against a card's room. A folded card prints every row up to its limit: its
// names shrink together until they fit on its one sheet (to a readable floor, lower on the one-
// and two-fold cards than elsewhere), and rows that do not fit at the floor go on over a further
// sheet of the same card (a three-fold column takes fewer than 22 rows). Rows past the limit are
// named in `leftOut`, so that the caller can say what was left out.
//
// Pure functions of rows and options: no store, no network.

#include "documents/html_writer.h"
#include "documents/menu_frame.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zestiva::menu {

// A printed row of a card: a category name or a dish name.
struct CardRow {
    bool category = false;
    QString name;
};

// The categories and dishes of the rows; a name missing or blank in the language falls back to the
// English name, then to the placeholder. Other rows are skipped.
QList<CardRow> cardRows(const QList<MenuRow> &rows, const MenuLanguage &language, const QString &categoryPlaceholder,
                        const QString &itemPlaceholder);

struct CardOptions {
    html::Url fontSheet;
    html::CssValue fontFamily;
    html::CssValue categoryColour;  // empty: black
    html::CssValue itemColour;
    // The card's two pictures (the one-fold card uses `first` on both halves):
    // two fold: first = the picture half, second = under the list;
    // three fold: first = every panel sheet, second = the opening page.
    html::Url first;
    html::Url second;
};

enum class TableFold { one, two, three };

struct CardDocument {
    QString html;
    QStringList leftOut;  // names of the rows past the card's limit, in menu order
    int pages = 1;  // the sheets the card's plan prints
};

inline constexpr int kOneFoldRows = 30;
inline constexpr int kTwoFoldRows = 40;
inline constexpr int kTwoFoldColumnRows = 20;
inline constexpr int kThreeFoldColumnRows = 22;

// The placeholders of a fold for a name missing in every language.
std::pair<QString, QString> tableCardPlaceholders(TableFold fold);

CardDocument composeTableCard(TableFold fold, const QList<CardRow> &rows, const CardOptions &options);

// The page of a fold: A4 portrait for the first two, A4 landscape for the third.
PageSetup tableCardPage(TableFold fold);

}  // namespace zestiva::menu
