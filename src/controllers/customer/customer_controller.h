#pragma once
// The shared controller of customers and their events. Its state and operations grow with the
// customer screens; the application root registers it for creation at first lookup.
//
// Held here so far: the open event's menu (`menulist`), the menu editor's categories with their
// items, and the event form with its managers, each loaded for one event. A list or form that
// belongs to one event is emptied when a load for another event starts, and each load tells its
// caller whether it succeeded, so a screen opens an editor only on what was loaded for it.

#include "services/request.h"
#include "controllers/customer/customer_records.h"
#include "model/master_records.h"
#include "model/current_manager.h"
#include "model/custo_labour.h"
#include "model/event_modal.h"
#include "model/item_list_model.h"
#include "model/menu_list_model.h"
#include "platform/list_load.h"
#include "platform/record_load.h"
#include "platform/registry.h"
#include "platform/rx.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QList>
#include <QString>
#include <memory>

namespace zestiva {

class Dashboardcontroller;
class FormBinder;

class CustomerController : public Controller, public std::enable_shared_from_this<CustomerController> {
    Q_OBJECT
public:
    // Registers the item and dashboard controllers (the registered ones stay when present).
    CustomerController();

    std::shared_ptr<Dashboardcontroller> dashboardController;
    // The managers of the loaded event, and those ticked since the form was last cleared.
    RxList<CurrentManager> managerList;
    RxList<CurrentManager> selectedManagers;
    RxList<EventPaymentRecord> eventPayments;
    // Where the load of `eventPayments` stands: a failed load empties it and says why.
    ListLoad eventPaymentsLoad;
    Rx<QString> menuSearch;
    Rx<bool> isAddCustomer{true};
    Rx<QString> customerId;
    Rx<bool> isAddEvent{true};
    Rx<QString> eventId;
    Rx<bool> isAddPayment{true};
    Rx<QString> paymentId;
    RxList<custoLabourdata> labourlist;
    // Where the load of `labourlist` stands: a failed load empties it and says why, and nothing
    // of the list is sent until it loads.
    ListLoad labourLoad;
    Rx<QString> labourQty;
    Rx<QString> labourPresent;
    Rx<QDateTime> labourStartTime{QDateTime(QDate(0, 1, 1), QTime(0, 0))};
    Rx<QDateTime> labourDate;
    Rx<QString> labourAgencyText;
    std::optional<QJsonObject> selectedLabour;
    Rx<QString> selectedLabourType{QStringLiteral("waiter")};
    QStringList labourTypes;
    Rx<QMap<int, bool>> visibleRows;
    RxList<CustomerRecord> customerList;
    RxList<CustomerRecord> allCustomerList;
    // Where the load of the customers' first page stands: a failed load empties the list and
    // says why.
    ListLoad customerListLoad;
    // Where the load of a further page (LOAD MORE) stands: a failed one keeps the pages shown,
    // says why under the list, and LOAD MORE asks for the same page again; a first-page load
    // starts the paging afresh (none).
    ListLoad customerMoreLoad;
    // The customer form.
    Rx<QString> nameEng;
    Rx<QString> nameHin;
    Rx<QString> nameOth;
    Rx<QString> brideName;
    Rx<QString> groomName;
    Rx<QString> address;
    Rx<QString> altContact;
    Rx<QString> reference;
    Rx<QString> city;
    Rx<QString> contact;
    RxList<CustomerEventRecord> customerEvents;
    // Where the load of `customerEvents` stands: a failed load empties it and says why.
    ListLoad customerEventsLoad;
    // The event form.
    Rx<QString> eventName;
    Rx<std::optional<AllEvent>> selectedEvent;  // the chosen event name
    Rx<QDateTime> eventDate;
    Rx<QDateTime> eventTime;
    Rx<QString> bookedDish{QStringLiteral("0")};
    Rx<QString> finalDish{QStringLiteral("0")};
    Rx<QString> rate{QStringLiteral("0")};
    Rx<bool> isMenuConfirm{false};
    Rx<int> menuConfirm{0};
    Rx<bool> isEventConfirm{false};
    Rx<int> eventConfirm{0};
    Rx<QString> createdDate;
    Rx<QString> createdBy;
    Rx<QString> updatedDate;
    Rx<QString> updatedBy;
    Rx<QString> deletedBy;
    Rx<QString> customerNote;
    Rx<QString> cookNote;
    Rx<QString> labourNote;
    Rx<QString> venue;
    // The expense form.
    Rx<QString> amount;
    Rx<QString> details;
    Rx<QString> notes;
    Rx<int> traType{0};
    Rx<QString> paymentType;
    Rx<QDateTime> payDate;
    Rx<int> highlightedRow{-1};
    Rx<bool> isSubmitting{false};
    Rx<QMap<QString, bool>> menuItemFlags;
    // The open event's menu: one entry per menu category with its items.
    RxList<Menulist> menulist;
    // Where the load of `menulist` stands: a failed load empties it and says why.
    ListLoad menulistLoad;
    // The menu editor's categories with their items, as shown and as last loaded.
    RxList<Categorytwo> menuCategories;
    RxList<Categorytwo> allMenuCategories;
    // Where the load of the menu editor's categories stands: a failed load empties them and says why.
    ListLoad menuCategoriesLoad;
    // The cook-name text of each item, per event (event id, then item id): a cook chosen for an
    // item in one event never shows in another.
    QMap<QString, QMap<int, std::shared_ptr<TextController>>> cookControllers;
    // The customer list's paging: the last page loaded, whether more exist, a further page loading.
    Rx<int> page{1};
    Rx<bool> hasMore{true};
    Rx<bool> isLoadingMore{false};

    void onInit() override;
    // The event and labour forms at their empty state (the event form holds no loaded record
    // then, so an update waits for the next load); lists and modes stay. The customer form is
    // left alone: it holds either the record loaded for `customerId` or what is being typed into
    // "Add Customer", and the event pages that run this must not lose either.
    void clear();
    // The customer form emptied and back in add mode with no customer id: an emptied form is
    // never an update of the record loaded before.
    void clearCustomerForm();
    QCoro::Task<> onViewPressed(int index);

    // ---- customers ----
    // Page 1 into both lists, or with `ifloadmore` the page after the last one loaded appended
    // to both. The page advances only when its answer was a success.
    QCoro::Task<> fetchCustomerData(bool ifloadmore = false);
    // The next page; ignored while one loads or when there is no more.
    QCoro::Task<> loadMoreUCusto();
    // The customer form's request body (`customerid` second when given).
    Fields customerBody(const std::optional<QString> &customerid = std::nullopt) const;
    QCoro::Task<> addCustomer();
    QCoro::Task<> updateCustomer(QString customerid);
    // `customerList` := the rows of `allCustomerList` whose name in the interface language
    // holds `text` (any case); all rows for an empty text.
    void searchCustomers(const QString &text);
    // One customer into the customer form. The form is emptied first when it held another
    // customer, so a failed load leaves no other customer's values; true when it was filled.
    QCoro::Task<bool> fetchSingalCustomer(QString customerid);
    // Deletes a customer; its row leaves both lists (found by id when the answer comes).
    QCoro::Task<bool> deleteCustomer(QString customerid, int index);
    // The customer's row of the list read again from the service (its event dates follow its
    // events), and the customer form, when it holds that customer, given the newer values of the
    // fields the user did not change. Nothing is read while the list does not show the customer.
    QCoro::Task<> refreshCustomerRow(QString customerid);
    // Folds every row of the narrow event list.
    void resetvisible();
    // The customer whose record the form was filled with by a successful load ("" while none).
    QString loadedCustomerId() const { return m_loadedCustomer; }

    // ---- event menu ----
    // The event's menu into `menulist`. True when the answer was a success and replaced it.
    // Without an event, "null" is sent. With `keepPicks`, a load of the same event's menu keeps
    // what the user did to it and has not sent (the reload after a write whose outcome stays
    // unknown): the items picked in the editor, and the cooks and with-material flags chosen on
    // the cook page (by menu row; a row no longer held is said to be left out). The picker's
    // marks are drawn again from the menu as read.
    QCoro::Task<bool> getmenulist(std::optional<QString> eventid = std::nullopt, bool keepPicks = false);
    // The menu categories with their items for the event's menu editor. Without an event, the
    // open event's id is sent ("null" while none is open). True when the lists were replaced.
    QCoro::Task<bool> getItemsbymenulist(std::optional<QString> eventid = std::nullopt);
    QCoro::Task<> getallitem();
    // The picker's item into the menu as a pending item.
    void addItem(int categoryIndex, int itemIndex);
    // A menu item out of the menu (the entry goes with its last item).
    void removeItem(int entryIndex, int itemIndex);
    void filterCategories(const QString &text);
    // The menu's request body for the event.
    Fields menuBody(const QString &eventId, const QString &customerId) const;
    QCoro::Task<bool> additemsinmenu(QString eventId, QString customerId);
    QCoro::Task<bool> deletemenuitem(QJsonValue menuId, QString eventId, int entryIndex, int itemIndex);

    // ---- customer events ----
    // The event-name choices of the form; empty on any failure. Shows no busy overlay.
    QCoro::Task<QList<AllEvent>> fetchallevent();
    QCoro::Task<bool> fetchCustoEventData(QString customerId, bool ifaddedit = false);
    // One event into the event form. True when the form was filled from the answer.
    QCoro::Task<bool> fetchSingalCustoEvent(QString eventId);
    // Where the event form's last load (of `eventFormId`) stands (None again after clear()): a
    // form in edit mode shows its fields only once it holds its event, and says so when the load
    // failed.
    enum class EventLoad { None, Loading, Loaded, Failed };
    Rx<EventLoad> eventLoad{EventLoad::None};
    // Today at the time of an "HH:mm:ss" text into `eventTime`; throws when it is not one.
    void updateEventTime(const QString &time);
    // The event form's request body.
    Fields eventBody(const QString &customerId, const std::optional<QString> &eventId) const;
    QCoro::Task<bool> addCustoEvent(QString customerId);
    QCoro::Task<bool> updateCustoEvent(QString customerId, QString eventId);
    QCoro::Task<bool> deleteCustomerEvent(QString eventId, int index);
    QCoro::Task<bool> eventconfirmstatus(QString eventId, int value, int index);
    QCoro::Task<bool> menuconfirmstatus(QString eventId, int value, int index);
    QCoro::Task<> toggleManager(QJsonValue managerId);
    QCoro::Task<bool> deleteManager(CurrentManager entry);
    QJsonArray getCurrentManagerPayload() const;
    void toggleVisibility(int index);

    // ---- event expenses ----
    // The event's expense lines into `eventPayments` (a staff user gets only their own). A
    // load for another event empties the list and puts the expense form into add mode first.
    QCoro::Task<bool> getalleventpayment(QString eventId);
    // Loads the line into the expense form (a form that holds another line is emptied first);
    // true when it loaded. An update is sent only for the line that `expenseRecord` holds.
    QCoro::Task<bool> getsingleeventpayment(QString lineId);
    RecordLoad expenseRecord;
    // The writes need an amount above 0; an add that succeeded empties the form.
    QCoro::Task<bool> addeventpayment(QString eventId);
    QCoro::Task<bool> updateeventpayment(QString eventId, QString lineId);
    QCoro::Task<bool> deleteevnetpayment(QString lineId, int index, QString eventId);
    void removeeventPay(int index);
    void paymentclear();
    // The event whose expense lines `eventPayments` holds ("" while none).
    QString paymentsEventId() const { return m_paymentsEvent; }
    // A line recorded by the signed-in user.
    static bool isOwnLine(const EventPaymentRecord &line);

    // ---- event labour rows and cooks ----
    QCoro::Task<QList<labourData>> getalllabour();
    void setSelected(QString kind);
    // The event's labour rows into `labourlist` (emptied first when another event's rows are asked for).
    // With `keepUnsent`, a load of the same event's rows keeps what the user changed and added on
    // the page and has not sent (the reload after a write whose outcome stays unknown), and says
    // so when a changed row is no longer held.
    QCoro::Task<bool> getLabourData(QString eventId, bool keepUnsent = false);
    // Whether the last load of event `eventId`'s labour rows failed.
    bool labourLoadFailed(const QString &eventId) const;
    QCoro::Task<bool> insertupdatelabour(QString customerId, QString eventId);
    QCoro::Task<bool> deleteLabourlist(int index, QString id);
    // Only the labour dialog's fields at their empty state (agency, quantities, start time now).
    void clearLabourForm();
    // Appends the labour dialog's row ("extra", id 0); false with a notice when no quantity is given.
    bool addLabourRow(const QString &customerId, const QString &eventId);
    // The row at `index` from the dialog: its start time changes only when `timeChanged`.
    void updateLabourRow(int index, const QString &type, bool timeChanged);
    // The event whose labour rows `labourlist` holds ("" while none).
    QString labourEventId() const { return m_labourEvent; }
    QCoro::Task<QList<Cook>> getallcook();
    TextController *getCookController(const Items &item, const QString &lancode);
    QCoro::Task<bool> updatecooklist();
    // The labour kind's text for display (the row keeps the key).
    static QString labourTypeText(const QJsonValue &kind);
    // The start time as the service takes it: a bare "HH:mm:ss" gets `today` in front; none gives null.
    static QJsonValue labourTimeValue(const QJsonValue &time, const QString &today);

    // The event whose menu, editor categories and form the lists hold ("" while none).
    QString menulistEventId() const { return m_menulistEvent; }
    // True once a load of `eventId`'s menu succeeded and no other event's load started since.
    bool menulistLoaded(const QString &eventId) const { return !eventId.isEmpty() && m_menulistLoaded == eventId; }
    QString categoriesEventId() const { return m_categoriesEvent; }
    QString eventFormId() const { return m_formEvent; }
    // The event whose form was filled by a successful load ("" while none).
    QString loadedEventId() const { return m_loadedEvent; }

private:
    // The customer form's fields, in the order the service receives them: they empty the form,
    // fill it from a record and make the request body.
    std::shared_ptr<const FormBinder> m_customerForm;
    // The event form's fields, in the order the service receives them.
    std::shared_ptr<const FormBinder> m_eventForm;
    static std::shared_ptr<const FormBinder> eventFormOf(CustomerController &c);
    QCoro::Task<bool> fillEventForm(QJsonObject answer, QString eventId);
    void fillEventFields(const QJsonObject &event);
    void resetEventForm();
    // A chosen event name that matches the typed one; a notice and false otherwise.
    bool eventNameChosen() const;
    QCoro::Task<bool> confirmStatus(QString address, QString key, QString eventId, int value);
    QCoro::Task<> reloadDashboardDay();
    // The loaded event's managers read again from the service (their assignment ids with them);
    // the entries of `saved` leave `selectedManagers`. True when the list was replaced.
    QCoro::Task<bool> reloadManagers(QString eventId, QList<QJsonValue> saved);
    // The events of the day that the dashboard's day list shows, loaded again.
    QCoro::Task<> reloadShownDay();
    // Puts picks made before a reload of the menu back into it (and marks them in the picker).
    void restorePicks(const QList<QPair<Menulist, ItemsRef>> &picks);
    // The editor's item records by item id.
    QHash<qint64, ItemsRef> pickerRecords() const;
    // Marks the editor's records of the items the menu holds (saved or pending) as in the menu.
    // Called when the categories of the event whose menu is held have loaded.
    void markMenuItems();
    // The items of `menulist` picked in the editor and not submitted, each with its category.
    QList<QPair<Menulist, ItemsRef>> pendingPicks() const;
    // Every mark of the picker drawn again from `menulist`: an item is marked exactly when the
    // menu holds it.
    void remarkPicker();

    // The names searchCustomers() looks in: one a row of `allCustomerList`, of the field named
    // `m_searchField` (emptied whenever the list changes).
    QStringList m_searchNames;
    QString m_searchField;
    QString m_menulistEvent;
    QString m_menulistLoaded;  // the event whose menu `menulist` holds from a successful load
    QString m_categoriesEvent;
    QString m_formEvent;
    QString m_loadedEvent;
    QString m_loadedRate;  // the rate of the loaded event as the service sent it
    // Managers (`manid` as text) saved with the event since its load whose assignment id the
    // form does not hold yet: unticking one reads the id first.
    QSet<QString> m_savedWithoutId;
    QString m_eventsCustomer;  // the customer whose events `customerEvents` holds
    QString m_paymentsEvent;  // the event whose expense lines `eventPayments` holds
    QCoro::Task<bool> writeEventPayment(QString eventId, QString lineId);
    // The lines of an event's payments that the user is shown (a staff member: their own).
    static QList<EventPaymentRecord> shownPayments(QList<EventPaymentRecord> rows);
    QString m_labourEvent;  // the event whose labour rows `labourlist` holds
    // The cook choice of each menu row (by `menuid`) as the menu's last load gave it.
    QHash<qint64, QJsonObject> m_menuLoadedCooks;
    QList<QJsonObject> m_labourLoadedRows;  // the rows as their last load gave them
    QString m_formCustomer;  // the customer the form was last asked to show
    QString m_loadedCustomer;  // the customer the form was filled with
};

}  // namespace zestiva
