/*
 * Keeps the state behind the grocery-list screens and runs their service calls as coroutines.
 * Lists, events and items each remember which customer or list they belong to; that id is set
 * before a request goes out and compared again when the answer arrives, so a late answer can't
 * fill a screen that has moved on. Lists and the name form feed the writes, ticked events go out
 * with their percentages, and loaded items pass through a grouping that search, quantity edits,
 * saving and the printed sheet build on. Items must be loaded for a list before they can be saved
 * or printed from memory.
 */
#include "controllers/customer/grocery_list_controller.h"

#include <algorithm>

#include "controllers/documents/document_frame.h"
#include "documents/grocery_sheet.h"
#include "documents/pdf_file.h"
#include "base/json_reader.h"
#include "platform/console.h"
#include "platform/notices.h"
#include "platform/sent_values.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "services/api_service.h"
#include "services/dio_client.h"
#include "services/image_storage_service.h"
#include "services/list_read.h"
#include "services/request.h"
#include "services/request_support.h"
#include "services/picture_check.h"

namespace zestiva {

namespace {

// The writes of the list pages: "Please try again" for an answer that is not a success, "Some
// detail method wrong" when there was no answer to read.
Report listWriteFailure() {
    return Report::dialog(FailureText([](const Failure &f) {
        return f.status != 0 ? QStringLiteral("Please try again") : QStringLiteral("Some detail method wrong");
    }));
}

// The sheet's options from its pictures (page background, then cover) and the stored typeface.
GrocerySheetOptions sheetOptions(int language, const docframe::CheckedPictures &pictures, bool compact) {
    GrocerySheetOptions options;
    options.compact = compact;
    options.language = language;
    // The indexes follow the order in which both sheet builders ask for their pictures:
    // "middleimage" is entry 0 and "coverimage" entry 1. Reordering those requests without
    // changing these two lines would swap background and cover.
    options.backgroundUrl = pictures.address(0);
    options.coverUrl = pictures.address(1);
    options.fontUrl = Session::fontFamilyUrl();
    options.fontFamily = Session::fontFamily();
    return options;
}

}  // namespace

std::shared_ptr<Grocerylistcontroller> grocerylistcontroller() { return Registry::put<Grocerylistcontroller>(); }

// Loads in three steps: drop what belongs to another customer, send the request, then accept the
// answer only if it is still wanted. `ifaddedit` turns off the overlay; writeGrocerylist passes
// true for its reload after a write.
QCoro::Task<> Grocerylistcontroller::getallgrocerylist(QString cusid, bool ifaddedit) {
    // Holds the controller alive while the coroutine is suspended; without it the members used
    // after `co_await` could be gone when the answer comes. The other coroutines here that touch
    // members after waiting do the same.
    auto self = shared_from_this();
    if (cusid != m_listsCustomer) {
        groceryLists.clear();
        groceryListsLoad.reset();
        // Set before the request, so a second call for another customer changes it at once and the
        // first call sees the mismatch when it resumes. Asked for A and then B, the answer for A
        // ends at the check below without touching the lists.
        m_listsCustomer = cusid;
    }
    const Fields body{{QStringLiteral("cusid"), cusid}};
    ListRead read(groceryListsLoad);
    auto request =
        Request(ApiService::getallgrocerylist())
            .plain()
            .form(body)
            .success(Success::successTrue)
            .onAnyFailure(read.report(Report::console(QStringLiteral("getallgrocerylist error"), Report::withDetail)));
    if (ifaddedit)
        request.withoutOverlay();
    const auto reply = co_await request.read(&Grocerymodal::fromJson);
    if (!read.isCurrent() || m_listsCustomer != cusid)
        co_return;
    // A successful answer without data counts as an empty list, not as a failure.
    if (reply)
        groceryLists.assignAll(reply->data.value_or(QList<Data>{}));
    else
        groceryLists.clear();  // no list of an earlier load stays as if it were current
    read.end(bool(reply));
}

// Fills the name form from one stored list. The ticket from `listRecord` ties this call to its
// load, and each way out after the currency check finishes that ticket, so the record doesn't stay
// in its loading state and updategrocerylist can tell a loaded form from a failed one.
QCoro::Task<> Grocerylistcontroller::getsinglegrocerylist(QString id) {
    auto self = shared_from_this();
    // Reloading the list the form already holds leaves its text in place until the answer arrives.
    if (!listRecord.holds(id))
        clear();
    const RecordLoad::Ticket load = listRecord.start(id);
    const Fields body{{QStringLiteral("id"), id}};
    const auto request =
        Request(ApiService::getsinglegrocerylist())
            .plain()
            .form(body)
            .success(Success::successTrue)
            .onAnyFailure(Report::console(QStringLiteral("getsinglegrocerylist error"), Report::withDetail));
    const auto reply = co_await request.read(&Grocerymodal::fromJson);
    if (!listRecord.isCurrent(load))
        co_return;  // a later load or add mode owns the form now
    if (!reply) {
        listRecord.finish(load, false);
        co_return;
    }
    const QList<Data> rows = reply->data.value_or(QList<Data>{});
    // A success without rows is treated as a failed load: there is no name to edit, so the record
    // must not become writable.
    if (rows.isEmpty()) {
        Console::line(QStringLiteral("getsinglegrocerylist error: no list"));
        listRecord.finish(load, false);
        co_return;
    }
    // The name goes in before the record is finished as loaded, so a write is not let through
    // while the field still lacks the stored name. A row without a name gives an empty field.
    groceryName.set(rows.first().name.value_or(QString()));
    listRecord.finish(load, true);
}

void Grocerylistcontroller::startAdding() {
    // Dropping the record first makes the ticket of a running getsinglegrocerylist stale, so its
    // answer can't put a stored name into the emptied form.
    listRecord.reset();
    clear();
    isAddGrocery = true;
}

// The shared path of adding and renaming. They differ in the address, the success text and the
// "id" field, which is sent only for a rename. The steps after the send run only on success, so a
// refused write leaves the typed name where it was.
QCoro::Task<bool> Grocerylistcontroller::writeGrocerylist(QString cusid, QString id, bool adding) {
    auto self = shared_from_this();
    Fields body;
    if (!adding)
        body.add(QStringLiteral("id"), id);
    body.add(QStringLiteral("cusid"), cusid)
        .add(QStringLiteral("name"), groceryName())
        .add(QStringLiteral("sort"), QStringLiteral("0"))
        .add(QStringLiteral("created_by"), Session::userId());
    auto request = Request(adding ? ApiService::addgrocerylist() : ApiService::updategrocerylist())
                       .plain()
                       .form(body)
                       .success(Success::successTrue)
                       .without401Rule()
                       .onAnyFailure(listWriteFailure());
    // Taken before the wait, because it has to record the name as it was sent. Taken afterwards,
    // it would count text typed during the request as already sent, and the clearing below would
    // lose it.
    const SentValues sent = SentValues::of(groceryName);
    bool ok = false;
    {
        // The inner block ends the reply's lifetime before the dialog and the reload; only whether
        // it succeeded is carried on.
        const auto reply = co_await request.send();
        ok = bool(reply);
    }
    if (!ok)
        co_return false;
    sent.clearKeepingEdits([this] { clear(); });  // what was typed since the send stays
    // The success dialog stays until the user closes it; a form page of its own is closed by the
    // page that opened the write.
    Notices::success(adding ? QStringLiteral("added Successfully") : QStringLiteral("Updated Successfully"));
    // Awaited, so the caller gets its result only after the reload has ended. The result stays
    // true even if that reload fails, since the write itself went through.
    co_await getallgrocerylist(cusid, true);
    co_return true;
}

// Not a coroutine itself: it hands on the task of writeGrocerylist, which keeps the controller
// alive. No loaded record is needed, because a new list has no stored name that could be
// overwritten.
QCoro::Task<bool> Grocerylistcontroller::addgrocerylist(QString cusid) {
    return writeGrocerylist(cusid, QString(), true);
}

// The rename sends whatever the name field holds, so it must wait for the load of this very id.
// Otherwise an empty or foreign name would replace the stored one. The two texts tell a load under
// way from one that failed.
QCoro::Task<bool> Grocerylistcontroller::updategrocerylist(QString cusid, QString id) {
    if (!listRecord.mayWrite(id, QStringLiteral("The grocery list is still loading. Please wait"),
                             QStringLiteral("The grocery list could not be loaded. Please try again")))
        co_return false;
    co_return co_await writeGrocerylist(cusid, id, false);
}

QCoro::Task<> Grocerylistcontroller::deletegrocerylist(QString id, int index) {
    auto self = shared_from_this();
    const Fields body{{QStringLiteral("id"), id}};
    const auto request = Request(ApiService::deletegrocerylist())
                             .plain()
                             .form(body)
                             .success(Success::successTrue)
                             .without401Rule()
                             .onAnyFailure(listWriteFailure());
    const auto reply = co_await request.send();
    if (!reply)
        co_return;
    Notices::success(QStringLiteral("Deleted Successfully"));
    // The form no longer updates a list that is gone: it turns to adding, with what was typed.
    if (!isAddGrocery() && groceryId() == id) {
        listRecord.reset();
        groceryId = QString();
        isAddGrocery = true;
    }
    // The row is found by its id: the list may have changed while the answer was on its way.
    const QList<Data> &rows = groceryLists();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Ids are numbers in the rows and text in the parameter, so they are compared as decimal
        // text: a row with id 12 matches "12". Rows without an id are skipped.
        if (rows[i].id && QString::number(*rows[i].id) == id) {
            // Leaving right after the removal matters: `rows` refers to the list being changed,
            // and going on would step over the row that moved into this place.
            groceryLists.removeAt(i);
            co_return;
        }
    }
    Q_UNUSED(index);
}

// Empties the name only; the add mode, `groceryId` and `listRecord` are for the callers to change.
void Grocerylistcontroller::clear() { groceryName.set(QString()); }

// Loads the events in stages: empty what belongs to another list, request, check that the answer
// is still wanted, check its shape, parse it, and only then publish. Each failure after the
// currency check ends the read as failed and leaves `groceryEvents` empty.
QCoro::Task<bool> Grocerylistcontroller::getcustoevtwithcat(QString cusid, QString listid) {
    auto self = shared_from_this();
    // Events held for another list must never be saved into this one.
    if (m_eventsListId != listid) {
        // The ticked events go together with the held ones, since they were picked from the
        // previous list and would otherwise be carried into the new one.
        groceryEvents.clear();
        selectedEvents.clear();
        groceryEventsLoad.reset();
        m_eventsListId = listid;
    }
    const Fields body{{QStringLiteral("glistid"), listid}, {QStringLiteral("cusid"), cusid}};
    ListRead read(groceryEventsLoad);
    const auto request =
        Request(ApiService::getcustoevtwithcat())
            .plain()
            .form(body)
            .success(Success::statusCode)
            .onAnyFailure(read.report(Report::console(QStringLiteral("getcustoevtwithcat error"), Report::withDetail)));
    const auto reply = co_await request.send();
    if (!read.isCurrent() || m_eventsListId != listid)
        co_return false;  // another load started meanwhile
    // No event of an earlier load stays as if it were current.
    groceryEvents.clear();
    if (!reply) {
        read.end(false);
        co_return false;
    }
    const QJsonObject answer = *reply.value;
    const QJsonValue data = answer.value(QStringLiteral("data"));
    // The request is judged by its status code alone, so the body's own verdict is checked here.
    // "status" must be the JSON value true; a 1 or the text "true" is refused, and so is "data"
    // that is not an array.
    if (answer.value(QStringLiteral("status")) != QJsonValue(true) || !data.isArray()) {
        const QString words = answer.value(QStringLiteral("message")).toString();
        // The service's words are passed on when it sent some; an absent or non-text message reads
        // as empty and ends the load without words.
        words.isEmpty() ? read.end(false) : read.fail(words);
        co_return false;
    }
    // Rows are collected in a local list first. If the third of five can't be read, the two before
    // it are dropped too, and no partial list is shown or later sent by updatecustomerevents.
    QList<CutoGrocerymodel> events;
    try {
        for (const QJsonValue &v : data.toArray())
            events.append(CutoGrocerymodel::fromJson(v.toObject()));
    } catch (const std::exception &e) {
        Console::line(QStringLiteral("getcustoevtwithcat error: ") + QString::fromUtf8(e.what()));
        read.end(false);
        co_return false;
    }
    groceryEvents.assignAll(events);
    read.end(true);
    co_return true;
}

// Flips an event's tick in `groceryEvents` and brings `selectedEvents` into line. The tick changes
// before any request is sent, so the screen reacts at once; an exception on the way puts the
// earlier value back.
QCoro::Task<> Grocerylistcontroller::toggleGrocery(CutoGrocerymodel event) {
    auto self = shared_from_this();
    const QJsonValue eventid = event.eventid;
    // The event is found in the held list by its event id; the copy passed in may be stale.
    const auto findAt = [this, &eventid]() -> qsizetype {
        const auto &rows = groceryEvents();
        for (qsizetype i = 0; i < rows.size(); ++i)
            if (rows[i].eventid == eventid)
                return i;
        return -1;
    };
    const qsizetype at = findAt();
    if (at < 0)
        co_return;
    const qint64 before = groceryEvents.at(at).isselected;
    // Anything other than 1 counts as unticked: 1 becomes 0, while 0 or 2 becomes 1.
    const qint64 now = before == 1 ? 0 : 1;
    groceryEvents.update([&](QList<CutoGrocerymodel> &rows) { rows[at].isselected = now; });
    // Copied after the flip, so the entry added to `selectedEvents` carries the new tick, and the
    // copy stays valid during the wait below even if the list is replaced.
    const CutoGrocerymodel held = groceryEvents.at(at);
    try {
        if (now == 1) {
            bool present = false;
            // Looks for the event first, so ticking can't put the same event id into the selection
            // twice.
            for (const auto &e : selectedEvents())
                present = present || e.eventid == eventid;
            if (!present)
                selectedEvents.append(held);
        } else {
            selectedEvents.update([&](QList<CutoGrocerymodel> &rows) {
                rows.removeIf([&](const CutoGrocerymodel &e) { return e.eventid == eventid; });
            });
            // Unticking calls the service only for an event with a positive row id; for others the
            // change stays local.
            if (held.rowId() > 0)
                co_await resetgroceryevent(held);
        }
    } catch (const std::exception &e) {
        Console::line(QStringLiteral("toggleGrocery error: ") + QString::fromUtf8(e.what()));
        // Searched again instead of reusing `at`: the list may have been reloaded during the wait,
        // and the old index could then point at another event or past the end. If the event is
        // gone, there is nothing to put back.
        const qsizetype again = findAt();
        if (again >= 0)
            groceryEvents.update([&](QList<CutoGrocerymodel> &rows) { rows[again].isselected = before; });
    }
    groceryEvents.refresh();
    selectedEvents.refresh();
}

QCoro::Task<bool> Grocerylistcontroller::resetgroceryevent(CutoGrocerymodel event) {
    auto self = shared_from_this();
    const Fields body{{QStringLiteral("evtid"), QString::number(event.rowId())}};
    const auto request = Request(ApiService::resetgroceryevent())
                             .json(body)
                             .onRefusal(Report::dialog(QStringLiteral("Please try again")))
                             .onUnreadable(Report::dialog(QStringLiteral("Please try again")))
                             .onFailure(Report::dialog(FailureText([](const Failure &f) {
                                 // The order decides the words: a 404 gets its fixed text even if
                                 // an error is attached, then an attached error is described, and
                                 // whatever is left asks for another try.
                                 if (f.status == 404)
                                     return QStringLiteral("Some detail method wrong");
                                 if (f.error)
                                     return clientFailureText(f);
                                 return QStringLiteral("Please try again");
                             })));
    const auto reply = co_await request.send();
    co_return bool(reply);
}

// Stops at the first refused percentage in list order and returns "event: category". An empty
// result means that all were accepted; the ": " keeps a hit from looking empty even when both
// names are blank.
QString Grocerylistcontroller::firstBadPercentage() const {
    for (const CutoGrocerymodel &e : groceryEvents()) {
        for (const auto &s : e.subcategory) {
            if (!percentageAccepted(s->catperText()))
                return e.name_eng + QStringLiteral(": ") + s->cat_eng;
        }
    }
    return QString();
}

// Checks all percentages before building anything, so one bad entry stops the whole send. Unticked
// events are sent as well, which is how the service learns that a tick was taken away.
QCoro::Task<bool> Grocerylistcontroller::updatecustomerevents() {
    auto self = shared_from_this();
    const QString bad = firstBadPercentage();
    if (!bad.isEmpty()) {
        Notices::notice(trKey(QString::fromLatin1(kPercentageProblem)) + QStringLiteral(" (") + bad +
                        QStringLiteral(")"));
        co_return false;
    }
    QJsonArray data;
    for (const CutoGrocerymodel &e : groceryEvents()) {
        data.append(e.toJson());
        if (e.isselected == 1)
            Console::line(QStringLiteral("selected event: ") + Fields::textOf(e.eventid));
    }
    const Fields body{{QStringLiteral("data"), data}};
    // A refusal names the percentage it is about in the service's words.
    const auto request = Request(ApiService::updatecustomerevents())
                             .plain()
                             .json(body)
                             .onAnyFailure(Report::dialog(FailureText([](const Failure &f) {
                                 return answerMessage(f, QStringLiteral("Some detail method wrong"));
                             })));
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;
    Notices::success(QStringLiteral("Events updated successfully"));
    co_return true;
}

void Grocerylistcontroller::takeItems(const QJsonObject &answer, const QList<GroceryItemRef> &items,
                                      const QString &listid) {
    // The marks are addresses of item objects. They must go before the old items are released,
    // because a new item could be created at the same address and would then be taken for one with
    // a bad quantity.
    m_badQuantities.clear();
    m_itemsListId = listid;
    groceryItemsAnswer = answer;
    // Both groupings share the same item objects, so a quantity typed into a filtered view is also
    // changed in the full grouping that gets saved.
    const GroceryGrouping grouping = groupGroceryItems(items);
    allGroceryItemsByCategory.set(grouping);
    groceryItemsByCategory.set(grouping);
}

// The common load behind RESET and VIEW; the callers choose the address and the texts. For a list
// already held, nothing is touched until a readable answer is there, which is why a failed RESET
// leaves typed quantities as they were.
QCoro::Task<bool> Grocerylistcontroller::loadItems(QString address, QString listid, QString consoleName,
                                                   QString failedTitle) {
    auto self = shared_from_this();
    // Items of another list are never shown, saved or printed for this one.
    if (m_itemsListId != listid) {
        m_badQuantities.clear();
        // Claimed before the request goes out, so the check after the wait can tell whether
        // another list was opened meanwhile.
        m_itemsListId = listid;
        groceryItemsAnswer = QJsonObject();
        allGroceryItemsByCategory.set({});
        groceryItemsByCategory.set({});
    }
    const Fields body{{QStringLiteral("listid"), listid}};
    const auto request = Request(address)
                             .plain()
                             .form(body)
                             .success(Success::statusCode)
                             .without401Rule()
                             .onAnyFailure(Report::console(consoleName + QStringLiteral(" error"), Report::withDetail)
                                               .also(Report::call([failedTitle](const Failure &failure) {
                                                   Notices::titled(trKey(failedTitle), trKey(listFailureText(failure)));
                                               })));
    const auto reply = co_await request.read([](const QJsonObject &answer) {
        const QJsonValue data = answer.value(QStringLiteral("data"));
        // Thrown rather than read as no items: an answer of the wrong shape must not wipe the held
        // quantities as if the list were empty.
        if (!data.isArray())
            throw JsonReadError(QStringLiteral("data is not a list"));
        QList<GroceryItemRef> items;
        for (const QJsonValue &v : data.toArray())
            items.append(std::make_shared<CutoGroceryitemmodel>(CutoGroceryitemmodel::fromJson(v.toObject())));
        // The raw answer travels with the parsed items, because the desktop sheet is built from
        // the JSON and the screen from the objects.
        return std::make_pair(answer, items);
    });
    if (!reply || m_itemsListId != listid)
        co_return false;
    takeItems(reply->first, reply->second, listid);
    co_return true;
}

QCoro::Task<bool> Grocerylistcontroller::getgrocerylistdata(QString listid) {
    return loadItems(ApiService::getgrocerylistdata(), listid, QStringLiteral("getgrocerylistdata"),
                     QString::fromUtf8(kQuantitiesNotResetText));
}

QCoro::Task<bool> Grocerylistcontroller::getsavedgroceryitemforlist(QString listid) {
    return loadItems(ApiService::getsavedgroceryitem(), listid, QStringLiteral("getsavedgroceryitemforlist"),
                     QString::fromUtf8(kListNotLoadedText));
}

// Reads the saved items for the PDF without touching the grouping on screen, so unsaved edits
// there survive. On failure it returns nothing and leaves the service's words in
// `m_savedItemsRefusal` for groceryPdfhtml to show.
QCoro::Task<std::optional<QJsonObject>> Grocerylistcontroller::getsavedgroceryitem(QString listid) {
    auto self = shared_from_this();
    const Fields body{{QStringLiteral("listid"), listid}};
    const auto request =
        Request(ApiService::getsavedgroceryitem())
            .plain()
            .form(body)
            .success(Success::statusCode)
            .without401Rule()
            .withoutOverlay()
            .onAnyFailure(Report::console(QStringLiteral("getsavedgroceryitem error"), Report::withDetail)
                              .also(Report::call([this](const Failure &failure) {
                                  m_savedItemsRefusal = answerMessage(failure, QString()).trimmed();
                              })));
    // Emptied just before sending, so words from an earlier failure can't be shown for this one.
    m_savedItemsRefusal.clear();
    const auto reply = co_await request.send();
    if (!reply)
        co_return std::nullopt;
    savedItemsAnswer = *reply.value;
    co_return savedItemsAnswer;
}

void Grocerylistcontroller::setQuantityText(const GroceryItemRef &item, const QString &text) {
    if (!item)
        return;
    // With a quantity of 2, typing "abc" keeps the 2 and marks the item; typing "3" afterwards
    // sets 3 and removes the mark. While a mark stands, savegroceryitem refuses to send, so the
    // older number is not saved in place of what the field shows.
    if (const auto v = parseQuantity(text)) {
        item->gqty = *v;
        m_badQuantities.remove(item.get());
    } else {
        m_badQuantities.insert(item.get());
    }
}

void Grocerylistcontroller::searchItems(const QString &text) {
    // Filters the full grouping each time, not the last result, so shortening the search text
    // brings back items that a longer one had hidden.
    groceryItemsByCategory.set(filterGrouping(allGroceryItemsByCategory(), text));
}

void Grocerylistcontroller::clearSearch() {
    itemSearch.set(QString());
    groceryItemsByCategory.set(allGroceryItemsByCategory());
}

QJsonObject Grocerylistcontroller::saveBody(const QString &listid) const {
    // Replaces only null or absent values. A missing "gcat" goes out as the text "0" and a missing
    // "listid" as the number 0, while a present value passes through unchanged, even an empty
    // text.
    const auto orText = [](const QJsonValue &v, const QJsonValue &none) {
        return v.isNull() || v.isUndefined() ? none : v;
    };
    QJsonArray data;
    // The whole grouping: items that a search hides keep their quantities on the service.
    for (const GroceryGroup &g : allGroceryItemsByCategory()) {
        for (const GroceryItemRef &i : g.items) {
            const Fields row{
                {QStringLiteral("gitem"), i->gitem_id},
                {QStringLiteral("gcat"), orText(i->gcat, QStringLiteral("0"))},
                {QStringLiteral("gunit"), orText(i->gunit, QStringLiteral("0"))},
                {QStringLiteral("listid"), orText(i->listid, 0)},
                {QStringLiteral("cusid"), orText(i->cusid, 0)},
                {QStringLiteral("gqty"), i->gqty},
                {QStringLiteral("name_eng"), i->name_eng},
                {QStringLiteral("name_hin"), i->name_hin},
                {QStringLiteral("name_oth"), i->name_oth},
                {QStringLiteral("cat_eng"), i->cat_eng},
                {QStringLiteral("cat_hin"), i->cat_hin},
                {QStringLiteral("cat_oth"), i->cat_oth},
                {QStringLiteral("customerid"), i->customerid.isNull() ? QString() : Fields::textOf(i->customerid)},
                {QStringLiteral("customer_english"), orText(i->customer_english, QString())},
                {QStringLiteral("customer_hindi"), orText(i->customer_hindi, QString())},
                {QStringLiteral("customer_other"), orText(i->customer_other, QString())},
                {QStringLiteral("id"), i->gitem_id}};
            data.append(row.toObject());
        }
    }
    return Fields{{QStringLiteral("glistid"), listid}, {QStringLiteral("data"), data}}.toObject();
}

QCoro::Task<bool> Grocerylistcontroller::savegroceryitem(QString listid) {
    auto self = shared_from_this();
    // Comes before the list check and anything that is sent. The name is looked up in the full
    // grouping, so an item that the current search hides can still be named in the notice; with
    // several marked items the first in grouping order is used.
    if (!m_badQuantities.isEmpty()) {
        QString name;
        for (const GroceryGroup &g : allGroceryItemsByCategory())
            for (const GroceryItemRef &i : g.items)
                if (name.isEmpty() && m_badQuantities.contains(i.get()))
                    name = i->name_eng;
        Notices::notice(trKey(QStringLiteral("Please enter a number for the quantity")) + QStringLiteral(" (") + name +
                        QStringLiteral(")"));
        co_return false;
    }
    // The held items belong to `m_itemsListId`; sending them under another id would write one
    // list's quantities into another.
    if (m_itemsListId != listid) {
        Notices::failure(QStringLiteral("Some detail method wrong"));
        co_return false;
    }
    const QJsonObject object = saveBody(listid);
    const Fields body{{QStringLiteral("glistid"), object.value(QStringLiteral("glistid"))},
                      {QStringLiteral("data"), object.value(QStringLiteral("data"))}};
    const auto request = Request(ApiService::savegroceryitem())
                             .plain()
                             .json(body)
                             .success(Success::statusSuccess)
                             .onAnyFailure(Report::dialog(QStringLiteral("Some detail method wrong")));
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;
    // What was saved is what the desktop sheet prints from now on.
    QJsonArray saved;
    for (const GroceryGroup &g : allGroceryItemsByCategory())
        for (const GroceryItemRef &i : g.items)
            saved.append(i->toJson());
    // Only "data" is replaced, and only after a success, so a refused save leaves the sheet's
    // source as it was.
    groceryItemsAnswer.insert(QStringLiteral("data"), saved);
    Notices::success(QStringLiteral("Events updated successfully"));
    co_return true;
}

QCoro::Task<QString> Grocerylistcontroller::validateImageUrl(QString url) {
    co_return (co_await checkedPicture(std::move(url))).value_or(QString());
}

// Builds the sheet from the held answer, not from the edited items: a quantity changed from 3 to 5
// prints as 3 until savegroceryitem succeeds. An empty "data" array still yields a sheet; a
// missing one gives the notice.
QCoro::Task<QString> Grocerylistcontroller::groceryPdfhtmlcurrentwindows(int language) {
    auto self = shared_from_this();
    const QJsonValue data = groceryItemsAnswer.value(QStringLiteral("data"));
    if (!data.isArray()) {
        Notices::notice(QStringLiteral("No grocery data found"));
        co_return QString();
    }
    // Copied before the pictures are awaited, so a load that ends meanwhile can't change the items
    // of this sheet.
    const QJsonArray items = data.toArray();
    // The page background first, then the cover.
    const QList<docframe::PictureNeed> needs = {{"middleimage"}, {"coverimage"}};
    const auto pictures = co_await docframe::checkedPictures(needs, docframe::PictureRules());
    if (!pictures)
        co_return QString();
    co_return grocerySheetHtml(items, sheetOptions(language, *pictures, false));
}

// Fetches the saved items anew instead of using those on screen, then checks the pictures, builds
// the compact HTML and writes the file. Each step that fails ends with an empty path. `context` is
// a QPointer because its widget may be destroyed during these waits; it then reads as null instead
// of dangling.
QCoro::Task<QString> Grocerylistcontroller::groceryPdfhtml(int language, QString listid, QPointer<QWidget> context) {
    auto self = shared_from_this();
    const std::optional<QJsonObject> answer = co_await getsavedgroceryitem(listid);
    if (!answer || !answer->value(QStringLiteral("data")).isArray()) {
        // A refusal in the service's own words (the items too many for one answer, say) is told in them.
        Notices::notice(!answer && !m_savedItemsRefusal.isEmpty() ? m_savedItemsRefusal
                                                                  : QStringLiteral("No grocery data found"));
        co_return QString();
    }
    const QJsonArray items = answer->value(QStringLiteral("data")).toArray();
    docframe::PictureRules rules;
    rules.compact = true;
    rules.folderFailureLine = QStringLiteral("groceryPdfhtml error: ");
    const QList<docframe::PictureNeed> needs = {{"middleimage"}, {"coverimage"}};
    const auto pictures = co_await docframe::checkedPictures(needs, rules);
    if (!pictures)
        co_return QString();
    PdfFileOptions pdf;
    pdf.suggestedName = QStringLiteral("Grocery List");
    pdf.route = PdfRoute::Documents;
    pdf.openViewer = false;
    const QString html = grocerySheetHtml(items, sheetOptions(language, *pictures, true));
    co_return co_await htmlToPdfFile(context, html, pdf);
}

}  // namespace zestiva
