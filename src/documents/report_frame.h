#pragma once
// What the reports share: their labels, their texts fitted to their cells, the landscape frame
// (events, menu confirmation, labour) and the portrait frame (cook, items with recipe) with their
// covers and pages. Each report is written in its own file over these.

#include "documents/html_writer.h"
#include "documents/report_documents.h"
#include "documents/text_fit.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

namespace zestiva::reports {

// The report's label `key` in its language's label table.
QString label(const char *key, const ReportOptions &o);
// The stored font, checked, or sans-serif.
html::CssValue font(const ReportOptions &o);
const QString &stripeColour(bool grey);

// `<key>` of a row as an ISO day written "dd-MM-yyyy" (the text as it stands when it is none).
QString rowDay(const QJsonObject &row, QLatin1StringView key);

// ---- texts fitted to their boxes ----------------------------------------------------------------

// The height a fitted text takes: its line box when it prints on one line at its base size, its
// wrapped lines otherwise.
int fittedPx(const textfit::Fit &fit, int linePx);
// The fitted text: as it stands when it fits at its base size; else in a block that prints it
// at its fitted size, wrapped on its planned lines.
void writeFitted(html::Stream &out, const QString &text, const textfit::Fit &fit);

// A cell's style after its own when it holds a shrunk text: the text's block keeps to the cell's
// width (it wraps anywhere) and the cell grows with it, so the cell cuts nothing, also not the
// feet of its last line that reach below that line.
inline constexpr html::Literal kShowWhole(" overflow: visible;");

// The width of a landscape page's rows and of a portrait page's content: the page less its side
// paddings, in CSS px.
inline constexpr double kLandscapeLinePx = (297.0 - 20.0) * 96.0 / 25.4;
inline constexpr double kPortraitContentPx = (210.0 - 20.0) * 96.0 / 25.4;

// ---- the pages' parts ---------------------------------------------------------------------------

// The page's picture as an element of its own, `width` by `height` behind the page (`cover`: cut
// to fill it).
html::Declarations pictureElementRule(const html::CssValue &width, const html::CssValue &height, bool cover);
// The empty bands at the page's head and foot; `faint`: nearly clear white, over the picture;
// `onTop`: above the content.
html::Declarations headBandRule(bool faint);
html::Declarations footBandRule(bool faint, bool onTop);
// The cover page: the picture filling it, its texts centred.
html::Declarations coverPageRule(const ReportOptions &o);

// ---- covers -------------------------------------------------------------------------------------

// The cover's title on a page `pageMm` wide, fitted as every other text: at `basePx` when it
// fits the width inside the frame, else shrunk, then wrapped and centred on its lines.
void coverTitle(html::Element &cover, const QString &title, double pageMm, double basePx, textfit::Weight weight);
// The cover of the dated reports: the title (`titlePx` bold) and the range.
void datedCover(html::Element &body, const QString &title, const ReportOptions &o, double pageMm, double titlePx);

// ---- landscape frame (events, menu confirmation, labour) ---------------------------------------

void landscapeStyle(html::Document &doc, const ReportOptions &o);
// One landscape page: the picture, the empty header and footer, and the content.
void landscapePage(html::Element &body, const ReportOptions &o, html::Stream content);

// A row's texts fitted to their cells, and the row's height.
struct FittedRow {
    QStringList texts;
    QList<textfit::Fit> fits;
    int height = kLandscapeRowPx;
    // What the texts were fitted to: each cell's box, the base size, the least height, the weight.
    QList<double> boxes;
    double basePx = 12;
    int minimumPx = kLandscapeRowPx;
    textfit::Weight weight = textfit::Weight::regular;
};

// One column of a row: its cell style and its share of the line.
struct RowColumn {
    html::Literal style;
    double percent;
};

// Fits each text to its cell of `percent` of a line `linePx` wide, less the cell's padding. With
// `tallestPx`, the tallest the row may be, a text that wraps anyway wraps at the largest size that
// keeps the row within it; without, on the fewest lines it takes (at the largest size that keeps
// them).
FittedRow fitRow(QStringList texts, const RowColumn *columns, double basePx, int minimumPx,
                 double linePx = kLandscapeLinePx, textfit::Weight weight = textfit::Weight::regular,
                 int tallestPx = 0);
// The tallest a landscape report's row may be: a page's rows less the column header's room above
// them, so that a row alone on its page keeps above the frame's foot.
inline constexpr int kTallestLandscapeRowPx = (kRowsPerLandscapePage - 2) * kLandscapeRowPx;
// `text` cut into pieces that each keep within a row of kTallestLandscapeRowPx in a cell of
// `percent` of the landscape line at `basePx`: at blanks, or inside a word taller than that. A
// text that keeps within it is one piece. The pieces go on in rows of their own under the first.
QStringList tallCellPieces(const QString &text, double percent, double basePx);

// Prints the cells of `row` (a header row's labels) at one size, the smallest any of them fits at
// as it would alone, and sets the row's height to its texts' lines there.
void oneSizeInRow(FittedRow &row);
// Prints each column of `rows` at one size, the largest at which every text of the column fits
// as it would alone (textfit::commonSize), and sets each row's height to its texts' lines there.
void oneSizePerColumn(QList<FittedRow> &rows);
// A row's cells after its opening tag, and its end.
void writeCells(html::Stream &out, const FittedRow &row, const RowColumn *columns);

// A row's opening tag around its height and its stripe colour.
struct RowStyle {
    html::Literal beforeHeight, beforeColour, afterColour;
};

// The opening of a row `height` px high: `before`, the height, then the row's line as high as the
// row (`after` begins with the height's unit). So a one-line text stands in the middle of its
// cell, and its cell, which cuts what runs past its side, leaves room above and below for every
// accent and descender (with the page's 11 px lines a cell would cut them).
void openRow(html::Stream &out, html::Literal before, int height);
void writeStripedRow(html::Stream &out, const RowStyle &style, const FittedRow &row, const QString &colour,
                     const RowColumn *columns);

// The column header row of a landscape report: its 12 px bold labels fitted to their cells, all
// at one size (oneSizeInRow), at least 26 px high.
html::Markup headerRow(QStringList labels, const RowColumn *columns, html::Literal beforeHeight,
                       html::Literal afterHeight);

// Rows cut into pages of 25 rows' height (a row that wraps counts its height): `fit(row, serial)`
// gives a row's fitted cells, written in `style` with `columns`; `header` stands above the first
// row of the report; `dateOf` gives the text that drives the stripes.
template <typename DateOf, typename FitRow>
void landscapePages(html::Element &body, const QList<QJsonObject> &rows, const ReportOptions &o,
                    const html::Markup &header, DateOf dateOf, FitRow fit, const RowStyle &style,
                    const RowColumn *columns) {
    QList<FittedRow> fitted;
    QList<int> heights;
    fitted.reserve(rows.size());
    heights.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        fitted.append(fit(rows.at(i), int(i + 1)));
    oneSizePerColumn(fitted);
    for (const FittedRow &row : std::as_const(fitted))
        heights.append(row.height);
    for (const QList<int> &page : budgetPages(heights, kRowsPerLandscapePage * kLandscapeRowPx)) {
        html::Stream content;
        content.reserve(int(page.size()) * 2000 + (page.first() == 0 ? header.text().size() : 0));
        if (page.first() == 0)
            content.tag(header);
        bool grey = false;
        QString previous;
        for (int i : page) {
            const QString date = dateOf(rows.at(i));
            if (i == page.first() || date != previous) {
                grey = !grey;
                previous = date;
            }
            writeStripedRow(content, style, fitted.at(i), stripeColour(grey), columns);
        }
        landscapePage(body, o, std::move(content));
    }
}

// ---- portrait frame (cook, items with recipe) ---------------------------------------------------

// The portrait style sheet: the page with its picture, header, footer and content, the entry grid
// whose entries each take `entryWidth` of the line, and the cover.
void portraitFrameRules(html::StyleSheet &css, const ReportOptions &o, const html::CssValue &entryWidth);

// A table row of a portrait report's head (the cook report's event table, the recipe report's
// item table): its texts fitted to cells `boxPx` wide, and the lines it takes.
struct FittedCells {
    QStringList texts;
    QList<textfit::Fit> fits;
    int lines = 1;
    double boxPx = 0;  // each cell's width for its text
    textfit::Weight weight = textfit::Weight::regular;
};
// Each text at the largest size that keeps the row within `mostLines` lines of the page (a text
// that does not keep within them even at its smallest takes its fewest lines).
FittedCells fitCells(QStringList texts, double boxPx, textfit::Weight weight, int mostLines);

// The labels of a head's table row (bold), all at one size: the smallest any of them fits at as
// it would alone within `mostLines` lines.
FittedCells fitHeaderCells(QStringList labels, double boxPx, int mostLines);

// The most lines of a head's table row (the cook report's event, the recipe report's item): a
// text that wraps anyway may fill them at its full size, and the head keeps to a part of its page.
inline constexpr int kMostHeadRowLines = 8;

// The style of a cell of a row of more than one line: `before` the row's height in px, `after`
// it (each a declaration list's part, without quotes).
struct TallStyle {
    html::Literal before;
    html::Literal after;
};
// One cell `open ...>text close` of a fitted row of `lines` lines (`open` ends inside the tag).
void fittedTag(html::Stream &out, html::Literal open, const TallStyle &tall, int lines, html::Literal close,
               const QString &text, const textfit::Fit &fit);

// An item of a portrait report (an event with its dishes, an item with its recipe lines): the
// texts of its head and entries fitted, and the lines of each grid row of its entries.
struct PortraitItem {
    FittedCells header;
    FittedCells row;
    // A line of the head as wide as its table under the row (a text too long for its cell), if any.
    FittedCells wide{{}, {}, 0};
    QStringList entries;
    QList<textfit::Fit> entryFits;
    QList<int> rowLines;
    int headLines() const { return 1 + header.lines + row.lines + wide.lines; }
};

// Fits the entries, `columns` to a grid row of which each takes `percent` of the line, all at one
// size: the largest at which each fits as it would alone, one that wraps anyway within the page's
// lines left under the item's head (a grid row never parts over two pages).
void fitEntries(PortraitItem &item, QStringList entries, int columns, double percent);
// The entries [first, first + count) of `item` in its grid, each as high as its grid row.
void writeEntries(html::Stream &out, const PortraitItem &item, int columns, int first, int count);
// Prints each column of the items' rows at one size across the report (the customer of every
// event, the name of every dish heading), the largest at which each text of it fits as it would
// alone, and sets each row's lines to its texts' lines there.
void oneSizePerColumn(QList<PortraitItem> &items);
// Writes `items` into `body` as portrait pages under the line budget (each column of their rows at
// one size), `columns` entries to a grid
// row: `write` writes the entries [first, first + count) of an item (with its head when first is 0)
// into a page's content.
using PortraitBlockWriter = std::function<void(html::Stream &out, const PortraitItem &item, int first, int count)>;
void portraitPages(html::Element &body, QList<PortraitItem> items, int columns, const PortraitBlockWriter &write);

}  // namespace zestiva::reports
