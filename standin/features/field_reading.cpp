/*
 * Turns raw body fields into checked values; a value that fails its check leaves as a thrown
 * ApiError, so callers can use what they get back without testing it again. The functions that
 * take a Request fetch the field first, mostly through bodyText, while those that take a key and a
 * text only convert, using the key for the message. Optional results keep "not sent" apart from
 * "sent but wrong". Nothing is remembered between calls except the compiled patterns.
 */
#include "features/field_reading.h"

#include "context.h"
#include "store.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTime>
#include <cmath>

namespace standin {

ApiError invalidField(const QString &message) { return ApiError(422, message); }

ApiError missingField(const QString &key) { return invalidField(QStringLiteral("The field %1 is required.").arg(key)); }

std::optional<QString> bodyText(const Request &req, const QString &key) {
    if (!req.has(key))
        return std::nullopt;
    // An absent field has already returned, so an empty result here means a value was sent that
    // has no single text form.
    if (const auto text = req.text(key))
        return text;
    throw invalidField(QStringLiteral("The field %1 must be a single value, not a list or an object.").arg(key));
}

std::optional<QString> textField(const Request &req, const QString &key) {
    // The raw JSON value is tested first, because once bodyText has made a QString of it the JSON
    // type is gone. The string "true" still passes as text.
    if (req.fields().value(key).isBool())
        throw invalidField(QStringLiteral("The field %1 must be text, not true or false.").arg(key));
    return bodyText(req, key);
}

qint64 wholeNumber(const QString &key, const QString &text) {
    bool ok = false;
    // Surrounding blanks are dropped and a minus sign is accepted; "12.0", "1e3", an empty text
    // and a number beyond 64 bits leave ok false.
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw invalidField(QStringLiteral("The field %1 must be a whole number.").arg(key));
    return n;
}

qint64 requireWholeNumber(const Request &req, const QString &key) {
    const auto text = bodyText(req, key);
    if (!text)
        throw missingField(key);
    return wholeNumber(key, *text);
}

qint64 requireCustomer(const Request &req, const QString &key) {
    const qint64 id = requireWholeNumber(req, key);
    // A customer marked as deleted counts as missing, so the id returned belongs to a live row.
    if (!req.ctx()
             .store()
             .scalar(QStringLiteral("SELECT id FROM customer WHERE id = ? AND deleted_at IS NULL"), {id})
             .isValid())
        throw ApiError(404, QStringLiteral("No customer has the id %1.").arg(id));
    return id;
}

std::optional<QJsonArray> listField(const Request &req, const QString &key, const QString &notAList) {
    QJsonValue value = req.fields().value(key);
    if (value.isString()) {
        const QByteArray text = value.toString().toUtf8();
        if (text.trimmed().isEmpty())
            return std::nullopt;
        bool notJson = false;
        // The flag lets unreadable text be refused with the caller's own message. "[1,2]" goes on
        // as a list of two; "{}" is valid JSON but is refused too.
        const QJsonDocument doc = readJson(text, QStringLiteral("field ") + key, &notJson);
        if (notJson || !doc.isArray())
            throw invalidField(notAList);
        value = doc.array();
    }
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isArray())
        throw invalidField(notAList);
    QJsonArray list = value.toArray();
    checkListEntries(key, list.size());
    return list;
}

void checkListEntries(const QString &key, qsizetype entries) {
    if (entries > kMaxListEntries)
        throw ApiError(413, QStringLiteral("The field %1 holds more than %2 entries.").arg(key).arg(kMaxListEntries));
}

bool flagValue(const QString &key, const QString &text) {
    // The item add sends its default-add switch as the words "true" and "false".
    const QString t = text.trimmed();
    // The words match in lower case only; "True" falls through to the refusal.
    if (t == QLatin1String("true") || t == QLatin1String("false"))
        return t == QLatin1String("true");
    if (t != QLatin1String("0") && t != QLatin1String("1"))
        throw invalidField(QStringLiteral("The field %1 must be 0 or 1.").arg(key));
    return t == QLatin1String("1");
}

double moneyValue(const QString &key, const QString &text) {
    // "12" and "12." pass; "-1", ".5", "1e3" and "1.234" do not.
    static const QRegularExpression pattern(QStringLiteral("^\\d+(\\.\\d{0,2})?$"));
    const QString t = text.trimmed();
    if (!pattern.match(t).hasMatch())
        throw invalidField(
            QStringLiteral("The field %1 must be an amount of at least 0 with at most two decimals.").arg(key));
    // Rounding to whole hundredths removes binary noise: 0.29 * 100 is slightly below 29, and
    // round brings it back to 29 before the division.
    return std::round(t.toDouble() * 100.0) / 100.0;
}

namespace {

// "yyyy-MM-dd" and what may follow it: nothing, or a blank or "T" and a time of day.
const QRegularExpression &dateTimePattern() {
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})(?:[ T](\\d{2}:\\d{2}(?::\\d{2}(?:\\.\\d{1,6})?)?))?$"));
    return pattern;
}

QTime timeOfDay(const QString &text) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.\\d{1,6})?)?$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return {};
    // Hours such as 25 fit the pattern but give an invalid QTime, which callers must test. Missing
    // seconds count as 0 and fractions are dropped.
    return QTime(match.captured(1).toInt(), match.captured(2).toInt(),
                 match.capturedLength(3) ? match.captured(3).toInt() : 0);
}

}  // namespace

QDate dayValue(const QString &key, const QString &text) {
    const auto match = dateTimePattern().match(text.trimmed());
    const QDate day = match.hasMatch() ? QDate::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd")) : QDate();
    // The time is checked although it is not returned: "2025-03-10 25:00" is refused, as is the
    // impossible day 2025-02-30.
    if (!day.isValid() || (match.capturedLength(2) && !timeOfDay(match.captured(2)).isValid()))
        throw invalidField(QStringLiteral("The field %1 must be a date written yyyy-MM-dd.").arg(key));
    return day;
}

QString timeValue(const QString &key, const QString &text) {
    const QString t = text.trimmed();
    QTime time = timeOfDay(t);
    if (!time.isValid()) {
        // Reached when the text is no bare time: "2025-03-10T18:30" yields "18:30:00", provided
        // the date exists as well.
        const auto match = dateTimePattern().match(t);
        if (match.hasMatch() && match.capturedLength(2) &&
            QDate::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd")).isValid())
            time = timeOfDay(match.captured(2));
    }
    if (!time.isValid())
        throw invalidField(QStringLiteral("The field %1 must be a time written HH:mm:ss.").arg(key));
    return time.toString(QStringLiteral("HH:mm:ss"));
}

void checkActingUser(const Request &req, const QString &key) {
    // An absent, null or blank field passes. The comparison is between texts, so "007" does not
    // name user 7.
    const QString text = bodyText(req, key).value_or(QString()).trimmed();
    if (!text.isEmpty() && text != QString::number(req.user().id))
        throw ApiError(403, QStringLiteral("The field %1 does not name the signed-in user.").arg(key));
}

}  // namespace standin
