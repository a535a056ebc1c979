#include "views/widget/glyph_button.h"

#include "views/widget/box_decoration.h"
#include "views/widget/material_icon.h"

#include <QKeyEvent>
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
    if (underMouse() || isDown()) {
        QColor halo = m_color;
        halo.setAlphaF(isDown() ? 0.2 : 0.1);
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    const QRectF box((width() - m_size) / 2.0, (height() - m_size) / 2.0, m_size, m_size);
    paintMaterialIcon(p, m_glyph, box, isEnabled() ? m_color : QColor(Qt::gray));
    if (hasFocus()) {
        const QRectF ring = QRectF(rect()).adjusted(-1, -1, 1, 1);
        paintFocusRing(p, ring, ring.height() / 2, focusRingColor());
    }
}

void GlyphButton::keyPressEvent(QKeyEvent *event) {
    // Enter presses it as Space does; a held key presses it once.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!event->isAutoRepeat())
            click();
        return;
    }
    QToolButton::keyPressEvent(event);
}

}  // namespace zestiva
