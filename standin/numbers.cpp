/*
 * Reads text and JSON values as finite doubles or whole numbers. The text overload of readNumber
 * does the main work: one pattern picks out the words for infinity and NaN, another lets plain
 * decimals through to the parser. The JSON overload hands strings on to it, and readWhole and
 * requireNumber narrow or enforce its result.
 */
#include "numbers.h"

#include "request.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace standin {

NumberReading readNumber(const QString &text) {
    // "5.", ".5" and "1e3" match; "1,000" and "0x10" do not and read as nothing.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    static const QRegularExpression notFinite(QStringLiteral("^[+-]?(inf|infinity|nan)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QString t = text.trimmed();
    if (notFinite.match(t).hasMatch())
        return {std::nullopt, true};
    if (!decimal.match(t).hasMatch())
        return {};
    bool ok = false;
    const double d = QLocale::c().toDouble(t, &ok);
    // The parser refuses digits beyond a double's reach (too large, or too small to tell from 0).
    if (!ok || !std::isfinite(d))
        return {std::nullopt, true};
    return {d, false};
}

NumberReading readNumber(const QJsonValue &value) {
    if (value.isDouble()) {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            return {std::nullopt, true};
        return {d, false};
    }
    if (value.isString())
        return readNumber(value.toString());
    return {};
}

std::optional<qint64> readWhole(const QJsonValue &value) {
    constexpr double kLargestExact = 9007199254740992.0;  // 2^53
    const std::optional<double> d = readNumber(value).value;
    // The limit includes 2^53 itself, and "5.0" counts as whole, since the value is tested and not
    // its spelling.
    if (!d || *d != std::trunc(*d) || std::abs(*d) > kLargestExact)
        return std::nullopt;
    return static_cast<qint64>(*d);
}

double requireNumber(const QString &key, const QString &text) {
    const NumberReading n = readNumber(text);
    if (!n.value)
        throw ApiError(422, QStringLiteral("The field %1 must be a number.").arg(key));
    return *n.value;
}

}  // namespace standin
