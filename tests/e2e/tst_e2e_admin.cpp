// The real application against the real stand-in service, driven through its widgets: the demo
// administrator adds a staff user on the users page; that user signs in and finds the staff
// drawer. Then the administrator changes a document colour on the settings page, and the
// dashboard load of the next sign-in hands it to the documents through the store.

#include "app.h"
#include "controllers/dashboard_controller.h"
#include "controllers/user_controller.h"
#include "documents/html_writer.h"
#include "platform/navigator.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "services/api_service.h"
#include "support/e2e_walk.h"
#include "support/test_env.h"
#include "views/pages/Setting/settingpage.h"
#include "views/pages/User/ls_user.h"
#include "views/themes/app_bar.h"
#include "views/themes/drawer_entries.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_text_field.h"
#include "views/widget/global_type_ahead.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTabBar>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

class TestE2eAdmin : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_stage.start(); }
    void init() { m_stage.prepare(); }

    void adminAddsAStaffUserWhoSignsIn() {
        MyApp root;
        root.build();
        root.resize(1000, 700);
        root.show();
        signIn(Settings::demoMobile(), Settings::demoPassword());
        QCOMPARE(storage().readText("role"), QStringLiteral("admin"));

        // The users page from the drawer.
        QVERIFY(walk::chooseDrawerEntry("drawer_USER"));
        QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<LsUser *>(Navigator::instance().topScreen()), 5000);
        auto *page = static_cast<LsUser *>(Navigator::instance().topScreen());
        auto users = page->controller();
        QTRY_VERIFY_WITH_TIMEOUT(users->userList.size() >= 4, 10000);
        // While the page's loads show the busy overlay no key reaches the form.
        QVERIFY(walk::waitForRest());

        type(page, "nameField", "Hetal Joshi");
        type(page, "mobileField", "9512345678");
        type(page, "passwordField", "hetal-2025");
        type(page, "rePasswordField", "hetal-2025");
        pick(page, "rolePicker", "staff");
        pick(page, "lancodePicker", "gu");
        walk::click(page->findChild<FilledButton *>("submitUser"));
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(*users, "9512345678").value("role").toString() == "staff", 15000);
        QCOMPARE(rowOf(*users, "9512345678").value("name").toString(), QStringLiteral("Hetal Joshi"));
        QVERIFY(users->nameController().isEmpty());
        QVERIFY(walk::closeResultDialogs());

        signOut();
        signIn("9512345678", "hetal-2025");
        QCOMPARE(storage().readText("role"), QStringLiteral("staff"));
        QCOMPARE(storage().readText("name"), QStringLiteral("Hetal Joshi"));

        // The staff drawer: the entries of every role, none of the administrator's.
        WidgetDrawer *drawer = walk::openDrawer();
        QVERIFY(drawer);
        for (const DrawerEntry &e : allDrawerEntries()) {
            const bool staffSees = !e.roles || e.roles->contains("staff");
            QCOMPARE(bool(drawer->findChild<QAbstractButton *>(e.objectName())), staffSees);
        }
        QVERIFY(drawer->findChild<QAbstractButton *>("drawer_CUSTOMER"));
        QVERIFY(!drawer->findChild<QAbstractButton *>("drawer_USER"));
        QVERIFY(!drawer->findChild<QAbstractButton *>("drawer_SETTING"));
    }

    void adminChangesADocumentColour() {
        MyApp root;
        root.build();
        root.resize(1000, 700);
        root.show();
        signIn(Settings::demoMobile(), Settings::demoPassword());
        QCOMPARE(storage().readText("categorycolor"), QStringLiteral("#B8860B"));

        QVERIFY(walk::chooseDrawerEntry("drawer_SETTING"));
        QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<settingpage *>(Navigator::instance().topScreen()), 5000);
        auto *page = static_cast<settingpage *>(Navigator::instance().topScreen());
        QTabBar *tabBar = page->tabs()->tabBar();
        walk::click(tabBar, tabBar->tabRect(1).center());
        QCOMPARE(page->tabs()->currentIndex(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(page->controller()->categorycolor(), QStringLiteral("#B8860B"), 10000);
        QVERIFY(walk::typeInto(page->findChild<GlobalTextField *>("colour_categorycolor")->input(), "#0a5c36"));
        walk::click(page->findChild<FilledButton *>("saveDocument"));
        QTRY_COMPARE_WITH_TIMEOUT(storage().readText("categorycolor"), QStringLiteral("#0A5C36"), 10000);
        QVERIFY(walk::closeResultDialogs());

        // The next sign-in's dashboard load brings the same colour back from the service.
        signOut();
        QVERIFY(storage().readText("categorycolor").isEmpty());
        signIn(Settings::demoMobile(), Settings::demoPassword());
        QTRY_COMPARE_WITH_TIMEOUT(storage().readText("categorycolor"), QStringLiteral("#0A5C36"), 10000);
        // What a menu's category headings are drawn in: the stored colour passes the documents'
        // colour check as it stands.
        QCOMPARE(html::color(storage().readText("categorycolor"), "#000000").text(), QStringLiteral("#0A5C36"));
    }

private:
    // Signs in on the sign-in page; the dashboard's load stores the print settings.
    static void signIn(const QString &mobile, const QString &password) {
        QVERIFY(walk::signIn(mobile, password));
        QTRY_VERIFY_WITH_TIMEOUT(!storage().readText("categorycolor").isEmpty(), 10000);
    }
    static void signOut() {
        QVERIFY(walk::closeResultDialogs());
        QVERIFY(walk::signOut());
    }
    static void type(QWidget *page, const char *field, const QString &text) {
        auto *f = page->findChild<GlobalTextField *>(QLatin1String(field));
        QVERIFY2(f, field);
        QVERIFY2(walk::typeInto(f->input(), text), field);
    }

    // Opens a drop-down and chooses the row that shows `entry`.
    static void pick(QWidget *page, const char *name, const QString &entry) {
        auto *picker = page->findChild<GlobalTypeAheadField<QString> *>(QLatin1String(name));
        QVERIFY(picker);
        picker->openList();
        QTRY_VERIFY(picker->rowCount() > 0 && !picker->isLoadingSuggestions());
        const int row = int(picker->suggestions().indexOf(entry));
        QVERIFY2(row >= 0, qPrintable(entry));
        picker->chooseRow(row);
    }

    static QJsonObject rowOf(const Usercontroller &users, const QString &mobile) {
        for (const QJsonObject &row : users.userList)
            if (row.value("email").toString() == mobile)
                return row;
        return {};
    }

    walk::Stage m_stage;
};

ZESTIVA_TEST_MAIN(TestE2eAdmin)
#include "tst_e2e_admin.moc"
