// The on-line flag: its start value, each notification's list of connection kinds, the mapping
// of the platform's state to those kinds, and the subscription.

#include "controllers/network_status_controller.h"
#include "support/test_env.h"

#include <QSignalSpy>
#include <QTest>

// Checks the network flag without needing a network: connection lists and reachability signals are
// fed in by hand, and the resulting flag or mapped list is compared. The data slots fill the rows,
// and QTest runs the matching slot once per row, after init(). The declaration below lets the list
// type travel through QVariant, which addColumn and QFETCH need, so it has to stay at global scope
// and ahead of the first use.
Q_DECLARE_METATYPE(QList<zestiva::ConnectivityResult>)

using namespace zestiva;
using namespace zestiva::test;
using K = ConnectivityResult;

class TestNetworkStatus : public QObject {
    Q_OBJECT

private slots:
    // Runs before each data row as well as before each plain test; the rows count on the flag
    // starting true.
    void init() { resetState(); }

    void notifications_data() {
        QTest::addColumn<QList<K>>("kinds");
        QTest::addColumn<bool>("connected");
        QTest::newRow("cable pulled, wifi off") << QList<K>{K::none} << false;
        QTest::newRow("wifi") << QList<K>{K::wifi} << true;
        // One usable kind is enough: none beside wifi still counts as connected.
        QTest::newRow("none and wifi") << QList<K>{K::none, K::wifi} << true;
        QTest::newRow("ethernet") << QList<K>{K::ethernet} << true;
        QTest::newRow("mobile") << QList<K>{K::mobile} << true;
        QTest::newRow("vpn") << QList<K>{K::vpn} << true;
        QTest::newRow("other") << QList<K>{K::other} << true;
        QTest::newRow("empty list") << QList<K>{} << false;
        QTest::newRow("none twice") << QList<K>{K::none, K::none} << false;
    }

    void notifications() {
        QFETCH(QList<K>, kinds);
        QFETCH(bool, connected);
        auto c = Registry::put<NetworkStatusController>();
        QVERIFY(c->isConnected());
        // The spy is set up after registration, so it counts just the change made by the next
        // call. Starting from true, a connected row changes nothing and gives 0 signals, while a
        // disconnected row gives 1.
        QSignalSpy changed(&c->isConnected, &RxNotifier::changed);
        c->updateConnectionStatus(kinds);
        QCOMPARE(c->isConnected(), connected);
        QCOMPARE(changed.size(), connected ? 0 : 1);
        // The next notification sets it again.
        c->updateConnectionStatus({K::ethernet});
        QVERIFY(c->isConnected());
    }

    void platformStates_data() {
        using R = QNetworkInformation::Reachability;
        using M = QNetworkInformation::TransportMedium;
        QTest::addColumn<R>("reachability");
        QTest::addColumn<M>("medium");
        QTest::addColumn<QList<K>>("kinds");
        // Reachability outranks the medium: WiFi is still reported here, yet the result is none.
        QTest::newRow("disconnected") << R::Disconnected << M::WiFi << QList<K>{K::none};
        QTest::newRow("online over wifi") << R::Online << M::WiFi << QList<K>{K::wifi};
        QTest::newRow("local network over ethernet") << R::Local << M::Ethernet << QList<K>{K::ethernet};
        QTest::newRow("site over cellular") << R::Site << M::Cellular << QList<K>{K::mobile};
        QTest::newRow("online, medium unknown") << R::Online << M::Unknown << QList<K>{K::other};
        // An empty list here means that there is nothing to report, unlike {none}, which turns the
        // flag off.
        QTest::newRow("unknown: no notification") << R::Unknown << M::Ethernet << QList<K>{};
    }

    void platformStates() {
        QFETCH(QNetworkInformation::Reachability, reachability);
        QFETCH(QNetworkInformation::TransportMedium, medium);
        QFETCH(QList<K>, kinds);
        QCOMPARE(NetworkStatusController::connectionKinds(reachability, medium), kinds);
    }

    void registrationKeepsTheFirstInstance() {
        auto first = Registry::put<NetworkStatusController>();
        // Turns the flag off so that the first instance can be told from a fresh one, which would
        // start true.
        first->updateConnectionStatus({K::none});
        auto second = Registry::put<NetworkStatusController>(std::make_shared<NetworkStatusController>());
        QCOMPARE(second.get(), first.get());
        QVERIFY(!second->isConnected());
    }

    void followsThePlatformOnceSubscribed() {
        auto c = Registry::put<NetworkStatusController>();
        QNetworkInformation *info = NetworkStatusController::networkInformation();
        // No query at start: the flag is true whatever the platform says now.
        QVERIFY(c->isConnected());
        if (!info) {
            // No backend: nothing to follow, and the flag stays true.
            QVERIFY(!c->isSubscribed());
            return;
        }
        QVERIFY(c->isSubscribed());
        // Emitted by hand, so the platform's real state does not matter. The flag is read straight
        // after, with no event loop turn between, so the slot has to run within the emit.
        emit info->reachabilityChanged(QNetworkInformation::Reachability::Disconnected);
        QVERIFY(!c->isConnected());
        emit info->reachabilityChanged(QNetworkInformation::Reachability::Online);
        QVERIFY(c->isConnected());
    }
};

ZESTIVA_TEST_MAIN(TestNetworkStatus)
#include "tst_network_status.moc"
