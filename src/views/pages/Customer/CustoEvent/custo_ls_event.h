#pragma once
// The wide page of one customer's events with the event form beside the list. Stand-in until its screen is built; it
// keeps the class name and the arguments that the calendar lists hand it.

#include "controllers/customer_controller.h"
#include "platform/registry.h"
#include "views/pages/placeholder_page.h"

namespace zestiva {

class custoLsEvent : public PlaceholderPage {
public:
    custoLsEvent(QString customerId, QString eventId, QString nameEng, QString nameHin,
                 QString nameOth, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("custoLsEvent"), QStringLiteral("Event List"), parent, false),
          customerId(std::move(customerId)), eventId(std::move(eventId)),
          nameEng(std::move(nameEng)), nameHin(std::move(nameHin)), nameOth(std::move(nameOth)) {
        Registry::tryFind<CustomerController>();
    }
    const QString customerId, eventId, nameEng, nameHin, nameOth;
};

}  // namespace zestiva
