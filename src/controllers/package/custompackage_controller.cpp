/*
 * Loads, adds, updates and deletes packages through the service's package-name operations, while
 * the base class holds the form and list helpers. Loading one package takes a ticket first and
 * fills the form only if that ticket is still current when the answer comes. An accepted add or
 * update reads the whole list again, but an accepted delete only drops the entry from the list
 * held here. The row operations pass their own address to the base's shared row methods.
 */
#include "controllers/package/custompackage_controller.h"

#include "platform/async.h"
#include "platform/console.h"
#include "platform/notices.h"
#include "services/api_service.h"
#include "services/list_read.h"

#include <QJsonArray>

namespace zestiva {

void CustompackageController::onInit() {
    clear();
    // onInit is no coroutine and cannot await, so the load is spawned and onInit returns before
    // the list has arrived.
    spawn(fetchcustomenuData());
}

void CustompackageController::cleardialog() { customerNameText = QString(); }

QCoro::Task<> CustompackageController::fetchcustomenuData() {
    // The coroutine frame owns this reference until it ends. Without it the controller could be
    // destroyed during the wait, and the code after the wait would use dead members.
    auto keep = weak_from_this().lock();
    const Fields body;
    ListRead read(listLoad);
    // The same read object supplies the failure report and then goes to readPackageList, so both
    // outcomes of the request reach one record of this load.
    const auto request = Request(ApiService::getallpackagename()).plain().form(body).onAnyFailure(read.report());
    co_await readPackageList(request, read);
}

QCoro::Task<> CustompackageController::fetchSingalcustommenu(QString packageId) {
    auto keep = weak_from_this().lock();
    // The ticket is taken before the request is sent. When package A is tapped and then B, A's
    // ticket is no longer current when its answer arrives, so a late A cannot overwrite B's form.
    const RecordLoad::Ticket load = startLoad(packageId);
    const Fields body{{QStringLiteral("packageid"), packageId}};
    const auto request =
        Request(ApiService::getsinglepackagename())
            .plain()
            .form(body)
            .success(Success::statusCode)
            .onFailure(Report::console(QStringLiteral("fetchSingalcustommenu "), Report::withDetail))
            .onUnreadable(Report::console(QStringLiteral("fetchSingalcustommenu "), Report::withDetail));
    const auto reply = co_await request.read([](const QJsonObject &answer) { return answer; });
    if (!record.isCurrent(load))
        co_return;  // a later tap or "+" owns the form now
    // The test order matters: the reply is dereferenced only when there is one, and the rows are
    // assigned only after fillForm has accepted the same answer.
    if (!reply || !fillForm(*reply)) {
        failLoad(load);
        co_return;
    }
    subpackage.assignAll(rowsOf(*reply));
    // Comes last, so the load counts as finished only when the fields and the rows are both in
    // place.
    record.finish(load, true);
}

// Flattens the groups into one row per dish, in the answer's order: groups with 2 and 3 items give
// 5 rows. A group whose items are missing or not an array gives none, because toArray then returns
// an empty array.
QList<PackageRow> CustompackageController::rowsOf(const QJsonObject &answer) {
    QList<PackageRow> rows;
    for (const QJsonValue &g : answer.value(QStringLiteral("subpackage")).toArray()) {
        const QJsonObject group = g.toObject();
        for (const QJsonValue &d : group.value(QStringLiteral("items")).toArray()) {
            if (d.isObject())
                rows.append(packagerow::loadedDish(group, d.toObject()));
        }
    }
    return rows;
}

// Reads the rows without taking a ticket or touching the form. A failed read gives nullopt, which
// callers can tell from the empty list of a package without dishes.
QCoro::Task<std::optional<QList<PackageRow>>> CustompackageController::readRows(QString packageId) {
    auto keep = weak_from_this().lock();
    const Fields body{{QStringLiteral("packageid"), packageId}};
    const auto request =
        Request(ApiService::getsinglepackagename())
            .plain()
            .form(body)
            .success(Success::statusCode)
            .withoutOverlay()
            .onAnyFailure(Report::console(QStringLiteral("fetchSingalcustommenu "), Report::withDetail));
    const auto reply = co_await request.read([](const QJsonObject &answer) { return answer; });
    if (!reply)
        co_return std::nullopt;
    co_return rowsOf(*reply);
}

QCoro::Task<> CustompackageController::addCustommenu() {
    auto keep = weak_from_this().lock();
    QJsonArray rows;
    for (const PackageRow &row : subpackage)
        rows.append(row);
    const Fields body = packageBody({{QStringLiteral("subpackage"), rows}});
    auto request = Request(ApiService::addpackagename())
                       .plain()
                       .json(body)
                       .header("Accept", "application/json")
                       .onRefusal(Report::dialog(packagetext::tryAgain))
                       .onFailure(Report::dialog([](const Failure &f) {
                           // Another status is the service's refusal; no answer at all an error.
                           return f.status != 0 ? packagetext::tryAgain : QStringLiteral("Some error");
                       }))
                       .onUnreadable(Report::dialog(QStringLiteral("Some error")));
    const auto reply = co_await request.send();
    if (!reply)
        co_return;
    // Reached only after the service has accepted the package, so a refused or failed add returns
    // earlier and skips this clearing.
    clearKeepingEdits();
    Notices::success(QStringLiteral("added Successfully"));
    co_await fetchcustomenuData();
}

QCoro::Task<> CustompackageController::updateCustommenu(QString packageId) {
    auto keep = weak_from_this().lock();
    // Checked before the request is built; when it says no, nothing is sent.
    if (!mayWrite(false, packageId))
        co_return;
    // Only the package id is handed over as an extra here, not the rows as in an add; rows have
    // their own operations below.
    const Fields body = packageBody({{QStringLiteral("packageid"), packageId}});
    const auto request = Request(ApiService::updatepackagename())
                             .plain()
                             .form(body)
                             .onRefusal(Report::dialog([](const Failure &f) {
                                 // A refusal can come with status 200, when the service answered
                                 // but did not accept the change; that case gets the milder text.
                                 return f.status == 200 ? packagetext::tryAgain : packagetext::detailWrong;
                             }))
                             .onFailure(Report::dialog(packagetext::detailWrong))
                             .onUnreadable(Report::dialog(packagetext::detailWrong));
    const auto reply = co_await request.send();
    if (!reply)
        co_return;
    // Spawned, so the notice does not wait for the reload; the add shows its notice first and then
    // awaits the reload.
    spawn(fetchcustomenuData());
    Notices::success(QStringLiteral("Updated Successfully"));
}

QCoro::Task<> CustompackageController::deletePackage(QString packageId, int index) {
    Q_UNUSED(index);  // the entry is found by its id: the list may have changed meanwhile
    auto keep = weak_from_this().lock();
    const Fields body{{QStringLiteral("userid"), userId()}, {QStringLiteral("packageid"), packageId}};
    const auto request = Request(ApiService::deletepackagename())
                             .plain()
                             .form(body)
                             .onRefusal(Report::dialog(packagetext::tryAgain))
                             .onFailure(Report::dialog([](const Failure &f) {
                                 // Status 0 means that no answer came at all.
                                 return f.status != 0 ? packagetext::tryAgain : QStringLiteral("Some Problem");
                             }))
                             .onUnreadable(Report::dialog(QStringLiteral("Some Problem")));
    const auto reply = co_await request.send();
    if (!reply)
        co_return;
    // The entry leaves the list only after the service has confirmed, and no reload follows.
    removePackageById(packageId);
    Notices::success(QStringLiteral("Deleted Successfully"));
}

// Returns the base's task directly and is no coroutine itself, as are the two methods below; the
// service address is what each of them adds.
QCoro::Task<bool> CustompackageController::addSubPackage(QString packageId) {
    return addRow(ApiService::addSubPackagename(), std::move(packageId));
}

QCoro::Task<bool> CustompackageController::updateSubPackage(QString rowId, QString menuid, QString packageId) {
    return updateRow(ApiService::updateSubPackagename(), std::move(rowId), std::move(menuid), std::move(packageId));
}

QCoro::Task<bool> CustompackageController::deleteSubPackage(QString rowId, QString packageId) {
    return deleteRow(ApiService::deleteSubPackagename(), std::move(rowId), std::move(packageId));
}

// A failed read ends as an empty list, so the caller cannot tell it from a service without
// categories.
QCoro::Task<QList<categoryData>> CustompackageController::getallcategory() {
    const MultipartForm body;
    const auto request = Request(ApiService::getallcategory())
                             .multipart(body)
                             .withoutOverlay()
                             .without401Rule()
                             .success(Success::statusCode);
    const auto reply = co_await request.read([](const QJsonObject &answer) {
        // Tested first, so that categoryListOf is called only with a real array.
        if (!answer.value(QStringLiteral("category")).isArray())
            throw std::runtime_error("no category list");
        return categoryListOf(answer);
    });
    co_return reply ? *reply : QList<categoryData>{};
}

}  // namespace zestiva
