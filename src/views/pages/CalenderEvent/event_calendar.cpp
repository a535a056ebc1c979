/*
 * Builds the month calendar, the card around it and the strip for a failed month load. The widgets
 * hold no event data of their own: they read the controller when painting or when one of its
 * notifiers fires, so a changed month summary shows without being pushed in.
 */
#include "views/pages/CalenderEvent/event_calendar.h"

#include "consts/color.h"
#include "controllers/dashboard_controller.h"
#include "views/widget/global_nodata.h"

#include <QVBoxLayout>

namespace zestiva {

QDateTime firstOfMonth(const QDateTime &day) {
    // An invalid day falls back to today, so the result is a real month: 17 March at 15:20 gives
    // the start of 1 March.
    const QDate d = day.isValid() ? day.date() : QDate::currentDate();
    return QDate(d.year(), d.month(), 1).startOfDay();
}

MonthCalendar *eventCalendar(const std::shared_ptr<Dashboardcontroller> &controller, QWidget *parent) {
    auto *calendar = new MonthCalendar(parent);
    calendar->setFocusedDay(controller->focusedDay().date());
    calendar->setSelectedDay(controller->selectedDay().date());
    // The badge callback holds the controller weakly, so the calendar does not keep it alive; once
    // it is gone, days simply have no badges.
    std::weak_ptr<Dashboardcontroller> weak = controller;
    calendar->setBadgeSource([weak](const QDate &day) {
        QList<CalendarBadgeRow> rows;
        if (auto c = weak.lock())
            for (const monthEvent &e : c->getEventsForDayTwo(day.startOfDay()))
                rows.append({e.confirm_menu, e.not_confirm});
        return rows;
    });
    QObject::connect(&controller->monthEvents, &RxNotifier::changed, calendar, qOverload<>(&QWidget::update));
    return calendar;
}

QWidget *monthLoadStrip(const std::shared_ptr<Dashboardcontroller> &controller, std::function<void()> again,
                        QWidget *parent) {
    auto *strip =
        new LoadFailedStrip(QStringLiteral("The events of this month could not be loaded."),
                            QStringLiteral("The calendar shows no marks until they load."), std::move(again), parent);
    strip->setObjectName(QStringLiteral("monthLoadFailed"));
    const ListLoad *load = &controller->monthEventsLoad;
    const auto show = [strip, load] {
        if (load->hasFailed())
            strip->setReason(load->failureText());
        strip->setVisible(load->hasFailed());
    };
    // The notifier reports only later changes, so a load that has already failed must be shown by
    // this first call.
    show();
    QObject::connect(load, &RxNotifier::changed, strip, show);
    return strip;
}

RoundedCard *calendarCard(MonthCalendar *calendar, QWidget *parent, QWidget *below) {
    auto *card = new RoundedCard(18, Qt::white, parent);
    card->setObjectName(QStringLiteral("calendarCard"));
    QColor line = color::border;
    line.setAlphaF(0.6);
    card->setLine(line, 1);
    auto *layout = new QVBoxLayout(card);
    // The margin leaves room for the shadow drawn inside the card's own rectangle.
    const int m = RoundedCard::kShadowRoom + 4;
    layout->setContentsMargins(m, m - 2, m, m);
    calendar->setParent(card);
    layout->addWidget(calendar);
    if (below) {
        below->setParent(card);
        layout->addWidget(below);
    }
    return card;
}

}  // namespace zestiva
