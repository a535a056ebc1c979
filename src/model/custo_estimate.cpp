/*
 * Maps the estimate answer and its lines to their records, with two local field readers for the
 * stricter cases. `decimal` takes quantities and money only as JSON numbers, and `alwaysNull`
 * guards the deletion keys. Both are templates over the record type, so `decimal` serves the lines
 * and the answer's `grand_total` alike.
 */
#include "model/custo_estimate.h"

namespace zestiva {

namespace {

// A quantity or money value that must come as a JSON number; any fraction is fine.
template <typename R>
Field<R> decimal(const char *key, std::optional<Amount> R::*m) {
    // A missing value gives none, which differs from an amount of 0. The number 0.5 is accepted,
    // but the text "0.5" is refused before it can reach `Amount::from`.
    return valueField(key, m, [](const QJsonObject &o, const QString &k) -> std::optional<Amount> {
        const auto v = json::present(o, k);
        if (!v)
            return std::nullopt;
        if (!v->isDouble())
            json::wrongKind(k, *v, "a number");
        return Amount::from(*v);
    });
}

// A key the service always sends as null; anything else fails the answer.
template <typename R>
Field<R> alwaysNull(const char *key, QJsonValue R::*m) {
    // The member ends up null on success, so it carries no information; the field exists to check
    // the key.
    return valueField(key, m, [](const QJsonObject &o, const QString &k) -> QJsonValue {
        if (const auto v = json::present(o, k))
            json::wrongKind(k, *v, "null");
        return QJsonValue();
    });
}

}  // namespace

// A line with a deletion mark fails the read, and with it the whole estimate.
ZESTIVA_RECORD_TABLE(custoestimatedata, field("id", &custoestimatedata::id), field("cusid", &custoestimatedata::cusid),
                     field("type", &custoestimatedata::type), field("details", &custoestimatedata::details),
                     decimal("qty", &custoestimatedata::qty), decimal("rate", &custoestimatedata::rate),
                     field("cdate", &custoestimatedata::cdate), field("created_at", &custoestimatedata::created_at),
                     field("created_by", &custoestimatedata::created_by),
                     alwaysNull("deleted_at", &custoestimatedata::deleted_at),
                     alwaysNull("deleted_by", &custoestimatedata::deleted_by),
                     decimal("total", &custoestimatedata::total))

ZESTIVA_RECORD_TABLE(custoEstimateListModel, field("status", &custoEstimateListModel::status),
                     field("data", &custoEstimateListModel::data).omitWhenNull(),
                     decimal("grand_total", &custoEstimateListModel::grand_total))

}  // namespace zestiva
