#pragma once
// The narrow expense ledger of one event. Stand-in until its screen is built; it keeps the class name and the arguments
// that the screens opening it hand over.

#include "views/pages/placeholder_page.h"

namespace zestiva {

class paymentList : public PlaceholderPage {
public:
    paymentList(QString eventId, QString nameEng, QString nameHin, QString nameOth, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("paymentList"), QStringLiteral("Expanse"), parent, false),
          eventId(std::move(eventId)), nameEng(std::move(nameEng)), nameHin(std::move(nameHin)), nameOth(std::move(nameOth)) {}
    const QString eventId, nameEng, nameHin, nameOth;
};

}  // namespace zestiva
