#pragma once
// The reports as HTML text: pure functions from the service's rows and the report's options to
// the document, each report in its own file over one frame (report_frame.h). Every text of a row is escaped; the stored font, font sheet and pictures pass
// the writer's checks before they reach the style sheet.
//
// Landscape reports (events, menu confirmation, labour): a cover page, then A4 landscape pages
// of 25 rows, the column header row once above the first row, rows striped by date per page.
// Portrait reports (cook, items with recipe): a cover page, then pages filled under a budget of
// 40 lines. Items without a recipe: a cover page, then pages of 35 rows.
//
// No text of a row is cut: one that does not fit its cell shrinks (to at most textfit's floor)
// and then wraps (in the portrait reports and the items without a recipe at the largest size its
// row's room holds), and the page plans count the height a wrapped text takes: a landscape row
// costs its height in rows of kLandscapeRowPx, a portrait line in lines of kPortraitLinePx. The
// entries of one list (an event's dishes, an item's recipe lines) print at one size.

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

namespace zestiva::reports {

// What every report reads besides its rows.
struct ReportOptions {
    int languageIndex = 0;  // 0 the `_eng` fields, 1 `_hin`, any other `_oth`
    QString languageName;  // the label table's language ("English" gives the default texts)
    QDateTime fromDate;  // cover of the dated reports
    QDateTime toDate;
    QString picture;  // the confirmed background picture address
    QString pagePicture;  // items without recipe: the stored `middleimage` of every page
    QString fontUrl;  // stored `fontfamilyUrl`
    QString fontFamily;  // stored `fontfamily`
};

constexpr int kRowsPerLandscapePage = 25;
constexpr int kRowsPerWithoutRecipePage = 35;
constexpr int kLinesPerPortraitPage = 40;

inline const QString kWhiteStripe = QStringLiteral("#ffffff");
inline const QString kGreyStripe = QStringLiteral("rgba(237, 237, 237, 1)");

// `<base>_eng`, `_hin` or `_oth` of a row by the language index, as text ("" when absent).
QString pick(const QJsonObject &row, const QString &base, int languageIndex);
// A value as the reports print it: text as it stands, a number in its shortest form, "" for a
// missing value or null.
QString cellText(const QJsonValue &value);

// The background of each row of one page: the colour flips wherever the date differs from the
// previous row's (always at the first row), starting from white, so the page's first date group
// is grey.
QStringList stripes(const QStringList &pageDates);

// Items placed on pages under a line budget: each item costs costs[i] lines; an item that
// would pass the budget starts a new page unless the page is empty. Gives each page's item
// indexes.
QList<QList<int>> budgetPages(const QList<int> &costs, int budget = kLinesPerPortraitPage);

// A row of a landscape report is at least this high; a page holds rows of 25 times this height
// (a row whose text wraps counts its own height).
inline constexpr int kLandscapeRowPx = 22;
// A row of the items-without-recipe report is at least this high; a page holds rows of 35 times
// this height.
inline constexpr int kWithoutRecipeRowPx = 24;
// A line of the portrait reports' page budget.
inline constexpr int kPortraitLinePx = 22;

// Lines an event of the cook report takes when every dish name fits its third of the line: its
// dish lines three to a line, plus three.
int blockLines(int entries);

// Lines an item of the recipe report takes when every recipe line fits its half: its recipe
// lines two to a line (as they print), plus three (the blank line and the item's table of two
// rows).
int recipeBlockLines(int entries);

// The most recipe lines of one line each that one item's table carries on one page; an item
// with more continues on the next page under its table again, its lines numbered on.
inline constexpr int kRecipeLinesPerPage = (kLinesPerPortraitPage - 3) * 2;

// A part of a portrait report's page: the item (event) at `item` with its entries (recipe lines,
// dishes) from `first`.
struct RecipeBlock {
    int item = 0;
    int first = 0;
    int count = 0;
    bool operator==(const RecipeBlock &) const = default;
};
// The pages of a portrait report under the line budget. Item i prints a head of headLines[i]
// lines and then its entryCounts[i] entries `columns` to a grid row, its r-th grid row taking
// rowLines[i][r] lines. An item whose head and rows pass the budget continues on the next page
// under its head again (at least one grid row a page).
QList<QList<RecipeBlock>> gridPages(const QList<int> &headLines, const QList<int> &entryCounts,
                                    const QList<QList<int>> &rowLines, int columns, int budget = kLinesPerPortraitPage);
// The recipe report's pages for items with these numbers of recipe lines of one line each.
QList<QList<RecipeBlock>> recipePages(const QList<int> &recipeCounts);

// The event report and the menu-confirmation report (the rows already filtered): `titleKey`
// is "eventReport" or "menuReport".
QString eventReportHtml(const QList<QJsonObject> &rows, const ReportOptions &options, const QString &titleKey);
QString eventReportHtml(const QList<QJsonObject> &rows, const ReportOptions &options);
QString labourReportHtml(const QList<QJsonObject> &rows, const ReportOptions &options);
QString cookReportHtml(const QList<QJsonObject> &events, const ReportOptions &options);
QString itemsWithRecipeHtml(const QList<QJsonObject> &items, const ReportOptions &options);
QString itemsWithoutRecipeHtml(const QList<QJsonObject> &items, const ReportOptions &options);

// The cook report's cover title by the language index (fixed, not from the label table).
QString cookReportTitle(int languageIndex);

}  // namespace zestiva::reports
