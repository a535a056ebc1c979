// The event menu of the customer controller: the menu and the editor's categories of one event,
// the local edits of the menu, its submission and the deletion of a saved item.

#include "controllers/customer/customer_controller.h"

#include "base/json_reader.h"
#include "platform/console.h"
#include "platform/notices.h"
#include "platform/session.h"
#include "platform/unsent_rows.h"
#include "services/api_service.h"
#include "services/list_read.h"
#include "services/request.h"

#include <QJsonArray>
#include <QSet>

namespace zestiva {

namespace {

Fields eventIdForm(const QString &eventid) { return Fields{{QStringLiteral("eventid"), eventid}}; }

// `q` is lower-cased already; the name is compared without a lower-cased copy of its own.
bool nameHas(const std::optional<QString> &name, const QString &q) {
    return name && name->contains(q, Qt::CaseInsensitive);
}

// The cook page's choice on a menu row, by the row's `menuid`.
QHash<qint64, QJsonObject> cookChoices(const QList<Menulist> &menu) {
    QHash<qint64, QJsonObject> out;
    for (const Menulist &entry : menu)
        if (entry.items)
            for (const ItemsRef &item : *entry.items)
                if (item && item->menuid)
                    out.insert(*item->menuid, QJsonObject{{QStringLiteral("cook"), item->cook},
                                                          {QStringLiteral("cook_eng"), item->cook_eng},
                                                          {QStringLiteral("cook_hin"), item->cook_hin},
                                                          {QStringLiteral("cook_oth"), item->cook_oth},
                                                          {QStringLiteral("withmaterial"), item->withmaterial}});
    return out;
}

}  // namespace

QCoro::Task<bool> CustomerController::getmenulist(std::optional<QString> eventid, bool keepPicks) {
    auto self = weak_from_this().lock();  // the answer may come after the controller was removed
    const QString key = eventid.value_or(QString());
    if (key != m_menulistEvent) {
        menulist.clear();
        m_menulistEvent = key;
        m_menulistLoaded.clear();
        m_menuLoadedCooks.clear();
        menulistLoad.reset();
    }
    const Fields body = eventIdForm(eventid ? *eventid : QStringLiteral("null"));
    ListRead read(menulistLoad);
    const auto request = Request(ApiService::getmenulist()).form(body).onAnyFailure(read.report());
    const auto model = co_await request.read(&MenuListModel::fromJson);
    if (!read.isCurrent() || m_menulistEvent != key)
        co_return false;
    if (!model) {
        // No item of an earlier load stays as if it were current, nor can it be sent.
        menulist.clear();
        m_menulistLoaded.clear();
        read.end(false);
        co_return false;
    }
    // The picks as they stand when the answer comes (made while it was out included).
    QList<QPair<Menulist, ItemsRef>> picks;
    QHash<qint64, QJsonObject> chosen;  // cook choices changed since the last load
    if (keepPicks && m_menulistLoaded == key) {
        picks = pendingPicks();
        const QHash<qint64, QJsonObject> now = cookChoices(menulist());
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            if (m_menuLoadedCooks.contains(it.key()) && m_menuLoadedCooks.value(it.key()) != it.value())
                chosen.insert(it.key(), it.value());
    }
    menulist.assignAll(model->menulist.value_or(QList<Menulist>{}));
    m_menulistLoaded = key;
    m_menuLoadedCooks = cookChoices(menulist());
    if (keepPicks) {
        // The cooks and flags chosen and not sent go over the rows as read.
        for (const Menulist &entry : menulist())
            if (entry.items)
                for (const ItemsRef &item : *entry.items) {
                    if (!item || !item->menuid || !chosen.contains(*item->menuid))
                        continue;
                    const QJsonObject c = chosen.take(*item->menuid);
                    item->cook = c.value(QStringLiteral("cook"));
                    item->cook_eng = c.value(QStringLiteral("cook_eng"));
                    item->cook_hin = c.value(QStringLiteral("cook_hin"));
                    item->cook_oth = c.value(QStringLiteral("cook_oth"));
                    item->withmaterial = c.value(QStringLiteral("withmaterial"));
                }
        if (!chosen.isEmpty())
            Notices::notice(QString::fromUtf8(kUnsentDroppedText));
        // A pick that the menu as read holds saved is no longer pending: the read tells it.
        QSet<qint64> saved;
        for (const Menulist &entry : menulist())
            if (entry.items)
                for (const ItemsRef &item : *entry.items)
                    if (item && (item->itemid || item->id))
                        saved.insert(item->itemid ? *item->itemid : *item->id);
        picks.removeIf([&saved](const QPair<Menulist, ItemsRef> &pick) {
            const ItemsRef &item = pick.second;
            return !item || (item->id && saved.contains(*item->id));
        });
        restorePicks(picks);
        if (m_categoriesEvent == key)
            remarkPicker();
    }
    menulist.refresh();
    read.end(true);
    co_return true;
}

QList<QPair<Menulist, ItemsRef>> CustomerController::pendingPicks() const {
    QList<QPair<Menulist, ItemsRef>> picks;
    for (const Menulist &entry : menulist())
        if (entry.items)
            for (const ItemsRef &item : *entry.items)
                if (item && item->in_menulist == 1 && item->onoroff.isDouble() && item->onoroff.toDouble() == 0.0)
                    picks.append(
                        {Menulist{entry.catid, entry.cat_eng, entry.cat_hin, entry.cat_oth, std::nullopt}, item});
    return picks;
}

void CustomerController::remarkPicker() {
    for (const Categorytwo &category : allMenuCategories())
        if (category.items)
            for (const ItemsRef &item : *category.items)
                if (item)
                    item->in_menulist = 0;
    markMenuItems();
    menuCategories.refresh();
}

QCoro::Task<bool> CustomerController::getItemsbymenulist(std::optional<QString> eventid) {
    auto self = weak_from_this().lock();
    // A reload without an event (after an item was added or changed) is for the open event.
    const QString key = eventid.value_or(m_categoriesEvent);
    if (key != m_categoriesEvent) {
        menuCategories.clear();
        allMenuCategories.clear();
        m_categoriesEvent = key;
        menuCategoriesLoad.reset();
    }
    const Fields body = eventIdForm(key.isEmpty() ? QStringLiteral("null") : key);
    ListRead read(menuCategoriesLoad);
    const auto request = Request(ApiService::getItemsbymenulist()).form(body).onAnyFailure(read.report());
    const auto model = co_await request.read(&ItemListModel::fromJson);
    if (!read.isCurrent() || m_categoriesEvent != key)
        co_return false;
    if (!model) {
        // No category of an earlier load stays as if it were current.
        menuCategories.clear();
        allMenuCategories.clear();
        read.end(false);
        co_return false;
    }
    const QList<Categorytwo> categories = model->category.value_or(QList<Categorytwo>{});
    allMenuCategories.assignAll(categories);
    menuCategories.assignAll(categories);
    // The service marks only what the event's menu holds there: the picks not submitted yet
    // keep their mark through a reload (after an item was added or changed) as well.
    if (m_menulistEvent == key)
        markMenuItems();
    read.end(true);
    co_return true;
}

QCoro::Task<> CustomerController::getallitem() {
    auto self = weak_from_this().lock();
    const Fields body;
    const auto request = Request(ApiService::getallitem())
                             .form(body)
                             .onFailure(Report::console(QStringLiteral("getallitem error"), Report::withDetail));
    co_await request.send();
}

void CustomerController::addItem(int categoryIndex, int itemIndex) {
    if (categoryIndex < 0 || categoryIndex >= menuCategories.size())
        return;
    const Categorytwo &category = menuCategories.at(categoryIndex);
    if (!category.items || itemIndex < 0 || itemIndex >= category.items->size())
        return;
    const ItemsRef item = category.items->at(itemIndex);
    item->in_menulist = 1;
    item->onoroff = 0;
    menuCategories.refresh();
    const QList<Menulist> &menu = menulist();
    for (qsizetype i = 0; i < menu.size(); ++i) {
        if (menu.at(i).catid != category.id)
            continue;
        const Menulist &entry = menu.at(i);
        if (entry.items)
            for (const ItemsRef &there : *entry.items)
                if (there && there->id == item->id)
                    return;
        // An entry without a list gets one holding the item.
        menulist.update([&](QList<Menulist> &l) {
            Menulist &e = l[i];
            if (!e.items)
                e.items = QList<ItemsRef>{};
            e.items->append(item);
        });
        return;
    }
    menulist.append(Menulist{category.id, category.cat_eng, category.cat_hin, category.cat_oth, QList<ItemsRef>{item}});
}

void CustomerController::removeItem(int entryIndex, int itemIndex) {
    if (entryIndex < 0 || entryIndex >= menulist.size())
        return;
    const Menulist &entry = menulist.at(entryIndex);
    if (!entry.items || itemIndex < 0 || itemIndex >= entry.items->size())
        return;
    menulist.update([&](QList<Menulist> &l) {
        QList<ItemsRef> &items = *l[entryIndex].items;
        if (items.at(itemIndex))
            items.at(itemIndex)->in_menulist = 0;
        items.removeAt(itemIndex);
        if (items.isEmpty())
            l.removeAt(entryIndex);
    });
    menuCategories.refresh();
}

void CustomerController::filterCategories(const QString &text) {
    const QString q = text.toLower();
    QList<Categorytwo> shown;
    for (const Categorytwo &category : allMenuCategories()) {
        if (!category.items || category.items->isEmpty())
            continue;
        QList<ItemsRef> matching;
        for (const ItemsRef &item : *category.items)
            if (item && (nameHas(item->name_eng, q) || nameHas(item->name_hin, q) || nameHas(item->name_oth, q)))
                matching.append(item);
        if (!matching.isEmpty())
            shown.append(category.copyWith(matching));
    }
    menuCategories.assignAll(std::move(shown));
}

QHash<qint64, ItemsRef> CustomerController::pickerRecords() const {
    QHash<qint64, ItemsRef> records;
    for (const Categorytwo &category : allMenuCategories())
        if (category.items)
            for (const ItemsRef &item : *category.items)
                if (item && item->id)
                    records.insert(*item->id, item);
    return records;
}

void CustomerController::markMenuItems() {
    const QHash<qint64, ItemsRef> records = pickerRecords();
    if (records.isEmpty())
        return;
    // A pending item becomes the picker's record again, so that taking it out offers it again.
    QList<QPair<qsizetype, qsizetype>> shared;
    const QList<Menulist> &menu = menulist();
    for (qsizetype e = 0; e < menu.size(); ++e) {
        if (!menu.at(e).items)
            continue;
        for (qsizetype i = 0; i < menu.at(e).items->size(); ++i) {
            const ItemsRef &item = menu.at(e).items->at(i);
            const std::optional<qint64> id = item ? (item->itemid ? item->itemid : item->id) : std::nullopt;
            const ItemsRef record = id ? records.value(*id) : ItemsRef();
            if (!record)
                continue;
            record->in_menulist = 1;
            if (record != item && item->onoroff.isDouble() && item->onoroff.toDouble() == 0.0) {
                record->onoroff = 0;
                shared.append({e, i});
            }
        }
    }
    if (!shared.isEmpty())
        menulist.update([&](QList<Menulist> &l) {
            for (const auto &[e, i] : shared) {
                ItemsRef &item = (*l[e].items)[i];
                item = records.value(item->itemid ? *item->itemid : *item->id);
            }
        });
    menuCategories.refresh();
}

void CustomerController::restorePicks(const QList<QPair<Menulist, ItemsRef>> &picks) {
    if (picks.isEmpty())
        return;
    const QHash<qint64, ItemsRef> records = pickerRecords();
    for (const auto &[header, old] : picks) {
        // The picker's fresh record of the item, when it lists it, carries the mark.
        ItemsRef item = old->id ? records.value(*old->id, old) : old;
        item->in_menulist = 1;
        item->onoroff = 0;
        bool placed = false;
        menulist.update([&](QList<Menulist> &menu) {
            for (Menulist &entry : menu) {
                if (entry.catid != header.catid)
                    continue;
                if (!entry.items)
                    entry.items = QList<ItemsRef>{};
                bool there = false;
                for (ItemsRef &i : *entry.items)
                    if (i && i->id == item->id) {
                        i = item;  // one record shared by the menu and the picker
                        there = true;
                    }
                if (!there)
                    entry.items->append(item);
                placed = true;
                return;
            }
        });
        if (!placed) {
            Menulist entry = header;
            entry.items = QList<ItemsRef>{item};
            menulist.append(entry);
        }
    }
    menuCategories.refresh();
}

Fields CustomerController::menuBody(const QString &eventId, const QString &customerId) const {
    QJsonArray rows;
    for (const Menulist &entry : menulist())
        if (entry.items)
            for (const ItemsRef &item : *entry.items)
                if (item)
                    rows.append(
                        Fields{{QStringLiteral("itemid"), json::idText(item->itemid, QStringLiteral("null"))},
                               {QStringLiteral("onoroff"), json::textForm(item->onoroff, QStringLiteral("null"))}}
                            .toObject());
    return Fields{{QStringLiteral("evtid"), eventId},
                  {QStringLiteral("cusid"), customerId},
                  {QStringLiteral("userid"), Session::userId()},
                  {QStringLiteral("menulist"), rows}};
}

QCoro::Task<bool> CustomerController::additemsinmenu(QString eventId, QString customerId) {
    auto self = weak_from_this().lock();
    // The menu held belongs to one event: it is never sent under another's id, nor before that
    // event's menu loaded (an empty list then would take every saved item out).
    if (!menulistLoaded(eventId)) {
        Notices::failure(QStringLiteral("Please try again"));
        co_return false;
    }
    const Fields body = menuBody(eventId, customerId);
    // A menu without items has nothing to add: an empty list is not sent, nor told as added.
    if (body.value(QStringLiteral("menulist")).toArray().isEmpty()) {
        Notices::notice(QStringLiteral("There is nothing to add: choose items first"));
        co_return false;
    }
    auto request = Request(ApiService::additemsinmenu())
                       .json(body)
                       .success(Success::statusTrue, {200, 201})
                       .onFailure(Report::dialog(FailureText(&clientFailureText)))
                       .onRefusal(Report::dialog([](const Failure &f) {
                           return f.status == 200 || f.status == 201 ? QStringLiteral("Please try again")
                                                                     : QStringLiteral("additemsinmenu not success");
                       }))
                       .onUnreadable(Report::dialog(QStringLiteral("additemsinmenu not success")));
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;
    co_await getmenulist(eventId);
    menulist.refresh();
    Notices::success(QStringLiteral("added Successfully"));
    co_return true;
}

QCoro::Task<bool> CustomerController::deletemenuitem(QJsonValue menuId, QString eventId, int entryIndex,
                                                     int itemIndex) {
    Q_UNUSED(entryIndex);
    Q_UNUSED(itemIndex);
    auto self = weak_from_this().lock();
    // The picker's item is found by the deleted row's item id once the answer is in; the
    // indexes may no longer point at it by then.
    const Fields body{{QStringLiteral("menuid"), menuId}, {QStringLiteral("userid"), Session::userId()}};
    const auto request = Request(ApiService::deletemenuitem())
                             .json(body)
                             .success(Success::statusTrue, {200, 201})
                             .onFailure(Report::console(QStringLiteral("deletemenuitem error"))
                                            .also(Report::dialog(FailureText(&clientFailureText))))
                             .onRefusal(Report::dialog([](const Failure &f) {
                                 return f.status == 200 || f.status == 201
                                            ? QStringLiteral("Please try again")
                                            : QStringLiteral("deletemenuitem not success");
                             }))
                             .onUnreadable(Report::dialog(QStringLiteral("deletemenuitem not success")));
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;
    std::optional<qint64> itemId;
    for (const Menulist &entry : menulist())
        if (entry.items)
            for (const ItemsRef &item : *entry.items)
                if (item && item->menuid && QJsonValue(*item->menuid) == menuId && !itemId)
                    itemId = item->itemid ? item->itemid : item->id;
    if (itemId) {
        for (const Categorytwo &category : menuCategories())
            if (category.items)
                for (const ItemsRef &item : *category.items)
                    if (item && item->id == itemId) {
                        item->in_menulist = 0;
                        item->onoroff = 0;
                        break;
                    }
        menuCategories.refresh();
    }
    // Picks not submitted yet stay in the menu through the reload that follows the deletion.
    const QList<QPair<Menulist, ItemsRef>> picks = pendingPicks();
    co_await getmenulist(eventId);
    if (!self)
        co_return true;
    restorePicks(picks);
    co_await getItemsbymenulist(eventId);
    if (!self)
        co_return true;
    restorePicks(picks);  // again, now on the picker's fresh records
    Notices::success(QStringLiteral("Item Delete Successfully"));
    co_return true;
}

}  // namespace zestiva
