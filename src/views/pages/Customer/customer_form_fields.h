#pragma once
// What the wide customer page's form pane and the narrow customer form share: the fields of
// the customer form (with the name fill buttons and their status lines), the audit rows, the
// SUBMIT button and its action.

#include "platform/rx.h"

#include <QCoroTask>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace zestiva {

class CustomerController;
class TranslationController;
class FillState;

// One audit row: "<label> : <value>", "N/A" for an empty value; follows the value.
QWidget *auditRow(const QString &labelKey, Rx<QString> &value, const QString &objectName, QWidget *parent);
// "Created at", "Created by", "Updated at", "Updated by" and "Deleted by" of the controller.
QWidget *customerAuditRows(CustomerController &ctrl, QWidget *parent);

// The status line of a fill's target under the field: "Transliterating..." while the fill is
// out, "Error: ..." after a failure. The field itself never receives these texts.
QWidget *fillStatusLine(FillState &state, const QString &objectName, QWidget *parent);

// The customer fields in their order. `wide`: the third-language field has the fixed Gujarati
// label and there is no alternative contact; narrow: the document labels of the stored
// language and the alternative contact field.
QWidget *customerFormFields(CustomerController &ctrl, const std::shared_ptr<TranslationController> &translation,
                            bool wide, QWidget *parent);

// SUBMIT: a filled button, "SUBMIT" or a spinner while the controller submits.
QWidget *customerSubmitButton(CustomerController &ctrl, std::function<void()> action, QWidget *parent);

// The SUBMIT action: refuses an empty English name, waits for the name fills that are still
// out, then adds the customer, or updates `customerId` once that customer's record is loaded
// into the form (never another customer's values).
QCoro::Task<> submitCustomer(std::shared_ptr<CustomerController> ctrl,
                             std::shared_ptr<TranslationController> translation, bool add, QString customerId);

}  // namespace zestiva
