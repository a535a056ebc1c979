#include "views/pages/Customer/customer_card.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/custoestimate_controller.h"
#include "controllers/grocery_list_controller.h"
#include "controllers/payment_controller.h"
#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/registry.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "services/http_types.h"
#include "utils/name_by_language.h"
#include "views/pages/Customer/CustoEvent/custo_ls_event.h"
#include "views/pages/Customer/CustoEvent/event_list.h"
#include "views/pages/Estimate/custoestimate_list.h"
#include "views/pages/Estimate/ls_custoestimate.h"
#include "views/pages/Payment/ls_payment.h"
#include "views/pages/Payment/payment_list.h"
#include "views/pages/Customer/customer_form.h"
#include "views/pages/Customer/customer_pdf_dialog.h"
#include "views/pages/GroceryList/ls_grocery.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_dialogs.h"
#include "views/widget/material_icon.h"
#include "views/widget/rounded_card.h"
#include "views/widget/plain_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace zestiva {

namespace {

QString text(const CustomerRecord &r, const char *key) { return Fields::textOf(r.value(QLatin1String(key))); }

QString orNA(const CustomerRecord &r, const char *key) {
    const QJsonValue v = r.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return QStringLiteral("N/A");
    return Fields::textOf(v);
}

QWidget *cardLine(char16_t glyph, const QColor &tint, const QString &text, const QString &objectName,
                  QWidget *parent) {
    auto *line = new QWidget(parent);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    QColor pale = tint;
    pale.setAlphaF(0.12);
    auto *tile = new IconTile(glyph, pale, tint, 28, 18, 8, line);
    tile->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(tile);
    auto *label = new PlainLabel(text, line);
    label->setObjectName(objectName);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setWordWrap(true);
    mediumTextStyle(15, color::TextBlack).applyTo(label);
    row->addWidget(label, 1);
    return line;
}

// ---- actions ----

QCoro::Task<> openEvents(CustomerRecord r, bool wide) {
    auto ctrl = customerController();
    const QString id = text(r, "id");
    if (wide) {
        co_await ctrl->fetchCustoEventData(id);
        Navigator::instance().push(
            new custoLsEvent(id, QString(), text(r, "name_eng"), text(r, "name_hin"), text(r, "name_oth")));
    } else {
        spawn(ctrl->fetchCustoEventData(id));
        Navigator::instance().push(new EventList(id, text(r, "name_eng"), text(r, "name_hin"), text(r, "name_oth")));
    }
}

QCoro::Task<> edit(CustomerRecord r, bool wide) {
    auto ctrl = customerController();
    const QString id = text(r, "id");
    if (wide) {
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
    Navigator::instance().push(
        new CustomerForm(text(r, "name_eng"), text(r, "name_oth"), text(r, "name_hin"), id, false));
}

// The estimate lines load first (the load always ends, also after a failure), then the page opens.
QCoro::Task<> openEstimate(QString id, QString nameEng, QString shown, bool wide) {
    co_await Registry::put<CustoestimateController>()->getsingleestimate(id);
    if (wide)
        Navigator::instance().push(new LsCustoestimate(id, nameEng));
    else
        Navigator::instance().push(new CustoestimateList(id, shown));
}

void estimate(const CustomerRecord &r, bool wide) {
    const QString shown = customerShownName(r);
    if (Session::role() != Role::admin) {
        Notices::notice(QStringLiteral("The Bill list is not available because your role is manager/staff"));
        return;
    }
    spawn(openEstimate(text(r, "id"), text(r, "name_eng"), shown, wide));
}

void payment(const CustomerRecord &r, bool wide) {
    if (Session::role() != Role::admin) {
        Notices::notice(QStringLiteral("The Payment list is not available because your role is manager/staff."));
        return;
    }
    const QString id = text(r, "id");
    // The payments load behind the page, which shows them when they arrive.
    spawn(Registry::put<paymentController>()->getallpayment(id));
    if (wide)
        Navigator::instance().push(new LsPayment(id, text(r, "name_eng"), text(r, "name_oth"), text(r, "name_hin")));
    else
        Navigator::instance().push(new PaymentList(id, text(r, "name_eng"), text(r, "name_oth"), text(r, "name_hin")));
}

// "Grocery": the lists held for any customer go first, then this customer's load; the wide page
// opens once it answered (also after a failure), the narrow one at once with the load behind it.
QCoro::Task<> openGrocery(QString id, bool wide) {
    auto lists = grocerylistcontroller();
    lists->groceryLists.clear();
    if (wide) {
        co_await lists->getallgrocerylist(id);
        Navigator::instance().push(new LsGrocery(id));
    } else {
        spawn(lists->getallgrocerylist(id));
        Navigator::instance().push(new GroceryList(id));
    }
}

void grocery(const CustomerRecord &r, bool wide) { spawn(openGrocery(text(r, "id"), wide)); }

void askDelete(const CustomerRecord &r, int position) {
    const QString id = text(r, "id");
    confirmDialog(
        [id, position] {
            spawn(customerController()->deleteCustomer(id, position));
        },
        trKey(QStringLiteral("Are you sure for delete this customer?")));
}

}  // namespace

QString customerShownName(const CustomerRecord &record) {
    return nameByLanguage(record, QStringLiteral("name"), QStringLiteral("N/A"));
}

bool customerNameMatches(const CustomerRecord &record, const QString &query) {
    if (query.isEmpty())
        return true;
    const QString name = nameByLanguage(record, QStringLiteral("name"), QString());
    return name.toLower().contains(query.toLower());
}

QWidget *customerCard(const CustomerRecord &r, int position, bool wide) {
    const QString id = text(r, "id");
    const Role role = Session::role();
    auto *card = new RoundedCard(12, color::CardWhite, nullptr);
    card->setObjectName(QStringLiteral("customerCard_%1").arg(id));
    card->setShadow(std::nullopt);
    card->setLine(color::DarkGrey, 1);
    card->setCursor(Qt::PointingHandCursor);
    card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *col = new QVBoxLayout(card);
    const int m = RoundedCard::kShadowRoom;
    col->setContentsMargins(m + 8, m + 6, m + 8, m + 6);
    col->setSpacing(6);

    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(cardLine(mi::person, QColor::fromRgba(0xFF2196F3),
                                trKey(QStringLiteral("Name")) + QStringLiteral(" : ") + customerShownName(r),
                                QStringLiteral("customerName"), card),
                       1);
    if (role == Role::admin) {
        auto *bin = new QToolButton(card);
        bin->setObjectName(QStringLiteral("deleteCustomer"));
        bin->setAutoRaise(true);
        bin->setIcon(QIcon(materialIconPixmap(mi::delete_icon, 22, color::Delete)));
        bin->setIconSize(QSize(22, 22));
        bin->setCursor(Qt::PointingHandCursor);
        QObject::connect(bin, &QToolButton::clicked, card, [r, position] { askDelete(r, position); });
        nameRow->addWidget(bin);
    }
    col->addLayout(nameRow);
    col->addWidget(cardLine(mi::phone, QColor::fromRgba(0xFF4CAF50),
                            trKey(QStringLiteral("Contact")) + QStringLiteral(" : ") + orNA(r, "contact"),
                            QStringLiteral("customerContact"), card));
    col->addWidget(cardLine(mi::event, QColor::fromRgba(0xFFFF9800),
                            trKey(wide ? QStringLiteral("Event") : QStringLiteral("EVENTS")) + QStringLiteral(" : ") +
                                orNA(r, "mindate") + QStringLiteral("  To  ") + orNA(r, "maxdate"),
                            QStringLiteral("customerEvents"), card));

    struct B {
        const char *key;
        std::function<void()> action;
        const char *name;
    };
    const CustomerDocument document{id, text(r, "name_eng"), text(r, "name_hin"), text(r, "name_oth"), wide};
    auto *cardWidget = card;
    const B editB{"Edit", [r, wide] { spawn(edit(r, wide)); }, "editButton"};
    const B pdfB{"Pdf", [cardWidget, document] { showCustomerPdfDialog(cardWidget, document); }, "pdfButton"};
    const B estimateB{"Estimate", [r, wide] { estimate(r, wide); }, "estimateButton"};
    const B groceryB{"Grocery", [r, wide] { grocery(r, wide); }, "groceryButton"};
    const B paymentB{wide ? "Payment" : "PAYMENT", [r, wide] { payment(r, wide); }, "paymentButton"};
    const B managerB{"Manager", [cardWidget, document] { showManagerSheetDialog(cardWidget, document); },
                     "managerButton"};
    QList<QList<B>> rows;
    if (role == Role::admin)
        rows = {{editB, pdfB, estimateB}, {groceryB, paymentB, managerB}};
    else if (role == Role::manager)
        rows = {{editB, pdfB}, {groceryB, managerB}};
    else if (role == Role::staff)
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
            row->addWidget(button, 1);
        }
        // The staff's single button takes a third of the row.
        if (buttons.size() == 1)
            row->addStretch(2);
        col->addLayout(row);
    }
    QObject::connect(card, &RoundedCard::tapped, card, [r, wide] { spawn(openEvents(r, wide)); });
    return card;
}

}  // namespace zestiva
