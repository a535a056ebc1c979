#pragma once
// The wide estimate page of one customer.

#include "views/pages/Estimate/estimate_page.h"

namespace zestiva {

class LsCustoestimate : public EstimatePage {
    Q_OBJECT
public:
    LsCustoestimate(QString cusid, QString customerName, QWidget *parent = nullptr)
        : EstimatePage(QStringLiteral("LsCustoestimate"), true, std::move(cusid), std::move(customerName), parent) {}
};

}  // namespace zestiva
