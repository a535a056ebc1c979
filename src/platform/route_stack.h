#pragma once
// The route stack as code below the screens sees it: screens opened and replaced by name, the
// sign-in screen. The navigator (the interface's) is the one stack: loading the
// interface library makes instance() give it. Without it every call does nothing and answers
// false. No widget is known here.

#include <QString>
#include <QVariantMap>

namespace zestiva {

class RouteStack {
public:
    virtual ~RouteStack() = default;
    // The installed stack, or one that does nothing.
    static RouteStack &instance();
    // The navigator installs itself when it is made; null uninstalls.
    static void install(RouteStack *stack);
    // What instance() gives while no stack is installed: the navigator, made on first use.
    using Provider = RouteStack &(*)();
    static void setProvider(Provider provider);

    // Puts the named screen on top / in place of every route; false when no such route is
    // registered (nothing changes then).
    virtual bool pushNamed(const QString &name, const QVariantMap &arguments = {}) = 0;
    virtual bool offAllNamed(const QString &name, const QVariantMap &arguments = {}) = 0;
    // True when the screen on top is the named route, or hosts it.
    virtual bool showsRoute(const QString &name) const = 0;
    // Replaces every route with the sign-in screen.
    virtual void showSignIn() = 0;

protected:
    RouteStack() = default;
    RouteStack(const RouteStack &) = default;
    RouteStack &operator=(const RouteStack &) = default;
};

}  // namespace zestiva
