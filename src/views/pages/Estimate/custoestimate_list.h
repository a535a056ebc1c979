#pragma once
// The narrow estimate page of one customer.

#include "views/pages/Estimate/estimate_page.h"

namespace zestiva {

class CustoestimateList : public EstimatePage {
    Q_OBJECT
public:
    CustoestimateList(QString cusid, QString customerName, QWidget *parent = nullptr)
        : EstimatePage(QStringLiteral("CustoestimateList"), false, std::move(cusid), std::move(customerName), parent) {}
};

}  // namespace zestiva
