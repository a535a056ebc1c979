/*
 * Builds the card that shows one customer and starts what can be done with that customer: events,
 * edit, PDF, estimate, grocery, payment, manager sheet and delete. The card holds the current
 * record, and its buttons capture the card and not the record, so a list can reuse a card by
 * binding another record to it. Each action copies what it needs when it starts, then loads data
 * and opens a page; wide and narrow layouts differ in the page and often in whether the load is
 * awaited first. Role and width are fixed when a card is built, because they decide its buttons
 * and labels, and a card that no longer matches them is refused for reuse.
 */
#include "views/pages/Customer/customer_card.h"

#include "base/json_reader.h"
#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/customer/custoestimate_controller.h"
#include "controllers/customer/customer_controller.h"
#include "controllers/customer/grocery_list_controller.h"
#include "controllers/customer/payment_controller.h"
#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/registry.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "utils/name_by_language.h"
#include "views/pages/Customer/CustoEvent/custo_ls_event.h"
#include "views/pages/Customer/CustoEvent/event_list.h"
#include "views/pages/Customer/customer_form.h"
#include "views/pages/Customer/customer_pdf_dialog.h"
#include "views/pages/Estimate/custoestimate_list.h"
#include "views/pages/Estimate/ls_custoestimate.h"
#include "views/pages/GroceryList/ls_grocery.h"
#include "views/pages/Payment/ls_payment.h"
#include "views/pages/Payment/payment_list.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_dialogs.h"
#include "views/widget/material_icon.h"
#include "views/widget/plain_label.h"
#include "views/widget/rounded_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace zestiva {

namespace {

// A line of the card: the icon tile and the label (returned; its parent is the line).
QLabel *cardLine(char16_t glyph, const QColor &tint, const QString &objectName, QWidget *parent) {
    // The line is what goes into a layout, but the label is returned since its text changes later;
    // callers reach the line through the label's parentWidget().
    auto *line = new QWidget(parent);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    QColor pale = tint;
    // The tile's background is the icon's own colour at 12 percent opacity, so one tint sets both.
    pale.setAlphaF(0.12);
    auto *tile = new IconTile(glyph, pale, tint, 28, 18, 8, line);
    // Tile and label let mouse events through, so a press on them reaches the line behind and,
    // unhandled there, goes on to the card, whose tap opens the events.
    tile->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(tile);
    auto *label = new PlainLabel(line);
    label->setObjectName(objectName);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setWordWrap(true);
    mediumTextStyle(15, color::TextBlack).applyTo(label);
    row->addWidget(label, 1);
    return label;
}

// ---- actions ----

QCoro::Task<> openEvents(CustomerRecord r, bool wide) {
    // The record is a by-value parameter, so it lives in the coroutine's frame; the card may be
    // bound to another customer during the wait without changing which events open.
    auto ctrl = customerController();
    const QString id = json::textForm(r, QStringLiteral("id"));
    if (wide) {
        // The wide page is pushed only once the load has ended, while the narrow branch starts the
        // load on its own and pushes its page at once.
        co_await ctrl->fetchCustoEventData(id);
        Navigator::instance().push(new custoLsEvent(id, QString(), json::textForm(r, QStringLiteral("name_eng")),
                                                    json::textForm(r, QStringLiteral("name_hin")),
                                                    json::textForm(r, QStringLiteral("name_oth"))));
    } else {
        spawn(ctrl->fetchCustoEventData(id));
        Navigator::instance().push(new EventList(id, json::textForm(r, QStringLiteral("name_eng")),
                                                 json::textForm(r, QStringLiteral("name_hin")),
                                                 json::textForm(r, QStringLiteral("name_oth"))));
    }
}

QCoro::Task<> edit(CustomerRecord r, bool wide) {
    auto ctrl = customerController();
    const QString id = json::textForm(r, QStringLiteral("id"));
    if (wide) {
        // The wide branch pushes no page. It marks the controller as editing this customer, both
        // fields before the fetch starts, and then loads the record into it.
        ctrl->customerId = id;
        ctrl->isAddCustomer = false;
        co_await ctrl->fetchSingalCustomer(id);
        co_return;
    }
    // The narrow form opens only on this customer's record.
    if (!co_await ctrl->fetchSingalCustomer(id)) {
        Notices::notice(QStringLiteral("Please try again"));
        co_return;
    }
    // The names come from the card's record and not from the fetched one; the fetch above only
    // decides whether the form may open.
    Navigator::instance().push(new CustomerForm(json::textForm(r, QStringLiteral("name_eng")),
                                                json::textForm(r, QStringLiteral("name_oth")),
                                                json::textForm(r, QStringLiteral("name_hin")), id, false));
}

// The estimate lines load first (the load always ends, also after a failure), then the page opens.
QCoro::Task<> openEstimate(QString id, QString nameEng, QString shown, bool wide) {
    // The controller returned by the registry is a temporary, which lives until the whole awaited
    // expression ends and so keeps the controller alive during the load.
    co_await Registry::put<CustoestimateController>()->getsingleestimate(id);
    if (wide)
        Navigator::instance().push(new LsCustoestimate(id, nameEng));
    else
        Navigator::instance().push(new CustoestimateList(id, shown));
}

void estimate(const CustomerRecord &r, bool wide) {
    const QString shown = customerShownName(r);
    // The role is read from the session at the click, while the buttons were chosen when the card
    // was built, so this also covers a role that has changed in between.
    if (Session::role() != Role::admin) {
        Notices::notice(QStringLiteral("The Bill list is not available because your role is manager/staff"));
        return;
    }
    spawn(openEstimate(json::textForm(r, QStringLiteral("id")), json::textForm(r, QStringLiteral("name_eng")), shown,
                       wide));
}

void payment(const CustomerRecord &r, bool wide) {
    // The same gate as for the estimate, placed before the load so that other roles do not even
    // start fetching payments.
    if (Session::role() != Role::admin) {
        Notices::notice(QStringLiteral("The Payment list is not available because your role is manager/staff."));
        return;
    }
    const QString id = json::textForm(r, QStringLiteral("id"));
    // The payments load behind the page, which shows them when they arrive.
    spawn(Registry::put<paymentController>()->getallpayment(id));
    if (wide)
        Navigator::instance().push(new LsPayment(id, json::textForm(r, QStringLiteral("name_eng")),
                                                 json::textForm(r, QStringLiteral("name_oth")),
                                                 json::textForm(r, QStringLiteral("name_hin"))));
    else
        Navigator::instance().push(new PaymentList(id, json::textForm(r, QStringLiteral("name_eng")),
                                                   json::textForm(r, QStringLiteral("name_oth")),
                                                   json::textForm(r, QStringLiteral("name_hin"))));
}

// "Grocery": the lists held for any customer go first, then this customer's load; the wide page
// opens once it answered (also after a failure), the narrow one at once with the load behind it.
QCoro::Task<> openGrocery(QString id, bool wide) {
    auto lists = grocerylistcontroller();
    // Without this the narrow page, which opens before the load has ended, could start out with
    // the previous customer's lists.
    lists->groceryLists.clear();
    if (wide) {
        co_await lists->getallgrocerylist(id);
        Navigator::instance().push(new LsGrocery(id));
    } else {
        spawn(lists->getallgrocerylist(id));
        Navigator::instance().push(new GroceryList(id));
    }
}

void grocery(const CustomerRecord &r, bool wide) { spawn(openGrocery(json::textForm(r, QStringLiteral("id")), wide)); }

void askDelete(const CustomerRecord &r, int position) {
    const QString id = json::textForm(r, QStringLiteral("id"));
    // Id and position are copied when the question is asked, so the answer deletes the customer it
    // was asked about even if the card has been bound to another one while the dialog was open.
    confirmDialog([id, position] { spawn(customerController()->deleteCustomer(id, position)); },
                  trKey(QStringLiteral("Are you sure for delete this customer?")));
}

}  // namespace

// Gives the name in the form nameByLanguage picks for the record, with "N/A" as the fallback text.
// The card and the narrow estimate page both use it, so they show the same name.
QString customerShownName(const CustomerRecord &record) {
    return nameByLanguage(record, QStringLiteral("name"), QStringLiteral("N/A"));
}

namespace {

// The card keeps the record it shows: its actions read it when they run, so a card shown for
// another record acts on that one.
class CustomerCard : public RoundedCard {
public:
    // Width and role are const because the buttons built from them are never rebuilt; a change of
    // either needs a new card.
    CustomerCard(bool wide, const QString &role) : RoundedCard(12, color::CardWhite), wide(wide), role(role) {}

    // Fills the card for a record, on first build and on every reuse. The labels must exist
    // already, as they are written without a null check. Missing values show as "N/A", so a wide
    // card without dates reads "Event : N/A  To  N/A" in English.
    void bind(const CustomerRecord &r, int at) {
        record = r;
        position = at;
        // The object name follows the record, so a card bound to id 7 is customerCard_7 and is
        // renamed with the next bind.
        setObjectName(QStringLiteral("customerCard_%1").arg(json::textForm(r, QStringLiteral("id"))));
        name->setText(trKey(QStringLiteral("Name")) + QStringLiteral(" : ") + customerShownName(r));
        contact->setText(trKey(QStringLiteral("Contact")) + QStringLiteral(" : ") +
                         json::textForm(r, QStringLiteral("contact"), QStringLiteral("N/A")));
        events->setText(trKey(wide ? QStringLiteral("Event") : QStringLiteral("EVENTS")) + QStringLiteral(" : ") +
                        json::textForm(r, QStringLiteral("mindate"), QStringLiteral("N/A")) + QStringLiteral("  To  ") +
                        json::textForm(r, QStringLiteral("maxdate"), QStringLiteral("N/A")));
    }
    // Built afresh on each call from the record held at that moment, so a dialog opened after a
    // rebind gets the new customer.
    CustomerDocument document() const {
        return {json::textForm(record, QStringLiteral("id")), json::textForm(record, QStringLiteral("name_eng")),
                json::textForm(record, QStringLiteral("name_hin")), json::textForm(record, QStringLiteral("name_oth")),
                wide};
    }

    CustomerRecord record;
    // The place in the list, passed along with the id on delete; bind() updates it with the record
    // so the two always belong together.
    int position = 0;
    const bool wide;
    const QString role;
    QLabel *name = nullptr;
    QLabel *contact = nullptr;
    QLabel *events = nullptr;
};

}  // namespace

// Builds the widgets in a fixed order: labels first, then bind() to fill them, then the role's
// buttons. Nothing here depends on the record except through bind(), which is what makes later
// reuse possible.
QWidget *customerCard(const CustomerRecord &r, int position, bool wide) {
    const QString role = Session::roleName();
    auto *card = new CustomerCard(wide, role);
    card->setShadow(std::nullopt);
    card->setLine(color::DarkGrey, 1);
    card->setCursor(Qt::PointingHandCursor);
    card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *col = new QVBoxLayout(card);
    // The content margins are counted from the room RoundedCard keeps for a shadow, even though
    // this card shows none: 8 pixels beyond it at the sides and 6 at top and bottom.
    const int m = RoundedCard::kShadowRoom;
    col->setContentsMargins(m + 8, m + 6, m + 8, m + 6);
    col->setSpacing(6);

    auto *nameRow = new QHBoxLayout;
    card->name = cardLine(mi::person, QColor::fromRgba(0xFF2196F3), QStringLiteral("customerName"), card);
    nameRow->addWidget(card->name->parentWidget(), 1);
    // Only an administrator's card gets the delete button. Its handler reads record and position
    // at the click, not at build time.
    if (role == QLatin1String("admin")) {
        auto *bin = new QToolButton(card);
        bin->setObjectName(QStringLiteral("deleteCustomer"));
        bin->setAutoRaise(true);
        bin->setIcon(QIcon(materialIconPixmap(mi::delete_icon, 22, color::Delete)));
        bin->setIconSize(QSize(22, 22));
        bin->setCursor(Qt::PointingHandCursor);
        QObject::connect(bin, &QToolButton::clicked, card, [card] { askDelete(card->record, card->position); });
        nameRow->addWidget(bin);
    }
    col->addLayout(nameRow);
    card->contact = cardLine(mi::phone, QColor::fromRgba(0xFF4CAF50), QStringLiteral("customerContact"), card);
    col->addWidget(card->contact->parentWidget());
    card->events = cardLine(mi::event, QColor::fromRgba(0xFFFF9800), QStringLiteral("customerEvents"), card);
    col->addWidget(card->events->parentWidget());
    card->bind(r, position);

    // Ties a translation key to an action and an object name. The key is translated only when the
    // button is made, and the object name stays the same in every language.
    struct B {
        const char *key;
        std::function<void()> action;
        const char *name;
    };
    // The raw card pointer suffices because the buttons are the card's children and go with it;
    // edit() receives its own copy of the record and does not need the card afterwards.
    const B editB{"Edit", [card] { spawn(edit(card->record, card->wide)); }, "editButton"};
    const B pdfB{"Pdf", [card] { showCustomerPdfDialog(card, card->document()); }, "pdfButton"};
    const B estimateB{"Estimate", [card] { estimate(card->record, card->wide); }, "estimateButton"};
    const B groceryB{"Grocery", [card] { grocery(card->record, card->wide); }, "groceryButton"};
    const B paymentB{wide ? "Payment" : "PAYMENT", [card] { payment(card->record, card->wide); }, "paymentButton"};
    const B managerB{"Manager", [card] { showManagerSheetDialog(card, card->document()); }, "managerButton"};
    // Starts empty, so a role other than the three below gets a card without buttons. Estimate and
    // payment appear for administrators only, in line with the checks inside those actions.
    QList<QList<B>> rows;
    if (role == QLatin1String("admin"))
        rows = {{editB, pdfB, estimateB}, {groceryB, paymentB, managerB}};
    else if (role == QLatin1String("manager"))
        rows = {{editB, pdfB}, {groceryB, managerB}};
    else if (role == QLatin1String("staff"))
        rows = {{pdfB}};
    for (const QList<B> &buttons : rows) {
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        for (const B &b : buttons) {
            FilledButton *button = globalappbtn(trKey(QString::fromLatin1(b.key)), color::Submit, b.action,
                                                ButtonSize{34, 60}, boldTextStyle(14, color::White));
            button->setObjectName(QString::fromLatin1(b.name));
            button->setParent(card);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            // Equal stretch factors make the buttons of a row share its width evenly: three to a
            // row for an administrator, two for a manager.
            row->addWidget(button, 1);
        }
        // The staff's single button takes a third of the row.
        if (buttons.size() == 1)
            row->addStretch(2);
        col->addLayout(row);
    }
    // A tap on the card opens its events for any role. The record is copied into the coroutine
    // here, so the load is tied to the customer shown at the tap.
    QObject::connect(card, &RoundedCard::tapped, card, [card] { spawn(openEvents(card->record, card->wide)); });
    return card;
}

// Reuses an existing card for another record and returns false when that cannot be done, in which
// case the card is left untouched and the caller needs a new one from customerCard().
bool rebindCustomerCard(QWidget *card, const CustomerRecord &record, int position, bool wide) {
    auto *customer = dynamic_cast<CustomerCard *>(card);
    // The cast gives null for a null pointer or another kind of widget. A different width or role
    // is refused too, since bind() changes only texts and would leave the old buttons in place.
    if (!customer || customer->wide != wide || customer->role != Session::roleName())
        return false;
    customer->bind(record, position);
    return true;
}

}  // namespace zestiva
