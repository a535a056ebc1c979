#pragma once
// The table of operations: each feature area registers its operations with the kind of sign-in
// check they need. Dispatch checks the token, runs the handler inside one transaction (so a
// refused or failed request changes nothing) and turns refusals into JSON answers.
//
// Which role may call an operation is one table (roles.h), checked right after the token; then
// every text of the body is held to its limit (stored_texts.h), before the handler runs.
//
// An operation with slow work (the sign-in's password check) is registered as deferred: its
// handler reads what it needs, starts the work off the server's thread and returns a future
// answer that finishes on the server's thread. It writes nothing itself; the continuation that
// writes does so in a transaction of its own (inTransaction).

#include "reply.h"
#include "request.h"

#include <QFuture>
#include <QHash>
#include <QString>
#include <functional>
#include <optional>

namespace standin {

class Store;

enum class Auth {
    None,  // sign-in itself
    Bearer,  // "Authorization: Bearer <token>"
    BodyToken,  // the token travels as the body field `token`
};

// An answer now, or one that comes later.
struct Answer {
    Reply now;
    std::optional<QFuture<Reply>> later;
};

class Router {
public:
    using Handler = std::function<Reply(Request &)>;
    using DeferredHandler = std::function<QFuture<Reply>(Request &)>;

    void post(const QString &operation, Auth auth, Handler handler);
    void postDeferred(const QString &operation, Auth auth, DeferredHandler handler);
    bool has(const QString &operation) const { return m_routes.contains(operation); }
    // Whether the operation is registered as deferred (its answer comes later, from work it starts).
    bool isDeferred(const QString &operation) const;
    // Whether the operation, by its name, only reads (a list, a record, a report): it runs beside
    // the writes. One that turns out to write runs again as a write (see Store::setQueryOnly).
    static bool readsOnly(const QString &operation);
    QStringList operations() const;
    // How a registered operation is signed in (Auth::None for an unknown one).
    Auth authOf(const QString &operation) const;

    // What can be decided from the request's head alone, before its body is read: an unknown
    // operation (404), a missing or unknown bearer token (401), a role that may not call the
    // operation (403). Nothing when the request may go on (an operation whose token travels in
    // the body is checked once the body is there). `user`, when given, is set to the token's user
    // when the head shows a good one.
    std::optional<ApiError> refusalBeforeBody(Store &store, const QString &operation, const QByteArray &authorization,
                                              std::optional<User> *user = nullptr) const;

    // Answers one request for `request.operation()`; throws nothing but StoreWriteRefused, when it
    // writes on a store that only reads (a later answer may still fail: see answerOf).
    Answer dispatch(Request &request) const;
    // The answer a finished future carries; a refusal or failure inside it becomes its JSON answer.
    static Reply answerOf(QFuture<Reply> finished, const QString &operation);

private:
    struct Route {
        Auth auth;
        Handler handler;
        DeferredHandler deferred;
    };
    QHash<QString, Route> m_routes;
};

}  // namespace standin
