#include "controllers/masters/item_controller.h"

#include "base/json_reader.h"
#include "services/api_service.h"
#include "services/request.h"

namespace zestiva {

void ItemController::onInit() {
    fetchItemData(true);
    clear();
}

void ItemController::clear() {
    for (Rx<QString> *text : {&nameEngController, &nameHinController, &nameOthController, &ingEngController,
                              &ingHinController, &ingOthController, &cookNameController, &categoryNameController,
                              &withEngController, &withHinController, &withOthController, &imagePath})
        text->set(QString());
    for (Rx<QString> *zero : {&slot1Controller, &slot2Controller, &slot3Controller, &priceController,
                              &otherPriceController})
        zero->set(QStringLiteral("0"));
    selectedCook.reset();
    selectedCategory.reset();
    setWithMaterial(false);
    setItemEnabled(true);
    setDefaultAdd(false);
    isPickingFile = false;
}

void ItemController::setWithMaterial(bool on) {
    isWithMaterial = on;
    withMaterial = on ? 1 : 0;
}

void ItemController::setItemEnabled(bool on) {
    isItemEnabled = on;
    itemStatus = on ? 1 : 0;
}

void ItemController::setDefaultAdd(bool on) {
    isDefaultAdd = on;
    defaultAdd = on ? 1 : 0;
}

QCoro::Task<> ItemController::fetchItemData(bool isRefresh) {
    auto self = weak_from_this().lock();  // the answer may come after the controller was removed
    const Fields body;
    auto request = Request(ApiService::getcategorieswithitems()).form(body);
    if (!isRefresh)
        request.withoutOverlay();
    const auto categories = co_await request.read([](const QJsonObject &answer) {
        return json::list<QJsonObject>(answer, QStringLiteral("category"), [](const QJsonObject &o) { return o; })
            .value_or(QList<QJsonObject>{});
    });
    if (categories)
        categoriesWithItems.assignAll(*categories);
}

void ItemController::onRefresh() { fetchItemData(true); }

}  // namespace zestiva
