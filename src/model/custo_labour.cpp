/*
 * Reads and writes labour rows through one shared key list instead of separate members. `fromJson`
 * copies the listed keys that are present, `toJson` hands the same ones back, and the list model
 * wraps the rows of an answer.
 */
#include "model/custo_labour.h"

#include <QJsonArray>

namespace zestiva {

// This list decides what survives a read and a write: a key not named here is dropped. It is built
// once, on first use.
const QStringList &custoLabourdata::keys() {
    static const QStringList k{QStringLiteral("id"),         QStringLiteral("cusid"),    QStringLiteral("eventid"),
                               QStringLiteral("evtdate"),    QStringLiteral("time"),     QStringLiteral("labourid"),
                               QStringLiteral("name_eng"),   QStringLiteral("name_hin"), QStringLiteral("name_oth"),
                               QStringLiteral("labourtype"), QStringLiteral("qty"),      QStringLiteral("pqty"),
                               QStringLiteral("datatype")};
    return k;
}

custoLabourdata custoLabourdata::fromJson(const QJsonObject &json) {
    custoLabourdata row;
    // Testing `contains` keeps an explicit null as a stored null, while a missing key stays
    // missing.
    for (const QString &k : keys())
        if (json.contains(k))
            row.values.insert(k, json.value(k));
    return row;
}

Fields custoLabourdata::toJson() const {
    Fields out;
    for (const QString &k : keys())
        if (values.contains(k))
            out.add(k, values.value(k));
    return out;
}

// Without the key, `labourdata` stays none; with the key but no list obtained from it, it becomes
// an empty list. Callers can thus tell the two apart.
custoLabourListModel custoLabourListModel::fromJson(const QJsonObject &json) {
    custoLabourListModel model;
    if (json.contains(QStringLiteral("labourdata")))
        model.labourdata = json::list<custoLabourdata>(json, QStringLiteral("labourdata"), &custoLabourdata::fromJson)
                               .value_or(QList<custoLabourdata>{});
    return model;
}

}  // namespace zestiva
