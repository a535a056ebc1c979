#pragma once
// Composing the HTML text of the printed documents (menus, cards, sheets, reports).
//
// Text that comes from records or the user (names, notes, venues, anything from the service)
// goes in through text() and attr() and is always escaped. Markup goes in unescaped only as
// `Markup`, which is made from a literal of the program or, deliberately, with
// Markup::trusted(). CSS values are `CssValue`s: literals of the program, numbers, or values
// that passed a check (color(), fontFamily(), url()); a stored colour, font or picture address
// that fails its check is replaced by the default the caller names. A QString never becomes
// CSS or markup by accident: there is no implicit way from one to the other.
//
//     html::Document doc;
//     doc.style()
//         .importSheet(html::stylesheetUrl(store.readText("fontfamilyUrl")))
//         .rule("body", {{"font-family", html::fontFamily(store.readText("fontfamily"), "sans-serif")},
//                        {"background", html::url(html::pictureUrl(middle)) + "repeat center / cover"}})
//         .rule("h2", {{"color", html::color(store.readText("categorycolor"), "black")}});
//     html::Element &list = doc.body().add("ul");
//     list.each(items, [](html::Element &ul, const Item &item) { ul.add("li").text(item.name); });
//     doc.body().pageBreak();
//     const QString text = doc.toHtml();

#include "documents/page_setup.h"

#include <QList>
#include <QString>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace zestiva::html {

// Text made safe to stand between tags and inside quoted attribute values: & < > " ' escaped.
QString escape(const QString &text);
// The same appended to `out`.
void appendEscaped(QString &out, const QString &text);

// Markup written as it stands. Only a string literal of the program converts to it; text built
// at run time must say so with trusted().
class Markup {
public:
    template <std::size_t N>
    explicit Markup(const char (&literal)[N]) : m_text(QString::fromUtf8(literal, qsizetype(N) - 1)) {}
    static Markup trusted(QString text) { return Markup(std::move(text), 0); }
    const QString &text() const { return m_text; }

private:
    Markup(QString text, int) : m_text(std::move(text)) {}
    QString m_text;
};

// A value that may stand after a CSS property's colon. String literals of the program convert
// to it; run-time text goes through one of the checks below (or, deliberately, trusted()).
class CssValue {
public:
    CssValue() = default;
    template <std::size_t N>
    CssValue(const char (&literal)[N]) : m_text(QString::fromUtf8(literal, qsizetype(N) - 1)) {}
    static CssValue trusted(QString text);
    const QString &text() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }
    // Two values side by side ("url(...) no-repeat").
    friend CssValue operator+(const CssValue &a, const CssValue &b);
    friend bool operator==(const CssValue &a, const CssValue &b) { return a.m_text == b.m_text; }

private:
    QString m_text;
};

// A number with a unit ("37px", "40%", "210mm"); unit is a literal of the program.
CssValue number(double value, const char *unit = "");
inline CssValue px(double value) { return number(value, "px"); }

// A colour: #rgb, #rgba, #rrggbb, #rrggbbaa, rgb()/rgba()/hsl()/hsla() with numbers, or a CSS
// colour name (any letter case), surrounding blanks ignored; anything else gives `fallback`.
CssValue color(const QString &value, const CssValue &fallback);
bool isColor(const QString &value);

// A font family list ("Noto Sans Gujarati, sans-serif"): each family made of letters, digits,
// blanks, '-' and '_' (optionally in quotes); written quoted, generic families bare. Anything
// else, or nothing, gives `fallback`.
CssValue fontFamily(const QString &value, const CssValue &fallback);

// The font family list a document prints in: the business's stored family (checked as above),
// then the faces the documents' layout is measured on, so that Gujarati and Devanagari letters
// (which the stored web font lacks) print in those faces, bold in their own bold faces, and
// Latin ones too where the web font did not load; then the generic sans-serif.
CssValue documentFontFamily(const QString &stored);

// A checked address, percent-encoded so that it stands safely in a quoted attribute and in a
// CSS url(""). Empty means none.
class Url {
public:
    Url() = default;
    // An address of the program (a default picture).
    template <std::size_t N>
    Url(const char (&literal)[N]) : Url(QString::fromUtf8(literal, qsizetype(N) - 1), 0) {}
    // An address the program made itself, taken as it stands.
    static Url trusted(QString text) { return Url(std::move(text), 0); }
    const QString &text() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }
    friend bool operator==(const Url &a, const Url &b) { return a.m_text == b.m_text; }

private:
    Url(QString text, int) : m_text(std::move(text)) {}
    QString m_text;
};

// A picture: an http, https or file address, or a data: address of a PNG, JPEG, GIF, WebP or
// BMP picture in base64. Anything else (javascript:, data:text/html, SVG, blanks and quotes
// that break out of the value) gives `fallback`.
Url pictureUrl(const QString &value, const Url &fallback = {});
// A style sheet (the web-font sheet): an http, https or file address.
Url stylesheetUrl(const QString &value, const Url &fallback = {});
// A link: an http, https or mailto address.
Url linkUrl(const QString &value, const Url &fallback = {});

// url("...") for a checked address; "none" for an empty one.
CssValue url(const Url &address);

// One declaration of a rule or an inline style. The property is a literal of the program.
struct Declaration {
    template <std::size_t N>
    Declaration(const char (&property)[N], CssValue v)
        : name(QString::fromUtf8(property, qsizetype(N) - 1)), value(std::move(v)) {}
    QString name;
    CssValue value;
};
using Declarations = QList<Declaration>;

// "name: value; name: value;" (declarations whose value is empty are left out).
QString declarationText(const Declarations &declarations);

class StyleSheet {
public:
    // @import url("..."); nothing for an empty address. Imports are written first.
    StyleSheet &importSheet(const Url &sheet);
    // selector { declarations }. A selector holding { } < > ; or @ is refused (nothing written).
    StyleSheet &rule(const QString &selector, const Declarations &declarations);
    // @page { size: ...; margin: ... } for the page setup.
    StyleSheet &page(const PageSetup &setup, const CssValue &margin = "0");
    // CSS of the program written as it stands (after the rules written so far).
    StyleSheet &raw(const Markup &css);
    bool isEmpty() const { return m_imports.isEmpty() && m_body.isEmpty(); }
    QString toCss() const;

private:
    QStringList m_imports;
    QString m_body;
};

class Element {
public:
    // tag: a literal name of the program (letters, digits); anything else becomes "div".
    explicit Element(const QString &tag);
    Element(Element &&) noexcept;
    Element &operator=(Element &&) noexcept;
    ~Element();

    const QString &tag() const { return m_tag; }

    // An attribute whose value is escaped. Attributes that run script (on...) or take an
    // address or a style (href, src, style, action, srcdoc, ...) are refused here: use src(),
    // href() and style().
    Element &attr(const QString &name, const QString &value);
    Element &id(const QString &value) { return attr(QStringLiteral("id"), value); }
    Element &cls(const QString &names) { return attr(QStringLiteral("class"), names); }
    Element &style(const Declarations &declarations);
    Element &src(const Url &address);
    Element &href(const Url &address);

    // Escaped text.
    Element &text(const QString &text);
    // Markup as it stands.
    Element &raw(const Markup &markup);
    // A new child element; the reference stays valid while this element lives.
    Element &add(const QString &tag);
    Element &append(Element child);

    // One call of fn(*this, row) (or fn(*this, row, index)) per row, in order.
    template <typename Rows, typename Fn>
    Element &each(const Rows &rows, Fn &&fn) {
        int index = 0;
        for (const auto &row : rows) {
            if constexpr (std::is_invocable_v<Fn &, Element &, decltype(row), int>)
                fn(*this, row, index);
            else
                fn(*this, row);
            ++index;
        }
        return *this;
    }

    // An empty block that starts a new printed page (page-break-before: always).
    Element &pageBreak();
    // `count` line breaks.
    Element &lineBreaks(int count);

    bool isEmpty() const { return m_children.empty(); }
    void writeTo(QString &out) const;
    QString toHtml() const;

private:
    void setAttribute(const QString &name, const QString &value);

    using Child = std::variant<std::unique_ptr<Element>, QString, Markup>;  // element, text, markup
    QString m_tag;
    QList<std::pair<QString, QString>> m_attributes;  // values escaped when written
    std::vector<Child> m_children;
};

// A piece of markup that is a string literal of the program, checked so when compiled: the tags
// and fixed styles a Stream writes.
class Literal {
public:
    template <std::size_t N>
    consteval Literal(const char (&literal)[N]) : m_view(literal, qsizetype(N) - 1) {}
    QLatin1StringView view() const { return m_view; }

private:
    QLatin1StringView m_view;
};

// Markup written straight into one text, for the rows of long documents (reports of thousands of
// rows), where a tree of elements would cost more than the rows themselves. It holds the same
// rules as the elements: markup only as literals of the program or Markup, text escaped, and
// numbers. What it wrote becomes Markup for an element by markup().
//
//     html::Stream rows;
//     rows.tag("<div class=\"row\" style=\"min-height: ").number(height).tag("px;\">").text(name).tag("</div>");
//     page.add("div").cls("content").raw(std::move(rows).markup());
class Stream {
public:
    Stream &tag(Literal literal) {
        m_out += literal.view();
        return *this;
    }
    Stream &tag(const Markup &markup) {
        m_out += markup.text();
        return *this;
    }
    Stream &text(const QString &text);
    Stream &number(int value);
    void reserve(qsizetype size) { m_out.reserve(size); }
    Markup markup() && { return Markup::trusted(std::move(m_out)); }

private:
    QString m_out;
};

// A whole document: <!DOCTYPE html>, <html lang>, a head with the character set, the title and
// the style sheet, and the body.
class Document {
public:
    Document();
    Document &setDoctype(bool on) {
        m_doctype = on;
        return *this;
    }
    Document &setLanguage(const QString &language) {
        m_language = language;
        return *this;
    }
    Document &setTitle(const QString &title) {
        m_title = title;
        return *this;
    }
    StyleSheet &style() { return m_style; }
    // Further head content (meta elements and the like).
    Element &head() { return m_head; }
    Element &body() { return m_body; }
    QString toHtml() const;

private:
    bool m_doctype = true;
    QString m_language;
    QString m_title;
    StyleSheet m_style;
    Element m_head;
    Element m_body;
};

}  // namespace zestiva::html
