/*
 * Keeps the customer list, which is paged and searchable, and the customer form in step with the
 * service. `allCustomerList` holds the rows loaded so far and `customerList` the rows on show; a
 * search filters the first into the second, and a delete takes the row out of both.
 * `m_formCustomer` names the customer the form was last asked to show, `m_loadedCustomer` the one
 * whose data arrived, and a late answer is judged by the former. `onInit` empties the forms before
 * it starts the first loads.
 */
#include "controllers/customer_controller.h"

#include "controllers/dashboard_controller.h"
#include "controllers/item_controller.h"
#include "platform/clock.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/session.h"
#include "platform/translator.h"
#include "routes.h"
#include "services/api_service.h"
#include "services/request.h"
#include "utils/name_by_language.h"
#include "platform/form_binder.h"

#include <QJsonArray>

namespace zestiva {

CustomerController::CustomerController() {
    // A new instance of each is made first; the registered one stays when there is one.
    Registry::put<ItemController>(std::make_shared<ItemController>());
    dashboardController = Registry::put<Dashboardcontroller>(std::make_shared<Dashboardcontroller>());
    // One reading of the clock serves the four fields, so they start out exactly equal.
    const QDateTime now = Clock::now();
    labourDate = now;
    eventDate = now;
    eventTime = now;
    payDate = now;
    for (const char *kind : {"waiter", "wiping", "mt", "proboys", "progirls", "procouple", "localstaff", "kitchen",
                             "ghati", "loading"})
        labourTypes << QString::fromUtf8(kind);  // keys; translated where shown
}

// The forms are emptied before the loads start, so nothing a load fills is wiped again. The loads
// are not awaited: QCoro tasks begin at once and go on by themselves, so this returns while the
// requests are still out.
void CustomerController::onInit() {
    clear();
    clearCustomerForm();
    fetchCustomerData();
    getallitem();
    getmenulist();
    createdDate = Clock::today().toString(QStringLiteral("yyyy-MM-dd"));
}

void CustomerController::clearCustomerForm() {
    for (Rx<QString> *text : {&nameEng, &nameHin, &nameOth, &brideName, &groomName, &address, &city, &contact,
                              &reference, &altContact})
        text->set(QString());
    // Back to add mode. Forgetting `m_formCustomer` also disowns a load under way: when its answer
    // comes, `fetchSingalCustomer` finds another id here and leaves the empty form alone.
    customerId = QString();
    isAddCustomer = true;
    m_loadedCustomer.clear();
    m_formCustomer.clear();
}

// Empties the event and labour fields. The customer's own fields belong to `clearCustomerForm`, so
// a complete fresh start needs both calls, as in `onInit` and `addCustomer`.
void CustomerController::clear() {
    const QDateTime now = Clock::now();
    labourStartTime = now;
    labourAgencyText = QString();
    labourPresent = QString();
    selectedLabour.reset();
    for (Rx<QString> *text : {&labourQty, &eventName})
        text->set(QString());
    eventDate = now;
    eventTime = now;
    bookedDish = QStringLiteral("0");
    finalDish = QStringLiteral("0");
    rate = QStringLiteral("0");
    customerNote = QString();
    cookNote = QString();
    labourNote = QString();
    menuConfirm = 0;
    eventConfirm = 0;
    isEventConfirm = false;
    isMenuConfirm = false;
    venue = QString();
    selectedManagers.clear();
    // A cleared form holds no chosen event name either, so a new event never goes out under
    // the name of the one edited before.
    selectedEvent = std::nullopt;
}

QCoro::Task<> CustomerController::onViewPressed(int index) {
    auto self = weak_from_this().lock();
    highlightedRow = index;
    co_await Clock::delay(2000);
    // -1 is no row's index, so no row is highlighted after the delay.
    highlightedRow = -1;
}

// ---- customers ----------------------------------------------------------------------------

namespace {

struct CustomerPage {
    QList<CustomerRecord> rows;
    qint64 totalPages = 1;
};

// Reads one page of customers tolerantly: a missing list gives no rows, and a missing
// "total_pages" counts as 1. With 1, `hasMore` turns false, so the list doesn't go on asking for
// pages the service never announced.
CustomerPage readCustomerPage(const QJsonObject &answer) {
    CustomerPage p;
    p.rows = json::list<QJsonObject>(answer, QStringLiteral("customer"), [](const QJsonObject &o) { return o; })
                 .value_or(QList<QJsonObject>{});
    p.totalPages = json::whole(answer, QStringLiteral("total_pages")).value_or(1);
    return p;
}

}  // namespace

QCoro::Task<> CustomerController::fetchCustomerData(bool ifloadmore) {
    auto self = weak_from_this().lock();
    // `page` itself moves on only after an answer, so a page that failed to load is the one asked
    // for next time. With `page` at 2 and three pages in total, 3 is asked for, and then 3 < 3
    // makes `hasMore` false.
    const int asked = ifloadmore ? page() + 1 : 1;
    const Fields body{{QStringLiteral("page"), QString::number(asked)}};
    const auto request = Request(ApiService::getallcustomer())
                             .form(body)
                             .without401Rule()
                             .onFailure(Report::console(QStringLiteral("fetchCustomerData error")));
    const auto answer = co_await request.read(&readCustomerPage);
    if (!answer)
        co_return;
    page = asked;
    hasMore = asked < answer->totalPages;
    // Page 1 starts both lists afresh, and a further page goes to the end of both.
    // `allCustomerList` has to get the rows too, because a search reads from there.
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
    // Raised before the await, so a second call while the page is on its way returns at once. Two
    // running together would both ask for `page() + 1` and append the same rows twice.
    isLoadingMore = true;
    co_await fetchCustomerData(true);
    isLoadingMore = false;
}

// The body shared by add and update; the id goes in just for an update. An empty Hindi or other
// name is sent as the English one: with "ABC" in `nameEng` and nothing in `nameHin`, "name_hin"
// goes out as "ABC". The fields are read during the call, so typing after it doesn't change what
// is sent.
Fields CustomerController::customerBody(const std::optional<QString> &customerid) const {
    const QString eng = nameEng();
    Fields body{{QStringLiteral("userid"), Session::userId()}};
    if (customerid)
        body.add(QStringLiteral("customerid"), *customerid);
    body.add(QStringLiteral("name_eng"), eng)
        .add(QStringLiteral("name_hin"), nameHin().isEmpty() ? eng : nameHin())
        .add(QStringLiteral("name_oth"), nameOth().isEmpty() ? eng : nameOth())
        .add(QStringLiteral("bride_name"), brideName())
        .add(QStringLiteral("groom_name"), groomName())
        .add(QStringLiteral("address"), address())
        .add(QStringLiteral("city"), city())
        .add(QStringLiteral("altcontact"), altContact())
        .add(QStringLiteral("ref"), reference())
        .add(QStringLiteral("contact"), contact());
    return body;
}

namespace {

// A write's failures: the client's words (and a console line), "Please try again" for a
// refusal, `unreadable` for an answer that can't be read.
Request writeRequest(const QString &address, const QString &consoleLine, const QString &unreadable) {
    Request r(address);
    Report client = Report::dialog(FailureText(&clientFailureText));
    // `addCustomer` gives a console line and gets both reports; `updateCustomer` passes an empty
    // one and gets the dialog alone.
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
    const Fields body = customerBody();
    Request request = writeRequest(ApiService::addcustomer(), QStringLiteral("addCustomer error"),
                                   QStringLiteral("Some detail method wrong"));
    request.json(body);
    const auto reply = co_await request.send();
    if (!reply)
        co_return;
    // The forms are emptied only after the service accepted the customer; on a failure the return
    // above keeps what was typed for another try.
    clear();
    clearCustomerForm();
    Notices::success(QStringLiteral("added Successfully"));
    // Awaited, so the list has been asked for again before its screen opens. A failed reload
    // doesn't hold the screen back, since `fetchCustomerData` gives no result to check.
    co_await fetchCustomerData();
    Navigator::instance().offAllNamed(route::customerList);
}

QCoro::Task<> CustomerController::updateCustomer(QString customerid) {
    auto self = weak_from_this().lock();
    const Fields body = customerBody(customerid);
    Request request = writeRequest(ApiService::updatecustomer(), QString(), QStringLiteral("Some detail method wrong"));
    request.json(body);
    const auto reply = co_await request.send();
    if (!reply)
        co_return;
    // Not awaited here, as no screen change depends on it: the success notice appears while the
    // list is still loading. The form keeps its values.
    fetchCustomerData();
    Notices::success(QStringLiteral("Updated Successfully"));
}

// Filters the rows already loaded, without a request, so a customer on a page not yet fetched is
// not found. Each search starts from `allCustomerList` and not from the rows on show; that way,
// shortening the text from "abc" to "ab" brings back rows that the longer text had removed.
void CustomerController::searchCustomers(const QString &text) {
    if (text.isEmpty()) {
        customerList.assignAll(allCustomerList());
        return;
    }
    // The search looks at the name in the interface's language, and at the English one when that
    // is neither `hin` nor `oth`. A row without that field reads as an empty text and so matches
    // no search.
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
    QList<CustomerRecord> found;
    for (const CustomerRecord &row : allCustomerList())
        if (row.value(field).toString().contains(text, Qt::CaseInsensitive))
            found.append(row);
    customerList.assignAll(std::move(found));
}

namespace {

// "dd-MM-yyyy" of a stored date-time text; today when it is missing, empty or unreadable.
QString customerAuditDate(const QJsonObject &o, const QString &key) {
    // ISO parsing wants a "T" between day and time, so a blank at index 10, right behind the ten
    // characters of the day, is replaced by one. The size is tested first because a bare day has
    // no character there.
    QString t = json::textForm(o, key).trimmed();
    if (t.size() > 10 && t.at(10) == QLatin1Char(' '))
        t[10] = QLatin1Char('T');
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(t, Qt::ISODate);
    // When neither date-time format fits, the first ten characters may still be a valid day, which
    // saves the date of a text whose time part is broken. `dt.date()` is the day as written, with
    // no conversion to the local time zone.
    QDate day = dt.isValid() ? dt.date() : QDate::fromString(t.left(10), Qt::ISODate);
    if (!day.isValid())
        day = Clock::today();
    return day.toString(QStringLiteral("dd-MM-yyyy"));
}

}  // namespace

QCoro::Task<bool> CustomerController::fetchSingalCustomer(QString customerid) {
    auto self = weak_from_this().lock();
    // The customer form's fields in the order the answer fills them.
    FormBinder form;
    // The binder links answer keys to the fields themselves, so the one table serves both `reset`,
    // before another customer loads, and `fill`, when the answer is in. A new form field needs
    // just one more entry here.
    form.text(QStringLiteral("name_eng"), nameEng)
        .text(QStringLiteral("name_hin"), nameHin)
        .text(QStringLiteral("name_oth"), nameOth)
        .text(QStringLiteral("bride_name"), brideName)
        .text(QStringLiteral("groom_name"), groomName)
        .text(QStringLiteral("address"), address)
        .text(QStringLiteral("contact"), contact)
        .text(QStringLiteral("city"), city)
        .text(QStringLiteral("created_by_name"), createdBy)
        .text(QStringLiteral("updated_by_name"), updatedBy)
        .text(QStringLiteral("deleted_by_name"), deletedBy)
        .text(QStringLiteral("ref"), reference)
        .text(QStringLiteral("altcontact"), altContact);
    // Until the answer arrives no customer counts as loaded, not even when the same one is loaded
    // again.
    m_loadedCustomer.clear();
    // Another customer's values must not stand under the new id while the request is out. On a
    // reload of the same customer they stay visible. The new id is stored before the await, so
    // that of two overlapping loads the later one decides whose answer fits.
    if (customerid != m_formCustomer) {
        form.reset();
        createdDate = QString();
        updatedDate = QString();
        m_formCustomer = customerid;
    }
    const Fields body{{QStringLiteral("customerid"), customerid}};
    const auto request = Request(ApiService::getsinglecustomer())
                             .json(body)
                             .success(Success::statusCode)
                             .onFailure(Report::console(QStringLiteral("fetchSingalCustomer error")))
                             .onUnreadable(Report::nothing());
    const auto row = co_await request.read([](const QJsonObject &answer) {
        const QList<QJsonObject> rows =
            json::list<QJsonObject>(answer, QStringLiteral("customer"), [](const QJsonObject &o) { return o; })
                .value_or(QList<QJsonObject>{});
        // The result is an optional inside an optional: the outer one says whether the request
        // succeeded, the inner one whether the answer held a customer. The fill below needs both.
        return rows.isEmpty() ? std::optional<QJsonObject>() : std::optional<QJsonObject>(rows.first());
    });
    // An answer for a customer asked for before this one fills nothing.
    if (!row || !row->has_value() || m_formCustomer != customerid)
        co_return false;
    form.fill(**row);
    createdDate = customerAuditDate(**row, QStringLiteral("created_at"));
    updatedDate = customerAuditDate(**row, QStringLiteral("updated_at"));
    // Set last, once the fields and both dates are filled, so the id marks a completely filled
    // form.
    m_loadedCustomer = customerid;
    co_return true;
}

QCoro::Task<bool> CustomerController::deleteCustomer(QString customerid, int index) {
    Q_UNUSED(index);  // the row is found by its id when the answer comes
    auto self = weak_from_this().lock();
    const Fields body{{QStringLiteral("userid"), Session::userId()},
                      {QStringLiteral("customerid"), customerid}};
    const auto request = Request(ApiService::deletecustomer())
                             .json(body)
                             .onFailure(Report::dialog(QStringLiteral("Some Problem")))
                             .onRefusal(Report::dialog(QStringLiteral("Please try again")))
                             .onUnreadable(Report::dialog(QStringLiteral("Some Problem")));
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;
    Notices::success(QStringLiteral("Deleted Successfully"));
    // Removes by id, compared as text because `customerid` is a text. The row has to leave both
    // lists: left in `allCustomerList`, the deleted customer would return as soon as the search
    // text is emptied.
    const auto drop = [&customerid](QList<CustomerRecord> &rows) {
        rows.removeIf([&](const CustomerRecord &r) { return Fields::textOf(r.value(QStringLiteral("id"))) == customerid; });
    };
    customerList.update(drop);
    allCustomerList.update(drop);
    // The deleted customer no longer counts as the loaded one.
    if (m_loadedCustomer == customerid)
        m_loadedCustomer.clear();
    co_return true;
}

void CustomerController::resetvisible() {
    // An empty map is left alone, which spares an assignment that would change nothing.
    if (!visibleRows().isEmpty())
        visibleRows = QMap<int, bool>();
}

}  // namespace zestiva
