#pragma once
// The frame every menu document shares (event menus in their templates, package menus, the
// customer-wide menus): the head with its style sheet, the cover page, the header block with the
// event's values, the `content` block that a template fills, and the end page with the notes.
//
// Everything here is a pure function of records and options: no store, no network. The
// controller reads the store, checks the pictures and fills `MenuFrameOptions`; a template writes
// its body into the `content` block:
//
//     MenuFrame frame(menu.event, options);
//     writeSimpleBody(frame.content(), menu.rows, options.language, options.colours);
//     const QString html = frame.toHtml();
//
// A template whose frame differs in a place the options name sets that option; one with a page
// structure of its own uses the pieces (writeMenuStyle, writeHeaderBlock, writeEndPage) directly.

#include "documents/html_writer.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

namespace zestiva::menu {

// A text line of the menu documents, in px: header rows, headings and item lines.
inline constexpr int kLinePx = 37;
// A blank line at the top of a page, in px.
inline constexpr int kPageTopLinePx = 25;
// The room the page pictures' frame and corner ornaments take at each side of a page, in px:
// text stays inside it.
inline constexpr int kFrameInsetPx = 90;
// The width of a text line between the frame's sides on an A4 page (794 px), less a margin.
inline constexpr int kMenuLinePx = 794 - 2 * kFrameInsetPx - 14;
// Where the notes start on the notes page, in px: below the notes picture's band.
inline constexpr int kNotesTopPx = 160;
// Where the notes end on the notes page, in px from its foot: above the picture's foot ornaments.
inline constexpr int kNotesFootPx = 90;
// The height of an A4 page, in px.
inline constexpr int kA4HeightPx = 1122;

// The document language: "0" English, "1" Hindi, "2" the account's third language. Record texts
// are read from `_eng` for "0", `_hin` for "1" and `_oth` for any other index. `name` is the
// language's name under which the third language's labels are looked up.
struct MenuLanguage {
    QString index = QStringLiteral("0");
    QString name;

    enum class Field { eng, hin, oth };
    Field field() const;
    // The header block exists for "0", "1" and "2" only.
    bool hasHeader() const;
    // One of three texts by the language.
    const QString &pick(const QString &eng, const QString &hin, const QString &oth) const;
};

// A menu answer that cannot be composed (no `event`, a date or time that does not read).
class MenuDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One row of an event menu answer's `data`.
struct MenuRow {
    enum class Type { category, catdetails, item, ing, other };
    Type type = Type::other;
    // The row's text in the three languages; nullopt where the answer has none (or null).
    std::optional<QString> eng, hin, oth;

    std::optional<QString> text(const MenuLanguage &language) const;
    // The text in `language`, the English text where that one is missing or blank.
    std::optional<QString> name(const MenuLanguage &language) const;
    static MenuRow fromJson(const QJsonObject &row);
};

// The event values of the header block, formatted as printed.
struct MenuEvent {
    QString cusEng, cusHin, cusOth;
    QString evtEng, evtHin, evtOth;
    QString date;  // "dd-MM-yyyy"
    QString time;  // "hh:mm a"
    QString venue;
    QString bookedDish;
    QString rate;

    // From the answer's `event`; throws MenuDataError when the date or the time does not read.
    static MenuEvent fromJson(const QJsonObject &event);
};

// An event menu answer: rows in reading order and the event.
struct EventMenu {
    QList<MenuRow> rows;
    MenuEvent event;

    // True when the answer carries a `data` list (a failed fetch carries none).
    static bool hasData(const QJsonObject &answer);
    // Throws MenuDataError when `data` is not a list or `event` is no object.
    static EventMenu fromJson(const QJsonObject &answer);
};

// The one naming rule of every menu document: a Hindi or third-language name that is missing or
// blank prints the English one (the customer and event names and the text of every row).
void fillFromEnglish(EventMenu &menu, const MenuLanguage &language);

// Colours of the document; an empty value writes no colour (the text takes the default black).
struct MenuColours {
    html::CssValue label;  // header labels
    html::CssValue value;  // header values
    html::CssValue category;  // category headings
    html::CssValue itemList;  // the list that holds a category's items
    html::CssValue item;  // an item line
    html::CssValue catDetail;  // category details (gala)
    html::CssValue ing;  // ingredient lines

    // The account's colours as stored texts, each checked; a text that is no colour gives black.
    static MenuColours fromTexts(const QString &cusname, const QString &cusdetail, const QString &category,
                                 const QString &catitem, const QString &catdetail, const QString &ing);
    // Black written everywhere except on item lines, which take their list's black.
    static MenuColours black();
    // No colour written anywhere.
    static MenuColours none() { return {}; }
};

// The three pictures, already checked by the caller.
struct MenuPictures {
    html::Url background;
    html::Url cover;
    html::Url endPage;
};

struct MenuNotes {
    bool show = true;
    int linesBefore = 2;  // line breaks ahead of the notes text
    QString text;
};

// The notes as the end pages print them, in bold between the end page's frame and its band: at
// their base size when they fit one page; else shrunk, at most to textfit::kFitFloor of it, to
// the largest size at which they fit; at that smallest size, what does not fit continues on
// further end pages with the same picture.
struct NotesPages {
    QStringList pages;  // the text of each end page, the first after the notes' line breaks
    double sizePx = 0;  // 0: the end page's own size and line height
    int lineHeightPx = 0;

    // `basePx`: the size the end page prints its notes in.
    static NotesPages of(const MenuNotes &notes, double basePx);
    // The size and line height when the notes are shrunk, else nothing.
    html::Declarations style() const;
};

struct MenuFrameOptions {
    MenuLanguage language;
    html::Url fontSheet;  // the web-font style sheet imported first
    html::CssValue fontFamily;  // the body's font family
    MenuColours colours;
    MenuPictures pictures;
    MenuNotes notes;

    // Where the members of the templates differ from the frame.
    // The notes text stands directly in the end-page block (its 24 px bold) instead of an inner
    // 22 px bold block.
    bool notesInEndPage = false;
    // Height of the end page: "auto" in the frame.
    html::CssValue endPageHeight = "auto";
    // Size of the cover and end pages: 210mm by 297mm in the frame.
    html::CssValue pageWidth = "210mm";
    html::CssValue pageHeight = "297mm";
    html::CssValue pageMargin;  // written when set
    html::CssValue pagePadding;  // written when set
    // Extra style rules of a template, written after the frame's.
    QList<std::pair<QString, html::Declarations>> extraRules;
};

// The header labels ("Name :" ...) of a language: fixed texts for "0" and "1", the document
// label table for any other index.
struct HeaderLabels {
    QString name, date, dish, event, time, rate, venue;
    static HeaderLabels of(const MenuLanguage &language);
};

// The style sheet of the frame (font import first, then the rules, then `extraRules`).
void writeMenuStyle(html::StyleSheet &style, const MenuFrameOptions &options);
// The rows of the header block as a page plan counts them, when no value outgrows its cell.
inline constexpr int kHeaderRows = 3;
// The three header rows (nothing for a language without a header block). A value too long for
// its cell shrinks, then wraps, and its row grows: gives the rows of kLinePx the block takes
// (kHeaderRows when nothing wraps past its row, 0 without a block).
int writeHeaderBlock(html::Element &parent, const MenuEvent &event, const MenuFrameOptions &options);
// The header block as the line-counted menus write it ahead of their rows: a block grown past
// its rows takes its page, and the rows start on the next one (after its three blank lines),
// where at least the room the page plan gave the first page's rows is free.
void writeHeaderPage(html::Element &parent, const MenuEvent &event, const MenuFrameOptions &options);
// The end page: the notes' line breaks and text (and the further end pages long notes take,
// each after a page break).
void writeEndPage(html::Element &parent, const MenuFrameOptions &options);
// The end pages of `notes` into `parent`: blocks of class `endClass`, a page break between two
// when `breakBetween` (a class that breaks the page itself needs none), each holding its part of
// the notes directly (24 px bold) or, with `innerBlock`, in an inner block of 22 px bold.
void writeNotesPages(html::Element &parent, const MenuNotes &notes, const QString &endClass, bool breakBetween,
                     bool innerBlock);
// The block that prints the running pages' picture on every sheet, from its top (first in the
// body), and its style rule.
void writePageBackground(html::Element &body);
void writePageBackgroundRule(html::StyleSheet &style, const html::Url &picture);
// `count` empty blocks of class `blank-line`.
void writeBlankLines(html::Element &parent, int count);

// The whole frame: head, cover page, page break, three blank lines, header block, the `content`
// block (filled by the template through content()), page break, end page, footer.
class MenuFrame {
public:
    MenuFrame(const MenuEvent &event, MenuFrameOptions options);
    // A frame whose header block is written by `header` (a package menu, say, with no event):
    // it is called with the body after the three blank lines, before the `content` block.
    using HeaderWriter = std::function<void(html::Element &body, const MenuFrameOptions &options)>;
    MenuFrame(MenuFrameOptions options, const HeaderWriter &header);

    html::Element &content() { return *m_content; }
    html::Document &document() { return m_document; }
    const MenuFrameOptions &options() const { return m_options; }
    // Writes the end of the document and gives its text (once).
    QString toHtml();

private:
    MenuFrameOptions m_options;
    html::Document m_document;
    html::Element *m_content = nullptr;
    bool m_finished = false;
};

}  // namespace zestiva::menu
