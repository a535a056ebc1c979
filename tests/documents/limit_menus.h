#pragma once
// The menus' data at the service's limits (limit_fixture.h): a customer's event whose every text
// is at its limit (the customer's and the event's names, a venue of 2,000 characters taller than
// a page's header, category headings and their details, dish names, ingredient lines), with
// enough dishes for three pages and more, a second small event, and the caterer's notes at their
// limit; and the texts a menu in each language must print whole.

#include "documents/limit_fixture.h"

namespace limits {

struct MenuFixture {
    Names customer, event, notes;
    QString venue[kScripts];
    QList<Names> categories, details, dishes, ingredients;
    QJsonArray rows[3];  // by pagefixture::Shape
    pagefixture::CustomerMenu customers[3];

    // As many dishes as a long event's menu holds (72), on pages past every listed break line of
    // the line-counted menus.
    static constexpr int kCategories = 6;
    static constexpr int kDishes = 12;  // per category

    MenuFixture() {
        using pagefixture::Shape;
        customer = names("customer", "name");
        event = names("event", "name");
        notes = names("caterersettings", "notes");
        for (int s = 0; s < kScripts; ++s)
            venue[s] = text("eventlist", "venue", s);
        for (int c = 0; c < kCategories; ++c) {
            categories << names("category", "cat");
            details << prefixedNames("category", "details");
            for (int d = 0; d < kDishes; ++d) {
                // In every category a hyphenated name and a name of one word of 87 characters,
                // wider than any line: each breaks inside its room, no list shrinks for it.
                const Names name = names("item", "name");
                dishes << (d == 1 ? hyphenated(name) : d == 2 ? oneWord(name, 87) : name);
                // Every third dish has its ingredient line.
                ingredients << (d % 3 == 0 ? names("item", "ing") : Names{});
            }
        }
        for (Shape shape : {Shape::simple, Shape::ingredients, Shape::details}) {
            QJsonArray &out = rows[int(shape)];
            for (int c = 0; c < kCategories; ++c) {
                QJsonObject cat{{"type", "CATEGORY"}};
                put(cat, QStringLiteral("cat"), categories[c]);
                out.append(cat);
                if (shape == Shape::details)
                    out.append(QJsonObject{{"type", "catdetails"},
                                           {"eng_details", details[c].eng},
                                           {"hin_details", details[c].hin},
                                           {"oth_details", details[c].oth}});
                for (int d = 0; d < kDishes; ++d) {
                    const int n = c * kDishes + d;
                    QJsonObject item{{"type", "item"}};
                    put(item, QStringLiteral("item"), dishes[n]);
                    out.append(item);
                    if (shape != Shape::simple && !ingredients[n].eng.isEmpty()) {
                        QJsonObject ing{{"type", "ing"}};
                        put(ing, QStringLiteral("ing"), ingredients[n]);
                        out.append(ing);
                    }
                }
            }
        }
    }

    // The answer of the customer's menus in `language`'s script (the venue is one text, written
    // in the customer's language): the big event and a small one after it.
    pagefixture::CustomerMenu menus(pagefixture::Shape shape, int language) const {
        QJsonObject first{{"event_date", "2026-12-11"},
                          {"event_time", "20:00:00"},
                          {"venue", venue[language]},
                          {"booked_dish", 1000000},
                          {"rate", "9999999.99"}};
        put(first, QStringLiteral("cus"), customer);
        put(first, QStringLiteral("evt"), event);
        QJsonObject second = first;
        second.insert("event_date", "2026-12-12");
        QJsonArray small{rows[int(shape)].at(0), rows[int(shape)].at(1)};
        const QJsonArray data{QJsonObject{{"event", first}, {"menu", rows[int(shape)]}},
                              QJsonObject{{"event", second}, {"menu", small}}};
        return pagefixture::CustomerMenu::fromJson({{"data", data}});
    }

    // The texts a menu in `language` prints whole: the header's, every heading and dish (with
    // `shape`'s details or ingredient lines) and the notes.
    QStringList texts(pagefixture::Shape shape, int language) const {
        QStringList out{picked(customer, language), picked(event, language), venue[language], picked(notes, language)};
        for (int c = 0; c < kCategories; ++c) {
            out << picked(categories[c], language);
            if (shape == pagefixture::Shape::details)
                out << picked(details[c], language);
            for (int d = 0; d < kDishes; ++d) {
                const int n = c * kDishes + d;
                out << picked(dishes[n], language);
                if (shape != pagefixture::Shape::simple && !ingredients[n].eng.isEmpty())
                    out << picked(ingredients[n], language);
            }
        }
        return out;
    }
};

}  // namespace limits
