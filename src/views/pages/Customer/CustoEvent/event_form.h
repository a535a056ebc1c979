#pragma once
// The narrow form that adds an event to a customer or changes one (opened after the event was
// loaded into the controller).

#include "platform/page.h"

#include <memory>

namespace zestiva {

class CustomerController;

class EventForm : public Page {
    Q_OBJECT
public:
    EventForm(QString eventId, QString customerId, QString customerNameEng, QString eventNameEng, QString eventNameHin,
              QString eventNameOth, bool isAdd, QWidget *parent = nullptr);
    const QString eventId, customerId, customerNameEng, eventNameEng, eventNameHin, eventNameOth;
    const bool isAdd;

protected:
    void build() override;

private:
    std::shared_ptr<CustomerController> ctrl_;
};

}  // namespace zestiva
