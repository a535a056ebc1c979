// The item screens driven through their widgets against a scripted service: the item master's
// recipe button that waits for an opened item, the edit that switches the form only once the
// item loaded, the item form page's required cook, and the recipe screen's rows and its
// "All fields are compulsory" check. Each screen is also grabbed to a picture.

#include "controllers/masters/item_controller.h"
#include "controllers/translation_controller.h"
#include "platform/global_loader.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "support/scripted_desktop.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/translator.h"
#include "Language/languages.h"
#include "views/themes/app_bar.h"
#include "services/api_service.h"
#include "support/picture_bytes.h"
#include "support/shots.h"
#include "support/generative_fake.h"
#include "support/signed_in.h"
#include "views/pages/Crop/crop_page.h"
#include "views/pages/Item/item_form.h"
#include "views/pages/Item/item_form_pane.h"
#include "views/pages/Item/itemrecipe.h"
#include "views/pages/Item/ls_items.h"
#include "views/widget/card_column.h"
#include "views/widget/global_type_ahead.h"

#include <QCoroTask>
#include <QDialog>
#include <QDir>
#include <QJsonArray>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace zestiva;
using namespace zestiva::test;

namespace {

void shot(QWidget *w, const QString &name) { shots::save(w, name); }

QJsonObject ok(const QJsonObject &more = {}) {
    QJsonObject o{{"status", true}};
    for (auto it = more.begin(); it != more.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

QJsonObject item(int id, const QString &name, const char *isdisable = "1") {
    return QJsonObject{{"id", id},         {"name_eng", name},       {"name_hin", name},
                       {"name_oth", name}, {"isdisable", isdisable}, {"category", 7}};
}

// Fruits holds three items in the service's order banana, Apple, cherry; Sweets has a picture
// and one item; Empty has none.
QJsonArray stripCategories() {
    return QJsonArray{
        QJsonObject{{"id", 7},
                    {"cat_eng", "Fruits"},
                    {"cat_hin", "फल"},
                    {"cat_oth", "ફળ"},
                    {"cat_photo", "missing.png"},
                    {"items", QJsonArray{item(41, "banana"), item(42, "Apple", "0"), item(43, "cherry")}}},
        QJsonObject{{"id", 8},
                    {"cat_eng", "Sweets"},
                    {"cat_hin", "मिठाई"},
                    {"cat_oth", "મીઠાઈ"},
                    {"cat_photo", "sweets.png"},
                    {"items",
                     QJsonArray{QJsonObject{{"id", 40}, {"name_eng", "Jalebi"}, {"isdisable", "1"}, {"category", 8}}}}},
        QJsonObject{{"id", 9}, {"cat_eng", "Empty"}, {"items", QJsonArray{}}}};
}

QStringList texts(QWidget *root, const char *name) {
    QStringList out;
    for (auto *l : root->findChildren<QLabel *>(name))
        if (!l->isHidden() && l->parentWidget() && !l->parentWidget()->isHidden() &&
            l->parentWidget()->parentWidget() && !l->parentWidget()->parentWidget()->isHidden())
            out << l->text();  // rows taken out are hidden until they are deleted
    return out;
}

// A sheet of the recipe page: a dialog route of the window (so the dialogs of its writes open
// above it), or null.
QDialog *openSheet(const char *name) {
    for (QWidget *route : Navigator::instance().routes())
        if (route->objectName() == QLatin1String(name))
            return qobject_cast<QDialog *>(route);
    return nullptr;
}

QJsonArray categories() {
    return QJsonArray{QJsonObject{{"id", 8},
                                  {"cat_eng", "Sweets"},
                                  {"cat_hin", "मिठाई"},
                                  {"cat_oth", "મીઠાઈ"},
                                  {"items", QJsonArray{QJsonObject{{"id", 40},
                                                                   {"name_eng", "Jalebi"},
                                                                   {"name_hin", "जलेबी"},
                                                                   {"name_oth", "જલેબી"},
                                                                   {"isdisable", "1"},
                                                                   {"category", 8}}}}}};
}

}  // namespace

class TestItemPages : public QObject {
    Q_OBJECT

    SignedIn f;

private slots:
    void init() {
        f.start();
        storage().write("language", "ગુજરાતી");
        storage().write("lancode", "gu");
        storage().write("role", "admin");
        f.svc.on(f.path("getcategorieswithitems"), FakeService::json(200, ok({{"category", categories()}})));
    }
    void cleanup() {
        Registry::remove<ItemController>();
        f.stop();
    }

    void masterOpensTheFormOnlyAfterTheItemLoaded() {
        f.host()->resize(1200, 800);
        auto *master = new LsItems;
        Navigator::instance().push(master);
        auto ctrl = Registry::put<ItemController>();
        QTRY_VERIFY(master->findChild<QPushButton *>("category_8"));
        master->findChild<QPushButton *>("category_8")->click();
        QTRY_VERIFY(master->findChild<QAbstractButton *>("editItem_40"));
        auto *recipe = master->findChild<QAbstractButton *>("recipeButton");
        QVERIFY(!recipe->isEnabled());  // no item open: no rows written for item ""
        shot(master, "item_master_wide");

        // The load fails (an answer the client does not retry): the form stays in add mode.
        f.svc.on(f.path("getsingleitem"), FakeService::json(404, QJsonObject{}));
        master->findChild<QAbstractButton *>("editItem_40")->click();
        QTRY_COMPARE(f.svc.count(f.path("getsingleitem")), 1);
        // A short wait for the update mode that would show the fault.
        QVERIFY(!QTest::qWaitFor([&] { return !ctrl->isAddItem() || recipe->isEnabled(); }, 50));
        QVERIFY(ctrl->isAddItem());
        QVERIFY(!recipe->isEnabled());

        f.svc.on(
            f.path("getsingleitem"),
            FakeService::json(
                200, QJsonObject{{"item", QJsonArray{QJsonObject{{"id", 40}, {"name_eng", "Jalebi"}, {"cook", 4}}}}}));
        f.svc.on(f.path("getallcook"),
                 FakeService::json(200, ok({{"cook", QJsonArray{QJsonObject{{"id", 4}, {"name_eng", "Annapurna"}}}}})));
        f.svc.on(f.path("getallcategory"), FakeService::json(200, QJsonObject{{"category", categories()}}));
        master->findChild<QAbstractButton *>("editItem_40")->click();
        QTRY_VERIFY(!ctrl->isAddItem());
        QCOMPARE(master->currentItemId(), QString("40"));
        QVERIFY(recipe->isEnabled());
        QCOMPARE(ctrl->nameEngController(), QString("Jalebi"));
        f.host()->resize(700, 900);
        shot(master, "item_master_narrow");
    }

    // A chosen picture within the limit is cropped square and becomes the item's photo only; one
    // above the limit never reaches the crop page.
    void aChosenPhotoIsCroppedSquare() {
        auto c = Registry::put<ItemController>();
        QTemporaryDir dir;
        const QString picture = dir.filePath("dish.png");
        QImage wide(400, 200, QImage::Format_RGB32);
        wide.fill(Qt::darkYellow);
        QVERIFY(wide.save(picture));
        const QString large = dir.filePath("large.bin");
        QFile big(large);
        QVERIFY(big.open(QIODevice::WriteOnly));
        big.write(QByteArray(ItemController::maxPhotoBytes + 1, 'x'));
        big.close();

        QWidget *before = Navigator::instance().topScreen();
        takePhoto(c, large);
        QCOMPARE(Navigator::instance().topScreen(), before);
        QVERIFY(!c->isImageValid);

        takePhoto(c, picture);
        auto *page = qobject_cast<CropPage *>(Navigator::instance().topScreen());
        QVERIFY(page);
        page->findChild<QToolButton *>("cropButton")->click();
        QTRY_VERIFY(c->imagePath().endsWith("cropped_image.png"));
        QVERIFY(c->isImageValid);
        const QImage cropped(c->imagePath());
        QCOMPARE(cropped.width(), cropped.height());

        // Leaving the crop page by its back arrow keeps the photo there was, valid all the same.
        const QString kept = c->imagePath();
        c->isImageValid = false;
        takePhoto(c, picture);
        page = qobject_cast<CropPage *>(Navigator::instance().topScreen());
        QVERIFY(page);
        QVERIFY(Navigator::instance().back());
        QTRY_VERIFY(c->isImageValid);
        QCOMPARE(c->imagePath(), kept);
    }

    // The strip shows one card per category with its picture (once fetched) and its number of
    // items; the chosen category's items are listed by shown name and numbered; only admin and
    // staff may delete.
    void stripAndSortedItems_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("mayDelete");
        QTest::newRow("admin") << "admin" << true;
        QTest::newRow("staff") << "staff" << true;
        QTest::newRow("manager") << "manager" << false;
    }
    void stripAndSortedItems() {
        QFETCH(QString, role);
        QFETCH(bool, mayDelete);
        storage().write("role", role);
        ApiService::imagebaseurl = f.svc.url("/pictures/");
        f.svc.on("/pictures/sweets.png", FakeService::file(pngBytes(Qt::darkGreen, QSize(320, 180)), "image/png"));
        f.svc.on(f.path("getcategorieswithitems"), FakeService::json(200, ok({{"category", stripCategories()}})));
        f.host()->resize(1200, 800);
        auto *master = new LsItems;
        Navigator::instance().push(master);
        QTRY_VERIFY(master->findChild<QPushButton *>("category_9"));
        QCOMPARE(master->findChild<QLabel *>("itemsTitle")->text(), QString("No Category Selected"));
        QVERIFY(master->findChild<QLabel *>("selectCategoryHint"));
        QTRY_VERIFY(!master->categoryPicture(f.svc.url("/pictures/sweets.png")).isNull());
        QTRY_COMPARE(f.svc.count("/pictures/missing.png"), 1);  // the card keeps its placeholder

        master->findChild<QPushButton *>("category_7")->click();
        QTRY_COMPARE(texts(master, "itemName"), (QStringList{"Apple", "banana", "cherry"}));
        QCOMPARE(texts(master, "itemNumber"), (QStringList{"1", "2", "3"}));
        QCOMPARE(texts(master, "itemStatus"), (QStringList{"Disable", "Enable", "Enable"}));
        QCOMPARE(master->findChild<QLabel *>("itemsTitle")->text(), QString("Fruits"));
        for (const char *id : {"41", "42", "43"})
            QCOMPARE(bool(master->findChild<QAbstractButton *>(QString("deleteItem_") + id)), mayDelete);
        shot(master, "item_master_strip_" + role);

        master->findChild<QPushButton *>("category_9")->click();
        QTRY_VERIFY(master->findChild<QWidget *>("noItems"));
        QVERIFY(texts(master, "itemName").isEmpty());
    }

    // A category of 600 items builds the rows of about a screen; scrolled to its end, the last
    // rows are built, numbered in the order shown, and their buttons act on their own item.
    void aLongCategoryBuildsTheRowsInView() {
        QJsonArray many;
        for (int i = 0; i < 600; ++i)
            many.append(item(1000 + i, QString("Dish %1").arg(i, 3, 10, QChar('0'))));
        const QJsonArray categories{QJsonObject{{"id", 7}, {"cat_eng", "Fruits"}, {"items", many}}};
        f.svc.on(f.path("getcategorieswithitems"), FakeService::json(200, ok({{"category", categories}})));
        f.host()->resize(1200, 800);
        auto *master = new LsItems;
        Navigator::instance().push(master);
        QTRY_VERIFY(master->findChild<QPushButton *>("category_7"));
        master->findChild<QPushButton *>("category_7")->click();
        QTRY_VERIFY(master->findChild<QWidget *>("itemRow_1000"));
        auto *column = master->findChild<CardColumn *>("itemColumn");
        QVERIFY(column && !column->isHidden());
        QCOMPARE(column->rowCount(), 600);
        QVERIFY2(column->builtCount() < 60, qPrintable(QString::number(column->builtCount())));
        QCOMPARE(texts(master, "itemName").first(), QString("Dish 000"));
        QScrollBar *bar = column->verticalScrollBar();
        for (int i = 0; i < 5 && bar->value() < bar->maximum(); ++i)
            bar->setValue(bar->maximum());
        QTRY_VERIFY(master->findChild<QWidget *>("itemRow_1599"));
        QVERIFY(!master->findChild<QWidget *>("itemRow_1000") ||
                master->findChild<QWidget *>("itemRow_1000")->isHidden());
        QCOMPARE(texts(master, "itemName").last(), QString("Dish 599"));
        QCOMPARE(texts(master, "itemNumber").last(), QString("600"));
        f.svc.on(f.path("updateitemstatus"), FakeService::json(200, ok()));
        master->findChild<QAbstractButton *>("itemSwitch_1598")->click();
        QTRY_COMPARE(f.svc.count(f.path("updateitemstatus")), 1);
        QCOMPARE(f.svc.requests(f.path("updateitemstatus")).first().form.value("itemid"), QString("1598"));
    }

    // A tap on a card chooses it where the strip stands: the strip keeps its place and its
    // cards (none is built again), and the chosen card is in view; a card half out of view is
    // brought in by the least move.
    void aCardTapKeepsTheStripInPlace_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("language");
        QTest::newRow("8, wide") << 8 << 1200 << "en";
        QTest::newRow("49, wide") << 49 << 1200 << "en";
        QTest::newRow("49, narrow, gu") << 49 << 700 << "gu";
    }
    void aCardTapKeepsTheStripInPlace() {
        QFETCH(int, count);
        QFETCH(int, width);
        QFETCH(QString, language);
        Translator::instance().updateLocale(language, language == "en" ? "US" : "IN");
        QJsonArray many;
        for (int i = 0; i < count; ++i)
            many.append(QJsonObject{{"id", 100 + i},
                                    {"cat_eng", QString("Category %1").arg(i)},
                                    {"cat_oth", QString("વિભાગ %1").arg(i)},
                                    {"items", QJsonArray{item(1000 + i, "Dish")}}});
        f.svc.on(f.path("getcategorieswithitems"), FakeService::json(200, ok({{"category", many}})));
        f.host()->resize(width, 800);
        f.host()->show();
        QVERIFY(QTest::qWaitForWindowActive(f.host()));
        auto *master = new LsItems;
        Navigator::instance().push(master);
        auto ctrl = Registry::put<ItemController>();
        QTRY_VERIFY(master->findChild<QPushButton *>(QString("category_%1").arg(100 + count - 1)));
        auto *strip = master->findChild<QScrollArea *>("categoryStripScroll");
        QScrollBar *bar = strip->horizontalScrollBar();
        QTRY_VERIFY(bar->maximum() > 100);
        QVERIFY(settled());
        const auto inView = [strip](QWidget *card) {
            return strip->viewport()->rect().contains(QRect(card->mapTo(strip->viewport(), QPoint()), card->size()));
        };
        const auto tap = [this](QWidget *card, QPoint at) {
            QTest::mouseClick(f.host()->windowHandle(), Qt::LeftButton, {}, card->mapTo(f.host(), at));
        };
        QList<QPointer<QPushButton>> cards;
        for (int i = 0; i < count; ++i)
            cards << master->findChild<QPushButton *>(QString("category_%1").arg(100 + i));

        bar->setValue(bar->maximum() / 2);
        const int middle = bar->value();
        int chosen = -1;
        for (int i = 0; i < count && chosen < 0; ++i)
            if (inView(cards[i]))
                chosen = i;
        QVERIFY(chosen >= 0);
        for (int round = 0; round < 2; ++round) {  // a second tap on the chosen card too
            tap(cards[chosen], QPoint(40, 40));
            QTRY_COMPARE(ctrl->selectedCategoryId(), QString::number(100 + chosen));
            QVERIFY(settled());
            for (const auto &card : cards)
                QVERIFY2(card, "a card was built again");
            QCOMPARE(bar->value(), middle);
            QVERIFY(inView(cards[chosen]));
            for (int i = 0; i < count; ++i)
                QCOMPARE(cards[i]->isChecked(), i == chosen);
        }
        QTRY_VERIFY(master->findChild<QWidget *>("itemRow_" + QString::number(1000 + chosen)));

        // The card cut by the strip's right edge.
        int cut = -1;
        for (int i = 0; i < count && cut < 0; ++i) {
            const QRect r(cards[i]->mapTo(strip->viewport(), QPoint()), cards[i]->size());
            if (r.left() < strip->viewport()->width() && r.right() >= strip->viewport()->width() &&
                r.left() < strip->viewport()->width() - 20)
                cut = i;
        }
        if (cut >= 0) {
            tap(cards[cut], QPoint(10, 40));
            QTRY_COMPARE(ctrl->selectedCategoryId(), QString::number(100 + cut));
            QVERIFY(settled());
            QVERIFY(inView(cards[cut]));
            QVERIFY2(bar->value() > middle && bar->value() - middle <= cards[cut]->width(),
                     qPrintable(QString("%1 -> %2").arg(middle).arg(bar->value())));
        }
        shot(master, QString("item_master_strip_%1_%2_%3").arg(count).arg(width).arg(language));
        Translator::instance().clearLocale();
    }

    // The switch of the third row (cherry, third also in the service's order of a list shown
    // Apple, banana, cherry) sends that item and patches only its row.
    void switchingARowChangesOnlyThatItem() {
        f.svc.on(f.path("getcategorieswithitems"), FakeService::json(200, ok({{"category", stripCategories()}})));
        auto *master = new LsItems;
        Navigator::instance().push(master);
        auto ctrl = Registry::put<ItemController>();
        QTRY_VERIFY(master->findChild<QPushButton *>("category_7"));
        master->findChild<QPushButton *>("category_7")->click();
        QTRY_VERIFY(master->findChild<QAbstractButton *>("itemSwitch_43"));
        f.svc.on(f.path("updateitemstatus"), FakeService::json(200, ok()));
        // The reload after the switch must not undo the patch in this test.
        f.svc.on(f.path("getcategorieswithitems"), FakeService::json(200, ok({{"category", stripCategories()}}), 5000));
        master->findChild<QAbstractButton *>("itemSwitch_43")->click();
        QTRY_COMPARE(f.svc.count(f.path("updateitemstatus")), 1);
        const RecordedRequest sent = f.svc.requests(f.path("updateitemstatus")).first();
        QCOMPARE(sent.form.value("itemid"), QString("43"));
        QCOMPARE(sent.form.value("isdisable"), QString("0"));
        QTRY_COMPARE(
            ctrl->categoriesWithItems().first().value("items").toArray().at(2).toObject().value("isdisable").toString(),
            QString("0"));
        const QJsonArray items = ctrl->categoriesWithItems().first().value("items").toArray();
        QCOMPARE(items.at(0).toObject().value("isdisable").toString(), QString("1"));
        QCOMPARE(items.at(1).toObject().value("isdisable").toString(), QString("0"));
    }

    // A card tapped in update mode empties the form but keeps the mode; SUBMIT then refuses to
    // save the item without a menu category instead of sending it.
    void aCardInUpdateModeLeavesTheItemWithoutCategory() {
        f.svc.on(
            f.path("getsingleitem"),
            FakeService::json(
                200, QJsonObject{{"item", QJsonArray{QJsonObject{{"id", 40}, {"name_eng", "Jalebi"}, {"cook", 4}}}}}));
        f.svc.on(f.path("getallcook"),
                 FakeService::json(200, ok({{"cook", QJsonArray{QJsonObject{{"id", 4}, {"name_eng", "Annapurna"}}}}})));
        f.svc.on(f.path("getallcategory"), FakeService::json(200, QJsonObject{{"category", categories()}}));
        auto *master = new LsItems;
        Navigator::instance().push(master);
        auto ctrl = Registry::put<ItemController>();
        QTRY_VERIFY(master->findChild<QPushButton *>("category_8"));
        master->findChild<QPushButton *>("category_8")->click();
        QTRY_VERIFY(master->findChild<QAbstractButton *>("editItem_40"));
        master->findChild<QAbstractButton *>("editItem_40")->click();
        QTRY_VERIFY(!ctrl->isAddItem());
        QTRY_VERIFY(ctrl->selectedCategory.has_value());
        QVERIFY(master->findChild<QWidget *>("categoryPicker")->isVisibleTo(master));
        QVERIFY(master->findChild<QWidget *>("createdAtRow")->isVisibleTo(master));

        master->findChild<QPushButton *>("category_8")->click();
        QCOMPARE(ctrl->nameEngController(), QString());
        QCOMPARE(master->findChild<QLabel *>("formTitle")->text(), QString("Update Item"));
        ctrl->nameEngController = QStringLiteral("Jalebi");
        ctrl->selectedCook = QJsonObject{{"id", 4}};
        ctrl->cookNameController = QStringLiteral("Annapurna");
        master->submit();
        QCOMPARE(f.notices().texts(Notices::Kind::notice), QStringList{"Please Select Category"});
        QCOMPARE(f.svc.count(f.path("updateitem")), 0);

        // The plus button: add mode, where the picker and the created lines are absent.
        master->findChild<QAbstractButton *>("addModeButton")->click();
        QVERIFY(ctrl->isAddItem());
        QVERIFY(!master->findChild<QWidget *>("categoryPicker")->isVisibleTo(master));
        QVERIFY(!master->findChild<QWidget *>("createdAtRow")->isVisibleTo(master));
        QVERIFY(!master->findChild<QAbstractButton *>("recipeButton")->isEnabled());
    }

    // The fill buttons of the names and the main ingredients, on the master's pane and on the
    // item form page, write the service's transliteration into their own field.
    void fillButtonsTransliterate_data() {
        QTest::addColumn<bool>("page");
        QTest::newRow("master pane") << false;
        QTest::newRow("item form page") << true;
    }
    void fillButtonsTransliterate() {
        QFETCH(bool, page);
        const GenerativeFake generative(f.svc);
        auto ctrl = Registry::put<ItemController>();
        QWidget *screen = page ? static_cast<QWidget *>(new itemForm("8", "40", "Khaman", "", "")) : new LsItems;
        Navigator::instance().push(screen);
        ctrl->nameEngController = QStringLiteral("Khaman");
        ctrl->ingEngController = QStringLiteral("Gram flour");
        f.svc.queue(GenerativeFake::path, FakeService::json(200, GenerativeFake::answer("खमण")));
        clickFill(screen, "nameHinFill");
        QTRY_COMPARE(ctrl->nameHinController(), QString("खमण"));
        QVERIFY(f.svc.requests(GenerativeFake::path).last().body.contains("Khaman"));
        f.svc.queue(GenerativeFake::path, FakeService::json(200, GenerativeFake::answer("ચણાનો લોટ")));
        clickFill(screen, "ingOthFill");
        QTRY_COMPARE(ctrl->ingOthController(), QString("ચણાનો લોટ"));
        QVERIFY(f.svc.requests(GenerativeFake::path).last().body.contains("Gram flour"));
        QCOMPARE(ctrl->nameOthController(), QString());
        QCOMPARE(ctrl->ingHinController(), QString());
    }

    // SUBMIT pressed while a fill is still out saves once the fill answered, with its text.
    void submitWaitsForAFillStillOut() {
        const GenerativeFake generative(f.svc);
        f.svc.on(f.path("updateitem"), FakeService::json(200, ok()));
        auto ctrl = Registry::put<ItemController>();
        ctrl->itemRecord.finish(ctrl->itemRecord.start("40"), true);  // item 40 loaded, as before its form opens
        auto *form = new itemForm("8", "40", "Jalebi", "", "");
        Navigator::instance().push(form);
        ctrl->nameEngController = QStringLiteral("Jalebi");
        ctrl->selectedCategory = QJsonObject{{"id", 8}};
        ctrl->selectedCook = QJsonObject{{"id", 4}};
        ctrl->cookNameController = QStringLiteral("Annapurna");
        f.svc.queue(GenerativeFake::path, FakeService::json(200, GenerativeFake::answer("જલેબી"), 300));
        clickFill(form, "nameOthFill");
        QTRY_VERIFY(form->findChild<QLabel *>("nameOthState")->isVisibleTo(form));  // "Transliterating..."
        form->submit();
        QTRY_COMPARE(f.svc.count(f.path("updateitem")), 1);
        QCOMPARE(f.svc.requests(f.path("updateitem")).first().form.value("name_oth"), QString("જલેબી"));
    }

    // The photo box shows a stored picture fetched from its address; a tap asks for a file
    // without blocking and hands it to the square crop.
    void photoBoxShowsTheStoredPictureAndATapChoosesAFile() {
        auto ctrl = Registry::put<ItemController>();
        f.svc.on("/pictures/dish.png", FakeService::file(pngBytes(Qt::darkGreen, QSize(200, 200)), "image/png"));
        auto *form = new itemForm("8", "40", "Jalebi", "", "");
        Navigator::instance().push(form);
        ctrl->isImageValid = true;
        ctrl->imagePath = f.svc.url("/pictures/dish.png");
        auto *box = form->findChild<QWidget *>("photoBox");
        QTRY_COMPARE(box->findChild<QLabel *>("photoText")->property("state").toString(), QString("picture"));
        box->findChild<QAbstractButton *>("clearPhoto")->click();
        QCOMPARE(ctrl->imagePath(), QString());
        QCOMPARE(box->findChild<QLabel *>("photoText")->property("state").toString(), QString("hint"));

        QTemporaryDir dir;
        const QString picture = dir.filePath("dish.png");
        QFile file(picture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pngBytes(Qt::darkGreen, QSize(300, 200)));
        file.close();
        auto desktop = std::make_unique<ScriptedDesktop>();
        desktop->openAnswers << picture;
        Desktop::install(std::move(desktop));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(20, 20));
        QTRY_VERIFY(qobject_cast<CropPage *>(Navigator::instance().topScreen()));
        QVERIFY(!ctrl->isPickingFile());
        Desktop::install(nullptr);
    }

    // A file over the size limit is refused and changes nothing in the box: the photo shown
    // (a stored picture or a chosen file) stays, and a stored one is not fetched again.
    void aRefusedPhotoKeepsTheShownOne_data() {
        QTest::addColumn<bool>("stored");
        QTest::newRow("stored picture") << true;
        QTest::newRow("chosen file") << false;
    }
    void aRefusedPhotoKeepsTheShownOne() {
        QFETCH(bool, stored);
        auto ctrl = Registry::put<ItemController>();
        QTemporaryDir dir;
        const QString chosen = dir.filePath("cropped.png");
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pngBytes(Qt::darkGreen, QSize(200, 200)));
        file.close();
        f.svc.on("/pictures/dish.png", FakeService::file(pngBytes(Qt::darkGreen, QSize(200, 200)), "image/png"));
        auto *form = new itemForm("8", "40", "Jalebi", "", "");
        Navigator::instance().push(form);
        const QString path = stored ? f.svc.url("/pictures/dish.png") : chosen;
        ctrl->isImageValid = true;
        ctrl->imagePath = path;
        auto *box = form->findChild<QWidget *>("photoBox");
        auto *photo = box->findChild<QLabel *>("photoText");
        QTRY_COMPARE(photo->property("state").toString(), QString("picture"));
        const int fetched = f.svc.count("/pictures/dish.png");

        const QString large = dir.filePath("large.png");
        QFile big(large);
        QVERIFY(big.open(QIODevice::WriteOnly));
        big.write(QByteArray(ItemController::maxPhotoBytes + 1, 'x'));
        big.close();
        auto desktop = std::make_unique<ScriptedDesktop>();
        desktop->openAnswers << large;
        Desktop::install(std::move(desktop));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(20, 20));
        QTRY_VERIFY(!ctrl->isImageValid());
        QTRY_VERIFY(!ctrl->isPickingFile());
        QCOMPARE(ctrl->imagePath(), path);
        QCOMPARE(photo->property("state").toString(), QString("picture"));
        QVERIFY(!photo->pixmap().isNull());
        QVERIFY(settled());
        QCOMPARE(photo->property("state").toString(), QString("picture"));
        QCOMPARE(f.svc.count("/pictures/dish.png"), fetched);
        Desktop::install(nullptr);
    }

    // The cook picker takes typed text and offers only the cooks whose shown name holds it,
    // whatever its case; a row chosen from the narrowed list is that cook.
    void cookPickerFiltersByTheTypedText() {
        auto ctrl = Registry::put<ItemController>();
        f.svc.on(
            f.path("getallcook"),
            FakeService::json(200, ok({{"cook", QJsonArray{QJsonObject{{"id", 4}, {"name_eng", "Annapurna"}},
                                                           QJsonObject{{"id", 5}, {"name_eng", "Ramesh Caterers"}},
                                                           QJsonObject{{"id", 6}, {"name_eng", "Purna Kitchen"}}}}})));
        f.host()->show();
        QVERIFY(QTest::qWaitForWindowActive(f.host()));
        auto *master = new LsItems;
        Navigator::instance().push(master);
        auto *picker = master->findChild<TypeAheadBase *>("cookPicker");
        QVERIFY(picker);
        QVERIFY(!picker->input()->isReadOnly());
        picker->input()->setFocus();
        QTest::keyClicks(picker->input(), "PURNA");
        QTRY_VERIFY(picker->isListOpen() && !picker->isLoadingSuggestions() && picker->rowCount() == 2);
        QCOMPARE(ctrl->cookNameController(), QString("PURNA"));
        QTest::keyClick(picker->input(), Qt::Key_Backspace);
        QTest::keyClicks(picker->input(), "A K");
        QTRY_VERIFY(!picker->isLoadingSuggestions() && picker->rowCount() == 1);
        picker->chooseRow(0);
        QCOMPARE(ctrl->cookNameController(), QString("Purna Kitchen"));
        QCOMPARE(ctrl->selectedCook->value("id").toInt(), 6);
    }

    // The item form page's title and the recipe sheet's title name the item in the interface
    // language: Hindi, the stored third language, or English for any other.
    void titlesFollowTheInterfaceLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("title");
        QTest::newRow("English") << "en"
                                 << "US"
                                 << "Jalebi";
        QTest::newRow("Hindi") << "hi"
                               << "IN"
                               << "जलेबी";
        QTest::newRow("third language") << "gu"
                                        << "IN"
                                        << "જલેબી";
        QTest::newRow("another language") << "mr"
                                          << "IN"
                                          << "Jalebi";
    }
    void titlesFollowTheInterfaceLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, country);
        QFETCH(QString, title);
        Translator::instance().setTables(Languages::keys());
        Translator::instance().updateLocale(language, country);
        auto ctrl = Registry::put<ItemController>();
        auto *form = new itemForm("8", "40", "Jalebi", "જલેબી", "जलेबी");
        Navigator::instance().push(form);
        QTRY_VERIFY(form->findChild<AppBar *>());
        QCOMPARE(form->findChild<AppBar *>()->title(), title);
        auto *recipe = new itemrecipe("40", "Jalebi", "જલેબી", "जलेबी");
        Navigator::instance().push(recipe);
        QTRY_COMPARE(ctrl->recipeItemName(), title);
        Translator::instance().clearLocale();
    }

    // Pictures of the three screens, wide and narrow, in English and Gujarati (only when
    // ZESTIVA_SHOTS names a folder).
    void looks_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("width");
        QTest::newRow("English wide") << "en_US" << 1280;
        QTest::newRow("English narrow") << "en_US" << 700;
        QTest::newRow("Gujarati wide") << "gu_IN" << 1280;
        QTest::newRow("Gujarati narrow") << "gu_IN" << 700;
    }
    void looks() {
        QFETCH(QString, locale);
        QFETCH(int, width);
        // Each screen shows `texts` and nothing on it is cut off.
        const auto check = [](QWidget *screen, const QStringList &texts) {
            QVERIFY(settled(screen));
            const QString problems = screenProblems(screen, texts);
            QVERIFY2(problems.isEmpty(), qPrintable(problems));
        };
        Translator::instance().setTables(Languages::keys());
        Translator::instance().updateLocale(locale.section('_', 0, 0), locale.section('_', 1, 1));
        const QString tag = locale + "_" + QString::number(width);
        const bool gu = locale == "gu_IN";
        ApiService::imagebaseurl = f.svc.url("/pictures/");
        f.svc.on("/pictures/sweets.png", FakeService::file(pngBytes(Qt::darkGreen, QSize(320, 180)), "image/png"));
        f.svc.on(f.path("getcategorieswithitems"), FakeService::json(200, ok({{"category", stripCategories()}})));
        f.host()->resize(width, 860);
        f.host()->show();  // laid out as a person sees it, pictures or not
        auto *master = new LsItems;
        Navigator::instance().push(master);
        auto ctrl = Registry::put<ItemController>();
        QTRY_VERIFY(master->findChild<QPushButton *>("category_7"));
        master->findChild<QPushButton *>("category_7")->click();
        QTRY_VERIFY(master->findChild<QAbstractButton *>("editItem_41"));
        shot(master, "item_master_" + tag);
        check(master, {gu ? "આઇટમ માસ્ટર" : "ITEM MASTER", "banana"});
        auto *form = new itemForm("7", "41", "banana", "કેળું", "केला");
        Navigator::instance().push(form);
        ctrl->nameEngController = QStringLiteral("banana");
        ctrl->createdDate = QStringLiteral("07-03-2025");
        shot(form, "item_form_" + tag);
        check(form, {gu ? "કેળું" : "banana", gu ? "સબમિટ કરો" : "SUBMIT"});
        ctrl->recipeList.assignAll({QJsonObject{{"id", 1},
                                                {"gitem_eng", "Curd"},
                                                {"gitem_oth", "દહીં"},
                                                {"unit_eng", "Kilogram"},
                                                {"unit_oth", "કિલોગ્રામ"},
                                                {"qty", 5},
                                                {"updated_by", "Asha"}}});
        auto *recipe = new itemrecipe("41", "banana", "કેળું", "केला");
        Navigator::instance().push(recipe);
        shot(recipe, "recipe_" + tag);
        check(recipe,
              {gu ? "રેસીપી ઉમેરો/અપડેટ કરો" : "Add Update Recipe", gu ? "અપડેટ કરનાર : Asha" : "Updated By : Asha"});
        QDialog *sheet = recipe->openAddSheet();
        shot(sheet, "recipe_add_sheet_" + tag);
        check(sheet, {"ADD RECIPE", gu ? "ઉમેરો" : "ADD"});
        sheet->close();
        Translator::instance().clearLocale();
    }

    // A row's pencil loads the row and only then opens the update sheet, filled with the English
    // names; UPDATE sends the row's id with the quantity as the service reads it.
    void aRowOpensTheUpdateSheetOnceLoaded() {
        auto ctrl = Registry::put<ItemController>();
        ctrl->recipeList.assignAll(
            {QJsonObject{{"id", 5}, {"gitem_eng", "Curd"}, {"unit_eng", "Kilogram"}, {"qty", 5}}});
        f.svc.on(
            f.path("getsinglerecipe"),
            FakeService::json(200,
                              ok({{"data", QJsonArray{QJsonObject{
                                               {"id", 5}, {"cat_id", 2}, {"catitem", 11}, {"unit", 3}, {"qty", 5}}}}}),
                              200));
        f.svc.on(f.path("getallgcategory"),
                 FakeService::json(
                     200, QJsonObject{{"g_category", QJsonArray{QJsonObject{{"id", 2}, {"cat_eng", "Dairy"}}}}}));
        f.svc.on(
            f.path("getcategorieswithgitems"),
            FakeService::json(
                200,
                QJsonObject{{"category",
                             QJsonArray{QJsonObject{
                                 {"id", 2}, {"items", QJsonArray{QJsonObject{{"id", 11}, {"name_eng", "Curd"}}}}}}}}));
        f.svc.on(f.path("getallunit"),
                 FakeService::json(
                     200, QJsonObject{{"unit", QJsonArray{QJsonObject{{"id", 3}, {"unit_eng", "Kilogram"}}}}}));
        f.svc.on(f.path("updaterecipe"), FakeService::json(200, ok()));
        // The list keeps the row through the reloads (the one after UPDATE too).
        f.svc.on(f.path("getallrecipe"),
                 FakeService::json(200, ok({{"data", QJsonArray{ctrl->recipeList.value().first()}}})));
        auto *page = new itemrecipe("40", "Jalebi", "જલેબી", "जलेबी");
        Navigator::instance().push(page);
        QTRY_VERIFY(page->findChild<QAbstractButton *>("editRow"));
        page->findChild<QAbstractButton *>("editRow")->click();
        QVERIFY(!openSheet("updateSheet"));  // not before the row arrived
        QTRY_VERIFY(openSheet("updateSheet"));
        auto *sheet = openSheet("updateSheet");
        QCOMPARE(sheet->findChild<QLabel *>("sheetTitle")->text(), QString("Jalebi"));
        QCOMPARE(ctrl->gcategoryController(), QString("Dairy"));
        QCOMPARE(ctrl->gitemController(), QString("Curd"));
        QCOMPARE(ctrl->gunitController(), QString("Kilogram"));
        const int listLoads = f.svc.count(f.path("getallrecipe"));
        QTest::mouseClick(sheet->findChild<QWidget *>("sheetButton"), Qt::LeftButton);
        QTRY_COMPARE(f.svc.count(f.path("updaterecipe")), 1);
        const auto sent = f.svc.requests(f.path("updaterecipe")).first().form;
        QCOMPARE(sent.value("id"), QString("5"));
        QCOMPARE(sent.value("qty"), QString("5.0"));
        QCOMPARE(sent.value("catitem"), QString("11"));
        QCOMPARE(sent.value("itemcode"), QString("40"));

        // A row whose load fails opens no sheet, and leaves no row to update: not this one, nor
        // the one loaded before.
        while (Navigator::instance().topDialog())
            Navigator::instance().back();
        f.svc.on(f.path("getsinglerecipe"), FakeService::json(200, ok({{"data", QJsonArray{}}})));
        // The list read again after UPDATE has come back (it runs under the busy overlay).
        QTRY_VERIFY_WITH_TIMEOUT(f.svc.count(f.path("getallrecipe")) > listLoads && !loader().isLoading(), 15000);
        QTRY_VERIFY(page->findChild<QAbstractButton *>("editRow"));
        page->findChild<QAbstractButton *>("editRow")->click();
        QTRY_VERIFY(
            f.notices().texts(Notices::Kind::notice).contains("The recipe row could not be loaded. Please try again"));
        QVERIFY(!openSheet("updateSheet"));
        QCOMPARE(QCoro::waitFor(ctrl->updaterecipe("40")), ItemController::RecipeOutcome::failed);
        QCOMPARE(f.svc.count(f.path("updaterecipe")), 1);
    }

    // The item form page and the recipe page lead back to the screen they were opened from (with
    // the drawer's button beside the arrow), by the arrow and by Esc.
    void itemPagesLeadBack() {
        f.host()->show();
        auto *base = new QWidget;
        base->setObjectName("base");
        Navigator::instance().offAll(base);
        auto *form = new itemForm("8", "40", "Jalebi", "જલેબી", "जलेबी");
        Navigator::instance().push(form);
        auto *recipe = new itemrecipe("40", "Jalebi", "જલેબી", "जलेबी");
        Navigator::instance().push(recipe);
        // The recipe page loads under the busy overlay, which takes the keys until the load ends.
        QTRY_VERIFY(!loader().isLoading());
        for (QWidget *page : {static_cast<QWidget *>(recipe), static_cast<QWidget *>(form)}) {
            AppBar *bar = page->findChild<AppBar *>();
            QVERIFY(bar->leadingButton());
            QVERIFY(bar->leadingButton()->property(Navigator::backControlProperty).toBool());
            QVERIFY(bar->drawerButton());
        }
        QTest::keyClick(recipe, Qt::Key_Escape);
        QTRY_COMPARE(Navigator::instance().routeNames(), QStringList({"base", "itemForm"}));
        form->findChild<AppBar *>()->leadingButton()->click();
        QTRY_COMPARE(Navigator::instance().routeNames(), QStringList({"base"}));
    }

    // "Delete Item" asks about the item, the question closes at "Yes", and a second press sends
    // nothing more.
    void deleteItemAsksOnceAndClosesAtYes() {
        f.host()->show();
        f.svc.on(f.path("deleteitem"), FakeService::json(200, ok(), 200));
        auto *master = new LsItems;
        Navigator::instance().push(master);
        QTRY_VERIFY(master->findChild<QPushButton *>("category_8"));
        master->findChild<QPushButton *>("category_8")->click();
        QTRY_VERIFY(master->findChild<QAbstractButton *>("deleteItem_40"));
        master->findChild<QAbstractButton *>("deleteItem_40")->click();
        QWidget *question = Navigator::instance().topDialog();
        QVERIFY(question);
        QCOMPARE(question->findChild<QLabel *>("dialogMessage")->text(), QString("Are you sure for delete this item?"));
        auto *yes = question->findChild<QAbstractButton *>("confirmYes");
        yes->click();
        QVERIFY(!Navigator::instance().routeNames().contains("confirmDialog"));
        yes->click();
        QTRY_COMPARE(f.svc.count(f.path("deleteitem")), 1);
        // A second one would go at once or once the first is answered (200 ms): none comes.
        QVERIFY(!QTest::qWaitFor([this] { return f.svc.count(f.path("deleteitem")) > 1; }, 300));
    }

    // A recipe row's delete: the question closes at "Yes", before the answer, and sends once.
    void recipeRowDeleteClosesAtYes() {
        f.host()->show();
        auto ctrl = Registry::put<ItemController>();
        ctrl->recipeList.assignAll(
            {QJsonObject{{"id", 5}, {"gitem_eng", "Curd"}, {"unit_eng", "Kilogram"}, {"qty", 5}}});
        f.svc.on(f.path("deleterecipe"), FakeService::json(200, ok(), 300));
        f.svc.on(f.path("getallrecipe"), FakeService::json(200, ok({{"data", QJsonArray{}}}), 5000));
        auto *page = new itemrecipe("40", "Jalebi", "જલેબી", "जलेबी");
        Navigator::instance().push(page);
        QTRY_VERIFY(page->findChild<QAbstractButton *>("deleteRow"));
        page->findChild<QAbstractButton *>("deleteRow")->click();
        auto *yes = Navigator::instance().topDialog()->findChild<QAbstractButton *>("confirmYes");
        yes->click();
        QCOMPARE(Navigator::instance().dialogCount(), 0);
        yes->click();
        QTRY_COMPARE(f.notices().texts(Notices::Kind::success), QStringList{"Deleted Successfully"});
        QCOMPARE(f.svc.count(f.path("deleterecipe")), 1);
        QCOMPARE(ctrl->recipeList.size(), 0);
    }

    // What the add and update sheets' writes report shows above the sheet, which stays open
    // beneath it (the sheets were windows of their own, above every dialog of the window).
    void recipeResultsShowAboveTheSheet_data() {
        QTest::addColumn<bool>("update");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("words");
        QTest::newRow("add refused") << false << 200 << false << "errorDialog" << QString();
        QTest::newRow("add saved") << false << 200 << true << "showSuccessDialog" << QString();
        QTest::newRow("add, other 2xx") << false << 201 << true << "errorDialog" << QString();
        QTest::newRow("update refused") << true << 200 << false << "errorDialog" << QString();
        QTest::newRow("update saved") << true << 200 << true << "showSuccessDialog" << QString();
        // A refusal with an error status, in the service's words: the sheet stays with the row.
        const QString full = "The list of recipe rows of the item is full: it holds at most 200.";
        QTest::newRow("add, list full") << false << 422 << false << "errorDialog" << full;
        QTest::newRow("add, 422 without words") << false << 422 << false << "errorDialog" << QString();
        QTest::newRow("update, quantity out of range") << true << 422 << false << "errorDialog"
                                                       << "The field qty must be a number from 0 to 100000.";
    }
    void recipeResultsShowAboveTheSheet() {
        QFETCH(bool, update);
        QFETCH(int, status);
        QFETCH(bool, accepted);
        QFETCH(QString, dialog);
        QFETCH(QString, words);
        f.host()->show();
        auto ctrl = Registry::put<ItemController>();
        const QString op = update ? "updaterecipe" : "addrecipe";
        QJsonObject answer{{"status", accepted}};
        if (!words.isEmpty())
            answer.insert("message", words);
        f.svc.on(f.path(op), FakeService::json(status, answer));
        f.svc.on(f.path("getallrecipe"), FakeService::json(200, ok({{"data", QJsonArray{}}})));
        auto *page = new itemrecipe("40", "Jalebi", "જલેબી", "जलेबी");
        Navigator::instance().push(page);
        if (update)
            ctrl->recipeId = QStringLiteral("5");  // the row loaded, as before its sheet opens
        QDialog *sheet = update ? page->openUpdateSheet() : page->openAddSheet();
        ctrl->gcategoryController = QStringLiteral("Dairy");
        ctrl->gitemController = QStringLiteral("Curd");
        ctrl->qtyController = QStringLiteral("5");
        ctrl->gunitController = QStringLiteral("Kilogram");
        QVERIFY(settled());
        // Enter in the quantity field presses the sheet's button.
        QLineEdit *qty = sheet->findChild<QWidget *>("qtyField")->findChild<QLineEdit *>();
        qty->setFocus();
        QTest::keyClick(qty, Qt::Key_Return);
        QTRY_COMPARE(f.svc.count(f.path(op)), 1);
        const QString sheetName = update ? "updateSheet" : "addSheet";
        QTRY_COMPARE(Navigator::instance().routeNames().mid(1), QStringList({sheetName, dialog}));
        QTRY_VERIFY(Navigator::instance().topDialog()->isVisible());
        QVERIFY(sheet->isVisible());
        if (status == 422) {
            // Told in the service's words, the field named as the sheet names it; without words
            // in the usual text. The typed row stays for sending again.
            const QString told = words.isEmpty()
                                     ? QStringLiteral("Item have already recipe first remove it.")
                                     : QString(words).replace("The field qty", "The field \"Quantity per 100\"");
            QCOMPARE(f.notices().texts(Notices::Kind::failure), QStringList{told});
            QCOMPARE(ctrl->qtyController(), QStringLiteral("5"));
            shot(sheet->window(), QStringLiteral("recipe_refused_%1").arg(QTest::currentDataTag()).replace(' ', '_'));
        }
        // Esc closes the result, then the sheet.
        QTest::keyClick(Navigator::instance().topDialog(), Qt::Key_Escape);
        QTRY_COMPARE(Navigator::instance().routeNames().mid(1), QStringList({sheetName}));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : sheet, Qt::Key_Escape);
        QTRY_COMPARE(Navigator::instance().routeNames().mid(1), QStringList());
    }

    // The recipe sheet's ADD and UPDATE send once: while the write waits, the button is held and
    // a click, Enter or Space on it sends nothing more.
    void aRecipeRowIsSentOnce_data() {
        QTest::addColumn<bool>("update");
        QTest::newRow("add") << false;
        QTest::newRow("update") << true;
    }
    void aRecipeRowIsSentOnce() {
        QFETCH(bool, update);
        f.host()->show();
        auto ctrl = Registry::put<ItemController>();
        const QString op = update ? "updaterecipe" : "addrecipe";
        f.svc.on(f.path(op), FakeService::json(200, QJsonObject{{"status", true}}, 1500));
        f.svc.on(f.path("getallrecipe"), FakeService::json(200, ok({{"data", QJsonArray{}}})));
        auto *page = new itemrecipe("40", "Jalebi", "જલેબી", "जलेबी");
        Navigator::instance().push(page);
        if (update)
            ctrl->recipeId = QStringLiteral("5");
        QDialog *sheet = update ? page->openUpdateSheet() : page->openAddSheet();
        ctrl->gcategoryController = QStringLiteral("Dairy");
        ctrl->gitemController = QStringLiteral("Curd");
        ctrl->qtyController = QStringLiteral("5");
        ctrl->gunitController = QStringLiteral("Kilogram");
        QVERIFY(settled());
        QPointer<QWidget> button = sheet->findChild<QWidget *>("sheetButton");
        QVERIFY(button && button->isEnabled());
        const int listLoads = f.svc.count(f.path("getallrecipe"));
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(f.svc.count(f.path(op)), 1, 10000);
        QVERIFY(!button || !button->isEnabled());
        if (button) {
            QTest::mouseClick(button, Qt::LeftButton);
            QTest::keyClick(button, Qt::Key_Return);
            QTest::keyClick(button, Qt::Key_Space);
        }
        QVERIFY(!QTest::qWaitFor([&] { return f.svc.count(f.path(op)) > 1; }, 300));
        // The write ends with the list read again, under the busy overlay.
        QTRY_VERIFY_WITH_TIMEOUT(f.svc.count(f.path("getallrecipe")) > listLoads &&
                                     !f.notices().texts(Notices::Kind::success).isEmpty() && !loader().isLoading(),
                                 15000);
        QCOMPARE(f.svc.count(f.path(op)), 1);
        while (Navigator::instance().topDialog())
            Navigator::instance().back();
    }

    void itemFormRequiresTheCook() {
        auto ctrl = Registry::put<ItemController>();
        auto *form = new itemForm("8", "40", "Jalebi", "જલેબી", "जलेबी");
        Navigator::instance().push(form);
        ctrl->nameEngController = QStringLiteral("Jalebi");
        ctrl->selectedCategory = QJsonObject{{"id", 8}};
        form->submit();
        QCOMPARE(f.notices().texts(Notices::Kind::notice), QStringList{"Please Select Cook"});
        QCOMPARE(f.svc.count(f.path("updateitem")), 0);
        shot(form, "item_form");
    }

    void recipeScreenRowsAndTheCompulsoryFields() {
        f.host()->show();
        auto ctrl = Registry::put<ItemController>();
        ctrl->recipeList.assignAll(
            {QJsonObject{
                 {"id", 1}, {"gitem_eng", "Curd"}, {"unit_eng", "Kilogram"}, {"qty", 5}, {"updated_by", "Asha"}},
             QJsonObject{{"id", 2}, {"gitem_eng", "Mint"}, {"unit_eng", "Kilogram"}, {"qty", QJsonValue::Null}}});
        auto *page = new itemrecipe("40", "Jalebi", "જલેબી", "जलेबी");
        Navigator::instance().push(page);
        QTRY_COMPARE(page->findChildren<QLabel *>("rowText").size(), 2);
        QVERIFY(page->findChildren<QLabel *>("rowText").at(1)->text().endsWith("N/A"));
        QDialog *sheet = page->openAddSheet();
        ctrl->gcategoryController = QStringLiteral("Dairy");
        ctrl->gitemController = QStringLiteral("Curd");
        ctrl->qtyController = QStringLiteral("5");
        QTest::mouseClick(sheet->findChild<QWidget *>("sheetButton"), Qt::LeftButton);
        QCOMPARE(f.notices().texts(Notices::Kind::notice), QStringList{"All fields are compulsory"});
        QCOMPARE(f.svc.count(f.path("addrecipe")), 0);
        QVERIFY(sheet->isVisible());
        shot(sheet, "recipe_add_sheet");
        sheet->close();
        shot(page, "recipe_screen");
    }

private:
    static void clickFill(QWidget *screen, const char *name) {
        auto *button = screen->findChild<QWidget *>(name);
        QVERIFY2(button, name);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
    }
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(TestItemPages)
#include "tst_item_pages.moc"
