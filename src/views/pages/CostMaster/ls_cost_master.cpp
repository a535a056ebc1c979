/*
 * Configures the shared master page for cost heads; beyond its texts and the switch for the audit
 * rows it adds no behaviour, so list and form come from the base class.
 */
#include "views/pages/CostMaster/ls_cost_master.h"

namespace zestiva {

namespace {

MasterScreen costScreen() {
    MasterScreen s;
    s.name = QStringLiteral("cost");
    s.title = QStringLiteral("COST MASTER");
    s.addTitle = QStringLiteral("Add Cost");
    s.updateTitle = QStringLiteral("Update Cost");
    s.addTooltip = QStringLiteral("Add Cost");
    s.englishHint = QStringLiteral("Enter Name");
    s.englishLabel = QStringLiteral("name *");
    s.hindiHint = QStringLiteral("नाम दर्ज करें");
    s.hindiLabel = QStringLiteral("नाम");
    s.otherHintKey = QStringLiteral("addname");
    s.otherLabelKey = QStringLiteral("name");
    s.statusPrefix = QStringLiteral("Cost is ");
    s.deleteQuestion = QStringLiteral("Are you sure for delete this category?");
    s.updatedRows = true;
    return s;
}

}  // namespace

// Makes the controller here so that the private constructor can share it between base and member.
LSCostMaster::LSCostMaster(QWidget *parent) : LSCostMaster(freshController<Costmastercontroller>(), parent) {}

// The base takes its copy before the pointer is moved into m_cost.
LSCostMaster::LSCostMaster(std::shared_ptr<Costmastercontroller> ctrl, QWidget *parent)
    : MasterPage(costScreen(), ctrl, parent), m_cost(std::move(ctrl)) {
    setObjectName(QStringLiteral("LSCostMaster"));
}

}  // namespace zestiva
