// The labour report: a landscape row per event with the labour of each kind booked and present.

#include "documents/report_frame.h"

#include "utils/date_time_text.h"

#include <algorithm>
#include <iterator>

namespace zestiva::reports {

namespace {

constexpr html::Literal kLabourSr("flex:0 0 2%;padding:0 4px;text-align:center;overflow: hidden;");
constexpr html::Literal kLabour10("flex:0 0 10%;padding:0 4px;overflow: hidden;");
constexpr html::Literal kLabour15("flex:0 0 15%;padding:0 4px;overflow: hidden;");
constexpr html::Literal kLabour5("flex:0 0 5%;padding:0 4px;overflow: hidden;");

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

QString labourDay(const QJsonObject &row) { return rowDay(row, QLatin1StringView("evtdate")); }

html::Markup labourHeader(const ReportOptions &o) {
    QStringList labels{label("sr", o), label("date", o), label("time", o), label("venue", o)};
    for (const LabourKindColumn &k : kLabourKinds)
        labels.append(label(k.labelKey, o) + QStringLiteral(" (PQty)"));
    return headerRow(
        std::move(labels), kLabourColumns, "<div style=\"color:white;display:flex;min-height:",
        "px;background-color:grey;font-size:12px;font-weight:bold;font-family:'Arial','Noto Sans','Noto Sans Gujarati','Noto Sans Devanagari',sans-serif;"
        "align-items:center;page-break-after:avoid;page-break-inside:avoid;\">");
}

constexpr int kVenueColumn = 3;

// A row of the report: an event's row, or the rest of a venue too long for one page, which
// goes on in rows of its own under it: its event's serial and date again (the page it opens
// says whose venue it is), the other cells empty.
struct LabourRow {
    QJsonObject row;
    int serial = 0;
    QString venue;
    bool continued = false;
};

FittedRow labourRowCells(const LabourRow &r) {
    if (r.continued) {
        QStringList texts(std::size(kLabourColumns));
        texts[0] = QString::number(r.serial);
        texts[1] = labourDay(r.row);
        texts[kVenueColumn] = r.venue;
        return fitRow(std::move(texts), kLabourColumns, 11, kLandscapeRowPx);
    }
    // The time column holds the event's date and time; its time of day prints.
    const QString time = cellText(r.row.value(QLatin1String("time")));
    QStringList texts{QString::number(r.serial), labourDay(r.row), isoDateTimeAmPm(time).value_or(time), r.venue};
    for (const LabourKindColumn &k : kLabourKinds) {
        const QString prefix = QString::fromLatin1(k.prefix);
        texts.append(cellText(r.row.value(prefix + QStringLiteral("_Qty"))) + QStringLiteral(" (") +
                     cellText(r.row.value(prefix + QStringLiteral("_PQty"))) + QLatin1Char(')'));
    }
    return fitRow(std::move(texts), kLabourColumns, 11, kLandscapeRowPx);
}

const RowStyle kLabourRow{
    "<div style=\"display:flex;min-height:", "px;background-color:",
    ";font-size:11px;font-family:'Arial','Noto Sans','Noto Sans Gujarati','Noto Sans Devanagari',sans-serif;align-items:center;"
    "page-break-after:avoid;page-break-inside:avoid;\">"};

}  // namespace

QString labourReportHtml(const QList<QJsonObject> &rows, const ReportOptions &o) {
    // A venue too tall for one page goes on in rows of its own, which the pages take like any
    // other row: nothing runs over the page's foot or is cut off there.
    QList<LabourRow> printed;
    QList<QJsonObject> records;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString venue = cellText(rows.at(i).value(QLatin1String("venue")));
        const QStringList pieces = tallCellPieces(venue, kLabourColumns[kVenueColumn].percent, 11);
        for (qsizetype p = 0; p < pieces.size(); ++p) {
            printed.append({rows.at(i), int(i + 1), pieces.at(p), p > 0});
            records.append(rows.at(i));
        }
    }
    html::Document doc;
    landscapeStyle(doc, o);
    datedCover(doc.body(), label("labourReport", o), o, 297, 80);
    const auto cells = [&printed](const QJsonObject &, int index) { return labourRowCells(printed.at(index - 1)); };
    landscapePages(doc.body(), records, o, labourHeader(o), labourDay, cells, kLabourRow, kLabourColumns);
    return doc.toHtml();
}

}  // namespace zestiva::reports
