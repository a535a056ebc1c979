/*
 * Builds the parts that both customer forms are made of and runs their submission. The fields and
 * audit rows are bound to the CustomerController's values: typing changes the controller, and a
 * change in the controller shows in the widgets. A name fill runs through the
 * TranslationController, whose FillState for the target value feeds the status line and also holds
 * back submitCustomer() until the fill has ended. The controller's `isSubmitting` links the
 * submission to the button's spinner. Callbacks hold weak or guarded pointers, since widgets and
 * controllers may be destroyed in either order.
 */
#include "views/pages/Customer/customer_form_fields.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/customer/customer_controller.h"
#include "controllers/translation_controller.h"
#include "platform/async.h"
#include "platform/notices.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_text_field.h"
#include "views/widget/fill_name_button.h"
#include "views/widget/button_spinner.h"
#include "views/widget/plain_label.h"
#include "views/pages/master_form_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace zestiva {

namespace {

// A field bound to `value` whose press action empties that value. The action sets the controller's
// value and leaves the field to follow it, so the two cannot disagree.
GlobalTextField *plainField(TextController &value, const QString &hint, const QString &label, const QString &objectName,
                            QList<TextFormatter> formatters = {}, const QString &inputType = QString()) {
    TextFieldOptions options;
    options.customFormatters = std::move(formatters);
    options.inputType = inputType;
    // The guarded pointer turns a press into nothing once the value's owner is gone; a plain
    // reference would dangle.
    QPointer<TextController> v(&value);
    options.onPressed = [v] {
        if (v)
            v->set(QString());
    };
    GlobalTextField *field = globalTextFormField(value, hint, label, options);
    field->setObjectName(objectName);
    return field;
}

// A name field filled from the English name by `fill`, with its status line under it.
QWidget *nameFillField(TextController &value, const QString &hint, const QString &label, const QString &name,
                       TranslationController &translation, std::function<void()> fill, QWidget *parent) {
    auto *box = new QWidget(parent);
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto *clear = new IconButton(Icon::CloseRounded, color::Delete, 24);
    clear->setObjectName(name + QStringLiteral("Clear"));
    QPointer<TextController> v(&value);
    // The button is the context of its own connection, so the connection ends with the button, and
    // the guard covers a value that is destroyed first.
    QObject::connect(clear, &QToolButton::clicked, clear, [v] {
        if (v)
            v->set(QString());
    });
    TextFieldOptions options;
    options.suffixIcon = fillNameEnd(name, std::move(fill), clear);
    GlobalTextField *field = globalTextFormField(value, hint, label, options);
    field->setObjectName(name);
    col->addWidget(field);
    // The state is looked up by the target value, the same key submitCustomer() uses, so the line
    // shows the very fill that a submission waits for.
    col->addWidget(fillStatusLine(translation.status(value), name + QStringLiteral("Status"), box));
    return box;
}

}  // namespace

QWidget *auditRow(const QString &labelKey, Rx<QString> &value, const QString &objectName, QWidget *parent) {
    auto *label = new PlainLabel(parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    mediumTextStyle(14, color::TextBlack).applyTo(label);
    // Translated once, when the row is made; a later change of the value replaces what follows the
    // colon and leaves this lead as it was.
    const QString lead = trKey(labelKey) + QStringLiteral(" : ");
    QPointer<Rx<QString>> v(&value);
    auto show = [label, lead, v] {
        const QString text = v ? v->value() : QString();
        label->setText(lead + (text.isEmpty() ? QStringLiteral("N/A") : text));
    };
    // The label is the context, so a value that outlives the row stops calling `show` once the
    // label is destroyed.
    QObject::connect(&value, &RxNotifier::changed, label, show);
    // The signal reports later changes, so the value already there has to be shown by hand.
    show();
    return label;
}

QWidget *customerAuditRows(CustomerController &ctrl, QWidget *parent) {
    auto *box = new QWidget(parent);
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(8, 4, 8, 4);
    col->setSpacing(4);
    // The first argument is a translation key, not the shown text: auditRow() translates it.
    col->addWidget(auditRow(QStringLiteral("Created at"), ctrl.createdDate, QStringLiteral("createdAtRow"), box));
    col->addWidget(auditRow(QStringLiteral("Created by"), ctrl.createdBy, QStringLiteral("createdByRow"), box));
    col->addWidget(auditRow(QStringLiteral("Updated at"), ctrl.updatedDate, QStringLiteral("updatedAtRow"), box));
    col->addWidget(auditRow(QStringLiteral("Updated by"), ctrl.updatedBy, QStringLiteral("updatedByRow"), box));
    col->addWidget(auditRow(QStringLiteral("Deleted by"), ctrl.deletedBy, QStringLiteral("deletedByRow"), box));
    return box;
}

QWidget *fillStatusLine(FillState &state, const QString &objectName, QWidget *parent) {
    auto *label = new PlainLabel(parent);
    label->setObjectName(objectName);
    label->setContentsMargins(12, 0, 12, 0);
    QPointer<FillState> s(&state);
    auto show = [label, s] {
        const QString text = s ? s->text() : QString();
        label->setText(text);
        // Red needs a failure with no fill running: when a failed fill is tried again, the line
        // turns grey while pending and red again if the new try fails too.
        normalTextStyle(12, s && s->failed() && !s->pending() ? color::Delete : color::TextGrey).applyTo(label);
        // A hidden label takes no room in the layout, so a field without a message has no gap
        // under it.
        label->setVisible(!text.isEmpty());
    };
    QObject::connect(&state, &RxNotifier::changed, label, show);
    show();
    return label;
}

// The order of the addWidget() calls is the order on the screen. `translation` must not be null,
// because the name fields dereference it at once to find their status lines.
QWidget *customerFormFields(CustomerController &ctrl, const std::shared_ptr<TranslationController> &translation,
                            bool wide, QWidget *parent) {
    auto *box = new QWidget(parent);
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    // The fill actions are kept by the buttons, so they hold the controllers weakly; a press after
    // either is gone does nothing.
    std::weak_ptr<TranslationController> tr = translation;
    QPointer<CustomerController> c(&ctrl);
    col->addWidget(plainField(ctrl.nameEng, QStringLiteral("Enter Name"), QStringLiteral("Name *"),
                              QStringLiteral("nameEngField")));
    // The narrow form labels the third-language name in the stored language.
    const QString othLabel = wide ? QStringLiteral("નામ") : thirdNameText("name");
    const QString othHint = wide ? QStringLiteral("નામ દાખલ કરો") : thirdNameText("addname");
    col->addWidget(nameFillField(
        ctrl.nameOth, othHint, othLabel, QStringLiteral("nameOthField"), *translation,
        [tr, c] {
            // The source is passed as the value object, not as text copied when the form was
            // built, so the fill works on the English name as it stands at the press.
            if (auto t = tr.lock(); t && c)
                spawn(t->translateToGujarati(c->nameEng, c->nameOth));
        },
        box));
    col->addWidget(nameFillField(
        ctrl.nameHin, QStringLiteral("नाम दर्ज करें"), QStringLiteral("नाम"), QStringLiteral("nameHinField"), *translation,
        [tr, c] {
            if (auto t = tr.lock(); t && c)
                spawn(t->translateToHindi(c->nameEng, c->nameHin));
        },
        box));
    col->addWidget(plainField(ctrl.brideName, trKey(QStringLiteral("Enter Bride Name")),
                              trKey(QStringLiteral("Bride Name")), QStringLiteral("brideNameField")));
    col->addWidget(plainField(ctrl.groomName, trKey(QStringLiteral("Enter Groom Name")),
                              trKey(QStringLiteral("Groom Name")), QStringLiteral("groomNameField")));
    col->addWidget(plainField(ctrl.address, trKey(QStringLiteral("Enter Address")), trKey(QStringLiteral("Address")),
                              QStringLiteral("addressField")));
    // Digits alone are kept, ten at the most: "+91 98" ends up as "9198".
    col->addWidget(plainField(ctrl.contact, trKey(QStringLiteral("Enter Contact No")), trKey(QStringLiteral("Contact")),
                              QStringLiteral("contactField"), {formatters::digitsOnly(), formatters::lengthLimit(10)}));
    col->addWidget(plainField(ctrl.city, trKey(QStringLiteral("Enter City")), trKey(QStringLiteral("City")),
                              QStringLiteral("cityField")));
    // The empty formatter list is there to reach the input type that comes after it.
    if (!wide)
        col->addWidget(plainField(ctrl.altContact, trKey(QStringLiteral("Enter Alternet Contact")),
                                  trKey(QStringLiteral("Alternet Contact")), QStringLiteral("altContactField"), {},
                                  QStringLiteral("number")));
    col->addWidget(plainField(ctrl.reference, trKey(QStringLiteral("Enter Reference")),
                              trKey(QStringLiteral("Reference")), QStringLiteral("referenceField")));
    return box;
}

QWidget *customerSubmitButton(CustomerController &ctrl, std::function<void()> action, QWidget *parent) {
    FilledButton *submit = globalappbtn(trKey(QStringLiteral("SUBMIT")), color::Submit, std::move(action),
                                        ButtonSize{45, 150}, boldTextStyle(16, color::White));
    // The parent is set here because globalappbtn() is not given one.
    submit->setParent(parent);
    submit->setObjectName(QStringLiteral("submitButton"));
    // The spinner follows the controller's flag and not the press itself, so it also covers the
    // wait for the name fills, during which nothing is being written yet.
    spinWhile(submit, ctrl.isSubmitting, trKey(QStringLiteral("SUBMIT")));
    return submit;
}

// The parameters are taken by value on purpose: the coroutine outlives the click that started it,
// and its frame must own the controllers and the id across each co_await.
QCoro::Task<> submitCustomer(std::shared_ptr<CustomerController> ctrl,
                             std::shared_ptr<TranslationController> translation, bool add, QString customerId) {
    // Checked before the busy mark is raised, so this early return has nothing to undo.
    if (ctrl->nameEng().isEmpty()) {
        Notices::notice(QStringLiteral("Please Enter Customer Name"));
        co_return;
    }
    // The busy mark is lowered by the submission that raised it (a second press meanwhile sends
    // nothing while the first write runs, and must not end its spinner).
    const bool raised = !ctrl->isSubmitting();
    // Raised before the wait below, so that the button already spins while a fill is finishing.
    ctrl->isSubmitting = true;
    // A name fill still out ends first, so what is sent is the filled name (or what the user
    // typed, when the fill fails).
    if (translation) {
        // The two fills run independently and are merely awaited in turn: if one needs 2 seconds
        // more and the other 3, the wait is about 3 seconds, not 5.
        for (TextController *target : {&ctrl->nameHin, &ctrl->nameOth}) {
            FillState &state = translation->status(*target);
            // `pending` is tested before each wait: a finished fill might send no further signal,
            // and a change that does not end the fill must not let the submission through.
            while (state.pending())
                co_await waitForSignal(&state, &RxNotifier::changed);
        }
    }
    // The loaded id is compared after the waits, so it is the record in the form now that counts.
    // With `customerId` "12" and "7" loaded, nothing is written and the user is asked to try
    // again. Adding ignores `customerId`.
    if (add) {
        co_await ctrl->addCustomer();
    } else if (customerId.isEmpty() || ctrl->loadedCustomerId() != customerId) {
        // The form does not hold this customer's record (its load failed or has not answered).
        Notices::failure(QStringLiteral("Please try again"));
    } else {
        co_await ctrl->updateCustomer(customerId);
    }
    // The add, the update and the refused update all meet here, so a new branch must reach this
    // line as well, or the spinner stays.
    if (raised)
        ctrl->isSubmitting = false;
}

}  // namespace zestiva
