// The menu masters walked through the real application against the real stand-in: after the demo
// sign-in, F5 shows the categories in the order the service took meanwhile; a menu category is
// added with a photo chosen and cropped to 16:9, moved to the top of the list by a drag of its
// name, and found among the item form's categories; a unit is added on the unit screen, the
// narrow list follows, its refresh button shows a unit added elsewhere, and the grocery item
// form's unit picker offers the unit.

#include "app.h"
#include "controllers/masters/category_controller.h"
#include "controllers/masters/grocery_item_controller.h"
#include "controllers/masters/item_controller.h"
#include "support/scripted_desktop.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/translator.h"
#include "services/api_service.h"
#include "support/standin_http.h"
#include "support/e2e_walk.h"
#include "support/test_env.h"
#include "views/pages/Crop/crop_page.h"
#include "views/pages/MenuCategory/ls_menu_category.h"
#include "views/pages/UnitMaster/ls_unit_master_list.h"
#include "views/widget/card_column.h"
#include "views/widget/record_list_view.h"

#include <QApplication>
#include <QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QEventLoop>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

class TestE2eMenuMasters : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_stage.start(); }
    void init() { m_stage.prepare(); }

    void addCropReorderACategoryAndAddAUnit() {
        MyApp root;
        QVERIFY(walk::signInWithDemo(root));

        // The category screen from the drawer.
        QVERIFY(walk::chooseDrawerEntry("drawer_MENU_CATEGORY"));
        QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<LSMenuCategory *>(walk::topScreen()), 10000);
        QWidget *screen = walk::topScreen();
        auto *rows = screen->findChild<RecordListBase *>("categoryRows");
        QTRY_VERIFY_WITH_TIMEOUT(rows && rows->shownPositions().size() > 2, 10000);
        const int before = int(rows->shownPositions().size());

        // The service moves the last category to the top behind the screen; F5 reads the list
        // again and shows the new order.
        const QJsonObject moved = categories().last().toObject();
        const QString movedRow = "categoryRow_" + QString::number(moved.value("id").toInteger());
        QVERIFY(call("reorder_category", {{"oldIndex", QString::number(before - 1)}, {"newIndex", "0"}}).statusCode ==
                200);
        QVERIFY(rows->column()->card(0)->objectName() != movedRow);
        QVERIFY(walk::waitForRest());
        QTest::keyClick(screen->window()->windowHandle(), Qt::Key_F5);
        QTRY_VERIFY_WITH_TIMEOUT(rows->column()->card(0) && rows->column()->card(0)->objectName() == movedRow, 10000);
        QCOMPARE(int(rows->shownPositions().size()), before);

        walk::click(screen->findChild<QWidget *>("addCategoryButton"));
        type(screen->findChild<QWidget *>("catEng")->findChild<QLineEdit *>(), "Chaat Corner");
        // The photo: chosen, cropped to 16:9 on the crop page, then sent with the add.
        QImage picture(300, 300, QImage::Format_RGB32);
        picture.fill(QColor(230, 120, 40));
        const QString file = m_stage.dataPath() + "/chaat.png";
        QVERIFY(picture.save(file));
        auto desktop = std::make_unique<ScriptedDesktop>();
        desktop->openAnswers << file;
        Desktop::install(std::move(desktop));
        walk::click(screen->findChild<QWidget *>("photoBox"), QPoint(20, 20));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<CropPage *>(Navigator::instance().topScreen()), 10000);
        walk::click(Navigator::instance().topScreen()->findChild<QWidget *>("cropButton"));
        QTRY_COMPARE(Navigator::instance().topScreen(), screen);
        QVERIFY(categoryController()->photoPath().endsWith("cropped_image.png"));
        walk::click(screen->findChild<QWidget *>("submitButton"));
        QTRY_COMPARE_WITH_TIMEOUT(dialogMessage(), trKey(QStringLiteral("added Successfully")), 10000);
        QVERIFY(walk::closeResultDialogs());
        QVERIFY(!Navigator::instance().topDialog());
        QTRY_COMPARE_WITH_TIMEOUT(int(rows->shownPositions().size()), before + 1, 10000);

        // The new category is last; the list's move puts it first, and the service keeps it so.
        QJsonObject added = categories().last().toObject();
        QCOMPARE(added.value("cat_eng").toString(), QString("Chaat Corner"));
        QVERIFY(added.value("cat_photo").toString().startsWith("uploads/category/"));
        const QString id = QString::number(added.value("id").toInteger());
        QCOMPARE(QImage::fromData(fetch(m_stage.standin().origin() + added.value("cat_photo").toString())).size(),
                 QSize(300, 169));
        // Dragged by its name onto the upper half of the first row.
        QWidget *last = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((last = screen->findChild<QWidget *>("categoryRow_" + id)) && last->isVisible(),
                                 10000);
        QWidget *name = last->findChild<QWidget *>("openCategory_" + id);
        QWidget *first = rows->column()->card(0);
        QVERIFY(rows->column()->viewport()->rect().contains(
            name->mapTo(rows->column()->viewport(), name->rect().center())));
        walk::drag(name, name->rect().center(), first, QPoint(first->width() / 2, 6));
        QTRY_COMPARE_WITH_TIMEOUT(categories().first().toObject().value("id").toInteger(), id.toLongLong(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(
            rows->column()->card(0) && rows->column()->card(0)->objectName() == "categoryRow_" + id, 10000);

        // The item form's categories offer it.
        auto items = Registry::put<ItemController>();
        QCoro::waitFor(items->fetchItemData());
        bool offered = false;
        for (const QJsonObject &c : items->categoriesWithItems)
            offered = offered || c.value("cat_eng").toString() == "Chaat Corner";
        QVERIFY(offered);

        // A unit on the wide unit screen from the drawer; after the add the narrow list shows it.
        QVERIFY(walk::chooseDrawerEntry("drawer_UNIT"));
        QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<LSUnitMasterList *>(walk::topScreen()), 10000);
        QWidget *units = walk::topScreen();
        QTRY_VERIFY_WITH_TIMEOUT(units->findChild<RecordListBase *>("unitRows") &&
                                     !units->findChild<RecordListBase *>("unitRows")->shownPositions().isEmpty(),
                                 10000);
        type(units->findChild<QWidget *>("nameEng")->findChild<QLineEdit *>(), "Bowl");
        walk::click(units->findChild<QWidget *>("submitButton"));
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance().topScreen()->objectName(), QString("unitMasterList"), 10000);
        // The add's notice shows above the list it opened; its OK closes it.
        QVERIFY(walk::waitForRest());
        QVERIFY(Navigator::instance().topDialog());
        QCOMPARE(Navigator::instance().topDialog()->objectName(), QString("showSuccessDialog"));
        QVERIFY(walk::closeResultDialogs());
        QCOMPARE(Navigator::instance().dialogCount(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(Navigator::instance().topScreen()->findChildren<QPushButton *>().size() > 0, 10000);
        bool listed = false;
        for (QPushButton *b : Navigator::instance().topScreen()->findChildren<QPushButton *>())
            listed = listed || b->text() == "Bowl";
        QVERIFY(listed);
        // A unit added elsewhere shows after a press of the list's refresh button (the list's own
        // loads have ended first, so that none of them brings it).
        QVERIFY(walk::waitForRest());
        QWidget *unitList = Navigator::instance().topScreen();
        QVERIFY(call("addunit", {{"userid", storage().readText("userid")},
                                 {"unit_eng", "Tray"},
                                 {"unit_hin", "Tray"},
                                 {"unit_oth", "Tray"},
                                 {"isdisable", "1"}})
                    .statusCode == 200);
        const auto shows = [unitList](const QString &name) {
            for (QPushButton *b : unitList->findChildren<QPushButton *>())
                if (b->text() == name && b->isVisible())
                    return true;
            return false;
        };
        QVERIFY(!shows("Tray"));
        QVERIFY(walk::waitForRest());
        walk::click(unitList->findChild<RecordListBase *>("unitRows")->refreshButton());
        QTRY_VERIFY_WITH_TIMEOUT(shows("Tray"), 10000);
        const QList<GunitData> picker = QCoro::waitFor(groceryItemcontroller()->getallunit());
        bool picked = false;
        for (const GunitData &u : picker)
            picked = picked || (u.unit_eng == "Bowl" && u.unit_hin == "Bowl");
        QVERIFY(picked);
        Desktop::install(nullptr);
    }

private:
    static void type(QLineEdit *e, const QString &text) { QVERIFY(walk::typeInto(e, text)); }
    static QString dialogMessage() {
        QWidget *d = Navigator::instance().topDialog();
        auto *m = d ? d->findChild<QLabel *>("dialogMessage") : nullptr;
        return m ? m->text() : QString();
    }
    PlainResponse call(const QString &operation, const QJsonObject &body) const {
        return postJson(m_stage.standin().api(operation), body, {bearer(storage().readText("authToken"))});
    }
    // The bytes at a picture address of the service.
    static QByteArray fetch(const QString &address) {
        QNetworkAccessManager network;
        QNetworkReply *reply = network.get(QNetworkRequest(QUrl(address)));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        reply->deleteLater();
        return reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    }
    QJsonArray categories() const { return call("getallcategory", {}).json().value("category").toArray(); }

    walk::Stage m_stage;
};

ZESTIVA_TEST_MAIN(TestE2eMenuMasters)
#include "tst_e2e_menu_masters.moc"
