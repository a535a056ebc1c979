#include "views/widget/rounded_card.h"

#include <QMouseEvent>
#include <QPainter>

namespace zestiva {

RoundedCard::RoundedCard(qreal radius, const QColor &fill, QWidget *parent)
    : QWidget(parent), m_radius(radius), m_fill(fill), m_shadow(softShadow()) {
    setAttribute(Qt::WA_TranslucentBackground);
}

BoxShadow RoundedCard::softShadow() {
    return BoxShadow{QColor(0, 0, 0, 22), 10, 0, QPointF(0, 3)};
}

void RoundedCard::setLine(const QColor &color, qreal width) {
    m_line = QPen(color, width);
    update();
}

void RoundedCard::setShadow(std::optional<BoxShadow> shadow) {
    m_shadow = std::move(shadow);
    update();
}

void RoundedCard::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal inset = kShadowRoom - 2;
    const QRectF box = QRectF(rect()).adjusted(inset, inset - 1, -inset, -inset - 1);
    paintBox(p, box, m_radius, m_fill, m_shadow, m_line);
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

}  // namespace zestiva
