/*
 * Shows one customer's payments and the form that adds or changes one. The constructor obtains the
 * controllers and names the customer; build() then lays out the list and either the form beside it
 * or a button that opens the form in a dialog. Both layouts use the same formPanel(), whose fields
 * work on the controller's amount, payDate and details. On the wide page the mode lives in the
 * controller's isAdd and paymentId and can change under an open form; in the dialog it is fixed by
 * the arguments. Cards refer to payments by list position, which editPayment() and askDelete()
 * turn into an id.
 */
#include "views/pages/Payment/payment_page.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "consts/glyphs.h"
#include "documents/estimate_document.h"
#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/registry.h"
#include "platform/translator.h"
#include "utils/name_by_language.h"
#include "views/widget/money_page_parts.h"
#include "views/themes/app_bar.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_date_picker.h"
#include "views/widget/global_dialogs.h"
#include "views/widget/record_list_view.h"
#include "views/widget/rounded_card.h"
#include "views/widget/plain_label.h"
#include "utils/date_time_text.h"
#include "views/widget/elided_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace zestiva {

namespace {}  // namespace

PaymentPage::PaymentPage(const QString &routeName, bool wide, QString cusid_, QString nameEng_, QString nameOth_,
                         QString nameHin_, QWidget *parent)
    : Page(parent),
      cusid(std::move(cusid_)),
      nameEng(std::move(nameEng_)),
      nameOth(std::move(nameOth_)),
      nameHin(std::move(nameHin_)),
      m_wide(wide) {
    setObjectName(routeName);
    m_ctrl = Registry::put<paymentController>();
    m_network = Registry::put<NetworkStatusController>();
    // Uses the member cusid, since the parameter cusid_ was already moved from in the initialiser
    // list.
    m_ctrl->showCustomer(cusid);
}

void PaymentPage::build() {
    // Without this the Window colour set below would not be painted for a child widget.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color::Bg);
    setPalette(pal);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The order here is English, Hindi, other, unlike the constructor's English, other, Hindi.
    // With no name at all the title ends in empty brackets.
    const QString name = nameByLanguage(nameEng, nameHin, nameOth).value_or(QString());
    column->addWidget(
        appBar(color::Bg, this, {},
               trKey(QStringLiteral("Payment List")) + QStringLiteral(" (") + name + QStringLiteral(")")));

    // A card is given its position in the list, not an id, so its actions look the payment up
    // again when they are used.
    auto *list = new RecordListView<Customerpayment>(
        m_ctrl->payments,
        [this](const Customerpayment &p, const CardContext &at) { return paymentCard(p, at.position); }, this);
    list->setObjectName(QStringLiteral("paymentRows"));
    // The refresh callback holds the controller and a copy of the customer id instead of the page,
    // so a fetch it starts does not lean on the page's lifetime.
    auto ctrl = m_ctrl;
    const QString customer = cusid;
    list->online(m_network->isConnected).loads(ctrl->paymentsLoad).onRefresh([ctrl, customer] {
        spawn(ctrl->getallpayment(customer));
    });

    if (m_wide) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(12, 4, 12, 12);
        row->setSpacing(12);
        row->addWidget(list, 1);
        // Equal stretch gives list and form half the width each, and the top alignment keeps the
        // form at its own height. The payment id stays empty because the wide form reads
        // ctrl->paymentId at the click.
        row->addWidget(formPanel(true, true, cusid, QString(), this), 1, Qt::AlignTop);
        column->addLayout(row, 1);
    } else {
        list->layout()->setContentsMargins(8, 4, 8, 8);
        column->addWidget(list, 1);
        auto *plus = glyphButton(
            glyph::add, color::white, QStringLiteral("addPaymentButton"), QStringLiteral("Add Payment"),
            [this] {
                // The controller is put into add mode before the dialog is built, so the new
                // form's fields are created on the state that startAdding() leaves.
                m_ctrl->startAdding();
                addPayment(true, cusid, QString());
            },
            this, 30);
        plus->setAutoRaise(false);
        plus->setStyleSheet(
            QStringLiteral("QToolButton { background: %1; border-radius: 28px; }").arg(color::Submit.name()));
        // The 28px corner radius is half of 56, which makes the button a circle.
        plus->setFixedSize(56, 56);
        auto *foot = new QHBoxLayout;
        foot->setContentsMargins(0, 0, 16, 16);
        foot->addStretch();
        foot->addWidget(plus);
        column->addLayout(foot);
    }
}

// Builds the form for both layouts. With `wide` set, title, button and submit follow the
// controller's current mode, and `add` and `paymentid` are ignored; otherwise those two arguments
// decide for the whole life of the panel. `customerId` is used either way.
QWidget *PaymentPage::formPanel(bool wide, bool add, const QString &customerId, const QString &paymentid,
                                QWidget *parent) {
    auto *panel = new RoundedCard(12, color::white, parent);
    panel->setObjectName(QStringLiteral("paymentForm"));
    panel->setShadow(std::nullopt);
    auto *body = new QVBoxLayout(panel);
    const int m = RoundedCard::kShadowRoom;
    body->setContentsMargins(m + 12, m + 10, m + 12, m + 12);
    body->setSpacing(6);
    auto ctrl = m_ctrl;

    auto *header = new QHBoxLayout;
    auto *heading = new ElidedLabel(panel);
    heading->setObjectName(QStringLiteral("formTitle"));
    boldTextStyle(18, color::TextBlack).applyTo(heading);
    header->addWidget(heading, 1);
    if (wide) {
        // A connection reports only later changes, so the function is also called once by hand for
        // the present mode. The label is the connection's context, which ends the connection when
        // the label is destroyed even if the controller lives on.
        auto showMode = [heading, ctrl] {
            heading->setText(trKey(ctrl->isAdd() ? QStringLiteral("Add Payment") : QStringLiteral("Update Payment")));
        };
        connect(&ctrl->isAdd, &RxNotifier::changed, heading, showMode);
        showMode();
        header->addWidget(glyphButton(
            glyph::add, color::Submit, QStringLiteral("newPayment"), QStringLiteral("Add Payment"),
            [ctrl] { ctrl->startAdding(); }, panel));
    } else {
        heading->setText(trKey(add ? QStringLiteral("Add Payment") : QStringLiteral("Update Payment")));
    }
    body->addLayout(header);
    if (wide) {
        // The payment chosen for an update could not be loaded: the form sends nothing for it.
        auto *status =
            new PlainLabel(trKey(QStringLiteral("The payment could not be loaded. Please try again")), panel);
        status->setObjectName(QStringLiteral("loadStatus"));
        status->setWordWrap(true);
        mediumTextStyle(14, color::Delete).applyTo(status);
        // Shown only in update mode and only when the failed load belongs to the current
        // paymentId. A change of paymentId alone does not rerun this, which is why editPayment()
        // sets the id before it touches isAdd and starts the load.
        auto showStatus = [status, ctrl] {
            status->setVisible(!ctrl->isAdd() && ctrl->record.hasFailed(ctrl->paymentId()));
        };
        connect(&ctrl->record, &RxNotifier::changed, status, showStatus);
        connect(&ctrl->isAdd, &RxNotifier::changed, status, showStatus);
        showStatus();
        body->addWidget(status);
    }
    body->addWidget(numberField(ctrl->amount, QStringLiteral("Enter Amount"), QStringLiteral("Amount"),
                                QStringLiteral("amountField")));
    auto *date = new GlobalDatePicker(ctrl->payDate, trKey(QStringLiteral("Payment Date")) + QStringLiteral(" :"), 16,
                                      {}, panel);
    date->setObjectName(QStringLiteral("payDateField"));
    body->addWidget(date);
    body->addWidget(textField(ctrl->details, QStringLiteral("Enter Details"), QStringLiteral("Details"),
                              QStringLiteral("detailsField")));
    auto *creator = new PlainLabel(panel);
    creator->setObjectName(QStringLiteral("createdBy"));
    normalTextStyle(14, color::TextBlack).applyTo(creator);
    auto showCreator = [creator, ctrl] {
        creator->setText(trKey(QStringLiteral("Created By")) + QStringLiteral(" : ") + ctrl->createdBy());
    };
    connect(&ctrl->createdBy, &RxNotifier::changed, creator, showCreator);
    showCreator();
    body->addWidget(creator);

    auto *submit = new FilledButton(QString(), color::Submit, panel);
    submit->setObjectName(QStringLiteral("submitPayment"));
    submit->setProperty(Navigator::defaultButtonProperty, true);
    submit->setLabelStyle(mediumTextStyle(15, color::White));
    submit->setMinimumButtonSize(QSize(160, 44));
    // The narrow form is connected to isAdd too, but its text comes from `add` and so never
    // changes.
    auto showButton = [submit, ctrl, wide, add] {
        const bool adding = wide ? ctrl->isAdd() : add;
        submit->setText(trKey(adding ? QStringLiteral("ADD") : QStringLiteral("Update")));
    };
    connect(&ctrl->isAdd, &RxNotifier::changed, submit, showButton);
    showButton();
    // The mode is read at the click, not when the form was built. On the wide page with isAdd
    // false and paymentId "7", the click updates payment "7"; after newPayment is pressed the same
    // button adds instead.
    connect(submit, &QAbstractButton::clicked, submit, [ctrl, wide, add, customerId, paymentid] {
        const bool adding = wide ? ctrl->isAdd() : add;
        if (adding)
            spawn(ctrl->addpayment(customerId));
        else
            spawn(ctrl->updatepayment(customerId, wide ? ctrl->paymentId() : paymentid));
    });
    body->addSpacing(6);
    body->addWidget(submit, 0, Qt::AlignHCenter);
    return panel;
}

// Builds the card for one row. It has no parent yet, so the receiver must take it over. A tap on
// the card and its Edit button both lead to editPayment().
QWidget *PaymentPage::paymentCard(const Customerpayment &payment, int position) {
    auto *card = new RoundedCard(12, color::CardWhite, nullptr);
    card->setObjectName(QStringLiteral("payment_%1").arg(position));
    card->setShadow(std::nullopt);
    card->setLine(color::DarkGrey, 1);
    card->setCursor(Qt::PointingHandCursor);
    // Maximum keeps a card from growing taller than its content needs.
    card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    connect(card, &RoundedCard::tapped, this, [this, position] { editPayment(position); });
    auto *row = new QHBoxLayout(card);
    const int m = RoundedCard::kShadowRoom;
    row->setContentsMargins(m + 12, m + 8, m + 10, m + 8);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(4);
    lines->addWidget(labelLine(QStringLiteral("Amount"), decimalText(payment.amount), QStringLiteral("amount"), card));
    lines->addWidget(labelLine(QStringLiteral("Date"), serviceDayTextOrToday(decimalText(payment.paydate)),
                               QStringLiteral("date"), card));
    lines->addWidget(
        labelLine(QStringLiteral("Details"), decimalText(payment.details), QStringLiteral("details"), card));
    row->addLayout(lines, 1);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(actionButton(
        QStringLiteral("Edit"), color::green, QStringLiteral("editPayment"),
        [this, position] { editPayment(position); }, card));
    buttons->addWidget(actionButton(
        QStringLiteral("Delete"), color::Delete, QStringLiteral("deletePayment"),
        [this, position] { askDelete(position); }, card));
    row->addLayout(buttons);
    return card;
}

void PaymentPage::editPayment(int position) {
    // The list may have shrunk since the card was built, so the position is checked at the time of
    // use: with 3 payments, 0 to 2 pass and 3 is ignored.
    if (position < 0 || position >= m_ctrl->payments.size())
        return;
    const Customerpayment p = m_ctrl->payments.at(position);
    const QString id = Fields::textOf(p.id);
    if (m_wide) {
        // The id goes first, so that whatever reacts to isAdd already sees the new payment. The
        // form is on screen already, so the load is started without waiting for it.
        m_ctrl->paymentId = id;
        m_ctrl->isAdd = false;
        spawn(m_ctrl->getsinglepayment(id));
    } else {
        spawn(editNarrow(Fields::textOf(p.cusid), id));
    }
}

// Loads the payment first and opens the dialog afterwards. The parameters are taken by value
// because references could dangle once the coroutine is suspended.
QCoro::Task<> PaymentPage::editNarrow(QString customerId, QString paymentid) {
    // The page can be destroyed during the wait, which this pointer reveals; the local `ctrl`
    // keeps the controller alive meanwhile.
    QPointer<PaymentPage> self(this);
    auto ctrl = m_ctrl;
    const bool loaded = co_await ctrl->getsinglepayment(paymentid);
    // Tap payment "4", then "9" before "4" has arrived: record.id() is "9" when the first wait
    // ends, so only the dialog for "9" can open.
    if (!self || ctrl->record.id() != paymentid)
        co_return;  // a later tap went on to another payment
    // The update dialog opens only on the payment's own values.
    if (!loaded) {
        Notices::notice(QStringLiteral("The payment could not be loaded. Please try again"));
        co_return;
    }
    // A payment that carries no customer id falls back to the page's own customer.
    self->addPayment(false, customerId.isEmpty() ? self->cusid : customerId, paymentid);
}

void PaymentPage::addPayment(bool add, const QString &customerId, const QString &paymentid) {
    QWidget *panel = formPanel(false, add, customerId, paymentid, nullptr);
    // Replaces the name "paymentForm" given by formPanel(), so the dialog's form can be told from
    // the one on the wide page.
    panel->setObjectName(QStringLiteral("paymentDialog"));
    panel->setFixedWidth(420);
    presentDialog(panel);
}

void PaymentPage::askDelete(int position) {
    if (position < 0 || position >= m_ctrl->payments.size())
        return;
    // The id is read before the question is shown, so the deletion names the payment the user was
    // asked about. The callback holds the controller, not the page.
    const QString id = Fields::textOf(m_ctrl->payments.at(position).id);
    auto ctrl = m_ctrl;
    confirmDialog([ctrl, id, position] { spawn(ctrl->deletepayment(id, position)); },
                  trKey(QStringLiteral("Are you sure for delete this payment?")));
}

}  // namespace zestiva
