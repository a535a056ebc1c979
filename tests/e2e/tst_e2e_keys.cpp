// The keyboard in the real application against the real stand-in, pressed through the window as a
// user presses it: Enter after a result dialog never lands on a row's delete or edit control (the
// events page after Add Event, USER after an update, the Payment List after Add Payment), and Esc closes the topmost thing only (a
// picker's open list, then the page, which asks first while the form holds unsaved edits); and the
// dashboard by keyboard alone: Tab reaches the app bar's menu, the calendar's days and its arrows,
// each showing that it has the focus, and Enter on a day opens that day's lists.

#include "app.h"
#include "controllers/customer/customer_controller.h"
#include "controllers/customer/payment_controller.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/store.h"
#include "support/e2e_walk.h"
#include "support/standin_http.h"
#include "support/test_env.h"
#include "views/pages/Payment/ls_payment.h"
#include "views/widget/month_calendar.h"
#include "views/widget/global_type_ahead.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QScrollArea>
#include <QSet>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// A key pressed and released through the window, as the keyboard sends it; then the steps it
// queued have run and the window is at rest.
void pressKey(QWidget *window, Qt::Key key) {
    QTest::keyClick(window->windowHandle(), key);
    drainEvents();
    (void)walk::waitForRest();
}

QString nameOrClass(const QWidget *w) { return walk::nameOf(w); }

// The controls of a list's rows that delete or edit a record.
bool isRowControl(const QWidget *w) {
    static const QSet<QString> rowControls{"deleteEventIcon", "deleteButton", "deleteUser", "editPayment",
                                           "deletePayment"};
    return w && rowControls.contains(w->objectName());
}

// Whether the calendar draws the keyboard's ring around `day`'s cell: the ring's blue at the
// cell's left edge, half-way down.
bool calendarRingsDay(MonthCalendar *calendar, const QDate &day) {
    const QImage image = calendar->grab().toImage();
    const QRect cell = calendar->dayRect(day);
    for (int x = cell.left(); x <= cell.left() + 5; ++x) {
        const QColor c = image.pixelColor(x * image.width() / calendar->width(),
                                          cell.center().y() * image.height() / calendar->height());
        if (c.blue() > 170 && c.red() < 130 && c.green() < 170)
            return true;
    }
    return false;
}

// Whether `control` shows that it has the keyboard's focus.
bool showsFocus(QWidget *control) {
    if (auto *calendar = qobject_cast<MonthCalendar *>(control))
        return calendarRingsDay(calendar, calendar->keyboardDay());
    const QWidget *ring = control->findChild<QWidget *>(QStringLiteral("focusRing"), Qt::FindDirectChildrenOnly);
    return ring && ring->isVisible();
}

}  // namespace

class TestE2eKeys : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_stage.start(); }
    void init() { m_stage.prepare(); }

    // Admin: a customer's events page that lists events, Add Event filled, SUBMIT with the
    // mouse, then Enter three times: the success dialog closes and nothing else happens to the
    // events; the one added and every older one are stored.
    void threeEntersAfterAddingAnEventDeleteNothing() {
        MyApp root;
        QVERIFY(walk::signInWithDemo(root));
        const auto event = walk::findEvent([](const dateEvent &e) { return e.customerid && e.id; });
        QVERIFY2(event, "no event with a customer in the stand-in's sample data");
        const QString customerId = QString::number(*event->customerid);
        const QSet<QString> before = eventIds(customerId);
        QVERIFY(!before.isEmpty());

        QWidget *page = walk::customerEventsPage(customerId);
        QVERIFY(page);
        QCOMPARE(page->objectName(), QStringLiteral("custoLsEvent"));
        QVERIFY(walk::waitForRest());
        QTRY_VERIFY(walk::eventCard(*before.begin()));

        // Add Event: the event's kind chosen with the mouse from the picker's list.
        auto *kind = page->findChild<TypeAheadBase *>("eventTypeField");
        QVERIFY(kind);
        walk::click(kind->input());
        QTRY_VERIFY_WITH_TIMEOUT(kind->isListOpen() && kind->rowCount() > 0, 10000);
        walk::click(kind->row(0));
        QVERIFY(!kind->input()->text().isEmpty());
        walk::click(page->findChild<QWidget *>("submitButton"));
        QTRY_VERIFY_WITH_TIMEOUT(
            Navigator::instance().topDialog() && Navigator::instance().topDialog()->objectName() == "showSuccessDialog",
            15000);
        QVERIFY(walk::waitForRest());

        pressKey(&root, Qt::Key_Return);
        QCOMPARE(Navigator::instance().dialogCount(), 0);
        QVERIFY2(!isRowControl(QApplication::focusWidget()), qPrintable(nameOrClass(QApplication::focusWidget())));
        pressKey(&root, Qt::Key_Return);
        QVERIFY2(!Navigator::instance().topDialog() ||
                     Navigator::instance().topDialog()->objectName() != QLatin1String("confirmDialog"),
                 "Enter asked to delete an event");
        pressKey(&root, Qt::Key_Return);
        walk::shot(QStringLiteral("keys_events_after_three_enters"));

        const QSet<QString> after = eventIds(customerId);
        QVERIFY2(after.contains(before), "an older event was deleted");
        QCOMPARE(after.size(), before.size() + 1);
    }

    // Admin on USER: a user's row tapped, SUBMIT with the mouse ("Updated Successfully"), then
    // Enter three times: the admin's own row's delete is never pressed, every user stays.
    void threeEntersAfterAUserUpdateDeleteNothing() {
        MyApp root;
        QVERIFY(walk::signInWithDemo(root));
        const int users = int(
            call("getallusers", {{"user_id", storage().readText("userid")}}).json().value("users").toArray().size());
        QVERIFY(users > 1);
        QVERIFY(walk::chooseDrawerEntry(QStringLiteral("drawer_USER")));
        QTRY_COMPARE_WITH_TIMEOUT(walk::topScreen()->objectName(), QStringLiteral("LsUser"), 10000);
        QVERIFY(walk::waitForRest());
        QWidget *page = walk::topScreen();
        // The row of the manager or the staff member, whose password the sample data knows.
        QWidget *card = nullptr;
        QString password;
        QTRY_VERIFY_WITH_TIMEOUT(walk::shownChild(page, "userCard_0") != nullptr, 10000);
        for (int i = 0; i < 10 && password.isEmpty(); ++i) {
            card = walk::shownChild(page, QStringLiteral("userCard_%1").arg(i));
            const auto *role = card ? card->findChild<QLabel *>("userRole") : nullptr;
            const QString shown = role ? role->text() : QString();
            if (shown.contains(QLatin1String("staff")))
                password = QStringLiteral("staff1234");
            else if (shown.contains(QLatin1String("manager")))
                password = QStringLiteral("manager1234");
        }
        QVERIFY2(!password.isEmpty(), "no manager or staff row");
        walk::tapCard(card);
        QVERIFY(walk::waitForRest());
        for (const char *name : {"passwordField", "rePasswordField"}) {
            auto *input = walk::shownChild(page, name)->findChild<QLineEdit *>();
            walk::click(input);
            input->selectAll();
            for (const QChar c : password)
                QTest::keyClick(root.windowHandle(), c.toLatin1());
        }
        walk::click(page->findChild<QWidget *>("submitUser"));
        QTRY_VERIFY_WITH_TIMEOUT(
            Navigator::instance().topDialog() && Navigator::instance().topDialog()->objectName() == "showSuccessDialog",
            15000);
        QVERIFY(walk::waitForRest());
        for (int i = 0; i < 3; ++i) {
            pressKey(&root, Qt::Key_Return);
            QVERIFY2(!isRowControl(QApplication::focusWidget()), qPrintable(nameOrClass(QApplication::focusWidget())));
            QVERIFY2(!Navigator::instance().topDialog() ||
                         Navigator::instance().topDialog()->objectName() != QLatin1String("confirmDialog"),
                     "Enter asked to delete a user");
        }
        QCOMPARE(int(call("getallusers", {{"user_id", storage().readText("userid")}})
                         .json()
                         .value("users")
                         .toArray()
                         .size()),
                 users);
    }

    // Admin on a customer's Payment List that lists older payments: Add Payment filled, SUBMIT
    // with the mouse, then Enter three times: the success dialog closes and no row's Edit or
    // Delete is pressed; the older payments stay as they were and the form stays empty, in add
    // mode, not loaded with an older payment.
    void threeEntersAfterAddingAPaymentEditNothing() {
        MyApp root;
        QVERIFY(walk::signInWithDemo(root));
        const QJsonArray found =
            call("getallcustomer", {{"page", 1}, {"search", "Ramesh Patel"}}).json().value("customer").toArray();
        QVERIFY2(!found.isEmpty(), "no Ramesh Patel in the stand-in's sample data");
        const QString cusid = QString::number(found.first().toObject().value("id").toInteger());
        const QMap<QString, QJsonObject> before = paymentsOf(cusid);
        QVERIFY2(before.size() > 1, "the sample customer has no older payments");

        QWidget *customer = walk::customerCard(cusid);
        QVERIFY2(customer, "the customer's card did not show");
        walk::press(customer->findChild<QWidget *>("paymentButton"));
        QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<LsPayment *>(walk::topScreen()), 10000);
        QWidget *page = walk::topScreen();
        QVERIFY(walk::waitForRest());
        QTRY_VERIFY_WITH_TIMEOUT(walk::shownChild(page, "payment_0"), 10000);

        // Add Payment: the amount and the details typed through the window.
        const auto input = [page](const char *field) -> QLineEdit * {
            QWidget *w = walk::shownChild(page, QString::fromLatin1(field));
            return w ? w->findChild<QLineEdit *>() : nullptr;
        };
        QVERIFY(input("amountField") && input("detailsField"));
        const QList<std::pair<const char *, QByteArray>> typed{{"amountField", "1234.50"},
                                                               {"detailsField", "Balance at the door"}};
        for (const auto &[field, text] : typed) {
            walk::click(input(field));
            for (const char c : text)
                QTest::keyClick(root.windowHandle(), c);
            QCOMPARE(input(field)->text(), QString::fromLatin1(text));
        }
        walk::click(page->findChild<QWidget *>("submitPayment"));
        QTRY_VERIFY_WITH_TIMEOUT(
            Navigator::instance().topDialog() && Navigator::instance().topDialog()->objectName() == "showSuccessDialog",
            15000);
        QVERIFY(walk::waitForRest());

        for (int i = 0; i < 3; ++i) {
            pressKey(&root, Qt::Key_Return);
            QVERIFY2(!isRowControl(QApplication::focusWidget()), qPrintable(nameOrClass(QApplication::focusWidget())));
            QVERIFY2(!Navigator::instance().topDialog() ||
                         Navigator::instance().topDialog()->objectName() != QLatin1String("confirmDialog"),
                     "Enter asked to delete a payment");
        }
        walk::shot(QStringLiteral("keys_payments_after_three_enters"));

        // The form is still a new, empty one.
        const auto payments = Registry::find<paymentController>();
        QVERIFY(payments);
        QVERIFY2(payments->isAdd(), "Enter loaded an older payment into the form");
        QCOMPARE(payments->paymentId(), QString());
        QCOMPARE(input("amountField")->text(), QString());
        QCOMPARE(input("detailsField")->text(), QString());

        // Every older payment is stored as it was, and the new one beside them.
        const QMap<QString, QJsonObject> after = paymentsOf(cusid);
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            QVERIFY2(after.contains(it.key()), qPrintable("payment " + it.key() + " was deleted"));
            QCOMPARE(after.value(it.key()), it.value());
        }
        QCOMPARE(after.size(), before.size() + 1);
        QJsonObject added;
        for (auto it = after.cbegin(); it != after.cend(); ++it)
            if (!before.contains(it.key()))
                added = it.value();
        QCOMPARE(added.value("amount").toString(), QStringLiteral("1234.50"));
        QCOMPARE(added.value("details").toString(), QStringLiteral("Balance at the door"));
    }

    // Staff: the event menu, an item's eye, Edit; the Menu Category list opened and Esc: only the
    // list closes. A typed edit, then Esc: the page asks before it goes; Esc keeps the page, "No"
    // leaves without saving.
    void escapeClosesTheListThenAsksBeforeLosingEdits() {
        MyApp root;
        QVERIFY(walk::signInAs(root, QStringLiteral("8888888888"), QStringLiteral("staff1234")));
        const auto event = walk::findEvent(walk::hasSavedMenu);
        QVERIFY2(event, "no event with a saved menu in the stand-in's sample data");
        const QString eventId = QString::number(*event->id);
        QWidget *card = walk::eventCardOnItsPage(QString::number(*event->customerid), eventId);
        QVERIFY(card);
        walk::click(card, QPoint(card->width() / 2, 4));
        QTRY_VERIFY_WITH_TIMEOUT(walk::topScreen()->objectName().endsWith(QLatin1String("EventMenu")), 15000);
        QVERIFY(walk::waitForRest());
        // A category of the items pane opened, and the eye of its first item.
        QWidget *header = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((header = walk::shownChild(walk::topScreen(), "pickCategoryHeader")) != nullptr,
                                 10000);
        walk::click(header);
        QWidget *eye = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((eye = walk::shownChild(walk::topScreen(), "pickDetails")) != nullptr, 10000);
        walk::click(eye);
        QTRY_VERIFY_WITH_TIMEOUT(Navigator::instance().topDialog(), 10000);
        QVERIFY(walk::waitForRest());
        walk::click(Navigator::instance().topDialog()->findChild<QWidget *>("itemEdit"));
        QTRY_COMPARE_WITH_TIMEOUT(walk::topScreen()->objectName(), QStringLiteral("itemForm"), 15000);
        QVERIFY(walk::waitForRest());
        QWidget *form = walk::topScreen();

        auto *category = form->findChild<TypeAheadBase *>("categoryPicker");
        QVERIFY(category);
        walk::click(category->input());
        QTRY_VERIFY_WITH_TIMEOUT(category->isListOpen() && category->rowCount() > 0, 10000);
        pressKey(&root, Qt::Key_Escape);
        QVERIFY(!category->isListOpen());
        QCOMPARE(walk::topScreen(), form);
        // Opened with its arrow while the focus is in another field, the list closes first too.
        auto *nameField = walk::shownChild(form, "nameEng");
        QVERIFY(nameField);
        walk::click(nameField->findChild<QLineEdit *>());
        walk::click(category->arrowButton());
        QTRY_VERIFY_WITH_TIMEOUT(category->isListOpen(), 10000);
        pressKey(&root, Qt::Key_Escape);
        QVERIFY(!category->isListOpen());
        QCOMPARE(walk::topScreen(), form);

        // An edit typed into the English name.
        auto *name = walk::shownChild(form, "nameEng");
        QVERIFY(name);
        auto *input = name->findChild<QLineEdit *>();
        walk::click(input);
        for (const char c : QByteArrayLiteral(" Special"))
            QTest::keyClick(root.windowHandle(), c);
        QVERIFY(input->text().endsWith(QLatin1String(" Special")));
        pressKey(&root, Qt::Key_Escape);
        QVERIFY(Navigator::instance().topDialog());
        QCOMPARE(Navigator::instance().topDialog()->objectName(), QStringLiteral("backQuestion"));
        QCOMPARE(walk::topScreen(), form);
        walk::shot(QStringLiteral("keys_unsaved_edits_question"));
        pressKey(&root, Qt::Key_Escape);  // the question closes, the page and its edit stay
        QCOMPARE(Navigator::instance().dialogCount(), 0);
        QCOMPARE(walk::topScreen(), form);
        QVERIFY(input->text().endsWith(QLatin1String(" Special")));
        pressKey(&root, Qt::Key_Escape);
        QTRY_VERIFY(Navigator::instance().topDialog());
        QPointer<QWidget> leaving(form);
        walk::click(Navigator::instance().topDialog()->findChild<QWidget *>("backNo"));
        QTRY_VERIFY_WITH_TIMEOUT(!leaving || walk::topScreen() != leaving, 10000);
        QVERIFY(walk::topScreen()->objectName().endsWith(QLatin1String("EventMenu")));
    }

    // The dashboard after a real sign-in, by keyboard alone: every Tab stop shows that it has the
    // focus and none is a pane that does nothing; the stops include the app bar's menu, the
    // calendar's days and both its arrows. The arrow keys and Page Down move the ringed day to a
    // day with events, and Enter opens that day's lists, which show its event.
    void dashboardByKeyboard() {
        MyApp root;
        QVERIFY(walk::signInWithDemo(root));
        const auto event = walk::findEvent([](const dateEvent &e) { return e.id && e.event_date; });
        QVERIFY2(event, "no event in the stand-in's sample data");
        const QDate day = QDate::fromString(*event->event_date, QStringLiteral("yyyy-MM-dd"));
        QVERIFY(day.isValid());
        QWidget *dashboard = walk::topScreen();
        QCOMPARE(dashboard->objectName(), QStringLiteral("Dashboard"));
        auto *calendar = dashboard->findChild<MonthCalendar *>();
        QVERIFY(calendar);
        QVERIFY(walk::waitForRest());

        // Tab round the page until the first stop comes again.
        QList<QWidget *> stops;
        for (int i = 0; i < 30; ++i) {
            pressKey(&root, Qt::Key_Tab);
            QWidget *focused = QApplication::focusWidget();
            QVERIFY2(focused, "Tab left no control with the focus");
            if (!stops.isEmpty() && focused == stops.first())
                break;
            QVERIFY2(!qobject_cast<QAbstractScrollArea *>(focused),
                     qPrintable(nameOrClass(focused) + " takes a Tab stop and does nothing"));
            QVERIFY2(showsFocus(focused), qPrintable(nameOrClass(focused) + " has the focus and does not show it"));
            if (focused == calendar)
                walk::shot(QStringLiteral("keys_dashboard_calendar_focused"));
            stops << focused;
        }
        QStringList names;
        for (QWidget *w : std::as_const(stops))
            names << nameOrClass(w);
        for (const char *wanted : {"appBarLeading", "monthCalendar", "calendarPrevious", "calendarNext"})
            QVERIFY2(names.contains(QLatin1String(wanted)),
                     qPrintable(QStringLiteral("Tab never reaches %1: %2").arg(wanted, names.join(", "))));

        // To the calendar's days; the ring goes with the focus.
        while (QApplication::focusWidget() != calendar) {
            QVERIFY(calendarRingsDay(calendar, calendar->keyboardDay()) == false);
            pressKey(&root, Qt::Key_Tab);
        }
        QVERIFY(showsFocus(calendar));
        const auto month = [](const QDate &d) { return d.year() * 12 + d.month(); };
        for (int i = 0; i < 36 && month(calendar->focusedDay()) != month(day); ++i)
            pressKey(&root, month(calendar->focusedDay()) < month(day) ? Qt::Key_PageDown : Qt::Key_PageUp);
        QCOMPARE(month(calendar->focusedDay()), month(day));
        for (int i = 0; i < 40 && calendar->keyboardDay() != day; ++i)
            pressKey(&root, calendar->keyboardDay() < day ? Qt::Key_Right : Qt::Key_Left);
        QCOMPARE(calendar->keyboardDay(), day);
        QVERIFY(showsFocus(calendar));
        walk::shot(QStringLiteral("keys_dashboard_day_ringed"));

        pressKey(&root, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(walk::topScreen()->objectName(), QStringLiteral("LsCalendereventList"), 15000);
        QCOMPARE(dashboardcontroller()->selectedDay().date(), day);
        QWidget *lists = walk::topScreen();
        QTRY_VERIFY_WITH_TIMEOUT(walk::shownChild(lists, QStringLiteral("eventCard_%1").arg(*event->id)), 15000);
        walk::shot(QStringLiteral("keys_day_lists_by_keyboard"));
    }

    // Admin on CUSTOMER, PACKAGE and USER (reached by the drawer): Tab round the page never stops
    // on the pane that scrolls the form, which shows nothing and does nothing.
    void formPanesTakeNoTabStop() {
        MyApp root;
        QVERIFY(walk::signInWithDemo(root));
        for (const QString &entry :
             {QStringLiteral("drawer_CUSTOMER"), QStringLiteral("drawer_PACKAGE"), QStringLiteral("drawer_USER")}) {
            QVERIFY2(walk::chooseDrawerEntry(entry), qPrintable(entry));
            QVERIFY(walk::waitForRest());
            QWidget *page = walk::topScreen();
            QWidget *first = nullptr;
            int stops = 0;
            for (; stops < 80; ++stops) {
                pressKey(&root, Qt::Key_Tab);
                QWidget *focused = QApplication::focusWidget();
                QVERIFY2(focused, qPrintable(entry + ": Tab left no control with the focus"));
                if (focused == first)
                    break;
                if (!first)
                    first = focused;
                QVERIFY2(!qobject_cast<QScrollArea *>(focused),
                         qPrintable(entry + ": " + nameOrClass(focused) + " takes a Tab stop and does nothing"));
            }
            QVERIFY2(stops > 1, qPrintable(entry + ": Tab reaches no control"));
            QCOMPARE(walk::topScreen(), page);
        }
    }

private:
    PlainResponse call(const QString &operation, const QJsonObject &body) const {
        return postJson(m_stage.standin().api(operation), body, {bearer(storage().readText("authToken"))});
    }
    QSet<QString> eventIds(const QString &customerId) const {
        QSet<QString> ids;
        const QJsonObject answer = call("getalleventlist", {{"customerid", customerId}}).json();
        for (const QJsonValue &v : answer.value("eventlist").toArray())
            ids.insert(QString::number(v.toObject().value("id").toInteger()));
        return ids;
    }

    // The payments of customer `cusid` as the service keeps them, by id.
    QMap<QString, QJsonObject> paymentsOf(const QString &cusid) const {
        QMap<QString, QJsonObject> byId;
        const QJsonObject answer = postForm(m_stage.standin().api("getallpayment"), {{"cusid", cusid}},
                                            {bearer(storage().readText("authToken"))})
                                       .json();
        for (const QJsonValue &v : answer.value("customerpayment").toArray())
            byId.insert(QString::number(v.toObject().value("id").toInteger()), v.toObject());
        return byId;
    }

    walk::Stage m_stage;
};

ZESTIVA_TEST_MAIN(TestE2eKeys)
#include "tst_e2e_keys.moc"
