#include "controllers/masters/item_controller.h"

#include "base/json_reader.h"
#include "platform/form_binder.h"
#include "platform/session.h"
#include "services/api_service.h"
#include "services/list_read.h"
#include "services/request.h"

#include <QFileInfo>

namespace zestiva {

namespace {

// The item's switches: only the integer 1 counts as on.
bool isOne(const QJsonValue &v) { return v.isDouble() && v.toDouble() == 1.0; }

// The keys an add sends at the end of its body; an update sends them after the ingredients.
const QStringList &addEndsWith() {
    static const QStringList keys{QStringLiteral("defaultadd"), QStringLiteral("isdisable"),
                                  QStringLiteral("withmaterial"), QStringLiteral("costby"), QStringLiteral("cook")};
    return keys;
}

}  // namespace

ItemController::ItemController() {
    connect(&imagePath, &RxNotifier::changed, this, [this] { m_crop.follow(imagePath()); });
    const QString zero = QStringLiteral("0");
    const QString nameEng = QStringLiteral("name_eng"), ingEng = QStringLiteral("ing_eng"),
                  withEng = QStringLiteral("with_eng");
    const auto number = [](const Rx<int> &value) { return [&value] { return QJsonValue(QString::number(value())); }; };
    auto form = std::make_shared<FormBinder>();
    // In the order an update sends the fields.
    form->computed(QStringLiteral("userid"), [] { return QJsonValue(Session::userId()); })
        // The menu category chosen in the picker; an add hands the strip's choice instead.
        .field(
            QStringLiteral("category"),
            [this] {
                selectedCategory.reset();
                categoryNameController = QString();
            },
            nullptr, [this] { return QJsonValue(json::chosenId(selectedCategory)); })
        .given(QStringLiteral("id"))
        .text(nameEng, nameEngController)
        .fillAsText()
        .text(QStringLiteral("name_hin"), nameHinController)
        .orKey(nameEng)
        .fillAsText()
        .text(QStringLiteral("name_oth"), nameOthController)
        .orKey(nameEng)
        .fillAsText()
        .text(ingEng, ingEngController)
        .fillAsText()
        .text(QStringLiteral("ing_hin"), ingHinController)
        .orKey(ingEng)
        .fillAsText()
        .text(QStringLiteral("ing_oth"), ingOthController)
        .orKey(ingEng)
        .fillAsText()
        // The view's cost choice: a reset keeps it.
        .field(
            QStringLiteral("costby"), nullptr,
            [this](const QJsonValue &v) { costBy = v.isDouble() ? v.toInt() : json::textForm(v).toInt(); },
            number(costBy))
        .field(
            QStringLiteral("defaultadd"), [this] { setDefaultAdd(false); },
            [this](const QJsonValue &v) { setDefaultAdd(isOne(v)); }, number(defaultAdd))
        .field(
            QStringLiteral("isdisable"), [this] { setItemEnabled(true); },
            [this](const QJsonValue &v) { setItemEnabled(isOne(v)); }, number(itemStatus))
        .field(
            QStringLiteral("withmaterial"), [this] { setWithMaterial(false); },
            [this](const QJsonValue &v) { setWithMaterial(isOne(v)); }, number(withMaterial))
        // The cook agency: a load picks it among the agencies once they are in.
        .field(
            QStringLiteral("cook"),
            [this] {
                selectedCook.reset();
                cookNameController = QString();
            },
            nullptr, [this] { return QJsonValue(json::chosenId(selectedCook)); })
        .text(QStringLiteral("slot1"), slot1Controller, zero)
        .fillAsText()
        .leftOutWhenEmpty()
        .text(QStringLiteral("slot2"), slot2Controller, zero)
        .fillAsText()
        .leftOutWhenEmpty()
        .text(QStringLiteral("slot3"), slot3Controller, zero)
        .fillAsText()
        .leftOutWhenEmpty()
        .text(withEng, withEngController)
        .fillAsText()
        .leftOutWhenEmpty()
        .text(QStringLiteral("with_hin"), withHinController)
        .orKey(withEng)
        .fillAsText()
        .leftOutWhenEmpty()
        .text(QStringLiteral("with_oth"), withOthController)
        .orKey(withEng)
        .fillAsText()
        .leftOutWhenEmpty()
        .text(QStringLiteral("price"), priceController, zero)
        .fillAsText()
        .leftOutWhenEmpty()
        .text(QStringLiteral("otherprice"), otherPriceController, zero)
        .fillAsText()
        .leftOutWhenEmpty()
        // The picture goes as a file of its own; a loaded one is shown from the service's address.
        .text(QStringLiteral("image"), imagePath)
        .fillOnly()
        .fillWith([this](const QJsonValue &v) {
            const QString image = json::textForm(v);
            imagePath = v.isNull() || image.isEmpty() ? QString() : ApiService::imagebaseurl + image;
        });
    m_form = form;
}

void ItemController::onInit() {
    fetchItemData(true);
    clear();
}

void ItemController::clear() {
    m_form->reset();
    isPickingFile = false;
}

MultipartForm ItemController::itemForm(const Fields &given, bool adding) const {
    MultipartForm form;
    form.fields = m_form->body(given, adding ? addEndsWith() : QStringList());
    // An update does not send again a picture shown from the service (an address).
    const QString image = imagePath();
    if (!image.isEmpty() && (adding || !image.startsWith(QLatin1String("http"))))
        form.files.append(MultipartFile{QStringLiteral("image"), QFileInfo(image).fileName(), image, {}, {}});
    return form;
}

MultipartForm ItemController::addItemForm(const QString &categoryId) const {
    return itemForm(Fields{{QStringLiteral("category"), categoryId}}, true);
}

MultipartForm ItemController::updateItemForm(const QString &itemId) const {
    Fields given{{QStringLiteral("id"), itemId}};
    // The other price goes whenever it holds a value, also without a dish price (it would be
    // lost otherwise); with a dish price it goes as well, emptied or not.
    if (!priceController().isEmpty())
        given.add(QStringLiteral("otherprice"), otherPriceController());
    return itemForm(given, false);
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
    ListRead read(categoriesLoad);
    auto request = Request(ApiService::getcategorieswithitems()).form(body).onAnyFailure(read.report());
    if (!isRefresh)
        request.withoutOverlay();
    const auto categories = co_await request.read([](const QJsonObject &answer) {
        return json::list<QJsonObject>(answer, QStringLiteral("category"), [](const QJsonObject &o) { return o; })
            .value_or(QList<QJsonObject>{});
    });
    if (!read.isCurrent())
        co_return;
    if (categories)
        categoriesWithItems.assignAll(*categories);
    else
        categoriesWithItems.clear();  // no item of an earlier load stays as if it were current
    read.end(bool(categories));
}

void ItemController::onRefresh() { fetchItemData(true); }

}  // namespace zestiva
