#pragma once
// The shared controller of customers and their events. Its state and operations grow with the
// customer screens; the application root registers it for creation at first lookup.
//
// Held here so far: the open event's menu (`menulist`), the menu editor's categories with their
// items, and the event form with its managers, each loaded for one event. A list or form that
// belongs to one event is emptied when a load for another event starts, and each load tells its
// caller whether it succeeded, so a screen opens an editor only on what was loaded for it.

#include "model/current_manager.h"
#include "model/event_modal.h"
#include "model/item_list_model.h"
#include "model/menu_list_model.h"
#include "platform/registry.h"
#include "platform/rx.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <memory>

namespace zestiva {

class CustomerController : public Controller,
                           public std::enable_shared_from_this<CustomerController> {
    Q_OBJECT
public:
    CustomerController();

    Rx<bool> hasMore{true};
    Rx<bool> isSubmitting{false};

    // The open event's menu: one entry per menu category with its items.
    RxList<Menulist> menulist;
    // The menu editor's categories with their items, as shown and as last loaded.
    RxList<Categorytwo> menuCategories;
    RxList<Categorytwo> allMenuCategories;

    // The event form.
    Rx<QString> eventName;
    Rx<std::optional<AllEvent>> selectedEvent;  // the chosen event name
    Rx<QDateTime> eventDate;
    Rx<QDateTime> eventTime;
    Rx<QString> bookedDish{QStringLiteral("0")};
    Rx<QString> finalDish{QStringLiteral("0")};
    Rx<QString> rate{QStringLiteral("0")};
    Rx<QString> venue;
    Rx<QString> customerNote;
    Rx<QString> cookNote;
    Rx<QString> labourNote;
    Rx<bool> isMenuConfirm{false};
    Rx<bool> isEventConfirm{false};
    Rx<int> menuConfirm{0};
    Rx<int> eventConfirm{0};
    Rx<QString> createdDate;
    Rx<QString> updatedDate;
    Rx<QString> createdBy;
    Rx<QString> updatedBy;
    Rx<QString> deletedBy;
    // The managers of the loaded event.
    RxList<CurrentManager> managerList;

    // The event whose menu, editor categories and form the lists hold ("" while none).
    QString menulistEventId() const { return m_menulistEvent; }
    QString categoriesEventId() const { return m_categoriesEvent; }
    QString eventFormId() const { return m_formEvent; }

    // The menu categories with their items for the event's menu editor. True when the answer
    // was a success and replaced the lists.
    QCoro::Task<bool> getItemsbymenulist(QString eventid);
    // The event's menu into `menulist`. True when the answer was a success and replaced it.
    QCoro::Task<bool> getmenulist(QString eventid);
    // One event into the event form. True when the form was filled from the answer.
    QCoro::Task<bool> fetchSingalCustoEvent(QString eventId);
    // The event-name choices of the form; empty on any failure. Shows no busy overlay.
    QCoro::Task<QList<AllEvent>> fetchallevent();
    // Today at the time of an "HH:mm:ss" text into `eventTime`; throws when it is not one.
    void updateEventTime(const QString &time);

private:
    // The form from an answer of the single-event load (awaits the event-name choices); true
    // when it was filled for `eventId`.
    QCoro::Task<bool> fillEventForm(QJsonObject answer, QString eventId);
    void fillEventFields(const QJsonObject &event);
    void resetEventForm();

    QString m_menulistEvent;
    QString m_categoriesEvent;
    QString m_formEvent;
};

}  // namespace zestiva
