/*
 * Runs the package list and form against the service's package operations, and lends its category
 * read to the free picker functions at the end. One loaded list feeds both the search and the
 * display, so a search needs no request. Single loads are guarded by a ticket, and writes change
 * the form or the list only after the service has accepted them. An accepted add also replaces the
 * screens, in a fixed order: clear, reload, route, notice.
 */
#include "controllers/package/package_controller.h"

#include "platform/async.h"
#include "platform/console.h"
#include "platform/route_stack.h"
#include "platform/notices.h"
#include "controllers/route_names.h"
#include "services/api_service.h"
#include "services/list_read.h"

#include <QJsonArray>

namespace zestiva {

namespace {

const QString kNetwork = QStringLiteral("Network error. Please try again.");

}  // namespace

// Creates the controller on the first call and gives the same one to later callers. The static
// handle shares ownership until the program ends, so the controller outlives the screens that use
// it.
std::shared_ptr<PackageController> packageController() {
    static std::shared_ptr<PackageController> handle;
    if (!handle)
        handle = Registry::put<PackageController>();
    return handle;
}

void PackageController::onInit() {
    clear();
    spawn(fetchPackageData());
}

// Filters the full list and not the one shown, so shortening the text brings back entries that a
// longer text had hidden.
void PackageController::search(const QString &text) {
    packageList.assignAll(searchPackages(allPackages.value(), text));
}

// The filter passed to readPackageList reads the search text when it is called, not when the
// request is sent, so text typed during the load counts too.
QCoro::Task<> PackageController::fetchPackageData() {
    auto keep = weak_from_this().lock();
    const Fields body;
    ListRead read(listLoad);
    const auto request = Request(ApiService::getallpackage())
                             .json(body)
                             .onAnyFailure(read.report())
                             .onFailure(read.report(Report::console(QStringLiteral("fetchPackageData error"))));
    // The shown list matches the search box, also after an add or a refresh.
    co_await readPackageList(request, read,
                             [this](const QList<PackageRecord> &all) { return searchPackages(all, searchText()); });
}

QCoro::Task<> PackageController::fetchSingalpackage(QString packageId) {
    auto keep = weak_from_this().lock();
    // Makes this load the current one before the wait; an older load still under way then fails
    // its isCurrent test and leaves the form alone.
    const RecordLoad::Ticket load = startLoad(packageId);
    const Fields body{{QStringLiteral("packageid"), packageId}};
    const auto request = Request(ApiService::getsinglepackage())
                             .json(body)
                             .success(Success::statusCode)
                             .onFailure(Report::console(QStringLiteral("fetchSingalpackage "), Report::withDetail))
                             .onUnreadable(Report::console(QStringLiteral("fetchSingalpackage "), Report::withDetail));
    const auto reply = co_await request.send();
    if (!record.isCurrent(load))
        co_return;  // a later tap or "+" owns the form now
    // A missing reply and one that fillForm rejects end the same way, and in both cases the row
    // assignment below is skipped.
    if (!reply || !fillForm(*reply)) {
        failLoad(load);
        co_return;
    }
    subpackage.assignAll(rowsOf(*reply));
    record.finish(load, true);
}

// Gives one row per object in the answer and skips other values: two objects and a null give two
// rows. A missing list gives no rows, the same as an empty one.
QList<PackageRow> PackageController::rowsOf(const QJsonObject &answer) {
    QList<PackageRow> rows;
    for (const QJsonValue &v : answer.value(QStringLiteral("subpackage")).toArray()) {
        if (v.isObject())
            rows.append(packagerow::loaded(v.toObject()));
    }
    return rows;
}

// Leaves the form and its ticket alone and asks for no overlay, unlike fetchSingalpackage. The
// result is nullopt when the read failed and an empty list when the package has no rows.
QCoro::Task<std::optional<QList<PackageRow>>> PackageController::readRows(QString packageId) {
    auto keep = weak_from_this().lock();
    const Fields body{{QStringLiteral("packageid"), packageId}};
    const auto request = Request(ApiService::getsinglepackage())
                             .json(body)
                             .success(Success::statusCode)
                             .withoutOverlay()
                             .onAnyFailure(Report::console(QStringLiteral("fetchSingalpackage "), Report::withDetail));
    const auto reply = co_await request.read([](const QJsonObject &answer) { return answer; });
    if (!reply)
        co_return std::nullopt;
    co_return rowsOf(*reply);
}

QCoro::Task<> PackageController::addPackage() {
    auto keep = weak_from_this().lock();
    // Noted before the wait, because the user may move to another screen while the request runs;
    // the route change below needs the place the add was sent from.
    const RoutePlace sentFrom = RouteStack::instance().here();
    QJsonArray rows;
    for (const PackageRow &row : subpackage)
        rows.append(row);
    // The rows travel inside the add's body, so a new package and its rows arrive in one request.
    const Fields body = packageBody({{QStringLiteral("subpackage"), rows}});
    auto request = Request(ApiService::addpackage())
                       .json(body)
                       .header("Accept", "application/json")
                       .onFailure(dialogAndConsole(QStringLiteral("addPackage"), kNetwork))
                       .onUnreadable(dialogAndConsole(QStringLiteral("addPackage"), QStringLiteral("Some error")));
    const auto reply = co_await request.send();
    // The request sets no refusal report of its own, so this case is told here. It has to stand
    // before the next test, which returns for a refused reply as well.
    if (reply.refused() && reply.status == 200)
        Notices::failure(packagetext::tryAgain);
    if (!reply)
        co_return;
    // From here the order matters: the form is emptied once the add is accepted, and the reload is
    // awaited so that it has ended before the list screen opens.
    clear();
    co_await fetchPackageData();
    // The list replaces every screen; the success dialog then shows above it.
    RouteStack::instance().offAllNamedFrom(sentFrom, route::packageList);
    Notices::success(QStringLiteral("added Successfully"));
}

QCoro::Task<> PackageController::updatePackage(QString packageId) {
    auto keep = weak_from_this().lock();
    // Stops before anything is sent when writing to this package is not allowed at the moment.
    if (!mayWrite(false, packageId))
        co_return;
    // Carries the package id and no row list; changed rows go through the sub-package methods
    // below.
    const Fields body = packageBody({{QStringLiteral("packageid"), packageId}});
    const auto request = Request(ApiService::updatepackage())
                             .json(body)
                             .header("Accept", "application/json")
                             .onRefusal(Report::dialog([](const Failure &f) {
                                 // Splits refusals by status: 200 means the service answered but
                                 // declined, and other statuses get the text about wrong details.
                                 return f.status == 200 ? packagetext::tryAgain : packagetext::detailWrong;
                             }))
                             .onFailure(dialogAndConsole(QStringLiteral("updatePackage"), kNetwork))
                             .onUnreadable(dialogAndConsole(QStringLiteral("updatePackage"), packagetext::detailWrong));
    const auto reply = co_await request.send();
    if (!reply)
        co_return;
    // Awaited, so the notice appears only after the reload has ended.
    co_await fetchPackageData();
    Notices::success(QStringLiteral("Updated Successfully"));
}

QCoro::Task<> PackageController::deletePackage(QString packageId, int index) {
    Q_UNUSED(index);  // the entry is found by its id: the list may have changed meanwhile
    auto keep = weak_from_this().lock();
    const Fields body{{QStringLiteral("userid"), userId()}, {QStringLiteral("packageid"), packageId}};
    const auto request =
        Request(ApiService::deletepackage())
            .json(body)
            .header("Accept", "application/json")
            .onRefusal(Report::dialog(packagetext::tryAgain))
            .onFailure(dialogAndConsole(QStringLiteral("deletePackage"), kNetwork))
            .onUnreadable(dialogAndConsole(QStringLiteral("deletePackage"), QStringLiteral("Some Problem")));
    const auto reply = co_await request.send();
    if (!reply)
        co_return;
    // Removes by id and only after confirmation, so a failed delete leaves the entry in the list.
    removePackageById(packageId);
    Notices::success(QStringLiteral("Deleted Successfully"));
}

// This method and the next two are plain forwarders: they start no coroutine of their own and move
// their arguments on to the base's shared row methods.
QCoro::Task<bool> PackageController::addSubPackage(QString packageId) {
    return addRow(ApiService::addSubPackage(), std::move(packageId));
}

QCoro::Task<bool> PackageController::updateSubPackage(QString rowId, QString menuid, QString packageId) {
    return updateRow(ApiService::updateSubPackage(), std::move(rowId), std::move(menuid), std::move(packageId));
}

QCoro::Task<bool> PackageController::deleteSubPackage(QString rowId, QString packageId) {
    return deleteRow(ApiService::deleteSubPackage(), std::move(rowId), std::move(packageId));
}

// Turns a failed read into an empty list; a caller that must tell the two apart uses
// readAllCategory.
QCoro::Task<QList<categoryData>> PackageController::getallcategory() {
    co_return (co_await readAllCategory()).value_or(QList<categoryData>{});
}

// Holds no reference to the controller, unlike the methods above, because nothing after the wait
// touches a member. Using a member there would need the same `keep` line.
QCoro::Task<std::optional<QList<categoryData>>> PackageController::readAllCategory() {
    const MultipartForm body;
    const auto request = Request(ApiService::getallcategory())
                             .multipart(body)
                             .withoutOverlay()
                             .without401Rule()
                             .success(Success::statusCode)
                             .onFailure(consoleWord(QStringLiteral("getallcategory")))
                             .onUnreadable(consoleWord(QStringLiteral("getallcategory")));
    const auto reply = co_await request.read([](const QJsonObject &answer) { return categoryListOf(answer); });
    co_return reply ? std::optional(*reply) : std::nullopt;
}

// The plain form for callers that treat a failed read like an empty list.
QCoro::Task<QList<QJsonObject>> categoryPickerEntries() {
    co_return (co_await readCategoryPickerEntries()).value_or(QList<QJsonObject>{});
}

// Reads through the shared controller and turns each category into a JSON object, in the same
// order. A failed read stays nullopt, while a service without categories gives an empty list.
QCoro::Task<std::optional<QList<QJsonObject>>> readCategoryPickerEntries() {
    const auto categories = co_await packageController()->readAllCategory();
    if (!categories)
        co_return std::nullopt;
    QList<QJsonObject> entries;
    for (const categoryData &c : *categories)
        entries.append(c.toJson().toObject());
    co_return entries;
}

}  // namespace zestiva
