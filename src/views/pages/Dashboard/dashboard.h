#pragma once
// The home screen of a signed-in user: the month calendar whose days carry the badges of
// events with their menu confirmed (green) and not confirmed (red), and four counter cards.
// A tapped day opens the calendar list of that day in place of every screen.

#include "platform/page.h"

#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <memory>

namespace zestiva {

class Dashboardcontroller;
class MonthCalendar;

class Dashboard : public Page {
    Q_OBJECT
public:
    explicit Dashboard(QWidget *parent = nullptr);
    ~Dashboard() override;

    // The back action asks the platform to close the application and never leaves this screen.
    bool canGoBack() override;
    // The back keys leave the dashboard where it is: they never close the application.
    bool backKeysGoBack() const override { return false; }

    std::shared_ptr<Dashboardcontroller> controller() const { return m_controller; }
    MonthCalendar *calendar() const;

protected:
    void build() override;

private:
    void onDayTapped(const QDate &day, const QDate &focus);
    void onPageChanged(const QDate &focus);
    QCoro::Task<> loadMonth(QDateTime day);

    std::shared_ptr<Dashboardcontroller> m_controller;
    QPointer<MonthCalendar> m_calendar;
};

}  // namespace zestiva
