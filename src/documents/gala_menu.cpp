#include "documents/gala_menu.h"

#include "documents/customer_menu_templates.h"
#include "documents/simple_menu.h"

#include <cmath>

#include <algorithm>
#include <limits>

namespace zestiva::menu {

bool GalaPaging::isBreakLine(int line) const {
    return breakLines && std::binary_search(breakLines->begin(), breakLines->end(), line);
}

const QList<int> &galaBreakLines() {
    // The tenth page (from 228) would hold 29 lines, more than its frame: it breaks at 254 too.
    static const QList<int> lines = continuedBreakLines({20, 46, 72, 98, 124, 150, 176, 202, 228, 257, 280, 304});
    return lines;
}

namespace {

void eventBreak(html::Element &content) {
    content.pageBreak();
    writeBlankLines(content, 3);
}

void customerBreak(html::Element &content) {
    content.pageBreak();
    content.add(QStringLiteral("div")).style({{"padding-top", "100px"}});
}

bool blank(const std::optional<QString> &text) { return !text || text->trimmed().isEmpty(); }

// One of three names by language, the English one when the chosen one is blank.
QString nameIn(const MenuLanguage &language, const QString &eng, const QString &hin, const QString &oth) {
    const QString &own = language.pick(eng, hin, oth);
    return own.trimmed().isEmpty() ? eng : own;
}

}  // namespace

GalaPaging eventGalaPaging() { return {&galaBreakLines(), &eventBreak, false, false}; }

GalaPaging customerGalaPaging() { return {&simpleBreakLines(), &customerBreak, true, true}; }

std::optional<QString> galaRowText(const MenuRow &row, const MenuLanguage &language) {
    std::optional<QString> own = row.text(language);
    return blank(own) && !blank(row.eng) ? row.eng : own;
}

namespace {

bool isBlankDetail(const MenuRow &row, const MenuLanguage &language) {
    return row.type == MenuRow::Type::catdetails && blank(galaRowText(row, language));
}

// A row's text fitted to its line: a detail in half the line's width; a dish or an ingredient
// line at its list's size `sizePx` (menuListSizes).
MenuLineText galaLine(const MenuRow &row, const MenuLanguage &language, bool compactDetails, double sizePx) {
    const QString text = galaRowText(row, language).value_or(QString());
    if (row.type == MenuRow::Type::item || row.type == MenuRow::Type::ing)
        return menuListEntry(row, text, sizePx);
    const bool detail = row.type == MenuRow::Type::catdetails;
    const double size = detail && compactDetails ? 15 : detail ? 18 : 14;
    return MenuLineText(text, size, textfit::Weight::regular, detail ? kMenuLinePx / 2 - 4 : kMenuLinePx);
}

// The lines of the rows under the category at `index` up to its first dish, that dish included
// (its details, rows that print nothing); none when another category comes first.
int linesToFirstDish(const QList<MenuRow> &rows, qsizetype index, const MenuLanguage &language, bool compactDetails,
                     const QList<double> &sizes) {
    int lines = 0;
    for (qsizetype i = index + 1; i < rows.size() && rows[i].type != MenuRow::Type::category; ++i) {
        if (isBlankDetail(rows[i], language))
            continue;
        lines +=
            rows[i].type == MenuRow::Type::other ? 1 : galaLine(rows[i], language, compactDetails, sizes[i]).fit.lines;
        if (rows[i].type == MenuRow::Type::item)
            return lines;
    }
    return 0;
}

// The first break line after `line`.
int nextBreakLine(const GalaPaging &paging, int line) {
    if (!paging.breakLines)
        return std::numeric_limits<int>::max();
    const auto next = std::upper_bound(paging.breakLines->begin(), paging.breakLines->end(), line);
    return next == paging.breakLines->end() ? std::numeric_limits<int>::max() : *next;
}

// Whether the rows print anything (rows of another type and details without text print nothing).
bool printsAny(const QList<MenuRow> &rows, const MenuLanguage &language) {
    return std::any_of(rows.begin(), rows.end(), [&language](const MenuRow &row) {
        return row.type != MenuRow::Type::other && !isBlankDetail(row, language);
    });
}

}  // namespace

void writeGalaBody(html::Element &content, const QList<MenuRow> &rows, const MenuLanguage &language,
                   const MenuColours &colours, const GalaPaging &paging, const QList<MenuRow> &sizeRows) {
    const html::CssValue breakListColour = paging.colouredBreakList ? colours.itemList : html::CssValue();
    html::Declarations detailStyle;
    if (paging.compactDetails)
        detailStyle = {{"font-size", "15px"}, {"line-height", "32px"}, {"height", "32px"}};
    detailStyle += html::Declarations{
        {"width", "50%"},
        {"margin", "0 auto"},
        {"text-align", "center"},
        {"border-bottom",
         html::CssValue("1px solid") + (colours.category.isEmpty() ? html::CssValue("black") : colours.category)},
        {"color", colours.catDetail}};

    const auto isBreakLine = [&paging](int line) { return paging.isBreakLine(line); };
    QStringList headings;
    for (const MenuRow &row : sizeRows.isEmpty() ? rows : sizeRows)
        if (row.type == MenuRow::Type::category)
            headings << galaRowText(row, language).value_or(QStringLiteral("Default Category Name"));
    const double headingPx = menuHeadingSize(headings);
    // A category's dishes print at one size, and its ingredient lines at one size.
    const QList<double> sizes =
        menuListSizes(rows, [&language](const MenuRow &row) { return galaRowText(row, language); });
    MenuPageWriter pages(content, paging.pageBreak);
    int line = -1;
    for (qsizetype index = 0; index < rows.size(); ++index) {
        const MenuRow &row = rows[index];
        // A detail without text prints nothing (not its rule alone) and takes no line.
        if (isBlankDetail(row, language))
            continue;
        ++line;
        if (paging.isBreakLine(line))
            pages.breakPage(breakListColour);
        if (row.type == MenuRow::Type::other)
            continue;  // prints nothing but keeps its line
        const std::optional<QString> text = galaRowText(row, language);
        if (row.type == MenuRow::Type::category) {
            pages.closeList();
            pages.content().add(QStringLiteral("div")).cls(QStringLiteral("blank-line-category"));
            const MenuLineText heading = menuHeading(text.value_or(QStringLiteral("Default Category Name")), headingPx);
            // The heading goes to the next page with its details and its first dish rather than
            // stand alone at a page's foot; where those are taller than a page, it goes with the
            // first lines of its details, which then fill the page and go on over the next.
            int start = entryStart(line + 1, heading.fit.lines, isBreakLine);
            if (start == line + 1 && paging.breakLines) {
                const int own = linesToFirstDish(rows, index, language, paging.compactDetails, sizes);
                start = keptStart(line + 1, heading.fit.lines + own, *paging.breakLines, 1);
                if (start == line + 1)
                    start = keptStart(line + 1, heading.fit.lines + std::min(own, 2), *paging.breakLines, 1);
            }
            if (paging.isBreakLine(line + 1) || start != line + 1)
                pages.breakPage();
            pages.content()
                .add(QStringLiteral("h2"))
                .style(heading.style({{"color", colours.category}}))
                .text(heading.text);
            pages.openList(colours.itemList);
            line = start + heading.fit.lines - 1;
            continue;
        }
        const bool detail = row.type == MenuRow::Type::catdetails;
        const bool smallDetail = detail && paging.compactDetails;
        MenuLineText fitted = galaLine(row, language, paging.compactDetails, sizes[index]);
        // Rows before the first category stand in a list of their own.
        const auto write = [&](const MenuLineText &part) {
            html::Element &li = pages.list(breakListColour).add(QStringLiteral("li"));
            switch (row.type) {
            case MenuRow::Type::catdetails:
                li.style(part.style(detailStyle, smallDetail ? 32 : kLinePx));
                break;
            case MenuRow::Type::item:
                li.style(part.style({{"color", colours.item}}));
                break;
            default:  // an ingredient
                li.style(part.style({{"font-size", "14px"}, {"color", colours.ing}}));
                break;
            }
            li.text(part.text);
        };
        // A text taller than a page, and details taller than the room their heading left them
        // (the heading stays with them), fill the rest of the page and go on over the next ones,
        // each part on the lines its page holds: none runs past a page's foot.
        const int roomFor = nextBreakLine(paging, line) - line;
        if ((fitted.fit.lines > kPageLines || (detail && fitted.fit.lines > roomFor)) && roomFor > 0) {
            const double box = detail ? kMenuLinePx / 2 - 4 : kMenuLinePx;
            for (int room = roomFor;;) {
                auto [head, rest] = textfit::takeLines(fitted.text, room, box, fitted.fit.sizePx);
                MenuLineText part = fitted;
                part.text = head;
                part.fit.lines = textfit::lines(head, box, fitted.fit.sizePx);
                part.fit.shrunk = true;
                write(part);
                if (rest.isEmpty()) {
                    line += part.fit.lines - 1;
                    break;
                }
                line += room;  // the next page's first line
                pages.breakPage(breakListColour);
                fitted.text = rest;
                room = nextBreakLine(paging, line) - line;
            }
            continue;
        }
        const int start = entryStart(line, fitted.fit.lines, isBreakLine);
        if (start != line)
            pages.breakPage(breakListColour);
        line = start + fitted.fit.lines - 1;
        write(fitted);
    }
}

MenuColours galaBlack() {
    MenuColours c = MenuColours::black();
    c.item = "black";
    return c;
}

namespace {

// The event gala's particulars: seven entries one under another, centred in a block of this
// height, at this size and gap between them; the block is as wide as the page inside its frame.
constexpr double kEventParticularsPx = 200 * 96 / 25.4;
constexpr double kEventParticularsBasePx = 22;
constexpr double kEventParticularsGapPx = 32;
constexpr double kEventParticularsWidthPx = 794 - 2 * kFrameInsetPx;

}  // namespace

void applyGalaMemberDifferences(MenuFrameOptions &options, bool blackAndWhite) {
    options.notesInEndPage = true;
    if (blackAndWhite)
        options.colours = galaBlack();
    // The particulars stand as one centred column on a page of their own.
    options.extraRules.append({QStringLiteral(".header"),
                               {{"width", "100%"},
                                {"height", "200mm"},
                                {"margin", "0"},
                                {"line-height", "normal"},
                                {"display", "flex"},
                                {"flex-direction", "column"},
                                {"justify-content", "center"},
                                {"text-align", "center"},
                                {"font-size", html::px(kEventParticularsBasePx)},
                                {"line-height", html::px(std::ceil(kEventParticularsBasePx * 1.3))},
                                {"gap", html::px(kEventParticularsGapPx)},
                                {"overflow", "hidden"},
                                // A long entry wraps inside the page picture's frame.
                                {"overflow-wrap", "anywhere"},
                                {"box-sizing", "border-box"},
                                {"padding", html::CssValue("0 ") + html::px(kFrameInsetPx)}}});
    // The rest of a venue too long for the particulars' page: on the page after it, inside the
    // frame, in the particulars' size.
    options.extraRules.append({QStringLiteral(".venue-more"),
                               {{"padding", html::CssValue("100px ") + html::px(kFrameInsetPx) + html::CssValue(" 0")},
                                {"text-align", "center"},
                                {"overflow-wrap", "anywhere"}}});
    // Space above the body only: a last page filled to its last line keeps to its page.
    options.extraRules.append(
        {QStringLiteral(".content"),
         {{"margin", html::CssValue("0 ") + html::px(kFrameInsetPx)}, {"padding", "150px 0 0 0"}}});
}

namespace {

// The event gala's header block: seven entries, one under another, at the largest size down to
// the readable floor (in half-px steps) at which they keep inside their block; at the floor, a
// venue still too long prints what fits there and goes on on the next page, under its label.
void writeGalaHeader(html::Element &body, const MenuEvent &event, const MenuFrameOptions &o) {
    html::Element &header = body.add(QStringLiteral("div")).cls(QStringLiteral("header"));
    if (!o.language.hasHeader())
        return;
    const HeaderLabels labels = HeaderLabels::of(o.language);
    const MenuLanguage &lang = o.language;
    struct Entry {
        QString label, value;
    };
    QList<Entry> entries{{labels.name, lang.pick(event.cusEng, event.cusHin, event.cusOth)},
                         {labels.date, event.date},
                         {labels.dish, event.bookedDish},
                         {labels.event, lang.pick(event.evtEng, event.evtHin, event.evtOth)},
                         {labels.time, event.time},
                         {labels.rate, event.rate},
                         {labels.venue, event.venue}};
    // An entry's lines: its label and value wrap as one centred text (counted all in bold, an
    // over-estimate).
    const auto printed = [](const Entry &e) { return e.label + QStringLiteral(" ") + e.value; };
    const auto height = [&entries, &printed](double size, qsizetype count) {
        double lines = 0;
        for (qsizetype i = 0; i < count; ++i)
            lines += textfit::lines(printed(entries[i]), kEventParticularsWidthPx, size, textfit::Weight::bold);
        return lines * std::ceil(size * 1.3);
    };
    const double room = kEventParticularsPx - (entries.size() - 1) * kEventParticularsGapPx;
    const double floor = std::ceil(kEventParticularsBasePx * textfit::kFitFloor * 10) / 10;
    double size = kEventParticularsBasePx;
    while (size > floor && height(size, entries.size()) > room)
        size = std::max(floor, size - 0.5);
    QString venueRest;
    if (height(size, entries.size()) > room) {
        // The venue is the last entry: it keeps the lines the others leave.
        Entry &venue = entries.last();
        const double lineHeight = std::ceil(size * 1.3);
        const int lines = std::max(1, int((room - height(size, entries.size() - 1)) / lineHeight));
        const QString prefix = venue.label + QStringLiteral(" ");
        auto [head, rest] =
            textfit::takeLines(prefix + venue.value, lines, kEventParticularsWidthPx, size, textfit::Weight::bold);
        if (head.startsWith(prefix.simplified() + QLatin1Char(' '))) {
            venue.value = head.mid(prefix.simplified().size() + 1);
            venueRest = rest;
        }
    }
    if (size != kEventParticularsBasePx)
        header.style({{"font-size", html::px(size)}, {"line-height", html::px(std::ceil(size * 1.3))}});
    const auto writeEntry = [&o](html::Element &parent, const Entry &e) {
        html::Element &entry = parent.add(QStringLiteral("span")).style({{"color", o.colours.value}});
        entry.add(QStringLiteral("span")).style({{"color", o.colours.label}}).add(QStringLiteral("b")).text(e.label);
        entry.text(QStringLiteral(" ") + e.value);
    };
    for (const Entry &e : std::as_const(entries))
        writeEntry(header, e);
    if (venueRest.isEmpty())
        return;
    body.pageBreak();
    html::Element &more = body.add(QStringLiteral("div"))
                              .cls(QStringLiteral("venue-more"))
                              .style({{"font-size", html::px(size)}, {"line-height", html::px(std::ceil(size * 1.3))}});
    writeEntry(more, {labels.venue, venueRest});
}

}  // namespace

QString composeGalaMenu(const EventMenu &menu, const MenuFrameOptions &options) {
    EventMenu named = menu;
    fillFromEnglish(named, options.language);
    MenuFrame frame(options, [&named](html::Element &body, const MenuFrameOptions &o) {
        writeGalaHeader(body, named.event, o);
        // The particulars stand alone on their page (a body that prints nothing takes none).
        if (printsAny(named.rows, o.language))
            body.pageBreak();
    });
    writeGalaBody(frame.content(), menu.rows, options.language, options.colours, eventGalaPaging());
    return frame.toHtml();
}

namespace {

// A label of the customer gala: the header label without its " :".
QString bare(const QString &label) { return label.endsWith(QLatin1String(" :")) ? label.chopped(2) : label; }

void headerRow(html::Element &parent, const QString &label, const QString &value) {
    html::Element &row = parent.add(QStringLiteral("div")).cls(QStringLiteral("row"));
    row.add(QStringLiteral("b")).text(bare(label));
    row.add(QStringLiteral("span")).cls(QStringLiteral("colon")).text(QStringLiteral(":"));
    row.add(QStringLiteral("span")).cls(QStringLiteral("value")).text(value);
}

// The particulars stand on the cover picture under its emblem and under the row of beads below
// it (70% down the page, its dots 8 px across): their panels, rows and padding (8 px above and
// below), keep between the beads and the header's foot padding (120 px).
constexpr double kCoverPagePx = 297 * 96 / 25.4;
constexpr double kCoverBeadsFootPx = 0.70 * kCoverPagePx + 6;
constexpr double kParticularsPx = kCoverPagePx - 120 - 2 * 8 - kCoverBeadsFootPx - 4;
constexpr double kParticularsBasePx = 15;
// The header's content width, the gap between its two panels and a panel's side padding.
constexpr double kHeaderInnerPx = 794 - 2 * kFrameInsetPx;
constexpr double kPanelGapPx = 12;
constexpr double kPanelPaddingPx = 12;

double particularsLineHeight(double sizePx) { return std::ceil(sizePx * 1.3); }

struct Particular {
    QString label, value;
};

// The width a row's value wraps in: the panel less the label's column (at least 50px) and the
// colon's.
double valueWidth(const Particular &p, double panelPx, double sizePx) {
    return panelPx - std::max(50.0, textfit::width(p.label, sizePx, textfit::Weight::bold)) - 20;
}

double panelHeight(const QList<Particular> &rows, double panelPx, double sizePx) {
    double height = 0;
    for (const Particular &p : rows)
        height += textfit::lines(p.value, valueWidth(p, panelPx, sizePx), sizePx) * particularsLineHeight(sizePx);
    return height;
}

// How the particulars print: the largest size down to the readable floor at which every panel
// keeps under the emblem; at the floor, a venue still too long for its panel prints what fits
// there and goes on on a page of its own (`venueRest`).
struct ParticularsPlan {
    double sizePx = kParticularsBasePx;
    QString venueRest;
};

ParticularsPlan planParticulars(QList<QList<Particular>> &panels) {
    const double panelPx = (kHeaderInnerPx - (panels.size() - 1) * kPanelGapPx) / panels.size() - 2 * kPanelPaddingPx;
    const auto tallest = [&panels, panelPx](double size) {
        double most = 0;
        for (const QList<Particular> &rows : panels)
            most = std::max(most, panelHeight(rows, panelPx, size));
        return most;
    };
    ParticularsPlan plan;
    const double floor = std::ceil(kParticularsBasePx * textfit::kFitFloor * 10) / 10;
    for (plan.sizePx = kParticularsBasePx; plan.sizePx > floor; plan.sizePx -= 0.5)
        if (tallest(plan.sizePx) <= kParticularsPx)
            return plan;
    plan.sizePx = floor;
    if (tallest(floor) <= kParticularsPx)
        return plan;
    // The venue is the last row of the last panel.
    QList<Particular> &rows = panels.last();
    Particular &venue = rows.last();
    const double others = panelHeight(rows.mid(0, rows.size() - 1), panelPx, floor);
    const int lines = std::max(1, int((kParticularsPx - others) / particularsLineHeight(floor)));
    auto [head, rest] = textfit::takeLines(venue.value, lines, valueWidth(venue, panelPx, floor), floor);
    venue.value = head;
    plan.venueRest = rest;
    return plan;
}

// A full page over the cover picture with the event's particulars at its foot: two columns for
// English and Hindi, one for the third language, none for any other code. (The header lays its
// children side by side: six rows standing in it directly would run off the page, the
// customer's name first.) Gives what of the venue goes on after the page.
QString writeCustomerGalaHeader(html::Element &body, const MenuEvent &event, const MenuLanguage &language) {
    if (!language.hasHeader())
        return {};
    const HeaderLabels labels = HeaderLabels::of(language);
    const QString dish = event.bookedDish.isEmpty() ? QStringLiteral("0") : event.bookedDish;
    QList<Particular> rows{{bare(labels.name), nameIn(language, event.cusEng, event.cusHin, event.cusOth)},
                           {bare(labels.date), event.date},
                           {bare(labels.dish), dish},
                           {bare(labels.event), nameIn(language, event.evtEng, event.evtHin, event.evtOth)},
                           {bare(labels.time), event.time},
                           {bare(labels.venue), event.venue}};
    const bool twoColumns = language.field() != MenuLanguage::Field::oth;
    QList<QList<Particular>> panels;
    if (twoColumns)
        panels = {rows.mid(0, 3), rows.mid(3)};
    else
        panels = {rows};
    const ParticularsPlan plan = planParticulars(panels);
    html::Element &header = body.add(QStringLiteral("div")).cls(QStringLiteral("header"));
    if (plan.sizePx != kParticularsBasePx)
        header.style(
            {{"font-size", html::px(plan.sizePx)}, {"line-height", html::px(particularsLineHeight(plan.sizePx))}});
    for (const QList<Particular> &panel : std::as_const(panels)) {
        html::Element &column = header.add(QStringLiteral("div")).cls(QStringLiteral("col"));
        for (const Particular &p : panel)
            headerRow(column, p.label, p.value);
    }
    if (plan.venueRest.isEmpty())
        return {};
    // The rest of the venue on the next page, in the particulars' size, inside the page's frame.
    body.pageBreak();
    html::Element &more = body.add(QStringLiteral("div"))
                              .cls(QStringLiteral("particulars-more"))
                              .style({{"font-size", html::px(plan.sizePx)},
                                      {"line-height", html::px(particularsLineHeight(plan.sizePx))}});
    headerRow(more, labels.venue, plan.venueRest);
    return plan.venueRest;
}

}  // namespace

QString composeCustomerGalaMenu(const CustomerMenu &menu, MenuFrameOptions options, bool blackAndWhite) {
    if (menu.events.isEmpty())
        return {};
    options.notesInEndPage = true;
    if (blackAndWhite)
        options.colours = galaBlack();
    const MenuColours &c = options.colours;
    // The frame's sheet with the gala's own rules over it: no cover page, blank lines of no
    // height, a header page over the cover picture.
    options.extraRules.append({QStringLiteral("body"), {{"height", "297mm"}}});
    options.extraRules.append({QStringLiteral(".blank-line"), {{"height", "0"}}});
    options.extraRules.append({QStringLiteral(".blank-line-category"), {{"height", "0"}}});
    options.extraRules.append(
        {QStringLiteral(".header"),
         {{"background-image", html::url(options.pictures.cover)},
          {"background-repeat", "no-repeat"},
          {"background-size", "cover"},
          {"background-position", "center"},
          {"display", "flex"},
          {"justify-content", "center"},
          {"align-items", "flex-end"},
          {"width", "100%"},
          {"height", "297mm"},
          {"margin", "0"},
          {"line-height", html::px(particularsLineHeight(kParticularsBasePx))},
          {"font-size", "15px"},
          {"overflow", "hidden"},
          {"box-sizing", "border-box"},
          // Inside the cover picture's frame, above its foot.
          {"padding", html::CssValue("80px ") + html::px(kFrameInsetPx) + html::CssValue(" 120px")},
          {"gap", "12px"}}});
    // The particulars on a light panel: the cover picture is too dark to read them on.
    options.extraRules.append({QStringLiteral(".header .col"),
                               {{"background-color", "rgba(255, 248, 231, 0.92)"},
                                {"padding", "8px 12px"},
                                {"border-radius", "6px"},
                                {"flex", "1 1 0"},
                                {"min-width", "0"}}});
    options.extraRules.append(
        {QStringLiteral(".row"),
         {{"display", "grid"}, {"grid-template-columns", "minmax(50px, max-content) 20px 1fr"}, {"color", c.value}}});
    options.extraRules.append({QStringLiteral(".row b"), {{"color", c.label}, {"text-align", "left"}}});
    options.extraRules.append({QStringLiteral(".colon"), {{"text-align", "center"}}});
    // The rest of a venue too long for the cover: on the page after it, inside the frame.
    options.extraRules.append(
        {QStringLiteral(".particulars-more"),
         {{"padding", html::CssValue("100px ") + html::px(kFrameInsetPx) + html::CssValue(" 0")}, {"color", c.value}}});
    // A long value wraps within its cell, never cut.
    options.extraRules.append({QStringLiteral(".value"),
                               {{"display", "inline-block"}, {"overflow-wrap", "anywhere"}, {"text-align", "left"}}});
    // The notes page is one whole sheet, its side padding inside it (inside the picture's frame).
    options.extraRules.append({QStringLiteral(".end-page"),
                               {{"padding-left", html::px(kFrameInsetPx)},
                                {"padding-right", html::px(kFrameInsetPx)},
                                {"box-sizing", "border-box"},
                                {"min-height", "297mm"}}});

    // Names and rows of a code other than the three languages are English.
    const MenuLanguage rowLanguage = options.language.hasHeader() ? options.language : MenuLanguage{};
    html::Document document;
    document.setDoctype(false);
    writeMenuStyle(document.style(), options);
    html::Element &body = document.body();
    writePageBackground(body);
    const GalaPaging paging = customerGalaPaging();
    // Every event's category headings print at one size.
    QList<MenuRow> allRows;
    for (const EventMenu &event : menu.events)
        allRows << withNamelessCategoriesEmpty(event.rows, rowLanguage);
    for (qsizetype i = 0; i < menu.events.size(); ++i) {
        const EventMenu &event = menu.events[i];
        if (i > 0)
            body.pageBreak();
        writeBlankLines(body, 3);
        writeCustomerGalaHeader(body, event.event, options.language);
        if (printsAny(event.rows, rowLanguage))
            paging.pageBreak(body);
        html::Element &content = body.add(QStringLiteral("div")).cls(QStringLiteral("content"));
        // A category without a name in any language prints an empty heading here.
        writeGalaBody(content, withNamelessCategoriesEmpty(event.rows, rowLanguage), rowLanguage, c, paging, allRows);
    }
    body.pageBreak();
    writeEndPage(body, options);
    body.add(QStringLiteral("div")).cls(QStringLiteral("footer"));
    return document.toHtml();
}

}  // namespace zestiva::menu
