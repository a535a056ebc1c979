#pragma once
// The month calendar of the dashboard and the calendar lists, on the one dashboard controller:
// it shows the month of `focusedDay`, selects `selectedDay` and marks each day with the badges
// of its month-summary entries; it is drawn again whenever the month summary changes. The card
// around it is white with corners of 18, a thin line and a soft shadow. A month whose summary
// could not be loaded shows no marks, and a strip in the card says so.

#include "views/widget/month_calendar.h"
#include "views/widget/rounded_card.h"

#include <functional>
#include <memory>

namespace zestiva {

class Dashboardcontroller;

MonthCalendar *eventCalendar(const std::shared_ptr<Dashboardcontroller> &controller, QWidget *parent);
// The card around the calendar; `below` (the month's failure strip, say) lies under it.
RoundedCard *calendarCard(MonthCalendar *calendar, QWidget *parent, QWidget *below = nullptr);
// Shown while the month summary's load has failed: that the month's events could not be loaded,
// why, and "Try again", which runs `again` (the page loads the month as it does when opened).
QWidget *monthLoadStrip(const std::shared_ptr<Dashboardcontroller> &controller, std::function<void()> again,
                        QWidget *parent);

// The month-summary request of the month that `day` lies in (its first day).
QDateTime firstOfMonth(const QDateTime &day);

}  // namespace zestiva
