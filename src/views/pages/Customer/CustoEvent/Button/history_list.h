#pragma once
// The change log of one event. Stand-in until its screen is built; it keeps the class name and the arguments
// that the screens opening it hand over.

#include "views/pages/placeholder_page.h"

namespace zestiva {

class HistoryList : public PlaceholderPage {
public:
    explicit HistoryList(QString eventId, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("HistoryList"), QStringLiteral("History"), parent, false),
          eventId(std::move(eventId)) {}
    const QString eventId;
};

}  // namespace zestiva
