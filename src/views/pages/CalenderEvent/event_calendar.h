#pragma once
// The month calendar of the dashboard and the calendar lists, on the one dashboard controller:
// it shows the month of `focusedDay`, selects `selectedDay` and marks each day with the badges
// of its month-summary entries; it is drawn again whenever the month summary changes. The card
// around it is white with corners of 18, a thin line and a soft shadow.

#include "views/widget/month_calendar.h"
#include "views/widget/rounded_card.h"

#include <memory>

namespace zestiva {

class Dashboardcontroller;

MonthCalendar *eventCalendar(const std::shared_ptr<Dashboardcontroller> &controller, QWidget *parent);
RoundedCard *calendarCard(MonthCalendar *calendar, QWidget *parent);

// The month-summary request of the month that `day` lies in (its first day).
QDateTime firstOfMonth(const QDateTime &day);

}  // namespace zestiva
