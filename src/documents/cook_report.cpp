// The cook report: a portrait page plan of events, each with its table and its dishes three to a
// line.

#include "documents/report_frame.h"

#include "base/json_reader.h"
#include "utils/date_time_text.h"

namespace zestiva::reports {

namespace {

// The event table's cells: six to a line, less each cell's border and its side padding.
constexpr double kEventCellPx = kPortraitContentPx / 6 - 1 - 8;
// The same with five cells, the venue on a line of its own (less its padding).
constexpr double kWideEventCellPx = kPortraitContentPx / 5 - 1 - 8;
constexpr double kVenueLinePx = kPortraitContentPx - 10;

// The event's row in its six cells takes at most kMostHeadRowLines lines: a venue that would make it
// taller even at its smallest prints on a line of its own under the row, as wide as the table, so
// that the event's head keeps to a part of its page however long the venue (up to the service's
// 2,000 characters).

PortraitItem cookItem(const QJsonObject &event, const ReportOptions &o) {
    const int lang = o.languageIndex;
    PortraitItem item;
    QStringList labels;
    for (const char *key : {"date", "time", "customer", "event", "dish", "venue"})
        labels.append(label(key, o));
    const QString time = cellText(event.value(QLatin1String("event_time")));
    QStringList texts{isoDayText(cellText(event.value(QLatin1String("event_date"))), QStringLiteral("dd/MM/yy")),
                      amPmTime(time).value_or(time),
                      pick(event, QStringLiteral("customer_name"), lang),
                      pick(event, QStringLiteral("event_name"), lang),
                      cellText(event.value(QLatin1String("booked_dish"))),
                      cellText(event.value(QLatin1String("venue")))};
    item.header = fitHeaderCells(labels, kEventCellPx, kMostHeadRowLines);
    item.row = fitCells(texts, kEventCellPx, textfit::Weight::regular, kMostHeadRowLines);
    if (item.row.lines > kMostHeadRowLines) {
        const QString venue = labels.takeLast() + QStringLiteral(" : ") + texts.takeLast();
        item.header = fitHeaderCells(std::move(labels), kWideEventCellPx, kMostHeadRowLines);
        item.row = fitCells(std::move(texts), kWideEventCellPx, textfit::Weight::regular, kMostHeadRowLines);
        // The venue's line may fill what the page holds under the blank line, the table's two rows
        // and one line of dishes.
        item.wide = fitCells({venue}, kVenueLinePx, textfit::Weight::regular,
                             kLinesPerPortraitPage - 2 - item.header.lines - item.row.lines);
    }
    const QList<QJsonObject> dishes = json::objects(event, QStringLiteral("menu_items"));
    QStringList names;
    names.reserve(dishes.size());
    for (qsizetype i = 0; i < dishes.size(); ++i)
        names.append(QString::number(i + 1) + QStringLiteral(" - ") + pick(dishes.at(i), QStringLiteral("name"), lang));
    fitEntries(item, std::move(names), 3, 33);
    return item;
}

// The event table's cells of one row; a row of more than one line centres its texts.
void eventTableCells(html::Stream &out, const FittedCells &row, html::Literal open = "<div class=\"event-cell\"") {
    static constexpr TallStyle kTall{"min-height: ",
                                     "px; display: flex; align-items: center; justify-content: center;"};
    for (qsizetype c = 0; c < row.texts.size(); ++c)
        fittedTag(out, open, kTall, row.lines, "</div>", row.texts.at(c), row.fits.at(c));
}

void cookEvent(html::Stream &out, const PortraitItem &item, int first, int count) {
    out.tag(
        "<div class=\"event-container\"><div class=\"menu-item-blank\"></div><div class=\"event-table\">"
        "<div class=\"event-header\">");
    eventTableCells(out, item.header);
    out.tag("</div><div class=\"event-row\">");
    eventTableCells(out, item.row);
    if (!item.wide.texts.isEmpty()) {
        out.tag("</div><div class=\"event-row\">");
        eventTableCells(out, item.wide, "<div class=\"event-cell venue-line\"");
    }
    out.tag("</div></div>");
    writeEntries(out, item, 3, first, count);
    out.tag("</div>");
}

}  // namespace

int blockLines(int entries) { return (entries + 2) / 3 + 3; }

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
                              // A shrunk text keeps clear of the cell's rules.
                              {"padding", "0 4px"},
                              {"line-height", "22px"},
                              {"min-height", "22px"},
                              {"white-space", "nowrap"},
                              {"overflow", "hidden"},
                              {"text-overflow", "ellipsis"}})
        .rule(".event-row:last-child .event-cell", {{"border-bottom", "none"}})
        // The venue on its own line reads as a paragraph: from the left, clear of the border.
        .rule(".event-cell.venue-line", {{"text-align", "left"}, {"padding", "0 4px"}})
        .rule(".event-header .event-cell:last-child, .event-row .event-cell:last-child", {{"border-right", "none"}})
        .rule(".cover-date", {{"font-size", "40px"}, {"padding-top", "30px"}})
        .rule(".cover-time", {{"font-size", "40px"}, {"padding", "10px 20px"}});
    datedCover(doc.body(), cookReportTitle(o.languageIndex), o, 210, 60);
    QList<PortraitItem> items;
    items.reserve(events.size());
    for (const QJsonObject &e : events)
        items.append(cookItem(e, o));
    portraitPages(doc.body(), std::move(items), 3, cookEvent);
    return doc.toHtml();
}

}  // namespace zestiva::reports
