#pragma once
// The payments received from one customer and the payment form.
//
// The list belongs to one customer: a load for another customer empties it first and puts the
// form back into add mode, so a payment of one customer is never shown or updated under
// another. A load that fails empties the list too (and `paymentsLoad` tells why): no row of an
// earlier visit stays as if it were current. A write needs an amount above 0 (the request helper
// sends the same write once), and
// an add that succeeded empties the form (a second tap can't record the payment twice).

#include "model/customer_payment.h"
#include "platform/list_load.h"
#include "platform/record_load.h"
#include "services/request.h"
#include "platform/registry.h"
#include "platform/rx.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <memory>

namespace zestiva {

class paymentController : public Controller, public std::enable_shared_from_this<paymentController> {
    Q_OBJECT
public:
    paymentController();

    TextController amount;
    Rx<QDateTime> payDate;
    Rx<bool> isAdd{true};
    Rx<QString> paymentId;
    RxList<Customerpayment> payments;
    // Where the load of `payments` stands: after a failed load the list is empty and says so.
    ListLoad paymentsLoad;
    Rx<QString> createdBy;
    TextController details;
    // The payment that the form holds for an update: it is updated only once it loaded.
    RecordLoad record;

    QCoro::Task<bool> getallpayment(QString cusid);
    // Loads the payment into the form (a form that holds another payment is emptied first); true
    // when it loaded. An answer overtaken by a later load or by add mode fills nothing.
    QCoro::Task<bool> getsinglepayment(QString paymentid);
    QCoro::Task<bool> addpayment(QString cusid);
    // Sends nothing unless the form holds the payment `paymentid` (a notice says why).
    QCoro::Task<bool> updatepayment(QString cusid, QString paymentid);
    // Add mode with an empty form; a load under way no longer fills it.
    void startAdding();
    // Deletes payment `paymentid`; `index` is its row (the row is found by its id when they
    // disagree).
    QCoro::Task<bool> deletepayment(QString paymentid, int index);
    // The amount and details empty, the date now, no creator; the mode and the list stay.
    void clear();

    // A page opens for `cusid`: another customer's payments go and the form returns to add mode.
    void showCustomer(const QString &cusid);
    // The customer whose payments `payments` holds ("" while none).
    QString customerId() const { return m_customer; }

private:
    // The amount typed is a number above 0; otherwise the notice, and false.
    bool amountGiven() const;
    QCoro::Task<bool> write(QString address, QString cusid, QString paymentid);
    QString m_customer;
};

}  // namespace zestiva
