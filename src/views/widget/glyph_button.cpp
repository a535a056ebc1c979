#include "views/widget/glyph_button.h"

#include "views/widget/material_icon.h"

#include <QPainter>

namespace zestiva {

GlyphButton::GlyphButton(char16_t glyph, const QColor &color, int iconSize, QWidget *parent)
    : QToolButton(parent), m_glyph(glyph), m_color(color), m_size(iconSize) {
    setCursor(Qt::PointingHandCursor);
    setAutoRaise(true);
    setFocusPolicy(Qt::StrongFocus);
}

void GlyphButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || isDown() || hasFocus()) {
        QColor halo = m_color;
        halo.setAlphaF(isDown() ? 0.2 : 0.1);
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    const QRectF box((width() - m_size) / 2.0, (height() - m_size) / 2.0, m_size, m_size);
    paintMaterialIcon(p, m_glyph, box, isEnabled() ? m_color : QColor(Qt::gray));
}

}  // namespace zestiva
