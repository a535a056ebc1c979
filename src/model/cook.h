/*
 * Copies the known keys of a cook agency's JSON object into a plain struct and checks nothing on
 * the way, so whoever uses a value must look at its kind first.
 */
#pragma once
// A cook agency as the service sends it: every value kept as it came, without conversion.

#include <QJsonObject>
#include <QJsonValue>

namespace zestiva {

// A number 1 and a text "1" stay different values here. A Cook made without `fromJson` holds null
// in each member.
struct Cook {
    QJsonValue id;
    QJsonValue name_eng;
    QJsonValue name_hin;
    QJsonValue name_oth;
    QJsonValue language;
    QJsonValue contact;
    QJsonValue with_material;
    QJsonValue isdisable;
    QJsonValue created_at;
    QJsonValue created_by;
    QJsonValue updated_at;
    QJsonValue updated_by;
    QJsonValue deleted_at;
    QJsonValue deleted_by;

    // A missing key gives an undefined value and an explicit null gives a null one, so `isNull()`
    // alone does not catch a missing key. A new member needs its own line here, or it stays null.
    static Cook fromJson(const QJsonObject &json) {
        Cook c;
        c.id = json.value(QLatin1String("id"));
        c.name_eng = json.value(QLatin1String("name_eng"));
        c.name_hin = json.value(QLatin1String("name_hin"));
        c.name_oth = json.value(QLatin1String("name_oth"));
        c.language = json.value(QLatin1String("language"));
        c.contact = json.value(QLatin1String("contact"));
        c.with_material = json.value(QLatin1String("with_material"));
        c.isdisable = json.value(QLatin1String("isdisable"));
        c.created_at = json.value(QLatin1String("created_at"));
        c.created_by = json.value(QLatin1String("created_by"));
        c.updated_at = json.value(QLatin1String("updated_at"));
        c.updated_by = json.value(QLatin1String("updated_by"));
        c.deleted_at = json.value(QLatin1String("deleted_at"));
        c.deleted_by = json.value(QLatin1String("deleted_by"));
        return c;
    }
};

}  // namespace zestiva
