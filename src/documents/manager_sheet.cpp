#include "documents/manager_sheet.h"

#include "base/json_reader.h"
#include "documents/text_fit.h"
#include "utils/date_time_text.h"
#include "utils/document_name.h"

#include <QDate>
#include <cmath>
#include <QDateTime>
#include <QJsonArray>
#include <QLocale>
#include <QRegularExpression>

namespace zestiva::manager {

namespace {

// The page picture's frame: the rows keep this far from the sheet's sides.
constexpr double kPageSideMm = 16;
// The cover's box of the customer's details stands under the cover picture's emblem and its row
// of beads (70% down the page, 8 px across) with its padding, and above the frame's foot.
constexpr double kCoverPagePx = 297 * 96 / 25.4;
constexpr double kCoverBoxTopPx = 0.70 * kCoverPagePx + 4 + 8 + 2;
constexpr double kCoverBoxPaddingPx = 10;
constexpr double kCoverTextRoomPx = kCoverPagePx - 64 - kCoverBoxTopPx - 2 * kCoverBoxPaddingPx;
// A line of the menu section (the event header, a dish row, the cook's note), in px: 30 lines
// under the three blank lines end above the frame's foot.
constexpr double kLinePx = 29;
// A line of a wrapped text inside a row.
constexpr double kTextLinePx = 12.5;
// The row inside the page's side frame, in px, and the room of a dish (45% of it, less the
// span's padding) and of the event header's line (98%).
constexpr double kRowPx = (210 - 2 * kPageSideMm) * 96 / 25.4 - 4;
constexpr double kDishPx = kRowPx * 0.45 - 6;
constexpr double kHeaderPx = kRowPx * 0.98 - 4;
// The labour table's cells share its row less the row's padding and borders; a cell's text
// keeps inside its padding; a wrapped line of a cell.
constexpr double kLabourCellPx = (kRowPx + 4) * 0.98 - 8;
constexpr double kLabourLinePx = 10;
// A row of the labour table and its header, without its foot's rule: the cells fill it from top
// to foot (no padding above or below them), so that their separators meet the rules.
constexpr double kLabourRowPx = 34;
// The sign-off table's row inside its borders and padding; its cells are shares of it.
constexpr double kSignOffPx = (kRowPx + 4) * 0.98 - 6;
// The menu section's lines: a page's count runs from 3 (its blank lines) to 33; the cook's note
// may take one line more (the page has room for it above the frame's foot).
constexpr int kMenuLastLine = 33;
constexpr int kNoteLastLine = kMenuLastLine + 1;
// The labour section's unit: a row of one unit and its foot rule. A page holds 24 units below its
// header row after the first block on it (a labour row, an event's header, a note); a note may
// take one unit more.
constexpr int kLabourUnitPx = kLabourRowPx + 1;
constexpr int kLabourUnits = 24;
// A labour note stands inside the table's borders with a 4px padding.
constexpr double kLabourNotePx = (kRowPx + 4) * 0.98 - 2 - 8;
// The sign-off rows a page holds: 25 rows of one line; rows that wrap take their height from it.
constexpr double kSignOffRowsPx = 25 * 35;

enum Label { Name, Address, Dish, Time, Event, Date, Serial, Qty, PQty, Contact, Sign, Note, Contractor, Labour };

const QString &label(Label role, int language) {
    static const QString texts[3][14] = {{"NAME", "ADDRESS", "DISH", "TIME", "EVENT", "DATE", "SR", "QTY", "PQTY",
                                          "CONTACT", "SIGN", "NOTE", "CONTRACTOR", "LABOUR"},
                                         {"नाम", "एड्रेस", "डिश", "समय", "इवेंट", "डेट", "क्रमांक", "क्वान्टटी", "प्रेसन्ट क्वान्टटी",
                                          "संपर्क", "हस्ताक्षर", "नोट", "कांट्रेक्टर", "लेबर"},
                                         {"નામ", "સરનામું", "ડીશ", "સમય", "ઇવેન્ટ", "તારીખ", "ક્રમાંક", "જથ્થો", "હાજર જથ્થો",
                                          "સંપર્ક", "સહી", "નોંધ", "કોન્ટ્રાક્ટર", "લેબર"}};
    const int row = language == 0 ? 0 : language == 1 ? 1 : 2;
    return texts[row][role];
}

// A field as text: text as it is, a number in its text form, anything else empty.
QString text(const QJsonObject &o, const QString &key) { return json::textOrNumber(o, key).value_or(QString()); }

QString orDash(const QString &t) { return t.isEmpty() ? QStringLiteral("-") : t; }

// The day of a service text as the sheet prints it; the text as sent when it is none.
QString dayOrAsSent(const QString &t) { return serviceDayText(t).value_or(t); }

QString dateTimeText(const QString &t) {
    const auto d = serviceDateTime(t);
    return d ? QLocale(QLocale::English).toString(*d, QStringLiteral("dd-MM-yyyy hh:mm AP")) : t;
}

html::Element &div(html::Element &parent, const char *cls) {
    return parent.add(QStringLiteral("div")).cls(QLatin1String(cls));
}

html::Element &openPage(html::Element &body, int blankLines) {
    html::Element &page = div(body, "page");
    for (int i = 0; i < blankLines; ++i)
        div(page, "blank-line");
    return page;
}

void span(html::Element &row, const QString &t) { row.add(QStringLiteral("span")).text(t); }

void cell(html::Element &row, const char *cls, const QString &t) { div(row, cls).text(t); }

void writeStyle(html::StyleSheet &s, const SheetOptions &o) {
    s.importSheet(o.fontSheet);
    s.raw(html::Markup("@page { size: A4; margin: 0; }\n"));
    s.rule(QStringLiteral("body"), {{"font-family", html::documentFontFamily(o.fontFamily.text())}});
    // No padding around the sheets: the document has no document-type line, so a bare "2" would
    // read as 2px, widen the document past its paper and make the browser scale every sheet down
    // (each page's background then starts a little higher than the last).
    s.raw(html::Markup("html, body { margin: 0; padding: 0; width: 100%; height: 100%; background: none; }\n"));
    s.rule(QStringLiteral(".page"), {{"width", "210mm"},
                                     {"height", "297mm"},
                                     {"background-image", html::url(o.pagePicture)},
                                     {"background-size", "cover"},
                                     {"background-position", "center"},
                                     {"position", "relative"},
                                     {"overflow", "hidden"},
                                     {"page-break-before", "avoid"},
                                     {"page-break-after", "avoid"},
                                     {"margin", "0"},
                                     // The page picture's frame runs along the sides: the rows
                                     // and tables keep inside it.
                                     {"padding", html::CssValue("0 ") + html::number(kPageSideMm, "mm")},
                                     {"box-sizing", "border-box"},
                                     {"border", "none"}});
    s.raw(html::Markup(".blank-line { height: 30px; margin: 0; padding: 2px; }\n"));
    s.rule(QStringLiteral(".cover-page"), {{"background-image", html::url(o.coverPicture)},
                                           {"background-size", "cover"},
                                           {"background-repeat", "no-repeat"},
                                           {"background-position", "top"},
                                           {"width", "210mm"},
                                           {"height", "297mm"},
                                           {"display", "flex"},
                                           {"justify-content", "center"},
                                           {"align-items", "flex-start"},
                                           {"page-break-before", "auto !important"},
                                           {"page-break-after", "always"},
                                           {"margin", "0"},
                                           {"padding", html::CssValue("0")},
                                           {"padding-top", html::px(kCoverBoxTopPx)},
                                           {"box-sizing", "border-box"},
                                           {"border", "none"}});
    // The cover picture is dark where the box stands: the box is a light plate, so that the
    // name and the address read in any colour.
    s.rule(QStringLiteral(".customer-name"), {{"text-align", "center"},
                                              {"color", o.nameColour},
                                              {"background", "rgba(255, 255, 255, 0.9)"},
                                              {"border-radius", "8px"},
                                              {"padding", "10px 14px"}});
    s.raw(html::Markup(
        ".event-header { background-color: #5E5E5E; color: white; font-weight: bold; font-size: 12px; display: flex;"
        " page-break-before: auto !important; page-break-after: auto !important; height: 30px; margin: 0;"
        " padding: 2px; align-items: center; justify-content: flex-start; box-sizing: border-box; }\n"
        ".event-header span { flex: 1; text-align: center; }\n"
        ".event-header span:first-child { margin-left: 0; }\n"
        ".event-header span:last-child { margin-right: 0; }\n"
        ".item-row { display: flex; justify-content: space-between; break-inside: avoid; page-break-inside: avoid;"
        " font-size: 12px; height: 30px; margin: 0; padding: 2px; background: transparent !important;"
        " box-sizing: border-box; }\n"));
    s.rule(QStringLiteral(".item-row span"),
           {{"color", o.itemColour}, {"text-align", "left"}, {"margin-left", "10px"}});
    s.raw(html::Markup(
        ".item-row span:nth-child(1), .item-row span:nth-child(3) { width: 45%; text-align: left; white-space: nowrap;"
        " overflow: hidden; text-overflow: ellipsis; font-size: 12px; height: 30px; margin: 0; padding: 2px;"
        " box-sizing: border-box; }\n"
        ".item-row span:nth-child(2), .item-row span:nth-child(4) { width: 2%; height: 30px; margin: 0;"
        " padding: 2px; }\n"));
    const html::CssValue rowColour = o.compact ? o.itemColour : html::CssValue();
    s.rule(QStringLiteral(".note-header"), {{"color", o.compact ? o.itemColour : html::CssValue("black")},
                                            {"padding", "2px"},
                                            {"font-weight", "bold"},
                                            {"font-size", "12px"},
                                            {"margin", "0px"},
                                            {"height", html::px(kLinePx)},
                                            {"box-sizing", "border-box"},
                                            {"text-align", "start"},
                                            {"page-break-before", "avoid"},
                                            {"page-break-after", "avoid"},
                                            {"align-items", "center"},
                                            {"justify-content", "flex-start"}});
    s.raw(html::Markup(
        ".labour-header { display: flex; flex-wrap: nowrap; border-left: 1px solid #000; border-right: 1px solid #000;"
        " border-bottom: 1px solid #000; background-color: #5E5E5E; color: white; font-size: 12px; height: 34px;"
        " margin: 0; padding: 0 2px; align-items: center; justify-content: flex-start; }\n"));
    s.rule(QStringLiteral(".labour-row"), {{"display", "flex"},
                                           {"flex-wrap", "nowrap"},
                                           {"font-size", "12px"},
                                           {"color", rowColour},
                                           {"height", html::px(kLabourRowPx)},
                                           {"padding", "0 2px"},
                                           {"border-left", "1px solid #000"},
                                           {"border-right", "1px solid #000"},
                                           {"border-bottom", "1px solid #000"},
                                           {"align-items", "center"},
                                           {"justify-content", "flex-start"}});
    if (o.compact)
        s.rule(QStringLiteral(".note"), {{"color", o.itemColour}});
    s.raw(html::Markup(".note { padding: 4px; }\n"));
    s.raw(
        html::Markup(".col { padding: 4px; overflow-wrap: break-word; border-right: 1px solid #000; }\n"
                     ".col:last-child { border-right: none; }\n"
                     ".col.sr, .col.qty, .col.pqty { width: 5%; text-align: center; }\n"
                     ".col.labour, .col.contractor { width: 15%; }\n"
                     ".col.time { width: 20%; }\n"
                     // The venue takes the room the date and time do not need: a long one
                     // wraps onto fewer lines.
                     ".col.address { width: 25%; }\n"
                     // The labour table's cells are as high as their row, so that the separators
                     // run from the row's top to its foot; the texts stand in their middle.
                     ".labour-header .col, .labour-row .col { align-self: stretch; display: flex;"
                     " flex-direction: column; justify-content: center; }\n"));
    s.rule(QStringLiteral(".labour-header-row, .data-row"), {{"display", "flex"},
                                                             {"flex-wrap", "nowrap"},
                                                             {"align-items", "center"},
                                                             {"border-bottom", "1px solid #333"},
                                                             {"font-size", "12px"},
                                                             {"color", rowColour},
                                                             {"height", "30px"},
                                                             {"margin", "0"},
                                                             {"padding", "2px"},
                                                             {"justify-content", "flex-start"}});
    s.raw(html::Markup(
        ".table-container { display: flex; flex-direction: column; border: 1px solid #333; border-collapse: collapse;"
        " width : 98%; }\n"
        ".event-header-row { background-color: #5E5E5E; color: white !important; font-weight: bold; font-size: 12px;"
        " min-height: 30px; border-top: 1px solid #333; display: flex; align-items: center; justify-content: flex-start;"
        " padding: 2px; margin: 0; }\n"
        ".event-header-row .col { color: white !important; font-weight: bold; }\n"
        ".data-row { display: flex; align-items: center; font-size: 12px; border-bottom: 1px solid #ddd;"
        " height: auto; min-height: 30px; padding: 2px; margin: 0; }\n"
        // The serial's column holds its heading whole at the readable floor (the Hindi one is a
        // word of seven letters); the last column keeps its share.
        ".col.evtsr { width: 8%; text-align: center; }\n"
        ".col.evtevent { width: 18%; }\n"
        ".col.evtdate, .col.evttime { width: 10%; text-align: center; }\n"
        ".col.evtqty, .col.evtpqty { width: 7%; text-align: center; }\n"
        ".col.evtname, .col.evtcontact { width: 15%; }\n"
        // The last column takes what the others leave, so that a row is as wide as the header.
        ".col.evtsignature { width: 10%; flex: 1 0 auto; }\n"
        // A row is as high as its tallest cell (a long event name wraps) and its cells are as
        // high as the row, so that their rules meet.
        ".data-row .col { border: 1px solid #333; white-space: nowrap; overflow: hidden; text-overflow: ellipsis;"
        " min-height: 30px; align-self: stretch; }\n"
        ".event-header-row .col { align-self: stretch; }\n"
        // Each cell's share holds its padding and borders, so that the nine shares fill the row
        // and no more (a wider row would cross the page's frame).
        ".event-header-row .col, .data-row .col { box-sizing: border-box; }\n"));
    if (o.compact)
        s.raw(
            html::Markup(".event-header-row .col:last-child, .data-row .col:last-child { border-right: none;"
                         " color: #333; }\n"));
    else
        s.raw(html::Markup(".event-header-row .col:last-child, .data-row .col:last-child { border-right: none; }\n"));
}

// The text as the width estimate reads it: a blank that never breaks joins its words into one (a
// mark at least as wide as the blank stands in for it).
QString estimated(QString text) { return text.replace(QChar(0xA0), u'!'); }

// A dish and its cook, as one entry of the event's list.
struct DishEntry {
    QString item, cook;

    DishEntry(const QJsonObject &dish, int language)
        : item(orDash(documentName(dish, QStringLiteral("item"), language, true))),
          cook(u'(' + orDash(documentName(dish, QStringLiteral("cook"), language, true)) + u')') {}
    // The filler beside an odd last dish.
    DishEntry() : item(QStringLiteral("-")), cook(QStringLiteral("(-)")) {}

    // The cook's opening bracket joined to the dish's last word by a blank that never breaks, so
    // that " (cook)" starts on the dish's line; at `sizePx`, where that joint is wider than the
    // room (a name ending in a word longer than a line), the browser would break it anywhere,
    // inside the cook's name too, so a plain blank lets the cook's name start its own line whole.
    QString text(double sizePx = 0) const {
        static const QRegularExpression breaks(QStringLiteral("[\\s-]"));
        const QString joint = item.mid(item.lastIndexOf(breaks) + 1) + u'!' + cook.section(u' ', 0, 0);
        const bool fits = sizePx <= 0 || textfit::width(joint, sizePx) <= kDishPx;
        return item + (fits ? QChar(0xA0) : QChar(u' ')) + cook;
    }
};

// A text fitted to its box: its size and how many of the sheet's lines its row takes.
struct Fitted {
    textfit::Fit fit;
    int units = 1;
};

Fitted fitted(const textfit::Fit &fit) {
    return {fit, qMax(1, int(std::ceil((fit.lines * kTextLinePx + 4) / kLinePx)))};
}

Fitted fitted(const QString &text, double boxPx, double basePx, textfit::Weight weight = textfit::Weight::regular) {
    return fitted(textfit::fit(text, boxPx, basePx, weight));
}

// The inline style of a fitted text in a cell `units` sheet lines high.
html::Declarations fittedStyle(const Fitted &f) {
    html::Declarations d = textfit::style(f.fit, kTextLinePx);
    d.append(html::Declaration{"height", html::px(f.units * kLinePx)});
    return d;
}

// The width a header value takes on the header's line, in px.
double headerWidth(const QString &text, double sizePx = 10) {
    return textfit::width(text, sizePx, textfit::Weight::bold) + 8;
}

// A line of the header's values when the address has lines of its own.
constexpr double kHeaderLinePx = 13;

// The header's date, event, time and dish when they do not share one line with the address: each
// fitted to the header's width, then set on lines as the header's flex box wraps them (a value
// joins a line while it fits beside the values already there; one wider than the line takes
// lines of its own). A line is as high as its tallest value.
struct HeaderValues {
    textfit::Fit fits[4];
    double heightPx = 0;
};

HeaderValues headerValues(const QStringList &values) {
    HeaderValues h;
    double used = 0, tallest = 0;
    for (int i = 0; i < 4; ++i) {
        const textfit::Fit f = textfit::fit(values[i], kHeaderPx, 10, textfit::Weight::bold);
        h.fits[i] = f;
        const double w = f.lines > 1 ? kHeaderPx : headerWidth(values[i], f.sizePx);
        if (used > 0 && used + w > kHeaderPx) {
            h.heightPx += tallest;
            used = tallest = 0;
        }
        used += w;
        tallest = std::max(tallest, f.lines * kHeaderLinePx);
    }
    h.heightPx += tallest;
    return h;
}

void writeMenuSection(html::Element &body, const QJsonArray &events, int lang) {
    html::Element *page = &openPage(body, 3);
    int count = 3;
    bool fresh = true;  // nothing is written on the page yet
    // A page break; the row written next is not counted, beyond its first line.
    const auto pageBreak = [&](int next) {
        page = &openPage(body, 3);
        count = 3 + next - 1;
        fresh = true;
    };
    // The cook's note, shrunk, then wrapped, taking the lines it wraps onto; what the page has no
    // lines left for goes on at the top of the next page.
    const auto writeCookNote = [&](const QString &note) {
        const textfit::Fit fit = textfit::fit(note, kRowPx, 12, textfit::Weight::bold);
        const int lineHeight = textfit::lineHeightOf(fit);
        const auto unitsOf = [&](int lines) { return qMax(1, int(std::ceil((lines * lineHeight + 4) / kLinePx))); };
        const auto write = [&](const QString &part) {
            textfit::Fit own = fit;
            own.lines = textfit::lines(part, kRowPx, fit.sizePx, textfit::Weight::bold);
            html::Declarations d = textfit::style(own, lineHeight);
            d.append(html::Declaration{"height", html::px(unitsOf(own.lines) * kLinePx)});
            div(*page, "note-header").style(d).text(part);
            fresh = false;
            count += unitsOf(own.lines);
        };
        QString rest = note;
        while (true) {
            const int free = kNoteLastLine - count;
            if (unitsOf(textfit::lines(rest, kRowPx, fit.sizePx, textfit::Weight::bold)) <= free) {
                write(rest);
                return;
            }
            const int lines = int((free * kLinePx - 4) / lineHeight);
            if (lines >= 1) {
                auto [head, tail] = textfit::takeLines(rest, lines, kRowPx, fit.sizePx, textfit::Weight::bold);
                write(head);
                rest = tail;
            }
            pageBreak(1);
        }
    };
    for (const QJsonValue &v : events) {
        const QJsonObject e = v.toObject();
        // The event's dishes are one list, printed at one size (the filler of an odd last row too):
        // the largest at which each fits as it would alone. A name that wraps anyway, or a word
        // wider than the room that breaks inside it, takes more lines rather than shrink the list
        // below the fitting's floor.
        QList<DishEntry> entries;
        for (const QJsonValue &dish : e.value(QStringLiteral("menu_list")).toArray())
            entries.append(DishEntry(dish.toObject(), lang));
        if (entries.size() % 2 == 1)
            entries.append(DishEntry());
        QStringList measured;
        for (const DishEntry &entry : std::as_const(entries))
            measured << estimated(entry.text());
        const double dishPx = textfit::commonSize(measured, kDishPx, 12);
        QStringList texts;
        for (const DishEntry &entry : std::as_const(entries))
            texts << entry.text(dishPx);
        // The units of the first row of dishes, which goes on the page of the event's header.
        int firstUnits = 0;
        if (texts.size() >= 2)
            firstUnits = qMax(fitted(textfit::fitAt(estimated(texts.at(0)), kDishPx, dishPx, 12)).units,
                              fitted(textfit::fitAt(estimated(texts.at(1)), kDishPx, dishPx, 12)).units);
        const QString dish = text(e, QStringLiteral("booked_dish"));
        const QStringList values{
            label(Date, lang) + QStringLiteral(" : ") + dayOrAsSent(text(e, QStringLiteral("event_date"))),
            label(Event, lang) + QStringLiteral(" : ") + documentName(e, QStringLiteral("event_name"), lang, true),
            label(Time, lang) + QStringLiteral(" : ") + formatTimeToAmPm(text(e, QStringLiteral("event_time"))),
            label(Dish, lang) + QStringLiteral(" : ") + (dish.isEmpty() ? QStringLiteral("0") : dish),
            label(Address, lang) + QStringLiteral(" : ") + text(e, QStringLiteral("address"))};
        // The address shares the header's line while everything fits it; else it takes the lines
        // below the other values, fitted to the header's width, and the header grows by them.
        double line = 0;
        for (const QString &value : values)
            line += headerWidth(value);
        const bool ownLine = line > kHeaderPx;
        const Fitted address = ownLine ? fitted(values.last(), kHeaderPx, 10, textfit::Weight::bold) : Fitted{};
        const HeaderValues above = ownLine ? headerValues(values) : HeaderValues{};
        // Above and below the lines, 16px of the header's room.
        const int units = ownLine ? int(std::ceil((above.heightPx + address.fit.lines * 12 + 16) / kLinePx)) : 1;
        // The header goes to the next page with its first row of dishes rather than end its page.
        if (count + units - 1 > kMenuLastLine || (!fresh && count + units + firstUnits > kMenuLastLine))
            pageBreak(units);
        fresh = false;
        html::Element &header = div(*page, "event-header")
                                    .style({{"display", "flex"},
                                            {"flex-wrap", "wrap"},
                                            {"align-items", "center"},
                                            {"font-size", "10px"},
                                            {"height", html::px(units * kLinePx - 7)},
                                            {"margin", "0px"},
                                            {"padding", "0px"},
                                            {"width", "98%"}});
        const auto headerSpan = [&header](const QString &value, const html::Declarations &d) {
            header.add(QStringLiteral("span")).style(d).text(value);
        };
        const html::CssValue grow[] = {"1 1 auto", "2 1 auto", "1 1 auto", "1 1 auto"};
        for (int i = 0; i < 4; ++i) {
            html::Declarations d = ownLine ? textfit::style(above.fits[i], kHeaderLinePx) : html::Declarations{};
            d.append(html::Declaration{"flex", grow[i]});
            headerSpan(values[i], d);
        }
        if (ownLine) {
            html::Declarations d = textfit::style(address.fit, 12);
            d.append(html::Declaration{"flex", "1 1 100%"});
            headerSpan(values[4], d);
        } else {
            headerSpan(values[4], {{"flex", "3 1 auto"}, {"word-wrap", "break-word"}, {"white-space", "normal"}});
        }
        count += units;
        if (count > kMenuLastLine)
            pageBreak(1);
        for (qsizetype i = 0; i + 1 < texts.size(); i += 2) {
            const QString &first = texts.at(i);
            const QString &second = texts.at(i + 1);
            Fitted left = fitted(textfit::fitAt(estimated(first), kDishPx, dishPx, 12));
            Fitted right = fitted(textfit::fitAt(estimated(second), kDishPx, dishPx, 12));
            const int rowUnits = qMax(left.units, right.units);
            left.units = right.units = rowUnits;
            count += rowUnits;
            if (count > kMenuLastLine)
                pageBreak(rowUnits);
            fresh = false;
            html::Element &row = div(*page, "item-row").style({{"height", html::px(rowUnits * kLinePx)}});
            row.add(QStringLiteral("span")).style(fittedStyle(left)).text(first);
            span(row, {});
            row.add(QStringLiteral("span")).style(fittedStyle(right)).text(second);
            span(row, {});
        }
        writeCookNote(label(Note, lang) + QStringLiteral(" : ") + text(e, QStringLiteral("cook_note")));
    }
}

// The labour table's header row: a label too long for its column (the Hindi present quantity)
// shrinks, then wraps, and the row grows with it; every label prints at the size the smallest of
// them needs. Gives the units the row takes.
int labourHeader(html::Element &table, int lang) {
    html::Element &h = div(table, "labour-header");
    struct Cell {
        const char *cls;
        Label role;
        double share;  // a cell's share is its width inside its padding
    };
    const Cell cells[] = {{"col sr", Serial, 0.05},      {"col labour", Labour, 0.15},
                          {"col qty", Qty, 0.05},        {"col pqty", PQty, 0.05},
                          {"col time", Time, 0.20},      {"col contractor", Contractor, 0.15},
                          {"col address", Address, 0.25}};
    double size = 12;
    for (const Cell &c : cells)
        size = std::min(size, textfit::fit(label(c.role, lang), kLabourCellPx * c.share, 12).sizePx);
    int lines = 1;
    double lineHeight = kLabourLinePx;
    for (const Cell &c : cells) {
        const textfit::Fit fit = textfit::fitAt(label(c.role, lang), kLabourCellPx * c.share, size, 12);
        html::Declarations d = textfit::style(fit, textfit::lineHeightOf(fit));
        d.append(html::Declaration{"height", "auto"});
        div(h, c.cls).style(d).text(label(c.role, lang));
        if (fit.lines * textfit::lineHeightOf(fit) > lines * lineHeight) {
            lines = fit.lines;
            lineHeight = textfit::lineHeightOf(fit);
        }
    }
    const double height = std::max<double>(kLabourRowPx, lines * lineHeight + 4);
    if (height > kLabourRowPx)
        h.style({{"height", html::px(height)}});
    // A page has room for a header row of up to 50px above its units; a taller one takes more.
    return height <= 50 ? 1 : 1 + int(std::ceil((height - 50) / kLabourUnitPx));
}

// The labour section's pages: each opens with its blank lines and a table; a block goes on the
// page when the units it takes are left there.
class LabourPages {
public:
    LabourPages(html::Element &body, int lang) : m_body(body), m_lang(lang) {
        m_table = &div(openPage(body, 3), "table-container");
    }
    // The table's header row; its first unit is the page's own (a header row on a page's top is
    // not counted), a taller one's other units are counted.
    void header(bool pageTop) { take(labourHeader(*m_table, m_lang) - (pageTop ? 1 : 0)); }
    html::Element &table() { return *m_table; }
    // The units left on this page (a note may take one unit more).
    int free(bool note = false) const { return kLabourUnits + (note ? 1 : 0) - m_used; }
    bool room(int units, bool note = false) const { return units <= free(note); }
    void take(int units) { m_used += units; }
    // A new page, with the table's header row when `withHeader`; the first block on it is counted
    // from its second unit.
    void newPage(bool withHeader) {
        m_table = &div(openPage(m_body, 3), "table-container");
        m_used = -1;
        if (withHeader)
            header(true);
    }

private:
    html::Element &m_body;
    int m_lang;
    html::Element *m_table;
    int m_used = 0;
};

// The units of a labour row whose tallest cell takes `lines` lines: three to a unit.
int labourUnits(int lines) { return qMax(1, int(std::ceil(lines / 3.0))); }

// A labour row's cells: its type, agency and the event's venue fitted to their cells, its time
// to its cell on one line.
struct LabourCells {
    QString type, agency, venue, time;
    textfit::Fit typeFit, agencyFit, venueFit, timeFit;

    LabourCells(const QJsonObject &l, const QString &venueText, int lang)
        : type(text(l, QStringLiteral("labourtype"))),
          agency(orDash(documentName(l, QStringLiteral("lab"), lang, true))),
          venue(venueText),
          time(dateTimeText(text(l, QStringLiteral("time")))),
          typeFit(textfit::fit(type, kLabourCellPx * 0.15 - 8, 12)),
          agencyFit(textfit::fit(agency, kLabourCellPx * 0.15 - 8, 12)),
          venueFit(textfit::fit(venue, venueBox(), 12)),
          timeFit(textfit::fit(time, kLabourCellPx * 0.20 - 8, 12, {}, 0.5)) {}

    static double venueBox() { return kLabourCellPx * 0.25 - 8; }
    int nameLines() const { return qMax(typeFit.lines, agencyFit.lines); }
    int units() const { return labourUnits(qMax(nameLines(), venueFit.lines)); }
};

// The size the numbers of the labour table's two quantity columns print at: the smallest any of
// them needs to keep whole in its narrow cell.
double labourNumberPx(const QJsonArray &events) {
    double size = 12;
    const auto take = [&size](const QString &value) {
        size = std::min(size, textfit::fit(value, kLabourCellPx * 0.05, 12).sizePx);
    };
    for (const QJsonValue &v : events) {
        const QJsonArray labour = v.toObject().value(QStringLiteral("labour_list")).toArray();
        for (const QJsonValue &lv : labour) {
            take(text(lv.toObject(), QStringLiteral("qty")));
            take(text(lv.toObject(), QStringLiteral("pqty")));
        }
    }
    return size;
}

void writeLabourRow(html::Element &table, const QString &number, const QJsonObject &l, const LabourCells &c,
                    const QString &venue, int units, bool continued, double numberPx) {
    html::Element &r = div(table, "labour-row");
    if (units > 1)
        r.style({{"height", html::px(units * kLabourRowPx + (units - 1))}});
    const auto fittedCell = [&r](const char *cls, const QString &value, textfit::Fit fit, bool wraps = true) {
        if (value.isEmpty())
            fit.lines = 1;
        html::Declarations d = textfit::style(fit, kLabourLinePx);
        d.append(html::Declaration{"height", "auto"});
        if (!wraps)
            d.append(html::Declaration{"white-space", "nowrap"});
        div(r, cls).style(d).text(value);
    };
    // A number shrinks to keep whole in its narrow cell rather than break between its digits; the
    // quantities print at one size (numberPx).
    const auto numberCell = [&fittedCell, continued](const char *cls, const QString &value, double sizePx = 0) {
        const double box = kLabourCellPx * 0.05;
        fittedCell(cls, continued ? QString() : value,
                   sizePx > 0 ? textfit::fitAt(value, box, sizePx, 12) : textfit::fit(value, box, 12), false);
    };
    numberCell("col sr", number);
    fittedCell("col labour", continued ? QString() : c.type, c.typeFit);
    numberCell("col qty", text(l, QStringLiteral("qty")), numberPx);
    numberCell("col pqty", text(l, QStringLiteral("pqty")), numberPx);
    fittedCell("col time", continued ? QString() : c.time, c.timeFit, false);
    fittedCell("col contractor", continued ? QString() : c.agency, c.agencyFit);
    textfit::Fit venueFit = c.venueFit;
    venueFit.lines = textfit::lines(venue, LabourCells::venueBox(), venueFit.sizePx);
    fittedCell("col address", venue, venueFit);
}

void writeLabourSection(html::Element &body, const QJsonArray &events, int lang) {
    LabourPages pages(body, lang);
    const double numberPx = labourNumberPx(events);
    bool first = true;
    for (const QJsonValue &v : events) {
        const QJsonObject e = v.toObject();
        const QJsonArray labour = e.value(QStringLiteral("labour_list")).toArray();
        if (labour.isEmpty())
            continue;
        const QString venue = text(e, QStringLiteral("venue"));
        // The event's header row stays with its first row: a later event's header goes to a new
        // page when the page has no room for both.
        if (first) {
            pages.header(true);
        } else {
            const int firstRow = qMin(LabourCells(labour.at(0).toObject(), venue, lang).units(), kLabourUnits);
            if (!pages.room(1 + firstRow))
                pages.newPage(false);
            pages.header(false);
        }
        first = false;
        int number = 0;
        for (const QJsonValue &lv : labour) {
            const QJsonObject l = lv.toObject();
            const QString n = QString::number(++number);
            // A long type, agency or venue shrinks, then wraps in its cell: three lines to a unit.
            const LabourCells c(l, venue, lang);
            const int units = c.units();
            if (units <= kLabourUnits + 1) {
                if (!pages.room(units))
                    pages.newPage(true);
                pages.take(units);
                writeLabourRow(pages.table(), n, l, c, venue, units, false, numberPx);
                continue;
            }
            // A row taller than a page: its venue goes on in rows of its own at the top of the
            // next pages, its other cells written once.
            const double size = c.venueFit.sizePx;
            const int least = labourUnits(c.nameLines());
            if (!pages.room(least))
                pages.newPage(true);
            QString rest = venue;
            for (bool continued = false; !rest.isEmpty(); continued = true) {
                if (continued)
                    pages.newPage(true);
                auto [head, tail] =
                    textfit::takeLines(rest, 3 * pages.free(), LabourCells::venueBox(), size, textfit::Weight::regular);
                const int taken =
                    labourUnits(qMax(continued ? 1 : c.nameLines(),
                                     textfit::lines(head, LabourCells::venueBox(), size, textfit::Weight::regular)));
                pages.take(taken);
                writeLabourRow(pages.table(), n, l, c, head, taken, continued, numberPx);
                rest = tail;
            }
        }
        // The note, shrunk, then wrapped, taking the units of its lines; what the page has no
        // room for goes on at the top of the next page.
        const QString noteLabel = label(Note, lang) + QStringLiteral(" :");
        const QString note = text(e, QStringLiteral("labour_note")).simplified();
        const QString whole = noteLabel + u' ' + note;
        const textfit::Fit fit = textfit::fit(whole, kLabourNotePx, 12, textfit::Weight::bold);
        const int lineHeight = textfit::lineHeightOf(fit);
        const auto linesOf = [&](const QString &t) {
            return textfit::lines(t, kLabourNotePx, fit.sizePx, textfit::Weight::bold);
        };
        const auto unitsOf = [&](int lines) {
            return qMax(1, int(std::ceil((lines * lineHeight + 8 + 1) / double(kLabourUnitPx))));
        };
        QString rest = whole;
        bool labelled = true;
        while (!rest.isEmpty()) {
            QString part = rest;
            if (unitsOf(linesOf(rest)) > pages.free(true)) {
                const int lines = int((pages.free(true) * kLabourUnitPx - 9) / lineHeight);
                if (lines < 1) {
                    pages.newPage(false);
                    continue;
                }
                part = textfit::takeLines(rest, lines, kLabourNotePx, fit.sizePx, textfit::Weight::bold).first;
            }
            rest = rest.mid(part.size()).trimmed();
            textfit::Fit own = fit;
            own.lines = linesOf(part);
            pages.take(unitsOf(own.lines));
            html::Element &block = div(pages.table(), "note").style(textfit::style(own, lineHeight));
            if (labelled) {
                block.add(QStringLiteral("b")).text(noteLabel);
                block.text(part.mid(noteLabel.size()));
            } else {
                block.text(part);
            }
            labelled = false;
            if (!rest.isEmpty())
                pages.newPage(false);
        }
    }
}

// A text shrinks down to the usual floor before it wraps; a date or a time, which reads wrong
// when broken ("18-12-" over "2026"), shrinks further and stays on one line.
constexpr double kWrapFloor = textfit::kFitFloor;
constexpr double kValueFloor = 0.5;

// A cell of the sign-off table `share` of its row wide: its text fitted (see the floors above),
// on lines of its own height; the cell grows with its lines and the row with its tallest cell.
// Gives the height of the row the cell needs: its lines inside the cell's padding and borders, in
// the row's padding and foot rule; 35px for a line.
// With `sizePx`, the text prints at that size (its row's one size) on the lines it takes there.
double signOffCell(html::Element &row, const char *cls, const QString &value, double share, double floor,
                   textfit::Weight weight = textfit::Weight::regular, double sizePx = 0) {
    const textfit::Fit fit = sizePx > 0 ? textfit::fitAt(value, kSignOffPx * share - 10, sizePx, 12, weight)
                                        : textfit::fit(value, kSignOffPx * share - 10, 12, weight, floor);
    html::Declarations d = textfit::style(fit, textfit::lineHeightOf(fit));
    d.append(html::Declaration{"height", "auto"});
    if (fit.lines == 1 && floor < kWrapFloor)
        d.append(html::Declaration{"white-space", "nowrap"});
    div(row, cls).style(d).text(value);
    return qMax(30, fit.lines * textfit::lineHeightOf(fit) + 10) + 5;
}

// A page of the sign-off table with its header row; *height is what the header row takes.
html::Element &signOffPage(html::Element &body, int lang, double *height) {
    html::Element &table = div(div(openPage(body, 4), "content-wrapper"), "table-container");
    html::Element &h = div(table, "event-header-row");
    *height = 35;
    struct Cell {
        const char *cls;
        Label role;
        double share;
    };
    const Cell cells[] = {
        {"col evtsr", Serial, 0.08}, {"col evtevent", Event, 0.18},     {"col evtdate", Date, 0.10},
        {"col evttime", Time, 0.10}, {"col evtqty", Qty, 0.07},         {"col evtpqty", PQty, 0.07},
        {"col evtname", Name, 0.15}, {"col evtcontact", Contact, 0.15}, {"col evtsignature", Sign, 0.10}};
    // The labels print at one size: the smallest any of them needs.
    double size = 12;
    for (const Cell &c : cells)
        size = std::min(
            size,
            textfit::fit(label(c.role, lang), kSignOffPx * c.share - 10, 12, textfit::Weight::bold, kWrapFloor).sizePx);
    for (const Cell &c : cells)
        *height =
            qMax(*height, signOffCell(h, c.cls, label(c.role, lang), c.share, kWrapFloor, textfit::Weight::bold, size));
    return table;
}

// 25 rows of one line to a page; a row that wraps takes its height, and the page breaks before
// a row it has no room left for.
void writeSignOff(html::Element &body, const QJsonArray &events, int lang) {
    double headerHeight = 0;
    html::Element *table = &signOffPage(body, lang, &headerHeight);
    // The quantities of the column print at one size: the smallest any of them needs.
    double qtySize = 12;
    for (const QJsonValue &e : events)
        qtySize = std::min(qtySize, textfit::fit(text(e.toObject(), QStringLiteral("booked_dish")),
                                                 kSignOffPx * 0.07 - 10, 12, textfit::Weight::regular, kValueFloor)
                                        .sizePx);
    double used = 0;
    for (qsizetype i = 0; i < events.size(); ++i) {
        const QJsonObject e = events.at(i).toObject();
        html::Element row(QStringLiteral("div"));
        row.cls(QStringLiteral("data-row"));
        cell(row, "col evtsr", QString::number(i + 1));
        double height = 35;
        const auto fitted = [&](const char *cls, const QString &value, double share, double floor) {
            height = qMax(height, signOffCell(row, cls, value, share, floor));
        };
        fitted("col evtevent", documentName(e, QStringLiteral("event_name"), lang, true), 0.18, kWrapFloor);
        fitted("col evtdate", dayOrAsSent(text(e, QStringLiteral("event_date"))), 0.10, kValueFloor);
        fitted("col evttime", formatTimeToAmPm(text(e, QStringLiteral("event_time"))), 0.10, kValueFloor);
        height = qMax(height, signOffCell(row, "col evtqty", text(e, QStringLiteral("booked_dish")), 0.07, kValueFloor,
                                          textfit::Weight::regular, qtySize));
        cell(row, "col evtpqty", {});
        cell(row, "col evtname", {});
        cell(row, "col evtcontact", {});
        cell(row, "col evtsignature", {});
        if (used > 0 && used + height > kSignOffRowsPx + 35 - headerHeight) {
            table = &signOffPage(body, lang, &headerHeight);
            used = 0;
        }
        used += height;
        table->append(std::move(row));
    }
}

}  // namespace

QString formatTimeToAmPm(const QString &time) { return strictAmPmTime(time).value_or(time); }

QString composeManagerSheet(const QJsonObject &answer, const SheetOptions &options) {
    const int lang = options.language;
    html::Document doc;
    doc.setDoctype(false);
    writeStyle(doc.style(), options);
    html::Element &body = doc.body();
    const QJsonObject customer = answer.value(QStringLiteral("customer")).toObject();
    // The box stands under the cover's beads, at least 200px high and 300px wide; a long name or
    // address shrinks, then wraps, and the box grows down with it rather than hiding a line. Texts
    // whose lines would run past the frame's foot get a wider box.
    const QString customerName = documentName(customer, QStringLiteral("name"), lang, true);
    QStringList lines;
    for (const char *key : {"address", "city", "contact"})
        lines << text(customer, QLatin1String(key));
    double boxPx = 300;
    const auto heightAt = [&](double width) {
        double height = textfit::fit(customerName, width, 18, textfit::Weight::bold).lines * 24;
        for (const QString &line : std::as_const(lines))
            height += textfit::fit(line, width, 14).lines * 19;
        return height;
    };
    for (const double wider : {420.0, 560.0})
        if (heightAt(boxPx) > kCoverTextRoomPx)
            boxPx = wider;
    html::Element &box =
        div(div(body, "cover-page"), "customer-name").style({{"width", html::px(boxPx)}, {"min-height", "200px"}});
    html::Declarations nameStyle = textfit::style(textfit::fit(customerName, boxPx, 18, textfit::Weight::bold), 24);
    nameStyle.append(html::Declaration{"font-weight", "bold"});
    box.add(QStringLiteral("div")).style(nameStyle).text(customerName);
    for (const QString &line : std::as_const(lines))
        box.add(QStringLiteral("div")).style(textfit::style(textfit::fit(line, boxPx, 14), 19)).text(line);

    const QJsonArray menuEvents = answer.value(QStringLiteral("menu_event")).toArray();
    const QJsonArray labourEvents = answer.value(QStringLiteral("labour_event")).toArray();
    writeMenuSection(body, menuEvents, lang);
    const auto hasList = [](const QJsonArray &events, const char *key) {
        for (const QJsonValue &v : events)
            if (!v.toObject().value(QLatin1String(key)).toArray().isEmpty())
                return true;
        return false;
    };
    if (hasList(labourEvents, "labour_list"))
        writeLabourSection(body, labourEvents, lang);
    if (hasList(menuEvents, "menu_list"))
        writeSignOff(body, labourEvents, lang);
    return doc.toHtml();
}

}  // namespace zestiva::manager
