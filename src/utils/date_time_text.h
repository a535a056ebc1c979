#pragma once
// The date-and-time texts of the service's answers and requests, and of the screens and
// documents.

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

// The day of a record's date-time value (`created_at`, `updated_at`) as the screens show it;
// nothing when the value is no text that starts with a day.
std::optional<QString> recordDayText(const QJsonValue &value);
// recordDayText, or today's screen date.
QString recordDayTextOrToday(const QJsonValue &value);

// What a request carries: a local date and time "yyyy-MM-dd HH:mm:ss.zzz" (the writes' dates),
// the same to the second "yyyy-MM-dd HH:mm:ss" (report ranges, expense dates), a day
// "yyyy-MM-dd" and a month "yyyy-MM", each from the date's own year, month and day.
QString serviceDateTimeText(const QDateTime &at);
QString serviceSecondsText(const QDateTime &at);
QString serviceDateText(const QDate &day);
QString serviceMonthText(const QDate &day);

// The day at the start of an ISO date or date-time text, read strictly: "yyyy-MM-dd" in
// digits, then the end, a blank or "T". nullopt otherwise, and for a day the month lacks.
std::optional<QDate> isoDay(const QString &text);
// A day written in `format` with English month and day names ("dd-MM-yyyy", "dd/MM/yy").
QString englishDate(const QDate &day, const QString &format);
// The isoDay of `text` written in `format`; the text as it stands when it has none (one bad row
// of a document prints its own text).
QString isoDayText(const QString &text, const QString &format);

// "hh:mm a" (English AM/PM) of a 24-hour time "HH:mm:ss" read leniently: parts of one digit,
// anything after the seconds. nullopt when it does not read.
std::optional<QString> amPmTime(const QString &time);
// The same of a text that reads exactly as "HH:mm:ss".
std::optional<QString> strictAmPmTime(const QString &time);
// amPmTime of the time of an ISO date-time (an isoDay, then a time of at least "HH:mm").
std::optional<QString> isoDateTimeAmPm(const QString &text);

}  // namespace zestiva
