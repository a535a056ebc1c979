#pragma once
// The message thread of one event. Stand-in until its screen is built; it keeps the class name and the arguments
// that the screens opening it hand over.

#include "views/pages/placeholder_page.h"

namespace zestiva {

class Messagelist : public PlaceholderPage {
public:
    explicit Messagelist(QString eventId, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Messagelist"), QStringLiteral("Message"), parent, false),
          eventId(std::move(eventId)) {}
    const QString eventId;
};

}  // namespace zestiva
