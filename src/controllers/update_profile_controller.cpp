#include "controllers/update_profile_controller.h"

#include "platform/store.h"

namespace zestiva {

Updateprofilecontroller::Updateprofilecontroller() : profileImage(storedPictureAddress()) {}

void Updateprofilecontroller::onInit() { profileImage = storedPictureAddress(); }

QString Updateprofilecontroller::storedPictureAddress() {
    return storage().readText(QStringLiteral("imageUrl")) + storage().readText(QStringLiteral("userImage"));
}

}  // namespace zestiva
