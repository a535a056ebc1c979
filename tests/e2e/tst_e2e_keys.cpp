// The keyboard in the real application against the real stand-in, pressed through the window as a
// user presses it: Enter after a result dialog never lands on a row's delete or edit control (the
// events page after Add Event, USER after an update, the Payment List after Add Payment), and Esc closes the topmost thing only (a
// picker's open list, then the page, which asks first while the form holds unsaved edits).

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
#include "views/widget/global_type_ahead.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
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
