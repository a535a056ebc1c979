#pragma once
// The wide estimate of one customer. Stand-in until its screen is built; it keeps the class name and the arguments
// that the screens opening it hand over.

#include "views/pages/placeholder_page.h"

namespace zestiva {

class LsCustoestimate : public PlaceholderPage {
public:
    LsCustoestimate(QString customerId, QString nameEng, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("LsCustoestimate"), QStringLiteral("Estimate"), parent, false),
          customerId(std::move(customerId)), nameEng(std::move(nameEng)) {}
    const QString customerId, nameEng;
};

}  // namespace zestiva
