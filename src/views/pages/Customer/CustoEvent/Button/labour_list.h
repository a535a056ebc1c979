#pragma once
// The labour rows of one customer event, edited in the shared customer controller: a card per
// row (quantity and present count typed in place, a delete mark on the rows added here), the
// "ADD LABOUR" and "UPDATE LABOUR" dialogs, and SUBMIT, which sends every row at once. A load that
// failed stands where the rows stand, with its words and a Refresh; nothing is added or sent then.

#include "controllers/network_status_controller.h"
#include "model/custo_labour.h"
#include "platform/page.h"

#include <memory>

class QVBoxLayout;

namespace zestiva {

class CustomerController;

class LabourList : public Page {
    Q_OBJECT
public:
    LabourList(QString customerId, QString eventId, QWidget *parent = nullptr);
    const QString customerId, eventId;

    // The dialogs (as their buttons open them) and the row actions.
    void openAddDialog();
    void openUpdateDialog(int index);
    void deleteRow(int index);
    void submit();

protected:
    void build() override;

private:
    void fillRows();
    // Loads the event's rows again (the failed load's "Refresh", F5).
    void reload();
    int dialogWidth() const;
    QWidget *rowCard(const custoLabourdata &row, int index);

    std::shared_ptr<CustomerController> m_ctrl;
    std::shared_ptr<NetworkStatusController> m_network;
    QVBoxLayout *m_rows = nullptr;
    bool m_typing = false;  // a field of a card is writing into its row: no rebuild
};

}  // namespace zestiva
