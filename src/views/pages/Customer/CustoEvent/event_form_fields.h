#pragma once
// The event form that the wide events page's pane and the narrow `EventForm` share: the type
// picker, date, time, the dish counts and rate, the notes, the venue, the two confirmation
// switches, the audit rows, the managers (edit mode) and SUBMIT, with what each role may see
// and edit.

#include <QCoroTask>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace zestiva {

class CustomerController;

// What one role may do in the event form.
struct EventFormRole {
    bool editType = false;
    bool editBookDish = false;
    bool editFinalDish = false;
    bool showRate = false;
    bool editRate = false;
    bool editNotes = false;  // notes and venue
    bool flipSwitches = false;
    bool showManagers = false;  // in edit mode
    bool submit = false;
    static EventFormRole of(const QString &role);
};

// The controls. `isAdd` tells the mode at each drawing (the wide pane follows the
// controller's flag; the narrow form has a fixed one). `submit` runs SUBMIT.
QWidget *eventFormFields(CustomerController &ctrl, std::function<bool()> isAdd, std::function<void()> submit,
                         QWidget *parent);

// SUBMIT: the notice "Please Select One Event" without a type, else the add, or the update of
// `eventId` once that event's record is in the form.
QCoro::Task<> submitEvent(std::shared_ptr<CustomerController> ctrl, bool add, QString customerId, QString eventId);

}  // namespace zestiva
