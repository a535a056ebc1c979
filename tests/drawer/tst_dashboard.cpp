// The dashboard: the month calendar with the badges of the month summary, the four counters, a
// tapped day opening the day's list, the month arrows and their bounds, and how it looks.

#include "controllers/dashboard_controller.h"
#include "views/pages/Dashboard/dashboard.h"
#include "platform/global_loader.h"
#include "drawer_fixture.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/global_nodata.h"
#include "views/widget/month_calendar.h"

#include <QSignalSpy>

Q_DECLARE_METATYPE(zestiva::test::CannedAnswer)

using namespace zestiva;
using namespace zestiva::test;

class TestDashboard : public QObject {
    Q_OBJECT

    ScreenFixture f;

    Dashboard *openDashboard() {
        auto *d = new Dashboard();
        Navigator::instance().offAll(d);
        auto c = d->controller();
        QCoro::waitFor(c->dashboarddetails());
        [&] { QTRY_COMPARE(c->monthEvents.size(), 3); }();
        return d;
    }

private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void badgesAndCountersFromTheService() {
        Dashboard *d = openDashboard();
        MonthCalendar *cal = d->calendar();
        QCOMPARE(cal->title(), QStringLiteral("March 2025"));
        QCOMPARE(cal->selectedDay(), QDate(2025, 3, 14));
        // The request asked for the focused month.
        QCOMPARE(f.svc.requests("/api/geteventsummarybymonth").first().json.value("month").toString(),
                 QStringLiteral("2025-03"));
        // A confirmed count of "0" still shows its badge; a missing one hides it; two entries of
        // one day give two rows.
        QCOMPARE(cal->badgesOf(QDate(2025, 3, 14)), (QList<CalendarBadgeRow>{{"2", "1"}}));
        QCOMPARE(cal->badgesOf(QDate(2025, 3, 20)), (QList<CalendarBadgeRow>{{"0", "3"}, {"1", std::nullopt}}));
        QVERIFY(cal->badgesOf(QDate(2025, 3, 15)).isEmpty());

        QCOMPARE(f.find<QLabel>("eventNotConfirmCardValue")->text(), QStringLiteral("4"));
        QCOMPARE(f.find<QLabel>("menuNotConfirmCardValue")->text(), QStringLiteral("2"));
        QCOMPARE(f.find<QLabel>("activeCategoryCardValue")->text(), QStringLiteral("9"));
        QCOMPARE(f.find<QLabel>("activeItemCardValue")->text(), QStringLiteral("120"));
        // A counter follows its controller's text at once.
        d->controller()->activeItemCount = QStringLiteral("121");
        QCOMPARE(f.find<QLabel>("activeItemCardValue")->text(), QStringLiteral("121"));
        f.shoot("dashboard-en");
    }

    void aMonthAnswerWithoutSuccessRemovesEveryBadge() {
        Dashboard *d = openDashboard();
        f.svc.on("/api/geteventsummarybymonth", FakeService::json(200, QJsonObject{{"status", false}}));
        click(d->calendar()->nextButton());
        QTRY_VERIFY(d->controller()->monthEvents.isEmpty());
        QCOMPARE(d->calendar()->title(), QStringLiteral("April 2025"));
        QCOMPARE(d->controller()->focusedDay().date(), QDate(2025, 4, 1));
        QCOMPARE(f.svc.requests("/api/geteventsummarybymonth").last().json.value("month").toString(),
                 QStringLiteral("2025-04"));
        for (const QDate &day : d->calendar()->visibleDays())
            QVERIFY(d->calendar()->badgesOf(day).isEmpty());
    }

    // A month that cannot be read shows none of the marks read before (the grid shows the last
    // days of the month before it too) and says so under the calendar, why, and "Try again",
    // which reads the month shown.
    void aMonthThatCannotBeReadShowsNoMarksAndSaysSo_data() {
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<QString>("why");
        QTest::newRow("server error") << FakeService::json(500, QJsonObject{{"message", "Calendar is resting"}})
                                      << "Calendar is resting";
        QTest::newRow("no answer") << FakeService::dropped() << "";
        QTest::newRow("not json") << FakeService::text(200, "<html>gateway</html>", "text/html") << "";
    }
    void aMonthThatCannotBeReadShowsNoMarksAndSaysSo() {
        QFETCH(CannedAnswer, answer);
        QFETCH(QString, why);
        f.svc.on("/api/geteventsummarybymonth",
                 FakeService::json(200, okList({monthDay("2025-03-14", "2", "1"), monthDay("2025-03-30", "1", "0")})));
        auto *d = new Dashboard();
        Navigator::instance().offAll(d);
        QTRY_COMPARE(d->controller()->monthEvents.size(), 2);
        auto *strip = f.find<LoadFailedStrip>("monthLoadFailed");
        QVERIFY(strip);
        QVERIFY(!strip->isVisible());

        f.svc.on("/api/geteventsummarybymonth", answer);
        click(d->calendar()->nextButton());
        QCOMPARE(d->calendar()->title(), QStringLiteral("April 2025"));
        QVERIFY(d->calendar()->visibleDays().contains(QDate(2025, 3, 30)));
        QTRY_VERIFY(strip->isVisible());
        QVERIFY(d->controller()->monthEvents.isEmpty());
        for (const QDate &day : d->calendar()->visibleDays())
            QVERIFY2(d->calendar()->badgesOf(day).isEmpty(), qPrintable(day.toString(Qt::ISODate)));
        QVERIFY(!strip->reason().isEmpty());
        if (!why.isEmpty())
            QCOMPARE(strip->reason(), why);
        f.shoot("dashboard-month-not-loaded");

        f.svc.on("/api/geteventsummarybymonth", FakeService::json(200, okList({monthDay("2025-04-02", "3", "0")})));
        click(strip->findChild<QAbstractButton *>("loadAgain"));
        QTRY_COMPARE(d->calendar()->badgesOf(QDate(2025, 4, 2)), (QList<CalendarBadgeRow>{{"3", "0"}}));
        QVERIFY(!strip->isVisible());
        QCOMPARE(f.svc.requests("/api/geteventsummarybymonth").last().json.value("month").toString(),
                 QStringLiteral("2025-04"));
    }

    void theArrowsStopAtTheBounds() {
        Dashboard *d = openDashboard();
        MonthCalendar *cal = d->calendar();
        cal->setFocusedDay(QDate(2020, 1, 20));
        QVERIFY(!cal->previousButton()->isEnabled());
        QVERIFY(cal->nextButton()->isEnabled());
        cal->previousMonth();
        QCOMPARE(cal->title(), QStringLiteral("January 2020"));
        cal->setFocusedDay(QDate(2030, 12, 1));
        QVERIFY(!cal->nextButton()->isEnabled());
        cal->nextMonth();
        QCOMPARE(cal->title(), QStringLiteral("December 2030"));
        // A day outside the range is never offered.
        cal->setFocusedDay(QDate(2035, 5, 5));
        QCOMPARE(cal->focusedDay(), QDate(2030, 12, 31));
        const QDate beyond(2031, 1, 1);
        const QRect cell = cal->dayRect(beyond);
        QVERIFY(!cell.isEmpty());  // shown greyed in the last row
        QSignalSpy taps(cal, &MonthCalendar::daySelected);
        QTest::mouseClick(cal, Qt::LeftButton, {}, cell.center());
        QCOMPARE(taps.count(), 0);
    }

    void theGridStartsOnSundayWithTheNeighbouringDays() {
        MonthCalendar cal;
        cal.resize(500, 400);
        cal.setFocusedDay(QDate(2025, 3, 14));
        const QList<QDate> days = cal.visibleDays();
        QCOMPARE(days.first(), QDate(2025, 2, 23));  // Sunday before Saturday 1 March
        QCOMPARE(days.first().dayOfWeek(), 7);
        QCOMPARE(days.last(), QDate(2025, 4, 5));
        QCOMPARE(cal.rowCount(), 6);
        cal.setFocusedDay(QDate(2026, 2, 1));  // 1 February 2026 is a Sunday: four weeks
        QCOMPARE(cal.rowCount(), 4);
        QCOMPARE(cal.dayAt(cal.dayRect(QDate(2026, 2, 11)).center()), QDate(2026, 2, 11));
    }

    void aTappedDayOpensItsListInPlaceOfEveryScreen() {
        Dashboard *d = openDashboard();
        MonthCalendar *cal = d->calendar();
        QTest::mouseClick(cal, Qt::LeftButton, {}, cal->dayRect(QDate(2025, 3, 20)).center());
        QCOMPARE(Navigator::instance().routeNames(), QStringList{"LsCalendereventList"});
        auto c = dashboardcontroller();
        QCOMPARE(c->selectedDay().date(), QDate(2025, 3, 20));
        QCOMPARE(c->focusedDay().date(), QDate(2025, 3, 20));
        QTRY_VERIFY(f.svc.count("/api/geteventsbydate") >= 1);
        QCOMPARE(f.svc.requests("/api/geteventsbydate").first().json.value("date").toString(),
                 QStringLiteral("2025-03-20"));
        // A day of the next month shown in the last row turns the page as well.
        f.svc.clear();
        f.svc.on("/api/geteventsummarybymonth", FakeService::json(200, okList({})));
        f.svc.on("/api/geteventsbydate", FakeService::json(200, okList({})));
        auto *d2 = new Dashboard();
        Navigator::instance().offAll(d2);
        QTest::mouseClick(d2->calendar(), Qt::LeftButton, {}, d2->calendar()->dayRect(QDate(2025, 4, 2)).center());
        QCOMPARE(c->focusedDay().date(), QDate(2025, 4, 2));
    }

    void aDayOfTheNextMonthOpensWithItsEvents() {
        Dashboard *d = openDashboard();
        // Two month requests go out (the list's, which the list's own day load follows, and
        // the dashboard's); the second to arrive is answered well after every day. Only the
        // month asked for last is shown.
        int months = 0;
        f.svc.handle("/api/geteventsummarybymonth", [&months](const RecordedRequest &) {
            return FakeService::json(200, okList({}), ++months == 2 ? 300 : 0);
        });
        f.svc.on("/api/geteventsbydate", FakeService::json(200, okList({dayEvent(61, "12:00:00")})));
        MonthCalendar *cal = d->calendar();
        QSignalSpy monthsApplied(&dashboardcontroller()->monthEvents, &RxNotifier::changed);
        QTest::mouseClick(cal, Qt::LeftButton, {}, cal->dayRect(QDate(2025, 4, 2)).center());
        QCOMPARE(Navigator::instance().routeNames(), QStringList{"LsCalendereventList"});
        QTRY_COMPARE(months, 2);
        QTRY_COMPARE(monthsApplied.count(), 1);
        QTRY_VERIFY(!loader().isLoading());
        QCOMPARE(dashboardcontroller()->dateEvents.size(), 1);
        QVERIFY(f.find<QWidget>("eventCard_61"));
    }

    void gujaratiLooksRight() {
        openDashboard();
        Translator::instance().updateLocale("gu", "IN");
        QTRY_VERIFY(f.find<QLabel>("eventNotConfirmCardCaption"));
        const QString caption = f.find<QLabel>("eventNotConfirmCardCaption")->text();
        QCOMPARE(caption, trKey("Event Not Confirm"));
        QVERIFY(caption != QStringLiteral("Event Not Confirm"));
        // The fourth caption reads the same in every language.
        QCOMPARE(f.find<QLabel>("activeItemCardCaption")->text(), QStringLiteral("Active Item Count"));
        QTRY_COMPARE(dashboardcontroller()->monthEvents.size(), 3);
        f.shoot("dashboard-gu");
    }
};

ZESTIVA_TEST_MAIN(TestDashboard)
#include "tst_dashboard.moc"
