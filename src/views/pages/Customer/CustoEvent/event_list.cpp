/*
 * Shows the events of one customer as a narrow page, with a spinner in place of the list while the
 * controller is submitting. build() first registers the controllers that the cards rely on, then
 * creates the list and the spinner, adds the add button for administrators and managers, and
 * finally schedules the first fetch. The list and the add form work through the customer
 * controller, which is why it is cleared before an empty form opens.
 */
#include "views/pages/Customer/CustoEvent/event_list.h"

#include "consts/color.h"
#include "controllers/calculator_controller.h"
#include "controllers/customer/eventlogs_controller.h"
#include "controllers/customer/message_list_controller.h"
#include "controllers/documents/custo_evt_pdf_controller.h"
#include "controllers/customer/customer_controller.h"
#include "controllers/network_status_controller.h"
#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/session.h"
#include "views/pages/Customer/CustoEvent/custo_ls_event.h"
#include "views/pages/Customer/CustoEvent/event_form.h"
#include "views/pages/screen_frame.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/material_icon.h"
#include "views/widget/record_list_view.h"
#include "views/widget/round_add_button.h"
#include "views/widget/small_spinner.h"

#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zestiva {

EventList::EventList(QString customerId, QString nameEng, QString nameHin, QString nameOth, QWidget *parent)
    : Page(parent),
      customerId(std::move(customerId)),
      nameEng(std::move(nameEng)),
      nameHin(std::move(nameHin)),
      nameOth(std::move(nameOth)) {
    setObjectName(QStringLiteral("EventList"));
    ctrl_ = customerController();
}

void EventList::build() {
    // These registrations come before eventListView, so the controllers are in place when cards
    // are created.
    network_ = Registry::put<NetworkStatusController>();
    Registry::put<custoEvtPdfcontroller>();  // the document choices of every card on this page
    Registry::put<Calculatorcontroller>();  // the cost figures that every card's "Calc" loads
    Registry::put<messageListcontroller>();  // the message thread the cards open
    Registry::put<EventlogsController>();  // the menu's change log the cards open
    const auto [outer, bar] = screenFrame(this, eventPageTitle(nameEng, nameHin, nameOth));
    installDrawer(this, bar);  // the language can be changed here too
    // Page 0 is the list and page 1 the spinner. Switching pages hides the list without destroying
    // it, so it is still there when the submission ends.
    auto *stack = new QStackedWidget(this);
    m_list = eventListView(ctrl_, network_, false, EventPageCustomer{customerId, nameEng, nameHin, nameOth}, this);
    stack->addWidget(m_list);
    auto *busy = new QWidget(stack);
    busy->setObjectName(QStringLiteral("eventListBusy"));
    auto *busyCol = new QVBoxLayout(busy);
    busyCol->addWidget(new SmallSpinner(busy, color::Blue, 32), 0, Qt::AlignCenter);
    stack->addWidget(busy);
    CustomerController &c = *ctrl_;
    // The reference stays valid because the page holds the controller in ctrl_. The direct call
    // below sets the page for a submission already under way, which the signal would not report.
    auto showBusy = [stack, busy, &c] { stack->setCurrentIndex(c.isSubmitting() ? 1 : 0); };
    connect(&c.isSubmitting, &RxNotifier::changed, stack, showBusy);
    showBusy();
    auto *col = new QVBoxLayout;
    col->setContentsMargins(8, 0, 8, 8);
    col->addWidget(stack, 1);
    outer->addLayout(col, 1);

    const Role role = Session::role();
    if (role == Role::admin || role == Role::manager) {
        auto *add = roundAddButton(QStringLiteral("addEventButton"), QString(), this);
        std::weak_ptr<CustomerController> weak = ctrl_;
        const QString id = customerId, name = nameEng;
        connect(add, &QToolButton::clicked, this, [weak, id, name] {
            if (auto ctrl = weak.lock()) {
                // Must come before the push: the form's fields show the controller's values, and
                // those of an event opened earlier would otherwise appear in the new one. The
                // event id and names are empty because add mode does not need them.
                ctrl->clear();
                Navigator::instance().push(new EventForm(QString(), id, name, QString(), QString(), QString(), true));
            }
        });
        addRoundButtonFoot(outer, add);
    }
    if (!m_started) {
        // Set before the timer is started, so running build() again does not schedule a second
        // fetch.
        m_started = true;
        std::weak_ptr<CustomerController> weak = ctrl_;
        const QString id = customerId;
        // A zero delay lets build() finish before the fetch starts from the event loop. With the
        // page as context, the call is dropped if the page is destroyed first.
        QTimer::singleShot(0, this, [weak, id] {
            if (auto c = weak.lock())
                spawn(c->fetchCustoEventData(id));
        });
    }
}

}  // namespace zestiva
