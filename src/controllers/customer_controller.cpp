#include "controllers/customer_controller.h"

#include "model/json_reader.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/store.h"
#include "services/api_service.h"
#include "services/request.h"
#include "utils/name_by_language.h"

#include <QJsonArray>
#include <memory>
#include <optional>
#include <stdexcept>

namespace zestiva {

namespace {

// The list of objects at `key` (empty when absent); an entry that is no object fails the answer.
QList<QJsonObject> objectList(const QJsonObject &answer, const QString &key) {
    return json::list<QJsonObject>(answer, key, [](const QJsonObject &o) { return o; })
        .value_or(QList<QJsonObject>{});
}

QString textOr(const QJsonObject &o, const QString &key, const QString &fallback) {
    return json::textForm(o, key, fallback);
}

// A whole number from a value's text form; 0 when absent or not a number.
int wholeOrZero(const QJsonValue &v) {
    if (v.isDouble())
        return int(v.toDouble());
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? n : 0;
}

QDateTime parseDateTime(const QString &text) {
    QString t = text.trimmed();
    if (t.size() > 10 && t.at(10) == QLatin1Char(' '))
        t[10] = QLatin1Char('T');
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(t, Qt::ISODate);
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(t, Qt::ISODate);
        if (d.isValid())
            dt = d.startOfDay();
    }
    return dt;
}

// "dd-MM-yyyy" of a stored date-time text; today when it is missing, empty or unreadable.
QString auditDate(const QJsonObject &o, const QString &key) {
    const QDateTime dt = parseDateTime(json::textForm(o, key));
    return (dt.isValid() ? dt.date() : Clock::today()).toString(QStringLiteral("dd-MM-yyyy"));
}

Fields eventIdForm(const QString &eventid) { return Fields{{QStringLiteral("eventid"), eventid}}; }

}  // namespace

CustomerController::CustomerController() {
    const QDateTime now = Clock::now();
    eventDate = now;
    eventTime = now;
}

QCoro::Task<bool> CustomerController::getItemsbymenulist(QString eventid) {
    auto self = weak_from_this().lock();  // the answer may come after the controller was removed
    if (eventid != m_categoriesEvent) {
        menuCategories.clear();
        allMenuCategories.clear();
        m_categoriesEvent = eventid;
    }
    const Fields body = eventIdForm(eventid);
    const auto request = Request(ApiService::getItemsbymenulist()).form(body);
    const auto model = co_await request.read(&ItemListModel::fromJson);
    if (!model || m_categoriesEvent != eventid)
        co_return false;
    const QList<Categorytwo> categories = model->category.value_or(QList<Categorytwo>{});
    allMenuCategories.assignAll(categories);
    menuCategories.assignAll(categories);
    co_return true;
}

QCoro::Task<bool> CustomerController::getmenulist(QString eventid) {
    auto self = weak_from_this().lock();
    if (eventid != m_menulistEvent) {
        menulist.clear();
        m_menulistEvent = eventid;
    }
    const Fields body = eventIdForm(eventid);
    const auto request = Request(ApiService::getmenulist()).form(body);
    const auto model = co_await request.read(&MenuListModel::fromJson);
    if (!model || m_menulistEvent != eventid)
        co_return false;
    menulist.assignAll(model->menulist.value_or(QList<Menulist>{}));
    menulist.refresh();
    co_return true;
}

QCoro::Task<QList<AllEvent>> CustomerController::fetchallevent() {
    const Fields body;
    const auto request = Request(ApiService::getallevent())
        .json(body)
        .withoutOverlay()
        .success(Success::statusCode)
        .without401Rule()
        .onUnreadable(Report::console(QStringLiteral("getallevent error")));
    const auto choices = co_await request.read([](const QJsonObject &answer) {
        return json::list<AllEvent>(answer, QStringLiteral("event"), &AllEvent::fromJson)
            .value_or(QList<AllEvent>{});
    });
    co_return choices ? *choices : QList<AllEvent>{};
}

void CustomerController::resetEventForm() {
    const QDateTime now = Clock::now();
    eventName = QString();
    bookedDish = QStringLiteral("0");
    finalDish = QStringLiteral("0");
    rate = QStringLiteral("0");
    venue = QString();
    customerNote = QString();
    cookNote = QString();
    labourNote = QString();
    isMenuConfirm = false;
    isEventConfirm = false;
    menuConfirm = 0;
    eventConfirm = 0;
    eventDate = now;
    eventTime = now;
    createdBy = QString();
    updatedBy = QString();
    deletedBy = QString();
    createdDate = QString();
    updatedDate = QString();
    managerList.clear();
}

void CustomerController::updateEventTime(const QString &time) {
    const QStringList parts = time.split(QLatin1Char(':'));
    bool okH = false, okM = false, okS = false;
    const int h = parts.value(0).toInt(&okH);
    const int m = parts.value(1).toInt(&okM);
    const int s = parts.value(2).toInt(&okS);
    const QTime t(h, m, s);
    if (parts.size() != 3 || !okH || !okM || !okS || !t.isValid())
        throw std::runtime_error("event time is not HH:mm:ss: " + time.toStdString());
    eventTime = QDateTime(Clock::today(), t);
}

void CustomerController::fillEventFields(const QJsonObject &e) {
    bookedDish = textOr(e, QStringLiteral("booked_dish"), QStringLiteral("0"));
    venue = textOr(e, QStringLiteral("venue"), QString());
    finalDish = textOr(e, QStringLiteral("final_dish"), QStringLiteral("0"));
    if (storage().readText(QStringLiteral("role")) == QLatin1String("admin"))
        rate = textOr(e, QStringLiteral("rate"), QStringLiteral("0"));
    else
        rate = QString();
    isMenuConfirm = e.value(QStringLiteral("menu_confirm")) == QJsonValue(1);
    isEventConfirm = e.value(QStringLiteral("event_confirm")) == QJsonValue(1);
    menuConfirm = wholeOrZero(e.value(QStringLiteral("menu_confirm")));
    eventConfirm = wholeOrZero(e.value(QStringLiteral("event_confirm")));
    customerNote = textOr(e, QStringLiteral("customer_note"), QString());
    cookNote = textOr(e, QStringLiteral("cook_note"), QString());
    labourNote = textOr(e, QStringLiteral("labour_note"), QString());
    const QString date = json::textForm(e, QStringLiteral("event_date"));
    if (!date.isEmpty()) {
        const QDateTime dt = parseDateTime(date);
        if (!dt.isValid())
            throw std::runtime_error("event date can't be read: " + date.toStdString());
        eventDate = dt;
    }
    const QString time = json::textForm(e, QStringLiteral("event_time"));
    if (!time.isEmpty())
        updateEventTime(time);
    createdBy = textOr(e, QStringLiteral("created_by_name"), QString());
    updatedBy = textOr(e, QStringLiteral("updated_by_name"), QString());
    deletedBy = textOr(e, QStringLiteral("deleted_by_name"), QString());
}

QCoro::Task<bool> CustomerController::fetchSingalCustoEvent(QString eventId) {
    auto self = weak_from_this().lock();
    if (eventId != m_formEvent) {
        resetEventForm();
        m_formEvent = eventId;
    }
    const Fields body{{QStringLiteral("eventlistid"), eventId},
                      {QStringLiteral("currentuserid"), storage().readText(QStringLiteral("userid"))}};
    const auto request = Request(ApiService::getsingleeventlist())
        .json(body)
        .success(Success::statusCode)
        .onFailure(Report::console(QStringLiteral("fetchSingalCustoEvent error")));
    const auto filled =
        co_await request.read([this, &eventId](const QJsonObject &answer) { return fillEventForm(answer, eventId); });
    co_return filled && *filled;
}

QCoro::Task<bool> CustomerController::fillEventForm(QJsonObject answer, QString eventId) {
    if (m_formEvent != eventId)
        co_return false;
    eventName = QString();
    if (answer.contains(QStringLiteral("current_manager")))
        managerList.assignAll(json::list<CurrentManager>(answer, QStringLiteral("current_manager"),
                                                         &CurrentManager::fromJson)
                                  .value_or(QList<CurrentManager>{}));
    const QList<QJsonObject> events = objectList(answer, QStringLiteral("eventlist"));
    if (events.isEmpty())
        co_return false;
    const QJsonObject event = events.first();
    fillEventFields(event);
    const QList<AllEvent> choices = co_await fetchallevent();
    if (m_formEvent != eventId)
        co_return false;
    const QJsonValue chosen(wholeOrZero(event.value(QStringLiteral("event"))));
    for (const AllEvent &choice : choices) {
        if (choice.id == chosen) {
            selectedEvent = choice;
            eventName = nameByLanguage(choice.name_eng, choice.name_hin, choice.name_oth).value_or(QString());
            break;
        }
    }
    createdDate = auditDate(event, QStringLiteral("created_at"));
    updatedDate = auditDate(event, QStringLiteral("updated_at"));
    co_return true;
}

}  // namespace zestiva
