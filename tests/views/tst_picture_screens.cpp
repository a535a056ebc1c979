// Every screen that shows a downloaded picture, with a picture host on 127.0.0.1 that stalls: each
// gives up within the picture time-out and keeps its placeholder, and a screen deleted while its
// picture is on the way neither crashes nor is written to.

#include "controllers/customer/customer_controller.h"
#include "controllers/masters/item_controller.h"
#include "controllers/network_status_controller.h"
#include "controllers/update_profile_controller.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "services/api_service.h"
#include "support/shots.h"
#include "support/signed_in.h"
#include "views/pages/Customer/CustoEvent/EventMenu/add_item_in_menu.h"
#include "views/pages/Customer/CustoEvent/EventMenu/menu_item_picker.h"
#include "views/pages/Item/ls_items.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/photo_box.h"

#include <QApplication>
#include <QJsonArray>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

using namespace zestiva;
using namespace zestiva::test;

namespace {

const char *const kPicturePath = "/pics/dish.png";

// One screen showing the picture at the picture host's kPicturePath.
struct PictureScreen {
    QPointer<QWidget> asker;  // the widget whose download it is
    std::function<bool()> ended;  // the download is over, as far as the screen shows it
    std::function<bool()> placeholder;  // the screen shows its placeholder, no picture
};

QWidget *named(const QString &name) {
    for (QWidget *w : QApplication::allWidgets())
        if (w->objectName() == name)
            return w;
    return nullptr;
}

PictureScreen open(const QString &screen, SignedIn &f, FakeService &host) {
    const QString address = host.url(kPicturePath);
    ApiService::imagebaseurl = host.url("/pics/");
    if (screen == "drawer picture") {
        auto profile = Registry::put<Updateprofilecontroller>();
        profile->profileImage = address;
        auto *avatar = new ProfileAvatar(profile, f.host());
        auto changes = std::make_shared<int>(0);
        QObject::connect(avatar, &ProfileAvatar::pictureChanged, avatar, [changes] { ++*changes; });
        return {avatar, [changes] { return *changes > 0; }, [avatar] { return !avatar->hasPicture(); }};
    }
    if (screen == "photo box") {
        PhotoBox::Source source{
            [address] { return address; }, [] { return false; }, [] { return true; }, [] {}, [] {}, {}};
        auto *box = new PhotoBox(source, PhotoBox::Look{}, f.host());
        return {box, [&host] { return host.closedConnections() > 0; }, [box] { return box->state() == "hint"; }};
    }
    if (screen == "item master") {
        const QJsonObject sweets{{"id", 8}, {"cat_eng", "Sweets"}, {"cat_photo", "dish.png"}, {"items", QJsonArray{}}};
        f.svc.on(f.path("getcategorieswithitems"),
                 FakeService::json(200, QJsonObject{{"status", true}, {"category", QJsonArray{sweets}}}));
        auto *master = new LsItems;
        Navigator::instance().push(master);
        if (!QTest::qWaitFor([master] { return master->findChild<QPushButton *>("category_8") != nullptr; }))
            return {};
        return {master, [&host] { return host.closedConnections() > 0; },
                [master, address] { return master->categoryPicture(address).isNull(); }};
    }
    if (screen == "new item in a menu") {
        auto *page = new AddItemInMenu;
        Navigator::instance().push(page);
        page->itemController()->imagePath = address;
        QWidget *box = page->findChild<QWidget *>("pictureBox");
        return {box, [box] { return box->property("state").toString() != "loading"; },
                [box] { return box->property("state").toString() == "failed"; }};
    }
    // The details of an item in the menu editor's item list.
    auto *picker = new MenuItemPicker(true, Registry::put<CustomerController>(), Registry::put<ItemController>(),
                                      Registry::put<NetworkStatusController>(), QStringLiteral("57"), f.host());
    auto item = std::make_shared<Items>();
    item->name_eng = QStringLiteral("Jalebi");
    item->image = QStringLiteral("dish.png");
    picker->showDetails(item, 2);
    QWidget *picture = named(QStringLiteral("itemPicture"));
    if (!picture)
        return {};
    return {picture, [picture] { return picture->property("failed").toBool(); },
            [picture] { return picture->property("failed").toBool(); }};
}

}  // namespace

class TestPictureScreens : public QObject {
    Q_OBJECT

    SignedIn f;
    // The picture host, apart from the service; a new one for each test, so that what it counts
    // is the test's own.
    std::unique_ptr<FakeService> pictures;

    void screens() {
        QTest::addColumn<QString>("screen");
        for (const char *screen : {"drawer picture", "photo box", "item master", "new item in a menu", "item details"})
            QTest::newRow(screen) << QString::fromLatin1(screen);
    }

private slots:
    void init() {
        f.start();
        pictures = std::make_unique<FakeService>();
        QVERIFY(pictures->start());
        qputenv("ZESTIVA_PICTURETIMEOUTMS", "400");
        Settings::reload();
        CannedAnswer stalled = FakeService::file(QByteArray("\x89PNG\r\n\x1a\n", 8), "image/png");
        stalled.delayMs = 30000;
        pictures->on(kPicturePath, stalled);
    }
    void cleanup() {
        f.stop();
        pictures.reset();
        qunsetenv("ZESTIVA_PICTURETIMEOUTMS");
        Settings::reload();
    }

    void aStalledPictureHostEndsWithThePlaceholder_data() { screens(); }
    void aStalledPictureHostEndsWithThePlaceholder() {
        QFETCH(QString, screen);
        const PictureScreen shown = open(screen, f, *pictures);
        QVERIFY(shown.asker);
        QTRY_COMPARE(pictures->count(kPicturePath), 1);
        // Ended long before the stalled host answers (after 30 s), with the placeholder.
        QTRY_VERIFY_WITH_TIMEOUT(shown.ended(), 15000);
        QVERIFY(shown.placeholder());
    }

    // The widget goes while its picture is on the way: its download goes with it (the host sees
    // the connection closed) and nothing arrives afterwards. Run under AddressSanitizer to see
    // that nothing touches the deleted widget.
    void aScreenDeletedMidDownloadIsLeftAlone_data() { screens(); }
    void aScreenDeletedMidDownloadIsLeftAlone() {
        QFETCH(QString, screen);
        qputenv("ZESTIVA_PICTURETIMEOUTMS", "60000");
        Settings::reload();
        const PictureScreen shown = open(screen, f, *pictures);
        QVERIFY(shown.asker);
        QTRY_COMPARE(pictures->count(kPicturePath), 1);
        delete shown.asker.data();
        QTRY_COMPARE_WITH_TIMEOUT(pictures->closedConnections(), 1, 5000);
        drainEvents();
    }
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(TestPictureScreens)
#include "tst_picture_screens.moc"
