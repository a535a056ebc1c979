#pragma once
// Stand-in for the page LsCustomer until its screen is built.

#include "controllers/customer_controller.h"
#include "platform/registry.h"
#include "views/pages/placeholder_page.h"

namespace zestiva {

class LsCustomer : public PlaceholderPage {
public:
    explicit LsCustomer(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("LsCustomer"), QStringLiteral("CUSTOMER"), parent) {
        Registry::tryFind<CustomerController>();
    }
};

}  // namespace zestiva
