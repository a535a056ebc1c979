/*
 * Runs the grocery item form on the shared master controller, although the loaded rows are
 * categories with their items nested inside. A write therefore needs the category id stored first,
 * and a delete or a status change ends by loading the categories again. Units come from a separate
 * call, which is used both to fill the form and to check it. The picked unit and the text in its
 * field are kept as a pair, and the check compares the two before a form counts as complete.
 */
#include "controllers/masters/grocery_item_controller.h"

#include "base/json_reader.h"
#include "services/api_service.h"
#include "services/request.h"
#include "utils/name_by_language.h"

namespace zestiva {

namespace {

using json::textForm;

QString idOf(const QJsonObject &o) { return textForm(o, "id"); }

// A list that can't be read from the answer becomes an empty one, so callers need no separate case
// for it.
QList<QJsonObject> objectsOf(const QJsonObject &answer, const QString &key) {
    return json::list<QJsonObject>(answer, key, [](const QJsonObject &o) { return o; }).value_or(QList<QJsonObject>{});
}

// The list is read under "category" but a single record under "item": the rows are categories,
// while the id key and the write operations concern one item.
MasterConfig groceryItemConfig() {
    MasterConfig c;
    c.listKey = QStringLiteral("category");
    c.idKey = QStringLiteral("itemid");
    c.singleKey = QStringLiteral("item");
    c.list = MasterOperation::json(ApiService::getcategorieswithgitems());
    c.list.overlay = false;
    c.list.reports(Report::nothing());
    c.listMissingIsEmpty = true;
    c.single = MasterOperation::form(ApiService::getsinglegitem()).once(true);
    c.single.reports(Report::nothing());
    c.add = groceryWrite(ApiService::addgitem());
    c.update = groceryWrite(ApiService::updategitem());
    c.remove = groceryWrite(ApiService::deletegitem());
    c.removeTexts.unreadable = QStringLiteral("Some detail method wrong");
    c.status = MasterOperation::json(ApiService::updategitemstatus());
    c.status.reports(Report::dialog(QStringLiteral("Some Problem")));
    c.statusIdFirst = true;
    c.addedText = QStringLiteral("item added Successfully");
    c.updatedText = QStringLiteral("Grocery item Updated Successfully");
    return c;
}

}  // namespace

std::shared_ptr<GroceryItemcontroller> groceryItemcontroller() { return Registry::put<GroceryItemcontroller>(); }

// ---- units ----------------------------------------------------------------------------------

GunitData GunitData::fromJson(const QJsonObject &o) {
    GunitData u;
    const QJsonValue id = o.value(QStringLiteral("id"));
    // The id may come as a number or as text, so 12 and "12" both give 12. Text that is no number
    // gives 0.
    u.id = id.isDouble() ? qint64(id.toDouble()) : id.toString().toLongLong();
    u.unit_eng = textForm(o, "unit_eng");
    u.unit_hin = textForm(o, "unit_hin");
    u.unit_oth = textForm(o, "unit_oth");
    return u;
}

// An absent or empty name becomes "N/A". checkForm() compares the unit field with this same
// result, so the fallback has to be identical in both places.
QString GunitData::shownName() const {
    const auto name = nameByLanguage(std::optional<QString>(unit_eng), std::optional<QString>(unit_hin),
                                     std::optional<QString>(unit_oth));
    return name && !name->isEmpty() ? *name : QStringLiteral("N/A");
}

// ---- grocery items --------------------------------------------------------------------------

GroceryItemcontroller::GroceryItemcontroller() : MasterController(groceryItemConfig()) {
    // The lambdas read the members when the form is collected, not now. The category must be
    // stored before a write starts, and with no unit picked the unit goes out as null.
    m_form.computed(QStringLiteral("category"), [this] { return QJsonValue(m_categoryId); })
        .computed(QStringLiteral("unit"),
                  [this] { return selectedUnit ? QJsonValue(QString::number(selectedUnit->id)) : QJsonValue(); })
        .text(QStringLiteral("price"), priceText);
    bindNames();
    m_form.computed(QStringLiteral("isdisable"),
                    [this] { return QJsonValue(isEnabled() ? QStringLiteral("1") : QStringLiteral("0")); });
}

QCoro::Task<> GroceryItemcontroller::getcategorieswithgitems(bool isRefresh) { co_await getAll(isRefresh); }

// The returned task is not awaited, so this does not wait for the load to finish.
void GroceryItemcontroller::onRefresh() { getcategorieswithgitems(true); }

QCoro::Task<QList<GunitData>> GroceryItemcontroller::getallunit() {
    // Holds a shared pointer to the controller across the co_await, so that it is not destroyed
    // while the answer is pending.
    auto self = weak_from_this().lock();
    const Fields body;
    const auto request = Request(ApiService::getallunit()).json(body).withoutOverlay().success(Success::statusCode);
    const auto reply = co_await request.read([](const QJsonObject &a) {
        QList<GunitData> units;
        for (const QJsonObject &o : objectsOf(a, QStringLiteral("unit")))
            units.append(GunitData::fromJson(o));
        return units;
    });
    // A failed call and a master without units look the same to callers: an empty list.
    co_return reply ? *reply : QList<GunitData>{};
}

QCoro::Task<> GroceryItemcontroller::getsinglegitem(QString id) { co_await edit(std::move(id)); }

QCoro::Task<> GroceryItemcontroller::fillForm(QJsonObject item) {
    auto self = weak_from_this().lock();
    const QList<GunitData> units = co_await getallunit();
    const QJsonValue unit = item.value(QStringLiteral("unit"));
    // Only a unit given as a JSON number is looked up. When nothing matches, pickUnit() is not
    // called and the form's unit stays as it was.
    if (!units.isEmpty() && unit.isDouble()) {
        for (const GunitData &u : units) {
            if (u.id == qint64(unit.toDouble())) {
                pickUnit(u);
                break;
            }
        }
    }
    nameEng.set(textForm(item, "name_eng"));
    nameHin.set(textForm(item, "name_hin"));
    nameOth.set(textForm(item, "name_oth"));
    const QString price = textForm(item, "price");
    // An item without a price shows "0" rather than an empty field.
    priceText.set(price.isEmpty() ? QStringLiteral("0") : price);
    // Only the JSON number 1 turns the switch on; 0, a missing value or the text "1" turns it off.
    isEnabled = item.value(QStringLiteral("isdisable")) == QJsonValue(1);
}

// The checks that need no call come first, and the first problem found is the one returned. The
// unit list is requested only when the form is otherwise complete.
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
    // The units are fetched anew rather than remembered. If unit 5 is picked and the answer holds
    // 3 and 4, the form is refused, and so it is when the call fails, because the list is then
    // empty.
    const QList<GunitData> units = co_await getallunit();
    bool live = false;
    for (const GunitData &u : units)
        live = live || u.id == selectedUnit->id;
    if (!live)
        co_return QStringLiteral("Please Select One Unit");
    co_return QString();
}

QCoro::Task<bool> GroceryItemcontroller::addgitem(QString categoryId) {
    // Stored before add() because the form's "category" value is read from this member.
    m_categoryId = categoryId;
    return add();
}

QCoro::Task<bool> GroceryItemcontroller::updategitem(QString itemId, QString categoryId) {
    m_categoryId = categoryId;
    return update(std::move(itemId));
}

// The item has no position of its own in the rows, which are categories, so -1 is passed as its
// index.
QCoro::Task<> GroceryItemcontroller::deletegitem(QString itemId) { co_await remove(std::move(itemId), -1); }

void GroceryItemcontroller::afterRemove() { getcategorieswithgitems(false); }

QCoro::Task<> GroceryItemcontroller::updategitemstatus(QString value, int categoryIndex, QString itemId) {
    // The index is that of the category, which statusChanged() needs to find the item. Text that
    // is no number becomes state 0.
    co_await setStatus(std::move(itemId), value.toInt(), categoryIndex);
}

// Patches the item in place first, so the list shows the new state before the reload answers. An
// index outside the list skips the patch and leaves the change to the reload.
void GroceryItemcontroller::statusChanged(const QString &id, const QString &state, int index) {
    if (index >= 0 && index < categoryList.size()) {
        QJsonObject category = categoryList.at(index);
        QJsonArray items = category.value(QStringLiteral("items")).toArray();
        for (qsizetype i = 0; i < items.size(); ++i) {
            QJsonObject item = items[i].toObject();
            if (idOf(item) == id) {
                item.insert(QStringLiteral("isdisable"), state);
                // Qt's JSON objects and arrays are values, so each changed copy must be put back:
                // the item into the array, the array into the category, the category into the
                // list.
                items[i] = item;
            }
        }
        category.insert(QStringLiteral("items"), items);
        categoryList.replace(index, category);
    }
    getcategorieswithgitems(false);
}

// Text and selection are emptied together, since one without the other would fail checkForm().
void GroceryItemcontroller::afterClear() {
    unitText.set(QString());
    selectedUnit.reset();
}

// Sets both halves of the pair. If the user then edits the text, say from "Kg" to "Kgs", it no
// longer equals the picked unit's name and checkForm() asks for a unit again.
void GroceryItemcontroller::pickUnit(const GunitData &unit) {
    selectedUnit = unit;
    unitText.set(unit.shownName());
}

}  // namespace zestiva
