/*
 * Paints a round button by hand: first the disc or the halo, then the symbol, then the focus ring.
 * Whether m_disc is set decides between the filled and the flat look. The colours follow the
 * button's state at each paint.
 */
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
    // Tool buttons take focus by Tab alone by default; this adds focus by click.
    setFocusPolicy(Qt::StrongFocus);
}

GlyphButton::GlyphButton(char16_t glyph, const QColor &color, int iconSize, const Disc &disc, QWidget *parent)
    : GlyphButton(glyph, color, iconSize, parent) {
    m_disc = disc;
}

void GlyphButton::setGlyphOffset(QPointF offset) {
    m_glyphOffset = offset;
    update();
}

// The order matters: disabled comes first, so a grey disc doesn't react to the pointer, and
// pressed comes before hovered, as a pressed button is usually both.
QColor GlyphButton::discColor() const {
    if (!m_disc)
        return QColor();
    if (!isEnabled())
        return QColor(Qt::gray);
    if (isDown())
        return m_disc->fill.darker(115);
    if (underMouse())
        return m_disc->fill.darker(110);
    return m_disc->fill;
}

void GlyphButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF face(rect());
    QColor glyphColor = m_color;
    if (m_disc) {
        const qreal in = m_disc->inset;
        face = face.adjusted(in, in, -in, -in);
        p.setPen(Qt::NoPen);
        if (m_disc->shadow) {
            // The disc rises by 1 and its shadow lies 3 below that, so 2 pixels of shadow show
            // under it.
            face.translate(0, -1);
            p.setBrush(QColor(0, 0, 0, 40));
            p.drawEllipse(face.translated(0, 3));
        }
        p.setBrush(discColor());
        p.drawEllipse(face);
    } else {
        if (underMouse() || isDown()) {
            QColor halo = m_color;
            halo.setAlphaF(isDown() ? 0.2 : 0.1);
            p.setPen(Qt::NoPen);
            p.setBrush(halo);
            p.drawEllipse(face.adjusted(1, 1, -1, -1));
        }
        if (!isEnabled())
            glyphColor = Qt::gray;
    }
    // Taken from the moved face, so the symbol rises with its disc. In a flat button 40 pixels
    // wide, a symbol of 24 spans 8 to 32.
    const QPointF centre = face.center() + m_glyphOffset;
    const QRectF box(centre.x() - m_size / 2.0, centre.y() - m_size / 2.0, m_size, m_size);
    paintMaterialIcon(p, m_glyph, box, glyphColor);
    if (hasFocus()) {
        // On a disc the ring lies inside its edge in the symbol's colour, which stands out against
        // the fill.
        const QRectF ring = (m_disc ? face : QRectF(rect())).adjusted(-1, -1, 1, 1);
        paintFocusRing(p, ring, ring.height() / 2, m_disc ? m_color : focusRingColor());
    }
}

void GlyphButton::keyPressEvent(QKeyEvent *event) {
    // Enter presses it as Space does; a held key presses it once.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Repeats are swallowed as well, without reaching the base class.
        if (!event->isAutoRepeat())
            click();
        return;
    }
    QToolButton::keyPressEvent(event);
}

}  // namespace zestiva
