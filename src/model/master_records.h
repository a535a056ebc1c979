#pragma once
// The records of the small masters as other screens read them: a cook agency (`Cook`), an event
// name (`Event`) and a labour agency as a picker entry (`labourData`). Every value is kept as
// the service sent it (absent keys stay absent).

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace zestiva {

struct Cook {
    QJsonValue id, name_eng, name_hin, name_oth, language, contact, with_material, isdisable, created_at, created_by,
        updated_at, updated_by, deleted_at, deleted_by;

    static Cook fromJson(const QJsonObject &json);
    // The fourteen keys in their order (absent values as null).
    QJsonObject toJson() const;
};

struct cooklistmodel {
    std::optional<QList<Cook>> cook;  // none when the answer has no list
    QJsonValue status, message;
    static cooklistmodel fromJson(const QJsonObject &json);
};

struct Event {
    QJsonValue id, name_eng, name_hin, name_oth, created_at, created_by, updated_at, updated_by, deleted_at, deleted_by,
        sort, isdisable;

    static Event fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct eventlistmodel {
    std::optional<QList<Event>> event;
    QJsonValue status, message;
    static eventlistmodel fromJson(const QJsonObject &json);
};

struct labourData {
    QJsonValue id;
    QJsonValue name;  // the name pickers show: the English name
    QJsonValue name_eng, name_hin, name_oth;

    static labourData fromJson(const QJsonObject &json);
};

}  // namespace zestiva
