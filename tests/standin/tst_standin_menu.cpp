// The stand-in's menu over real HTTP, as the item screens and the event-menu editor send it: the
// menu categories with their items (read with the kinds the application's records accept), an
// event's menu submitted, read back and taken apart, an item through its life in multipart forms
// with its picture, a category's photo, the cook agencies, and the refusals that leave the
// records and the stored pictures as they were.

#include "support/picture_bytes.h"
#include "support/standin_session.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QFileInfo>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

const QString kMonth = QStringLiteral("2025-03");

// The keys of a menu category and of a menu item that the application's records read strictly.
const QList<QPair<QString, Kind>> kCategoryKinds{
    {"id", Kind::Whole},        {"cat_eng", Kind::Text},     {"cat_hin", Kind::Text},     {"cat_oth", Kind::Text},
    {"cat_photo", Kind::Text},  {"eng_details", Kind::Text}, {"hin_details", Kind::Text}, {"oth_details", Kind::Text},
    {"isdisable", Kind::Whole}, {"created_at", Kind::Text},  {"created_by", Kind::Whole}, {"updated_at", Kind::Text},
    {"updated_by", Kind::Whole}};
// Used for the items of both `getcategorieswithitems` and `getmenulist`, so `menuid` and
// `in_menulist` have to be present and whole in both answers. Keys that the tests read but this
// list leaves out, such as `otherprice`, `cook` and `onoroff`, are compared one by one where they
// matter.
const QList<QPair<QString, Kind>> kItemKinds{
    {"id", Kind::Whole},         {"itemid", Kind::Whole},     {"name_eng", Kind::Text},
    {"name_hin", Kind::Text},    {"name_oth", Kind::Text},    {"ing_eng", Kind::Text},
    {"ing_hin", Kind::Text},     {"ing_oth", Kind::Text},     {"image", Kind::Text},
    {"price", Kind::Amount},     {"category", Kind::Whole},   {"default_cook", Kind::Whole},
    {"defaultadd", Kind::Whole}, {"isdisable", Kind::Whole},  {"created_at", Kind::Text},
    {"created_by", Kind::Whole}, {"updated_at", Kind::Text},  {"updated_by", Kind::Whole},
    {"menuid", Kind::Whole},     {"with_eng", Kind::Text},    {"with_hin", Kind::Text},
    {"with_oth", Kind::Text},    {"in_menulist", Kind::Whole}};

// One flat colour throughout, so a single pixel is enough to tell which picture was stored. That
// works for PNG, which keeps colours exactly; JPEG does not, so the test that sends one looks at
// the file's ending instead.
QByteArray picture(const QColor &colour, const char *format = "PNG") {
    return pictureBytes(colour, QSize(64, 64), format);
}

// Every item of a list of categories, by English name.
QHash<QString, QJsonObject> itemsByName(const QJsonArray &categories) {
    // Keyed by name, so the order of the categories is lost and a second item of the same name
    // would replace the first. Looking up a name that is not there gives an empty object, whose
    // values are all undefined and therefore fail the comparisons.
    QHash<QString, QJsonObject> out;
    for (const QJsonValue &c : categories)
        for (const QJsonValue &i : c.toObject().value("items").toArray())
            out.insert(i.toObject().value("name_eng").toString(), i.toObject());
    return out;
}

}  // namespace

class TestStandinMenu : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void categoriesCarryTheirItems();
    void editorMarksTheEventsItems();
    void menuIsSubmittedAndReadBack();
    void itemGoesThroughItsLife();
    void categoryPhotoIsStoredAndServed();
    void replacedPhotosLeaveNoFiles_data();
    void replacedPhotosLeaveNoFiles();
    void cookAgenciesAreListed();
    void refusalsChangeNothing_data();
    void refusalsChangeNothing();

private:
    // Searches first, then picks the row whose English name is exactly `name`, so other customers
    // the search may bring along do no harm.
    QString customerId(const QString &name) const {
        return idText(rowWith(m_s.list(m_s.form("getallcustomer", {{"search", name}}), "customer"), "name_eng", name));
    }
    QString firstEventOf(const QString &customer) const {
        return idText(
            m_s.list(m_s.json("getalleventlist", {{"customerid", customerId(customer)}}), "eventlist")[0].toObject());
    }
    // The categories of one event's menu, each with its dishes. A category without a dish in the
    // menu does not appear here, unlike in the item master's list.
    QJsonArray menuOf(const QString &event) const {
        return m_s.list(m_s.form("getmenulist", {{"eventid", event}}), "menulist");
    }
    // The categories and items on offer, each item marked by `in_menulist` as in the event's menu
    // or not. The text "null" is accepted as "no event yet" and marks nothing.
    QJsonArray editorOf(const QString &event) const {
        return m_s.list(m_s.form("getItemsbymenulist", {{"eventid", event}}), "category");
    }
    // Looks in the item master's list, not the editor's, so the id of a switched-off item can be
    // found too.
    QString itemId(const QString &name) const {
        return idText(itemsByName(m_s.list(m_s.form("getcategorieswithitems"), "category")).value(name));
    }
    QString categoryId(const QString &name) const {
        return idText(rowWith(m_s.list(m_s.form("getallcategory"), "category"), "cat_eng", name));
    }
    // The item form's multipart body as the application sends it.
    MultipartForm itemForm(const QString &category, const QString &name) const;

    // The tests act as its `admin`. Naming `staff` in `userid` is what the refusal rows use to get
    // a 403.
    StandinSession m_s;
};

void TestStandinMenu::initTestCase() { QVERIFY(m_s.start({"--seed-month", kMonth})); }

// A complete form that `additem` accepts. The refusal rows start from its fields and spoil one
// thing at a time, so the form has to stay valid: with a second flaw in it, those rows would get
// their 422 for the wrong reason.
MultipartForm TestStandinMenu::itemForm(const QString &category, const QString &name) const {
    MultipartForm form;
    // Form values travel as text and come back as JSON numbers: "120.50" is read back as 120.5,
    // "60.25" as 60.25 and "1" as 1.
    form.fields = Fields{{"userid", m_s.admin.idText()},
                         {"category", category},
                         {"name_eng", name},
                         {"name_hin", "मेथी थेपला"},
                         {"name_oth", "મેથી થેપલા"},
                         {"ing_eng", "Wheat, fenugreek"},
                         {"ing_hin", "गेहूं, मेथी"},
                         {"ing_oth", "ઘઉં, મેથી"},
                         {"with_eng", "Curd"},
                         {"with_hin", "दही"},
                         {"with_oth", "દહીં"},
                         {"price", "120.50"},
                         {"otherprice", "60.25"},
                         {"defaultadd", "1"},
                         {"isdisable", "1"},
                         {"withmaterial", "0"},
                         {"costby", "1"},
                         {"cook", "1"}};
    // The file name sent here must not survive: the item test expects a stored name of 32 hex
    // digits instead.
    form.files.append({"image", "cropped_image.png", {}, picture(Qt::darkGreen), "image/png"});
    return form;
}

void TestStandinMenu::categoriesCarryTheirItems() {
    // As the item master asks: an empty form body.
    const PlainResponse r = m_s.form("getcategorieswithitems");
    QCOMPARE(r.statusCode, 200);
    QCOMPARE(r.json().value("status"), QJsonValue(true));
    const QJsonArray categories = r.json().value("category").toArray();
    // The order counts as well as the names. "Chinese" is switched off and "Salads" has no items,
    // yet both are listed.
    QCOMPARE(column(categories, "cat_eng"),
             QStringList({"Welcome Drinks", "Starters", "Sweets", "Main Course", "Breads", "Chinese", "Salads"}));
    for (const QJsonValue &c : categories) {
        // `wrongKinds` gives an empty text when each key fits; comparing with that, rather than
        // testing a flag, makes the failure message print what it found.
        QCOMPARE(wrongKinds(c.toObject(), kCategoryKinds), QString());
        // Checked before the loop because `toArray()` turns a missing or wrongly typed value into
        // an empty array, and the loop would then pass without looking at a single item.
        QVERIFY(c.toObject().value("items").isArray());
        for (const QJsonValue &i : c.toObject().value("items").toArray()) {
            QCOMPARE(wrongKinds(i.toObject(), kItemKinds), QString());
            // U+0A80 to U+0AFF is the Gujarati block. At least one such letter is required, so an
            // English or Hindi name copied into `name_oth` fails.
            QVERIFY(i.toObject().value("name_oth").toString().contains(QRegularExpression("[\\x{0A80}-\\x{0AFF}]")));
        }
    }
    // The item master lists disabled categories and items too; prices keep their paise.
    const QHash<QString, QJsonObject> items = itemsByName(categories);
    // The flag reads the other way round from its name: 0 is switched off and 1 is in use. The
    // forms below send "1" for a new record and "0" to take one out of the editor.
    QCOMPARE(items.value("Mohanthal").value("isdisable"), QJsonValue(0));
    QCOMPARE(rowWith(categories, "cat_eng", "Chinese").value("isdisable"), QJsonValue(0));
    // Comparing JSON values checks the type too, so a price sent as the text "120.5" would fail
    // although it reads the same.
    QCOMPARE(items.value("Paneer Tikka").value("price"), QJsonValue(120.5));
    QCOMPARE(items.value("Paneer Butter Masala").value("price"), QJsonValue(110));
    QCOMPARE(items.value("Masala Chaas").value("otherprice"), QJsonValue(12.5));
    // The key must be there with an empty array; a missing key would be undefined, which is not
    // equal to it.
    QCOMPARE(rowWith(categories, "cat_eng", "Salads").value("items"), QJsonValue(QJsonArray()));
    // Sample pictures are served where the records say.
    const QString image = items.value("Puri").value("image").toString();
    // The record holds a path relative to the server, with no leading slash, and `get` is given it
    // just as it stands.
    QVERIFY2(image.startsWith("uploads/item/"), qPrintable(image));
    // `fromData` gives a null image for bytes it cannot decode, so an error page served in place
    // of the picture fails here.
    QVERIFY(!QImage::fromData(m_s.get(image).body).isNull());
    const QString photo = rowWith(categories, "cat_eng", "Sweets").value("cat_photo").toString();
    const QImage wide = QImage::fromData(m_s.get(photo).body);
    // A 16:9 check in whole numbers, with no rounding from a division: a picture of 640 x 360
    // gives 640 * 9 = 5760 and 360 * 16 = 5760.
    QCOMPARE(wide.width() * 9, wide.height() * 16);
    // The items alone, for the master's list.
    QCOMPARE(m_s.list(m_s.form("getallitem"), "item").size(), items.size());
}

// Compares two views of the same menu: the marks on the editor's items and the rows of
// `getmenulist` have to name the same dishes.
void TestStandinMenu::editorMarksTheEventsItems() {
    // Without an event (the text "null"): nothing is marked and the menu is empty.
    const PlainResponse none = m_s.form("getItemsbymenulist", {{"eventid", "null"}});
    QCOMPARE(none.statusCode, 200);
    QCOMPARE(none.json().value("status"), QJsonValue(true));
    const QJsonArray categories = none.json().value("category").toArray();
    // The editor leaves out "Chinese", which is switched off, but keeps "Salads", which is in use
    // and merely has no items.
    QCOMPARE(column(categories, "cat_eng"),
             QStringList({"Welcome Drinks", "Starters", "Sweets", "Main Course", "Breads", "Salads"}));
    QHash<QString, QJsonObject> items = itemsByName(categories);
    QVERIFY(!items.contains("Mohanthal"));
    for (const QJsonObject &item : items)
        QCOMPARE(item.value("in_menulist"), QJsonValue(0));
    const PlainResponse emptyMenu = m_s.form("getmenulist", {{"eventid", "null"}});
    // The whole answer is compared, so an extra key would fail as well as a menu that is not
    // empty.
    QCOMPARE(emptyMenu.json(), QJsonObject({{"status", true}, {"menulist", QJsonArray()}}));

    // An event whose menu is confirmed: exactly the items of its menu are marked.
    const QString event = firstEventOf("Ramesh Patel");
    // The next check keeps the loop from passing on an empty menu, where there would be nothing to
    // compare.
    const QJsonArray menu = menuOf(event);
    QVERIFY(!menu.isEmpty());
    QStringList inMenu;
    for (const QJsonValue &c : menu) {
        QCOMPARE(
            wrongKinds(
                c.toObject(),
                {{"catid", Kind::Whole}, {"cat_eng", Kind::Text}, {"cat_hin", Kind::Text}, {"cat_oth", Kind::Text}}),
            QString());
        for (const QJsonValue &i : c.toObject().value("items").toArray()) {
            const QJsonObject item = i.toObject();
            QCOMPARE(wrongKinds(item, kItemKinds), QString());
            // A dish already in the menu reads back with `onoroff` 1. The editor sends that value
            // back for saved dishes and "0" for newly picked ones, as the submit test does.
            QCOMPARE(item.value("onoroff"), QJsonValue(1));
            // Both keys name the item. The row of the menu has its own number, `menuid`, and that
            // is the one `deletemenuitem` takes.
            QCOMPARE(item.value("id"), item.value("itemid"));
            // A missing or non-numeric `menuid` turns into 0 here and fails.
            QVERIFY(item.value("menuid").toInteger() > 0);
            inMenu.append(item.value("name_eng").toString());
        }
    }
    items = itemsByName(editorOf(event));
    QStringList marked;
    for (auto it = items.cbegin(); it != items.cend(); ++it)
        if (it->value("in_menulist") == QJsonValue(1))
            marked.append(it.key());
    // Both lists are sorted because a hash is walked in no fixed order, while the menu comes by
    // category. They stay lists rather than sets, so a dish that appeared twice in the menu would
    // not match its single mark.
    marked.sort();
    inMenu.sort();
    QCOMPARE(marked, inMenu);
}

// Follows one event from no menu, through two submits, to a deleted dish. Each step builds on the
// menu the step before left, so the steps cannot be reordered.
void TestStandinMenu::menuIsSubmittedAndReadBack() {
    const QString customer = customerId("Nilesh Joshi");
    const QString event = firstEventOf("Nilesh Joshi");
    // The exact lists below hold only if this event starts with no menu.
    QCOMPARE(menuOf(event), QJsonArray());
    // Takes pairs of an item's English name and its `onoroff`, and sends them in the order given,
    // which is the order of picking. `cusid` has to be the customer the event belongs to; another
    // customer's id is refused with 422.
    const auto submit = [&](const QList<QPair<QString, QString>> &items) {
        QJsonArray list;
        for (const auto &[name, onoroff] : items)
            list.append(QJsonObject{{"itemid", itemId(name)}, {"onoroff", onoroff}});
        return m_s.json("additemsinmenu",
                        {{"evtid", event}, {"cusid", customer}, {"userid", m_s.admin.idText()}, {"menulist", list}});
    };
    // Picked in the editor in this order; the menu comes back by category, dishes as picked.
    PlainResponse r =
        submit({{"Gulab Jamun", "0"}, {"Paneer Tikka", "0"}, {"Basundi", "0"}, {"Hara Bhara Kabab", "0"}});
    QCOMPARE(r.statusCode, 200);
    QCOMPARE(r.json().value("status"), QJsonValue(true));
    QJsonArray menu = menuOf(event);
    // Gulab Jamun was picked first, yet "Sweets" comes second: categories follow their own order,
    // the one of the item master's list, and only the dishes within a category follow the picking.
    QCOMPARE(column(menu, "cat_eng"), QStringList({"Starters", "Sweets"}));
    QCOMPARE(column(menu[0].toObject().value("items").toArray(), "name_eng"),
             QStringList({"Paneer Tikka", "Hara Bhara Kabab"}));
    QCOMPARE(column(menu[1].toObject().value("items").toArray(), "name_eng"), QStringList({"Gulab Jamun", "Basundi"}));
    // Each dish goes to the item's default cook agency.
    const QJsonObject tikka = menu[0].toObject().value("items").toArray()[0].toObject();
    QCOMPARE(tikka.value("cook_eng").toString(), QStringLiteral("Maharaj Rameshbhai"));
    QCOMPARE(tikka.value("cook"), tikka.value("default_cook"));
    QCOMPARE(tikka.value("price"), QJsonValue(120.5));

    // Submitted again with the saved dishes and one more: nothing is doubled.
    r = submit({{"Paneer Tikka", "1"},
                {"Hara Bhara Kabab", "1"},
                {"Gulab Jamun", "1"},
                {"Basundi", "1"},
                {"Puri", "0"},
                {"Puri", "0"}});
    QCOMPARE(r.statusCode, 200);
    menu = menuOf(event);
    QCOMPARE(column(menu, "cat_eng"), QStringList({"Starters", "Sweets", "Breads"}));
    // Puri was sent twice in one submit, both times as new, and still makes one row. Its category
    // comes after "Sweets" because that is its place in the master's list.
    QCOMPARE(column(menu[2].toObject().value("items").toArray(), "name_eng"), QStringList({"Puri"}));
    QCOMPARE(itemsByName(editorOf(event)).value("Puri").value("in_menulist"), QJsonValue(1));

    // A saved dish taken out by its menu row; the second time it is not there.
    const QString menuid = idText(menu[2].toObject().value("items").toArray()[0].toObject(), "menuid");
    // The number goes as a JSON number here and as text in the repeat below. The repeat gets 404,
    // not the 422 given to ids in words, so the text was read as a row number and no such row was
    // found.
    r = m_s.json("deletemenuitem", {{"menuid", menuid.toLongLong()}, {"userid", m_s.admin.idText()}});
    QCOMPARE(r.statusCode, 200);
    QCOMPARE(r.json().value("status"), QJsonValue(true));
    checkRefusal(m_s.json("deletemenuitem", {{"menuid", menuid}}), 404);
    // Puri was the only dish under "Breads", so the category leaves the menu with it.
    QCOMPARE(column(menuOf(event), "cat_eng"), QStringList({"Starters", "Sweets"}));
    QCOMPARE(itemsByName(editorOf(event)).value("Puri").value("in_menulist"), QJsonValue(0));
    // Another event's menu is untouched.
    QVERIFY(!menuOf(firstEventOf("Ramesh Patel")).isEmpty());
    // The second event of another customer, which has no menu of its own, must still have none
    // after the submits and the deletion above.
    QCOMPARE(
        menuOf(idText(m_s.list(m_s.json("getalleventlist", {{"customerid", customerId("Sita Sharma")}}), "eventlist")[1]
                          .toObject())),
        QJsonArray());
}

// One item is added, changed twice, switched off and deleted. The later steps use the id from the
// first and the picture path read on the way, so a failure early on ends the test there.
void TestStandinMenu::itemGoesThroughItsLife() {
    const QString starters = categoryId("Starters");
    const PlainResponse added = m_s.multipart("additem", itemForm(starters, "Methi Thepla"));
    QCOMPARE(added.statusCode, 200);
    QCOMPARE(added.json().value("status"), QJsonValue(true));
    // Answered as a number but sent back as text, since form fields carry text.
    const QString id = QString::number(added.json().value("id").toInteger());

    // Loaded into the item form as it was sent.
    QJsonObject item = m_s.list(m_s.json("getsingleitem", {{"itemid", id}}), "item")[0].toObject();
    QCOMPARE(item.value("name_hin").toString(), QStringLiteral("मेथी थेपला"));
    QCOMPARE(item.value("with_oth").toString(), QStringLiteral("દહીં"));
    QCOMPARE(item.value("price"), QJsonValue(120.5));
    QCOMPARE(item.value("otherprice"), QJsonValue(60.25));
    QCOMPARE(item.value("costby"), QJsonValue(1));
    QCOMPARE(item.value("defaultadd"), QJsonValue(1));
    QCOMPARE(item.value("withmaterial"), QJsonValue(0));
    QCOMPARE(item.value("cook"), QJsonValue(1));
    QCOMPARE(item.value("created_by_name").toString(), QStringLiteral("Demo Admin"));
    // The picture is stored under a name of the stand-in's own and served.
    const QString image = item.value("image").toString();
    // The pattern is anchored at both ends, so neither a part of "cropped_image" nor a further
    // folder can slip into the path.
    QVERIFY2(QRegularExpression("^uploads/item/[0-9a-f]{32}\\.png$").match(image).hasMatch(), qPrintable(image));
    QCOMPARE(QImage::fromData(m_s.get(image).body).pixelColor(5, 5), QColor(Qt::darkGreen));
    // It is offered in the menu editor under its category, last.
    QCOMPARE(column(rowWith(editorOf("null"), "cat_eng", "Starters").value("items").toArray(), "name_eng").last(),
             QStringLiteral("Methi Thepla"));

    // The item form page's update: named by `id`; without a price neither price is touched, and
    // without a new picture the old one stays.
    MultipartForm change;
    // A field left out keeps its value, while a field sent empty is cleared. `price` is absent
    // here and stays at 120.5; `cook` is sent as "" and becomes null.
    change.fields = Fields{{"userid", m_s.admin.idText()},
                           {"category", categoryId("Breads")},
                           {"id", id},
                           {"name_eng", "Methi Thepla"},
                           {"name_hin", "मेथी थेपला"},
                           {"name_oth", "મેથી થેપલા"},
                           {"ing_eng", "Wheat, fenugreek, curd"},
                           {"ing_hin", "गेहूं"},
                           {"ing_oth", "ઘઉં"},
                           {"costby", "0"},
                           {"defaultadd", "0"},
                           {"isdisable", "1"},
                           {"withmaterial", "1"},
                           {"cook", ""}};
    PlainResponse r = m_s.multipart("updateitem", change);
    QCOMPARE(r.statusCode, 200);
    QCOMPARE(r.json().value("status"), QJsonValue(true));
    item = m_s.list(m_s.json("getsingleitem", {{"itemid", id}}), "item")[0].toObject();
    // The update also moves the item, from "Starters" to "Breads".
    QCOMPARE(idText(item, "category"), categoryId("Breads"));
    QCOMPARE(item.value("price"), QJsonValue(120.5));
    QCOMPARE(item.value("image").toString(), image);
    QVERIFY(item.value("cook").isNull());
    QCOMPARE(item.value("withmaterial"), QJsonValue(1));
    // A new picture replaces it (as a JPEG this time).
    change.files.append({"image", "photo.jpg", {}, picture(Qt::red, "JPG"), "image/jpeg"});
    // The two prices show both outcomes in one request: "99" is stored as a number, and the empty
    // `otherprice` clears the 60.25 that the first update had left alone.
    change.fields.add("price", "99").add("otherprice", "");
    QCOMPARE(m_s.multipart("updateitem", change).statusCode, 200);
    item = m_s.list(m_s.json("getsingleitem", {{"itemid", id}}), "item")[0].toObject();
    QVERIFY(item.value("image").toString().endsWith(".jpg"));
    QCOMPARE(item.value("price"), QJsonValue(99));
    QVERIFY(item.value("otherprice").isNull());

    // Switched off from the item master's row: the editor no longer offers it, the master lists it.
    MultipartForm off;
    // This operation names the item by `itemid`, whereas `updateitem` wants `id` and refuses a
    // form that has only `itemid`.
    off.fields = Fields{{"userid", m_s.admin.idText()}, {"itemid", id}, {"isdisable", "0"}};
    QCOMPARE(m_s.multipart("updateitemstatus", off).statusCode, 200);
    QVERIFY(!itemsByName(editorOf("null")).contains("Methi Thepla"));
    QCOMPARE(
        itemsByName(m_s.list(m_s.form("getcategorieswithitems"), "category")).value("Methi Thepla").value("isdisable"),
        QJsonValue(0));

    // Deleted: the item goes from the lists, and its photo's file with it.
    const QString photo = item.value("image").toString();
    // Shows that the picture is served before the deletion; without this, the 404 further down
    // would prove nothing.
    QCOMPARE(m_s.get(photo).statusCode, 200);
    MultipartForm remove;
    remove.fields = Fields{{"itemid", id}, {"userid", m_s.admin.idText()}};
    r = m_s.multipart("deleteitem", remove);
    QCOMPARE(r.statusCode, 200);
    QCOMPARE(r.json().value("status"), QJsonValue(true));
    QVERIFY(!itemsByName(m_s.list(m_s.form("getcategorieswithitems"), "category")).contains("Methi Thepla"));
    checkRefusal(m_s.json("getsingleitem", {{"itemid", id}}), 404);
    QCOMPARE(m_s.get(photo).statusCode, 404);
    // The 404 alone would also fit a file that is still on disk but no longer served, so the
    // folder is checked too. The record's path starts with "uploads/", which `uploadsPath` already
    // covers: "uploads/item/x.jpg" becomes "item/x.jpg" below that folder.
    QVERIFY(!QFileInfo::exists(m_s.uploadsPath() + "/" + photo.mid(QStringLiteral("uploads/").size())));
}

void TestStandinMenu::categoryPhotoIsStoredAndServed() {
    MultipartForm form;
    form.fields = Fields{{"userid", m_s.admin.idText()},
                         {"cat_eng", "Farsan"},
                         {"cat_hin", "फरसाण"},
                         {"cat_oth", "ફરસાણ"},
                         {"eng_details", "Fried snacks"},
                         {"hin_details", "तले हुए नाश्ते"},
                         {"oth_details", "તળેલો નાસ્તો"},
                         {"isdisable", "1"},
                         {"slot1", ""},
                         {"slot2", ""},
                         {"slot3", ""}};
    // The picture's part is called `cat_photo` for a category and `image` for an item, the same as
    // the key it is read back under.
    form.files.append({"cat_photo", "cropped_image.png", {}, picture(Qt::blue), "image/png"});
    const PlainResponse added = m_s.multipart("addcategory", form);
    QCOMPARE(added.statusCode, 200);
    const QString id = QString::number(added.json().value("id").toInteger());
    QJsonObject category = m_s.list(m_s.json("getsinglecategory", {{"categoryid", id}}), "category")[0].toObject();
    const QString photo = category.value("cat_photo").toString();
    QVERIFY2(photo.startsWith("uploads/category/"), qPrintable(photo));
    QCOMPARE(QImage::fromData(m_s.get(photo).body).pixelColor(1, 1), QColor(Qt::blue));
    // A new category goes to the end of the list.
    QCOMPARE(column(m_s.list(m_s.form("getallcategory"), "category"), "cat_eng").last(), QStringLiteral("Farsan"));
    // An update without a file part keeps the photo.
    MultipartForm change;
    change.fields =
        Fields{{"userid", m_s.admin.idText()}, {"categoryid", id}, {"cat_eng", "Farsan"}, {"isdisable", "0"}};
    QCOMPARE(m_s.multipart("updatecategory", change).statusCode, 200);
    category = m_s.list(m_s.json("getsinglecategory", {{"categoryid", id}}), "category")[0].toObject();
    QCOMPARE(category.value("cat_photo").toString(), photo);
    QCOMPARE(category.value("isdisable"), QJsonValue(0));
    // Frees the name again. Two refusal rows add a "Farsan" whose photo is bad; were the name
    // still taken, they would get the same 422 for the name and no longer test the photo.
    QCOMPARE(m_s.json("deletecategory", {{"userid", m_s.admin.idText()}, {"categoryid", id}}).statusCode, 200);
}

// Items and categories go through the same steps, so each row supplies only the operations and
// keys in which they differ.
void TestStandinMenu::replacedPhotosLeaveNoFiles_data() {
    QTest::addColumn<QString>("table");  // the folder under uploads/, the record's table
    QTest::addColumn<QString>("add");
    QTest::addColumn<QString>("update");
    QTest::addColumn<QString>("idKey");  // how the update names the record
    QTest::addColumn<QString>("photoKey");
    QTest::addColumn<QJsonObject>("fields");
    // Only the fields are taken from the form; the test makes a picture of its own for each
    // request.
    QTest::newRow("item") << "item"
                          << "additem"
                          << "updateitem"
                          << "id"
                          << "image" << itemForm(categoryId("Starters"), "Photo Thepla").fields.toObject();
    // An English name is enough to add a category, besides the user and the photo.
    QTest::newRow("category") << "category"
                              << "addcategory"
                              << "updatecategory"
                              << "categoryid"
                              << "cat_photo"
                              << QJsonObject{{"userid", m_s.admin.idText()}, {"cat_eng", "Photo Farsan"}};
}

// Looks at the folder on disk, because a picture that no record names any more could not be
// noticed through the records.
void TestStandinMenu::replacedPhotosLeaveNoFiles() {
    QFETCH(QString, table);
    QFETCH(QString, add);
    QFETCH(QString, update);
    QFETCH(QString, idKey);
    QFETCH(QString, photoKey);
    QFETCH(QJsonObject, fields);
    // `table` serves three times: as the folder's name, as the key of the list in the answers, and
    // to choose the operation that reads the record back.
    const QDir folder(m_s.uploadsPath() + QLatin1Char('/') + table);
    // The folder already holds other pictures, so the checks below work with the difference from
    // this list.
    const QStringList before = folder.entryList(QDir::Files);
    // Builds a fresh form for each request, with the same file name every time, so that only the
    // colour tells one picture from the next.
    const auto formOf = [&](const QJsonObject &body, const QColor &colour) {
        MultipartForm form;
        for (auto it = body.constBegin(); it != body.constEnd(); ++it)
            form.fields.add(it.key(), it.value());
        form.files.append({photoKey, "cropped_image.png", {}, picture(colour), "image/png"});
        return form;
    };
    const PlainResponse added = m_s.multipart(add, formOf(fields, Qt::red));
    QCOMPARE(added.statusCode, 200);
    const QString id = QString::number(added.json().value("id").toInteger());
    // From here on the same fields serve for updates, as they now name the record.
    fields.insert(idKey, id);
    const QString single = table == "item" ? "getsingleitem" : "getsinglecategory";
    // Reading uses `itemid` even for an item, whose update goes by `id`; hence a second key next
    // to `idKey`.
    const QString singleKey = table == "item" ? "itemid" : "categoryid";
    const auto stored = [&] {
        return m_s.list(m_s.json(single, {{singleKey, id}}), table)[0].toObject().value(photoKey).toString();
    };
    // Each new photo takes the place of the last: one file is left, the one the record names.
    for (const QColor colour : {Qt::green, Qt::blue, Qt::cyan}) {
        QCOMPARE(m_s.multipart(update, formOf(fields, colour)).statusCode, 200);
        QStringList now = folder.entryList(QDir::Files);
        for (const QString &old : before)
            now.removeOne(old);
        const QString photo = stored();
        // Comparing with a list of one checks two things together: a single new file is left, and
        // it is the one the record names. The last part of the path is the file's name, as "x.png"
        // in "uploads/item/x.png". In the first round this already requires the red picture to be
        // gone.
        QCOMPARE(now, QStringList{photo.section(QLatin1Char('/'), -1)});
        QCOMPARE(QImage::fromData(m_s.get(photo).body).pixelColor(1, 1), colour);
    }
    // A refused update (a name another record has) writes no file and keeps the photo.
    const QString kept = stored();
    QJsonObject clash = fields;
    // The item is refused for a category that does not exist, the category for a name that differs
    // from "Sweets" only in its capitals.
    clash.insert(table == "item" ? "category" : "cat_eng", table == "item" ? "9999" : "sweets");
    checkRefusal(m_s.multipart(update, formOf(clash, Qt::yellow)), 422);
    // The one file over the starting count is the last accepted photo, the cyan one; the yellow
    // picture must not have been added.
    QCOMPARE(folder.entryList(QDir::Files).size(), before.size() + 1);
    QCOMPARE(stored(), kept);
}

void TestStandinMenu::cookAgenciesAreListed() {
    // As the cook pickers ask: an empty multipart form.
    const PlainResponse r = m_s.multipart("getallcook", MultipartForm{});
    QCOMPARE(r.statusCode, 200);
    QCOMPARE(r.json().value("status"), QJsonValue(true));
    const QJsonArray cooks = r.json().value("cook").toArray();
    // "Ganesh Sweets" is switched off and listed all the same, as the check of its `isdisable`
    // below shows.
    QCOMPARE(column(cooks, "name_eng"),
             QStringList({"Maharaj Rameshbhai", "Annapurna Caterers", "Shree Jalaram Rasoi", "Ganesh Sweets"}));
    QCOMPARE(column(cooks, "language"), QStringList({"2", "0", "1", "2"}));
    QCOMPARE(rowWith(cooks, "name_eng", "Ganesh Sweets").value("isdisable"), QJsonValue(0));
    QCOMPARE(rowWith(cooks, "name_eng", "Shree Jalaram Rasoi").value("name_oth").toString(),
             QStringLiteral("શ્રી જલારામ રસોઈ"));
    // Added from the cook form (form fields); its material flag starts off.
    const PlainResponse added = m_s.form("addcook", {{"userid", m_s.admin.idText()},
                                                     {"name_eng", "Bapa Sitaram Caterers"},
                                                     {"name_hin", "बापा सीताराम"},
                                                     {"name_oth", "બાપા સીતારામ"},
                                                     {"isdisable", "1"},
                                                     {"language", "2"},
                                                     {"with_material", "0"},
                                                     {"contact", "9825555555"}});
    QCOMPARE(added.statusCode, 200);
    // Read back by the new id instead of from the list, which also tries the single-record answer.
    const QJsonObject cook =
        m_s.list(m_s.json("getsinglecook", {{"cookid", QString::number(added.json().value("id").toInteger())}}),
                 "cook")[0]
            .toObject();
    QCOMPARE(cook.value("contact").toString(), QStringLiteral("9825555555"));
    QCOMPARE(cook.value("with_material"), QJsonValue(0));
    // Removes the added agency, so the list is again the one compared above.
    QCOMPARE(m_s.json("deletecook", {{"cookid", idText(cook)}}).statusCode, 200);
}

// Each row takes a request that would be accepted and gives it one flaw. The statuses follow a
// pattern: 404 when the record to act on does not exist, 422 when a value is missing, malformed or
// refers to a record that does not exist, and 403 when `userid` is another user's. So event 9999
// gives 404, but item 9999 inside a menu list gives 422.
void TestStandinMenu::refusalsChangeNothing_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("kind");  // "json" or "multipart"
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<QByteArray>("file");  // the item's `image` part, when not empty
    QTest::addColumn<int>("status");
    const QString event = firstEventOf("Ramesh Patel");
    const QString customer = customerId("Ramesh Patel");
    const QString tikka = itemId("Paneer Tikka");
    const QJsonObject item = itemForm(categoryId("Starters"), "Refused").fields.toObject();
    // Works on its own copy of the body, so `submit` and `item` stay intact for the rows that
    // follow. An undefined value takes the key out altogether, which is a different case from
    // sending it empty.
    const auto with = [](QJsonObject body, const QString &key, const QJsonValue &value) {
        if (value.isUndefined())
            body.remove(key);
        else
            body.insert(key, value);
        return body;
    };
    const QJsonValue gone(QJsonValue::Undefined);
    const QByteArray png = picture(Qt::yellow);
    const QJsonObject submit{{"evtid", event},
                             {"cusid", customer},
                             {"userid", m_s.admin.idText()},
                             {"menulist", QJsonArray{QJsonObject{{"itemid", tikka}, {"onoroff", "0"}}}}};
    // Reading a menu accepts "null" as no event; submitting one does not, as there is nothing to
    // save it to.
    QTest::newRow("submit without an event") << "additemsinmenu"
                                             << "json" << with(submit, "evtid", "null") << QByteArray() << 422;
    QTest::newRow("submit to no event") << "additemsinmenu"
                                        << "json" << with(submit, "evtid", "9999") << QByteArray() << 404;
    // Both the customer and the event exist; they just do not belong together.
    QTest::newRow("submit for another customer")
        << "additemsinmenu"
        << "json" << with(submit, "cusid", customerId("Amit Shah")) << QByteArray() << 422;
    QTest::newRow("submit naming no item")
        << "additemsinmenu"
        << "json" << with(submit, "menulist", QJsonArray{QJsonObject{{"itemid", "9999"}, {"onoroff", "0"}}})
        << QByteArray() << 422;
    QTest::newRow("submit with an item in words")
        << "additemsinmenu"
        << "json" << with(submit, "menulist", QJsonArray{QJsonObject{{"itemid", "null"}, {"onoroff", "0"}}})
        << QByteArray() << 422;
    QTest::newRow("submit with onoroff 2")
        << "additemsinmenu"
        << "json" << with(submit, "menulist", QJsonArray{QJsonObject{{"itemid", itemId("Puri")}, {"onoroff", "2"}}})
        << QByteArray() << 422;
    // Puri is a valid item and comes first in the list, the unknown one second. Saving entries as
    // they are read would already have stored Puri when the second fails, so the list has to be
    // checked as a whole before anything is written.
    QTest::newRow("submit with a good item after a bad one")
        << "additemsinmenu"
        << "json"
        << with(submit, "menulist",
                QJsonArray{QJsonObject{{"itemid", itemId("Puri")}, {"onoroff", "0"}},
                           QJsonObject{{"itemid", "9999"}, {"onoroff", "0"}}})
        << QByteArray() << 422;
    QTest::newRow("submit without a list") << "additemsinmenu"
                                           << "json" << with(submit, "menulist", "Puri") << QByteArray() << 422;
    QTest::newRow("submit for another user")
        << "additemsinmenu"
        << "json" << with(submit, "userid", m_s.staff.idText()) << QByteArray() << 403;
    QTest::newRow("delete of no menu row") << "deletemenuitem"
                                           << "json" << QJsonObject{{"menuid", 9999}} << QByteArray() << 404;
    QTest::newRow("menu of an event in words") << "getmenulist"
                                               << "json" << QJsonObject{{"eventid", "first"}} << QByteArray() << 422;
    // Leaving `eventid` out is refused, although the text "null" is accepted: the editor has to
    // say that it has no event.
    QTest::newRow("editor without an event") << "getItemsbymenulist"
                                             << "json" << QJsonObject{} << QByteArray() << 422;
    QTest::newRow("add item without a category") << "additem"
                                                 << "multipart" << with(item, "category", gone) << png << 422;
    QTest::newRow("add item to no category") << "additem"
                                             << "multipart" << with(item, "category", "9999") << png << 422;
    // A name of blanks only counts as no name.
    QTest::newRow("add item without a name") << "additem"
                                             << "multipart" << with(item, "name_eng", "  ") << png << 422;
    // Two decimals are accepted, as in 120.50; the third one here is refused rather than rounded
    // away.
    QTest::newRow("add item priced to a tenth of a paisa")
        << "additem"
        << "multipart" << with(item, "price", "12.345") << png << 422;
    QTest::newRow("add item priced below 0") << "additem"
                                             << "multipart" << with(item, "price", "-5") << png << 422;
    // The flaw is in `otherprice` while `price` stays good, so the second price is shown to be
    // checked as well.
    QTest::newRow("add item priced in words") << "additem"
                                              << "multipart" << with(item, "otherprice", "ten") << png << 422;
    QTest::newRow("add item with no cook agency") << "additem"
                                                  << "multipart" << with(item, "cook", "9999") << png << 422;
    QTest::newRow("add item with cost basis 2") << "additem"
                                                << "multipart" << with(item, "costby", "2") << png << 422;
    // The fields are all good and the part still calls itself a PNG by name and type, so only its
    // bytes can give it away.
    QTest::newRow("add item with a text for a picture")
        << "additem"
        << "multipart" << item << QByteArray("<svg onload=alert(1)>") << 422;
    QTest::newRow("add item for another user") << "additem"
                                               << "multipart" << with(item, "userid", m_s.staff.idText()) << png << 403;
    // The item exists, but the form has no `id`, so the answer is 422 and not 404.
    QTest::newRow("update item named by itemid") << "updateitem"
                                                 << "multipart" << with(item, "itemid", tikka) << png << 422;
    QTest::newRow("update of no item") << "updateitem"
                                       << "multipart" << with(item, "id", "9999") << png << 404;
    QTest::newRow("status without its value") << "updateitemstatus"
                                              << "multipart" << QJsonObject{{"itemid", tikka}} << QByteArray() << 422;
    QTest::newRow("delete of no item") << "deleteitem"
                                       << "multipart" << QJsonObject{{"itemid", "9999"}} << QByteArray() << 404;
    // The first six bytes are those of a GIF file, with no picture behind them, so a look at the
    // signature alone would not be enough.
    QTest::newRow("category photo that is no picture")
        << "addcategory"
        << "multipart" << QJsonObject{{"cat_eng", "Farsan"}} << QByteArray("GIF89a-not-really") << 422;
    QTest::newRow("add item with a picture of 5000 x 5000 pixels")
        << "additem"
        << "multipart" << item << sparsePng(QSize(5000, 5000)) << 422;
    // This has 5000 * 100 = 500,000 pixels against the 25,000,000 of the row above, so here it is
    // the long side that is put to the test, not the area.
    QTest::newRow("category photo of 5000 x 100 pixels")
        << "addcategory"
        << "multipart" << QJsonObject{{"cat_eng", "Farsan"}} << sparsePng(QSize(5000, 100)) << 422;
    // Names are compared without regard to capitals: "sweets" clashes with "Sweets". The photo is
    // a good one, which leaves the name as the reason.
    QTest::newRow("category named twice") << "addcategory"
                                          << "multipart" << QJsonObject{{"cat_eng", "sweets"}} << png << 422;
    QTest::newRow("cook named twice") << "addcook"
                                      << "json" << QJsonObject{{"name_eng", "GANESH SWEETS"}} << QByteArray() << 422;
}

void TestStandinMenu::refusalsChangeNothing() {
    QFETCH(QString, operation);
    QFETCH(QString, kind);
    QFETCH(QJsonObject, body);
    QFETCH(QByteArray, file);
    QFETCH(int, status);
    // Taken before the request and compared after it. The reading of the categories in between
    // must not alter the footprint either, or each row would fail.
    const QByteArray before = m_s.footprint();
    const QByteArray menus = m_s.form("getcategorieswithitems").body;
    PlainResponse r;
    if (kind == "json") {
        r = m_s.json(operation, body);
    } else {
        MultipartForm form;
        // The `_data` rows hold bodies as JSON objects so that one column fits both kinds; here
        // the body is turned back into form fields.
        for (auto it = body.constBegin(); it != body.constEnd(); ++it)
            form.fields.add(it.key(), it.value());
        // An empty `file` means no file part is sent at all. Otherwise the part's name follows
        // from the operation: `addcategory` contains "category" and gets `cat_photo`, the item
        // operations get `image`. The file name and type always claim a PNG, whatever the bytes
        // are.
        if (!file.isEmpty())
            form.files.append(
                {operation.contains("category") ? "cat_photo" : "image", "cropped_image.png", {}, file, "image/png"});
        r = m_s.multipart(operation, form);
    }
    checkRefusal(r, status);
    QCOMPARE(m_s.footprint(), before);
    // Compared byte for byte, so a changed price, order or flag in the answer would show as well
    // as an added item.
    QCOMPARE(m_s.form("getcategorieswithitems").body, menus);
}

// Runs without a GUI application, so no display is needed; `QImage` works without one. The include
// below it is needed because the `Q_OBJECT` class is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestStandinMenu)
#include "tst_standin_menu.moc"
