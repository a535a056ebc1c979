/*
 * Fits texts into boxes, plans pages from the heights that result, and writes the HTML and CSS
 * that the reports share. A landscape row goes from fitRow through a one-size pass to writeCells.
 * A portrait item carries cells as fitCells sizes them and entries sized by fitEntries;
 * portraitPages then evens the columns, plans the pages with gridPages and hands the blocks to a
 * writer. Evening the sizes refits the texts and recomputes heights or line counts, so it has to
 * be finished before pages are planned or markup is written. Both frames measure through fittedPx,
 * and the portrait one rounds the result up to whole lines.
 */
#include "documents/report_frame.h"

#include "Language/otherlanguage.h"
#include "base/json_reader.h"
#include "utils/date_time_text.h"
#include "utils/document_name.h"

#include <QHash>
#include <cmath>

namespace zestiva::reports {

// The language is chosen by languageName here, while pick() goes by languageIndex, so a caller has
// to set both to get labels and row texts in one language.
QString label(const char *key, const ReportOptions &o) {
    return Otherlanguage::getText(QString::fromLatin1(key), o.languageName);
}

html::CssValue font(const ReportOptions &o) { return html::documentFontFamily(o.fontFamily); }

// Gives a reference to one of the two constants, which is what lets writeStripedRow put the colour
// into a style attribute unescaped.
const QString &stripeColour(bool grey) { return grey ? kGreyStripe : kWhiteStripe; }

QString rowDay(const QJsonObject &row, QLatin1StringView key) {
    return isoDayText(cellText(row.value(key)), QStringLiteral("dd-MM-yyyy"));
}

QString pick(const QJsonObject &row, const QString &base, int languageIndex) {
    return documentName(row, base, languageIndex);
}

QString cellText(const QJsonValue &value) { return json::scalarText(value); }

QStringList stripes(const QStringList &pageDates) {
    QStringList out;
    bool grey = false;
    for (qsizetype i = 0; i < pageDates.size(); ++i) {
        // Only the neighbouring row is compared, so a date that comes back after another one
        // counts as a new group: days 1, 1, 2, 1 give grey, grey, white, grey.
        if (i == 0 || pageDates.at(i) != pageDates.at(i - 1))
            grey = !grey;
        out.append(stripeColour(grey));
    }
    return out;
}

QList<QList<int>> budgetPages(const QList<int> &costs, int budget) {
    QList<QList<int>> pages;
    QList<int> page;
    int lines = 0;
    for (int i = 0; i < costs.size(); ++i) {
        // A page may reach the budget exactly. With a budget of 40, costs 15, 20, 10, 50 give
        // pages {0, 1}, {2} and {3}: 35 + 10 passes 40, and the item of 50 stands alone although
        // it is over the budget by itself.
        if (lines + costs.at(i) > budget && !page.isEmpty()) {
            pages.append(page);
            page.clear();
            lines = 0;
        }
        page.append(i);
        lines += costs.at(i);
    }
    // Without costs there is no page at all, rather than one empty page.
    if (!page.isEmpty())
        pages.append(page);
    return pages;
}

// Works in two steps: it cuts each item into blocks that fit a page of their own, then lets
// budgetPages place the blocks as if they were items. rowLines[i] needs one number per grid row of
// item i, that is entryCounts[i] / columns rounded up. With head 3, 89 entries in 2 columns and 45
// rows of one line, the first block takes 37 rows (3 + 37 = 40) and 74 entries; the second takes 8
// rows, 15 entries and 11 lines, so a following item can share its page.
QList<QList<RecipeBlock>> gridPages(const QList<int> &headLines, const QList<int> &entryCounts,
                                    const QList<QList<int>> &rowLines, int columns, int budget) {
    QList<RecipeBlock> blocks;
    QList<int> costs;
    for (int item = 0; item < headLines.size(); ++item) {
        const QList<int> &rows = rowLines.at(item);
        int row = 0;
        // The body runs once even for an item without entries, which therefore still gets a block
        // with count 0 and has its head printed.
        do {
            const int firstRow = row;
            int lines = headLines.at(item);
            // The first row of a block is taken whatever its height. Without that, a row higher
            // than the room under the head would leave `row` where it is and the outer loop would
            // not end.
            while (row < rows.size() && (row == firstRow || lines + rows.at(row) <= budget))
                lines += rows.at(row++);
            const int first = firstRow * columns;
            // The last grid row may be only partly filled, so the end is capped at the number of
            // entries: row 45 of 2 columns would reach 90, but 89 entries end at 89.
            blocks.append({item, first, std::min(row * columns, entryCounts.at(item)) - first});
            costs.append(lines);
        } while (row < rows.size());
    }
    QList<QList<RecipeBlock>> pages;
    // The indexes that budgetPages returns point into `blocks`, not at items, because costs and
    // blocks were appended side by side.
    for (const QList<int> &page : budgetPages(costs, budget)) {
        QList<RecipeBlock> onPage;
        for (int b : page)
            onPage.append(blocks.at(b));
        pages.append(onPage);
    }
    return pages;
}

// ---- texts fitted to their boxes ----------------------------------------------------------------

int fittedPx(const textfit::Fit &fit, int linePx) {
    // A text that was not shrunk counts as one standard line. A shrunk one can come out lower than
    // that: one line with a line height of 13 gives 15, which is why callers take the maximum with
    // their row's minimum.
    return fit.shrunk ? fit.lines * textfit::lineHeightOf(fit) + 2 : linePx;
}

// The block of a shrunk text is as high as the lines the text really takes, so that a text that
// wraps more than planned pushes its row's foot down rather than run over the border and the
// text below.
void writeFitted(html::Stream &out, const QString &text, const textfit::Fit &fit) {
    // An unshrunk text needs no wrapper, since the cell's own font size and line height already
    // suit it.
    if (!fit.shrunk) {
        out.text(text);
        return;
    }
    // A report prints a few fitted sizes over and over (its columns' dates, times, numbers): their
    // styles are written once.
    static QHash<quint64, QString> styles;
    // The size in tenths of a pixel fills the upper 32 bits and the line count the lower: 11.5 px
    // on 2 lines is 115 << 32 | 2. Sizes that round to the same tenth share one style. If the
    // style comes to depend on anything else in the fit, that has to join the key.
    const quint64 key = quint64(std::lround(fit.sizePx * 10)) << 32 | quint32(fit.lines);
    auto it = styles.constFind(key);
    if (it == styles.cend()) {
        // Keeps the cache bounded. It is emptied before the insert, so the iterator used below
        // points at an entry that still exists.
        if (styles.size() > 4096)
            styles.clear();
        html::Declarations style;
        for (html::Declaration &d : textfit::style(fit, textfit::lineHeightOf(fit))) {
            // On one line it keeps its cell's line, as the texts of the cells beside it do, and
            // so stands at their height, not at the cell's top.
            if (fit.lines == 1 && (d.name == QLatin1String("line-height") || d.name == QLatin1String("min-height")))
                continue;
            style.append(std::move(d));
        }
        // Comes last because the later of two equal CSS properties wins, so the block grows with
        // its text whatever height the fit's style may have set.
        style.append(html::Declaration{"height", "auto"});
        it = styles.insert(
            key, QStringLiteral("<div style=\"width: 100%; ") + html::declarationText(style) + QStringLiteral("\">"));
    }
    // The cached tag is made of fit numbers and fixed declarations only; the row's text goes
    // through text(), which is the place for its escaping.
    out.tag(html::Markup::trusted(*it)).text(text).tag("</div>");
}

// ---- covers -------------------------------------------------------------------------------------

// A cover's title keeps this far from the paper's sides, inside the picture's frame.
constexpr double kCoverSideMm = 20;

void coverTitle(html::Element &cover, const QString &title, double pageMm, double basePx, textfit::Weight weight) {
    // Millimetres become CSS pixels at 96 to the inch: a landscape page of 297 mm leaves 257 mm,
    // about 971 px, and a portrait page of 210 mm leaves 170 mm, about 643 px.
    const double box = (pageMm - 2 * kCoverSideMm) * 96.0 / 25.4;
    const textfit::Fit fit = textfit::fit(title, box, basePx, weight);
    html::Declarations style = textfit::style(fit, textfit::lineHeightOf(fit));
    style.append(html::Declaration{"max-width", html::px(box)});
    style.append(html::Declaration{"text-align", "center"});
    cover.add(QStringLiteral("div")).cls(QStringLiteral("cover-title")).style(style).text(title);
}

// portraitFrameRules has no rules for cover-date and cover-time, only landscapeStyle does, so a
// portrait report that uses this cover has to add them itself.
void datedCover(html::Element &body, const QString &title, const ReportOptions &o, double pageMm, double titlePx) {
    html::Element &cover = body.add(QStringLiteral("div")).cls(QStringLiteral("cover-page"));
    coverTitle(cover, title, pageMm, titlePx, textfit::Weight::bold);
    cover.add(QStringLiteral("div"))
        .cls(QStringLiteral("cover-date"))
        .text(QStringLiteral("From Date : ") + screenDate(o.fromDate.date()));
    // Despite its class name this line holds the closing date, not a time.
    cover.add(QStringLiteral("div"))
        .cls(QStringLiteral("cover-time"))
        .text(QStringLiteral("To Date : ") + screenDate(o.toDate.date()));
}

// ---- the pages' parts ---------------------------------------------------------------------------

html::Declarations pictureElementRule(const html::CssValue &width, const html::CssValue &height, bool cover) {
    html::Declarations d{{"position", "absolute"}, {"top", "0"}, {"left", "0"}, {"width", width}, {"height", height}};
    // Fills the box by cropping the picture in its own proportions; without it the picture is
    // stretched to the given width and height.
    if (cover)
        d.append(html::Declaration{"object-fit", "cover"});
    d.append(html::Declaration{"z-index", "-1"});
    return d;
}

namespace {

// Over the page's picture, nearly clear: a band that is not quite transparent keeps its place
// in every viewer.
const html::Declaration kFaintWhite{"background-color", "rgba(255, 255, 255, 0.01)"};

}  // namespace

// The band is positioned absolutely and takes no room in the page's flow. What keeps rows clear of
// the top is the padding of .content, so the two have to be changed together.
html::Declarations headBandRule(bool faint) {
    html::Declarations d{{"position", "absolute"},
                         {"top", "0"},
                         {"left", "0"},
                         {"right", "0"},
                         {"height", "30mm"},
                         {"text-align", "center"},
                         {"font-size", "20px"},
                         {"font-weight", "bold"},
                         {"padding", "10px 0"}};
    if (faint)
        d << kFaintWhite << html::Declaration{"z-index", "1000"};
    return d;
}

html::Declarations footBandRule(bool faint, bool onTop) {
    html::Declarations d{{"position", "absolute"}, {"bottom", "0"},      {"left", "0"},
                         {"right", "0"},           {"height", "10mm"},   {"text-align", "center"},
                         {"padding", "5px 0"},     {"font-size", "12px"}};
    if (faint)
        d.append(kFaintWhite);
    if (onTop)
        d.append(html::Declaration{"z-index", "1000"});
    return d;
}

// This is the landscape cover only; portraitFrameRules writes a .cover-page rule of its own with
// fixed millimetre sizes.
html::Declarations coverPageRule(const ReportOptions &o) {
    return {{"background-image", html::url(html::pictureUrl(o.picture))},
            {"line-height", "60px"},
            {"background-size", "cover"},
            {"background-repeat", "no-repeat"},
            {"background-position", "center"},
            {"display", "flex"},
            {"flex-direction", "column"},
            {"justify-content", "center"},
            {"align-items", "center"},
            {"text-orientation", "mixed"},
            {"position", "relative"},
            {"page-break-after", "always"},
            {"height", "100vh"}};
}

// ---- landscape frame (events, menu confirmation, labour) ---------------------------------------

void landscapeStyle(html::Document &doc, const ReportOptions &o) {
    // The font sheet is imported first because CSS ignores an @import that follows other rules.
    doc.style()
        .importSheet(html::stylesheetUrl(o.fontUrl))
        .raw(html::Markup("@page { size: A4 landscape; }\n"))
        .rule("html, body", {{"line-height", "11px"},
                             {"margin", "0"},
                             {"padding", "0"},
                             {"font-family", font(o)},
                             {"width", "297mm"},
                             {"box-sizing", "border-box"}})
        .rule(".page-container", {{"position", "relative"},
                                  {"width", "297mm"},
                                  {"height", "210mm"},
                                  {"box-sizing", "border-box"},
                                  {"overflow", "hidden"},
                                  {"margin", "0 auto"}})
        .rule(".background-image", pictureElementRule("297mm", "210mm", false))
        .rule(".header", headBandRule(true))
        .rule(".footer", footBandRule(true, true))
        // The rows start below the picture's band (the top eighth of the page) and their cells'
        // shares of the width include their padding, so the last column stays inside the frame.
        .rule(".content", {{"padding", "28mm 10mm 0 10mm"},
                           {"max-height", "205mm"},
                           {"box-sizing", "border-box"},
                           {"overflow", "hidden"}})
        .rule(".content div", {{"box-sizing", "border-box"}})
        .rule(".cover-page", coverPageRule(o))
        .rule(".cover-title", {{"font-size", "80px"}, {"font-weight", "bold"}, {"padding", "10px 20px"}})
        .rule(".cover-date", {{"font-size", "40px"}, {"padding-top", "30px"}})
        .rule(".cover-time", {{"font-size", "40px"}, {"padding", "10px 20px"}});
}

// The content goes in raw, so its row texts must already have been escaped when the stream was
// written. The picture is an element with z-index -1, which puts it behind the rows.
void landscapePage(html::Element &body, const ReportOptions &o, html::Stream content) {
    html::Element &page = body.add(QStringLiteral("div")).cls(QStringLiteral("page-container"));
    page.add(QStringLiteral("img")).cls(QStringLiteral("background-image")).src(html::pictureUrl(o.picture));
    // The inline padding replaces the 10px that the .header rule sets at the top.
    page.add(QStringLiteral("div")).cls(QStringLiteral("header")).style({{"padding-top", "80px"}});
    page.add(QStringLiteral("div")).cls(QStringLiteral("footer"));
    page.add(QStringLiteral("div")).cls(QStringLiteral("content")).raw(std::move(content).markup());
}

// `columns` is a bare pointer and has to hold at least as many entries as there are texts. Texts,
// boxes and fits stay parallel by column, and size, weight and minimum are kept in the row, so
// that the one-size passes can refit it later without the column table.
FittedRow fitRow(QStringList texts, const RowColumn *columns, double basePx, int minimumPx, double linePx,
                 textfit::Weight weight, int tallestPx) {
    // Tells the fitter whether a candidate fit still keeps the row within tallestPx; it is used
    // only when that limit is positive.
    const textfit::Room room = [minimumPx, tallestPx](const textfit::Fit &fit) {
        return fittedPx(fit, minimumPx) <= tallestPx;
    };
    FittedRow row;
    row.height = minimumPx;
    row.basePx = basePx;
    row.minimumPx = minimumPx;
    row.weight = weight;
    row.fits.reserve(texts.size());
    for (qsizetype c = 0; c < texts.size(); ++c) {
        // The cell's share of the line less 8 px: 10 percent of a 1000 px line leaves 92 px for
        // the text.
        row.boxes.append(columns[c].percent / 100.0 * linePx - 8);
        // With a height limit the fit is sought among those the room accepts; without one the text
        // may wrap to as many lines as it needs, and the row grows with it.
        const textfit::Fit fit = tallestPx > 0 ? textfit::fitIn(texts.at(c), row.boxes.last(), basePx, room, weight)
                                               : textfit::fit(texts.at(c), row.boxes.last(), basePx, weight,
                                                              textfit::kFitFloor, textfit::kWrapLargest);
        row.height = std::max(row.height, fittedPx(fit, minimumPx));
        row.fits.append(fit);
    }
    row.texts = std::move(texts);
    return row;
}

// Cuts a text too tall for one landscape row into pieces for several. It measures as fitRow does
// without a height limit, so a piece printed in a column of the same percent and base size comes
// out at the height found here. A text that fits is returned untouched; one that is cut loses
// repeated spaces, because it is put together again from its words.
QStringList tallCellPieces(const QString &text, double percent, double basePx) {
    const double box = percent / 100.0 * kLandscapeLinePx - 8;
    const auto height = [&](const QString &t) {
        const textfit::Fit fit =
            textfit::fit(t, box, basePx, textfit::Weight::regular, textfit::kFitFloor, textfit::kWrapLargest);
        return std::max(kLandscapeRowPx, fittedPx(fit, kLandscapeRowPx));
    };
    if (height(text) <= kTallestLandscapeRowPx)
        return {text};
    QStringList pieces;
    QString piece;
    // Grows the current piece as long as it stays low enough, otherwise closes it and starts the
    // next with `part`. If "aa bb cc" fits and "aa bb cc dd" does not, the pieces are "aa bb cc"
    // and one that begins with "dd". An empty piece takes the part without measuring, so no empty
    // piece is pushed ahead of it.
    const auto add = [&](const QString &part, const QString &joint) {
        if (piece.isEmpty() || height(piece + joint + part) <= kTallestLandscapeRowPx) {
            piece += (piece.isEmpty() ? QString() : joint) + part;
            return;
        }
        pieces << piece;
        piece = part;
    };
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (height(word) <= kTallestLandscapeRowPx) {
            add(word, QStringLiteral(" "));
            continue;
        }
        // A word too tall by itself is added character by character. This call first puts a space
        // after the words already gathered, or closes their piece if even that does not fit; with
        // nothing gathered it does nothing.
        add(QString(), QStringLiteral(" "));
        for (const QChar c : word)
            add(QString(c), QString());
    }
    if (!piece.isEmpty())
        pieces << piece;
    return pieces;
}

// Brings the row to its smallest size: 12, 9.5 and 11 px all become 9.5. Each text is fitted anew
// because its line breaks may change with the size.
void oneSizeInRow(FittedRow &row) {
    double size = row.basePx;
    for (const textfit::Fit &fit : std::as_const(row.fits))
        size = std::min(size, fit.sizePx);
    // Starts again from the minimum, since a text set smaller may need fewer lines and the old
    // maximum would leave the row too high.
    row.height = row.minimumPx;
    for (qsizetype c = 0; c < row.fits.size(); ++c) {
        row.fits[c] = textfit::fitAt(row.texts.at(c), row.boxes.at(c), size, row.basePx, row.weight);
        row.height = std::max(row.height, fittedPx(row.fits.at(c), row.minimumPx));
    }
}

// Gives each column one size over all rows passed in, so pass the whole report's rows and do it
// before planning pages: row heights may change here.
void oneSizePerColumn(QList<FittedRow> &rows) {
    qsizetype columns = 0;
    for (const FittedRow &row : std::as_const(rows))
        columns = std::max(columns, row.fits.size());
    for (qsizetype c = 0; c < columns; ++c) {
        // Only a starting value. At least one row reaches every column counted above, so a real
        // size replaces it.
        double size = 1e9;
        for (const FittedRow &row : std::as_const(rows))
            if (c < row.fits.size())
                size = std::min(size, row.fits.at(c).sizePx);
        for (FittedRow &row : rows)
            if (c < row.fits.size())
                row.fits[c] = textfit::fitAt(row.texts.at(c), row.boxes.at(c), size, row.basePx, row.weight);
    }
    // Heights wait until all columns are refitted, because a row's height is the maximum over its
    // cells.
    for (FittedRow &row : rows) {
        row.height = row.minimumPx;
        for (const textfit::Fit &fit : std::as_const(row.fits))
            row.height = std::max(row.height, fittedPx(fit, row.minimumPx));
    }
}

// Expects the row's own tag to be open and finished; the last closing tag written here ends that
// row, so callers must not close it again.
void writeCells(html::Stream &out, const FittedRow &row, const RowColumn *columns) {
    for (qsizetype c = 0; c < row.texts.size(); ++c) {
        const textfit::Fit &fit = row.fits.at(c);
        out.tag("<div style=\"").tag(columns[c].style);
        if (fit.shrunk)
            out.tag(kShowWhole);
        out.tag("\">");
        writeFitted(out, row.texts.at(c), fit);
        out.tag("</div>");
    }
    out.tag("</div>");
}

// Sets the line height to the row height so that a single line stands in the middle. The output
// stops right after the second number, so the literal the caller writes next has to begin with the
// unit.
void openRow(html::Stream &out, html::Literal before, int height) {
    out.tag(before).number(height).tag("px; line-height: ").number(height);
}

// The colour is written without escaping, so pass a value from stripes() or stripeColour(), not
// text from a row.
void writeStripedRow(html::Stream &out, const RowStyle &style, const FittedRow &row, const QString &colour,
                     const RowColumn *columns) {
    openRow(out, style.beforeHeight, row.height);
    // The stripe colours are the two constants of the reports.
    out.tag(style.beforeColour).tag(html::Markup::trusted(colour)).tag(style.afterColour);
    writeCells(out, row, columns);
}

html::Markup headerRow(QStringList labels, const RowColumn *columns, html::Literal beforeHeight,
                       html::Literal afterHeight) {
    // Bold white on the row's grey, which regular strokes at the row's one size are too thin for.
    FittedRow row = fitRow(std::move(labels), columns, 12, 26, kLandscapeLinePx, textfit::Weight::bold);
    // Has to come before openRow, which prints the height that this pass may change.
    oneSizeInRow(row);
    html::Stream out;
    openRow(out, beforeHeight, row.height);
    out.tag(afterHeight);
    writeCells(out, row, columns);
    return std::move(out).markup();
}

// ---- portrait frame (cook, items with recipe) ---------------------------------------------------

namespace {

void portraitCommonRules(html::StyleSheet &css) {
    css.rule(".header", headBandRule(false))
        .rule(".footer", footBandRule(false, false))
        .rule(".content", {{"padding", "22mm 10mm 0 10mm"}, {"box-sizing", "border-box"}, {"overflow", "hidden"}});
}

// Rounds up, so a block is not planned lower than it prints: 22 px is 1 line, 23 px is 2 and 44 px
// is still 2.
int linesOf(int px) { return (px + kPortraitLinePx - 1) / kPortraitLinePx; }

}  // namespace

// entryWidth is the share of one entry column and should match the column count used for the plan.
// The 22px values are literals, so a change of kPortraitLinePx has to be repeated here. The
// nowrap, clipping and ellipsis of .menu-item are meant for texts at full size; writeEntries adds
// kShowWhole to shrunk ones.
void portraitFrameRules(html::StyleSheet &css, const ReportOptions &o, const html::CssValue &entryWidth) {
    const html::CssValue picture = html::url(html::pictureUrl(o.picture));
    // Each page carries the picture once, from its top and at its size (a picture tiled over the
    // body would start each page lower by the picture's excess over a page).
    css.rule("html, body", {{"font-family", font(o)},
                            {"margin", "0"},
                            {"padding", "0"},
                            {"width", "210mm"},
                            {"box-sizing", "border-box"},
                            {"font-size", "20px !important"}})
        .rule(".page-container", {{"position", "relative"},
                                  {"width", "210mm"},
                                  {"height", "297mm"},
                                  {"box-sizing", "border-box"},
                                  {"overflow", "visible"},
                                  {"margin", "0 auto"},
                                  {"page-break-after", "always"},
                                  {"background", picture + html::CssValue("no-repeat left top")},
                                  {"background-size", "210mm 297mm"}});
    portraitCommonRules(css);
    // The lines stand one under the other without a gap: the page plan counts 22 px a line.
    css.rule(".menu-list", {{"display", "flex"},
                            {"flex-wrap", "wrap"},
                            {"gap", "0 2px"},
                            {"margin", "0"},
                            {"padding", "0"},
                            {"font-size", "12px"},
                            {"font-weight", "bold"}})
        // A text keeps a gap to the next column's, so that a long name never runs into its
        // neighbour (nor reads as one with it).
        .rule(".menu-item", {{"width", entryWidth},
                             {"padding-right", "8px"},
                             {"line-height", "22px"},
                             {"min-height", "22px"},
                             {"white-space", "nowrap"},
                             {"overflow", "hidden"},
                             {"text-overflow", "ellipsis"},
                             {"margin", "0"},
                             {"box-sizing", "border-box"},
                             {"display", "flex"},
                             {"align-items", "center"}})
        .rule(".menu-item-blank", {{"width", entryWidth},
                                   {"height", "22px"},
                                   {"line-height", "22px"},
                                   {"margin", "0"},
                                   {"box-sizing", "border-box"}})
        .rule(".cover-page", {{"position", "relative"},
                              {"width", "210mm"},
                              {"height", "297mm"},
                              {"background", picture + html::CssValue("no-repeat center center")},
                              {"background-size", "cover"},
                              {"display", "flex"},
                              {"flex-direction", "column"},
                              {"justify-content", "center"},
                              {"align-items", "center"},
                              {"page-break-after", "always"}})
        .rule(".cover-title",
              {{"font-size", "60px"}, {"font-weight", "bold"}, {"color", "#000"}, {"text-align", "center"}});
}

// All cells share one box width, and the tallest one decides the line count of the row: a cell of
// 26 px makes it 2 lines. A fit is accepted only while it stays within mostLines.
FittedCells fitCells(QStringList texts, double boxPx, textfit::Weight weight, int mostLines) {
    FittedCells row;
    int px = kPortraitLinePx;
    const textfit::Room room = [mostLines](const textfit::Fit &fit) {
        return linesOf(fittedPx(fit, kPortraitLinePx)) <= mostLines;
    };
    for (const QString &text : texts) {
        row.fits.append(textfit::fitIn(text, boxPx, 12, room, weight));
        px = std::max(px, fittedPx(row.fits.last(), kPortraitLinePx));
    }
    row.texts = std::move(texts);
    row.lines = linesOf(px);
    row.boxPx = boxPx;
    row.weight = weight;
    return row;
}

// Header labels print at the smallest size any of them needed, so they are fitted twice: once to
// find that size and once at it, after which the line count is taken again.
FittedCells fitHeaderCells(QStringList labels, double boxPx, int mostLines) {
    FittedCells row = fitCells(std::move(labels), boxPx, textfit::Weight::bold, mostLines);
    double size = 12;
    for (const textfit::Fit &fit : std::as_const(row.fits))
        size = std::min(size, fit.sizePx);
    int px = kPortraitLinePx;
    for (qsizetype c = 0; c < row.fits.size(); ++c) {
        row.fits[c] = textfit::fitAt(row.texts.at(c), boxPx, size, 12, row.weight);
        px = std::max(px, fittedPx(row.fits.at(c), kPortraitLinePx));
    }
    row.lines = linesOf(px);
    return row;
}

// Evens out only the cells of each item's row. The entries are left alone, as fitEntries has
// already given each item's list its own common size.
void oneSizePerColumn(QList<PortraitItem> &items) {
    qsizetype columns = 0;
    for (const PortraitItem &item : std::as_const(items))
        columns = std::max(columns, item.row.fits.size());
    for (qsizetype c = 0; c < columns; ++c) {
        double size = 1e9;
        for (const PortraitItem &item : std::as_const(items))
            if (c < item.row.fits.size())
                size = std::min(size, item.row.fits.at(c).sizePx);
        for (PortraitItem &item : items)
            if (c < item.row.fits.size())
                item.row.fits[c] = textfit::fitAt(item.row.texts.at(c), item.row.boxPx, size, 12, item.row.weight);
    }
    for (PortraitItem &item : items) {
        int px = kPortraitLinePx;
        for (const textfit::Fit &fit : std::as_const(item.row.fits))
            px = std::max(px, fittedPx(fit, kPortraitLinePx));
        item.row.lines = linesOf(px);
    }
}

void fittedTag(html::Stream &out, html::Literal open, const TallStyle &tall, int lines, html::Literal close,
               const QString &text, const textfit::Fit &fit) {
    out.tag(open);
    if (lines > 1 || fit.shrunk) {
        out.tag(" style=\"");
        if (lines > 1)
            out.tag(tall.before).number(lines * kPortraitLinePx).tag(tall.after);
        if (fit.shrunk)
            out.tag(lines > 1 ? kShowWhole : html::Literal("overflow: visible;"));
        out.tag("\"");
    }
    out.tag(">");
    writeFitted(out, text, fit);
    out.tag(close);
}

// Reads item.headLines(), so the head has to be filled in first. It appends to entryFits and
// rowLines without clearing them, so call it once per item.
void fitEntries(PortraitItem &item, QStringList entries, int columns, double percent) {
    const double box = percent / 100.0 * kPortraitContentPx - 8;  // less the gap to the next column
    // One entry may take what the head leaves of a page: under a head of 3 lines that is 37. This
    // lets a grid row fit on a page together with its head, and the minimum of 1 covers a head
    // that fills the page.
    const int mostLines = std::max(1, kLinesPerPortraitPage - item.headLines());
    const textfit::Room room = [mostLines](const textfit::Fit &fit) {
        return linesOf(fittedPx(fit, kPortraitLinePx)) <= mostLines;
    };
    const double size = textfit::commonSizeIn(entries, box, 12, room, textfit::Weight::bold);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        item.entryFits.append(textfit::fitAt(entries.at(i), box, size, 12, textfit::Weight::bold));
        const int lines = linesOf(fittedPx(item.entryFits.last(), kPortraitLinePx));
        // The first entry of a grid row opens its count and the others can only raise it: entries
        // of 1, 2, 1, 1, 3 lines in 2 columns give rows of 2, 1 and 3.
        if (i % columns == 0)
            item.rowLines.append(lines);
        else
            item.rowLines.last() = std::max(item.rowLines.last(), lines);
    }
    item.entries = std::move(entries);
}

// `columns` has to be the number given to fitEntries, because i / columns finds the entry's grid
// row: in 2 columns, entry 5 is in row 2. `first` is a multiple of it when it comes from
// gridPages.
void writeEntries(html::Stream &out, const PortraitItem &item, int columns, int first, int count) {
    out.tag("<div class=\"menu-list\">");
    for (int i = first; i < first + count; ++i) {
        const int lines = item.rowLines.at(i / columns);
        const bool shrunk = item.entryFits.at(i).shrunk;
        out.tag("<div class=\"menu-item\"");
        if (lines > 1 || shrunk) {
            out.tag(" style=\"");
            // Every cell of a tall grid row gets the full height, also those with short texts, so
            // the row prints as high as the plan counted it.
            if (lines > 1)
                out.tag("min-height: ").number(lines * kPortraitLinePx).tag("px;");
            if (shrunk)
                out.tag(kShowWhole);
            out.tag("\"");
        }
        out.tag(">");
        writeFitted(out, item.entries.at(i), item.entryFits.at(i));
        out.tag("</div>");
    }
    out.tag("</div>");
}

// Takes the items by value because it refits them. `write` is called once per block and has to
// print the item's head each time, also when `first` is above 0, since gridPages counted the
// head's lines for every block.
void portraitPages(html::Element &body, QList<PortraitItem> items, int columns, const PortraitBlockWriter &write) {
    // Comes before the heads are gathered, because it may change the line count of an item's row.
    oneSizePerColumn(items);
    QList<int> heads;
    QList<int> counts;
    QList<QList<int>> rows;
    for (const PortraitItem &item : items) {
        heads.append(item.headLines());
        counts.append(int(item.entries.size()));
        rows.append(item.rowLines);
    }
    // The three lists run parallel to items, so block.item is an index into items. Without items
    // there are no blocks and no page is added.
    for (const QList<RecipeBlock> &blocks : gridPages(heads, counts, rows, columns)) {
        html::Stream content;
        for (const RecipeBlock &block : blocks)
            write(content, items.at(block.item), block.first, block.count);
        html::Element &page = body.add(QStringLiteral("div")).cls(QStringLiteral("page-container"));
        page.add(QStringLiteral("div")).cls(QStringLiteral("header")).style({{"padding-top", "80px"}});
        page.add(QStringLiteral("div")).cls(QStringLiteral("footer"));
        page.add(QStringLiteral("div")).cls(QStringLiteral("content")).raw(std::move(content).markup());
    }
}

}  // namespace zestiva::reports
