#include "documents/two_column_menu.h"

#include "documents/simple_menu.h"

#include <algorithm>
#include <cmath>

namespace zestiva::menu {

namespace {

// A column: 48% of the line between the frame's sides.
constexpr double kColumnPx = (kMenuLinePx + 14) * 0.48 - 6;

constexpr double kColumnHeadingPx = 22;
constexpr double kColumnDishPx = 18;

// A name that wraps sets its lines close together (1.2 of its size), so that they read as one
// entry.
int closeLead(const textfit::Fit &fit) { return int(std::lround(fit.sizePx * 1.2)); }
int closeLead(const MenuLineText &text) { return closeLead(text.fit); }

// The column's lines an entry takes: one, or for a name that wraps, as many as its close-set
// lines fill (a heading of three lines of 18 px takes two lines of the column, not three with a
// gap under its text).
int columnLines(const textfit::Fit &fit) {
    if (fit.lines < 2)
        return 1;
    return int(std::ceil(double(fit.lines * closeLead(fit)) / kLinePx));
}
int columnLines(const MenuLineText &text) { return columnLines(text.fit); }

// The fit of a name in its column: a name that wraps does so at the largest size whose
// close-set lines take no more of the column's lines than at its smallest.
textfit::Fit columnFit(const QString &name, double basePx, textfit::Weight weight) {
    const textfit::Fit least = textfit::fit(name, kColumnPx, basePx, weight);
    if (least.lines < 2)
        return least;
    const double room = double(columnLines(least)) * kLinePx / least.lines;  // the lead it may take
    const double most = std::floor((room - 0.5) / 1.2 * 10) / 10;
    return textfit::fit(name, kColumnPx, basePx, weight, textfit::kFitFloor, std::max(most, least.sizePx));
}

MenuLineText fitted(const TwoColumnEntry &entry) {
    const double base = entry.heading ? kColumnHeadingPx : kColumnDishPx;
    const auto weight = entry.heading ? textfit::Weight::bold : textfit::Weight::regular;
    MenuLineText text(entry.name, base, weight, kColumnPx);
    text.fit = entry.sizePx > 0 ? textfit::fitAt(entry.name, kColumnPx, entry.sizePx, base, weight)
                                : columnFit(entry.name, base, weight);
    return text;
}

// A wrapped name's lines close together in the middle of the column's lines it takes; its block
// grows with a name the browser wraps onto more lines than planned, pushing what follows down.
html::Declarations closeStyle(const MenuLineText &text) {
    if (text.fit.lines < 2)
        return text.style({});
    const int lead = closeLead(text);
    const double block = double(columnLines(text)) * kLinePx;
    const double above = std::max(0.0, std::floor((block - lead * text.fit.lines) / 2));
    return {{"font-size", html::px(text.fit.sizePx)},
            {"line-height", html::px(lead)},
            {"height", "auto"},
            {"min-height", html::px(block - above)},
            {"padding-top", html::px(above)},
            {"white-space", "normal"},
            {"overflow-wrap", "anywhere"},
            {"overflow", "visible"}};
}

}  // namespace

int twoColumnLines(const TwoColumnEntry &entry) { return columnLines(fitted(entry)); }

void oneSizePerKind(const QList<QList<TwoColumnEntry> *> &entries) {
    double heading = kColumnHeadingPx, dish = kColumnDishPx;
    for (const QList<TwoColumnEntry> *list : entries)
        for (const TwoColumnEntry &entry : *list) {
            if (entry.heading)
                heading = std::min(heading, columnFit(entry.name, kColumnHeadingPx, textfit::Weight::bold).sizePx);
            else
                dish = std::min(dish, columnFit(entry.name, kColumnDishPx, textfit::Weight::regular).sizePx);
        }
    for (QList<TwoColumnEntry> *list : entries)
        for (TwoColumnEntry &entry : *list)
            entry.sizePx = entry.heading ? heading : dish;
}

QList<TwoColumnEntry> twoColumnEntries(const QList<MenuRow> &rows, const MenuLanguage &language) {
    QList<TwoColumnEntry> out;
    out.reserve(rows.size());
    const bool known = language.index == QLatin1String("0") || language.index == QLatin1String("1") ||
                       language.index == QLatin1String("2");
    for (const MenuRow &row : rows) {
        if (row.type != MenuRow::Type::category && row.type != MenuRow::Type::item)
            continue;
        const std::optional<QString> name = known ? row.name(language) : row.eng;
        out.append({row.type == MenuRow::Type::category, name.value_or(QString()), 0});
    }
    return out;
}

TwoColumnDocument::TwoColumnDocument(MenuFrameOptions options, bool compact, bool bw) : m_options(std::move(options)) {
    using html::url;
    const MenuFrameOptions &o = m_options;
    m_document.setDoctype(false);
    // The running pages' picture is the page background block's, from each sheet's top.
    const html::Declarations page = compact
                                        ? html::Declarations{{"width", "210mm"}, {"height", "297mm"}}
                                        : html::Declarations{{"height", "100vh"}, {"margin", "0"}, {"padding", "0"}};
    html::Declarations endPage{{"background-image", url(o.pictures.endPage)},
                               {"background-repeat", "no-repeat"},
                               {"background-size", "cover"}};
    if (bw)
        endPage += html::Declarations{{"background-position", "bottom center"},
                                      {"width", "210mm"},
                                      {"min-height", "297mm"},
                                      {"display", "flex"},
                                      {"flex-direction", "column"},
                                      {"justify-content", "flex-start"},
                                      {"page-break-before", "always"},
                                      {"page-break-after", "avoid !important"},
                                      {"break-after", "avoid !important"},
                                      {"font-size", "24px"},
                                      {"font-weight", "bold"},
                                      {"box-sizing", "border-box"},
                                      {"padding-top", html::px(kNotesTopPx)}};
    else
        // The page blocks before it are closed, so a height in percent has nothing to take it
        // from: the end page is one sheet high itself.
        endPage += html::Declarations{{"background-position", "center"},
                                      {"min-height", "297mm"},
                                      {"display", "flex"},
                                      {"flex-direction", "column"},
                                      {"justify-content", "flex-start"},
                                      {"page-break-before", "always"},
                                      {"page-break-after", "avoid !important"},
                                      {"font-size", "24px"},
                                      {"font-weight", "bold"},
                                      {"box-sizing", "border-box"},
                                      {"padding-top", html::px(kNotesTopPx)}};
    // The notes inside the notes picture's frame.
    endPage +=
        html::Declarations{{"padding-left", html::px(kFrameInsetPx)}, {"padding-right", html::px(kFrameInsetPx)}};
    m_document.style().importSheet(o.fontSheet);
    writePageBackgroundRule(m_document.style(), o.pictures.background);
    m_document.style()
        .rule("body", {{"font-family", html::documentFontFamily(o.fontFamily.text())},
                       {"margin", "0"},
                       {"padding", "0"},
                       {"text-align", "center"}})
        .rule(".page", page)
        .rule(".blank-line", {{"height", "37px"}, {"margin", "0"}, {"padding", "0"}})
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
        .rule("h2", {{"font-size", "22px"},
                     {"line-height", "37px"},
                     {"height", "37px"},
                     {"margin", "10px 0 5px 0"},
                     {"padding", "0"},
                     {"text-align", "left"},
                     {"overflow", "hidden"},
                     {"color", o.colours.category}})
        .rule(
            "ul",
            {{"list-style-type", "none !important"}, {"margin", "0"}, {"padding", "0"}, {"color", o.colours.itemList}})
        // Nothing hidden: a name is fitted to its column before it is written, and a letter that
        // reaches past the column's edge (the foot of a "J") would be cut.
        .rule("li", {{"font-size", "18px"},
                     {"line-height", "37px"},
                     {"height", "37px"},
                     {"text-align", "left"},
                     {"margin", "0"},
                     {"padding", "0"},
                     {"overflow", "visible"},
                     {"list-style-type", "none"}})
        .rule(".columns", {{"display", "flex"}, {"flex-direction", "row"}, {"justify-content", "space-between"}})
        .rule(".col", {{"width", "48%"}})
        .rule(".cover-page", {{"width", "210mm"},
                              {"height", "297mm"},
                              {"display", "flex"},
                              {"flex-direction", "column"},
                              {"justify-content", "center"},
                              {"align-items", "center"},
                              {"font-size", "24px"},
                              {"font-weight", "bold"},
                              {"page-break-after", "avoid"},
                              {"break-after", "avoid"},
                              {"background-image", url(o.pictures.cover)},
                              {"background-size", "cover"},
                              {"background-repeat", "no-repeat"},
                              {"background-position", "center"}})
        .rule(".end-pages", endPage);
    writePageBackground(m_document.body());
    m_document.body().add(QStringLiteral("div")).cls(QStringLiteral("cover-page"));
}

QString TwoColumnDocument::toHtml() {
    if (!m_finished) {
        m_finished = true;
        // Each end page breaks the page before it by its class.
        writeNotesPages(m_document.body(), m_options.notes, QStringLiteral("end-pages"), false, false);
    }
    return m_document.toHtml();
}

void TwoColumnDocument::renderColumn(html::Element &column, const QList<TwoColumnEntry> &entries) {
    html::Element *list = nullptr;
    for (const TwoColumnEntry &entry : entries) {
        const MenuLineText text = fitted(entry);
        if (entry.heading) {
            html::Element &h2 = column.add(QStringLiteral("h2"));
            if (text.fit.shrunk)
                h2.style(closeStyle(text));
            h2.text(entry.name);
            list = &column.add(QStringLiteral("ul"));
        } else {
            // Dishes continued from the previous column stand outside any list.
            html::Element &li = (list ? *list : column).add(QStringLiteral("li"));
            if (text.fit.shrunk)
                li.style(closeStyle(text));
            li.text(entry.name);
        }
    }
}

TwoColumnEventSection::TwoColumnEventSection(TwoColumnDocument &document, MenuEvent event)
    : m_doc(document), m_event(std::move(event)) {
    if (m_event.bookedDish.isEmpty())
        m_event.bookedDish = QStringLiteral("0");
    if (m_event.rate.isEmpty())
        m_event.rate = QStringLiteral("0");
    // The rows the header block takes decide where the columns start, before any entry is placed.
    html::Document scratch;
    m_headerOwnPage = writeHeaderBlock(scratch.body(), m_event, m_doc.m_options) > kHeaderRows;
    // Without the header on it, the columns' first page has the header's rows free as well.
    if (m_headerOwnPage)
        m_leftCapacity = m_rightCapacity = kTwoColumnFirstPageRows + kHeaderRows;
}

void TwoColumnEventSection::place(const TwoColumnEntry &entry, int keep) {
    // The left column fills first; an entry that does not fit in what is left of it closes it.
    const int lines = twoColumnLines(entry);
    if (m_rightLines == 0 && m_leftLines + lines + keep <= m_leftCapacity) {
        m_left.append(entry);
        m_leftLines += lines;
        return;
    }
    if (m_rightLines + lines + keep > m_rightCapacity && !(m_left.isEmpty() && m_right.isEmpty()))
        flushCurrentPage();
    if (m_left.isEmpty()) {
        m_left.append(entry);
        m_leftLines += lines;
    } else {
        m_right.append(entry);
        m_rightLines += lines;
    }
}

void TwoColumnEventSection::placeAll(const QList<TwoColumnEntry> &entries) {
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const bool firstDish = entries[i].heading && i + 1 < entries.size() && !entries[i + 1].heading;
        place(entries[i], firstDish ? twoColumnLines(entries[i + 1]) : 0);
    }
}

void TwoColumnEventSection::finish() {
    if (!m_left.isEmpty() || !m_right.isEmpty())
        flushCurrentPage(true);
}

void TwoColumnEventSection::flushCurrentPage(bool isLastPage) {
    Q_UNUSED(isLastPage);
    // Each page block is closed at the end of its page: the later pages and the end page stand
    // beside it, not inside it.
    if (m_isFirstPage && m_doc.m_hasPages)
        m_doc.body().pageBreak();
    m_doc.m_hasPages = true;
    if (m_isFirstPage && m_headerOwnPage) {
        // A header grown past its rows takes a page of its own; the columns start on the next,
        // after its blank lines.
        html::Element &headerPage = m_doc.body().add(QStringLiteral("div")).cls(QStringLiteral("page"));
        writeBlankLines(headerPage, 3);
        writeHeaderBlock(headerPage, m_event, m_doc.m_options);
        m_doc.body().pageBreak();
    }
    html::Element &page = m_doc.body().add(QStringLiteral("div")).cls(QStringLiteral("page"));
    if (m_isFirstPage) {
        writeBlankLines(page, 3);
        if (!m_headerOwnPage)
            writeHeaderBlock(page, m_event, m_doc.m_options);
    }
    html::Element &columns =
        page.add(QStringLiteral("div"))
            .style({{"padding", html::CssValue("10px ") + html::px(kFrameInsetPx) + html::CssValue(" 60px")}})
            .add(QStringLiteral("div"))
            .cls(QStringLiteral("columns"));
    html::Element &left = columns.add(QStringLiteral("div")).cls(QStringLiteral("col"));
    if (!m_isFirstPage) {
        left.pageBreak();
        writeBlankLines(left, 2);
    }
    TwoColumnDocument::renderColumn(left, m_left);
    html::Element &right = columns.add(QStringLiteral("div")).cls(QStringLiteral("col"));
    if (!m_isFirstPage)
        writeBlankLines(right, 2);
    TwoColumnDocument::renderColumn(right, m_right);
    m_left.clear();
    m_right.clear();
    m_leftLines = m_rightLines = 0;
    m_isFirstPage = false;
    m_leftCapacity = m_rightCapacity = kTwoColumnLaterPageRows;
}

void applyTwoColumnMemberDifferences(MenuFrameOptions &options, bool blackAndWhite) {
    if (!blackAndWhite)
        return;
    MenuColours &c = options.colours;
    c.label = c.value = c.category = c.itemList = c.item = c.catDetail = c.ing = "#000000";
}

QString composeTwoColumnMenu(const EventMenu &menu, const MenuFrameOptions &options, bool compact, bool blackAndWhite) {
    MenuFrameOptions member = options;
    applyTwoColumnMemberDifferences(member, blackAndWhite);
    TwoColumnDocument doc(std::move(member), compact, blackAndWhite);
    {
        EventMenu named = menu;
        fillFromEnglish(named, options.language);
        TwoColumnEventSection section(doc, named.event);
        QList<TwoColumnEntry> entries = twoColumnEntries(menu.rows, options.language);
        oneSizePerKind({&entries});
        section.placeAll(entries);
        section.finish();
    }
    return doc.toHtml();
}

}  // namespace zestiva::menu
