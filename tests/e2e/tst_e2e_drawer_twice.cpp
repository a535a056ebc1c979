// The real application against the real stand-in service, reached only through its window:
// every drawer entry chosen twice in a row leaves one working page on top (its rows load, a row
// opens in the form, the drawer is closed), and signing out (or signing in again) with a narrow
// list page on the stack ends cleanly, whatever controller the list's rows still hold.

#include "app.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/translator.h"
#include "support/e2e_walk.h"
#include "support/test_env.h"
#include "views/themes/drawer_entries.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/global_text_field.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// What a page's use after its second opening looks like: the prefix of its rows' object names,
// and whether a tap on a row opens it in the form ("Update ..." title or a filled English name).
struct PageUse {
    QString page;  // the page's object name
    QString rowPrefix;  // empty: the page has no rows to look at
    bool opensRow = false;
};

const QList<QPair<QString, PageUse>> kEntries{
    {"drawer_DASHBOARD", {"Dashboard", {}, false}},
    {"drawer_USER", {"LsUser", "userCard_", true}},
    {"drawer_EVENT_LIST", {"LsCalendereventList", {}, false}},
    {"drawer_CUSTOMER", {"LsCustomer", "customerCard_", true}},
    {"drawer_PACKAGE", {"LSpackageMain", "packageCard_", true}},
    {"drawer_CUSTOM_PACKAGE", {"LSCustompackage", "packageCard_", true}},
    {"drawer_EVENT_NAME", {"LsEvent", "eventCard_", true}},
    {"drawer_MENU_CATEGORY", {"LSMenuCategory", "categoryRow_", true}},
    {"drawer_COST_MASTER", {"LSCostMaster", "costCard_", true}},
    {"drawer_ITEM_MASTER", {"LsItems", "category_", false}},
    {"drawer_COOK_AGENCY", {"LSCookAgency", "cookCard_", true}},
    {"drawer_LABOUR_AGENCY", {"LSLabour", "labourCard_", true}},
    {"drawer_UNIT", {"LSUnitMasterList", "unitRow_", true}},
    {"drawer_GROCERY_CATEGORY", {"LSCategoryMasterlist", "categoryRow_", false}},
    {"drawer_GROCERY_ITEM", {"LSGroceryItemMaster", "gcategoryCard_", false}},
    {"drawer_EVENT_REPORT", {"LSEventReport", {}, false}},
    {"drawer_MENU_REPORT", {"LSConfirmNotMenu", {}, false}},
    {"drawer_COOK_REPORT", {"LSCookReport", {}, false}},
    {"drawer_LABOUR_REPORT", {"LSLabourReport", {}, false}},
    {"drawer_SETTING", {"settingpage", {}, false}},
    {"drawer_ABOUT_US", {"AboutUs", {}, false}},
    {"drawer_HELP", {"Help", {}, false}},
};

// The visible widgets on the screen on top whose object names begin with `prefix`.
QList<QWidget *> rows(const QString &prefix) {
    drainEvents();
    QList<QWidget *> out;
    if (QWidget *screen = walk::topScreen())
        for (QWidget *w : screen->findChildren<QWidget *>(QRegularExpression("^" + QRegularExpression::escape(prefix))))
            if (w->isVisible())
                out << w;
    return out;
}

int screensNamed(const QString &name) {
    int n = 0;
    for (QWidget *w : Navigator::instance().routes())
        n += w->objectName() == name ? 1 : 0;
    return n;
}

bool anyDrawerOpen() {
    for (QWidget *w : Navigator::instance().routes())
        for (DrawerHost *host : w->findChildren<DrawerHost *>())
            if (host->isOpen())
                return true;
    return false;
}

// The form on top shows a loaded record: an "Update ..." title or a filled English name.
bool formShowsARecord() {
    QWidget *screen = walk::topScreen();
    if (!screen)
        return false;
    for (QLabel *title : screen->findChildren<QLabel *>("formTitle"))
        if (title->isVisible() && title->text().startsWith("Update"))
            return true;
    for (const char *field : {"nameEngField", "nameEng"})
        for (GlobalTextField *name : screen->findChildren<GlobalTextField *>(QLatin1String(field)))
            if (name->isVisible() && !name->input()->text().isEmpty())
                return true;
    return false;
}

}  // namespace

class TestE2eDrawerTwice : public QObject {
    Q_OBJECT

    static void closeDialogs() {
        while (QWidget *dialog = Navigator::instance().topDialog())
            Navigator::instance().remove(dialog);
    }

    // Opens a row in the form as a user does: its Edit button, else its own open button, else a
    // tap on the row.
    static void tapRow(QWidget *row) {
        if (auto *edit = row->findChild<QAbstractButton *>("editButton")) {
            walk::click(edit);
            return;
        }
        if (auto *open = row->findChild<QPushButton *>(QString(), Qt::FindDirectChildrenOnly)) {
            // A master row's name is pressed through the row (the list takes that press).
            walk::click(row, open->geometry().center());
            return;
        }
        walk::click(row, QPoint(row->width() / 2, 12));
    }

    void useThePage(const PageUse &use) {
        if (use.rowPrefix.isEmpty())
            return;
        QVERIFY2(QTest::qWaitFor([&] { return !rows(use.rowPrefix).isEmpty(); }, 15000),
                 qPrintable(use.page + ": no rows after the second opening"));
        if (!use.opensRow)
            return;
        closeDialogs();
        tapRow(rows(use.rowPrefix).first());
        QVERIFY2(QTest::qWaitFor([] { return formShowsARecord(); }, 15000),
                 qPrintable(use.page + ": a row did not open in the form"));
        QCOMPARE(walk::topScreen()->objectName(), use.page);
    }

private slots:
    void initTestCase() { m_stage.start(); }
    void init() { m_stage.prepare(); }

    // Every entry of the administrator's drawer, chosen twice in a row: the second choice leaves
    // one copy of the page on top, the drawer closed, and a page that works.
    void everyEntryTwice() {
        MyApp root;
        QVERIFY(walk::signInWithDemo(root, QSize(1000, 700)));
        Translator::instance().updateLocale("en", "US");
        QCOMPARE(storage().readText("role"), QStringLiteral("admin"));

        QStringList offered;
        for (const DrawerEntry &e : drawerEntriesForStoredRole()) {
            if (!e.isGroup())
                offered << e.objectName();
            for (const DrawerEntry &m : e.members)
                offered << m.objectName();
        }
        for (const auto &item : kEntries) {
            const QString entry = item.first;
            const PageUse use = item.second;
            QVERIFY2(offered.removeAll(entry) == 1, qPrintable(entry));
            for (int time = 1; time <= 2; ++time) {
                // A page without a drawer of its own (the reports) is left by its back arrow.
                if (!walk::topScreen()->findChild<DrawerHost *>()) {
                    QVERIFY(walk::goBack());
                }
                QVERIFY2(walk::chooseDrawerEntry(entry), qPrintable(entry));
                QVERIFY2(QTest::qWaitFor([&] { return walk::topScreen()->objectName() == use.page; }, 10000),
                         qPrintable(entry + " opened " + walk::topScreen()->objectName()));
                QTRY_VERIFY2(!anyDrawerOpen(), qPrintable(entry + ": the drawer stayed open"));
                drainEvents();
                QCOMPARE(screensNamed(use.page), 1);
            }
            useThePage(use);
            closeDialogs();
        }
        // The two recipe reports open their dialogs, each time.
        for (const QString entry : {"drawer_RECEPE_NOT_ADDED", "drawer_ITEMS_RECIPE_LIST"}) {
            QVERIFY(offered.removeAll(entry) == 1);
            for (int time = 1; time <= 2; ++time) {
                QVERIFY2(walk::chooseDrawerEntry(entry), qPrintable(entry));
                QTRY_VERIFY(Navigator::instance().topDialog());
                QTRY_VERIFY(!anyDrawerOpen());
                QTest::keyClick(Navigator::instance().top(), Qt::Key_Escape);
                QTRY_VERIFY(!Navigator::instance().topDialog());
            }
        }
        QCOMPARE(offered, QStringList{});
    }

    // Esc closes an open drawer and leaves the page where it was.
    void escClosesTheDrawer() {
        MyApp root;
        QVERIFY(walk::signInWithDemo(root, QSize(1000, 700)));
        QVERIFY(walk::chooseDrawerEntry("drawer_CUSTOMER"));
        QTRY_COMPARE(walk::topScreen()->objectName(), QStringLiteral("LsCustomer"));
        WidgetDrawer *drawer = walk::openDrawer();
        QVERIFY(drawer);
        QVERIFY(anyDrawerOpen());
        QTest::keyClick(drawer, Qt::Key_Escape);
        QTRY_VERIFY(!anyDrawerOpen());
        QCOMPARE(Navigator::instance().routeNames(), (QStringList{"Dashboard", "LsCustomer"}));
    }

    // A narrow list page that an add leaves as the only screen, then a sign-out and a sign-in
    // again; the labour agencies also take a second add from the narrow list.
    void signOutWithANarrowListOnTheStack_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("nameField");
        QTest::addColumn<QString>("narrowList");
        QTest::addColumn<bool>("addTwice");
        QTest::newRow("labour agencies") << "drawer_LABOUR_AGENCY"
                                         << "nameEngField"
                                         << "LabourMain" << true;
        QTest::newRow("customers") << "drawer_CUSTOMER"
                                   << "nameEngField"
                                   << "CustomerList" << false;
        QTest::newRow("grocery categories") << "drawer_GROCERY_CATEGORY"
                                            << "nameEng"
                                            << "CategoryMasterlist" << false;
        QTest::newRow("units") << "drawer_UNIT"
                               << "nameEng"
                               << "unitMasterList" << false;
    }
    void signOutWithANarrowListOnTheStack() {
        QFETCH(QString, entry);
        QFETCH(QString, nameField);
        QFETCH(QString, narrowList);
        QFETCH(bool, addTwice);
        MyApp root;
        QVERIFY(walk::signInWithDemo(root, QSize(1000, 700)));
        Translator::instance().updateLocale("en", "US");
        QVERIFY(walk::chooseDrawerEntry(entry));
        QTRY_VERIFY_WITH_TIMEOUT(walk::topScreen()->findChild<GlobalTextField *>(nameField), 10000);
        const QString name = QStringLiteral("Walk %1").arg(QDateTime::currentMSecsSinceEpoch() % 100000);
        addFrom(walk::topScreen(), nameField, name);
        QTRY_VERIFY_WITH_TIMEOUT(walk::topScreen()->objectName() == narrowList, 15000);
        closeDialogs();
        if (addTwice) {
            auto *plus = walk::topScreen()->findChild<QAbstractButton *>("addButton");
            QTRY_VERIFY_WITH_TIMEOUT((plus = walk::topScreen()->findChild<QAbstractButton *>("addButton")), 5000);
            walk::click(plus);
            QTRY_VERIFY_WITH_TIMEOUT(walk::topScreen()->objectName() != narrowList &&
                                         walk::topScreen()->findChild<GlobalTextField *>(nameField),
                                     10000);
            addFrom(walk::topScreen(), nameField, name + " 2");
            QTRY_VERIFY_WITH_TIMEOUT(
                walk::topScreen()->objectName() == narrowList &&
                    Navigator::instance().routes().size() - Navigator::instance().dialogCount() == 1,
                15000);
            closeDialogs();
        }
        // The narrow list has loaded its rows (they hold the list's controller) and the screens
        // it replaced are gone.
        QVERIFY2(walk::waitForRest(), "the narrow list stayed busy");
        QVERIFY(walk::signOut());
        // The sign-out's last steps have run and the screens it closed are deleted.
        QVERIFY2(walk::waitForRest(), "the sign-in page stayed busy");
        // The next sign-in replaces every screen, the narrow list's included.
        QVERIFY(walk::signIn(Settings::demoMobile(), Settings::demoPassword()));
        drainEvents();
        QCOMPARE(screensNamed(narrowList), 0);
    }

private:
    // Fills the form on `page` with an English name (and the contact where it asks for one) and
    // presses SUBMIT.
    static void addFrom(QWidget *page, const QString &nameField, const QString &name) {
        auto *english = page->findChild<GlobalTextField *>(nameField);
        QVERIFY(english);
        QVERIFY(walk::typeInto(english->input(), name));
        if (auto *contact = page->findChild<GlobalTextField *>("contactField"))
            QVERIFY(walk::typeInto(contact->input(), "9824012345"));
        auto *submit = page->findChild<QWidget *>("submitButton");
        QVERIFY(submit);
        walk::click(submit);
    }

    walk::Stage m_stage;
};

ZESTIVA_TEST_MAIN(TestE2eDrawerTwice)
#include "tst_e2e_drawer_twice.moc"
