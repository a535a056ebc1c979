#include "documents/gala_menu.h"

#include "documents/simple_menu.h"

#include <algorithm>

namespace zestiva::menu {

bool GalaPaging::isBreakLine(int line) const {
    return breakLines && std::binary_search(breakLines->begin(), breakLines->end(), line);
}

const QList<int> &galaBreakLines() {
    static const QList<int> lines{20, 46, 72, 98, 124, 150, 176, 202, 228, 257, 280, 304};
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

// A row's text fitted to its line: a detail in half the line's width.
MenuLineText galaLine(const MenuRow &row, const MenuLanguage &language, bool compactDetails) {
    const bool detail = row.type == MenuRow::Type::catdetails;
    const double size = detail && compactDetails ? 15 : row.type == MenuRow::Type::item || detail ? 18 : 14;
    return MenuLineText(galaRowText(row, language).value_or(QString()), size, textfit::Weight::regular,
                        detail ? kMenuLinePx / 2 - 4 : kMenuLinePx);
}

// The lines of the rows under the category at `index` up to its first dish, that dish included
// (its details, rows that print nothing); none when another category comes first.
int linesToFirstDish(const QList<MenuRow> &rows, qsizetype index, const MenuLanguage &language, bool compactDetails) {
    int lines = 0;
    for (qsizetype i = index + 1; i < rows.size() && rows[i].type != MenuRow::Type::category; ++i) {
        if (isBlankDetail(rows[i], language))
            continue;
        lines += rows[i].type == MenuRow::Type::other ? 1 : galaLine(rows[i], language, compactDetails).fit.lines;
        if (rows[i].type == MenuRow::Type::item)
            return lines;
    }
    return 0;
}

// Whether the rows print anything (rows of another type and details without text print nothing).
bool printsAny(const QList<MenuRow> &rows, const MenuLanguage &language) {
    return std::any_of(rows.begin(), rows.end(), [&language](const MenuRow &row) {
        return row.type != MenuRow::Type::other && !isBlankDetail(row, language);
    });
}

}  // namespace

void writeGalaBody(html::Element &content, const QList<MenuRow> &rows, const MenuLanguage &language,
                   const MenuColours &colours, const GalaPaging &paging) {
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
            const MenuLineText heading(text.value_or(QStringLiteral("Default Category Name")), 22,
                                       textfit::Weight::bold);
            // The heading goes to the next page with its details and its first dish rather than
            // stand alone at a page's foot.
            int start = entryStart(line + 1, heading.fit.lines, isBreakLine);
            if (start == line + 1 && paging.breakLines)
                start = keptStart(line + 1,
                                  heading.fit.lines + linesToFirstDish(rows, index, language, paging.compactDetails),
                                  *paging.breakLines, 1);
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
        const MenuLineText fitted = galaLine(row, language, paging.compactDetails);
        const int start = entryStart(line, fitted.fit.lines, isBreakLine);
        if (start != line)
            pages.breakPage(breakListColour);
        line = start + fitted.fit.lines - 1;
        // Rows before the first category stand in a list of their own.
        html::Element &li = pages.list(breakListColour).add(QStringLiteral("li"));
        switch (row.type) {
        case MenuRow::Type::catdetails:
            li.style(fitted.style(detailStyle, smallDetail ? 32 : kLinePx));
            break;
        case MenuRow::Type::item:
            li.style(fitted.style({{"color", colours.item}}));
            break;
        default:  // an ingredient
            li.style(fitted.style({{"font-size", "14px"}, {"color", colours.ing}}));
            break;
        }
        li.text(fitted.text);
    }
}

MenuColours galaBlack() {
    MenuColours c = MenuColours::black();
    c.item = "black";
    return c;
}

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
                                {"font-size", "22px"},
                                {"gap", "32px"},
                                {"overflow", "hidden"},
                                // A long entry wraps inside the page picture's frame.
                                {"box-sizing", "border-box"},
                                {"padding", html::CssValue("0 ") + html::px(kFrameInsetPx)}}});
    // Space above the body only: a last page filled to its last line keeps to its page.
    options.extraRules.append(
        {QStringLiteral(".content"),
         {{"margin", html::CssValue("0 ") + html::px(kFrameInsetPx)}, {"padding", "150px 0 0 0"}}});
}

namespace {

// The event gala's header block: seven entries, one under another.
void writeGalaHeader(html::Element &body, const MenuEvent &event, const MenuFrameOptions &o) {
    html::Element &header = body.add(QStringLiteral("div")).cls(QStringLiteral("header"));
    if (!o.language.hasHeader())
        return;
    const HeaderLabels labels = HeaderLabels::of(o.language);
    const MenuLanguage &lang = o.language;
    const std::pair<const QString &, QString> entries[] = {
        {labels.name, lang.pick(event.cusEng, event.cusHin, event.cusOth)},
        {labels.date, event.date},
        {labels.dish, event.bookedDish},
        {labels.event, lang.pick(event.evtEng, event.evtHin, event.evtOth)},
        {labels.time, event.time},
        {labels.rate, event.rate},
        {labels.venue, event.venue}};
    for (const auto &[label, value] : entries) {
        html::Element &entry = header.add(QStringLiteral("span")).style({{"color", o.colours.value}});
        entry.add(QStringLiteral("span")).style({{"color", o.colours.label}}).add(QStringLiteral("b")).text(label);
        entry.text(QStringLiteral(" ") + value);
    }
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

// A full page over the cover picture with the event's particulars at its foot: two columns for
// English and Hindi, one for the third language, none for any other code. (The header lays its
// children side by side: six rows standing in it directly would run off the page, the
// customer's name first.)
void writeCustomerGalaHeader(html::Element &body, const MenuEvent &event, const MenuLanguage &language) {
    if (!language.hasHeader())
        return;
    const HeaderLabels labels = HeaderLabels::of(language);
    const QString dish = event.bookedDish.isEmpty() ? QStringLiteral("0") : event.bookedDish;
    html::Element &header = body.add(QStringLiteral("div")).cls(QStringLiteral("header"));
    const bool twoColumns = language.field() != MenuLanguage::Field::oth;
    html::Element *column = &header.add(QStringLiteral("div")).cls(QStringLiteral("col"));
    headerRow(*column, labels.name, nameIn(language, event.cusEng, event.cusHin, event.cusOth));
    headerRow(*column, labels.date, event.date);
    headerRow(*column, labels.dish, dish);
    if (twoColumns)
        column = &header.add(QStringLiteral("div")).cls(QStringLiteral("col"));
    headerRow(*column, labels.event, nameIn(language, event.evtEng, event.evtHin, event.evtOth));
    headerRow(*column, labels.time, event.time);
    headerRow(*column, labels.venue, event.venue);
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
          {"line-height", "normal"},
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
    for (qsizetype i = 0; i < menu.events.size(); ++i) {
        const EventMenu &event = menu.events[i];
        if (i > 0)
            body.pageBreak();
        writeBlankLines(body, 3);
        writeCustomerGalaHeader(body, event.event, options.language);
        if (printsAny(event.rows, rowLanguage))
            paging.pageBreak(body);
        html::Element &content = body.add(QStringLiteral("div")).cls(QStringLiteral("content"));
        writeGalaBody(content, event.rows, rowLanguage, c, paging);
    }
    body.pageBreak();
    writeEndPage(body, options);
    body.add(QStringLiteral("div")).cls(QStringLiteral("footer"));
    return document.toHtml();
}

}  // namespace zestiva::menu
