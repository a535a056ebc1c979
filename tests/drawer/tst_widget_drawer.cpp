// The navigation drawer: its entries by role and what they do, opening and closing over the
// page, the header (name, picture, language switch), the language dialog rebuilding the
// screens, sign-out leaving nothing of the user reachable, and how it looks.

#include "Login.h"
#include "controllers/customer/customer_controller.h"
#include "controllers/login_controller.h"
#include "controllers/route_names.h"
#include "controllers/setting_controller.h"
#include "controllers/update_profile_controller.h"
#include "controllers/user_controller.h"
#include "views/pages/Dashboard/dashboard.h"
#include "drawer_fixture.h"
#include "platform/global_loader.h"
#include "views/pages/CalenderEvent/calender_event_list.h"
#include "views/pages/Customer/ls_customer.h"
#include "views/themes/drawer_entries.h"
#include "services/request_support.h"
#include "support/picture_bytes.h"
#include "views/themes/app_bar.h"
#include "views/widget/global_dialogs.h"
#include "views/widget/month_calendar.h"

#include <QRegularExpression>
#include <QToolButton>
#include <QImage>

using namespace zestiva;
using namespace zestiva::test;

namespace {

QStringList keysOf(const QList<DrawerEntry> &rows) {
    QStringList out;
    for (const DrawerEntry &r : rows) {
        out << r.key;
        for (const DrawerEntry &m : r.members)
            out << QStringLiteral("  ") + m.key;
    }
    return out;
}

const QStringList kEveryone{"DASHBOARD", "CUSTOMER", "ABOUT US", "HELP"};

// What choosing an entry opens: the route name its page is made under, and whether a second
// choice puts a new page in place of the first (the entries that drop their controller first).
struct EntryRoute {
    QLatin1String route;
    bool fresh;
};

const QHash<DrawerEntryId, EntryRoute> kEntryRoutes{
    {DrawerEntryId::Dashboard, {route::dashboard, false}},
    {DrawerEntryId::User, {route::lsUser, true}},
    {DrawerEntryId::EventList, {route::eventList, true}},
    {DrawerEntryId::Customer, {route::lsCustomer, true}},
    {DrawerEntryId::Package, {route::lsPackageMain, true}},
    {DrawerEntryId::CustomPackage, {route::lsCustomPackage, true}},
    {DrawerEntryId::EventName, {route::lsEvent, false}},
    {DrawerEntryId::MenuCategory, {route::lsMenuCategory, true}},
    {DrawerEntryId::CostMaster, {route::lsCostMaster, false}},
    {DrawerEntryId::ItemMaster, {route::lsItems, true}},
    {DrawerEntryId::CookAgency, {route::lsCookAgency, false}},
    {DrawerEntryId::LabourAgency, {route::lsLabour, false}},
    {DrawerEntryId::Unit, {route::lsUnitMasterList, true}},
    {DrawerEntryId::GroceryCategory, {route::lsCategoryMasterlist, false}},
    {DrawerEntryId::GroceryItem, {route::lsGroceryItemMaster, false}},
    {DrawerEntryId::EventReport, {route::eventReport, false}},
    {DrawerEntryId::MenuReport, {route::menuReport, false}},
    {DrawerEntryId::CookReport, {route::cookReport, false}},
    {DrawerEntryId::LabourReport, {route::labourReport, false}},
    {DrawerEntryId::Setting, {route::settingPage, false}},
    {DrawerEntryId::AboutUs, {route::aboutUs, false}},
    {DrawerEntryId::Help, {route::help, false}},
};

// The report pages lead back and carry no drawer.
bool isReport(DrawerEntryId id) {
    return id == DrawerEntryId::EventReport || id == DrawerEntryId::MenuReport || id == DrawerEntryId::CookReport ||
           id == DrawerEntryId::LabourReport;
}

// How many routes on the stack were made under `route`.
int openedUnder(const QString &route) {
    int n = 0;
    for (QWidget *w : Navigator::instance().routes())
        n += Navigator::instance().routeNameOf(w) == route ? 1 : 0;
    return n;
}

}  // namespace

class TestWidgetDrawer : public QObject {
    Q_OBJECT

    ScreenFixture f;

    Dashboard *showDashboard() {
        auto *d = new Dashboard();
        Navigator::instance().offAll(d);
        return d;
    }

    // Opens the drawer of the screen on top through its app bar's menu button.
    WidgetDrawer *openDrawer() {
        QWidget *top = Navigator::instance().topScreen();
        auto *bar = top->findChild<AppBar *>();
        click(bar->drawerButton() ? bar->drawerButton() : bar->leadingButton());
        auto *host = top->findChild<DrawerHost *>();
        [&] { QTRY_VERIFY(host && host->drawer() && host->drawer()->x() == 0); }();
        return host->drawer();
    }

    void chooseEntry(WidgetDrawer *drawer, const QString &name) {
        auto *row = drawer->findChild<QAbstractButton *>(name);
        QVERIFY2(row, qPrintable(name));
        row->click();
    }

private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void entriesByRole_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QStringList>("rows");
        const QStringList admin{"DASHBOARD",
                                "USER",
                                "EVENT LIST",
                                "CUSTOMER",
                                "PACKAGE",
                                "CUSTOM PACKAGE",
                                "MASTER",
                                "  EVENT NAME",
                                "  MENU CATEGORY",
                                "  COST MASTER",
                                "  ITEM MASTER",
                                "  COOK/AGENCY",
                                "  LABOUR AGENCY",
                                "GROCERY",
                                "  UNIT",
                                "  GROCERY CATEGORY",
                                "  GROCERY ITEM",
                                "REPORT",
                                "  EVENT REPORT",
                                "  MENU REPORT",
                                "  COOK REPORT",
                                "  LABOUR REPORT",
                                "  RECEPE NOT ADDED",
                                "  ITEMS_RECIPE_LIST",
                                "SETTING",
                                "ABOUT US",
                                "HELP"};
        QStringList manager = admin;
        manager.removeAll("USER");
        manager.removeAll("  COST MASTER");
        manager.removeAll("SETTING");
        QTest::newRow("admin") << "admin" << admin;
        QTest::newRow("manager") << "manager" << manager;
        QTest::newRow("staff") << "staff" << kEveryone;
        QTest::newRow("none") << "" << kEveryone;
        QTest::newRow("other case") << "Admin" << kEveryone;
    }

    void entriesByRole() {
        QFETCH(QString, role);
        QFETCH(QStringList, rows);
        QCOMPARE(keysOf(drawerEntries(role)), rows);
        // The drawer shows what the stored role allows, read each time it opens.
        storage().write("role", role);
        showDashboard();
        WidgetDrawer *drawer = openDrawer();
        for (const DrawerEntry &e : allDrawerEntries())
            QCOMPARE(bool(drawer->findChild<QAbstractButton *>(e.objectName())), rows.contains(e.key));
    }

    // Every page entry that a role's drawer shows opens its page by route name above the
    // dashboard; chosen again on that page, it leaves one page of that name on top: the same
    // one, or a new one in its place where the entry drops its controller first.
    void everyEntryOpensItsRouteOnce_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<int>("entry");
        for (const QString role : {"admin", "manager", "staff"})
            for (const DrawerEntry &row : drawerEntries(role))
                for (const DrawerEntry &e : row.isGroup() ? row.members : QList<DrawerEntry>{row})
                    if (e.id != DrawerEntryId::RecipeNotAdded && e.id != DrawerEntryId::ItemsRecipeList)
                        QTest::addRow("%s %s", qPrintable(role), qPrintable(e.key)) << role << int(e.id);
    }

    void everyEntryOpensItsRouteOnce() {
        QFETCH(QString, role);
        QFETCH(int, entry);
        const auto id = DrawerEntryId(entry);
        QVERIFY2(kEntryRoutes.contains(id), "an entry without a route");
        const EntryRoute expected = kEntryRoutes.value(id);
        storage().write("role", role);
        auto &nav = Navigator::instance();
        QVERIFY(nav.offAllNamed(route::dashboard));

        chooseEntry(openDrawer(), findDrawerEntry(id)->objectName());
        QWidget *first = nav.topScreen();
        QCOMPARE(nav.routeNameOf(first), QString(expected.route));
        QCOMPARE(first->objectName(), QString(expected.route));
        const QStringList below = id == DrawerEntryId::Dashboard ? QStringList{} : QStringList{"Dashboard"};
        QCOMPARE(nav.routeNames(), below + QStringList{expected.route});
        QCOMPARE(nav.leadsBack(first), isReport(id));
        QCOMPARE(bool(first->findChild<DrawerHost *>()), !isReport(id));

        // Chosen again with the page on top (a report page has no drawer to choose it from).
        while (QWidget *dialog = nav.topDialog())  // what the pages' requests to the fake service bring up
            nav.remove(dialog);
        if (isReport(id))
            openDrawerEntry(id, first);
        else
            chooseEntry(openDrawer(), findDrawerEntry(id)->objectName());
        QCOMPARE(openedUnder(expected.route), 1);
        QCOMPARE(nav.routeNames(), below + QStringList{expected.route});
        QCOMPARE(nav.topScreen() != first, expected.fresh);
    }

    void aRoleChangedInTheStoreShowsAtTheNextOpening() {
        storage().write("role", "staff");
        showDashboard();
        QVERIFY(!openDrawer()->findChild<QWidget *>("drawer_USER"));
        f.root->findChild<DrawerHost *>()->close();
        storage().write("role", "admin");
        QVERIFY(openDrawer()->findChild<QWidget *>("drawer_USER"));
    }

    void theVeilAndEmptyPlacesCloseTheDrawer() {
        QTest::failOnWarning(QRegularExpression("QPropertyAnimation"));
        Dashboard *d = showDashboard();
        WidgetDrawer *drawer = openDrawer();
        auto *host = d->findChild<DrawerHost *>();
        QVERIFY(host->isOpen());
        QCOMPARE(drawer->width(), WidgetDrawer::kWidth);
        f.shoot("drawer-open");
        QTest::mouseClick(host, Qt::LeftButton, {}, QPoint(host->width() - 50, 300));  // the veil
        QVERIFY(!host->isOpen());
        QTRY_VERIFY(!host->isVisible());
        // A press on a place without a control, as the window delivers it: the press travels up
        // to the drawer, which then receives the release.
        drawer = openDrawer();
        QWidget *footer = drawer->findChild<QWidget *>("drawerFooter");
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(150, 5), footer->mapToGlobal(QPointF(150, 5)),
                          Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(footer, &press);
        QVERIFY(press.isAccepted());
        QVERIFY(host->isOpen());
        QTest::mouseRelease(drawer, Qt::LeftButton, {}, footer->mapTo(drawer, QPoint(150, 5)));
        QVERIFY(!host->isOpen());
        // Esc closes it too, wherever the focus is in it, and the page stays.
        QTRY_VERIFY(!host->isVisible());
        openDrawer();
        QTest::keyClick(host, Qt::Key_Escape);
        QVERIFY(!host->isOpen());
        drawer = openDrawer();
        auto *row = drawer->findChild<QAbstractButton *>("drawer_MASTER");
        row->setFocus();
        QTest::keyClick(row, Qt::Key_Escape);
        QVERIFY(!host->isOpen());
        QCOMPARE(Navigator::instance().routeNames(), QStringList{"Dashboard"});
    }

    void groupsExpandInPlace() {
        showDashboard();
        WidgetDrawer *drawer = openDrawer();
        QWidget *members = drawer->findChild<QWidget *>("drawer_MASTERMembers");
        QVERIFY(!members->isVisible());
        chooseEntry(drawer, "drawer_MASTER");
        QVERIFY(members->isVisible());
        QCOMPARE(Navigator::instance().routeNames(), QStringList{"Dashboard"});
        f.shoot("drawer-master-open");
    }

    void entriesRunTheirStepsThenOpenTheirPage() {
        Dashboard *d = showDashboard();
        auto customers = customerController();
        customers->hasMore = true;
        WidgetDrawer *drawer = openDrawer();
        chooseEntry(drawer, "drawer_CUSTOMER");
        QCOMPARE(Navigator::instance().routeNames(), (QStringList{"Dashboard", "LsCustomer"}));
        QCOMPARE(customers->hasMore(), false);
        // The entry dropped the controller and the page's lookup made a new one; the drawer's
        // handle is that very one.
        QVERIFY(Registry::isRegistered<CustomerController>());
        QVERIFY(Registry::find<CustomerController>() != customers);
        QCOMPARE(customerController(), Registry::find<CustomerController>());
        // The entry closes the drawer it was chosen in.
        QVERIFY(!d->findChild<DrawerHost *>()->isOpen());
        // The same entry again drops the controller again: a new page takes the old one's place,
        // and the one page on top works on the one registered controller, as do its actions.
        auto *first = Navigator::instance().topScreen();
        chooseEntry(openDrawer(), "drawer_CUSTOMER");
        QVERIFY(!first->findChild<DrawerHost *>()->isOpen());
        drainEvents();
        QCOMPARE(Navigator::instance().routeNames(), (QStringList{"Dashboard", "LsCustomer"}));
        auto *second = dynamic_cast<LsCustomer *>(Navigator::instance().topScreen());
        QVERIFY(second);
        QCOMPARE(second->controller(), Registry::find<CustomerController>());
        QCOMPARE(second->controller(), customerController());
        // DASHBOARD replaces the current screen; on the dashboard it changes nothing.
        chooseEntry(openDrawer(), "drawer_DASHBOARD");
        QCOMPARE(Navigator::instance().routeNames(), (QStringList{"Dashboard", "Dashboard"}));
        chooseEntry(openDrawer(), "drawer_DASHBOARD");
        QCOMPARE(Navigator::instance().routeNames(), (QStringList{"Dashboard", "Dashboard"}));

        // USER drops the user controller before its page opens: whatever the page looks up
        // is a new one.
        const auto users = Registry::put<Usercontroller>();
        chooseEntry(openDrawer(), "drawer_USER");
        QCOMPARE(Navigator::instance().routeNames().last(), QStringLiteral("LsUser"));
        QVERIFY(!Registry::isRegistered<Usercontroller>() || Registry::find<Usercontroller>() != users);
    }

    void eventListStartsOnToday() {
        showDashboard();
        auto dashboard = dashboardcontroller();
        dashboard->focusedDay = QDateTime(QDate(2025, 6, 2), QTime(0, 0));
        dashboard->selectedDay = dashboard->focusedDay();
        customerController()->isSubmitting = true;
        chooseEntry(openDrawer(), "drawer_EVENT_LIST");
        QCOMPARE(Navigator::instance().routeNames().last(), QStringLiteral("LsCalendereventList"));
        auto *page = dynamic_cast<LsCalendereventList *>(Navigator::instance().topScreen());
        QCOMPARE(page->dashboardController()->focusedDay().date(), QDate(2025, 3, 14));
        QCOMPARE(page->dashboardController()->selectedDay().date(), QDate(2025, 3, 14));
        QCOMPARE(customerController()->isSubmitting(), false);
        QTRY_COMPARE(f.svc.count("/api/geteventsbydate"), 1);
        QCOMPARE(f.svc.requests("/api/geteventsummarybymonth").last().json.value("month").toString(), "2025-03");
    }

    void eventListResetsTheControllerThePageShows() {
        Dashboard *d = showDashboard();
        auto tap = [](MonthCalendar *cal, const QDate &day) {
            QTest::mouseClick(cal, Qt::LeftButton, {}, cal->dayRect(day).center());
        };
        auto list = [] { return dynamic_cast<LsCalendereventList *>(Navigator::instance().topScreen()); };
        // Each time, from the dashboard: the list opens on today, whatever day was picked on
        // the list before, and the drawer, the list and the registry hold one controller.
        for (int round = 1; round <= 3; ++round) {
            chooseEntry(openDrawer(), "drawer_EVENT_LIST");
            QVERIFY(list());
            const auto shown = list()->dashboardController();
            QCOMPARE(shown, Registry::find<Dashboardcontroller>());
            QCOMPARE(shown, dashboardcontroller());
            QCOMPARE(shown->selectedDay().date(), QDate(2025, 3, 14));
            QCOMPARE(list()->calendar()->selectedDay(), QDate(2025, 3, 14));
            tap(list()->calendar(), QDate(2025, 3, 20));
            QCOMPARE(shown->selectedDay().date(), QDate(2025, 3, 20));
            QVERIFY(Navigator::instance().back());
        }
        // On the list itself: a list on today takes its place.
        chooseEntry(openDrawer(), "drawer_EVENT_LIST");
        tap(list()->calendar(), QDate(2025, 3, 20));
        chooseEntry(openDrawer(), "drawer_EVENT_LIST");
        QCOMPARE(Navigator::instance().routeNames(), (QStringList{"Dashboard", "LsCalendereventList"}));
        QCOMPARE(list()->dashboardController()->selectedDay().date(), QDate(2025, 3, 14));
        QCOMPARE(list()->dashboardController(), dashboardcontroller());
        // A day tapped on the dashboard below opens the list on that day.
        QVERIFY(Navigator::instance().back());
        tap(d->calendar(), QDate(2025, 3, 21));
        QVERIFY(list());
        QCOMPARE(list()->dashboardController()->selectedDay().date(), QDate(2025, 3, 21));
        const auto lastDate = [this] {
            const auto sent = f.svc.requests("/api/geteventsbydate");
            return sent.isEmpty() ? QString() : sent.last().json.value("date").toString();
        };
        QTRY_COMPARE(lastDate(), QStringLiteral("2025-03-21"));
    }

    void theHeaderShowsTheUser() {
        // The picture comes from the stored addresses; a person symbol stands in until it loads.
        f.svc.on("/pics/u7.png", FakeService::file(pngBytes(Qt::red, QSize(8, 8)), "image/png"));
        storage().write("imageUrl", f.svc.url("/pics/"));
        storage().write("userImage", "u7.png");
        showDashboard();
        WidgetDrawer *drawer = openDrawer();
        QCOMPARE(drawer->findChild<QLabel *>("drawerName")->text(), QStringLiteral("Asha Mehta"));
        auto *avatar = drawer->findChild<ProfileAvatar *>("drawerAvatar");
        QCOMPARE(avatar->address(), f.svc.url("/pics/u7.png"));
        QTRY_VERIFY(avatar->hasPicture());
        // A new address that fails leaves the symbol.
        Registry::find<Updateprofilecontroller>()->profileImage = f.svc.url("/pics/missing.png");
        QVERIFY(!avatar->hasPicture());
        QTRY_COMPARE(f.svc.count("/pics/missing.png"), 1);
        // A short wait for the picture that would show the fault.
        QVERIFY(!QTest::qWaitFor([avatar] { return avatar->hasPicture(); }, 50));
        // A tap on the picture opens the profile page.
        click(avatar);
        QCOMPARE(Navigator::instance().routeNames().last(), QStringLiteral("UpdateProfile"));
    }

    // A user without a picture: the person symbol, and no request for the folder of pictures.
    void aUserWithoutAPictureAsksForNone() {
        f.svc.on("/pics/u7.png", FakeService::file(QByteArray(), "image/png"));
        storage().write("imageUrl", f.svc.url("/pics/"));
        storage().write("userImage", "");
        showDashboard();
        WidgetDrawer *drawer = openDrawer();
        auto *avatar = drawer->findChild<ProfileAvatar *>("drawerAvatar");
        QCOMPARE(avatar->address(), QString());
        QVERIFY(!avatar->hasPicture());
        // The profile page's picture too.
        click(avatar);
        QCOMPARE(Navigator::instance().routeNames().last(), QStringLiteral("UpdateProfile"));
        auto *onPage = Navigator::instance().topScreen()->findChild<ProfileAvatar *>("profilePicture");
        QVERIFY(onPage);
        QCOMPARE(onPage->address(), QString());
        // Once a picture is named it is asked for; the folder never was.
        Registry::find<Updateprofilecontroller>()->profileImage = f.svc.url("/pics/u7.png");
        QTRY_COMPARE(f.svc.count("/pics/u7.png"), 2);
        QCOMPARE(f.svc.count("/pics/"), 0);
    }

    void languageChoices_data() {
        QTest::addColumn<QJsonValue>("othlang");
        QTest::addColumn<QString>("active");
        QTest::addColumn<QString>("thirdLocale");
        QTest::addColumn<int>("highlighted");
        QTest::newRow("gujarati account, no locale yet") << QJsonValue("gu") << ""
                                                         << "gu_IN" << 0;
        QTest::newRow("gujarati active") << QJsonValue("gu") << "gu"
                                         << "gu_IN" << 2;
        QTest::newRow("no othlang: en_IN, english first") << QJsonValue(QJsonValue::Undefined) << "en"
                                                          << "en_IN" << 0;
        QTest::newRow("gujarati active, marathi account") << QJsonValue("mr") << "gu"
                                                          << "mr_IN" << -1;
        QTest::newRow("hindi active") << QJsonValue("gu") << "hi"
                                      << "gu_IN" << 1;
    }

    void languageChoices() {
        QFETCH(QJsonValue, othlang);
        QFETCH(QString, active);
        QFETCH(QString, thirdLocale);
        QFETCH(int, highlighted);
        if (othlang.isUndefined())
            storage().erase();
        else
            storage().write("othlang", othlang);
        if (!active.isEmpty())
            Translator::instance().updateLocale(active, active == "en" ? "US" : "IN");
        WidgetDrawer drawer;
        QCOMPARE(drawer.languageChoices().size(), 3);
        QCOMPARE(drawer.languageChoices()[0].label, QStringLiteral("ENGLISH"));
        QCOMPARE(drawer.languageChoices()[1].label, QStringLiteral("हिन्दी"));
        QCOMPARE(drawer.languageChoices()[2].locale(), thirdLocale);
        QCOMPARE(drawer.highlightedChoice(), highlighted);
    }

    void choosingALanguageRebuildsTheScreens() {
        showDashboard();
        WidgetDrawer *drawer = openDrawer();
        click(drawer->findChild<QWidget *>("languageSwitch"));
        QWidget *dialog = Navigator::instance().topDialog();
        QCOMPARE(dialog->objectName(), QStringLiteral("languageDialog"));
        QCOMPARE(dialog->findChild<QWidget *>("languageChoice0")->property("highlighted").toBool(), true);
        f.shoot("language-dialog");
        click(dialog->findChild<QWidget *>("languageChoice2"));  // ગુજરાતી
        QCOMPARE(WidgetDrawer::selectedLocale(), QStringLiteral("gu_IN"));
        QCOMPARE(Navigator::instance().dialogCount(), 0);
        // The screen was built again in Gujarati; only the dialog closed: the drawer stands
        // open, in Gujarati too, and holds the keys.
        auto *bar = Navigator::instance().topScreen()->findChild<AppBar *>();
        QCOMPARE(bar->title(), QStringLiteral("ડેશબોર્ડ"));  // DASHBOARD
        auto *host = Navigator::instance().topScreen()->findChild<DrawerHost *>();
        QVERIFY(host->isOpen());
        drawer = host->drawer();
        QVERIFY(drawer && drawer->isVisible() && drawer->x() == 0);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(host));
        QVERIFY(settled());
        // Nothing of the rebuilt page lies over it.
        QWidget *under = f.root->childAt(drawer->mapTo(f.root.get(), drawer->rect().center()));
        QVERIFY(under == drawer || drawer->isAncestorOf(under));
        auto *row = drawer->findChild<QAbstractButton *>("drawer_CUSTOMER");
        QCOMPARE(row->toolTip(), trKey("CUSTOMER"));
        QVERIFY(row->toolTip() != QStringLiteral("CUSTOMER"));
        click(drawer->findChild<QWidget *>("languageSwitch"));
        QCOMPARE(Navigator::instance()
                     .topDialog()
                     ->findChild<QWidget *>("languageChoice2")
                     ->property("highlighted")
                     .toBool(),
                 true);
        f.shoot("drawer-gu");
        // Nothing is stored.
        QVERIFY(!storage().all().contains("locale"));
    }

    void signOutLeavesNothingReachable() {
        storage().write("baseurl", f.svc.url("/api/"));
        Dashboard *d = showDashboard();
        Q_UNUSED(d);
        auto oldCustomers = customerController();
        auto oldDashboard = dashboardcontroller();
        Navigator::instance().pushMain(new LsCalendereventList());  // as the drawer opens it
        QTRY_VERIFY(!oldDashboard->dateEvents.isEmpty());
        QDir().mkpath(templatePictureFolder());
        QFile pic(templatePictureFolder() + "/temp1_1");
        QVERIFY(pic.open(QIODevice::WriteOnly));
        pic.close();
        Logincontroller()->phoneController = QStringLiteral("9876543210");

        WidgetDrawer *drawer = openDrawer();
        click(drawer->findChild<QWidget *>("signOutButton"));
        QWidget *question = Navigator::instance().topDialog();
        QCOMPARE(question->objectName(), QStringLiteral("Globelpopup"));
        // "No" only closes the question.
        click(question->findChild<QWidget *>("popupNo"));
        QCOMPARE(Navigator::instance().dialogCount(), 0);
        QCOMPARE(storage().readText("authToken"), QStringLiteral("tok-1"));

        click(openDrawer()->findChild<QWidget *>("signOutButton"));
        click(Navigator::instance().topDialog()->findChild<QWidget *>("popupYes"));
        QTRY_COMPARE(Navigator::instance().routeNames(), QStringList{"LoginScreen"});
        QCOMPARE(Navigator::instance().dialogCount(), 0);
        QVERIFY(!Navigator::instance().back());
        QCOMPARE(storage().all(), (QJsonObject{{"img_version", 0}}));
        QVERIFY(!QFile::exists(templatePictureFolder() + "/temp1_1"));
        // The controllers of the signed-out user are gone; the next lookups make new ones.
        QVERIFY(!Registry::isRegistered<CustomerController>());
        QVERIFY(customerController() != oldCustomers);
        QVERIFY(dashboardcontroller() != oldDashboard);
        QVERIFY(dashboardcontroller()->dateEvents.isEmpty());
        QVERIFY(dashboardcontroller()->monthEvents.isEmpty());
        QCOMPARE(Logincontroller()->phoneController(), QString());
        QVERIFY(Registry::isRegistered<GlobalLoader>());
        QVERIFY(!MyApp::isSignedIn());
        QTRY_VERIFY(f.root->findChildren<CalendarDayPage *>().isEmpty());
        QTRY_VERIFY(f.root->findChildren<Dashboard *>().isEmpty());
    }

    // Signed in against the fake service: the month with its badges and counters, a day, the
    // language, and sign-out to a clean sign-in screen.
    void aSignedInUsersRoundTrip() {
        storage().erase();
        const QString base = f.svc.url("/api/");
        const QJsonObject user{{"id", 7},         {"name", "Asha Mehta"}, {"role", "admin"}, {"lancode", "gu"},
                               {"othlang", "gu"}, {"language", "ગુજરાતી"}, {"baseurl", base}};
        f.svc.on("/api/login", FakeService::json(200, QJsonObject{{"token", "tok-9"}, {"user", user}}));
        f.svc.on("/api/dashboard", FakeService::json(200, QJsonObject{{"user", user}, {"about", QJsonObject{}}}));
        f.svc.on("/api/getallimages", FakeService::json(200, QJsonObject{{"user", QJsonObject{}}}));
        auto login = Registry::put<logincontroller>();
        login->phoneController = QStringLiteral("9876543210");
        login->passwordController = QStringLiteral("12345");
        QCoro::waitFor(login->checklogin());

        // The picture pass ends by showing a new dashboard.
        QTRY_VERIFY(storage().contains("ifimagedownloaded"));
        QTRY_VERIFY(f.visible<MonthCalendar>("monthCalendar"));
        MonthCalendar *cal = f.visible<MonthCalendar>("monthCalendar");
        QTRY_COMPARE(cal->badgesOf(QDate(2025, 3, 14)), (QList<CalendarBadgeRow>{{"2", "1"}}));
        QTRY_COMPARE(f.visible<QLabel>("eventNotConfirmCardValue")->text(), QStringLiteral("4"));
        QCOMPARE(f.svc.requests("/api/geteventsummarybymonth").last().header("authorization"),
                 QByteArray("Bearer tok-9"));

        // The interface follows the account's language; the user switches it to English.
        QCOMPARE(WidgetDrawer::selectedLocale(), QStringLiteral("gu_IN"));
        QTest::mouseClick(cal, Qt::LeftButton, {}, cal->dayRect(QDate(2025, 3, 14)).center());
        QCOMPARE(Navigator::instance().routeNames(), QStringList{"LsCalendereventList"});
        QTRY_VERIFY(f.visible<QWidget>("eventCard_57"));
        QCOMPARE(f.visible<QWidget>("eventCard_57")->findChild<QLabel *>("customerName")->text(),
                 QStringLiteral("મહેતા પરિવાર 57"));

        click(openDrawer()->findChild<QWidget *>("languageSwitch"));
        click(Navigator::instance().topDialog()->findChild<QWidget *>("languageChoice0"));
        QTRY_VERIFY(f.visible<QWidget>("eventCard_57"));
        QCOMPARE(f.visible<QWidget>("eventCard_57")->findChild<QLabel *>("customerName")->text(),
                 QStringLiteral("Mehta Family 57"));

        click(openDrawer()->findChild<QWidget *>("signOutButton"));
        click(Navigator::instance().topDialog()->findChild<QWidget *>("popupYes"));
        QTRY_COMPARE(Navigator::instance().routeNames(), QStringList{"LoginScreen"});
        QVERIFY(!Navigator::instance().back());
        QCOMPARE(storage().all(), (QJsonObject{{"img_version", 0}}));
        QCOMPARE(Registry::find<logincontroller>()->phoneController(), QString());
    }
};

ZESTIVA_TEST_MAIN(TestWidgetDrawer)
#include "tst_widget_drawer.moc"
