/*
 * Checks the numbers in a write's fields against a table of limits and words the refusal.
 * numberOutOfRange() walks the rows of the operation and returns the text for the first number
 * outside its range, or an empty string when there is none. numberOf() decides what counts as a
 * number; a value that is not one is passed over here. The finished text goes through
 * inFormWords(), so it names the field as the form does.
 */
#include "services/number_ranges.h"

#include "services/field_labels.h"

#include <QJsonArray>
#include <QLocale>
#include <QRegularExpression>
#include <optional>

namespace zestiva {

namespace {

// The number a value holds; nullopt when it is not written as one. Digits too many for a double
// are infinite, and so out of every range; so are the words of an infinity or of no number
// ("inf", "-Infinity", "NaN"), which a number read from text may be written back as.
std::optional<double> numberOf(const QJsonValue &value) {
    if (value.isDouble())
        return value.toDouble();
    if (!value.isString())
        return std::nullopt;
    // Takes "12", "12.", ".5" and "1e3", but not "1,000", "0x10" or an empty text.
    static const QRegularExpression pattern(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    static const QRegularExpression notFinite(QStringLiteral("^[+-]?(inf|infinity|nan)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QString t = value.toString().trimmed();
    if (notFinite.match(t).hasMatch())
        return qQNaN();  // within no range
    if (!pattern.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    // The C locale reads the point as the decimal sign whatever the user's locale is.
    const double d = QLocale::c().toDouble(t, &ok);
    // The pattern has already matched, so "1e400" ends here as plus infinity and "-1e400" as minus
    // infinity.
    if (!ok)
        return t.startsWith(QLatin1Char('-')) ? -qInf() : qInf();
    return d;
}

bool outOf(const NumberRange &r, const QJsonValue &value) {
    const auto n = numberOf(value);
    // Written as "not inside" because every comparison with NaN is false: "n < least || n > most"
    // would let NaN through. Both limits belong to the range, so for 0 to 40 the value 40 passes
    // and 41 does not.
    return n && !(*n >= r.least && *n <= r.most);
}

QString rangeText(const NumberRange &r) {
    // Format 'f' without decimals prints 10000000 in full, where the default format would give
    // "1e+07".
    return QStringLiteral("from %1 to %2").arg(QString::number(r.least, 'f', 0), QString::number(r.most, 'f', 0));
}

}  // namespace

const QList<NumberRange> &numberRanges() {
    static const QList<NumberRange> table = [] {
        QList<NumberRange> t;
        // Adds the same range for the adding and the updating write, so the two can't drift apart:
        // the "qty" line for recipes yields rows for "addrecipe" and "updaterecipe", each from 0
        // to 100000.
        const auto both = [&t](const char *add, const char *update, const char *field, double most) {
            t.append({add, field, 0, most});
            t.append({update, field, 0, most});
        };
        both("addeventlist", "updateeventlist", "booked_dish", 1000000);
        both("addeventlist", "updateeventlist", "final_dish", 1000000);
        both("addeventlist", "updateeventlist", "rate", 100000);
        both("additem", "updateitem", "price", 10000000);
        both("additem", "updateitem", "otherprice", 10000000);
        both("addrecipe", "updaterecipe", "qty", 100000);
        both("addgitem", "updategitem", "price", 10000000);
        both("addpackage", "updatepackage", "rate", 1000000);
        both("addpackage_name", "updatepackage_name", "rate", 1000000);
        both("addsingleestimate", "updateestimate", "qty", 100000);
        both("addsingleestimate", "updateestimate", "rate", 1000000);
        both("addpayment", "updatepayment", "amount", 100000000);
        both("addeventpayment", "updateeventpayment", "amount", 100000000);
        t.append({"updatecaterersettings", "coverline", 0, 40});
        t.append({"updatecaterersettings", "notesline", 0, 40});
        for (const char *price :
             {"waiterprice", "wipingprice", "mtprice", "proboysprice", "progirlsprice", "procoupleprice",
              "localstaffprice", "kitchenstaffprice", "ghatiprice", "loadingprice"})
            both("addlabour", "updatelabour", price, 10000000);
        // The fifth value names the list whose entries carry the field; rows without it check the
        // write's own fields.
        t.append({"insertupdatelabour", "qty", 0, 100000, "labourlist"});
        t.append({"insertupdatelabour", "pqty", 0, 100000, "labourlist"});
        t.append({"savegroceryitem", "gqty", 0, 1000000000, "data"});
        return t;
    }();
    return table;
}

// For "addrecipe" with qty "100001", the row's limit of 100000 is passed and the refusal says
// "from 0 to 100000". With several numbers out of range, the table's order decides which is named.
QString numberOutOfRange(const QString &operation, const QJsonObject &fields) {
    for (const NumberRange &r : numberRanges()) {
        if (operation != QLatin1String(r.operation))
            continue;
        const QString field = QLatin1String(r.field);
        if (!r.listField) {
            if (fields.contains(field) && outOf(r, fields.value(field)))
                return inFormWords(operation,
                                   QStringLiteral("The field %1 must be a number %2.").arg(field, rangeText(r)));
            continue;
        }
        // A missing list, or a value that is not an array, gives an empty array and so no check.
        // An entry without the field yields an undefined value, which numberOf() does not take for
        // a number.
        for (const QJsonValue &entry : fields.value(QLatin1String(r.listField)).toArray())
            if (outOf(r, entry.toObject().value(field)))
                return inFormWords(operation, QStringLiteral("The field %1 of an entry of %2 must be a number %3.")
                                                  .arg(field, QLatin1String(r.listField), rangeText(r)));
    }
    return {};
}

}  // namespace zestiva
