#pragma once
// The route stack of the one window: screens and dialogs are routes on the same stack. Dialogs
// open without blocking (never exec()), lie above the screen with a barrier, and close without
// any action when the user taps outside them. Layers added with addTopLayer() (the notice area,
// the busy overlay) stay above every route.

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace zestiva {

class Page;

struct DialogOptions {
    bool barrierDismissible = true;
    QColor barrierColor = QColor(0, 0, 0, 138);
    bool fade = true;
};

class Navigator : public QObject {
    Q_OBJECT
public:
    static Navigator &instance();

    // The widget that hosts every route (the application root).
    void setHost(QWidget *host);
    QWidget *host() const { return m_host; }

    void push(QWidget *screen);
    // Replaces every route with `screen`.
    void offAll(QWidget *screen);
    // Pops the top route (a dialog or a screen). The last screen is never popped.
    bool back();
    // Opens `content` as a dialog route above the current routes.
    QWidget *openDialog(QWidget *content, DialogOptions options = {});
    // Removes one route wherever it lies (a dialog closing itself).
    bool remove(QWidget *routeOrContent);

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
    void setSignInFactory(std::function<QWidget *()> factory) { m_signIn = std::move(factory); }
    // Replaces every route with the sign-in screen.
    void showSignIn();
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
        QPointer<QWidget> widget;   // the screen, or the dialog's barrier
        QPointer<QWidget> content;  // the dialog's content (null for screens)
    };
    void attach(QWidget *w);
    void relayout();
    void restack();
    void prune();

    QPointer<QWidget> m_host;
    QList<Route> m_routes;
    QList<QPointer<QWidget>> m_topLayers;
    std::function<QWidget *()> m_signIn;
};

}  // namespace zestiva
