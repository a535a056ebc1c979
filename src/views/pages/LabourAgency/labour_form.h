#pragma once
// The narrow form of one labour agency, above the narrow list: the names, the contact number (at
// most ten digits), the enabled switch, the rate of each labour kind and, for an agency being
// updated, when and by whom it was created and last changed. Made with the agency's id (empty
// when adding), the mode and the agency's English, third-language and Hindi names for the title.

#include "controllers/masters/labour_controller.h"
#include "views/pages/master_page.h"

namespace zestiva {

class LabourForm : public MasterFormPage {
    Q_OBJECT
public:
    LabourForm(QString id, bool isAdd, QString nameEng, QString nameOth, QString nameHin, QWidget *parent = nullptr);
    std::shared_ptr<LabourController> controller() const { return m_labour; }

protected:
    void fieldsAfterSwitch(QVBoxLayout *form, QWidget *parent) override;

private:
    std::shared_ptr<LabourController> m_labour;
};

// The rate block of each labour kind, in the order of the forms: the heading over its rate field,
// whose × sets the rate to "0".
void addLabourRates(LabourController &ctrl, QVBoxLayout *form, QWidget *parent);

}  // namespace zestiva
