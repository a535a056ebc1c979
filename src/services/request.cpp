/*
 * Turns one described call to the service into a reply: it picks the body and headers, sends
 * through the main client or the plain interface, and sorts what comes back into an outcome and at
 * most one kind of report. A write passes through more steps: a ticket against double sending, the
 * range check and any question in maySend(), the list read in readBefore(), then exchange(). When
 * exchange() cannot tell how a write ended, settleUnknown() reads it back and decides.
 * WriteOutcome carries what was learned from one send to the next, so what settleUnknown() stores
 * there is what maySend() acts on later.
 */
#include "services/number_ranges.h"
#include "services/request.h"

#include "base/json_reader.h"
#include "platform/console.h"
#include "platform/notices.h"
#include "services/api_service.h"
#include "services/dio_client.h"
#include "services/field_labels.h"
#include "services/read_back.h"
#include "services/write_read_backs.h"

#include <QCoroTask>
#include <QCryptographicHash>
#include <QJsonDocument>
#include <QMetaObject>
#include <coroutine>
#include <memory>

namespace zestiva {

// The deadline is tested first because a request given up there may also carry a time-out error,
// which would otherwise pick the other words. Failures of the plain interface carry no
// DioException, so status 0 stands for a lost connection there: a plain 503 gives "Network error",
// a plain failure without an answer "No internet connection."
QString clientFailureText(const Failure &failure) {
    if (failure.pastDeadline)
        return QString::fromUtf8(kTooSlowText);
    if (failure.error) {
        switch (failure.error->type()) {
        case DioExceptionType::connectionTimeout:
        case DioExceptionType::sendTimeout:
        case DioExceptionType::receiveTimeout:
            return QStringLiteral("Connection timeout. Retried multiple times.");
        case DioExceptionType::connectionError:
            return QStringLiteral("No internet connection.");
        default:
            break;
        }
    } else if (failure.kind == Failure::Kind::client && failure.status == 0) {
        return QStringLiteral("No internet connection.");
    }
    return QStringLiteral("Network error. Please try again.");
}

QString answerMessage(const Failure &failure, const QString &fallback) {
    // A missing `message`, or one that is not a text, reads as an empty string here, so it falls
    // back just as an empty one does.
    const QString message = failure.answer.value(QStringLiteral("message")).toString();
    return message.isEmpty() ? fallback : inFormWords(failure.operation, message);
}

// ---- Report -------------------------------------------------------------------------------

Report Report::console(QString line, bool withDetail) {
    Report r;
    r.m_console = std::move(line);
    r.m_detail = withDetail;
    return r;
}

Report Report::notice(FailureText text) {
    Report r;
    r.m_notice = std::move(text);
    return r;
}

Report Report::dialog(FailureText text) {
    Report r;
    r.m_dialog = std::move(text);
    return r;
}

Report Report::call(std::function<void(const Failure &)> action) {
    Report r;
    r.m_call = std::move(action);
    return r;
}

// One report holds one of each kind, so where both have the same kind `other` wins. The detail
// flag moves with its line: console("a", true).also(console("b")) prints "b" without the detail,
// while also(notice(...)) leaves line and flag as they were.
Report Report::also(const Report &other) const {
    Report r = *this;
    if (other.m_call)
        r.m_call = other.m_call;
    if (other.m_console) {
        r.m_console = other.m_console;
        r.m_detail = other.m_detail;
    }
    if (!other.m_notice.isEmpty())
        r.m_notice = other.m_notice;
    if (!other.m_dialog.isEmpty())
        r.m_dialog = other.m_dialog;
    return r;
}

Report Report::quiet() const {
    Report r = *this;
    r.m_notice = FailureText();
    r.m_dialog = FailureText();
    return r;
}

Report Report::inServiceWords() const {
    const auto worded = [](const FailureText &text) {
        // An empty text has to stay empty: once wrapped in a function, isEmpty() would be false
        // and a report meant to show nothing would show a notice.
        if (text.isEmpty())
            return text;
        // The text is captured by copy because the new report is used after the one it was made
        // from may be gone. The old text becomes the fallback for an answer without a message.
        return FailureText([text](const Failure &f) { return answerMessage(f, text(f)); });
    };
    Report r = *this;
    r.m_notice = worded(m_notice);
    r.m_dialog = worded(m_dialog);
    return r;
}

// The four parts are independent, and all that are set run, in this order. The detail is joined to
// the line without a separator, so a line that wants one has to end with it.
void Report::operator()(const Failure &failure) const {
    if (m_call)
        m_call(failure);
    if (m_console)
        Console::line(m_detail ? *m_console + failure.detail : *m_console);
    if (!m_notice.isEmpty())
        Notices::notice(m_notice(failure));
    if (!m_dialog.isEmpty())
        Notices::failure(m_dialog(failure));
}

// ---- Request ------------------------------------------------------------------------------

Request &Request::json(Fields body) {
    m_kind = BodyKind::json;
    m_fields = std::move(body);
    return *this;
}

Request &Request::form(Fields body) {
    m_kind = BodyKind::form;
    m_fields = std::move(body);
    return *this;
}

Request &Request::multipart(MultipartForm body) {
    m_kind = BodyKind::multipart;
    m_multipart = std::move(body);
    return *this;
}

Request &Request::noBody() {
    m_kind = BodyKind::none;
    // maySend() reads m_fields for every kind but multipart, so fields left from an earlier json()
    // or form() would still be checked for their range although they are not sent.
    m_fields = {};
    return *this;
}

Request &Request::header(const QByteArray &name, const QByteArray &value) {
    m_headers.append(Header(name, value));
    return *this;
}

Request &Request::withoutToken() {
    m_token = false;
    return *this;
}

Request &Request::withoutOverlay() {
    m_overlay = false;
    return *this;
}

Request &Request::plain() {
    m_plain = true;
    return *this;
}

// The list replaces the accepted codes rather than adding to them: after
// success(Success::statusCode, {201}) a 200 is a refusal.
Request &Request::success(Success test, QList<int> codes) {
    m_success = test;
    m_codes = std::move(codes);
    return *this;
}

Request &Request::without401Rule() {
    m_rule401 = false;
    return *this;
}

Request &Request::withoutListReload() {
    m_listReload = false;
    return *this;
}

Request &Request::onFailure(Report report) {
    m_onFailure = std::move(report);
    return *this;
}

Request &Request::onRefusal(Report report) {
    m_onRefusal = std::move(report);
    return *this;
}

Request &Request::onUnreadable(Report report) {
    m_onUnreadable = std::move(report);
    return *this;
}

// Overwrites all three reports, so a report for a single kind has to be set after this call to
// survive it.
Request &Request::onAnyFailure(const Report &report) {
    m_onFailure = m_onRefusal = m_onUnreadable = report;
    return *this;
}

void Request::reportUnreadable(int status, const QString &detail) const {
    Failure f;
    f.kind = Failure::Kind::unreadable;
    f.status = status;
    f.detail = detail;
    m_onUnreadable(f);
}

QString Request::operationKey() const { return ApiService::operationOfAddress(m_address); }

// The files of a multipart form are not part of this object. That is why the read-back calls are
// told separately whether files went along.
QJsonObject Request::sentObject() const {
    switch (m_kind) {
    case BodyKind::json:
    case BodyKind::form:
        return m_fields.toObject();
    case BodyKind::multipart:
        return m_multipart.fields.toObject();
    case BodyKind::none:
        break;
    }
    return {};
}

QString Request::recordKey() const {
    // An address the catalogue does not know gives an empty operation; the whole address then
    // stands in, so that such writes are still told apart by where they go.
    const QString operation = operationKey();
    return readback::recordKey(operation.isEmpty() ? m_address : operation, sentObject());
}

QCoro::Task<> Request::readBefore() {
    // Left empty for a read, for a write without an entry and for one that needs no first read.
    // settleUnknown() hands the value on as it is, so this has to finish before exchange() starts.
    m_before.reset();
    if (!isWrite())
        co_return;
    const WriteReadBack *entry = writeReadBack(operationKey());
    if (!entry || !readback::needsBefore(*entry))
        co_return;
    m_before = co_await readback::readBefore(*entry, sentObject());
}

// The caller has already set the reply's outcome to failed or unreadable. Only the "found" case
// changes it; the other endings keep it and mark the reply as told, so that the caller adds no
// message of its own.
QCoro::Task<Reply<QJsonObject>> Request::settleUnknown(Report report, Failure failure, Reply<QJsonObject> reply) const {
    // Whatever the operation shows for a failure would say it did not happen: find out what
    // happened, or say that it is unknown.
    failure.outcomeUnknown = true;
    // quiet() drops the notice and dialog but keeps the console line and the call, so the failure
    // is still logged before the read-back starts.
    report.quiet()(failure);
    const QString operation = operationKey();
    const QString record = recordKey();
    const WriteReadBack *entry = writeReadBack(operation);
    const bool readsBack = entry && entry->kind != WriteReadBack::Kind::none;
    // Stays unknown when there is no entry to read back by; otherwise it keeps unseen apart from
    // unknown for the choice of words at the end.
    ReadBack seen = ReadBack::unknown;
    if (readsBack) {
        ReadBack found = ReadBack::unknown;
        try {
            found = co_await readback::readAfter(*entry, sentObject(), m_before,
                                                 m_kind == BodyKind::multipart && !m_multipart.files.isEmpty());
        } catch (...) {
            // A read-back that throws proves nothing either way, so it counts as unknown and the
            // user is told so, instead of the exception leaving the request.
            found = ReadBack::unknown;
        }
        switch (found) {
        case ReadBack::found:
            // The outcome is settled, so the next send of this record must not raise the question.
            WriteOutcome::instance().forget(record);
            Console::line(operation + QStringLiteral(": no readable answer; read back and found saved"));
            Notices::success(QString::fromUtf8(kFoundSavedText));
            // The status is left as exchange() set it, so a write found saved after a gateway's
            // 504 is a success with status 504, and after a lost connection one with status 0.
            // Judge such a reply by its outcome, not by its status.
            reply.outcome = Outcome::success;
            reply.value = QJsonObject();
            co_return reply;
        case ReadBack::notFound:
            // The record moves from the ask-first memory to the lost ones. The ids of the first
            // read go with it, so that the later read in maySend() is compared with the list as it
            // was before the first send.
            WriteOutcome::instance().forget(record);
            // Not there yet is not never: it is read for again before this record is sent again.
            WriteOutcome::instance().rememberLost(record, {sentObject(), m_before});
            Console::line(operation + QStringLiteral(": no readable answer; read back and not found"));
            Notices::failure(QString::fromUtf8(kNotSavedText));
            reply.setTold();
            co_return reply;
        case ReadBack::unknown:
        case ReadBack::unseen:
            seen = found;
            break;
        }
    }
    WriteOutcome::instance().remember(record);
    // Only the lists of the screen the write was sent from, and only while it is there.
    const bool reloads = m_listReload && WriteOutcome::instance().reloadListsOf(m_sentFrom.data());
    if (seen == ReadBack::unseen)
        Notices::uncertain(QString::fromUtf8(kNotAllSeenText));
    else if (readsBack)
        Notices::uncertain(QString::fromUtf8(kStillUnknownText));
    else
        Notices::uncertain(QString::fromUtf8(reloads ? kOutcomeUnknownText : kOutcomeUnknownNoListText));
    reply.setTold();
    co_return reply;
}

namespace {

// Resumes its coroutine, through a queued call, with the user's answer to a question.
class AnswerAwaiter {
public:
    explicit AnswerAwaiter(QString question) : m_question(std::move(question)) {}
    // Suspends every time: the question is first put in await_suspend(), so there is no answer to
    // find earlier.
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
        // The callback holds its own share of the state because it may outlive the awaiter, which
        // ends with the awaited expression once the coroutine runs on.
        auto state = m_state;
        WriteOutcome::instance().ask(m_question, [state, h](bool yes) {
            // A coroutine may be resumed once per suspension; a second answer to the same question
            // would resume it again, or after it has ended, so it is dropped here.
            if (state->answered)
                return;
            state->answered = true;
            state->yes = yes;
            // Queued so that the coroutine runs on from the event loop, after the callback and
            // await_suspend() have returned, even when the question is answered at once.
            QMetaObject::invokeMethod(
                &WriteOutcome::instance(), [h] { h.resume(); }, Qt::QueuedConnection);
        });
    }
    bool await_resume() const noexcept { return m_state->yes; }

private:
    struct State {
        bool answered = false;
        bool yes = false;
    };
    QString m_question;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace

// Stands for a write that is not sent again, so there is no real answer behind the 200 or the
// empty object. readWith() still runs its reader on that object, so a reader of a write has to
// cope with missing fields.
Reply<QJsonObject> Request::foundSaved() {
    Reply<QJsonObject> reply;
    reply.outcome = Outcome::success;
    reply.status = 200;
    reply.value = QJsonObject();
    return reply;
}

// The order matters: the range check costs no request, the read for a lost write may settle the
// matter without the user, and the question comes last because the read can be what makes it
// necessary.
QCoro::Task<Request::Go> Request::maySend() const {
    if (!isWrite())
        co_return Go::send;
    // A number the service would refuse for its size is refused here first, in its words.
    const QString operation = m_address.section(QLatin1Char('/'), -1);
    // The table is asked by the last word of the address. A multipart form keeps its numbers in
    // its own fields, as m_fields does not hold them.
    const QString outOfRange = numberOutOfRange(
        operation, m_kind == BodyKind::multipart ? m_multipart.fields.toObject() : m_fields.toObject());
    if (!outOfRange.isEmpty()) {
        Console::line(operation + QStringLiteral(": not sent, a number is out of its range"));
        Notices::notice(outOfRange);
        co_return Go::notSent;
    }
    const QString record = recordKey();
    if (const auto lost = WriteOutcome::instance().takeLost(record)) {
        // The last send to this record was not found, but it may have landed since: read once
        // more. Found, nothing is sent; not read, it is not known, and the user is asked.
        const WriteReadBack *entry = writeReadBack(operationKey());
        // Without an entry nothing can be read, so the verdict stays unknown and leads to the
        // question below.
        ReadBack now = ReadBack::unknown;
        if (entry) {
            try {
                now = co_await readback::readAfter(*entry, sentObject(), lost->before,
                                                   m_kind == BodyKind::multipart && !m_multipart.files.isEmpty());
            } catch (...) {
                now = ReadBack::unknown;
            }
        }
        if (now == ReadBack::found) {
            Console::line(operationKey() + QStringLiteral(": the write sent before was found saved; not sent again"));
            Notices::success(QString::fromUtf8(kFoundSavedLaterText));
            co_return Go::savedAlready;
        }
        // Remembering the record here is what makes the next test ask; unseen takes this way too.
        // After notFound nothing is added, and since settleUnknown() forgot the record when it
        // stored the lost write, the send normally goes ahead without a question.
        if (now != ReadBack::notFound)
            WriteOutcome::instance().remember(record);
    }
    if (!WriteOutcome::instance().remembered(record))
        co_return Go::send;
    const bool yes = co_await AnswerAwaiter(QString::fromUtf8(kSendAgainQuestion));
    if (yes) {
        // Forgotten before sending; if this send ends unknown as well, settleUnknown() remembers
        // it anew. After No the record stays remembered, so the next attempt asks again.
        WriteOutcome::instance().forget(record);
    } else {
        Console::line(m_address.section(QLatin1Char('/'), -1) + QStringLiteral(": not sent again"));
        Notices::notSent(QString::fromUtf8(kNothingSentText));
    }
    co_return yes ? Go::send : Go::notSent;
}

namespace {

// The answer as the checks see it.
struct Answer {
    int status = 0;
    // The body as a JSON object, or as a text when it could not be read as one; objectOf() makes
    // the final call.
    QJsonValue data;
};

// Anything but an object, such as a list, broken JSON or a page, is passed on as text rather than
// failing here, so that both clients' answers are judged in one place and the reason comes from
// objectOf().
QJsonValue decode(const QByteArray &bytes) {
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    if (err.error == QJsonParseError::NoError && doc.isObject())
        return doc.object();
    return QString::fromUtf8(bytes);
}

// The answer's body as an object, when it is one (an answer that came as text is decoded);
// else why not.
std::optional<QJsonObject> objectOf(const QJsonValue &data, QString *why = nullptr) {
    // Only JsonReadError means "no object"; any other exception goes on to the caller. `why` is
    // left untouched on success.
    try {
        return json::answerObject(data);
    } catch (const JsonReadError &e) {
        if (why)
            *why = QString::fromUtf8(e.what());
    }
    return std::nullopt;
}

// The field a body test reads is there but of another kind than the test reads (strict read):
// the answer can't be read. An absent or null field is a plain refusal.
std::optional<QString> wrongKindOfTest(Success test, const QJsonObject &body) {
    // The values read are thrown away: what counts is whether the strict read throws. A `status`
    // of false passes here and is then refused by bodyPasses(), while one of the wrong kind makes
    // the answer unreadable, which for a write means an unknown outcome.
    try {
        switch (test) {
        case Success::statusTrue:
            static_cast<void>(json::flag(body, QStringLiteral("status")));
            break;
        case Success::statusSuccess:
            static_cast<void>(json::text(body, QStringLiteral("status")));
            break;
        case Success::successTrue:
            static_cast<void>(json::flag(body, QStringLiteral("success")));
            break;
        case Success::statusCode:
            break;
        }
    } catch (const JsonReadError &e) {
        return QString::fromUtf8(e.what());
    }
    return std::nullopt;
}

// An error status of 500 or above comes from the service itself (its work failed, or it turned
// the request away before reading it) only when its body is the service's kind of answer, a JSON
// object. Anything else (a gateway's page, an empty body, a list) was made between us and the
// service, which may have done the write all the same.
bool isServiceAnswer(const std::optional<QJsonObject> &body) { return body.has_value(); }

// A gateway's own statuses: the gateway got no usable answer from the service (or none in
// time), which may have done the write all the same, whatever the gateway's body says.
bool isGatewayStatus(int status) { return status == 502 || status == 504; }

// Compares kind and value exactly, without conversion. An absent field reads as undefined, which
// equals none of the expected values, so it fails the test.
bool bodyPasses(Success test, const QJsonObject &body) {
    switch (test) {
    case Success::statusTrue:
        return body.value(QStringLiteral("status")) == QJsonValue(true);
    case Success::statusSuccess:
        return body.value(QStringLiteral("status")) == QJsonValue(QStringLiteral("success"));
    case Success::successTrue:
        return body.value(QStringLiteral("success")) == QJsonValue(true);
    case Success::statusCode:
        return true;
    }
    return false;
}

}  // namespace

Report Request::refusalReport() const { return isWrite() ? m_onRefusal.inServiceWords() : m_onRefusal; }

bool Request::isWrite() const { return ApiService::addressChangesData(m_address); }

// Built from the address and the body alone: headers and reports play no part, so the same change
// sent from two places with different reports counts as one write.
QByteArray Request::writeKey() const {
    // Only writes are held, so a read's body is never written out for a key.
    if (!isWrite())
        return {};
    QByteArray body;
    switch (m_kind) {
    case BodyKind::json:
    case BodyKind::form:
        body = m_fields.toJson();
        break;
    case BodyKind::multipart:
        body = m_multipart.fields.toJson();
        // The contents go in as a hash, so two pictures under the same name and path give
        // different keys without the key growing with the files.
        for (const MultipartFile &file : m_multipart.files)
            body += '\n' + file.field.toUtf8() + '\n' + file.fileName.toUtf8() + '\n' + file.filePath.toUtf8() + '\n' +
                    QCryptographicHash::hash(file.bytes, QCryptographicHash::Sha256);
        break;
    case BodyKind::none:
        break;
    }
    return WritesUnderWay::key(m_address, body);
}

// Takes the request by value because the coroutine goes on after its first suspension, when the
// caller's object may be gone; the copy lives in the coroutine and also holds what readBefore()
// stores.
QCoro::Task<Reply<QJsonObject>> Request::sendCopy(Request request) {
    // Held until the coroutine ends, so the same write stays barred while the question is open and
    // while an unknown outcome is being read back.
    const WritesUnderWay::Ticket once(request.isWrite(), request.writeKey());
    // A default reply is a failure that is not marked as told and has run no report.
    if (!once.admitted())
        co_return Reply<QJsonObject>{};
    // Taken before the first wait: by the time the question is answered or the outcome is known,
    // the user may be on another screen.
    request.m_sentFrom = RouteStack::instance().screenHere();
    const Go go = co_await request.maySend();
    if (go == Go::notSent) {
        Reply<QJsonObject> declined;
        declined.outcome = Outcome::notSent;
        co_return declined;
    }
    if (go == Go::savedAlready)
        co_return foundSaved();
    // Starts after maySend() so that this overlay is not up while the question waits for its
    // answer; it then covers the first read, the exchange and any read-back.
    LoaderScope busy(request.m_overlay);
    co_await request.readBefore();
    co_return co_await request.exchange(false);
}

// Works in two halves: the first sends and turns every way of failing into `failure`, the second
// judges an answer that arrived. Each exit sets the outcome and runs at most one of the three
// reports, except a 401 that ends the sign-in, which runs none.
QCoro::Task<Reply<QJsonObject>> Request::exchange(bool needsObject) const {
    Reply<QJsonObject> reply;
    Headers headers = m_headers;
    if (m_token)
        headers.prepend(bearerHeader());
    // Json and form bodies both go to the main client as the same map, so this header is what
    // tells them apart there.
    if (m_kind == BodyKind::form)
        headers.append(Header("Content-Type", "application/x-www-form-urlencoded"));

    Failure failure;
    failure.kind = Failure::Kind::client;
    failure.operation = m_address.section(QLatin1Char('/'), -1);
    // The handlers below just record what went wrong, because C++ does not allow co_await inside a
    // catch block and settling an unknown outcome has to wait for reads.
    bool failed = false;
    Answer answer;
    try {
        if (m_plain) {
            PlainResponse r;
            switch (m_kind) {
            case BodyKind::json: {
                Headers h = headers;
                h.append(Header("Content-Type", "application/json"));
                r = co_await PlainHttp::postText(m_address, m_fields.toJson(), h);
                break;
            }
            case BodyKind::form:
                r = co_await PlainHttp::postForm(m_address, m_fields, headers);
                break;
            case BodyKind::multipart:
                r = co_await PlainHttp::multipart(m_address, m_multipart, headers);
                break;
            case BodyKind::none:
                r = co_await PlainHttp::postText(m_address, QByteArray(), headers);
                break;
            }
            answer = {r.statusCode, decode(r.body)};
            // The plain interface returns error statuses instead of throwing, so they are sorted
            // out here as the handler for DioException does for the main client.
            if (r.statusCode < 200 || r.statusCode > 299) {
                failed = true;
                const std::optional<QJsonObject> body = objectOf(answer.data);
                failure.status = r.statusCode;
                failure.answer = body.value_or(QJsonObject());
                failure.detail = QStringLiteral("status %1").arg(r.statusCode);
                // For a write, a 503 with a JSON object is a plain failure, a 503 with a page is
                // unknown, and a 502 is unknown even with a JSON object. A 404 is a plain failure
                // whatever its body.
                failure.outcomeUnknown = r.statusCode >= 500 &&
                                         (!isServiceAnswer(body) || isGatewayStatus(r.statusCode)) &&
                                         ApiService::addressChangesData(m_address);
            }
        } else {
            const RequestBody body = m_kind == BodyKind::multipart ? RequestBody::form(m_multipart)
                                     : m_kind == BodyKind::none    ? RequestBody{}
                                                                   : RequestBody::map(m_fields);
            DioOptions options;
            options.headers = headers;
            const DioResponse r = co_await DioClient::instance().post(m_address, body, options);
            answer = {r.statusCode, r.data};
        }
    } catch (const DioException &e) {
        if (e.type() == DioExceptionType::unknown && e.response() && e.statusCode() >= 200 && e.statusCode() <= 299) {
            // An accepted status whose body is not the JSON it announces: an answer, judged
            // below like any other answer that cannot be read.
            answer = {e.statusCode(), QJsonValue(QString::fromUtf8(e.response()->bytes))};
        } else {
            failed = true;
            const bool noAnswer =
                e.type() == DioExceptionType::connectionTimeout || e.type() == DioExceptionType::sendTimeout ||
                e.type() == DioExceptionType::receiveTimeout || e.type() == DioExceptionType::connectionError;
            const std::optional<QJsonObject> body =
                e.response() ? objectOf(e.response()->data) : std::optional<QJsonObject>();
            const bool notTheServices = e.type() == DioExceptionType::badResponse && e.statusCode() >= 500 &&
                                        (!isServiceAnswer(body) || isGatewayStatus(e.statusCode()));
            // A time-out or connection error leaves a write unknown unless the client reports that
            // the request was not sent, in which case nothing can have changed and the ordinary
            // report runs.
            failure.outcomeUnknown =
                (notTheServices || (noAnswer && !e.notSent())) && ApiService::addressChangesData(m_address);
            failure.status = e.statusCode();
            failure.answer = e.response() ? e.response()->map() : QJsonObject();
            failure.error = e;
            failure.pastDeadline = e.pastDeadline();
            failure.detail = e.describe();
        }
    } catch (const TransportError &e) {
        // The plain interface: no answer, or one cut short.
        failed = true;
        failure.outcomeUnknown = !e.notSent() && ApiService::addressChangesData(m_address);
        failure.pastDeadline = e.pastDeadline();
        failure.detail = e.message();
    } catch (const std::exception &e) {
        failed = true;
        failure.detail = QString::fromUtf8(e.what());
    } catch (...) {
        failed = true;
        failure.detail = QStringLiteral("unknown error");
    }
    if (failed) {
        reply.status = failure.status;
        // Comes before the reports, so an ended sign-in shows none of them. With the rule off, a
        // 401 goes on as an ordinary client failure.
        if (failure.status == 401 && m_rule401) {
            endSignIn();
            reply.outcome = Outcome::signedOut;
            co_return reply;
        }
        reply.outcome = Outcome::failed;
        if (failure.outcomeUnknown)
            co_return co_await settleUnknown(m_onFailure, failure, reply);
        // Below 400 there is no error answer whose words could be shown; a failure without an
        // answer has status 0 and keeps the report's own text.
        if (isWrite() && failure.status >= 400)
            m_onFailure.inServiceWords()(failure);  // the service's JSON answer to an error status
        else
            m_onFailure(failure);
        co_return reply;
    }

    reply.status = answer.status;
    QString why;
    const std::optional<QJsonObject> object = objectOf(answer.data, &why);
    // Getting this far is not yet success: a 201 is refused while the accepted codes are the
    // default {200}.
    const bool codeAccepted = m_codes.contains(answer.status);
    Failure refusal;
    refusal.kind = Failure::Kind::refused;
    refusal.status = answer.status;
    refusal.answer = object.value_or(QJsonObject());
    refusal.detail = QStringLiteral("status %1").arg(answer.status);
    refusal.operation = failure.operation;

    // The code is judged before the body, so with this test an unaccepted status is a refusal even
    // when its body cannot be read.
    if (m_success == Success::statusCode) {
        if (!codeAccepted) {
            reply.outcome = Outcome::refused;
            refusalReport()(refusal);
            co_return reply;
        }
    }
    // The field's kind matters under an accepted code alone: a 201 with a wrong-kind `status` is a
    // refusal when just 200 is accepted, not an unreadable answer.
    const std::optional<QString> wrongKind =
        object && codeAccepted ? wrongKindOfTest(m_success, *object) : std::nullopt;
    if (wrongKind)
        why = *wrongKind;
    // A body of plain "OK" under a status-code test is a success for send(), but unreadable for
    // read(), whose reader needs an object. Under a body test it is unreadable either way, even
    // when the code is not an accepted one.
    if ((!object && (needsObject || m_success != Success::statusCode)) || wrongKind) {
        reply.outcome = Outcome::unreadable;
        if (ApiService::addressChangesData(m_address)) {
            Failure unreadable;
            unreadable.kind = Failure::Kind::unreadable;
            unreadable.status = answer.status;
            unreadable.detail = why;
            co_return co_await settleUnknown(m_onUnreadable, unreadable, reply);
        }
        reportUnreadable(answer.status, why);
        co_return reply;
    }
    // `object` can be dereferenced here because a body test without an object has already returned
    // above.
    if (m_success != Success::statusCode && !(codeAccepted && bodyPasses(m_success, *object))) {
        reply.outcome = Outcome::refused;
        refusalReport()(refusal);
        co_return reply;
    }
    reply.outcome = Outcome::success;
    // A success carries a value in every case, an empty object at the least; readWith() relies on
    // this when it hands the value to the reader without checking.
    reply.value = object.value_or(QJsonObject());
    co_return reply;
}

}  // namespace zestiva
