#include "platform/navigator.h"

#include "platform/page.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace zestiva {

namespace {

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

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.fillRect(rect(), m_options.barrierColor);
    }
    void mousePressEvent(QMouseEvent *e) override {
        if (m_content && !m_content->geometry().contains(e->position().toPoint()) &&
            m_options.barrierDismissible)
            Navigator::instance().remove(this);
        e->accept();
    }
    void keyPressEvent(QKeyEvent *e) override {
        if (e->key() == Qt::Key_Escape && m_options.barrierDismissible) {
            Navigator::instance().remove(this);
            return;
        }
        QWidget::keyPressEvent(e);
    }

private:
    QPointer<QWidget> m_content;
    DialogOptions m_options;
};

}  // namespace

Navigator &Navigator::instance() {
    static Navigator nav;
    return nav;
}

void Navigator::setHost(QWidget *host) {
    if (m_host)
        m_host->removeEventFilter(this);
    m_host = host;
    if (m_host)
        m_host->installEventFilter(this);
}

bool Navigator::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_host && event->type() == QEvent::Resize)
        relayout();
    return QObject::eventFilter(watched, event);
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
    if (QWidget *t = top()) {
        if (m_routes.last().content)
            t->setFocus();
    }
    emit routesChanged();
}

void Navigator::push(QWidget *screen) {
    attach(screen);
    m_routes.append({screen, nullptr});
    restack();
}

void Navigator::offAll(QWidget *screen) {
    auto old = m_routes;
    m_routes.clear();
    attach(screen);
    m_routes.append({screen, nullptr});
    for (const auto &route : old) {
        if (route.widget && route.widget != screen) {
            route.widget->hide();
            route.widget->deleteLater();
        }
    }
    restack();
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
    m_routes.append({barrier, content});
    if (options.fade) {
        auto *effect = new QGraphicsOpacityEffect(barrier);
        effect->setOpacity(0.0);
        barrier->setGraphicsEffect(effect);
        auto *anim = new QPropertyAnimation(effect, "opacity", barrier);
        anim->setDuration(150);
        anim->setStartValue(0.0);
        anim->setEndValue(1.0);
        QObject::connect(anim, &QPropertyAnimation::finished, barrier,
                         [barrier] { barrier->setGraphicsEffect(nullptr); });
        anim->start(QAbstractAnimation::DeleteWhenStopped);
    }
    restack();
    barrier->show();
    return barrier;
}

bool Navigator::remove(QWidget *routeOrContent) {
    for (int i = 0; i < m_routes.size(); ++i) {
        Route r = m_routes[i];
        if (r.widget == routeOrContent || (r.content && r.content == routeOrContent)) {
            if (!r.content && m_routes.size() == 1)
                return false;
            m_routes.removeAt(i);
            if (r.widget) {
                r.widget->hide();
                r.widget->deleteLater();
            }
            restack();
            return true;
        }
    }
    return false;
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
}

bool Navigator::pushNamed(const QString &name, const QVariantMap &arguments) {
    const auto it = m_factories.constFind(name);
    if (it == m_factories.cend())
        return false;
    push((*it)(arguments));
    return true;
}

bool Navigator::offAllNamed(const QString &name, const QVariantMap &arguments) {
    const auto it = m_factories.constFind(name);
    if (it == m_factories.cend())
        return false;
    offAll((*it)(arguments));
    return true;
}

bool Navigator::showsRoute(const QString &name) const {
    const QWidget *screen = top();
    return screen && (screen->objectName() == name || screen->property("hostedRoute").toString() == name);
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
    setHost(nullptr);
}

}  // namespace zestiva
