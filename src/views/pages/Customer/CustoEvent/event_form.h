#pragma once
// The narrow add/edit form of one customer event. Stand-in until its screen is built; it
// keeps the class name and the arguments that the calendar lists hand it.

#include "views/pages/placeholder_page.h"

namespace zestiva {

class EventForm : public PlaceholderPage {
public:
    EventForm(QString eventId, QString customerId, QString customerNameEng, QString eventNameEng,
              QString eventNameHin, QString eventNameOth, bool isAdd, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("EventForm"), QStringLiteral("Update Event"), parent, false),
          eventId(std::move(eventId)), customerId(std::move(customerId)),
          customerNameEng(std::move(customerNameEng)), eventNameEng(std::move(eventNameEng)),
          eventNameHin(std::move(eventNameHin)), eventNameOth(std::move(eventNameOth)), isAdd(isAdd) {}
    const QString eventId, customerId, customerNameEng, eventNameEng, eventNameHin, eventNameOth;
    const bool isAdd;
};

}  // namespace zestiva
