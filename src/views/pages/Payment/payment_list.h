#pragma once
// The narrow payment page of one customer.

#include "views/pages/Payment/payment_page.h"

namespace zestiva {

class PaymentList : public PaymentPage {
    Q_OBJECT
public:
    PaymentList(QString cusid, QString nameEng, QString nameOth, QString nameHin, QWidget *parent = nullptr)
        : PaymentPage(QStringLiteral("PaymentList"), false, std::move(cusid), std::move(nameEng), std::move(nameOth),
                      std::move(nameHin), parent) {}
};

}  // namespace zestiva
