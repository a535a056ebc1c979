#pragma once
// The narrow estimate of one customer. Stand-in until its screen is built; it keeps the class name and the arguments
// that the screens opening it hand over.

#include "views/pages/placeholder_page.h"

namespace zestiva {

class CustoestimateList : public PlaceholderPage {
public:
    CustoestimateList(QString customerId, QString name, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("CustoestimateList"), QStringLiteral("Estimate"), parent, false),
          customerId(std::move(customerId)), name(std::move(name)) {}
    const QString customerId, name;
};

}  // namespace zestiva
