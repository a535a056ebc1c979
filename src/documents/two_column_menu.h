#pragma once
// The two-column menu: categories and dishes laid into two columns on each page, the header
// block on the first page of each section (an event). The left column fills before the right
// one; a page is written when both are full and another entry comes. A name too long for its
// column is shrunk, then wrapped (text_fit.h): the columns hold lines, and a wrapped name sets its
// lines close together and takes the column's lines they fill. A heading goes to the next column
// (or page) with its first dish rather than end a column alone; its further dishes may go on at
// the top of the next column or page without it.
//
// The layout is open so that documents over several events (the customer-wide menus) lay their
// sections one after the other into one document:
//
//     TwoColumnDocument doc(options, compact, blackAndWhite);
//     for (each event) { TwoColumnEventSection s(doc, event); for (entry) s.place(entry); s.finish(); }
//     const QString html = doc.toHtml();

#include "documents/menu_frame.h"

#include <QList>
#include <QString>

namespace zestiva::menu {

struct TwoColumnEntry {
    bool heading = false;  // a category heading; otherwise a dish
    QString name;
    // Its size where the document's headings, and its dishes, print at one size each (0: its own
    // fit's).
    double sizePx = 0;
};

// Categories and dishes of the rows, names in the document's language ("0" English, "1" Hindi,
// "2" third language, any other index English); a name missing or blank in the language gives the
// English one, and "" when that is missing too. Other rows are skipped.
QList<TwoColumnEntry> twoColumnEntries(const QList<MenuRow> &rows, const MenuLanguage &language);

// Sets every heading of `entries` to one size and every dish to one size: for each kind the
// largest at which each of its names fits its column as it would alone.
void oneSizePerKind(const QList<QList<TwoColumnEntry> *> &entries);

// The lines an entry takes in its column.
int twoColumnLines(const TwoColumnEntry &entry);

inline constexpr int kTwoColumnFirstPageRows = 15;
inline constexpr int kTwoColumnLaterPageRows = 22;

class TwoColumnDocument {
public:
    // `compact`: page blocks of 210mm by 297mm; otherwise one screen high. The end page is one
    // sheet high; `blackAndWhite`: its picture sits at the bottom of a 210mm wide block.
    TwoColumnDocument(MenuFrameOptions options, bool compact, bool blackAndWhite);
    const MenuFrameOptions &options() const { return m_options; }
    html::Element &body() { return m_document.body(); }
    html::Document &document() { return m_document; }
    // Writes the end page and gives the document's text (once).
    QString toHtml();
    // The entries of one column.
    static void renderColumn(html::Element &column, const QList<TwoColumnEntry> &entries);

private:
    friend class TwoColumnEventSection;
    MenuFrameOptions m_options;
    html::Document m_document;
    bool m_hasPages = false;  // a page block has been written
    bool m_finished = false;
};

class TwoColumnEventSection {
public:
    TwoColumnEventSection(TwoColumnDocument &document, MenuEvent event);
    // `keep`: the lines of what must stand in the same column or the column beside it (a
    // heading's first dish), which the entry leaves room for.
    void place(const TwoColumnEntry &entry, int keep = 0);
    // Places `entries` in order, each heading with room for its first dish after it.
    void placeAll(const QList<TwoColumnEntry> &entries);
    // Writes the page that still holds entries.
    void finish();
    // One page of the section, with the header block on its first; empties both columns. A
    // section's first page starts a new sheet after the sections before it (a section without
    // entries writes nothing, so no sheet stays empty). A header block grown past its rows takes
    // a page of its own ahead of the section's first page, as in the line-counted menus.
    void flushCurrentPage(bool isLastPage = false);

    const QList<TwoColumnEntry> &leftColumn() const { return m_left; }
    const QList<TwoColumnEntry> &rightColumn() const { return m_right; }

private:
    TwoColumnDocument &m_doc;
    MenuEvent m_event;
    QList<TwoColumnEntry> m_left, m_right;
    bool m_isFirstPage = true;
    bool m_headerOwnPage = false;  // the header block outgrows its rows and takes a page of its own
    int m_leftLines = 0, m_rightLines = 0;  // the lines the columns' entries take
    int m_leftCapacity = kTwoColumnFirstPageRows;
    int m_rightCapacity = kTwoColumnFirstPageRows;
};

// Black and white: every colour "#000000" (the composer applies it itself).
void applyTwoColumnMemberDifferences(MenuFrameOptions &options, bool blackAndWhite);
QString composeTwoColumnMenu(const EventMenu &menu, const MenuFrameOptions &options, bool compact, bool blackAndWhite);

}  // namespace zestiva::menu
