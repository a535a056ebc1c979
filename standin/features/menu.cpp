// The menu: the menu categories (a master with a 16:9 photo, details in three languages and an
// order of their own) with the sample categories and items, and the menus of the customers'
// events.
//
// An event's menu is a list of items, each with the cook agency that makes it (at first the
// item's default cook). `getmenulist` answers the menu grouped by category, `getItemsbymenulist`
// the enabled categories with their enabled items for the menu editor, each item marked with
// `in_menulist` (1 when it is in the event's menu), `additemsinmenu` adds the items of a submitted
// menu that it does not hold yet, and `deletemenuitem` takes one item (by its menu row, `menuid`)
// out. The event is named by `eventid` (`evtid` in the submission); the text "null" names none, for
// which the menu is empty and no item is marked.

#include "accounts.h"
#include "context.h"
#include "features/event_messages.h"
#include "features/feature.h"
#include "features/field_reading.h"
#include "features/menu_masters.h"
#include "features/sample_records.h"
#include "log.h"
#include "list_mosts.h"
#include "router.h"
#include "store.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QSaveFile>
#include <QSet>

namespace standin {

// The order of the fields is a contract: seedMenu fills its sample rows by position, so a field
// added, dropped or moved here needs the same change there. With .statusColumn left at its
// default, the switch is the column isdisable, where 1 means enabled. As no page key is set, the
// list comes in one answer.
MasterTable categoryMaster() {
    const auto text = [](const char *name) { return MasterField{.name = name}; };
    return {
        .table = "category",
        .noun = "menu category",
        .answerKey = "category",
        .operations = {.list = "getallcategory",
                       .single = "getsinglecategory",
                       .add = "addcategory",
                       .update = "updatecategory",
                       .remove = "deletecategory",
                       .status = "updatecategorystatus",
                       .reorder = "reorder_category"},
        .idKey = "categoryid",
        .fields = {{.name = "cat_eng", .required = true, .unique = true},
                   text("cat_hin"),
                   text("cat_oth"),
                   {.name = "cat_photo", .kind = FieldKind::Picture},
                   text("eng_details"),
                   text("hin_details"),
                   text("oth_details"),
                   text("slot1"),
                   text("slot2"),
                   text("slot3")},
        .orderColumn = "sort",
    };
}

namespace {

// ---- sample categories and items -------------------------------------------------------------

struct SampleItem {
    // The English name becomes name_eng, which is also the text that paintDish takes the picture's
    // colour from.
    SampleNames name;
    SampleNames ingredients;
    const char *price;  // dish price, as the item form sends it
    // Both prices are kept as text, because the values of a MasterSample are strings; "12.50" goes
    // to the item master exactly as written here.
    const char *otherPrice;  // price on the other cost basis
    // Looked up by name in seedMenu, so the text has to equal the cook's name_eng to the letter; a
    // name that matches no live cook leaves the item without one.
    const char *cook;  // English name of the default cook agency ("" for none)
    // seedEventMenus puts an item with this flag into the menu of each confirmed sample event,
    // provided that the item and its category are enabled.
    bool defaultAdd;
    bool enabled;
};

// The position in the sample list decides the position in the menu, since new records go last in
// the master's order.
struct SampleCategory {
    SampleNames name;
    SampleNames details;
    bool enabled;
    // May be empty: the category is then stored without items.
    QList<SampleItem> items;
};

// The set covers the special cases of the menu code: a disabled item (Mohanthal), a disabled
// category holding an enabled item (Chinese), a category with no items (Salads), and items with no
// default cook (Kesar Badam Milk, Basundi). The English category names must stay distinct, because
// seedMenu finds a category's id again by that name.
QList<SampleCategory> sampleCategories() {
    const SampleNames none{"", "", ""};
    return {
        {{"Welcome Drinks", "स्वागत पेय", "સ્વાગત પીણાં"},
         {"Served cold at the gate", "द्वार पर ठंडा परोसा जाता है", "દરવાજે ઠંડું પીરસાય છે"},
         true,
         {{{"Masala Chaas", "मसाला छाछ", "મસાલા છાશ"},
           {"Curd, cumin, mint", "दही, जीरा, पुदीना", "દહીં, જીરું, ફુદીનો"},
           "30",
           "12.50",
           "Annapurna Caterers",
           true,
           true},
          {{"Fresh Lime Soda", "फ्रेश लाइम सोडा", "ફ્રેશ લાઇમ સોડા"},
           {"Lime, soda, sugar", "नींबू, सोडा, चीनी", "લીંબુ, સોડા, ખાંડ"},
           "40",
           "15",
           "Annapurna Caterers",
           false,
           true},
          {{"Kesar Badam Milk", "केसर बादाम दूध", "કેસર બદામ દૂધ"},
           {"Milk, saffron, almonds", "दूध, केसर, बादाम", "દૂધ, કેસર, બદામ"},
           "55.75",
           "30.25",
           "",
           false,
           true}}},
        {{"Starters", "स्टार्टर", "સ્ટાર્ટર"},
         none,
         true,
         {{{"Paneer Tikka", "पनीर टिक्का", "પનીર ટિક્કા"},
           {"Paneer, capsicum, curd", "पनीर, शिमला मिर्च, दही", "પનીર, કેપ્સિકમ, દહીં"},
           "120.50",
           "80",
           "Maharaj Rameshbhai",
           true,
           true},
          {{"Hara Bhara Kabab", "हरा भरा कबाब", "હરા ભરા કબાબ"},
           {"Spinach, peas, potato", "पालक, मटर, आलू", "પાલક, વટાણા, બટાકા"},
           "70",
           "45",
           "Maharaj Rameshbhai",
           false,
           true},
          {{"Khandvi", "खांडवी", "ખાંડવી"},
           {"Gram flour, curd", "बेसन, दही", "ચણાનો લોટ, દહીં"},
           "45",
           "25",
           "Shree Jalaram Rasoi",
           false,
           true}}},
        {{"Sweets", "मिठाई", "મીઠાઈ"},
         {"Made fresh on the day", "उसी दिन ताज़ा बनी", "તે જ દિવસે તાજી બનેલી"},
         true,
         {{{"Gulab Jamun", "गुलाब जामुन", "ગુલાબ જાંબુ"},
           {"Khoya, sugar syrup", "खोया, चाशनी", "માવો, ચાસણી"},
           "50",
           "35",
           "Shree Jalaram Rasoi",
           true,
           true},
          {{"Kaju Katli", "काजू कतली", "કાજુ કતરી"},
           {"Cashew, sugar, silver leaf", "काजू, चीनी, चांदी का वर्क", "કાજુ, ખાંડ, ચાંદીનો વરખ"},
           "80",
           "60",
           "Ganesh Sweets",
           false,
           true},
          {{"Mohanthal", "मोहनथाल", "મોહનથાળ"},
           {"Gram flour, ghee, sugar", "बेसन, घी, चीनी", "ચણાનો લોટ, ઘી, ખાંડ"},
           "60",
           "40",
           "Shree Jalaram Rasoi",
           false,
           false},
          {{"Basundi", "बासुंदी", "બાસુંદી"},
           {"Milk, sugar, cardamom", "दूध, चीनी, इलायची", "દૂધ, ખાંડ, એલચી"},
           "65.25",
           "42.50",
           "",
           false,
           true}}},
        {{"Main Course", "मुख्य भोजन", "મુખ્ય ભોજન"},
         none,
         true,
         {{{"Paneer Butter Masala", "पनीर बटर मसाला", "પનીર બટર મસાલા"},
           {"Paneer, butter, tomato", "पनीर, मक्खन, टमाटर", "પનીર, માખણ, ટામેટા"},
           "110",
           "75",
           "Maharaj Rameshbhai",
           true,
           true},
          {{"Dal Makhani", "दाल मखनी", "દાલ મખની"},
           {"Black lentils, cream", "काली दाल, मलाई", "અડદ, મલાઈ"},
           "80",
           "50",
           "Maharaj Rameshbhai",
           true,
           true},
          {{"Undhiyu", "उंधियू", "ઊંધિયું"},
           {"Winter vegetables, fenugreek", "सर्दी की सब्ज़ियां, मेथी", "શિયાળુ શાક, મેથી"},
           "100",
           "70",
           "Shree Jalaram Rasoi",
           false,
           true},
          {{"Gujarati Kadhi", "गुजराती कढ़ी", "ગુજરાતી કઢી"},
           {"Curd, gram flour, jaggery", "दही, बेसन, गुड़", "દહીં, ચણાનો લોટ, ગોળ"},
           "35",
           "20",
           "Shree Jalaram Rasoi",
           true,
           true}}},
        {{"Breads", "रोटी", "રોટલી"},
         none,
         true,
         {{{"Butter Naan", "बटर नान", "બટર નાન"},
           {"Flour, butter", "मैदा, मक्खन", "મેંદો, માખણ"},
           "35",
           "20",
           "Maharaj Rameshbhai",
           false,
           true},
          {{"Puri", "पूरी", "પૂરી"},
           {"Wheat flour", "गेहूं का आटा", "ઘઉંનો લોટ"},
           "20",
           "10",
           "Annapurna Caterers",
           true,
           true},
          {{"Bajra Rotla", "बाजरा रोटला", "બાજરાનો રોટલો"},
           {"Millet flour, ghee", "बाजरे का आटा, घी", "બાજરીનો લોટ, ઘી"},
           "25",
           "12",
           "Shree Jalaram Rasoi",
           false,
           true}}},
        {{"Chinese", "चाइनीज़", "ચાઇનીઝ"},
         none,
         false,
         {{{"Veg Manchurian", "वेज मंचूरियन", "વેજ મંચુરિયન"},
           {"Cabbage, soy sauce", "पत्ता गोभी, सोया सॉस", "કોબી, સોયા સોસ"},
           "90",
           "60",
           "Annapurna Caterers",
           false,
           true}}},
        {{"Salads", "सलाद", "સલાડ"}, none, true, {}},
    };
}

// Ties two places together: seedMenu writes paths such as uploads/item/sample-4.png, and
// makeMissingMenuPictures later picks the rows to draw for by this same beginning. If the prefix
// changes, rows stored with the old one are no longer matched, and their lost pictures are not
// drawn again.
const QString kSamplePicturePrefix = QStringLiteral("sample-");

// Writes the sample categories and their items, made by the first administrator.
void seedMenu(Context &ctx) {
    // Works in two passes, because an item row holds the id of its category and that id exists
    // only once the categories are stored. The cook agencies must be in the store before this
    // runs, or the items are saved without a default cook.
    Store &store = ctx.store();
    // A local copy of the declaration: the sample rows are added to it here and do not reach the
    // declaration that menuFeature builds for the table and the routes.
    MasterTable categories = categoryMaster();
    MasterTable items = itemMaster();
    const QList<SampleCategory> samples = sampleCategories();
    int picture = 0;
    for (const SampleCategory &c : samples) {
        // The ten values follow the fields of categoryMaster: three names, the photo path, three
        // details and the three slots, left empty. The number is raised before use, so the first
        // path is uploads/category/sample-1.png. The row only names the picture;
        // makeMissingMenuPictures draws the file.
        categories.samples.append(
            {{utf8(c.name.eng), utf8(c.name.hin), utf8(c.name.guj),
              QStringLiteral("uploads/category/%1%2.png").arg(kSamplePicturePrefix).arg(++picture), utf8(c.details.eng),
              utf8(c.details.hin), utf8(c.details.guj), QString(), QString(), QString()},
             c.enabled});
    }
    seedMasterTable(store, categories);
    // Items are numbered from 1 again, which cannot clash with the categories because the folder
    // differs. The number then runs on across categories: Welcome Drinks holds pictures 1 to 3, so
    // Starters begins with sample-4.png.
    picture = 0;
    for (const SampleCategory &c : samples) {
        // The id is read back by name and kept as text, the form that sample values have. MIN
        // picks the oldest record should several live ones share the name.
        const QString category =
            store
                .scalar(QStringLiteral("SELECT MIN(id) FROM category WHERE cat_eng = ? AND deleted_at IS NULL"),
                        {utf8(c.name.eng)})
                .toString();
        for (const SampleItem &i : c.items) {
            // MIN over no rows gives NULL rather than no row, so an empty or unknown cook name
            // ends as a null value here and as an empty text in the sample row below.
            const QVariant cook = store.scalar(
                QStringLiteral("SELECT MIN(id) FROM cook WHERE name_eng = ? AND deleted_at IS NULL"), {utf8(i.cook)});
            // Among the samples this holds for Butter Naan alone, which thereby gets the three
            // names of Dal Makhani; the other items leave those three values empty.
            const bool served = utf8(i.name.eng).contains(QLatin1String("Naan"));
            // Values are matched to fields by position, so these twenty must keep the order in
            // which itemMaster declares its fields. An empty text stands for a field without a
            // value and has to stay in the list, as dropping it would shift the values after it.
            items.samples.append({{category,
                                   utf8(i.name.eng),
                                   utf8(i.name.hin),
                                   utf8(i.name.guj),
                                   utf8(i.ingredients.eng),
                                   utf8(i.ingredients.hin),
                                   utf8(i.ingredients.guj),
                                   QString(),
                                   QString(),
                                   QString(),
                                   served ? QStringLiteral("Dal Makhani") : QString(),
                                   served ? QStringLiteral("दाल मखनी") : QString(),
                                   served ? QStringLiteral("દાલ મખની") : QString(),
                                   utf8(i.price),
                                   utf8(i.otherPrice),
                                   i.defaultAdd ? QStringLiteral("1") : QStringLiteral("0"),
                                   QStringLiteral("1"),
                                   QStringLiteral("0"),
                                   cook.isNull() ? QString() : cook.toString(),
                                   QStringLiteral("uploads/item/%1%2.png").arg(kSamplePicturePrefix).arg(++picture)},
                                  i.enabled});
        }
    }
    // One call for the items of all categories, after the loops, so that they are stored in the
    // order of the sample list.
    seedMasterTable(store, items);
}

// A plate on a coloured ground, the colour taken from the record's name: shapes only, so that no
// font is needed.
QImage paintDish(const QString &name, const QSize &size) {
    // A new QImage holds undefined pixels, so the fill below has to cover it before the plate is
    // drawn.
    QImage image(size, QImage::Format_RGB32);
    // qHash is unsigned, so the remainder lies between 0 and 359, the range that fromHsv takes.
    // Equal names give equal hues within a run.
    const int hue = static_cast<int>(qHash(name) % 360);
    image.fill(QColor::fromHsv(hue, 90, 235));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The plate takes three quarters of the shorter side and is centred. For a 640 by 360 photo, d
    // is 270 and the plate starts at (185, 45); for a 400 by 400 one, d is 300 and it starts at
    // (50, 50).
    const int d = std::min(size.width(), size.height()) * 3 / 4;
    const QRect plate((size.width() - d) / 2, (size.height() - d) / 2, d, d);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(plate);
    // The food is 30 degrees further round the colour circle than the ground; the remainder wraps
    // it, so hue 345 gives 15 and not 375, which fromHsv would reject.
    p.setBrush(QColor::fromHsv((hue + 30) % 360, 200, 200));
    // Moves each edge inwards by a fifth of the plate: with d at 270 that is 54 a side, leaving a
    // circle 162 wide.
    p.drawEllipse(plate.adjusted(d / 5, d / 5, -d / 5, -d / 5));
    return image;
}

// Draws the sample pictures that the data folder lacks (items square, categories 16:9).
void makeMissingMenuPictures(Context &ctx) {
    // Works from the stored rows and not from the sample list, so it can be run again on an
    // existing data folder: a file that is there stays untouched, and one that was removed is
    // drawn anew. Rows marked deleted are included, as the query does not look at deleted_at.
    Store &store = ctx.store();
    // These names are put into the SQL text itself, since table and column names cannot be bound;
    // they must therefore remain constants of the code.
    const struct {
        const char *table;
        const char *column;
        const char *name;
        QSize size;
    } kinds[] = {{"item", "image", "name_eng", {400, 400}}, {"category", "cat_photo", "cat_eng", {640, 360}}};
    for (const auto &k : kinds) {
        // The last percent sign of the bound pattern is the wildcard of LIKE: for items it reads
        // uploads/item/sample-%. Paths that begin otherwise are left alone.
        const QJsonArray rows =
            store.rows(QStringLiteral("SELECT %1 AS path, %2 AS name FROM %3 WHERE %1 LIKE ?")
                           .arg(QLatin1String(k.column), QLatin1String(k.name), QLatin1String(k.table)),
                       {QStringLiteral("uploads/%1/%2%").arg(QLatin1String(k.table), kSamplePicturePrefix)});
        for (const QJsonValue &v : rows) {
            // The stored path begins with uploads/, which uploadsDir already stands for. Cutting
            // it turns uploads/item/sample-4.png into item/sample-4.png, which is then put under
            // that folder.
            const QString relative =
                v.toObject().value(QStringLiteral("path")).toString().mid(QStringLiteral("uploads/").size());
            const QString path = ctx.uploadsDir() + QLatin1Char('/') + relative;
            // A path with two dots could lead out of the uploads folder, so nothing is written for
            // it.
            if (relative.contains(QLatin1String("..")) || QFileInfo::exists(path))
                continue;
            QDir().mkpath(QFileInfo(path).path());
            // QSaveFile writes to a temporary file and puts it in place on commit. A picture that
            // fails halfway thus leaves no broken file, which the exists test above would take for
            // a finished one on the next run.
            QSaveFile file(path);
            // The steps run in this order and stop at the first that fails. A failure is logged
            // and the loop goes on, so one unwritable picture does not hold up the rest.
            if (!file.open(QIODevice::WriteOnly) ||
                !paintDish(v.toObject().value(QStringLiteral("name")).toString(), k.size).save(&file, "PNG") ||
                !file.commit())
                logLine(QStringLiteral("cannot write the picture %1").arg(path));
        }
    }
}

// ---- event menus -----------------------------------------------------------------------------

void createEventMenuSchema(Store &store) {
    // AUTOINCREMENT matters because deleteMenuItem really removes rows: an id is not given out
    // again, so an old menuid cannot come to mean a later row. The table does not itself forbid
    // the same item twice in one event; addItemsToMenu sees to that. cook may be NULL, for a dish
    // without an agency.
    store.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS eventmenu ("
                              " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                              " eventid INTEGER NOT NULL REFERENCES eventlist(id),"
                              " customerid INTEGER NOT NULL REFERENCES customer(id),"
                              " itemid INTEGER NOT NULL REFERENCES item(id),"
                              " cook INTEGER REFERENCES cook(id), withmaterial INTEGER NOT NULL DEFAULT 0,"
                              " sort INTEGER NOT NULL DEFAULT 0,") +
               auditColumns() + QStringLiteral(")"));
    // The menu is read by event, in menuOf as well as when the held items are collected, so those
    // reads need not scan the menus of other events.
    store.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS eventmenu_event ON eventmenu (eventid)"));
}

// The customer comes along with the event because menu rows store both, and because addItemsToMenu
// compares it with the submitted cusid.
struct EventRef {
    qint64 id = 0;
    qint64 customer = 0;
};

// The event that `key` names: nullopt for the text "null" (no event), 404 for no live event.
std::optional<EventRef> eventOf(const Request &req, const QString &key) {
    // A body without the key is an error and not the same as "null"; callers can therefore take
    // nullopt to mean that the client deliberately named no event.
    const auto text = bodyText(req, key);
    if (!text)
        throw missingField(key);
    // Blanks around the word are ignored but letter case counts: "NULL" goes on to be read as a
    // number.
    if (text->trimmed() == QLatin1String("null"))
        return std::nullopt;
    const qint64 id = wholeNumber(key, *text);
    // The join makes an event of a deleted customer count as gone, even where the event itself is
    // not marked deleted.
    const QVariant customer = req.ctx().store().scalar(
        QStringLiteral("SELECT e.customerid FROM eventlist e JOIN customer c ON c.id = e.customerid"
                       " WHERE e.id = ? AND e.deleted_at IS NULL AND c.deleted_at IS NULL"),
        {id});
    if (!customer.isValid())
        throw ApiError(404, QStringLiteral("No event has the id %1.").arg(id));
    return EventRef{id, customer.toLongLong()};
}

// The event's menu: one entry per category (in the categories' order) with its items (in the
// order they were added), each as the item answers give it with its menu row (`menuid`), the cook
// agency of the dish and `onoroff` 1.
QJsonArray menuOf(Store &store, qint64 eventId) {
    // The grouping below relies on the sort order. c.id follows c.sort so that two categories with
    // the same sort value do not mix their rows, which would split them into several entries. Only
    // the menu row's deleted_at is tested: an item or category deleted or switched off later still
    // shows in menus that hold it. The LEFT JOIN keeps dishes without a cook, with null names.
    // cook is the menu's own choice, default_cook the item's.
    const QJsonArray rows = store.rows(
        QStringLiteral(
            "SELECT c.id AS catid, c.cat_eng, c.cat_hin, c.cat_oth,"
            " i.id, i.id AS itemid, m.id AS menuid, i.name_eng, i.name_hin, i.name_oth, i.ing_eng, i.ing_hin,"
            " i.ing_oth, i.image, i.price, i.category, m.cook, k.name_eng AS cook_eng, k.name_hin AS cook_hin,"
            " k.name_oth AS cook_oth, m.withmaterial, i.cook AS default_cook, i.defaultadd, i.isdisable,"
            " i.created_at, i.created_by, i.updated_at, i.updated_by, 1 AS onoroff, i.with_eng, i.with_hin,"
            " i.with_oth, 1 AS in_menulist"
            " FROM eventmenu m JOIN item i ON i.id = m.itemid JOIN category c ON c.id = i.category"
            " LEFT JOIN cook k ON k.id = m.cook"
            " WHERE m.eventid = ? AND m.deleted_at IS NULL"
            " ORDER BY c.sort, c.id, m.sort, m.id"),
        {eventId});
    QJsonArray menu;
    QJsonObject entry;
    QJsonArray items;
    // Finishes the entry being built. The test for an empty entry covers the first row, where
    // nothing has been gathered yet, and a menu with no rows, which then answers an empty list.
    const auto close = [&] {
        if (!entry.isEmpty()) {
            entry.insert(QStringLiteral("items"), items);
            menu.append(entry);
        }
    };
    for (const QJsonValue &v : rows) {
        QJsonObject item = v.toObject();
        const qint64 category = item.value(QStringLiteral("catid")).toInteger();
        // A new category starts when catid differs from the row before. Rows of categories 3, 3, 5
        // give two entries: the call at the first row does nothing, the call at the third stores
        // category 3 with two items, and the one after the loop stores category 5 with one.
        if (entry.isEmpty() || entry.value(QStringLiteral("catid")).toInteger() != category) {
            close();
            entry = QJsonObject{{QStringLiteral("catid"), category}};
            items = {};
            for (const char *key : {"cat_eng", "cat_hin", "cat_oth"})
                entry.insert(QLatin1String(key), item.value(QLatin1String(key)));
        }
        // The category's keys came with each row of the join and now stand on the entry, so they
        // are taken off the item; its own key category, holding the same id, stays.
        for (const char *key : {"catid", "cat_eng", "cat_hin", "cat_oth"})
            item.remove(QLatin1String(key));
        items.append(item);
    }
    // The last category has no following row to close it, so without this call it would be missing
    // from the answer.
    close();
    return menu;
}

Reply menuList(Request &req) {
    // An event id that names no live event ends here with the 404 of eventOf; an empty menulist
    // therefore means either no event or an event with no dishes.
    const auto event = eventOf(req, QStringLiteral("eventid"));
    return Reply::json({{"status", true}, {"menulist", event ? menuOf(req.ctx().store(), event->id) : QJsonArray()}});
}

// The menu editor's choice: the enabled categories in their order, each with its enabled items,
// every item marked `in_menulist` 1 when the event's menu holds it.
Reply itemsForMenu(Request &req) {
    const auto event = eventOf(req, QStringLiteral("eventid"));
    Store &store = req.ctx().store();
    // Collected once, so that marking an item is a set lookup and not a query per item. Without an
    // event the set stays empty and each item gets 0.
    QSet<qint64> inMenu;
    if (event) {
        for (const QJsonValue &v : store.rows(
                 QStringLiteral("SELECT itemid FROM eventmenu WHERE eventid = ? AND deleted_at IS NULL"), {event->id}))
            inMenu.insert(v.toObject().value(QStringLiteral("itemid")).toInteger());
    }
    holdCategoriesWithItemsToTheMost(store, true);
    // Despite its name, isdisable is 1 for an enabled record, so this keeps the categories that
    // are switched on.
    QJsonArray categories = masterRows(store, categoryMaster(), QStringLiteral("t.isdisable = 1"));
    for (qsizetype c = 0; c < categories.size(); ++c) {
        // toObject gives a copy, as it does for the items below. The changed copies must be
        // written back into their arrays, or the marks and the item lists would be lost.
        QJsonObject category = categories[c].toObject();
        QJsonArray items = itemsOfCategory(store, category.value(QStringLiteral("id")).toInteger(), true);
        for (qsizetype i = 0; i < items.size(); ++i) {
            QJsonObject item = items[i].toObject();
            item.insert(QStringLiteral("in_menulist"),
                        inMenu.contains(item.value(QStringLiteral("id")).toInteger()) ? 1 : 0);
            items[i] = item;
        }
        category.insert(QStringLiteral("items"), items);
        categories[c] = category;
    }
    return Reply::json({{"status", true}, {"category", categories}});
}

// The submitted menu: {`evtid`, `cusid`, `userid`, `menulist`: [{`itemid`, `onoroff`}]}. Items the
// menu lacks are added in the order given (with the item's default cook); those it holds stay as
// they are. Every entry must name a live item or one the menu holds already.
Reply addItemsToMenu(Request &req) {
    // Runs in two stages: the whole list is checked first and gathered in added, then the rows are
    // written. An invalid entry throws in the first stage, so a refused submission adds nothing.
    checkActingUser(req);
    const auto event = eventOf(req, QStringLiteral("evtid"));
    if (!event)
        throw invalidField(QStringLiteral("The field evtid must name an event."));
    const auto customer = bodyText(req, QStringLiteral("cusid"));
    // cusid may be left out or blank; when it is sent, it must be the customer the event belongs
    // to. The rows are written with the event's customer in either case.
    if (customer && !customer->trimmed().isEmpty() &&
        wholeNumber(QStringLiteral("cusid"), *customer) != event->customer)
        throw invalidField(
            QStringLiteral("The event %1 is not an event of the customer %2.").arg(event->id).arg(*customer));
    const QString notAList = QStringLiteral("The field menulist must be a list of {itemid, onoroff}.");
    const auto list = listField(req, QStringLiteral("menulist"), notAList);
    if (!list)
        throw invalidField(notAList);

    Store &store = req.ctx().store();
    // Holds the item ids in the menu and, as the loop goes on, those about to be added.
    QSet<qint64> held;
    for (const QJsonValue &v : store.rows(
             QStringLiteral("SELECT itemid FROM eventmenu WHERE eventid = ? AND deleted_at IS NULL"), {event->id}))
        held.insert(v.toObject().value(QStringLiteral("itemid")).toInteger());
    QList<qint64> added;
    for (const QJsonValue &entry : *list) {
        const QJsonObject o = entry.toObject();
        const QJsonValue itemValue = o.value(QStringLiteral("itemid"));
        bool ok = false;
        // The id may come as a number or as text; ok is set for text alone, hence the two-part
        // test below. A missing itemid reads as an empty text, which fails to convert and is
        // refused. A number with a fraction, such as 12.5, becomes 0 and is then looked up as item
        // 0.
        const qint64 item =
            itemValue.isDouble() ? itemValue.toInteger() : itemValue.toString().trimmed().toLongLong(&ok);
        if (!entry.isObject() || (!itemValue.isDouble() && !ok))
            throw invalidField(QStringLiteral("Each entry of menulist needs the itemid of an item."));
        const QString onoroff = o.value(QStringLiteral("onoroff")).isDouble()
                                    ? QString::number(o.value(QStringLiteral("onoroff")).toInteger())
                                    : o.value(QStringLiteral("onoroff")).toString();
        flagValue(QStringLiteral("onoroff"), onoroff);
        // Must come before the lookup of the live item: an item deleted since it was put in the
        // menu is still accepted here, so a client can send back the menu it was given.
        if (held.contains(item))
            continue;
        if (!store.scalar(QStringLiteral("SELECT id FROM item WHERE id = ? AND deleted_at IS NULL"), {item}).isValid())
            throw invalidField(QStringLiteral("No item has the id %1.").arg(item));
        added.append(item);
        // Makes a repeated item count once: for the ids 7, 7 the second finds itself held and is
        // skipped.
        held.insert(item);
    }
    const QString now = nowText();
    const qint64 user = req.user().id;
    // New dishes go after those present: with a highest sort of 4, three additions get 5, 6 and 7.
    // For an empty menu MAX is NULL, COALESCE makes it 0 and the first dish gets 1.
    qint64 place =
        store.scalar(QStringLiteral("SELECT COALESCE(MAX(sort), 0) FROM eventmenu WHERE eventid = ?"), {event->id})
            .toLongLong();
    for (const qint64 item : added) {
        // The cook and withmaterial are copied from the item as it is now, so a later change of
        // the item's default cook does not alter menus already made. COALESCE is needed because
        // the menu's withmaterial column refuses NULL. The bound values follow the question marks
        // from left to right, with the item id last, for the WHERE.
        store.insert(
            QStringLiteral("INSERT INTO eventmenu (eventid, customerid, itemid, cook, withmaterial, sort,"
                           " created_at, created_by, updated_at, updated_by)"
                           " SELECT ?, ?, id, cook, COALESCE(withmaterial, 0), ?, ?, ?, ?, ? FROM item WHERE id = ?"),
            {event->id, event->customer, ++place, now, user, now, user, item});
        logMenuChange(store, event->id, item, QStringLiteral("created"), user);
    }
    keepNewest(store, "eventlog", event->id);
    // Counts the rows written and not the entries sent, so submitting an unchanged menu reports 0.
    return Reply::json(
        {{"status", true}, {"message", QStringLiteral("%1 item(s) added to the menu.").arg(added.size())}});
}

// Takes one item (its menu row `menuid`) out of an event's menu.
Reply deleteMenuItem(Request &req) {
    checkActingUser(req);
    // The id of the menu row, answered by menuOf as menuid, and not the item's id, which the same
    // answer gives as id and itemid.
    const qint64 id = requireWholeNumber(req, QStringLiteral("menuid"));
    Store &store = req.ctx().store();
    // The row must belong to a live event, so the menu of a deleted event can no longer be changed
    // and answers 404.
    if (!store
             .scalar(QStringLiteral("SELECT m.id FROM eventmenu m JOIN eventlist e ON e.id = m.eventid"
                                    " WHERE m.id = ? AND m.deleted_at IS NULL AND e.deleted_at IS NULL"),
                     {id})
             .isValid())
        throw ApiError(404, QStringLiteral("No menu item has the id %1.").arg(id));
    // The row is removed, not marked: the change log keeps what was taken out, no read looks at
    // the row, and a marked row would stay for every dish that goes in and out again.
    const auto row = store.row(QStringLiteral("SELECT eventid, itemid FROM eventmenu WHERE id = ?"), {id});
    // The event and the item had to be read before this, since the log entry below needs both and
    // the row is gone afterwards.
    store.exec(QStringLiteral("DELETE FROM eventmenu WHERE id = ?"), {id});
    if (row) {
        const qint64 event = row->value(QStringLiteral("eventid")).toInteger();
        logMenuChange(store, event, row->value(QStringLiteral("itemid")).toInteger(), QStringLiteral("deleted"),
                      req.user().id);
        keepNewest(store, "eventlog", event);
    }
    return Reply::json({{"status", true}, {"message", "Item taken out of the menu."}});
}

// The sample events whose menu is confirmed get a menu: the items that are in a menu by default
// and one more of each category, with the item's default cook.
void seedEventMenus(Context &ctx) {
    // Reads events and items back from the store, so both must have been seeded first; with either
    // missing, no menu is made.
    Store &store = ctx.store();
    const QVariant admin = sampleAuthor(store);
    const QString now = nowText();
    const QJsonArray events = store.rows(QStringLiteral(
        "SELECT id, customerid FROM eventlist WHERE deleted_at IS NULL AND menu_confirm = 1 ORDER BY id"));
    // Counts the events from 1 and shifts the choice of extra dishes, so that neighbouring events
    // get different menus.
    int turn = 0;
    for (const QJsonValue &ev : events) {
        const QJsonObject e = ev.toObject();
        // The sort order sets the order of the dishes in the menu and decides which item of a
        // category comes first and may be the extra one.
        const QJsonArray items =
            store.rows(QStringLiteral("SELECT i.id, i.cook, i.withmaterial, i.defaultadd, i.category FROM item i"
                                      " JOIN category c ON c.id = i.category"
                                      " WHERE i.deleted_at IS NULL AND i.isdisable = 1 AND c.isdisable = 1"
                                      " ORDER BY c.sort, i.sort"));
        int place = 0;
        // Made anew for each event; it limits the extras to one per category.
        QSet<qint64> categoriesWithExtra;
        ++turn;
        for (const QJsonValue &iv : items) {
            const QJsonObject i = iv.toObject();
            const qint64 category = i.value(QStringLiteral("category")).toInteger();
            bool take = i.value(QStringLiteral("defaultadd")).toInteger() == 1;
            // Extras come from every other category by id, not from all of them. For the first
            // event (turn 1) a category with id 3 gives 4, which is even, so its first item not
            // taken by default is added; a category with id 2 gives 3 and gets none. For the
            // second event it is the other way round.
            if (!take && (category + turn) % 2 == 0 && !categoriesWithExtra.contains(category)) {
                categoriesWithExtra.insert(category);
                take = true;
            }
            if (!take)
                continue;
            // The cook is passed on as a variant so that a missing one stays NULL; read as an
            // integer it would become 0, a reference to no cook.
            store.insert(QStringLiteral("INSERT INTO eventmenu (eventid, customerid, itemid, cook, withmaterial, sort,"
                                        " created_at, created_by, updated_at, updated_by)"
                                        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {e.value(QStringLiteral("id")).toInteger(), e.value(QStringLiteral("customerid")).toInteger(),
                          i.value(QStringLiteral("id")).toInteger(), i.value(QStringLiteral("cook")).toVariant(),
                          i.value(QStringLiteral("withmaterial")).toInteger(), ++place, now, admin, now, admin});
        }
    }
}

}  // namespace

// Only the category table is created here, although seedMenu also writes items and looks up cooks;
// those tables must exist by the time it runs. The lambdas keep their own copy of the declaration,
// as they are called after this function has returned.
Feature menuFeature() {
    const MasterTable categories = categoryMaster();
    return {QStringLiteral("menu"), [categories](Store &store) { createMasterTable(store, categories); }, seedMenu,
            makeMissingMenuPictures, [categories](Router &r) { registerMasterOperations(r, categories); }};
}

// The empty fourth member means that this area has no pictures to make. seedEventMenus reads what
// seedMenu stored, so the menu area has to be seeded before this one. The handlers use the
// signed-in user, which is why the routes ask for the bearer token.
Feature eventMenusFeature() {
    return {QStringLiteral("event-menus"), createEventMenuSchema, seedEventMenus, {}, [](Router &r) {
                r.post(QStringLiteral("getmenulist"), Auth::Bearer, menuList);
                r.post(QStringLiteral("getItemsbymenulist"), Auth::Bearer, itemsForMenu);
                r.post(QStringLiteral("additemsinmenu"), Auth::Bearer, addItemsToMenu);
                r.post(QStringLiteral("deletemenuitem"), Auth::Bearer, deleteMenuItem);
            }};
}

}  // namespace standin
