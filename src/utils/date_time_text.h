#pragma once
// Reading the date-and-time texts of the service's answers.

#include <QDateTime>
#include <QJsonValue>
#include <optional>

namespace zestiva {

// A date and time as the service writes it: "yyyy-MM-dd HH:mm:ss" or another ISO 8601 form, as a
// local date and time (a text with a zone or offset is turned into local time). nullopt when the
// value is missing, not a text, or not a date.
std::optional<QDateTime> serviceDateTime(const QJsonValue &value);

}  // namespace zestiva
