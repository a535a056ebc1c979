/*
 * Turns a chosen picture into the small JPEG shown as the user's avatar, uploads it, and changes
 * the user's password. A gallery choice is checked, goes to the crop page and comes back through a
 * callback to takeCropped(), which stores the result and points profileImage at it. The upload
 * takes its file from profileImage, so that one value says both what is shown and what is still to
 * be sent. Coroutines that wait hold a shared pointer to the controller, which must therefore be
 * owned by a shared_ptr.
 */
#include "controllers/update_profile_controller.h"

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/desktop.h"
#include "platform/route_stack.h"
#include "platform/notices.h"
#include "platform/session.h"
#include "platform/store.h"
#include "controllers/route_names.h"
#include "services/api_service.h"
#include "services/request.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>

namespace zestiva {

namespace {

// Removes the crop page's file and the owner-only folder it made for it (nothing else).
void dropCropPageFile(const QString &path) {
    const QFileInfo info(path);
    QFile::remove(path);
    if (info.dir().dirName().startsWith(route::cropFolderPrefix))
        QDir().rmdir(info.absolutePath());  // only when nothing else is in it
}

// A 500 with a JSON body gives "Please try again"; the same status with an empty answer, or a
// status of 0, gives the other text.
QString failureWords(const Failure &f) {
    return f.status != 0 && !f.answer.isEmpty() ? QStringLiteral("Please try again")
                                                : QStringLiteral("Some detail method wrong");
}

}  // namespace

Updateprofilecontroller::Updateprofilecontroller() : profileImage(storedPictureAddress()) {}

// The folder and a picture not uploaded go with the controller.
Updateprofilecontroller::~Updateprofilecontroller() = default;

QString Updateprofilecontroller::pictureFolder() const { return m_pictures ? m_pictures->path() : QString(); }

// Comparing folders lets callers pass whatever profileImage holds: a web address or a file
// elsewhere does not match and is left alone.
void Updateprofilecontroller::dropCroppedFile(const QString &address) {
    if (!m_pictures || address.isEmpty() || QFileInfo(address).absolutePath() != m_pictures->path())
        return;
    QFile::remove(address);
    // The folder goes with its last picture; the next crop makes a new one.
    if (QDir(m_pictures->path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        m_pictures.reset();
}

void Updateprofilecontroller::onInit() { profileImage = storedPictureAddress(); }

QString Updateprofilecontroller::storedPictureAddress() { return pictureAddress(Session::userImage()); }

QString Updateprofilecontroller::pictureAddress(const QString &name) {
    return name.trimmed().isEmpty() ? QString() : Session::imageUrl() + name;
}

QString Updateprofilecontroller::pictureProblem(const QString &path, qint64 maxBytes) {
    const QFileInfo info(path);
    if (!info.isFile())
        return QStringLiteral("Please choose a picture file");
    // A file of exactly maxBytes passes: under kGalleryBytes, 1048576 bytes are accepted and
    // 1048577 refused. The wording follows the limit in force, not the file's size.
    if (info.size() > maxBytes)
        return maxBytes <= kGalleryBytes ? QStringLiteral("Please upload image < 1MB")
                                         : QStringLiteral("Please upload image < 5MB");
    QImageReader reader(path);
    // The format comes from the content, so a PNG named .jpg is accepted and a text file named
    // .png is refused. The pixels are not decoded here, so passing does not prove that the picture
    // can be read.
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format().toLower();
    if (format != "jpeg" && format != "jpg" && format != "png")
        return QStringLiteral("Please choose a JPEG or PNG picture");
    return {};
}

bool Updateprofilecontroller::takePicture(const QString &path, qint64 maxBytes, int quality) {
    const QString problem = pictureProblem(path, maxBytes);
    if (!problem.isEmpty()) {
        Notices::notice(problem);
        return false;
    }
    // The user frames the square on the crop page; the framed part becomes the picture.
    std::weak_ptr<Updateprofilecontroller> weak = weak_from_this();
    // The callback can run after this method has returned, so it holds a weak pointer and does
    // nothing once the controller is gone. An empty path leaves the current picture in place.
    const CropResult done = [weak, quality](const QString &cropped) {
        if (auto c = weak.lock(); c && !cropped.isEmpty())
            c->takeCropped(cropped, quality);
    };
    return RouteStack::instance().pushNamed(route::cropPage, {{QStringLiteral("path"), path},
                                                              {QStringLiteral("wide"), false},
                                                              {QStringLiteral("done"), QVariant::fromValue(done)}});
}

bool Updateprofilecontroller::takeCropped(const QString &path, int quality) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // Must be set before read(): the orientation noted in the file is applied to the pixels, and
    // the JPEG written below is made from the pixels alone.
    reader.setAutoTransform(true);
    QImage square = reader.read();
    dropCropPageFile(path);  // the crop page's copy; the picture is kept as a JPEG of ours
    if (square.isNull()) {
        Notices::notice(QStringLiteral("Please choose a JPEG or PNG picture"));
        return false;
    }
    // A 1200 x 900 picture becomes 500 x 375, while a 400 x 400 one keeps its size: nothing is
    // enlarged.
    if (square.width() > 500 || square.height() > 500)
        square = square.scaled(500, 500, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The user's face is nobody else's business: the picture waits for its upload in a folder
    // only this user can enter, readable by this user alone.
    if (!m_pictures || !m_pictures->isValid() || !QFileInfo(m_pictures->path()).isDir())
        m_pictures = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zestiva-profile-XXXXXX"));
    // Dropping the failed folder makes pictureFolder() report an empty path and lets the next crop
    // try again.
    if (!m_pictures->isValid()) {
        Console::line(QStringLiteral("The picture cannot be kept: ") + m_pictures->errorString());
        m_pictures.reset();
        return false;
    }
    const QString target =
        QDir(m_pictures->path())
            .filePath(QStringLiteral("zestiva_profile_%1.jpg").arg(Clock::now().toMSecsSinceEpoch()));
    // QSaveFile puts the data under the final name at commit(), so a failed encoding or write
    // leaves no partial target and profileImage still names the earlier picture. JPEG has no alpha
    // channel, hence the conversion.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) ||
        !square.convertToFormat(QImage::Format_RGB32).save(&file, "JPEG", quality) || !file.commit())
        return false;
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The old picture goes after the new one is in place: dropCroppedFile() deletes an emptied
    // folder, and the new file keeps it from being empty. Two crops in the same millisecond share
    // a name, and the test then spares the file just written.
    if (profileImage() != target)
        dropCroppedFile(profileImage());
    profileImage = target;
    return true;
}

QCoro::Task<> Updateprofilecontroller::userImageGallery() {
    auto keep = weak_from_this().lock();
    const QString path = co_await Desktop::instance().openFileName(QStringLiteral("Choose Picture"),
                                                                   QStringLiteral("Pictures (*.jpg *.jpeg *.png)"));
    if (path.isEmpty())
        co_return;
    takePicture(path, kGalleryBytes, 40);
}

QCoro::Task<bool> Updateprofilecontroller::checkCameraPermission() { co_return false; }

QCoro::Task<> Updateprofilecontroller::userImagecamera() {
    Console::line(QStringLiteral("Camera error"));
    co_return;
}

QCoro::Task<bool> Updateprofilecontroller::updateprofilepicture() {
    auto keep = weak_from_this().lock();
    MultipartForm form;
    form.fields.add(QStringLiteral("user_id"), Session::userId());
    // A copy taken before the wait, so the clean-up afterwards removes the file that was sent,
    // whatever profileImage holds by then.
    const QString address = profileImage();
    // With an empty or web address there is no new picture to attach, and the form goes out with
    // user_id alone.
    if (!address.isEmpty() && !address.startsWith(QLatin1String("http"))) {
        // The chosen file is checked again: it may have changed since it was chosen.
        const QString problem = pictureProblem(address, kUploadBytes);
        if (!problem.isEmpty()) {
            Notices::notice(problem);
            dropCroppedFile(address);
            profileImage = storedPictureAddress();
            co_return false;
        }
        MultipartFile file;
        file.field = QStringLiteral("photo");
        file.fileName = QFileInfo(address).fileName();
        file.filePath = address;
        file.contentType = QStringLiteral("application/octet-stream");
        form.files.append(file);
    }
    const auto request = Request(ApiService::updateprofilepicture())
                             .multipart(form)
                             .plain()
                             .without401Rule()
                             .withoutListReload()
                             .onFailure(Report::console(QStringLiteral("updateprofilepicture error"))
                                            .also(Report::dialog(FailureText(failureWords))))
                             .onRefusal(Report::dialog(QStringLiteral("Please try again")))
                             .onUnreadable(Report::console(QStringLiteral("updateprofilepicture error"))
                                               .also(Report::dialog(QStringLiteral("Some detail method wrong"))));
    const auto reply = co_await request.send();
    if (!reply) {
        // The service keeps the old picture, and so does the page.
        dropCroppedFile(address);
        profileImage = storedPictureAddress();
        co_return false;
    }
    dropCroppedFile(address);
    // A path "u/7.jpg" is stored as "u/7.jpg?v=1700000000000". The version makes the address new
    // even when the service reuses the path, so a cache keyed by address does not bring back the
    // old picture.
    const QString photo = reply->value(QStringLiteral("photo_path")).toString();
    // An answer without a path leaves no picture to point at (a version alone would name the
    // folder of every user's pictures).
    const QString stored =
        photo.trimmed().isEmpty() ? QString() : photo + QStringLiteral("?v=%1").arg(Clock::now().toMSecsSinceEpoch());
    storage().write(QStringLiteral("userImage"), stored);
    profileImage = pictureAddress(stored);
    Notices::success(QStringLiteral("Updated Successfully"));
    co_return true;
}

// The first failing test wins: "abcd" is refused for its length, "abcde" with an empty second
// field as a mismatch. Callers need to run this before updatePassword(), which sends the field
// without testing it.
QString Updateprofilecontroller::passwordProblem() const {
    if (passwordController().isEmpty())
        return QStringLiteral("Please Enter Password");
    if (passwordController().size() < 5)
        return QStringLiteral("The password must be at least 5 characters");
    if (passwordController() != rePasswordController())
        return QStringLiteral("Password mismatch");
    return {};
}

QCoro::Task<bool> Updateprofilecontroller::updatePassword() {
    auto keep = weak_from_this().lock();
    const Fields body{{QStringLiteral("user_id"), Session::userId()},
                      {QStringLiteral("new_password"), passwordController()}};
    const auto request = Request(ApiService::updatepassword())
                             .form(body)
                             .plain()
                             .without401Rule()
                             .withoutListReload()
                             .onFailure(Report::dialog(FailureText(failureWords)))
                             .onRefusal(Report::dialog(QStringLiteral("Please try again")))
                             .onUnreadable(Report::dialog(QStringLiteral("Some detail method wrong")));
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;
    Notices::success(QStringLiteral("Updated Successfully"));
    Console::line(QStringLiteral("object"));
    co_return true;
}

}  // namespace zestiva
