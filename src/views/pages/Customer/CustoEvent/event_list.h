#pragma once
// The narrow list of one customer's events, with the "+" that opens the narrow event form.

#include "platform/page.h"
#include "views/widget/record_list_view.h"

#include <QPointer>
#include <memory>

class QStackedWidget;

namespace zestiva {

class CustomerController;
class NetworkStatusController;

class EventList : public Page {
    Q_OBJECT
public:
    EventList(QString customerId, QString nameEng, QString nameHin, QString nameOth, QWidget *parent = nullptr);
    const QString customerId, nameEng, nameHin, nameOth;
    RecordListBase *list() const { return m_list; }

protected:
    void build() override;

private:
    std::shared_ptr<CustomerController> ctrl_;
    std::shared_ptr<NetworkStatusController> network_;
    QPointer<RecordListBase> m_list;
    bool m_started = false;
};

}  // namespace zestiva
