#pragma once
// The narrow list of labour agencies: the search by any of the three names, the rows with their
// switch, delete and reorder, and the "+" that opens the narrow form. A row opens its agency in
// the form once the agency has loaded.

#include "controllers/masters/labour_controller.h"
#include "views/pages/master_page.h"

namespace zestiva {

class LabourMain : public MasterPage {
    Q_OBJECT
public:
    explicit LabourMain(QWidget *parent = nullptr);
    std::shared_ptr<LabourController> controller() const { return m_labour; }

protected:
    void openRow(const QString &id, const QJsonObject &row) override;
    void addTapped() override;
    TextController *searchHolder() const override { return &m_labour->labourSearch; }

private:
    LabourMain(std::shared_ptr<LabourController> ctrl, QWidget *parent);
    std::shared_ptr<LabourController> m_labour;
};

}  // namespace zestiva
