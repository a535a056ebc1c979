#pragma once
// The narrow grocery lists of one customer. Stand-in until its screen is built; it keeps the class name and the arguments
// that the screens opening it hand over.

#include "views/pages/placeholder_page.h"

namespace zestiva {

class GroceryList : public PlaceholderPage {
public:
    explicit GroceryList(QString customerId, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("GroceryList"), QStringLiteral("Grocery"), parent, false),
          customerId(std::move(customerId)) {}
    const QString customerId;
};

}  // namespace zestiva
