/*
 * Puts the customer list and the customer form side by side, both working on the same
 * CustomerController. The constructor fetches the controllers that build() and buildForm() then
 * read. The form keeps no record of its own: the controller's isAddCustomer flag sets its title,
 * and the same flag with customerId tells the submit action whether to add or update. The session
 * role is read once while the form is built, and only an admin gets the add and submit buttons.
 */
#include "views/pages/Customer/ls_customer.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/customer/customer_controller.h"
#include "controllers/network_status_controller.h"
#include "controllers/translation_controller.h"
#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "controllers/route_names.h"
#include "views/pages/Customer/customer_form_fields.h"
#include "views/pages/Customer/customer_list.h"
#include "views/pages/screen_frame.h"
#include "views/themes/app_bar.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/material_icon.h"
#include "views/widget/record_list_view.h"
#include "views/widget/rounded_card.h"
#include "views/widget/plain_label.h"
#include "views/widget/elided_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zestiva {

LsCustomer::LsCustomer(QWidget *parent) : Page(parent) {
    setObjectName(QStringLiteral("LsCustomer"));
    ctrl_ = customerController();
    translation_ = Registry::put<TranslationController>();
}

// The navigation happens here, so false tells the caller not to go back by itself; it does not
// mean that the request was ignored.
bool LsCustomer::canGoBack() {
    Navigator::instance().pushNamed(route::dashboard);
    return false;
}

void LsCustomer::build() {
    network_ = Registry::put<NetworkStatusController>();
    const auto [outer, bar] = screenFrame(this, trKey(QStringLiteral("CUSTOMER")));
    auto *row = new QHBoxLayout;
    row->setContentsMargins(8, 0, 8, 8);
    row->setSpacing(12);
    // The list and the form have the same stretch of 1, so they share the spare width equally.
    // m_list must be set before placeLoadMoreBar() is called on it below, and that call comes
    // after the row has entered the outer layout.
    m_list = customerListView(ctrl_, network_, true, this);
    row->addWidget(m_list, 1);
    row->addWidget(buildForm(), 1);
    outer->addLayout(row, 1);
    m_list->placeLoadMoreBar(outer);
    installDrawer(this, bar);
    // The narrow event list's rows start folded after every drawing of a customer page.
    std::weak_ptr<CustomerController> weak = ctrl_;
    // A zero timer fires once control is back in the event loop, hence after build() has finished.
    // The weak pointer keeps the queued call from prolonging the controller's life, and with this
    // page as context the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [weak] {
        if (auto c = weak.lock())
            c->resetvisible();
    });
}

QWidget *LsCustomer::buildForm() {
    CustomerController &c = *ctrl_;
    const Role role = Session::role();
    auto *card = new RoundedCard(14, Qt::white, this);
    card->setObjectName(QStringLiteral("customerFormCard"));
    auto *col = new QVBoxLayout(card);
    const int m = RoundedCard::kShadowRoom;
    col->setContentsMargins(m + 4, m + 4, m + 4, m + 4);
    col->setSpacing(4);

    auto *head = new QHBoxLayout;
    auto *title = new ElidedLabel(card);
    title->setObjectName(QStringLiteral("formTitle"));
    boldTextStyle(18, color::TextBlack).applyTo(title);
    auto showTitle = [title, &c] {
        title->setText(trKey(c.isAddCustomer() ? QStringLiteral("Add Customer") : QStringLiteral("Update Customer")));
    };
    // The signal reports later changes only, so showTitle() is also called once by hand for the
    // first title. The notifier is part of the controller, so the captured reference is valid
    // whenever the signal fires.
    connect(&c.isAddCustomer, &RxNotifier::changed, title, showTitle);
    showTitle();
    head->addWidget(title, 1);
    if (role == Role::admin) {
        auto *add = new QToolButton(card);
        add->setObjectName(QStringLiteral("addCustomerButton"));
        add->setToolTip(trKey(QStringLiteral("Add Event")));
        add->setAutoRaise(true);
        add->setIcon(QIcon(materialIconPixmap(mi::add, 24, color::Blue)));
        add->setIconSize(QSize(24, 24));
        add->setCursor(Qt::PointingHandCursor);
        std::weak_ptr<CustomerController> weak = ctrl_;
        connect(add, &QToolButton::clicked, this, [weak] {
            if (auto ctrl = weak.lock()) {
                ctrl->clear();
                ctrl->clearCustomerForm();
            }
        });
        head->addWidget(add);
    }
    col->addLayout(head);

    auto *scroll = new QScrollArea(card);
    scroll->setFocusPolicy(Qt::NoFocus);  // Tab goes to the fields inside; the pane itself does nothing
    scroll->setObjectName(QStringLiteral("customerFormScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget;
    inner->setAutoFillBackground(false);
    auto *fields = new QVBoxLayout(inner);
    fields->setContentsMargins(0, 0, 8, 0);
    fields->addWidget(customerFormFields(c, translation_, true, inner));
    fields->addWidget(customerAuditRows(c, inner));
    if (role == Role::admin) {
        auto ctrl = ctrl_;
        std::weak_ptr<CustomerController> weak = ctrl_;
        std::weak_ptr<TranslationController> tr = translation_;
        // The flag and the id are read at the click and not when the button is made, so one button
        // serves both adding and updating. Both controllers are held weakly: without the customer
        // controller the click does nothing, while a translation controller that is gone reaches
        // submitCustomer() as a null pointer.
        QWidget *submit = customerSubmitButton(
            c,
            [weak, tr] {
                if (auto ctrl = weak.lock())
                    spawn(submitCustomer(ctrl, tr.lock(), ctrl->isAddCustomer(), ctrl->customerId()));
            },
            inner);
        fields->addSpacing(8);
        fields->addWidget(submit, 0, Qt::AlignHCenter);
    }
    // Takes up the spare height, so that the fields stay at the top when the pane is taller than
    // they are.
    fields->addStretch();
    // QScrollArea takes ownership of the widget, which was made without a parent. Its layout has
    // to be in place before this call, or the widget would not show.
    scroll->setWidget(inner);
    scroll->viewport()->setAutoFillBackground(false);
    col->addWidget(scroll, 1);
    return card;
}

}  // namespace zestiva
