#pragma once

#include "platform/page.h"

namespace zestiva {

// The sign-in screen.
class LoginScreen : public Page {
    Q_OBJECT
public:
    explicit LoginScreen(QWidget *parent = nullptr);

protected:
    void build() override;
};

}  // namespace zestiva
