#pragma once
// The table of operations: each feature area registers its operations with the kind of sign-in
// check they need. Dispatch checks the token, runs the handler inside one transaction (so a
// refused or failed request changes nothing) and turns refusals into JSON answers.

#include "reply.h"
#include "request.h"

#include <QHash>
#include <QString>
#include <functional>

namespace standin {

enum class Auth {
    None,       // sign-in itself
    Bearer,     // "Authorization: Bearer <token>"
    BodyToken,  // the token travels as the body field `token`
};

class Router {
public:
    using Handler = std::function<Reply(Request &)>;

    void post(const QString &operation, Auth auth, Handler handler);
    bool has(const QString &operation) const { return m_routes.contains(operation); }
    QStringList operations() const;

    // Answers one request for `request.operation()`; never throws.
    Reply dispatch(Request &request) const;

private:
    struct Route {
        Auth auth;
        Handler handler;
    };
    QHash<QString, Route> m_routes;
};

}  // namespace standin
