/*
 * Turns a menu service's JSON answer into typed rows and an event, and builds the HTML frame a
 * printed menu stands in. EventMenu::fromJson reads the answer and throws MenuDataError where it
 * cannot; fillFromEnglish may then fill gaps in the chosen language. The MenuFrame constructor
 * writes the styles, page background, cover page, header and an empty content block, and m_content
 * points at that block for the dishes. toHtml closes the document with the notes pages and the
 * footer. Long texts are measured with textfit before they are written, since the style sheet
 * fixes line heights and hides what runs over.
 */
#include "documents/menu_frame.h"

#include "documents/text_fit.h"

#include "Language/otherlanguage.h"
#include "base/json_reader.h"
#include "utils/time_format.h"
#include "utils/date_time_text.h"

#include <QDate>
#include <QJsonArray>

#include <cmath>

namespace zestiva::menu {

// The index is compared as text: "0" is English and "1" Hindi, while "2", an empty index or
// something like "01" gives the third field.
MenuLanguage::Field MenuLanguage::field() const {
    if (index == QLatin1String("0"))
        return Field::eng;
    if (index == QLatin1String("1"))
        return Field::hin;
    return Field::oth;
}

// Stricter than field(): an index of "3" still reads the oth texts, but writeHeaderBlock then
// writes no header and returns 0.
bool MenuLanguage::hasHeader() const {
    return index == QLatin1String("0") || index == QLatin1String("1") || index == QLatin1String("2");
}

// Returns a reference to one of its arguments, so they must outlive the result; a caller passing
// temporaries has to copy it within the same expression.
const QString &MenuLanguage::pick(const QString &eng, const QString &hin, const QString &oth) const {
    switch (field()) {
    case Field::eng:
        return eng;
    case Field::hin:
        return hin;
    case Field::oth:
        break;
    }
    return oth;
}

// Gives the row's own text with no fallback, so it may be missing or blank; name() is the variant
// that falls back to English.
std::optional<QString> MenuRow::text(const MenuLanguage &language) const {
    switch (language.field()) {
    case MenuLanguage::Field::eng:
        return eng;
    case MenuLanguage::Field::hin:
        return hin;
    case MenuLanguage::Field::oth:
        break;
    }
    return oth;
}

namespace {

bool blank(const QString &text) { return text.trimmed().isEmpty(); }

// Keeps a text that has anything but white space in it. If the English is blank too, the result is
// simply that blank English text.
void fill(QString &other, const QString &eng) {
    if (blank(other))
        other = eng;
}

// A missing text counts as blank here. With no English text, even a present "  " becomes missing,
// so a caller may find nothing at all after the fill.
void fill(std::optional<QString> &other, const std::optional<QString> &eng) {
    if (!other || blank(*other))
        other = eng;
}

}  // namespace

// Works on a copy, so the row itself stays as it was read. For English the fill changes nothing,
// as both sides are the same text.
std::optional<QString> MenuRow::name(const MenuLanguage &language) const {
    std::optional<QString> own = text(language);
    fill(own, eng);
    return own;
}

// Changes the menu in place, and just the column of the chosen language: with Hindi a blank hin
// takes eng while oth stays untouched. Later calls of text() and pick() then find the English text
// without a fallback of their own. Running it twice gives the same menu as running it once.
void fillFromEnglish(EventMenu &menu, const MenuLanguage &language) {
    const MenuLanguage::Field field = language.field();
    if (field == MenuLanguage::Field::eng)
        return;
    const bool hin = field == MenuLanguage::Field::hin;
    MenuEvent &e = menu.event;
    fill(hin ? e.cusHin : e.cusOth, e.cusEng);
    fill(hin ? e.evtHin : e.evtOth, e.evtEng);
    for (MenuRow &row : menu.rows)
        fill(hin ? row.hin : row.oth, row.eng);
}

// The type is matched with its case, "CATEGORY" in capitals and the others in small letters. It
// chooses the prefix of the keys: "item" reads item_eng, item_hin and item_oth.
MenuRow MenuRow::fromJson(const QJsonObject &row) {
    MenuRow r;
    const QString type = row.value(QStringLiteral("type")).toString();
    const char *prefix = nullptr;
    const char *suffixes[3] = {"_eng", "_hin", "_oth"};
    if (type == QLatin1String("CATEGORY")) {
        r.type = Type::category;
        prefix = "cat";
    } else if (type == QLatin1String("item")) {
        r.type = Type::item;
        prefix = "item";
    } else if (type == QLatin1String("ing")) {
        r.type = Type::ing;
        prefix = "ing";
    } else if (type == QLatin1String("catdetails")) {
        r.type = Type::catdetails;
        // These keys name the language first and the kind last, so the prefix and suffix scheme
        // below cannot build them.
        r.eng = json::textOrNumber(row, QStringLiteral("eng_details"));
        r.hin = json::textOrNumber(row, QStringLiteral("hin_details"));
        r.oth = json::textOrNumber(row, QStringLiteral("oth_details"));
        return r;
    } else {
        // An unknown type gives a row without texts and with the type it was created with, rather
        // than an error; fromJson of EventMenu still appends it.
        return r;
    }
    const QString p = QLatin1String(prefix);
    r.eng = json::textOrNumber(row, p + QLatin1String(suffixes[0]));
    r.hin = json::textOrNumber(row, p + QLatin1String(suffixes[1]));
    r.oth = json::textOrNumber(row, p + QLatin1String(suffixes[2]));
    return r;
}

// Throws MenuDataError when the date or the time does not read. The date is checked first, so when
// both are bad the message names the date.
MenuEvent MenuEvent::fromJson(const QJsonObject &event) {
    MenuEvent e;
    const auto text = [&event](const char *key) { return json::textForm(event, QLatin1String(key)); };
    e.cusEng = text("cus_eng");
    e.cusHin = text("cus_hin");
    e.cusOth = text("cus_oth");
    e.evtEng = text("evt_eng");
    e.evtHin = text("evt_hin");
    e.evtOth = text("evt_oth");
    e.venue = text("venue");
    e.bookedDish = text("booked_dish");
    e.rate = text("rate");
    const QString dateText = text("event_date");
    // The service sends a day, sometimes with a time after it.
    const auto date = serviceDayText(dateText);
    // The message quotes the text as it was received, so that the bad value can be found in the
    // service's answer.
    if (!date)
        throw MenuDataError("the event's date \"" + dateText.toStdString() + "\" does not read as yyyy-MM-dd");
    e.date = *date;
    try {
        // A FormatException is passed on as MenuDataError, so callers have a single exception type
        // to catch for a bad date or time.
        e.time = convertToAmPm(text("event_time"));
    } catch (const FormatException &ex) {
        throw MenuDataError(std::string("the event's time does not read: ") + ex.what());
    }
    return e;
}

// An empty array counts as data: fromJson then gives a menu with an event and no rows. A missing
// key, null or an object does not.
bool EventMenu::hasData(const QJsonObject &answer) { return answer.value(QStringLiteral("data")).isArray(); }

EventMenu EventMenu::fromJson(const QJsonObject &answer) {
    if (!hasData(answer))
        throw MenuDataError("the menu answer has no data");
    const QJsonValue event = answer.value(QStringLiteral("event"));
    if (!event.isObject())
        throw MenuDataError("the menu answer has no event");
    EventMenu menu;
    const QJsonArray data = answer.value(QStringLiteral("data")).toArray();
    menu.rows.reserve(data.size());
    // An entry that is not an object becomes an empty object and so a row without texts; the
    // number of rows stays that of the data array.
    for (const QJsonValue &row : data)
        menu.rows.append(MenuRow::fromJson(row.toObject()));
    menu.event = MenuEvent::fromJson(event.toObject());
    return menu;
}

// Six texts give seven colours: item and itemList both take catitem, so itemList has to be set
// before item copies it.
MenuColours MenuColours::fromTexts(const QString &cusname, const QString &cusdetail, const QString &category,
                                   const QString &catitem, const QString &catdetail, const QString &ing) {
    MenuColours c;
    c.label = html::color(cusname, "black");
    c.value = html::color(cusdetail, "black");
    c.category = html::color(category, "black");
    c.itemList = html::color(catitem, "black");
    c.item = c.itemList;
    c.catDetail = html::color(catdetail, "black");
    c.ing = html::color(ing, "black");
    return c;
}

MenuColours MenuColours::black() {
    MenuColours c;
    c.label = c.value = c.category = c.itemList = c.catDetail = c.ing = "black";
    return c;
}

// The braces fill the fields by position, in the order name, date, dish, event, time, rate, venue;
// a change of the struct's order has to be made in all three lists.
HeaderLabels HeaderLabels::of(const MenuLanguage &language) {
    if (language.index == QLatin1String("0"))
        return {QStringLiteral("Name :"), QStringLiteral("Date :"), QStringLiteral("Dish :"), QStringLiteral("Event :"),
                QStringLiteral("Time :"), QStringLiteral("Rate :"), QStringLiteral("Venue :")};
    if (language.index == QLatin1String("1"))
        return {QStringLiteral("नाम :"), QStringLiteral("तारीख :"), QStringLiteral("डिश :"), QStringLiteral("इवेंट :"),
                QStringLiteral("समय :"), QStringLiteral("कीमत :"),  QStringLiteral("स्थान :")};
    // Other languages are looked up by the language's name, not its index, and get the same " :"
    // ending that the fixed labels carry.
    const auto label = [&language](const char *key) {
        return Otherlanguage::getText(QLatin1String(key), language.name) + QStringLiteral(" :");
    };
    return {label("name"), label("date"), label("dish"), label("event"), label("time"), label("rate"), label("venue")};
}

// The .end-page rule has to stay below the rule it shares with .cover-page: both have the same
// specificity, so the later height, padding and justify-content replace the shared ones. The fixed
// heights of the header, h2 and li go with hidden overflow, so a text of more lines needs an
// inline style to show in full.
void writeMenuStyle(html::StyleSheet &style, const MenuFrameOptions &o) {
    using html::url;
    style.importSheet(o.fontSheet);
    writePageBackgroundRule(style, o.pictures.background);
    style
        .rule("body", {{"font-family", html::documentFontFamily(o.fontFamily.text())},
                       {"height", "100vh"},
                       {"margin", "0"},
                       {"padding", "0"},
                       {"text-align", "center"}})
        // The blank lines at a page's top are lower than a text line: 26 lines of text then end
        // above the picture's foot line.
        .rule(".blank-line", {{"height", html::px(kPageTopLinePx)}, {"margin", "0"}, {"padding", "0"}})
        .rule(".blank-line-category", {{"height", "20px"}, {"margin", "0"}, {"padding", "0"}})
        .rule(".header", {{"line-height", "37px"},
                          {"height", "111px"},
                          {"margin", html::CssValue("0 ") + html::px(kFrameInsetPx)},
                          {"padding", "0"},
                          {"overflow", "hidden"}})
        .rule(".header h1", {{"font-size", "18px"},
                             {"line-height", "37px"},
                             {"height", "37px"},
                             {"margin", "0"},
                             {"padding", "0"},
                             {"overflow", "hidden"}})
        // No space below the content: a last page filled to its last line would carry it onto
        // a page of its own (the end page follows a page break in every case). At the sides,
        // clear of the picture's frame and corner ornaments.
        .rule(".content", {{"margin", html::CssValue("0 ") + html::px(kFrameInsetPx)}, {"padding", "0"}})
        .rule(".footer", {{"position", "fixed"},
                          {"bottom", "0"},
                          {"width", "100%"},
                          {"height", "50px"},
                          {"margin", "0"},
                          {"padding", "0"},
                          {"z-index", "1000"}})
        .rule("h2", {{"font-size", "22px"},
                     {"line-height", "37px"},
                     {"height", "37px"},
                     {"margin", "0"},
                     {"padding", "0"},
                     {"overflow", "hidden"}})
        .rule("ul", {{"list-style-type", "none"}, {"margin", "0"}, {"padding", "0"}})
        .rule("li", {{"font-size", "18px"},
                     {"line-height", "37px"},
                     {"height", "37px"},
                     {"margin", "0"},
                     {"padding", "0"},
                     {"overflow", "hidden"}})
        .rule(".cover-page, .end-page", {{"width", o.pageWidth},
                                         {"height", o.pageHeight},
                                         {"margin", o.pageMargin},
                                         {"padding", o.pagePadding},
                                         {"display", "flex"},
                                         {"flex-direction", "column"},
                                         {"justify-content", "center"},
                                         {"align-items", "center"},
                                         {"font-size", "24px"},
                                         {"font-weight", "bold"}})
        .rule(".cover-page", {{"background-image", url(o.pictures.cover)},
                              {"background-size", "cover"},
                              {"background-repeat", "no-repeat"},
                              {"background-position", "center"}})
        .rule(".end-page", {{"background-image", url(o.pictures.endPage)},
                            {"background-size", "cover"},
                            {"background-repeat", "no-repeat"},
                            {"background-position", "center"},
                            {"min-height", "100%"},
                            {"height", o.endPageHeight},
                            {"display", "flex"},
                            {"flex-direction", "column"},
                            {"justify-content", "flex-start"},
                            {"page-break-after", "avoid"},
                            // The notes below the notes picture's band and inside its frame.
                            {"box-sizing", "border-box"},
                            {"padding", html::px(kNotesTopPx) + html::CssValue(" ") + html::px(kFrameInsetPx) +
                                            html::CssValue(" 0")}});
    // Added last, so that a caller's rule wins over one above with the same specificity.
    for (const auto &[selector, declarations] : o.extraRules)
        style.rule(selector, declarations);
}

// The height comes from the .blank-line class, so the document needs writeMenuStyle's rules. A
// count of zero or less writes nothing.
void writeBlankLines(html::Element &parent, int count) {
    for (int i = 0; i < count; ++i)
        parent.add(QStringLiteral("div")).cls(QStringLiteral("blank-line"));
}

namespace {

// One cell of a header row: the bold label, a blank, the value.
void headerCell(html::Element &row, const QString &label, const QString &value, const html::Declarations &box,
                const MenuColours &colours) {
    // The cell's colour is that of the value; the label's own colour on the inner bold element
    // overrides it for the label alone.
    html::Declarations style = box;
    style.append({"color", colours.value});
    html::Element &cell = row.add(QStringLiteral("span")).style(style);
    cell.add(QStringLiteral("b")).style({{"color", colours.label}}).text(label);
    cell.text(QStringLiteral(" ") + value);
}

const html::Declarations kRowStyle{{"display", "flex"}, {"justify-content", "space-between"}, {"text-align", "left"}};

// A cell of one line at the header's size; a value too long for it is shrunk (text_fit.h) and,
// at the smallest size, wraps onto lines of half the row's height, as many as it needs: the row
// grows with it (two such lines fill the row's own height). `lines` gives the rows it takes.
html::Declarations oneLine(const html::CssValue &width, double widthShare, const QString &label, const QString &value,
                           int *rows) {
    // `width` and `widthShare` state the same width twice, once for the browser and once for the
    // measuring, and must agree: "40%" goes with 0.4.
    html::Declarations style{{"width", width}, {"text-align", "left"}};
    // 794 px is the width of an A4 page at 96 px to the inch. The header's two side margins come
    // off before the share is taken, and 4 px are kept back, the same 4 px a wrapped cell has as
    // padding at its right.
    const double cellPx = (794 - 2 * kFrameInsetPx) * widthShare - 4;
    // Measured as headerCell writes it, label, blank and value together, at the 18px of the
    // header's h1 and in bold, which a heading has by default. Two lines share one row, so the row
    // count rounds up: 1 or 2 lines take 1 row, 3 or 4 take 2.
    const textfit::Fit fit = textfit::fit(label + QStringLiteral(" ") + value, cellPx, 18, textfit::Weight::bold);
    *rows = (fit.lines + 1) / 2;
    // Without shrinking no size is set, and the 18px of the header rule applies.
    if (fit.shrunk)
        style.append({"font-size", html::px(fit.sizePx)});
    // Wrapped, it fills its lines to the cell's edge: the room the estimate left at the end
    // keeps a last letter's ink (as Gujarati ii's, past its advance) clear of the clipping row.
    if (fit.lines >= 2)
        return style + html::Declarations{{"white-space", "normal"},
                                          {"overflow-wrap", "anywhere"},
                                          {"line-height", html::px(kLinePx / 2)},
                                          {"box-sizing", "border-box"},
                                          {"padding-right", "4px"}};
    // A text measured as one line may still print slightly wider than the estimate; it then ends
    // in an ellipsis instead of wrapping into the next row.
    return style + html::Declarations{{"overflow", "hidden"}, {"white-space", "nowrap"}, {"text-overflow", "ellipsis"}};
}

}  // namespace

// Returns the number of rows the header takes, or 0 when the language has none, so that the caller
// can tell whether the block outgrew its usual height. The cells are measured first, because the
// heights of the block and its rows depend on the result.
int writeHeaderBlock(html::Element &parent, const MenuEvent &event, const MenuFrameOptions &o) {
    if (!o.language.hasHeader())
        return 0;
    const MenuLanguage &lang = o.language;
    const HeaderLabels labels = HeaderLabels::of(lang);
    // With the fitted first cell of 40% these two make up the full row: 40 + 35 + 25 = 100.
    const html::Declarations left35{{"width", "35%"}, {"text-align", "left"}};
    const html::Declarations right25{{"width", "25%"}, {"text-align", "right"}};
    const QString customer = lang.pick(event.cusEng, event.cusHin, event.cusOth);
    const QString name = lang.pick(event.evtEng, event.evtHin, event.evtOth);
    int rows[3] = {1, 1, 1};
    const html::Declarations cells[3] = {oneLine("40%", 0.4, labels.name, customer, &rows[0]),
                                         oneLine("40%", 0.4, labels.event, name, &rows[1]),
                                         oneLine("100%", 1, labels.venue, event.venue, &rows[2])};
    // A row that grows, and the block around it, are as high as their lines (the style sheet
    // fixes a row's height to one line and hides what runs past it).
    const auto grown = [](int lines) {
        return html::Declarations{{"height", "auto"}, {"min-height", html::px(lines * kLinePx)}};
    };
    // Valid only once the cells above are built, as oneLine fills in `rows`. An event name of
    // three lines gives rows of 1, 2 and 1, a total of 4.
    const int total = rows[0] + rows[1] + rows[2];
    html::Element &header = parent.add(QStringLiteral("div")).cls(QStringLiteral("header"));
    // The inline height lifts the fixed 111px of the .header rule; the least height keeps a grown
    // block from being lower than an ordinary one.
    if (total > kHeaderRows)
        header.style(grown(kHeaderRows));
    // A row of one line, or of two half-height lines, keeps the fixed height; a taller one gets an
    // automatic height, without which its lower lines would be hidden.
    const auto row = [&](int k, const html::Declarations &style) -> html::Element & {
        return header.add(QStringLiteral("h1")).style(rows[k] > 1 ? style + grown(1) : style);
    };

    html::Element &row1 = row(0, kRowStyle);
    headerCell(row1, labels.name, customer, cells[0], o.colours);
    headerCell(row1, labels.date, event.date, left35, o.colours);
    headerCell(row1, labels.dish, event.bookedDish, right25, o.colours);

    html::Element &row2 = row(1, kRowStyle);
    headerCell(row2, labels.event, name, cells[1], o.colours);
    headerCell(row2, labels.time, event.time, left35, o.colours);
    headerCell(row2, labels.rate, event.rate, right25, o.colours);

    html::Element &row3 = row(2, {{"text-align", "left"}});
    // This row is no flex box, so its span would stay inline, where width and hidden overflow have
    // no effect; as a block it takes both. The spans of the two rows above are flex items and
    // behave as blocks already.
    headerCell(row3, labels.venue, event.venue, cells[2] + html::Declarations{{"display", "block"}}, o.colours);
    return total;
}

// A header higher than its usual rows would push the content down and upset line counts made for
// the usual page. It therefore keeps its page to itself, and the content begins on a new one below
// three blank lines, as the constructor starts the page. A language without a header returns 0 and
// gets no break.
void writeHeaderPage(html::Element &parent, const MenuEvent &event, const MenuFrameOptions &options) {
    if (writeHeaderBlock(parent, event, options) > kHeaderRows) {
        parent.pageBreak();
        writeBlankLines(parent, 3);
    }
}

namespace {

// The room of the notes on an end page, in px: between the frame's sides (less a margin) and
// from below the picture's band to above its foot ornaments.
constexpr double kNotesWidthPx = kMenuLinePx;
constexpr double kNotesHeightPx = kA4HeightPx - kNotesTopPx - kNotesFootPx;

// The lines of text an end page holds at `lineHeight`, after `before` line breaks.
int notesLines(int lineHeight, int before) { return int(kNotesHeightPx / lineHeight) - before; }

// Whether `text` fits one end page at `sizePx` in lines of `lineHeight`.
bool notesFit(const QString &text, double sizePx, int lineHeight, int before) {
    // With many line breaks before the text the room can be zero or negative; then no text fits,
    // and NotesPages::of goes on to split it.
    return textfit::lines(text, kNotesWidthPx, sizePx, textfit::Weight::bold) <= notesLines(lineHeight, before);
}

}  // namespace

// Tries three ways in turn: the text at its own size, then shrunk in half-pixel steps on one page,
// then split over several pages at the least size. There is at least one page in the result, even
// for hidden or empty notes.
NotesPages NotesPages::of(const MenuNotes &notes, double basePx) {
    NotesPages out;
    // Runs of white space become single blanks, so measuring and the later split at blanks meet no
    // empty words.
    const QString text = notes.text.simplified();
    const int before = qMax(0, notes.linesBefore);
    // At its own size the end page sets its lines at the face's normal height: 1.5 of the size
    // at most.
    if (!notes.show || text.isEmpty() || notesFit(text, basePx, int(std::ceil(basePx * 1.5)), before)) {
        // The notes go out as they came, not simplified, and sizePx is left unset, by which
        // style() and writeNotesPages know to keep the ordinary size. The test above takes lines
        // of 36 px for a base of 24 (24 * 1.5) and of 33 px for 22.
        out.pages << notes.text;
        return out;
    }
    // Rounded up to a tenth of a pixel, so the size does not fall below the floor.
    const double least = std::ceil(basePx * textfit::kFitFloor * 10) / 10;
    // The first step tries the base size again, now with the line height of textfit in place of
    // the 1.5 estimate, so a text that just failed may still fit unshrunk.
    for (double size = basePx; size >= least; size -= 0.5) {
        out.sizePx = qMax(size, least);
        out.lineHeightPx = textfit::lineHeightOf({out.sizePx, 1, true});
        if (notesFit(text, out.sizePx, out.lineHeightPx, before)) {
            out.pages << text;
            return out;
        }
    }
    // The half-pixel steps can end a little above the least size, so it is set here explicitly
    // before the split.
    out.sizePx = least;
    out.lineHeightPx = textfit::lineHeightOf({least, 1, true});
    // At the smallest size, word by word: each page takes what its lines hold.
    const QStringList words = text.split(u' ');
    QString page;
    for (const QString &word : words) {
        const QString longer = page.isEmpty() ? word : page + u' ' + word;
        // Only the first page loses lines to the breaks before the text; writeNotesPages writes
        // them there alone. At least one line is assumed, or a large number of breaks would leave
        // the first page a single word.
        const int room = qMax(1, notesLines(out.lineHeightPx, out.pages.isEmpty() ? before : 0));
        // The whole page is measured again with the new word, as wrapping depends on all the words
        // before it. An empty page takes its word whatever its length, so a very long word is not
        // dropped and no empty page arises.
        if (!page.isEmpty() && textfit::lines(longer, kNotesWidthPx, least, textfit::Weight::bold) > room) {
            out.pages << page;
            page = word;
        } else {
            page = longer;
        }
    }
    // The last page is still open when the words run out. It has at least one word, since an empty
    // text returned earlier.
    out.pages << page;
    return out;
}

// Gives no declarations when the notes keep their own size, so that the style sheet's size stands.
html::Declarations NotesPages::style() const {
    if (sizePx <= 0)
        return {};
    return {{"font-size", html::px(sizePx)}, {"line-height", html::px(lineHeightPx)}};
}

void writeNotesPages(html::Element &parent, const MenuNotes &notes, const QString &endClass, bool breakBetween,
                     bool innerBlock) {
    // The base sizes match what is printed: 22 for the inner block's font size below, 24 for text
    // straight in an end page, as the .end-page rule sets it.
    const NotesPages pages = NotesPages::of(notes, innerBlock ? 22 : 24);
    for (qsizetype i = 0; i < pages.pages.size(); ++i) {
        if (i > 0 && breakBetween)
            parent.pageBreak();
        html::Element &end = parent.add(QStringLiteral("div")).cls(endClass);
        // Hidden notes still leave one empty end page, which carries the closing picture.
        if (!notes.show)
            return;
        if (pages.sizePx > 0)
            end.style(pages.style());
        // The breaks go on the first page alone, matching the room NotesPages::of worked out.
        if (i == 0)
            end.lineBreaks(qMax(0, notes.linesBefore));
        // The inner block needs a size of its own, as it differs from the 24px it would inherit;
        // shrunk notes replace the 22px by the fitted size and line height.
        if (innerBlock)
            end.add(QStringLiteral("div"))
                .style(pages.sizePx > 0 ? html::Declarations{{"font-weight", "bold"}} + pages.style()
                                        : html::Declarations{{"font-size", "22px"}, {"font-weight", "bold"}})
                .text(pages.pages[i]);
        else
            end.text(pages.pages[i]);
    }
}

void writeEndPage(html::Element &parent, const MenuFrameOptions &o) {
    writeNotesPages(parent, o.notes, QStringLiteral("end-page"), true, !o.notesInEndPage);
}

// The lambda refers to `event` without copying it, which holds because the other constructor calls
// the header writer before it returns. Storing the writer for later use would need a copy.
MenuFrame::MenuFrame(const MenuEvent &event, MenuFrameOptions options)
    : MenuFrame(std::move(options),
                [&event](html::Element &body, const MenuFrameOptions &o) { writeHeaderPage(body, event, o); }) {}

void writePageBackgroundRule(html::StyleSheet &style, const html::Url &picture) {
    // A block fixed in place prints on each page, from its top; a background of the body would
    // run on from page to page.
    style.rule(".page-background", {{"position", "fixed"},
                                    {"top", "0"},
                                    {"left", "0"},
                                    {"width", "100%"},
                                    {"height", "100%"},
                                    {"background-image", html::url(picture)},
                                    {"background-size", "100% 100%"},
                                    {"background-repeat", "no-repeat"},
                                    {"z-index", "-1"}});
}

// One block is enough for the whole document, as its fixed position repeats it; it does nothing
// without the rule of writePageBackgroundRule.
void writePageBackground(html::Element &body) {
    body.add(QStringLiteral("div")).cls(QStringLiteral("page-background"));
}

// Writes the body in printing order: background, cover, page break, top blank lines, header,
// content. The styles and header read m_options, not the parameter, which has been moved from.
MenuFrame::MenuFrame(MenuFrameOptions options, const HeaderWriter &header) : m_options(std::move(options)) {
    m_document.setDoctype(false);
    writeMenuStyle(m_document.style(), m_options);
    html::Element &body = m_document.body();
    writePageBackground(body);
    body.add(QStringLiteral("div")).cls(QStringLiteral("cover-page"));
    body.pageBreak();
    writeBlankLines(body, 3);
    // An empty writer leaves the header out, and the content follows the blank lines directly.
    if (header)
        header(body, m_options);
    // Points into the document's own tree, so the content block has to stay where it is when
    // toHtml adds further children to the body.
    m_content = &body.add(QStringLiteral("div")).cls(QStringLiteral("content"));
}

// The closing pages are added on the first call alone; without the flag a second call would print
// the notes and footer twice. Content written between two calls still comes before the end page,
// as its block already stands ahead of it.
QString MenuFrame::toHtml() {
    if (!m_finished) {
        m_finished = true;
        html::Element &body = m_document.body();
        body.pageBreak();
        writeEndPage(body, m_options);
        // The footer is fixed to the page's foot by its rule, so coming last in the body does not
        // place it after the notes.
        body.add(QStringLiteral("div")).cls(QStringLiteral("footer"));
    }
    return m_document.toHtml();
}

}  // namespace zestiva::menu
