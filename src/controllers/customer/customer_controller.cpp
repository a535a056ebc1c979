#include "controllers/customer/customer_controller.h"

#include "platform/record_changes.h"

#include "controllers/dashboard_controller.h"
#include "controllers/masters/item_controller.h"
#include "platform/clock.h"
#include "platform/route_stack.h"
#include "platform/notices.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "controllers/route_names.h"
#include "services/api_service.h"
#include "services/list_read.h"
#include "services/request.h"
#include "platform/form_binder.h"
#include "utils/name_by_language.h"
#include "utils/date_time_text.h"

#include <QJsonArray>

namespace zestiva {

namespace {

std::shared_ptr<const FormBinder> customerFormOf(CustomerController &c) {
    const QString eng = QStringLiteral("name_eng");
    auto form = std::make_shared<FormBinder>();
    form->computed(QStringLiteral("userid"), [] { return QJsonValue(Session::userId()); })
        .given(QStringLiteral("customerid"))
        .text(eng, c.nameEng)
        .text(QStringLiteral("name_hin"), c.nameHin)
        .orKey(eng)
        .text(QStringLiteral("name_oth"), c.nameOth)
        .orKey(eng)
        .text(QStringLiteral("bride_name"), c.brideName)
        .text(QStringLiteral("groom_name"), c.groomName)
        .text(QStringLiteral("address"), c.address)
        .text(QStringLiteral("city"), c.city)
        .text(QStringLiteral("altcontact"), c.altContact)
        .text(QStringLiteral("ref"), c.reference)
        .text(QStringLiteral("contact"), c.contact);
    return form;
}

}  // namespace

CustomerController::CustomerController() {
    m_customerForm = customerFormOf(*this);
    m_eventForm = eventFormOf(*this);
    // A new instance of each is made first; the registered one stays when there is one.
    Registry::put<ItemController>(std::make_shared<ItemController>());
    dashboardController = Registry::put<Dashboardcontroller>(std::make_shared<Dashboardcontroller>());
    const QDateTime now = Clock::now();
    labourDate = now;
    eventDate = now;
    eventTime = now;
    payDate = now;
    for (const char *kind :
         {"waiter", "wiping", "mt", "proboys", "progirls", "procouple", "localstaff", "kitchen", "ghati", "loading"})
        labourTypes << QString::fromUtf8(kind);  // keys; translated where shown
    // Connected first, so the names are gone before any other listener can search.
    connect(&allCustomerList, &RxNotifier::changed, this, [this] { m_searchNames.clear(); });
    // A customer's events changed: the customer's card shows their dates again.
    connect(&RecordChanges::instance(), &RecordChanges::recordChanged, this,
            [this](const QString &kind, const QString &id) {
                if (kind == kCustomerEventsChanged)
                    spawn(refreshCustomerRow(id));
            });
}

void CustomerController::onInit() {
    clear();
    clearCustomerForm();
    fetchCustomerData();
    getallitem();
    getmenulist();
    createdDate = serviceDateText(Clock::today());
}

void CustomerController::clearCustomerForm() {
    m_customerForm->reset();
    customerId = QString();
    isAddCustomer = true;
    m_loadedCustomer.clear();
    m_formCustomer.clear();
}

void CustomerController::clear() {
    const QDateTime now = Clock::now();
    labourStartTime = now;
    labourAgencyText = QString();
    labourPresent = QString();
    selectedLabour.reset();
    for (Rx<QString> *text : {&labourQty, &eventName})
        text->set(QString());
    // A cleared form holds no chosen event name either, so a new event never goes out under
    // the name of the one edited before.
    m_eventForm->reset();
    selectedManagers.clear();
    // The emptied form holds no event's record: an update waits for the next load, and a load
    // still on its way fills nothing when it answers.
    m_formEvent.clear();
    m_loadedEvent.clear();
    eventLoad = EventLoad::None;
}

QCoro::Task<> CustomerController::onViewPressed(int index) {
    auto self = weak_from_this().lock();
    highlightedRow = index;
    co_await Clock::delay(2000);
    highlightedRow = -1;
}

// ---- customers ----------------------------------------------------------------------------

namespace {

struct CustomerPage {
    QList<CustomerRecord> rows;
    qint64 totalPages = 1;
};

CustomerPage readCustomerPage(const QJsonObject &answer) {
    CustomerPage p;
    p.rows = json::list<QJsonObject>(answer, QStringLiteral("customer"), [](const QJsonObject &o) {
                 return o;
             }).value_or(QList<QJsonObject>{});
    p.totalPages = json::whole(answer, QStringLiteral("total_pages")).value_or(1);
    return p;
}

}  // namespace

QCoro::Task<> CustomerController::fetchCustomerData(bool ifloadmore) {
    auto self = weak_from_this().lock();
    const int asked = ifloadmore ? page() + 1 : 1;
    const Fields body{{QStringLiteral("page"), QString::number(asked)}};
    // The first page is the list's load: it fails in place of the list. A failed further page
    // leaves the pages shown, and the list says so where it ends.
    if (!ifloadmore)
        customerMoreLoad.reset();
    ListRead read(ifloadmore ? customerMoreLoad : customerListLoad);
    const auto request = Request(ApiService::getallcustomer())
                             .form(body)
                             .without401Rule()
                             .onAnyFailure(read.report())
                             .onFailure(read.report(Report::console(QStringLiteral("fetchCustomerData error"))));
    const auto answer = co_await request.read(&readCustomerPage);
    if (!ifloadmore && !read.isCurrent())
        co_return;
    if (!answer) {
        if (!ifloadmore) {
            // No customer of an earlier load stays as if it were current.
            customerList.clear();
            allCustomerList.clear();
            hasMore = false;
        }
        read.end(false);
        co_return;
    }
    read.end(true);
    page = asked;
    hasMore = asked < answer->totalPages;
    if (ifloadmore) {
        customerList.update([&](QList<CustomerRecord> &l) { l.append(answer->rows); });
        allCustomerList.update([&](QList<CustomerRecord> &l) { l.append(answer->rows); });
    } else {
        customerList.assignAll(answer->rows);
        allCustomerList.assignAll(answer->rows);
    }
}

QCoro::Task<> CustomerController::loadMoreUCusto() {
    if (!hasMore() || isLoadingMore())
        co_return;
    auto self = weak_from_this().lock();
    isLoadingMore = true;
    co_await fetchCustomerData(true);
    isLoadingMore = false;
}

Fields CustomerController::customerBody(const std::optional<QString> &customerid) const {
    Fields given;
    if (customerid)
        given.add(QStringLiteral("customerid"), *customerid);
    return m_customerForm->body(given);
}

namespace {

// A write's failures: the client's words (and a console line), "Please try again" for a
// refusal, `unreadable` for an answer that can't be read.
Request writeRequest(const QString &address, const QString &consoleLine, const QString &unreadable) {
    Request r(address);
    Report client = Report::dialog(FailureText(&clientFailureText));
    if (!consoleLine.isEmpty())
        client = Report::console(consoleLine).also(client);
    r.onFailure(client)
        .onRefusal(Report::dialog(QStringLiteral("Please try again")))
        .onUnreadable(Report::dialog(unreadable));
    return r;
}

}  // namespace

QCoro::Task<> CustomerController::addCustomer() {
    auto self = weak_from_this().lock();
    const RoutePlace sentFrom = RouteStack::instance().here();
    const Fields body = customerBody();
    Request request = writeRequest(ApiService::addcustomer(), QStringLiteral("addCustomer error"),
                                   QStringLiteral("Some detail method wrong"));
    request.json(body);
    const auto reply = co_await request.send();
    if (!reply)
        co_return;
    // What was typed since the send stays.
    m_customerForm->clearKeepingEdits([this] {
        clear();
        clearCustomerForm();
    });
    Notices::success(QStringLiteral("added Successfully"));
    co_await fetchCustomerData();
    RouteStack::instance().offAllNamedFrom(sentFrom, route::customerList);
}

QCoro::Task<> CustomerController::updateCustomer(QString customerid) {
    auto self = weak_from_this().lock();
    const Fields body = customerBody(customerid);
    Request request = writeRequest(ApiService::updatecustomer(), QString(), QStringLiteral("Some detail method wrong"));
    request.json(body);
    const auto reply = co_await request.send();
    if (!reply)
        co_return;
    fetchCustomerData();
    Notices::success(QStringLiteral("Updated Successfully"));
}

void CustomerController::searchCustomers(const QString &text) {
    if (text.isEmpty()) {
        customerList.assignAll(allCustomerList());
        return;
    }
    const QString field = [] {
        switch (interfaceNameField()) {
        case NameField::hin:
            return QStringLiteral("name_hin");
        case NameField::oth:
            return QStringLiteral("name_oth");
        case NameField::eng:
            break;
        }
        return QStringLiteral("name_eng");
    }();
    const QList<CustomerRecord> &all = allCustomerList();
    if (field != m_searchField || m_searchNames.size() != all.size()) {
        m_searchField = field;
        m_searchNames.clear();
        m_searchNames.reserve(all.size());
        for (const CustomerRecord &row : all)
            m_searchNames.append(row.value(field).toString());
    }
    QList<CustomerRecord> found;
    for (qsizetype i = 0; i < all.size(); ++i)
        if (m_searchNames.at(i).contains(text, Qt::CaseInsensitive))
            found.append(all.at(i));
    customerList.assignAll(std::move(found));
}

namespace {

// The customer's own read (`getsinglecustomer`): its first row; none when the read failed or holds
// no row. `overlay`: the busy overlay shows while it runs (a form that waits for it), or not (a
// row brought up to date behind the user's back).
QCoro::Task<std::optional<QJsonObject>> singleCustomer(QString customerid, bool overlay, QString failureLine) {
    const Fields body{{QStringLiteral("customerid"), customerid}};
    Request request(ApiService::getsinglecustomer());
    request.json(body)
        .success(Success::statusCode)
        .onFailure(Report::console(failureLine))
        .onUnreadable(Report::nothing());
    if (!overlay)
        request.withoutOverlay();
    const auto row = co_await request.read([](const QJsonObject &answer) {
        const QList<QJsonObject> rows =
            json::list<QJsonObject>(answer, QStringLiteral("customer"), [](const QJsonObject &o) {
                return o;
            }).value_or(QList<QJsonObject>{});
        return rows.isEmpty() ? std::optional<QJsonObject>() : std::optional<QJsonObject>(rows.first());
    });
    if (!row || !row->has_value())
        co_return std::nullopt;
    co_return **row;
}

}  // namespace

QCoro::Task<bool> CustomerController::fetchSingalCustomer(QString customerid) {
    auto self = weak_from_this().lock();
    // Beside the form: who made, changed and deleted the customer (the event form shows them too).
    FormBinder audit;
    audit.text(QStringLiteral("created_by_name"), createdBy)
        .text(QStringLiteral("updated_by_name"), updatedBy)
        .text(QStringLiteral("deleted_by_name"), deletedBy);
    m_loadedCustomer.clear();
    if (customerid != m_formCustomer) {
        m_customerForm->reset();
        audit.reset();
        createdDate = QString();
        updatedDate = QString();
        m_formCustomer = customerid;
    }
    const std::optional<QJsonObject> row =
        co_await singleCustomer(customerid, true, QStringLiteral("fetchSingalCustomer error"));
    // An answer for a customer asked for before this one fills nothing.
    if (!row || m_formCustomer != customerid)
        co_return false;
    m_customerForm->fill(*row);
    audit.fill(*row);
    createdDate = recordDayTextOrToday(row->value(QStringLiteral("created_at")));
    updatedDate = recordDayTextOrToday(row->value(QStringLiteral("updated_at")));
    m_loadedCustomer = customerid;
    co_return true;
}

QCoro::Task<> CustomerController::refreshCustomerRow(QString customerid) {
    auto self = weak_from_this().lock();
    const auto shown = [this, &customerid] {
        const QList<CustomerRecord> &rows = allCustomerList();
        for (qsizetype i = 0; i < rows.size(); ++i)
            if (json::textForm(rows.at(i), QStringLiteral("id")) == customerid)
                return i;
        return qsizetype(-1);
    };
    if (customerid.isEmpty() || shown() < 0)
        co_return;
    const std::optional<QJsonObject> row =
        co_await singleCustomer(customerid, false, QStringLiteral("refreshCustomerRow error"));
    if (!self || !row)
        co_return;
    // Found by its id when the answer is in: the list may have changed meanwhile.
    const qsizetype at = shown();
    if (at >= 0) {
        CustomerRecord fresh = allCustomerList.at(at);
        for (auto it = row->constBegin(); it != row->constEnd(); ++it)
            fresh.insert(it.key(), it.value());
        allCustomerList.replace(at, fresh);
    }
    if (m_loadedCustomer == customerid && m_formCustomer == customerid)
        m_customerForm->refill(*row);
}

QCoro::Task<bool> CustomerController::deleteCustomer(QString customerid, int index) {
    Q_UNUSED(index);  // the row is found by its id when the answer comes
    auto self = weak_from_this().lock();
    const Fields body{{QStringLiteral("userid"), Session::userId()}, {QStringLiteral("customerid"), customerid}};
    const auto request = Request(ApiService::deletecustomer())
                             .json(body)
                             .onFailure(Report::dialog(QStringLiteral("Some Problem")))
                             .onRefusal(Report::dialog(QStringLiteral("Please try again")))
                             .onUnreadable(Report::dialog(QStringLiteral("Some Problem")));
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;
    Notices::success(QStringLiteral("Deleted Successfully"));
    const auto drop = [&customerid](QList<CustomerRecord> &rows) {
        rows.removeIf(
            [&](const CustomerRecord &r) { return Fields::textOf(r.value(QStringLiteral("id"))) == customerid; });
    };
    customerList.update(drop);
    allCustomerList.update(drop);
    if (m_loadedCustomer == customerid)
        m_loadedCustomer.clear();
    co_return true;
}

void CustomerController::resetvisible() {
    if (!visibleRows().isEmpty())
        visibleRows = QMap<int, bool>();
}

}  // namespace zestiva
