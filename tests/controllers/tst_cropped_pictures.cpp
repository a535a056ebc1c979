// The crops of the menu category and item forms, made through the real crop page: each waits for
// its upload in an owner-only folder as an owner-only file, and goes with its folder once the
// service has it, when another picture replaces it, and with its controller. A refused upload
// keeps it for sending again; the file the user chose is never touched.

#include "controllers/cropped_picture.h"
#include "controllers/masters/category_controller.h"
#include "controllers/masters/item_controller.h"
#include "controllers/route_names.h"
#include "support/scripted_desktop.h"
#include "platform/global_loader.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "support/signed_in.h"
#include "support/test_env.h"
#include "views/pages/Crop/crop_page.h"
#include "views/pages/Item/item_form_pane.h"

#include <QCoroTask>
#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// Starts a success answer from status true and lays `more` over it; insert() replaces an existing
// key, so a "status" in `more` would win. ok({{"category", []}}) gives status true plus an empty
// category list.
QJsonObject ok(const QJsonObject &more = {}) {
    QJsonObject o{{"status", true}};
    for (auto it = more.begin(); it != more.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

// A missing path counts as a failure, not as private. One bit for group or others is enough to
// fail; the owner's own bits are not looked at.
bool ownerOnly(const QString &path) {
    constexpr auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    return QFileInfo::exists(path) && !(QFileInfo(path).permissions() & others);
}

// The crop folders in the temporary folder.
QStringList cropFolders() {
    // Gives bare folder names, not paths, so callers compare with fileName() or join the temporary
    // folder again. Hidden is needed to list names that begin with a dot.
    return QDir(QDir::tempPath())
        .entryList({route::cropFolderPrefix + QStringLiteral("*")}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
}

// The cook (4) and category (9) match the ids in the lists that itemForm() serves, so the loaded
// item refers to entries that exist there.
QJsonObject loadedItem() {
    return QJsonObject{{"id", 40},
                       {"name_eng", "Jalebi"},
                       {"name_hin", "जलेबी"},
                       {"name_oth", "જલેબી"},
                       {"cook", 4},
                       {"category", 9},
                       {"isdisable", 0},
                       {"defaultadd", 1},
                       {"withmaterial", 1},
                       {"costby", 1},
                       {"image", "uploads/jalebi.png"}};
}

}  // namespace

// Runs every form against every ending through one test body. A Form hides the differences between
// the controllers behind closures, so the body only chooses, crops, sends and then looks at the
// disk.
class TestCroppedPictures : public QObject {
    Q_OBJECT

    SignedIn f;
    // Created with the test object, before initTestCase() moves the temporary folder, so the
    // chosen pictures lie outside the folder that cropFolders() searches and cleanup() empties.
    QTemporaryDir m_chosen;
    QTemporaryDir m_tmp;  // the temporary folder of this test: the crops go here

    // The crop page on top: its crop is taken, and the form's photo becomes it.
    static bool cropOnThePage(const std::function<QString()> &photo) {
        // Choosing a picture must already have put the crop page on top. With another screen there
        // the cast gives null and the caller's QVERIFY fails.
        auto *page = qobject_cast<CropPage *>(Navigator::instance().topScreen());
        if (!page)
            return false;
        // The old path is kept because isCrop() alone is not enough: when a second picture is
        // chosen, the photo is already a crop and the wait would end at once, before the new one
        // is made.
        const QString before = photo();
        page->findChild<QToolButton *>(QStringLiteral("cropButton"))->click();
        // Keeps the event loop running for up to ten seconds until the photo is both different and
        // a crop; a time-out gives false.
        return QTest::qWaitFor([&] { return photo() != before && CroppedPicture::isCrop(photo()); }, 10000);
    }

    QString chosenPicture(const QString &name) {
        // The same name overwrites the same file, so a test that needs two pictures at once has to
        // pass two names.
        const QString path = m_chosen.filePath(name);
        QImage picture(320, 200, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        picture.save(path, "PNG");
        return path;
    }

    // One form that takes a crop: how it chooses a picture, where its photo field is, how it
    // sends and empties its form, and the controller itself.
    struct Form {
        // The closures below hold the controller as well, so clearing this pointer alone does not
        // free it; the whole Form has to be replaced.
        std::shared_ptr<QObject> controller;
        std::function<QString()> photo;
        std::function<void(const QString &chosen)> choose;
        std::function<bool()> update;
        std::function<bool()> add;
        std::function<void()> clear;
        QString writePath;
    };

    Form categoryForm() {
        auto c = std::make_shared<CategoryController>();
        f.svc.on(f.path("getallcategory"), FakeService::json(200, {{"category", QJsonArray{}}}));
        auto *files = new ScriptedDesktop;
        // The installed desktop is owned by the unique_ptr handed over here. The raw pointer stays
        // only for `choose`, and is good as long as no other desktop is installed.
        Desktop::install(std::unique_ptr<Desktop>(files));
        Form form;
        form.controller = c;
        form.photo = [c] { return c->photoPath(); };
        form.choose = [c, files](const QString &chosen) {
            // The answer must be queued before the picker is called, since waitFor() returns only
            // when the choice is finished.
            files->openAnswers << chosen;
            QCoro::waitFor(c->catImagemobilewindows());
        };
        form.update = [c] { return QCoro::waitFor(c->updateCategory("1")); };
        form.add = [c] {
            c->catEng.set("Desserts");
            return QCoro::waitFor(c->addCategory());
        };
        // Emptying the path stands for removing the picture from the form, with no request sent.
        form.clear = [c] { c->photoPath = QString(); };
        form.writePath = f.path("updatecategory");
        f.svc.on(f.path("addcategory"), FakeService::json(200, ok()));
        c->catEng.set("Sweets");
        return form;
    }

    // The item master's form, or (`inMenu`) the item form of an event's menu.
    Form itemForm(bool inMenu) {
        f.svc.on(f.path("getcategorieswithitems"), FakeService::json(200, ok({{"category", QJsonArray{}}})));
        f.svc.on(f.path("getallcook"),
                 FakeService::json(200, ok({{"cook", QJsonArray{QJsonObject{{"id", 4}, {"name_eng", "Annapurna"}}}}})));
        f.svc.on(f.path("getallcategory"),
                 FakeService::json(
                     200, QJsonObject{{"category", QJsonArray{QJsonObject{{"id", 9}, {"cat_eng", "Farsan"}}}}}));
        f.svc.on(f.path("getsingleitem"), FakeService::json(200, QJsonObject{{"item", QJsonArray{loadedItem()}}}));
        f.svc.on(f.path("getItemsbymenulist"), FakeService::json(200, ok()));
        f.svc.on(f.path("additem"), FakeService::json(200, ok()));
        // The registry keeps a reference of its own, so this controller outlives the Form until
        // Registry::remove() is called.
        auto c = Registry::put<ItemController>();
        (void)QTest::qWaitFor(
            [&] { return f.svc.count(f.path("getcategorieswithitems")) == 1 && !loader().isLoading(); });
        c->selectedCategory = QJsonObject{{"id", 9}};
        // A load that fails gives an empty Form; its null controller is caught by the QVERIFY
        // right after the form is made.
        if (!QCoro::waitFor(c->getsingleitem("40", "9")))
            return {};
        Form form;
        form.controller = c;
        form.photo = [c] { return c->imagePath(); };
        form.choose = [c](const QString &chosen) { takePhoto(c, chosen); };
        form.update = [c, inMenu] { return QCoro::waitFor(inMenu ? c->updateitem("40") : c->updateitemwindows("40")); };
        form.add = [c, inMenu] {
            // The menu form passes the category as an argument; the master form passes nothing, so
            // its category is set on the controller first.
            if (inMenu)
                return QCoro::waitFor(c->addItem("9"));
            c->selectedCategoryId = QStringLiteral("9");
            return QCoro::waitFor(c->addItemwindows());
        };
        form.clear = [c] { c->imagePath = QString(); };
        form.writePath = f.path("updateitem");
        return form;
    }

private slots:
    // QDir::tempPath() follows TMPDIR on Unix, so crops from other programs or test runs cannot
    // disturb the folder counts.
    void initTestCase() { qputenv("TMPDIR", m_tmp.path().toUtf8()); }
    void init() { f.start(); }
    void cleanup() {
        Registry::remove<ItemController>();
        f.stop();
        // A row that fails midway can leave its folder behind, and the next row begins by
        // requiring that there are none.
        for (const QString &left : cropFolders())
            QDir(QDir(QDir::tempPath()).filePath(left)).removeRecursively();
    }

    void aCropGoesWhenDone_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("end");
        // Three forms times six endings make 18 rows, named like "item, refused".
        for (const char *form : {"category", "item", "item in a menu"}) {
            for (const char *end :
                 {"updated", "added", "refused", "another crop", "removed from the form", "controller gone"})
                QTest::addRow("%s, %s", form, end) << form << end;
        }
    }
    void aCropGoesWhenDone() {
        QFETCH(QString, form);
        QFETCH(QString, end);
        QCOMPARE(cropFolders(), QStringList());
        Form fm = form == "category" ? categoryForm() : itemForm(form == "item in a menu");
        QVERIFY(fm.controller);
        const QString chosen = chosenPicture("dish.png");
        fm.choose(chosen);
        QVERIFY(cropOnThePage(fm.photo));
        const QString crop = fm.photo();
        QVERIFY2(CroppedPicture::isCrop(crop), qPrintable(crop));
        const QString folder = QFileInfo(crop).absolutePath();
        // Exactly one folder may exist, and it must be the one that holds this crop.
        QCOMPARE(cropFolders(), QStringList{QFileInfo(folder).fileName()});
        QVERIFY2(ownerOnly(folder), qPrintable(folder));
        QVERIFY2(ownerOnly(crop), qPrintable(crop));

        // A weak pointer watches the controller without keeping it alive, which the last ending
        // depends on.
        std::weak_ptr<QObject> gone = fm.controller;
        if (end == "updated") {
            f.svc.on(fm.writePath, FakeService::json(200, ok()));
            QVERIFY(fm.update());
            // The picture is the last part of the upload, and its file name shows that the crop
            // was sent and not dish.png.
            QCOMPARE(f.svc.requests(fm.writePath).constFirst().parts.last().fileName, QFileInfo(crop).fileName());
        } else if (end == "added") {
            QVERIFY(fm.add());
        } else if (end == "refused") {
            // The form keeps what it had, the crop too: sending again sends the picture.
            f.svc.on(fm.writePath, FakeService::json(422, {{"status", false}, {"message", "No"}}));
            QVERIFY(!fm.update());
            QVERIFY(QFileInfo(crop).isFile());
            f.svc.on(fm.writePath, FakeService::json(200, ok()));
            QVERIFY(fm.update());
            // last() is the second attempt, since the refused request is recorded before it.
            QCOMPARE(f.svc.requests(fm.writePath).last().parts.last().fileName, QFileInfo(crop).fileName());
        } else if (end == "another crop") {
            fm.choose(chosenPicture("other.png"));
            QVERIFY(cropOnThePage(fm.photo));
            const QString next = fm.photo();
            QVERIFY(next != crop && QFileInfo(next).isFile());
            QVERIFY(!QFileInfo::exists(crop));
            // The count stays at one: the new crop's folder has taken the place of the old one.
            QCOMPARE(cropFolders(), QStringList{QFileInfo(QFileInfo(next).absolutePath()).fileName()});
        } else if (end == "removed from the form") {
            fm.clear();
        } else {
            Registry::remove<ItemController>();
            // Both holders have to let go: the registry above, then the Form with its closures.
            // expired() then proves that nothing else keeps the controller.
            fm = Form();
            QVERIFY(gone.expired());
        }
        // After a replacement the second crop is still waiting in the form, so that ending is
        // checked for an empty folder only after the release below.
        if (end != "another crop")
            QCOMPARE(cropFolders(), QStringList());
        QVERIFY(!QFileInfo::exists(crop));
        // Drops the controller for every ending, so the last count also covers the second crop,
        // which was never sent.
        fm = Form();
        Registry::remove<ItemController>();
        QCOMPARE(cropFolders(), QStringList());
        // The user's own picture stays where it was.
        QVERIFY(QFileInfo(chosen).isFile());
    }
};

ZESTIVA_TEST_MAIN(TestCroppedPictures)
#include "tst_cropped_pictures.moc"
