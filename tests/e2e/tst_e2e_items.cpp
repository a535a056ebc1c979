// The items walk through the real application against the real stand-in: after the demo
// sign-in the item master adds a dish with its names filled by the fill buttons and a cropped
// photo, its recipe gets three ingredients through the recipe screen's add sheet, a second dish
// copies that recipe, and the grocery list of an event that serves the second dish lists the
// three ingredients.

#include "app.h"
#include "controllers/masters/item_controller.h"
#include "support/scripted_desktop.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/store.h"
#include "platform/translator.h"
#include "services/api_service.h"
#include "support/e2e_walk.h"
#include "support/standin_http.h"
#include "support/test_env.h"
#include "views/pages/Crop/crop_page.h"
#include "views/pages/Item/item_form.h"
#include "views/pages/Item/itemrecipe.h"
#include "views/pages/Item/ls_items.h"
#include "views/pages/Customer/CustoEvent/EventMenu/event_menu.h"
#include "views/themes/app_bar.h"
#include "views/widget/global_type_ahead.h"
#include "views/widget/photo_box.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {
// Drives the item screens through their widgets and confirms the results mostly from the service's
// own answers, not from what the page shows. One test builds up a chain, dish, recipe, copied
// recipe, event and grocery list, in which each step uses the id made by the one before; the other
// edits a dish of the sample data that the first leaves alone. Pages share their state through the
// ItemController in the registry, which the tests read to learn when loading or saving has
// finished. The pick and type helpers fill the fields, and call and itemNamed speak to the service
// with the stored token.
const QByteArray kKey = "e2e-items-generative-key";
}

// Both tests use one stage, which is started once and prepared anew before each of them.
class TestE2eItems : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_stage.start(); }
    void init() { m_stage.prepare(); }

    // The first dish and its recipe are made through the screens. The second dish, the customer,
    // the event and the grocery list are made by service calls, as only the copying of the recipe
    // is being tried on them.
    void addAnItemWithPhotoAndRecipeCopyItAndSeeTheGroceries() {
        MyApp root;
        QVERIFY(walk::signInWithDemo(root, QSize(1200, 800)));

        // The drawer entry opens the page, and its controller then loads the categories; both are
        // awaited before anything is looked up.
        QVERIFY(walk::chooseDrawerEntry("drawer_ITEM_MASTER"));
        QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<LsItems *>(walk::topScreen()), 10000);
        // The wait above has just established the type, so the static cast holds.
        auto *master = static_cast<LsItems *>(walk::topScreen());
        auto ctrl = Registry::find<ItemController>();
        // Until the list has arrived, categoryNamed() would return an empty object and the id
        // below would become "0".
        QTRY_VERIFY_WITH_TIMEOUT(!ctrl->categoriesWithItems().isEmpty(), 10000);
        const QJsonObject sweets = categoryNamed("Sweets");
        const QString sweetsId = QString::number(sweets.value("id").toInteger());
        QTRY_VERIFY(master->findChild<QPushButton *>("category_" + sweetsId) &&
                    master->findChild<QPushButton *>("category_" + sweetsId)->isVisible());
        // The category is chosen before the form is filled, since the new dish is to belong to it.
        walk::click(master->findChild<QPushButton *>("category_" + sweetsId));
        QCOMPARE(ctrl->selectedCategoryId(), sweetsId);
        // The recipe belongs to an item: nothing to open before one is.
        QVERIFY(!master->findChild<QAbstractButton *>("recipeButton")->isEnabled());
        // The cards carry the categories' stored pictures.
        QTRY_VERIFY_WITH_TIMEOUT(
            !master->categoryPicture(ApiService::imagebaseurl + sweets.value("cat_photo").toString()).isNull(), 10000);

        type(master->findChild<QWidget *>("nameEng")->findChild<QLineEdit *>(), "Shrikhand");
        // The fill buttons write the Hindi and third-language names from the English one.
        for (const char *fill : {"nameHinFill", "nameOthFill"})
            walk::click(master->findChild<QWidget *>(fill), QPoint(10, 10));
        // The names arrive some time after the clicks. Waiting for both also makes at(0) below
        // valid.
        QTRY_VERIFY_WITH_TIMEOUT(!ctrl->nameHinController().isEmpty() && !ctrl->nameOthController().isEmpty(), 10000);
        // Only the script is checked, not the exact spelling of the filled name.
        QCOMPARE(ctrl->nameHinController().at(0).script(), QChar::Script_Devanagari);
        // An empty name takes the first entry offered: any cook will do here.
        pick(master->findChild<QWidget *>("cookPicker"), "name_eng", QString());
        // The photo: a tap on the box, the file, the square crop.
        QImage photo(300, 200, QImage::Format_RGB32);
        // A new QImage has undefined pixels until it is filled. At 300 x 200 it is not square, so
        // the crop has something to cut.
        photo.fill(Qt::darkYellow);
        const QString photoFile = m_stage.dataPath() + "/shrikhand.png";
        QVERIFY(photo.save(photoFile));
        auto desktop = std::make_unique<ScriptedDesktop>();
        desktop->openAnswers << photoFile;
        Desktop::install(std::move(desktop));
        // The scripted answer is already in place, so the file question raised by this click gets
        // the photo's path at once.
        walk::click(master->findChild<QWidget *>("photoBox"));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<CropPage *>(Navigator::instance().topScreen()), 10000);
        walk::click(Navigator::instance().topScreen()->findChild<QWidget *>("cropButton"));
        // The crop page must close and give back the same master page, with the form still filled
        // in.
        QTRY_COMPARE(Navigator::instance().topScreen(), master);
        // Takes the scripted desktop away again once its single answer has been used.
        Desktop::install(nullptr);
        // The form now holds the cropped file and not the picked shrikhand.png.
        QVERIFY(ctrl->imagePath().endsWith("cropped_image.png"));
        master->findChild<QWidget *>("submitButton")->setFocus();
        walk::click(master->findChild<QWidget *>("submitButton"));
        // itemNamed() asks the service again on each retry, so this ends only when the dish is
        // really stored.
        QTRY_VERIFY_WITH_TIMEOUT(!itemNamed("Shrikhand").isEmpty(), 10000);
        const QJsonObject added = itemNamed("Shrikhand");
        QVERIFY2(!added.value("image").toString().isEmpty(), "the photo was not stored");
        // The filled names were saved, not the English one in their place.
        QCOMPARE(added.value("name_hin").toString().at(0).script(), QChar::Script_Devanagari);
        // The form check above asked only that the third-language name was not empty; the stored
        // one must be in Gujarati script.
        QCOMPARE(added.value("name_oth").toString().at(0).script(), QChar::Script_Gujarati);
        const QString dish = QString::number(added.value("id").toInteger());

        // Its recipe, three ingredients through the add sheet, once the success is closed.
        QVERIFY(walk::closeResultDialogs());
        // The dish's own recipe button carries its id and appears once the page lists the new
        // dish.
        QTRY_VERIFY(master->findChild<QAbstractButton *>("recipeItem_" + dish));
        walk::click(master->findChild<QAbstractButton *>("recipeItem_" + dish));
        QTRY_COMPARE(Navigator::instance().topScreen()->objectName(), QString("itemrecipe"));
        auto *recipe = qobject_cast<itemrecipe *>(Navigator::instance().topScreen());
        QVERIFY(recipe);
        // Each row is a grocery category, an item in it, a quantity and a unit. The quantities
        // have no, one and two decimals, so that fractions are tried as well.
        const struct {
            const char *category, *item, *qty, *unit;
        } rows[] = {{"Dairy", "Curd", "10", "Kilogram"},
                    {"Sugar and Sweeteners", "Sugar", "2.5", "Kilogram"},
                    {"Spices", "Saffron", "0.25", "Gram"}};
        walk::press(recipe->findChild<QWidget *>("addButton"));
        QTRY_VERIFY(qobject_cast<QDialog *>(Navigator::instance().topDialog()));
        auto *sheet = qobject_cast<QDialog *>(Navigator::instance().topDialog());
        // The sheet stays open for all three rows. The category is picked before the item, and
        // pick() fails if the item is not among the entries offered by then.
        for (const auto &r : rows) {
            pick(sheet->findChild<QWidget *>("gcategoryPicker"), "cat_eng", r.category);
            pick(sheet->findChild<QWidget *>("gitemPicker"), "name_eng", r.item);
            type(sheet->findChild<QWidget *>("qtyField")->findChild<QLineEdit *>(), r.qty);
            pick(sheet->findChild<QWidget *>("unitPicker"), "unit_eng", r.unit);
            // Taken before the click, so the wait below sees exactly one row added: 0 to 1, then 1
            // to 2, then 2 to 3.
            const int before = ctrl->recipeList.size();
            walk::click(sheet->findChild<QWidget *>("sheetButton"));
            QTRY_COMPARE_WITH_TIMEOUT(ctrl->recipeList.size(), before + 1, 10000);
            // The result shows above the sheet; its button closes it.
            QTRY_VERIFY(Navigator::instance().topDialog() != sheet);
            QVERIFY(walk::closeResultDialogs());
            // With the result closed the sheet must be on top again, as the next round fills the
            // same fields.
            QCOMPARE(Navigator::instance().topDialog(), sheet);
        }
        QTest::keyClick(sheet, Qt::Key_Escape);
        QTRY_VERIFY(!Navigator::instance().topDialog());
        // The third row is the saffron: the rows keep the order of entry, and 0.25 is not rounded
        // away. The value is exact in binary, so a plain comparison is enough.
        QCOMPARE(ctrl->recipeList.at(2).value("qty").toDouble(), 0.25);
        QVERIFY(walk::goBack());
        QCOMPARE(walk::topScreen(), master);

        // A second dish copies the recipe.
        const QString me = storage().readText("userid");
        // This dish is stored without a recipe, so any rows seen later on its recipe page must
        // come from the copy.
        const QString second = QString::number(call("additem", {{"userid", me},
                                                                {"category", sweetsId},
                                                                {"name_eng", "Kesar Shrikhand"},
                                                                {"ing_eng", "Curd"},
                                                                {"defaultadd", "1"},
                                                                {"isdisable", "1"},
                                                                {"withmaterial", "1"},
                                                                {"costby", "0"}})
                                                   .json()
                                                   .value("id")
                                                   .toInteger());
        // toInteger() gives 0 when the answer holds no id, so "0" means that the dish was not
        // added.
        QVERIFY(second != "0");
        // ITEM MASTER again shows it; its recipe button opens its (empty) recipe, whose app bar
        // copies another dish's.
        QVERIFY(walk::chooseDrawerEntry("drawer_ITEM_MASTER"));
        // Waits for the category button too, because the page can be on top before its categories
        // are loaded.
        QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<LsItems *>(walk::topScreen()) &&
                                     walk::topScreen()->findChild<QPushButton *>("category_" + sweetsId),
                                 10000);
        // Choosing the drawer entry may have built a new page and controller, so both pointers are
        // fetched again and the old ones are not used further.
        master = static_cast<LsItems *>(walk::topScreen());
        ctrl = Registry::find<ItemController>();
        walk::click(master->findChild<QPushButton *>("category_" + sweetsId));
        QTRY_VERIFY_WITH_TIMEOUT(master->findChild<QAbstractButton *>("recipeItem_" + second), 10000);
        walk::click(master->findChild<QAbstractButton *>("recipeItem_" + second));
        QTRY_VERIFY(qobject_cast<itemrecipe *>(Navigator::instance().topScreen()));
        auto *copyPage = qobject_cast<itemrecipe *>(Navigator::instance().topScreen());
        // The search goes through the app bar because the dialog opened by this button has a
        // "copyButton" of its own, clicked further down.
        walk::press(copyPage->findChild<AppBar *>()->findChild<QWidget *>("copyButton"));
        QTRY_VERIFY(qobject_cast<QDialog *>(Navigator::instance().topDialog()));
        auto *copy = qobject_cast<QDialog *>(Navigator::instance().topDialog());
        // pick() compares the whole name, so "Kesar Shrikhand" is not taken for "Shrikhand".
        pick(copy->findChild<QWidget *>("copyItemPicker"), "name_eng", "Shrikhand");
        // Confirms by id that the source is the dish made above, before anything is copied.
        QCOMPARE(ctrl->copySourceItem->value("id").toInteger(), dish.toLongLong());
        walk::click(copy->findChild<QWidget *>("copyButton"));
        // The list goes from no rows to the three copied ones.
        QTRY_COMPARE_WITH_TIMEOUT(ctrl->recipeList.size(), 3, 10000);

        // The grocery list of an event serving the second dish lists the three ingredients.
        const QString cus =
            QString::number(call("addcustomer", {{"userid", me}, {"name_eng", "Ravi Desai"}, {"contact", "9000000031"}})
                                .json()
                                .value("id")
                                .toInteger());
        // The event type is found by its English name, as its id depends on the sample data.
        QString wedding;
        for (const QJsonValue &v : call("getallevent", {}).json().value("event").toArray())
            if (v.toObject().value("name_eng") == "Wedding")
                wedding = QString::number(v.toObject().value("id").toInteger());
        const QString ev = QString::number(call("addeventlist", {{"userid", me},
                                                                 {"customerid", cus},
                                                                 {"event", wedding},
                                                                 {"event_date", "2026-12-24"},
                                                                 {"event_time", "19:00:00"},
                                                                 {"booked_dish", "200"},
                                                                 {"final_dish", "0"}})
                                               .json()
                                               .value("id")
                                               .toInteger());
        // The menu holds the second dish alone, so the ingredients found below can come only from
        // the copied recipe.
        call("additemsinmenu", {{"evtid", ev},
                                {"cusid", cus},
                                {"userid", me},
                                {"menulist", QJsonArray{QJsonObject{{"itemid", second}, {"onoroff", "0"}}}}});
        // The list's id stays a number here, because the next two requests send it as one.
        const qint64 list =
            call("addgrocerylist", {{"cusid", cus}, {"name", "Shrikhand groceries"}, {"created_by", me}})
                .json()
                .value("id")
                .toInteger();
        // Ties the event to the grocery list; the list is asked for only after this.
        call("updatecustomerevents",
             {{"data", QJsonArray{QJsonObject{{"glistid", list}, {"eventid", ev.toLongLong()}, {"isselected", 1}}}}});
        const QJsonObject groceries = call("getgrocerylistdata", {{"listid", list}}).json();
        QStringList names;
        for (const QJsonValue &v : groceries.value("data").toArray())
            names << v.toObject().value("name_eng").toString();
        // The rows are read from "data", or from "items" when "data" gives none.
        if (names.isEmpty())
            for (const QJsonValue &v : groceries.value("items").toArray())
                names << v.toObject().value("name_eng").toString();
        // Further rows are allowed; only the three ingredients must be there. On failure the whole
        // answer is printed.
        QVERIFY2(names.contains("Curd") && names.contains("Sugar") && names.contains("Saffron"),
                 qPrintable(QJsonDocument(groceries).toJson()));
    }

    // The item form page, opened from a dish's details in an event's menu editor: new prices and
    // the other cost basis are saved, and its recipe button opens the dish's stored recipe.
    void editAnItemOnItsFormPageAndOpenItsRecipe() {
        MyApp root;
        QVERIFY(walk::signInWithDemo(root, QSize(1100, 800)));

        const QJsonObject dish = itemNamed("Gulab Jamun");
        const QString id = QString::number(dish.value("id").toInteger());
        // Kept to check at the end that the edit did not move the dish to another category.
        const QString category = QString::number(dish.value("category").toInteger());
        // The event must have both ids, because both are dereferenced below to find its card.
        const std::optional<dateEvent> event = walk::findEvent([](const dateEvent &e) { return e.id && e.customerid; });
        QVERIFY2(event, "no event in the stand-in's sample data");

        // The event's card on its customer's events page; a tap opens its menu editor.
        walk::tapCard(walk::eventCardOnItsPage(QString::number(*event->customerid), QString::number(*event->id)));
        QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<EventMenuEditor *>(walk::topScreen()), 15000);
        QWidget *editor = walk::topScreen();
        // The editor fills its categories after it opens, so the dish's group is awaited before it
        // is used.
        QTRY_VERIFY_WITH_TIMEOUT(editor->findChild<QWidget *>("pickCategory_" + category), 15000);
        QWidget *group = editor->findChild<QWidget *>("pickCategory_" + category);
        // Looks the row up anew on each call, after letting pending events run, so that no pointer
        // to a row since replaced is kept.
        const auto dishRow = [&] {
            drainEvents();
            return editor->findChild<QWidget *>("pickItem_" + id);
        };
        // The header is pressed only if the dish is not visible yet; on a group that is already
        // open the press could close it.
        if (!dishRow() || !dishRow()->isVisible())
            walk::press(group->findChild<QWidget *>("pickCategoryHeader"));
        QTRY_VERIFY_WITH_TIMEOUT(dishRow() && dishRow()->isVisible(), 10000);
        // The dish's details, then its Edit: the item form page on the dish.
        walk::press(dishRow()->findChild<QWidget *>("pickDetails"));
        QTRY_VERIFY(Navigator::instance().topDialog());
        walk::press(Navigator::instance().topDialog()->findChild<QWidget *>("itemEdit"));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<itemForm *>(walk::topScreen()), 15000);
        auto *form = qobject_cast<itemForm *>(walk::topScreen());
        // The same controller serves the form and the recipe page, so it is used for the checks on
        // both.
        auto ctrl = Registry::find<ItemController>();
        QVERIFY(ctrl);
        QTRY_VERIFY(form->findChild<QWidget *>("priceField"));
        // The photo's cross empties the box; a click on the box then asks for a picture (here the
        // question is cancelled; an emptied photo sends no file, so the stored one stays).
        {
            auto *box = form->findChild<PhotoBox *>("photoBox");
            QVERIFY(box);
            walk::click(box->findChild<QWidget *>("clearPhoto"));
            QTRY_VERIFY(ctrl->imagePath().isEmpty());
            // Either of the two states is accepted for the emptied box.
            QVERIFY(box->state() == "hint" || box->state() == "invalid");
            auto desktop = std::make_unique<ScriptedDesktop>();
            // Kept before the ownership moves into install(), so that the test can read what was
            // asked.
            ScriptedDesktop *asked = desktop.get();
            Desktop::install(std::move(desktop));
            walk::click(box);
            // One question leaves two entries, the first of them its title. No answer was queued,
            // which is how the question is cancelled.
            QTRY_COMPARE(asked->asked.size(), 2);
            QCOMPARE(asked->asked.first(), trKey(QStringLiteral("Image")));
            // The picking must have ended before the scripted desktop that answers it is removed.
            QTRY_VERIFY(!ctrl->isPickingFile());
            Desktop::install(nullptr);
        }
        type(form->findChild<QWidget *>("priceField")->findChild<QLineEdit *>(), "135.50");
        type(form->findChild<QWidget *>("otherPriceField")->findChild<QLineEdit *>(), "140");
        walk::click(form->findChild<QAbstractButton *>("costBy1"));
        walk::click(form->findChild<QWidget *>("submitButton"));
        // The service's copy is polled until the new price is there; "135.50" is compared as a
        // number and so equals 135.5.
        QTRY_COMPARE_WITH_TIMEOUT(itemNamed("Gulab Jamun").value("price").toDouble(), 135.5, 10000);
        const QJsonObject saved = itemNamed("Gulab Jamun");
        QCOMPARE(saved.value("otherprice").toDouble(), 140.0);
        // The "costBy1" button is stored as 1.
        QCOMPARE(saved.value("costby").toInteger(), 1);
        QCOMPARE(QString::number(saved.value("category").toInteger()), category);

        // The result dialog has to go first, or it would lie above the form when the recipe button
        // is clicked.
        QVERIFY(walk::closeResultDialogs());
        walk::click(form->findChild<QAbstractButton *>("recipeButton"));
        QTRY_COMPARE(Navigator::instance().topScreen()->objectName(), QString("itemrecipe"));
        // The rows load after the page opens; the names are compared only when all three are in.
        QTRY_COMPARE_WITH_TIMEOUT(ctrl->recipeList.size(), 3, 10000);
        QStringList groceries;
        for (const QJsonObject &row : ctrl->recipeList())
            groceries << row.value("gitem_eng").toString();
        // Compares order as well as content: saving the new prices must leave the stored recipe as
        // it was.
        QCOMPARE(groceries, (QStringList{"Khoya", "Sugar", "Ghee"}));
    }

private:
    // A failed check returns from this helper alone; the calling test runs on but is marked as
    // failed.
    static void type(QLineEdit *e, const QString &text) { QVERIFY(walk::typeInto(e, text)); }
    // Opens a picker's list and chooses the entry whose `key` is `name` (the first when empty).
    static void pick(QWidget *field, const char *key, const QString &name) {
        // The field is a class template, which Qt's meta-object system does not support, so
        // dynamic_cast is used in place of qobject_cast. A null or wrong widget gives null and
        // fails the next check.
        auto *picker = dynamic_cast<GlobalTypeAheadField<QJsonObject> *>(field);
        QVERIFY(picker);
        if (!picker->isListOpen())
            picker->openList();
        // The entries may be loaded after the list opens. An empty list counts as not ready, so a
        // picker with nothing to offer fails here.
        QTRY_VERIFY_WITH_TIMEOUT(!picker->isLoadingSuggestions() && !picker->suggestions().isEmpty(), 10000);
        const auto entries = picker->suggestions();
        for (int i = 0; i < entries.size(); ++i)
            if (name.isEmpty() || entries.at(i).value(QLatin1String(key)).toString() == name) {
                // Rows are chosen by their index in the suggestions; the first match is taken and
                // ends the search.
                picker->chooseRow(i);
                return;
            }
        // Reached only when no entry has the name; the text printed is the name looked for.
        QFAIL(qPrintable("no entry " + name));
    }

    // Reads the token on each call, so it needs a finished sign-in in the running test.
    PlainResponse call(const QString &operation, const QJsonObject &body) const {
        return postJson(m_stage.standin().api(operation), body, {bearer(storage().readText("authToken"))});
    }
    // Searches what the controller has loaded, not the service, and so finds nothing before the
    // categories have arrived. No match gives an empty object.
    QJsonObject categoryNamed(const QString &name) const {
        for (const QJsonObject &c : Registry::put<ItemController>()->categoriesWithItems())
            if (c.value("cat_eng").toString() == name)
                return c;
        return {};
    }
    // Asks the service on each call and returns the first dish with exactly this English name. An
    // empty object means that there is none, which lets the tests poll for a dish or for a changed
    // value.
    QJsonObject itemNamed(const QString &name) const {
        for (const QJsonValue &c : call("getcategorieswithitems", {}).json().value("category").toArray())
            for (const QJsonValue &i : c.toObject().value("items").toArray())
                if (i.toObject().value("name_eng").toString() == name)
                    return i.toObject();
        return {};
    }

    walk::Stage m_stage{kKey};
};

ZESTIVA_TEST_MAIN(TestE2eItems)
#include "tst_e2e_items.moc"
