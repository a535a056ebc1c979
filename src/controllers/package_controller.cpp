/*
 * Fetches the menu categories for the forms: an empty form is sent, the objects under `category`
 * are handed on whole, and a failed read gives the caller an empty list.
 */
#include "controllers/package_controller.h"

#include "model/json_reader.h"
#include "services/api_service.h"
#include "services/request.h"

namespace zestiva {

QCoro::Task<QList<QJsonObject>> PackageController::getallcategory() {
    // Held until the coroutine ends, so the controller outlives the wait; lock() gives null rather
    // than throwing when no shared_ptr owns it.
    auto self = weak_from_this().lock();
    const Fields body;
    // The status code alone decides: a 200 answer is read whatever its `status`.
    const auto request = Request(ApiService::getallcategory())
                             .form(body)
                             .withoutOverlay()
                             .success(Success::statusCode)
                             .onFailure(Report::console(QStringLiteral("getallcategory "), Report::withDetail))
                             .onUnreadable(Report::console(QStringLiteral("getallcategory Exception")));
    const auto categories = co_await request.read([](const QJsonObject &answer) {
        // An answer without a readable `category` list counts as having no categories, not as a
        // failure.
        return json::list<QJsonObject>(answer, QStringLiteral("category"), [](const QJsonObject &o) { return o; })
            .value_or(QList<QJsonObject>{});
    });
    co_return categories ? *categories : QList<QJsonObject>{};
}

std::shared_ptr<PackageController> packageController() { return Registry::put<PackageController>(); }

}  // namespace zestiva
