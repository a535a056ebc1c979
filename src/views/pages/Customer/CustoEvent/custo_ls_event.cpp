/*
 * Builds the wide page of one customer's events, a card list beside an add-or-edit form, both
 * bound to one shared CustomerController. build() assembles the widgets and queues start(), which
 * puts the controller into add or edit mode and begins the loads. From then on the form pane
 * follows the controller's isAddEvent, eventId and eventLoad through their change signals. A
 * card's "Edit" therefore switches the pane by changing those values, without calling the page.
 */
#include "views/pages/Customer/CustoEvent/custo_ls_event.h"

#include "consts/color.h"
#include "consts/decoration.h"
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
#include "platform/translator.h"
#include "views/pages/Customer/CustoEvent/event_form_fields.h"
#include "views/pages/screen_frame.h"
#include "views/themes/app_bar.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/focus_ring.h"
#include "views/widget/material_icon.h"
#include "views/widget/record_list_view.h"
#include "views/widget/rounded_card.h"
#include "views/widget/plain_label.h"
#include "views/widget/elided_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zestiva {

// The fixed codes are tested before the account's third language, so if that language were "hi"
// the result would still be nameHin. The language is read once per call, so the text returned does
// not follow a later change.
QString eventPageTitle(const QString &nameEng, const QString &nameHin, const QString &nameOth) {
    const QString code = WidgetDrawer::selectedLanguageCode();
    if (code == QLatin1String("en"))
        return nameEng;
    if (code == QLatin1String("hi"))
        return nameHin;
    if (code == Session::thirdLanguage())
        return nameOth;
    return QStringLiteral("Add Event");
}

RecordListBase *eventListView(const std::shared_ptr<CustomerController> &ctrl,
                              const std::shared_ptr<NetworkStatusController> &network, bool wide,
                              const EventPageCustomer &customer, QWidget *page) {
    // The list stores the card builder and the refresh callback, so they hold the page and the
    // controller weakly. A refresh after the controller is gone does nothing.
    QPointer<QWidget> guard(page);
    auto *list = new RecordListView<CustomerEventRecord>(
        ctrl->customerEvents,
        [wide, customer, guard](const CustomerEventRecord &r, const CardContext &at) {
            return eventCard(r, at.position, wide, customer, guard);
        },
        page);
    list->setObjectName(QStringLiteral("eventList"));
    std::weak_ptr<CustomerController> weak = ctrl;
    const QString id = customer.id;
    list->online(network->isConnected).loads(ctrl->customerEventsLoad).onRefresh([weak, id] {
        if (auto c = weak.lock())
            spawn(c->fetchCustoEventData(id));
    });
    // A narrow card draws its further button rows according to visibleRows, so a fold or unfold
    // has to redraw the list. Wide cards are drawn unfolded and ignore that map.
    if (!wide)
        list->rebuildOn(ctrl->visibleRows);
    return list;
}

custoLsEvent::custoLsEvent(QString customerId, QString eventId, QString nameEng, QString nameHin, QString nameOth,
                           QWidget *parent)
    : Page(parent),
      customerId(std::move(customerId)),
      eventId(std::move(eventId)),
      nameEng(std::move(nameEng)),
      nameHin(std::move(nameHin)),
      nameOth(std::move(nameOth)) {
    // The constructor's parameters hide the members of the same names, and they have been moved
    // from by now. Code added to this body must read the members through this->.
    setObjectName(QStringLiteral("custoLsEvent"));
    ctrl_ = customerController();
}

void custoLsEvent::start() {
    // A second run in add mode would clear a form that is already being filled in.
    if (m_started)
        return;
    m_started = true;
    CustomerController &c = *ctrl_;
    // The pane never shows one event's values under another's id: no id gives an empty add
    // form, an id the edit form of that event alone.
    if (eventId.isEmpty()) {
        // clear() comes before the two assignments, so the empty id and the add mode stand
        // whatever clear() leaves in them.
        c.clear();
        c.eventId = QString();
        c.isAddEvent = true;
    } else {
        // The id is set before the load starts, so a record of another event still held by the
        // shared controller no longer matches and the pane hides its fields.
        c.eventId = eventId;
        c.isAddEvent = false;
        spawn(ctrl_->fetchSingalCustoEvent(eventId));
    }
    spawn(ctrl_->fetchCustoEventData(customerId));
}

void custoLsEvent::showEvent(QShowEvent *event) {
    Page::showEvent(event);
    // Until start() has run, the controller may still carry an id from an earlier page, and
    // start() issues the first load itself.
    if (m_started)
        reloadEditedEvent();
}

void custoLsEvent::reloadEditedEvent() {
    const CustomerController &c = *ctrl_;
    // Reloading is limited to the state None: a held record is kept, and a failed load keeps its
    // message. The id comes from the controller, not from this page's own eventId, because a
    // card's "Edit" may have chosen another event since.
    if (c.isAddEvent() || c.eventId().isEmpty() || c.eventLoad() != CustomerController::EventLoad::None)
        return;
    spawn(ctrl_->fetchSingalCustoEvent(c.eventId()));
}

void custoLsEvent::build() {
    // The list reads network_->isConnected while it is being built, so this pointer must be set
    // first.
    network_ = Registry::put<NetworkStatusController>();
    Registry::put<custoEvtPdfcontroller>();  // the document choices of every card on this page
    Registry::put<Calculatorcontroller>();  // the cost figures that every card's "Calc" loads
    Registry::put<messageListcontroller>();  // the message thread the cards open
    Registry::put<EventlogsController>();  // the menu's change log the cards open
    const auto [outer, bar] = screenFrame(this, eventPageTitle(nameEng, nameHin, nameOth));
    installDrawer(this, bar);  // the language can be changed here too
    auto *row = new QHBoxLayout;
    row->setContentsMargins(8, 0, 8, 8);
    row->setSpacing(12);
    m_list = eventListView(ctrl_, network_, true, EventPageCustomer{customerId, nameEng, nameHin, nameOth}, this);
    row->addWidget(m_list, 1);
    row->addWidget(buildPane(), 1);
    outer->addLayout(row, 1);
    // The zero timer runs start() from the event loop after build() has returned, when the pane's
    // connections exist and see the mode and load changes. With the page as its context, it does
    // not fire once the page is destroyed.
    QTimer::singleShot(0, this, [this] { start(); });
}

QWidget *custoLsEvent::buildPane() {
    CustomerController &c = *ctrl_;
    const Role role = Session::role();
    auto *card = new RoundedCard(14, Qt::white, this);
    card->setObjectName(QStringLiteral("eventFormPane"));
    auto *col = new QVBoxLayout(card);
    const int m = RoundedCard::kShadowRoom;
    col->setContentsMargins(m + 4, m + 4, m + 4, m + 4);
    auto *head = new QHBoxLayout;
    auto *title = new ElidedLabel(card);
    title->setObjectName(QStringLiteral("formTitle"));
    boldTextStyle(18, color::TextBlack).applyTo(title);
    // Called once directly as well, since the connection reports later changes and would leave the
    // title empty at first.
    auto showTitle = [title, &c] {
        title->setText(trKey(c.isAddEvent() ? QStringLiteral("Add Event") : QStringLiteral("Update Event")));
    };
    connect(&c.isAddEvent, &RxNotifier::changed, title, showTitle);
    showTitle();
    head->addWidget(title, 1);
    std::weak_ptr<CustomerController> weak = ctrl_;
    // Stays null for roles other than admin and manager. Its click handler is connected further
    // down because it needs the scroll area and the form, which do not exist yet.
    QToolButton *add = nullptr;
    if (role == Role::admin || role == Role::manager) {
        add = new QToolButton(card);
        add->setObjectName(QStringLiteral("addEventButton"));
        add->setToolTip(trKey(QStringLiteral("Add Event")));
        add->setIcon(QIcon(materialIconPixmap(mi::add, 20, Qt::white)));
        add->setIconSize(QSize(20, 20));
        add->setFixedSize(32, 32);
        add->setCursor(Qt::PointingHandCursor);
        add->setStyleSheet(QStringLiteral("QToolButton { background: #4F84E0; border-radius: 16px; }"));
        // The style sheet draws no focus: a white ring inside the blue circle shows it.
        showFocusRing(add, 13, Qt::white, 3);
        head->addWidget(add);
    }
    col->addLayout(head);
    auto *scroll = new QScrollArea(card);
    scroll->setObjectName(QStringLiteral("eventFormScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget;
    auto *fields = new QVBoxLayout(inner);
    fields->setContentsMargins(0, 0, 8, 0);
    // The customer is fixed when the pane is built, while the submit callback reads the mode and
    // event id at the moment it runs. After a card's "Edit" it therefore submits for that card's
    // event.
    const QString customer = customerId;
    fields->addWidget(eventFormFields(
        c,
        [weak] {
            auto ctrl = weak.lock();
            return !ctrl || ctrl->isAddEvent();
        },
        [weak, customer] {
            if (auto ctrl = weak.lock())
                spawn(submitEvent(ctrl, ctrl->isAddEvent(), customer, ctrl->eventId()));
        },
        inner));
    fields->addStretch();
    scroll->setWidget(inner);
    scroll->viewport()->setAutoFillBackground(false);
    col->addWidget(scroll, 1);
    if (add) {
        // "+" starts a new event at the form's top, with its first field ready (not the field an
        // edit left the focus in further down).
        connect(add, &QToolButton::clicked, this, [weak, scroll, inner] {
            if (auto ctrl = weak.lock()) {
                ctrl->clear();
                ctrl->isAddEvent = true;
            }
            scroll->verticalScrollBar()->setValue(0);
            if (QWidget *first = Navigator::firstField(inner))
                first->setFocus(Qt::OtherFocusReason);
        });
    }

    // Editing, the fields show only once the pane holds its event (never defaults under "Update
    // Event"); a load that failed says so instead.
    auto *status = new PlainLabel(trKey(QStringLiteral("The event could not be loaded. Please try again.")), card);
    status->setObjectName(QStringLiteral("eventFormStatus"));
    status->setWordWrap(true);
    status->setAlignment(Qt::AlignCenter);
    mediumTextStyle(15, color::TextBlack).applyTo(status);
    col->addWidget(status, 1);
    auto showFields = [&c, scroll, status] {
        using Load = CustomerController::EventLoad;
        // If eventId changes to "7" while the record of "5" is still Loaded, holds is false and
        // both the form and the failure text are hidden. The fields return when loadedEventId is
        // "7" as well.
        const bool holds = c.isAddEvent() || (c.eventLoad() == Load::Loaded && c.loadedEventId() == c.eventId() &&
                                              !c.eventId().isEmpty());
        scroll->setVisible(holds);
        status->setVisible(!holds && c.eventLoad() == Load::Failed);
    };
    // loadedEventId is not watched here, so it has to be in place before eventLoad reports Loaded;
    // otherwise the fields would stay hidden.
    for (RxNotifier *changes : std::initializer_list<RxNotifier *>{&c.isAddEvent, &c.eventId, &c.eventLoad})
        connect(changes, &RxNotifier::changed, card, showFields);
    showFields();
    return card;
}

}  // namespace zestiva
