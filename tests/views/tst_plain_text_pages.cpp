// Names from the service are shown as written on every list and card: a record named with
// markup shows its tags, and no label takes it for rich text (which would draw it bold or make
// the label read the file an <img> names). Each page is opened from the drawer against a fake
// service whose every list holds the same hostile record. The application root is not built
// here, so what is checked is the pages' own labels, not the root's catch-all.

#include "platform/clock.h"
#include "platform/navigator.h"
#include "platform/store.h"
#include "services/api_service.h"
#include "support/signed_in.h"
#include "views/themes/drawer_entries.h"
#include "views/widget/plain_label.h"
#include "widget/widget_fixture.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QLabel>
#include <QTest>
#include <QTextDocument>

using namespace zestiva;
using namespace zestiva::test;

Q_DECLARE_METATYPE(zestiva::DrawerEntryId)

namespace {

const QString kBold = QStringLiteral("<b>X</b>");
const QString kPicture = QStringLiteral("<img src=\"/nonexistent/fifo\">");

// One record that every list reader accepts, every name of it hostile.
QJsonObject hostileRecord() {
    QJsonObject o{{"id", 1},
                  {"name", kBold},
                  {"username", kBold},
                  {"mobile", "9825011111"},
                  {"role", "staff"},
                  {"contact", "9825011111"},
                  {"city", kPicture},
                  {"venue", kPicture},
                  {"isdisable", 1},
                  {"sort", 1},
                  {"language", "0"},
                  {"rate", "450"},
                  {"menuqty", "2"},
                  {"event_date", "2025-03-14"},
                  {"event_time", "18:30:00"},
                  {"customerid", 9},
                  {"booked_dish", 300},
                  {"final_dish", 280},
                  {"menu_confirm", 1},
                  {"event_confirm", 0},
                  {"created_at", "2025-02-03 10:00:00"},
                  {"created_by_name", kBold}};
    for (const char *stem : {"name", "cat", "cook", "unit", "customer_name", "event_name", "item_name", "notes", "ing",
                             "with", "category"}) {
        const QString s = QString::fromLatin1(stem);
        o.insert(s + "_eng", kBold);
        o.insert(s + "_hin", kPicture);
        o.insert(s + "_oth", kBold + kPicture);
    }
    return o;
}

// The answer of every operation: each list key holds the hostile record.
QJsonObject hostileAnswer() {
    QJsonObject withItems = hostileRecord();
    withItems.insert("items", QJsonArray{hostileRecord()});
    const QJsonArray one{hostileRecord()};
    QJsonObject a{{"status", true}, {"success", true}, {"total_pages", 1}};
    for (const char *key : {"data", "customer", "cook", "labour", "event", "unit", "package", "user", "users",
                            "g_category", "g_item", "gitem", "list", "package_name"})
        a.insert(QString::fromLatin1(key), one);
    a.insert("category", QJsonArray{withItems});
    return a;
}

// How many widgets of `page` show one of the hostile texts, and the labels among them that
// would take it for markup (a button's text is never markup).
struct LabelCheck {
    int shown = 0;
    QStringList markup;
};

bool isHostile(const QString &text) { return text.contains(kBold) || text.contains(QStringLiteral("<img")); }

LabelCheck checkLabels(QWidget *page) {
    LabelCheck out;
    for (QAbstractButton *button : page->findChildren<QAbstractButton *>())
        out.shown += isHostile(button->text()) ? 1 : 0;
    for (QLabel *label : page->findChildren<QLabel *>()) {
        const QString text = label->text();
        if (!isHostile(text))
            continue;
        ++out.shown;
        const bool rich =
            label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        if (rich)
            out.markup << label->objectName() + QStringLiteral(": ") + text;
    }
    return out;
}

}  // namespace

class TestPlainTextPages : public QObject {
    Q_OBJECT

    SignedIn f;

private slots:
    void init() {
        f.start(QStringLiteral("admin"));
        Clock::fixNow(QDateTime(QDate(2025, 3, 14), QTime(10, 30)));
        const QJsonObject answer = hostileAnswer();
        for (const QString &operation : ApiService::operationNames())
            f.svc.on(f.path(ApiService::pathWord(operation)), FakeService::json(200, answer));
        // The lists whose readers take only their own fields.
        const QJsonObject names{{"id", 8},
                                {"isdisable", 1},
                                {"cat_eng", kBold},
                                {"cat_hin", kPicture},
                                {"cat_oth", kBold + kPicture},
                                {"cat_photo", ""}};
        QJsonObject withItems = names;
        withItems.insert("items", QJsonArray{QJsonObject{{"id", 40},
                                                         {"name_eng", kBold},
                                                         {"name_hin", kPicture},
                                                         {"name_oth", kBold},
                                                         {"isdisable", "1"},
                                                         {"category", 8}}});
        const QJsonObject unit{
            {"id", 3}, {"unit_eng", kBold}, {"unit_hin", kPicture}, {"unit_oth", kBold}, {"isdisable", 1}};
        f.svc.on(f.path("getallunit"), FakeService::json(200, {{"status", true}, {"unit", QJsonArray{unit}}}));
        f.svc.on(f.path("getallcategory"), FakeService::json(200, {{"status", true}, {"category", QJsonArray{names}}}));
        f.svc.on(f.path("getallgcategory"),
                 FakeService::json(200, {{"status", true}, {"g_category", QJsonArray{names}}}));
        f.svc.on(f.path("getcategorieswithitems"),
                 FakeService::json(200, {{"status", true}, {"category", QJsonArray{withItems}}}));
    }
    void cleanup() {
        Clock::fixNow(QDateTime());
        f.stop();
    }

    void hostileNamesAreShownAsPlainText_data() {
        QTest::addColumn<DrawerEntryId>("entry");
        QTest::newRow("customers") << DrawerEntryId::Customer;
        QTest::newRow("events of the day") << DrawerEntryId::EventList;
        QTest::newRow("packages") << DrawerEntryId::Package;
        QTest::newRow("custom packages") << DrawerEntryId::CustomPackage;
        QTest::newRow("users") << DrawerEntryId::User;
        QTest::newRow("event names") << DrawerEntryId::EventName;
        QTest::newRow("menu categories") << DrawerEntryId::MenuCategory;
        QTest::newRow("cost heads") << DrawerEntryId::CostMaster;
        QTest::newRow("cook agencies") << DrawerEntryId::CookAgency;
        QTest::newRow("labour agencies") << DrawerEntryId::LabourAgency;
        QTest::newRow("units") << DrawerEntryId::Unit;
        QTest::newRow("grocery categories") << DrawerEntryId::GroceryCategory;
        QTest::newRow("grocery items") << DrawerEntryId::GroceryItem;
    }

    void hostileNamesAreShownAsPlainText() {
        QFETCH(DrawerEntryId, entry);
        WidgetHost window;
        openDrawerEntry(entry, window.screen);
        QWidget *page = nullptr;
        LabelCheck check;
        // The page loads its list; the hostile record shows once the answer is read.
        QTRY_VERIFY_WITH_TIMEOUT((page = Navigator::instance().topScreen()) && (check = checkLabels(page)).shown > 0,
                                 5000);
        QVERIFY2(check.markup.isEmpty(), qPrintable(check.markup.join(QStringLiteral("\n"))));
    }

    // The item master: a tap on the category shows its items, whose names are plain text too.
    void hostileItemNamesAreShownAsPlainText() {
        WidgetHost window;
        openDrawerEntry(DrawerEntryId::ItemMaster, window.screen);
        QWidget *page = nullptr;
        QAbstractButton *category = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = Navigator::instance().topScreen()) &&
                                     (category = page->findChild<QAbstractButton *>(QStringLiteral("category_8"))),
                                 5000);
        category->click();
        QLabel *name = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((name = page->findChild<QLabel *>(QStringLiteral("itemName"))), 5000);
        QVERIFY(isHostile(name->text()));
        const LabelCheck check = checkLabels(page);
        QVERIFY2(check.markup.isEmpty(), qPrintable(check.markup.join(QStringLiteral("\n"))));
    }
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(TestPlainTextPages)
#include "tst_plain_text_pages.moc"
