#pragma once
// A labour agency as a picker entry: its id as the service sent it and its three names (any may
// be missing), without conversion.

#include <QJsonObject>
#include <QJsonValue>

namespace zestiva {

struct labourData {
    QJsonValue id;
    QJsonValue name_eng;
    QJsonValue name_hin;
    QJsonValue name_oth;

    static labourData fromJson(const QJsonObject &json) {
        return {json.value(QLatin1String("id")), json.value(QLatin1String("name_eng")),
                json.value(QLatin1String("name_hin")), json.value(QLatin1String("name_oth"))};
    }
};

}  // namespace zestiva
