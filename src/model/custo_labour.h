#pragma once
// The labour rows of one event, each value kept as the service sent it (absent keys stay absent).

#include "model/record.h"

#include <QJsonObject>
#include <QList>
#include <optional>

namespace zestiva {

struct custoLabourdata {
    QJsonObject values;  // id, cusid, eventid, evtdate, time, labourid, name_eng, name_hin,
        // name_oth, labourtype, qty, pqty, datatype

    static const QStringList &keys();
    static custoLabourdata fromJson(const QJsonObject &json);
    Fields toJson() const;
    bool operator==(const custoLabourdata &) const = default;
};

struct custoLabourListModel {
    std::optional<QList<custoLabourdata>> labourdata;  // none when the answer has no list

    static custoLabourListModel fromJson(const QJsonObject &json);
};

}  // namespace zestiva
