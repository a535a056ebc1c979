#pragma once
// The sheets', reports', estimate's, package menu's and cards' data at the service's limits
// (limit_fixture.h), each with the texts it must print whole in a language. Every free text is at
// its limit in the language's script; there are rows enough for three pages and more, and a row
// taller than a page where a document has one (a venue of 2,000 characters in a report's row, a
// cook's or labour note of 2,000 in the manager sheet).

#include "documents/limit_menus.h"

#include <QDate>

namespace limits {

// The customer record as the customer answers carry it: names, address, city and contact at
// their limits (the address and city in `language`'s script).
inline QJsonObject customerRecord(int language, Printed *printed, bool allNames = false) {
    const Names name = names("customer", "name");
    QJsonObject o{{"address", text("customer", "address", language)},
                  {"city", text("customer", "city", language)},
                  {"contact", contact("customer")}};
    put(o, QStringLiteral("name"), name);
    printed->texts << (allNames ? name.eng : picked(name, language)) << o.value("address").toString()
                   << o.value("city").toString() << o.value("contact").toString();
    return o;
}

// ---- the reports ---------------------------------------------------------------------------------

// A list's name at its limit, or, for its second and third entries, the name hyphenated and made
// one word of 87 letters: each breaks inside its room (at its hyphens, between its letters)
// rather than shrink its list or column below the floor.
inline Names listName(const Names &name, int n) {
    return n == 1 ? hyphenated(name) : n == 2 ? oneWord(name, 87) : name;
}

// The event and menu reports' rows: `count` events, each with its customer's and event's names,
// its contact and a venue at their limits (a row taller than a landscape page). The second
// event's name is hyphenated, the third's customer a word of 87 letters, the fourth's venue
// opens with one.
inline QList<QJsonObject> eventReportRows(int count, int language, Printed *printed) {
    QList<QJsonObject> rows;
    for (int i = 0; i < count; ++i) {
        QString venue = text("eventlist", "venue", language);
        if (i == 3)
            venue = oneWord(venue, 87) + u' ' + venue.left(venue.size() - 88);
        QJsonObject row{{"event_date", QDate(2026, 12, 1).addDays(i / 2).toString(Qt::ISODate)},
                        {"event_time", "20:00:00"},
                        {"contact", contact("customer")},
                        {"venue", venue},
                        {"booked_dish", 1000000},
                        {"final_dish", 1000000},
                        {"menu_confirm", 1}};
        const Names customer = i == 2 ? oneWord(names("customer", "name"), 87) : names("customer", "name");
        const Names event = i == 1 ? hyphenated(names("event", "name")) : names("event", "name");
        put(row, QStringLiteral("customer_name"), customer);
        put(row, QStringLiteral("event_name"), event);
        rows << row;
        printed->add(QStringLiteral("the customer column"), picked(customer, language));
        printed->add(QStringLiteral("the event column"), picked(event, language));
        printed->add(QStringLiteral("the venue column"), row.value("venue").toString());
        printed->add(QStringLiteral("the contact column"), row.value("contact").toString());
    }
    return rows;
}

inline QList<QJsonObject> labourReportRows(int count, int language, Printed *printed) {
    QList<QJsonObject> rows;
    for (int i = 0; i < count; ++i) {
        QJsonObject row{{"evtdate", QDate(2026, 12, 1).addDays(i / 2).toString(Qt::ISODate)},
                        {"time", "2026-12-01 20:00:00"},
                        {"venue", text("eventlist", "venue", language)}};
        for (const char *kind : {"Waiter", "Wiping", "Mt", "Ghati", "ProBoys", "ProGirls", "ProCouple", "LocalStaff",
                                 "Kitchen", "Loading"}) {
            row.insert(QString::fromLatin1(kind) + QStringLiteral("_Qty"), 100000);
            row.insert(QString::fromLatin1(kind) + QStringLiteral("_PQty"), 100000);
        }
        rows << row;
        printed->add(QStringLiteral("the venue column"), row.value("venue").toString());
    }
    return rows;
}

// The cook's events: each event's row as the event report's, with its dishes (the first event
// 40, for three pages of them).
inline QList<QJsonObject> cookReportEvents(int language, Printed *printed) {
    QList<QJsonObject> events = eventReportRows(2, language, printed);
    // The cook report leaves out the contact.
    printed->texts.removeAll(events.first().value("contact").toString());
    printed->kinds.removeIf([](const pdftest::TextKind &k) { return k.what == QStringLiteral("the contact column"); });
    for (qsizetype e = 0; e < events.size(); ++e) {
        QJsonArray dishes;
        for (int n = 0; n < (e == 0 ? 40 : 5); ++n) {
            const Names dish = listName(names("item", "name"), n);
            QJsonObject d;
            put(d, QStringLiteral("name"), dish);
            dishes.append(d);
            printed->addEntry(QStringLiteral("the dishes of event %1").arg(e + 1),
                              QStringLiteral("%1 - %2").arg(n + 1).arg(picked(dish, language)), picked(dish, language));
        }
        events[e].insert(QStringLiteral("menu_items"), dishes);
    }
    return events;
}

// The items with their recipes: six dishes under their categories, each with recipe lines of
// groceries and units at their limits, one of them with 40 lines.
inline QList<QJsonObject> recipeItems(int language, Printed *printed) {
    QList<QJsonObject> items;
    for (int d = 0; d < 6; ++d) {
        const Names dish = names("item", "name"), category = names("category", "cat");
        QJsonObject item;
        put(item, QStringLiteral("name"), dish);
        put(item, QStringLiteral("cat"), category);
        printed->add(QStringLiteral("the dish headings"), picked(dish, language));
        printed->add(QStringLiteral("the category headings"), picked(category, language));
        QJsonArray lines;
        for (int n = 0; n < (d == 1 ? 40 : 5); ++n) {
            const Names grocery = listName(names("gitem", "name"), n), unit = names("unit", "unit");
            QJsonObject line{{"qty", 9999999.99}};
            put(line, QStringLiteral("gitem_name"), grocery);
            put(line, QStringLiteral("unit"), unit);
            lines.append(line);
            printed->addEntry(QStringLiteral("the recipe lines of item %1").arg(d + 1),
                              QStringLiteral("%1 -  %2 (9999999.99 %3)")
                                  .arg(n + 1)
                                  .arg(picked(grocery, language), picked(unit, language)),
                              picked(grocery, language));
            printed->texts << picked(unit, language);
        }
        item.insert(QStringLiteral("recipes"), lines);
        items << item;
    }
    return items;
}

// The items without a recipe: 60 dishes under their categories.
inline QList<QJsonObject> withoutRecipeItems(int language, Printed *printed) {
    QList<QJsonObject> items;
    for (int n = 0; n < 60; ++n) {
        const Names dish = listName(names("item", "name"), n), category = names("category", "cat");
        QJsonObject item{{"event_date", QDate(2026, 12, 1).addDays(n / 7).toString(Qt::ISODate)}};
        put(item, QStringLiteral("name"), dish);
        put(item, QStringLiteral("cat"), category);
        items << item;
        printed->add(QStringLiteral("the item column"), picked(dish, language));
        printed->add(QStringLiteral("the category column"), picked(category, language));
    }
    return items;
}

// ---- the estimate ------------------------------------------------------------------------------------

// The estimate's extra lines: 12 lines whose details are at their limit (in `language`'s script),
// each with the largest quantity and rate.
inline QList<QJsonObject> estimateLines(int language, Printed *printed) {
    QList<QJsonObject> lines;
    for (int n = 0; n < 12; ++n) {
        const QString details = text("estimate", "details", language);
        lines << QJsonObject{{"details", details}, {"qty", 99999.99}, {"rate", 99999.99}, {"total", "9999800.00"}};
        printed->add(QStringLiteral("the details column"), details);
    }
    return lines;
}

// ---- the grocery sheet -------------------------------------------------------------------------------

// Three categories of 14 groceries each, every name and unit at its limit.
inline QJsonArray groceryItems(int language, Printed *printed) {
    QJsonArray items;
    for (int c = 0; c < 3; ++c) {
        const Names category = names("gcategory", "cat");
        printed->add(QStringLiteral("the category headings"), picked(category, language));
        for (int i = 0; i < 14; ++i) {
            const Names name = names("gitem", "name"), unit = names("unit", "unit");
            // Each category heading prints on the page of its first grocery.
            if (i == 0)
                printed->heads(picked(category, language), picked(name, language));
            QJsonObject item{{"gqty", 9999999.99}};
            put(item, QStringLiteral("name"), name);
            put(item, QStringLiteral("unit"), unit);
            put(item, QStringLiteral("cat"), category);
            items.append(item);
            printed->add(QStringLiteral("the name column"), picked(name, language));
            printed->add(QStringLiteral("the unit column"), picked(unit, language));
        }
    }
    return items;
}

// ---- the manager sheet ----------------------------------------------------------------------------------

// The answer of the manager sheet: the customer at its limits; two events, each with its names,
// venue, address, cook and labour notes at their limits (2,000 characters: taller than a page),
// the first with 30 dishes and their cooks and 12 labour rows of agencies and types at their
// limits, the second with 3 dishes and 2 labour rows.
inline QJsonObject managerAnswer(int language, Printed *printed) {
    const QJsonObject customer = customerRecord(language, printed);
    QJsonArray events;
    for (int e = 0; e < 2; ++e) {
        const Names event = names("event", "name");
        QJsonArray dishes, labour;
        // The event's dishes are one list: "name (cook)", and "- (-)" after an odd last dish.
        const QString list = QStringLiteral("the dishes of event %1").arg(e + 1);
        const int count = e == 0 ? 30 : 3;
        for (int n = 0; n < count; ++n) {
            const Names dish = listName(names("item", "name"), n), cook = names("cook", "name");
            QJsonObject d;
            put(d, QStringLiteral("item"), dish);
            put(d, QStringLiteral("cook"), cook);
            dishes.append(d);
            printed->addEntry(list, picked(dish, language) + QStringLiteral(" (") + picked(cook, language) + u')',
                              picked(dish, language));
            printed->texts << picked(cook, language);
        }
        if (count % 2 == 1)
            printed->addEntry(list, QStringLiteral("- (-)"), QString());
        for (int n = 0; n < (e == 0 ? 12 : 2); ++n) {
            const Names agency = names("labour", "name");
            // The quantities are one list: a shorter one among them prints at their size.
            const int qty = n == 1 ? 99999 : 100000;
            QJsonObject row{{"labourtype", text("eventlabour", "labourtype", language)},
                            {"qty", qty},
                            {"pqty", 100000},
                            {"time", "2026-12-11 18:00:00"}};
            put(row, QStringLiteral("lab"), agency);
            labour.append(row);
            // The agencies print in fixed-height rows, each fitted to its own.
            printed->add(QStringLiteral("the labour type column"), row.value("labourtype").toString());
            printed->texts << picked(agency, language);
            printed->addEntry(QStringLiteral("the labour quantities"), QString::number(qty), QString());
        }
        QJsonObject o{{"event_date", QDate(2026, 12, 11).addDays(e).toString(Qt::ISODate)},
                      {"event_time", "20:00:00"},
                      {"booked_dish", 1000000},
                      {"address", customer.value("address")},
                      {"venue", text("eventlist", "venue", language)},
                      {"cook_note", text("eventlist", "cook_note", language)},
                      {"labour_note", text("eventlist", "labour_note", language)},
                      {"menu_list", dishes},
                      {"labour_list", labour}};
        put(o, QStringLiteral("event_name"), event);
        events.append(o);
        printed->add(QStringLiteral("the event headings"), picked(event, language));
        printed->texts << o.value("venue").toString() << o.value("cook_note").toString()
                       << o.value("labour_note").toString();
    }
    return {{"customer", customer}, {"menu_event", events}, {"labour_event", events}};
}

// ---- the package menu ----------------------------------------------------------------------------------

// A set-menu package of 4 categories of 8 dishes, or a custom package of 4 groups of 8 written
// dishes, its names and notes at their limits; the customer's name at its limit.
inline QJsonObject packageAnswer(bool custom, int language, Printed *printed) {
    const char *record = custom ? "package_name" : "package";
    const Names name = names(record, "name");
    QJsonObject package{{"id", 1}, {"notes", text(record, "notes", language)}};
    put(package, QStringLiteral("name"), name);
    printed->texts << picked(name, language) << package.value("notes").toString();
    QJsonArray rows;
    for (int c = 0; c < 4; ++c) {
        const Names category = names("category", "cat");
        QJsonObject row{{"id", c + 1}, {"menuid", c + 1}};
        put(row, QStringLiteral("cat"), category);
        printed->add(QStringLiteral("the category headings"), picked(category, language));
        QJsonArray dishes;
        for (int d = 0; d < 8; ++d) {
            QString shown;
            if (custom) {
                shown = text("package_name_row", "menuqty", language);
                dishes.append(QJsonObject{{"id", c * 8 + d}, {"menuid", c + 1}, {"menuqty", shown}});
            } else {
                const Names dish = names("item", "name");
                QJsonObject o;
                put(o, QStringLiteral("item"), dish);
                dishes.append(o);
                // A package's dishes are fitted one by one, each to its own line.
                shown = picked(dish, language);
            }
            printed->texts << shown;
            // Each category heading prints on the page of its first dish.
            if (d == 0)
                printed->heads(picked(category, language), shown);
        }
        if (custom) {
            row.insert("items", dishes);
        } else {
            row.insert("menuqty", "9999");
            row.insert("submenu", dishes);
        }
        rows.append(row);
    }
    return {{"status", true}, {"package", QJsonArray{package}}, {"subpackage", rows}};
}

// ---- the cards -------------------------------------------------------------------------------------

// `count` rows of a card: a category heading, then its dishes, six to a heading, at their limits.
inline QList<zestiva::menu::CardRow> cardRows(int count, int language, Printed *printed) {
    QList<zestiva::menu::CardRow> rows;
    for (int n = 0; n < count; ++n) {
        const bool category = n % 7 == 0;
        const Names name = category ? names("category", "cat") : names("item", "name");
        rows << zestiva::menu::CardRow{category, picked(name, language)};
        printed->texts << rows.last().name;
        // Each heading prints on the sheet of its first dish.
        if (!category && rows.size() > 1 && rows.at(rows.size() - 2).category)
            printed->heads(rows.at(rows.size() - 2).name, rows.last().name);
    }
    return rows;
}

// The dish names of menu cards: `count` at their limit, the second of them one word of 72
// characters.
inline QStringList menuCardNames(int count, int language, Printed *printed) {
    QStringList out;
    for (int n = 0; n < count; ++n) {
        const QString name = picked(names("item", "name"), language);
        out << (n == 1 ? oneWord(name, 72) : name);
    }
    printed->texts << out;
    return out;
}

}  // namespace limits
