// The real application against the real stand-in service, driven through its widgets: the demo
// sign-in reaches the dashboard with its counters, a day with events opens its list, and
// sign-out from the drawer leaves a clean sign-in screen.

#include "app.h"
#include "platform/navigator.h"
#include "views/themes/app_bar.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/month_calendar.h"
#include "platform/store.h"
#include "support/e2e_walk.h"
#include "support/test_env.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

class TestEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_stage.start(); }
    void init() { m_stage.prepare(); }

    void demoSignInDashboardDayListAndSignOut() {
        MyApp root;
        QVERIFY(walk::signInWithDemo(root, QSize(1000, 700)));
        QCOMPARE(storage().readText("baseurl"), m_stage.standin().origin() + "api/");
        QCOMPARE(storage().readText("role"), QStringLiteral("admin"));
        QVERIFY(!storage().readText("authToken").isEmpty());

        // The counters arrive from the service: whole numbers, not empty.
        for (const char *name : {"eventNotConfirmCardValue", "menuNotConfirmCardValue", "activeCategoryCardValue",
                                 "activeItemCardValue"}) {
            QTRY_VERIFY_WITH_TIMEOUT(!findLabel(&root, name).isEmpty(), 10000);
            bool ok = false;
            findLabel(&root, name).toInt(&ok);
            QVERIFY2(ok, name);
        }
        QVERIFY(findLabel(&root, "activeItemCardValue").toInt() > 0);

        // The month carries badges; a day with events opens its list with one card per event.
        auto *calendar = Navigator::instance().topScreen()->findChild<MonthCalendar *>();
        QVERIFY(calendar);
        QDate busyDay;
        QTRY_VERIFY_WITH_TIMEOUT((busyDay = firstDayWithBadges(calendar)).isValid(), 10000);
        walk::click(calendar, calendar->dayRect(busyDay).center());
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance().routeNames(), QStringList{"LsCalendereventList"}, 10000);
        QWidget *dayList = Navigator::instance().topScreen();
        QTRY_VERIFY_WITH_TIMEOUT(!eventCards(dayList).isEmpty(), 10000);

        // Sign-out from the drawer leaves a clean sign-in screen and nothing to go back to.
        QVERIFY(walk::signOut());
        QCOMPARE(Navigator::instance().routeNames(), QStringList{"LoginScreen"});
        QVERIFY(!Navigator::instance().back());
        QVERIFY(storage().readText("authToken").isEmpty());
        QVERIFY(storage().readText("baseurl").isEmpty());
        auto *phone = Navigator::instance().top()->findChild<QLineEdit *>("phoneField");
        QVERIFY(phone && phone->text().isEmpty());
    }

private:
    static QDate firstDayWithBadges(MonthCalendar *calendar) {
        for (const QDate &d : calendar->visibleDays())
            if (d.month() == calendar->focusedDay().month() && !calendar->badgesOf(d).isEmpty())
                return d;
        return {};
    }

    static QList<QWidget *> eventCards(QWidget *screen) {
        QList<QWidget *> cards;
        for (QWidget *w : screen->findChildren<QWidget *>())
            if (w->objectName().startsWith("eventCard_") && w->isVisible())
                cards.append(w);
        return cards;
    }

    static QString findLabel(QWidget *root, const char *name) {
        const auto labels = root->findChildren<QLabel *>(QString::fromLatin1(name));
        for (QLabel *l : labels)
            if (l->isVisible())
                return l->text();
        return {};
    }

    walk::Stage m_stage;
};

ZESTIVA_TEST_MAIN(TestEndToEnd)
#include "tst_end_to_end.moc"
