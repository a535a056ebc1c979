// The keyboard over the screens, pressed through the window as a user presses it: the drawer's
// header buttons and entries take the focus with Tab, show it, and open with Enter and Space;
// while the busy overlay shows, no key or shortcut reaches the screen beneath (F5 asks for the
// list once, not once per press); Esc on a main screen runs its back action.

#include "drawer_fixture.h"
#include "global_loader_overlay.h"
#include "controllers/route_names.h"
#include "platform/global_loader.h"
#include "platform/store.h"
#include "routes.h"
#include "views/pages/Dashboard/dashboard.h"
#include "views/themes/app_bar.h"

#include <QAbstractButton>
#include <QImage>
#include <memory>
#include <QJsonArray>
#include <QSet>
#include <QTest>
#include <QToolButton>

using namespace zestiva;
using namespace zestiva::test;

class TestDrawerKeys : public QObject {
    Q_OBJECT

    ScreenFixture f;

    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(f.root->windowHandle(), k, mods);
        QVERIFY(settled(f.root.get()));
    }

    // The dashboard, and its drawer opened with the menu button.
    WidgetDrawer *openDrawer() {
        Navigator::instance().offAll(new Dashboard());
        storage().write("baseurl", f.svc.url("/api/"));
        // The dashboard's first loads are over (their busy overlay covers the menu button).
        auto *overlay = f.root->findChild<GlobalLoaderOverlay *>();
        for (int calm = 0; calm < 3;) {
            [overlay] { QTRY_VERIFY_WITH_TIMEOUT(!loader().isLoading() && !overlay->isVisible(), 10000); }();
            [] { QVERIFY(settled()); }();
            calm = overlay->isVisible() ? 0 : calm + 1;
        }
        QWidget *top = Navigator::instance().topScreen();
        auto *bar = top->findChild<AppBar *>();
        QWidget *menu = bar->drawerButton() ? bar->drawerButton() : bar->leadingButton();
        const QPoint at = menu->mapTo(f.root.get(), menu->rect().center());
        QWidget *under = f.root->childAt(at);
        [&] {
            QVERIFY2(under == menu || menu->isAncestorOf(under),
                     qPrintable(walkName(under) + " covers the menu button; routes " +
                                Navigator::instance().routeNames().join(",")));
        }();
        QTest::mouseClick(f.root->windowHandle(), Qt::LeftButton, {}, at);
        auto *host = top->findChild<DrawerHost *>();
        [&] { QTRY_VERIFY(host && host->drawer() && host->drawer()->x() == 0); }();
        [] { QVERIFY(settled()); }();
        return host ? host->drawer() : nullptr;
    }

private slots:
    void init() { f.start(); }
    void cleanup() {
        Translator::instance().clearLocale();
        f.stop();
    }

    // Tab goes round the header's buttons and every entry (and never onto the page beneath), each
    // shows its focus; Space opens a group, Enter opens an entry's page.
    void drawerAnswersTheKeyboard_data() { layoutAndLanguageRows(); }
    void drawerAnswersTheKeyboard() {
        QFETCH(bool, wide);
        QFETCH(QString, language);
        showLanguage(language);
        f.root->resize(wide ? QSize(1000, 700) : QSize(600, 760));
        WidgetDrawer *drawer = openDrawer();
        QVERIFY(drawer);
        QWidget *host = drawer->parentWidget();

        QStringList visited;
        QStringList blind;
        QWidget *first = nullptr;
        for (int presses = 0; presses < 40; ++presses) {
            key(Qt::Key_Tab);
            QWidget *now = QApplication::focusWidget();
            QVERIFY2(now && drawer->isAncestorOf(now), qPrintable(visited.join(" > ") + " > " + walkName(now)));
            if (now == first)
                break;
            if (!first)
                first = now;
            visited << now->objectName();
            // The ring: the drawer looks different with the focus here than on the veil.
            const QImage focused = drawer->grab().toImage();
            host->setFocus(Qt::TabFocusReason);
            const QImage unfocused = drawer->grab().toImage();
            now->setFocus(Qt::TabFocusReason);
            if (focused == unfocused)
                blind << now->objectName();
            if (now->objectName() == QLatin1String("drawer_CUSTOMER"))
                f.shoot(QStringLiteral("drawer_keys_%1_%2").arg(language, wide ? "wide" : "narrow"));
        }
        QVERIFY2(blind.isEmpty(), qPrintable(blind.join(", ")));
        for (const char *name : {"drawerAvatar", "languageSwitch", "signOutButton", "drawer_DASHBOARD",
                                 "drawer_CUSTOMER", "drawer_MASTER"})
            QVERIFY2(visited.contains(QLatin1String(name)), qPrintable(visited.join(" > ")));
        QVERIFY(!visited.contains(QLatin1String("drawer_EVENT_NAME")));  // a closed group's members

        // Shift+Tab goes back.
        while (QApplication::focusWidget()->objectName() != QLatin1String("drawer_MASTER"))
            key(Qt::Key_Tab);
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(),
                 visited.at(visited.indexOf(QStringLiteral("drawer_MASTER")) - 1));
        key(Qt::Key_Tab);

        // Space opens the group; its members take the focus next.
        key(Qt::Key_Space);
        QTRY_VERIFY(drawer->findChild<QWidget *>("drawer_EVENT_NAME")->isVisible());
        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("drawer_EVENT_NAME"));
        f.shoot(QStringLiteral("drawer_keys_member_%1_%2").arg(language, wide ? "wide" : "narrow"));

        // Enter opens an entry.
        while (QApplication::focusWidget()->objectName() != QLatin1String("drawer_CUSTOMER"))
            key(Qt::Key_Tab);
        key(Qt::Key_Return);
        QTRY_COMPARE(Navigator::instance().topScreen()->objectName(), QStringLiteral("LsCustomer"));
    }

    // The header's picture opens the profile with Enter; the sign-out button asks with Space.
    void headerButtonsOpenWithEnterAndSpace() {
        WidgetDrawer *drawer = openDrawer();
        QVERIFY(drawer);
        while (QApplication::focusWidget()->objectName() != QLatin1String("signOutButton"))
            key(Qt::Key_Tab);
        key(Qt::Key_Space);
        QTRY_VERIFY(Navigator::instance().topDialog());
        QCOMPARE(Navigator::instance().topDialog()->objectName(), QStringLiteral("Globelpopup"));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("popupNo"));
        f.shoot(QStringLiteral("drawer_keys_sign_out_question"));
        key(Qt::Key_Escape);
        QCOMPARE(Navigator::instance().dialogCount(), 0);
        QCOMPARE(Navigator::instance().topScreen()->objectName(), QStringLiteral("Dashboard"));
    }

    // While a list loads under the busy overlay, F5 (the list's reload key) and every other key
    // reach nothing beneath: the list is asked for once. Once the overlay is gone F5 works again.
    void keysDoNotPassTheBusyOverlay() {
        storage().write("baseurl", f.svc.url("/api/"));
        // Every load of the customer page answers only once the keys below were pressed, however
        // slowly they go (any answer hides the overlay, whatever request is still out): its lists
        // empty, anything else it asks for refused.
        const auto keysPressed = std::make_shared<bool>(false);
        for (const char *operation : {"getallcustomer", "getallitem", "getmenulist"}) {
            CannedAnswer late =
                FakeService::json(200, QJsonObject{{"status", true}, {"data", QJsonArray{}}, {"total_pages", 1}});
            late.sendWhen = [keysPressed] { return *keysPressed; };
            f.svc.on(SignedIn::path(operation), late);
        }
        WidgetDrawer *drawer = openDrawer();
        QVERIFY(drawer);
        // (The dashboard's loads were answered before the drawer opened.)
        f.svc.handleRest([keysPressed](const RecordedRequest &) {
            CannedAnswer late = FakeService::json(404, QJsonObject{{"status", false}, {"message", "Not found"}});
            late.sendWhen = [keysPressed] { return *keysPressed; };
            return late;
        });
        while (QApplication::focusWidget()->objectName() != QLatin1String("drawer_CUSTOMER"))
            key(Qt::Key_Tab);
        QTest::keyClick(f.root->windowHandle(), Qt::Key_Return);
        QTRY_COMPARE(Navigator::instance().topScreen()->objectName(), QStringLiteral("LsCustomer"));
        auto *overlay = f.root->findChild<GlobalLoaderOverlay *>();
        QTRY_VERIFY(overlay->isVisible());
        // The entry asks once for the controller it drops and once for the page's new one.
        QTRY_COMPARE(f.svc.count(SignedIn::path("getallcustomer")), 2);
        const int asked = 2;
        // The dropped controller's load may have ended and hidden the overlay (there is no count of
        // open requests); the page's own loads are still out, so the overlay shows for them.
        if (!overlay->isVisible())
            loader().show();
        QTRY_VERIFY(overlay->isVisible());
        QTRY_VERIFY(overlay->hasFocus());
        // Every key but Enter or Space on "Cancel", which hides the overlay as it should: Enter and
        // Space go to the overlay itself, and Tab twice goes to "Cancel" and back.
        for (int i = 0; i < 3; ++i) {
            for (const Qt::Key k :
                 {Qt::Key_F5, Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space, Qt::Key_Tab, Qt::Key_Tab})
                QTest::keyClick(f.root->windowHandle(), k);
            QVERIFY(overlay->hasFocus());
        }
        QVERIFY(overlay->isVisible());
        *keysPressed = true;
        QTRY_VERIFY_WITH_TIMEOUT(!overlay->isVisible(), 10000);
        QVERIFY(settled(f.root.get()));
        QCOMPARE(f.svc.count(SignedIn::path("getallcustomer")), asked);
        QCOMPARE(Navigator::instance().topScreen()->objectName(), QStringLiteral("LsCustomer"));
        // Not busy, F5 reloads the list.
        QTest::keyClick(f.root->windowHandle(), Qt::Key_F5);
        QTRY_VERIFY(f.svc.count(SignedIn::path("getallcustomer")) > asked);
    }

    // Esc on every main screen (each name the navigator opens as one, so a new screen joins the
    // table by itself) does what the screen's back action does: most open the dashboard above
    // themselves and stay beneath it; those without a back action of their own go back to the
    // screen beneath; the dashboard stays (a key never closes the window).
    void escOnAMainScreenRunsItsBackAction_data() {
        QTest::addColumn<QString>("route");
        registerRoutes();
        for (const QString &name : Navigator::instance().mainRouteNames())
            QTest::newRow(qPrintable(name)) << name;
    }
    void escOnAMainScreenRunsItsBackAction() {
        QFETCH(QString, route);
        const QSet<QString> stays{route::dashboard, route::home};
        const QSet<QString> leaves{route::eventList, route::settingPage, route::aboutUs, route::help};
        storage().write("baseurl", f.svc.url("/api/"));
        auto *base = new Dashboard();
        Navigator::instance().offAll(base);
        QVERIFY(Navigator::instance().pushNamed(route));
        QWidget *screen = Navigator::instance().topScreen();
        QVERIFY(screen && screen != base);
        // As a user waits: the loads are over, and a failed one's dialog has been answered.
        const auto calm = [this] {
            for (int still = 0; still < 3;) {
                [] { QVERIFY(waitForLoads()); }();
                while (QWidget *dialog = Navigator::instance().topDialog())
                    Navigator::instance().remove(dialog);
                [this] { QVERIFY(settled(f.root.get())); }();
                still = loader().isLoading() || Navigator::instance().topDialog() ? 0 : still + 1;
            }
        };
        calm();
        if (QTest::currentTestFailed())
            return;
        AppBar *bar = nullptr;
        for (AppBar *b : screen->findChildren<AppBar *>())
            if (b->isVisible() && !bar)
                bar = b;
        QVERIFY2(bar && bar->leadingButton(), "a main screen without the menu button");
        QVERIFY(!bar->leadingButton()->property(Navigator::backControlProperty).toBool());
        const QList<QWidget *> before = Navigator::instance().routes();

        key(Qt::Key_Escape);
        calm();
        const QList<QWidget *> after = Navigator::instance().routes();
        if (stays.contains(route)) {
            QVERIFY(after == before);
        } else if (leaves.contains(route)) {
            QVERIFY(after == QList<QWidget *>{base});
        } else {
            QCOMPARE(after.size(), 3);
            QCOMPARE(after.at(1), screen);
            QCOMPARE(Navigator::instance().topScreen()->objectName(), QStringLiteral("Dashboard"));
            QVERIFY(Navigator::instance().topScreen() != base);
        }
        f.shoot(QStringLiteral("esc_main_") + route);
    }

private:
    static QString walkName(const QWidget *w) {
        return w ? (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName())
                 : QStringLiteral("nothing");
    }
};

ZESTIVA_TEST_MAIN(TestDrawerKeys)
#include "tst_drawer_keys.moc"
