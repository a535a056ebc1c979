#pragma once

#include "platform/page.h"

#include <memory>

namespace zestiva {

class logincontroller;

// The sign-in screen: mobile number, password, LOGIN and the demo account link. Each build
// registers a `logincontroller` (the registered one is kept when there is one), so the fields
// keep their text across rebuilds.
class LoginScreen : public Page {
    Q_OBJECT
public:
    explicit LoginScreen(QWidget *parent = nullptr);
    ~LoginScreen() override;

    logincontroller *controller() const { return m_controller.get(); }

protected:
    void build() override;

private:
    std::shared_ptr<logincontroller> m_controller;
};

}  // namespace zestiva
