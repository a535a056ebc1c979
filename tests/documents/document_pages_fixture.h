#pragma once
// A large customer for the page checks of the printed documents: three events, the first with
// eight categories of eight dishes (long names among them, Hindi names missing on some, Gujarati
// on others), ingredient and detail lines; and the documents composed as the controllers of each
// path and colour mode compose them, with the page count each document plans.

#include "documents/customer_menu.h"
#include "documents/customer_menu_templates.h"
#include "documents/gala_menu.h"
#include "documents/ingredients_menu.h"
#include "documents/menu_cards.h"
#include "documents/simple_menu.h"
#include "documents/table_cards.h"
#include "documents/two_column_menu.h"
#include "pdf/pdf_tools.h"
#include "support/pdf_page_check.h"

#include <QDebug>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QUrl>
#include <QJsonObject>
#include <QtMath>

namespace pagefixture {

using namespace zestiva;
using namespace zestiva::menu;

// Which rows an answer carries: the simple fetch, the one with ingredients, the one with details.
enum class Shape { simple, ingredients, details };

inline QString longName(int c, int i) {
    static const QStringList names{QStringLiteral("Paneer Butter Masala with Kasuri Methi and Fresh Cream"),
                                   QStringLiteral("Dal Makhani"),
                                   QStringLiteral("Vegetable Dum Biryani with Saffron, Mint and Fried Onions"),
                                   QStringLiteral("Jeera Rice"),
                                   QStringLiteral("Stuffed Capsicum in Tangy Tomato Gravy with Cashew Paste"),
                                   QStringLiteral("Kadhi Pakoda"),
                                   QStringLiteral("Rajasthani Gatte ki Sabzi"),
                                   QStringLiteral("Rasmalai")};
    return QStringLiteral("%1 %2.%3").arg(names.at((c + i) % names.size())).arg(c).arg(i);
}

// One event's rows: `categories` of `dishes` each.
inline QJsonArray rows(Shape shape, int categories, int dishes) {
    QJsonArray out;
    for (int c = 1; c <= categories; ++c) {
        QJsonObject cat{{"type", "CATEGORY"},
                        {"cat_eng", QStringLiteral("Category %1 Specialities").arg(c)},
                        {"cat_oth", QStringLiteral("વિભાગ %1 વિશેષ").arg(c)}};
        if (c % 3 != 0)
            cat.insert("cat_hin", QStringLiteral("श्रेणी %1").arg(c));
        out.append(cat);
        if (shape == Shape::details)
            out.append(QJsonObject{{"type", "catdetails"},
                                   {"eng_details", QStringLiteral("Served hot at the counter")},
                                   {"hin_details", QStringLiteral("गरम परोसा जाता है")},
                                   {"oth_details", QStringLiteral("ગરમ પીરસાય છે")}});
        for (int i = 1; i <= dishes; ++i) {
            QJsonObject dish{{"type", "item"}, {"item_eng", longName(c, i)}};
            if (i % 5 != 0)
                dish.insert("item_hin", QStringLiteral("पकवान %1-%2").arg(c).arg(i));
            if (i % 7 != 0)
                dish.insert("item_oth", QStringLiteral("વાનગી %1-%2 સ્વાદિષ્ટ").arg(c).arg(i));
            else
                dish.insert("item_oth", QStringLiteral("  "));
            out.append(dish);
            if (shape != Shape::simple && i % 3 == 1)
                out.append(QJsonObject{{"type", "ing"},
                                       {"ing_eng", QStringLiteral("Cream, butter, cashew paste, kasuri methi")},
                                       {"ing_oth", QStringLiteral("મલાઈ, માખણ, કાજુ")}});
        }
    }
    return out;
}

inline QJsonObject event(const QString &name, const QString &date) {
    return {{"cus_eng", "Kiran Mehta"}, {"cus_hin", "किरण मेहता"},
            {"cus_oth", "કિરણ મહેતા"},   {"evt_eng", name},
            {"evt_oth", "પ્રસંગ"},        {"event_date", date},
            {"event_time", "20:00:00"}, {"venue", "Shanti Banquet Hall, Ring Road"},
            {"booked_dish", 350},       {"rate", "650"}};
}

inline CustomerMenu customer(Shape shape) {
    const QJsonArray data{QJsonObject{{"event", event("Wedding Reception", "2026-12-11")}, {"menu", rows(shape, 8, 8)}},
                          QJsonObject{{"event", event("Sangeet", "2026-12-10")}, {"menu", rows(shape, 4, 5)}},
                          QJsonObject{{"event", event("Haldi", "2026-12-09")}, {"menu", rows(shape, 1, 3)}}};
    return CustomerMenu::fromJson({{"data", data}});
}

inline EventMenu bigEvent(Shape shape) { return customer(shape).events.first(); }

struct Member {
    bool compact = false;
    bool blackAndWhite = false;
};

// A picture in `colour` with a faint grain (a flat picture would print as a plain fill, not as
// a picture).
inline bool writeGrainedPicture(const QString &path, QColor colour) {
    QImage image(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int d = (x * 7 + y * 13) % 9 - 4;
            image.setPixelColor(x, y,
                                QColor(qBound(0, colour.red() + d, 255), qBound(0, colour.green() + d, 255),
                                       qBound(0, colour.blue() + d, 255)));
        }
    return image.save(path);
}

// Pictures on local files: a pale background, a cover and a notes page of their own colours.
struct Pictures {
    static constexpr QColor kBackground{250, 244, 228};
    static constexpr QColor kCover{40, 90, 160};
    static constexpr QColor kEndPage{150, 40, 60};
    static constexpr QColor kCard{235, 225, 200};
    static constexpr QColor kLogo{20, 120, 20};
    QString background, cover, endPage, card, logo;
    static html::Url url(const QString &path) { return html::pictureUrl(QUrl::fromLocalFile(path).toString()); }
    bool write(const QString &folder) {
        background = folder + QStringLiteral("/middle.png");
        cover = folder + QStringLiteral("/cover.png");
        endPage = folder + QStringLiteral("/notes.png");
        card = folder + QStringLiteral("/card.png");
        logo = folder + QStringLiteral("/logo.png");
        return writeGrainedPicture(background, kBackground) && writeGrainedPicture(cover, kCover) &&
               writeGrainedPicture(endPage, kEndPage) && writeGrainedPicture(card, kCard) &&
               writeGrainedPicture(logo, kLogo);
    }
};

// The folder a page test prints into (the browser's profiles included) and its pictures.
struct PrintFolder {
    QTemporaryDir dir;
    Pictures pictures;

    // Call first: the browser's files go into the folder too.
    bool prepare() {
        if (!dir.isValid())
            return false;
        qputenv("TMPDIR", dir.path().toUtf8());
        return pictures.write(dir.path());
    }
    // The document printed through the desktop or the compact path; empty (and a warning) when
    // the conversion failed.
    QString print(const QString &html, bool compact, const PageSetup &page, const QString &name) {
        QString error;
        const QString pdf = pdftest::printThrough(compact ? pdftest::PdfPath::compact : pdftest::PdfPath::desktop, html,
                                                  page, dir.path(), name, &error);
        if (pdf.isEmpty())
            qWarning() << error;
        return pdf;
    }
};

inline const html::CssValue &fontFamily() {
    static const html::CssValue family =
        html::fontFamily(QStringLiteral("Noto Sans, Noto Sans Gujarati, Noto Sans Devanagari"), "sans-serif");
    return family;
}

// The frame options as the event-document controller makes them for a member.
inline MenuFrameOptions frameOptions(const Member &m, const MenuLanguage &language, const Pictures &p) {
    MenuFrameOptions o;
    o.language = language;
    o.fontFamily = fontFamily();
    if (!m.blackAndWhite)
        o.colours = MenuColours::fromTexts("#7B1E1E", "#333333", "#B8860B", "#123456", "#555555", "#0A7A0A");
    else if (!m.compact)
        o.colours = MenuColours::black();
    o.pictures = {p.url(p.background), p.url(p.cover), p.url(p.endPage)};
    o.notes.text = language.pick(QStringLiteral("Rates are per plate. Thank you for choosing us."),
                                 QStringLiteral("दरें प्रति प्लेट हैं।"), QStringLiteral("દર પ્રતિ પ્લેટ છે. આભાર."));
    return o;
}

enum class Menu {
    simple,
    ingredients,
    twoColumn,
    gala,
    customerSimple,
    customerIngredients,
    customerTwoColumn,
    customerGala
};

inline Shape shapeOf(Menu kind) {
    switch (kind) {
    case Menu::ingredients:
    case Menu::customerIngredients:
        return Shape::ingredients;
    case Menu::gala:
    case Menu::customerGala:
        return Shape::details;
    default:
        return Shape::simple;
    }
}

// A menu document as its member composes it.
inline QString composeMenu(Menu kind, const Member &m, const MenuLanguage &language, const Pictures &p,
                           const CustomerMenu &menu) {
    MenuFrameOptions o = frameOptions(m, language, p);
    const EventMenu &first = menu.events.first();
    switch (kind) {
    case Menu::simple:
        applySimpleMemberDifferences(o, m.compact, m.blackAndWhite);
        return composeSimpleMenu(first, o);
    case Menu::ingredients:
        applyIngredientsMemberDifferences(o, m.compact, m.blackAndWhite);
        return composeIngredientsMenu(first, o);
    case Menu::twoColumn:
        return composeTwoColumnMenu(first, o, m.compact, m.blackAndWhite);
    case Menu::gala:
        applyGalaMemberDifferences(o, m.blackAndWhite);
        return composeGalaMenu(first, o);
    case Menu::customerSimple:
        applySimpleMemberDifferences(o, m.compact, m.blackAndWhite);
        return composeCustomerSimpleMenu(menu, o);
    case Menu::customerIngredients:
        applyCustomerIngredientsMemberDifferences(o, m.compact, m.blackAndWhite);
        return composeCustomerIngredientsMenu(menu, o);
    case Menu::customerTwoColumn:
        return composeCustomerTwoColumnMenu(menu, o, m.compact, m.blackAndWhite);
    case Menu::customerGala:
        return composeCustomerGalaMenu(menu, o, m.blackAndWhite);
    }
    return {};
}

// The pages a menu document plans: the two-column menus a cover, their page blocks and the notes
// page; every other menu one page more than its forced page breaks.
inline int plannedMenuPages(Menu kind, const QString &html) {
    const QString body = html.section(QStringLiteral("<body"), 1);
    if (kind == Menu::twoColumn || kind == Menu::customerTwoColumn)
        return int(body.count(QStringLiteral("<div class=\"page\">"))) + 2;
    return 1 + int(body.count(QStringLiteral("page-break-before: always")));
}

}  // namespace pagefixture
