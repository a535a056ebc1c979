// The menu-category and unit screens and the crop page, driven through their widgets against a
// scripted service: the crop's geometry for both shapes on a picture that is not square, the
// cropped file handed to the opener only (and nothing on the back arrow), the category screen's
// row that opens the form only after its record loaded, its photo hint that states the size
// limit in every language, the roles that see delete, and the narrow unit list's search and
// form. Each screen is grabbed to a picture.

#include "controllers/cropped_picture.h"
#include "controllers/masters/category_controller.h"
#include "controllers/masters/unit_controller.h"
#include "support/scripted_desktop.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/store.h"
#include "platform/translator.h"
#include "services/photo_limit.h"
#include "support/generative_fake.h"
#include "support/shots.h"
#include "support/signed_in.h"
#include "views/pages/Crop/crop_page.h"
#include "views/pages/MenuCategory/ls_menu_category.h"
#include "views/pages/UnitMaster/ls_unit_master_list.h"
#include "views/widget/global_text_field.h"
#include "views/widget/card_column.h"
#include "views/widget/photo_box.h"
#include "views/widget/record_list_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCoroTask>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QWindow>

using namespace zestiva;
using namespace zestiva::test;

namespace {

void shot(QWidget *w, const QString &name) { shots::save(w, name); }

template <typename T>
T *find(const QString &name) {
    return Navigator::instance().topScreen()->findChild<T *>(name);
}

QJsonObject cat(int id, const QString &eng, const QString &oth) {
    return {{"id", id}, {"cat_eng", eng}, {"cat_hin", eng + " हि"}, {"cat_oth", oth}, {"isdisable", 1}};
}

// A 400 x 100 picture: left half red, right half blue, a green column at x 190..209.
QString stripPicture(const QString &dir) {
    QImage p(400, 100, QImage::Format_RGB32);
    p.fill(Qt::red);
    for (int y = 0; y < 100; ++y)
        for (int x = 200; x < 400; ++x)
            p.setPixel(x, y, qRgb(0, 0, 255));
    for (int y = 0; y < 100; ++y)
        for (int x = 190; x < 210; ++x)
            p.setPixel(x, y, qRgb(0, 255, 0));
    const QString path = dir + "/strip.png";
    p.save(path);
    return path;
}

}  // namespace

class TestMenuMastersPages : public QObject {
    Q_OBJECT

    SignedIn f;

private slots:
    void init() {
        f.start();
        storage().write("language", "ગુજરાતી");
        storage().write("lancode", "gu");
    }
    void cleanup() {
        Registry::remove<CategoryController>();
        Registry::remove<UnitController>();
        f.stop();
    }

    void cropGeometryForBothShapes_data() {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRgb>("centre");
        // On 400 x 100 the square is 100 x 100 in the middle, the 16:9 frame 177 x 100.
        QTest::newRow("square") << int(CropShape::square) << QSize(100, 100) << qRgb(0, 255, 0);
        QTest::newRow("16:9") << int(CropShape::wide) << QSize(178, 100) << qRgb(0, 255, 0);
    }
    void cropGeometryForBothShapes() {
        QFETCH(int, shape);
        QFETCH(QSize, size);
        QFETCH(QRgb, centre);
        Navigator::instance().push(new QWidget);  // the opener's screen
        QTemporaryDir dir;
        const QString picture = stripPicture(dir.path());
        // The test takes each crop as a form does: its holder removes the crop as it goes.
        QString got;
        CroppedPicture gotCrop;
        openCropPage(picture, CropShape(shape), [&](const QString &path) {
            got = path;
            gotCrop.follow(path);
        });
        auto *page = qobject_cast<CropPage *>(Navigator::instance().topScreen());
        QVERIFY(page);
        const QRectF frame = page->frame();
        QCOMPARE(frame.height(), 100.0);
        QVERIFY(qAbs(frame.width() / frame.height() - cropRatio(CropShape(shape))) < 1e-9);
        QVERIFY(qAbs(frame.center().x() - 200) < 1e-9);
        shot(page, QString("crop-%1").arg(shape == int(CropShape::wide) ? "wide" : "square"));
        find<QToolButton>("cropButton")->click();
        QVERIFY(!got.isEmpty());
        QCOMPARE(QFileInfo(got).fileName(), QString("cropped_image.png"));
        const QImage cropped(got);
        QCOMPARE(cropped.size(), size);
        QCOMPARE(cropped.pixel(cropped.width() / 2, 50), centre);
        QVERIFY(Navigator::instance().topScreen() != page);

        // The frame moved to the left edge keeps its shape and takes the red part; a second crop
        // goes to another folder.
        QString second;
        CroppedPicture secondCrop;
        openCropPage(picture, CropShape(shape), [&](const QString &path) {
            second = path;
            secondCrop.follow(path);
        });
        page = qobject_cast<CropPage *>(Navigator::instance().topScreen());
        page->setFrame(QRectF(-50, 10, frame.width(), frame.height()));
        QCOMPARE(page->frame().left(), 0.0);
        QCOMPARE(page->frame().top(), 0.0);
        QVERIFY(page->crop());
        QVERIFY(second != got);
        QCOMPARE(QImage(second).pixel(5, 5), qRgb(255, 0, 0));
    }

    void cropGoesToItsOpenerOnly() {
        Navigator::instance().push(new QWidget);  // the opener's screen
        QTemporaryDir dir;
        const QString picture = stripPicture(dir.path());
        f.svc.on(f.path("getallcategory"), FakeService::json(200, {{"category", QJsonArray{}}}));
        auto c = categoryController();
        c->photoPath = "https://example.test/old.png";
        // Another form's crop leaves the category's photo alone.
        QString item;
        CroppedPicture itemCrop;
        openCropPage(picture, CropShape::square, [&](const QString &p) {
            item = p;
            itemCrop.follow(p);
        });
        QVERIFY(qobject_cast<CropPage *>(Navigator::instance().topScreen())->crop());
        QVERIFY(!item.isEmpty());
        QCOMPARE(c->photoPath(), QString("https://example.test/old.png"));
        // The category's own pick: the back arrow changes nothing, the check mark sets its photo.
        auto desktop = std::make_unique<ScriptedDesktop>();
        ScriptedDesktop *scripted = desktop.get();
        Desktop::install(std::move(desktop));
        scripted->openAnswers << picture << picture;
        QCoro::waitFor(c->catImagemobilewindows());
        QVERIFY(qobject_cast<CropPage *>(Navigator::instance().topScreen()));
        Navigator::instance().back();
        QVERIFY(!qobject_cast<CropPage *>(Navigator::instance().topScreen()));
        QCOMPARE(c->photoPath(), QString("https://example.test/old.png"));
        QCoro::waitFor(c->catImagemobilewindows());
        QVERIFY(qobject_cast<CropPage *>(Navigator::instance().topScreen())->crop());
        QVERIFY(c->photoPath().endsWith("/cropped_image.png"));
        QVERIFY(c->photoPath() != item);
        Desktop::install(nullptr);
    }

    // The empty photo box under the category's names says, in the interface language, the size
    // limit that a chosen picture is held to.
    void categoryPhotoHintStatesTheLimit_data() {
        QTest::addColumn<QString>("locale");
        for (const QString locale : {"en_US", "gu_IN", "hi_IN", "mr_IN"})
            QTest::newRow(qPrintable(locale)) << locale;
    }
    void categoryPhotoHintStatesTheLimit() {
        QFETCH(QString, locale);
        Translator::instance().updateLocale(locale.section('_', 0, 0), locale.section('_', 1));
        f.svc.on(f.path("getallcategory"),
                 FakeService::json(200, {{"category", QJsonArray{cat(1, "Sweets", "મીઠાઈ")}}}));
        f.host()->resize(1100, 760);
        auto *screen = new LSMenuCategory;
        Navigator::instance().push(screen);
        QTRY_VERIFY(find<QPushButton>("openCategory_1"));
        find<QAbstractButton>("addCategoryButton")->click();
        QTRY_COMPARE(find<PhotoBox>("photoBox")->state(), QString("hint"));
        QTextDocument shown;
        shown.setHtml(find<PhotoBox>("photoBox")->findChild<QLabel *>("photoPicture")->text());
        const QString text = shown.toPlainText();
        QVERIFY2(text.contains(trKey(photoLimitHintKey())), qPrintable(text));
        // Its one figure, in whichever digits the language writes, is the limit in megabytes.
        QList<int> figures;
        int figure = -1;
        for (const QChar c : text + ' ') {
            if (c.isDigit()) {
                figure = std::max(figure, 0) * 10 + c.digitValue();
            } else if (figure >= 0) {
                figures << figure;
                figure = -1;
            }
        }
        QCOMPARE(figures, QList<int>{int(kMaxPhotoMegabytes)});
        shot(screen, "menu-category-photo-hint-" + locale);
    }

    void categoryScreenOpensARowOnlyAfterItsLoad() {
        f.svc.on(
            f.path("getallcategory"),
            FakeService::json(200, {{"category", QJsonArray{cat(1, "Sweets", "મીઠાઈ"), cat(2, "Snacks", "નાસ્તો")}}}));
        f.host()->resize(1100, 760);
        auto *screen = new LSMenuCategory;
        Navigator::instance().push(screen);
        QTRY_VERIFY(find<QPushButton>("openCategory_2"));
        QVERIFY(find<QToolButton>("deleteCategory_2"));
        // Nothing was chosen yet: the photo box says what is wanted, not that a choice was bad.
        QCOMPARE(find<PhotoBox>("photoBox")->state(), QString("hint"));
        shot(screen, "menu-category-wide-en");

        // A failed load stays in add mode with the form as typed.
        categoryController()->catEng.set("New one");
        f.svc.on(f.path("getsinglecategory"), FakeService::json(404, {}));
        find<QPushButton>("openCategory_2")->click();
        QTRY_COMPARE(f.svc.count(f.path("getsinglecategory")), 1);
        QTRY_VERIFY(!categoryController()->isLoadingRecord());
        QVERIFY(screen->isAddMode());
        QCOMPARE(categoryController()->catEng(), QString("New one"));
        QCOMPARE(find<QLabel>("formTitle")->text(), QString("Add Category"));

        f.svc.on(f.path("getsinglecategory"),
                 FakeService::json(200, {{"category", QJsonArray{cat(2, "Snacks", "નાસ્તો")}}}));
        find<QPushButton>("openCategory_2")->click();
        QTRY_VERIFY(!screen->isAddMode());
        QCOMPARE(screen->categoryId(), QString("2"));
        QCOMPARE(find<QLabel>("formTitle")->text(), QString("Update Category"));
        QVERIFY(!find<QWidget>("auditRows")->isHidden());
        shot(screen, "menu-category-wide-update");

        // SUBMIT without a name is refused.
        categoryController()->catEng.set(QString());
        QTest::mouseClick(find<QWidget>("submitButton"), Qt::LeftButton);
        QCOMPARE(f.notices().texts(Notices::Kind::notice), QStringList{"Please Enter Category Name"});
        QCOMPARE(f.svc.count(f.path("updatecategory")), 0);
    }

    // The category's Hindi and third-language names and details are filled by transliteration
    // of their English field, each into its own field.
    void categoryFillButtonsTransliterate() {
        const GenerativeFake generative(f.svc);
        f.svc.on(f.path("getallcategory"),
                 FakeService::json(200, {{"category", QJsonArray{cat(1, "Sweets", "મીઠાઈ")}}}));
        auto *screen = new LSMenuCategory;
        Navigator::instance().push(screen);
        categoryController()->catEng.set("Farsan");
        categoryController()->engDetails.set("Fried snacks");
        const struct {
            const char *button;
            const char *english;
            TextController *target;
        } fills[] = {{"catHinFill", "Farsan", &categoryController()->catHin},
                     {"catOthFill", "Farsan", &categoryController()->catOth},
                     {"hinDetailsFill", "Fried snacks", &categoryController()->hinDetails},
                     {"othDetailsFill", "Fried snacks", &categoryController()->othDetails}};
        for (const auto &fill : fills) {
            f.svc.queue(GenerativeFake::path, FakeService::json(200, GenerativeFake::answer(fill.button)));
            QTest::mouseClick(find<QWidget>(fill.button), Qt::LeftButton, {}, QPoint(10, 10));
            QTRY_COMPARE(fill.target->value(), QString(fill.button));
            const QByteArray body = f.svc.requests(GenerativeFake::path).last().body;
            QVERIFY2(body.contains(QByteArray("Transliterate the English name \\\"") + fill.english), body.constData());
        }
    }

    // A row is dragged by a press on its name, as on any other part of it, with a real mouse
    // through the window: the first row dropped on the lower half of the second is reported as
    // moved from 0 to 1.
    void categoryRowIsDraggedByItsName() {
        f.svc.on(f.path("getallcategory"),
                 FakeService::json(200, {{"category", QJsonArray{cat(1, "Sweets", "મીઠાઈ"), cat(2, "Snacks", "નાસ્તો"),
                                                                 cat(3, "Drinks", "પીણાં")}}}));
        f.svc.on(f.path("reorder_category"), FakeService::json(200, {{"status", true}}));
        f.host()->resize(1100, 760);
        f.host()->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.host()));
        Navigator::instance().push(new LSMenuCategory);
        QTRY_VERIFY(find<QPushButton>("openCategory_1") && find<QPushButton>("openCategory_2"));
        QTRY_VERIFY(find<QPushButton>("openCategory_1")->isVisible());
        QWidget *name = find<QPushButton>("openCategory_1");
        QWidget *second = find<QWidget>("categoryRow_2");
        QWindow *window = f.host()->windowHandle();
        const QPoint from = name->mapTo(f.host(), name->rect().center());
        const QPoint to = second->mapTo(f.host(), QPoint(second->width() / 2, second->height() - 6));

        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
        for (int step = 1; step <= 6; ++step)
            QTest::mouseMove(window, from + (to - from) * step / 6);
        // The row follows the pointer; its picture is what moves.
        auto *picture = find<QLabel>("draggedRow");
        QVERIFY(picture && picture->isVisible());
        const int grabbedAt = from.y() - find<QWidget>("categoryRow_1")->mapTo(f.host(), QPoint()).y();
        QCOMPARE(picture->mapTo(f.host(), QPoint()).y(), to.y() - grabbedAt);
        shot(Navigator::instance().topScreen(), "menu-category-drag");
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
        QVERIFY(!find<QLabel>("draggedRow"));
        QTRY_COMPARE(f.svc.count(f.path("reorder_category")), 1);
        const QJsonObject sent = f.svc.requests(f.path("reorder_category")).last().json;
        QCOMPARE(sent.value("oldIndex").toString(), QString("0"));
        QCOMPARE(sent.value("newIndex").toString(), QString("1"));
        // A drag is no tap: the form stays empty.
        QVERIFY(categoryController()->isAdd());
        QCOMPARE(f.svc.count(f.path("getsinglecategory")), 0);

        // A tap on the name opens the row.
        f.svc.on(f.path("getsinglecategory"),
                 FakeService::json(200, {{"category", QJsonArray{cat(1, "Sweets", "મીઠાઈ")}}}));
        QTRY_VERIFY(find<QPushButton>("openCategory_1") && find<QPushButton>("openCategory_1")->isVisible());
        name = find<QPushButton>("openCategory_1");
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, name->mapTo(f.host(), name->rect().center()));
        QTRY_COMPARE(f.svc.count(f.path("getsinglecategory")), 1);
        QTRY_VERIFY(!categoryController()->isAdd());
    }

    // Held near the bottom edge, a dragged row scrolls the list under it; the landing line sits
    // in the gap above the row it would land before, and the drop reports that place.
private:
    // The menu categories' page over `count` categories in a window that shows about ten, with
    // the service taking reorders; its list once the rows show.
    RecordListBase *longCategoryList(int count) {
        QJsonArray many;
        for (int i = 1; i <= count; ++i)
            many.append(cat(i, QString("Category %1").arg(i), QString("વર્ગ %1").arg(i)));
        f.svc.on(f.path("getallcategory"), FakeService::json(200, {{"category", many}}));
        f.svc.on(f.path("reorder_category"), FakeService::json(200, {{"status", true}}));
        f.host()->resize(1100, 500);
        f.host()->show();
        if (!QTest::qWaitForWindowExposed(f.host()))
            return nullptr;
        Navigator::instance().push(new LSMenuCategory);
        if (!QTest::qWaitFor(
                [] { return find<QWidget>("categoryRow_2") && find<QWidget>("categoryRow_2")->isVisible(); }))
            return nullptr;
        return find<RecordListBase>("categoryRows");
    }

    // Presses on the row named `rowName` and moves the pointer, through the window, to the
    // list's lower edge; the point there.
    QPoint takeRowToLowerEdge(RecordListBase *list, const QString &rowName) {
        QWindow *window = f.host()->windowHandle();
        QWidget *row = find<QWidget>(rowName);
        const QPoint from = row->mapTo(f.host(), row->rect().center());
        QWidget *viewport = list->column()->viewport();
        const QPoint edge = viewport->mapTo(f.host(), QPoint(viewport->width() / 2, viewport->height() - 6));
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(window, from + QPoint(0, 20));
        QTest::mouseMove(window, edge);
        return edge;
    }

private slots:
    void draggedRowScrollsTheListAtItsEdge() {
        RecordListBase *list = longCategoryList(30);
        QVERIFY(list);
        QScrollBar *bar = list->column()->verticalScrollBar();
        QCOMPARE(bar->value(), 0);
        QWindow *window = f.host()->windowHandle();
        QWidget *viewport = list->column()->viewport();
        const QPoint edge = takeRowToLowerEdge(list, "categoryRow_2");
        for (int step = 0; step < 12; ++step)
            QTest::mouseMove(window, edge + QPoint(step % 2, 0));
        QVERIFY(bar->value() > 0);
        auto *line = find<QWidget>("dropLine");
        QVERIFY(line && line->isVisible());
        // The row the drop lands before: the first row whose lower half (or the gap under it)
        // holds the pointer, or the one after it.
        const int y = viewport->mapFrom(f.host(), edge).y();
        int to = -1;
        for (int i = 0; i < list->column()->rowCount() && to < 0; ++i) {
            QWidget *card = list->column()->card(i);
            if (card && y <= card->geometry().bottom() + 8)
                to = y - card->y() < card->height() / 2 ? i : i + 1;
        }
        QVERIFY(to > 3);
        QWidget *before = list->column()->card(to);
        QVERIFY(before);
        QVERIFY(qAbs(line->y() - (before->y() - 5)) <= 1);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, edge);
        QVERIFY(!find<QWidget>("dropLine"));
        QTRY_COMPARE(f.svc.count(f.path("reorder_category")), 1);
        const QJsonObject sent = f.svc.requests(f.path("reorder_category")).last().json;
        QCOMPARE(sent.value("oldIndex").toString(), QString("1"));
        QCOMPARE(sent.value("newIndex").toString(), QString::number(to - 1));
    }

    // The list builds only the rows near the view: the dragged row must stay with the pointer
    // while the list scrolls it far out of view, and the drop still moves it.
    void aRowIsDraggedFarBeyondTheRowsFirstShown() {
        RecordListBase *list = longCategoryList(80);
        QVERIFY(list);
        QScrollBar *bar = list->column()->verticalScrollBar();
        QWindow *window = f.host()->windowHandle();
        QWidget *viewport = list->column()->viewport();
        const QPoint edge = takeRowToLowerEdge(list, "categoryRow_1");
        // Held at the lower edge, the list scrolls to its end; the row taken stays dragged.
        for (int step = 0; step < 2000 && (bar->value() < bar->maximum() || bar->maximum() == 0); ++step) {
            QTest::mouseMove(window, edge + QPoint(step % 2, 0));
            QVERIFY2(find<QWidget>("dropLine"), qPrintable(QString("the drag ended at scroll %1").arg(bar->value())));
        }
        QCOMPARE(bar->value(), bar->maximum());
        QVERIFY(!list->column()->card(0) || !list->column()->card(0)->geometry().intersects(viewport->rect()));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, edge);
        QVERIFY(!find<QWidget>("dropLine"));
        QTRY_COMPARE(f.svc.count(f.path("reorder_category")), 1);
        const QJsonObject sent = f.svc.requests(f.path("reorder_category")).last().json;
        QCOMPARE(sent.value("oldIndex").toString(), QString("0"));
        QVERIFY2(sent.value("newIndex").toString().toInt() >= 70, qPrintable(sent.value("newIndex").toString()));
    }

    void managerSeesNoDeleteAndGujaratiNames() {
        storage().write("role", "manager");
        f.svc.on(f.path("getallcategory"),
                 FakeService::json(200, {{"category", QJsonArray{cat(1, "Sweets", "મીઠાઈ")}}}));
        Translator::instance().updateLocale("gu", "IN");
        f.host()->resize(600, 900);
        Navigator::instance().push(new LSMenuCategory);
        QTRY_VERIFY(find<QPushButton>("openCategory_1"));
        QVERIFY(!find<QToolButton>("deleteCategory_1"));
        QCOMPARE(find<QPushButton>("openCategory_1")->text(), QString("મીઠાઈ"));
        shot(Navigator::instance().topScreen(), "menu-category-narrow-gu");
        Translator::instance().clearLocale();
    }

    void narrowUnitListSearchesAndOpensTheForm() {
        f.svc.on(f.path("getallunit"), FakeService::json(200, {{"status", true},
                                                               {"unit", QJsonArray{QJsonObject{{"id", 1},
                                                                                               {"unit_eng", "Kilogram"},
                                                                                               {"unit_hin", "किलोग्राम"},
                                                                                               {"unit_oth", "કિલોગ્રામ"},
                                                                                               {"isdisable", 1}},
                                                                                   QJsonObject{{"id", 2},
                                                                                               {"unit_eng", "Litre"},
                                                                                               {"unit_hin", "लीटर"},
                                                                                               {"unit_oth", "લિટર"},
                                                                                               {"isdisable", 0}}}}}));
        f.host()->resize(420, 760);
        Navigator::instance().push(new unitMasterList);
        QTRY_VERIFY(find<QPushButton>("openUnit_2"));
        auto *search = find<GlobalTextField>("searchField");
        QTest::keyClicks(search->input(), "LIT");
        QTRY_VERIFY(!find<QPushButton>("openUnit_1"));
        QVERIFY(find<QPushButton>("openUnit_2"));
        shot(Navigator::instance().topScreen(), "unit-narrow-search");
        search->clearButton()->click();
        QTRY_VERIFY(find<QPushButton>("openUnit_1"));

        // A failed load opens no form; a loaded one opens it on that unit.
        f.svc.on(f.path("getsingleunit"), FakeService::json(404, {}));
        find<QPushButton>("openUnit_2")->click();
        QTRY_COMPARE(f.svc.count(f.path("getsingleunit")), 1);
        QTRY_VERIFY(!unitController()->isLoadingRecord());
        QCOMPARE(Navigator::instance().topScreen()->objectName(), QString("unitMasterList"));
        f.svc.on(f.path("getsingleunit"),
                 FakeService::json(200, {{"unit", QJsonArray{QJsonObject{{"id", 2},
                                                                         {"unit_eng", "Litre"},
                                                                         {"unit_hin", "लीटर"},
                                                                         {"unit_oth", "લિટર"},
                                                                         {"isdisable", 0}}}}}));
        find<QPushButton>("openUnit_2")->click();
        QTRY_COMPARE(Navigator::instance().topScreen()->objectName(), QString("unitMasterForm"));
        QCOMPARE(unitController()->nameEng(), QString("Litre"));
        QVERIFY(!find<QAbstractButton>("enableSwitch")->isChecked());
        shot(Navigator::instance().topScreen(), "unit-narrow-form");
    }

    void wideUnitScreen() {
        f.svc.on(f.path("getallunit"), FakeService::json(200, {{"status", true},
                                                               {"unit", QJsonArray{QJsonObject{{"id", 1},
                                                                                               {"unit_eng", "Kilogram"},
                                                                                               {"unit_hin", "किलोग्राम"},
                                                                                               {"unit_oth", "કિલોગ્રામ"},
                                                                                               {"isdisable", 1}}}}}));
        f.host()->resize(1100, 700);
        Navigator::instance().push(new LSUnitMasterList);
        QTRY_VERIFY(find<QPushButton>("openUnit_1"));
        QCOMPARE(find<QLabel>("formTitle")->text(), QString("Add Unit Master"));
        shot(Navigator::instance().topScreen(), "unit-wide-en");
    }
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(TestMenuMastersPages)
#include "tst_menu_masters_pages.moc"
