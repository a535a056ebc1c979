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
    return valueField(key, m, [](const QJsonObject &o, const QString &k) {
        const QJsonValue v = o.value(k);
        if (!v.isUndefined() && !v.isNull())
            throw JsonReadError(QStringLiteral("%1 must be null").arg(k));
        return QJsonValue();
    });
}

QJsonValue kept(const QJsonObject &o, const char *key, const QJsonValue &fallback = QJsonValue()) {
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isUndefined() || v.isNull() ? fallback : v;
}

// Text as received; "" when missing or null. Another kind is refused.
QString textOr(const QJsonObject &o, const char *key) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return QString();
    if (!v.isString())
        throw JsonReadError(QStringLiteral("%1 is not text").arg(QLatin1String(key)));
    return v.toString();
}

// A JSON number; 0 when missing. A text is refused (the whole answer is unreadable).
double numberOr(const QJsonObject &o, const char *key) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return 0;
    if (!v.isDouble())
        throw JsonReadError(QStringLiteral("%1 is not a number").arg(QLatin1String(key)));
    return v.toDouble();
}

}  // namespace

ZESTIVA_RECORD_TABLE(Data, field("id", &Data::id), field("cusid", &Data::cusid), field("name", &Data::name),
                     field("sort", &Data::sort), field("created_at", &Data::created_at),
                     field("created_by", &Data::created_by), alwaysNull("deleted_at", &Data::deleted_at),
                     alwaysNull("deleted_by", &Data::deleted_by))

ZESTIVA_RECORD_TABLE(Grocerymodal, field("success", &Grocerymodal::success),
                     field("message", &Grocerymodal::message, lenient),
                     field("data", &Grocerymodal::data).omitWhenNull())

GrocerySubCategory GrocerySubCategory::fromJson(const QJsonObject &o) {
    GrocerySubCategory s;
    s.id = kept(o, "id");
    s.cusid = kept(o, "cusid");
    s.glistid = kept(o, "glistid");
    s.evtid = kept(o, "evtid");
    s.catid = kept(o, "catid");
    s.catper = kept(o, "catper");
    s.created_at = kept(o, "created_at");
    s.created_by = kept(o, "created_by");
    s.deleted_at = kept(o, "deleted_at");
    s.deleted_by = kept(o, "deleted_by");
    s.category = kept(o, "category");
    s.cat_eng = Fields::textOf(kept(o, "cat_eng"));
    s.cat_hin = kept(o, "cat_hin");
    s.cat_oth = kept(o, "cat_oth");
    return s;
}

QJsonObject GrocerySubCategory::toJson() const {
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

QString GrocerySubCategory::catperText() const { return catper.isNull() ? QString() : Fields::textOf(catper); }

CutoGrocerymodel CutoGrocerymodel::fromJson(const QJsonObject &o) {
    CutoGrocerymodel e;
    e.id = kept(o, "id");
    e.cusid = kept(o, "cusid");
    e.glistid = kept(o, "glistid");
    e.eventid = kept(o, "eventid");
    e.isselected = json::lenientWhole(o, QStringLiteral("isselected")).value_or(0);
    e.name_eng = textOr(o, "name_eng");
    e.name_hin = textOr(o, "name_hin");
    e.name_oth = textOr(o, "name_oth");
    const QJsonValue sub = o.value(QStringLiteral("subcategory"));
    if (sub.isArray()) {
        for (const QJsonValue &v : sub.toArray()) {
            if (!v.isObject())
                throw JsonReadError(QStringLiteral("subcategory holds a value that is no object"));
            e.subcategory.append(std::make_shared<GrocerySubCategory>(GrocerySubCategory::fromJson(v.toObject())));
        }
    } else if (!sub.isUndefined() && !sub.isNull()) {
        throw JsonReadError(QStringLiteral("subcategory is not a list"));
    }
    return e;
}

QJsonObject CutoGrocerymodel::toJson() const {
    QJsonArray subs;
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

qint64 CutoGrocerymodel::rowId() const {
    if (id.isDouble())
        return static_cast<qint64>(id.toDouble());
    bool ok = false;
    const qint64 n = id.toString().trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

CutoGroceryitemmodel CutoGroceryitemmodel::fromJson(const QJsonObject &o) {
    CutoGroceryitemmodel i;
    i.gitem_id = static_cast<qint64>(numberOr(o, "gitem_id"));
    i.name_eng = textOr(o, "name_eng");
    i.name_hin = textOr(o, "name_hin");
    i.name_oth = textOr(o, "name_oth");
    i.price = numberOr(o, "price");
    i.defaultadd = kept(o, "defaultadd");
    i.isdisable = kept(o, "isdisable", 0);
    i.category = kept(o, "category", 0);
    i.unit = kept(o, "unit", 0);
    i.unit_eng = textOr(o, "unit_eng");
    i.unit_hin = textOr(o, "unit_hin");
    i.unit_oth = textOr(o, "unit_oth");
    i.grocery_item_id = kept(o, "grocery_item_id");
    i.listid = kept(o, "listid");
    i.cusid = kept(o, "cusid");
    i.gcat = kept(o, "gcat");
    i.gunit = kept(o, "gunit");
    i.gqty = numberOr(o, "gqty");
    i.deleted_at = kept(o, "deleted_at");
    i.deleted_by = kept(o, "deleted_by");
    i.created_at = kept(o, "created_at");
    i.created_by = kept(o, "created_by");
    i.cat_eng = textOr(o, "cat_eng");
    i.cat_hin = textOr(o, "cat_hin");
    i.cat_oth = textOr(o, "cat_oth");
    i.sort = kept(o, "sort", 0);
    i.customerid = kept(o, "customerid");
    i.customer_english = kept(o, "customer_english");
    i.customer_hindi = kept(o, "customer_hindi");
    i.customer_other = kept(o, "customer_other");
    return i;
}

QJsonObject CutoGroceryitemmodel::toJson() const {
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

QString CutoGroceryitemmodel::groupKey() const {
    if (category.isNull() || category.isUndefined())
        return QStringLiteral("0");
    return Fields::textOf(category);
}

GroceryGrouping groupGroceryItems(const QList<GroceryItemRef> &items) {
    GroceryGrouping groups;
    QHash<QString, qsizetype> at;
    for (const GroceryItemRef &item : items) {
        const QString key = item->groupKey();
        auto found = at.constFind(key);
        if (found == at.constEnd()) {
            found = at.insert(key, groups.size());
            groups.append({key, {}});
        }
        groups[*found].items.append(item);
    }
    return groups;
}

GroceryGrouping filterGrouping(const GroceryGrouping &all, const QString &query) {
    if (query.isEmpty())
        return all;
    const QString q = query.toLower();
    GroceryGrouping out;
    for (const GroceryGroup &g : all) {
        GroceryGroup kept{g.key, {}};
        for (const GroceryItemRef &item : g.items) {
            if (item->name_eng.toLower().contains(q) || item->name_hin.toLower().contains(q) ||
                item->name_oth.toLower().contains(q))
                kept.items.append(item);
        }
        if (!kept.items.isEmpty())
            out.append(std::move(kept));
    }
    return out;
}

qsizetype itemCount(const GroceryGrouping &grouping) {
    qsizetype n = 0;
    for (const GroceryGroup &g : grouping)
        n += g.items.size();
    return n;
}

QString quantityText(double quantity) {
    QString text = QString::number(quantity, 'g', QLocale::FloatingPointShortest);
    if (text.contains(QLatin1Char('e')) || text.contains(QLatin1String("inf")) || text.contains(QLatin1String("nan"))) {
        text = QString::number(quantity, 'f', 6);
        while (text.endsWith(QLatin1Char('0')) && !text.endsWith(QLatin1String(".0")))
            text.chop(1);
    }
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

std::optional<double> parseQuantity(const QString &text) {
    static const QRegularExpression plain(QStringLiteral("^\\d+(\\.\\d*)?$|^\\.\\d+$"));
    const QString t = text.trimmed();
    if (!plain.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<double> parsePercentage(const QString &text) {
    const auto v = parseQuantity(text);
    if (!v || *v > 100)
        return std::nullopt;
    return v;
}

bool percentageAccepted(const QString &text) { return text.trimmed().isEmpty() || parsePercentage(text).has_value(); }

}  // namespace zestiva
