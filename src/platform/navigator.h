#pragma once
// The route stack of the one window: screens and dialogs are routes on the same stack. Screens
// are opened either as widgets (by the screens themselves) or by route name through factories
// registered at start (by code that must not know the screens: controllers, services). Dialogs
// open without blocking (never exec()), lie above the screen with a barrier, and close without
// any action when the user taps outside them. Layers added with addTopLayer() (the notice area,
// the busy overlay) stay above every route.
//
// A screen is either a main screen (the drawer's destinations, the dashboard, whatever replaces
// every route) or a page pushed above another screen. A page leads back: its app bar shows the
// back arrow, and the user's back keys (Esc, Alt+Left, the mouse's back button) press that arrow.
// On a main screen the same keys run the screen's back action (Page::canGoBack: most open the
// dashboard above themselves) while its menu button could be pressed.
//
// The keyboard: a dialog on top keeps it (Tab and Shift+Tab go round the dialog's own controls,
// no key or shortcut reaches the page behind), and Enter presses the focused button anywhere in
// the window, as Space does. Each route remembers the control that had the focus in it last;
// when a dialog or page above it closes (or the busy overlay goes), the focus goes back to that
// control when it is still there, else to the screen's first field: never on along the Tab
// chain, where the next control may be any row's delete button. A popup over a route (a
// picker's open list) is closed by the back key before the route itself.

#include "platform/route_stack.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariantMap>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QKeyEvent;

namespace zestiva {

class Page;

struct DialogOptions {
    bool barrierDismissible = true;
    QColor barrierColor = QColor(0, 0, 0, 138);
    bool fade = true;
};

class Navigator : public QObject, public RouteStack {
    Q_OBJECT
public:
    // Made on first use; it installs itself as the RouteStack.
    static Navigator &instance();
    ~Navigator() override;

    // The widget that hosts every route (the application root).
    void setHost(QWidget *host);
    QWidget *host() const { return m_host; }

    // Puts a page above the current screen; it leads back to it.
    void push(QWidget *screen);
    // Puts a main screen above the current one (a destination of the drawer): it shows the
    // drawer's menu button, not a back arrow.
    void pushMain(QWidget *screen);
    // Replaces every route with `screen` (a main screen).
    void offAll(QWidget *screen);
    // Pops the top route (a dialog or a screen). The last screen is never popped.
    bool back();
    // Opens `content` as a dialog route above the current routes.
    QWidget *openDialog(QWidget *content, DialogOptions options = {});
    // Removes one route wherever it lies (a dialog closing itself).
    bool remove(QWidget *routeOrContent);

    // True when the screen that holds `w` is a page pushed above another screen (it shows the
    // back arrow).
    bool leadsBack(const QWidget *w) const;
    // The control that takes a screen back (the app bar's arrow) carries this property set to
    // true; the user's back keys press it.
    static constexpr const char *backControlProperty = "navigatesBack";
    // The menu button that leads a main screen carries this property set to true.
    static constexpr const char *menuControlProperty = "opensMainMenu";
    // A dialog's default button (Enter presses it unless another button has the focus) carries
    // this property set to true; a default QPushButton counts as well.
    static constexpr const char *defaultButtonProperty = "dialogDefault";
    // A dialog whose content carries this property set to true is a notice of how something
    // ended (its button only closes it). It shows where the user is: a screen put on top while it
    // shows (the answer that raised it opens a page) goes beneath it, and a replacement of every
    // route made by an answer keeps it open above the new screen. A notice never waits beneath a
    // screen, so none shows up later over a page it does not belong to.
    static constexpr const char *noticeProperty = "outcomeNotice";
    // The user's back key or mouse button: the top dialog closes when a tap outside it would;
    // otherwise the screen's back control is pressed when it is shown and not covered, and a
    // main screen's back action runs when its menu button is shown and not covered. False when
    // nothing happened.
    bool backByUser();

    // Gives the focus to the top route: the control that had the focus in it last, when it is
    // still shown and enabled; else a dialog's first control (as when it opened), a screen's first
    // field, or the screen itself. While a top layer that keeps the keyboard shows (the busy
    // overlay), the focus stays in that layer.
    void focusTop();
    // The first field of `screen` that takes typing (a line, a text box, a number box) and Tab
    // reaches, or null.
    static QWidget *firstField(QWidget *screen);

    // Registers `popup` (a picker's open list) as lying over the route that holds it: the user's
    // back key runs `close` before it closes a dialog or leaves a page. The registration ends
    // when the popup is hidden or deleted.
    void openPopup(QWidget *popup, std::function<void()> close);

    int depth() const;
    QList<QWidget *> routes() const;
    QWidget *top() const;
    // The topmost route that is a screen (not a dialog).
    QWidget *topScreen() const;
    // The content of the topmost dialog, or null.
    QWidget *topDialog() const;
    int dialogCount() const;
    // Object names of the routes, bottom first (tests read the stack through this).
    QStringList routeNames() const;

    void addTopLayer(QWidget *layer);

    // Named routes. A factory makes the screen from the arguments it is opened with.
    using RouteFactory = std::function<QWidget *(const QVariantMap &arguments)>;
    void registerRoute(const QString &name, RouteFactory factory);
    // A named route whose screen is a main screen (pushNamed puts it as pushMain does).
    void registerMainRoute(const QString &name, RouteFactory factory);
    bool hasRoute(const QString &name) const { return m_factories.contains(name); }
    // The names registered as main screens, sorted.
    QStringList mainRouteNames() const;
    // Puts the named screen on top / in place of every route; false when no such route is
    // registered (nothing changes then).
    bool pushNamed(const QString &name, const QVariantMap &arguments = {}) override;
    bool offAllNamed(const QString &name, const QVariantMap &arguments = {}) override;
    bool offAllNamedKeepingNotices(const QString &name, const QVariantMap &arguments = {}) override;
    // True when the screen on top is the named route, or hosts it (a screen that shows another
    // one as its content names it in its "hostedRoute" property).
    bool showsRoute(const QString &name) const override;
    // The name `screen` was made under by pushNamed or offAllNamed; empty for a screen that was
    // put on the stack as a widget, and for anything that is not on the stack.
    QString routeNameOf(const QWidget *screen) const;

    static constexpr QLatin1String signInRoute{"LoginScreen"};
    void setSignInFactory(std::function<QWidget *()> factory);
    // Replaces every route with the sign-in screen.
    void showSignIn() override;
    RoutePlace here() const override;
    RoutePlace screenHere() const override { return RoutePlace(topScreen()); }
    bool isAt(const RoutePlace &place) const override;
    // Rebuilds every open screen (after a change of interface language).
    void rebuildAll();
    // Drops every route and the host (tests).
    void reset();

signals:
    void routesChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Route {
        QPointer<QWidget> widget;  // the screen, or the dialog's barrier
        QPointer<QWidget> content;  // the dialog's content (null for screens)
        bool main = false;  // a main screen (no way back from it)
        QString name;  // the route name the screen was made under (empty: put as a widget)
        QList<QPointer<QWidget>> focused;  // the control that had the focus here last
        // Where that control stands: its name and those of its holders up to the route (see
        // focusPath), so that the same control is found again once its row was built anew.
        QStringList focusedPath;
    };
    struct Popup {
        QPointer<QWidget> widget;
        std::function<void()> close;
    };
    // The focus of the top route, moved on by Qt from a control that went or was disabled, goes
    // back to the control in the same place once it is there and usable again.
    void refocusSamePlace(QWidget *carriedTo);
    void place(QWidget *screen, bool main, const QString &name);
    // Takes off the stack the notices (dialogs carrying noticeProperty) that lie above the top
    // screen, in their order: the ones the user sees now.
    QList<Route> takeShownNotices();
    void replaceAll(QWidget *screen, const QString &name, bool keepNotices = false);
    void attach(QWidget *w);
    // Gives a dialog the focus on its first control; when it has none yet, tries again
    // `retries` times, each one turn of the event loop later.
    static void focusDialog(QWidget *barrier, QWidget *content, int retries = 2);
    QWidget *makeRoute(const QString &name, const QVariantMap &arguments) const;
    // True when `w` lies in the window but behind the open dialog on top (the page under it).
    bool liesBehindDialog(const QWidget *w) const;
    // The first control of `screen` that carries `property`, is shown and enabled, and lies under
    // nothing else in the window (the drawer, the busy overlay), or null.
    QAbstractButton *pressableControl(QWidget *screen, const char *property) const;
    // While a dialog is on top it keeps the keyboard: Tab and Shift+Tab go round its controls,
    // and a key sent to a control behind it is taken away (true: the key was handled).
    bool keepsKeyboard(QWidget *target, QKeyEvent *key);
    void relayout();
    void restack();
    void prune();
    // The index of the route that holds `w`, or -1.
    int routeOf(const QWidget *w) const;
    // The control that had the focus in route `index` last, when it is still shown and enabled.
    QWidget *remembered(int index) const;
    // A visible top layer that takes the focus (the busy overlay), or null.
    QWidget *keyboardLayer() const;
    void focusChanged(QWidget *old, QWidget *now);
    // Runs `change` (which hides routes); a focus that went with them is placed once it is done.
    void restacking(const std::function<void()> &change);

    QPointer<QWidget> m_host;
    QList<Route> m_routes;
    QList<QPointer<QWidget>> m_topLayers;
    QHash<QString, RouteFactory> m_factories;
    QSet<QString> m_mainRoutes;
    QList<Popup> m_popups;
    QMetaObject::Connection m_focusWatch;
    bool m_refocusing = false;  // the focus is being placed by the navigator itself
    int m_restacking = 0;
    bool m_refocusPending = false;
};

}  // namespace zestiva
