/*
 * Loads, adds, updates and deletes the payments of one customer and runs the form that edits one
 * of them. Adding and updating meet in `write`, which checks the amount, sends the form and then
 * starts a reload of the list. `m_customer` ties the list to a customer and `record` ties the form
 * to a payment; both loads check after their await that they are still wanted before they touch
 * either. An update needs a finished `getsinglepayment` for the same id.
 */
#include "controllers/customer/payment_controller.h"

#include "documents/estimate_document.h"
#include "base/json_reader.h"
#include "platform/async.h"
#include "platform/clock.h"
#include "platform/notices.h"
#include "platform/sent_values.h"
#include "platform/session.h"
#include "services/api_service.h"
#include "services/list_read.h"
#include "services/request.h"
#include "utils/date_time_text.h"

namespace zestiva {

namespace {

// The reports shared by the add, update and delete requests. A refusal that arrived with status
// 200 asks the user to try again, and one with another status gets the general text. The request
// comes back without a body, so the caller adds it with `form` before `send`.
Request paymentWrite(const QString &address) {
    Request r(address);
    r.plain()
        .without401Rule()
        .onRefusal(Report::dialog(FailureText([](const Failure &f) {
            return f.status == 200 ? QStringLiteral("Please try again") : QStringLiteral("Some detail method wrong");
        })))
        .onFailure(Report::dialog(QStringLiteral("Some detail method wrong")))
        .onUnreadable(Report::dialog(QStringLiteral("Some detail method wrong")));
    return r;
}

}  // namespace

paymentController::paymentController() { payDate = Clock::now(); }

void paymentController::clear() {
    amount = QString();
    details = QString();
    payDate = Clock::now();
    createdBy = QString();
}

void paymentController::showCustomer(const QString &cusid) {
    // `getallpayment` comes through here on its reloads too, so the same customer must return
    // early: otherwise the reload after a write would empty the list and throw away what is being
    // typed.
    if (cusid == m_customer)
        return;
    m_customer = cusid;
    payments.clear();
    paymentsLoad.reset();
    isAdd = true;
    paymentId = QString();
    record.reset();
    clear();
}

void paymentController::startAdding() {
    // Resetting `record` is what makes a load under way stale: its ticket is no longer current, so
    // a late answer can't overwrite the empty form.
    record.reset();
    clear();
    isAdd = true;
    paymentId = QString();
}

bool paymentController::amountGiven() const {
    bool ok = false;
    // The number is read in the C locale, whatever the interface language: "12.5" passes, while
    // "12,5", "abc" and an empty text leave `ok` false. "0" and "-5" are numbers but fail the
    // second test.
    const double value = amount().trimmed().toDouble(&ok);
    if (ok && value > 0)
        return true;
    Notices::notice(QStringLiteral("Please Enter Amount"));
    return false;
}

QCoro::Task<bool> paymentController::getallpayment(QString cusid) {
    // The coroutine keeps this shared pointer until it ends, so the controller outlives the await
    // even if its last other owner lets go meanwhile.
    auto self = weak_from_this().lock();
    showCustomer(cusid);
    MultipartForm form;
    form.fields.add(QStringLiteral("cusid"), cusid);
    ListRead read(paymentsLoad);
    const auto request = Request(ApiService::getallpayment())
                             .multipart(form)
                             .plain()
                             .without401Rule()
                             .success(Success::statusCode)
                             .onAnyFailure(read.report());
    const auto reply = co_await request.read(&paymentmodal::fromJson);
    // Two checks, because a page for another customer may have called `showCustomer` without
    // starting a load of its own. In either case the list now belongs to someone else and stays
    // untouched.
    if (!read.isCurrent() || m_customer != cusid)
        co_return false;
    if (!reply)
        payments.clear();
    else if (reply->customerpayment)
        payments.assignAll(*reply->customerpayment);
    read.end(bool(reply));
    co_return bool(reply);
}

QCoro::Task<bool> paymentController::getsinglepayment(QString paymentid) {
    auto self = weak_from_this().lock();
    // Loading the same payment again leaves its values on screen until the answer comes.
    if (!record.holds(paymentid))
        clear();
    const RecordLoad::Ticket load = record.start(paymentid);
    const Fields body{{QStringLiteral("paymentid"), paymentid}};
    const auto request =
        Request(ApiService::getsinglepayment()).form(body).plain().without401Rule().success(Success::statusCode);
    const auto reply = co_await request.read([](const QJsonObject &answer) {
        // An answer without a "payment" list becomes an empty list here and counts as a failed
        // load below, the same as a list with no rows.
        return json::list<QJsonObject>(answer, QStringLiteral("payment"), [](const QJsonObject &o) { return o; })
            .value_or(QList<QJsonObject>{});
    });
    if (!record.isCurrent(load))
        co_return false;  // a later load or add mode owns the form now
    if (!reply || reply->isEmpty()) {
        record.finish(load, false);
        co_return false;
    }
    const QJsonObject p = reply->first();
    const QJsonValue sent = p.value(QStringLiteral("amount"));
    amount = decimalText(sent);
    payDate = serviceDateTimeOrDay(json::textForm(p, QStringLiteral("paydate"))).value_or(Clock::now());
    details = json::textForm(p, QStringLiteral("details"));
    createdBy = json::textForm(p, QStringLiteral("created_by_name"));
    record.finish(load, true);
    co_return true;
}

QCoro::Task<bool> paymentController::write(QString address, QString cusid, QString paymentid) {
    auto self = weak_from_this().lock();
    if (!amountGiven())
        co_return false;
    Fields body{{QStringLiteral("userid"), Session::userId()}, {QStringLiteral("cusid"), cusid}};
    // The empty id marks an add. `addpayment` passes one, and `updatepayment` turns an empty id
    // away before it gets here.
    const bool adding = paymentid.isEmpty();
    if (!adding)
        body.add(QStringLiteral("paymentid"), paymentid);
    body.add(QStringLiteral("amount"), amount())
        .add(QStringLiteral("paydate"), serviceDateTimeText(payDate()))
        .add(QStringLiteral("details"), details());
    // Taken before the await, so that it holds what went out. Taken afterwards, it would count
    // text typed during the send as sent, and the clearing would wipe it.
    const SentValues sent = SentValues::of(amount, details, payDate);
    Request request = paymentWrite(address);
    request.form(body);
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;
    if (adding)
        sent.clearKeepingEdits([this] { clear(); });  // what was typed since the send stays
    Notices::success(adding ? QStringLiteral("added Successfully") : QStringLiteral("payment updated Successfully"));
    // Not awaited: the caller learns that the write succeeded without waiting for the reload,
    // whose outcome doesn't change the result.
    spawn(getallpayment(cusid));
    co_return true;
}

QCoro::Task<bool> paymentController::addpayment(QString cusid) {
    co_return co_await write(ApiService::addpayment(), cusid, QString());
}

QCoro::Task<bool> paymentController::updatepayment(QString cusid, QString paymentid) {
    // Without this check an empty id would make `write` leave out "paymentid" and treat the update
    // as an add.
    if (paymentid.isEmpty()) {
        Notices::failure(QStringLiteral("Please try again"));
        co_return false;
    }
    if (!record.mayWrite(paymentid, QStringLiteral("The payment is still loading. Please wait"),
                         QStringLiteral("The payment could not be loaded. Please try again")))
        co_return false;
    co_return co_await write(ApiService::updatepayment(), cusid, paymentid);
}

QCoro::Task<bool> paymentController::deletepayment(QString paymentid, int index) {
    auto self = weak_from_this().lock();
    const Fields body{{QStringLiteral("paymentid"), paymentid}, {QStringLiteral("userid"), Session::userId()}};
    Request request = paymentWrite(ApiService::deletepayment());
    request.form(body);
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;
    const auto same = [&](qsizetype i) {
        return i >= 0 && i < payments.size() && Fields::textOf(payments.at(i).id) == paymentid;
    };
    // The row may have moved while the request was away, so `index` is just a first guess. With
    // `index` 2 and the payment now at row 0, `same(2)` is false, `row` starts at -1 and the scan
    // sets it to 0.
    qsizetype row = same(index) ? index : -1;
    for (qsizetype i = 0; row < 0 && i < payments.size(); ++i)
        if (same(i))
            row = i;
    payments.removeAt(row);
    if (paymentId() == paymentid) {  // the form no longer updates a payment that is gone
        isAdd = true;
        paymentId = QString();
    }
    Notices::success(QStringLiteral("payment Deleted Successfully"));
    co_return true;
}

}  // namespace zestiva
