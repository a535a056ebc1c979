/*
 * Shows a customer event's expense lines and edits one of them through a form that works straight
 * on the shared customer controller. The wide page keeps list and form side by side: a tap sets
 * the controller's mode and line id, starts the load, and the form reads both at SUBMIT. The
 * narrow page first loads the tapped line, then pushes a form page whose mode and line id are
 * fixed. Because both layouts edit the same controller fields, these must be cleared or loaded
 * before the form is used. Deleting goes through a confirm dialog, and page code that resumes
 * after a load checks that the page still exists.
 */
#include "views/pages/Expanse/expense_pages.h"

#include "base/json_reader.h"
#include "consts/color.h"
#include "consts/decoration.h"
#include "consts/glyphs.h"
#include "controllers/customer/customer_controller.h"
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
#include "views/widget/plain_label.h"
#include "views/widget/record_list_view.h"
#include "views/widget/rounded_card.h"
#include "views/widget/write_hold.h"
#include "utils/date_time_text.h"
#include "views/widget/elided_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace zestiva {

namespace {

// Puts "N/A" where the field's text form is empty, so a line without details or a note still shows
// something after its label.
QString orNa(const QJsonObject &o, const char *key) {
    const QString t = json::textForm(o, QString::fromLatin1(key));
    return t.isEmpty() ? QStringLiteral("N/A") : t;
}

// A plain child widget does not fill its own background, so setting the palette colour alone would
// not be enough; autofill makes Qt paint it.
void paintBackground(QWidget *page) {
    page->setAutoFillBackground(true);
    QPalette pal = page->palette();
    pal.setColor(QPalette::Window, color::Bg);
    page->setPalette(pal);
}

}  // namespace

// Builds the form that both layouts share. The fields are bound to the controller, so whatever it
// holds appears at once. `adding` and `lineId` are functions, not values, because the wide page
// keeps one form while its mode and chosen line change.
QWidget *expenseForm(std::shared_ptr<CustomerController> ctrl, QString eventId, std::function<bool()> adding,
                     std::function<QString()> lineId, QWidget *parent) {
    auto *form = new QWidget(parent);
    form->setObjectName(QStringLiteral("expenseForm"));
    auto *body = new QVBoxLayout(form);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(6);
    body->addWidget(numberField(ctrl->amount, QStringLiteral("Enter Amount"),
                                trKey(QStringLiteral("Amount")) + QStringLiteral(" *"), QStringLiteral("amountField")));
    auto *date =
        new GlobalDatePicker(ctrl->payDate, trKey(QStringLiteral("Expanse Date")) + QStringLiteral(" :"), 16, {}, form);
    date->setObjectName(QStringLiteral("payDateField"));
    body->addWidget(date);
    body->addWidget(textField(ctrl->details, QStringLiteral("Enter Details"), QStringLiteral("Details"),
                              QStringLiteral("detailsField")));
    body->addWidget(
        textField(ctrl->notes, QStringLiteral("Enter Notes"), QStringLiteral("Notes"), QStringLiteral("notesField")));
    auto *createdAt = new PlainLabel(form);
    createdAt->setObjectName(QStringLiteral("createdAt"));
    auto *createdBy = new PlainLabel(form);
    createdBy->setObjectName(QStringLiteral("createdBy"));
    normalTextStyle(14, color::TextBlack).applyTo(createdAt);
    normalTextStyle(14, color::TextBlack).applyTo(createdBy);
    // The controller fills these two values when a record arrives, which may be after the form is
    // built. The labels therefore follow the change signals, and the direct call below sets their
    // first text. With an empty creator the second label ends in " : N/A".
    auto showAudit = [ctrl, createdAt, createdBy] {
        const auto na = [](const QString &t) { return t.isEmpty() ? QStringLiteral("N/A") : t; };
        createdAt->setText(trKey(QStringLiteral("Created at")) + QStringLiteral(" : ") + na(ctrl->createdDate()));
        createdBy->setText(trKey(QStringLiteral("Created by")) + QStringLiteral(" : ") + na(ctrl->createdBy()));
    };
    // With the form as context object, the connection ends when the form is destroyed, although
    // the controller can live on and still send changes.
    QObject::connect(&ctrl->createdDate, &RxNotifier::changed, form, showAudit);
    QObject::connect(&ctrl->createdBy, &RxNotifier::changed, form, showAudit);
    showAudit();
    body->addWidget(createdAt);
    body->addWidget(createdBy);

    auto *submit = new FilledButton(trKey(QStringLiteral("SUBMIT")), color::Submit, form);
    submit->setObjectName(QStringLiteral("submitExpense"));
    submit->setLabelStyle(mediumTextStyle(15, color::White));
    submit->setMinimumButtonSize(QSize(160, 44));
    // The button follows isSubmitting, so it is not sendable while a request of the controller is
    // running, even one that was running before this form was built.
    auto showBusy = [ctrl, submit] { setSendable(submit, !ctrl->isSubmitting()); };
    QObject::connect(&ctrl->isSubmitting, &RxNotifier::changed, submit, showBusy);
    showBusy();
    QObject::connect(submit, &QAbstractButton::clicked, submit, [ctrl, eventId, adding, lineId] {
        // The amount is the one field checked here. Without this test an empty amount would go out
        // with the request.
        if (ctrl->amount().isEmpty()) {
            Notices::notice(QStringLiteral("Please Enter Amount"));
            return;
        }
        if (adding())
            spawn(ctrl->addeventpayment(eventId));
        else
            spawn(ctrl->updateeventpayment(eventId, lineId()));
    });
    body->addSpacing(6);
    body->addWidget(submit, 0, Qt::AlignHCenter);
    return form;
}

// Takes the names in the order English, Hindi, other. The wide subclass receives them as English,
// other, Hindi and reorders them, so its callers must keep to its own order; the compiler cannot
// tell the strings apart.
ExpenseListPage::ExpenseListPage(const QString &routeName, bool wide, QString eventId_, QString nameEng_,
                                 QString nameHin_, QString nameOth_, QWidget *parent)
    : Page(parent),
      eventId(std::move(eventId_)),
      nameEng(std::move(nameEng_)),
      nameHin(std::move(nameHin_)),
      nameOth(std::move(nameOth_)),
      m_wide(wide) {
    setObjectName(routeName);
    m_ctrl = Registry::put<CustomerController>();
    m_network = Registry::put<NetworkStatusController>();
    // Lines of another event are never shown here, nor updated under this event's id.
    if (m_ctrl->paymentsEventId() != eventId) {
        // The controller outlives the page, so it can still hold another event's state. If it
        // holds event 5 and this page is for event 8, the lines, the chosen id and the loaded
        // record are dropped and the mode returns to adding. For the same event all of this is
        // kept.
        m_ctrl->eventPayments.clear();
        m_ctrl->isAddPayment = true;
        m_ctrl->paymentId = QString();
        m_ctrl->expenseRecord.reset();
    }
}

void ExpenseListPage::build() {
    paintBackground(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // An interface language that is none of the customer's three names gives no title.
    const QString name = nameByLanguage(nameEng, nameHin, nameOth).value_or(QString());
    // The translated word and the name are joined without a space, as in "Expanse(Name)".
    const QString title = isNameLanguage()
                              ? trKey(QStringLiteral("Expanse")) + QStringLiteral("(") + name + QStringLiteral(")")
                              : QString();
    column->addWidget(appBar(color::Bg, this, {}, title));

    // The builder passes the line's current position, which the tap and delete handlers use later
    // to find the line again. The narrow flag is simply the opposite of the wide one and changes
    // the amount's label.
    auto *list = new RecordListView<EventPaymentRecord>(
        m_ctrl->eventPayments,
        [this](const EventPaymentRecord &line, const CardContext &at) { return lineEntry(line, at.position, !m_wide); },
        this);
    list->setObjectName(QStringLiteral("expenseLines"));
    auto ctrl = m_ctrl;
    const QString event = eventId;
    // The refresh captures copies of the controller and event id instead of the page, so a request
    // started here does not depend on the page's members.
    list->online(m_network->isConnected).loads(ctrl->eventPaymentsLoad).onRefresh([ctrl, event] {
        spawn(ctrl->getalleventpayment(event));
    });

    if (m_wide) {
        auto *panel = new RoundedCard(12, color::white, this);
        panel->setObjectName(QStringLiteral("expensePanel"));
        panel->setShadow(std::nullopt);
        auto *body = new QVBoxLayout(panel);
        const int m = RoundedCard::kShadowRoom;
        // The card's shadow room is added to each margin even though the shadow is turned off
        // above.
        body->setContentsMargins(m + 12, m + 10, m + 12, m + 12);
        auto *header = new QHBoxLayout;
        auto *heading = new ElidedLabel(panel);
        heading->setObjectName(QStringLiteral("formTitle"));
        boldTextStyle(18, color::TextBlack).applyTo(heading);
        // One heading serves both modes; it changes when a tapped line or the plus button switches
        // isAddPayment.
        auto showMode = [heading, ctrl] {
            heading->setText(
                trKey(ctrl->isAddPayment() ? QStringLiteral("Add Expanse") : QStringLiteral("Update Expanse")));
        };
        connect(&ctrl->isAddPayment, &RxNotifier::changed, heading, showMode);
        showMode();
        header->addWidget(heading, 1);
        header->addWidget(glyphButton(
            glyph::add, color::Submit, QStringLiteral("newExpense"), QStringLiteral("Add Expanse"),
            [ctrl] {
                // The old record and the field values go first and the mode changes last, so the
                // heading and status that react to the mode already find the cleared state.
                ctrl->expenseRecord.reset();
                ctrl->paymentclear();
                ctrl->isAddPayment = true;
            },
            panel));
        body->addLayout(header);
        // The line chosen for an update could not be loaded: the form sends nothing for it.
        auto *status =
            new PlainLabel(trKey(QStringLiteral("The expense could not be loaded. Please try again")), panel);
        status->setObjectName(QStringLiteral("loadStatus"));
        status->setWordWrap(true);
        mediumTextStyle(14, color::Delete).applyTo(status);
        auto showStatus = [status, ctrl] {
            status->setVisible(!ctrl->isAddPayment() && ctrl->expenseRecord.hasFailed(ctrl->paymentId()));
        };
        connect(&ctrl->expenseRecord, &RxNotifier::changed, status, showStatus);
        connect(&ctrl->isAddPayment, &RxNotifier::changed, status, showStatus);
        showStatus();
        body->addWidget(status);
        // These functions read the controller at the press, so the single form follows every tap
        // in the list without being rebuilt.
        body->addWidget(expenseForm(
            ctrl, eventId, [ctrl] { return ctrl->isAddPayment(); }, [ctrl] { return ctrl->paymentId(); }, panel));
        auto *row = new QHBoxLayout;
        row->setContentsMargins(12, 4, 12, 12);
        row->setSpacing(12);
        // Equal stretch shares the width evenly between list and panel. The top alignment keeps
        // the panel at its own height instead of stretching it to that of the list.
        row->addWidget(list, 1);
        row->addWidget(panel, 1, Qt::AlignTop);
        column->addLayout(row, 1);
    } else {
        list->layout()->setContentsMargins(8, 4, 8, 8);
        column->addWidget(list, 1);
        auto *plus = glyphButton(
            glyph::add, color::white, QStringLiteral("addExpenseButton"), QStringLiteral("Add Expanse"),
            [this] { newLine(); }, this, 30);
        plus->setAutoRaise(false);
        // The radius is half of the fixed size set below, 28 of 56, which makes the button a
        // circle. A new size needs a new radius.
        plus->setStyleSheet(
            QStringLiteral("QToolButton { background: %1; border-radius: 28px; }").arg(color::Submit.name()));
        plus->setFixedSize(56, 56);
        auto *foot = new QHBoxLayout;
        foot->setContentsMargins(0, 0, 16, 16);
        foot->addStretch();
        foot->addWidget(plus);
        column->addLayout(foot);
    }
}

// Builds one line as a bubble with the user name and time under it. The entry has no parent yet,
// so the caller has to take it over. The tap and delete handlers are attached to own lines alone.
QWidget *ExpenseListPage::lineEntry(const EventPaymentRecord &line, int position, bool narrow) {
    const bool own = CustomerController::isOwnLine(line);
    // The comparison is with the string "0"; a numeric 0 in the record has another JSON type and
    // does not match.
    const bool mine = line.value(QStringLiteral("tra_type")) == QJsonValue(QStringLiteral("0"));
    auto *entry = new QWidget;
    entry->setObjectName(QStringLiteral("expense_%1").arg(position));
    entry->setProperty("own", own);
    entry->setProperty("alignedRight", mine);
    auto *outer = new QHBoxLayout(entry);
    // The 100 pixel gap decides the side: on the left it pushes the bubble to the right for type
    // "0", otherwise it holds the bubble to the left.
    outer->setContentsMargins(mine ? 100 : 0, 4, mine ? 0 : 100, 4);
    auto *stack = new QVBoxLayout;
    stack->setSpacing(2);

    auto *bubble = new RoundedCard(10, color::white, entry);
    bubble->setObjectName(QStringLiteral("bubble"));
    bubble->setShadow(std::nullopt);
    bubble->setLine(color::DarkGrey, 1);
    bubble->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    if (own) {
        bubble->setCursor(Qt::PointingHandCursor);
        // The position is the one from when this entry was built. The list may have changed since,
        // so tapLine checks range and ownership again.
        connect(bubble, &RoundedCard::tapped, this, [this, position] { tapLine(position); });
    }
    auto *lines = new QVBoxLayout(bubble);
    const int m = RoundedCard::kShadowRoom;
    lines->setContentsMargins(m + 10, m + 6, m + 8, m + 6);
    lines->setSpacing(3);
    lines->addWidget(labelLine(narrow ? QStringLiteral("Amount") : QStringLiteral("Expanse"),
                               json::textForm(line, QStringLiteral("amount")), QStringLiteral("amount"), bubble));
    lines->addWidget(
        labelLine(QStringLiteral("Details"), orNa(line, "tra_details"), QStringLiteral("details"), bubble));
    auto *noteRow = new QHBoxLayout;
    noteRow->addWidget(labelLine(QStringLiteral("Note"), orNa(line, "notes"), QStringLiteral("notes"), bubble), 1);
    if (own)
        noteRow->addWidget(glyphButton(
            glyph::remove, color::Delete, QStringLiteral("deleteExpense"), QStringLiteral("Delete"),
            [this, position] { askDelete(position); }, bubble, 20));
    lines->addLayout(noteRow);
    stack->addWidget(bubble);

    auto *under = new QHBoxLayout;
    auto *who = new PlainLabel(json::textForm(line, QStringLiteral("username")), entry);
    who->setObjectName(QStringLiteral("username"));
    // A time that can be read is shown in the 12 hour form, so 14:07 becomes "02:07 PM". The
    // English locale keeps digits and AM/PM the same in any interface language. Text that cannot
    // be read as a time is shown as it came.
    const auto created = serviceDateTime(json::textForm(line, QStringLiteral("created_at")));
    auto *when =
        new PlainLabel(created ? QLocale(QLocale::English).toString(*created, QStringLiteral("yyyy-MM-dd hh:mm AP"))
                               : json::textForm(line, QStringLiteral("created_at")),
                       entry);
    when->setObjectName(QStringLiteral("createdAt"));
    normalTextStyle(11, color::TextGrey).applyTo(who);
    normalTextStyle(11, color::TextGrey).applyTo(when);
    under->addWidget(who, 1);
    under->addWidget(when);
    stack->addLayout(under);
    outer->addLayout(stack, 1);
    return entry;
}

// Ignores a position outside the list and lines that are not the user's own, then takes the way
// that fits the layout: load into the visible form, or load and open a page.
void ExpenseListPage::tapLine(int position) {
    if (position < 0 || position >= m_ctrl->eventPayments.size())
        return;
    const EventPaymentRecord line = m_ctrl->eventPayments.at(position);
    if (!CustomerController::isOwnLine(line))
        return;
    const QString id = json::textForm(line, QStringLiteral("id"));
    if (m_wide) {
        // The id is set before the mode, because the mode change makes the status label ask
        // whether the load of paymentId has failed. In the other order it would ask about the
        // previous line.
        m_ctrl->paymentId = id;
        m_ctrl->isAddPayment = false;
        spawn(m_ctrl->getsingleeventpayment(id));
    } else {
        spawn(openForUpdate(id));
    }
}

QCoro::Task<> ExpenseListPage::openForUpdate(QString lineId) {
    // The page can be closed while the load runs. The guarded pointer notices that, and the local
    // copies of controller and event id stay usable after the wait without touching the page.
    QPointer<ExpenseListPage> self(this);
    auto ctrl = m_ctrl;
    const QString event = eventId;
    const bool loaded = co_await ctrl->getsingleeventpayment(lineId);
    if (!self || ctrl->expenseRecord.id() != lineId)
        co_return;  // a later tap went on to another line
    // The update form opens only on the line's own values.
    if (!loaded) {
        Notices::notice(QStringLiteral("The expense could not be loaded. Please try again"));
        co_return;
    }
    Navigator::instance().push(new paymentFrom(event, lineId, false));
}

// The form page reads the shared fields, so they are emptied before it opens. The line id may stay
// empty, since add mode does not use it.
void ExpenseListPage::newLine() {
    m_ctrl->expenseRecord.reset();
    m_ctrl->paymentclear();
    Navigator::instance().push(new paymentFrom(eventId, QString(), true));
}

void ExpenseListPage::askDelete(int position) {
    if (position < 0 || position >= m_ctrl->eventPayments.size())
        return;
    // A copy of the record is taken, and the id is read now, so the dialog's later answer refers
    // to the line that was tapped even if the list has changed by then.
    const EventPaymentRecord line = m_ctrl->eventPayments.at(position);
    if (!CustomerController::isOwnLine(line))
        return;
    const QString id = json::textForm(line, QStringLiteral("id"));
    auto ctrl = m_ctrl;
    const QString event = eventId;
    // Nothing is sent until the user confirms. The callback holds copies and no page pointer, so
    // it does not need the page to be alive.
    confirmDialog([ctrl, id, position, event] { spawn(ctrl->deleteevnetpayment(id, position, event)); },
                  trKey(QStringLiteral("Are you sure for delete this expanse?")));
}

// Loads nothing itself: the opener must have cleared the controller's fields for a new line or
// loaded the line's values for an update.
paymentFrom::paymentFrom(QString eventId_, QString lineId_, bool add_, QWidget *parent)
    : Page(parent), eventId(std::move(eventId_)), lineId(std::move(lineId_)), add(add_) {
    setObjectName(QStringLiteral("paymentFrom"));
    m_ctrl = Registry::put<CustomerController>();
}

void paymentFrom::build() {
    paintBackground(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(
        appBar(color::Bg, this, {}, trKey(add ? QStringLiteral("Add Expanse") : QStringLiteral("Update Expanse"))));
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget;
    auto *body = new QVBoxLayout(inner);
    body->setContentsMargins(12, 8, 12, 12);
    // The mode and line are fixed for this page's life, and copying them keeps the form's
    // callbacks free of a pointer to the page.
    const bool adding = add;
    const QString line = lineId;
    body->addWidget(expenseForm(
        m_ctrl, eventId, [adding] { return adding; }, [line] { return line; }, inner));
    // The stretch takes up spare height, so the form stays at the top of a tall window.
    body->addStretch();
    scroll->setWidget(inner);
    column->addWidget(scroll, 1);
}

}  // namespace zestiva
