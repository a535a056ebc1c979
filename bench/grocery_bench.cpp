// The grocery sheet and the stand-in's grocery quantities.
//  - Composing the desktop sheet's HTML for 1,000 items in 30 categories, against the baseline of
//    writing the same items as JSON text (the answer the sheet is made from).
//  - The stand-in's quantity calculation for a list of 20 ticked events of 300 dishes each, every
//    event with a menu of 40 dishes of 6 recipe rows, against the baseline of the bare SELECT of
//    the same recipe rows (what the calculation reads).
// Prints each figure and its ratio to the baseline.

#include "documents/grocery_sheet.h"
#include "features/grocery_calc.h"
#include "store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Median of `runs` timings of `fn`, in microseconds.
double medianMicros(int runs, const std::function<void()> &fn) {
    // Sorts the timings and takes the one at index size / 2, so a few slow outliers don't move the
    // result. With 51 runs that is index 25, the exact middle; an even count would give the upper
    // of the two middle values. The number of runs must be at least 1, since an empty vector has
    // no element to return.
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        fn();
        // The elapsed time is read before push_back runs, so growing the vector isn't counted.
        t.push_back(clock.nsecsElapsed() / 1000.0);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

QJsonArray sheetItems() {
    QJsonArray items;
    for (int i = 0; i < 1000; ++i) {
        // Integer division keeps the items of a category next to each other: items 0 to 33 give 0,
        // item 34 gives 1020 / 1000 = 1, and item 999 gives 29. Each category gets 33 or 34 items.
        const int c = i * 30 / 1000;
        items.append(QJsonObject{{"name_eng", QStringLiteral("Item %1").arg(i)},
                                 {"name_hin", QStringLiteral("वस्तु %1").arg(i)},
                                 {"name_oth", QStringLiteral("વસ્તુ %1").arg(i)},
                                 {"unit_eng", "Kilogram"},
                                 {"unit_hin", "किलोग्राम"},
                                 {"unit_oth", "કિલોગ્રામ"},
                                 {"cat_eng", QStringLiteral("Category %1").arg(c)},
                                 {"cat_hin", QStringLiteral("श्रेणी %1").arg(c)},
                                 {"cat_oth", QStringLiteral("વર્ગ %1").arg(c)},
                                 {"gqty", 1.5 + i}});
    }
    return items;
}

// Creates the tables and fills list 1 with 20 events. The ids are computed so that each reference
// hits an existing row, which keeps the joins from silently dropping work.
void fillCalculationData(standin::Store &s) {
    // Run in this order, so the indexes come after the tables they refer to. The first two indexes
    // serve the joins of the bare SELECT in main.
    const QStringList tables{
        "CREATE TABLE customer (id INTEGER PRIMARY KEY, name_eng TEXT, name_hin TEXT, name_oth TEXT, deleted_at TEXT)",
        "CREATE TABLE glist (id INTEGER PRIMARY KEY, cusid INTEGER, deleted_at TEXT)",
        "CREATE TABLE glistevent (id INTEGER PRIMARY KEY, glistid INTEGER, evtid INTEGER, isselected INTEGER, deleted_at TEXT)",
        "CREATE TABLE glistcat (id INTEGER PRIMARY KEY, glistid INTEGER, evtid INTEGER, catid INTEGER, catper REAL, deleted_at TEXT)",
        "CREATE TABLE eventlist (id INTEGER PRIMARY KEY, booked_dish INTEGER, final_dish INTEGER, deleted_at TEXT)",
        "CREATE TABLE eventmenu (id INTEGER PRIMARY KEY, eventid INTEGER, itemid INTEGER, deleted_at TEXT)",
        "CREATE TABLE recipe (id INTEGER PRIMARY KEY, itemcode INTEGER, catitem INTEGER, qty REAL, unit INTEGER, deleted_at TEXT)",
        "CREATE TABLE gitem (id INTEGER PRIMARY KEY, name_eng TEXT, name_hin TEXT, name_oth TEXT, price REAL, defaultadd INTEGER,"
        " isdisable INTEGER, category INTEGER, unit INTEGER, deleted_at TEXT)",
        "CREATE TABLE gcategory (id INTEGER PRIMARY KEY, cat_eng TEXT, cat_hin TEXT, cat_oth TEXT, sort INTEGER)",
        "CREATE TABLE unit (id INTEGER PRIMARY KEY, unit_eng TEXT, unit_hin TEXT, unit_oth TEXT)",
        "CREATE INDEX eventmenu_event ON eventmenu (eventid)",
        "CREATE INDEX recipe_item ON recipe (itemcode)",
        "CREATE INDEX glistcat_list ON glistcat (glistid, evtid, catid)",
    };
    // One transaction around the schema and the thousands of inserts; otherwise SQLite would
    // commit each statement on its own, which is far slower.
    s.begin();
    for (const QString &t : tables)
        s.exec(t);
    s.exec("INSERT INTO customer VALUES (1, 'C', 'C', 'C', NULL)");
    s.exec("INSERT INTO glist VALUES (1, 1, NULL)");
    s.exec("INSERT INTO unit VALUES (1, 'Kilogram', '', ''), (2, 'Gram', '', '')");
    for (int c = 1; c <= 30; ++c)
        s.exec("INSERT INTO gcategory VALUES (?, ?, ?, ?, ?)", {c, QStringLiteral("Cat %1").arg(c), "", "", c});
    // Spreads 300 items evenly over categories 1 to 30, ten in each: item 29 lands in category 30,
    // item 30 in category 1.
    for (int g = 1; g <= 300; ++g)
        s.exec("INSERT INTO gitem VALUES (?, ?, '', '', 10, 0, 1, ?, 1, NULL)",
               {g, QStringLiteral("G%1").arg(g), 1 + g % 30});
    // Gives 200 dishes six recipe rows each, 1,200 in all. Dish 1 uses items 8, 21, 34, 47, 60 and
    // 73; the offsets reach only 65, so no item repeats within a dish. Units alternate between 1
    // and 2 while the items themselves carry unit 1, so half of the rows are in another unit than
    // their item.
    for (int d = 1; d <= 200; ++d)
        for (int r = 0; r < 6; ++r)
            s.exec("INSERT INTO recipe (itemcode, catitem, qty, unit) VALUES (?, ?, ?, ?)",
                   {d, 1 + (d * 7 + r * 13) % 300, 1.25 + r, r % 2 ? 2 : 1});
    // Each event has booked_dish 300 and final_dish 0, and is ticked on list 1.
    for (int e = 1; e <= 20; ++e) {
        s.exec("INSERT INTO eventlist VALUES (?, 300, 0, NULL)", {e});
        s.exec("INSERT INTO glistevent (glistid, evtid, isselected) VALUES (1, ?, 1)", {e});
        // Steps through categories 1, 4, 7 up to 28, so ten of the thirty have a catper row for
        // the event and the other twenty have none.
        for (int c = 1; c <= 30; c += 3)
            s.exec("INSERT INTO glistcat (glistid, evtid, catid, catper) VALUES (1, ?, ?, 75)", {e, c});
        // Steps of 5 modulo 200 give 40 different dishes per event. Event 1 starts at dish 12 and
        // ends at 1 + 206 % 200 = 7. The ids stay within 1 to 200, the dishes that have recipe
        // rows.
        for (int m = 0; m < 40; ++m)
            s.exec("INSERT INTO eventmenu (eventid, itemid) VALUES (?, ?)", {e, 1 + (e * 11 + m * 5) % 200});
    }
    s.commit();
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);

    const QJsonArray items = sheetItems();
    zestiva::GrocerySheetOptions options;
    options.coverUrl = "file:///tmp/cover.png";
    options.backgroundUrl = "file:///tmp/page.png";
    // Collects the result sizes and feeds the exit status, so the compiler can't drop the measured
    // work as unused.
    int sink = 0;
    const double json =
        medianMicros(51, [&] { sink += int(QJsonDocument(items).toJson(QJsonDocument::Compact).size()); });
    const double sheet = medianMicros(51, [&] { sink += int(zestiva::grocerySheetHtml(items, options).size()); });
    std::printf(
        "grocery sheet, 1000 items in 30 categories: %.2f ms (goal under 10 ms); items as JSON text: %.2f ms; ratio %.1f\n",
        sheet / 1000.0, json / 1000.0, sheet / json);

    // Declared before the store, so it is destroyed after it: the directory is removed once the
    // store is gone.
    QTemporaryDir dir;
    standin::Store store(dir.path() + "/bench.sqlite");
    fillCalculationData(store);
    // Returns 20 events x 40 dishes x 6 rows = 4,800 rows, without grouping or summing them.
    const double select = medianMicros(21, [&] {
        sink += int(store
                        .rows("SELECT r.catitem, r.qty FROM glistevent le JOIN eventmenu m ON m.eventid = le.evtid"
                              " JOIN recipe r ON r.itemcode = m.itemid WHERE le.glistid = 1 AND le.isselected = 1")
                        .size());
    });
    // The 1 is the id of the list that fillCalculationData filled.
    const double calc = medianMicros(21, [&] { sink += int(standin::computeGroceryItems(store, 1).size()); });
    std::printf(
        "stand-in quantities, 20 events of 300 dishes (40 dishes x 6 recipe rows each): %.2f ms;"
        " bare SELECT of the recipe rows: %.2f ms; ratio %.1f\n",
        calc / 1000.0, select / 1000.0, calc / select);
    return sink == 42 ? 1 : 0;
}
