#pragma once
// The steps of a walk through the real application against the real stand-in: the application
// pointed at the stand-in, a real sign-in up to the dashboard, and every page reached as a user
// reaches it (a drawer entry, a card's button or a tap on a card, the back action), never made by
// the walk itself; an event of the sample data found through the dashboard's days; presses; and
// the sign-out.

#include "app.h"
#include "controllers/dashboard_controller.h"
#include "global_loader_overlay.h"
#include "platform/global_loader.h"
#include "platform/navigator.h"
#include "platform/settings.h"
#include "services/api_service.h"
#include "support/shots.h"
#include "support/standin_process.h"
#include "support/test_env.h"
#include "views/themes/app_bar.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/card_column.h"
#include "views/widget/global_text_field.h"
#include "views/widget/month_calendar.h"
#include "views/widget/record_list_view.h"
#include "views/widget/rounded_card.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoroTask>
#include <QDate>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWindow>
#include <QTest>
#include <functional>
#include <optional>

namespace zestiva::test::walk {

// Points the application's settings at the stand-in (after resetState(), in init()); with
// `fonts`, the documents' web fonts come from the stand-in too.
inline void useStandin(const StandinProcess &standin, bool fonts = false) {
    qputenv("ZESTIVA_LOGINBASEURL", (standin.origin() + "api/").toUtf8());
    qputenv("ZESTIVA_IMAGEBASEURL", standin.origin().toUtf8());
    if (fonts)
        qputenv("ZESTIVA_WEBFONTBASEURL", (standin.origin() + "fonts/").toUtf8());
    Settings::reload();
    ApiService::resetFromSettings();
}

// The stand-in of a walk with its own data folder, started once for the test program, and the
// application's shared state reset and pointed at it before each test function:
//
//     walk::Stage m_stage;
//     void initTestCase() { m_stage.start(); }
//     void init() { m_stage.prepare(); }
class Stage {
public:
    struct WebFonts {};
    // The documents' web fonts come from the stand-in too.
    static constexpr WebFonts webFonts{};

    Stage() = default;
    explicit Stage(WebFonts) : m_fonts(true) {}
    // The stand-in also answers the name fills, under `generativeKey`.
    explicit Stage(QByteArray generativeKey) : m_generativeKey(std::move(generativeKey)) {}

    // Starts the stand-in (with `extra` options); a failure fails the calling test function.
    void start(const QStringList &extra = {}) {
        QVERIFY(m_data.isValid());
        if (!m_generativeKey.isEmpty())
            qputenv("ZESTIVA_STANDIN_GENERATIVEKEY", m_generativeKey);
        QVERIFY2(m_standin.start(m_data.path(), extra), "the stand-in service did not start");
    }

    // Resets the shared state and points the application's settings at the stand-in.
    void prepare() {
        resetState();
        if (!m_generativeKey.isEmpty()) {
            qputenv("ZESTIVA_GENERATIVEURL", (m_standin.origin() + "generative/").toUtf8());
            qputenv("ZESTIVA_GENERATIVEKEY", m_generativeKey);
        }
        useStandin(m_standin, m_fonts);
    }

    const StandinProcess &standin() const { return m_standin; }
    QString dataPath() const { return m_data.path(); }

private:
    bool m_fonts = false;
    QByteArray m_generativeKey;
    QTemporaryDir m_data;
    StandinProcess m_standin;
};

// The screen on top of the route stack (dialogs aside).
inline QWidget *topScreen() { return Navigator::instance().topScreen(); }

// Runs the events waiting in the queue and those they post in turn (shots.h): queued calls and
// coroutine steps, zero-time timers, deferred deletions. It looks at no clock; what waits for the
// service or for a timer of its own is not run by it.
using test::drainEvents;

// True while the application is busy or moving: a load runs or the busy overlay shows, a
// dialog is still fading in, a drawer is still sliding open or shut.
inline bool inMotion() {
    if (loader().isLoading())
        return true;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        for (auto *overlay : window->findChildren<GlobalLoaderOverlay *>())
            if (overlay->isVisible())
                return true;
        // A fading dialog carries its opacity effect until the fade ends.
        for (QWidget *barrier : window->findChildren<QWidget *>(QStringLiteral("dialogBarrier")))
            if (barrier->isVisible() && barrier->graphicsEffect())
                return true;
        // A drawer at rest is shut (its host hidden) or wholly out at the left edge.
        for (DrawerHost *host : window->findChildren<DrawerHost *>())
            if (host->isVisible() && !(host->isOpen() && host->drawer() && host->drawer()->x() == 0))
                return true;
    }
    return false;
}

// Waits until the application is at rest (see inMotion) and stays so once the events the last
// step posted have run: a page that starts its next load from a queued step is caught busy
// again. False when it is not at rest within `timeoutMs`.
inline bool waitForRest(int timeoutMs = 15000) {
    const QDeadlineTimer deadline(timeoutMs);
    for (int calm = 0; calm < 2;) {
        if (!QTest::qWaitFor([] { return !inMotion(); }, int(qMax<qint64>(1, deadline.remainingTime()))))
            return false;
        drainEvents();
        calm = inMotion() ? 0 : calm + 1;
    }
    return true;
}

// Scrolls the panes that hold `widget` until it shows, as a user scrolls to a control below the
// fold: a scroll area to the widget, a list that places its rows itself until the row shows whole
// (or its top, when it is taller than the list).
inline void scrollIntoView(QWidget *widget) {
    for (QWidget *p = widget->parentWidget(); p; p = p->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(p);
            area && area->widget() && area->widget()->isAncestorOf(widget)) {
            area->ensureWidgetVisible(widget, 0, 0);
        } else if (auto *pane = qobject_cast<QAbstractScrollArea *>(p);
                   pane && pane->viewport()->isAncestorOf(widget)) {
            QWidget *view = pane->viewport();
            const QRect r(widget->mapTo(view, QPoint()), widget->size());
            QScrollBar *bar = pane->verticalScrollBar();
            if (r.top() < 0 || (r.bottom() >= view->height() && r.height() > view->height()))
                bar->setValue(bar->value() + r.top());
            else if (r.bottom() >= view->height())
                bar->setValue(bar->value() + r.bottom() - view->height() + 1);
        }
    }
}

// The shown widget named `name` under `in`, once widgets deleted by a rebuild are gone (a rebuild
// hides what it replaces before that goes). Null when none shows.
inline QWidget *shownChild(QWidget *in, const QString &name) {
    drainEvents();
    for (QWidget *w : in ? in->findChildren<QWidget *>(name) : QList<QWidget *>())
        if (w->isVisible())
            return w;
    return nullptr;
}

// The name a failure gives a widget.
inline QString nameOf(const QWidget *w) {
    if (!w)
        return QStringLiteral("nothing (out of view)");
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// A click of `button` at `pos` in `widget` (its centre when not given) made through the top-level
// window, as a mouse makes it: Qt finds the child under that point and delivers the press there, and
// the release reaches only the widget that accepted the press. A control covered by another widget,
// or one that ignores the press, gets no click, as it would get none from a user. As a user does,
// the click waits until the control shows and nothing covers it (the busy overlay, a closing
// layer), and a control below the fold of a scrolling pane is scrolled into view first.
inline void click(QWidget *widget, std::optional<QPoint> pos = std::nullopt, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = {}) {
    QVERIFY2(widget, "no widget to click");
    const QString name = nameOf(widget);
    QWidget *top = widget->window();
    QVERIFY2(top->windowHandle(), "the widget's window is not shown");
    QPointer<QWidget> target(widget);
    const auto point = [&target, top, pos] { return target->mapTo(top, pos.value_or(target->rect().center())); };
    // A page that reloads meanwhile builds its rows again: the user clicks the same control, the
    // one of that name under the nearest named holder that is still one of a kind (the card
    // "eventCard_7", then its "pdfButton").
    QStringList holders;
    for (QWidget *p = widget->parentWidget(); p && p != top; p = p->parentWidget())
        if (!p->objectName().isEmpty())
            holders << p->objectName();
    const auto single = [](QWidget *in, const QString &objectName) -> QWidget * {
        QWidget *found = nullptr;
        for (QWidget *w : in->findChildren<QWidget *>(objectName))
            if (w->isVisible()) {
                if (found)
                    return nullptr;
                found = w;
            }
        return found;
    };
    const auto relocate = [&target, top, objectName = widget->objectName(), holders, single] {
        if ((target && target->isVisible()) || objectName.isEmpty())
            return;
        for (const QString &holder : holders)
            if (QWidget *in = single(top, holder)) {
                if (QWidget *again = single(in, objectName)) {
                    target = again;
                    return;
                }
            }
        if (QWidget *again = single(top, objectName))
            target = again;
    };
    // The point must be the widget's (or one of its children's), else the press goes elsewhere.
    const auto reaches = [&target, top, &point, &relocate] {
        relocate();
        if (!target || !target->isVisible())
            return false;
        scrollIntoView(target);
        QWidget *hit = top->childAt(point());
        return hit == target || target->isAncestorOf(hit);
    };
    if (!QTest::qWaitFor(reaches, 15000)) {
        QVERIFY2(target, qPrintable(name + QStringLiteral(" went away before it could be clicked")));
        QVERIFY2(target->isVisible(), qPrintable(name + QStringLiteral(" is not shown")));
        QFAIL(qPrintable(QStringLiteral("%1 is covered by %2 at the click's point, on %3")
                             .arg(name, nameOf(top->childAt(point())), nameOf(topScreen()))));
    }
    QTest::mouseClick(top->windowHandle(), button, modifiers, point());
}

// Types `text` into a line field as a user does: once the application is at rest (the busy
// overlay takes every key while it shows), a click into the field, what it held selected and
// deleted, then the keys. Text outside Latin-1 goes as the keyboard sends it, a key event a
// character. False when the application did not come to rest, or the field does not end up
// holding the text (a key was lost).
[[nodiscard]] inline bool typeInto(QLineEdit *input, const QString &text) {
    if (!input || !waitForRest())
        return false;
    scrollIntoView(input);
    click(input);
    input->selectAll();
    QTest::keyClick(input, Qt::Key_Delete);
    for (const QChar c : text) {
        if (c.unicode() < 0x100) {
            QTest::keyClick(input, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Press, input, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, input, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    return input->text().contains(text);
}

// A drag with the left button through the top-level window, as a mouse makes it: a press at
// `fromPos` in `from`, moves in steps to `toPos` in `to`, and the release there.
inline void drag(QWidget *from, QPoint fromPos, QWidget *to, QPoint toPos) {
    QVERIFY2(from && to, "no widget to drag from or to");
    QWidget *top = from->window();
    QVERIFY2(top->windowHandle() && to->window() == top, "the widgets are not in one shown window");
    const QPoint start = from->mapTo(top, fromPos);
    const QPoint end = to->mapTo(top, toPos);
    QTest::mousePress(top->windowHandle(), Qt::LeftButton, {}, start);
    for (int step = 1; step <= 8; ++step)
        QTest::mouseMove(top->windowHandle(), start + (end - start) * step / 8);
    QTest::mouseRelease(top->windowHandle(), Qt::LeftButton, {}, end);
}

// True once the dashboard shows on top.
inline bool waitForDashboard() {
    return QTest::qWaitFor(
        [] {
            QWidget *screen = topScreen();
            return screen && screen->objectName() == QLatin1String("Dashboard") && screen->isVisible();
        },
        20000);
}

// Signs in on the sign-in screen on top by typing `mobile` and `password` and pressing the
// button; true once the dashboard shows.
inline bool signIn(const QString &mobile, const QString &password) {
    if (!QTest::qWaitFor([] { return Navigator::instance().routeNames() == QStringList{"LoginScreen"}; }, 10000))
        return false;
    QWidget *login = Navigator::instance().top();
    auto *phone = login->findChild<QLineEdit *>("phoneField");
    auto *secret = login->findChild<QLineEdit *>("passwordField");
    auto *button = login->findChild<QPushButton *>("loginButton");
    if (!phone || !secret || !button)
        return false;
    if (!typeInto(phone, mobile) || !typeInto(secret, password))
        return false;
    click(button);
    return waitForDashboard();
}

// Builds and shows the application at `size` and signs in with `mobile` and `password`; true
// once the dashboard shows. Every walk starts here (or at signInWithDemo).
inline bool startAndSignIn(MyApp &root, const QString &mobile, const QString &password, QSize size = QSize(1100, 760)) {
    root.build();
    root.resize(size);
    root.show();
    return signIn(mobile, password);
}

// Builds and shows the application and signs in with the demo account through the sign-in
// page's demo button; true once the dashboard shows.
inline bool signInWithDemo(MyApp &root, QSize size = QSize(1100, 760)) {
    root.build();
    root.resize(size);
    root.show();
    if (!QTest::qWaitFor([] { return Navigator::instance().routeNames() == QStringList{"LoginScreen"}; }, 10000))
        return false;
    QWidget *login = Navigator::instance().top();
    auto *demo = login->findChild<QPushButton *>("demoLogin");
    auto *phone = login->findChild<QLineEdit *>("phoneField");
    auto *button = login->findChild<QPushButton *>("loginButton");
    if (!demo || !phone || !button)
        return false;
    click(demo);
    // The demo button fills in the demo account.
    if (phone->text() != Settings::demoMobile()) {
        qWarning("the demo button left the mobile field at \"%s\"", qPrintable(phone->text()));
        return false;
    }
    click(button);
    return waitForDashboard();
}

// Builds and shows the application and signs in as another account of the stand-in (typed into
// the sign-in page); true once the dashboard shows.
inline bool signInAs(MyApp &root, const QString &mobile, const QString &password, QSize size = QSize(1100, 760)) {
    return startAndSignIn(root, mobile, password, size);
}

// The card of an event on the screen on top, once cards deleted by a rebuild are gone.
inline QWidget *eventCard(const QString &eventId) {
    drainEvents();
    QWidget *screen = Navigator::instance().topScreen();
    return screen ? screen->findChild<QWidget *>("eventCard_" + eventId) : nullptr;
}

// Opens the drawer of the screen on top with its app bar's menu button; null when that screen
// carries none or it did not open.
inline WidgetDrawer *openDrawer() {
    QWidget *screen = topScreen();
    auto *host = screen ? screen->findChild<DrawerHost *>() : nullptr;
    auto *bar = screen ? screen->findChild<AppBar *>() : nullptr;
    // A main screen's leading button is the menu; a pushed page carries it beside its back arrow.
    QToolButton *menu = bar ? (bar->drawerButton() ? bar->drawerButton() : bar->leadingButton()) : nullptr;
    if (!host || !menu)
        return nullptr;
    // A page opened from the drawer leaves it open beneath: back there, it is still open.
    if (host->isOpen() && host->drawer() && host->drawer()->x() == 0)
        return host->drawer();
    click(menu);
    if (!QTest::qWaitFor([host] { return host->drawer() && host->drawer()->x() == 0; }, 5000))
        return nullptr;
    return host->drawer();
}

// Opens the group of the drawer's `row` with a tap on the group's head when the row is one of its
// closed members; false when it does not show then.
inline bool revealDrawerEntry(WidgetDrawer *drawer, QWidget *row) {
    if (row->isVisibleTo(drawer))
        return true;
    QWidget *members = row->parentWidget();
    QString head = members ? members->objectName() : QString();
    head.chop(int(qstrlen("Members")));
    auto *headRow = drawer->findChild<QAbstractButton *>(head);
    if (!headRow)
        return false;
    click(headRow);
    if (!QTest::qWaitFor([row, drawer] { return row->isVisibleTo(drawer); }, 2000)) {
        qWarning("the group %s did not open", qPrintable(head));
        return false;
    }
    return true;
}

// Chooses a drawer entry as a user does: opens the drawer of the screen on top, opens the
// entry's group when the entry is one of its members, and taps the entry. `entry` is the row's
// object name ("drawer_UNIT"). False when the drawer or the entry was not there.
inline bool chooseDrawerEntry(const QString &entry) {
    WidgetDrawer *drawer = openDrawer();
    if (!drawer) {
        qWarning("no drawer opens on %s", qPrintable(topScreen() ? topScreen()->objectName() : QString()));
        return false;
    }
    auto *row = drawer->findChild<QAbstractButton *>(entry);
    if (!row) {
        qWarning("the drawer offers no %s", qPrintable(entry));
        return false;
    }
    if (!revealDrawerEntry(drawer, row))
        return false;
    click(row);
    return true;
}

// The card of customer `id` on the customer page `page` (wide or narrow): typed into the list's
// search field (`search`, the name as the interface language shows it) when given, else looked
// for page by page with LOAD MORE. Null when it never showed.
inline QWidget *customerCardOn(QWidget *page, const QString &id, const QString &search = QString()) {
    const QString name = QStringLiteral("customerCard_") + id;
    const auto card = [page, &name] { return shownChild(page, name); };
    (void)QTest::qWaitFor(
        [page] { return !page->findChildren<QWidget *>(QRegularExpression("^customerCard_")).isEmpty(); }, 10000);
    (void)waitForRest();
    auto *list = page->findChild<RecordListBase *>();
    if (!search.isEmpty() && list && list->searchField()) {
        if (!typeInto(list->searchField()->input(), search))
            return nullptr;
    }
    // Cards are built only for the rows in view: the list is scrolled through, then the next
    // page asked for.
    const auto scrollThrough = [&] {
        if (!list)
            return;
        for (int row = 0; row < list->column()->rowCount() && !card(); ++row) {
            list->column()->scrollToRow(row);
            drainEvents();
        }
    };
    for (int more = 0; more < 20; ++more) {
        // The rows asked for (or the search's) have come and the list has laid them out.
        (void)waitForRest();
        scrollThrough();
        if (card())
            break;
        auto *bar = page->findChild<QWidget *>("loadMoreBar");
        if (!bar || !bar->isVisible())
            break;
        const int rows = list ? list->column()->rowCount() : 0;
        click(bar);
        (void)QTest::qWaitFor([&] { return !list || list->column()->rowCount() > rows; }, 5000);
    }
    // Not among the rows: given a moment more before the walk is told that it never showed.
    if (!card())
        (void)QTest::qWaitFor([&] { return card() != nullptr; }, 5000);
    return card();
}

// The card of customer `id` on the wide customer page that the drawer's CUSTOMER opens (see
// customerCardOn). Null when it never showed.
inline QWidget *customerCard(const QString &id, const QString &search = QString()) {
    if (!chooseDrawerEntry(QStringLiteral("drawer_CUSTOMER")))
        return nullptr;
    if (!QTest::qWaitFor([] { return topScreen()->objectName() == QLatin1String("LsCustomer"); }, 10000))
        return nullptr;
    return customerCardOn(topScreen(), id, search);
}

// The narrow customer list, reached as a user reaches it: CUSTOMER in the drawer, a new customer
// named `name` (and `contact`) added on the wide form; the success replaces every screen with
// the narrow list. Null when it did not open.
inline bool closeResultDialogs();

inline QWidget *narrowCustomerList(const QString &name, const QString &contact = QStringLiteral("9825000001")) {
    if (!chooseDrawerEntry(QStringLiteral("drawer_CUSTOMER")))
        return nullptr;
    if (!QTest::qWaitFor([] { return topScreen()->objectName() == QLatin1String("LsCustomer"); }, 10000))
        return nullptr;
    QWidget *page = topScreen();
    for (const auto &[field, text] : {std::pair{"nameEngField", name}, std::pair{"contactField", contact}}) {
        auto *f = page->findChild<GlobalTextField *>(QLatin1String(field));
        if (!f || !typeInto(f->input(), text))
            return nullptr;
    }
    auto *submit = page->findChild<QWidget *>("submitButton");
    if (!submit)
        return nullptr;
    click(submit);
    // The add's notice shows above the list; its "ok" closes it.
    if (!QTest::qWaitFor(
            [] {
                return Navigator::instance().routeNames() == QStringList{"CustomerList", "showSuccessDialog"};
            },
            15000))
        return nullptr;
    if (!closeResultDialogs())
        return nullptr;
    return topScreen();
}

// The events page of customer `id`, reached as a user does: CUSTOMER in the drawer, then a tap
// on the customer's card (see customerCard). Null when it did not open.
inline QWidget *customerEventsPage(const QString &id, const QString &search = QString()) {
    QWidget *card = customerCard(id, search);
    if (!card)
        return nullptr;
    // The card's name line: a press there is no button's.
    click(card, QPoint(card->width() / 2, 10));
    if (!QTest::qWaitFor(
            [] {
                const QString name = topScreen()->objectName();
                return name == QLatin1String("custoLsEvent") || name == QLatin1String("EventList");
            },
            15000))
        return nullptr;
    return topScreen();
}

// The card of event `eventId` on the screen on top; on the narrow events page it is unfolded to
// its buttons. Null when it never showed.
inline QWidget *unfoldedEventCard(const QString &eventId) {
    if (!QTest::qWaitFor([&eventId] { return eventCard(eventId) != nullptr; }, 15000))
        return nullptr;
    // The page's loads rebuild its cards: the card is taken once they have answered.
    (void)waitForRest();
    if (!QTest::qWaitFor([&eventId] { return eventCard(eventId) != nullptr; }, 5000))
        return nullptr;
    if (topScreen()->objectName() == QLatin1String("EventList")) {
        if (auto *fold = eventCard(eventId)->findChild<QWidget *>("foldArrow")) {
            click(fold);
            (void)QTest::qWaitFor(
                [&eventId] { return eventCard(eventId) && eventCard(eventId)->findChild<QWidget *>("pdfButton"); },
                5000);
        }
    }
    return eventCard(eventId);
}

// The card of event `eventId` on the events page of customer `customerId`, reached through the
// customer's card (see customerEventsPage), unfolded to its buttons. Null when it never showed.
inline QWidget *eventCardOnItsPage(const QString &customerId, const QString &eventId) {
    return customerEventsPage(customerId) ? unfoldedEventCard(eventId) : nullptr;
}

// A press near the top of a card, away from its buttons: a tap on the card itself; then the
// steps the tap queued have run.
inline void tapCard(QWidget *card) {
    QVERIFY2(card, "no such card");
    click(card, QPoint(card->width() / 2, RoundedCard::kShadowRoom + 4));
    drainEvents();
}

// The card of event `e` on the day list that the drawer's EVENT LIST opens: its calendar paged
// to the event's month with the arrows, and the event's day tapped. Null when it never showed.
inline QWidget *dayListEventCard(const dateEvent &e) {
    const QDate day = QDate::fromString(e.event_date.value_or(QString()), QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid() || !e.id)
        return nullptr;
    const QString id = QString::number(*e.id);
    // Each step says where the walk stopped; a busy machine is given its time.
    if (!chooseDrawerEntry(QStringLiteral("drawer_EVENT_LIST"))) {
        qWarning("day list: the drawer's EVENT LIST could not be chosen");
        return nullptr;
    }
    if (!QTest::qWaitFor(
            [] {
                return topScreen()->objectName() == QLatin1String("LsCalendereventList") &&
                       topScreen()->findChild<MonthCalendar *>();
            },
            30000)) {
        qWarning("day list: the page did not open (on %s)", qPrintable(nameOf(topScreen())));
        return nullptr;
    }
    QWidget *page = topScreen();
    auto *calendar = page->findChild<MonthCalendar *>();
    const auto month = [](const QDate &d) { return d.year() * 12 + d.month(); };
    for (int step = 0; step < 36 && month(calendar->focusedDay()) != month(day); ++step) {
        QToolButton *arrow =
            month(calendar->focusedDay()) < month(day) ? calendar->nextButton() : calendar->previousButton();
        click(arrow);
        drainEvents();
    }
    if (month(calendar->focusedDay()) != month(day)) {
        qWarning("day list: the calendar did not reach %s", qPrintable(day.toString(Qt::ISODate)));
        return nullptr;
    }
    click(calendar, calendar->dayRect(day).center());
    const QString name = QStringLiteral("eventCard_") + id;
    const auto card = [page, &name] { return shownChild(page, name); };
    if (!QTest::qWaitFor([&] { return card() != nullptr; }, 30000))
        qWarning("day list: %s is not shown on %s", qPrintable(name), qPrintable(day.toString(Qt::ISODate)));
    return card();
}

// The narrow events page of the customer of event `e`, reached as a user reaches it: the
// event's card on the day list (see dayListEventCard) tapped. Null when it did not open.
inline QWidget *narrowEventsPage(const dateEvent &e) {
    QWidget *card = dayListEventCard(e);
    if (!card)
        return nullptr;
    tapCard(card);
    if (!QTest::qWaitFor([] { return topScreen()->objectName() == QLatin1String("EventList"); }, 15000))
        return nullptr;
    return topScreen();
}

// The card of event `e` on the narrow events page of its customer (see narrowEventsPage),
// unfolded to its buttons. Null when it never showed.
inline QWidget *narrowEventCard(const dateEvent &e) {
    return narrowEventsPage(e) ? unfoldedEventCard(QString::number(*e.id)) : nullptr;
}

// Leaves the page on top by its app bar's back arrow; true once the screen below shows.
inline bool goBack() {
    QWidget *page = topScreen();
    AppBar *bar = nullptr;
    for (AppBar *b : page ? page->findChildren<AppBar *>() : QList<AppBar *>())
        if (b->isVisible() && !bar)
            bar = b;
    QToolButton *arrow = bar ? bar->leadingButton() : nullptr;
    if (!arrow || !arrow->property(Navigator::backControlProperty).toBool()) {
        qWarning("%s has no back arrow", qPrintable(page ? page->objectName() : QString()));
        return false;
    }
    QPointer<QWidget> left(page);
    click(arrow);
    return QTest::qWaitFor([left] { return !left || topScreen() != left; }, 10000);
}

// Closes the result dialogs on top ("Success!", "Not Success!") with their button, as a user
// does, down to the screen or the first dialog of another kind; true once none is on top.
inline bool closeResultDialogs() {
    const auto resultOnTop = [] {
        QWidget *dialog = Navigator::instance().topDialog();
        return dialog && (dialog->objectName() == QLatin1String("showSuccessDialog") ||
                          dialog->objectName() == QLatin1String("errorDialog") ||
                          dialog->objectName() == QLatin1String("uncertainDialog") ||
                          dialog->objectName() == QLatin1String("notSentDialog"));
    };
    for (int i = 0; i < 10 && resultOnTop(); ++i) {
        QPointer<QWidget> dialog = Navigator::instance().topDialog();
        auto *ok = dialog->findChild<QAbstractButton *>("dialogButton");
        if (!ok)
            return false;
        click(ok);
        (void)QTest::qWaitFor([dialog] { return !dialog || Navigator::instance().topDialog() != dialog; }, 5000);
    }
    return !resultOnTop();
}

// Signs out through the drawer of the screen on top and its confirmation; true once the
// sign-in page shows.
inline bool signOut() {
    WidgetDrawer *drawer = openDrawer();
    auto *button = drawer ? drawer->findChild<QWidget *>("signOutButton") : nullptr;
    if (!button)
        return false;
    click(button);
    if (!QTest::qWaitFor([] { return Navigator::instance().topDialog() != nullptr; }, 5000))
        return false;
    auto *yes = Navigator::instance().topDialog()->findChild<QWidget *>("popupYes");
    if (!yes)
        return false;
    click(yes);
    return QTest::qWaitFor(
        [] {
            QWidget *screen = topScreen();
            return screen && screen->objectName() == QLatin1String("LoginScreen") && screen->isVisible();
        },
        10000);
}

// The first event, among the days from forty days ago on, that `wanted` accepts.
inline std::optional<dateEvent> findEvent(const std::function<bool(const dateEvent &)> &wanted, int days = 120) {
    auto dashboard = dashboardcontroller();
    const QDate first = QDate::currentDate().addDays(-40);
    for (int d = 0; d < days; ++d) {
        QCoro::waitFor(dashboard->geteventsbydate(first.addDays(d).startOfDay()));
        for (const dateEvent &e : dashboard->dateEvents())
            if (wanted(e))
                return e;
    }
    return std::nullopt;
}

// An event whose menu is confirmed (it has a saved menu), with its customer.
inline bool hasSavedMenu(const dateEvent &e) { return e.menu_confirm == 1 && e.id && e.customerid; }

// With ZESTIVA_SHOTS set to a folder, a picture of the window on top saved there as `name`.png.
inline void shot(const QString &name) {
    if (shots::folder().isEmpty() || !topScreen())
        return;
    // Once no load runs, the busy overlay is gone and no dialog or drawer is still moving.
    if (!waitForRest())
        qWarning("%s: the picture is taken while the window is still busy", qPrintable(name));
    shots::save(topScreen()->window(), name);
}

// The first event with a saved menu for which `menuOf` (the event's id) gives an answer with
// rows under "data"; that answer goes to `menu`.
inline std::optional<dateEvent> eventWithMenu(const std::function<QJsonObject(const QString &)> &menuOf,
                                              QJsonObject &menu) {
    return findEvent([&](const dateEvent &e) {
        if (!hasSavedMenu(e))
            return false;
        menu = menuOf(QString::number(*e.id));
        return !menu.value(QStringLiteral("data")).toArray().isEmpty();
    });
}

// A click in the middle of a control (see click); then the steps the click queued have run.
inline void press(QWidget *w) {
    click(w);
    drainEvents();
}

}  // namespace zestiva::test::walk
