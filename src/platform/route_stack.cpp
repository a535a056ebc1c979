/*
 * Picks the route stack callers get: the installed one, else the provider's, else one that refuses
 * every move. Both slots hold plain pointers and own nothing, so a stack must be uninstalled
 * before it is destroyed.
 */
#include "platform/route_stack.h"

namespace zestiva {

namespace {

class NoRoutes final : public RouteStack {
public:
    bool pushNamed(const QString &, const QVariantMap &) override { return false; }
    bool offAllNamed(const QString &, const QVariantMap &) override { return false; }
    bool offAllNamedKeepingNotices(const QString &, const QVariantMap &) override { return false; }
    bool showsRoute(const QString &) const override { return false; }
    void showSignIn() override {}
    RoutePlace here() const override { return {}; }
    RoutePlace screenHere() const override { return {}; }
    // False here makes offAllNamedFrom stop before it tries to replace any route.
    bool isAt(const RoutePlace &) const override { return false; }
};

RouteStack *&installed() {
    static RouteStack *stack = nullptr;
    return stack;
}

RouteStack::Provider &provider() {
    static RouteStack::Provider p = nullptr;
    return p;
}

}  // namespace

RouteStack &RouteStack::instance() {
    static NoRoutes none;
    // Checked first, so the provider is called only while nothing is installed.
    if (installed())
        return *installed();
    return provider() ? provider()() : none;
}

void RouteStack::setProvider(Provider p) { provider() = p; }

void RouteStack::install(RouteStack *stack) { installed() = stack; }

}  // namespace zestiva
