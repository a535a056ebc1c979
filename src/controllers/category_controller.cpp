/*
 * Keeps the category and unit lists in step with the service and moves single records between the
 * service and an edit form. A load fills the full list first and `search` then derives the shown
 * list from it, so a row lives in two lists as separate copies, and a delete or a status change
 * has to touch both. Adds, updates and reorders change no row here: once the service accepts them,
 * the list is loaded again. A request that brings no reply ends its coroutine before the lists or
 * the form are changed. After an await a row is found by its id, because the index the caller
 * passed may be stale by then.
 */
#include "controllers/category_controller.h"

#include "consts/photo_limit.h"

#include "model/json_reader.h"
#include "platform/async.h"
#include "platform/console.h"
#include "platform/desktop.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/session.h"
#include "routes.h"
#include "services/api_service.h"
#include "services/request.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>

namespace zestiva {

namespace {

QString userId() { return Session::userId(); }

// A missing key and a JSON null both give an empty text, so callers need not tell them apart. Any
// other value goes through `Fields::textOf`, which lets ids be compared as text.
QString textForm(const QJsonObject &o, const char *key) {
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isNull() || v.isUndefined() ? QString() : Fields::textOf(v);
}

QString idOf(const QJsonObject &o) { return textForm(o, "id"); }

// An empty Hindi or third-language text goes as the English one.
QString orEnglish(const QString &text, const QString &english) { return text.isEmpty() ? english : text; }

// Gives the first match. A row without an id reads as an empty text, so an empty `id` would match
// such a row.
qsizetype rowWithId(const QList<QJsonObject> &rows, const QString &id) {
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (idOf(rows[i]) == id)
            return i;
    return -1;
}

// The row that `id` names: at `index` when it is still there, else wherever it went; -1 when gone.
qsizetype locate(const QList<QJsonObject> &rows, const QString &id, int index) {
    // The index is only a hint and counts when the row there still has the id. With ids 7, 8, 9
    // and a call for id 9 at index 1, the row there is 8, so the search below answers 2.
    if (index >= 0 && index < rows.size() && idOf(rows[index]) == id)
        return index;
    return rowWithId(rows, id);
}

// `lowered` must already be in lower case, since only the row's side is lowered here. One matching
// key is enough, and the text may stand anywhere in the value.
bool containsText(const QJsonObject &row, const QStringList &keys, const QString &lowered) {
    for (const QString &k : keys)
        if (textForm(row, k.toLatin1().constData()).toLower().contains(lowered))
            return true;
    return false;
}

// An audit time of the service as "dd-MM-yyyy"; today's date when missing or unreadable.
QString auditDate(const QJsonObject &o, const char *key) {
    const QString text = textForm(o, key);
    // The date is taken as written in the text, with no shift to local time:
    // "2024-03-05T20:30:00Z" gives "05-03-2024" whatever the machine's time zone is.
    QDateTime at = QDateTime::fromString(text, Qt::ISODate);
    if (!at.isValid())
        at = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Last attempt: the first ten characters alone, so a readable day still counts when the time
    // behind it has an unexpected form.
    if (!at.isValid()) {
        const QDate day = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
        if (day.isValid())
            at = day.startOfDay();
    }
    return (at.isValid() ? at.date() : QDate::currentDate()).toString(QStringLiteral("dd-MM-yyyy"));
}

// Three outcomes that callers rely on: nothing when the key is missing or null, an empty list for
// `[]`, and a throw when the value is no array or holds something other than objects. One bad
// element rejects the whole list, so no partial list gets out.
std::optional<QList<QJsonObject>> objectList(const QJsonObject &answer, const QString &key) {
    if (!answer.contains(key) || answer.value(key).isNull())
        return std::nullopt;
    if (!answer.value(key).isArray())
        throw std::runtime_error("not a list");
    QList<QJsonObject> out;
    for (const QJsonValue &v : answer.value(key).toArray()) {
        if (!v.isObject())
            throw std::runtime_error("not an object");
        out.append(v.toObject());
    }
    return out;
}

}  // namespace

std::shared_ptr<CategoryController> categoryController() { return Registry::put<CategoryController>(); }
std::shared_ptr<UnitController> unitController() { return Registry::put<UnitController>(); }

// ---- menu categories --------------------------------------------------------------------------

void CategoryController::onInit() { spawn(getallcategory()); }

QCoro::Task<> CategoryController::getallcategory() {
    // A strong pointer kept in the coroutine's frame, so the controller outlives the awaits below
    // even if its other owners let go meanwhile. `weak_from_this().lock()` gives null instead of
    // throwing when no shared pointer owns the object.
    auto self = weak_from_this().lock();
    const MultipartForm body;
    const auto request = Request(ApiService::getallcategory())
                             .multipart(body)
                             .success(Success::statusCode)
                             .onFailure(Report::console(QStringLiteral("getallcategory "), true))
                             .onUnreadable(Report::console(QStringLiteral("getallcategory Exception")));
    const auto reply = co_await request.read([](const QJsonObject &a) {
        // `status` and `message`, when sent, must be of their kinds; the list is taken whatever
        // `status` says.
        if (a.contains(QStringLiteral("status")) && !a.value(QStringLiteral("status")).isBool() &&
            !a.value(QStringLiteral("status")).isNull())
            throw std::runtime_error("status");
        if (a.contains(QStringLiteral("message")) && !a.value(QStringLiteral("message")).isString() &&
            !a.value(QStringLiteral("message")).isNull())
            throw std::runtime_error("message");
        return objectList(a, QStringLiteral("category"));
    });
    // Two layers: no reply at all, or a reply without a list. Both leave the rows of the last load
    // in place, while an empty list passes on and empties them.
    if (!reply || !*reply)
        co_return;
    // The full list has to be set before `search`, which reads it. Running the search again with
    // the current text keeps a narrowed list narrowed after a reload.
    allCategories.assignAll(**reply);
    search(searchText());
}

// Filters the full list and not the shown one, so shortening the text brings rows back. The text
// is not trimmed: a single blank counts as a search and keeps the names that contain a blank.
void CategoryController::search(const QString &text) {
    if (text.isEmpty()) {
        categoryList.assignAll(allCategories());
        return;
    }
    const QString lowered = text.toLower();
    QList<QJsonObject> kept;
    for (const QJsonObject &row : allCategories())
        if (containsText(row, {QStringLiteral("cat_eng"), QStringLiteral("cat_hin"), QStringLiteral("cat_oth")}, lowered))
            kept.append(row);
    categoryList.assignAll(kept);
}

// The form is read before the first await, so typing while the request runs does not alter what is
// sent. True means that the service took the category; the reload that follows can fail without
// changing that answer.
QCoro::Task<bool> CategoryController::addCategory() {
    auto self = weak_from_this().lock();
    MultipartForm form;
    form.fields = Fields{{QStringLiteral("userid"), Session::userId(QStringLiteral("null"))},
                         {QStringLiteral("cat_eng"), catEng()},
                         {QStringLiteral("cat_hin"), orEnglish(catHin(), catEng())},
                         {QStringLiteral("cat_oth"), orEnglish(catOth(), catEng())},
                         {QStringLiteral("eng_details"), engDetails()},
                         {QStringLiteral("hin_details"), orEnglish(hinDetails(), engDetails())},
                         {QStringLiteral("oth_details"), orEnglish(othDetails(), engDetails())},
                         {QStringLiteral("isdisable"), QString::number(isdisable())},
                         {QStringLiteral("slot1"), slot1()},
                         {QStringLiteral("slot2"), slot2()},
                         {QStringLiteral("slot3"), slot3()}};
    const QString photo = photoPath();
    // Only a local file that still exists is attached. With no photo, a stored "http" one or a
    // file that has since gone, the other fields are sent without `cat_photo`.
    if (!photo.isEmpty() && !photo.startsWith(QLatin1String("http")) && QFileInfo::exists(photo))
        form.files.append(MultipartFile{QStringLiteral("cat_photo"), QFileInfo(photo).fileName(), photo, {}, QStringLiteral("image/png")});
    const auto request = Request(ApiService::addcategory())
                             .multipart(form)
                             .onRefusal(Report::dialog(QStringLiteral("Please try again")))
                             .onFailure(Report::dialog(QStringLiteral("Network error"))
                                            .also(Report::console(QStringLiteral("addCategory "), true)))
                             .onUnreadable(Report::dialog(QStringLiteral("Some detail method wrong"))
                                               .also(Report::console(QStringLiteral("addCategory Exception"))));
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;
    // Reached only after success, so a refused or failed add leaves the typed values for another
    // try. The fields were copied into the request before, so emptying them here loses nothing.
    clear();
    Notices::success(QStringLiteral("added Successfully"));
    co_await getallcategory();
    co_return true;
}

// Takes `id` by value because the coroutine goes on after the caller's expression has ended, when
// a reference could dangle. Unlike an add, a success leaves the form and `loadedId` as they are.
QCoro::Task<bool> CategoryController::updateCategory(QString id) {
    auto self = weak_from_this().lock();
    MultipartForm form;
    form.fields = Fields{{QStringLiteral("userid"), userId()},
                         {QStringLiteral("categoryid"), id},
                         {QStringLiteral("cat_eng"), catEng()},
                         {QStringLiteral("cat_hin"), orEnglish(catHin(), catEng())},
                         {QStringLiteral("cat_oth"), orEnglish(catOth(), catEng())},
                         {QStringLiteral("eng_details"), engDetails()},
                         {QStringLiteral("hin_details"), orEnglish(hinDetails(), engDetails())},
                         {QStringLiteral("oth_details"), orEnglish(othDetails(), engDetails())},
                         {QStringLiteral("isdisable"), QString::number(isdisable())},
                         {QStringLiteral("slot1"), slot1()},
                         {QStringLiteral("slot2"), slot2()},
                         {QStringLiteral("slot3"), slot3()}};
    // A photo already on the service is not sent again.
    const QString photo = photoPath();
    if (!photo.isEmpty() && !photo.startsWith(QLatin1String("http")) && QFileInfo::exists(photo))
        form.files.append(MultipartFile{QStringLiteral("cat_photo"), QFileInfo(photo).fileName(), photo, {}, QStringLiteral("image/png")});
    const auto request = Request(ApiService::updatecategory())
                             .multipart(form)
                             .onRefusal(Report::dialog(QStringLiteral("Please try again")))
                             .onFailure(Report::dialog(QStringLiteral("Some detail method wrong"))
                                            .also(Report::console(QStringLiteral("updateCategory error"))))
                             .onUnreadable(Report::dialog(QStringLiteral("Some detail method wrong"))
                                               .also(Report::console(QStringLiteral("updateCategory error"))));
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;  // the form keeps what was typed
    Notices::success(QStringLiteral("Updated Successfully"));
    co_await getallcategory();
    co_return true;
}

// Nothing in the form is touched until a whole record has arrived, so a failed load leaves the
// earlier contents and `loadedId` standing.
QCoro::Task<bool> CategoryController::fetchSingalcategory(QString id) {
    auto self = weak_from_this().lock();
    const Fields body{{QStringLiteral("categoryid"), id}};
    const auto request = Request(ApiService::getsinglecategory())
                             .json(body)
                             .success(Success::statusCode)
                             .onFailure(Report::console(QStringLiteral("fetchSingalcategory "), true))
                             .onUnreadable(Report::console(QStringLiteral("fetchSingalcategory Exception")));
    const auto reply = co_await request.read([](const QJsonObject &a) {
        const auto rows = objectList(a, QStringLiteral("category"));
        // A missing list and an empty one are rejected alike here, unlike in the list load,
        // because there would be no record to fill the form from. This check also makes `first()`
        // valid.
        if (!rows || rows->isEmpty())
            throw std::runtime_error("no category");
        return rows->first();
    });
    if (!reply)
        co_return false;
    const QJsonObject c = *reply;
    // The flag runs against its name: 1 stands for enabled. Comparing JSON values compares their
    // kinds too, so the number 1 switches the form on, while 0, a null or the text "1" switches it
    // off.
    setEnabled(c.value(QStringLiteral("isdisable")) == QJsonValue(1));
    catEng.set(textForm(c, "cat_eng"));
    catHin.set(textForm(c, "cat_hin"));
    catOth.set(textForm(c, "cat_oth"));
    engDetails.set(textForm(c, "eng_details"));
    hinDetails.set(textForm(c, "hin_details"));
    othDetails.set(textForm(c, "oth_details"));
    createdBy = textForm(c, "created_by_name");
    updatedBy = textForm(c, "updated_by_name");
    const QString photo = textForm(c, "cat_photo");
    // `updateCategory` knows a stored photo by its leading "http", so the base address joined here
    // has to start that way; otherwise the joined text would be checked as a local file.
    photoPath = photo.isEmpty() ? QString() : ApiService::imagebaseurl + photo;
    createdDate = auditDate(c, "created_at");
    updatedDate = auditDate(c, "updated_at");
    // Set last, so whoever reacts to the new id finds the fields already filled from that record.
    loadedId = id;
    co_return true;
}

// The row is taken out here without loading the list again, and only after the service has
// confirmed the delete.
QCoro::Task<> CategoryController::deleteCategory(QString id, int index) {
    auto self = weak_from_this().lock();
    const Fields body{{QStringLiteral("userid"), userId()}, {QStringLiteral("categoryid"), id}};
    const auto request = Request(ApiService::deletecategory())
                             .json(body)
                             .onRefusal(Report::dialog(QStringLiteral("Please try again")))
                             .onFailure(Report::dialog(QStringLiteral("Some Problem"))
                                            .also(Report::console(QStringLiteral("deletecategory error"))))
                             .onUnreadable(Report::dialog(QStringLiteral("Some Problem")));
    const auto reply = co_await request.send();
    if (!reply)
        co_return;
    Notices::success(QStringLiteral("Deleted Successfully"));
    removeRow(id, index);
    // The form may hold the record just deleted. Emptying the id marks it as holding no loaded
    // record; the typed texts themselves stay.
    if (loadedId() == id)
        loadedId = QString();
}

// `index` belongs to the shown list, so it serves as a hint there only. A search can put a row at
// 0 in the shown list and at 5 in the full one, hence the separate lookup by id.
void CategoryController::removeRow(const QString &id, int index) {
    const qsizetype at = locate(categoryList(), id, index);
    if (at >= 0)
        categoryList.removeAt(at);
    const qsizetype all = rowWithId(allCategories(), id);
    if (all >= 0)
        allCategories.removeAt(all);
}

QCoro::Task<> CategoryController::updatecategorystatus(QString id, bool enabled, int index) {
    auto self = weak_from_this().lock();
    const QString value = enabled ? QStringLiteral("1") : QStringLiteral("0");
    const Fields body{{QStringLiteral("userid"), userId()}, {QStringLiteral("categoryid"), id}, {QStringLiteral("isdisable"), value}};
    const auto request = Request(ApiService::updatecategorystatus())
                             .form(body)
                             .withoutOverlay()
                             .onFailure(Report::console(QStringLiteral("updatecategorystatus "), true))
                             .onUnreadable(Report::console(QStringLiteral("updatecategorystatus Exception:")));
    const auto reply = co_await request.send();
    if (!reply)
        co_return;
    // The row is found by its id: rows may have moved or gone while the request ran.
    for (RxList<QJsonObject> *list : {&categoryList, &allCategories}) {
        // The same index is tried on both lists although it counts positions in the shown one.
        // `locate` checks the id before trusting it, so a wrong position in the full list only
        // costs a search.
        const qsizetype at = locate(list->value(), id, index);
        // A row hidden by the search is missing from the shown list but may still be in the full
        // one, so the loop goes on instead of ending.
        if (at < 0)
            continue;
        const QJsonObject old = list->at(at);
        // Built anew from the id, the three names and the new flag. The names stay the same, so
        // the row still fits the current search and the shown list needs no new filtering.
        QJsonObject row{{QStringLiteral("id"), old.value(QStringLiteral("id"))},
                        {QStringLiteral("cat_eng"), old.value(QStringLiteral("cat_eng"))},
                        {QStringLiteral("cat_hin"), old.value(QStringLiteral("cat_hin"))},
                        {QStringLiteral("cat_oth"), old.value(QStringLiteral("cat_oth"))},
                        {QStringLiteral("isdisable"), value}};
        list->replace(at, row);
    }
}

// The shown order changes only through the reload after the service has accepted the move. A
// failed request reports nothing and leaves the rows where they were.
QCoro::Task<> CategoryController::changePosition(int newIndex, int oldIndex) {
    auto self = weak_from_this().lock();
    if (isFiltered()) {
        Notices::notice(QStringLiteral("Clear the search to change the order"));
        co_return;
    }
    // `newIndex` still counts the moved row, so a move down the list is one less once that row is
    // out: from 1 to 4 sends 3. A move up needs no correction: from 4 to 1 sends 1.
    const int to = oldIndex < newIndex ? newIndex - 1 : newIndex;
    const Fields body{{QStringLiteral("oldIndex"), QString::number(oldIndex)}, {QStringLiteral("newIndex"), QString::number(to)}};
    const auto request = Request(ApiService::reorder_category())
                             .json(body)
                             .success(Success::statusCode)
                             .without401Rule()
                             .onAnyFailure(Report::nothing());
    bool ok = false;
    {
        // The reply lives in this inner block only, so it is destroyed before the reload starts;
        // `ok` carries the outcome out.
        const auto reply = co_await request.send();
        ok = bool(reply);
    }
    if (ok)
        co_await getallcategory();
}

// Does not set the photo itself: the chosen file goes to the crop page, and `photoPath` changes
// when that page calls `done`. A cancelled dialog gives an empty path and changes neither the
// photo nor `isValidImage`.
QCoro::Task<> CategoryController::catImagemobilewindows() {
    auto self = weak_from_this().lock();
    isPicking = true;
    const QString title = QStringLiteral("Select a picture");
    const QString filter = QStringLiteral("Pictures (*.bmp *.gif *.jpeg *.jpg *.png *.webp)");
    const QString path = co_await Desktop::instance().openFileName(title, filter);
    if (!path.isEmpty()) {
        const QFileInfo file(path);
        if (!file.exists()) {
            // A path that names no file is only logged; the photo and its validity mark stay as
            // they were.
            Console::line(QStringLiteral("❌ File picker/cropper error"));
        } else if (file.size() > kMaxPhotoBytes) {
            isValidImage = false;
            Notices::notice(QStringLiteral("Please select an image ≤ 1 MB"));
            Console::line(QStringLiteral("❌ Please upload image < 1MB"));
        } else {
            // Only this form takes the crop's result.
            std::weak_ptr<CategoryController> weak = weak_from_this();
            // Holds the controller weakly, so an open crop page does not keep it alive and a
            // result that comes after it has gone is dropped. An empty result keeps the present
            // photo.
            const CropResult done = [weak](const QString &cropped) {
                if (auto ctrl = weak.lock(); ctrl && !cropped.isEmpty())
                    ctrl->photoPath = cropped;
            };
            Navigator::instance().pushNamed(route::cropPage, {{QStringLiteral("path"), path},
                                                              {QStringLiteral("wide"), true},
                                                              {QStringLiteral("done"), QVariant::fromValue(done)}});
            isValidImage = true;
        }
    }
    // Reached after a cancel or a refused file as well as after a good pick, so the picking mark
    // does not stay on.
    isPicking = false;
}

// The two fields state the same thing, one as a bool and one as the number that is sent, and must
// change together. Setting only one would let the form show one state and send the other.
void CategoryController::setEnabled(bool on) {
    isEnabled = on;
    isdisable = on ? 1 : 0;
}

// Puts the form back into its state for a new record: enabled, no photo and no loaded id. The
// lists and the search text are left alone.
void CategoryController::clear() {
    catEng.set(QString());
    catHin.set(QString());
    catOth.set(QString());
    engDetails.set(QString());
    hinDetails.set(QString());
    othDetails.set(QString());
    setEnabled(true);
    createdBy = QString();
    createdDate = QString();
    slot1.set(QString());
    slot2.set(QString());
    slot3.set(QString());
    photoPath = QString();
    loadedId = QString();
}

// ---- units ------------------------------------------------------------------------------------

void UnitController::onInit() { spawn(getallunit()); }

// Follows the category load: no reply or no `unit` list keeps the old rows, an empty list clears
// them, and the current search text is applied again at the end.
QCoro::Task<> UnitController::getallunit() {
    auto self = weak_from_this().lock();
    const Fields body;
    const auto request = Request(ApiService::getallunit())
                             .json(body)
                             .onFailure(Report::console(QStringLiteral("getallunit error")));
    const auto reply = co_await request.read([](const QJsonObject &a) { return objectList(a, QStringLiteral("unit")); });
    if (!reply || !*reply)
        co_return;
    allUnitList.assignAll(**reply);
    search(unitSearch());
}

// Starts from the full list each time, so rows hidden by a longer text return when it is
// shortened.
void UnitController::search(const QString &text) {
    if (text.isEmpty()) {
        unitList.assignAll(allUnitList());
        return;
    }
    const QString lowered = text.toLower();
    QList<QJsonObject> kept;
    for (const QJsonObject &row : allUnitList())
        if (containsText(row, {QStringLiteral("unit_eng"), QStringLiteral("unit_hin"), QStringLiteral("unit_oth")}, lowered))
            kept.append(row);
    unitList.assignAll(kept);
}

// An empty Hindi or third name is sent as the English one. The reload is awaited before true is
// returned, and a failed request leaves the typed names in place.
QCoro::Task<bool> UnitController::addunit() {
    auto self = weak_from_this().lock();
    const Fields body{{QStringLiteral("userid"), userId()},
                      {QStringLiteral("unit_eng"), nameEng()},
                      {QStringLiteral("unit_hin"), orEnglish(nameHin(), nameEng())},
                      {QStringLiteral("unit_oth"), orEnglish(nameOth(), nameEng())},
                      {QStringLiteral("isdisable"), QString::number(isdisable())}};
    const auto request = Request(ApiService::addunit())
                             .json(body)
                             .onRefusal(Report::dialog(QStringLiteral("Please try again")))
                             .onFailure(Report::dialog(QStringLiteral("Network error")).also(Report::console(QStringLiteral("addunit error"))))
                             .onUnreadable(Report::dialog(QStringLiteral("Some detail method wrong")));
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;
    clear();
    Notices::success(QStringLiteral("UnitList added Successfully"));
    co_await getallunit();
    co_return true;
}

QCoro::Task<bool> UnitController::updateunit(QString id) {
    auto self = weak_from_this().lock();
    const Fields body{{QStringLiteral("userid"), userId()},
                      {QStringLiteral("unitid"), id},
                      {QStringLiteral("unit_eng"), nameEng()},
                      {QStringLiteral("unit_hin"), orEnglish(nameHin(), nameEng())},
                      {QStringLiteral("unit_oth"), orEnglish(nameOth(), nameEng())},
                      {QStringLiteral("isdisable"), QString::number(isdisable())}};
    const auto request = Request(ApiService::updateunit())
                             .json(body)
                             .onRefusal(Report::dialog(QStringLiteral("Please try again")))
                             .onFailure(Report::dialog(QStringLiteral("Some detail method wrong")))
                             .onUnreadable(Report::dialog(QStringLiteral("Some detail method wrong")));
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;
    Notices::success(QStringLiteral("Unit Updated Successfully"));
    // Started without being awaited, unlike the reload after an add: the caller gets true at once,
    // and the lists may still hold the old names at that moment.
    spawn(getallunit());
    co_return true;
}

// Fills the form only from a complete record; on false the names, the flag and `loadedId` are what
// they were before the call.
QCoro::Task<bool> UnitController::getsingleunit(QString id) {
    auto self = weak_from_this().lock();
    const Fields body{{QStringLiteral("unitid"), id}};
    const auto request = Request(ApiService::getsingleunit())
                             .json(body)
                             .withoutOverlay()
                             .success(Success::statusCode)
                             .onFailure(Report::console(QStringLiteral("getsingleunit error")));
    const auto reply = co_await request.read([](const QJsonObject &a) {
        const auto rows = objectList(a, QStringLiteral("unit"));
        // Tested before `first()`, which must not be called on an empty list.
        if (!rows || rows->isEmpty())
            throw std::runtime_error("no unit");
        return rows->first();
    });
    if (!reply)
        co_return false;
    const QJsonObject u = *reply;
    nameEng.set(textForm(u, "unit_eng"));
    nameHin.set(textForm(u, "unit_hin"));
    nameOth.set(textForm(u, "unit_oth"));
    // Only the number 1 switches the unit on, as with categories; a text or a null counts as off.
    setEnabled(u.value(QStringLiteral("isdisable")) == QJsonValue(1));
    loadedId = id;
    co_return true;
}

QCoro::Task<> UnitController::deleteunit(QString id, int index) {
    auto self = weak_from_this().lock();
    const Fields body{{QStringLiteral("userid"), userId()}, {QStringLiteral("unitid"), id}};
    const auto request = Request(ApiService::deleteunit())
                             .json(body)
                             .onRefusal(Report::dialog(QStringLiteral("Please try again")))
                             .onFailure(Report::dialog(QStringLiteral("Some detail method wrong")))
                             .onUnreadable(Report::dialog(QStringLiteral("Some detail method wrong")));
    const auto reply = co_await request.send();
    if (!reply)
        co_return;
    Notices::success(QStringLiteral("delete Successfully"));
    // The shown list may no longer have the row, for instance after a new search. `locate` then
    // gives -1, which `removeRow` ignores, and the full list is still handled below.
    const qsizetype at = locate(unitList(), id, index);
    removeRow(int(at));
    const qsizetype all = rowWithId(allUnitList(), id);
    if (all >= 0)
        allUnitList.removeAt(all);
}

// Changes the shown list only; the caller takes the row out of the full list itself. The range
// check turns the -1 of a failed lookup into no action.
void UnitController::removeRow(int index) {
    if (index < 0 || index >= unitList.size())
        return;
    unitList.removeAt(index);
}

// `value` is sent as given, with 1 for enabled and 0 for disabled, and the rows change only after
// the service has answered.
QCoro::Task<> UnitController::updateunitstatus(QString id, int value, int index) {
    auto self = weak_from_this().lock();
    const QString text = QString::number(value);
    const Fields body{{QStringLiteral("userid"), userId()}, {QStringLiteral("unitid"), id}, {QStringLiteral("isdisable"), text}};
    const auto request = Request(ApiService::updateunitstatus())
                             .json(body)
                             .withoutOverlay()
                             .onFailure(Report::console(QStringLiteral("updateunitstatus error")));
    const auto reply = co_await request.send();
    if (!reply)
        co_return;
    for (RxList<QJsonObject> *list : {&unitList, &allUnitList}) {
        const qsizetype at = locate(list->value(), id, index);
        if (at < 0)
            continue;
        // Works on a copy and puts it back with `replace`. Only the flag differs, now held as text
        // ("1" or "0"); the other keys of the row are kept.
        QJsonObject row = list->at(at);
        row.insert(QStringLiteral("isdisable"), text);
        list->replace(at, row);
    }
}

// Keeps the bool and the number that is sent in step; 1 means enabled here too.
void UnitController::setEnabled(bool on) {
    isEnabled = on;
    isdisable = on ? 1 : 0;
}

// `addunit` calls this after a success only. The empty id marks the form as holding no loaded
// unit.
void UnitController::clear() {
    nameEng.set(QString());
    nameHin.set(QString());
    nameOth.set(QString());
    setEnabled(true);
    loadedId = QString();
}

}  // namespace zestiva
