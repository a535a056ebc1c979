#pragma once
// The customer card of the wide customer page and of the narrow customer list, with its
// actions: the customer's events (a tap on the card), Edit, the documents, the estimate, the
// payments, the grocery lists and, for an administrator, the deletion.

#include "controllers/customer/customer_records.h"

#include <QString>

class QWidget;

namespace zestiva {

// The customer's name in the interface language ("N/A" when that name is missing).
QString customerShownName(const CustomerRecord &record);

// The card of `record` at `position` of the customer list; `wide` picks the wide page's
// actions.
QWidget *customerCard(const CustomerRecord &record, int position, bool wide);
// Makes a card that customerCard() built show `record` at `position` and act on it; false when
// `card` is not such a card, or was built for the other page or another role.
bool rebindCustomerCard(QWidget *card, const CustomerRecord &record, int position, bool wide);

}  // namespace zestiva
