/*
 * Shows the month calendar and four counters, all fed by the one Dashboardcontroller that the
 * constructor registers and the page holds. Month summaries load through loadMonth(), started by
 * the constructor, by a page change or by the callback of the failure strip, and the calendar is
 * repainted when the load returns. The counter cards follow their own notifiers instead. A tapped
 * day leaves this path: it goes to the controller registered at that moment and opens the event
 * list.
 */
#include "views/pages/Dashboard/dashboard.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/dashboard_controller.h"
#include "controllers/route_names.h"
#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/translator.h"
#include "views/pages/CalenderEvent/event_calendar.h"
#include "views/pages/screen_frame.h"
#include "views/themes/app_bar.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/focus_ring.h"
#include "views/widget/material_icon.h"
#include "views/widget/plain_label.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zestiva {

namespace {

// A counter card: the icon on a square of its colour at 10 %, the counter in bold 22 and the
// caption in medium 18 below it. The first card has the icon above the number.
RoundedCard *counterCard(const QString &objectName, const QString &caption, char16_t glyph, const QColor &mark,
                         Rx<QString> &counter, bool iconAbove, QWidget *parent) {
    auto *card = new RoundedCard(12, Qt::white, parent);
    card->setObjectName(objectName);
    // Tab stops at each counter, so that the keyboard brings the counters below the calendar
    // into view; the ring shows which one is read.
    card->setFocusPolicy(Qt::TabFocus);
    showFocusRing(card, 14, focusRingColor(), RoundedCard::kShadowRoom - 4);
    // The tile uses a copy of the mark colour with its alpha lowered, so the glyph itself keeps
    // the full colour.
    QColor pale = mark;
    pale.setAlphaF(0.1);
    auto *icon = new IconTile(glyph, pale, mark, 44, 26, 8, card);
    auto *number = new PlainLabel(counter(), card);
    number->setObjectName(objectName + QStringLiteral("Value"));
    boldTextStyle(22, color::TextBlack).applyTo(number);
    auto *label = new PlainLabel(caption, card);
    label->setObjectName(objectName + QStringLiteral("Caption"));
    mediumTextStyle(18, color::TextBlack).applyTo(label);
    // The label starts with the counter's present value and this connection brings the later ones.
    // The counter is captured by reference, so it must be a long-lived object such as a controller
    // member, not a local. With the label as context, the connection ends when the card goes.
    QObject::connect(&counter, &RxNotifier::changed, number, [number, &counter] { number->setText(counter()); });

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(number);
    texts->addWidget(label);
    const int m = RoundedCard::kShadowRoom;
    if (iconAbove) {
        auto *col = new QVBoxLayout(card);
        col->setContentsMargins(m + 16, m + 14, m + 16, m + 14);
        col->setSpacing(10);
        col->addWidget(icon);
        col->addLayout(texts);
    } else {
        auto *row = new QHBoxLayout(card);
        row->setContentsMargins(m + 16, m + 14, m + 16, m + 14);
        row->setSpacing(16);
        row->addWidget(icon, 0, Qt::AlignVCenter);
        row->addLayout(texts, 1);
    }
    return card;
}

}  // namespace

Dashboard::Dashboard(QWidget *parent) : Page(parent) {
    setObjectName(QStringLiteral("Dashboard"));
    m_controller = Registry::put<Dashboardcontroller>();
    // The first load starts before build() has made the calendar, which is why loadMonth() tests
    // m_calendar before it repaints.
    spawn(loadMonth(firstOfMonth(m_controller->focusedDay())));
}

Dashboard::~Dashboard() = default;

// Defined here because QPointer needs the complete MonthCalendar type to convert to a pointer, and
// the header only declares the class.
MonthCalendar *Dashboard::calendar() const { return m_calendar; }

bool Dashboard::canGoBack() {
    // Queued, so the application quits from the event loop after the present handler has returned,
    // not in the middle of it. Until then the page stays, as false tells the caller.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    return false;
}

// The day is taken by value because a reference to the caller's temporary would dangle once the
// coroutine suspends. The local controller copy keeps the controller alive during the request even
// if the page is closed. After the wait no member may be touched before self has been checked.
QCoro::Task<> Dashboard::loadMonth(QDateTime day) {
    QPointer<Dashboard> self(this);
    auto controller = m_controller;
    co_await controller->geteventsummarybymonth(day);
    if (self && self->m_calendar)
        self->m_calendar->update();
}

void Dashboard::build() {
    const auto [outer, bar] = screenFrame(this, trKey(QStringLiteral("DASHBOARD")));

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("dashboardScroll"));
    scroll->setFocusPolicy(Qt::NoFocus);  // Tab goes to the calendar; the pane itself does nothing
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The content is resized to the width of the pane, so the page scrolls vertically only.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    paintOnBackground(scroll);
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("dashboardContent"));
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(10, 2, 10, 14);
    column->setSpacing(4);

    m_calendar = eventCalendar(m_controller, content);
    connect(m_calendar, &MonthCalendar::daySelected, this, &Dashboard::onDayTapped);
    connect(m_calendar, &MonthCalendar::pageChanged, this, &Dashboard::onPageChanged);
    QPointer<Dashboard> self(this);
    // The callback reads focusedDay when it is called, so it loads the month in view at that time
    // and not the one in view when the page was built.
    QWidget *monthFailed = monthLoadStrip(
        m_controller,
        [self] {
            if (self)
                spawn(self->loadMonth(firstOfMonth(self->m_controller->focusedDay())));
        },
        content);
    column->addWidget(calendarCard(m_calendar, content, monthFailed));

    // The cards below keep references to counters inside this controller, which the page holds
    // through m_controller. The order of the calls is the order on the screen.
    Dashboardcontroller &c = *m_controller;
    column->addWidget(counterCard(QStringLiteral("eventNotConfirmCard"), trKey(QStringLiteral("Event Not Confirm")),
                                  mi::event_busy, color::Swipe, c.eventNotConfirmCount, true, content));
    column->addWidget(counterCard(QStringLiteral("menuNotConfirmCard"), trKey(QStringLiteral("Menu Not Confirm")),
                                  mi::restaurant_menu, QColor::fromRgba(0xFF4CAF50), c.menuNotConfirmCount, false,
                                  content));
    column->addWidget(counterCard(QStringLiteral("activeCategoryCard"), trKey(QStringLiteral("Active Category Count")),
                                  mi::restaurant_menu, QColor::fromRgba(0xFF673AB7), c.activeCategoryCount, false,
                                  content));
    // This caption reads the same in every interface language.
    column->addWidget(counterCard(QStringLiteral("activeItemCard"), QStringLiteral("Active Item Count"), mi::abc,
                                  QColor::fromRgba(0xFFE91E63), c.activeItemCount, false, content));
    column->addStretch();
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    installDrawer(this, bar);
}

// The days and the request are handed to the controller before the navigation, because
// offAllNamed() puts the list in place of every screen, this one included. The request runs on the
// controller and not on the page, so it does not depend on the page surviving. A date becomes a
// time at the start of that day: 14 May turns into 14 May 00:00 local time.
void Dashboard::onDayTapped(const QDate &day, const QDate &focus) {
    // The list shows the registered controller, which the drawer's EVENT LIST may have put in
    // place of the one this screen shows.
    auto c = dashboardcontroller();
    c->selectedDay = day.startOfDay();
    c->focusedDay = focus.startOfDay();
    spawn(c->geteventsbydate(day.startOfDay()));
    Navigator::instance().offAllNamed(route::eventList);
}

// Works on m_controller, unlike onDayTapped(), because the calendar on this screen was built from
// that one. The focused day is stored before the load, so that the failure strip asks for the same
// month again.
void Dashboard::onPageChanged(const QDate &focus) {
    m_controller->focusedDay = focus.startOfDay();
    spawn(loadMonth(firstOfMonth(focus.startOfDay())));
}

}  // namespace zestiva
