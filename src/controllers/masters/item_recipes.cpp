// The item controller's recipe operations: the rows of the open item, the add and update
// sheets' row, the delete, the copy of another item's recipe, and the pick lists the sheets
// offer (grocery categories, the grocery items of the chosen category, units).

#include "controllers/masters/item_controller.h"

#include "base/json_reader.h"
#include "platform/console.h"
#include "platform/notices.h"
#include "platform/session.h"
#include "services/api_service.h"
#include "services/list_read.h"
#include "services/request.h"
#include "services/request_support.h"

#include <QJsonArray>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace zestiva {

namespace {

// The first record whose id, read as an integer, is `id`.
std::optional<QJsonObject> findById(const QList<QJsonObject> &records, const QJsonValue &id) {
    // The wanted id may be a number or text, so "12" and 12 both look for 12. An id that is no
    // integer finds nothing.
    bool ok = false;
    const qint64 wanted = json::textForm(id).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    for (const QJsonObject &r : records) {
        const QJsonValue v = r.value(QStringLiteral("id"));
        // The type test matters because toInteger() gives 0 for a value that is not a number, and
        // a record without an id would then match a wanted 0.
        if (v.isDouble() && v.toInteger() == wanted)
            return r;
    }
    return std::nullopt;
}

// A value that is not an array gives an empty list, since toArray() then returns an empty array.
// An element that is not an object becomes an empty record, so the number of rows stays that of
// the answer.
QList<QJsonObject> objects(const QJsonValue &list) {
    QList<QJsonObject> out;
    for (const QJsonValue &v : list.toArray())
        out.append(v.toObject());
    return out;
}

}  // namespace

// Checks the shape first, then converts and writes the number out again. The C locale is used both
// ways so that the decimal sign is a point whatever language is set: ".5" becomes "0.5", "+3"
// becomes "3.0", and "2,5" gives nullopt.
std::optional<QString> ItemController::quantityText(const QString &typed) {
    // Needs at least one digit before or after the point, so "5." and ".5" pass while "." and an
    // empty text do not. Words such as "inf" or "nan" are kept out here, before the conversion
    // could take them as numbers.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    const QString text = typed.trimmed();
    if (!number.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    // A trailing point gets a zero, so "5." is converted as "5.0".
    const double value = QLocale::c().toDouble(text.endsWith(QLatin1Char('.')) ? text + QLatin1Char('0') : text, &ok);
    // A number too large for a double is sent as typed, never as "inf": the range check before
    // sending refuses it in words.
    if (!ok || !std::isfinite(value))
        return text;
    // Very large and very small numbers keep an exponent instead of a long row of digits: "1e21"
    // becomes "1e+21", while "1e20" is written out in full. Zero is exempt from the lower limit,
    // so "0" becomes "0.0".
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e21 || (value != 0 && magnitude < 1e-6))
        return QLocale::c().toString(value, 'e', QLocale::FloatingPointShortest);
    QString out = QLocale::c().toString(value, 'f', QLocale::FloatingPointShortest);
    if (!out.contains(QLatin1Char('.')))
        out += QStringLiteral(".0");
    return out;
}

// The grocery item and the unit are taken from the chosen records, not from the texts shown in the
// sheet. Only the quantity is checked here, and the callers must handle nullopt before they send.
std::optional<MultipartForm> ItemController::recipeForm(const QString &itemId, bool update) const {
    const auto qty = quantityText(qtyController());
    if (!qty)
        return std::nullopt;
    MultipartForm form;
    form.fields.add(QStringLiteral("itemcode"), itemId);
    form.fields.add(QStringLiteral("catitem"), json::chosenId(selectedGitem));
    form.fields.add(QStringLiteral("qty"), *qty);
    form.fields.add(QStringLiteral("unit"), json::chosenId(selectedGunit));
    // An add names the user as `created_by`; an update names the user as `userid` and adds the
    // row's own id, which getsinglerecipe must have filled.
    if (update) {
        form.fields.add(QStringLiteral("userid"), Session::userId());
        form.fields.add(QStringLiteral("id"), recipeId());
    } else {
        form.fields.add(QStringLiteral("created_by"), Session::userId());
    }
    return form;
}

// Empties the choices and texts of the add, update and copy sheets together, but not `recipeList`
// or the item it belongs to. With `recipeId` empty, updaterecipe sends nothing until a row is
// loaded again.
void ItemController::clearRecipe() {
    selectedGcategory.reset();
    copyGcategory.reset();
    selectedGitem.reset();
    selectedGunit.reset();
    copySourceItem.reset();
    for (Rx<QString> *text : {&gcategoryController, &copyGcategoryController, &gitemController, &copyGitemController,
                              &qtyController, &gunitController, &copyItemController})
        text->set(QString());
    recipeId = QString();
}

// Takes the row at this position out of the held recipe list without asking the service. A
// position outside the list is ignored, which deleterecipe uses by passing -1 for a row it did not
// find.
void ItemController::removeUnit(int rowIndex) {
    if (rowIndex < 0 || rowIndex >= recipeList.size())
        return;
    recipeList.update([rowIndex](QList<QJsonObject> &rows) { rows.removeAt(rowIndex); });
}

// Loads the rows of one item. For the item already shown, the old rows stay visible until the
// answer comes; a failure then empties them.
QCoro::Task<> ItemController::getallrecipe(QString itemcode) {
    auto self = weak_from_this().lock();
    // Rows of another item are never shown for this one, not even while its load runs.
    if (itemcode != m_recipeItem) {
        // The old rows and their load state go together, before the new read is begun below, so
        // that the state belongs to the item now recorded.
        recipeList.clear();
        recipeLoad.reset();
        m_recipeItem = itemcode;
    }
    const Fields body{{QStringLiteral("itemcode"), itemcode}};
    // Ties this call to `recipeLoad`; isCurrent() after the await tells whether another load has
    // begun since, and read.end() records the result.
    ListRead read(recipeLoad);
    const auto request = Request(ApiService::getallrecipe())
                             .form(body)
                             .onFailure(read.report(Report::console(QStringLiteral("Exception in getAllRecipe"))))
                             .onRefusal(read.report())
                             .onUnreadable(read.report(Report::console(QStringLiteral("Exception in getAllRecipe"))));
    const auto reply = co_await request.send();
    if (!read.isCurrent())
        co_return;  // a later load owns the list now
    if (reply) {
        // An answer whose `data` is missing or not a list counts as a recipe without rows, not as
        // a failure.
        recipeList.assignAll(objects(reply->value(QStringLiteral("data"))));
    } else {
        if (reply.refused()) {
            // A refusal may come without a readable body, so the value is tested before its
            // message is read. The console then gets the service's words for a 200 answer, and the
            // bare code otherwise, as in "Error: 500".
            const QJsonValue message = reply.value ? reply->value(QStringLiteral("message")) : QJsonValue();
            Console::line(QStringLiteral("Error: ") +
                          (reply.status == 200
                               ? (message.isUndefined() ? QStringLiteral("Unknown error") : json::textForm(message))
                               : QString::number(reply.status)));
        }
        // No row of an earlier load stays as if it were current.
        recipeList.clear();
    }
    read.end(bool(reply));
}

// After success the sheet is emptied and the rows are read again, so `done` is returned only once
// that reload has ended. On any other outcome the sheet's fields are left alone.
QCoro::Task<ItemController::RecipeOutcome> ItemController::addrecipe(QString itemId) {
    auto self = weak_from_this().lock();
    // Built before anything is sent, so a quantity that is not a number ends here with a notice.
    const auto body = recipeForm(itemId, false);
    if (!body) {
        Notices::failure(QStringLiteral("Some detail method wrong"));
        co_return RecipeOutcome::failed;
    }
    const MultipartForm form = *body;
    // A refusal is told in the service's words (the sheet's own field names where it names a
    // field); without words, in the usual text of its case. The sheet stays open with the row.
    const Report told = Report::dialog(FailureText([](const Failure &f) {
        if (f.kind == Failure::Kind::refused && f.status == 200)
            return QStringLiteral("Please try again");
        if (f.status == 422)
            return QStringLiteral("Item have already recipe first remove it.");
        return QStringLiteral("Some detail method wrong");
    }));
    auto request = Request(ApiService::addrecipe())
                       .multipart(form)
                       .success(Success::statusTrue, {200})
                       .onRefusal(told)
                       .onUnreadable(told)
                       .onFailure(Report::console(QStringLiteral("addRecipe error")).also(told));
    const auto reply = co_await request.send();
    if (reply) {
        clearRecipe();
        Notices::success(QStringLiteral("added Successfully"));
        co_await getallrecipe(itemId);
        co_return RecipeOutcome::done;
    }
    // A 200 whose body refuses, or any code from 400 up, counts as turned away, so 422 and 500
    // both give `refused`. An unreadable 200 gives `failed`.
    co_return (reply.refused() && reply.status == 200) || reply.status >= 400 ? RecipeOutcome::refused
                                                                              : RecipeOutcome::failed;
}

// Reads the row, then the grocery categories, the grocery items and the units, in that order. The
// ticket is tested after each await, so a load overtaken by a later row writes nothing more into
// the sheet.
QCoro::Task<bool> ItemController::getsinglerecipe(QString rowId) {
    auto self = weak_from_this().lock();
    recipeId = QString();
    const RecordLoad::Ticket load = recipeRecord.start(rowId);
    const Fields body{{QStringLiteral("id"), rowId}};
    const auto request = Request(ApiService::getsinglerecipe())
                             .json(body)
                             .onFailure(Report::console(QStringLiteral("getsinglerecipe error")));
    const auto reply = co_await request.send();
    if (!recipeRecord.isCurrent(load))
        co_return false;  // a later row's load owns the sheet now
    // No answer and an answer without rows are treated alike: the load ends as failed and the
    // picks already in the sheet are not touched.
    const QJsonArray data = reply ? reply->value(QStringLiteral("data")).toArray() : QJsonArray();
    if (data.isEmpty()) {
        recipeRecord.finish(load, false);
        co_return false;
    }
    const QJsonObject row = data.first().toObject();
    // The sheet shows this row's choices only: what an earlier row chose never stays.
    selectedGcategory.reset();
    gcategoryController = QString();
    selectedGitem.reset();
    gitemController = QString();
    selectedGunit.reset();
    gunitController = QString();
    // A picker's list that could not be read leaves the row unloaded: nothing to update (the
    // sheet then says so and stays closed).
    const auto failList = [this, load] {
        recipeRecord.finish(load, false);
        return false;
    };

    const auto categories = co_await readGCategories();
    if (!recipeRecord.isCurrent(load))
        co_return false;
    if (!categories)
        co_return failList();
    // A category that is no longer in the list leaves this picker empty but does not fail the
    // load.
    if (const auto c = findById(*categories, row.value(QStringLiteral("cat_id")))) {
        selectedGcategory = *c;
        gcategoryController = json::textForm(c->value(QStringLiteral("cat_eng")));
    }
    // Must come after the category was chosen: readCategoryGItems returns the items of the chosen
    // category, and without a choice the row's grocery item could not be found that way.
    const auto items = co_await readCategoryGItems();
    if (!recipeRecord.isCurrent(load))
        co_return false;
    if (!items)
        co_return failList();
    if (const auto i = findById(*items, row.value(QStringLiteral("catitem")))) {
        selectedGitem = *i;
        if (selectedGcategory)
            gitemController = json::textForm(i->value(QStringLiteral("name_eng")));
    }
    qtyController = json::textForm(row.value(QStringLiteral("qty")));
    const auto units = co_await readUnits();
    if (!recipeRecord.isCurrent(load))
        co_return false;
    if (!units)
        co_return failList();
    if (const auto u = findById(*units, row.value(QStringLiteral("unit")))) {
        selectedGunit = *u;
        if (selectedGcategory)
            gunitController = json::textForm(u->value(QStringLiteral("unit_eng")));
    }
    // Set last, once all three lists were read: a filled `recipeId` is what allows updaterecipe to
    // send, so setting it earlier would let a half-filled sheet overwrite the row.
    recipeId = json::textForm(row.value(QStringLiteral("id")));
    recipeRecord.finish(load, true);
    co_return true;
}

// Needs a row loaded by getsinglerecipe. Unlike addrecipe it does not empty the sheet after
// success, so `recipeId` and the picks stay until clearRecipe or the next row's load.
QCoro::Task<ItemController::RecipeOutcome> ItemController::updaterecipe(QString itemId) {
    auto self = weak_from_this().lock();
    if (recipeId().isEmpty()) {
        // No row loaded into the sheet: there is no row to update.
        Notices::notice(QStringLiteral("The recipe row could not be loaded. Please try again"));
        co_return RecipeOutcome::failed;
    }
    const auto body = recipeForm(itemId, true);
    if (!body) {
        Notices::failure(QStringLiteral("Some detail method wrong"));
        co_return RecipeOutcome::failed;
    }
    const MultipartForm form = *body;
    const Report told = Report::dialog(FailureText([](const Failure &f) {
        return f.kind == Failure::Kind::refused && f.status == 200 ? QStringLiteral("Please try again")
                                                                   : QStringLiteral("Some detail method wrong");
    }));
    const auto request = Request(ApiService::updaterecipe())
                             .multipart(form)
                             .onRefusal(told)
                             .onUnreadable(told)
                             .onFailure(Report::console(QStringLiteral("updateRecipe error")).also(told));
    const auto reply = co_await request.send();
    if (reply) {
        Notices::success(QStringLiteral("Updated Successfully"));
        co_await getallrecipe(itemId);
        co_return RecipeOutcome::done;
    }
    // The same division as in addrecipe: a refusal with 200 or any code from 400 up is `refused`,
    // the rest is `failed`.
    co_return (reply.refused() && reply.status == 200) || reply.status >= 400 ? RecipeOutcome::refused
                                                                              : RecipeOutcome::failed;
}

// Takes the row out of the held list itself after success instead of loading the recipe again; on
// failure the list is unchanged.
QCoro::Task<bool> ItemController::deleterecipe(QString rowId, int rowIndex) {
    auto self = weak_from_this().lock();
    MultipartForm body;
    body.fields.add(QStringLiteral("id"), rowId);
    body.fields.add(QStringLiteral("deleted_by"), Session::userId());
    const Report told = Report::dialog(FailureText([](const Failure &f) {
        return f.kind == Failure::Kind::refused && f.status == 200 ? QStringLiteral("Please try again")
                                                                   : QStringLiteral("Some detail method wrong");
    }));
    const auto request = Request(ApiService::deleterecipe())
                             .multipart(body)
                             .onRefusal(told)
                             .onUnreadable(told)
                             .onFailure(Report::console(QStringLiteral("deleteRecipe error")).also(told));
    const auto reply = co_await request.send();
    if (reply) {
        Notices::success(QStringLiteral("Deleted Successfully"));
        // The row is removed where it stands now: the index is a hint, the id decides.
        int index = -1;
        // The list may have been reloaded while the request ran, so the row is looked up by its id
        // now. If it is already gone, the index stays -1 and removeUnit does nothing.
        for (int i = 0; i < recipeList.size(); ++i)
            if (json::textForm(recipeList.at(i).value(QStringLiteral("id"))) == rowId) {
                index = i;
                break;
            }
        removeUnit(index >= 0 ? index : -1);
        Q_UNUSED(rowIndex);
        co_return true;
    }
    co_return false;
}

// Copies on the service's side and then reads the rows of `itemId` again. The sheets are emptied
// only after success, so a refused copy keeps its chosen source.
QCoro::Task<ItemController::RecipeOutcome> ItemController::copyrecipe(QString itemId) {
    auto self = weak_from_this().lock();
    const QString source = json::chosenId(copySourceItem);
    if (source.isEmpty()) {
        // Without a source there is nothing to copy; the service never receives an empty id.
        Notices::notice(QStringLiteral("Please select an item"));
        co_return RecipeOutcome::refused;
    }
    // `currentitemcode` is the item that receives the rows and `newitemcode` the one they are
    // taken from; exchanging the two would copy in the wrong direction.
    const Fields body{{QStringLiteral("currentitemcode"), itemId},
                      {QStringLiteral("newitemcode"), source},
                      {QStringLiteral("userid"), Session::userId()}};
    static const QString alreadyHas = QStringLiteral("Item have already recipe first remove it");
    // Only the refusal of an item that has rows already closes the sheet (its rows must be removed
    // first); any other refusal is told in the service's words and keeps the sheet's choices.
    auto closes = std::make_shared<bool>(false);
    // The flag is shared because the report sets it while the request runs and the coroutine reads
    // it afterwards. A 422 without words, or with the known sentence with or without its full
    // stop, closes the sheet; a 422 with other words does not.
    const Report told = Report::call([closes](const Failure &f) {
                            const QString words = answerMessage(f, QString()).trimmed();
                            *closes = f.status == 422 && (words.isEmpty() || words == alreadyHas ||
                                                          words == alreadyHas + QLatin1Char('.'));
                        }).also(Report::dialog(FailureText([](const Failure &f) {
        if (f.status == 422)
            return alreadyHas;
        if (f.kind == Failure::Kind::refused && f.status == 200)
            return QStringLiteral("Please try again");
        return QStringLiteral("Some detail method wrong");
    })));
    auto request = Request(ApiService::copyrecipe()).form(body).onAnyFailure(told);
    const auto reply = co_await request.send();
    if (reply) {
        Notices::success(QStringLiteral("copyrecipe added Successfully"));
        clearRecipe();
        co_await getallrecipe(itemId);
        co_return RecipeOutcome::done;
    }
    // Has to be asked before the general rule below, because a 422 is also a code from 400 up and
    // would otherwise end as `refused`.
    if (*closes)
        co_return RecipeOutcome::alreadyHasRecipe;
    co_return (reply.refused() && reply.status == 200) || reply.status >= 400 ? RecipeOutcome::refused
                                                                              : RecipeOutcome::failed;
}

// An empty list here may mean no units or a failed read; getsinglerecipe calls readUnits directly
// because it must tell the two apart.
QCoro::Task<QList<QJsonObject>> ItemController::getallunit() {
    co_return (co_await readUnits()).value_or(QList<QJsonObject>{});
}

// No report is attached to this request, so a failure is told only by the nullopt. An answer
// without a `unit` list counts as read and gives an empty list.
QCoro::Task<std::optional<QList<QJsonObject>>> ItemController::readUnits() {
    auto self = weak_from_this().lock();
    const Fields body;
    const auto request = Request(ApiService::getallunit()).json(body).withoutOverlay().success(Success::statusCode);
    const auto reply = co_await request.send();
    if (!reply)
        co_return std::nullopt;
    co_return objects(reply->value(QStringLiteral("unit")));
}

// Gives an empty list where readGCategories gives nullopt.
QCoro::Task<QList<QJsonObject>> ItemController::getallgCategory() {
    co_return (co_await readGCategories()).value_or(QList<QJsonObject>{});
}

// Stricter than readUnits: an answer whose `g_category` is not an array counts as not read, so
// getsinglerecipe then fails the row instead of showing an empty picker.
QCoro::Task<std::optional<QList<QJsonObject>>> ItemController::readGCategories() {
    auto self = weak_from_this().lock();
    const auto request = Request(ApiService::getallgcategory())
                             .withoutOverlay()
                             .success(Success::statusCode)
                             .onFailure(Report::console(QStringLiteral("getallgCategory "), Report::withDetail));
    const auto reply = co_await request.send();
    if (!reply)
        co_return std::nullopt;
    if (!reply->value(QStringLiteral("g_category")).isArray()) {
        Console::line(QStringLiteral("Invalid g_category format"));
        co_return std::nullopt;
    }
    co_return objects(reply->value(QStringLiteral("g_category")));
}

// Gives the same empty list for a failed read, for no chosen category and for a category without
// items.
QCoro::Task<QList<QJsonObject>> ItemController::getcategorieswithgitems() {
    co_return (co_await readCategoryGItems()).value_or(QList<QJsonObject>{});
}

// The request carries no category: the service sends them all with their items, and the chosen one
// is picked out here.
QCoro::Task<std::optional<QList<QJsonObject>>> ItemController::readCategoryGItems() {
    auto self = weak_from_this().lock();
    const Fields body;
    const auto request = Request(ApiService::getcategorieswithgitems())
                             .form(body)
                             .withoutOverlay()
                             .success(Success::statusCode)
                             .onFailure(Report::console(QStringLiteral("Error fetching getCategoriesWithGItems")));
    const auto reply = co_await request.send();
    if (!reply)
        co_return std::nullopt;
    // Read after the await, so the choice that counts is the one standing when the answer arrives,
    // not the one at the time of the call.
    const QString chosen = json::chosenId(selectedGcategory), copyChosen = json::chosenId(copyGcategory);
    for (const QJsonValue &v : reply->value(QStringLiteral("category")).toArray()) {
        const QString id = json::textForm(v.toObject().value(QStringLiteral("id")));
        // Either sheet's choice will do, and the first category in the service's order that
        // matches one of them is used. With choices "3" and "8" and the answer listing 8 first,
        // the items of 8 are returned. The empty test keeps a category without an id from matching
        // a picker without a choice.
        if (id.isEmpty() || (id != chosen && id != copyChosen))
            continue;
        const QJsonValue items = v.toObject().value(QStringLiteral("items"));
        if (!items.isArray()) {
            Console::line(QStringLiteral("Warning: category['items'] is not a List."));
            co_return std::nullopt;
        }
        co_return objects(items);
    }
    // No matching category is a successful read with nothing to offer, so getsinglerecipe goes on
    // and only leaves the grocery item unchosen.
    co_return QList<QJsonObject>{};
}

}  // namespace zestiva
