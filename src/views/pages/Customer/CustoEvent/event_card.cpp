/*
 * Draws one event record as a card and carries out what its buttons, switches and taps ask for.
 * eventCard() lays the card out from the record, the user's role and the layout, and gives each
 * handler copies of the id, record or position it needs. The menu, cook list, calculator and
 * expense actions are coroutines that first load through a shared controller and then open the
 * next page. The card does not update itself: a changed record or fold state appears when the list
 * draws the card again. The position passed in must match the record's place in the list, since
 * folding, confirming and deleting use it.
 */
#include "views/pages/Customer/CustoEvent/event_card.h"

#include "base/http_types.h"
#include "base/json_reader.h"
#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/calculator_controller.h"
#include "controllers/customer/customer_controller.h"
#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "views/pages/Customer/CustoEvent/Button/calc_list.h"
#include "views/pages/Customer/CustoEvent/Button/cook_list.h"
#include "views/pages/Customer/CustoEvent/Button/history_list.h"
#include "views/pages/Customer/CustoEvent/Button/labour_list.h"
#include "views/pages/Customer/CustoEvent/Button/message_list.h"
#include "views/pages/Customer/CustoEvent/EventMenu/event_menu.h"
#include "views/pages/Customer/CustoEvent/event_card_dialogs.h"
#include "views/pages/Customer/CustoEvent/event_form.h"
#include "views/pages/Expanse/expense_pages.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/button.h"
#include "views/widget/on_off_switch.h"
#include "views/widget/global_dialogs.h"
#include "views/widget/glyph_button.h"
#include "views/widget/material_icon.h"
#include "views/widget/elided_label.h"
#include "views/widget/plain_label.h"
#include "views/widget/rounded_card.h"
#include "utils/date_time_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zestiva {

namespace {

// One icon, label and value row. With maxLines of 1 the text is elided; with more it wraps and its
// height is capped.
QWidget *line(char16_t glyph, QRgb tint, const QString &labelKey, const QString &value, const QString &objectName,
              QWidget *parent, int maxLines = 1) {
    // Presses go through to the card (neither the line nor its label takes them); hovering
    // shows the whole value, which a line of one row cuts with an ellipsis.
    auto *w = new QWidget(parent);
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    QColor c = QColor::fromRgba(tint);
    QColor pale = c;
    // The tile behind the icon takes the icon's own colour at 12 percent opacity, so a caller
    // passes a single tint.
    pale.setAlphaF(0.12);
    auto *icon = new IconTile(glyph, pale, c, 26, 17, 7, w);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(icon);
    const QString text = trKey(labelKey) + QStringLiteral(" : ") + value;
    QLabel *label = maxLines > 1 ? new PlainLabel(text, w) : new ElidedLabel(text, w);
    label->setObjectName(objectName);
    label->setWordWrap(maxLines > 1);
    label->setToolTip(plainToolTip(value));
    mediumTextStyle(14, color::TextBlack).applyTo(label);
    // The limit is measured from the label's font, so the text style must be applied first. With a
    // line spacing of 18 and two lines it is 18 * 2 + 2 = 38 pixels, and text beyond that is cut
    // off.
    if (maxLines > 1)
        label->setMaximumHeight(label->fontMetrics().lineSpacing() * maxLines + 2);
    row->addWidget(label, 1);
    return w;
}

// ---- actions ----

// The event's menu editor once its menu has loaded: side by side from the wide page, in tabs
// from the narrow one.
QCoro::Task<> openMenu(CustomerEventRecord r, EventPageCustomer customer, bool wide) {
    // The record and names are taken by value because the coroutine goes on after the click has
    // returned, when the card that started it may already have been redrawn.
    auto ctrl = customerController();
    const QString id = json::textForm(r, QStringLiteral("id"));
    // Started without waiting, so the items load alongside the menu. The page opens when the menu
    // load ends and may appear before the items have arrived.
    spawn(ctrl->getItemsbymenulist(id));
    co_await ctrl->getmenulist(id);
    if (wide)
        Navigator::instance().push(new LsEventMenu(
            id, json::textForm(r, QStringLiteral("customerid")), json::textForm(r, QStringLiteral("etype_eng")),
            json::textForm(r, QStringLiteral("etype_hin")), json::textForm(r, QStringLiteral("etype_oth")),
            customer.nameEng, customer.nameHin, customer.nameOth));
    else
        Navigator::instance().push(new EventMenu(
            id, json::textForm(r, QStringLiteral("customerid")), json::textForm(r, QStringLiteral("etype_eng")),
            json::textForm(r, QStringLiteral("etype_hin")), json::textForm(r, QStringLiteral("etype_oth")),
            customer.nameEng, customer.nameHin, customer.nameOth));
}

// The wide page pushes nothing: changing the controller's values turns the pane beside the list
// into this event's edit form. The narrow layout has no pane, so it loads the record first and
// then opens a form page.
QCoro::Task<> editEvent(CustomerEventRecord r, EventPageCustomer customer, bool wide) {
    auto ctrl = customerController();
    const QString id = json::textForm(r, QStringLiteral("id"));
    if (wide) {
        // Id and mode are set before the load so that the pane drops the previous event's fields
        // at once, instead of showing them until the new record arrives.
        ctrl->eventId = id;
        ctrl->isAddEvent = false;
        // The result is not examined here because the pane shows a failed load itself, through
        // eventLoad.
        co_await ctrl->fetchSingalCustoEvent(id);
        co_return;
    }
    ctrl->clear();
    // The narrow form opens only on this event's record.
    if (!co_await ctrl->fetchSingalCustoEvent(id)) {
        Notices::notice(QStringLiteral("Please try again"));
        co_return;
    }
    Navigator::instance().push(new EventForm(
        id, customer.id, customer.nameEng, json::textForm(r, QStringLiteral("etype_eng")),
        json::textForm(r, QStringLiteral("etype_hin")), json::textForm(r, QStringLiteral("etype_oth")), false));
}

QCoro::Task<> cookListOf(CustomerEventRecord r, EventPageCustomer customer) {
    // The page is handed the customer's names but no event id, so it must not open before this
    // event's menu has been loaded.
    co_await customerController()->getmenulist(json::textForm(r, QStringLiteral("id")));
    Navigator::instance().push(new cookList(customer.nameEng, customer.nameHin, customer.nameOth));
}

// "Calc": the event's cost data loads (the load always ends), then the calculator opens on it.
QCoro::Task<> openCalculator(QString eventId, QString dishes) {
    // The local pointer keeps the controller alive while the coroutine is suspended in the load.
    const auto calculator = Registry::put<Calculatorcontroller>();
    co_await calculator->getcostdata(eventId);
    Navigator::instance().push(new CalcList(dishes));
}

// "Expanse": the wide page clears the controller's forms first; the expense lines load, then the page opens.
QCoro::Task<> openExpenses(QString eventId, EventPageCustomer customer, bool wide) {
    // This also empties the edit form in the pane. When the user comes back,
    // custoLsEvent::reloadEditedEvent finds the load state None and fetches the record again.
    if (wide)
        customerController()->clear();
    co_await customerController()->getalleventpayment(eventId);
    if (wide)
        Navigator::instance().push(
            new custoEvtLspayment(eventId, customer.nameEng, customer.nameOth, customer.nameHin));
    else
        Navigator::instance().push(new paymentList(eventId, customer.nameEng, customer.nameHin, customer.nameOth));
}

// Nothing is sent until the user confirms. The id and position are those the card was drawn with,
// copied because the dialog can outlast the card.
void askDelete(const QString &eventId, int position) {
    confirmDialog([eventId, position] { spawn(customerController()->deleteCustomerEvent(eventId, position)); },
                  trKey(QStringLiteral("Are you sure for delete this event?")));
}

// A confirmation switch: only an administrator's flip reaches the service; the switch keeps
// showing the record until the changed record comes back.
OnOffSwitch *confirmSwitch(bool on, bool menu, const QString &eventId, int position, const QString &name,
                           QWidget *parent) {
    auto *sw = new OnOffSwitch(on, 0.7, parent);
    // With this off, a flip just raises flipRequested, so a refused or failed change leaves the
    // switch as the record has it.
    sw->setFlipsItself(false);
    sw->setObjectName(name);
    QObject::connect(sw, &OnOffSwitch::flipRequested, sw, [menu, eventId, position](bool v) {
        // The role is read at the moment of the flip, not when the card was drawn. For other roles
        // the flip ends here without a message.
        if (Session::role() != Role::admin)
            return;
        // v is the state asked for, so turning a switch on sends 1 and turning it off sends 0. The
        // menu flag decides which of the two confirmations is changed.
        auto ctrl = customerController();
        if (menu)
            spawn(ctrl->menuconfirmstatus(eventId, v ? 1 : 0, position));
        else
            spawn(ctrl->eventconfirmstatus(eventId, v ? 1 : 0, position));
    });
    return sw;
}

}  // namespace

// Missing, null, blank or unreadable dates all come out as "N/A", so the card has text to show in
// each case.
QString eventCardDate(const QJsonValue &value) {
    const QString t = Fields::textOf(value).trimmed();
    if (value.isUndefined() || value.isNull() || t.isEmpty())
        return QStringLiteral("N/A");
    // Whatever follows the day must be a time.
    if (t.size() > 10 && t.at(10) != QLatin1Char(' ') && t.at(10) != QLatin1Char('T'))
        return QStringLiteral("N/A");
    return serviceDayText(t).value_or(QStringLiteral("N/A"));
}

QString eventCardTime(const QJsonValue &value) {
    // An absent value is answered here; a text that amPmTime cannot read gives the same "N/A"
    // through value_or.
    if (value.isUndefined() || value.isNull())
        return QStringLiteral("N/A");
    return amPmTime(Fields::textOf(value)).value_or(QStringLiteral("N/A"));
}

// The comparison is on the value's text and is exact: "1" is on, while "0" or "01" is off.
bool eventFlagOn(const QJsonValue &value) { return Fields::textOf(value) == QLatin1String("1"); }

// The card is returned without a parent, so the caller has to place it in a layout or delete it.
// The page is used for the dialogs and does not become the card's owner.
QWidget *eventCard(const CustomerEventRecord &r, int position, bool wide, const EventPageCustomer &customer,
                   QWidget *page) {
    const QString id = json::textForm(r, QStringLiteral("id"));
    const Role role = Session::role();
    const bool admin = role == Role::admin;
    const bool manager = role == Role::manager;
    const bool staff = role == Role::staff;
    auto *card = new RoundedCard(12, color::CardWhite, nullptr);
    card->setObjectName(QStringLiteral("eventCard_%1").arg(id));
    card->setShadow(std::nullopt);
    card->setLine(color::DarkGrey, 1);
    card->setCursor(Qt::PointingHandCursor);
    // Maximum makes the height hint the upper limit, so spare room in the list does not stretch a
    // card beyond its content.
    card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *col = new QVBoxLayout(card);
    const int m = RoundedCard::kShadowRoom;
    col->setContentsMargins(m + 8, m + 6, m + 8, m + 6);
    col->setSpacing(6);

    // Date and time.
    {
        auto *w = new QWidget(card);
        // The whole row lets the mouse through, so a press on the date reaches the card and opens
        // the menu.
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *row = new QHBoxLayout(w);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        QColor c = QColor::fromRgba(0xFF4CAF50), pale = c;
        pale.setAlphaF(0.12);
        row->addWidget(new IconTile(mi::date_range, pale, c, 26, 17, 7, w));
        auto *label = new PlainLabel(trKey(QStringLiteral("Date")) + QStringLiteral(" : ") +
                                         eventCardDate(r.value(QStringLiteral("event_date"))) +
                                         QStringLiteral("  |  ") + trKey(QStringLiteral("Time")) +
                                         QStringLiteral(" : ") + eventCardTime(r.value(QStringLiteral("event_time"))),
                                     w);
        label->setObjectName(QStringLiteral("eventDateTime"));
        mediumTextStyle(14, color::TextBlack).applyTo(label);
        row->addWidget(label, 1);
        col->addWidget(w);
    }
    // Venue and type are built before they are placed because the layouts order them differently:
    // wide puts the venue first with the delete icon beside it, narrow puts the type first with
    // the fold arrow.
    QWidget *venue =
        line(mi::location_pin, 0xFFE91E63, QStringLiteral("Venue"),
             json::textForm(r, QStringLiteral("venue"), QStringLiteral("N/A")), QStringLiteral("eventVenue"), card);
    QWidget *type =
        line(mi::event, 0xFFFF9800, QStringLiteral("Event Type"),
             json::textForm(r, QStringLiteral("etype_eng"), QStringLiteral("N/A")), QStringLiteral("eventType"), card);
    // The dialog handlers keep the page through this guard, which turns null if the page is
    // destroyed before a button is pressed.
    QPointer<QWidget> pageGuard(page);
    if (wide) {
        auto *venueRow = new QHBoxLayout;
        venueRow->addWidget(venue, 1);
        if (admin) {
            auto *bin = new GlyphButton(mi::delete_icon, color::Delete, 22, card);
            bin->setObjectName(QStringLiteral("deleteEventIcon"));
            bin->setFixedSize(32, 32);
            QObject::connect(bin, &QToolButton::clicked, card, [id, position] { askDelete(id, position); });
            venueRow->addWidget(bin);
        }
        col->addLayout(venueRow);
        col->addWidget(type);
    } else {
        auto *typeRow = new QHBoxLayout;
        typeRow->addWidget(type, 1);
        // Staff have a single row of buttons, so there is nothing to unfold and no arrow is drawn.
        if (admin || manager) {
            // Fold state is kept by list position, and a position without an entry counts as
            // folded. The arrow is drawn for the state at this moment; toggling changes
            // visibleRows, which makes the narrow list draw its cards again.
            const bool open = customerController()->visibleRows().value(position, false);
            auto *arrow = new GlyphButton(open ? mi::expand_less : mi::expand_more, color::TextBlack, 26, card);
            arrow->setObjectName(QStringLiteral("foldArrow"));
            arrow->setFixedSize(34, 34);
            QObject::connect(arrow, &QToolButton::clicked, card,
                             [position] { customerController()->toggleVisibility(position); });
            typeRow->addWidget(arrow);
        }
        col->addLayout(typeRow);
        col->addWidget(venue);
    }
    {
        auto *row = new QHBoxLayout;
        row->setSpacing(6);
        // Dishes and rate share the width equally, so on a narrow card each may wrap onto a second
        // line.
        row->addWidget(line(mi::restaurant, 0xFF9C27B0, QStringLiteral("Book Dish"),
                            json::textForm(r, QStringLiteral("booked_dish"), QStringLiteral("N/A")),
                            QStringLiteral("eventDishes"), card, wide ? 1 : 2),
                       1);
        row->addWidget(line(mi::local_offer, 0xFF009688, QStringLiteral("Rate"),
                            json::textForm(r, QStringLiteral("rate"), QStringLiteral("N/A")),
                            QStringLiteral("eventRate"), card, wide ? 1 : 2),
                       1);
        col->addLayout(row);
    }
    // Confirmations.
    {
        // Each flag is read once and feeds both the text and the switch, so the two agree on the
        // card.
        const bool menuOn = eventFlagOn(r.value(QStringLiteral("menu_confirm")));
        const bool eventOn = eventFlagOn(r.value(QStringLiteral("event_confirm")));
        auto *row = new QHBoxLayout;
        row->setSpacing(4);
        // Returns the label so that the caller can name it. Capturing by reference is fine because
        // the lambda is used up within this block.
        auto addLabel = [&](const QString &t, bool bold) {
            auto *l = new PlainLabel(t, card);
            (bold ? boldTextStyle(14, color::TextBlack) : normalTextStyle(14, color::TextBlack)).applyTo(l);
            l->setWordWrap(true);  // a card narrower than the row wraps its words rather than cutting them
            row->addWidget(l);
            return l;
        };
        const auto yesNo = [](bool on) { return trKey(on ? QStringLiteral("Yes") : QStringLiteral("No")); };
        if (wide)
            addLabel(trKey(QStringLiteral("Confirm")) + QStringLiteral("  :-  "), true);
        // A narrow card leaves out the Yes or No, and the switch alone tells the state.
        addLabel(trKey(QStringLiteral("Menu")) + QStringLiteral(" : ") + (wide ? yesNo(menuOn) : QString()), false)
            ->setObjectName(QStringLiteral("menuConfirmText"));
        row->addWidget(confirmSwitch(menuOn, true, id, position, QStringLiteral("menuConfirmSwitch"), card));
        row->addSpacing(12);
        addLabel(trKey(QStringLiteral("Event")) + QStringLiteral(" : ") + (wide ? yesNo(eventOn) : QString()), false)
            ->setObjectName(QStringLiteral("eventConfirmText"));
        row->addWidget(confirmSwitch(eventOn, false, id, position, QStringLiteral("eventConfirmSwitch"), card));
        row->addStretch();
        col->addLayout(row);
    }

    // Buttons.
    const EventPageCustomer cust = customer;
    // The handlers that use this copy it, so it must be completely filled in before the button
    // list below is made.
    EventCardDocument doc;
    doc.eventId = id;
    doc.nameEng = customer.nameEng;
    doc.nameHin = customer.nameHin;
    doc.nameOth = customer.nameOth;
    doc.wide = wide;
    // One button: the key is the text looked up for translation when the card is drawn, and the
    // name becomes the widget's object name. Both point at string literals, so copying a B leaves
    // them valid.
    struct B {
        const char *key;
        std::function<void()> action;
        const char *name;
    };
    const B message{"Message", [id] { openMessagelist(id); }, "messageButton"};
    const B edit{"Edit", [r, cust, wide] { spawn(editEvent(r, cust, wide)); }, "editButton"};
    const B pdf{"Pdf", [pageGuard, doc] { showEventPdfDialog(pageGuard, doc); }, "pdfButton"};
    const B expanse{"Expanse", [id, cust, wide] { spawn(openExpenses(id, cust, wide)); }, "expanseButton"};
    const B labour{"Labour List", [id, cust] { Navigator::instance().push(new LabourList(cust.id, id)); },
                   "labourButton"};
    const B cook{"Cook List", [r, cust] { spawn(cookListOf(r, cust)); }, "cookButton"};
    const B menuCard{"Menu Card", [pageGuard, doc] { showMenuCardDialog(pageGuard, doc); }, "menuCardButton"};
    const B history{"History", [id] { openHistoryList(id); }, "historyButton"};
    const QString dishes = json::textForm(r, QStringLiteral("booked_dish"));
    const B calc{"Calc", [id, dishes] { spawn(openCalculator(id, dishes)); }, "calcButton"};
    const B tableCard{"Table Card", [pageGuard, doc] { showTableCardDialog(pageGuard, doc); }, "tableCardButton"};
    const B del{"Delete", [id, position] { askDelete(id, position); }, "deleteButton"};
    // Row order matters, because a folded narrow card shows the first row alone. An admin gets 3 +
    // 3 + 3 + 2 = 11 buttons, a manager 3 + 3 + 2 = 8 and staff 3; for another role the list stays
    // empty.
    QList<QList<B>> rows;
    if (admin)
        rows = {{message, edit, pdf}, {expanse, labour, cook}, {menuCard, history, calc}, {tableCard, del}};
    else if (manager)
        rows = {{message, edit, pdf}, {expanse, labour, cook}, {menuCard, tableCard}};
    else if (staff)
        rows = {{message, pdf, expanse}};
    const bool unfolded = wide || customerController()->visibleRows().value(position, false);
    for (int i = 0; i < rows.size(); ++i) {
        // On a folded admin card, i = 0 draws Message, Edit and Pdf, and the loop ends at i = 1.
        if (i > 0 && !unfolded)
            break;
        auto *row = new QHBoxLayout;
        row->setSpacing(6);
        for (const B &b : rows.at(i)) {
            auto *button = new Button(trKey(QString::fromLatin1(b.key)), b.action, card);
            // Tied to the button's purpose and not to its translated text, so the button can be
            // found by the same name in every language.
            button->setObjectName(QString::fromLatin1(b.name));
            row->addWidget(button, 1);
        }
        if (i > 0 && !wide)
            col->addSpacing(4);
        col->addLayout(row);
    }
    // Opening the menu by a tap is open to every role, including one that gets no buttons. The
    // handler has its own copy of the record, so it opens the event this card was drawn for.
    QObject::connect(card, &RoundedCard::tapped, card, [r, cust, wide] { spawn(openMenu(r, cust, wide)); });
    return card;
}

}  // namespace zestiva
