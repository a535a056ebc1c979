/*
 * Lays out the narrow customer form: a title, then a scrolling column with the shared fields, the
 * audit rows and, for an administrator, SUBMIT. The constructor obtains the two controllers, and
 * build() makes widgets bound to the customer controller's own values, so the page holds no copy
 * of what is typed. The names passed in serve the title here, while `customerId` and `isAdd` go on
 * to submitCustomer().
 */
#include "views/pages/Customer/customer_form.h"

#include "consts/color.h"
#include "controllers/customer/customer_controller.h"
#include "controllers/translation_controller.h"
#include "platform/async.h"
#include "platform/registry.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "utils/name_by_language.h"
#include "views/pages/Customer/customer_form_fields.h"
#include "views/pages/screen_frame.h"
#include "views/themes/app_bar.h"
#include "views/themes/widget_drawer.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace zestiva {

// The parameters hide the members of the same name: inside this body `nameEng` and the others mean
// the arguments already moved from, so code that needs the names belongs in a later method.
CustomerForm::CustomerForm(QString nameEng, QString nameOth, QString nameHin, QString customerId, bool isAdd,
                           QWidget *parent)
    : Page(parent),
      nameEng(std::move(nameEng)),
      nameOth(std::move(nameOth)),
      nameHin(std::move(nameHin)),
      customerId(std::move(customerId)),
      isAdd(isAdd) {
    setObjectName(QStringLiteral("CustomerForm"));
    ctrl_ = customerController();
    translation_ = Registry::put<TranslationController>();
}

void CustomerForm::build() {
    QString title;
    if (isAdd) {
        title = trKey(QStringLiteral("Add Customer"));
    } else {
        switch (interfaceNameField()) {
        case NameField::eng:
            // A language code other than "en" leaves the title empty here instead of showing the
            // English name.
            title = WidgetDrawer::selectedLanguageCode() == QLatin1String("en") ? nameEng : QString();
            break;
        case NameField::hin:
            title = nameHin;
            break;
        case NameField::oth:
            title = nameOth;
            break;
        }
    }
    const auto [outer, bar] = screenFrame(this, title);
    Q_UNUSED(bar);
    auto *scroll = new QScrollArea(this);
    scroll->setFocusPolicy(Qt::NoFocus);  // Tab goes to the fields inside; the pane itself does nothing
    scroll->setObjectName(QStringLiteral("customerFormScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    paintOnBackground(scroll);
    auto *inner = new QWidget;
    auto *col = new QVBoxLayout(inner);
    col->setContentsMargins(12, 0, 12, 12);
    col->addWidget(customerFormFields(*ctrl_, translation_, false, inner));
    col->addWidget(customerAuditRows(*ctrl_, inner));
    if (Session::role() == Role::admin) {
        // The action captures weak pointers and copies, not `this`, so the button neither keeps
        // the controllers alive nor reaches back into the page.
        std::weak_ptr<CustomerController> weak = ctrl_;
        std::weak_ptr<TranslationController> tr = translation_;
        const bool add = isAdd;
        const QString id = customerId;
        QWidget *submit = customerSubmitButton(
            *ctrl_,
            [weak, tr, add, id] {
                // The locked pointer is handed to the coroutine, which then keeps the controller
                // alive until the submission ends.
                if (auto c = weak.lock())
                    spawn(submitCustomer(c, tr.lock(), add, id));
            },
            inner);
        col->addSpacing(8);
        col->addWidget(submit, 0, Qt::AlignHCenter);
    }
    // Takes up the spare height, so that a short form stays at the top of a tall window.
    col->addStretch();
    scroll->setWidget(inner);
    outer->addWidget(scroll, 1);
}

}  // namespace zestiva
