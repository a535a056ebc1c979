// The managers of the event form after a save, against a fake service that keeps assignments
// as the real one does: the form takes the service's ids once the save went through, so an
// untick of a manager saved on the same form sends `deletemanager`; when that reload fails the
// untick reads the id first, and says so when it cannot.

#include "controllers/customer/customer_controller.h"
#include "platform/notices.h"
#include "support/signed_in.h"
#include "support/test_env.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

using ManagerRow = std::pair<int, int>;  // assignment id, ischecked

class TestEventManagerIds : public QObject {
    Q_OBJECT

    SignedIn f;
    std::shared_ptr<CustomerController> c;
    QMap<int, int> m_assigned;  // manid -> assignment id, as the service holds them
    int m_failReloads = 0;  // the next loads of the event that fail

    QJsonObject single() const {
        QJsonArray managers;
        for (int manid : {4, 6})
            managers.append(QJsonObject{{"id", m_assigned.value(manid, 0)},
                                        {"manid", manid},
                                        {"evtid", 57},
                                        {"cusid", 12},
                                        {"ischecked", m_assigned.contains(manid) ? 1 : 0}});
        return {{"eventlist", QJsonArray{QJsonObject{{"event", 3}, {"rate", 450}}}}, {"current_manager", managers}};
    }
    ManagerRow row(int manid) const {
        for (const CurrentManager &m : c->managerList())
            if (m.manid == QJsonValue(manid))
                return {m.id.toInt(), m.ischecked.toInt()};
        return {-1, -1};
    }
    QStringList deleted() const {
        QStringList out;
        for (const RecordedRequest &r : f.svc.requests(f.path("deletemanager")))
            out << r.json.value("id").toString();
        return out;
    }

private slots:
    void init() {
        f.start();
        m_assigned = {{4, 5}};
        m_failReloads = 0;
        f.svc.on(f.path("getallcustomer"),
                 FakeService::json(200, {{"status", true}, {"customer", QJsonArray{QJsonObject{{"id", 1}}}}}));
        f.svc.on(f.path("getallevent"),
                 FakeService::json(200, {{"event", QJsonArray{QJsonObject{{"id", 3}, {"name_eng", "Wedding"}}}}}));
        f.svc.on(f.path("getalleventlist"), FakeService::json(200, {{"status", true}, {"eventlist", QJsonArray{}}}));
        f.svc.handle(f.path("getsingleeventlist"), [this](const RecordedRequest &) {
            if (m_failReloads > 0) {
                --m_failReloads;
                return FakeService::json(403, {{"status", false}, {"message", "Not now"}});
            }
            return FakeService::json(200, single());
        });
        f.svc.handle(f.path("updateeventlist"), [this](const RecordedRequest &r) {
            for (const QJsonValue &m : r.json.value("current_manager").toArray()) {
                const int manid = m.toObject().value("manager_id").toInt();
                if (!m_assigned.contains(manid))
                    m_assigned.insert(manid, 100 + manid);
            }
            return FakeService::json(200, {{"status", true}});
        });
        f.svc.handle(f.path("deletemanager"), [this](const RecordedRequest &r) {
            const int id = r.json.value("id").toString().toInt();
            for (auto it = m_assigned.begin(); it != m_assigned.end(); ++it)
                if (it.value() == id) {
                    m_assigned.erase(it);
                    return FakeService::json(200, {{"status", true}});
                }
            return FakeService::json(404, {{"status", false}});
        });
        c = Registry::put<CustomerController>();
        QTRY_VERIFY(!c->allCustomerList.isEmpty());
        QVERIFY(QCoro::waitFor(c->fetchSingalCustoEvent("57")));
    }
    void cleanup() {
        c.reset();
        f.stop();
    }

    // Ticked, saved, unticked: the untick removes the assignment the save made, at once or
    // after reading its id; a reload that cannot be read either way keeps the box ticked.
    void anUntickAfterASaveRemovesTheManager_data() {
        QTest::addColumn<int>("failedReloads");
        QTest::addColumn<bool>("removed");
        QTest::newRow("reloaded after the save") << 0 << true;
        QTest::newRow("reload after the save failed") << 1 << true;
        QTest::newRow("no reload came back") << 2 << false;
    }
    void anUntickAfterASaveRemovesTheManager() {
        QFETCH(int, failedReloads);
        QFETCH(bool, removed);
        QCoro::waitFor(c->toggleManager(6));
        m_failReloads = failedReloads;
        QVERIFY(QCoro::waitFor(c->updateCustoEvent("12", "57")));
        QCOMPARE(f.notices().texts(Notices::Kind::success), QStringList{"Updated Successfully"});
        QVERIFY(m_assigned.contains(6));
        if (failedReloads == 0) {
            QCOMPARE(row(6), (ManagerRow{106, 1}));
            QVERIFY(c->selectedManagers.isEmpty());  // saved: the next SUBMIT does not send him again
        }

        QCoro::waitFor(c->toggleManager(6));
        QCOMPARE(deleted(), removed ? QStringList{"106"} : QStringList{});
        QCOMPARE(m_assigned.contains(6), !removed);
        QCOMPARE(row(6).second, removed ? 0 : 1);
        QCOMPARE(f.notices().texts(Notices::Kind::failure), removed ? QStringList{} : QStringList{"Please try again"});
        // The manager saved before the form was loaded is untouched.
        QCOMPARE(row(4), (ManagerRow{5, 1}));
    }
};

ZESTIVA_TEST_MAIN(TestEventManagerIds)
#include "tst_event_manager_ids.moc"
