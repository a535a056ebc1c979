#pragma once
// Reading the date-and-time texts of the service's answers.

#include <QDate>
#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace zestiva {

// A date and time as the service writes it: "yyyy-MM-dd HH:mm:ss", a bare day "yyyy-MM-dd" (its
// start) or another ISO 8601 form, as a local date and time (a text with a zone or offset is
// turned into local time). nullopt when the text is empty or not such a date and time.
std::optional<QDateTime> serviceDateTime(const QString &text);
// The same of a value; nullopt when it is missing or not a text.
std::optional<QDateTime> serviceDateTime(const QJsonValue &value);

// The day a service text starts with ("yyyy-MM-dd", whatever follows), as written: no zone
// conversion. nullopt when the text does not start with a day.
std::optional<QDate> serviceDate(const QString &text);
// serviceDateTime, or the start of the serviceDate day when only the day can be read.
std::optional<QDateTime> serviceDateTimeOrDay(const QString &text);

// A day as the screens and documents show it: "dd-MM-yyyy".
QString screenDate(const QDate &day);
// screenDate of serviceDate; nullopt when the text does not start with a day.
std::optional<QString> serviceDayText(const QString &text);
// serviceDayText, or today's screen date when the text does not start with a day.
QString serviceDayTextOrToday(const QString &text);

}  // namespace zestiva
