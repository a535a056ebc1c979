#include "platform/navigator.h"

#include "platform/clock.h"
#include "platform/page.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace zestiva {

namespace {

bool usableButton(const QAbstractButton *b) { return b && b->isVisible() && b->isEnabled(); }

// The button Enter presses when it has the focus: any usable button but a choice (a radio mark,
// a check box, a switch), which Space sets.
bool pressedByEnter(const QAbstractButton *b) { return usableButton(b) && !b->isCheckable(); }

bool isEnterKey(const QKeyEvent *e) {
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
           (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Tab and Shift+Tab (Backtab), which move the focus; with Ctrl or Alt they are other keys.
bool isFocusKey(const QKeyEvent *e) {
    return (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) &&
           !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// The controls of `content` that Tab stops at, in the order of the Tab key: shown, enabled,
// taking the focus by Tab and not handing it on to another.
QList<QWidget *> tabStops(QWidget *content) {
    QList<QWidget *> stops;
    QWidget *w = content;
    for (int guard = 0; guard < 10000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == content)
            break;
        if (content->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible() &&
            !w->focusProxy() && !stops.contains(w))
            stops.append(w);
    }
    return stops;
}

// The button Enter presses in `content` when no other button has the focus.
QAbstractButton *dialogDefaultButton(const QWidget *content) {
    const auto buttons = content->findChildren<QAbstractButton *>();
    for (QAbstractButton *b : buttons) {
        auto *push = qobject_cast<QPushButton *>(b);
        if (usableButton(b) && (b->property(Navigator::defaultButtonProperty).toBool() || (push && push->isDefault())))
            return b;
    }
    return nullptr;
}

// The barrier of a dialog route: paints the veil, centres the content and closes the dialog
// on a press outside it.
class DialogBarrier : public QWidget {
public:
    DialogBarrier(QWidget *content, DialogOptions options, QWidget *parent)
        : QWidget(parent), m_content(content), m_options(options) {
        setObjectName(QStringLiteral("dialogBarrier"));
        setAttribute(Qt::WA_NoSystemBackground);
        content->setParent(this);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(24, 24, 24, 24);
        layout->addStretch();
        layout->addWidget(content, 0, Qt::AlignHCenter);
        layout->addStretch();
        setFocusPolicy(Qt::StrongFocus);
    }
    QWidget *content() const { return m_content; }
    bool dismissible() const { return m_options.barrierDismissible; }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.fillRect(rect(), m_options.barrierColor);
    }
    void mousePressEvent(QMouseEvent *e) override {
        if (m_content && !m_content->geometry().contains(e->position().toPoint()) && m_options.barrierDismissible)
            Navigator::instance().remove(this);
        e->accept();
    }
    void keyPressEvent(QKeyEvent *e) override {
        if (e->key() == Qt::Key_Escape) {
            // The topmost thing closes: a list open in the dialog, else the dialog (when a tap
            // outside would close it).
            if (!e->isAutoRepeat())
                Navigator::instance().backByUser();
            return;
        }
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && m_content) {
            // Enter presses the button that has the focus, else the dialog's default button;
            // a held key presses it once.
            if (!e->isAutoRepeat())
                if (QAbstractButton *button = enterTarget())
                    button->click();
            return;
        }
        QWidget::keyPressEvent(e);
    }

private:
    QAbstractButton *enterTarget() const {
        // A focused choice (a radio mark, a check box) is set with Space; Enter still answers
        // the dialog.
        auto *focused = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
        if (pressedByEnter(focused) && m_content->isAncestorOf(focused))
            return focused;
        return dialogDefaultButton(m_content);
    }

private:
    QPointer<QWidget> m_content;
    DialogOptions m_options;
};

}  // namespace

Navigator &Navigator::instance() {
    static Navigator nav;
    static const bool installed = (RouteStack::install(&nav), true);
    Q_UNUSED(installed);
    return nav;
}

Navigator::~Navigator() { RouteStack::install(nullptr); }

namespace {
// Loading the interface library makes the navigator the route stack of the code below the screens.
[[maybe_unused]] const bool kProvided =
    (RouteStack::setProvider([]() -> RouteStack & { return Navigator::instance(); }), true);
// A control's place under `route`: its name (or its class, when it has none) and those of each
// holder up to the route. Empty when no name is on the way: a place of class names alone could
// be any control's.
QStringList focusPath(const QWidget *control, const QWidget *route) {
    QStringList path;
    bool named = false;
    for (const QWidget *w = control; w && w != route; w = w->parentWidget()) {
        named = named || !w->objectName().isEmpty();
        path << (w->objectName().isEmpty() ? QLatin1Char('#') + QLatin1String(w->metaObject()->className())
                                           : w->objectName());
    }
    return named ? path : QStringList();
}

// The shown, usable control of `route` that stands at `path`; null when none does.
QWidget *atFocusPath(QWidget *route, const QStringList &path) {
    if (!route || path.isEmpty())
        return nullptr;
    const QString &own = path.first();
    const auto candidates =
        own.startsWith(QLatin1Char('#')) ? route->findChildren<QWidget *>() : route->findChildren<QWidget *>(own);
    for (QWidget *w : candidates)
        if (w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus && focusPath(w, route) == path)
            return w;
    return nullptr;
}

}  // namespace

void Navigator::setHost(QWidget *host) {
    if (m_host)
        m_host->removeEventFilter(this);
    if (qApp)
        qApp->removeEventFilter(this);
    m_host = host;
    if (m_host) {
        m_host->installEventFilter(this);
        // The mouse's back button is taken wherever it is pressed in the window: the control
        // under the pointer may take every press for itself.
        qApp->installEventFilter(this);
        if (!m_focusWatch)
            m_focusWatch = connect(qApp, &QApplication::focusChanged, this, &Navigator::focusChanged);
    }
}

namespace {

bool isBackKey(const QKeyEvent *e) {
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    return (e->key() == Qt::Key_Escape && mods == Qt::NoModifier) || e->key() == Qt::Key_Back ||
           (e->key() == Qt::Key_Left && mods == Qt::AltModifier);
}

}  // namespace

bool Navigator::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == m_host)
            relayout();
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        if (watched->isWidgetType() && keepsKeyboard(static_cast<QWidget *>(watched), static_cast<QKeyEvent *>(event)))
            return true;
        if (event->type() != QEvent::KeyPress)
            break;
        // Enter presses the focused button, as Space does.
        if (auto *button = qobject_cast<QAbstractButton *>(watched);
            button && button->hasFocus() && isEnterKey(static_cast<QKeyEvent *>(event)) && pressedByEnter(button) &&
            m_host && button->window() == m_host->window()) {
            if (!static_cast<QKeyEvent *>(event)->isAutoRepeat())
                button->click();
            return true;
        }
        // A back key that no control of the window took for itself reaches the host.
        if (watched == m_host) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (isBackKey(key)) {
                if (!key->isAutoRepeat())
                    backByUser();
                return true;
            }
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::BackButton && m_host && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->window() == m_host->window()) {
            if (event->type() == QEvent::MouseButtonPress)
                backByUser();
            return true;
        }
        break;
    case QEvent::Shortcut:
        // A shortcut of the page behind an open dialog does not fire.
        if (QWidget *owner =
                watched->isWidgetType() ? static_cast<QWidget *>(watched) : qobject_cast<QWidget *>(watched->parent());
            owner && liesBehindDialog(owner))
            return true;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool Navigator::liesBehindDialog(const QWidget *w) const {
    if (!m_host || m_routes.isEmpty() || !m_routes.last().content || !m_routes.last().widget)
        return false;
    const QWidget *barrier = m_routes.last().widget;
    if (w->window() != m_host->window() || w == barrier || barrier->isAncestorOf(w) || w->isAncestorOf(barrier))
        return false;
    // The notice area and the busy overlay lie above the dialog.
    for (const auto &layer : m_topLayers)
        if (layer && (w == layer || layer->isAncestorOf(w)))
            return false;
    return true;
}

bool Navigator::keepsKeyboard(QWidget *target, QKeyEvent *key) {
    prune();
    if (m_routes.isEmpty() || !m_routes.last().content)
        return false;
    QWidget *barrier = m_routes.last().widget;
    QWidget *content = m_routes.last().content;
    if (liesBehindDialog(target)) {
        // A key meant for the page behind the dialog: the dialog takes the focus back, and the
        // back keys still close it.
        if (key->type() == QEvent::KeyPress) {
            if (isBackKey(key)) {
                if (!key->isAutoRepeat())
                    backByUser();
            } else {
                focusDialog(barrier, content);
            }
        }
        return true;
    }
    if (key->type() != QEvent::KeyPress || !isFocusKey(key) || (target != barrier && !barrier->isAncestorOf(target)))
        return false;
    // Tab and Shift+Tab go round the dialog's own controls.
    const QList<QWidget *> stops = tabStops(content);
    if (stops.isEmpty()) {
        barrier->setFocus(Qt::TabFocusReason);
        return true;
    }
    const bool backwards = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
    const qsizetype at = stops.indexOf(QApplication::focusWidget());
    const qsizetype n = stops.size();
    const qsizetype next = at < 0 ? (backwards ? n - 1 : 0) : (at + (backwards ? n - 1 : 1)) % n;
    QWidget *stop = stops.at(next);
    stop->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    // A control in a scrolled part of the dialog is scrolled into view.
    for (QWidget *w = stop->parentWidget(); w && w != content; w = w->parentWidget())
        if (auto *scroll = qobject_cast<QScrollArea *>(w))
            scroll->ensureWidgetVisible(stop);
    return true;
}

void Navigator::attach(QWidget *w) {
    if (m_host && w->parentWidget() != m_host)
        w->setParent(m_host);
    if (auto *page = qobject_cast<Page *>(w))
        page->ensureBuilt();
}

void Navigator::relayout() {
    if (!m_host)
        return;
    const QRect r = m_host->rect();
    for (const auto &route : m_routes)
        if (route.widget)
            route.widget->setGeometry(r);
    for (const auto &layer : m_topLayers)
        if (layer)
            layer->setGeometry(r);
}

void Navigator::prune() {
    m_routes.removeIf([](const Route &r) { return r.widget.isNull(); });
}

void Navigator::restack() {
    prune();
    // Only the topmost screen and the dialogs above it are shown.
    int topScreenIndex = -1;
    for (int i = m_routes.size() - 1; i >= 0; --i)
        if (!m_routes[i].content) {
            topScreenIndex = i;
            break;
        }
    for (int i = 0; i < m_routes.size(); ++i) {
        QWidget *w = m_routes[i].widget;
        const bool visible = i >= topScreenIndex;
        w->setVisible(visible);
        if (visible)
            w->raise();
    }
    for (const auto &layer : m_topLayers)
        if (layer)
            layer->raise();
    relayout();
    // A dialog takes the focus; so does a screen put over a control that keeps it (a drawer's
    // entry, which stays open beneath the page it opened), else Tab would start beneath.
    const auto focusBeneath = [this] {
        const int at = routeOf(QApplication::focusWidget());
        return at >= 0 && at < int(m_routes.size()) - 1;
    };
    if (!m_routes.isEmpty() && (m_routes.last().content || focusBeneath()))
        focusTop();
    emit routesChanged();
}

QList<Navigator::Route> Navigator::takeShownNotices() {
    prune();
    qsizetype topScreenIndex = -1;
    for (qsizetype i = m_routes.size() - 1; i >= 0; --i)
        if (!m_routes[i].content) {
            topScreenIndex = i;
            break;
        }
    QList<Route> notices;
    for (qsizetype i = topScreenIndex + 1; i < m_routes.size();) {
        const Route &r = m_routes[i];
        if (r.content && r.content->property(noticeProperty).toBool())
            notices.append(m_routes.takeAt(i));
        else
            ++i;
    }
    return notices;
}

void Navigator::place(QWidget *screen, bool main, const QString &name) {
    attach(screen);
    // A notice that shows when a screen is put on top was raised by what opens that screen (an
    // add that shows its list): it stays where the user is, above the new screen, rather than
    // wait beneath it to show up when the user comes back.
    const QList<Route> notices = takeShownNotices();
    m_routes.append({screen, nullptr, main, name, {}, {}});
    m_routes.append(notices);
    restacking([this] { restack(); });
}

void Navigator::push(QWidget *screen) { place(screen, false, {}); }

void Navigator::pushMain(QWidget *screen) { place(screen, true, {}); }

void Navigator::offAll(QWidget *screen) { replaceAll(screen, {}); }

void Navigator::replaceAll(QWidget *screen, const QString &name, bool keepNotices) {
    // Only the notices the user sees now are kept: none of a screen that is gone.
    const QList<Route> notices = keepNotices ? takeShownNotices() : QList<Route>();
    auto old = m_routes;
    m_routes.clear();
    attach(screen);
    m_routes.append({screen, nullptr, true, name, {}, {}});
    m_routes.append(notices);
    restacking([&old, screen, this] {
        for (const auto &route : old) {
            if (route.widget && route.widget != screen) {
                route.widget->hide();
                route.widget->deleteLater();
            }
        }
        restack();
    });
}

bool Navigator::back() {
    prune();
    if (m_routes.isEmpty())
        return false;
    const Route &last = m_routes.last();
    if (!last.content && m_routes.size() == 1)
        return false;
    if (!last.content) {
        if (auto *page = qobject_cast<Page *>(last.widget.data()); page && !page->canGoBack())
            return false;
    }
    return remove(last.widget);
}

QWidget *Navigator::openDialog(QWidget *content, DialogOptions options) {
    auto *barrier = new DialogBarrier(content, options, m_host);
    m_routes.append({barrier, content, false, {}, {}, {}});
    if (options.fade) {
        auto *effect = new QGraphicsOpacityEffect(barrier);
        effect->setOpacity(0.0);
        barrier->setGraphicsEffect(effect);
        auto *anim = new QPropertyAnimation(effect, "opacity", barrier);
        anim->setDuration(qMax(1, Clock::scaled(150)));
        anim->setStartValue(0.0);
        anim->setEndValue(1.0);
        QObject::connect(anim, &QPropertyAnimation::finished, barrier,
                         [barrier] { barrier->setGraphicsEffect(nullptr); });
        anim->start(QAbstractAnimation::DeleteWhenStopped);
    }
    restack();
    barrier->show();
    focusDialog(barrier, content);
    return barrier;
}

bool Navigator::remove(QWidget *routeOrContent) {
    for (int i = 0; i < m_routes.size(); ++i) {
        Route r = m_routes[i];
        if (r.widget == routeOrContent || (r.content && r.content == routeOrContent)) {
            if (!r.content && m_routes.size() == 1)
                return false;
            m_routes.removeAt(i);
            restacking([&r, this] {
                if (r.widget) {
                    r.widget->hide();
                    r.widget->deleteLater();
                }
                restack();
            });
            return true;
        }
    }
    return false;
}

void Navigator::focusDialog(QWidget *barrier, QWidget *content, int retries) {
    if (!barrier || !content)
        return;
    // The busy overlay keeps the keys while it shows; it hands them to the top route when it goes.
    if (Navigator::instance().keyboardLayer())
        return;
    // The focus stays where it is when it lies in the dialog already.
    if (QWidget *f = QApplication::focusWidget(); f && content->isAncestorOf(f))
        return;
    // A dialog that names the control it starts on (its focus proxy) starts there; else on its
    // first control in the order of the Tab key; a dialog without controls holds it itself.
    if (content->focusProxy()) {
        content->setFocus(Qt::PopupFocusReason);
        return;
    }
    // A dialog of buttons only (a question) starts on its default button, so that Enter and
    // Space agree.
    QWidget *firstButton = nullptr;
    QWidget *w = content;
    for (int guard = 0; guard < 10000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == content)
            break;
        if (content->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisibleTo(barrier) && !w->focusProxy()) {
            auto *button = qobject_cast<QAbstractButton *>(w);
            if (button && !button->isCheckable()) {
                if (!firstButton)
                    firstButton = w;
                continue;
            }
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    if (QAbstractButton *b = dialogDefaultButton(content);
        b && b->isVisibleTo(barrier) && (b->focusPolicy() & Qt::TabFocus)) {
        b->setFocus(Qt::TabFocusReason);
        return;
    }
    if (firstButton) {
        firstButton->setFocus(Qt::TabFocusReason);
        return;
    }
    barrier->setFocus(Qt::PopupFocusReason);
    // A dialog filled right after it opened gets its first control once the filling is done (the
    // controls added to it show one turn of the event loop later).
    if (retries > 0) {
        QPointer<QWidget> b(barrier), c(content);
        QTimer::singleShot(0, barrier, [b, c, retries] {
            if (b && c && QApplication::focusWidget() == b.data())
                focusDialog(b, c, retries - 1);
        });
    }
}

void Navigator::focusTop() {
    prune();
    if (m_routes.isEmpty())
        return;
    if (QWidget *layer = keyboardLayer()) {
        if (QWidget *f = QApplication::focusWidget(); f != layer && !layer->isAncestorOf(f))
            layer->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QScopedValueRollback placing(m_refocusing, true);
    const Route &last = m_routes.last();
    if (QWidget *control = remembered(int(m_routes.size()) - 1)) {
        control->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (last.content) {
        focusDialog(last.widget, last.content);
    } else if (last.widget && last.widget->isVisible()) {
        QWidget *field = firstField(last.widget);
        (field ? field : last.widget.data())->setFocus(Qt::OtherFocusReason);
    }
}

QWidget *Navigator::firstField(QWidget *screen) {
    if (!screen)
        return nullptr;
    const auto takesTyping = [](QWidget *w) {
        if (auto *line = qobject_cast<QLineEdit *>(w))
            return !line->isReadOnly();
        if (auto *text = qobject_cast<QTextEdit *>(w))
            return !text->isReadOnly();
        if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
            return !plain->isReadOnly();
        return qobject_cast<QAbstractSpinBox *>(w) != nullptr;
    };
    QWidget *w = screen;
    for (int guard = 0; guard < 100000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == screen)
            break;
        if (screen->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible() &&
            !w->focusProxy() && takesTyping(w))
            return w;
    }
    return nullptr;
}

int Navigator::routeOf(const QWidget *w) const {
    if (!m_host || !w)
        return -1;
    while (w && w->parentWidget() != m_host.data())
        w = w->isWindow() ? nullptr : w->parentWidget();
    if (!w)
        return -1;
    for (int i = 0; i < m_routes.size(); ++i)
        if (m_routes[i].widget == w)
            return i;
    return -1;
}

QWidget *Navigator::remembered(int index) const {
    if (index < 0 || index >= m_routes.size() || !m_routes[index].widget)
        return nullptr;
    // Only the control that had the focus last: one the user left before it is no place to
    // return to (it may be any row's button).
    const Route &route = m_routes[index];
    QWidget *w = route.focused.isEmpty() ? nullptr : route.focused.last().data();
    if (w && w->isVisible() && w->isEnabled() && (w == route.widget || route.widget->isAncestorOf(w)))
        return w;
    // Gone with its row, which was built again: the control in its place.
    return atFocusPath(route.widget, route.focusedPath);
}

QWidget *Navigator::keyboardLayer() const {
    for (const auto &layer : m_topLayers)
        if (layer && layer->isVisible() && layer->focusPolicy() != Qt::NoFocus)
            return layer;
    return nullptr;
}

void Navigator::restacking(const std::function<void()> &change) {
    ++m_restacking;
    change();
    if (--m_restacking == 0 && m_refocusPending) {
        m_refocusPending = false;
        focusTop();
    }
}

namespace {
quint64 g_focusMoves = 0;  // every change of the focus in the application, counted
}  // namespace

void Navigator::focusChanged(QWidget *old, QWidget *now) {
    ++g_focusMoves;
    if (!m_host)
        return;
    // Qt hands the focus of a control that is hidden or disabled to the next control along the
    // Tab chain: that may be any control of the page (a row's delete button). The route decides
    // instead.
    const bool carriedOn = old && old != now && (!old->isVisible() || !old->isEnabled()) && !m_refocusing;
    if (!carriedOn) {
        const int index = routeOf(now);
        if (index < 0)
            return;
        QList<QPointer<QWidget>> &focused = m_routes[index].focused;
        focused.removeIf([now](const QPointer<QWidget> &w) { return !w || w == now; });
        focused.append(now);
        while (focused.size() > 1)
            focused.removeFirst();
        m_routes[index].focusedPath = focusPath(now, m_routes[index].widget);
        return;
    }
    if (!m_host->isVisible() || old->window() != m_host->window() || (now && now->window() != m_host->window()))
        return;
    if (m_restacking > 0) {
        m_refocusPending = true;
        return;
    }
    // A control of the top route that went (a button disabled while it works, a list's rows built
    // again) leaves the focus where Qt puts it, but that place is not remembered as the user's.
    // A layer above the routes that gave the focus up (the busy overlay) hands it to the top route.
    prune();
    if (!m_routes.isEmpty() && routeOf(old) == int(m_routes.size()) - 1) {
        refocusSamePlace(now);
        return;
    }
    focusTop();
}

void Navigator::refocusSamePlace(QWidget *carriedTo) {
    // The control comes back when its row is built again or it is enabled again (a write it
    // sent has ended): looked for at each turn of a short timer, for a few seconds, and only
    // while the focus stays where Qt carried it, on the same route on top.
    auto *timer = new QTimer(this);
    timer->setInterval(30);
    const QDeadlineTimer deadline(10000);
    connect(timer, &QTimer::timeout, this,
            [this, timer, deadline, route = QPointer<QWidget>(m_routes.last().widget),
             carried = QPointer<QWidget>(carriedTo), wasNull = carriedTo == nullptr, moves = g_focusMoves] {
                prune();
                // Any move of the focus since (a Tab, a click) is the user's: the place is theirs.
                QWidget *focus = QApplication::focusWidget();
                const bool untouched = g_focusMoves == moves &&
                                       (wasNull ? (!focus || focus == route) : (carried && focus == carried.data()));
                if (!route || m_routes.isEmpty() || m_routes.last().widget != route || !untouched ||
                    deadline.hasExpired()) {
                    timer->deleteLater();
                    return;
                }
                if (QWidget *again = atFocusPath(route, m_routes.last().focusedPath); again && again != focus) {
                    timer->deleteLater();
                    again->setFocus(Qt::OtherFocusReason);
                }
            });
    timer->start();
}

void Navigator::openPopup(QWidget *popup, std::function<void()> close) {
    m_popups.removeIf([popup](const Popup &p) { return !p.widget || p.widget == popup; });
    m_popups.append({popup, std::move(close)});
}

bool Navigator::leadsBack(const QWidget *w) const {
    if (!m_host)
        return false;
    while (w && w->parentWidget() && w->parentWidget() != m_host)
        w = w->parentWidget();
    if (!w || w->parentWidget() != m_host)
        return false;
    for (int i = 0; i < m_routes.size(); ++i)
        if (m_routes[i].widget == w)
            return i > 0 && (m_routes[i].content || !m_routes[i].main);
    return false;
}

bool Navigator::backByUser() {
    prune();
    if (m_routes.isEmpty() || !m_host)
        return false;
    // An open popup of the top route goes first.
    m_popups.removeIf([](const Popup &p) { return !p.widget || !p.widget->isVisible(); });
    for (qsizetype i = m_popups.size() - 1; i >= 0; --i) {
        if (routeOf(m_popups[i].widget) != int(m_routes.size()) - 1)
            continue;
        const auto close = m_popups.takeAt(i).close;
        if (close)
            close();
        return true;
    }
    const Route last = m_routes.last();
    if (last.content) {
        auto *barrier = static_cast<DialogBarrier *>(last.widget.data());
        return barrier->dismissible() && remove(barrier);
    }
    if (QAbstractButton *arrow = pressableControl(last.widget, backControlProperty)) {
        arrow->click();
        return true;
    }
    // A main screen: its back action, where its menu could be pressed. A screen that refuses to
    // be left has done what its back action does (opened the dashboard above itself, asked); one
    // that agrees is left unless it is the last screen.
    auto *page = qobject_cast<Page *>(last.widget.data());
    if (!last.main || !page || !page->backKeysGoBack() || !pressableControl(page, menuControlProperty))
        return false;
    if (!page->canGoBack())
        return true;
    return m_routes.size() > 1 && remove(page);
}

QAbstractButton *Navigator::pressableControl(QWidget *screen, const char *property) const {
    // Pressed only where the user could press it: shown, enabled and not under the drawer, the
    // busy overlay or anything else.
    const auto controls = screen->findChildren<QAbstractButton *>();
    for (QAbstractButton *control : controls) {
        if (!control->property(property).toBool() || !control->isVisible() || !control->isEnabled())
            continue;
        const QPoint centre = control->mapTo(m_host.data(), control->rect().center());
        QWidget *under = m_host->childAt(centre);
        if (under == control || control->isAncestorOf(under))
            return control;
    }
    return nullptr;
}

int Navigator::depth() const {
    int n = 0;
    for (const auto &r : m_routes)
        n += r.widget ? 1 : 0;
    return n;
}

QList<QWidget *> Navigator::routes() const {
    QList<QWidget *> out;
    for (const auto &r : m_routes)
        if (r.widget)
            out.append(r.content ? r.content.data() : r.widget.data());
    return out;
}

QWidget *Navigator::top() const {
    for (int i = m_routes.size() - 1; i >= 0; --i)
        if (m_routes[i].widget)
            return m_routes[i].widget;
    return nullptr;
}

QWidget *Navigator::topScreen() const {
    for (int i = m_routes.size() - 1; i >= 0; --i)
        if (m_routes[i].widget && !m_routes[i].content)
            return m_routes[i].widget;
    return nullptr;
}

QWidget *Navigator::topDialog() const {
    for (int i = m_routes.size() - 1; i >= 0; --i)
        if (m_routes[i].widget)
            return m_routes[i].content ? m_routes[i].content.data() : nullptr;
    return nullptr;
}

int Navigator::dialogCount() const {
    int n = 0;
    for (const auto &r : m_routes)
        n += (r.widget && r.content) ? 1 : 0;
    return n;
}

QStringList Navigator::routeNames() const {
    QStringList names;
    for (QWidget *w : routes())
        names << w->objectName();
    return names;
}

void Navigator::addTopLayer(QWidget *layer) {
    if (m_host && layer->parentWidget() != m_host)
        layer->setParent(m_host);
    m_topLayers.append(layer);
    restack();
}

void Navigator::registerRoute(const QString &name, RouteFactory factory) {
    m_factories.insert(name, std::move(factory));
    m_mainRoutes.remove(name);
}

QWidget *Navigator::makeRoute(const QString &name, const QVariantMap &arguments) const {
    const auto it = m_factories.constFind(name);
    return it == m_factories.cend() ? nullptr : (*it)(arguments);
}

void Navigator::registerMainRoute(const QString &name, RouteFactory factory) {
    registerRoute(name, std::move(factory));
    m_mainRoutes.insert(name);
}

QStringList Navigator::mainRouteNames() const {
    QStringList names(m_mainRoutes.begin(), m_mainRoutes.end());
    names.sort();
    return names;
}

bool Navigator::pushNamed(const QString &name, const QVariantMap &arguments) {
    QWidget *screen = makeRoute(name, arguments);
    if (screen)
        place(screen, m_mainRoutes.contains(name), name);
    return screen;
}

bool Navigator::offAllNamed(const QString &name, const QVariantMap &arguments) {
    QWidget *screen = makeRoute(name, arguments);
    if (screen)
        replaceAll(screen, name);
    return screen;
}

bool Navigator::offAllNamedKeepingNotices(const QString &name, const QVariantMap &arguments) {
    QWidget *screen = makeRoute(name, arguments);
    if (screen)
        replaceAll(screen, name, true);
    return screen;
}

bool Navigator::showsRoute(const QString &name) const {
    const QWidget *screen = top();
    return screen && (screen->objectName() == name || screen->property("hostedRoute").toString() == name);
}

RoutePlace Navigator::here() const {
    for (qsizetype i = m_routes.size() - 1; i >= 0; --i)
        if (m_routes[i].widget)
            return RoutePlace(m_routes[i].widget.data());
    return {};
}

bool Navigator::isAt(const RoutePlace &place) const {
    if (!place)
        return false;
    for (qsizetype i = m_routes.size() - 1; i >= 0; --i) {
        const Route &r = m_routes[i];
        if (r.widget == place)
            return true;
        if (r.widget && !r.content)
            return false;  // a screen above it
    }
    return false;
}

QString Navigator::routeNameOf(const QWidget *screen) const {
    for (const Route &r : m_routes)
        if (screen && r.widget == screen && !r.content)
            return r.name;
    return {};
}

void Navigator::setSignInFactory(std::function<QWidget *()> factory) {
    registerRoute(signInRoute, [factory = std::move(factory)](const QVariantMap &) { return factory(); });
}

void Navigator::showSignIn() { offAllNamed(signInRoute); }

void Navigator::rebuildAll() {
    for (const auto &r : m_routes)
        if (auto *page = qobject_cast<Page *>(r.widget.data()))
            page->rebuild();
}

void Navigator::reset() {
    for (const auto &r : m_routes)
        if (r.widget)
            r.widget->deleteLater();
    m_routes.clear();
    m_topLayers.clear();
    m_popups.clear();
    setHost(nullptr);
}

}  // namespace zestiva
