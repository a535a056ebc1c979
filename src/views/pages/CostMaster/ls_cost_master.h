#pragma once
// The cost heads: the list and the form of the shared master screen, with the four audit rows.

#include "controllers/masters/costmaster_controller.h"
#include "views/pages/master_page.h"

namespace zestiva {

class LSCostMaster : public MasterPage {
    Q_OBJECT
public:
    explicit LSCostMaster(QWidget *parent = nullptr);
    std::shared_ptr<Costmastercontroller> controller() const { return m_cost; }

private:
    LSCostMaster(std::shared_ptr<Costmastercontroller> ctrl, QWidget *parent);
    std::shared_ptr<Costmastercontroller> m_cost;
};

}  // namespace zestiva
