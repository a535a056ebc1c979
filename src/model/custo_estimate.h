#pragma once
// A customer's estimate as the service answers it: the lines (hand-made "extra" lines and lines
// the service made from the customer's events) and their total.
//
// Quantities, rates and totals are read as decimal numbers (a line of 0.5 kg is an ordinary
// line); every other value is read strictly: a value of another kind fails the whole answer.

#include "model/record.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace zestiva {

struct custoestimatedata {
    std::optional<qint64> id;  // for a line made from an event: that event's id
    std::optional<qint64> cusid;
    std::optional<QString> type;  // "extra" for a hand-made line
    std::optional<QString> details;
    std::optional<Amount> qty;
    std::optional<Amount> rate;
    std::optional<QString> cdate;
    std::optional<QString> created_at;
    std::optional<qint64> created_by;
    QJsonValue deleted_at;  // always null
    QJsonValue deleted_by;  // always null
    std::optional<Amount> total;

    // A hand-made line: the only kind that is edited in place and deleted.
    bool isExtra() const { return type.value_or(QString()) == QLatin1String("extra"); }

    ZESTIVA_RECORD(custoestimatedata)
};

struct custoEstimateListModel {
    std::optional<bool> status;
    std::optional<QList<custoestimatedata>> data;  // none when the answer has no `data`
    std::optional<Amount> grand_total;

    ZESTIVA_RECORD(custoEstimateListModel)
};

}  // namespace zestiva
