#include "views/themes/app_bar.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "consts/icons.h"
#include "platform/navigator.h"
#include "views/widget/plain_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace zestiva {

namespace {

// The route (screen or dialog barrier) that holds `w`: its ancestor whose parent is the host.
QWidget *routeOf(QWidget *w) {
    QWidget *host = Navigator::instance().host();
    while (w && w->parentWidget() && w->parentWidget() != host)
        w = w->parentWidget();
    return (w && w->parentWidget() == host) ? w : nullptr;
}

bool canGoBackFrom(QWidget *context) {
    QWidget *route = routeOf(context);
    if (!route)
        return false;
    const QList<QWidget *> routes = Navigator::instance().routes();
    const int i = routes.indexOf(route);
    return i > 0;
}

}  // namespace

AppBar::AppBar(const QColor &background, QWidget *context, const QList<QWidget *> &actions,
               const QString &title, QWidget *parent)
    : QWidget(parent), m_background(background), m_context(context) {
    setObjectName(QStringLiteral("appBar"));
    setFixedHeight(60);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 8, 0);
    layout->setSpacing(0);

    m_leading = new QToolButton(this);
    m_leading->setObjectName(QStringLiteral("appBarLeading"));
    m_leading->setAutoRaise(true);
    m_leading->setFixedSize(48, 48);
    m_leading->setIconSize(QSize(24, 24));
    m_leading->setCursor(Qt::PointingHandCursor);
    m_leading->setFocusPolicy(Qt::TabFocus);
    m_leading->setStyleSheet(QStringLiteral(
        "QToolButton{border:none;border-radius:24px;background:transparent;}"
        "QToolButton:hover{background:rgba(0,0,0,0.06);}QToolButton:pressed{background:rgba(0,0,0,0.12);}"));
    m_leading->hide();
    connect(m_leading, &QToolButton::clicked, this, [this] {
        if (m_openDrawer)
            m_openDrawer();
        else
            Navigator::instance().back();
    });
    layout->addWidget(m_leading);
    layout->addSpacing(8);

    m_title = new PlainLabel(title, this);
    m_title->setObjectName(QStringLiteral("appBarTitle"));
    boldTextStyle(20, color::TextBlack).applyTo(m_title);
    layout->addWidget(m_title, 1);
    for (QWidget *action : actions)
        if (action)
            layout->addWidget(action);
    connect(&Navigator::instance(), &Navigator::routesChanged, this, &AppBar::refreshLeading);
}

QString AppBar::title() const { return m_title->text(); }
void AppBar::setTitle(const QString &title) { m_title->setText(title); }
QToolButton *AppBar::leadingButton() const { return m_leading->isVisibleTo(this) ? m_leading : nullptr; }

void AppBar::setDrawerAction(std::function<void()> open) {
    m_openDrawer = std::move(open);
    refreshLeading();
}

void AppBar::refreshLeading() {
    if (m_openDrawer) {
        m_leading->setIcon(makeIcon(Icon::Menu, color::TextGrey));
        m_leading->setToolTip(QString());
        m_leading->show();
    } else if (canGoBackFrom(m_context ? m_context.data() : this)) {
        m_leading->setIcon(makeIcon(Icon::ArrowBack, color::TextGrey));
        m_leading->show();
    } else {
        m_leading->hide();
    }
}

void AppBar::showEvent(QShowEvent *event) {
    refreshLeading();
    QWidget::showEvent(event);
}

void AppBar::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), m_background); }

AppBar *appBar(const QColor &background, QWidget *context, const QList<QWidget *> &actions,
               const QString &title) {
    return new AppBar(background, context, actions, title);
}

}  // namespace zestiva
