#include "documents/report_documents.h"

#include "Language/otherlanguage.h"
#include "base/json_reader.h"
#include "documents/html_writer.h"
#include "documents/text_fit.h"
#include "utils/time_format.h"

#include <QHash>
#include <QJsonArray>
#include <QLocale>
#include <cmath>
#include <stdexcept>

namespace zestiva::reports {

namespace {

// The rows of a report are many (thousands of events): they are written straight into the text,
// each service value through html::escape, around fixed markup of this file. The frame (head,
// style sheet, cover, page containers) goes through the writer's elements.

QString label(const char *key, const ReportOptions &o) {
    return Otherlanguage::getText(QString::fromLatin1(key), o.languageName);
}

QString coverDate(const QDateTime &d) { return d.date().toString(QStringLiteral("dd-MM-yyyy")); }

html::CssValue font(const ReportOptions &o) { return html::fontFamily(o.fontFamily, "sans-serif"); }

// Appends `text` escaped (most service texts need no escaping, and are appended as they are).
void appendEscaped(QString &out, const QString &text) {
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
        case '<':
        case '>':
        case '"':
        case '\'':
        case 0:
            out += html::escape(text);
            return;
        default:
            break;
        }
    }
    out += text;
}

const QString &stripeColour(bool grey) { return grey ? kGreyStripe : kWhiteStripe; }

// ---- texts fitted to their boxes ----------------------------------------------------------------

// The height a fitted text takes: its line box when it prints on one line at its base size, its
// wrapped lines otherwise.
int fittedPx(const textfit::Fit &fit, int linePx) {
    return fit.shrunk ? fit.lines * textfit::lineHeightOf(fit) + 2 : linePx;
}

// The fitted text: as it stands when it fits at its base size; else in a block that prints it
// at its fitted size, wrapped on its planned lines. The block is as high as the lines the text
// really takes, so that a text that wraps more than planned pushes its row's foot down rather
// than run over the border and the text below.
void appendFitted(QString &out, const QString &text, const textfit::Fit &fit) {
    if (!fit.shrunk) {
        appendEscaped(out, text);
        return;
    }
    // A report prints a few fitted sizes over and over (its columns' dates, times, numbers): their
    // styles are written once.
    static QHash<quint64, QString> styles;
    const quint64 key = quint64(std::lround(fit.sizePx * 10)) << 32 | quint32(fit.lines);
    auto it = styles.constFind(key);
    if (it == styles.cend()) {
        if (styles.size() > 4096)
            styles.clear();
        html::Declarations style = textfit::style(fit, textfit::lineHeightOf(fit));
        style.append(html::Declaration{"height", "auto"});
        it = styles.insert(
            key, QStringLiteral("<div style=\"width: 100%; ") + html::declarationText(style) + QStringLiteral("\">"));
    }
    out += *it;
    appendEscaped(out, text);
    out += QLatin1String("</div>");
}

// A cell's style after its own when it holds a shrunk text: the text's block keeps to the cell's
// width (it wraps anywhere) and the cell grows with it, so the cell cuts nothing, also not the
// feet of its last line that reach below that line.
constexpr QLatin1StringView kShowWhole(" overflow: visible;");

// One cell holding a fitted text.
void fittedCell(QString &out, QLatin1StringView style, const QString &text, const textfit::Fit &fit) {
    out += QLatin1String("<div style=\"");
    out += style;
    if (fit.shrunk)
        out += kShowWhole;
    out += QLatin1String("\">");
    appendFitted(out, text, fit);
    out += QLatin1String("</div>");
}

// ---- landscape frame (events, menu confirmation, labour) ---------------------------------------

void landscapeStyle(html::Document &doc, const ReportOptions &o) {
    const html::CssValue picture = html::url(html::pictureUrl(o.picture));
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
        .rule(".background-image", {{"position", "absolute"},
                                    {"top", "0"},
                                    {"left", "0"},
                                    {"width", "297mm"},
                                    {"height", "210mm"},
                                    {"z-index", "-1"}})
        .rule(".header", {{"position", "absolute"},
                          {"top", "0"},
                          {"left", "0"},
                          {"right", "0"},
                          {"height", "30mm"},
                          {"text-align", "center"},
                          {"font-size", "20px"},
                          {"font-weight", "bold"},
                          {"padding", "10px 0"},
                          {"background-color", "rgba(255, 255, 255, 0.01)"},
                          {"z-index", "1000"}})
        .rule(".footer", {{"position", "absolute"},
                          {"bottom", "0"},
                          {"left", "0"},
                          {"right", "0"},
                          {"height", "10mm"},
                          {"text-align", "center"},
                          {"padding", "5px 0"},
                          {"font-size", "12px"},
                          {"background-color", "rgba(255, 255, 255, 0.01)"},
                          {"z-index", "1000"}})
        // The rows start below the picture's band (the top eighth of the page) and their cells'
        // shares of the width include their padding, so the last column stays inside the frame.
        .rule(".content", {{"padding", "28mm 10mm 0 10mm"},
                           {"max-height", "205mm"},
                           {"box-sizing", "border-box"},
                           {"overflow", "hidden"}})
        .rule(".content div", {{"box-sizing", "border-box"}})
        .rule(".cover-page", {{"background-image", picture},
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
                              {"height", "100vh"}})
        .rule(".cover-title", {{"font-size", "80px"}, {"font-weight", "bold"}, {"padding", "10px 20px"}})
        .rule(".cover-date", {{"font-size", "40px"}, {"padding-top", "30px"}})
        .rule(".cover-time", {{"font-size", "40px"}, {"padding", "10px 20px"}});
}

// A cover's title keeps this far from the paper's sides, inside the picture's frame.
constexpr double kCoverSideMm = 20;

// The cover's title on a page `pageMm` wide, fitted as every other text: at `basePx` when it
// fits the width inside the frame, else shrunk, then wrapped and centred on its lines.
void coverTitle(html::Element &cover, const QString &title, double pageMm, double basePx, textfit::Weight weight) {
    const double box = (pageMm - 2 * kCoverSideMm) * 96.0 / 25.4;
    const textfit::Fit fit = textfit::fit(title, box, basePx, weight);
    html::Declarations style = textfit::style(fit, textfit::lineHeightOf(fit));
    style.append(html::Declaration{"max-width", html::px(box)});
    style.append(html::Declaration{"text-align", "center"});
    cover.add(QStringLiteral("div")).cls(QStringLiteral("cover-title")).style(style).text(title);
}

// The cover of the dated reports: the title (`titlePx` bold) and the range.
void datedCover(html::Element &body, const QString &title, const ReportOptions &o, double pageMm, double titlePx) {
    html::Element &cover = body.add(QStringLiteral("div")).cls(QStringLiteral("cover-page"));
    coverTitle(cover, title, pageMm, titlePx, textfit::Weight::bold);
    cover.add(QStringLiteral("div"))
        .cls(QStringLiteral("cover-date"))
        .text(QStringLiteral("From Date : ") + coverDate(o.fromDate));
    cover.add(QStringLiteral("div"))
        .cls(QStringLiteral("cover-time"))
        .text(QStringLiteral("To Date : ") + coverDate(o.toDate));
}

// One landscape page: the picture, the empty header and footer, and the content.
void landscapePage(html::Element &body, const ReportOptions &o, QString content) {
    html::Element &page = body.add(QStringLiteral("div")).cls(QStringLiteral("page-container"));
    page.add(QStringLiteral("img")).cls(QStringLiteral("background-image")).src(html::pictureUrl(o.picture));
    page.add(QStringLiteral("div")).cls(QStringLiteral("header")).style({{"padding-top", "80px"}});
    page.add(QStringLiteral("div")).cls(QStringLiteral("footer"));
    page.add(QStringLiteral("div")).cls(QStringLiteral("content")).raw(html::Markup::trusted(std::move(content)));
}

// The width of a landscape page's rows and of a portrait page's content: the page less its side
// paddings, in CSS px.
constexpr double kLandscapeLinePx = (297.0 - 20.0) * 96.0 / 25.4;
constexpr double kPortraitContentPx = (210.0 - 20.0) * 96.0 / 25.4;

// A row's texts fitted to their cells, and the row's height.
struct FittedRow {
    QStringList texts;
    QList<textfit::Fit> fits;
    int height = kLandscapeRowPx;
};

// One column of a row: its cell style and its share of the line.
struct RowColumn {
    QLatin1StringView style;
    double percent;
};

// Fits each text to its cell of `percent` of a line `linePx` wide, less the cell's padding.
FittedRow fitRow(QStringList texts, const RowColumn *columns, double basePx, int minimumPx,
                 double linePx = kLandscapeLinePx, textfit::Weight weight = textfit::Weight::regular) {
    FittedRow row;
    row.height = minimumPx;
    row.fits.reserve(texts.size());
    for (qsizetype c = 0; c < texts.size(); ++c) {
        const textfit::Fit fit = textfit::fit(texts.at(c), columns[c].percent / 100.0 * linePx - 8, basePx, weight);
        row.height = std::max(row.height, fittedPx(fit, minimumPx));
        row.fits.append(fit);
    }
    row.texts = std::move(texts);
    return row;
}

// A row's cells after its opening tag.
void writeCells(QString &out, const FittedRow &row, const RowColumn *columns) {
    for (qsizetype c = 0; c < row.texts.size(); ++c)
        fittedCell(out, columns[c].style, row.texts.at(c), row.fits.at(c));
    out += QLatin1String("</div>");
}

// A row's opening tag around its height and its stripe colour.
struct RowStyle {
    QLatin1StringView beforeHeight, beforeColour, afterColour;
};

// The opening of a row `height` px high: the row's style with its height (`after` begins with
// the height's unit). The row's line is as high as the row, so that a one-line text stands in
// the middle of its cell and its cell, which cuts what runs past its side, leaves room above and
// below for every accent and descender (with the page's 11 px lines a cell would cut them).
void openRow(QString &out, QLatin1StringView before, int height, QLatin1StringView after) {
    const QString px = QString::number(height);
    out += before;
    out += px;
    out += QLatin1String("px; line-height: ");
    out += px;
    out += after;
}

void writeStripedRow(QString &out, const RowStyle &style, const FittedRow &row, const QString &colour,
                     const RowColumn *columns) {
    openRow(out, style.beforeHeight, row.height, QLatin1StringView());
    out += style.beforeColour;
    out += colour;
    out += style.afterColour;
    writeCells(out, row, columns);
}

// Rows cut into pages of 25 rows' height (a row that wraps counts its height): `fit(row, serial)`
// gives a row's fitted cells, written in `style` with `columns`; `header` stands above the first
// row of the report; `dateOf` gives the text that drives the stripes.
template <typename DateOf, typename FitRow>
void landscapePages(html::Element &body, const QList<QJsonObject> &rows, const ReportOptions &o, const QString &header,
                    DateOf dateOf, FitRow fit, const RowStyle &style, const RowColumn *columns) {
    QList<FittedRow> fitted;
    QList<int> heights;
    fitted.reserve(rows.size());
    heights.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        fitted.append(fit(rows.at(i), int(i + 1)));
        heights.append(fitted.last().height);
    }
    for (const QList<int> &page : budgetPages(heights, kRowsPerLandscapePage * kLandscapeRowPx)) {
        QString content;
        content.reserve(int(page.size()) * 2000 + (page.first() == 0 ? header.size() : 0));
        if (page.first() == 0)
            content += header;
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

// ---- event rows ---------------------------------------------------------------------------------

constexpr QLatin1StringView kEllipsis8(
    "flex: 0 0 8%; padding: 0 4px; overflow: hidden; white-space: nowrap; text-overflow: ellipsis;");
constexpr QLatin1StringView kEllipsis15(
    "flex: 0 0 15%; padding: 0 4px; overflow: hidden; white-space: nowrap; text-overflow: ellipsis;");
constexpr QLatin1StringView kEllipsis18(
    "flex: 0 0 18%; padding: 0 4px; overflow: hidden; white-space: nowrap; text-overflow: ellipsis;");
constexpr QLatin1StringView kCentred5("flex: 0 0 5%; padding: 0 4px; overflow: hidden; text-align: center;");
constexpr QLatin1StringView kClip5("flex: 0 0 5%; padding: 0 4px; overflow: hidden;");
constexpr QLatin1StringView kClip8("flex: 0 0 8%; padding: 0 4px; overflow: hidden;");
constexpr QLatin1StringView kClip13("flex: 0 0 13%; padding: 0 4px; overflow: hidden;");

const RowColumn kEventColumns[] = {
    {kEllipsis8, 8}, {kCentred5, 5},    {kEllipsis18, 18}, {kClip5, 5}, {kEllipsis15, 15},
    {kClip8, 8},     {kEllipsis18, 18}, {kClip5, 5},       {kClip5, 5}, {kClip13, 13},
};
// The header labels; the last column, whose cells stay empty for the final count written by
// hand, is headed "Final Dish" too.
const char *const kEventLabels[] = {"date",    "sr",    "event",      "time",      "customer",
                                    "contact", "venue", "bookedDish", "finalDish", "finalDish"};

QString eventDate(const QJsonObject &row) {
    return dateCell(row.value(QLatin1String("event_date")), QStringLiteral("dd-MM-yyyy"));
}

// The column header row of a landscape report: its 12 px labels fitted to their cells, at
// least 26 px high.
QString headerRow(QStringList labels, const RowColumn *columns, QLatin1StringView beforeHeight,
                  QLatin1StringView afterHeight) {
    const FittedRow row = fitRow(std::move(labels), columns, 12, 26);
    QString out;
    openRow(out, beforeHeight, row.height, afterHeight);
    writeCells(out, row, columns);
    return out;
}

QString eventHeader(const ReportOptions &o) {
    QStringList labels;
    for (const char *key : kEventLabels)
        labels.append(label(key, o));
    return headerRow(std::move(labels), kEventColumns,
                     QLatin1StringView("<div style=\"color: white;display: flex; min-height: "),
                     QLatin1StringView("px; background-color: GREY; font-size: 12px; font-family: Arial, sans-serif; "
                                       "align-items: center;page-break-after: avoid; page-break-inside: avoid;\">"));
}

FittedRow eventCells(const QJsonObject &row, int serial, int lang) {
    return fitRow({eventDate(row), QString::number(serial), pick(row, QStringLiteral("event_name"), lang),
                   timeCell(row.value(QLatin1String("event_time"))), pick(row, QStringLiteral("customer_name"), lang),
                   cellText(row.value(QLatin1String("contact"))), cellText(row.value(QLatin1String("venue"))),
                   cellText(row.value(QLatin1String("booked_dish"))), cellText(row.value(QLatin1String("final_dish"))),
                   QString()},
                  kEventColumns, 12, kLandscapeRowPx);
}

const RowStyle kEventRow{QLatin1StringView("<div style=\"display: flex; min-height: "),
                         QLatin1StringView("px; background-color: "),
                         QLatin1StringView("; font-size: 12px; font-family: Arial, sans-serif; align-items: "
                                           "center;page-break-after: avoid; page-break-before: avoid;\">")};

// ---- labour rows --------------------------------------------------------------------------------

constexpr QLatin1StringView kLabourSr("flex:0 0 2%;padding:0 4px;text-align:center;overflow: hidden;");
constexpr QLatin1StringView kLabour10("flex:0 0 10%;padding:0 4px;overflow: hidden;");
constexpr QLatin1StringView kLabour15("flex:0 0 15%;padding:0 4px;overflow: hidden;");
constexpr QLatin1StringView kLabour5("flex:0 0 5%;padding:0 4px;overflow: hidden;");

struct LabourKindColumn {
    const char *labelKey;
    const char *prefix;  // `<prefix>_Qty`, `<prefix>_PQty`
};
const LabourKindColumn kLabourKinds[] = {
    {"waiter", "Waiter"},       {"wiping", "Wiping"},         {"mt", "Mt"},
    {"ghati", "Ghati"},         {"proboys", "ProBoys"},       {"progirls", "ProGirls"},
    {"procouple", "ProCouple"}, {"localstaff", "LocalStaff"}, {"kitchen", "Kitchen"},
    {"loading", "Loading"},
};
const RowColumn kLabourColumns[] = {
    {kLabourSr, 2}, {kLabour10, 10}, {kLabour10, 10}, {kLabour15, 15}, {kLabour5, 5}, {kLabour5, 5}, {kLabour5, 5},
    {kLabour5, 5},  {kLabour5, 5},   {kLabour5, 5},   {kLabour5, 5},   {kLabour5, 5}, {kLabour5, 5}, {kLabour5, 5},
};

QString labourDate(const QJsonObject &row) {
    return dateCell(row.value(QLatin1String("evtdate")), QStringLiteral("dd-MM-yyyy"));
}

QString labourHeader(const ReportOptions &o) {
    QStringList labels{label("sr", o), label("date", o), label("time", o), label("venue", o)};
    for (const LabourKindColumn &k : kLabourKinds)
        labels.append(label(k.labelKey, o) + QStringLiteral(" (PQty)"));
    return headerRow(std::move(labels), kLabourColumns,
                     QLatin1StringView("<div style=\"color:white;display:flex;min-height:"),
                     QLatin1StringView("px;background-color:grey;font-size:12px;font-family:Arial,sans-serif;"
                                       "align-items:center;page-break-after:avoid;page-break-inside:avoid;\">"));
}

FittedRow labourCells(const QJsonObject &row, int serial) {
    QStringList texts{QString::number(serial), labourDate(row), dateTimeTimeCell(row.value(QLatin1String("time"))),
                      cellText(row.value(QLatin1String("venue")))};
    for (const LabourKindColumn &k : kLabourKinds) {
        const QString prefix = QString::fromLatin1(k.prefix);
        texts.append(cellText(row.value(prefix + QStringLiteral("_Qty"))) + QStringLiteral(" (") +
                     cellText(row.value(prefix + QStringLiteral("_PQty"))) + QLatin1Char(')'));
    }
    return fitRow(std::move(texts), kLabourColumns, 11, kLandscapeRowPx);
}

const RowStyle kLabourRow{QLatin1StringView("<div style=\"display:flex;min-height:"),
                          QLatin1StringView("px;background-color:"),
                          QLatin1StringView(";font-size:11px;font-family:Arial,sans-serif;align-items:center;"
                                            "page-break-after:avoid;page-break-inside:avoid;\">")};

// ---- portrait frame (cook, items with recipe) ---------------------------------------------------

void portraitCommonRules(html::StyleSheet &css) {
    css.rule(".header", {{"position", "absolute"},
                         {"top", "0"},
                         {"left", "0"},
                         {"right", "0"},
                         {"height", "30mm"},
                         {"text-align", "center"},
                         {"font-size", "20px"},
                         {"font-weight", "bold"},
                         {"padding", "10px 0"}})
        .rule(".footer", {{"position", "absolute"},
                          {"bottom", "0"},
                          {"left", "0"},
                          {"right", "0"},
                          {"height", "10mm"},
                          {"text-align", "center"},
                          {"padding", "5px 0"},
                          {"font-size", "12px"}})
        .rule(".content", {{"padding", "22mm 10mm 0 10mm"}, {"box-sizing", "border-box"}, {"overflow", "hidden"}});
}

void portraitFrameRules(html::StyleSheet &css, const ReportOptions &o, const char *menuItemWidth) {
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
        .rule(".menu-item", {{"width", html::CssValue::trusted(QString::fromLatin1(menuItemWidth))},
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
        .rule(".menu-item-blank", {{"width", html::CssValue::trusted(QString::fromLatin1(menuItemWidth))},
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

void portraitPage(html::Element &body, QString content) {
    html::Element &page = body.add(QStringLiteral("div")).cls(QStringLiteral("page-container"));
    page.add(QStringLiteral("div")).cls(QStringLiteral("header")).style({{"padding-top", "80px"}});
    page.add(QStringLiteral("div")).cls(QStringLiteral("footer"));
    page.add(QStringLiteral("div")).cls(QStringLiteral("content")).raw(html::Markup::trusted(std::move(content)));
}

int linesOf(int px) { return (px + kPortraitLinePx - 1) / kPortraitLinePx; }

// A table row of a portrait report's head (the cook report's event table, the recipe report's
// item table): its texts fitted to cells `boxPx` wide, and the lines it takes.
struct FittedCells {
    QStringList texts;
    QList<textfit::Fit> fits;
    int lines = 1;
};

FittedCells fitCells(QStringList texts, double boxPx, textfit::Weight weight) {
    FittedCells row;
    int px = kPortraitLinePx;
    for (const QString &text : texts) {
        row.fits.append(textfit::fit(text, boxPx, 12, weight));
        px = std::max(px, fittedPx(row.fits.last(), kPortraitLinePx));
    }
    row.texts = std::move(texts);
    row.lines = linesOf(px);
    return row;
}

// The inline style of a cell of a row that takes more than one line: the row's height, the
// text centred in it.
QString tallCellStyle(int lines) {
    return lines == 1 ? QString()
                      : QStringLiteral(" style=\"height: %1px; vertical-align: middle;\"").arg(lines * kPortraitLinePx);
}

// One cell `<tag class="cls" style="...">text</tag>` of a fitted row.
void fittedTag(QString &out, QLatin1StringView open, const QString &tallStyle, QLatin1StringView close,
               const QString &text, const textfit::Fit &fit) {
    out += open;
    if (!fit.shrunk) {
        out += tallStyle;
    } else if (tallStyle.isEmpty()) {
        out += QLatin1String(" style=\"");
        out += kShowWhole.sliced(1);
        out += QLatin1Char('"');
    } else {
        out += tallStyle.chopped(1);  // its closing quote
        out += kShowWhole;
        out += QLatin1Char('"');
    }
    out += QLatin1Char('>');
    appendFitted(out, text, fit);
    out += close;
}

// An item of a portrait report (an event with its dishes, an item with its recipe lines): the
// texts of its head and entries fitted, and the lines of each grid row of its entries.
struct PortraitItem {
    FittedCells header;
    FittedCells row;
    QStringList entries;
    QList<textfit::Fit> entryFits;
    QList<int> rowLines;
    int headLines() const { return 1 + header.lines + row.lines; }
};

// Fits the entries, `columns` to a grid row of which each takes `percent` of the line.
void fitEntries(PortraitItem &item, QStringList entries, int columns, double percent) {
    const double box = percent / 100.0 * kPortraitContentPx - 8;  // less the gap to the next column
    for (qsizetype i = 0; i < entries.size(); ++i) {
        item.entryFits.append(textfit::fit(entries.at(i), box, 12, textfit::Weight::bold));
        const int lines = linesOf(fittedPx(item.entryFits.last(), kPortraitLinePx));
        if (i % columns == 0)
            item.rowLines.append(lines);
        else
            item.rowLines.last() = std::max(item.rowLines.last(), lines);
    }
    item.entries = std::move(entries);
}

// The entries [first, first + count) of `item` in its grid, each as high as its grid row.
void writeEntries(QString &out, const PortraitItem &item, int columns, int first, int count) {
    out += QLatin1String("<div class=\"menu-list\">");
    for (int i = first; i < first + count; ++i) {
        const int lines = item.rowLines.at(i / columns);
        const bool shrunk = item.entryFits.at(i).shrunk;
        out += QLatin1String("<div class=\"menu-item\"");
        if (lines > 1 || shrunk) {
            out += QLatin1String(" style=\"");
            if (lines > 1)
                out += QStringLiteral("min-height: %1px;").arg(lines * kPortraitLinePx);
            if (shrunk)
                out += kShowWhole;
            out += QLatin1Char('"');
        }
        out += QLatin1Char('>');
        appendFitted(out, item.entries.at(i), item.entryFits.at(i));
        out += QLatin1String("</div>");
    }
    out += QLatin1String("</div>");
}

// The pages of portrait items under the line budget.
QList<QList<RecipeBlock>> portraitPages(const QList<PortraitItem> &items, int columns) {
    QList<int> heads;
    QList<int> counts;
    QList<QList<int>> rows;
    for (const PortraitItem &item : items) {
        heads.append(item.headLines());
        counts.append(int(item.entries.size()));
        rows.append(item.rowLines);
    }
    return gridPages(heads, counts, rows, columns);
}

// The cook report's event table cells: six to a line, less each cell's border.
constexpr double kEventCellPx = kPortraitContentPx / 6 - 1;

PortraitItem cookItem(const QJsonObject &event, const ReportOptions &o) {
    const int lang = o.languageIndex;
    PortraitItem item;
    QStringList labels;
    for (const char *key : {"date", "time", "customer", "event", "dish", "venue"})
        labels.append(label(key, o));
    item.header = fitCells(std::move(labels), kEventCellPx, textfit::Weight::bold);
    item.row =
        fitCells({dateCell(event.value(QLatin1String("event_date")), QStringLiteral("dd/MM/yy")),
                  timeCell(event.value(QLatin1String("event_time"))),
                  pick(event, QStringLiteral("customer_name"), lang), pick(event, QStringLiteral("event_name"), lang),
                  cellText(event.value(QLatin1String("booked_dish"))), cellText(event.value(QLatin1String("venue")))},
                 kEventCellPx, textfit::Weight::regular);
    const QList<QJsonObject> dishes = json::objects(event, QStringLiteral("menu_items"));
    QStringList names;
    names.reserve(dishes.size());
    for (qsizetype i = 0; i < dishes.size(); ++i)
        names.append(QString::number(i + 1) + QStringLiteral(" - ") + pick(dishes.at(i), QStringLiteral("name"), lang));
    fitEntries(item, std::move(names), 3, 33);
    return item;
}

// The event table's cells of one row; a row of more than one line centres its texts.
void eventCells(QString &out, const FittedCells &row) {
    const QString tall = row.lines == 1 ? QString()
                                        : QStringLiteral(
                                              " style=\"min-height: %1px; display: flex; align-items: center; "
                                              "justify-content: center;\"")
                                              .arg(row.lines * kPortraitLinePx);
    for (qsizetype c = 0; c < row.texts.size(); ++c)
        fittedTag(out, QLatin1StringView("<div class=\"event-cell\""), tall, QLatin1StringView("</div>"),
                  row.texts.at(c), row.fits.at(c));
}

void cookEvent(QString &out, const PortraitItem &item, int first, int count) {
    out += QLatin1String(
        "<div class=\"event-container\"><div class=\"menu-item-blank\"></div><div class=\"event-table\">"
        "<div class=\"event-header\">");
    eventCells(out, item.header);
    out += QLatin1String("</div><div class=\"event-row\">");
    eventCells(out, item.row);
    out += QLatin1String("</div></div>");
    writeEntries(out, item, 3, first, count);
    out += QLatin1String("</div>");
}

// The recipe report's table cells: two to a line, less each cell's border.
constexpr double kRecipeCellPx = kPortraitContentPx / 2 - 1;

PortraitItem recipeItem(const QJsonObject &item, const ReportOptions &o) {
    const int lang = o.languageIndex;
    PortraitItem out;
    out.header = fitCells({label("item", o), label("category", o)}, kRecipeCellPx, textfit::Weight::bold);
    out.row = fitCells({pick(item, QStringLiteral("name"), lang), pick(item, QStringLiteral("cat"), lang)},
                       kRecipeCellPx, textfit::Weight::regular);
    const QList<QJsonObject> lines = json::objects(item, QStringLiteral("recipes"));
    QStringList texts;
    texts.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QJsonObject &line = lines.at(i);
        texts.append(QString::number(i + 1) + QStringLiteral(" -  ") + pick(line, QStringLiteral("gitem_name"), lang) +
                     QStringLiteral(" (") + cellText(line.value(QLatin1String("qty"))) + QLatin1Char(' ') +
                     pick(line, QStringLiteral("unit"), lang) + QLatin1Char(')'));
    }
    fitEntries(out, std::move(texts), 2, 48);
    return out;
}

void writeRecipeItem(QString &out, const PortraitItem &item, int first, int count) {
    out += QLatin1String("<div class=\"event-container\"><div class=\"menu-item-blank\"></div><table><thead><tr>");
    const QString tallHeader = tallCellStyle(item.header.lines);
    for (qsizetype c = 0; c < item.header.texts.size(); ++c)
        fittedTag(out, QLatin1StringView("<th"), tallHeader, QLatin1StringView("</th>"), item.header.texts.at(c),
                  item.header.fits.at(c));
    out += QLatin1String("</tr></thead><tbody><tr>");
    const QString tallRow = tallCellStyle(item.row.lines);
    for (qsizetype c = 0; c < item.row.texts.size(); ++c)
        fittedTag(out, QLatin1StringView("<td"), tallRow, QLatin1StringView("</td>"), item.row.texts.at(c),
                  item.row.fits.at(c));
    out += QLatin1String("</tr></tbody></table>");
    writeEntries(out, item, 2, first, count);
    out += QLatin1String("</div>");
}

QString suffix(int languageIndex) {
    return languageIndex == 0   ? QStringLiteral("_eng")
           : languageIndex == 1 ? QStringLiteral("_hin")
                                : QStringLiteral("_oth");
}

// Reads "yyyy-MM-dd" at the start of an ISO date or date-time text.
QDate isoDate(const QString &text) {
    if (text.size() < 10 || (text.size() > 10 && text.at(10) != QLatin1Char(' ') && text.at(10) != QLatin1Char('T')))
        return {};
    if (text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-'))
        return {};
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8};
    const int lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p)
        for (int i = starts[p]; i < starts[p] + lengths[p]; ++i) {
            const QChar c = text.at(i);
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return {};
            parts[p] = parts[p] * 10 + (c.unicode() - '0');
        }
    return QDate(parts[0], parts[1], parts[2]);  // invalid for a day the month lacks
}

}  // namespace

QString pick(const QJsonObject &row, const QString &base, int languageIndex) {
    return cellText(row.value(base + suffix(languageIndex)));
}

QString cellText(const QJsonValue &value) { return json::scalarText(value); }

QString dateCell(const QJsonValue &value, const QString &format) {
    const QString text = cellText(value);
    if (text.isEmpty())
        return text;
    const QDate date = isoDate(text);
    if (!date.isValid())
        return text;
    if (format == QLatin1String("dd-MM-yyyy")) {  // the reports' usual form, written directly
        QString out(10, QLatin1Char('-'));
        const auto two = [&out](int at, int v) {
            out[at] = QLatin1Char(char('0' + v / 10));
            out[at + 1] = QLatin1Char(char('0' + v % 10));
        };
        two(0, date.day());
        two(3, date.month());
        two(6, date.year() / 100 % 100);
        two(8, date.year() % 100);
        return out;
    }
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(date, format);
}

// "hh:mm a" of a text that begins "HH:mm:ss" with two digits each; empty when it does not.
static QString quickAmPm(const QString &text) {
    if (text.size() < 8 || text.at(2) != QLatin1Char(':') || text.at(5) != QLatin1Char(':'))
        return {};
    int v[3];
    for (int p = 0; p < 3; ++p) {
        const QChar a = text.at(p * 3), b = text.at(p * 3 + 1);
        if (!a.isDigit() || !b.isDigit() || a.unicode() > '9' || b.unicode() > '9')
            return {};
        v[p] = (a.unicode() - '0') * 10 + (b.unicode() - '0');
    }
    if (text.size() > 8 && text.at(8).isDigit())
        return {};  // more digits: the full reading decides
    if (v[0] > 23 || v[1] > 59 || v[2] > 59)
        return {};
    const int h12 = v[0] % 12 == 0 ? 12 : v[0] % 12;
    QString out = QStringLiteral("00:00 AM");
    out[0] = QLatin1Char(char('0' + h12 / 10));
    out[1] = QLatin1Char(char('0' + h12 % 10));
    out[3] = QLatin1Char(char('0' + v[1] / 10));
    out[4] = QLatin1Char(char('0' + v[1] % 10));
    if (v[0] >= 12)
        out[6] = QLatin1Char('P');
    return out;
}

QString timeCell(const QJsonValue &value) {
    const QString text = cellText(value);
    if (text.isEmpty())
        return text;
    if (QString quick = quickAmPm(text); !quick.isEmpty())
        return quick;
    try {
        return convertToAmPm(text);
    } catch (const std::exception &) {
        return text;
    }
}

QString dateTimeTimeCell(const QJsonValue &value) {
    const QString text = cellText(value);
    if (text.isEmpty())
        return text;
    if (!isoDate(text).isValid() || text.size() < 16)
        return text;  // a time of day alone, or no date at all
    try {
        return convertToAmPm(text.mid(11));
    } catch (const std::exception &) {
        return text;
    }
}

QStringList stripes(const QStringList &pageDates) {
    QStringList out;
    bool grey = false;
    for (qsizetype i = 0; i < pageDates.size(); ++i) {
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
        if (lines + costs.at(i) > budget && !page.isEmpty()) {
            pages.append(page);
            page.clear();
            lines = 0;
        }
        page.append(i);
        lines += costs.at(i);
    }
    if (!page.isEmpty())
        pages.append(page);
    return pages;
}

int blockLines(int entries) { return (entries + 2) / 3 + 3; }

int recipeBlockLines(int entries) { return (entries + 1) / 2 + 3; }

QList<QList<RecipeBlock>> gridPages(const QList<int> &headLines, const QList<int> &entryCounts,
                                    const QList<QList<int>> &rowLines, int columns, int budget) {
    QList<RecipeBlock> blocks;
    QList<int> costs;
    for (int item = 0; item < headLines.size(); ++item) {
        const QList<int> &rows = rowLines.at(item);
        int row = 0;
        do {
            const int firstRow = row;
            int lines = headLines.at(item);
            while (row < rows.size() && (row == firstRow || lines + rows.at(row) <= budget))
                lines += rows.at(row++);
            const int first = firstRow * columns;
            blocks.append({item, first, std::min(row * columns, entryCounts.at(item)) - first});
            costs.append(lines);
        } while (row < rows.size());
    }
    QList<QList<RecipeBlock>> pages;
    for (const QList<int> &page : budgetPages(costs, budget)) {
        QList<RecipeBlock> onPage;
        for (int b : page)
            onPage.append(blocks.at(b));
        pages.append(onPage);
    }
    return pages;
}

QList<QList<RecipeBlock>> recipePages(const QList<int> &recipeCounts) {
    QList<int> heads;
    QList<QList<int>> rows;
    for (int count : recipeCounts) {
        heads.append(3);
        rows.append(QList<int>((count + 1) / 2, 1));
    }
    return gridPages(heads, recipeCounts, rows, 2);
}

QString cookReportTitle(int languageIndex) {
    switch (languageIndex) {
    case 0:
        return QStringLiteral("Cook Report");
    case 1:
        return QStringLiteral("कुक रिपोर्ट");
    default:
        return QStringLiteral("કૂક રિપોર્ટ");
    }
}

QString eventReportHtml(const QList<QJsonObject> &rows, const ReportOptions &o, const QString &titleKey) {
    html::Document doc;
    landscapeStyle(doc, o);
    datedCover(doc.body(), Otherlanguage::getText(titleKey, o.languageName), o, 297, 80);
    const int lang = o.languageIndex;
    landscapePages(
        doc.body(), rows, o, eventHeader(o), eventDate,
        [lang](const QJsonObject &row, int serial) { return eventCells(row, serial, lang); }, kEventRow, kEventColumns);
    return doc.toHtml();
}

QString eventReportHtml(const QList<QJsonObject> &rows, const ReportOptions &o) {
    return eventReportHtml(rows, o, QStringLiteral("eventReport"));
}

QString labourReportHtml(const QList<QJsonObject> &rows, const ReportOptions &o) {
    html::Document doc;
    landscapeStyle(doc, o);
    datedCover(doc.body(), label("labourReport", o), o, 297, 80);
    landscapePages(doc.body(), rows, o, labourHeader(o), labourDate, labourCells, kLabourRow, kLabourColumns);
    return doc.toHtml();
}

QString cookReportHtml(const QList<QJsonObject> &events, const ReportOptions &o) {
    html::Document doc;
    html::StyleSheet &css = doc.style();
    css.importSheet(html::stylesheetUrl(o.fontUrl));
    portraitFrameRules(css, o, "33%");
    css.rule(".event-table", {{"display", "flex"},
                              {"flex-direction", "column"},
                              {"width", "100%"},
                              {"border", "1px solid #333"},
                              {"font-size", "12px !important"},
                              {"margin", "0"},
                              {"padding", "0"},
                              {"box-sizing", "border-box"}})
        .rule(".event-header, .event-row", {{"display", "flex"}, {"width", "100%"}})
        .rule(".event-header",
              {{"background-color", "rgba(128, 128, 128, 1)"}, {"color", "white"}, {"font-weight", "bold"}})
        .rule(".event-cell", {{"flex", "1"},
                              {"text-align", "center"},
                              {"border-right", "1px solid #333"},
                              {"border-bottom", "1px solid #333"},
                              {"padding", "0"},
                              {"line-height", "22px"},
                              {"min-height", "22px"},
                              {"white-space", "nowrap"},
                              {"overflow", "hidden"},
                              {"text-overflow", "ellipsis"}})
        .rule(".event-row:last-child .event-cell", {{"border-bottom", "none"}})
        .rule(".event-header .event-cell:last-child, .event-row .event-cell:last-child", {{"border-right", "none"}})
        .rule(".cover-date", {{"font-size", "40px"}, {"padding-top", "30px"}})
        .rule(".cover-time", {{"font-size", "40px"}, {"padding", "10px 20px"}});
    datedCover(doc.body(), cookReportTitle(o.languageIndex), o, 210, 60);
    QList<PortraitItem> items;
    items.reserve(events.size());
    for (const QJsonObject &e : events)
        items.append(cookItem(e, o));
    for (const QList<RecipeBlock> &page : portraitPages(items, 3)) {
        QString content;
        for (const RecipeBlock &block : page)
            cookEvent(content, items.at(block.item), block.first, block.count);
        portraitPage(doc.body(), std::move(content));
    }
    return doc.toHtml();
}

QString itemsWithRecipeHtml(const QList<QJsonObject> &items, const ReportOptions &o) {
    html::Document doc;
    html::StyleSheet &css = doc.style();
    css.importSheet(html::stylesheetUrl(o.fontUrl)).raw(html::Markup("@page { width: 210mm; height: 297mm; }\n"));
    portraitFrameRules(css, o, "48%");
    // The two columns keep their halves whatever the length of a name.
    css.rule("table", {{"width", "100%"},
                       {"table-layout", "fixed"},
                       {"border-collapse", "collapse"},
                       {"background-color", "rgba(255, 255, 255, 0.01)"}})
        .rule("th, td", {{"border", "1px solid #333"},
                         {"padding", "0"},
                         {"font-size", "12px !important"},
                         {"text-align", "center"},
                         {"white-space", "nowrap"},
                         {"overflow", "hidden"},
                         {"text-overflow", "ellipsis"},
                         {"line-height", "22px"},
                         {"height", "22px"},
                         {"width", "50%"}})
        .rule("th", {{"background-color", "rgba(128, 128, 128, 1)"}, {"color", "white"}})
        .rule("tr", {{"page-break-inside", "avoid"}})
        .rule("thead", {{"display", "table-header-group"}});
    html::Element &cover = doc.body().add(QStringLiteral("div")).cls(QStringLiteral("cover-page"));
    coverTitle(cover, label("recipeList", o), 210, 60, textfit::Weight::bold);
    QList<PortraitItem> fitted;
    fitted.reserve(items.size());
    for (const QJsonObject &item : items)
        fitted.append(recipeItem(item, o));
    for (const QList<RecipeBlock> &page : portraitPages(fitted, 2)) {
        QString content;
        for (const RecipeBlock &block : page)
            writeRecipeItem(content, fitted.at(block.item), block.first, block.count);
        portraitPage(doc.body(), std::move(content));
    }
    return doc.toHtml();
}

QString itemsWithoutRecipeHtml(const QList<QJsonObject> &items, const ReportOptions &o) {
    html::Document doc;
    const html::CssValue picture = html::url(html::pictureUrl(o.picture));
    doc.style()
        .importSheet(html::stylesheetUrl(o.fontUrl))
        // The pages fill the paper, so that each page's picture stands at its top.
        .raw(html::Markup("@page { size: A4; margin: 0; }\n"))
        .rule("html, body", {{"margin", "0"},
                             {"padding", "0"},
                             {"font-family", font(o)},
                             {"width", "210mm"},
                             {"box-sizing", "border-box"}})
        .rule(".page-container", {{"position", "relative"},
                                  {"width", "210mm"},
                                  {"height", "297mm"},
                                  {"page-break-after", "always"},
                                  {"box-sizing", "border-box"},
                                  {"overflow", "hidden"}})
        .rule(".background-image", {{"position", "absolute"},
                                    {"top", "0"},
                                    {"left", "0"},
                                    {"width", "210mm"},
                                    {"height", "297mm"},
                                    {"object-fit", "cover"},
                                    {"z-index", "-1"}})
        .rule(".footer", {{"position", "absolute"},
                          {"bottom", "0"},
                          {"left", "0"},
                          {"right", "0"},
                          {"height", "10mm"},
                          {"text-align", "center"},
                          {"padding", "5px 0"},
                          {"font-size", "12px"},
                          {"z-index", "1000"}})
        // The rows keep inside the picture's frame: 10 mm from the sides, and 35 rows of 24 px
        // end above its corner ornaments; their cells' padding inside their shares.
        .rule(".content", {{"padding", "30mm 10mm 35mm 10mm"},
                           {"max-height", "330mm"},
                           {"box-sizing", "border-box"},
                           {"overflow", "hidden"}})
        .rule(".content div", {{"box-sizing", "border-box"}})
        .rule(".header-row", {{"display", "flex"},
                              {"min-height", "28px"},
                              {"font-weight", "bold"},
                              {"font-size", "13px"},
                              {"background-color", "rgba(128, 128, 128, 0.3)"},
                              {"align-items", "center"}})
        .rule(".header-row div",
              {{"padding", "0 4px"}, {"overflow", "hidden"}, {"white-space", "nowrap"}, {"text-overflow", "ellipsis"}})
        .rule(".cover-page", {{"background-image", picture},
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
                              {"height", "100vh"},
                              {"font-size", "50px"}});
    html::Element &cover = doc.body().add(QStringLiteral("div")).cls(QStringLiteral("cover-page"));
    coverTitle(cover, label("recipeNotAddedReport", o), 210, 50, textfit::Weight::regular);

    static const RowColumn kColumns[] = {
        {QLatin1StringView("flex: 0 0 6%; padding: 0 4px; overflow: hidden; text-align: center;"), 6},
        {QLatin1StringView(
             "flex: 0 0 47%; padding: 0 4px; overflow: hidden; white-space: nowrap; text-overflow: ellipsis;"),
         47},
        {QLatin1StringView(
             "flex: 0 0 47%; padding: 0 4px; overflow: hidden; white-space: nowrap; text-overflow: ellipsis;"),
         47},
    };
    static const RowColumn kHeaderColumns[] = {
        {QLatin1StringView("flex: 0 0 6%; text-align: center;"), 6},
        {QLatin1StringView("flex: 0 0 47%;"), 47},
        {QLatin1StringView("flex: 0 0 47%;"), 47},
    };
    const FittedRow header = fitRow({label("sr", o), label("category", o), label("itemname", o)}, kHeaderColumns, 13,
                                    28, kPortraitContentPx, textfit::Weight::bold);
    const int lang = o.languageIndex;
    QList<FittedRow> rows;
    QList<int> heights;
    rows.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        rows.append(fitRow({QString::number(i + 1), pick(items.at(i), QStringLiteral("cat"), lang),
                            pick(items.at(i), QStringLiteral("name"), lang)},
                           kColumns, 12, kWithoutRecipeRowPx, kPortraitContentPx));
        heights.append(rows.last().height);
    }
    for (const QList<int> &pageRows : budgetPages(heights, kRowsPerWithoutRecipePage * kWithoutRecipeRowPx)) {
        QString content;
        openRow(content, QLatin1StringView("<div class=\"header-row\" style=\"min-height: "), header.height,
                QLatin1StringView("px;\">"));
        writeCells(content, header, kHeaderColumns);
        bool grey = false;
        QString previous;
        for (int i : pageRows) {
            const QString date = dateCell(items.at(i).value(QLatin1String("event_date")), QStringLiteral("dd-MM-yyyy"));
            if (i == pageRows.first() || date != previous) {
                grey = !grey;
                previous = date;
            }
            writeStripedRow(
                content,
                {QLatin1StringView("<div style=\"display: flex; min-height: "),
                 QLatin1StringView("px; background-color: "),
                 QLatin1StringView("; font-size: 12px; font-family: Arial, sans-serif; align-items: center; "
                                   "page-break-after: avoid; page-break-before: avoid;\">")},
                rows.at(i), stripeColour(grey), kColumns);
        }
        html::Element &page = doc.body().add(QStringLiteral("div")).cls(QStringLiteral("page-container"));
        page.add(QStringLiteral("img")).cls(QStringLiteral("background-image")).src(html::pictureUrl(o.pagePicture));
        page.add(QStringLiteral("div")).cls(QStringLiteral("footer"));
        page.add(QStringLiteral("div")).cls(QStringLiteral("content")).raw(html::Markup::trusted(std::move(content)));
    }
    return doc.toHtml();
}

}  // namespace zestiva::reports
