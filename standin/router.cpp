/*
 * Keeps a hash from operation name to route and turns each request into a reply. Server asks
 * refusalBeforeBody() while only the head is there, then passes the parsed request to dispatch(),
 * which looks the route up again and repeats the token and role checks before any handler runs. A
 * deferred route's future goes back to the caller, and answerOf() later unpacks it with the same
 * mapping from exceptions to replies. Routes are only added by the two post methods; the rest
 * leaves the table unchanged.
 */
#include "list_mosts.h"
#include "router.h"

#include "accounts.h"
#include "context.h"
#include "log.h"
#include "roles.h"
#include "store.h"
#include "stored_texts.h"
#include "table_growth.h"

namespace standin {

void Router::post(const QString &operation, Auth auth, Handler handler) {
    // Each name must be registered once: QHash::insert replaces an existing entry, and this
    // assertion is compiled out when QT_NO_DEBUG is defined.
    Q_ASSERT_X(!m_routes.contains(operation), "Router::post", "operation registered twice");
    // The empty third member marks the route as immediate; isDeferred() and dispatch() tell the
    // two kinds apart by it alone.
    m_routes.insert(operation, Route{auth, std::move(handler), {}});
}

void Router::postDeferred(const QString &operation, Auth auth, DeferredHandler handler) {
    Q_ASSERT_X(!m_routes.contains(operation), "Router::postDeferred", "operation registered twice");
    m_routes.insert(operation, Route{auth, {}, std::move(handler)});
}

bool Router::isDeferred(const QString &operation) const {
    const auto found = m_routes.constFind(operation);
    return found != m_routes.cend() && bool(found->deferred);
}

bool Router::readsOnly(const QString &operation) { return isRead(operation); }

QStringList Router::operations() const {
    QStringList names = m_routes.keys();
    names.sort();
    return names;
}

Auth Router::authOf(const QString &operation) const {
    const auto found = m_routes.constFind(operation);
    // Because an unknown name counts as None, Server gives it the small body limit of requests
    // without a token in the head.
    return found == m_routes.cend() ? Auth::None : found->auth;
}

namespace {

ApiError unauthenticated() { return ApiError(401, QStringLiteral("Unauthenticated.")); }

ApiError roleRefused(const QString &role, const QString &operation) {
    return ApiError(
        403,
        QStringLiteral("The role %1 may not use %2.").arg(role.isEmpty() ? QStringLiteral("(none)") : role, operation));
}

Reply internalError(const QString &operation, const std::exception &e) {
    // The exception's text goes to the log only; the client gets a fixed message.
    logLine(QStringLiteral("error in %1: %2").arg(operation, QString::fromUtf8(e.what())));
    return Reply::error(500, QStringLiteral("Internal error."));
}

}  // namespace

std::optional<ApiError> Router::refusalBeforeBody(Store &store, const QString &operation,
                                                  const QByteArray &authorization, std::optional<User> *user) const {
    const auto found = m_routes.constFind(operation);
    if (found == m_routes.cend())
        return ApiError(404, QStringLiteral("Unknown operation: ") + operation);
    if (found->auth != Auth::Bearer)
        return std::nullopt;
    const auto tokenUser = userForToken(store, bearerTokenOf(authorization));
    if (!tokenUser)
        return unauthenticated();
    if (!mayCall(tokenUser->role, operation))
        return roleRefused(tokenUser->role, operation);
    if (user)
        *user = tokenUser;
    return std::nullopt;
}

Reply Router::answerOf(QFuture<Reply> finished, const QString &operation) {
    try {
        finished.waitForFinished();  // raises what the work raised
        // A cancelled future finishes without a result, and result() may not be called on it.
        if (finished.resultCount() == 0)
            throw std::runtime_error("the work was cancelled");
        return finished.result();
    } catch (const ApiError &e) {
        return Reply::error(e.status(), e.message());
    } catch (const std::exception &e) {
        return internalError(operation, e);
    } catch (...) {
        return Reply::error(500, QStringLiteral("Internal error."));
    }
}

Answer Router::dispatch(Request &request) const {
    const auto found = m_routes.constFind(request.operation());
    if (found == m_routes.cend())
        return {Reply::error(404, QStringLiteral("Unknown operation: ") + request.operation()), {}};
    Store &store = request.ctx().store();
    try {
        if (found->auth != Auth::None) {
            const QString token = found->auth == Auth::Bearer
                                      ? request.bearerToken()
                                      : request.text(QStringLiteral("token")).value_or(QString());
            const auto user = userForToken(store, token);
            if (!user)
                throw unauthenticated();
            // Also the first role check for BodyToken operations, which refusalBeforeBody() lets
            // pass unchecked.
            if (!mayCall(user->role, request.operation()))
                throw roleRefused(user->role, request.operation());
            request.setUser(*user);
        }
        holdTextsToTheirLimits(request.operation(), request.fields());
        holdNumbersToTheirRanges(request.operation(), request.fields());
        // Left before begin(), so no transaction stays open while the deferred work runs.
        if (found->deferred)
            return {Reply(), found->deferred(request)};
        store.begin();
        try {
            // Taken before the handler changes anything, since the check after it needs these
            // marks.
            const ListMarks marks = checkRoomInLists(store, request);
            Reply reply = found->handler(request);
            // A handler can refuse without throwing: a returned 404 is still sent, but its writes
            // are rolled back.
            if (reply.status >= 200 && reply.status < 300) {
                holdListsToTheirMosts(store, request.operation(), marks);
                store.commit();
                request.runAfterCommit();
            } else {
                store.rollback();
                request.runAfterRollback();
            }
            return {reply, {}};
        } catch (...) {
            store.rollback();
            request.runAfterRollback();
            throw;
        }
    } catch (const StoreWriteRefused &) {
        // Server::operation catches this on its reading worker and queues the same body as a
        // write; the rollback above has already undone the first attempt.
        throw;  // run again where writes run
    } catch (const ApiError &e) {
        return {Reply::error(e.status(), e.message()), {}};
    } catch (const std::exception &e) {
        return {internalError(request.operation(), e), {}};
    }
}

}  // namespace standin
