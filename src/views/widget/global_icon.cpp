/*
 * Paints a rounded tile and then the symbol on top of it; the symbol's inset of 5 on each side
 * relies on the fixed size of 30.
 */
#include "views/widget/global_icon.h"

#include <QPainter>

namespace zestiva {

GlobalIcon::GlobalIcon(const QColor &color, const QColor &iconColor, Icon icon, QWidget *parent)
    : QWidget(parent), m_color(color), m_iconColor(iconColor), m_icon(icon) {
    setFixedSize(30, 30);
}

void GlobalIcon::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_color);
    p.drawRoundedRect(QRectF(rect()), 8, 8);
    paintIcon(p, m_icon, QRectF(5, 5, 20, 20), m_iconColor);
}

}  // namespace zestiva
