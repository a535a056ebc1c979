// The item master's add and update, their checks, and the choice of the item's photo.

#include "controllers/masters/item_controller.h"

#include "platform/console.h"
#include "platform/notices.h"
#include "platform/store.h"
#include "services/api_service.h"
#include "services/request.h"

#include <QFileInfo>

namespace zestiva {

// Stops at the first gap and shows one notice for it, so the order of the checks (name, category,
// cook) is the order in which the user hears of them.
bool ItemController::checkRequired(bool adding) const {
    if (nameEngController().isEmpty()) {
        Notices::notice(QStringLiteral("Please Enter Item Name"));
        return false;
    }
    // An add is judged by the chosen category's id text, an update by the category record the
    // controller holds. In that record an absent id counts as no category, while a null id passes,
    // because isUndefined is false for null.
    const bool hasCategory = adding
                                 ? !selectedCategoryId().isEmpty()
                                 : (selectedCategory && !selectedCategory->value(QStringLiteral("id")).isUndefined());
    if (!hasCategory) {
        Notices::notice(QStringLiteral("Please Select Category"));
        return false;
    }
    // The cook needs both a picked record with an id and text in the name field, so emptying the
    // field after a pick fails the check.
    if (!selectedCook || selectedCook->value(QStringLiteral("id")).isUndefined() || cookNameController().isEmpty()) {
        Notices::notice(QStringLiteral("Please Select Cook"));
        return false;
    }
    return true;
}

QCoro::Task<bool> ItemController::addItemwindows() {
    // The lock holds a share of the controller until the coroutine ends, so the members used after
    // the awaits still exist even if the screen lets go of it.
    auto self = weak_from_this().lock();
    if (!checkRequired(true))
        co_return false;
    // The master's add sends the default-add switch as words.
    const MultipartForm body = itemForm(
        Fields{{QStringLiteral("category"), selectedCategoryId()},
               {QStringLiteral("defaultadd"), isDefaultAdd() ? QStringLiteral("true") : QStringLiteral("false")}},
        true);
    auto request = Request(ApiService::additem())
                       .multipart(body)
                       .onFailure(Report::console(QStringLiteral("additem "), Report::withDetail)
                                      .also(Report::dialog(QStringLiteral("Something went wrong"))))
                       .onRefusal(Report::dialog(QStringLiteral("Please try again")))
                       .onUnreadable(Report::dialog(QStringLiteral("Please try again")));
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;
    m_form->clearKeepingEdits([this] { clear(); });  // what was typed since the send stays
    Notices::success(QStringLiteral("Added Successfully"));
    // The result of the reload is not looked at: the add counts as done even when the list fails
    // to load.
    co_await fetchItemData();
    co_return true;
}

QCoro::Task<bool> ItemController::updateitemwindows(QString itemId) {
    auto self = weak_from_this().lock();
    if (!mayUpdateItem(itemId))
        co_return false;
    if (!checkRequired(false))
        co_return false;
    const MultipartForm body = updateItemForm(itemId);
    const auto request = Request(ApiService::updateitem())
                             .multipart(body)
                             .onFailure(Report::console(QStringLiteral("updateitem "), Report::withDetail)
                                            .also(Report::dialog(QStringLiteral("Something went wrong"))))
                             .onRefusal(Report::dialog(QStringLiteral("Please try again")))
                             .onUnreadable(Report::dialog(QStringLiteral("Please try again")));
    const auto reply = co_await request.send();
    // On failure m_crop is left as it is for the next try. After a success the form stays filled,
    // whereas the add clears it.
    if (!reply)
        co_return false;
    m_crop.drop();  // the service has the photo now
    Notices::success(QStringLiteral("Updated Successfully"));
    co_await fetchItemData();
    co_return true;
}

void ItemController::itemImagemobilewindows(const QString &chosenFile) {
    // Raised for the whole choice and lowered at the single exit. An empty path changes nothing
    // else.
    isPickingFile = true;
    if (!chosenFile.isEmpty()) {
        const QFileInfo file(chosenFile);
        if (!file.isFile()) {
            // A file of exactly maxPhotoBytes passes; a larger one clears the valid flag but
            // leaves the earlier imagePath in place.
            Console::line(QStringLiteral("❌ File picker/cropper error"));
        } else if (file.size() > maxPhotoBytes) {
            isImageValid = false;
            Notices::notice(QStringLiteral("Please select an image ≤ 1 MB"));
            Console::line(QStringLiteral("❌ Please upload image < 1MB"));
        } else {
            imagePath = chosenFile;
            isImageValid = true;
        }
    }
    isPickingFile = false;
}

}  // namespace zestiva
