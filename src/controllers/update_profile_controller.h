#pragma once
// The controller of the profile page. The drawer's avatar follows its picture address.

#include "platform/registry.h"
#include "platform/rx.h"

#include <QString>

namespace zestiva {

class Updateprofilecontroller : public Controller {
    Q_OBJECT
public:
    Updateprofilecontroller();

    // The address of the user's picture: the stored "imageUrl" followed by the stored
    // "userImage" (each empty when absent).
    Rx<QString> profileImage;

    void onInit() override;

    static QString storedPictureAddress();
};

}  // namespace zestiva
