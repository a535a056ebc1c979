#pragma once
// Stand-in for the page LsUser until its screen is built.

#include "controllers/user_controller.h"
#include "platform/registry.h"
#include "views/pages/placeholder_page.h"

namespace zestiva {

class LsUser : public PlaceholderPage {
public:
    explicit LsUser(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("LsUser"), QStringLiteral("USER"), parent) {
        Registry::put<Usercontroller>();
    }
};

}  // namespace zestiva
