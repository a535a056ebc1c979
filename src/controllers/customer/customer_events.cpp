// The customer events of the customer controller: the events of the open customer, the event
// form of one event with its managers, the event writes and the two confirmation switches.

#include "controllers/customer/customer_controller.h"
#include "platform/record_changes.h"

#include "controllers/dashboard_controller.h"
#include "base/json_reader.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/form_binder.h"
#include "platform/notices.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "services/api_service.h"
#include "services/list_read.h"
#include "services/request.h"
#include "utils/name_by_language.h"
#include "utils/date_time_text.h"

#include <QJsonArray>
#include <memory>
#include <optional>
#include <stdexcept>
#include <tuple>

namespace zestiva {

namespace {

// "dd-MM-yyyy" of a stored date-time text; today when it is missing, empty or unreadable.

// The local date and time as the event writes send them: 2025-01-31 18:30:00.000.

}  // namespace

// Every failure comes back as an empty list, so the caller can't tell it from a service that has
// no event names. fillEventForm() accepts either: the form still counts as loaded, only without a
// chosen name. No member is touched here, so the controller is not held while the answer is out.
QCoro::Task<QList<AllEvent>> CustomerController::fetchallevent() {
    const Fields body;
    const auto request = Request(ApiService::getallevent())
                             .json(body)
                             .withoutOverlay()
                             .success(Success::statusCode)
                             .without401Rule()
                             .onUnreadable(Report::console(QStringLiteral("getallevent error")));
    const auto choices = co_await request.read([](const QJsonObject &answer) {
        return json::list<AllEvent>(answer, QStringLiteral("event"), &AllEvent::fromJson).value_or(QList<AllEvent>{});
    });
    co_return choices ? *choices : QList<AllEvent>{};
}

// Builds the table behind the event form: each row says how a field is emptied, filled from a
// record and written to the request body, so one chain serves resetEventForm(), fillEventFields()
// and eventBody(). The order of the rows is a rule: it is the order of the body, and the time
// row's reset copies the date that the row before it has just set. The lambdas keep references
// into `c`, so the binder must not outlive its controller. The `given` rows have no field of their
// own and take their values from eventBody().
std::shared_ptr<const FormBinder> CustomerController::eventFormOf(CustomerController &c) {
    // A loaded value in its text form; `fallback` when it is missing or null.
    const auto loaded = [](Rx<QString> &holder, const QString &fallback = QString()) {
        // The returned lambda lives on in the binder, so it copies `fallback` and refers only to
        // the holder, which is a member of the controller.
        return [&holder, fallback](const QJsonValue &v) { holder = json::textForm(v, fallback); };
    };
    // A confirmation: the switch is on only for 1; the value sent is its whole number.
    const auto confirmation = [](Rx<bool> &on, Rx<int> &value) {
        // Gives three functions in the order reset, fill, value, which the structured bindings
        // below rely on. Switch and number can differ: a loaded 2 leaves the switch off but is
        // kept, and the body sends "2" back rather than "0".
        return std::tuple{[&on, &value] {
                              on = false;
                              value = 0;
                          },
                          [&on, &value](const QJsonValue &v) {
                              // QJsonValue compares type as well as value, so the text "1" does
                              // not turn the switch on. Whoever fills this row by hand must pass a
                              // number, as confirmStatus() does when it refills the form.
                              on = v == QJsonValue(1);
                              value = int(json::wholeValue(v).value_or(0));
                          },
                          [&value] { return QJsonValue(QString::number(value())); }};
    };
    const auto [menuReset, menuFill, menuValue] = confirmation(c.isMenuConfirm, c.menuConfirm);
    const auto [eventReset, eventFill, eventValue] = confirmation(c.isEventConfirm, c.eventConfirm);
    const QString zero = QStringLiteral("0");
    auto form = std::make_shared<FormBinder>();
    form->computed(QStringLiteral("userid"), [] { return QJsonValue(Session::userId()); })
        .given(QStringLiteral("customerid"))
        .given(QStringLiteral("eventlistid"))
        // The chosen event name; a load picks it among the choices once they are in.
        .field(
            QStringLiteral("event"), [&c] { c.selectedEvent = std::nullopt; }, nullptr,
            [&c] {
                const auto &chosen = c.selectedEvent();
                // With no name chosen the value is an empty text. The row has no fill function
                // because a record holds only the id of the name; fillEventForm() looks it up once
                // the choices have been read.
                return QJsonValue(chosen ? Fields::textOf(chosen->id) : QString());
            })
        .field(
            QStringLiteral("event_date"), [&c] { c.eventDate = Clock::now(); },
            [&c](const QJsonValue &v) {
                const QString date = json::textForm(v);
                // A record without a date leaves the date as it stands: the moment of the reset
                // for a newly opened event, or the earlier value when the same event is loaded
                // again.
                if (date.isEmpty())
                    return;
                const auto dt = serviceDateTimeOrDay(date);
                if (!dt)
                    throw std::runtime_error("event date can't be read: " + date.toStdString());
                c.eventDate = *dt;
            },
            [&c] { return QJsonValue(serviceDateTimeText(c.eventDate())); })
        // Emptied to the very moment the date row was emptied to.
        .field(
            QStringLiteral("event_time"), [&c] { c.eventTime = c.eventDate(); },
            [&c](const QJsonValue &v) {
                // An empty time is skipped here because updateEventTime() would throw on it.
                const QString time = json::textForm(v);
                if (!time.isEmpty())
                    c.updateEventTime(time);
            },
            [&c] { return QJsonValue(serviceDateTimeText(c.eventTime())); })
        .text(QStringLiteral("booked_dish"), c.bookedDish, zero)
        .fillWith(loaded(c.bookedDish, zero))
        .text(QStringLiteral("final_dish"), c.finalDish, zero)
        .fillWith(loaded(c.finalDish, zero))
        // Only an admin sees the rate; an update by another role sends the rate it was loaded
        // with (handed to the body in place of this one).
        .text(QStringLiteral("rate"), c.rate, zero)
        .fillWith([&c](const QJsonValue &v) {
            c.m_loadedRate = json::textForm(v, QStringLiteral("0"));
            // For a role other than admin the field is left blank rather than showing "0", so the
            // text in `rate` is not the event's rate then; `m_loadedRate` is.
            c.rate = Session::role() == Role::admin ? c.m_loadedRate : QString();
        })
        .text(QStringLiteral("venue"), c.venue)
        .fillWith(loaded(c.venue))
        .field(QStringLiteral("menu_confirm"), menuReset, menuFill, menuValue)
        .field(QStringLiteral("event_confirm"), eventReset, eventFill, eventValue)
        .text(QStringLiteral("customer_note"), c.customerNote)
        .fillWith(loaded(c.customerNote))
        .text(QStringLiteral("cook_note"), c.cookNote)
        .fillWith(loaded(c.cookNote))
        .text(QStringLiteral("labour_note"), c.labourNote)
        .fillWith(loaded(c.labourNote))
        .given(QStringLiteral("current_manager"));
    return form;
}

// The binder empties only the fields it has rows for, so the names, dates, managers and the loaded
// rate are emptied by hand; a new member filled by a load needs a line here too. The markers of
// which event is shown or loaded are not touched, so the caller has to set them.
void CustomerController::resetEventForm() {
    eventName = QString();
    m_eventForm->reset();
    createdBy = QString();
    updatedBy = QString();
    deletedBy = QString();
    createdDate = QString();
    updatedDate = QString();
    managerList.clear();
    selectedManagers.clear();
    // These manager ids belong to the event shown before. Left in place, they would make
    // toggleManager() read the manager list again when the same person is unticked in another
    // event.
    m_savedWithoutId.clear();
    m_loadedRate.clear();
}

// The text must have exactly three numeric parts that form a real time: "18:30:00" is taken, while
// "18:30" and "24:00:00" throw and leave `eventTime` as it was. value() yields an empty text for a
// missing part, so a short input fails the number check instead of reading past the list.
void CustomerController::updateEventTime(const QString &time) {
    const QStringList parts = time.split(QLatin1Char(':'));
    bool okH = false, okM = false, okS = false;
    const int h = parts.value(0).toInt(&okH);
    const int m = parts.value(1).toInt(&okM);
    const int s = parts.value(2).toInt(&okS);
    const QTime t(h, m, s);
    if (parts.size() != 3 || !okH || !okM || !okS || !t.isValid())
        throw std::runtime_error("event time is not HH:mm:ss: " + time.toStdString());
    // The date part is only a carrier. For an event next month at 18:30:00 this holds today at
    // 18:30, and the event's day is found in `eventDate` alone.
    eventTime = QDateTime(Clock::today(), t);
}

void CustomerController::fillEventFields(const QJsonObject &e) {
    m_eventForm->fill(e);
    createdBy = json::textForm(e, QStringLiteral("created_by_name"));
    updatedBy = json::textForm(e, QStringLiteral("updated_by_name"));
    deletedBy = json::textForm(e, QStringLiteral("deleted_by_name"));
}

// `m_formEvent` names the event the form is meant to show and `m_loadedEvent` the one it was
// filled with. They differ from here until the load succeeds, and updateCustoEvent() refuses to
// send in between. `m_formEvent` has to be set before the request goes out, since the checks after
// each wait compare against it to notice that the user moved on.
QCoro::Task<bool> CustomerController::fetchSingalCustoEvent(QString eventId) {
    // Held in the coroutine's frame, this handle keeps the controller alive while answers are
    // awaited; the code after each wait and the lambdas use `this`. The other public operations
    // that wait do the same.
    auto self = weak_from_this().lock();
    // Loading the same event again skips the reset, so its fields stay on screen until the new
    // values replace them.
    if (eventId != m_formEvent) {
        resetEventForm();
        m_formEvent = eventId;
    }
    m_loadedEvent.clear();  // SUBMIT waits for this load
    eventLoad = EventLoad::Loading;
    // Managers ticked for an event before are never sent with this one.
    selectedManagers.clear();
    const Fields body{{QStringLiteral("eventlistid"), eventId}, {QStringLiteral("currentuserid"), Session::userId()}};
    const auto request = Request(ApiService::getsingleeventlist())
                             .json(body)
                             .success(Success::statusCode)
                             .onFailure(Report::console(QStringLiteral("fetchSingalCustoEvent error")));
    const auto filled =
        co_await request.read([this, &eventId](const QJsonObject &answer) { return fillEventForm(answer, eventId); });
    if (m_formEvent != eventId)
        co_return false;  // the form went on to another event, whose load tells its state
    // Two failures meet here: an empty `filled` means the request itself failed, and a false one
    // means that it was answered but held no event to fill the form from.
    if (!(filled && *filled)) {
        eventLoad = EventLoad::Failed;
        co_return false;
    }
    m_loadedEvent = eventId;
    eventLoad = EventLoad::Loaded;
    co_return true;
}

// The answer and the id are taken by value because this coroutine waits for the event names
// halfway through and still reads both afterwards. The form may go on to another event during that
// wait, so the id is compared once before anything is written and once more after it.
QCoro::Task<bool> CustomerController::fillEventForm(QJsonObject answer, QString eventId) {
    if (m_formEvent != eventId)
        co_return false;
    eventName = QString();
    // An answer without the key leaves the managers as they are, while a key whose list can't be
    // read empties them. This happens before the event itself is looked for, so the managers can
    // be replaced even when the load then fails.
    if (answer.contains(QStringLiteral("current_manager"))) {
        // The list about to be put in place brings its own assignment ids, so nothing remains to
        // be read later.
        m_savedWithoutId.clear();
        managerList.assignAll(
            json::list<CurrentManager>(answer, QStringLiteral("current_manager"), &CurrentManager::fromJson)
                .value_or(QList<CurrentManager>{}));
    }
    const QList<QJsonObject> events = json::objects(answer, QStringLiteral("eventlist"));
    if (events.isEmpty())
        co_return false;
    const QJsonObject event = events.first();
    fillEventFields(event);
    const QList<AllEvent> choices = co_await fetchallevent();
    if (m_formEvent != eventId)
        co_return false;
    // The id is turned into a number first because QJsonValue equality also compares types; a
    // missing id becomes 0. When no choice matches, `eventName` stays empty as set above, and
    // eventNameChosen() holds back SUBMIT until a name is picked.
    const QJsonValue chosen(json::wholeValue(event.value(QStringLiteral("event"))).value_or(0));
    for (const AllEvent &choice : choices) {
        if (choice.id == chosen) {
            selectedEvent = choice;
            eventName = nameByLanguage(choice.name_eng, choice.name_hin, choice.name_oth).value_or(QString());
            break;
        }
    }
    createdDate = recordDayTextOrToday(event.value(QStringLiteral("created_at")));
    updatedDate = recordDayTextOrToday(event.value(QStringLiteral("updated_at")));
    co_return true;
}

// Rows of another customer are dropped at once, while a reload for the same customer keeps its
// rows visible until the answer replaces them. The reloads after an add or an update pass true for
// `ifaddedit`, which leaves out the busy overlay.
QCoro::Task<bool> CustomerController::fetchCustoEventData(QString customerId, bool ifaddedit) {
    auto self = weak_from_this().lock();
    if (customerId != m_eventsCustomer) {
        customerEvents.clear();
        customerEventsLoad.reset();
        m_eventsCustomer = customerId;
    }
    const Fields body{{QStringLiteral("customerid"), customerId}};
    ListRead read(customerEventsLoad);
    auto request = Request(ApiService::getalleventlist()).json(body).onAnyFailure(read.report());
    if (ifaddedit)
        request.withoutOverlay();
    const auto rows = co_await request.read(
        [](const QJsonObject &answer) { return json::objects(answer, QStringLiteral("eventlist")); });
    // A later load or another customer has taken over the list, so this answer touches neither the
    // rows nor the load state.
    if (!read.isCurrent() || m_eventsCustomer != customerId)
        co_return false;
    // Only a failed read gets here. A customer without events gives a list of length 0, which goes
    // on below as a success.
    if (!rows) {
        customerEvents.clear();  // no event of an earlier load stays as if it were current
        read.end(false);
        co_return false;
    }
    customerEvents.assignAll(*rows);
    read.end(true);
    co_return true;
}

namespace {

// A failed write in the service's own words when its answer carries them.
QString eventWriteFailureText(const Failure &f) {
    // Status 0 goes straight to the client's own text. With any other status the answer is
    // searched for a message first, and the client's text is the fallback.
    return f.status == 0 ? clientFailureText(f) : answerMessage(f, clientFailureText(f));
}

// The reporting shared by adding, updating and deleting an event; the caller still has to set the
// body. deleteCustomerEvent() sets its own text for an unreadable answer afterwards.
Request eventWrite(const QString &address, const QString &consoleLine) {
    Request r(address);
    r.onFailure(Report::console(consoleLine).also(Report::dialog(FailureText(&eventWriteFailureText))))
        .onRefusal(Report::dialog(QStringLiteral("Please try again")))
        .onUnreadable(Report::dialog(QStringLiteral("Some detail method wrong")));
    return r;
}

// The row of `rows` whose `id` is `eventId`; -1 when none is.
qsizetype rowOf(const QList<CustomerEventRecord> &rows, const QString &eventId) {
    // Ids are compared as text, so a row whose id is the number 12 is found for "12". Callers look
    // the row up after their request was answered, because a position taken before may belong to
    // another row by then.
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (Fields::textOf(rows.at(i).value(QStringLiteral("id"))) == eventId)
            return i;
    return -1;
}

}  // namespace

// Having a choice is not enough, since the text can be edited after picking. With "Wedding" chosen
// and "Wedding 2" typed, the body would carry the id of "Wedding" under a text that says something
// else, so the two must be equal.
bool CustomerController::eventNameChosen() const {
    const auto &chosen = selectedEvent();
    if (chosen &&
        nameByLanguage(chosen->name_eng, chosen->name_hin, chosen->name_oth).value_or(QString()) == eventName())
        return true;
    Notices::notice(QStringLiteral("Please Select One Event"));
    return false;
}

Fields CustomerController::eventBody(const QString &customerId, const std::optional<QString> &eventId) const {
    Fields given{{QStringLiteral("customerid"), customerId}};
    // The event id and the managers go only with an update; an add carries neither.
    if (eventId) {
        given.add(QStringLiteral("eventlistid"), *eventId)
            .add(QStringLiteral("current_manager"), getCurrentManagerPayload());
        // The rate field was left blank for these roles when the event was loaded. Without this
        // value an update by one of them would send the blank in place of the event's rate.
        if (Session::role() != Role::admin)
            given.add(QStringLiteral("rate"), m_loadedRate);
    }
    return m_eventForm->body(given);
}

QCoro::Task<bool> CustomerController::addCustoEvent(QString customerId) {
    auto self = weak_from_this().lock();
    if (!eventNameChosen())
        co_return false;
    // The body is fixed before the wait, so what is typed while the request is out is not part of
    // this event.
    const Fields body = eventBody(customerId, std::nullopt);
    Request request = eventWrite(ApiService::addeventlist(), QStringLiteral("addCustoEvent error"));
    request.json(body);
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;
    m_eventForm->clearKeepingEdits([this] { clear(); });  // what was typed since the send stays
    RecordChanges::instance().changed(kCustomerEventsChanged, customerId);
    Notices::success(QStringLiteral("added Successfully"));
    // The result stays true even if this reload fails: the event is already stored, and the list's
    // own load state tells of the failure.
    co_await fetchCustoEventData(customerId, true);
    co_return true;
}

// An empty id needs its own test: with nothing loaded both markers are "" as well, and comparing
// alone would let the update through. After the write come the managers' new ids, then the
// customer's list, then the dashboard's day; the result is true whatever those reloads come to.
QCoro::Task<bool> CustomerController::updateCustoEvent(QString customerId, QString eventId) {
    auto self = weak_from_this().lock();
    // The form is sent only for the event it was loaded for.
    if (eventId.isEmpty() || eventId != m_loadedEvent || eventId != m_formEvent) {
        Notices::failure(QStringLiteral("Please try again"));
        co_return false;
    }
    if (!eventNameChosen())
        co_return false;
    const Fields body = eventBody(customerId, eventId);
    Request request = eventWrite(ApiService::updateeventlist(), QStringLiteral("updateCustoEvent error"));
    request.json(body);
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;
    // The managers just saved are assignments of the service now: their ids come back with a
    // reload, so that unticking one of them takes it away again.
    QList<QJsonValue> sent;
    for (const CurrentManager &m : selectedManagers())
        sent.append(m.manid);
    // The managers are read again only while the form still shows this event; otherwise the answer
    // would belong to a form that is gone.
    if (!sent.isEmpty() && m_formEvent == eventId) {
        // Noted before the reload, so that the mark remains if the reload fails. toggleManager()
        // then knows that such a manager is assigned on the service although the entry here has no
        // id yet.
        for (const QJsonValue &manid : sent)
            m_savedWithoutId.insert(Fields::textOf(manid));
        co_await reloadManagers(eventId, sent);
    }
    RecordChanges::instance().changed(kCustomerEventsChanged, customerId);
    Notices::success(QStringLiteral("Updated Successfully"));
    co_await fetchCustoEventData(customerId, true);
    co_await reloadShownDay();
    co_return true;
}

// With an empty `saved` nothing leaves `selectedManagers`, which is how toggleManager() uses it
// just to learn an id. The controller is not held here: the callers in this file keep it alive in
// their own frames.
QCoro::Task<bool> CustomerController::reloadManagers(QString eventId, QList<QJsonValue> saved) {
    const Fields body{{QStringLiteral("eventlistid"), eventId}, {QStringLiteral("currentuserid"), Session::userId()}};
    const auto request = Request(ApiService::getsingleeventlist())
                             .json(body)
                             .success(Success::statusCode)
                             .onAnyFailure(Report::console(QStringLiteral("fetchSingalCustoEvent error")));
    const auto managers = co_await request.read([](const QJsonObject &answer) {
        // Stricter than fillEventForm(): an answer without the list counts as a failed read, so
        // the managers shown are kept instead of being replaced by nothing.
        if (!answer.value(QStringLiteral("current_manager")).isArray())
            throw JsonReadError(QStringLiteral("'current_manager' is absent"));
        return json::list<CurrentManager>(answer, QStringLiteral("current_manager"), &CurrentManager::fromJson)
            .value_or(QList<CurrentManager>{});
    });
    if (!managers || m_formEvent != eventId)
        co_return false;
    // A box ticked while the reload was out stays ticked and waits for the next SUBMIT.
    selectedManagers.update([&](QList<CurrentManager> &l) {
        l.removeIf([&](const CurrentManager &m) { return saved.contains(m.manid); });
    });
    QList<CurrentManager> fresh = *managers;
    // The service knows nothing of ticks that were not sent, so they are put back onto the fresh
    // entries before these replace the list.
    for (CurrentManager &m : fresh) {
        for (const CurrentManager &ticked : selectedManagers())
            if (ticked.manid == m.manid)
                m.ischecked = 1;
        if (m.id.toDouble() > 0 || m.id.toString().toDouble() > 0)
            m_savedWithoutId.remove(Fields::textOf(m.manid));
    }
    managerList.assignAll(fresh);
    co_return true;
}

QCoro::Task<> CustomerController::reloadShownDay() {
    // The registered dashboard controller is the one the dashboard and the calendar lists show;
    // EVENT LIST may have put a new one in place of the handle's.
    auto dashboard =
        Registry::isRegistered<Dashboardcontroller>() ? Registry::find<Dashboardcontroller>() : dashboardController;
    if (!dashboard)
        co_return;
    // The day the list shows: the dashboard's start day, or the day picked since.
    QDateTime day = dashboard->selectedDay();
    if (!day.isValid())
        day = dashboard->startDate();
    // The local handle keeps this dashboard alive until its load is done, even if another one is
    // registered meanwhile.
    co_await dashboard->geteventsbydate(day);
}

// Unlike reloadShownDay(), this uses the controller's own dashboard handle and that dashboard's
// list day, with no other day to fall back on: when the day is not valid, nothing is loaded.
QCoro::Task<> CustomerController::reloadDashboardDay() {
    if (!dashboardController)
        co_return;
    const QDateTime day = dashboardController->listDay();
    if (day.isValid())
        co_await dashboardController->geteventsbydate(day);
}

QCoro::Task<bool> CustomerController::deleteCustomerEvent(QString eventId, int index) {
    Q_UNUSED(index);  // the row is found by its id when the answer comes
    auto self = weak_from_this().lock();
    const Fields body{{QStringLiteral("userid"), Session::userId()}, {QStringLiteral("eventlistid"), eventId}};
    Request request = eventWrite(ApiService::deleteeventlist(), QStringLiteral("deleteCustomerEvent error"));
    request.json(body).onUnreadable(Report::dialog(QStringLiteral("Please try again")));
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;
    // The row is looked up only now, since the list may have been loaded again while the request
    // was out.
    customerEvents.removeAt(rowOf(customerEvents(), eventId));
    // The form no longer updates an event that is gone: it turns to adding, with what it shows.
    if (!isAddEvent() && this->eventId() == eventId) {
        // Clearing both markers makes updateCustoEvent() refuse the deleted id and makes a load
        // still out for it end without filling the form. The managers go too, as their assignments
        // belonged to that event; the other fields stay for the add.
        m_formEvent.clear();
        m_loadedEvent.clear();
        eventLoad = EventLoad::None;
        managerList.clear();
        selectedManagers.clear();
        // The parameter hides the member of the same name, so `this->` is needed to reach the
        // form's id.
        this->eventId = QString();
        isAddEvent = true;
    }
    RecordChanges::instance().changed(kCustomerEventsChanged, m_eventsCustomer);
    Notices::success(QStringLiteral("Deleted Successfully"));
    co_return true;
}

// `key` names the field in three places: the request body, the row of the list and the binder's
// row. The body and the list take it as the text "1" or "0", while the form is refilled with a
// number, because its switch turns on only for the number 1.
QCoro::Task<bool> CustomerController::confirmStatus(QString address, QString key, QString eventId, int value) {
    // Any value other than 1 is sent as "0".
    const QString text = value == 1 ? QStringLiteral("1") : QStringLiteral("0");
    const Fields body{{QStringLiteral("userid"), Session::userId()}, {QStringLiteral("eventid"), eventId}, {key, text}};
    const QString line = key == QLatin1String("event_confirm") ? QStringLiteral("eventconfirmstatus error")
                                                               : QStringLiteral("menuconfirmstatus error");
    const auto request = Request(address)
                             .json(body)
                             .onFailure(Report::console(line).also(Report::dialog(FailureText(&eventWriteFailureText))))
                             .onRefusal(Report::dialog(QStringLiteral("Please try again")))
                             .onUnreadable(Report::dialog(QStringLiteral("Please try again")));
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;
    // The customer's list may have changed during the wait, or never have held the event; then no
    // row is updated, but the form below can still be.
    const qsizetype row = rowOf(customerEvents(), eventId);
    if (row >= 0)
        customerEvents.update([&](QList<CustomerEventRecord> &l) { l[row].insert(key, text); });
    customerEvents.refresh();
    // The event's form, when it holds this event, shows the new value too, so that its SUBMIT
    // does not send the old one back (unless the user flipped the form's own switch since).
    if (m_formEvent == eventId && m_loadedEvent == eventId)
        m_eventForm->refill(QJsonObject{{key, value == 1 ? 1 : 0}});
    co_return true;
}

QCoro::Task<bool> CustomerController::eventconfirmstatus(QString eventId, int value, int index) {
    Q_UNUSED(index);
    auto self = weak_from_this().lock();
    co_return co_await confirmStatus(ApiService::eventconfirmstatus(), QStringLiteral("event_confirm"), eventId, value);
}

QCoro::Task<bool> CustomerController::menuconfirmstatus(QString eventId, int value, int index) {
    Q_UNUSED(index);
    auto self = weak_from_this().lock();
    const bool done =
        co_await confirmStatus(ApiService::menuconfirmstatus(), QStringLiteral("menu_confirm"), eventId, value);
    // Only the menu confirmation loads the dashboard's day again; eventconfirmstatus() does not.
    // What is returned is the outcome of the write, not of this reload.
    if (done)
        co_await reloadDashboardDay();
    co_return done;
}

// Holds only the managers ticked since the form was loaded or last saved, not all those assigned
// to the event; nothing ticked gives an empty array. An entry looks like {"id": 0, "manager_id":
// 7, "evtid": "12", "cusid": "3"}: the first two keep the type they were loaded with, the last two
// are always sent as text.
QJsonArray CustomerController::getCurrentManagerPayload() const {
    QJsonArray out;
    for (const CurrentManager &m : selectedManagers())
        out.append(Fields{{QStringLiteral("id"), m.id},
                          {QStringLiteral("manager_id"), m.manid},
                          {QStringLiteral("evtid"), Fields::textOf(m.evtid)},
                          {QStringLiteral("cusid"), Fields::textOf(m.cusid)}}
                       .toObject());
    return out;
}

namespace {

// What deleteManager's request came to: a manager the service no longer had (404) is told apart
// from one it keeps.
enum class ManagerRemoval { removed, alreadyGone, kept };

QCoro::Task<ManagerRemoval> removeManager(CurrentManager entry) {
    const Fields body{{QStringLiteral("id"), Fields::textOf(entry.id)}};
    const auto request =
        Request(ApiService::deletemanager())
            .json(body)
            .onFailure(Report::dialog([](const Failure &f) {
                // The user is told about a 404 although toggleManager() treats it as done: the
                // manager is off the event, but not through this request.
                return f.status == 404 ? QStringLiteral("Manager already deleted") : eventWriteFailureText(f);
            }))
            .onRefusal(Report::dialog(QStringLiteral("Please try again")))
            .onUnreadable(Report::dialog(QStringLiteral("Please try again")));
    const auto reply = co_await request.send();
    if (reply)
        co_return ManagerRemoval::removed;
    // Whatever is not a clear 404 counts as kept, a refused or unreadable answer included, so that
    // a box is never left unticked on a guess.
    co_return reply.failed() && reply.status == 404 ? ManagerRemoval::alreadyGone : ManagerRemoval::kept;
}

}  // namespace

// The box flips at once and the service is asked afterwards. Ticking only queues the manager for
// the next SUBMIT. Unticking takes them out of that queue and, when the service already holds the
// assignment, deletes it there right away; if that does not work, the tick comes back. The list
// can be replaced during a wait, so the entry is searched again by manager id after each one.
QCoro::Task<> CustomerController::toggleManager(QJsonValue managerId) {
    auto self = weak_from_this().lock();
    const auto indexOf = [this](const QJsonValue &manid) -> qsizetype {
        for (qsizetype i = 0; i < managerList.size(); ++i)
            if (managerList.at(i).manid == manid)
                return i;
        return -1;
    };
    const qsizetype i = indexOf(managerId);
    if (i < 0)
        co_return;
    CurrentManager entry = managerList.at(i);
    entry.ischecked = entry.ischecked == QJsonValue(1) ? 0 : 1;
    managerList.replace(i, entry);
    if (entry.ischecked == QJsonValue(1)) {
        bool there = false;
        // A manager already queued is not added a second time, since each entry of
        // `selectedManagers` becomes one entry of the payload.
        for (const CurrentManager &m : selectedManagers())
            there = there || m.manid == managerId;
        if (!there)
            selectedManagers.append(entry);
    } else {
        selectedManagers.update([&](QList<CurrentManager> &l) {
            l.removeIf([&](const CurrentManager &m) { return m.manid == managerId; });
        });
        // A positive id, as a number or as text, marks an assignment that the service holds.
        // Without one there is nothing to delete, and unticking ends with the queue.
        const auto saved = [](const CurrentManager &m) {
            return m.id.toDouble() > 0 || m.id.toString().toDouble() > 0;
        };
        bool known = true;
        if (!saved(entry) && m_savedWithoutId.contains(Fields::textOf(managerId))) {
            // Saved by a SUBMIT whose reload did not come back: its id is read now.
            known = co_await reloadManagers(m_formEvent, {});
            const qsizetype at = indexOf(managerId);
            if (known && at >= 0) {
                // The entry just read carries the assignment id that the delete needs, but also
                // the tick as the service sees it, so the user's untick is applied to it again.
                entry = managerList.at(at);
                entry.ischecked = 0;
                managerList.replace(at, entry);
            }
            if (!known)
                Notices::failure(QStringLiteral("Please try again"));
        }
        if (!known) {
            const qsizetype now = indexOf(managerId);
            // The id could not be read, so the assignment still stands on the service and the box
            // is ticked again. The manager is not queued, having been saved already.
            if (now >= 0) {
                CurrentManager back = managerList.at(now);
                back.ischecked = 1;
                managerList.replace(now, back);
            }
        } else if (saved(entry)) {
            const ManagerRemoval removal = co_await removeManager(entry);
            // Still assigned on the service: its box shows it again. One the service no longer
            // has (404) stays unchecked, as it is there.
            const qsizetype now = indexOf(managerId);
            if (removal == ManagerRemoval::kept && now >= 0) {
                CurrentManager back = managerList.at(now);
                back.ischecked = 1;
                managerList.replace(now, back);
            }
        }
    }
    managerList.refresh();
    selectedManagers.refresh();
}

QCoro::Task<bool> CustomerController::deleteManager(CurrentManager entry) {
    auto self = weak_from_this().lock();
    // A manager the service no longer had (404) gives false as well. Neither manager list is
    // changed here; that is left to the caller.
    co_return co_await removeManager(std::move(entry)) == ManagerRemoval::removed;
}

void CustomerController::toggleVisibility(int index) {
    // A row without an entry counts as folded, so its first toggle opens it.
    visibleRows.update([index](QMap<int, bool> &rows) { rows[index] = !rows.value(index, false); });
}

}  // namespace zestiva
