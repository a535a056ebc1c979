/*
 * Turns a three-quarter arc by 30 degrees every 40 ms, a full turn in 12 ticks.
 */
#include "views/widget/small_spinner.h"

#include <QPainter>

namespace zestiva {

SmallSpinner::SmallSpinner(QWidget *parent, const QColor &color, int side) : QWidget(parent), m_color(color) {
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer.setInterval(40);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 30) % 360;
        update();
    });
    m_timer.start();
}

void SmallSpinner::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_color, width() / 8.0, Qt::SolidLine, Qt::RoundCap));
    // drawArc() counts in sixteenths of a degree and anticlockwise, so the negated start angle
    // makes the arc turn clockwise.
    p.drawArc(QRectF(rect()).adjusted(2, 2, -2, -2), -m_angle * 16, 270 * 16);
}

}  // namespace zestiva
