#pragma once
// A customer, an event of a customer and an expense line, held as the service's maps.

#include <QJsonObject>
#include <QString>

namespace zestiva {

using CustomerRecord = QJsonObject;
using CustomerEventRecord = QJsonObject;
using EventPaymentRecord = QJsonObject;

// The kind of change (platform/record_changes.h) of a customer's events: one added, changed or
// deleted; the id is the customer's.
inline const QString kCustomerEventsChanged = QStringLiteral("customerEvents");

}  // namespace zestiva
