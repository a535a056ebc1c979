#pragma once
// The narrow customer list: search, the customer cards, LOAD MORE and, for an administrator,
// the "+" that opens the narrow customer form in add mode.

#include "platform/page.h"
#include "views/widget/record_list_view.h"

#include <QPointer>
#include <memory>

namespace zestiva {

class CustomerController;
class NetworkStatusController;

class CustomerList : public Page {
    Q_OBJECT
public:
    explicit CustomerList(QWidget *parent = nullptr);
    std::shared_ptr<CustomerController> controller() const { return ctrl_; }
    RecordListBase *list() const { return m_list; }
    bool canGoBack() override;

protected:
    void build() override;

private:
    std::shared_ptr<CustomerController> ctrl_;
    std::shared_ptr<NetworkStatusController> network_;
    QPointer<RecordListBase> m_list;
};

// The list part both customer pages share: search by the name in the interface language,
// the off-line and empty pages, the cards and LOAD MORE. The search text also filters the
// controller's `customerList`, and keeps filtering the rows that a later load brings.
RecordListBase *customerListView(const std::shared_ptr<CustomerController> &ctrl,
                                 const std::shared_ptr<NetworkStatusController> &network, bool wide, QWidget *parent);

}  // namespace zestiva
