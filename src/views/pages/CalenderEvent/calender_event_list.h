#pragma once
// The calendar lists of a day: the month calendar beside (wide page `LsCalendereventList`) or
// above (narrow page `CalendereventList`) the events of the chosen day. Both work on the one
// registered dashboard controller, so the day chosen on the dashboard or on either page is the
// day shown on the others. Each event card leads into the customer's events, the event and its
// menu. The day's events are a list view (off-line and empty pages, cards built as they come
// into view); it reloads the chosen day from its header's refresh button or with F5.

#include "model/date_event_model.h"
#include "platform/page.h"

#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <memory>

namespace zestiva {

class Dashboardcontroller;
class FilledButton;
class MonthCalendar;
class NetworkStatusController;
class RecordListBase;

// The text of an event card's time line: the "HH:mm:ss" time as "hh:mm a"; a time that can't
// be read shows as it came (nothing when absent).
QString eventTimeText(const std::optional<QString> &eventTime);

class CalendarDayPage : public Page {
    Q_OBJECT
public:
    bool isWide() const { return m_wide; }
    std::shared_ptr<Dashboardcontroller> dashboardController() const { return dashboardController_; }
    std::shared_ptr<NetworkStatusController> networkController() const { return networkController_; }
    MonthCalendar *calendar() const;

    // Reloads the events of the selected day (the refresh button, F5).
    void refresh();

protected:
    CalendarDayPage(bool wide, const QString &routeName, QWidget *parent);
    void build() override;

private:
    QWidget *buildDayList();
    QWidget *eventCard(const dateEvent &event);
    void onDayTapped(const QDate &day, const QDate &focus);
    void onPageChanged(const QDate &focus);
    void onCalendarCardTapped();
    QCoro::Task<> loadMonth(QDateTime day, bool thenDay);
    QCoro::Task<> view(dateEvent event);
    QCoro::Task<> editNarrow(dateEvent event);

    bool m_wide;
    std::shared_ptr<Dashboardcontroller> dashboardController_;
    std::shared_ptr<NetworkStatusController> networkController_;
    QPointer<MonthCalendar> m_calendar;
    QPointer<RecordListBase> m_dayList;
};

class LsCalendereventList : public CalendarDayPage {
    Q_OBJECT
public:
    explicit LsCalendereventList(QWidget *parent = nullptr);
};

class CalendereventList : public CalendarDayPage {
    Q_OBJECT
public:
    explicit CalendereventList(QWidget *parent = nullptr);
};

}  // namespace zestiva
