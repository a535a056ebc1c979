/*
 * Draws the title bar and decides which of its two round buttons show. refreshLeading() makes that
 * decision from two facts: whether the Navigator says the page leads back, and whether a drawer
 * action is set. It runs when the action is set, when the routes change and when the bar is shown.
 * It records the result as properties on the leading button, and the click handler reads them.
 */
#include "views/themes/app_bar.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "consts/icons.h"
#include "platform/navigator.h"
#include "views/widget/elided_label.h"
#include "views/widget/focus_ring.h"
#include "views/widget/plain_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace zestiva {

namespace {

// The radius of 24 is half of the 48 side, which makes the hover patch a circle. The button starts
// hidden, and refreshLeading() shows it when it has something to do.
QToolButton *roundIconButton(const QString &name, QWidget *parent) {
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setFixedSize(48, 48);
    b->setIconSize(QSize(24, 24));
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::TabFocus);
    b->setStyleSheet(QStringLiteral(
        "QToolButton{border:none;border-radius:24px;background:transparent;}"
        "QToolButton:hover{background:rgba(0,0,0,0.06);}QToolButton:pressed{background:rgba(0,0,0,0.12);}"));
    showFocusRing(b, 24);
    b->hide();
    return b;
}

}  // namespace

AppBar::AppBar(const QColor &background, QWidget *context, const QList<QWidget *> &actions, const QString &title,
               QWidget *parent)
    : QWidget(parent), m_background(background), m_context(context) {
    setObjectName(QStringLiteral("appBar"));
    setFixedHeight(60);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 8, 0);
    layout->setSpacing(0);

    m_leading = roundIconButton(QStringLiteral("appBarLeading"), this);
    connect(m_leading, &QToolButton::clicked, this, [this] {
        // The role is read at the click, so one connection serves both the arrow and the menu as
        // the routes change.
        if (m_leading->property(Navigator::backControlProperty).toBool())
            Navigator::instance().back();
        else if (m_openDrawer)
            m_openDrawer();
    });
    layout->addWidget(m_leading);
    layout->addSpacing(8);

    // A long title (a customer's name) ends with an ellipsis and shows whole on hover.
    m_title = new ElidedLabel(title, this);
    m_title->setObjectName(QStringLiteral("appBarTitle"));
    boldTextStyle(20, color::TextBlack).applyTo(m_title);
    layout->addWidget(m_title, 1);
    // Null entries are skipped, so a caller may pass an optional action as null.
    for (QWidget *action : actions)
        if (action)
            layout->addWidget(action);
    m_drawer = roundIconButton(QStringLiteral("appBarDrawer"), this);
    m_drawer->setIcon(makeIcon(Icon::Menu, color::TextGrey));
    connect(m_drawer, &QToolButton::clicked, this, [this] {
        if (m_openDrawer)
            m_openDrawer();
    });
    layout->addWidget(m_drawer);
    connect(&Navigator::instance(), &Navigator::routesChanged, this, &AppBar::refreshLeading);
}

QString AppBar::title() const { return m_title->text(); }
void AppBar::setTitle(const QString &title) { m_title->setText(title); }
// isVisibleTo() tells whether the button would show along with the bar, so the answer also holds
// before the bar is on screen.
QToolButton *AppBar::leadingButton() const { return m_leading->isVisibleTo(this) ? m_leading : nullptr; }
QToolButton *AppBar::drawerButton() const { return m_drawer->isVisibleTo(this) ? m_drawer : nullptr; }

void AppBar::setDrawerAction(std::function<void()> open) {
    m_openDrawer = std::move(open);
    refreshLeading();
}

// With a way back and a drawer, the arrow leads and the menu sits at the end; with a drawer alone,
// the menu leads; with a way back alone, only the arrow shows; with neither, both buttons are
// hidden. m_context turns null when its widget is destroyed, and the bar itself is then asked
// about.
void AppBar::refreshLeading() {
    // A page pushed above another screen always leads back, drawer or not: no page is a dead end.
    const bool back = Navigator::instance().leadsBack(m_context ? m_context.data() : this);
    m_leading->setProperty(Navigator::backControlProperty, back);
    m_leading->setProperty(Navigator::menuControlProperty, !back && bool(m_openDrawer));
    if (back) {
        m_leading->setIcon(makeIcon(Icon::ArrowBack, color::TextGrey));
        m_leading->setToolTip(QString());
        m_leading->show();
    } else if (m_openDrawer) {
        m_leading->setIcon(makeIcon(Icon::Menu, color::TextGrey));
        m_leading->setToolTip(QString());
        m_leading->show();
    } else {
        m_leading->hide();
    }
    m_drawer->setVisible(back && m_openDrawer);
}

// The page may have been placed among the routes after the bar was built, so the buttons are
// settled again before it appears.
void AppBar::showEvent(QShowEvent *event) {
    refreshLeading();
    QWidget::showEvent(event);
}

void AppBar::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), m_background); }

AppBar *appBar(const QColor &background, QWidget *context, const QList<QWidget *> &actions, const QString &title) {
    return new AppBar(background, context, actions, title);
}

}  // namespace zestiva
