#pragma once
// Records declared once. A record is a plain struct of optional values plus one field table;
// reading (`fromJson`), writing (`toJson`, in the table's key order, or in any order asked for)
// and copying follow from that table.
//
//     // items.h
//     struct Items {
//         std::optional<qint64> id;
//         std::optional<QString> name_eng;
//         std::optional<Amount> price;   // any JSON number or numeric text
//         QJsonValue cook;               // kept as sent
//         ZESTIVA_RECORD(Items)
//     };
//     // items.cpp
//     ZESTIVA_RECORD_TABLE(Items,
//         field("id", &Items::id).orKey("itemid"),
//         field("name_eng", &Items::name_eng),
//         field("price", &Items::price),
//         field("cook", &Items::cook))
//
// What a member's type makes of its key:
//   std::optional<QString>   text; `lenient` also takes a number ("12" for 12)
//   std::optional<qint64>    whole number; `lenient` also takes a text of digits
//   std::optional<bool>      true/false
//   std::optional<Amount>    money or quantity: any JSON number or numeric text
//   QJsonValue               any value, kept as the service sent it (null when absent)
//   std::optional<T>         an object read as the record T
//   std::optional<QList<T>>, std::optional<QList<std::shared_ptr<T>>>
//                            a list of objects read as records T (shared entries for records
//                            that several lists hold at once)
// Strict reads fail the whole answer (JsonReadError) on a value of another kind; an absent key
// or null gives no value. Per field: `.orKey(k)` reads `k` when the key is absent or null,
// `.orDefault(v)` gives `v` then, `.omitWhenNull()` leaves the key out of `toJson` when the
// record holds no value. `copyWith(record, &R::member, value)` is a copy with one value changed.

#include "base/json_reader.h"
#include "base/http_types.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <type_traits>

namespace zestiva {

enum class Read { strict, lenient };
inline constexpr Read lenient = Read::lenient;

// A money or quantity value: the number it stands for and the JSON value it came as (a number
// or a numeric text), which is what it is written back as.
class Amount {
public:
    Amount() = default;
    Amount(double value) : m_sent(value), m_value(value) {}  // NOLINT: a number is an amount
    // A JSON number or a text that reads as a number (blanks around it allowed); none else.
    static std::optional<Amount> from(const QJsonValue &v);

    double value() const { return m_value; }
    // In whole paise (hundredths), rounded half away from zero.
    qint64 paise() const;
    // The value as the service sent it.
    QJsonValue sent() const { return m_sent; }
    // Its text form: the text as sent, or the number without a needless fraction.
    QString text() const { return Fields::textOf(m_sent); }

    bool operator==(const Amount &o) const { return m_value == o.m_value; }

private:
    QJsonValue m_sent{0};
    double m_value = 0;
};

namespace json {
std::optional<Amount> amount(const QJsonObject &o, const QString &key);
QJsonValue value(const std::optional<Amount> &v);
}  // namespace json

template <typename T>
concept JsonRecord = requires(const QJsonObject &o, const T &r) {
    { T::fromJson(o) } -> std::same_as<T>;
    { r.toJson() } -> std::same_as<Fields>;
};

// One row of a record's table: its key and how the member is read and written.
template <typename R>
struct Field {
    QString key;
    QStringList fallbackKeys;
    std::optional<QJsonValue> fallbackValue;
    bool omitNull = false;
    std::function<void(R &, const QJsonObject &, const QString &key)> read;
    std::function<QJsonValue(const R &)> write;

    Field &&orKey(const QString &other) && {
        fallbackKeys.append(other);
        return std::move(*this);
    }
    Field &&orDefault(const QJsonValue &v) && {
        fallbackValue = v;
        return std::move(*this);
    }
    Field &&omitWhenNull() && {
        omitNull = true;
        return std::move(*this);
    }
};

template <typename R>
class RecordTable {
public:
    RecordTable(std::initializer_list<Field<R>> fields) : m_fields(fields) {}

    // Reads every field; a value of the wrong kind throws JsonReadError.
    R fromJson(const QJsonObject &o) const {
        R r{};
        for (const Field<R> &f : m_fields) {
            if (f.fallbackKeys.isEmpty() && !f.fallbackValue) {
                // The usual field: one lookup, by its own key.
                f.read(r, o, f.key);
                continue;
            }
            QString key = f.key;
            for (const QString &other : f.fallbackKeys) {
                if (present(o, key))
                    break;
                key = other;
            }
            if (!present(o, key) && f.fallbackValue) {
                QJsonObject filled;
                filled.insert(f.key, *f.fallbackValue);
                f.read(r, filled, f.key);
                continue;
            }
            f.read(r, o, key);
        }
        return r;
    }

    // Every key in the table's order (null where the record holds nothing, unless omitted).
    Fields toJson(const R &r) const {
        Fields out;
        for (const Field<R> &f : m_fields) {
            const QJsonValue v = f.write(r);
            if (f.omitNull && v.isNull())
                continue;
            out.add(f.key, v);
        }
        return out;
    }

    // The given keys in the given order (a request body made from a record).
    Fields toJson(const R &r, const QStringList &keys) const {
        Fields out;
        for (const QString &k : keys)
            for (const Field<R> &f : m_fields)
                if (f.key == k)
                    out.add(k, f.write(r));
        return out;
    }

    QStringList keys() const {
        QStringList out;
        for (const Field<R> &f : m_fields)
            out << f.key;
        return out;
    }

private:
    static bool present(const QJsonObject &o, const QString &key) {
        const QJsonValue v = o.value(key);
        return !v.isUndefined() && !v.isNull();
    }

    QList<Field<R>> m_fields;
};

// ---- field makers, by the member's type -----------------------------------------------------

namespace json {
inline QJsonValue value(const QJsonValue &v) { return v; }
template <JsonRecord T>
QJsonValue value(const std::optional<T> &record) {
    return record ? QJsonValue(record->toJson().toObject()) : QJsonValue();
}
template <JsonRecord T>
QJsonValue value(const std::optional<QList<std::shared_ptr<T>>> &records) {
    if (!records)
        return QJsonValue();
    QJsonArray arr;
    for (const auto &r : *records)
        arr.append(r ? QJsonValue(r->toJson().toObject()) : QJsonValue());
    return arr;
}
}  // namespace json

// A field whose member `read(object, key)` gives, written back by json::value.
template <typename R, typename M, typename ReadFn>
Field<R> valueField(const char *key, M R::*m, ReadFn read) {
    return {QString::fromUtf8(key),
            {},
            {},
            false,
            [m, read](R &r, const QJsonObject &o, const QString &k) { r.*m = read(o, k); },
            [m](const R &r) { return json::value(r.*m); }};
}

template <typename R>
Field<R> field(const char *key, std::optional<QString> R::*m, Read mode = Read::strict) {
    return valueField(key, m, mode == Read::lenient ? &json::lenientText : &json::text);
}

template <typename R>
Field<R> field(const char *key, std::optional<qint64> R::*m, Read mode = Read::strict) {
    return valueField(key, m, mode == Read::lenient ? &json::lenientWhole : &json::whole);
}

template <typename R>
Field<R> field(const char *key, std::optional<bool> R::*m) {
    return valueField(key, m, &json::flag);
}

template <typename R>
Field<R> field(const char *key, std::optional<Amount> R::*m) {
    return valueField(key, m, &json::amount);
}

template <typename R>
Field<R> field(const char *key, QJsonValue R::*m) {
    return valueField(key, m, [](const QJsonObject &o, const QString &k) {
        const QJsonValue v = o.value(k);
        return v.isUndefined() ? QJsonValue() : v;
    });
}

template <typename R, JsonRecord T>
Field<R> field(const char *key, std::optional<T> R::*m) {
    return valueField(key, m, [](const QJsonObject &o, const QString &k) {
        const auto obj = json::object(o, k);
        return obj ? std::optional<T>(T::fromJson(*obj)) : std::nullopt;
    });
}

template <typename R, JsonRecord T>
Field<R> field(const char *key, std::optional<QList<T>> R::*m) {
    return valueField(key, m, [](const QJsonObject &o, const QString &k) { return json::list<T>(o, k, &T::fromJson); });
}

template <typename R, JsonRecord T>
Field<R> field(const char *key, std::optional<QList<std::shared_ptr<T>>> R::*m) {
    return valueField(key, m, [](const QJsonObject &o, const QString &k) {
        return json::list<std::shared_ptr<T>>(o, k,
                                              [](const QJsonObject &e) { return std::make_shared<T>(T::fromJson(e)); });
    });
}

// A copy of `record` with one member changed.
template <typename R, typename M, typename V>
R copyWith(R record, M R::*member, V &&value) {
    record.*member = std::forward<V>(value);
    return record;
}

}  // namespace zestiva

// Inside a record's struct: the table, the reader and the writers.
#define ZESTIVA_RECORD(Type)                                                         \
    static const ::zestiva::RecordTable<Type> &table();                              \
    static Type fromJson(const QJsonObject &json) { return table().fromJson(json); } \
    ::zestiva::Fields toJson() const { return table().toJson(*this); }               \
    ::zestiva::Fields toJson(const QStringList &keys) const { return table().toJson(*this, keys); }

// In the record's source file: the table, one field per key in the writer's order.
#define ZESTIVA_RECORD_TABLE(Type, ...)                           \
    const ::zestiva::RecordTable<Type> &Type::table() {           \
        static const ::zestiva::RecordTable<Type> t{__VA_ARGS__}; \
        return t;                                                 \
    }

namespace zestiva {

// An answer that carries `status` and a list of records in `data` (no list when the key is
// absent).
template <JsonRecord T>
struct ListAnswer {
    std::optional<bool> status;
    std::optional<QList<T>> data;

    static const RecordTable<ListAnswer> &table() {
        static const RecordTable<ListAnswer> t{field("status", &ListAnswer::status), field("data", &ListAnswer::data)};
        return t;
    }
    static ListAnswer fromJson(const QJsonObject &json) { return table().fromJson(json); }
    Fields toJson() const { return table().toJson(*this); }
};

}  // namespace zestiva
