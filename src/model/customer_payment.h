#pragma once
// The payments received from a customer, each value kept as the service sent it.

#include "model/record.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace zestiva {

struct Customerpayment {
    QJsonValue id;  // sent back as `paymentid`
    QJsonValue cusid;
    QJsonValue amount;
    QJsonValue paydate;
    QJsonValue details;
    QJsonValue created_by;
    QJsonValue created_at;
    QJsonValue deleted_at;
    QJsonValue deleted_by;
    QJsonValue created_by_name;

    ZESTIVA_RECORD(Customerpayment)
};

// The answer of the payment list: `customerpayment` only when the key holds a list.
struct paymentmodal {
    std::optional<QList<Customerpayment>> customerpayment;
    std::optional<bool> status;
    std::optional<QString> message;

    ZESTIVA_RECORD(paymentmodal)
};

}  // namespace zestiva
