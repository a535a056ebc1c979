/*
 * Builds HTML and CSS as text, with run-time values checked or escaped on their way in. A caller
 * fills a Document: rules go to its StyleSheet, nested Elements hang under head and body, and the
 * parts are joined when Document::toHtml() walks the tree. Names, addresses, colours and font
 * lists are checked as they are set or converted, and what fails is dropped or replaced. Text and
 * attribute values are stored raw and escaped once, as they are written. Stream uses the same
 * escaping but appends to its string at once.
 */
#include "documents/html_writer.h"

#include <QColor>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <QtGlobal>
#include <cmath>

namespace zestiva::html {

namespace {

// The set is built on the first call and holds lower-case names, so a lookup must lower-case its
// text first, as isColor() does.
const QSet<QString> &colorNames() {
    static const QSet<QString> names = [] {
        QSet<QString> out;
        for (const QString &n : QColor::colorNames())
            out.insert(n.toLower());
        out.insert(QStringLiteral("transparent"));
        out.insert(QStringLiteral("currentcolor"));
        return out;
    }();
    return names;
}

// Elements that have no content and no end tag.
bool isVoid(const QString &tag) {
    // For these writeTo() stops after the start tag, so children added to such an element are not
    // printed.
    static const QSet<QString> tags{"area", "br", "col", "hr", "img", "input", "meta", "source", "track", "wbr"};
    return tags.contains(tag);
}

// Expects a lower-cased tag: the Element constructor lowers it first, so "SCRIPT" is refused like
// "script". A hyphenated name such as "my-tag" fails the pattern too.
bool isAllowedTag(const QString &tag) {
    static const QRegularExpression name(QStringLiteral("^[a-z][a-z0-9]*$"));
    // Elements that run script, load other documents or move the document's base address.
    static const QSet<QString> refused{"script", "iframe", "frame",  "frameset", "object",   "embed",
                                       "base",   "link",   "applet", "style",    "template", "noscript"};
    return name.match(tag).hasMatch() && !refused.contains(tag);
}

// Expects a lower-cased name, which attr() passes. The "on" prefix covers the event handlers as a
// group, and a name with a colon, such as "xlink:href", fails the pattern. The refused names are
// matched whole, so "data" is refused but "data-id" passes.
bool isAllowedAttribute(const QString &name) {
    static const QRegularExpression valid(QStringLiteral("^[a-z_][-a-z0-9_]*$"));
    // Attributes that take an address, a style or script: set through src(), href(), style().
    static const QSet<QString> refused{"href",   "src",        "srcset", "style",    "action",   "formaction",
                                       "srcdoc", "background", "poster", "data",     "codebase", "http-equiv",
                                       "ping",   "lowsrc",     "dynsrc", "manifest", "xmlns"};
    return valid.match(name).hasMatch() && !name.startsWith(QLatin1String("on")) && !refused.contains(name);
}

// Percent-encodes what a quoted attribute value or a CSS url("") must not hold raw.
QString encodeForQuotes(QString text) {
    // '%' itself is left alone, so codes already in the address are not encoded twice and the
    // order of these replacements does not matter.
    text.replace(QLatin1Char('\''), QLatin1String("%27"));
    text.replace(QLatin1Char('('), QLatin1String("%28"));
    text.replace(QLatin1Char(')'), QLatin1String("%29"));
    text.replace(QLatin1Char('\\'), QLatin1String("%5C"));
    text.replace(QLatin1Char('"'), QLatin1String("%22"));
    return text;
}

// Shared by the three address checks: `schemes` lists what the caller accepts in lower case, and
// `pictureData` admits base64 pictures as well. Blanks around the value are dropped; empty text
// gives the fallback.
Url checkedUrl(const QString &value, const QStringList &schemes, bool pictureData, const Url &fallback) {
    const QString text = value.trimmed();
    if (text.isEmpty())
        return fallback;
    // Handled before QUrl, since "data" is in no caller's scheme list. A match is returned
    // unencoded: the pattern must cover the whole text and admits no quote, bracket or backslash.
    if (text.startsWith(QLatin1String("data:"), Qt::CaseInsensitive)) {
        static const QRegularExpression picture(
            QStringLiteral("^data:image/(png|jpeg|jpg|gif|webp|bmp);base64,[A-Za-z0-9+/]*={0,2}$"),
            QRegularExpression::CaseInsensitiveOption);
        if (!pictureData || !picture.match(text).hasMatch())
            return fallback;
        return Url::trusted(text);
    }
    // Tolerant reading: blanks and quotes in a file address are encoded rather than refused.
    const QUrl url(text, QUrl::TolerantMode);
    if (!url.isValid() || !schemes.contains(url.scheme()))
        return fallback;
    const bool web = url.scheme() != QLatin1String("file");
    if (web && url.host().isEmpty())
        return fallback;
    if (!web && (url.path().isEmpty() || !(url.host().isEmpty() || url.host() == QLatin1String("localhost"))))
        return fallback;
    return Url::trusted(encodeForQuotes(url.toString(QUrl::FullyEncoded)));
}

// Infinity and NaN have no CSS spelling and become 0. Twelve significant digits hide binary
// rounding: 0.1 + 0.2 prints as 0.3. QString::number ignores the locale, so the decimal sign is a
// point, as CSS needs.
QString numberText(double value) {
    if (!std::isfinite(value))
        value = 0;
    return QString::number(value, 'g', 12);
}

}  // namespace

namespace {

// Must list the same characters as the switch in appendEscaped(): one added only there would be
// written raw in a text that holds none of the others.
bool needsEscaping(const QString &text) {
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
        case '<':
        case '>':
        case '"':
        case '\'':
        case 0:
            return true;
        default:
            break;
        }
    }
    return false;
}

}  // namespace

// Works in one pass over the source, so the '&' of an entity just written is not escaped again:
// "a<b" gives "a&lt;b". Text that arrives already escaped is escaped a second time, so callers
// pass it raw.
void appendEscaped(QString &out, const QString &text) {
    if (!needsEscaping(text)) {  // most texts: appended as they are
        out += text;
        return;
    }
    // Room for the text plus an eighth for the longer entities, a guess that the string may
    // outgrow: 80 characters reserve 90.
    out.reserve(out.size() + text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        case '\'':
            out += QLatin1String("&#39;");
            break;
        case 0:
            // HTML has no valid way to write a null character, not even as a numeric reference, so
            // a visible replacement stands in for it.
            out += QChar(QChar::ReplacementCharacter);
            break;
        default:
            out += c;
        }
    }
}

QString escape(const QString &text) {
    QString out;
    appendEscaped(out, text);
    return out;
}

Stream &Stream::text(const QString &text) {
    appendEscaped(m_out, text);
    return *this;
}

// Digits and a minus sign need no escaping.
Stream &Stream::number(int value) {
    m_out += QString::number(value);
    return *this;
}

CssValue CssValue::trusted(QString text) {
    CssValue v;
    v.m_text = std::move(text);
    return v;
}

// An empty side adds no blank, so two empty values stay empty and declarationText() still leaves
// the property out.
CssValue operator+(const CssValue &a, const CssValue &b) {
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return CssValue::trusted(a.m_text + QLatin1Char(' ') + b.m_text);
}

// number(37.5, "px") gives "37.5px"; a NaN gives "0px".
CssValue number(double value, const char *unit) {
    return CssValue::trusted(numberText(value) + QString::fromLatin1(unit));
}

bool isColor(const QString &value) {
    const QString text = value.trimmed();
    static const QRegularExpression hex(QStringLiteral("^#([0-9a-f]{3,4}|[0-9a-f]{6}|[0-9a-f]{8})$"),
                                        QRegularExpression::CaseInsensitiveOption);
    // One number with an optional sign, fraction and unit: "12", "-.5", "40%", "120deg". It is put
    // in at each %1 of the two patterns below.
    static const QString num = QStringLiteral("[+-]?(?:\\d+(?:\\.\\d*)?|\\.\\d+)(?:%|deg)?");
    // The comma form, with an optional fourth part for alpha: "rgba(1, 2, 3, 0.5)". The next
    // pattern takes the blank-separated form, "hsl(120deg 50% 40% / 0.5)". Both check the shape,
    // not the range: "rgb(300, 0, 0)" passes.
    static const QRegularExpression commas(
        QStringLiteral("^(?:rgb|rgba|hsl|hsla)\\(\\s*%1\\s*,\\s*%1\\s*,\\s*%1\\s*(?:,\\s*%1\\s*)?\\)$").arg(num),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression blanks(
        QStringLiteral("^(?:rgb|rgba|hsl|hsla)\\(\\s*%1\\s+%1\\s+%1\\s*(?:/\\s*%1\\s*)?\\)$").arg(num),
        QRegularExpression::CaseInsensitiveOption);
    return hex.match(text).hasMatch() || commas.match(text).hasMatch() || blanks.match(text).hasMatch() ||
           colorNames().contains(text.toLower());
}

// Trimmed again because isColor() trims its own copy; the text written is then exactly the text
// that was checked.
CssValue color(const QString &value, const CssValue &fallback) {
    return isColor(value) ? CssValue::trusted(value.trimmed()) : fallback;
}

// Rebuilds the list family by family, and one bad part rejects it whole. An empty part counts as
// bad, so "" and a list ending in a comma both give the fallback. Example: "Noto  Sans, SERIF"
// becomes "'Noto Sans', serif".
CssValue fontFamily(const QString &value, const CssValue &fallback) {
    static const QRegularExpression family(QStringLiteral("^[\\p{L}\\p{N}_-]+(?: [\\p{L}\\p{N}_-]+)*$"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    static const QSet<QString> generic{"serif",    "sans-serif",    "monospace",    "cursive", "fantasy", "system-ui",
                                       "ui-serif", "ui-sans-serif", "ui-monospace", "emoji",   "math"};
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList out;
    for (QString part : value.split(QLatin1Char(','))) {
        part = part.trimmed();
        // Only a matching pair of quotes is taken off; a stray or mismatched one stays and fails
        // the pattern.
        if (part.size() >= 2 && (part.front() == QLatin1Char('"') || part.front() == QLatin1Char('\'')) &&
            part.back() == part.front())
            part = part.mid(1, part.size() - 2).trimmed();
        part.replace(blanks, QStringLiteral(" "));
        if (!family.match(part).hasMatch())
            return fallback;
        // A generic name must stay bare, since in quotes CSS would look for a font of that name.
        // The others can hold no quote by now, so wrapping them needs no escaping.
        out << (generic.contains(part.toLower()) ? part.toLower() : QLatin1Char('\'') + part + QLatin1Char('\''));
    }
    return out.isEmpty() ? fallback : CssValue::trusted(out.join(QStringLiteral(", ")));
}

// "Noto Serif, serif" becomes 'Noto Serif', 'Noto Sans', 'Noto Sans Gujarati', 'Noto Sans
// Devanagari', serif. A stored list that fails its check counts as empty and leaves the three
// faces and sans-serif.
CssValue documentFontFamily(const QString &stored) {
    const QString checked = fontFamily(stored, CssValue()).text();
    // A checked name holds no comma, so splitting at ", " gives back whole families. The empty
    // case is apart because splitting empty text would yield one empty family.
    QStringList out = checked.isEmpty() ? QStringList() : checked.split(QStringLiteral(", "));
    // A generic family at the end stays the last resort (generic names are written bare).
    const QString generic =
        !out.isEmpty() && !out.last().startsWith(QLatin1Char('\'')) ? out.takeLast() : QStringLiteral("sans-serif");
    // The faces carry their quotes because fontFamily() wrote the stored ones that way; a face
    // already in the list keeps its earlier place.
    for (const char *face : {"'Noto Sans'", "'Noto Sans Gujarati'", "'Noto Sans Devanagari'"})
        if (!out.contains(QLatin1String(face)))
            out << QLatin1String(face);
    out << generic;
    return CssValue::trusted(out.join(QStringLiteral(", ")));
}

Url pictureUrl(const QString &value, const Url &fallback) {
    return checkedUrl(value, {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file")}, true, fallback);
}

Url stylesheetUrl(const QString &value, const Url &fallback) {
    return checkedUrl(value, {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file")}, false,
                      fallback);
}

// mailto is checked apart because it has no host, which checkedUrl() demands of a web address. Its
// pattern excludes blanks, quotes, brackets and backslashes, so the address needs no encoding.
Url linkUrl(const QString &value, const Url &fallback) {
    const QString text = value.trimmed();
    if (text.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) {
        static const QRegularExpression address(QStringLiteral("^mailto:[^\\s\"'<>()\\\\]+$"),
                                                QRegularExpression::CaseInsensitiveOption);
        return address.match(text).hasMatch() ? Url::trusted(text) : fallback;
    }
    return checkedUrl(text, {QStringLiteral("http"), QStringLiteral("https")}, false, fallback);
}

CssValue url(const Url &address) {
    if (address.isEmpty())
        return "none";
    // One arg() call only: a second one chained on could take a code in the address, such as %20,
    // for a place marker.
    return CssValue::trusted(QStringLiteral("url(\"%1\")").arg(address.text()));
}

QString declarationText(const Declarations &declarations) {
    QStringList parts;
    for (const Declaration &d : declarations)
        if (!d.value.isEmpty())
            parts << d.name + QStringLiteral(": ") + d.value.text() + QLatin1Char(';');
    return parts.join(QLatin1Char(' '));
}

// Kept apart from the rules because CSS ignores an @import that follows them; callers may
// therefore add imports at any point.
StyleSheet &StyleSheet::importSheet(const Url &sheet) {
    if (!sheet.isEmpty())
        m_imports << QStringLiteral("@import url(\"%1\");").arg(sheet.text());
    return *this;
}

// The refused characters could end the rule or start another one. '>' is among them, so the child
// selector "ul > li" is refused with a warning, and the chain goes on without that rule.
StyleSheet &StyleSheet::rule(const QString &selector, const Declarations &declarations) {
    static const QRegularExpression unsafe(QStringLiteral("[{}<>;@]"));
    if (selector.trimmed().isEmpty() || selector.contains(unsafe)) {
        qWarning("html::StyleSheet: selector refused: %s", qPrintable(selector));
        return *this;
    }
    m_body += selector + QStringLiteral(" { ") + declarationText(declarations) + QStringLiteral(" }\n");
    return *this;
}

StyleSheet &StyleSheet::page(const PageSetup &setup, const CssValue &margin) {
    // Both values go in with a single arg() call, so a percent sign in the first is not read as a
    // marker for the second.
    m_body += QStringLiteral("@page { size: %1; margin: %2; }\n").arg(setup.cssSize(), margin.text());
    return *this;
}

StyleSheet &StyleSheet::raw(const Markup &css) {
    m_body += css.text();
    if (!m_body.endsWith(QLatin1Char('\n')))
        m_body += QLatin1Char('\n');
    return *this;
}

// Imports come first, whatever the order of the calls. In a CSS string "<\/" still reads as "</",
// while the HTML parser no longer sees an end tag there.
QString StyleSheet::toCss() const {
    QString out;
    for (const QString &i : m_imports)
        out += i + QLatin1Char('\n');
    out += m_body;
    // Nothing inside the style element may close it.
    out.replace(QLatin1String("</"), QLatin1String("<\\/"));
    return out;
}

// A refused tag still yields a working element, so its attributes and children are kept under the
// div.
Element::Element(const QString &tag) : m_tag(tag.toLower()) {
    if (!isAllowedTag(m_tag)) {
        qWarning("html::Element: element <%s> refused, written as <div>", qPrintable(tag));
        m_tag = QStringLiteral("div");
    }
}

// Moving hands over the pointers to the children, so references to them from add() stay valid.
// Elements cannot be copied.
Element::Element(Element &&) noexcept = default;
Element &Element::operator=(Element &&) noexcept = default;
Element::~Element() = default;

// Does no check of the name, which is how style(), src() and href() set names that attr() refuses.
// A name set again keeps its place and takes the new value.
void Element::setAttribute(const QString &name, const QString &value) {
    for (auto &a : m_attributes)
        if (a.first == name) {
            a.second = value;
            return;
        }
    m_attributes.append({name, value});
}

Element &Element::attr(const QString &name, const QString &value) {
    const QString key = name.toLower();
    if (!isAllowedAttribute(key)) {
        qWarning("html::Element: attribute '%s' refused", qPrintable(name));
        return *this;
    }
    setAttribute(key, value);
    return *this;
}

// Replaces the whole style: after two calls only the declarations of the second remain.
Element &Element::style(const Declarations &declarations) {
    setAttribute(QStringLiteral("style"), declarationText(declarations));
    return *this;
}

// An empty address leaves an earlier src as it was, rather than clearing it.
Element &Element::src(const Url &address) {
    if (!address.isEmpty())
        setAttribute(QStringLiteral("src"), address.text());
    return *this;
}

Element &Element::href(const Url &address) {
    if (!address.isEmpty())
        setAttribute(QStringLiteral("href"), address.text());
    return *this;
}

// Empty text adds no child, so isEmpty() stays true; raw() adds one even for empty markup.
Element &Element::text(const QString &text) {
    if (!text.isEmpty())
        m_children.emplace_back(text);
    return *this;
}

Element &Element::raw(const Markup &markup) {
    m_children.emplace_back(markup);
    return *this;
}

// Children live on the heap, so when the vector grows only pointers move and earlier references
// hold. It returns the child, whereas append() returns this element.
Element &Element::add(const QString &tag) {
    auto child = std::make_unique<Element>(tag);
    Element &ref = *child;
    m_children.emplace_back(std::move(child));
    return ref;
}

Element &Element::append(Element child) {
    m_children.emplace_back(std::make_unique<Element>(std::move(child)));
    return *this;
}

Element &Element::pageBreak() {
    add(QStringLiteral("div")).style({{"page-break-before", "always"}});
    return *this;
}

// Zero or a negative count adds nothing.
Element &Element::lineBreaks(int count) {
    for (int i = 0; i < count; ++i)
        add(QStringLiteral("br"));
    return *this;
}

// Writes depth first into the one string, children in the order they were added; the recursion
// goes as deep as the elements are nested.
void Element::writeTo(QString &out) const {
    out += QLatin1Char('<') + m_tag;
    // Escaping here also covers styles: the double quotes of a CSS url("...") become &quot; and do
    // not end the attribute.
    for (const auto &[name, value] : m_attributes)
        out += QLatin1Char(' ') + name + QStringLiteral("=\"") + escape(value) + QLatin1Char('"');
    out += QLatin1Char('>');
    if (isVoid(m_tag))
        return;
    for (const Child &child : m_children) {
        if (const auto *element = std::get_if<std::unique_ptr<Element>>(&child))
            (*element)->writeTo(out);
        else if (const auto *text = std::get_if<QString>(&child))
            appendEscaped(out, *text);
        else
            out += std::get<Markup>(child).text();
    }
    out += QStringLiteral("</") + m_tag + QLatin1Char('>');
}

QString Element::toHtml() const {
    QString out;
    writeTo(out);
    return out;
}

Document::Document() : m_head(QStringLiteral("head")), m_body(QStringLiteral("body")) {}

// The parts are written in a fixed order, whatever the order in which the caller set them. Without
// the doctype browsers lay the page out in quirks mode.
QString Document::toHtml() const {
    QString out;
    if (m_doctype)
        out += QStringLiteral("<!DOCTYPE html>\n");
    out += QStringLiteral("<html");
    if (!m_language.isEmpty())
        out += QStringLiteral(" lang=\"") + escape(m_language) + QLatin1Char('"');
    // The character set comes before the title because browsers look for it near the start of the
    // file.
    out += QStringLiteral("><head><meta charset=\"utf-8\">");
    if (!m_title.isEmpty())
        out += QStringLiteral("<title>") + escape(m_title) + QStringLiteral("</title>");
    // Cuts 6 characters at the front and 7 at the end, 13 in all; an empty head is exactly 13 long
    // and gives nothing. The count holds only while the head element has no attributes. The string
    // needs a name because the view below does not own its text.
    QString head = m_head.toHtml();  // "<head>...</head>": only its content goes here
    out += QStringView(head).mid(6, head.size() - 13);
    // The CSS is not escaped, as browsers do not decode entities inside a style element.
    if (!m_style.isEmpty())
        out += QStringLiteral("\n<style>\n") + m_style.toCss() + QStringLiteral("</style>\n");
    out += QStringLiteral("</head>");
    m_body.writeTo(out);
    out += QStringLiteral("</html>");
    return out;
}

}  // namespace zestiva::html
