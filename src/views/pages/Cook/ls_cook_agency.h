#pragma once
// The cook agencies: the list and the form of the shared master screen, with the contact number
// and the agency's working language.

#include "controllers/masters/cook_egency_controller.h"
#include "views/pages/master_page.h"

namespace zestiva {

class LSCookAgency : public MasterPage {
    Q_OBJECT
public:
    explicit LSCookAgency(QWidget *parent = nullptr);
    std::shared_ptr<cookEgencyController> controller() const { return m_cook; }

protected:
    void fieldsBeforeSwitch(QVBoxLayout *form, QWidget *parent) override;
    QString rowSubtitle(const QJsonObject &row) const override;

private:
    LSCookAgency(std::shared_ptr<cookEgencyController> ctrl, QWidget *parent);
    std::shared_ptr<cookEgencyController> m_cook;
};

}  // namespace zestiva
