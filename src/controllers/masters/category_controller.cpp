/*
 * Fits the shared master controller to the menu categories and adds their picture.
 * `categoryConfig` gives the base class the requests, keys and reports, and the constructor ties
 * the form's fields to their keys. The picture's state is `photoPath`, which holds either an
 * address on the service or a local file. `afterFill` sets the first kind and the crop page's
 * callback the second, and `files` sends only the second.
 */
#include "controllers/masters/category_controller.h"

#include "services/photo_limit.h"

#include "platform/console.h"
#include "platform/desktop.h"
#include "platform/route_stack.h"
#include "platform/notices.h"
#include "controllers/route_names.h"
#include "services/api_service.h"

#include <QFileInfo>

namespace zestiva {

namespace {

// Each operation picks its body format and how it reports a refusal, a failure and an unreadable
// answer. Where a report is not set here, the one that `MasterOperation` starts with stays in
// force.
MasterConfig categoryConfig() {
    MasterConfig c;
    c.name = QStringLiteral("category");
    c.listKey = QStringLiteral("category");
    c.idKey = QStringLiteral("categoryid");
    c.nameKeys = {QStringLiteral("cat_eng"), QStringLiteral("cat_hin"), QStringLiteral("cat_oth")};
    // This is the four-letter text, not an empty string or a JSON null.
    c.addUserIdWhenMissing = QStringLiteral("null");
    // The list is taken whatever `status` says; `status` and `message`, when sent, must be of
    // their kinds.
    c.list = MasterOperation::multipart(ApiService::getallcategory());
    c.listByStatusCode = true;
    c.listStrictTypes = true;
    c.single = MasterOperation::json(ApiService::getsinglecategory());
    // Loading one category reports problems to the console at most, and a refusal not even there.
    c.single.refusal = Report::nothing();
    c.single.failure = Report::console(QStringLiteral("fetchSingalcategory "), Report::withDetail);
    c.single.unreadable = Report::console(QStringLiteral("fetchSingalcategory Exception"));
    c.add = MasterOperation::multipart(ApiService::addcategory());
    // `also` joins two reports: the user sees the short dialog while the detail goes to the
    // console.
    c.add.failure = Report::dialog(QStringLiteral("Network error"))
                        .also(Report::console(QStringLiteral("addCategory "), Report::withDetail));
    c.add.unreadable = Report::dialog(QStringLiteral("Some detail method wrong"))
                           .also(Report::console(QStringLiteral("addCategory Exception")));
    c.update = MasterOperation::multipart(ApiService::updatecategory());
    // One report serves both cases, so a failed update and an unreadable answer look the same to
    // the user.
    c.update.failure = c.update.unreadable = Report::dialog(QStringLiteral("Some detail method wrong"))
                                                 .also(Report::console(QStringLiteral("updateCategory error")));
    c.remove = MasterOperation::json(ApiService::deletecategory());
    c.remove.failure =
        Report::dialog(QStringLiteral("Some Problem")).also(Report::console(QStringLiteral("deletecategory error")));
    c.status = MasterOperation::form(ApiService::updatecategorystatus());
    // Switching a category on or off opens no dialog from these three reports; a refusal leaves no
    // trace in the console either.
    c.status.refusal = Report::nothing();
    c.status.failure = Report::console(QStringLiteral("updatecategorystatus "), Report::withDetail);
    c.status.unreadable = Report::console(QStringLiteral("updatecategorystatus Exception:"));
    c.reorder = MasterOperation::json(ApiService::reorder_category());
    // A 401 met while reordering does not set off the shared 401 handling, and the reports are
    // silenced too.
    c.reorder.rule401 = false;
    c.reorder.reports(Report::nothing());
    c.nameProblem = QStringLiteral("Please Enter Category Name");
    return c;
}

}  // namespace

std::shared_ptr<CategoryController> categoryController() { return Registry::put<CategoryController>(); }

// The settings come from a free function because the base class is built before any member of this
// class exists.
CategoryController::CategoryController() : MasterController(categoryConfig()) {
    bindNames();
    // `orKey` applies to the field named just before it, so the English details are the fallback
    // for the Hindi and the other language's details.
    m_form.text(QStringLiteral("eng_details"), engDetails)
        .text(QStringLiteral("hin_details"), hinDetails)
        .orKey(QStringLiteral("eng_details"))
        .text(QStringLiteral("oth_details"), othDetails)
        .orKey(QStringLiteral("eng_details"));
    bindStatus();
    m_form.text(QStringLiteral("slot1"), slot1)
        .text(QStringLiteral("slot2"), slot2)
        .text(QStringLiteral("slot3"), slot3);
    // The crop holder hears of a new path whether it comes from a loaded record or from the crop
    // page. With `this` as the context, Qt ends the connection when the controller is destroyed.
    connect(&photoPath, &RxNotifier::changed, this, [this] { m_crop.follow(photoPath()); });
}

// The base class's step runs first, so it still finds the crop in place; the crop is dropped only
// afterwards.
void CategoryController::updated(const QString &id) {
    MasterController::updated(id);
    m_crop.drop();
}

void CategoryController::afterFill(const QJsonObject &record) {
    const QJsonValue photo = record.value(QStringLiteral("cat_photo"));
    // A missing, null or non-text photo gives an empty path, which also clears the picture of a
    // category edited before. A name such as "a.png" is appended to `imagebaseurl`.
    const QString name = photo.isString() ? photo.toString() : QString();
    photoPath = name.isEmpty() ? QString() : ApiService::imagebaseurl + name;
}

QList<MultipartFile> CategoryController::files() const {
    // A photo already on the service is not sent again.
    const QString photo = photoPath();
    // With no picture, a service address or a local file that no longer exists, the list is empty
    // and the form goes without a file part. An existing "/pics/a.png" gives one part with the
    // file name "a.png".
    if (photo.isEmpty() || photo.startsWith(QLatin1String("http")) || !QFileInfo::exists(photo))
        return {};
    return {MultipartFile{
        QStringLiteral("cat_photo"), QFileInfo(photo).fileName(), photo, {}, QStringLiteral("image/png")}};
}

// Builds a fresh row of five keys instead of changing the given one, so other fields of `row` are
// not carried over. A name absent from `row` stays absent, since Qt leaves undefined values out of
// an object.
QJsonObject CategoryController::statusPatched(QJsonObject row, const QString &state) const {
    return QJsonObject{{QStringLiteral("id"), row.value(QStringLiteral("id"))},
                       {QStringLiteral("cat_eng"), row.value(QStringLiteral("cat_eng"))},
                       {QStringLiteral("cat_hin"), row.value(QStringLiteral("cat_hin"))},
                       {QStringLiteral("cat_oth"), row.value(QStringLiteral("cat_oth"))},
                       {QStringLiteral("isdisable"), state}};
}

QCoro::Task<> CategoryController::catImagemobilewindows() {
    // Keeps the controller alive while the file dialog is awaited, as the members are used again
    // afterwards.
    auto self = std::static_pointer_cast<CategoryController>(shared_from_this());
    // Stays true while the dialog is open. There is no early return below, so a cancelled or
    // rejected choice also reaches the reset at the end.
    isPicking = true;
    const QString title = QStringLiteral("Select a picture");
    const QString filter = QStringLiteral("Pictures (*.bmp *.gif *.jpeg *.jpg *.png *.webp)");
    const QString path = co_await Desktop::instance().openFileName(title, filter);
    // An empty path means that nothing was chosen; the picture and its valid flag then stay as
    // they were.
    if (!path.isEmpty()) {
        const QFileInfo file(path);
        if (!file.exists()) {
            Console::line(QStringLiteral("❌ File picker/cropper error"));
        } else if (file.size() > kMaxPhotoBytes) {
            // The comparison is strict, so a file of exactly `kMaxPhotoBytes` is still accepted. A
            // rejected file leaves `photoPath` untouched.
            isValidImage = false;
            Notices::notice(QStringLiteral("Please select an image ≤ 1 MB"));
            Console::line(QStringLiteral("❌ Please upload image < 1MB"));
        } else {
            // Only this form takes the crop's result.
            std::weak_ptr<CategoryController> weak = self;
            // The weak pointer lets the controller go while the crop page is open; a late result
            // is then ignored. An empty result keeps the present picture. The named type
            // `CropResult` is what goes into the `QVariant`, not the lambda's own type.
            const CropResult done = [weak](const QString &cropped) {
                if (auto ctrl = weak.lock(); ctrl && !cropped.isEmpty())
                    ctrl->photoPath = cropped;
            };
            RouteStack::instance().pushNamed(route::cropPage, {{QStringLiteral("path"), path},
                                                               {QStringLiteral("wide"), true},
                                                               {QStringLiteral("done"), QVariant::fromValue(done)}});
            // Set as soon as the crop page is pushed, without waiting for its result; `photoPath`
            // changes only when the page calls `done`.
            isValidImage = true;
        }
    }
    isPicking = false;
}

}  // namespace zestiva
