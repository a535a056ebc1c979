// The event report and the menu-confirmation report: a landscape row per event.

#include "documents/report_frame.h"

#include "Language/otherlanguage.h"
#include "utils/date_time_text.h"

#include <iterator>

namespace zestiva::reports {

namespace {

// The flex basis here and the percent beside the style in kEventColumns give the same column
// width, so the two must change together. The ellipsis styles hold a cell to one line, while the
// centred and clip styles leave white-space alone.
constexpr html::Literal kEllipsis8(
    "flex: 0 0 8%; padding: 0 4px; overflow: hidden; white-space: nowrap; text-overflow: ellipsis;");
constexpr html::Literal kEllipsis15(
    "flex: 0 0 15%; padding: 0 4px; overflow: hidden; white-space: nowrap; text-overflow: ellipsis;");
constexpr html::Literal kEllipsis18(
    "flex: 0 0 18%; padding: 0 4px; overflow: hidden; white-space: nowrap; text-overflow: ellipsis;");
constexpr html::Literal kCentred5("flex: 0 0 5%; padding: 0 4px; overflow: hidden; text-align: center;");
constexpr html::Literal kClip5("flex: 0 0 5%; padding: 0 4px; overflow: hidden;");
constexpr html::Literal kClip8("flex: 0 0 8%; padding: 0 4px; overflow: hidden;");
constexpr html::Literal kClip13("flex: 0 0 13%; padding: 0 4px; overflow: hidden;");

// The widths add up to 100 percent. The order is shared with kEventLabels, kVenueColumn and the
// cell list in eventRowCells, so moving a column means changing all four.
const RowColumn kEventColumns[] = {
    {kEllipsis8, 8}, {kCentred5, 5},    {kEllipsis18, 18}, {kClip5, 5}, {kEllipsis15, 15},
    {kClip8, 8},     {kEllipsis18, 18}, {kClip5, 5},       {kClip5, 5}, {kClip13, 13},
};
// The header labels; the last column, whose cells stay empty for the final count written by
// hand, is headed "Final Dish" too.
const char *const kEventLabels[] = {"date",    "sr",    "event",      "time",      "customer",
                                    "contact", "venue", "bookedDish", "finalDish", "finalDish"};

// Supplies both the date cell and the day callback handed to landscapePages, so the two agree.
QString eventDay(const QJsonObject &row) { return rowDay(row, QLatin1StringView("event_date")); }

html::Markup eventHeader(const ReportOptions &o) {
    QStringList labels;
    for (const char *key : kEventLabels)
        labels.append(label(key, o));
    // The style is cut in two at min-height, where headerRow puts the height.
    return headerRow(
        std::move(labels), kEventColumns, "<div style=\"color: white;display: flex; min-height: ",
        "px; background-color: GREY; font-size: 12px; font-weight: bold; font-family: 'Arial', 'Noto Sans', 'Noto Sans Gujarati', 'Noto Sans Devanagari', sans-serif; "
        "align-items: center;page-break-after: avoid; page-break-inside: avoid;\">");
}

// Index into kEventColumns, counted from 0: its 18 percent is the width the venue is cut to.
constexpr int kVenueColumn = 6;

// A row of the report: an event's row, or the rest of a venue too tall for one page, which goes
// on in rows of its own under it (its event's date and serial again, the other cells empty), so
// that no row runs over its page's frame.
struct EventRow {
    // The whole event record, repeated in continued rows, which read only its date.
    QJsonObject row;
    int serial = 0;
    // The piece of the venue for this row, not the full text in the record.
    QString venue;
    bool continued = false;
};

// The 12 passed to fitRow is the font size in kEventRow and the size given to tallCellPieces; with
// different values the measured lines would not match the printed ones.
FittedRow eventRowCells(const EventRow &r, int lang) {
    if (r.continued) {
        QStringList texts(std::size(kEventColumns));
        texts[0] = eventDay(r.row);
        texts[1] = QString::number(r.serial);
        texts[kVenueColumn] = r.venue;
        return fitRow(std::move(texts), kEventColumns, 12, kLandscapeRowPx);
    }
    const QJsonObject &row = r.row;
    // A time that amPmTime gives no value for prints as it came.
    const QString time = cellText(row.value(QLatin1String("event_time")));
    return fitRow(
        {eventDay(row), QString::number(r.serial), pick(row, QStringLiteral("event_name"), lang),
         amPmTime(time).value_or(time), pick(row, QStringLiteral("customer_name"), lang),
         cellText(row.value(QLatin1String("contact"))), r.venue, cellText(row.value(QLatin1String("booked_dish"))),
         cellText(row.value(QLatin1String("final_dish"))), QString()},
        kEventColumns, 12, kLandscapeRowPx);
}

// Cut at two places, for the row's height and then its background colour.
const RowStyle kEventRow{
    "<div style=\"display: flex; min-height: ", "px; background-color: ",
    "; font-size: 12px; font-family: 'Arial', 'Noto Sans', 'Noto Sans Gujarati', 'Noto Sans Devanagari', sans-serif; align-items: "
    "center;page-break-after: avoid; page-break-before: avoid;\">"};

}  // namespace

QString eventReportHtml(const QList<QJsonObject> &rows, const ReportOptions &o, const QString &titleKey) {
    html::Document doc;
    landscapeStyle(doc, o);
    datedCover(doc.body(), Otherlanguage::getText(titleKey, o.languageName), o, 297, 80);
    const int lang = o.languageIndex;
    QList<EventRow> printed;
    QList<QJsonObject> records;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Rows are appended only per piece, so an event prints only if tallCellPieces gives at
        // least one, an empty venue included.
        const QStringList pieces =
            tallCellPieces(cellText(rows.at(i).value(QLatin1String("venue"))), kEventColumns[kVenueColumn].percent, 12);
        for (qsizetype p = 0; p < pieces.size(); ++p) {
            // The serial counts events, not printed rows: a first event with three pieces and a
            // second with one give serials 1, 1, 1, 2.
            printed.append({rows.at(i), int(i + 1), pieces.at(p), p > 0});
            records.append(rows.at(i));
        }
    }
    // Records and printed grow in step, since the callback ignores the record it gets and looks up
    // printed by index, which counts from 1.
    landscapePages(
        doc.body(), records, o, eventHeader(o), eventDay,
        [lang, &printed](const QJsonObject &, int index) { return eventRowCells(printed.at(index - 1), lang); },
        kEventRow, kEventColumns);
    return doc.toHtml();
}

QString eventReportHtml(const QList<QJsonObject> &rows, const ReportOptions &o) {
    return eventReportHtml(rows, o, QStringLiteral("eventReport"));
}

}  // namespace zestiva::reports
