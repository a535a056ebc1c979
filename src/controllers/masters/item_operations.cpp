// The item controller's operations on single items: the load of one item into the form, the
// cook agencies of the pickers, the add from the event menu editor, the update, the deletion
// and the enable switch.

#include "controllers/customer/customer_controller.h"
#include "controllers/masters/item_controller.h"
#include "controllers/package/package_controller.h"

#include "base/json_reader.h"
#include "platform/async.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/form_binder.h"
#include "platform/notices.h"
#include "platform/session.h"
#include "services/api_service.h"
#include "services/request.h"
#include "services/request_support.h"
#include "utils/name_by_language.h"
#include "utils/date_time_text.h"

#include <QJsonArray>

namespace zestiva {

namespace {

// "dd-MM-yyyy" of a date and time the service wrote; today when it is missing or unreadable.

}  // namespace

// The text comes from nameByLanguage with an empty fallback, so a record without such a name gives
// "" and a picker shows nothing. Cook agencies are asked for with the prefix `name`, menu
// categories with `cat`.
QString ItemController::displayName(const QJsonObject &record, const QString &prefix) {
    return nameByLanguage(record, prefix, QString());
}

// Runs in a fixed order: the item itself, then the cook agencies, then the menu categories. Each
// co_await lets another load begin, so the ticket is tested again after every one before the form
// is touched. Both arguments are taken by value because the coroutine still needs them after its
// caller has moved on.
QCoro::Task<bool> ItemController::getsingleitem(QString itemId, QString categoryId) {
    // Holds the controller until the coroutine ends, since its members are used after every
    // co_await.
    auto self = weak_from_this().lock();
    // The scope lasts until the coroutine ends and so spans all the reads; the item and cook
    // requests therefore go withoutOverlay.
    LoaderScope busy;
    const RecordLoad::Ticket load = itemRecord.start(itemId);
    const Fields body{{QStringLiteral("itemid"), itemId}};
    // Any 200 answer is read as the item.
    const auto request = Request(ApiService::getsingleitem())
                             .json(body)
                             .withoutOverlay()
                             .success(Success::statusCode)
                             .onFailure(Report::console(QStringLiteral("getsingleitem "), Report::withDetail));
    // An answer without an `item` list is rejected by the throw, while an empty list becomes an
    // empty object, which the check after the await treats as no item. Of several items only the
    // first is used.
    const auto reply = co_await request.read([](const QJsonObject &answer) {
        const auto items = json::array(answer, QStringLiteral("item"));
        if (!items)
            throw JsonReadError(QStringLiteral("the answer has no 'item' list"));
        return items->isEmpty() ? QJsonObject() : items->first().toObject();
    });
    if (!itemRecord.isCurrent(load))
        co_return false;  // a later load or add mode owns the form now
    // Nothing has been written to the form yet, hence `false`: the item held before remains the
    // one that may be updated.
    if (!reply || reply->isEmpty())
        co_return failItemLoad(load, false);
    // `reply` lives in the coroutine's frame, so this reference stays valid across the awaits
    // below.
    const QJsonObject &item = *reply;

    // Fills the bound fields only. `category` and `cook` are bound without a fill function, so the
    // two pickers are set by hand further down. From here on a failure must be reported as filled
    // in part.
    m_form->fill(item);
    createdBy = json::textForm(item.value(QStringLiteral("created_by_name")));
    updatedBy = json::textForm(item.value(QStringLiteral("updated_by_name")));
    // The pickers show this item's choices only: what an earlier item chose never stays.
    selectedCook.reset();
    cookNameController = QString();
    selectedCategory.reset();
    categoryNameController = QString();

    // The cook agency; a list that could not be read leaves the item unloaded.
    const std::optional<QList<QJsonObject>> cooks = co_await readCooks();
    if (!itemRecord.isCurrent(load))
        co_return false;
    if (!cooks)
        co_return failItemLoad(load, true);
    bool cookIsNumber = false;
    // The item's cook may come as a number or as text: "12" is read as 12 and then compared with
    // the agencies' numeric ids. A cook that is not a number leaves the picker unchosen, and the
    // load still goes on.
    const qint64 cookId = json::textForm(item.value(QStringLiteral("cook"))).toLongLong(&cookIsNumber);
    if (!cooks->isEmpty() && cookIsNumber) {
        QJsonObject chosen;
        for (const QJsonObject &c : *cooks)
            if (c.value(QStringLiteral("id")).toInteger(-1) == cookId) {
                // The first agency with the id wins.
                chosen = c;
                break;
            }
        selectedCook = chosen;
        cookNameController = displayName(chosen, QStringLiteral("name"));
    }

    createdDate = recordDayTextOrToday(item.value(QStringLiteral("created_at")));
    updatedDate = recordDayTextOrToday(item.value(QStringLiteral("updated_at")));

    const std::optional<QList<QJsonObject>> categories = co_await readCategoryPickerEntries();
    if (!itemRecord.isCurrent(load))
        co_return false;
    if (!categories)
        co_return failItemLoad(load, true);
    if (!categories->isEmpty() && !categoryId.isEmpty()) {
        QJsonObject chosen;
        // Both sides are compared as text because `categoryId` arrives as text: a category whose
        // id reads "7" matches "7". The category comes from the caller, not from the item's own
        // record.
        for (const QJsonObject &c : *categories)
            if (json::textForm(c.value(QStringLiteral("id"))) == categoryId) {
                chosen = c;
                break;
            }
        selectedCategory = chosen;
        categoryNameController = displayName(chosen, QStringLiteral("cat"));
    }
    // Only now does the item count as loaded, which is what mayUpdateItem asks before a save.
    // Finishing earlier would allow an update while the pickers were still empty.
    itemRecord.finish(load, true);
    co_return true;
}

// The ticket is tested first so that an overtaken load neither ends the newer one nor shows a
// notice for it. It returns false in every case, which lets getsingleitem hand the result straight
// back.
bool ItemController::failItemLoad(RecordLoad::Ticket load, bool filled) {
    if (!itemRecord.isCurrent(load))
        return false;
    // Nothing filled: the form still holds the item it held. Filled in part: it holds none.
    if (filled)
        itemRecord.finish(load, false);
    else
        itemRecord.abandon(load);
    Notices::failure(QString::fromLatin1(kItemNotLoaded));
    return false;
}

// Turns a failed read into an empty list, so a caller that must tell "no agencies" from "not read"
// has to use readCooks, as getsingleitem does.
QCoro::Task<QList<QJsonObject>> ItemController::getallcook() {
    co_return (co_await readCooks()).value_or(QList<QJsonObject>{});
}

// A readable answer without a `cook` list gives an empty list, not nullopt; nullopt is left for a
// request that brought no usable answer. getsingleitem relies on this: an empty list lets the item
// load, nullopt fails it.
QCoro::Task<std::optional<QList<QJsonObject>>> ItemController::readCooks() {
    auto self = weak_from_this().lock();
    const auto request = Request(ApiService::getallcook())
                             .noBody()
                             .withoutOverlay()
                             .without401Rule()
                             .onFailure(Report::console(QStringLiteral("getallcook "), Report::withDetail)
                                            .also(Report::dialog(QStringLiteral("Network error"))))
                             .onUnreadable(Report::console(QStringLiteral("Error fetching getallcook")));
    const auto cooks = co_await request.read([](const QJsonObject &answer) {
        return json::list<QJsonObject>(answer, QStringLiteral("cook"), [](const QJsonObject &o) { return o; })
            .value_or(QList<QJsonObject>{});
    });
    co_return cooks ? std::optional(*cooks) : std::nullopt;
}

// On failure it returns before the form is emptied, so what was typed is still there for another
// try.
QCoro::Task<bool> ItemController::addItem(QString categoryId) {
    auto self = weak_from_this().lock();
    auto customers = Registry::put<CustomerController>();
    LoaderScope busy;
    // The body is built before the send, so edits made while the request runs do not change what
    // is sent.
    const MultipartForm body = addItemForm(categoryId);
    auto request = Request(ApiService::additem())
                       .multipart(body)
                       .withoutOverlay()
                       .onFailure(Report::dialog(QStringLiteral("Something went wrong")))
                       .onRefusal(Report::dialog(QStringLiteral("Please try again")))
                       .onUnreadable(Report::dialog(QStringLiteral("Please try again")));
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;
    m_form->clearKeepingEdits([this] { clear(); });  // what was typed since the send stays
    Notices::success(QStringLiteral("Added Successfully"));
    // Called with the default `isRefresh` of false, so the reload shows no overlay of its own. It
    // is awaited, so the caller gets its answer after the reload has ended.
    co_await fetchItemData();
    // The editor's categories of the open event, with the new item among them.
    spawn(customers->getItemsbymenulist());
    co_return true;
}

// Both texts are handed to the record, which picks the notice; the form may be written only over
// the item it was loaded from, so an id other than the held one must not pass.
bool ItemController::mayUpdateItem(const QString &itemId) const {
    return itemRecord.mayWrite(itemId, QStringLiteral("The item is still loading. Please wait"),
                               QString::fromLatin1(kItemNotLoaded));
}

// Sends the form as it stands, so it depends on an earlier getsingleitem for the same id. Unlike
// an add, it leaves the form filled after success.
QCoro::Task<bool> ItemController::updateitem(QString itemId, bool ifeventmenu) {
    // Tested before the busy scope begins, so a refused update shows its notice and nothing else.
    if (!mayUpdateItem(itemId))
        co_return false;
    auto self = weak_from_this().lock();
    LoaderScope busy;
    // The body takes `category` from this picker through the form binding, so without a choice
    // there is no category to save the item under.
    if (!selectedCategory) {
        Console::line(QStringLiteral("updateitem no menu category chosen"));
        Notices::failure(QStringLiteral("Something went wrong"));
        co_return false;
    }
    const MultipartForm body = updateItemForm(itemId);
    const auto request = Request(ApiService::updateitem())
                             .multipart(body)
                             .withoutOverlay()
                             .onFailure(Report::console(QStringLiteral("updateitem "), Report::withDetail)
                                            .also(Report::dialog(QStringLiteral("Something went wrong"))))
                             .onRefusal(Report::dialog(QStringLiteral("Please try again")))
                             .onUnreadable(Report::dialog(QStringLiteral("Please try again")));
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;
    m_crop.drop();  // the service has the photo now
    Notices::success(QStringLiteral("Updated Successfully"));
    co_await fetchItemData();
    // The editor's controller is fetched from the registry only when the event menu asks for it.
    // Its reload is started without being awaited, so true may be returned before those categories
    // are in.
    if (ifeventmenu)
        spawn(Registry::put<CustomerController>()->getItemsbymenulist());
    co_return true;
}

// The held list is not changed here; the deleted item leaves it through the reload.
QCoro::Task<bool> ItemController::deleteItem(QString itemId) {
    auto self = weak_from_this().lock();
    MultipartForm body;
    body.fields.add(QStringLiteral("itemid"), itemId);
    body.fields.add(QStringLiteral("userid"), Session::userId());
    const auto request = Request(ApiService::deleteitem())
                             .multipart(body)
                             .onFailure(Report::console(QStringLiteral("deleteItem error"))
                                            .also(Report::dialog(QStringLiteral("Some detail method wrong"))))
                             .onRefusal(Report::dialog(QStringLiteral("Please try again")))
                             .onUnreadable(Report::dialog(QStringLiteral("Please try again")));
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;
    Notices::success(QStringLiteral("Deleted Successfully"));
    // Started, not awaited: the caller learns of the deletion at once, and the list may still hold
    // the item for a moment.
    spawn(fetchItemData());
    co_return true;
}

// Succeeds only when the service answers with a success code and also says `status` true in the
// body. The held row is changed after that, so a failed switch leaves the list as it was.
QCoro::Task<bool> ItemController::updateitemstatus(int state, int categoryIndex, int itemIndex, QString itemId) {
    auto self = weak_from_this().lock();
    MultipartForm body;
    body.fields.add(QStringLiteral("userid"), Session::userId());
    body.fields.add(QStringLiteral("itemid"), itemId);
    // In spite of the key's name, 1 means the item is on and 0 that it is off, the same reading
    // setItemEnabled gives the form's `isdisable`.
    body.fields.add(QStringLiteral("isdisable"), QString::number(state));
    const auto request = Request(ApiService::updateitemstatus())
                             .multipart(body)
                             .withoutOverlay()
                             .success(Success::statusCode)
                             .onFailure(Report::console(QStringLiteral("updateItemStatus "), Report::withDetail)
                                            .also(Report::dialog(QStringLiteral("Network error"))))
                             .onUnreadable(Report::console(QStringLiteral("Error updating updateItemStatus")));
    const auto reply = co_await request.send();
    if (reply.refused()) {
        Console::line(QStringLiteral("Update item status failed with code: %1").arg(reply.status));
        co_return false;
    }
    if (!reply)
        co_return false;
    // Success::statusCode judges by the code alone, so the body's own verdict is tested here. It
    // must be the JSON value true; 1 or "true" does not pass.
    if (reply->value(QStringLiteral("status")) != QJsonValue(true)) {
        Console::line(QStringLiteral("Update item status failed: ") +
                      json::textForm(reply->value(QStringLiteral("message"))));
        co_return false;
    }
    // The row is patched where the item now is: the list may have been reloaded since the
    // switch was touched, so the positions are a hint and the id decides.
    const auto isTheItem = [&itemId](const QJsonValue &v) {
        return json::textForm(v.toObject().value(QStringLiteral("id"))) == itemId;
    };
    // A `return` inside leaves only this function, so the reload below runs whether or not a row
    // was patched. If the item is no longer in the list, nothing changes.
    categoriesWithItems.update([&](QList<QJsonObject> &categories) {
        // Qt's JSON containers are values: `items` and `item` are copies, so the changed item is
        // put back into the array and the array back into its category. Without both steps the
        // switch would not change in the list.
        const auto patch = [&](qsizetype c, qsizetype i) {
            QJsonArray items = categories[c].value(QStringLiteral("items")).toArray();
            QJsonObject item = items.at(i).toObject();
            item.insert(QStringLiteral("isdisable"), QString::number(state));
            items.replace(i, item);
            categories[c].insert(QStringLiteral("items"), items);
        };
        // The bounds are tested because a reload may have shortened the list. If the switch was
        // touched at category 0, item 2, and the item now stands at 0, 1, the id at the old
        // position differs and the search below finds it.
        if (categoryIndex >= 0 && categoryIndex < categories.size()) {
            const QJsonArray items = categories.at(categoryIndex).value(QStringLiteral("items")).toArray();
            if (itemIndex >= 0 && itemIndex < items.size() && isTheItem(items.at(itemIndex))) {
                patch(categoryIndex, itemIndex);
                return;
            }
        }
        for (qsizetype c = 0; c < categories.size(); ++c) {
            const QJsonArray items = categories.at(c).value(QStringLiteral("items")).toArray();
            for (qsizetype i = 0; i < items.size(); ++i)
                if (isTheItem(items.at(i))) {
                    patch(c, i);
                    return;
                }
        }
    });
    spawn(fetchItemData());
    co_return true;
}

}  // namespace zestiva
