#pragma once
// The cook of each dish of the open event's menu (the shared customer controller's `menulist`):
// an admin picks the cook agency and ticks "With Material" per dish; SUBMIT sends the whole menu.

#include "controllers/network_status_controller.h"
#include "model/items.h"
#include "model/master_records.h"
#include "platform/page.h"

#include <memory>

class QVBoxLayout;

namespace zestiva {

class CustomerController;

class cookList : public Page {
    Q_OBJECT
public:
    cookList(QString nameEng, QString nameHin, QString nameOth, QWidget *parent = nullptr);
    const QString nameEng, nameHin, nameOth;

    // The with-material box of an item (as an admin's tap does).
    void toggleMaterial(const ItemsRef &item);
    // The cook of an item chosen from the agencies.
    void chooseCook(const ItemsRef &item, const Cook &cook);
    // SUBMIT: the cooks of the whole menu sent (nothing while a submission is on its way).
    void submit();
    // True when the box of this item shows "with material".
    static bool withMaterial(const Items &item);

protected:
    void build() override;

private:
    void fillRows();
    // Loads the event's menu again (F5, and "Refresh" of a failed load).
    void reload();
    QWidget *itemCard(const ItemsRef &item, int index);

    std::shared_ptr<CustomerController> m_ctrl;
    std::shared_ptr<NetworkStatusController> m_network;
    QVBoxLayout *m_rows = nullptr;
};

}  // namespace zestiva
