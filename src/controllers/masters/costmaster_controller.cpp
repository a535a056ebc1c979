#include "controllers/masters/costmaster_controller.h"

#include "services/api_service.h"

namespace zestiva {

namespace {

MasterConfig costConfig() {
    MasterConfig c;
    c.name = QStringLiteral("costmaster");
    c.listKey = QStringLiteral("category");
    c.idKey = QStringLiteral("categoryid");
    c.nameKeys = {QStringLiteral("cat_eng"), QStringLiteral("cat_hin"), QStringLiteral("cat_oth")};
    c.list = MasterOperation::multipart(ApiService::getallcostmaster());
    c.single = MasterOperation::json(ApiService::getsinglecostmaster());
    c.add = MasterOperation::multipart(ApiService::addcostmaster());
    c.update = MasterOperation::multipart(ApiService::updatecostmaster());
    c.remove = MasterOperation::multipart(ApiService::deletecostmaster());
    // A status change goes out once (a 401 still ends the sign-in).
    c.status = MasterOperation::form(ApiService::updatecostmasterstatus()).once(true);
    // No reorder: the service has no reorder operation for cost heads, and the menu categories'
    // one would move menu categories by the cost-head list's positions.
    c.nameProblem = QStringLiteral("Please Enter Category Name");
    c.listByStatusCode = true;
    for (WriteTexts *texts : {&c.addTexts, &c.updateTexts, &c.removeTexts})
        texts->failed = texts->unreadable = QStringLiteral("Something went wrong");
    return c;
}

}  // namespace

Costmastercontroller::Costmastercontroller() : MasterController(costConfig()) {
    bindNames();
    m_form.text(QStringLiteral("eng_details"), engDetails)
        .text(QStringLiteral("hin_details"), hinDetails)
        .orKey(QStringLiteral("eng_details"))
        .text(QStringLiteral("oth_details"), othDetails)
        .orKey(QStringLiteral("eng_details"));
    bindStatus();
    m_form.computed(QStringLiteral("slot1"), [] { return QJsonValue(QString()); });
    m_form.computed(QStringLiteral("slot2"), [] { return QJsonValue(QString()); });
    m_form.computed(QStringLiteral("slot3"), [] { return QJsonValue(QString()); });
}

}  // namespace zestiva
