// The labour report: a landscape row per event with the labour of each kind booked and present.

#include "documents/report_frame.h"

#include "utils/date_time_text.h"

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
    return headerRow(std::move(labels), kLabourColumns, "<div style=\"color:white;display:flex;min-height:",
                     "px;background-color:grey;font-size:12px;font-family:Arial,sans-serif;"
                     "align-items:center;page-break-after:avoid;page-break-inside:avoid;\">");
}

FittedRow labourRowCells(const QJsonObject &row, int serial) {
    // The time column holds the event's date and time; its time of day prints.
    const QString time = cellText(row.value(QLatin1String("time")));
    QStringList texts{QString::number(serial), labourDay(row), isoDateTimeAmPm(time).value_or(time),
                      cellText(row.value(QLatin1String("venue")))};
    for (const LabourKindColumn &k : kLabourKinds) {
        const QString prefix = QString::fromLatin1(k.prefix);
        texts.append(cellText(row.value(prefix + QStringLiteral("_Qty"))) + QStringLiteral(" (") +
                     cellText(row.value(prefix + QStringLiteral("_PQty"))) + QLatin1Char(')'));
    }
    return fitRow(std::move(texts), kLabourColumns, 11, kLandscapeRowPx);
}

const RowStyle kLabourRow{"<div style=\"display:flex;min-height:", "px;background-color:",
                          ";font-size:11px;font-family:Arial,sans-serif;align-items:center;"
                          "page-break-after:avoid;page-break-inside:avoid;\">"};

}  // namespace

QString labourReportHtml(const QList<QJsonObject> &rows, const ReportOptions &o) {
    html::Document doc;
    landscapeStyle(doc, o);
    datedCover(doc.body(), label("labourReport", o), o, 297, 80);
    landscapePages(doc.body(), rows, o, labourHeader(o), labourDay, labourRowCells, kLabourRow, kLabourColumns);
    return doc.toHtml();
}

}  // namespace zestiva::reports
