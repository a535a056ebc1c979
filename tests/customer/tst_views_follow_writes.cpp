// Views of a record held elsewhere follow a write to it, against the real stand-in: the customer's
// card shows the dates of events added after the list loaded, and the estimate lines made from a
// customer's events show an event's new dish count after the event was edited from its form.

#include "controllers/customer/custoestimate_controller.h"
#include "controllers/customer/customer_controller.h"
#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "support/shots.h"
#include "support/standin_sign_in.h"
#include "support/test_env.h"
#include "utils/name_by_language.h"
#include "views/pages/Customer/customer_list.h"
#include "widget/widget_fixture.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QLabel>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

class TestViewsFollowWrites : public QObject {
    Q_OBJECT

    StandinSignIn m_app{{.hostSize = QSize(420, 760)}};

    QString addCustomer(const QString &name) {
        const auto r = m_app.standin.json(
            "addcustomer", {{"userid", m_app.standin.admin.idText()}, {"name_eng", name}, {"contact", "9000000099"}});
        return r.statusCode == 200 ? QString::number(r.json().value("id").toInteger()) : QString();
    }
    // The event form of a new event for the customer, filled as a user fills it.
    static bool fillNewEvent(CustomerController &ctrl, const QDate &day) {
        ctrl.clear();
        const QList<AllEvent> choices = QCoro::waitFor(ctrl.fetchallevent());
        if (choices.isEmpty())
            return false;
        ctrl.selectedEvent = choices.first();
        ctrl.eventName = nameByLanguage(choices.first().name_eng, choices.first().name_hin, choices.first().name_oth)
                             .value_or(QString());
        ctrl.eventDate = QDateTime(day, QTime(0, 0));
        ctrl.bookedDish = QStringLiteral("120");
        return true;
    }

private slots:
    void initTestCase() { QVERIFY2(m_app.start(), "the stand-in did not start"); }
    void init() { QVERIFY(m_app.signIn()); }
    void cleanup() {
        m_app.tearDown();
        Registry::removeSignedIn();
    }

    // The list loaded before the customer had an event; an event added from the customer's
    // events page shows on the card once it is saved.
    void theCustomerCardShowsEventsAddedSince() {
        const QString customer = addCustomer("Kavya Joshi");
        QVERIFY(!customer.isEmpty());
        auto ctrl = Registry::put<CustomerController>();
        Navigator::instance().push(new CustomerList());
        QWidget *card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (card = Navigator::instance().topScreen()->findChild<QWidget *>("customerCard_" + customer)), 20000);
        const auto eventsLine = [&] {
            QWidget *c = Navigator::instance().topScreen()->findChild<QWidget *>("customerCard_" + customer);
            QString text;
            if (c)
                for (QLabel *l : c->findChildren<QLabel *>())
                    if (l->text().contains(" To "))
                        text = l->text();
            return text;
        };
        QVERIFY2(eventsLine().contains("N/A"), qPrintable(eventsLine()));

        QVERIFY(fillNewEvent(*ctrl, QDate(2027, 2, 14)));
        QVERIFY(QCoro::waitFor(ctrl->addCustoEvent(customer)));
        QTRY_VERIFY2_WITH_TIMEOUT(eventsLine().contains("2027-02-14") && !eventsLine().contains("N/A"),
                                  qPrintable(eventsLine()), 20000);
        shots::save(Navigator::instance().topScreen(), "customer-card-event-dates");
    }

    // The estimate lines of a customer were loaded; one of the customer's events is edited in
    // the event form (as the line's Edit opens it): the lines show the new dish count.
    void theEstimateLinesFollowAnEventEdit() {
        const QString customer = addCustomer("Meera Shah");
        QVERIFY(!customer.isEmpty());
        auto ctrl = Registry::put<CustomerController>();
        QVERIFY(fillNewEvent(*ctrl, QDate(2027, 3, 1)));
        QVERIFY(QCoro::waitFor(ctrl->addCustoEvent(customer)));
        const QJsonArray events =
            m_app.standin.list(m_app.standin.json("getalleventlist", {{"customerid", customer}}), "eventlist");
        QCOMPARE(events.size(), 1);
        const qint64 event = events.at(0).toObject().value("id").toInteger();

        auto estimates = Registry::put<CustoestimateController>();
        QCoro::waitFor(estimates->getsingleestimate(customer));
        const auto qtyOf = [&]() -> double {
            for (const custoestimatedata &line : estimates->lines())
                if (line.id == event && line.qty)
                    return line.qty->value();
            return -1;
        };
        QCOMPARE(qtyOf(), 120.0);

        QVERIFY(QCoro::waitFor(ctrl->fetchSingalCustoEvent(QString::number(event))));
        ctrl->bookedDish = QStringLiteral("175");
        QVERIFY(QCoro::waitFor(ctrl->updateCustoEvent(customer, QString::number(event))));
        QTRY_COMPARE_WITH_TIMEOUT(qtyOf(), 175.0, 20000);
    }
};

ZESTIVA_TEST_MAIN(TestViewsFollowWrites)
#include "tst_views_follow_writes.moc"
