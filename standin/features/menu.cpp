// The menu: menu categories and their items, named in English, Hindi and Gujarati, some of them
// disabled.

#include "accounts.h"
#include "context.h"
#include "features/feature.h"
#include "features/sample_records.h"
#include "store.h"

#include <QList>

namespace standin {

namespace {

void createSchema(Store &store) {
    store.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS category ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " cat_eng TEXT NOT NULL, cat_hin TEXT, cat_oth TEXT, cat_photo TEXT,"
        " eng_details TEXT, hin_details TEXT, oth_details TEXT,"
        " slot1 TEXT, slot2 TEXT, slot3 TEXT,"
        " sort INTEGER NOT NULL DEFAULT 0, isdisable INTEGER NOT NULL DEFAULT 1,") + auditColumns() + QStringLiteral(")"));
    store.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS item ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " category INTEGER NOT NULL REFERENCES category(id),"
        " name_eng TEXT NOT NULL, name_hin TEXT, name_oth TEXT,"
        " ing_eng TEXT, ing_hin TEXT, ing_oth TEXT,"
        " with_eng TEXT, with_hin TEXT, with_oth TEXT,"
        " image TEXT, price INTEGER NOT NULL DEFAULT 0,"
        " default_cook INTEGER, defaultadd INTEGER NOT NULL DEFAULT 0,"
        " sort INTEGER NOT NULL DEFAULT 0, isdisable INTEGER NOT NULL DEFAULT 1,") + auditColumns() + QStringLiteral(")"));
}

struct SampleItem {
    SampleNames name;
    int price;
    bool enabled;
};

struct SampleCategory {
    SampleNames name;
    bool enabled;
    QList<SampleItem> items;
};

QList<SampleCategory> sampleCategories() {
    return {
        {{"Welcome Drinks", "स्वागत पेय", "સ્વાગત પીણાં"}, true,
         {{{"Masala Chaas", "मसाला छाछ", "મસાલા છાશ"}, 30, true},
          {{"Fresh Lime Soda", "फ्रेश लाइम सोडा", "ફ્રેશ લાઇમ સોડા"}, 40, true}}},
        {{"Starters", "स्टार्टर", "સ્ટાર્ટર"}, true,
         {{{"Paneer Tikka", "पनीर टिक्का", "પનીર ટિક્કા"}, 90, true},
          {{"Hara Bhara Kabab", "हरा भरा कबाब", "હરા ભરા કબાબ"}, 70, true}}},
        {{"Sweets", "मिठाई", "મીઠાઈ"}, true,
         {{{"Gulab Jamun", "गुलाब जामुन", "ગુલાબ જાંબુ"}, 50, true},
          {{"Kaju Katli", "काजू कतली", "કાજુ કતરી"}, 80, true},
          {{"Mohanthal", "मोहनथाल", "મોહનથાળ"}, 60, false}}},
        {{"Main Course", "मुख्य भोजन", "મુખ્ય ભોજન"}, true,
         {{{"Paneer Butter Masala", "पनीर बटर मसाला", "પનીર બટર મસાલા"}, 110, true},
          {{"Dal Makhani", "दाल मखनी", "દાલ મખની"}, 80, true},
          {{"Undhiyu", "उंधियू", "ઊંધિયું"}, 100, true}}},
        {{"Breads", "रोटी", "રોટલી"}, true,
         {{{"Butter Naan", "बटर नान", "બટર નાન"}, 35, true},
          {{"Puri", "पूरी", "પૂરી"}, 20, true}}},
        {{"Chinese", "चाइनीज़", "ચાઇનીઝ"}, false,
         {{{"Veg Manchurian", "वेज मंचूरियन", "વેજ મંચુરિયન"}, 90, true}}},
    };
}

void seedMenu(Context &ctx) {
    Store &store = ctx.store();
    const QVariant admin = sampleAuthor(store);
    const QString now = nowText();
    int categorySort = 0;
    for (const SampleCategory &c : sampleCategories()) {
        const qint64 category = store.insert(
            QStringLiteral("INSERT INTO category (cat_eng, cat_hin, cat_oth, sort, isdisable, created_at,"
                           " created_by) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {utf8(c.name.eng), utf8(c.name.hin), utf8(c.name.guj), ++categorySort, c.enabled ? 1 : 0, now, admin});
        int itemSort = 0;
        for (const SampleItem &i : c.items) {
            store.insert(
                QStringLiteral("INSERT INTO item (category, name_eng, name_hin, name_oth, price, sort, isdisable,"
                               " created_at, created_by) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {category, utf8(i.name.eng), utf8(i.name.hin), utf8(i.name.guj), i.price, ++itemSort,
                 i.enabled ? 1 : 0, now, admin});
        }
    }
}

}  // namespace

Feature menuFeature() { return {QStringLiteral("menu"), createSchema, seedMenu, {}, {}}; }

}  // namespace standin
