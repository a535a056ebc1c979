#pragma once
// The payments received from one customer: the wide page keeps the list and the payment form
// side by side, the narrow page shows the list and opens the form in a dialog.

#include "controllers/network_status_controller.h"
#include "controllers/customer/payment_controller.h"
#include "platform/page.h"

#include <memory>

namespace zestiva {

class PaymentPage : public Page {
    Q_OBJECT
public:
    PaymentPage(const QString &routeName, bool wide, QString cusid, QString nameEng, QString nameOth, QString nameHin,
                QWidget *parent);

    const QString cusid, nameEng, nameOth, nameHin;
    bool isWide() const { return m_wide; }

    // Edit of the payment at `position`.
    void editPayment(int position);
    void askDelete(int position);
    // The narrow page's form dialog, for a new payment (add) or payment `paymentid`.
    void addPayment(bool add, const QString &customerId, const QString &paymentid);

protected:
    void build() override;

private:
    QWidget *paymentCard(const Customerpayment &payment, int position);
    QWidget *formPanel(bool wide, bool add, const QString &customerId, const QString &paymentid, QWidget *parent);
    QCoro::Task<> editNarrow(QString customerId, QString paymentid);

    bool m_wide;
    std::shared_ptr<paymentController> m_ctrl;
    std::shared_ptr<NetworkStatusController> m_network;
};

}  // namespace zestiva
