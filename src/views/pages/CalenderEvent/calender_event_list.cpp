/*
 * Shows a month calendar together with the events of one day, as a wide page with two columns or a
 * narrow page with the list below. The dashboard controller holds the focused day, the selected
 * day and the events; taps on the calendar write the days there and start loads, and the list and
 * its title follow the controller. The month has to be loaded before the day. Loads run as
 * coroutines that may finish after the page has closed, so they hold a guarded pointer to it and
 * test that before touching the page.
 */
#include "views/pages/CalenderEvent/calender_event_list.h"

#include "base/json_reader.h"
#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/customer/customer_controller.h"
#include "controllers/dashboard_controller.h"
#include "controllers/network_status_controller.h"
#include "platform/async.h"
#include "platform/console.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/translator.h"
#include "utils/name_by_language.h"
#include "views/pages/CalenderEvent/event_calendar.h"
#include "views/pages/screen_frame.h"
#include "views/pages/Customer/CustoEvent/EventMenu/event_menu.h"
#include "views/pages/Customer/CustoEvent/custo_ls_event.h"
#include "views/pages/Customer/CustoEvent/event_form.h"
#include "views/pages/Customer/CustoEvent/event_list.h"
#include "views/themes/app_bar.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/elided_label.h"
#include "views/widget/filled_button.h"
#include "views/widget/material_icon.h"
#include "views/widget/record_list_view.h"
#include "views/widget/small_spinner.h"
#include "views/widget/snackbar.h"
#include "views/widget/plain_label.h"
#include "utils/date_time_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace zestiva {

namespace {

QString text(const std::optional<QString> &v) { return v.value_or(QString()); }

// Only 1 means yes; a missing flag and any other number read as no.
QString yesNo(const std::optional<qint64> &flag) {
    return trKey(flag && *flag == 1 ? QStringLiteral("Yes") : QStringLiteral("No"));
}

// One line of a card: icon tile, "<label> : " and the value.
QWidget *cardLine(char16_t glyph, QRgb rgb, const QString &labelKey, const QString &value, const QString &objectName,
                  QWidget *parent) {
    auto *line = new QWidget(parent);
    // Lets a click on the line through to the card below, which opens the event list.
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    const QColor c = QColor::fromRgba(rgb);
    QColor pale = c;
    pale.setAlphaF(0.1);
    row->addWidget(new IconTile(glyph, pale, c, 30, 20, 8, line));
    auto *label = new ElidedLabel(trKey(labelKey) + QStringLiteral(" : "), line);
    mediumTextStyle(15, color::TextBlack).applyTo(label);
    row->addWidget(label);
    auto *val = new ElidedLabel(value, line);
    val->setObjectName(objectName);
    val->setToolTip(plainToolTip(value));
    normalTextStyle(15, color::TextBlack).applyTo(val);
    row->addWidget(val, 1);
    return line;
}

}  // namespace

// A missing time gives an empty text, "18:30:00" gives "06:30 PM", and a time that cannot be read
// is shown as it came.
QString eventTimeText(const std::optional<QString> &eventTime) {
    if (!eventTime)
        return QString();
    return amPmTime(*eventTime).value_or(*eventTime);
}

CalendarDayPage::CalendarDayPage(bool wide, const QString &routeName, QWidget *parent) : Page(parent), m_wide(wide) {
    setObjectName(routeName);
    dashboardController_ = dashboardcontroller();
    networkController_ = Registry::put<NetworkStatusController>();
    // A successful month load empties the day's list, so the day is loaded after the month:
    // the wide page loads the focused day, the narrow page the day it shows (the selected day).
    spawn(loadMonth(firstOfMonth(dashboardController_->focusedDay()), true));
}

// Loads the month's summary and, with thenDay, the events of one day after it. The day is taken by
// value because the coroutine still needs it after the caller's own value may be gone.
QCoro::Task<> CalendarDayPage::loadMonth(QDateTime day, bool thenDay) {
    QPointer<CalendarDayPage> self(this);
    // The controller and the wide flag are copied before the first wait, so the day load below
    // does not need the page to exist any more.
    auto controller = dashboardController_;
    const bool wide = m_wide;
    co_await controller->geteventsummarybymonth(day);
    // The page may have closed during the wait, or its calendar may not be built yet.
    if (self && self->m_calendar)
        self->m_calendar->update();
    // The day is read after the month has arrived, so a day chosen in the meantime is the one
    // loaded.
    if (thenDay)
        co_await controller->geteventsbydate(wide ? controller->focusedDay() : controller->selectedDay());
}

MonthCalendar *CalendarDayPage::calendar() const { return m_calendar; }

// Reloads the selected day only; the month's summary stays as it is.
void CalendarDayPage::refresh() { spawn(dashboardController_->geteventsbydate(dashboardController_->selectedDay())); }

void CalendarDayPage::build() {
    const auto [outer, bar] = screenFrame(this, trKey(QStringLiteral("Event List")));

    // The calendar has to exist before the card that holds it is made.
    m_calendar = eventCalendar(dashboardController_, this);
    connect(m_calendar, &MonthCalendar::daySelected, this, &CalendarDayPage::onDayTapped);
    connect(m_calendar, &MonthCalendar::pageChanged, this, &CalendarDayPage::onPageChanged);
    QPointer<CalendarDayPage> self(this);
    QWidget *monthFailed = monthLoadStrip(
        dashboardController_,
        [self] {
            // A retry loads the day again as well, because a successful month load empties the
            // day's list.
            if (self)
                spawn(self->loadMonth(firstOfMonth(self->dashboardController_->focusedDay()), true));
        },
        this);
    RoundedCard *card = calendarCard(m_calendar, this, monthFailed);
    connect(card, &RoundedCard::tapped, this, &CalendarDayPage::onCalendarCardTapped);

    QWidget *dayList = buildDayList();
    if (m_wide) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(8, 0, 8, 8);
        row->setSpacing(8);
        auto *left = new QVBoxLayout;
        left->addWidget(card);
        // Keeps the calendar card at the top of its column; the list beside it takes the full
        // height.
        left->addStretch();
        row->addLayout(left, 1);
        row->addWidget(dayList, 1);
        outer->addLayout(row, 1);
    } else {
        auto *col = new QVBoxLayout;
        col->setContentsMargins(8, 0, 8, 8);
        col->setSpacing(4);
        col->addWidget(card);
        col->addWidget(dayList, 1);
        outer->addLayout(col, 1);
    }

    installDrawer(this, bar);
}

QWidget *CalendarDayPage::buildDayList() {
    auto *list = new RecordListView<dateEvent>(
        dashboardController_->dateEvents, [this](const dateEvent &e, const CardContext &) { return eventCard(e); },
        this);
    list->setObjectName(QStringLiteral("dayList"));
    list->layout()->setContentsMargins(0, 6, 0, 0);
    list->titleLabel()->setObjectName(QStringLiteral("dayTitle"));
    list->online(networkController_->isConnected).loads(dashboardController_->dateEventsLoad).onRefresh([this] {
        refresh();
    });
    // On the wide page the View button shows a spinner while isSubmitting is set. A card reads
    // that flag only when it is built, so the cards are built anew when it changes.
    if (m_wide)
        list->rebuildOn(customerController()->isSubmitting);
    m_dayList = list;
    auto showDay = [this] {
        if (m_dayList)
            m_dayList->setTitle(screenDate(dashboardController_->selectedDay().date()));
    };
    // The list is the connection's context, so the connection ends when the list is destroyed.
    connect(&dashboardController_->selectedDay, &RxNotifier::changed, list, showDay);
    // The signal reports changes only, so the first title has to be set by hand.
    showDay();
    return list;
}

// Builds the card of one event, with its details on the left and the buttons on the right. The
// event is passed by reference, so the click handlers keep copies of what they need and do not
// depend on the list's record.
QWidget *CalendarDayPage::eventCard(const dateEvent &e) {
    auto *card = new RoundedCard(12, color::CardWhite, nullptr);
    card->setObjectName(QStringLiteral("eventCard_%1").arg(json::idText(e.id, QStringLiteral("null"))));
    card->setShadow(std::nullopt);
    card->setLine(color::DarkGrey, 1);
    card->setCursor(Qt::PointingHandCursor);
    card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);  // as tall as its content
    auto *row = new QHBoxLayout(card);
    const int m = RoundedCard::kShadowRoom;
    row->setContentsMargins(m + 8, m + 6, m + 8, m + 6);
    row->setSpacing(10);

    auto *lines = new QVBoxLayout;
    lines->setSpacing(6);
    // "N/A" stands for an absent name only; a name that is present but empty stays empty.
    const QString customer =
        nameByLanguage(e.customer_name_eng, e.customer_name_hin, e.customer_name_oth).value_or(QStringLiteral("N/A"));
    const QString eventName =
        nameByLanguage(e.event_name_eng, e.event_name_hin, e.event_name_oth).value_or(QStringLiteral("N/A"));
    lines->addWidget(
        cardLine(mi::person, 0xFF2196F3, QStringLiteral("Name"), customer, QStringLiteral("customerName"), card));
    lines->addWidget(
        cardLine(mi::event, 0xFFFF9800, QStringLiteral("Event Name"), eventName, QStringLiteral("eventName"), card));
    lines->addWidget(cardLine(mi::date_range, 0xFF4CAF50, QStringLiteral("Time"), eventTimeText(e.event_time),
                              QStringLiteral("eventTime"), card));
    lines->addWidget(
        cardLine(mi::location_pin, 0xFFE91E63, QStringLiteral("Venue"), text(e.venue), QStringLiteral("venue"), card));
    auto *flags = new QHBoxLayout;
    flags->setSpacing(0);
    // Adds one label and its yes or no to the row. It captures local variables by reference, so it
    // must not be kept beyond this method.
    auto flag = [&](const QString &key, const std::optional<qint64> &v, const QString &name) {
        auto *l = new ElidedLabel(trKey(key) + QStringLiteral(" : "), card);
        boldTextStyle(14, color::TextBlack).applyTo(l);
        auto *val = new ElidedLabel(yesNo(v), card);
        val->setObjectName(name);
        normalTextStyle(14, color::TextBlack).applyTo(val);
        flags->addWidget(l);
        flags->addWidget(val);
    };
    flag(QStringLiteral("Menu"), e.menu_confirm, QStringLiteral("menuFlag"));
    flags->addSpacing(20);
    flag(m_wide ? QStringLiteral("Event") : QStringLiteral("EVENT"), e.event_confirm, QStringLiteral("eventFlag"));
    flags->addStretch();
    lines->addLayout(flags);
    row->addLayout(lines, 1);

    const QString id = json::idText(e.id, QStringLiteral("null"));
    const QString customerId = json::idText(e.customerid, QStringLiteral("null"));
    // The three names are handed on as they are, so that the page opened can choose by language
    // itself.
    const QString cEng = text(e.customer_name_eng), cHin = text(e.customer_name_hin), cOth = text(e.customer_name_oth);
    QPointer<CalendarDayPage> self(this);
    auto openEventList = [customerId, cEng, cHin, cOth] {
        Navigator::instance().push(new EventList(customerId, cEng, cHin, cOth));
    };
    // Unlike openEventList, this passes the event's id besides the customer's.
    auto openCustoLsEvent = [customerId, id, cEng, cHin, cOth] {
        Navigator::instance().push(new custoLsEvent(customerId, id, cEng, cHin, cOth));
    };
    // A tap on the card outside the buttons opens the customer's events, on the wide and the
    // narrow page alike.
    connect(card, &RoundedCard::tapped, this, openEventList);

    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(m_wide ? 10 : 6);
    const ButtonSize size{38, 96};
    // Returns the button so that the caller can change it further, as the View button needs for
    // its spinner.
    auto addButton = [&](const QString &key, const QColor &fill, std::function<void()> action, const QString &name) {
        FilledButton *b = globalappbtn(trKey(key), fill, std::move(action), size, boldTextStyle(15, color::White));
        b->setObjectName(name);
        b->setParent(card);
        buttons->addWidget(b);
        return b;
    };
    FilledButton *viewButton = addButton(
        QStringLiteral("View"), color::Submit,
        [self, e] {
            if (self)
                spawn(self->view(e));
        },
        QStringLiteral("viewButton"));
    // The flag belongs to the customer controller and not to one event, so each card built while
    // it is set shows the spinner.
    if (m_wide && customerController()->isSubmitting()) {
        viewButton->setText(QString());
        auto *spinner = new SmallSpinner(viewButton);
        spinner->setObjectName(QStringLiteral("viewSpinner"));
        // No layout places the spinner, so it is centred by hand in the 96 by 38 button: one of 24
        // by 24 would sit at 36, 7.
        spinner->move((96 - spinner->width()) / 2, (38 - spinner->height()) / 2);
    }
    addButton(
        QStringLiteral("Edit"), color::green,
        [self, e, openCustoLsEvent] {
            if (!self)
                return;
            // The wide page opens its target at once, while the narrow one has to fetch the event
            // before its form can open.
            if (self->m_wide)
                openCustoLsEvent();
            else
                spawn(self->editNarrow(e));
        },
        QStringLiteral("editButton"));
    addButton(
        QStringLiteral("List"), color::Delete,
        [self, openEventList, openCustoLsEvent] {
            if (!self)
                return;
            if (self->m_wide)
                openCustoLsEvent();
            else
                openEventList();
        },
        QStringLiteral("listButton"));
    buttons->addStretch();
    row->addLayout(buttons);
    return card;
}

// Opens the event's menu once its menu list has loaded. The event is taken by value so that it
// outlives the waits, even if the day's list is replaced meanwhile.
QCoro::Task<> CalendarDayPage::view(dateEvent e) {
    QPointer<CalendarDayPage> self(this);
    const QString id = json::idText(e.id, QStringLiteral("null"));
    auto customers = customerController();
    // Started without waiting, so the two loads overlap. Only the result of the menu list below
    // decides whether the page opens, and the items may still be on their way then.
    spawn(customers->getItemsbymenulist(id));
    const bool loaded = co_await customers->getmenulist(id);
    // Once the page is gone, neither a message nor a new page should appear.
    if (!self)
        co_return;
    if (!loaded) {
        textfeildsnackbar(trKey(QStringLiteral("Please try again")));
        co_return;
    }
    // The event's names come before the customer's here. All of them are plain texts, so the
    // compiler would not notice a swap.
    Navigator::instance().push(new EventMenu(
        id, json::idText(e.customerid, QStringLiteral("null")), text(e.event_name_eng), text(e.event_name_hin),
        text(e.event_name_oth), text(e.customer_name_eng), text(e.customer_name_hin), text(e.customer_name_oth)));
}

// Fetches the single event first and opens the form only on success; a failure leaves the user on
// this page with a message.
QCoro::Task<> CalendarDayPage::editNarrow(dateEvent e) {
    QPointer<CalendarDayPage> self(this);
    const QString id = json::idText(e.id, QStringLiteral("null"));
    const bool loaded = co_await customerController()->fetchSingalCustoEvent(id);
    if (!self)
        co_return;
    if (!loaded) {
        textfeildsnackbar(trKey(QStringLiteral("Please try again")));
        co_return;
    }
    Navigator::instance().push(new EventForm(id, json::idText(e.customerid, QStringLiteral("null")),
                                             text(e.customer_name_eng), text(e.event_name_eng), text(e.event_name_hin),
                                             text(e.event_name_oth), false));
}

void CalendarDayPage::onDayTapped(const QDate &day, const QDate &focus) {
    Dashboardcontroller &c = *dashboardController_;
    c.listDay = day.startOfDay();
    // Setting the selected day changes the list's title at once, before the events of that day
    // arrive.
    c.selectedDay = day.startOfDay();
    c.focusedDay = focus.startOfDay();
    spawn(c.geteventsbydate(day.startOfDay()));
    // The days were changed in the controller, so the calendar is asked to repaint.
    if (m_calendar)
        m_calendar->update();
}

// Turning the page moves the focus but not the selected day, so the title stays. The day is not
// loaded again: after a successful month load the list stays empty until a day is tapped or the
// list refreshed.
void CalendarDayPage::onPageChanged(const QDate &focus) {
    dashboardController_->focusedDay = focus.startOfDay();
    spawn(loadMonth(firstOfMonth(focus.startOfDay()), false));
}

void CalendarDayPage::onCalendarCardTapped() {
    if (!m_wide)
        return;  // the narrow page is the current page already
    Navigator::instance().push(new CalendereventList());
}

// The wide flag settles more than the layout: it also decides which day loads first, whether View
// shows a spinner, and where Edit and List lead.
LsCalendereventList::LsCalendereventList(QWidget *parent)
    : CalendarDayPage(true, QStringLiteral("LsCalendereventList"), parent) {}

CalendereventList::CalendereventList(QWidget *parent)
    : CalendarDayPage(false, QStringLiteral("CalendereventList"), parent) {}

}  // namespace zestiva
