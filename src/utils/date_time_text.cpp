#include "utils/date_time_text.h"

#include "platform/clock.h"

namespace zestiva {

std::optional<QDateTime> serviceDateTime(const QString &text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    QDateTime at = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!at.isValid())
        at = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!at.isValid())
        return std::nullopt;
    if (at.timeSpec() != Qt::LocalTime)
        at = at.toLocalTime();
    return at;
}

std::optional<QDateTime> serviceDateTime(const QJsonValue &value) {
    if (!value.isString())
        return std::nullopt;
    return serviceDateTime(value.toString());
}

std::optional<QDate> serviceDate(const QString &text) {
    const QDate day = QDate::fromString(text.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

std::optional<QDateTime> serviceDateTimeOrDay(const QString &text) {
    if (auto at = serviceDateTime(text))
        return at;
    if (const auto day = serviceDate(text))
        return day->startOfDay();
    return std::nullopt;
}

QString screenDate(const QDate &day) { return day.toString(QStringLiteral("dd-MM-yyyy")); }

std::optional<QString> serviceDayText(const QString &text) {
    const auto day = serviceDate(text);
    return day ? std::optional<QString>(screenDate(*day)) : std::nullopt;
}

QString serviceDayTextOrToday(const QString &text) { return screenDate(serviceDate(text).value_or(Clock::today())); }

}  // namespace zestiva
