#pragma once
// The route stack as code below the screens sees it: screens opened and replaced by name, the
// sign-in screen. The navigator (the interface's) is the one stack: loading the
// interface library makes instance() give it. Without it every call does nothing and answers
// false. No widget is known here.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

namespace zestiva {

// A place on the route stack: the route on top when it was taken (empty once that route is gone).
using RoutePlace = QPointer<QObject>;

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

    // Where the user is now: the route on top.
    virtual RoutePlace here() const = 0;
    // The screen the user is on: the topmost route that is a screen (the dialogs above it aside).
    virtual RoutePlace screenHere() const = 0;
    // Whether the user is still at `place`: it is on the stack and no screen lies above it
    // (dialogs may, such as the notice of how a write ended).
    virtual bool isAt(const RoutePlace &place) const = 0;
    // offAllNamed for what an answer does: only while the user is still where the request was
    // sent from, so that a late answer moves nobody from where they went meanwhile. The notices
    // already open that tell how the request ended stay open above the new screen.
    bool offAllNamedFrom(const RoutePlace &sentFrom, const QString &name, const QVariantMap &arguments = {}) {
        return isAt(sentFrom) && offAllNamedKeepingNotices(name, arguments);
    }
    // offAllNamed that leaves the notices that show (the success and failure dialogs above the
    // top screen) above the new screen; every other route goes.
    virtual bool offAllNamedKeepingNotices(const QString &name, const QVariantMap &arguments = {}) = 0;

protected:
    RouteStack() = default;
    RouteStack(const RouteStack &) = default;
    RouteStack &operator=(const RouteStack &) = default;
};

}  // namespace zestiva
