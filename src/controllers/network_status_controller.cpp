/*
 * Folds the operating system's reachability and transport medium into one on-line flag. Both
 * change signals go through connectionKinds, and updateConnectionStatus reduces the resulting list
 * to isConnected. An empty list is dropped between the two, so an unknown state leaves the flag as
 * it was.
 */
#include "controllers/network_status_controller.h"

namespace zestiva {

QNetworkInformation *NetworkStatusController::networkInformation() {
    // The static runs its initialiser on the first call only, so a failed load is remembered and
    // not tried again.
    static const bool loaded = [] {
        if (QNetworkInformation::instance())
            return true;
        return QNetworkInformation::loadBackendByName(u"glib") || QNetworkInformation::loadDefaultBackend();
    }();
    return loaded ? QNetworkInformation::instance() : nullptr;
}

void NetworkStatusController::onInit() {
    Controller::onInit();
    if (m_subscribed)
        return;
    QNetworkInformation *info = networkInformation();
    if (!info)
        return;
    // Guards against connecting the two lambdas twice, which would handle each change twice.
    m_subscribed = true;
    // The signal carries only the new reachability, so the medium is read from the backend; the
    // second connection does the reverse.
    connect(info, &QNetworkInformation::reachabilityChanged, this, [this, info](QNetworkInformation::Reachability r) {
        const auto kinds = connectionKinds(r, info->transportMedium());
        if (!kinds.isEmpty())
            updateConnectionStatus(kinds);
    });
    connect(info, &QNetworkInformation::transportMediumChanged, this,
            [this, info](QNetworkInformation::TransportMedium m) {
                const auto kinds = connectionKinds(info->reachability(), m);
                if (!kinds.isEmpty())
                    updateConnectionStatus(kinds);
            });
}

void NetworkStatusController::updateConnectionStatus(const QList<ConnectivityResult> &results) {
    bool connected = false;
    for (ConnectivityResult r : results)
        connected = connected || r != ConnectivityResult::none;
    isConnected.set(connected);
}

QList<ConnectivityResult> NetworkStatusController::connectionKinds(QNetworkInformation::Reachability reachability,
                                                                   QNetworkInformation::TransportMedium medium) {
    using R = QNetworkInformation::Reachability;
    using M = QNetworkInformation::TransportMedium;
    // Reachability decides before the medium: Disconnected with WiFi still gives none, while Site
    // with an Unknown medium gives other and counts as on-line.
    switch (reachability) {
    case R::Unknown:
        return {};
    case R::Disconnected:
        return {ConnectivityResult::none};
    case R::Local:
    case R::Site:
    case R::Online:
        break;
    }
    switch (medium) {
    case M::Ethernet:
        return {ConnectivityResult::ethernet};
    case M::Cellular:
        return {ConnectivityResult::mobile};
    case M::WiFi:
        return {ConnectivityResult::wifi};
    case M::Bluetooth:
        return {ConnectivityResult::bluetooth};
    case M::Unknown:
        break;
    }
    return {ConnectivityResult::other};
}

}  // namespace zestiva
