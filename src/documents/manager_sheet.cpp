#include "documents/manager_sheet.h"

#include "base/json_reader.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QLocale>
#include <QTime>

namespace zestiva::manager {

namespace {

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
QString text(const QJsonObject &o, const QString &key) {
    const QJsonValue v = o.value(key);
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return json::textForm(o, key);
    return {};
}

// A name by language: `_hin` / `_oth` when present and not blank, else `_eng`; index 0 and
// indexes outside 0..2 read `_eng`.
QString name(const QJsonObject &o, const QString &prefix, int language) {
    const QString eng = text(o, prefix + QLatin1String("_eng"));
    if (language != 1 && language != 2)
        return eng;
    const QString other = text(o, prefix + (language == 1 ? QLatin1String("_hin") : QLatin1String("_oth")));
    return other.trimmed().isEmpty() ? eng : other;
}

QString orDash(const QString &t) { return t.isEmpty() ? QStringLiteral("-") : t; }

QString dayText(const QString &t) {
    const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : t;
}

QString dateTimeText(const QString &t) {
    QDateTime d = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!d.isValid())
        d = QDateTime::fromString(t, Qt::ISODate);
    return d.isValid() ? QLocale(QLocale::English).toString(d, QStringLiteral("dd-MM-yyyy hh:mm AP")) : t;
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
    s.rule(QStringLiteral("body"), {{"font-family", o.fontFamily}});
    s.raw(html::Markup("html, body { margin: 0; padding: 2; width: 100%; height: 100%; background: none; }\n"));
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
                                     {"padding", "0"},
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
                                           {"align-items", "flex-end"},
                                           {"page-break-before", "auto !important"},
                                           {"page-break-after", "always"},
                                           {"margin", "0"},
                                           {"padding", "0"},
                                           {"border", "none"}});
    s.rule(QStringLiteral(".customer-name"),
           {{"text-align", "center"}, {"margin-bottom", "50px"}, {"color", o.nameColour}});
    s.raw(html::Markup(
        ".event-header { background-color: #5E5E5E; color: white; font-weight: bold; font-size: 12px; display: flex;"
        " page-break-before: auto !important; page-break-after: auto !important; height: 30px; margin: 0;"
        " padding: 2px; align-items: center; justify-content: flex-start; }\n"
        ".event-header span { flex: 1; text-align: center; }\n"
        ".event-header span:first-child { margin-left: 0; }\n"
        ".event-header span:last-child { margin-right: 0; }\n"
        ".item-row { display: flex; justify-content: space-between; break-inside: avoid; page-break-inside: avoid;"
        " font-size: 12px; height: 30px; margin: 0; padding: 2px; background: transparent !important; }\n"));
    s.rule(QStringLiteral(".item-row span"),
           {{"color", o.itemColour}, {"text-align", "left"}, {"margin-left", "10px"}});
    s.raw(html::Markup(
        ".item-row span:nth-child(1), .item-row span:nth-child(3) { width: 45%; text-align: left; white-space: nowrap;"
        " overflow: hidden; text-overflow: ellipsis; font-size: 12px; height: 30px; margin: 0; padding: 2px; }\n"
        ".item-row span:nth-child(2), .item-row span:nth-child(4) { width: 2%; height: 30px; margin: 0;"
        " padding: 2px; }\n"));
    const html::CssValue rowColour = o.compact ? o.itemColour : html::CssValue();
    s.rule(QStringLiteral(".note-header"), {{"color", o.compact ? o.itemColour : html::CssValue("black")},
                                            {"padding", "2px"},
                                            {"font-weight", "bold"},
                                            {"font-size", "12px"},
                                            {"margin", "0px"},
                                            {"height", "30px"},
                                            {"text-align", "start"},
                                            {"page-break-before", "avoid"},
                                            {"page-break-after", "avoid"},
                                            {"align-items", "center"},
                                            {"justify-content", "flex-start"}});
    s.raw(html::Markup(
        ".labour-header { display: flex; flex-wrap: nowrap; border-left: 1px solid #000; border-right: 1px solid #000;"
        " border-bottom: 1px solid #000; background-color: #5E5E5E; color: white; font-size: 12px; height: 30px;"
        " margin: 0; padding: 2px; align-items: center; justify-content: flex-start; }\n"));
    s.rule(QStringLiteral(".labour-row"), {{"display", "flex"},
                                           {"flex-wrap", "nowrap"},
                                           {"font-size", "12px"},
                                           {"color", rowColour},
                                           {"height", "30px"},
                                           {"padding", "2px"},
                                           {"border-left", "1px solid #000"},
                                           {"border-right", "1px solid #000"},
                                           {"border-bottom", "1px solid #000"},
                                           {"align-items", "center"},
                                           {"justify-content", "flex-start"}});
    if (o.compact)
        s.rule(QStringLiteral(".note"), {{"color", o.itemColour}});
    s.raw(
        html::Markup(".col { padding: 4px; overflow-wrap: break-word; border-right: 1px solid #000; }\n"
                     ".col:last-child { border-right: none; }\n"
                     ".col.sr, .col.qty, .col.pqty { width: 5%; text-align: center; }\n"
                     ".col.labour, .col.contractor { width: 15%; }\n"
                     ".col.time { width: 35%; }\n"
                     ".col.address { width: 10%; }\n"));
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
        " height: 30px; border-top: 1px solid #333; display: flex; align-items: center; justify-content: flex-start;"
        " padding: 2px; margin: 0; }\n"
        ".event-header-row .col { color: white !important; font-weight: bold; }\n"
        ".data-row { display: flex; align-items: center; font-size: 12px; border-bottom: 1px solid #ddd;"
        " height: 30px; padding: 2px; margin: 0; }\n"
        ".col.evtsr { width: 4%; text-align: center; }\n"
        ".col.evtevent { width: 18%; }\n"
        ".col.evtdate, .col.evttime { width: 10%; text-align: center; }\n"
        ".col.evtqty, .col.evtpqty { width: 7%; text-align: center; }\n"
        ".col.evtname, .col.evtcontact { width: 15%; }\n"
        ".col.evtsignature { width: 10%; }\n"
        ".data-row .col { border: 1px solid #333; white-space: nowrap; overflow: hidden; text-overflow: ellipsis;"
        " height: 30px; }\n"));
    if (o.compact)
        s.raw(
            html::Markup(".event-header-row .col:last-child, .data-row .col:last-child { border-right: none;"
                         " color: #333; }\n"));
    else
        s.raw(html::Markup(".event-header-row .col:last-child, .data-row .col:last-child { border-right: none; }\n"));
}

QString dishText(const QJsonObject &dish, int language) {
    return orDash(name(dish, QStringLiteral("item"), language)) + QStringLiteral(" (") +
           orDash(name(dish, QStringLiteral("cook"), language)) + QStringLiteral(")");
}

void writeMenuSection(html::Element &body, const QJsonArray &events, int lang) {
    html::Element *page = &openPage(body, 3);
    int count = 3;
    const auto pageBreak = [&] {
        page = &openPage(body, 3);
        count = 3;
    };
    for (const QJsonValue &v : events) {
        const QJsonObject e = v.toObject();
        if (count > 33)
            pageBreak();
        html::Element &header = div(*page, "event-header")
                                    .style({{"display", "flex"},
                                            {"flex-wrap", "wrap"},
                                            {"align-items", "center"},
                                            {"font-size", "10px"},
                                            {"height", "22px"},
                                            {"margin", "0px"},
                                            {"padding", "0px"},
                                            {"width", "98%"}});
        const auto headerSpan = [&header](Label l, int language, const QString &value, const html::Declarations &d) {
            header.add(QStringLiteral("span")).style(d).text(label(l, language) + QStringLiteral(" : ") + value);
        };
        const QString dish = text(e, QStringLiteral("booked_dish"));
        headerSpan(Date, lang, dayText(text(e, QStringLiteral("event_date"))), {{"flex", "1 1 auto"}});
        headerSpan(Event, lang, name(e, QStringLiteral("event_name"), lang), {{"flex", "2 1 auto"}});
        headerSpan(Time, lang, formatTimeToAmPm(text(e, QStringLiteral("event_time"))), {{"flex", "1 1 auto"}});
        headerSpan(Dish, lang, dish.isEmpty() ? QStringLiteral("0") : dish, {{"flex", "1 1 auto"}});
        headerSpan(Address, lang, text(e, QStringLiteral("address")),
                   {{"flex", "3 1 auto"}, {"word-wrap", "break-word"}, {"white-space", "normal"}});
        if (++count > 33)
            pageBreak();
        const QJsonArray dishes = e.value(QStringLiteral("menu_list")).toArray();
        for (qsizetype i = 0; i < dishes.size(); i += 2) {
            if (++count > 33)
                pageBreak();
            html::Element &row = div(*page, "item-row");
            span(row, dishText(dishes.at(i).toObject(), lang));
            span(row, {});
            span(row, i + 1 < dishes.size() ? dishText(dishes.at(i + 1).toObject(), lang) : QStringLiteral("- (-)"));
            span(row, {});
        }
        div(*page, "note-header")
            .text(label(Note, lang) + QStringLiteral(" : ") + text(e, QStringLiteral("cook_note")));
        ++count;
    }
}

void labourHeader(html::Element &table, int lang) {
    html::Element &h = div(table, "labour-header");
    cell(h, "col sr", label(Serial, lang));
    cell(h, "col labour", label(Labour, lang));
    cell(h, "col qty", label(Qty, lang));
    cell(h, "col pqty", label(PQty, lang));
    cell(h, "col time", label(Time, lang));
    cell(h, "col contractor", label(Contractor, lang));
    cell(h, "col address", label(Address, lang));
}

void writeLabourSection(html::Element &body, const QJsonArray &events, int lang) {
    html::Element *table = &div(openPage(body, 3), "table-container");
    int rows = 0;
    for (const QJsonValue &v : events) {
        const QJsonObject e = v.toObject();
        const QJsonArray labour = e.value(QStringLiteral("labour_list")).toArray();
        if (labour.isEmpty())
            continue;
        labourHeader(*table, lang);
        int number = 0;
        for (const QJsonValue &lv : labour) {
            const QJsonObject l = lv.toObject();
            if (++rows > 24) {
                table = &div(openPage(body, 3), "table-container");
                labourHeader(*table, lang);
                rows = 0;
            }
            html::Element &r = div(*table, "labour-row");
            cell(r, "col sr", QString::number(++number));
            cell(r, "col labour", text(l, QStringLiteral("labourtype")));
            cell(r, "col qty", text(l, QStringLiteral("qty")));
            cell(r, "col pqty", text(l, QStringLiteral("pqty")));
            cell(r, "col time", dateTimeText(text(l, QStringLiteral("time"))));
            cell(r, "col contractor", orDash(name(l, QStringLiteral("lab"), lang)));
            cell(r, "col address", text(e, QStringLiteral("venue")));
        }
        html::Element &note = div(*table, "note");
        note.add(QStringLiteral("b")).text(label(Note, lang) + QStringLiteral(" :"));
        note.text(QStringLiteral(" ") + text(e, QStringLiteral("labour_note")));
    }
}

html::Element &signOffPage(html::Element &body, int lang) {
    html::Element &table = div(div(openPage(body, 4), "content-wrapper"), "table-container");
    html::Element &h = div(table, "event-header-row");
    cell(h, "col evtsr", label(Serial, lang));
    cell(h, "col evtevent", label(Event, lang));
    cell(h, "col evtdate", label(Date, lang));
    cell(h, "col evttime", label(Time, lang));
    cell(h, "col evtqty", label(Qty, lang));
    cell(h, "col evtpqty", label(PQty, lang));
    cell(h, "col evtname", label(Name, lang));
    cell(h, "col evtcontact", label(Contact, lang));
    cell(h, "col evtsignature", label(Sign, lang));
    return table;
}

void writeSignOff(html::Element &body, const QJsonArray &events, int lang) {
    html::Element *table = &signOffPage(body, lang);
    for (qsizetype i = 0; i < events.size(); ++i) {
        const QJsonObject e = events.at(i).toObject();
        html::Element &r = div(*table, "data-row");
        cell(r, "col evtsr", QString::number(i + 1));
        cell(r, "col evtevent", name(e, QStringLiteral("event_name"), lang));
        cell(r, "col evtdate", dayText(text(e, QStringLiteral("event_date"))));
        cell(r, "col evttime", formatTimeToAmPm(text(e, QStringLiteral("event_time"))));
        cell(r, "col evtqty", text(e, QStringLiteral("booked_dish")));
        cell(r, "col evtpqty", {});
        cell(r, "col evtname", {});
        cell(r, "col evtcontact", {});
        cell(r, "col evtsignature", {});
        if ((i + 1) % 25 == 0 && i + 1 < events.size())
            table = &signOffPage(body, lang);
    }
}

}  // namespace

QString formatTimeToAmPm(const QString &time) {
    const QTime t = QTime::fromString(time, QStringLiteral("HH:mm:ss"));
    return t.isValid() ? QLocale(QLocale::English).toString(t, QStringLiteral("hh:mm AP")) : time;
}

QString composeManagerSheet(const QJsonObject &answer, const SheetOptions &options) {
    const int lang = options.language;
    html::Document doc;
    doc.setDoctype(false);
    writeStyle(doc.style(), options);
    html::Element &body = doc.body();
    const QJsonObject customer = answer.value(QStringLiteral("customer")).toObject();
    html::Element &box = div(div(body, "cover-page"), "customer-name").style({{"width", "300px"}, {"height", "200px"}});
    box.add(QStringLiteral("div"))
        .style({{"font-weight", "bold"}, {"font-size", "18px"}})
        .text(name(customer, QStringLiteral("name"), lang));
    for (const char *key : {"address", "city", "contact"})
        box.add(QStringLiteral("div")).style({{"font-size", "14px"}}).text(text(customer, QLatin1String(key)));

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
