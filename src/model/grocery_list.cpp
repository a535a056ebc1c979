/*
 * Turns the JSON of a customer's grocery lists into records and back, then groups, filters and
 * counts the item lines for the pages. Identifiers and similar values stay as received, while
 * prices and quantities must be numbers. Items and sub-categories are held by shared pointer:
 * `groupGroceryItems` and then `filterGrouping` pass on the same item objects, so an edit made
 * through a filtered group also shows in the full list. The last functions turn a quantity into
 * field text and check what the user typed.
 */
#include "model/grocery_list.h"

#include "base/json_reader.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace zestiva {

namespace {

// A key that is always null in the service's answers; any other value is refused.
Field<Data> alwaysNull(const char *key, QJsonValue Data::*m) {
    // Missing and null both end as null, so the member is never undefined after a read.
    return valueField(key, m, [](const QJsonObject &o, const QString &k) {
        const QJsonValue v = o.value(k);
        if (!v.isUndefined() && !v.isNull())
            throw JsonReadError(QStringLiteral("%1 must be null").arg(k));
        return QJsonValue();
    });
}

// A text as received; "" when missing or null. Another kind fails the answer.
QString textOrEmpty(const QJsonObject &o, const char *key) {
    return json::text(o, QLatin1String(key)).value_or(QString());
}

// A number; 0 when missing or null. A text fails the answer.
double numberOrZero(const QJsonObject &o, const char *key) { return json::number(o, QLatin1String(key)).value_or(0); }

}  // namespace

// A list with a deletion mark fails the read here, whereas the sub-categories and items below keep
// their deletion values as received.
ZESTIVA_RECORD_TABLE(Data, field("id", &Data::id), field("cusid", &Data::cusid), field("name", &Data::name),
                     field("sort", &Data::sort), field("created_at", &Data::created_at),
                     field("created_by", &Data::created_by), alwaysNull("deleted_at", &Data::deleted_at),
                     alwaysNull("deleted_by", &Data::deleted_by))

ZESTIVA_RECORD_TABLE(Grocerymodal, field("success", &Grocerymodal::success),
                     field("message", &Grocerymodal::message, lenient),
                     field("data", &Grocerymodal::data).omitWhenNull())

GrocerySubCategory GrocerySubCategory::fromJson(const QJsonObject &o) {
    GrocerySubCategory s;
    s.id = json::received(o, QStringLiteral("id"), QJsonValue());
    s.cusid = json::received(o, QStringLiteral("cusid"), QJsonValue());
    s.glistid = json::received(o, QStringLiteral("glistid"), QJsonValue());
    s.evtid = json::received(o, QStringLiteral("evtid"), QJsonValue());
    s.catid = json::received(o, QStringLiteral("catid"), QJsonValue());
    s.catper = json::received(o, QStringLiteral("catper"), QJsonValue());
    s.created_at = json::received(o, QStringLiteral("created_at"), QJsonValue());
    s.created_by = json::received(o, QStringLiteral("created_by"), QJsonValue());
    s.deleted_at = json::received(o, QStringLiteral("deleted_at"), QJsonValue());
    s.deleted_by = json::received(o, QStringLiteral("deleted_by"), QJsonValue());
    s.category = json::received(o, QStringLiteral("category"), QJsonValue());
    // Only `cat_eng` becomes a QString. The Hindi and other names stay raw and may be null, so
    // they need a check before they are shown.
    s.cat_eng = json::textForm(o, QStringLiteral("cat_eng"));
    s.cat_hin = json::received(o, QStringLiteral("cat_hin"), QJsonValue());
    s.cat_oth = json::received(o, QStringLiteral("cat_oth"), QJsonValue());
    return s;
}

QJsonObject GrocerySubCategory::toJson() const {
    // `catper` goes out in the kind it holds at that moment: as received when untouched, as text
    // once the user has edited it.
    Fields f{{QStringLiteral("id"), id},
             {QStringLiteral("cusid"), cusid},
             {QStringLiteral("glistid"), glistid},
             {QStringLiteral("evtid"), evtid},
             {QStringLiteral("catid"), catid},
             {QStringLiteral("catper"), catper},
             {QStringLiteral("created_at"), created_at},
             {QStringLiteral("created_by"), created_by},
             {QStringLiteral("deleted_at"), deleted_at},
             {QStringLiteral("deleted_by"), deleted_by},
             {QStringLiteral("category"), category},
             {QStringLiteral("cat_eng"), cat_eng},
             {QStringLiteral("cat_hin"), cat_hin},
             {QStringLiteral("cat_oth"), cat_oth}};
    return f.toObject();
}

// Null is caught first so that a missing percentage shows as an empty field. `textOf` covers both
// a received number and a typed text.
QString GrocerySubCategory::catperText() const { return catper.isNull() ? QString() : Fields::textOf(catper); }

CutoGrocerymodel CutoGrocerymodel::fromJson(const QJsonObject &o) {
    CutoGrocerymodel e;
    e.id = json::received(o, QStringLiteral("id"), QJsonValue());
    e.cusid = json::received(o, QStringLiteral("cusid"), QJsonValue());
    e.glistid = json::received(o, QStringLiteral("glistid"), QJsonValue());
    e.eventid = json::received(o, QStringLiteral("eventid"), QJsonValue());
    e.isselected = json::lenientWhole(o, QStringLiteral("isselected")).value_or(0);
    e.name_eng = textOrEmpty(o, "name_eng");
    e.name_hin = textOrEmpty(o, "name_hin");
    e.name_oth = textOrEmpty(o, "name_oth");
    // A missing or null `subcategory` leaves the list empty; any other value that is not an array,
    // such as a text or an object, throws.
    const QJsonValue sub = o.value(QStringLiteral("subcategory"));
    if (sub.isArray()) {
        for (const QJsonValue &v : sub.toArray()) {
            // One bad entry rejects the whole event rather than being skipped, so a percentage
            // cannot vanish unnoticed.
            if (!v.isObject())
                throw JsonReadError(QStringLiteral("subcategory holds a value that is no object"));
            // Copying the event copies the pointers, not the sub-categories, so an edited `catper`
            // is seen by each copy.
            e.subcategory.append(std::make_shared<GrocerySubCategory>(GrocerySubCategory::fromJson(v.toObject())));
        }
    } else if (!sub.isUndefined() && !sub.isNull()) {
        throw JsonReadError(QStringLiteral("subcategory is not a list"));
    }
    return e;
}

QJsonObject CutoGrocerymodel::toJson() const {
    QJsonArray subs;
    // The pointers are followed without a test, so `subcategory` must not hold a null one;
    // `fromJson` adds only filled ones.
    for (const auto &s : subcategory)
        subs.append(s->toJson());
    Fields f{{QStringLiteral("id"), id},
             {QStringLiteral("cusid"), cusid},
             {QStringLiteral("glistid"), glistid},
             {QStringLiteral("eventid"), eventid},
             {QStringLiteral("isselected"), isselected},
             {QStringLiteral("name_eng"), name_eng},
             {QStringLiteral("name_hin"), name_hin},
             {QStringLiteral("name_oth"), name_oth},
             {QStringLiteral("subcategory"), subs}};
    return f.toObject();
}

// Accepts the id as a number or as text: 12 and " 12 " both give 12, while "12.0", "abc" and null
// give 0. Since 0 also stands for no id, a saved row is recognised by a result above 0.
qint64 CutoGrocerymodel::rowId() const {
    if (id.isDouble())
        return id.toInteger();  // 0 for a fraction or a number past qint64
    // `toString()` gives an empty text for a value that is not a string, the conversion then
    // fails, and the result is 0.
    bool ok = false;
    const qint64 n = id.toString().trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

CutoGroceryitemmodel CutoGroceryitemmodel::fromJson(const QJsonObject &o) {
    CutoGroceryitemmodel i;
    // The number is read as a double and the cast cuts any fraction, so 12.7 becomes 12.
    i.gitem_id = static_cast<qint64>(numberOrZero(o, "gitem_id"));
    i.name_eng = textOrEmpty(o, "name_eng");
    i.name_hin = textOrEmpty(o, "name_hin");
    i.name_oth = textOrEmpty(o, "name_oth");
    i.price = numberOrZero(o, "price");
    i.defaultadd = json::received(o, QStringLiteral("defaultadd"), QJsonValue());
    // `isdisable`, `category`, `unit` and `sort` fall back to 0, matching the defaults in the
    // struct; the other raw values fall back to null.
    i.isdisable = json::received(o, QStringLiteral("isdisable"), 0);
    i.category = json::received(o, QStringLiteral("category"), 0);
    i.unit = json::received(o, QStringLiteral("unit"), 0);
    i.unit_eng = textOrEmpty(o, "unit_eng");
    i.unit_hin = textOrEmpty(o, "unit_hin");
    i.unit_oth = textOrEmpty(o, "unit_oth");
    i.grocery_item_id = json::received(o, QStringLiteral("grocery_item_id"), QJsonValue());
    i.listid = json::received(o, QStringLiteral("listid"), QJsonValue());
    i.cusid = json::received(o, QStringLiteral("cusid"), QJsonValue());
    i.gcat = json::received(o, QStringLiteral("gcat"), QJsonValue());
    i.gunit = json::received(o, QStringLiteral("gunit"), QJsonValue());
    i.gqty = numberOrZero(o, "gqty");
    i.deleted_at = json::received(o, QStringLiteral("deleted_at"), QJsonValue());
    i.deleted_by = json::received(o, QStringLiteral("deleted_by"), QJsonValue());
    i.created_at = json::received(o, QStringLiteral("created_at"), QJsonValue());
    i.created_by = json::received(o, QStringLiteral("created_by"), QJsonValue());
    i.cat_eng = textOrEmpty(o, "cat_eng");
    i.cat_hin = textOrEmpty(o, "cat_hin");
    i.cat_oth = textOrEmpty(o, "cat_oth");
    i.sort = json::received(o, QStringLiteral("sort"), 0);
    i.customerid = json::received(o, QStringLiteral("customerid"), QJsonValue());
    i.customer_english = json::received(o, QStringLiteral("customer_english"), QJsonValue());
    i.customer_hindi = json::received(o, QStringLiteral("customer_hindi"), QJsonValue());
    i.customer_other = json::received(o, QStringLiteral("customer_other"), QJsonValue());
    return i;
}

QJsonObject CutoGroceryitemmodel::toJson() const {
    // Converted members are written even when their key was missing on read: an absent name goes
    // out as "" and an absent price as 0. A member added to the struct has to be added both here
    // and in `fromJson`.
    Fields f{{QStringLiteral("gitem_id"), gitem_id},
             {QStringLiteral("name_eng"), name_eng},
             {QStringLiteral("name_hin"), name_hin},
             {QStringLiteral("name_oth"), name_oth},
             {QStringLiteral("price"), price},
             {QStringLiteral("defaultadd"), defaultadd},
             {QStringLiteral("isdisable"), isdisable},
             {QStringLiteral("category"), category},
             {QStringLiteral("unit"), unit},
             {QStringLiteral("unit_eng"), unit_eng},
             {QStringLiteral("unit_hin"), unit_hin},
             {QStringLiteral("unit_oth"), unit_oth},
             {QStringLiteral("grocery_item_id"), grocery_item_id},
             {QStringLiteral("listid"), listid},
             {QStringLiteral("cusid"), cusid},
             {QStringLiteral("gcat"), gcat},
             {QStringLiteral("gunit"), gunit},
             {QStringLiteral("gqty"), gqty},
             {QStringLiteral("deleted_at"), deleted_at},
             {QStringLiteral("deleted_by"), deleted_by},
             {QStringLiteral("created_at"), created_at},
             {QStringLiteral("created_by"), created_by},
             {QStringLiteral("cat_eng"), cat_eng},
             {QStringLiteral("cat_hin"), cat_hin},
             {QStringLiteral("cat_oth"), cat_oth},
             {QStringLiteral("sort"), sort},
             {QStringLiteral("customerid"), customerid},
             {QStringLiteral("customer_english"), customer_english},
             {QStringLiteral("customer_hindi"), customer_hindi},
             {QStringLiteral("customer_other"), customer_other}};
    return f.toObject();
}

// Groups by `category`, not by `gcat`. An explicit null is treated like a missing category, so
// both land in the group "0".
QString CutoGroceryitemmodel::groupKey() const {
    if (category.isNull() || category.isUndefined())
        return QStringLiteral("0");
    return Fields::textOf(category);
}

// Makes one pass over the items. Categories 5, 7, 5 give two groups: "5" with the first and third
// item, then "7" with the second. The pointers must not be null. Changing an item's category later
// does not move it; the grouping has to be built again.
GroceryGrouping groupGroceryItems(const QList<GroceryItemRef> &items) {
    GroceryGrouping groups;
    // Maps a key to its position in `groups`. A position stays valid when the list grows and moves
    // its elements, which a pointer to a group would not.
    QHash<QString, qsizetype> at;
    for (const GroceryItemRef &item : items) {
        const QString key = item->groupKey();
        auto found = at.constFind(key);
        if (found == at.constEnd()) {
            // The size is taken before the append, so it is exactly the index the new group will
            // get.
            found = at.insert(key, groups.size());
            groups.append({key, {}});
        }
        groups[*found].items.append(item);
    }
    return groups;
}

// The result is a new grouping and `all` is left as it was, so clearing the query brings
// everything back. With Rice and Sugar in group "5", the query "ri" keeps the group with Rice
// alone.
GroceryGrouping filterGrouping(const GroceryGrouping &all, const QString &query) {
    if (query.isEmpty())
        return all;
    // The query is not trimmed: a single blank is a real query and keeps only names that contain a
    // blank.
    const QString q = query.toLower();
    GroceryGrouping out;
    for (const GroceryGroup &g : all) {
        GroceryGroup kept{g.key, {}};
        for (const GroceryItemRef &item : g.items) {
            if (item->name_eng.toLower().contains(q) || item->name_hin.toLower().contains(q) ||
                item->name_oth.toLower().contains(q))
                kept.items.append(item);
        }
        // The check comes after the item loop, so a category without a match leaves no empty
        // heading behind. Order of groups and items stays as in `all`.
        if (!kept.items.isEmpty())
            out.append(std::move(kept));
    }
    return out;
}

// Counts items, not groups: two groups with 3 and 1 items give 4. For a filtered grouping this is
// the number of matches.
qsizetype itemCount(const GroceryGrouping &grouping) {
    qsizetype n = 0;
    for (const GroceryGroup &g : grouping)
        n += g.items.size();
    return n;
}

// The decimal sign is a point whatever the user's locale, which is the form `parseQuantity` reads
// back.
QString quantityText(double quantity) {
    // The shortest form that still gives the same double, so 2.5 stays "2.5" without trailing
    // digits.
    QString text = QString::number(quantity, 'g', QLocale::FloatingPointShortest);
    if (text.contains(QLatin1Char('e')) || text.contains(QLatin1String("inf")) || text.contains(QLatin1String("nan"))) {
        // An exponent is not wanted in the field, and `parseQuantity` would refuse it. A value
        // with the short form "1e-05" becomes "0.000010" and is trimmed to "0.00001". Six places
        // are the limit on this path, so 0.0000001 shows as "0.0".
        text = QString::number(quantity, 'f', 6);
        // Stopping at ".0" keeps one decimal place: "100000.000000" ends as "100000.0", not as
        // "100000.".
        while (text.endsWith(QLatin1Char('0')) && !text.endsWith(QLatin1String(".0")))
            text.chop(1);
    }
    // Whole numbers come out of the short form without a point, so "12" becomes "12.0".
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

// Zero is a valid quantity, so callers must test whether there is a value and not whether it is 0.
std::optional<double> parseQuantity(const QString &text) {
    // Allows "12", "12.", "2.5" and ".5". Signs, exponents, a decimal comma, a lone point and an
    // empty text do not match, which is why no separate test for negative numbers is needed.
    static const QRegularExpression plain(QStringLiteral("^\\d+(\\.\\d*)?$|^\\.\\d+$"));
    const QString t = text.trimmed();
    if (!plain.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    // The pattern sets no limit on length, so a text of 400 digits matches but is too large for a
    // double; it is refused here.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<double> parsePercentage(const QString &text) { return parseQuantity(text); }

// Blanks are accepted although `parsePercentage` returns nothing for them. After a true result the
// caller still has to handle the empty case itself.
bool percentageAccepted(const QString &text) { return text.trimmed().isEmpty() || parsePercentage(text).has_value(); }

}  // namespace zestiva
