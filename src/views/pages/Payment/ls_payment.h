#pragma once
// The wide payment page of one customer.

#include "views/pages/Payment/payment_page.h"

namespace zestiva {

class LsPayment : public PaymentPage {
    Q_OBJECT
public:
    LsPayment(QString cusid, QString nameEng, QString nameOth, QString nameHin, QWidget *parent = nullptr)
        : PaymentPage(QStringLiteral("LsPayment"), true, std::move(cusid), std::move(nameEng), std::move(nameOth),
                      std::move(nameHin), parent) {}
};

}  // namespace zestiva
