/*
 * Reads the service's date and time texts into Qt values and writes such values back as fixed
 * texts for requests, screens and documents. The service readers trim the text and build on one
 * another: a day comes from the first ten characters, a record value must be a JSON string first,
 * and the OrToday forms put today's date where reading fails. isoDay is a separate, stricter
 * reader that checks character by character, and the document texts rest on it. A text that cannot
 * be read comes back as nullopt, so callers choose the substitute.
 */
#include "utils/date_time_text.h"

#include "platform/clock.h"
#include "utils/time_format.h"

#include <QLocale>

namespace zestiva {

std::optional<QDateTime> serviceDateTime(const QString &text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // This pattern takes whole seconds and no zone; a "T", a fraction, an offset or a bare day is
    // left to the ISO reader below.
    QDateTime at = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!at.isValid())
        at = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!at.isValid())
        return std::nullopt;
    // The moment is kept and the clock reading changes, perhaps the day too:
    // "2024-03-01T20:00:00Z" becomes 01:30 on 2 March where local time is five and a half hours
    // ahead.
    if (at.timeSpec() != Qt::LocalTime)
        at = at.toLocalTime();
    return at;
}

std::optional<QDateTime> serviceDateTime(const QJsonValue &value) {
    if (!value.isString())
        return std::nullopt;
    return serviceDateTime(value.toString());
}

// Cutting to ten characters drops the time and zone before parsing, so "2024-03-01T20:00:00Z" is 1
// March in every time zone, unlike the day of serviceDateTime.
std::optional<QDate> serviceDate(const QString &text) {
    const QDate day = QDate::fromString(text.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

std::optional<QDateTime> serviceDateTimeOrDay(const QString &text) {
    // The full reading has to come first, or every time would be lost. The day is the second try:
    // "2024-03-01 25:00:00" has no valid time and gives the start of 1 March.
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

std::optional<QString> recordDayText(const QJsonValue &value) {
    if (!value.isString())
        return std::nullopt;
    return serviceDayText(value.toString());
}

QString recordDayTextOrToday(const QJsonValue &value) {
    return recordDayText(value).value_or(screenDate(Clock::today()));
}

// The value is written in its own time zone without conversion, so the caller passes local time.
QString serviceDateTimeText(const QDateTime &at) { return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")); }

QString serviceSecondsText(const QDateTime &at) { return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

QString serviceMonthText(const QDate &day) {
    // Both numbers are padded with zeros, so March 2024 gives "2024-03".
    return QStringLiteral("%1-%2").arg(day.year(), 4, 10, QLatin1Char('0')).arg(day.month(), 2, 10, QLatin1Char('0'));
}

QString serviceDateText(const QDate &day) {
    return serviceMonthText(day) + QStringLiteral("-%1").arg(day.day(), 2, 10, QLatin1Char('0'));
}

namespace {

// The two digits of `v` (0 to 99) at `at`.
void writeTwoDigits(QString &out, int at, int v) {
    out[at] = QLatin1Char(char('0' + v / 10));
    out[at + 1] = QLatin1Char(char('0' + v % 10));
}

// QChar::isDigit also accepts digits of other scripts, for which subtracting '0' would not give
// the value.
bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

std::optional<QDate> isoDay(const QString &text) {
    // The length is checked before anything else because the code below reads positions 0 to 9
    // directly.
    if (text.size() < 10 || (text.size() > 10 && text.at(10) != QLatin1Char(' ') && text.at(10) != QLatin1Char('T')))
        return std::nullopt;
    if (text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-'))
        return std::nullopt;
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8};
    const int lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p)
        for (int i = starts[p]; i < starts[p] + lengths[p]; ++i) {
            if (!isAsciiDigit(text.at(i)))
                return std::nullopt;
            // The number grows digit by digit: "2024" passes through 2, 20 and 202.
            parts[p] = parts[p] * 10 + (text.at(i).unicode() - '0');
        }
    // The digits alone do not make a day: "2023-02-29" gets this far and is refused here.
    const QDate day(parts[0], parts[1], parts[2]);
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

QString englishDate(const QDate &day, const QString &format) {
    if (format == QLatin1String("dd-MM-yyyy") && day.year() >= 0 && day.year() <= 9999) {
        // The documents' usual form, written directly: a long report writes thousands.
        QString out(10, QLatin1Char('-'));
        // The hyphens at 2 and 5 stay from the fill: for 5 March 2024 the pairs 05, 03, 20 and 24
        // go to 0, 3, 6 and 8.
        writeTwoDigits(out, 0, day.day());
        writeTwoDigits(out, 3, day.month());
        writeTwoDigits(out, 6, day.year() / 100);
        writeTwoDigits(out, 8, day.year() % 100);
        return out;
    }
    // A fixed locale keeps month and day names English whatever the system's language is.
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(day, format);
}

QString isoDayText(const QString &text, const QString &format) {
    const auto day = isoDay(text);
    return day ? englishDate(*day, format) : text;
}

std::optional<QString> amPmTime(const QString &time) {
    // Two digits each, as the service writes them: read directly.
    if (time.size() >= 8 && time.at(2) == QLatin1Char(':') && time.at(5) == QLatin1Char(':') &&
        !(time.size() > 8 && time.at(8).isDigit())) {
        int v[3];
        bool digits = true;
        for (int p = 0; p < 3 && digits; ++p) {
            // The parts start at 0, 3 and 6, each two digits and a colon apart.
            const QChar a = time.at(p * 3), b = time.at(p * 3 + 1);
            digits = isAsciiDigit(a) && isAsciiDigit(b);
            v[p] = (a.unicode() - '0') * 10 + (b.unicode() - '0');
        }
        if (digits) {
            // Refused here with the same limits as convertToAmPm, without the cost of an
            // exception.
            if (v[0] > 23 || v[1] > 59 || v[2] > 59)
                return std::nullopt;
            QString out = QStringLiteral("00:00 AM");
            // Hours 0 and 12 both print as 12, and 13 prints as 01. Position 6 of the template is
            // the "A" that turns into "P" from noon on.
            writeTwoDigits(out, 0, v[0] % 12 == 0 ? 12 : v[0] % 12);
            writeTwoDigits(out, 3, v[1]);
            if (v[0] >= 12)
                out[6] = QLatin1Char('P');
            return out;
        }
    }
    try {
        // Times with one-digit parts come here: "9:5:0" gives "09:05 AM".
        return convertToAmPm(time);
    } catch (const FormatException &) {
        return std::nullopt;
    }
}

std::optional<QString> strictAmPmTime(const QString &time) {
    const QTime t = QTime::fromString(time, QStringLiteral("HH:mm:ss"));
    if (!t.isValid())
        return std::nullopt;
    // With AP in the pattern, hh counts from 1 to 12.
    return QLocale(QLocale::English).toString(t, QStringLiteral("hh:mm AP"));
}

std::optional<QString> isoDateTimeAmPm(const QString &text) {
    if (!isoDay(text) || text.size() < 16)
        return std::nullopt;
    // The time starts at position 11, after the day and its separator. A zone at the end is
    // ignored: "2024-03-01T13:05:00Z" gives "01:05 PM".
    return amPmTime(text.mid(11));
}

}  // namespace zestiva
