// The event report and the menu-confirmation report: a landscape row per event.

#include "documents/report_frame.h"

#include "Language/otherlanguage.h"
#include "utils/date_time_text.h"

namespace zestiva::reports {

namespace {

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

const RowColumn kEventColumns[] = {
    {kEllipsis8, 8}, {kCentred5, 5},    {kEllipsis18, 18}, {kClip5, 5}, {kEllipsis15, 15},
    {kClip8, 8},     {kEllipsis18, 18}, {kClip5, 5},       {kClip5, 5}, {kClip13, 13},
};
// The header labels; the last column, whose cells stay empty for the final count written by
// hand, is headed "Final Dish" too.
const char *const kEventLabels[] = {"date",    "sr",    "event",      "time",      "customer",
                                    "contact", "venue", "bookedDish", "finalDish", "finalDish"};

QString eventDay(const QJsonObject &row) { return rowDay(row, QLatin1StringView("event_date")); }

html::Markup eventHeader(const ReportOptions &o) {
    QStringList labels;
    for (const char *key : kEventLabels)
        labels.append(label(key, o));
    return headerRow(
        std::move(labels), kEventColumns, "<div style=\"color: white;display: flex; min-height: ",
        "px; background-color: GREY; font-size: 12px; font-family: 'Arial', 'Noto Sans', 'Noto Sans Gujarati', 'Noto Sans Devanagari', sans-serif; "
        "align-items: center;page-break-after: avoid; page-break-inside: avoid;\">");
}

FittedRow eventRowCells(const QJsonObject &row, int serial, int lang) {
    const QString time = cellText(row.value(QLatin1String("event_time")));
    return fitRow({eventDay(row), QString::number(serial), pick(row, QStringLiteral("event_name"), lang),
                   amPmTime(time).value_or(time), pick(row, QStringLiteral("customer_name"), lang),
                   cellText(row.value(QLatin1String("contact"))), cellText(row.value(QLatin1String("venue"))),
                   cellText(row.value(QLatin1String("booked_dish"))), cellText(row.value(QLatin1String("final_dish"))),
                   QString()},
                  kEventColumns, 12, kLandscapeRowPx);
}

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
    landscapePages(
        doc.body(), rows, o, eventHeader(o), eventDay,
        [lang](const QJsonObject &row, int serial) { return eventRowCells(row, serial, lang); }, kEventRow,
        kEventColumns);
    return doc.toHtml();
}

QString eventReportHtml(const QList<QJsonObject> &rows, const ReportOptions &o) {
    return eventReportHtml(rows, o, QStringLiteral("eventReport"));
}

}  // namespace zestiva::reports
