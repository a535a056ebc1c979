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
#include "support/standin_process.h"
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
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace zestiva;
using namespace zestiva::test;

class TestE2eAdmin : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(m_data.isValid());
        QVERIFY2(m_standin.start(m_data.path()), "the stand-in service did not start");
    }

    void init() {
        resetState();
        walk::useStandin(m_standin);
    }

    void adminAddsAStaffUserWhoSignsIn() {
        MyApp root;
        root.build();
        root.resize(1000, 700);
        root.show();
        signIn(Settings::demoMobile(), Settings::demoPassword());
        QCOMPARE(storage().readText("role"), QStringLiteral("admin"));

        // The users page from the drawer.
        chooseEntry(openDrawer(), "drawer_USER");
        QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<LsUser *>(Navigator::instance().topScreen()), 5000);
        auto *page = static_cast<LsUser *>(Navigator::instance().topScreen());
        auto users = page->controller();
        QTRY_VERIFY_WITH_TIMEOUT(users->userList.size() >= 4, 10000);

        type(page, "nameField", "Hetal Joshi");
        type(page, "mobileField", "9512345678");
        type(page, "passwordField", "hetal-2025");
        type(page, "rePasswordField", "hetal-2025");
        pick(page, "rolePicker", "staff");
        pick(page, "lancodePicker", "gu");
        QTest::mouseClick(page->findChild<FilledButton *>("submitUser"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(*users, "9512345678").value("role").toString() == "staff", 15000);
        QCOMPARE(rowOf(*users, "9512345678").value("name").toString(), QStringLiteral("Hetal Joshi"));
        QVERIFY(users->nameController().isEmpty());
        closeDialogs();

        signOut();
        signIn("9512345678", "hetal-2025");
        QCOMPARE(storage().readText("role"), QStringLiteral("staff"));
        QCOMPARE(storage().readText("name"), QStringLiteral("Hetal Joshi"));

        // The staff drawer: the entries of every role, none of the administrator's.
        WidgetDrawer *drawer = openDrawer();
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

        chooseEntry(openDrawer(), "drawer_SETTING");
        QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<settingpage *>(Navigator::instance().topScreen()), 5000);
        auto *page = static_cast<settingpage *>(Navigator::instance().topScreen());
        page->tabs()->setCurrentIndex(1);
        QTRY_COMPARE_WITH_TIMEOUT(page->controller()->categorycolor(), QStringLiteral("#B8860B"), 10000);
        auto *field = page->findChild<GlobalTextField *>("colour_categorycolor")->input();
        field->selectAll();
        QTest::keyClicks(field, "#0a5c36");
        QTest::mouseClick(page->findChild<FilledButton *>("saveDocument"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(storage().readText("categorycolor"), QStringLiteral("#0A5C36"), 10000);
        closeDialogs();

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
    void signIn(const QString &mobile, const QString &password) {
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance().routeNames(), QStringList{"LoginScreen"}, 10000);
        QWidget *login = Navigator::instance().top();
        auto *phone = login->findChild<QLineEdit *>("phoneField");
        auto *secret = login->findChild<QLineEdit *>("passwordField");
        QVERIFY(phone && secret);
        phone->setFocus();
        phone->selectAll();
        QTest::keyClicks(phone, mobile);
        secret->setFocus();
        secret->selectAll();
        QTest::keyClicks(secret, password);
        QTest::mouseClick(login->findChild<QPushButton *>("loginButton"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(Navigator::instance().topScreen() &&
                                     Navigator::instance().topScreen()->objectName() == "Dashboard" &&
                                     Navigator::instance().topScreen()->isVisible(),
                                 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!storage().readText("categorycolor").isEmpty(), 10000);
    }

    void signOut() {
        closeDialogs();
        WidgetDrawer *drawer = openDrawer();
        QTest::mouseClick(drawer->findChild<QWidget *>("signOutButton"), Qt::LeftButton);
        QTRY_VERIFY(Navigator::instance().topDialog());
        QTest::mouseClick(Navigator::instance().topDialog()->findChild<QWidget *>("popupYes"), Qt::LeftButton);
        QTRY_COMPARE(Navigator::instance().routeNames(), QStringList{"LoginScreen"});
    }

    static void closeDialogs() {
        while (QWidget *dialog = Navigator::instance().topDialog())
            Navigator::instance().remove(dialog);
    }

    static WidgetDrawer *openDrawer() {
        QWidget *top = Navigator::instance().topScreen();
        auto *bar = top->findChild<AppBar *>();
        bar->leadingButton()->click();
        auto *host = top->findChild<DrawerHost *>();
        [&] { QTRY_VERIFY(host && host->drawer() && host->drawer()->x() == 0); }();
        return host ? host->drawer() : nullptr;
    }

    static void chooseEntry(WidgetDrawer *drawer, const QString &name) {
        QVERIFY(drawer);
        auto *row = drawer->findChild<QAbstractButton *>(name);
        QVERIFY2(row, qPrintable(name));
        row->click();
    }

    static void type(QWidget *page, const char *field, const QString &text) {
        auto *input = page->findChild<GlobalTextField *>(QLatin1String(field))->input();
        input->setFocus();
        QTest::keyClicks(input, text);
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

    QTemporaryDir m_data;
    StandinProcess m_standin;
};

ZESTIVA_TEST_MAIN(TestE2eAdmin)
#include "tst_e2e_admin.moc"
