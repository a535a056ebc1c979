/*
 * Builds the scrolling page around the shared event form and passes its submission on to the
 * customer controller. The constructor stores the ids, names and mode and takes the controller;
 * build() then works out the title, lays out the frame and scroll area, and gives eventFormFields
 * two callbacks, one answering add or edit and one starting submitEvent. The edited values live in
 * the controller, not in the page.
 */
#include "views/pages/Customer/CustoEvent/event_form.h"

#include "controllers/customer/customer_controller.h"
#include "platform/async.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "views/pages/Customer/CustoEvent/event_form_fields.h"
#include "views/pages/screen_frame.h"
#include "views/themes/widget_drawer.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace zestiva {

// The parameters hide the members of the same names and are moved from here, so code added to the
// body would read moved-from strings.
EventForm::EventForm(QString eventId, QString customerId, QString customerNameEng, QString eventNameEng,
                     QString eventNameHin, QString eventNameOth, bool isAdd, QWidget *parent)
    : Page(parent),
      eventId(std::move(eventId)),
      customerId(std::move(customerId)),
      customerNameEng(std::move(customerNameEng)),
      eventNameEng(std::move(eventNameEng)),
      eventNameHin(std::move(eventNameHin)),
      eventNameOth(std::move(eventNameOth)),
      isAdd(isAdd) {
    setObjectName(QStringLiteral("EventForm"));
    ctrl_ = customerController();
}

void EventForm::build() {
    QString title;
    if (isAdd) {
        title = trKey(QStringLiteral("Add Event"));
    } else {
        // Event "Wedding" of customer "ABC" gives "Wedding (ABC)" in English; the other two
        // languages show the event name alone.
        const QString code = WidgetDrawer::selectedLanguageCode();
        if (code == QLatin1String("en"))
            title = eventNameEng + QStringLiteral(" (") + customerNameEng + QStringLiteral(")");
        else if (code == QLatin1String("hi"))
            title = eventNameHin;
        else if (code == Session::thirdLanguage())
            title = eventNameOth;
    }
    const auto [outer, bar] = screenFrame(this, title);
    installDrawer(this, bar);  // the language can be changed here too
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("eventFormScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    paintOnBackground(scroll);
    auto *inner = new QWidget;
    auto *col = new QVBoxLayout(inner);
    col->setContentsMargins(12, 0, 12, 12);
    // The callback works on copies and a weak pointer, so it neither touches the page nor prolongs
    // the controller's life. lock() gives submitEvent a strong pointer for its whole run.
    std::weak_ptr<CustomerController> weak = ctrl_;
    const bool add = isAdd;
    const QString customer = customerId, event = eventId;
    col->addWidget(eventFormFields(
        *ctrl_, [add] { return add; },
        [weak, add, customer, event] {
            if (auto c = weak.lock())
                spawn(submitEvent(c, add, customer, event));
        },
        inner));
    col->addStretch();
    scroll->setWidget(inner);
    outer->addWidget(scroll, 1);
}

}  // namespace zestiva
