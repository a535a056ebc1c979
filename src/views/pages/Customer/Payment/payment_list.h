#pragma once
// The narrow payments of one customer. Stand-in until its screen is built; it keeps the class name and the arguments
// that the screens opening it hand over.

#include "views/pages/placeholder_page.h"

namespace zestiva {

class PaymentList : public PlaceholderPage {
public:
    PaymentList(QString customerId, QString nameEng, QString nameHin, QString nameOth, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("PaymentList"), QStringLiteral("PAYMENT"), parent, false),
          customerId(std::move(customerId)), nameEng(std::move(nameEng)), nameHin(std::move(nameHin)), nameOth(std::move(nameOth)) {}
    const QString customerId, nameEng, nameHin, nameOth;
};

}  // namespace zestiva
