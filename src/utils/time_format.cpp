/*
 * Converts a 24-hour time to the 12-hour clock, throwing both for a text without the pattern and
 * for a part out of range.
 */
#include "utils/time_format.h"

#include <QRegularExpression>

namespace zestiva {

QString convertToAmPm(const QString &time) {
    // Anchored only at the start, so "9:5:0.250" reads as 9, 5 and 0.
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2}):(\\d{1,2}):(\\d{1,2})"));
    const auto m = re.match(time);
    if (!m.hasMatch())
        throw FormatException("Trying to read HH:mm:ss from \"" + time.toStdString() + "\"");
    const int h = m.captured(1).toInt();
    const int min = m.captured(2).toInt();
    const int sec = m.captured(3).toInt();
    if (h > 23 || min > 59 || sec > 59)
        throw FormatException("Time out of range: \"" + time.toStdString() + "\"");
    // Midnight and noon both leave 0 and print as 12.
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(h12, 2, 10, QLatin1Char('0'))
        .arg(min, 2, 10, QLatin1Char('0'))
        .arg(h < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

}  // namespace zestiva
