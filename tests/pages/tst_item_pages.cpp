// The item screens driven through their widgets against a scripted service: the item master's
// recipe button that waits for an opened item, the edit that switches the form only once the
// item loaded, the item form page's required cook, and the recipe screen's rows and its
// "All fields are compulsory" check. Each screen is also grabbed to a picture.

#include "controllers/item_controller.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/store.h"
#include "support/signed_in.h"
#include "views/pages/Crop/crop_page.h"
#include "views/pages/Item/item_form.h"
#include "views/pages/Item/item_form_pane.h"
#include "views/pages/Item/itemrecipe.h"
#include "views/pages/Item/ls_items.h"

#include <QCoroTask>
#include <QDialog>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace zestiva;
using namespace zestiva::test;

namespace {

void shot(QWidget *w, const QString &name) {
    const QString dir = qEnvironmentVariable("ZESTIVA_SHOTS");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    QTest::qWait(400);
    w->grab().save(dir + "/" + name + ".png");
}

QJsonObject ok(const QJsonObject &more = {}) {
    QJsonObject o{{"status", true}};
    for (auto it = more.begin(); it != more.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

QJsonArray categories() {
    return QJsonArray{QJsonObject{{"id", 8}, {"cat_eng", "Sweets"}, {"cat_hin", "मिठाई"}, {"cat_oth", "મીઠાઈ"},
                                  {"items", QJsonArray{QJsonObject{{"id", 40}, {"name_eng", "Jalebi"}, {"name_hin", "जलेबी"},
                                                                   {"name_oth", "જલેબી"}, {"isdisable", "1"}, {"category", 8}}}}}};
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
        QTRY_VERIFY(master->findChild<QPushButton *>("editItem_40"));
        auto *recipe = master->findChild<QPushButton *>("recipeButton");
        QVERIFY(!recipe->isEnabled());  // no item open: no rows written for item ""
        shot(master, "item_master_wide");

        // The load fails (an answer the client does not retry): the form stays in add mode.
        f.svc.on(f.path("getsingleitem"), FakeService::json(404, QJsonObject{}));
        master->findChild<QPushButton *>("editItem_40")->click();
        QTRY_COMPARE(f.svc.count(f.path("getsingleitem")), 1);
        QTest::qWait(50);
        QVERIFY(ctrl->isAddItem());
        QVERIFY(!recipe->isEnabled());

        f.svc.on(f.path("getsingleitem"),
                 FakeService::json(200, QJsonObject{{"item", QJsonArray{QJsonObject{{"id", 40}, {"name_eng", "Jalebi"}, {"cook", 4}}}}}));
        f.svc.on(f.path("getallcook"), FakeService::json(200, ok({{"cook", QJsonArray{QJsonObject{{"id", 4}, {"name_eng", "Annapurna"}}}}})));
        f.svc.on(f.path("getallcategory"), FakeService::json(200, QJsonObject{{"category", categories()}}));
        master->findChild<QPushButton *>("editItem_40")->click();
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
        auto ctrl = Registry::put<ItemController>();
        ctrl->recipeList.assignAll({QJsonObject{{"id", 1}, {"gitem_eng", "Curd"}, {"unit_eng", "Kilogram"}, {"qty", 5}, {"updated_by", "Asha"}},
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
};

QTEST_MAIN(TestItemPages)
#include "tst_item_pages.moc"
