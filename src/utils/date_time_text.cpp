#include "utils/date_time_text.h"

#include <QString>

namespace zestiva {

std::optional<QDateTime> serviceDateTime(const QJsonValue &value) {
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    QDateTime at = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!at.isValid())
        at = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!at.isValid())
        at = QDateTime::fromString(text, Qt::ISODate);
    if (!at.isValid())
        return std::nullopt;
    if (at.timeSpec() != Qt::LocalTime)
        at = at.toLocalTime();
    return at;
}

}  // namespace zestiva
