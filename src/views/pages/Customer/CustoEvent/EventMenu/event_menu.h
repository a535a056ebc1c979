#pragma once
// The narrow menu editor of one event. Stand-in until its screen is built; it
// keeps the class name and the arguments that the calendar lists hand it.

#include "views/pages/placeholder_page.h"

namespace zestiva {

class EventMenu : public PlaceholderPage {
public:
    EventMenu(QString eventId, QString customerId, QString eventNameEng, QString eventNameHin,
              QString eventNameOth, QString customerNameEng, QString customerNameHin,
              QString customerNameOth, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("EventMenu"), QStringLiteral("Menu"), parent, false),
          eventId(std::move(eventId)), customerId(std::move(customerId)),
          eventNameEng(std::move(eventNameEng)), eventNameHin(std::move(eventNameHin)),
          eventNameOth(std::move(eventNameOth)), customerNameEng(std::move(customerNameEng)),
          customerNameHin(std::move(customerNameHin)), customerNameOth(std::move(customerNameOth)) {}
    const QString eventId, customerId, eventNameEng, eventNameHin, eventNameOth;
    const QString customerNameEng, customerNameHin, customerNameOth;
};

}  // namespace zestiva
