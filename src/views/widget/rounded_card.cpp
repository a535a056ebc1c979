#include "views/widget/rounded_card.h"

#include "views/widget/focus_ring.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>

namespace zestiva {

RoundedCard::RoundedCard(qreal radius, const QColor &fill, QWidget *parent)
    : QWidget(parent), m_radius(radius), m_fill(fill), m_shadow(softShadow()) {
    setAttribute(Qt::WA_TranslucentBackground);
}

BoxShadow RoundedCard::softShadow() { return BoxShadow{QColor(0, 0, 0, 22), 10, 0, QPointF(0, 3)}; }

void RoundedCard::setLine(const QColor &color, qreal width) {
    m_line = QPen(color, width);
    update();
}

void RoundedCard::setShadow(std::optional<BoxShadow> shadow) {
    m_shadow = std::move(shadow);
    update();
}

// The face (shadow, box and line) is painted once for a size and look and drawn from then on:
// the cards of a list, alike but for their texts, share it.
void RoundedCard::paintEvent(QPaintEvent *) {
    const qreal dpr = devicePixelRatioF();
    QString key = QStringLiteral("zcard:%1x%2:%3:%4:%5:%6:%7")
                      .arg(width())
                      .arg(height())
                      .arg(m_radius)
                      .arg(m_fill.rgba())
                      .arg(m_line.style() == Qt::NoPen ? 0u : m_line.color().rgba())
                      .arg(m_line.style() == Qt::NoPen ? 0.0 : m_line.widthF())
                      .arg(dpr);
    if (m_shadow)
        key += QStringLiteral(":%1:%2:%3:%4:%5")
                   .arg(m_shadow->color.rgba())
                   .arg(m_shadow->blurRadius)
                   .arg(m_shadow->spreadRadius)
                   .arg(m_shadow->offset.x())
                   .arg(m_shadow->offset.y());
    QPixmap face;
    if (!QPixmapCache::find(key, &face)) {
        face = QPixmap(size() * dpr);
        face.setDevicePixelRatio(dpr);
        face.fill(Qt::transparent);
        QPainter p(&face);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal inset = kShadowRoom - 2;
        const QRectF box = QRectF(rect()).adjusted(inset, inset - 1, -inset, -inset - 1);
        paintBox(p, box, m_radius, m_fill, m_shadow, m_line);
        p.end();
        QPixmapCache::insert(key, face);
    }
    QPainter(this).drawPixmap(0, 0, face);
}

void RoundedCard::mousePressEvent(QMouseEvent *event) {
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void RoundedCard::mouseReleaseEvent(QMouseEvent *event) {
    const bool wasPressed = m_pressed;
    m_pressed = false;
    if (wasPressed && rect().contains(event->position().toPoint()))
        emit tapped();
}

void RoundedCard::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    if (m_keyboard && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!event->isAutoRepeat())
            emit tapped();
        return;
    }
    QWidget::keyPressEvent(event);
}

void RoundedCard::connectNotify(const QMetaMethod &signal) {
    QWidget::connectNotify(signal);
    if (m_keyboard || signal != QMetaMethod::fromSignal(&RoundedCard::tapped))
        return;
    // A card that does something when tapped shows the pointing hand and is reached by Tab (a
    // click leaves the focus where it was), with the ring around its box, not around the room
    // kept for its shadow.
    m_keyboard = true;
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    showFocusRing(this, m_radius + 2, focusRingColor(), kShadowRoom - 4);
}

}  // namespace zestiva
