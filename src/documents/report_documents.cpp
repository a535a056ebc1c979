#include "documents/report_documents.h"

#include "Language/otherlanguage.h"
#include "documents/html_writer.h"
#include "utils/time_format.h"

#include <QJsonArray>
#include <QLocale>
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

// One cell: <div style="...">escaped text</div>.
void cell(QString &out, QLatin1StringView style, const QString &text) {
    out += QLatin1String("<div style=\"");
    out += style;
    out += QLatin1String("\">");
    appendEscaped(out, text);
    out += QLatin1String("</div>");
}

const QString &stripeColour(bool grey) { return grey ? kGreyStripe : kWhiteStripe; }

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
        .rule(".content", {{"padding", "22mm 10mm 0 10mm"},
                           {"max-height", "205mm"},
                           {"box-sizing", "border-box"},
                           {"overflow", "hidden"}})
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

void datedCover(html::Element &body, const QString &title, const ReportOptions &o) {
    html::Element &cover = body.add(QStringLiteral("div")).cls(QStringLiteral("cover-page"));
    cover.add(QStringLiteral("div")).cls(QStringLiteral("cover-title")).text(title);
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

// Rows cut into pages of 25: `writeRow(out, row, date, serial, colour)` writes one row; `header` stands
// above the first row of the report; `dateOf` gives the text that drives the stripes.
template <typename DateOf, typename WriteRow>
void landscapePages(html::Element &body, const QList<QJsonObject> &rows, const ReportOptions &o, const QString &header,
                    DateOf dateOf, WriteRow writeRow) {
    for (qsizetype start = 0; start < rows.size(); start += kRowsPerLandscapePage) {
        const qsizetype end = std::min<qsizetype>(rows.size(), start + kRowsPerLandscapePage);
        QString content;
        content.reserve(int(end - start) * 1400 + (start == 0 ? header.size() : 0));
        if (start == 0)
            content += header;
        bool grey = false;
        QString previous;
        for (qsizetype i = start; i < end; ++i) {
            const QString date = dateOf(rows.at(i));
            if (i == start || date != previous) {
                grey = !grey;
                previous = date;
            }
            writeRow(content, rows.at(i), date, int(i + 1), stripeColour(grey));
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

struct EventColumn {
    QLatin1StringView style;
    const char *labelKey;
};
const EventColumn kEventColumns[] = {
    {kEllipsis8, "date"},      {kCentred5, "sr"},   {kEllipsis18, "event"}, {kClip5, "time"},
    {kEllipsis15, "customer"}, {kClip8, "contact"}, {kEllipsis18, "venue"}, {kClip5, "bookedDish"},
    {kClip5, "finalDish"},     {kClip13, nullptr},  // the empty last column, left for notes
};

QString eventDate(const QJsonObject &row) {
    return dateCell(row.value(QLatin1String("event_date")), QStringLiteral("dd-MM-yyyy"));
}

QString eventHeader(const ReportOptions &o) {
    QString out = QStringLiteral(
        "<div style=\"color: white;display: flex; height: 26px; background-color: GREY; font-size: 12px; "
        "font-family: Arial, sans-serif; align-items: center;page-break-after: avoid; page-break-inside: avoid;\">");
    for (const EventColumn &c : kEventColumns)
        cell(out, c.style, c.labelKey ? label(c.labelKey, o) : QString());
    out += QLatin1String("</div>");
    return out;
}

void openRow(QString &out, const QString &colour) {
    out += QLatin1String("<div style=\"display: flex; height: 26px; background-color: ");
    out += colour;
    out += QLatin1String(
        "; font-size: 12px; font-family: Arial, sans-serif; align-items: center;page-break-after: avoid; page-break-before: avoid;\">");
}

void eventRow(QString &out, const QJsonObject &row, const QString &date, int serial, const QString &colour, int lang) {
    openRow(out, colour);
    cell(out, kEllipsis8, date);
    cell(out, kCentred5, QString::number(serial));
    cell(out, kEllipsis18, pick(row, QStringLiteral("event_name"), lang));
    cell(out, kClip5, timeCell(row.value(QLatin1String("event_time"))));
    cell(out, kEllipsis15, pick(row, QStringLiteral("customer_name"), lang));
    cell(out, kClip8, cellText(row.value(QLatin1String("contact"))));
    cell(out, kEllipsis18, cellText(row.value(QLatin1String("venue"))));
    cell(out, kClip5, cellText(row.value(QLatin1String("booked_dish"))));
    cell(out, kClip5, cellText(row.value(QLatin1String("final_dish"))));
    cell(out, kClip13, QString());
    out += QLatin1String("</div>");
}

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

QString labourDate(const QJsonObject &row) {
    return dateCell(row.value(QLatin1String("evtdate")), QStringLiteral("dd-MM-yyyy"));
}

QString labourHeader(const ReportOptions &o) {
    QString out = QStringLiteral(
        "<div style=\"color:white;display:flex;height:26px;background-color:grey;font-size:12px;"
        "font-family:Arial,sans-serif;align-items:center;page-break-after:avoid;page-break-inside:avoid;\">");
    cell(out, kLabourSr, label("sr", o));
    cell(out, kLabour10, label("date", o));
    cell(out, kLabour10, label("time", o));
    cell(out, kLabour15, label("venue", o));
    for (const LabourKindColumn &k : kLabourKinds)
        cell(out, kLabour5, label(k.labelKey, o) + QStringLiteral(" (PQty)"));
    out += QLatin1String("</div>");
    return out;
}

void labourRow(QString &out, const QJsonObject &row, const QString &date, int serial, const QString &colour) {
    out += QLatin1String("<div style=\"display:flex;height:24px;background-color:");
    out += colour;
    out += QLatin1String(
        ";font-size:11px;font-family:Arial,sans-serif;align-items:center;page-break-after:avoid;page-break-inside:avoid;\">");
    cell(out, kLabourSr, QString::number(serial));
    cell(out, kLabour10, date);
    cell(out, kLabour10, dateTimeTimeCell(row.value(QLatin1String("time"))));
    cell(out, kLabour15, cellText(row.value(QLatin1String("venue"))));
    for (const LabourKindColumn &k : kLabourKinds) {
        const QString prefix = QString::fromLatin1(k.prefix);
        cell(out, kLabour5,
             cellText(row.value(prefix + QStringLiteral("_Qty"))) + QStringLiteral(" (") +
                 cellText(row.value(prefix + QStringLiteral("_PQty"))) + QLatin1Char(')'));
    }
    out += QLatin1String("</div>");
}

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
    css.rule("html, body", {{"font-family", font(o)},
                            {"margin", "0"},
                            {"padding", "0"},
                            {"width", "210mm"},
                            {"box-sizing", "border-box"},
                            {"background", picture},
                            {"font-size", "20px !important"}})
        .rule(".page-container", {{"position", "relative"},
                                  {"width", "210mm"},
                                  {"height", "297mm"},
                                  {"box-sizing", "border-box"},
                                  {"overflow", "visible"},
                                  {"margin", "0 auto"},
                                  {"page-break-after", "always"}});
    portraitCommonRules(css);
    css.rule(".menu-list", {{"display", "flex"},
                            {"flex-wrap", "wrap"},
                            {"gap", "2px"},
                            {"margin", "0"},
                            {"padding", "0"},
                            {"font-size", "12px"},
                            {"font-weight", "bold"}})
        .rule(".menu-item", {{"width", html::CssValue::trusted(QString::fromLatin1(menuItemWidth))},
                             {"line-height", "22px"},
                             {"height", "22px"},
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

void divText(QString &out, QLatin1StringView cls, const QString &text) {
    out += QLatin1String("<div class=\"");
    out += cls;
    out += QLatin1String("\">");
    appendEscaped(out, text);
    out += QLatin1String("</div>");
}

void cookEvent(QString &out, const QJsonObject &event, const ReportOptions &o) {
    const int lang = o.languageIndex;
    out += QLatin1String(
        "<div class=\"event-container\"><div class=\"menu-item-blank\"></div><div class=\"event-table\">"
        "<div class=\"event-header\">");
    for (const char *key : {"date", "time", "customer", "event", "dish", "venue"})
        divText(out, QLatin1StringView("event-cell"), label(key, o));
    out += QLatin1String("</div><div class=\"event-row\">");
    divText(out, QLatin1StringView("event-cell"),
            dateCell(event.value(QLatin1String("event_date")), QStringLiteral("dd/MM/yy")));
    divText(out, QLatin1StringView("event-cell"), timeCell(event.value(QLatin1String("event_time"))));
    divText(out, QLatin1StringView("event-cell"), pick(event, QStringLiteral("customer_name"), lang));
    divText(out, QLatin1StringView("event-cell"), pick(event, QStringLiteral("event_name"), lang));
    divText(out, QLatin1StringView("event-cell"), cellText(event.value(QLatin1String("booked_dish"))));
    divText(out, QLatin1StringView("event-cell"), cellText(event.value(QLatin1String("venue"))));
    out += QLatin1String("</div></div><div class=\"menu-list\">");
    const QList<QJsonObject> dishes = objects(event.value(QLatin1String("menu_items")));
    for (qsizetype i = 0; i < dishes.size(); ++i)
        divText(out, QLatin1StringView("menu-item"),
                QString::number(i + 1) + QStringLiteral(" - ") + pick(dishes.at(i), QStringLiteral("name"), lang));
    out += QLatin1String("</div></div>");
}

void recipeItem(QString &out, const QJsonObject &item, const ReportOptions &o, qsizetype first, qsizetype count) {
    const int lang = o.languageIndex;
    out += QLatin1String("<div class=\"event-container\"><div class=\"menu-item-blank\"></div><table><thead><tr><th>");
    out += html::escape(label("item", o));
    out += QLatin1String("</th><th>");
    out += html::escape(label("category", o));
    out += QLatin1String("</th></tr></thead><tbody><tr><td>");
    out += html::escape(pick(item, QStringLiteral("name"), lang));
    out += QLatin1String("</td><td>");
    out += html::escape(pick(item, QStringLiteral("cat"), lang));
    out += QLatin1String("</td></tr></tbody></table><div class=\"menu-list\">");
    const QList<QJsonObject> lines = objects(item.value(QLatin1String("recipes")));
    const qsizetype end = std::min(lines.size(), first + count);
    for (qsizetype i = first; i < end; ++i) {
        const QJsonObject &line = lines.at(i);
        divText(out, QLatin1StringView("menu-item"),
                QString::number(i + 1) + QStringLiteral(" -  ") + pick(line, QStringLiteral("gitem_name"), lang) +
                    QStringLiteral(" (") + cellText(line.value(QLatin1String("qty"))) + QLatin1Char(' ') +
                    pick(line, QStringLiteral("unit"), lang) + QLatin1Char(')'));
    }
    out += QLatin1String("</div></div>");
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

QString cellText(const QJsonValue &value) {
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        const double d = value.toDouble();
        return d == double(qint64(d)) ? QString::number(qint64(d)) : QString::number(d, 'g', 15);
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return QString();
    }
}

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

QList<QList<RecipeBlock>> recipePages(const QList<int> &recipeCounts) {
    QList<RecipeBlock> blocks;
    QList<int> costs;
    for (int item = 0; item < recipeCounts.size(); ++item) {
        const int total = recipeCounts.at(item);
        int first = 0;
        do {
            const int count = std::min(total - first, kRecipeLinesPerPage);
            blocks.append({item, first, count});
            costs.append(recipeBlockLines(count));
            first += count;
        } while (first < total);
    }
    QList<QList<RecipeBlock>> pages;
    for (const QList<int> &page : budgetPages(costs)) {
        QList<RecipeBlock> onPage;
        for (int b : page)
            onPage.append(blocks.at(b));
        pages.append(onPage);
    }
    return pages;
}

QList<QJsonObject> objects(const QJsonValue &list) {
    QList<QJsonObject> out;
    if (list.isUndefined() || list.isNull())
        return out;
    if (!list.isArray())
        throw std::runtime_error("a list was expected");
    const QJsonArray array = list.toArray();
    out.reserve(array.size());
    for (const QJsonValue &v : array) {
        if (!v.isObject())
            throw std::runtime_error("a list entry is not an object");
        out.append(v.toObject());
    }
    return out;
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
    datedCover(doc.body(), Otherlanguage::getText(titleKey, o.languageName), o);
    const int lang = o.languageIndex;
    landscapePages(doc.body(), rows, o, eventHeader(o), eventDate,
                   [lang](QString &out, const QJsonObject &row, const QString &date, int serial,
                          const QString &colour) { eventRow(out, row, date, serial, colour, lang); });
    return doc.toHtml();
}

QString eventReportHtml(const QList<QJsonObject> &rows, const ReportOptions &o) {
    return eventReportHtml(rows, o, QStringLiteral("eventReport"));
}

QString labourReportHtml(const QList<QJsonObject> &rows, const ReportOptions &o) {
    html::Document doc;
    landscapeStyle(doc, o);
    datedCover(doc.body(), label("labourReport", o), o);
    landscapePages(doc.body(), rows, o, labourHeader(o), labourDate, labourRow);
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
                              {"height", "22px"},
                              {"white-space", "nowrap"},
                              {"overflow", "hidden"},
                              {"text-overflow", "ellipsis"}})
        .rule(".event-row:last-child .event-cell", {{"border-bottom", "none"}})
        .rule(".event-header .event-cell:last-child, .event-row .event-cell:last-child", {{"border-right", "none"}})
        .rule(".cover-date", {{"font-size", "40px"}, {"padding-top", "30px"}})
        .rule(".cover-time", {{"font-size", "40px"}, {"padding", "10px 20px"}});
    datedCover(doc.body(), cookReportTitle(o.languageIndex), o);
    QList<int> costs;
    costs.reserve(events.size());
    for (const QJsonObject &e : events)
        costs.append(blockLines(int(objects(e.value(QLatin1String("menu_items"))).size())));
    for (const QList<int> &page : budgetPages(costs)) {
        QString content;
        for (int i : page)
            cookEvent(content, events.at(i), o);
        portraitPage(doc.body(), std::move(content));
    }
    return doc.toHtml();
}

QString itemsWithRecipeHtml(const QList<QJsonObject> &items, const ReportOptions &o) {
    html::Document doc;
    html::StyleSheet &css = doc.style();
    css.importSheet(html::stylesheetUrl(o.fontUrl)).raw(html::Markup("@page { width: 210mm; height: 297mm; }\n"));
    portraitFrameRules(css, o, "48%");
    css.rule("table",
             {{"width", "100%"}, {"border-collapse", "collapse"}, {"background-color", "rgba(255, 255, 255, 0.01)"}})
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
    cover.add(QStringLiteral("div")).cls(QStringLiteral("cover-title")).text(label("recipeList", o));
    QList<int> counts;
    counts.reserve(items.size());
    for (const QJsonObject &item : items)
        counts.append(int(objects(item.value(QLatin1String("recipes"))).size()));
    for (const QList<RecipeBlock> &page : recipePages(counts)) {
        QString content;
        for (const RecipeBlock &block : page)
            recipeItem(content, items.at(block.item), o, block.first, block.count);
        portraitPage(doc.body(), std::move(content));
    }
    return doc.toHtml();
}

QString itemsWithoutRecipeHtml(const QList<QJsonObject> &items, const ReportOptions &o) {
    html::Document doc;
    const html::CssValue picture = html::url(html::pictureUrl(o.picture));
    doc.style()
        .importSheet(html::stylesheetUrl(o.fontUrl))
        .raw(html::Markup("@page { size: A4; margin: 1mm; }\n"))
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
        .rule(".content", {{"padding", "30mm 5mm 35mm 5mm"},
                           {"max-height", "330mm"},
                           {"box-sizing", "border-box"},
                           {"overflow", "hidden"}})
        .rule(".header-row", {{"display", "flex"},
                              {"height", "28px"},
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
    cover.add(QStringLiteral("div")).cls(QStringLiteral("cover-title")).text(label("recipeNotAddedReport", o));

    constexpr QLatin1StringView kSr("flex: 0 0 6%; padding: 0 4px; overflow: hidden; text-align: center;");
    constexpr QLatin1StringView kWide(
        "flex: 0 0 47%; padding: 0 4px; overflow: hidden; white-space: nowrap; text-overflow: ellipsis;");
    const int lang = o.languageIndex;
    for (qsizetype start = 0; start < items.size(); start += kRowsPerWithoutRecipePage) {
        const qsizetype end = std::min<qsizetype>(items.size(), start + kRowsPerWithoutRecipePage);
        QString content = QStringLiteral("<div class=\"header-row\">");
        cell(content, QLatin1StringView("flex: 0 0 6%; text-align: center;"), label("sr", o));
        cell(content, QLatin1StringView("flex: 0 0 47%;"), label("category", o));
        cell(content, QLatin1StringView("flex: 0 0 47%;"), label("itemname", o));
        content += QLatin1String("</div>");
        bool grey = false;
        QString previous;
        for (qsizetype i = start; i < end; ++i) {
            const QJsonObject &item = items.at(i);
            const QString date = dateCell(item.value(QLatin1String("event_date")), QStringLiteral("dd-MM-yyyy"));
            if (i == start || date != previous) {
                grey = !grey;
                previous = date;
            }
            content += QLatin1String("<div style=\"display: flex; height: 26px; background-color: ");
            content += stripeColour(grey);
            content += QLatin1String(
                "; font-size: 12px; font-family: Arial, sans-serif; align-items: center; page-break-after: avoid; page-break-before: avoid;\">");
            cell(content, kSr, QString::number(i + 1));
            cell(content, kWide, pick(item, QStringLiteral("cat"), lang));
            cell(content, kWide, pick(item, QStringLiteral("name"), lang));
            content += QLatin1String("</div>");
        }
        html::Element &page = doc.body().add(QStringLiteral("div")).cls(QStringLiteral("page-container"));
        page.add(QStringLiteral("img")).cls(QStringLiteral("background-image")).src(html::pictureUrl(o.pagePicture));
        page.add(QStringLiteral("div")).cls(QStringLiteral("footer"));
        page.add(QStringLiteral("div")).cls(QStringLiteral("content")).raw(html::Markup::trusted(std::move(content)));
    }
    return doc.toHtml();
}

}  // namespace zestiva::reports
