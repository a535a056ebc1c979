#pragma once
// The application-wide on-line flag. It follows the operating system's connectivity
// notifications (it does not test whether the web service answers) and starts true: there is
// no query of the state at start. List screens show the off-line notice while it is false.

#include "platform/registry.h"
#include "platform/rx.h"

#include <QList>
#include <QNetworkInformation>

namespace zestiva {

// The kinds of connection a notification lists.
enum class ConnectivityResult { bluetooth, wifi, ethernet, mobile, none, vpn, other };

class NetworkStatusController : public Controller {
    Q_OBJECT
public:
    Rx<bool> isConnected{true};
    bool outlivesSignIn() const override { return true; }

    // Subscribes to the connectivity notifications (once for this instance).
    void onInit() override;

    // One notification: on-line when at least one listed kind is not `none`; an empty list
    // counts as off-line.
    void updateConnectionStatus(const QList<ConnectivityResult> &results);

    // The connection kinds that a platform state stands for; empty when the platform does not
    // know (no notification is passed on then).
    static QList<ConnectivityResult> connectionKinds(QNetworkInformation::Reachability reachability,
                                                     QNetworkInformation::TransportMedium medium);

    // Loads the platform's connectivity backend (glib, else the default) once per run; null
    // when there is none, and the flag then stays true.
    static QNetworkInformation *networkInformation();

    bool isSubscribed() const { return m_subscribed; }

private:
    bool m_subscribed = false;
};

}  // namespace zestiva
