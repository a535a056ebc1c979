/*
 * Maps the payment answer and its rows to their records. Row values stay raw, so an amount of 500
 * and one of "500" remain different kinds, while `status` and `message` are typed.
 */
#include "model/customer_payment.h"

namespace zestiva {

// Unlike the estimate lines, a payment may carry values in `deleted_at` and `deleted_by`.
ZESTIVA_RECORD_TABLE(Customerpayment, field("id", &Customerpayment::id), field("cusid", &Customerpayment::cusid),
                     field("amount", &Customerpayment::amount), field("paydate", &Customerpayment::paydate),
                     field("details", &Customerpayment::details), field("created_by", &Customerpayment::created_by),
                     field("created_at", &Customerpayment::created_at),
                     field("deleted_at", &Customerpayment::deleted_at),
                     field("deleted_by", &Customerpayment::deleted_by),
                     field("created_by_name", &Customerpayment::created_by_name))

ZESTIVA_RECORD_TABLE(paymentmodal, field("customerpayment", &paymentmodal::customerpayment).omitWhenNull(),
                     field("status", &paymentmodal::status), field("message", &paymentmodal::message))

}  // namespace zestiva
