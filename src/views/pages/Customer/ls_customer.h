#pragma once
// The wide customer page: the searchable customer list with its cards on the left, the form
// that adds or updates a customer on the right, LOAD MORE under the list.

#include "platform/page.h"
#include "views/widget/record_list_view.h"

#include <QPointer>
#include <memory>

namespace zestiva {

class CustomerController;
class NetworkStatusController;
class TranslationController;

class LsCustomer : public Page {
    Q_OBJECT
public:
    explicit LsCustomer(QWidget *parent = nullptr);
    std::shared_ptr<CustomerController> controller() const { return ctrl_; }
    RecordListBase *list() const { return m_list; }
    // Going back opens the dashboard over this page, which stays.
    bool canGoBack() override;

protected:
    void build() override;

private:
    QWidget *buildForm();

    std::shared_ptr<CustomerController> ctrl_;
    std::shared_ptr<TranslationController> translation_;
    std::shared_ptr<NetworkStatusController> network_;
    QPointer<RecordListBase> m_list;
};

}  // namespace zestiva
