/*
 * Shows the customers as searchable cards, in a list view that both customer pages use and in the
 * narrow page around it. The view draws the controller's `customerList`; the text in its search
 * box goes to searchCustomers(), and the controller's filtered result comes back through that same
 * list. Refresh and LOAD MORE call the controller too, so the widgets own no records. The page
 * adds the frame, the drawer and an administrator's add button, which prepares the controller
 * before it opens the form.
 */
#include "views/pages/Customer/customer_list.h"

#include "consts/color.h"
#include "controllers/customer/customer_controller.h"
#include "controllers/network_status_controller.h"
#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "controllers/route_names.h"
#include "views/pages/Customer/customer_card.h"
#include "views/pages/Customer/customer_form.h"
#include "views/pages/screen_frame.h"
#include "views/themes/app_bar.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/global_text_field.h"
#include "views/widget/record_list_view.h"
#include "views/widget/round_add_button.h"

#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zestiva {

// Both pointers are dereferenced while the list is set up, so neither may be null. `wide` is
// captured by value because the card callbacks run long after this call has returned.
RecordListBase *customerListView(const std::shared_ptr<CustomerController> &ctrl,
                                 const std::shared_ptr<NetworkStatusController> &network, bool wide, QWidget *parent) {
    auto *list = new RecordListView<CustomerRecord>(
        ctrl->customerList,
        [wide](const CustomerRecord &r, const CardContext &at) { return customerCard(r, at.position, wide); }, parent);
    list->setObjectName(QStringLiteral("customerList"));
    std::weak_ptr<CustomerController> weak = ctrl;
    // The controller filters: `customerList` is the search result, filtered once per change of
    // the text. The list view shows what it holds.
    list->search(trKey(QStringLiteral("Search here (અહીં શોધો)")), {})
        .reuse([wide](QWidget *card, const CustomerRecord &r, const CardContext &at) {
            // The same `wide` as in the build callback: rebindCustomerCard() answers false for a
            // card that was built for the other page.
            return rebindCustomerCard(card, r, at.position, wide);
        })
        .online(network->isConnected)
        .loads(ctrl->customerListLoad)
        .onRefresh([weak] {
            if (auto c = weak.lock())
                spawn(c->fetchCustomerData());
        })
        .loadMore(
            ctrl->hasMore,
            [weak]() -> QCoro::Task<> {
                // `c` lives in the coroutine's frame and keeps the controller alive until the load
                // has ended, even when the page is closed meanwhile.
                if (auto c = weak.lock())
                    co_await c->loadMoreUCusto();
            },
            &ctrl->isLoadingMore)
        .loadsMore(ctrl->customerMoreLoad);
    list->searchField()->setObjectName(QStringLiteral("customerSearch"));
    QPointer<RecordListBase> view(list);
    auto filter = [weak, view] {
        // The first call returns the observable text, the second reads its current value.
        if (auto c = weak.lock(); c && view)
            c->searchCustomers(view->searchText()());
    };
    // With the list as context, both connections end with the view. This matters most for the
    // controller's signal below, since the controller can outlive the page.
    QObject::connect(&list->searchText(), &RxNotifier::changed, list, filter);
    // A page loaded later (refresh, LOAD MORE, an add) is filtered by the text in the box too.
    QObject::connect(&ctrl->allCustomerList, &RxNotifier::changed, list, filter);
    // The list shows what the box holds from the start: a list an earlier page filtered (its box
    // gone with it) is not left standing under this one's empty box.
    filter();
    return list;
}

CustomerList::CustomerList(QWidget *parent) : Page(parent) {
    setObjectName(QStringLiteral("CustomerList"));
    ctrl_ = customerController();
}

// Going back opens the dashboard whatever page came before; the false answer keeps the caller from
// also going back by itself.
bool CustomerList::canGoBack() {
    Navigator::instance().pushNamed(route::dashboard);
    return false;
}

void CustomerList::build() {
    // Obtained before the list is made, since customerListView() connects to its `isConnected` at
    // once.
    network_ = Registry::put<NetworkStatusController>();
    const auto [outer, bar] = screenFrame(this, trKey(QStringLiteral("CUSTOMER")));
    m_list = customerListView(ctrl_, network_, false, this);
    auto *col = new QVBoxLayout;
    col->setContentsMargins(8, 0, 8, 0);
    col->addWidget(m_list, 1);
    outer->addLayout(col, 1);
    if (Session::role() == Role::admin) {
        auto *add = roundAddButton(QStringLiteral("addCustomerButton"), trKey(QStringLiteral("Add Customer")), this);
        std::weak_ptr<CustomerController> weak = ctrl_;
        connect(add, &QToolButton::clicked, this, [weak] {
            if (auto c = weak.lock()) {
                // The form's fields show the controller's values as they stand, so both calls come
                // before the form is made; otherwise an earlier customer's values could appear in
                // it. The empty names and id go with add mode.
                c->clear();
                c->clearCustomerForm();
                Navigator::instance().push(new CustomerForm(QString(), QString(), QString(), QString(), true));
            }
        });
        addRoundButtonFoot(outer, add);
    }
    installDrawer(this, bar);
    std::weak_ptr<CustomerController> weak = ctrl_;
    // Runs when control is back in the event loop, after build() has returned, and is dropped if
    // the page is destroyed first.
    QTimer::singleShot(0, this, [weak] {
        if (auto c = weak.lock())
            c->resetvisible();
    });
}

}  // namespace zestiva
