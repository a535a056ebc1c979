#pragma once
// One request helper for every operation of the web service. A `Request` names the operation's
// address and says, where it differs from the usual, how the body travels, whether the bearer
// token and the busy overlay go with it, what counts as success, whether a 401 ends the
// sign-in, and what each kind of failure shows. It returns a `Reply` and never throws.
//
//     // the events of a day: JSON {"date": ...}, bearer, overlay, success = 200 and `status` true
//     const Fields body{{QStringLiteral("date"), serviceDateText(day)}};
//     const auto request = Request(ApiService::geteventsbydate())
//         .json(body)
//         .onFailure(Report::console(QStringLiteral("geteventsbydate error")));
//     const auto reply = co_await request.read(&dateEventModel::fromJson);
//     if (reply)
//         dateEvents.assignAll(reply->data.value_or(QList<dateEvent>{}));
//     else if (reply.refused())
//         dateEvents.clear();
//
//     // a write: the failure dialog when the service refuses, a console line when the client
//     // fails, the success dialog after it
//     const Fields body{{QStringLiteral("id"), id}};
//     const auto request = Request(ApiService::deleteunit())
//         .json(body)
//         .onRefusal(Report::dialog(QStringLiteral("Please try again")))
//         .onFailure(Report::console(QStringLiteral("deleteunit error")));
//     if (co_await request.send())
//         Notices::success(QStringLiteral("Deleted Successfully"));
//
// The usual: the bearer token from the store, the busy overlay for the whole operation (the
// reader included), success = status 200 and `status` true, a 401 ends the sign-in, failures
// show nothing. Three kinds of failure can each be given a `Report`:
//   onFailure     the client failed: no answer, a time-out, an error status (a 401 only when
//                 the 401 rule is off)
//   onRefusal     an answer that is not a success (another success status, `status` false)
//   onUnreadable  the answer is not a JSON object where one is needed, its success field is of
//                 another kind than the test reads (`status` "true" for a test of `status`
//                 true), or the reader threw
// A body test (`status`, `success`) needs the answer as an object, so such an answer is read
// before it is tested; a test of the status code alone tests the code first.
//
// A write (an operation that changes data) that may have reached the service and got no answer
// it can read (a time-out, a connection lost after sending, an answer cut short, not JSON or of
// the wrong kinds, a gateway's 502 or 504 whatever its body, another error status of 500 or above
// whose body is not a JSON object) has an unknown outcome. Such a write is never sent again by
// the client; console lines and calls of its reports still run, their notices and dialogs don't.
// The write's entry beside the catalogue (services/write_read_backs.h) says how it is read back,
// and services/read_back.h reads back and decides; an add's list is read once before it is sent.
//   found       the write was saved: the user is told so and the reply is a success (its value
//               an empty object), so the form does what a success does
//   not found   it was not saved: the user is told so, and the reply stays a failure, so the
//               form keeps its values for sending again (what the screen shows is what the
//               service holds: nothing loads again, which would drop them). It may still land
//               (held behind other work, sent on by a gateway that gave up waiting): the next
//               send to the same record reads back once more first, and when the first write
//               is there now, says so, sends nothing and gives a success (an empty object), so
//               the form does what a success does
//   unknown     a read failed (before the write or after it): as below
//   unseen      the read cannot show all the write sent (a password, a picture): as below, told so
// Without a read-back, or when it failed, the user is told that the outcome is unknown, the lists
// of the screen the write was sent from load again (WriteOutcome; not for withoutListReload), and
// the record the write named is remembered: the next send of that same write (the same record)
// asks the user first; No, the default, sends nothing, tells the user so and gives a failed
// reply. The message says that the list is loaded again only when that screen is still there and
// holds a list that does. A read never has an unknown outcome (the catalogue says which
// operations read), so the reload never raises it. A reply whose end the user was told of this way
// (not found, unknown, not sent) says so (Reply::told): the caller adds no failure of its own.
//
// A write the service turns away in its own words (a refusal, or an error status whose body is the
// service's JSON object with a `message`) shows those words wherever its report would show a text
// of its own; without words the report stays as given.
//
// A write is sent once: while it runs, the same write (its operation and body) sent again from
// anywhere returns at once as a failure that shows nothing, and sends no request
// (WritesUnderWay); the control the user pressed to send it stays disabled meanwhile.
//
// The reader gets the answer as an object and returns the value of the reply, or a task that
// gives it (`QCoro::Task<T>`); whatever it throws makes the reply unreadable. A reader that
// awaits is a plain lambda that returns the task of a member coroutine taking its arguments by
// value (no lambda coroutine).
//
// GCC 12 and the awaited expression: build the body and the request in named variables before
// the co_await (it rejects a braced temporary there and fails on a QStringLiteral among its
// temporaries: "array used as initializer"), and let a reader lambda written there capture by
// reference only (`this`, `&token`): it destroys a lambda temporary of an awaited expression
// twice, so a captured copy of a QString would be freed twice.

#include "base/http_types.h"
#include "platform/route_stack.h"
#include "services/request_support.h"
#include "services/writes_under_way.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <concepts>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

namespace zestiva {

// What counts as success, besides one of the accepted status codes.
enum class Success {
    statusTrue,  // `status` is true
    statusSuccess,  // `status` is the text "success"
    successTrue,  // `success` is true
    statusCode,  // the status code alone
};

struct Failure {
    enum class Kind { client, refused, unreadable };
    Kind kind = Kind::client;
    int status = 0;  // the answer's status; 0 when there was none
    QJsonObject answer;  // the answer's body, when it was an object
    std::optional<DioException> error;  // the main client's failure
    QString detail;  // the failure's own text
    // A write that may have reached the service got no answer it could read (a time-out, a
    // connection lost after sending, an unreadable answer, a gateway's error page): whether it
    // took effect is unknown.
    bool outcomeUnknown = false;
    // The request was given up at its deadline: the answer came too slowly.
    bool pastDeadline = false;
    // The write's address word: the service's words name its fields as its form does.
    QString operation;
};

// What the user is told when a write's outcome is unknown and the list of the screen it was sent
// from loads again.
inline constexpr char kOutcomeUnknownText[] =
    "The service's answer did not come or could not be read, so it is not known whether the change "
    "was saved. The list is loaded again: check it before trying again.";
// The same when no list loads again (the screen shows none, is gone, or withoutListReload).
inline constexpr char kOutcomeUnknownNoListText[] =
    "The service's answer did not come or could not be read, so it is not known whether the change "
    "was saved.";

// What a read-back tells of a write whose outcome was unknown. unseen: the read succeeded but
// cannot show all that was sent (a password, a picture), so the outcome stays unknown.
enum class ReadBack { found, notFound, unknown, unseen };

// What the user is told when reading back found the write saved.
inline constexpr char kFoundSavedText[] =
    "The service's answer did not come or could not be read, but the change was found saved.";
// ... when reading back did not find it.
inline constexpr char kNotSavedText[] =
    "The service's answer did not come or could not be read, and the change was not saved. You can send it "
    "again.";
// ... when reading back failed too.
inline constexpr char kStillUnknownText[] =
    "The service's answer did not come or could not be read, and reading it back failed too, so it is not "
    "known whether the change was saved. Check it before sending it again.";
// ... when the read succeeded but does not show all that was sent.
inline constexpr char kNotAllSeenText[] =
    "The service's answer did not come or could not be read, and reading it back cannot show all that was "
    "sent (a password or a picture), so it is not known whether the change was saved. Check it before "
    "sending it again.";
// The question before a write whose last outcome stayed unknown is sent again.
inline constexpr char kSendAgainQuestion[] =
    "It is not known whether this change was saved when it was sent last. Send it again?";
// What the user is told when a write told "not saved" was found saved after all when it was read
// for again before being sent again: it had landed late, and nothing is sent.
inline constexpr char kFoundSavedLaterText[] =
    "The change sent before was found saved after all, so it was not sent again.";
// What the user is told after answering No to that question.
inline constexpr char kNothingSentText[] = "Nothing was sent. Check the list before sending the change again.";

// What the user is told when a read was given up at its deadline.
inline constexpr char kTooSlowText[] = "The service is answering too slowly. Please try again.";

// The usual words for a failure of the client: kTooSlowText for a request given up at its
// deadline, "Connection timeout. Retried multiple times." for the other time-outs, "No internet
// connection." for a connection error, else "Network error. Please try again.".
QString clientFailureText(const Failure &failure);

// The service's own words for a failure (the answer's `message`, the fields it names under the
// labels of the form that sent it), else `fallback`.
QString answerMessage(const Failure &failure, const QString &fallback);

// A text to show for a failure: a translation key, or chosen from the failure.
class FailureText {
public:
    FailureText() = default;
    FailureText(QString key) : m_key(std::move(key)) {}  // NOLINT: a key is a text
    FailureText(const char *key) : m_key(QString::fromUtf8(key)) {}  // NOLINT
    template <typename F>
    requires std::is_invocable_r_v<QString, F, const Failure &> FailureText(F choose)
        : m_choose(std::move(choose)) {}  // NOLINT
    QString operator()(const Failure &f) const { return m_choose ? m_choose(f) : m_key; }
    bool isEmpty() const { return !m_choose && m_key.isEmpty(); }

private:
    QString m_key;
    std::function<QString(const Failure &)> m_choose;
};

// What a failure shows: a console line, a notice or the failure dialog, both, or nothing.
class Report {
public:
    static Report nothing() { return {}; }
    // The console line `line`; with `withDetail` the failure's own text follows it at once.
    static Report console(QString line, bool withDetail = false);
    static Report notice(FailureText text);
    static Report dialog(FailureText text);
    // Runs `action` with the failure (a console line worded from the failure's kind, say).
    static Report call(std::function<void(const Failure &)> action);
    // This report and `other` too (a console line and a notice, say).
    Report also(const Report &other) const;
    // This report without its notice and dialog (console lines and calls stay).
    Report quiet() const;
    // This report with the service's own words (the answer's `message`) in place of the texts of
    // its notice and dialog, where the answer carries them.
    Report inServiceWords() const;

    void operator()(const Failure &failure) const;

    static constexpr bool withDetail = true;

private:
    std::optional<QString> m_console;
    bool m_detail = false;
    FailureText m_notice;
    FailureText m_dialog;
    std::function<void(const Failure &)> m_call;
};

// notSent: a write the user chose not to send again after its last outcome stayed unknown, or one
// holding a number out of the service's range.
enum class Outcome { success, refused, failed, unreadable, signedOut, notSent };

// What a reader gives: a value, or a task that gives one.
template <typename T>
struct TaskResult {
    static constexpr bool isTask = false;
    using type = T;
};
template <typename T>
struct TaskResult<QCoro::Task<T>> {
    static constexpr bool isTask = true;
    using type = T;
};

template <typename T>
class Reply {
public:
    Outcome outcome = Outcome::failed;
    int status = 0;  // the answer's status; 0 when there was none
    std::optional<T> value;

    explicit operator bool() const { return outcome == Outcome::success; }
    const T &operator*() const { return *value; }
    const T *operator->() const { return &*value; }
    bool refused() const { return outcome == Outcome::refused; }
    bool unreadable() const { return outcome == Outcome::unreadable; }
    bool failed() const { return outcome == Outcome::failed; }
    // A 401 ended the sign-in.
    bool endedSignIn() const { return outcome == Outcome::signedOut; }
    // The user answered No to sending a write again: nothing was sent, and they were told so.
    bool notSent() const { return outcome == Outcome::notSent; }
    // The user was told how the write ended (found not saved, not known, not sent): a failure
    // shown by the caller would be a second message for the same outcome.
    bool told() const { return m_told || notSent(); }
    void setTold() { m_told = true; }

    template <typename U>
    Reply<U> as() const {
        Reply<U> r;
        r.outcome = outcome;
        r.status = status;
        if (m_told)
            r.setTold();
        return r;
    }

private:
    bool m_told = false;
};

class Request {
public:
    explicit Request(QString address) : m_address(std::move(address)) {}

    // The body: a JSON object (the usual, {} when none is given), form fields, a multipart
    // form, or none at all.
    Request &json(Fields body = {});
    Request &form(Fields body = {});
    Request &multipart(MultipartForm body);
    Request &noBody();
    Request &header(const QByteArray &name, const QByteArray &value);
    Request &withoutToken();
    Request &withoutOverlay();
    // Through the plain request interface (no retries; every status an answer).
    Request &plain();
    Request &success(Success test, QList<int> codes = {200});
    Request &without401Rule();
    // A write of a screen that shows no list: when its outcome is unknown, no list loads again
    // and the user is told only that the outcome is unknown.
    Request &withoutListReload();
    Request &onFailure(Report report);
    Request &onRefusal(Report report);
    Request &onUnreadable(Report report);
    // One report for every kind of failure.
    Request &onAnyFailure(const Report &report);

    // Sends the request; the reply holds the answer's object (empty when the answer is no
    // object and no body test needed one).
    QCoro::Task<Reply<QJsonObject>> send() const { return sendCopy(*this); }

    // Sends the request and reads a successful answer with `reader`.
    template <typename F>
    auto read(F reader) const {
        using R = std::decay_t<std::invoke_result_t<F, const QJsonObject &>>;
        return readWith<typename TaskResult<R>::type>(*this, std::move(reader));
    }

    const QString &address() const { return m_address; }

private:
    // The request and its tests, without the overlay and the reader: the answer's object on
    // success; reports the client's failures and refusals. `needsObject`: an answer that is
    // no object is unreadable.
    QCoro::Task<Reply<QJsonObject>> exchange(bool needsObject) const;
    // Reports an unreadable answer of a read, or the reader's failure (the answer passed the
    // success test, so a write is known to have taken effect).
    void reportUnreadable(int status, const QString &detail) const;
    // What a write whose outcome is unknown shows instead of `report`; with a read-back, it finds
    // the outcome out and turns `reply` into a success or a plain failure.
    QCoro::Task<Reply<QJsonObject>> settleUnknown(Report report, Failure failure, Reply<QJsonObject> reply) const;
    // The operation's name in the catalogue.
    QString operationKey() const;
    // What the body sends, as one object (the text fields of a multipart form).
    QJsonObject sentObject() const;
    // The record the ask-first memory knows the write by.
    QString recordKey() const;
    // An add with a read-back reads its list before it is sent.
    QCoro::Task<> readBefore();
    // Whether to send: no when the last send of this write stayed unknown and the user does not
    // send it again; savedAlready when the last send, told not saved, was found landed since.
    enum class Go { send, notSent, savedAlready };
    QCoro::Task<Go> maySend() const;
    // The reply of a write found saved by reading back: a success with an empty object.
    static Reply<QJsonObject> foundSaved();

    static QCoro::Task<Reply<QJsonObject>> sendCopy(Request request);
    // Whether the operation changes data, and what names this request among the writes under way.
    bool isWrite() const;
    // What a refusal shows: a write's in the service's words.
    Report refusalReport() const;
    QByteArray writeKey() const;

    template <typename T, typename F>
    static QCoro::Task<Reply<T>> readWith(Request request, F reader) {
        using R = std::decay_t<std::invoke_result_t<F, const QJsonObject &>>;
        const WritesUnderWay::Ticket once(request.isWrite(), request.writeKey());
        if (!once.admitted())
            co_return Reply<T>{};
        request.m_sentFrom = RouteStack::instance().screenHere();
        const Go go = co_await request.maySend();
        if (go == Go::notSent) {
            Reply<T> declined;
            declined.outcome = Outcome::notSent;
            co_return declined;
        }
        LoaderScope busy(request.m_overlay);
        Reply<QJsonObject> answer = foundSaved();
        if (go == Go::send) {
            co_await request.readBefore();
            answer = co_await request.exchange(true);
        }
        Reply<T> out = answer.template as<T>();
        if (!answer)
            co_return out;
        out.outcome = Outcome::unreadable;
        QString detail;
        try {
            if constexpr (TaskResult<R>::isTask)
                out.value = co_await std::invoke(reader, *answer.value);
            else
                out.value = std::invoke(reader, *answer.value);
            out.outcome = Outcome::success;
        } catch (const std::exception &e) {
            detail = QString::fromUtf8(e.what());
        } catch (...) {
            detail = QStringLiteral("unknown error");
        }
        if (!out)
            request.reportUnreadable(out.status, detail);
        co_return out;
    }

    enum class BodyKind { json, form, multipart, none };

    QString m_address;
    BodyKind m_kind = BodyKind::json;
    Fields m_fields;
    MultipartForm m_multipart;
    Headers m_headers;
    bool m_token = true;
    bool m_overlay = true;
    bool m_plain = false;
    bool m_rule401 = true;
    bool m_listReload = true;
    Success m_success = Success::statusTrue;
    QList<int> m_codes{200};
    Report m_onFailure;
    Report m_onRefusal;
    Report m_onUnreadable;
    // The screen the write was sent from: its lists load again when the outcome stays unknown.
    RoutePlace m_sentFrom;
    // The ids that named what an add sends in the read before it was sent; none when that read
    // failed or was not made.
    std::optional<QSet<QString>> m_before;
};

}  // namespace zestiva
