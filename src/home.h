#pragma once

#include "platform/page.h"

#include <memory>

namespace zestiva {

class Dashboardcontroller;

// The first screen of a signed-in installation: starts the dashboard load once and shows the
// dashboard, or the sign-in screen when the store holds no service address.
class Home : public Page {
    Q_OBJECT
public:
    explicit Home(QWidget *parent = nullptr);
    ~Home() override;

    bool showsDashboard() const { return m_showsDashboard; }
    bool canGoBack() override;
    bool backKeysGoBack() const override;

protected:
    void build() override;

private:
    std::shared_ptr<Dashboardcontroller> m_dashboard;
    Page *m_content = nullptr;
    bool m_showsDashboard = false;
};

}  // namespace zestiva
