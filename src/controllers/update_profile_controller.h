#pragma once
// The controller of the profile page: the signed-in user's picture (the drawer's avatar follows
// its address) and the user's own new password.
//
// A picture is checked where it is chosen (a JPEG or PNG picture of at most 1 MiB), framed as a
// square by the user on the crop page, reduced to at most 500 x 500 and kept as a JPEG in an
// owner-only temporary folder of the controller's own until it is uploaded; leaving the crop page
// keeps the picture there was. The kept file goes once the upload has its answer (either way),
// when another picture replaces it, and with the controller; the crop page's copy and its
// folder go as soon as the picture is taken from them.
// An upload that fails brings the last uploaded picture back, so the avatar never shows a
// picture the service does not have. A password is never written to a console line or a file.

#include "platform/registry.h"
#include "platform/rx.h"

#include <QCoroTask>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace zestiva {

class Updateprofilecontroller : public Controller, public std::enable_shared_from_this<Updateprofilecontroller> {
    Q_OBJECT
public:
    Updateprofilecontroller();
    ~Updateprofilecontroller() override;

    // The address of the user's picture: the stored "imageUrl" followed by the stored
    // "userImage" (each empty when absent), the path of a chosen picture not yet uploaded, or
    // empty when the user has no picture.
    Rx<QString> profileImage;
    TextController passwordController;
    TextController rePasswordController;

    // The largest picture taken from the gallery.
    static constexpr qint64 kGalleryBytes = 1048576;
    // The largest picture sent (the crop makes them far smaller).
    static constexpr qint64 kUploadBytes = 5242880;

    void onInit() override;

    static QString storedPictureAddress();
    // The address of the picture `name` under the stored "imageUrl"; empty when there is no
    // name (the address would be the folder of every user's pictures).
    static QString pictureAddress(const QString &name);

    // Lets the user choose a picture file; a fitting one, cropped, becomes the picture.
    QCoro::Task<> userImageGallery();
    // The desktop has no camera: always false, and the page offers no camera button.
    QCoro::Task<bool> checkCameraPermission();
    QCoro::Task<> userImagecamera();
    // Takes the picture file at `path`: checks it and opens the crop page (square) on it. False
    // (with a notice) when it is not a JPEG or PNG picture of at most `maxBytes`.
    bool takePicture(const QString &path, qint64 maxBytes, int quality);
    // The crop page's square at `path` becomes the picture: at most 500 x 500, a JPEG of
    // `quality` in the controller's own folder (see pictureFolder()).
    bool takeCropped(const QString &path, int quality);
    // The owner-only folder that holds the cropped picture not yet uploaded; empty before the
    // first crop.
    QString pictureFolder() const;
    QCoro::Task<bool> updateprofilepicture();
    // The first failing test of the password form (a translation key), or empty.
    QString passwordProblem() const;
    QCoro::Task<bool> updatePassword();

    // Why the file at `path` cannot be a profile picture (a translation key), or empty.
    static QString pictureProblem(const QString &path, qint64 maxBytes);

private:
    // Removes `address` when it is a cropped picture of this controller's.
    void dropCroppedFile(const QString &address);

    std::unique_ptr<QTemporaryDir> m_pictures;
};

}  // namespace zestiva
