/*
 * Sets up the shared master controller for grocery categories, with its own wording and its own
 * reports for failed calls. Form values flow through the base class, except the state, which is
 * computed from the form's switch. A finished add leads to the category list page, and a row can
 * also be taken out locally without a call to the service. The write operation built here serves
 * the grocery items as well.
 */
#include "controllers/masters/grocery_category_controller.h"

#include "platform/route_stack.h"
#include "controllers/route_names.h"
#include "services/api_service.h"

namespace zestiva {

namespace {

MasterConfig groceryCategoryConfig() {
    MasterConfig c;
    c.name = QStringLiteral("gcategory");
    c.listKey = QStringLiteral("g_category");
    c.idKey = QStringLiteral("categoryid");
    c.nameKeys = {QStringLiteral("cat_eng"), QStringLiteral("cat_hin"), QStringLiteral("cat_oth")};
    c.list = MasterOperation::form(ApiService::getallgcategory());
    c.list.failure = Report::console(QStringLiteral("getallgcategory DioException"), Report::withDetail);
    c.list.unreadable = Report::nothing();
    c.listMissingIsEmpty = true;
    c.single = MasterOperation::json(ApiService::getsinglegcategory());
    c.single.overlay = false;
    c.single.reports(Report::console(QStringLiteral("getsinglegcategory error")));
    c.add = groceryWrite(ApiService::addgcategory());
    c.update = groceryWrite(ApiService::updategcategory());
    c.remove = groceryWrite(ApiService::deletegcategory());
    c.removeTexts.unreadable = QStringLiteral("Some detail method wrong");
    c.status = MasterOperation::json(ApiService::updategcategorystatus());
    c.status.refusal = Report::dialog(QStringLiteral("Please try again"));
    c.status.failure = Report::console(QStringLiteral("updategcategorystatus error"));
    c.status.unreadable = Report::dialog(QStringLiteral("Some Problem"));
    c.reorder = MasterOperation::form(ApiService::reorder_gcategory()).once(false);
    c.reorder.reports(Report::console(QStringLiteral("reorder_gcategory error"), Report::withDetail));
    c.nameProblem = QStringLiteral("Please Enter Category Name");
    c.updatedText = QStringLiteral("update Successfully");
    c.removedText = QStringLiteral("delete Successfully");
    return c;
}

}  // namespace

// Starts from the plain JSON operation and replaces only its failure report, so a change here
// reaches add, update and delete in both grocery masters.
MasterOperation groceryWrite(const QString &address) {
    MasterOperation op = MasterOperation::json(address);
    op.failure = Report::console(QStringLiteral("write error"), Report::withDetail);
    return op;
}

std::shared_ptr<GroceryCategorycontroller> groceryCategorycontroller() {
    return Registry::put<GroceryCategorycontroller>();
}

// The state is computed each time the lambda runs, so it follows the switch. Despite the key's
// name, "1" is sent when the category is enabled and "0" when it is not.
GroceryCategorycontroller::GroceryCategorycontroller() : MasterController(groceryCategoryConfig()) {
    bindNames();
    // The form's switch holds `isEnabled` itself.
    m_form.computed(QStringLiteral("isdisable"),
                    [this] { return QJsonValue(isEnabled() ? QStringLiteral("1") : QStringLiteral("0")); });
}

void GroceryCategorycontroller::afterAdd(const RoutePlace &sentFrom) {
    RouteStack::instance().offAllNamedFrom(sentFrom, route::categoryMasterlist);
}

// The index counts in the shown list, which a search may have shortened: shown row 0 can be row 3
// of the full copy. The full copy is therefore searched by id, and every entry with that id goes.
void GroceryCategorycontroller::removeCategory(int index) {
    if (index < 0 || index >= rows.size())
        return;
    // The id has to be read before removeAt(), after which the index points at the next row or
    // past the end.
    const QString id = json::idText(rows.at(index).value(QStringLiteral("id")));
    rows.removeAt(index);
    allRows.update([&id](QList<QJsonObject> &list) {
        list.removeIf([&id](const QJsonObject &o) { return json::idText(o.value(QStringLiteral("id"))) == id; });
    });
}

}  // namespace zestiva
