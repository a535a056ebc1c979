/*
 * Reads money and quantities from JSON numbers or numeric text, rounds them to paise, and writes
 * them back in the form they came in.
 */
#include "model/record.h"

#include <cmath>

namespace zestiva {

std::optional<Amount> Amount::from(const QJsonValue &v) {
    double d = 0;
    if (v.isDouble()) {
        d = v.toDouble();
    } else if (v.isString()) {
        bool ok = false;
        d = v.toString().trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(d))
        return std::nullopt;
    Amount a;
    a.m_sent = v;
    a.m_value = d;
    return a;
}

qint64 Amount::paise() const {
    // From the decimal digits, not from value * 100: 12.345 is 12.3449999... in binary and
    // must still give 1235.
    const QString digits = QString::number(std::abs(m_value), 'f', 9);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    const qint64 whole = digits.left(point).toLongLong();
    const QString fraction = digits.mid(point + 1);
    // 12.345 prints as 12.345000000: 1200 + 34 = 1234, and the third digit, 5, makes it 1235. The
    // sign returns last, so -12.345 gives -1235.
    qint64 paise = whole * 100 + fraction.left(2).toLongLong();
    if (fraction.at(2) >= QLatin1Char('5'))
        ++paise;
    return m_value < 0 ? -paise : paise;
}

namespace json {

std::optional<Amount> amount(const QJsonObject &o, const QString &key) {
    const auto v = present(o, key);
    if (!v)
        return std::nullopt;
    // Absent or null has already returned as no value; only a present value that is no number
    // reaches wrongKind.
    auto a = Amount::from(*v);
    if (!a)
        wrongKind(key, *v, "a number");
    return a;
}

QJsonValue value(const std::optional<Amount> &v) { return v ? v->sent() : QJsonValue(); }

}  // namespace json

}  // namespace zestiva
