#pragma once
// The labour agencies: the list and the form of the shared master screen, with the contact
// number and the rate of each labour kind.

#include "controllers/masters/labour_controller.h"
#include "views/pages/master_page.h"

namespace zestiva {

class LSLabour : public MasterPage {
    Q_OBJECT
public:
    explicit LSLabour(QWidget *parent = nullptr);
    std::shared_ptr<LabourController> controller() const { return m_labour; }

protected:
    void fieldsAfterSwitch(QVBoxLayout *form, QWidget *parent) override;

private:
    LSLabour(std::shared_ptr<LabourController> ctrl, QWidget *parent);
    std::shared_ptr<LabourController> m_labour;
};

}  // namespace zestiva
