/*
 * Builds the controls of the event form and runs its submission. Almost all controls are bound
 * straight to fields of the customer controller, so an edit lands there at once and submitEvent
 * needs only the ids and the mode. The signed-in role is turned into an EventFormRole once, when
 * the form is built, and decides which controls exist and which are enabled. The switches and the
 * manager list redraw themselves from the controller's change signals.
 */
#include "views/pages/Customer/CustoEvent/event_form_fields.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "controllers/customer/customer_controller.h"
#include "platform/async.h"
#include "platform/notices.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "base/http_types.h"
#include "utils/name_by_language.h"
#include "views/pages/Customer/customer_form_fields.h"
#include "views/widget/on_off_switch.h"
#include "views/widget/global_date_picker.h"
#include "views/widget/global_text_field.h"
#include "views/widget/global_time_field.h"
#include "views/widget/global_type_ahead.h"
#include "views/widget/plain_label.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace zestiva {

// Starts from all flags false and only adds rights, so a role name that matches none of the three
// gets disabled text fields, no rate, no managers and no submit button. The match is exact and
// case-sensitive.
EventFormRole EventFormRole::of(const QString &role) {
    EventFormRole r;
    if (role == QLatin1String("admin")) {
        r.editType = r.editBookDish = r.editFinalDish = r.showRate = r.editRate = r.editNotes = true;
        r.flipSwitches = r.showManagers = r.submit = true;
    } else if (role == QLatin1String("manager")) {
        // Unlike the administrator, a manager cannot edit the final dish count and does not get
        // the manager list.
        r.editType = r.editBookDish = r.editRate = r.editNotes = r.flipSwitches = r.submit = true;
    } else if (role == QLatin1String("staff")) {
        r.showRate = true;
        r.showManagers = true;
    }
    return r;
}

namespace {

GlobalTextField *field(TextController &value, const QString &key, const QString &hintKey, bool enabled, bool number,
                       const QString &objectName) {
    TextFieldOptions options;
    options.isenable = enabled;
    if (number)
        options.inputType = QStringLiteral("number");
    // The callback can outlive the controller that owns this value, hence the guarded pointer.
    // Pressing resets a number field to "0" rather than to blank, and a text field to empty; a
    // disabled field keeps its value.
    QPointer<TextController> v(&value);
    options.onPressed = [v, number, enabled] {
        if (v && enabled)
            v->set(number ? QStringLiteral("0") : QString());
    };
    GlobalTextField *f = globalTextFormField(value, trKey(hintKey), trKey(key), options);
    f->setObjectName(objectName);
    return f;
}

// Serves as the displayed text, the list entry and the text searched by the type picker, so the
// three cannot drift apart. An event with no name in the interface language becomes "N/A".
QString eventChoiceName(const AllEvent &e) {
    return nameByLanguage(e.name_eng, e.name_hin, e.name_oth).value_or(QStringLiteral("N/A"));
}

// "Menu Confirm : Yes" and its switch; a flip changes only the form (and only for the roles
// that may).
QWidget *switchRow(const QString &key, Rx<bool> &flag, Rx<int> &value, bool mayFlip, const QString &name,
                   QWidget *parent) {
    auto *w = new QWidget(parent);
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(8, 2, 8, 2);
    auto *label = new PlainLabel(w);
    label->setObjectName(name + QStringLiteral("Text"));
    mediumTextStyle(15, color::TextBlack).applyTo(label);
    auto *sw = new OnOffSwitch(flag(), 0.7, w);
    // The switch does not move by itself: a tap only raises flipRequested, the handler below sets
    // the flag, and the flag's change signal brings show() to move the switch and rewrite the
    // label. When the role may not flip, the request is dropped and the switch stays where the
    // flag has it.
    sw->setFlipsItself(false);
    sw->setObjectName(name);
    QPointer<Rx<bool>> f(&flag);
    QPointer<Rx<int>> v(&value);
    auto show = [label, sw, key, f] {
        const bool on = f && f->value();
        label->setText(trKey(key) + QStringLiteral(" : ") + trKey(on ? QStringLiteral("Yes") : QStringLiteral("No")));
        sw->setOn(on);
    };
    QObject::connect(&flag, &RxNotifier::changed, w, show);
    show();
    QObject::connect(sw, &OnOffSwitch::flipRequested, w, [f, v, mayFlip](bool on) {
        if (!mayFlip || !f || !v)
            return;
        f->set(on);
        // The boolean drives the display and the integer carries the same state as 1 or 0; both
        // must be set together or they would disagree.
        v->set(on ? 1 : 0);
    });
    row->addWidget(label);
    row->addWidget(sw);
    row->addStretch();
    return w;
}

// "Select Manager" with one box per manager of the loaded event.
QWidget *managerBox(CustomerController &ctrl, std::function<bool()> isAdd, bool allowed, QWidget *parent) {
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("managerBox"));
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(8, 4, 8, 4);
    col->setSpacing(2);
    QPointer<CustomerController> c(&ctrl);
    // Rebuilds the whole box on each change of the manager list or of the mode. The old widgets
    // are deleted along with their layout items, because takeAt only detaches an item and the
    // boxes would otherwise pile up. The mode is asked for anew each time, so a form that switches
    // from edit to add hides the box.
    auto fill = [box, col, c, isAdd, allowed] {
        while (QLayoutItem *item = col->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        const bool shown = c && allowed && !isAdd();
        box->setVisible(shown);
        if (!shown)
            return;
        auto *head = new PlainLabel(QStringLiteral("Select Manager"), box);
        boldTextStyle(15, color::TextBlack).applyTo(head);
        col->addWidget(head);
        for (const CurrentManager &m : c->managerList()) {
            auto *check = new QCheckBox(Fields::textOf(m.name), box);
            check->setObjectName(QStringLiteral("manager_%1").arg(Fields::textOf(m.manid)));
            // Both "0" and an empty text count as unticked; other text, such as "1", ticks the
            // box.
            check->setChecked(Fields::textOf(m.ischecked) != QLatin1String("0") &&
                              !Fields::textOf(m.ischecked).isEmpty());
            normalTextStyle(14, color::TextBlack).applyTo(check);
            // Copied out because `m` refers to a list element that may be gone by the time the box
            // is clicked.
            const QJsonValue manid = m.manid;
            QObject::connect(check, &QCheckBox::clicked, box, [c, manid] {
                if (c)
                    spawn(c->toggleManager(manid));
            });
            col->addWidget(check);
        }
    };
    QObject::connect(&ctrl.managerList, &RxNotifier::changed, box, fill);
    QObject::connect(&ctrl.isAddEvent, &RxNotifier::changed, box, fill);
    // The signals report only later changes, so the first drawing has to be asked for.
    fill();
    return box;
}

}  // namespace

QWidget *eventFormFields(CustomerController &ctrl, std::function<bool()> isAdd, std::function<void()> submit,
                         QWidget *parent) {
    // Read once: a form that is already built does not follow a later change of role.
    const EventFormRole role = EventFormRole::of(Session::roleName());
    auto *box = new QWidget(parent);
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    QPointer<CustomerController> c(&ctrl);

    GlobalTypeAheadField<AllEvent>::Args type;
    type.controller = &ctrl.eventName;
    // A coroutine, so the text is taken by value to stay valid across the await. The controller
    // pointer is checked before the fetch and not used after it, so the filtering works only on
    // the returned list.
    type.suggestionsCallback = [c](QString text) -> QCoro::Task<QList<AllEvent>> {
        if (!c)
            co_return QList<AllEvent>{};
        const QList<AllEvent> all = co_await c->fetchallevent();
        QList<AllEvent> out;
        // Matches anywhere in the shown name, ignoring case: "wed" finds "Wedding". An empty text
        // is contained in every name, so it offers the full list.
        for (const AllEvent &e : all)
            if (eventChoiceName(e).toLower().contains(text.toLower()))
                out.append(e);
        co_return out;
    };
    type.itemBuilder = [](const AllEvent &e) {
        auto *l = new PlainLabel(eventChoiceName(e));
        normalTextStyle(15, color::TextBlack).applyTo(l);
        return l;
    };
    type.displayText = &eventChoiceName;
    // The chosen record goes to selectedEvent, while the picker's text is held in eventName, the
    // field submitEvent checks for being empty.
    type.onSelected = [c](const AllEvent &e) {
        if (c)
            c->selectedEvent = e;
    };
    type.labelText = trKey(QStringLiteral("Select Event"));
    type.enabled = role.editType;
    auto *picker = new GlobalTypeAheadField<AllEvent>(std::move(type), box);
    picker->setObjectName(QStringLiteral("eventTypeField"));
    col->addWidget(picker);

    auto *dates = new QHBoxLayout;
    auto *date =
        new GlobalDatePicker(ctrl.eventDate, trKey(QStringLiteral("Event Date")) + QStringLiteral(" :"), 16, {}, box);
    date->setObjectName(QStringLiteral("eventDateField"));
    auto *time =
        new GlobalTimeField(ctrl.eventTime, trKey(QStringLiteral("Event Time")) + QStringLiteral(" :"), {}, box);
    time->setObjectName(QStringLiteral("eventTimeField"));
    dates->addWidget(date, 1);
    dates->addWidget(time, 1);
    col->addLayout(dates);

    col->addWidget(field(ctrl.bookedDish, QStringLiteral("Book Dish"), QStringLiteral("Enter Book Dish"),
                         role.editBookDish, true, QStringLiteral("bookDishField")));
    col->addWidget(field(ctrl.finalDish, QStringLiteral("Final Dish"), QStringLiteral("Enter Final Dish"),
                         role.editFinalDish, true, QStringLiteral("finalDishField")));
    // Without this right the field is not created at all, rather than shown disabled; the
    // controller's rate is not touched here.
    if (role.showRate)
        col->addWidget(field(ctrl.rate, QStringLiteral("Rate"), QStringLiteral("Enter Rate"), role.editRate, true,
                             QStringLiteral("rateField")));
    col->addWidget(field(ctrl.customerNote, QStringLiteral("Customer Notes"), QStringLiteral("Enter Customer Notes"),
                         role.editNotes, false, QStringLiteral("customerNoteField")));
    col->addWidget(field(ctrl.cookNote, QStringLiteral("Note for cook"), QStringLiteral("Enter Note for cook"),
                         role.editNotes, false, QStringLiteral("cookNoteField")));
    col->addWidget(field(ctrl.labourNote, QStringLiteral("Note for labour"), QStringLiteral("Enter Note for labour"),
                         role.editNotes, false, QStringLiteral("labourNoteField")));
    col->addWidget(field(ctrl.venue, QStringLiteral("Venue"), QStringLiteral("Enter event venue"), role.editNotes,
                         false, QStringLiteral("venueField")));
    col->addWidget(switchRow(QStringLiteral("Menu Confirm"), ctrl.isMenuConfirm, ctrl.menuConfirm, role.flipSwitches,
                             QStringLiteral("formMenuConfirm"), box));
    col->addWidget(switchRow(QStringLiteral("Event Confirm"), ctrl.isEventConfirm, ctrl.eventConfirm, role.flipSwitches,
                             QStringLiteral("formEventConfirm"), box));
    col->addWidget(customerAuditRows(ctrl, box));
    col->addWidget(managerBox(ctrl, isAdd, role.showManagers, box));
    // `submit` is moved into the button, so it must not be used after this block.
    if (role.submit) {
        QWidget *button = customerSubmitButton(ctrl, std::move(submit), box);
        col->addSpacing(8);
        col->addWidget(button, 0, Qt::AlignHCenter);
    }
    return box;
}

// Pointer and ids are taken by value because the coroutine outlives the tap that started it; the
// shared pointer keeps the controller alive across the awaits. The check for a type comes before
// the busy mark is raised, so the early return has nothing to undo.
QCoro::Task<> submitEvent(std::shared_ptr<CustomerController> ctrl, bool add, QString customerId, QString eventId) {
    if (ctrl->eventName().isEmpty()) {
        Notices::notice(QStringLiteral("Please Select One Event"));
        co_return;
    }
    // The busy mark is lowered by the submission that raised it.
    const bool raised = !ctrl->isSubmitting();
    // If two calls overlap, the first finds the mark down and gets raised = true; the second finds
    // it up, gets false and leaves it alone at its end.
    ctrl->isSubmitting = true;
    // An event being added has no id yet, so only the customer's id goes along.
    if (add)
        co_await ctrl->addCustoEvent(customerId);
    else
        co_await ctrl->updateCustoEvent(customerId, eventId);
    if (raised)
        ctrl->isSubmitting = false;
}

}  // namespace zestiva
