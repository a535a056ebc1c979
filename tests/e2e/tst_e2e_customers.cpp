// The customer road through the real application against the real stand-in service: the demo
// administrator adds a customer from the drawer's customer page, edits it on the narrow form,
// opens its events, adds an event, gives it a manager, confirms its menu from the card and
// deletes it, then deletes the customer.

#include "app.h"
#include "controllers/customer/customer_controller.h"
#include "platform/navigator.h"
#include "platform/settings.h"
#include "platform/translator.h"
#include "platform/store.h"
#include "services/api_service.h"
#include "support/e2e_walk.h"
#include "support/test_env.h"
#include "views/pages/Customer/CustoEvent/event_form.h"
#include "views/pages/Customer/CustoEvent/event_list.h"
#include "views/pages/Customer/customer_form.h"
#include "views/pages/Customer/customer_list.h"
#include "views/pages/Customer/ls_customer.h"
#include "views/themes/app_bar.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/on_off_switch.h"
#include "views/widget/global_dialogs.h"
#include "views/widget/global_text_field.h"
#include "views/widget/global_type_ahead.h"
#include "views/widget/record_list_view.h"
#include "views/widget/rounded_card.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {
const QByteArray kKey = "e2e-customers-generative-key";
}

class TestE2eCustomers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_stage.start(); }
    void init() { m_stage.prepare(); }

    void customerEventRoad() {
        MyApp root;
        QVERIFY(walk::signInWithDemo(root, QSize(1100, 760)));

        // The drawer's CUSTOMER entry opens the wide page with the sample customers.
        QVERIFY(walk::chooseDrawerEntry("drawer_CUSTOMER"));
        QTRY_VERIFY(dynamic_cast<LsCustomer *>(Navigator::instance().topScreen()));
        QTRY_VERIFY_WITH_TIMEOUT(!cards("customerCard_").isEmpty(), 10000);

        // Add a customer on the wide form.
        type("nameEngField", "Road Test Customer");
        // The fill buttons write the Hindi and Gujarati names from the English one.
        for (const char *fill : {"nameHinFieldFill", "nameOthFieldFill"})
            click(fill);
        QTRY_VERIFY_WITH_TIMEOUT(
            !customerController()->nameHin().isEmpty() && !customerController()->nameOth().isEmpty(), 10000);
        QVERIFY(customerController()->nameHin().at(0).script() == QChar::Script_Devanagari);
        QVERIFY(customerController()->nameOth().at(0).script() == QChar::Script_Gujarati);
        // The list searches the name of the interface language (the account's Gujarati here).
        const QString shownName = WidgetDrawer::selectedLanguageCode() == QLatin1String("en")
                                      ? QStringLiteral("road test")
                                      : customerController()->nameOth();
        type("contactField", "9825098250");
        type("cityField", "Rajkot");
        click("submitButton");
        // The added customer leads to the narrow list, which replaces every screen; the add's
        // notice is seen above it, and its "ok" closes it.
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance().routeNames(),
                                  (QStringList{"CustomerList", "showSuccessDialog"}), 10000);
        QVERIFY(Navigator::instance().topDialog()->isVisible());
        QCOMPARE(qobject_cast<DialogFrame *>(Navigator::instance().topDialog())->message(),
                 trKey(QStringLiteral("added Successfully")));
        walk::shot(QStringLiteral("customer_added_notice"));
        closeDialog("Success!");
        QCOMPARE(Navigator::instance().routeNames(), QStringList{"CustomerList"});

        // Find it on the narrow list and edit it.
        auto *list = dynamic_cast<CustomerList *>(Navigator::instance().topScreen());
        QVERIFY(list);
        list->list()->searchText() = shownName;
        QTRY_COMPARE(cards("customerCard_").size(), 1);
        QWidget *customerCard = cards("customerCard_").first();
        const QString customerId = customerCard->objectName().mid(13);
        walk::click(customerCard->findChild<QAbstractButton *>("editButton"));
        QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<CustomerForm *>(Navigator::instance().topScreen()), 10000);
        QCOMPARE(screen<GlobalTextField>("cityField")->input()->text(), QStringLiteral("Rajkot"));
        type("cityField", "Surat");
        click("submitButton");
        closeDialog("Success!");
        QVERIFY(walk::goBack());
        QTRY_VERIFY_WITH_TIMEOUT(cardText(customerId, "customerName").contains(shownName, Qt::CaseInsensitive), 10000);

        // Its events: none yet; "+" opens the add form.
        QWidget *c = card("customerCard_" + customerId);
        walk::click(c, QPoint(c->width() / 2, RoundedCard::kShadowRoom + 2));
        QTRY_VERIFY(dynamic_cast<EventList *>(Navigator::instance().topScreen()));
        // The page's load (started from a queued step) has answered before the list is judged.
        QVERIFY2(walk::waitForRest(), "the events page stayed busy");
        QVERIFY(cards("eventCard_").isEmpty());
        click("addEventButton");
        QTRY_VERIFY(dynamic_cast<EventForm *>(Navigator::instance().topScreen()));
        auto *picker = screen<TypeAheadBase>("eventTypeField");
        picker->openList();
        QTRY_VERIFY_WITH_TIMEOUT(picker->rowCount() > 0, 10000);
        picker->chooseRow(0);
        QVERIFY(!customerController()->eventName().isEmpty());
        type("venueField", "Road Test Hall");
        type("bookDishField", "250");
        click("submitButton");
        closeDialog("Success!");
        QVERIFY(walk::goBack());
        QTRY_COMPARE_WITH_TIMEOUT(cards("eventCard_").size(), 1, 10000);
        QWidget *eventCard = cards("eventCard_").first();
        const QString eventId = eventCard->objectName().mid(10);
        QCOMPARE(eventCard->findChild<QLabel *>("eventVenue")->text(),
                 trKey(QStringLiteral("Venue")) + QStringLiteral(" : Road Test Hall"));

        // Edit it and give it a manager.
        eventCard->findChild<QWidget *>("editButton")->setFocus();
        walk::click(eventCard->findChild<QWidget *>("editButton"));
        QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<EventForm *>(Navigator::instance().topScreen()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!screen<QWidget>("managerBox")->isHidden(), 10000);
        QList<QCheckBox *> managers = screen<QWidget>("managerBox")->findChildren<QCheckBox *>();
        QVERIFY(!managers.isEmpty());
        QCheckBox *manager = managers.first();
        QVERIFY(!manager->isChecked());
        const QString managerName = manager->text();
        // On its box (a wide check box takes no click in its empty end).
        walk::click(manager, QPoint(10, manager->height() / 2));
        click("submitButton");
        closeDialog("Success!");
        // The saved event names the manager when it is loaded again.
        QVERIFY(QCoro::waitFor(customerController()->fetchSingalCustoEvent(eventId)));
        bool assigned = false;
        for (const CurrentManager &m : customerController()->managerList())
            assigned = assigned || (m.name.toString() == managerName && m.ischecked.toInt() == 1);
        QVERIFY2(assigned, qPrintable(managerName));
        QVERIFY(walk::goBack());

        // Confirm the menu from the card's switch.
        QTRY_VERIFY(card("eventCard_" + eventId));
        QVERIFY(!card("eventCard_" + eventId)->findChild<OnOffSwitch *>("menuConfirmSwitch")->isOn());
        walk::click(card("eventCard_" + eventId)->findChild<OnOffSwitch *>("menuConfirmSwitch"));
        QTRY_VERIFY_WITH_TIMEOUT(
            card("eventCard_" + eventId) &&
                card("eventCard_" + eventId)->findChild<OnOffSwitch *>("menuConfirmSwitch")->isOn(),
            10000);

        // Delete the event (its row of buttons is unfolded first).
        walk::click(card("eventCard_" + eventId)->findChild<QWidget *>("foldArrow"));
        QTRY_VERIFY(card("eventCard_" + eventId)->findChild<QWidget *>("deleteButton"));
        walk::click(card("eventCard_" + eventId)->findChild<QWidget *>("deleteButton"));
        QTRY_VERIFY(Navigator::instance().topDialog());
        walk::click(Navigator::instance().topDialog()->findChild<QWidget *>("confirmYes"));
        closeDialog("Success!");
        QTRY_VERIFY(cards("eventCard_").isEmpty());
        QVERIFY(QCoro::waitFor(customerController()->fetchCustoEventData(customerId)));
        QVERIFY(customerController()->customerEvents.isEmpty());

        // And the customer.
        QVERIFY(walk::goBack());
        QTRY_VERIFY(card("customerCard_" + customerId));
        walk::click(card("customerCard_" + customerId)->findChild<QWidget *>("deleteCustomer"));
        QTRY_VERIFY(Navigator::instance().topDialog());
        walk::click(Navigator::instance().topDialog()->findChild<QWidget *>("confirmYes"));
        closeDialog("Success!");
        QTRY_VERIFY(!card("customerCard_" + customerId));
    }

    // A customer named with markup shows the tags as written on its card: nothing bold, no
    // picture read from the disk.
    void customerNamedWithMarkupShowsAsWritten() {
        MyApp root;
        QVERIFY(walk::signInWithDemo(root, QSize(1100, 760)));
        QVERIFY(walk::chooseDrawerEntry("drawer_CUSTOMER"));
        QTRY_VERIFY(dynamic_cast<LsCustomer *>(Navigator::instance().topScreen()));
        QTRY_VERIFY_WITH_TIMEOUT(!cards("customerCard_").isEmpty(), 10000);

        // Empty Hindi and Gujarati names take the English one, so it is shown in any language.
        const QString name = QStringLiteral("<b>Bold</b> <img src=\"/dev/zero\">");
        type("nameEngField", name);
        type("contactField", "9825098251");
        click("submitButton");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance().routeNames(),
                                  (QStringList{"CustomerList", "showSuccessDialog"}), 10000);
        closeDialog("Success!");
        auto *list = dynamic_cast<CustomerList *>(Navigator::instance().topScreen());
        QVERIFY(list);
        list->list()->searchText() = QStringLiteral("<b>Bold");
        QTRY_COMPARE(cards("customerCard_").size(), 1);
        auto *label = cards("customerCard_").first()->findChild<QLabel *>("customerName");
        QVERIFY(label);
        QVERIFY2(label->text().endsWith(name), qPrintable(label->text()));  // after "Name : "
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }

private:
    template <typename W = QWidget>
    static W *screen(const QString &name) {
        QWidget *top = Navigator::instance().topScreen();
        return top ? top->findChild<W *>(name) : nullptr;
    }
    static QWidget *card(const QString &name) {
        drainEvents();
        return screen(name);
    }
    static QList<QWidget *> cards(const QString &prefix) {
        drainEvents();
        QList<QWidget *> out;
        if (QWidget *top = Navigator::instance().topScreen())
            for (QWidget *w : top->findChildren<QWidget *>())
                if (w->objectName().startsWith(prefix) && w->isVisible())
                    out.append(w);
        return out;
    }
    static QString cardText(const QString &id, const char *label) {
        QWidget *c = card("customerCard_" + id);
        QLabel *l = c ? c->findChild<QLabel *>(label) : nullptr;
        return l ? l->text() : QString();
    }
    static void click(const char *name) { walk::click(screen(QString::fromLatin1(name))); }
    static void type(const char *field, const QString &text) {
        auto *f = screen<GlobalTextField>(QString::fromLatin1(field));
        QVERIFY2(f, field);
        QVERIFY2(walk::typeInto(f->input(), text), field);
    }
    // Waits for the outcome dialog with `title` and closes it.
    static void closeDialog(const QString &title) {
        QTRY_VERIFY_WITH_TIMEOUT(Navigator::instance().topDialog(), 10000);
        QWidget *dialog = Navigator::instance().topDialog();
        auto *frame = qobject_cast<DialogFrame *>(dialog);
        if (!frame)
            frame = dialog->findChild<DialogFrame *>();
        QVERIFY2(frame && frame->title() == trKey(title),
                 qPrintable(frame ? frame->title() + ": " + frame->message() : "?"));
        QVERIFY(walk::closeResultDialogs());
        QTRY_COMPARE(Navigator::instance().dialogCount(), 0);
    }

    walk::Stage m_stage{kKey};
};

ZESTIVA_TEST_MAIN(TestE2eCustomers)
#include "tst_e2e_customers.moc"
