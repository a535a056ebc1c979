#pragma once
// The estimate lines of one customer, with their total: hand-made lines are added, changed and
// deleted here, a line made from an event opens that event's form, and the estimate prints (the
// wide page through the save dialog, the narrow page into the PDF viewer).
//
// Only hand-made lines offer Delete: a line made from an event goes with its event.

#include "controllers/customer/custoestimate_controller.h"
#include "controllers/network_status_controller.h"
#include "platform/page.h"

#include <QPointer>
#include <memory>

class QLabel;

namespace zestiva {

class EstimatePage : public Page {
    Q_OBJECT
public:
    EstimatePage(const QString &routeName, bool wide, QString cusid, QString customerName, QWidget *parent);

    const QString cusid;
    const QString customerName;
    bool isWide() const { return m_wide; }

    void openAddDialog();
    // Edit of the line at `position` of the held lines.
    void editLine(int position);
    void askDelete(int position);
    void openPdfDialog();
    // The estimate printed with the chosen type and rates.
    QCoro::Task<> print();
    // The total shown (the sum of the lines' totals).
    QString totalText() const;

protected:
    void build() override;

private:
    QWidget *lineCard(const custoestimatedata &line, int position);
    void lineDialog(bool adding, const QString &lineId);
    QCoro::Task<> openEvent(custoestimatedata line);

    bool m_wide;
    std::shared_ptr<CustoestimateController> m_ctrl;
    std::shared_ptr<NetworkStatusController> m_network;
    QPointer<QLabel> m_total;
};

}  // namespace zestiva
