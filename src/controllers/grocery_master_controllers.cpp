/*
 * Loads and edits the grocery master data: categories, and items grouped by category with their
 * units. Each controller keeps a full list and a shown list, and its text fields serve as the form
 * for both adding and updating. A write sends the form, stops quietly for the caller if no reply
 * comes, and otherwise shows a notice and brings the lists up to date by a reload or a change in
 * place. The coroutines hold a shared pointer to their controller while they wait, so a reload
 * that nobody awaits can still finish.
 */
#include "controllers/grocery_master_controllers.h"

#include "model/json_reader.h"
#include "platform/console.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/session.h"
#include "routes.h"
#include "services/api_service.h"
#include "services/request.h"
#include "utils/name_by_language.h"

namespace zestiva {

namespace {

QString userId() { return Session::userId(); }

// A missing key and a JSON null both become empty text, so callers need only one test for "no
// value".
QString textForm(const QJsonObject &o, const char *key) {
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isNull() || v.isUndefined() ? QString() : Fields::textOf(v);
}

QString idOf(const QJsonObject &o) { return textForm(o, "id"); }

// An empty Hindi or third-language name goes as the English one.
QString orEnglish(const QString &name, const QString &english) { return name.isEmpty() ? english : name; }

// The writes: "Please try again" when the service refuses, "Some detail method wrong" when
// the answer can't be read; a failure of the client shows nothing.
Request masterWrite(const QString &address, const Fields &body) {
    // Only builds the request; nothing goes out until the caller awaits send().
    Request r(address);
    r.json(body)
        .onRefusal(Report::dialog(QStringLiteral("Please try again")))
        .onUnreadable(Report::dialog(QStringLiteral("Some detail method wrong")))
        .onFailure(Report::console(QStringLiteral("write error"), Report::withDetail));
    return r;
}

// When the list cannot be read the result is empty, so callers cannot tell a missing list from one
// without rows.
QList<QJsonObject> objectsOf(const QJsonObject &answer, const QString &key) {
    return json::list<QJsonObject>(answer, key, [](const QJsonObject &o) { return o; }).value_or(QList<QJsonObject>{});
}

// Gives the position of the first row whose id has the same text form, or -1. Callers must test
// for -1 before they use it as an index.
qsizetype rowWithId(const QList<QJsonObject> &rows, const QString &id) {
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (idOf(rows[i]) == id)
            return i;
    return -1;
}

}  // namespace

std::shared_ptr<GroceryCategorycontroller> groceryCategorycontroller() { return Registry::put<GroceryCategorycontroller>(); }
std::shared_ptr<GroceryItemcontroller> groceryItemcontroller() { return Registry::put<GroceryItemcontroller>(); }

// ---- grocery categories ---------------------------------------------------------------------

void GroceryCategorycontroller::onInit() { getallgcategory(); }

// Refills the full list, then derives the shown one from it through search(). A failed request
// leaves both lists as they were.
QCoro::Task<> GroceryCategorycontroller::getallgcategory() {
    auto self = weak_from_this().lock();
    const Fields body;
    const auto request = Request(ApiService::getallgcategory())
                             .form(body)
                             .onFailure(Report::console(QStringLiteral("getallgcategory DioException"), Report::withDetail));
    const auto reply = co_await request.read([](const QJsonObject &a) { return objectsOf(a, QStringLiteral("g_category")); });
    if (!reply)
        co_return;
    // The full list must be replaced first, because search() picks its rows from it.
    allCategoryList.assignAll(*reply);
    // A search that is still typed keeps filtering the new rows.
    search(searchText());
}

// Fills the form fields from one category for editing. With no reply or no row, the form keeps
// what it had.
QCoro::Task<> GroceryCategorycontroller::getsinglegcategory(QString id) {
    auto self = weak_from_this().lock();
    const Fields body{{QStringLiteral("categoryid"), id}};
    const auto request = Request(ApiService::getsinglegcategory())
                             .json(body)
                             .withoutOverlay()
                             .success(Success::statusCode)
                             .onAnyFailure(Report::console(QStringLiteral("getsinglegcategory error")));
    const auto reply = co_await request.read([](const QJsonObject &a) { return objectsOf(a, QStringLiteral("g_category")); });
    if (!reply || reply->isEmpty())
        co_return;
    const QJsonObject c = reply->first();
    nameEng.set(textForm(c, "cat_eng"));
    nameHin.set(textForm(c, "cat_hin"));
    nameOth.set(textForm(c, "cat_oth"));
    // The flag mirrors isdisable directly: the number 1 gives true. The add and update calls send
    // it back the same way, true as "1" and false as "0".
    isEnabled = c.value(QStringLiteral("isdisable")) == QJsonValue(1);
}

// Gives true once the service has accepted the category, whatever becomes of the reload after it.
QCoro::Task<bool> GroceryCategorycontroller::addgcategory() {
    auto self = weak_from_this().lock();
    // The form is copied into the body here, so later edits to the fields do not change what is
    // sent.
    const Fields body{{QStringLiteral("userid"), userId()},
                      {QStringLiteral("cat_eng"), nameEng()},
                      {QStringLiteral("cat_hin"), orEnglish(nameHin(), nameEng())},
                      {QStringLiteral("cat_oth"), orEnglish(nameOth(), nameEng())},
                      {QStringLiteral("isdisable"), isEnabled() ? QStringLiteral("1") : QStringLiteral("0")}};
    const Request request = masterWrite(ApiService::addgcategory(), body);
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;
    // Cleared only after success, so a refused category stays in the form for another try.
    clear();
    Notices::success(QStringLiteral("added Successfully"));
    // Awaited so that the list page opens with the reload finished. A failed reload only returns,
    // so the navigation follows in either case.
    co_await getallgcategory();
    Navigator::instance().offAllNamed(route::categoryMasterlist);
    co_return true;
}

// Sends the same form as addgcategory plus the category's id. The form is not cleared and the page
// is not left; the caller acts on the result.
QCoro::Task<bool> GroceryCategorycontroller::updategcategory(QString id) {
    auto self = weak_from_this().lock();
    const Fields body{{QStringLiteral("userid"), userId()},
                      {QStringLiteral("categoryid"), id},
                      {QStringLiteral("cat_eng"), nameEng()},
                      {QStringLiteral("cat_hin"), orEnglish(nameHin(), nameEng())},
                      {QStringLiteral("cat_oth"), orEnglish(nameOth(), nameEng())},
                      {QStringLiteral("isdisable"), isEnabled() ? QStringLiteral("1") : QStringLiteral("0")}};
    const Request request = masterWrite(ApiService::updategcategory(), body);
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;
    Notices::success(QStringLiteral("update Successfully"));
    // Not awaited: a QCoro task starts running at once, so the reload goes on by itself while the
    // caller already gets true.
    getallgcategory();
    co_return true;
}

QCoro::Task<> GroceryCategorycontroller::deletegcategory(QString id, int index) {
    auto self = weak_from_this().lock();
    const Fields body{{QStringLiteral("userid"), userId()}, {QStringLiteral("categoryid"), id}};
    const Request request = masterWrite(ApiService::deletegcategory(), body);
    const auto reply = co_await request.send();
    // Without a reply no row is touched, so the lists keep showing the category.
    if (!reply)
        co_return;
    Notices::success(QStringLiteral("delete Successfully"));
    // The row is found by its id: the shown list may have changed meanwhile.
    const qsizetype at = rowWithId(categoryList(), id);
    removeCategory(at >= 0 ? int(at) : index);
}

// Changes the flag at the service first and then in the loaded rows, without a reload. On failure
// the rows keep their old flag.
QCoro::Task<> GroceryCategorycontroller::updategcategorystatus(QString id, QString value, int index) {
    auto self = weak_from_this().lock();
    const Fields body{{QStringLiteral("userid"), userId()}, {QStringLiteral("categoryid"), id}, {QStringLiteral("isdisable"), value}};
    const auto request = Request(ApiService::updategcategorystatus())
                             .json(body)
                             .withoutOverlay()
                             .onRefusal(Report::dialog(QStringLiteral("Please try again")))
                             .onFailure(Report::console(QStringLiteral("updategcategorystatus error")))
                             .onUnreadable(Report::dialog(QStringLiteral("Some Problem")));
    const auto reply = co_await request.send();
    if (!reply)
        co_return;
    Q_UNUSED(index);
    // Both lists hold the row; each finds it by its id.
    for (RxList<QJsonObject> *list : {&categoryList, &allCategoryList}) {
        // Looked up separately in each list, because under a search the same category sits at
        // different positions in the two.
        const qsizetype at = rowWithId(list->value(), id);
        if (at >= 0) {
            // This is a copy of the row; the change reaches the list only through replace().
            QJsonObject row = list->at(at);
            row.insert(QStringLiteral("isdisable"), value);
            list->replace(at, row);
        }
    }
}

// Sends the move to the service and takes the new order from the reload; the rows are not moved
// locally. After a failed request the lists keep their old order.
QCoro::Task<> GroceryCategorycontroller::changePosition(int newIndex, int oldIndex) {
    auto self = weak_from_this().lock();
    // Both indexes count rows of the shown list, and under a search those are not positions in the
    // full order.
    if (isFiltered()) {
        Notices::notice(QStringLiteral("Clear the search to change the order"));
        co_return;
    }
    // newIndex counts the dragged row as still in its old place, so a move down is one too high
    // once that row is taken out. From 1 to 4 gives 3; from 4 to 1 stays 1.
    const int to = oldIndex < newIndex ? newIndex - 1 : newIndex;
    const Fields body{{QStringLiteral("oldIndex"), QString::number(oldIndex)}, {QStringLiteral("newIndex"), QString::number(to)}};
    const auto request = Request(ApiService::reorder_gcategory())
                             .plain()
                             .form(body)
                             .success(Success::statusCode)
                             .without401Rule()
                             .onAnyFailure(Report::console(QStringLiteral("reorder_gcategory error"), Report::withDetail));
    // Only the success flag leaves the block below; the reply itself is gone before the reload
    // starts.
    bool ok = false;
    {
        const auto reply = co_await request.send();
        ok = bool(reply);
    }
    if (ok)
        co_await getallgcategory();
}

// Takes a shown row out of both lists. An index outside the shown list does nothing.
void GroceryCategorycontroller::removeCategory(int index) {
    if (index < 0 || index >= categoryList.size())
        return;
    // The id must be read before the row is removed, since afterwards the index points at the next
    // row or past the end. It is needed to find the same category in the full list.
    const QString id = idOf(categoryList.at(index));
    categoryList.removeAt(index);
    const qsizetype at = rowWithId(allCategoryList(), id);
    if (at >= 0)
        allCategoryList.removeAt(at);
}

// Puts the form back to its state for a new category, with the flag set to true.
void GroceryCategorycontroller::clear() {
    nameEng.set(QString());
    nameHin.set(QString());
    nameOth.set(QString());
    isEnabled = true;
}

// Rebuilds the shown list from the full one each time, so a shorter search text brings back rows
// that a longer one had dropped.
void GroceryCategorycontroller::search(const QString &text) {
    // Only an empty text lifts the filter; a single blank is searched for like any other text.
    if (text.isEmpty()) {
        categoryList.assignAll(allCategoryList());
        return;
    }
    // Both sides are lowered, so "RI" finds "Rice" and also "Dried Peas". A match in one of the
    // three names is enough.
    const QString q = text.toLower();
    QList<QJsonObject> rows;
    for (const QJsonObject &c : allCategoryList()) {
        if (textForm(c, "cat_eng").toLower().contains(q) || textForm(c, "cat_hin").toLower().contains(q) ||
            textForm(c, "cat_oth").toLower().contains(q))
            rows.append(c);
    }
    categoryList.assignAll(rows);
}

// ---- units ----------------------------------------------------------------------------------

GunitData GunitData::fromJson(const QJsonObject &o) {
    GunitData u;
    const QJsonValue id = o.value(QStringLiteral("id"));
    // The id may come as a number or as text: 12 and "12" both give 12. A text that is no whole
    // number, or a missing id, gives 0.
    u.id = id.isDouble() ? qint64(id.toDouble()) : id.toString().toLongLong();
    u.unit_eng = textForm(o, "unit_eng");
    u.unit_hin = textForm(o, "unit_hin");
    u.unit_oth = textForm(o, "unit_oth");
    return u;
}

// Gives "N/A" when no name can be had. The same text is put into the unit field by pickUnit and
// compared again in checkForm, so the result must stay the same for the same unit.
QString GunitData::shownName() const {
    const auto name = nameByLanguage(std::optional<QString>(unit_eng), std::optional<QString>(unit_hin),
                                     std::optional<QString>(unit_oth));
    return name && !name->isEmpty() ? *name : QStringLiteral("N/A");
}

// ---- grocery items --------------------------------------------------------------------------

void GroceryItemcontroller::onInit() { getcategorieswithgitems(false); }

// Loads the categories with their items nested under "items". A failure leaves both lists
// untouched.
QCoro::Task<> GroceryItemcontroller::getcategorieswithgitems(bool isRefresh) {
    auto self = weak_from_this().lock();
    const Fields body;
    auto request = Request(ApiService::getcategorieswithgitems()).json(body);
    // Only a refresh asked for by the user shows the overlay; the first load and the reloads after
    // a write run without it.
    if (!isRefresh)
        request.withoutOverlay();
    const auto reply = co_await request.read([](const QJsonObject &a) { return objectsOf(a, QStringLiteral("category")); });
    if (!reply)
        co_return;
    // Both lists receive the complete answer, so the shown list starts out unfiltered after each
    // load.
    allCategoryList.assignAll(*reply);
    categoryList.assignAll(*reply);
}

void GroceryItemcontroller::onRefresh() { getcategorieswithgitems(true); }

// A failed request gives an empty list, the same as a master without units. For checkForm both
// mean that the chosen unit cannot be confirmed.
QCoro::Task<QList<GunitData>> GroceryItemcontroller::getallunit() {
    auto self = weak_from_this().lock();
    const Fields body;
    const auto request = Request(ApiService::getallunit()).json(body).withoutOverlay().success(Success::statusCode);
    const auto reply = co_await request.read([](const QJsonObject &a) {
        QList<GunitData> units;
        for (const QJsonObject &o : objectsOf(a, QStringLiteral("unit")))
            units.append(GunitData::fromJson(o));
        return units;
    });
    co_return reply ? *reply : QList<GunitData>{};
}

// Fills the form from one item for editing. It makes two requests, the item and then the units,
// and changes no field before both are done.
QCoro::Task<> GroceryItemcontroller::getsinglegitem(QString id) {
    auto self = weak_from_this().lock();
    const Fields body{{QStringLiteral("itemid"), id}};
    const auto request = Request(ApiService::getsinglegitem()).plain().form(body).success(Success::statusCode);
    const auto reply = co_await request.read([](const QJsonObject &a) { return objectsOf(a, QStringLiteral("item")); });
    if (!reply || reply->isEmpty())
        co_return;
    const QJsonObject item = reply->first();
    // The item carries only its unit's id, so the unit list is needed to find the name that the
    // field shows.
    const QList<GunitData> units = co_await getallunit();
    const QJsonValue unit = item.value(QStringLiteral("unit"));
    if (!units.isEmpty() && unit.isDouble()) {
        for (const GunitData &u : units) {
            // The JSON number is turned into a whole number to match GunitData::id; for example
            // 3.0 matches the unit with id 3.
            if (u.id == qint64(unit.toDouble())) {
                // Sets the choice and the field's text together, so that an unchanged form passes
                // the comparison in checkForm.
                pickUnit(u);
                break;
            }
        }
    }
    nameEng.set(textForm(item, "name_eng"));
    nameHin.set(textForm(item, "name_hin"));
    nameOth.set(textForm(item, "name_oth"));
    const QString price = textForm(item, "price");
    // An item without a price shows "0", so the price field is not left empty.
    priceText.set(price.isEmpty() ? QStringLiteral("0") : price);
    isEnabled = item.value(QStringLiteral("isdisable")) == QJsonValue(1);
}

// The part of the body that adding and updating share; the callers put the user id, and for an
// update the item id, in front of it.
Fields GroceryItemcontroller::itemBody(const QString &categoryId) const {
    Fields body;
    body.add(QStringLiteral("category"), categoryId)
        .add(QStringLiteral("unit"), selectedUnit ? QJsonValue(QString::number(selectedUnit->id)) : QJsonValue())
        .add(QStringLiteral("price"), priceText())
        .add(QStringLiteral("name_eng"), nameEng())
        .add(QStringLiteral("name_hin"), orEnglish(nameHin(), nameEng()))
        .add(QStringLiteral("name_oth"), orEnglish(nameOth(), nameEng()))
        .add(QStringLiteral("isdisable"), isEnabled() ? QStringLiteral("1") : QStringLiteral("0"));
    return body;
}

// Gives the message for the first problem found, or an empty text when the form can be saved. The
// checks that need no request come first, so an incomplete form is refused without asking the
// service.
QCoro::Task<QString> GroceryItemcontroller::checkForm(QString categoryId) {
    auto self = weak_from_this().lock();
    if (unitText().isEmpty())
        co_return QStringLiteral("Please Select One Unit");
    if (nameEng().isEmpty())
        co_return QStringLiteral("Please Enter Item Name");
    if (categoryId.isEmpty())
        co_return QStringLiteral("Please Select One Category");
    // A typed unit that was never picked, or a unit gone from the master, would save the item
    // with another unit than the one the field shows.
    if (!selectedUnit || selectedUnit->shownName() != unitText())
        co_return QStringLiteral("Please Select One Unit");
    // The units are fetched again because the chosen one may have been deleted since it was
    // picked. If this request fails the list is empty and the form is refused.
    const QList<GunitData> units = co_await getallunit();
    bool live = false;
    for (const GunitData &u : units)
        live = live || u.id == selectedUnit->id;
    if (!live)
        co_return QStringLiteral("Please Select One Unit");
    co_return QString();
}

// Gives true once the service has accepted the item. The form is cleared only then, so after a
// failure the entries are still there.
QCoro::Task<bool> GroceryItemcontroller::addgitem(QString categoryId) {
    auto self = weak_from_this().lock();
    Fields body{{QStringLiteral("userid"), userId()}};
    const Fields item = itemBody(categoryId);
    // The item's fields are added after the user id, which itemBody leaves out.
    for (const auto &[k, v] : item.items())
        body.add(k, v);
    const Request request = masterWrite(ApiService::addgitem(), body);
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;
    clear();
    Notices::success(QStringLiteral("item added Successfully"));
    // The caller gets its answer only after the reload has ended, but a failed reload does not
    // turn the result into false.
    co_await getcategorieswithgitems(false);
    co_return true;
}

// Works like addgitem but names the item to change and keeps the form filled.
QCoro::Task<bool> GroceryItemcontroller::updategitem(QString itemId, QString categoryId) {
    auto self = weak_from_this().lock();
    Fields body{{QStringLiteral("userid"), userId()}, {QStringLiteral("itemid"), itemId}};
    const Fields item = itemBody(categoryId);
    for (const auto &[k, v] : item.items())
        body.add(k, v);
    const Request request = masterWrite(ApiService::updategitem(), body);
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;
    Notices::success(QStringLiteral("Grocery item Updated Successfully"));
    // Not awaited, so the caller can go on at once; the lists change when the answer arrives.
    getcategorieswithgitems(false);
    co_return true;
}

// Leaves the rows alone and lets the reload drop the deleted item from both lists.
QCoro::Task<> GroceryItemcontroller::deletegitem(QString itemId) {
    auto self = weak_from_this().lock();
    const Fields body{{QStringLiteral("userid"), userId()}, {QStringLiteral("itemid"), itemId}};
    const Request request = masterWrite(ApiService::deletegitem(), body);
    const auto reply = co_await request.send();
    if (!reply)
        co_return;
    Notices::success(QStringLiteral("Deleted Successfully"));
    getcategorieswithgitems(false);
}

// Changes the flag at the service, then in the shown row so that it is seen at once, and last
// reloads everything.
QCoro::Task<> GroceryItemcontroller::updategitemstatus(QString value, int categoryIndex, QString itemId) {
    auto self = weak_from_this().lock();
    const Fields body{{QStringLiteral("itemid"), itemId}, {QStringLiteral("userid"), userId()}, {QStringLiteral("isdisable"), value}};
    const auto request = Request(ApiService::updategitemstatus())
                             .json(body)
                             .withoutOverlay()
                             .onAnyFailure(Report::dialog(QStringLiteral("Some Problem")));
    const auto reply = co_await request.send();
    if (!reply)
        co_return;
    // The index comes from the caller and may be out of range after the wait; the change in place
    // is then skipped and the reload alone shows the new state.
    if (categoryIndex >= 0 && categoryIndex < categoryList.size()) {
        // Category, item array and item are all copies, so the change has to be written back from
        // the inside out: item into the array, array into the category, category into the list.
        QJsonObject category = categoryList.at(categoryIndex);
        QJsonArray items = category.value(QStringLiteral("items")).toArray();
        for (qsizetype i = 0; i < items.size(); ++i) {
            QJsonObject item = items[i].toObject();
            // Matched by id and not by position. If the category at this index holds no such item,
            // its content stays the same.
            if (idOf(item) == itemId) {
                item.insert(QStringLiteral("isdisable"), value);
                items[i] = item;
            }
        }
        category.insert(QStringLiteral("items"), items);
        categoryList.replace(categoryIndex, category);
    }
    // Replaces both lists with the service's rows, which also brings the new flag into the full
    // list.
    getcategorieswithgitems(false);
}

void GroceryItemcontroller::clear() {
    for (TextController *t : {&nameEng, &nameHin, &nameOth, &priceText, &unitText})
        t->set(QString());
    isEnabled = true;
    // The choice must go together with the text in the unit field; left behind, it would still be
    // sent by itemBody.
    selectedUnit.reset();
}

// Sets the choice and its text as a pair. checkForm compares the two, so a unit typed over
// afterwards is noticed.
void GroceryItemcontroller::pickUnit(const GunitData &unit) {
    selectedUnit = unit;
    unitText.set(unit.shownName());
}

}  // namespace zestiva
