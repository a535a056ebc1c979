#pragma once
// A customer, an event of a customer and an expense line, held as the service's maps.

#include <QJsonObject>

namespace zestiva {

using CustomerRecord = QJsonObject;
using CustomerEventRecord = QJsonObject;
using EventPaymentRecord = QJsonObject;

}  // namespace zestiva
