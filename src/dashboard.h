#pragma once
// The home screen of a signed-in user. For now it shows the four dashboard counters; the month
// calendar joins it later.

#include "platform/page.h"

#include <memory>

namespace zestiva {

class Dashboardcontroller;

class Dashboard : public Page {
    Q_OBJECT
public:
    explicit Dashboard(QWidget *parent = nullptr);
    ~Dashboard() override;

    // The back action leaves the application, never this screen.
    bool canGoBack() override { return false; }

protected:
    void build() override;

private:
    std::shared_ptr<Dashboardcontroller> m_controller;
};

}  // namespace zestiva
