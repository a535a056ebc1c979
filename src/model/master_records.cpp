/*
 * Turns service answers into records of raw JSON values, and cooks and events back into objects.
 * No value's kind is checked, so a number and a text pass through alike. The list models go
 * through listOf, which calls the record's own fromJson for each entry, and the records pick their
 * keys through get.
 */
#include "model/master_records.h"

#include <QJsonArray>

namespace zestiva {

namespace {

// An absent key becomes null, not undefined: QJsonObject drops a key given an undefined value, so
// toJson would lose it.
QJsonValue get(const QJsonObject &o, const char *key) {
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isUndefined() ? QJsonValue() : v;
}

template <typename T>
std::optional<QList<T>> listOf(const QJsonObject &o, const char *key) {
    const QJsonValue v = o.value(QLatin1String(key));
    // An absent key or another kind of value gives no list; an empty array gives an empty list.
    if (!v.isArray())
        return std::nullopt;
    QList<T> out;
    // An entry that is not an object still takes a place, as a record of nulls, because toObject
    // then gives an empty object.
    for (const QJsonValue &e : v.toArray())
        out.append(T::fromJson(e.toObject()));
    return out;
}

}  // namespace

Cook Cook::fromJson(const QJsonObject &j) {
    // Values reach the members by position and all have one type, so this order must follow the
    // struct's declaration; a swap would still compile.
    return {get(j, "id"),         get(j, "name_eng"),   get(j, "name_hin"),      get(j, "name_oth"),
            get(j, "language"),   get(j, "contact"),    get(j, "with_material"), get(j, "isdisable"),
            get(j, "created_at"), get(j, "created_by"), get(j, "updated_at"),    get(j, "updated_by"),
            get(j, "deleted_at"), get(j, "deleted_by")};
}

QJsonObject Cook::toJson() const {
    return {{"id", id},
            {"name_eng", name_eng},
            {"name_hin", name_hin},
            {"name_oth", name_oth},
            {"language", language},
            {"contact", contact},
            {"with_material", with_material},
            {"isdisable", isdisable},
            {"created_at", created_at},
            {"created_by", created_by},
            {"updated_at", updated_at},
            {"updated_by", updated_by},
            {"deleted_at", deleted_at},
            {"deleted_by", deleted_by}};
}

cooklistmodel cooklistmodel::fromJson(const QJsonObject &j) {
    return {listOf<Cook>(j, "cook"), get(j, "status"), get(j, "message")};
}

Event Event::fromJson(const QJsonObject &j) {
    return {get(j, "id"),         get(j, "name_eng"),   get(j, "name_hin"),   get(j, "name_oth"),
            get(j, "created_at"), get(j, "created_by"), get(j, "updated_at"), get(j, "updated_by"),
            get(j, "deleted_at"), get(j, "deleted_by"), get(j, "sort"),       get(j, "isdisable")};
}

QJsonObject Event::toJson() const {
    return {{"id", id},
            {"name_eng", name_eng},
            {"name_hin", name_hin},
            {"name_oth", name_oth},
            {"created_at", created_at},
            {"created_by", created_by},
            {"updated_at", updated_at},
            {"updated_by", updated_by},
            {"deleted_at", deleted_at},
            {"deleted_by", deleted_by},
            {"sort", sort},
            {"isdisable", isdisable}};
}

eventlistmodel eventlistmodel::fromJson(const QJsonObject &j) {
    return {listOf<Event>(j, "event"), get(j, "status"), get(j, "message")};
}

labourData labourData::fromJson(const QJsonObject &j) {
    // `name_eng` fills both `name` and `name_eng`; without it `name` is null, even if a Hindi name
    // was sent.
    return {get(j, "id"), get(j, "name_eng"), get(j, "name_eng"), get(j, "name_hin"), get(j, "name_oth")};
}

}  // namespace zestiva
