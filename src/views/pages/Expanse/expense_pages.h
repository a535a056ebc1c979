#pragma once
// The expense lines of one customer event ("Expanse"): the wide page keeps the lines and the
// expense form side by side; the narrow list opens the form page `paymentFrom`. The lines and the
// form belong to the shared customer controller. Only the user's own lines open for editing and
// offer delete; a staff user is given only their own lines.

#include "controllers/customer/customer_records.h"
#include "controllers/network_status_controller.h"
#include "platform/page.h"

#include <QCoroTask>
#include <memory>

namespace zestiva {

class CustomerController;

class ExpenseListPage : public Page {
    Q_OBJECT
public:
    ExpenseListPage(const QString &routeName, bool wide, QString eventId, QString nameEng, QString nameHin,
                    QString nameOth, QWidget *parent);

    const QString eventId, nameEng, nameHin, nameOth;
    bool isWide() const { return m_wide; }

    // A tap on the line at `position` (only own lines react).
    void tapLine(int position);
    void askDelete(int position);
    // The narrow list's plus button.
    void newLine();

protected:
    void build() override;

private:
    QWidget *lineEntry(const EventPaymentRecord &line, int position, bool narrow);
    QCoro::Task<> openForUpdate(QString lineId);

    bool m_wide;
    std::shared_ptr<CustomerController> m_ctrl;
    std::shared_ptr<NetworkStatusController> m_network;
};

// The wide page: event id, customer's name_eng, name_oth, name_hin.
class custoEvtLspayment : public ExpenseListPage {
    Q_OBJECT
public:
    custoEvtLspayment(QString eventId, QString nameEng, QString nameOth, QString nameHin, QWidget *parent = nullptr)
        : ExpenseListPage(QStringLiteral("custoEvtLspayment"), true, std::move(eventId), std::move(nameEng),
                          std::move(nameHin), std::move(nameOth), parent) {}
};

// The narrow list: event id, customer's name_eng, name_hin, name_oth.
class paymentList : public ExpenseListPage {
    Q_OBJECT
public:
    paymentList(QString eventId, QString nameEng, QString nameHin, QString nameOth, QWidget *parent = nullptr)
        : ExpenseListPage(QStringLiteral("paymentList"), false, std::move(eventId), std::move(nameEng),
                          std::move(nameHin), std::move(nameOth), parent) {}
};

// The narrow form page of one expense line: a new line (`add`) or the line `lineId`.
class paymentFrom : public Page {
    Q_OBJECT
public:
    paymentFrom(QString eventId, QString lineId, bool add, QWidget *parent = nullptr);
    const QString eventId, lineId;
    const bool add;

protected:
    void build() override;

private:
    std::shared_ptr<CustomerController> m_ctrl;
};

// The expense form (amount, date, details, notes, who and when, SUBMIT) on the shared
// controller. `adding` tells the mode; `lineId` the line an update sends.
QWidget *expenseForm(std::shared_ptr<CustomerController> ctrl, QString eventId, std::function<bool()> adding,
                     std::function<QString()> lineId, QWidget *parent);

}  // namespace zestiva
