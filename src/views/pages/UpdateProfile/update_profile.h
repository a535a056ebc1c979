#pragma once
// Stand-in for the page UpdateProfile until its screen is built.

#include "controllers/update_profile_controller.h"
#include "platform/registry.h"
#include "views/pages/placeholder_page.h"

namespace zestiva {

class UpdateProfile : public PlaceholderPage {
public:
    explicit UpdateProfile(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("UpdateProfile"), QStringLiteral("Update Profile"), parent) {
        Registry::put<Updateprofilecontroller>();
    }
};

}  // namespace zestiva
