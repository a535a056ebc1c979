// A manager ticked and saved on the event form, then unticked on the same form, against the real
// stand-in: the untick takes the assignment away on the service (the form holds the service's
// ids after the save), and the event loaded again shows him unticked.

#include "app.h"
#include "controllers/customer/customer_controller.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/store.h"
#include "platform/translator.h"
#include "support/e2e_walk.h"
#include "support/standin_http.h"
#include "support/test_env.h"
#include "views/widget/global_dialogs.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

class TestE2eEventManagers : public QObject {
    Q_OBJECT

    template <typename W = QWidget>
    static W *screen(const QString &name) {
        drainEvents();
        QWidget *top = Navigator::instance().topScreen();
        return top ? top->findChild<W *>(name) : nullptr;
    }
    // The manager's box on the form, once the form shows the loaded event.
    static QCheckBox *box(const QString &manid) {
        QWidget *managers = screen("managerBox");
        return managers && managers->isVisible() ? managers->findChild<QCheckBox *>("manager_" + manid) : nullptr;
    }
    // SUBMIT, and the outcome dialog closed: its title.
    static QString submit() {
        walk::click(screen("submitButton"));
        if (!QTest::qWaitFor([] { return Navigator::instance().topDialog() != nullptr; }, 10000))
            return QStringLiteral("no dialog");
        auto *frame = qobject_cast<DialogFrame *>(Navigator::instance().topDialog());
        if (!frame)
            frame = Navigator::instance().topDialog()->findChild<DialogFrame *>();
        const QString shown = frame ? frame->message() : QStringLiteral("?");
        walk::closeResultDialogs();
        return shown;
    }
    // The managers the stand-in holds for the event: manid -> ticked.
    QMap<QString, bool> assigned(const QString &eventId, const QString &token) const {
        const QJsonArray rows =
            postJson(m_stage.standin().api("getsingleeventlist"),
                     {{"eventlistid", eventId}, {"currentuserid", storage().readText("userid")}}, {bearer(token)})
                .json()
                .value("current_manager")
                .toArray();
        QMap<QString, bool> out;
        for (const QJsonValue &r : rows)
            out.insert(QString::number(r.toObject().value("manid").toInteger()),
                       r.toObject().value("ischecked").toInteger() == 1);
        return out;
    }

private slots:
    void initTestCase() { m_stage.start(); }
    void init() { m_stage.prepare(); }

    void aManagerSavedAndUntickedOnTheSameForm() {
        MyApp root;
        QVERIFY(walk::signInWithDemo(root, QSize(1100, 760)));
        const QString token = storage().readText("authToken");
        const QJsonArray found =
            postJson(m_stage.standin().api("getallcustomer"), {{"page", 1}, {"search", "Kiran Mehta"}}, {bearer(token)})
                .json()
                .value("customer")
                .toArray();
        QCOMPARE(found.size(), 1);
        const QString cusid = QString::number(found.first().toObject().value("id").toInteger());
        const QJsonArray events =
            postJson(m_stage.standin().api("getalleventlist"), {{"customerid", cusid}}, {bearer(token)})
                .json()
                .value("eventlist")
                .toArray();
        QVERIFY(!events.isEmpty());
        const QString eventId = QString::number(events.first().toObject().value("id").toInteger());
        // A manager the event does not have yet.
        QString manid;
        for (auto [id, ticked] : assigned(eventId, token).asKeyValueRange())
            if (!ticked && manid.isEmpty())
                manid = id;
        QVERIFY2(!manid.isEmpty(), "every manager is on the event already");

        // The customer's card, its events, the event's Edit.
        QWidget *customer = walk::customerCard(cusid);
        QVERIFY2(customer, "the customer's card did not show");
        walk::click(customer, QPoint(customer->width() / 2, 10));
        QTRY_VERIFY_WITH_TIMEOUT(walk::eventCard(eventId), 15000);
        walk::click(walk::eventCard(eventId)->findChild<QWidget *>("editButton"));
        QTRY_VERIFY_WITH_TIMEOUT(box(manid), 15000);
        QVERIFY2(walk::waitForRest(), "the form stayed busy");
        QVERIFY(!box(manid)->isChecked());

        // Ticked and saved.
        walk::click(box(manid), QPoint(10, box(manid)->height() / 2));
        QTRY_VERIFY(box(manid) && box(manid)->isChecked());
        QCOMPARE(submit(), trKey("Updated Successfully"));
        QVERIFY(assigned(eventId, token).value(manid));
        QVERIFY2(walk::waitForRest(), "the form stayed busy");

        // Unticked on the same form: the service no longer has him.
        QTRY_VERIFY(box(manid) && box(manid)->isChecked());
        walk::click(box(manid), QPoint(10, box(manid)->height() / 2));
        QVERIFY2(walk::waitForRest(), "the form stayed busy");
        QVERIFY(box(manid) && !box(manid)->isChecked());
        QCOMPARE(Navigator::instance().dialogCount(), 0);  // nothing failed
        QTRY_VERIFY_WITH_TIMEOUT(!assigned(eventId, token).value(manid), 10000);
        QCOMPARE(submit(), trKey("Updated Successfully"));
        QVERIFY(!assigned(eventId, token).value(manid));

        // The event loaded again shows him unticked.
        QVERIFY2(walk::waitForRest(), "the page stayed busy");
        QTRY_VERIFY_WITH_TIMEOUT(walk::eventCard(eventId), 15000);
        walk::click(walk::eventCard(eventId)->findChild<QWidget *>("editButton"));
        QVERIFY2(walk::waitForRest(), "the form stayed busy");
        QTRY_VERIFY_WITH_TIMEOUT(box(manid), 15000);
        QVERIFY(!box(manid)->isChecked());
    }

private:
    walk::Stage m_stage;
};

ZESTIVA_TEST_MAIN(TestE2eEventManagers)
#include "tst_e2e_event_managers.moc"
