#pragma once
// The narrow list of one customer's events. Stand-in until its screen is built; it
// keeps the class name and the arguments that the calendar lists hand it.

#include "controllers/customer_controller.h"
#include "platform/registry.h"
#include "views/pages/placeholder_page.h"

namespace zestiva {

class EventList : public PlaceholderPage {
public:
    EventList(QString customerId, QString nameEng, QString nameHin, QString nameOth,
              QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("EventList"), QStringLiteral("Event List"), parent, false),
          customerId(std::move(customerId)), nameEng(std::move(nameEng)),
          nameHin(std::move(nameHin)), nameOth(std::move(nameOth)) {
        Registry::tryFind<CustomerController>();
    }
    const QString customerId, nameEng, nameHin, nameOth;
};

}  // namespace zestiva
