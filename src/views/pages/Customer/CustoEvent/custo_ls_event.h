#pragma once
// The wide page of one customer's events: the event cards on the left, the event form pane on
// the right. Opened with an event id, the pane edits that event; with an empty one it starts
// as an empty add form.

#include "views/pages/Customer/CustoEvent/event_card.h"
#include "platform/page.h"
#include "views/widget/record_list_view.h"

#include <QPointer>
#include <memory>

namespace zestiva {

class CustomerController;
class NetworkStatusController;

// The customer's name in the interface language for the events pages' title; "Add Event" for
// a language that is neither English, Hindi nor the account's third language.
QString eventPageTitle(const QString &nameEng, const QString &nameHin, const QString &nameOth);

// The event cards of the open customer (both layouts).
RecordListBase *eventListView(const std::shared_ptr<CustomerController> &ctrl,
                              const std::shared_ptr<NetworkStatusController> &network, bool wide,
                              const EventPageCustomer &customer, QWidget *page);

class custoLsEvent : public Page {
    Q_OBJECT
public:
    custoLsEvent(QString customerId, QString eventId, QString nameEng, QString nameHin, QString nameOth,
                 QWidget *parent = nullptr);
    const QString customerId, eventId, nameEng, nameHin, nameOth;
    RecordListBase *list() const { return m_list; }

protected:
    void build() override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildPane();
    void start();
    // Back on the page with the pane editing an event whose record it no longer holds (a card's
    // "Expanse" emptied the form): the record loads again.
    void reloadEditedEvent();

    std::shared_ptr<CustomerController> ctrl_;
    std::shared_ptr<NetworkStatusController> network_;
    QPointer<RecordListBase> m_list;
    bool m_started = false;
};

}  // namespace zestiva
