#include "documents/package_menu.h"

#include "Language/otherlanguage.h"
#include "documents/html_writer.h"

#include <QJsonArray>

namespace zestiva::packagemenu {

namespace {

using html::CssValue;
using html::Element;

QString textOf(const QJsonObject &o, const char *key) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    return QString();
}

// A text by the language: English for "0", Hindi for "1", the third language else; with
// `fallBack`, the English text where the chosen one is missing or empty.
QString byLanguage(const QJsonObject &o, const QString &language, const char *eng, const char *hin, const char *oth,
                   bool fallBack) {
    if (language == QLatin1String("0"))
        return textOf(o, eng);
    const QString chosen = textOf(o, language == QLatin1String("1") ? hin : oth);
    return chosen.isEmpty() && fallBack ? textOf(o, eng) : chosen;
}

QString label(const QString &language, const QString &languageName, const char *key, const char *english,
              const char *hindi) {
    if (language == QLatin1String("0"))
        return QString::fromUtf8(english);
    if (language == QLatin1String("1"))
        return QString::fromUtf8(hindi);
    return Otherlanguage::getText(QString::fromUtf8(key), languageName);
}

void blankLines(Element &parent, int count) {
    for (int i = 0; i < count; ++i)
        parent.add(QStringLiteral("div")).cls(QStringLiteral("blank-line"));
}

// "<label> : <value>" in the cover's colours.
void coverLine(Element &cover, const QString &labelText, const QString &value, const CssValue &nameColour,
               const CssValue &detailColour) {
    Element &outer = cover.add(QStringLiteral("span")).style({{"color", nameColour}});
    Element &inner = outer.add(QStringLiteral("span")).style({{"color", detailColour}});
    inner.add(QStringLiteral("b")).style({{"color", nameColour}}).text(labelText + QStringLiteral(" :"));
    inner.text(QStringLiteral(" ") + value);
}

// The head: the web font, the page background and the classes of the cover, the rows and the
// notes page. Kept apart from the body so that a shared menu frame can take its place.
void writeStyle(html::StyleSheet &style, const Options &o) {
    const CssValue categoryColour = html::color(o.categorycolor, "black");
    style.importSheet(html::stylesheetUrl(o.fontfamilyUrl))
        .rule(QStringLiteral("body"),
              {{"font-family", html::fontFamily(o.fontfamily, "sans-serif")},
               {"text-align", "center"},
               {"margin", "0"},
               {"padding", "0"},
               {"height", "100vh"},
               {"background", html::url(html::pictureUrl(o.middlePicture)) + CssValue("repeat center / cover")}})
        .rule(QStringLiteral(".blank-line"), {{"height", "37px"}})
        .rule(QStringLiteral(".blank-line-category"), {{"height", "20px"}})
        .rule(QStringLiteral("h2"), {{"font-size", "22px"}, {"line-height", "37px"}, {"margin", "0"}})
        .rule(QStringLiteral("ul"), {{"list-style", "none"}, {"margin", "0"}, {"padding", "0"}})
        .rule(QStringLiteral("li"), {{"font-size", "18px"}, {"line-height", "37px"}, {"margin", "0"}})
        .rule(QStringLiteral(".cover-page"),
              {{"background", html::url(html::pictureUrl(o.coverPicture)) + CssValue("no-repeat center / cover")},
               {"height", "297mm"},
               {"width", "100%"},
               {"padding", "100px"},
               {"box-sizing", "border-box"},
               {"display", "flex"},
               {"flex-direction", "column"},
               {"align-items", "center"},
               {"justify-content", "flex-end"},
               {"gap", "10px"}})
        .rule(QStringLiteral(".end-page"),
              {{"background", html::url(html::pictureUrl(o.notesPicture)) + CssValue("no-repeat center / cover")},
               {"min-height", "100vh"},
               {"color", categoryColour},
               {"text-align", "left"},
               {"padding-left", "40px"},
               {"padding-right", "40px"},
               {"display", "flex"},
               {"flex-direction", "column"},
               {"justify-content", "flex-start"},
               {"page-break-after", "avoid"}});
}

}  // namespace

bool hasPackage(const QJsonObject &answer) {
    const QJsonArray packages = answer.value(QStringLiteral("package")).toArray();
    return !packages.isEmpty() && packages.first().isObject();
}

QStringList notesLines(const QString &notes) {
    QStringList lines = notes.split(QLatin1Char('\n'));
    for (QString &line : lines)
        line.prepend(QStringLiteral("-> "));
    return lines;
}

QString compose(const QJsonObject &answer, const Options &o) {
    const QJsonObject package = answer.value(QStringLiteral("package")).toArray().first().toObject();
    const QString &lang = o.language;
    const CssValue nameColour = html::color(o.cusnamecolor, "black");
    const CssValue detailColour = html::color(o.cusdetailcolor, "black");
    const CssValue categoryColour = html::color(o.categorycolor, "black");
    const CssValue itemColour = html::color(o.catitemcolor, "black");

    html::Document doc;
    doc.setTitle(textOf(package, "name_eng"));
    writeStyle(doc.style(), o);

    Element &body = doc.body();

    // The cover page.
    Element &cover = body.add(QStringLiteral("div")).cls(QStringLiteral("cover-page"));
    if (o.showcover == 0)
        cover.lineBreaks(o.coverline);
    html::Declarations nameStyle{{"font-size", "30px"}, {"font-weight", "bold"}};
    if (o.nameInCategoryColour)
        nameStyle.append({"color", categoryColour});
    cover.add(QStringLiteral("div"))
        .cls(QStringLiteral("package-name"))
        .style(nameStyle)
        .text(byLanguage(package, lang, "name_eng", "name_hin", "name_oth", false));
    coverLine(cover, label(lang, o.languageName, "name", "Name", "नाम"), o.customerName, nameColour, detailColour);
    coverLine(cover, label(lang, o.languageName, "date", "Date", "तारीख"), o.date, nameColour, detailColour);

    blankLines(body, 3);

    // The rows.
    const QJsonArray rows = answer.value(QStringLiteral("subpackage")).toArray();
    const QString any = Otherlanguage::getText(QStringLiteral("any"), o.languageName);
    for (int i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows.at(i).toObject();
        if (o.variant == Variant::setMenu && i > 0 && i % 12 == 0) {
            body.pageBreak();
            blankLines(body, 2);
        }
        body.add(QStringLiteral("div")).cls(QStringLiteral("blank-line-category"));
        body.add(QStringLiteral("h2"))
            .style({{"color", categoryColour}})
            .text(byLanguage(row, lang, "cat_eng", "cat_hin", "cat_oth", true));
        if (o.variant == Variant::setMenu) {
            body.add(QStringLiteral("p"))
                .style({{"margin", "0"}, {"padding", "0"}, {"color", itemColour}})
                .text(QStringLiteral("( ") + any + QStringLiteral(" ") + textOf(row, "menuqty") + QStringLiteral(" )"));
        }
        Element &list = body.add(QStringLiteral("ul")).style({{"color", itemColour}});
        const bool custom = o.variant == Variant::custom;
        for (const QJsonValue &d : row.value(QLatin1String(custom ? "items" : "submenu")).toArray()) {
            const QJsonObject dish = d.toObject();
            list.add(QStringLiteral("li"))
                .text(custom ? textOf(dish, "menuqty")
                             : byLanguage(dish, lang, "item_eng", "item_hin", "item_oth", true));
        }
    }

    // The notes page.
    body.pageBreak();
    Element &end = body.add(QStringLiteral("div")).cls(QStringLiteral("end-page"));
    if (o.shownotes == 1)
        end.lineBreaks(o.notesline);
    Element &notes = end.add(QStringLiteral("div")).cls(QStringLiteral("notes"));
    const QStringList lines = notesLines(o.shownotes == 1 ? textOf(package, "notes") : QString());
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            notes.raw(html::Markup("<br>"));
        notes.text(lines.at(i));
    }
    body.add(QStringLiteral("div")).style({{"page-break-after", "always"}});
    return doc.toHtml();
}

}  // namespace zestiva::packagemenu
