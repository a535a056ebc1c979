// Going back from every pushed page, in the real application against the real stand-in: from the
// dashboard after the demo sign-in, each page is reached as a user reaches it (drawer entry, card
// button, row tap) and left twice, once by its app bar's back arrow and once by Esc; each time
// the screen it was opened from shows again. The pages that carry the navigation drawer show the
// drawer's button beside the arrow. Main screens (the drawer's destinations) have no arrow: Esc
// runs their back action (the customer page and the item master open the dashboard above
// themselves, the event list goes back to the screen beneath, the dashboard stays), and the walk
// comes back by the drawer.

#include "app.h"
#include "controllers/customer/customer_controller.h"
#include "platform/navigator.h"
#include "support/e2e_walk.h"
#include "support/test_env.h"
#include "views/pages/Customer/CustoEvent/EventMenu/event_menu.h"
#include "views/pages/Customer/ls_customer.h"
#include "views/themes/app_bar.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/month_calendar.h"
#include "views/widget/rounded_card.h"

#include <QAbstractButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QTest>
#include <functional>
#include <optional>

using namespace zestiva;
using namespace zestiva::test;

namespace {

enum class Way { arrow, esc, mouseBack };

QWidget *top() { return Navigator::instance().topScreen(); }

QString className(const QWidget *w) {
    return w ? QString::fromLatin1(w->metaObject()->className()) : QStringLiteral("none");
}

// The app bar of the page itself (not one of a page it hosts).
AppBar *barOf(QWidget *page) {
    for (AppBar *bar : page->findChildren<AppBar *>())
        if (bar->isVisible())
            return bar;
    return nullptr;
}

bool isBackArrow(QToolButton *b) { return b && b->property(Navigator::backControlProperty).toBool(); }

// No load running, the busy overlay gone, nothing moving, and no load started by the steps the
// last one queued (a page may start a second load just after its first; while the overlay covers
// the arrow, Esc rightly does nothing).
void waitIdle() { QVERIFY2(walk::waitForRest(), "the application stayed busy"); }

// With ZESTIVA_SHOTS set to a folder, a picture of the window is saved there under `name`, for a
// person to look at. ZESTIVA_SHOTS_SIZE ("700x700") and ZESTIVA_SHOTS_LOCALE ("en_US", "gu_IN")
// choose the window and the interface language of the walk.
void shot(const QString &name) { walk::shot(QString(name).replace(QLatin1Char(' '), QLatin1Char('_'))); }

QSize shotSize() {
    const QStringList parts = qEnvironmentVariable("ZESTIVA_SHOTS_SIZE").split(QLatin1Char('x'));
    if (parts.size() == 2 && parts[0].toInt() > 0 && parts[1].toInt() > 0)
        return QSize(parts[0].toInt(), parts[1].toInt());
    return QSize(1100, 760);
}

QWidget *child(QWidget *in, const QString &name) {
    drainEvents();
    return in ? in->findChild<QWidget *>(name) : nullptr;
}

}  // namespace

class TestE2eBackNavigation : public QObject {
    Q_OBJECT

    walk::Stage m_stage;
    QStringList m_visited;

    // Opens a page from the screen on top with `open`, checks that it leads back (with the
    // drawer's button beside the arrow when `drawer` says so), leaves it by each way and checks
    // that the screen it came from shows again.
    void roundTrip(const QString &what, const std::function<void()> &open, std::optional<bool> drawer,
                   std::initializer_list<Way> ways = {Way::arrow, Way::esc}) {
        QWidget *from = top();
        for (Way way : ways) {
            open();
            if (QTest::currentTestFailed())
                return;
            QTRY_VERIFY2_WITH_TIMEOUT(top() != from, qPrintable(what + ": did not open"), 15000);
            QWidget *page = top();
            waitIdle();
            m_visited << className(page);
            AppBar *bar = barOf(page);
            QVERIFY2(bar, qPrintable(what + ": no app bar"));
            QVERIFY2(isBackArrow(bar->leadingButton()), qPrintable(what + ": no back arrow"));
            if (drawer)
                QVERIFY2((bar->drawerButton() != nullptr) == *drawer, qPrintable(what + ": drawer button"));
            if (way == Way::arrow)
                shot(QStringLiteral("back_") + what);
            switch (way) {
            case Way::arrow:
                walk::press(bar->leadingButton());
                break;
            case Way::esc: {
                QWidget *target = QApplication::focusWidget();
                if (!target || !page->isAncestorOf(target))
                    target = page;
                QTest::keyClick(target, Qt::Key_Escape);
                break;
            }
            case Way::mouseBack:
                QTest::mouseClick(page->window()->windowHandle(), Qt::BackButton, {},
                                  page->mapTo(page->window(), page->rect().center()));
                break;
            }
            QTRY_VERIFY2_WITH_TIMEOUT(top() == from,
                                      qPrintable(QStringLiteral("%1: did not go back by way %2, %3 on top, focus in %4")
                                                     .arg(what)
                                                     .arg(int(way))
                                                     .arg(className(top()), className(QApplication::focusWidget()))),
                                      10000);
            waitIdle();
        }
    }

    // The drawer of the main screen on top, opened by its menu button; then `entry` chosen.
    void chooseInDrawer(const char *entry) {
        QWidget *screen = top();
        AppBar *bar = barOf(screen);
        QVERIFY(bar);
        QVERIFY(!isBackArrow(bar->leadingButton()));
        auto *host = screen->findChild<DrawerHost *>();
        // A page opened from the drawer leaves it open beneath: back there, it is still open.
        if (!host || !host->isOpen() || !host->drawer() || host->drawer()->x() != 0)
            walk::press(bar->leadingButton());
        QTRY_VERIFY(host && host->drawer() && host->drawer()->x() == 0);
        shot(QStringLiteral("drawer_") + screen->objectName());
        QWidget *choice = host->drawer()->findChild<QWidget *>(QString::fromLatin1(entry));
        QVERIFY2(choice, entry);
        QVERIFY2(walk::revealDrawerEntry(host->drawer(), choice), entry);
        walk::click(choice);
    }

    // Esc on the main screen on top runs its back action: a dashboard opens above it (the
    // screen stays beneath) or, `toDashboard` false, the screen beneath shows again. The walk
    // comes back to a new one by the drawer's `entry`, which it puts in `again`.
    void escAndBack(const QString &what, const char *entry, bool toDashboard, QWidget *&again) {
        again = nullptr;
        QWidget *screen = top();
        const QString kind = className(screen);  // a screen that is left is deleted
        const QList<QWidget *> routes = Navigator::instance().routes();
        const qsizetype at = routes.indexOf(screen);
        waitIdle();
        QTest::keyClick(screen, Qt::Key_Escape);
        if (toDashboard) {
            QTRY_VERIFY2_WITH_TIMEOUT(top() != screen && className(top()) == QLatin1String("zestiva::Dashboard"),
                                      qPrintable(what + ": Esc did not open the dashboard, " + className(top())),
                                      10000);
            QVERIFY2(Navigator::instance().routes().indexOf(screen) == at, qPrintable(what + ": not kept beneath"));
            waitIdle();
            shot(QStringLiteral("esc_") + what);
            escStaysOnMainScreen(what + QStringLiteral(" dashboard"));
        } else {
            QTRY_VERIFY2_WITH_TIMEOUT(at > 0 && top() == routes.at(at - 1),
                                      qPrintable(what + ": Esc did not go back, " + className(top())), 10000);
        }
        if (QTest::currentTestFailed())
            return;
        QWidget *from = top();
        chooseInDrawer(entry);
        QTRY_VERIFY2_WITH_TIMEOUT(top() != from && className(top()) == kind,
                                  qPrintable(what + ": the drawer did not open it again"), 15000);
        again = top();
    }

    // The dashboard keeps its place on Esc: its back action would close the window.
    void escStaysOnMainScreen(const QString &what) {
        QWidget *screen = top();
        waitIdle();
        shot(QStringLiteral("main_") + what);
        QTest::keyClick(screen, Qt::Key_Escape);
        // Nothing to wait for when nothing happens: what the key set going (a click of an arrow,
        // a queued step of it) has run once the queue is drained.
        walk::drainEvents();
        QVERIFY2(top() == screen, qPrintable(what + ": Esc left a main screen"));
    }

private slots:
    void initTestCase() { m_stage.start(); }
    void init() { m_stage.prepare(); }

    void backFromEveryPushedPage() {
        MyApp root;
        QVERIFY(walk::signInWithDemo(root, shotSize()));
        if (const QStringList locale = qEnvironmentVariable("ZESTIVA_SHOTS_LOCALE").split(QLatin1Char('_'));
            locale.size() == 2) {
            WidgetDrawer::updateLanguage(LanguageChoice{QString(), locale[0], locale[1]});
            waitIdle();
        }
        escStaysOnMainScreen(QStringLiteral("dashboard"));

        // The profile page, from the drawer's picture.
        roundTrip(QStringLiteral("profile"), [this] { chooseInDrawer("drawerAvatar"); }, false,
                  {Way::arrow, Way::esc, Way::mouseBack});
        if (QTest::currentTestFailed())
            return;

        // CUSTOMER: a main screen; the customer found by the search.
        chooseInDrawer("drawer_CUSTOMER");
        QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<LsCustomer *>(top()), 10000);
        QWidget *customersPage = nullptr;
        escAndBack(QStringLiteral("customers"), "drawer_CUSTOMER", true, customersPage);
        auto *customers = dynamic_cast<LsCustomer *>(customersPage);
        QVERIFY(customers);
        // A customer of the first page with events.
        auto customerCtrl = customerController();
        QTRY_VERIFY_WITH_TIMEOUT(!customerCtrl->customerList().isEmpty(), 10000);
        QString customerId;
        for (const CustomerRecord &r : customerCtrl->customerList())
            if (!r.value("mindate").toString().isEmpty() && customerId.isEmpty())
                customerId = QString::number(r.value("id").toInteger());
        QVERIFY2(!customerId.isEmpty(), "no customer with events on the first page");
        const QString cardName = QStringLiteral("customerCard_") + customerId;
        QTRY_VERIFY_WITH_TIMEOUT(child(customers, cardName), 10000);

        // The customer card's buttons.
        for (const char *button : {"estimateButton", "paymentButton", "groceryButton"}) {
            roundTrip(
                QString::fromLatin1(button),
                [&] { walk::press(child(child(customers, cardName), QString::fromLatin1(button))); }, std::nullopt);
            if (QTest::currentTestFailed())
                return;
        }

        // The card itself: the customer's events page, which carries the drawer.
        roundTrip(
            QStringLiteral("customer's events"), [&] { walk::tapCard(child(customers, cardName)); }, true);
        if (QTest::currentTestFailed())
            return;
        walk::tapCard(child(customers, cardName));
        QTRY_VERIFY_WITH_TIMEOUT(
            top() != customers && !top()->findChildren<RoundedCard *>(QRegularExpression("^eventCard_")).isEmpty(),
            15000);
        QWidget *events = top();
        waitIdle();
        const QString eventCard =
            events->findChildren<RoundedCard *>(QRegularExpression("^eventCard_")).first()->objectName();
        auto pressOnCard = [&](const char *button) {
            return [&, button] { walk::press(child(child(events, eventCard), QString::fromLatin1(button))); };
        };
        roundTrip(QStringLiteral("calculator"), pressOnCard("calcButton"), true);
        roundTrip(QStringLiteral("messages"), pressOnCard("messageButton"), true);
        roundTrip(QStringLiteral("history"), pressOnCard("historyButton"), true);
        roundTrip(QStringLiteral("labour list"), pressOnCard("labourButton"), true);
        roundTrip(QStringLiteral("cook list"), pressOnCard("cookButton"), true);
        roundTrip(QStringLiteral("expenses"), pressOnCard("expanseButton"), std::nullopt);
        roundTrip(
            QStringLiteral("menu editor"), [&] { walk::tapCard(child(events, eventCard)); }, std::nullopt);
        if (QTest::currentTestFailed())
            return;

        // The item form page, from a dish's details in the menu editor, and its recipe page.
        walk::tapCard(child(events, eventCard));
        QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<EventMenuEditor *>(top()), 15000);
        auto *editor = dynamic_cast<EventMenuEditor *>(top());
        waitIdle();
        auto customersCtrl = customerController();
        qint64 categoryId = -1;
        qint64 itemId = -1;
        for (const Categorytwo &c : customersCtrl->menuCategories())
            if (c.items && !c.items->isEmpty() && c.id) {
                categoryId = *c.id;
                itemId = c.items->first()->id.value_or(-1);
                break;
            }
        QVERIFY(itemId >= 0);
        QWidget *category = child(editor, QStringLiteral("pickCategory_%1").arg(categoryId));
        QVERIFY(category);
        if (!child(category, QStringLiteral("pickItem_%1").arg(itemId)) ||
            !child(category, QStringLiteral("pickItem_%1").arg(itemId))->isVisible())
            walk::press(child(category, QStringLiteral("pickCategoryHeader")));
        QTRY_VERIFY(child(editor, QStringLiteral("pickItem_%1").arg(itemId)));
        auto openItemForm = [&] {
            walk::press(child(child(editor, QStringLiteral("pickItem_%1").arg(itemId)), QStringLiteral("pickDetails")));
            QTRY_VERIFY(Navigator::instance().topDialog());
            walk::press(child(Navigator::instance().topDialog(), QStringLiteral("itemEdit")));
        };
        roundTrip(QStringLiteral("item form"), openItemForm, true);
        if (QTest::currentTestFailed())
            return;
        openItemForm();
        QTRY_VERIFY_WITH_TIMEOUT(top() != editor && child(top(), QStringLiteral("recipeButton")), 15000);
        QWidget *itemForm = top();
        waitIdle();
        roundTrip(
            QStringLiteral("recipe (from the item form)"),
            [&] { walk::press(child(itemForm, QStringLiteral("recipeButton"))); }, true);
        walk::press(barOf(itemForm)->leadingButton());
        QTRY_VERIFY(top() == editor);
        walk::press(barOf(editor)->leadingButton());
        QTRY_VERIFY_WITH_TIMEOUT(top() == events, 10000);
        walk::press(barOf(events)->leadingButton());
        QTRY_VERIFY_WITH_TIMEOUT(top() == customers, 10000);
        waitIdle();

        // ITEM MASTER: a category card, then a dish's recipe button.
        chooseInDrawer("drawer_ITEM_MASTER");
        QTRY_VERIFY_WITH_TIMEOUT(
            top() != customers && top()->findChild<QWidget *>(QStringLiteral("category_%1").arg(categoryId)), 15000);
        QWidget *master = nullptr;
        escAndBack(QStringLiteral("item master"), "drawer_ITEM_MASTER", true, master);
        QVERIFY(master);
        QTRY_VERIFY_WITH_TIMEOUT(child(master, QStringLiteral("category_%1").arg(categoryId)), 15000);
        walk::press(child(master, QStringLiteral("category_%1").arg(categoryId)));
        QTRY_VERIFY_WITH_TIMEOUT(child(master, QStringLiteral("recipeItem_%1").arg(itemId)), 10000);
        roundTrip(
            QStringLiteral("recipe (from the item master)"),
            [&] { walk::press(child(master, QStringLiteral("recipeItem_%1").arg(itemId))); }, true);
        // The report pages, from the drawer's REPORT group: no drawer of their own, so the arrow.
        for (const char *report :
             {"drawer_EVENT_REPORT", "drawer_MENU_REPORT", "drawer_COOK_REPORT", "drawer_LABOUR_REPORT"}) {
            roundTrip(
                QString::fromLatin1(report), [&] { chooseInDrawer(report); }, false);
            if (QTest::currentTestFailed())
                return;
        }
        // EVENT LIST: a day of this month with an event, tapped on its calendar; the day's card
        // opens the customer's narrow events page, whose Edit and "+" open the event form.
        const QDate today = QDate::currentDate();
        const std::optional<dateEvent> event = walk::findEvent([&](const dateEvent &e) {
            const QDate d = QDate::fromString(e.event_date.value_or(QString()), QStringLiteral("yyyy-MM-dd"));
            return d.year() == today.year() && d.month() == today.month() && e.id && e.customerid;
        });
        QVERIFY2(event, "no event this month in the stand-in's sample data");
        const QDate day = QDate::fromString(*event->event_date, QStringLiteral("yyyy-MM-dd"));
        chooseInDrawer("drawer_EVENT_LIST");
        QTRY_VERIFY_WITH_TIMEOUT(top() != master && top()->findChild<MonthCalendar *>(), 10000);
        QWidget *dayList = nullptr;
        escAndBack(QStringLiteral("event list"), "drawer_EVENT_LIST", false, dayList);
        QVERIFY(dayList);
        QTRY_VERIFY_WITH_TIMEOUT(dayList->findChild<MonthCalendar *>(), 10000);
        waitIdle();
        auto *calendar = dayList->findChild<MonthCalendar *>();
        walk::click(calendar, calendar->dayRect(day).center());
        const QString dayCard = QStringLiteral("eventCard_%1").arg(*event->id);
        QTRY_VERIFY_WITH_TIMEOUT(child(dayList, dayCard), 10000);
        waitIdle();
        roundTrip(
            QStringLiteral("narrow events page"), [&] { walk::tapCard(child(dayList, dayCard)); }, true);
        if (QTest::currentTestFailed())
            return;
        walk::tapCard(child(dayList, dayCard));
        QTRY_VERIFY_WITH_TIMEOUT(top() != dayList && child(top(), dayCard), 15000);
        QWidget *narrowEvents = top();
        waitIdle();
        roundTrip(
            QStringLiteral("event form (edit)"),
            [&] { walk::press(child(child(narrowEvents, dayCard), QStringLiteral("editButton"))); }, true);
        roundTrip(
            QStringLiteral("event form (add)"),
            [&] { walk::press(child(narrowEvents, QStringLiteral("addEventButton"))); }, true);
        qInfo() << "pages left by arrow and Esc:" << m_visited;
    }
};

ZESTIVA_TEST_MAIN(TestE2eBackNavigation)
#include "tst_e2e_back_navigation.moc"
