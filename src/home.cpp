/*
 * Wraps a single child page, chosen in build() by whether the session has a service address, and
 * passes the back-navigation questions on to it.
 */
#include "home.h"

#include "Login.h"
#include "controllers/dashboard_controller.h"
#include "views/pages/Dashboard/dashboard.h"
#include "controllers/route_names.h"
#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/session.h"

#include <QVBoxLayout>

namespace zestiva {

Home::Home(QWidget *parent) : Page(parent) {
    setObjectName(QStringLiteral("Home"));
    m_dashboard = Registry::put<Dashboardcontroller>();
    // Runs once for the controller: after a sign-in, which waited for it, nothing more loads.
    spawn(m_dashboard->loadDashboardIfNeeded());
}

Home::~Home() = default;

// Until build() has set the child, going back is allowed, while the back keys below stay off.
bool Home::canGoBack() { return m_content ? m_content->canGoBack() : true; }
bool Home::backKeysGoBack() const { return m_content && m_content->backKeysGoBack(); }

void Home::build() {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_showsDashboard = !Session::baseUrl().isEmpty();
    // The object name is "Home" in both cases, so this property tells which screen is inside.
    setProperty("hostedRoute", m_showsDashboard ? route::dashboard : Navigator::signInRoute);
    if (m_showsDashboard)
        m_content = new Dashboard(this);
    else
        m_content = new LoginScreen(this);
    m_content->ensureBuilt();
    layout->addWidget(m_content);
}

}  // namespace zestiva
