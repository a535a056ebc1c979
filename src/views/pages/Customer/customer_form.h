#pragma once
// The narrow customer form: the customer's fields with the name fill buttons, the audit rows
// and, for an administrator, SUBMIT.

#include "platform/page.h"

#include <memory>

namespace zestiva {

class CustomerController;
class TranslationController;

class CustomerForm : public Page {
    Q_OBJECT
public:
    CustomerForm(QString nameEng, QString nameOth, QString nameHin, QString customerId, bool isAdd,
                 QWidget *parent = nullptr);
    const QString nameEng, nameOth, nameHin, customerId;
    const bool isAdd;

protected:
    void build() override;

private:
    std::shared_ptr<CustomerController> ctrl_;
    std::shared_ptr<TranslationController> translation_;
};

}  // namespace zestiva
