#include "documents/two_column_menu.h"

namespace zestiva::menu {

QList<TwoColumnEntry> twoColumnEntries(const QList<MenuRow> &rows, const MenuLanguage &language) {
    QList<TwoColumnEntry> out;
    out.reserve(rows.size());
    const bool known = language.index == QLatin1String("0") || language.index == QLatin1String("1") ||
                       language.index == QLatin1String("2");
    for (const MenuRow &row : rows) {
        if (row.type != MenuRow::Type::category && row.type != MenuRow::Type::item)
            continue;
        const std::optional<QString> name = known ? row.name(language) : row.eng;
        out.append({row.type == MenuRow::Type::category, name.value_or(QString())});
    }
    return out;
}

TwoColumnDocument::TwoColumnDocument(MenuFrameOptions options, bool compact, bool bw) : m_options(std::move(options)) {
    using html::url;
    const MenuFrameOptions &o = m_options;
    m_document.setDoctype(false);
    html::Declarations page{{"background-image", url(o.pictures.background)},
                            {"background-repeat", "repeat"},
                            {"background-size", "cover"}};
    if (compact)
        page += html::Declarations{{"width", "210mm"}, {"height", "297mm"}};
    else
        page += html::Declarations{{"height", "100vh"}, {"margin", "0"}, {"padding", "0"}};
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
                                      {"box-sizing", "border-box"}};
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
                                      {"box-sizing", "border-box"}};
    m_document.style()
        .importSheet(o.fontSheet)
        .rule("body", {{"font-family", o.fontFamily}, {"margin", "0"}, {"padding", "0"}, {"text-align", "center"}})
        .rule(".page", page)
        .rule(".blank-line", {{"height", "37px"}, {"margin", "0"}, {"padding", "0"}})
        .rule(".header", {{"line-height", "37px"},
                          {"height", "111px"},
                          {"margin", "0 40px 0 40px"},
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
        .rule("li", {{"font-size", "18px"},
                     {"line-height", "37px"},
                     {"height", "37px"},
                     {"text-align", "left"},
                     {"margin", "0"},
                     {"padding", "0"},
                     {"overflow", "hidden"},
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
    m_document.body().add(QStringLiteral("div")).cls(QStringLiteral("cover-page"));
}

QString TwoColumnDocument::toHtml() {
    if (!m_finished) {
        m_finished = true;
        html::Element &end = m_document.body().add(QStringLiteral("div")).cls(QStringLiteral("end-pages"));
        if (m_options.notes.show) {
            end.lineBreaks(qMax(0, m_options.notes.linesBefore));
            end.text(m_options.notes.text);
        }
    }
    return m_document.toHtml();
}

void TwoColumnDocument::renderColumn(html::Element &column, const QList<TwoColumnEntry> &entries) {
    html::Element *list = nullptr;
    for (const TwoColumnEntry &entry : entries) {
        if (entry.heading) {
            column.add(QStringLiteral("h2")).text(entry.name);
            list = &column.add(QStringLiteral("ul"));
        } else {
            // Dishes continued from the previous column stand outside any list.
            (list ? *list : column).add(QStringLiteral("li")).text(entry.name);
        }
    }
}

TwoColumnEventSection::TwoColumnEventSection(TwoColumnDocument &document, MenuEvent event)
    : m_doc(document), m_event(std::move(event)) {
    if (m_event.bookedDish.isEmpty())
        m_event.bookedDish = QStringLiteral("0");
    if (m_event.rate.isEmpty())
        m_event.rate = QStringLiteral("0");
    if (m_doc.m_sections++ > 0)
        m_doc.body().pageBreak();
}

void TwoColumnEventSection::place(const TwoColumnEntry &entry) {
    if (m_left.size() >= m_leftCapacity && m_right.size() >= m_rightCapacity)
        flushCurrentPage();
    (m_left.size() < m_leftCapacity ? m_left : m_right).append(entry);
}

void TwoColumnEventSection::finish() {
    if (!m_left.isEmpty() || !m_right.isEmpty())
        flushCurrentPage(true);
}

void TwoColumnEventSection::flushCurrentPage(bool isLastPage) {
    Q_UNUSED(isLastPage);
    // Each page block is closed at the end of its page: the later pages and the end page stand
    // beside it, not inside it.
    html::Element &page = m_doc.body().add(QStringLiteral("div")).cls(QStringLiteral("page"));
    if (m_isFirstPage) {
        writeBlankLines(page, 3);
        writeHeaderBlock(page, m_event, m_doc.m_options);
    }
    html::Element &columns = page.add(QStringLiteral("div"))
                                 .style({{"padding", "10px 40px 60px"}})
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
        for (const TwoColumnEntry &entry : twoColumnEntries(menu.rows, options.language))
            section.place(entry);
        section.finish();
    }
    return doc.toHtml();
}

}  // namespace zestiva::menu
