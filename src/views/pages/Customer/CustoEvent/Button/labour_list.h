#pragma once
// The labour rows of one event. Stand-in until its screen is built; it keeps the class name and the arguments
// that the screens opening it hand over.

#include "views/pages/placeholder_page.h"

namespace zestiva {

class LabourList : public PlaceholderPage {
public:
    LabourList(QString customerId, QString eventId, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("LabourList"), QStringLiteral("Labour List"), parent, false),
          customerId(std::move(customerId)), eventId(std::move(eventId)) {}
    const QString customerId, eventId;
};

}  // namespace zestiva
