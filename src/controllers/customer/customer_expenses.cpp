// The expense lines of one customer event in the customer controller: the event's lines (a staff
// user gets only the lines they recorded), one line into the expense form, and the writes.

#include "controllers/customer/customer_controller.h"
#include "controllers/customer/payment_controller.h"

#include "documents/estimate_document.h"
#include "base/json_reader.h"
#include "platform/sent_values.h"
#include "platform/async.h"
#include "platform/clock.h"
#include "platform/notices.h"
#include "platform/session.h"
#include "services/api_service.h"
#include "services/list_read.h"
#include "services/request.h"
#include "utils/date_time_text.h"

namespace zestiva {

namespace {

// The rows of an expense list answer's "data"; an answer without that list is unreadable.
QList<QJsonObject> dataRows(const QJsonObject &answer) {
    // The reader passes each object through unchanged. An empty "data" list is a valid answer and
    // gives no rows; only an answer without a readable list reaches the throw.
    const auto list = json::list<QJsonObject>(answer, QStringLiteral("data"), [](const QJsonObject &o) { return o; });
    if (!list)
        throw JsonReadError(QStringLiteral("no 'data' list"));
    return *list;
}

// The usual words for an expense write that the client could not complete.
QString expenseFailureText(const Failure &f) {
    // The error can be null, so it is tested before its type is read. The three timeouts share one
    // text; every other failure, with or without an error, falls through to clientFailureText.
    if (f.error) {
        switch (f.error->type()) {
        case DioExceptionType::connectionTimeout:
        case DioExceptionType::sendTimeout:
        case DioExceptionType::receiveTimeout:
            return QStringLiteral("Connection timeout.");
        default:
            break;
        }
    }
    return clientFailureText(f);
}

}  // namespace

// Both ids are trimmed before the comparison, so a line sent with "12 " still belongs to user
// "12".
bool CustomerController::isOwnLine(const EventPaymentRecord &line) {
    return json::textForm(line, QStringLiteral("user_id")).trimmed() == Session::userId().trimmed();
}

// Loads the lines of one event into eventPayments. It returns true only when this call's own
// answer was put in the list; a failed, unreadable or overtaken load returns false.
QCoro::Task<bool> CustomerController::getalleventpayment(QString eventId) {
    // Held for the whole coroutine, so the controller outlives the wait for the answer even if its
    // screen lets go of it meanwhile.
    auto self = weak_from_this().lock();
    // Another event's lines, load state and half-edited expense must not show under this one, so
    // all of them are dropped before the request goes out. A reload of the same event skips this
    // and keeps the list visible until the answer comes.
    if (eventId != m_paymentsEvent) {
        m_paymentsEvent = eventId;
        eventPayments.clear();
        eventPaymentsLoad.reset();
        isAddPayment = true;
        paymentId = QString();
        expenseRecord.reset();
    }
    MultipartForm form;
    form.fields.add(QStringLiteral("eventid"), eventId);
    ListRead read(eventPaymentsLoad);
    const auto request =
        Request(ApiService::getalleventpayment())
            .multipart(form)
            .success(Success::statusCode)
            .onAnyFailure(read.report())
            .onFailure(read.report(Report::console(QStringLiteral("getalleventpayment error: "), Report::withDetail)))
            .onUnreadable(read.report(Report::console(QStringLiteral("Unexpected error"))));
    const auto rows = co_await request.read(dataRows);
    // While the request was out, a later load may have started or another event may have been
    // opened. This answer then touches neither the list nor the load state, which belong to the
    // newer call.
    if (!read.isCurrent() || m_paymentsEvent != eventId)
        co_return false;
    if (!rows) {
        eventPayments.clear();  // no line of an earlier load stays as if it were current
        read.end(false);
        co_return false;
    }
    eventPayments.assignAll(shownPayments(*rows));
    read.end(true);
    co_return true;
}

// For a staff user, drops the lines whose "user_id" is not theirs: with user "7", lines of "7",
// "9", "7" leave the first and third. Other roles get the rows as they came. Filtering happens
// before the list is assigned, so the other lines never appear in it.
QList<EventPaymentRecord> CustomerController::shownPayments(QList<EventPaymentRecord> rows) {
    if (Session::role() == Role::staff) {
        const QString me = Session::userId();
        rows.removeIf(
            [&](const EventPaymentRecord &line) { return json::textForm(line, QStringLiteral("user_id")) != me; });
    }
    return rows;
}

// Fills the expense form from one line. The ticket taken from expenseRecord decides after the wait
// whether this answer may still write to the form.
QCoro::Task<bool> CustomerController::getsingleeventpayment(QString lineId) {
    auto self = weak_from_this().lock();
    // Values of a different line are wiped before the wait; a reload of the line already held
    // leaves the fields in place until the answer arrives.
    if (!expenseRecord.holds(lineId))
        paymentclear();
    const RecordLoad::Ticket load = expenseRecord.start(lineId);
    const Fields body{{QStringLiteral("id"), lineId}};
    const auto request = Request(ApiService::getsingleeventpayment())
                             .json(body)
                             .success(Success::statusCode)
                             .onFailure(Report::console(QStringLiteral("getsingleeventpayment error")));
    // Unlike dataRows, a missing "data" list becomes an empty one here, so it ends in the same
    // failed load as an answer with no rows.
    const auto rows = co_await request.read([](const QJsonObject &answer) {
        return json::list<QJsonObject>(answer, QStringLiteral("data"), [](const QJsonObject &o) { return o; })
            .value_or(QList<QJsonObject>{});
    });
    if (!expenseRecord.isCurrent(load))
        co_return false;  // a later load or add mode owns the form now
    // The load is marked as failed, not just left, because updateeventpayment asks expenseRecord
    // whether this line may be written.
    if (!rows || rows->isEmpty()) {
        expenseRecord.finish(load, false);
        co_return false;
    }
    const QJsonObject line = rows->first();
    const auto text = [&](const char *key) { return json::textForm(line, QString::fromLatin1(key)); };
    const QJsonValue sent = line.value(QStringLiteral("amount"));
    amount = decimalText(sent);
    const QString paid = text("paydate");
    // An empty or unreadable date leaves payDate as it was, which for a form just cleared is the
    // current time.
    if (!paid.isEmpty()) {
        if (const auto when = serviceDateTimeOrDay(paid))
            payDate = *when;
    }
    // Only a whole number counts: " 2 " gives 2, while "" or "2.5" fails the conversion and gives
    // 0, the same value paymentclear sets.
    bool whole = false;
    const int kind = text("tra_type").trimmed().toInt(&whole);
    traType = whole ? kind : 0;
    details = text("tra_details");
    notes = text("notes");
    paymentType = text("payment_type");
    createdBy = text("created_by_name");
    createdDate = serviceDayTextOrToday(text("created_at"));
    expenseRecord.finish(load, true);
    co_return true;
}

// Shared by add and update: an empty lineId means a new line, and any other id is sent along as
// the line to change. The form is checked first, so a bad amount sends nothing.
QCoro::Task<bool> CustomerController::writeEventPayment(QString eventId, QString lineId) {
    auto self = weak_from_this().lock();
    bool ok = false;
    // The number serves only this check: "12.50" passes, while "", "abc", "0" and "-3" are
    // refused. What is sent is the field's own text.
    const double value = amount().trimmed().toDouble(&ok);
    if (!ok || value <= 0) {
        Notices::notice(QStringLiteral("Please Enter Amount"));
        co_return false;
    }
    const bool adding = lineId.isEmpty();
    MultipartForm form;
    form.fields.add(QStringLiteral("eventid"), eventId);
    if (!adding)
        form.fields.add(QStringLiteral("id"), lineId);
    // The kind of payment of a loaded line goes back as it came; a new line has none.
    form.fields.add(QStringLiteral("amount"), amount())
        .add(QStringLiteral("payment_type"), paymentType())
        .add(QStringLiteral("tra_type"), QString::number(traType()))
        .add(QStringLiteral("tra_details"), details())
        .add(QStringLiteral("notes"), notes())
        .add(QStringLiteral("userid"), Session::userId())
        .add(QStringLiteral("paydate"), serviceSecondsText(payDate()));
    const QString line = adding ? QStringLiteral("addeventpayment error") : QStringLiteral("updateeventpayment error");
    auto request =
        Request(adding ? ApiService::addeventpayment() : ApiService::updateeventpayment())
            .multipart(form)
            .onFailure(Report::console(line).also(Report::dialog(FailureText(&expenseFailureText))))
            .onRefusal(Report::dialog(FailureText([](const Failure &f) {
                // Status 200 here means the service answered but refused the write, so the user is
                // asked to retry; other statuses get the other text.
                return f.status == 200 ? QStringLiteral("Please try again")
                                       : QStringLiteral("Some detail method wrong");
            })))
            .onUnreadable(Report::console(line).also(Report::dialog(QStringLiteral("Some detail method wrong"))));
    // Taken before the send, so that the values which went out can be told from edits made while
    // waiting.
    const SentValues sent = SentValues::of(amount, details, notes, traType, paymentType, payDate);
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;
    if (adding) {
        // The line is recorded: the form starts empty, so another tap can't record it twice;
        // what was typed since the send stays.
        sent.clearKeepingEdits([this] { paymentclear(); });
        Notices::success(QStringLiteral("Payment Added Successfully"));
    } else {
        Notices::success(QStringLiteral("Updated Successfully"));
    }
    // Awaited, so the caller resumes after the list has been reloaded. Its result is ignored: the
    // write has succeeded even if the reload fails.
    co_await getalleventpayment(eventId);
    co_return true;
}

QCoro::Task<bool> CustomerController::addeventpayment(QString eventId) {
    co_return co_await writeEventPayment(eventId, QString());
}

QCoro::Task<bool> CustomerController::updateeventpayment(QString eventId, QString lineId) {
    // writeEventPayment reads an empty id as an add, so without this guard an update lacking its
    // id would record a second line.
    if (lineId.isEmpty()) {
        Notices::failure(QStringLiteral("Please try again"));
        co_return false;
    }
    // Until the line has loaded, the form doesn't hold its values, and sending it would overwrite
    // the stored line with blanks or defaults.
    if (!expenseRecord.mayWrite(lineId, QStringLiteral("The expense is still loading. Please wait"),
                                QStringLiteral("The expense could not be loaded. Please try again")))
        co_return false;
    co_return co_await writeEventPayment(eventId, lineId);
}

QCoro::Task<bool> CustomerController::deleteevnetpayment(QString lineId, int index, QString eventId) {
    auto self = weak_from_this().lock();
    MultipartForm form;
    form.fields.add(QStringLiteral("id"), lineId).add(QStringLiteral("userid"), Session::userId());
    const auto request =
        Request(ApiService::deleteevnetpayment())
            .multipart(form)
            .onRefusal(Report::dialog(FailureText([](const Failure &f) {
                // A refusal is told by this dialog, while onFailure below handles the other
                // failures through the service's own words.
                return f.status == 200 ? QStringLiteral("Please try again")
                                       : QStringLiteral("Some detail method wrong");
            })))
            .onFailure(
                Report::console(QStringLiteral("deleteevnetpayment error")).also(Report::call([](const Failure &f) {
                    // A deletion the service turned away is told in its own
                    // words ("Only the user who recorded..."); a 404 without
                    // words keeps its usual text.
                    const QString words =
                        answerMessage(f, f.status == 404 ? QStringLiteral("Some detail method wrong") : QString());
                    // Nothing is shown for status 0 or for empty words; the console line is then
                    // the only trace.
                    if (f.status != 0 && !words.isEmpty())
                        Notices::failure(words);
                })))
            .onUnreadable(Report::dialog(QStringLiteral("Some detail method wrong")));
    const auto reply = co_await request.send();
    if (!reply)
        co_return false;
    Notices::success(QStringLiteral("Deleted Successfully"));
    // The row is found by its id: the list may have been reloaded since the tap.
    qsizetype row = -1;
    // The first match is kept unless a later match sits at the tapped index. With the id at rows 1
    // and 4, index 4 picks row 4, while index 0 picks row 1.
    for (qsizetype i = 0; i < eventPayments.size(); ++i)
        if (json::textForm(eventPayments.at(i), QStringLiteral("id")) == lineId)
            row = (row < 0 || i == index) ? i : row;
    // Another event may have been opened during the wait, and its list must not lose a row.
    if (m_paymentsEvent == eventId)
        removeeventPay(int(row));
    // The deleted line may be the one being edited. The form goes back to add mode, so the next
    // save isn't an update of a line that no longer exists.
    if (paymentId() == lineId) {
        isAddPayment = true;
        paymentId = QString();
    }
    if (expenseRecord.id() == lineId)
        expenseRecord.reset();
    // Not awaited: the caller gets its answer at once and the list refreshes when the load
    // completes.
    spawn(getalleventpayment(eventId));
    co_return true;
}

void CustomerController::removeeventPay(int index) { eventPayments.removeAt(index); }

// Resets only the input fields. The add or edit mode, paymentId and expenseRecord stay, so a
// caller that leaves a line has to reset those itself.
void CustomerController::paymentclear() {
    amount = QString();
    details = QString();
    notes = QString();
    traType = 0;
    paymentType = QString();
    payDate = Clock::now();
}

}  // namespace zestiva
