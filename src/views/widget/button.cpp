/*
 * Draws an outlined button whose label scrolls sideways when it is too wide, and tells a tap from
 * a drag. A press records the position and the current offset, moves may turn it into a drag, and
 * the release runs the action only if no drag began. Drag, wheel, resize and text changes all go
 * through setScrollOffset, which keeps the offset between 0 and maxScrollOffset.
 */
#include "views/widget/button.h"

#include "consts/color.h"
#include "consts/decoration.h"
#include "views/widget/box_decoration.h"
#include "views/widget/text_centre.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace zestiva {

namespace {
constexpr int kPadX = 12;
constexpr int kPadY = 5;
constexpr qreal kLine = 1.5;
// Pixels the pointer may stray sideways before a press on a scrollable label counts as a drag.
constexpr int kDragSlop = 4;

QFont labelFont() { return styleFont(fonts::regular, -1, 14); }
}  // namespace

Button::Button(const QString &text, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), m_text(text), m_onTap(std::move(onTap)) {
    setFont(labelFont());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void Button::setText(const QString &text) {
    m_text = text;
    // A shorter text lowers the scroll limit, so the old offset is clamped again.
    setScrollOffset(m_offset);
    updateGeometry();
    update();
}

QRect Button::labelArea() const { return rect().adjusted(kPadX, kPadY, -kPadX, -kPadY); }

int Button::maxScrollOffset() const {
    const int textW = QFontMetrics(font()).horizontalAdvance(m_text);
    return std::max(0, textW - labelArea().width());
}

void Button::setScrollOffset(int offset) {
    const int clamped = std::clamp(offset, 0, maxScrollOffset());
    if (clamped != m_offset) {
        m_offset = clamped;
        update();
    }
}

// At this width the label area is one pixel wider than the text, so nothing scrolls.
QSize Button::sizeHint() const {
    const QFontMetrics fm(font());
    return QSize(fm.horizontalAdvance(m_text) + 2 * kPadX + 1, fm.height() + 2 * kPadY + 2);
}

QSize Button::minimumSizeHint() const {
    const QFontMetrics fm(font());
    return QSize(2 * kPadX + fm.averageCharWidth() * 2, fm.height() + 2 * kPadY + 2);
}

// Widening the button may leave the offset past its new limit; setting it again pulls it back.
void Button::resizeEvent(QResizeEvent *) { setScrollOffset(m_offset); }

void Button::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Insetting by half the line width keeps the whole outline inside the widget.
    const QRectF box = QRectF(rect()).adjusted(kLine / 2, kLine / 2, -kLine / 2, -kLine / 2);
    p.setPen(QPen(color::BtnBorder, kLine));
    p.setBrush(m_pressed ? QColor(0, 0, 0, 14) : QColor(Qt::transparent));
    p.drawRoundedRect(box, 8, 8);
    if (hasFocus())
        paintFocusRing(p, box, 8, focusRingColor());
    const QRect area = labelArea();
    const int textW = QFontMetrics(font()).horizontalAdvance(m_text);
    // The clip cuts a scrolled label at the side padding but spans the full height of the button.
    p.setClipRect(area.adjusted(0, -kPadY, 0, kPadY));
    p.setPen(color::TextBlack);
    // Centred while it fits; otherwise laid from the left edge and scrolled.
    const int x = textW <= area.width() ? area.left() + (area.width() - textW) / 2 : area.left() - m_offset;
    p.drawText(QPointF(x, centredBaseline(font(), m_text, QRectF(area))), m_text);
}

void Button::mousePressEvent(QMouseEvent *e) {
    // Without an action of its own the button leaves the tap to whatever wraps it.
    if (e->button() != Qt::LeftButton || !m_onTap)
        return QWidget::mousePressEvent(e);
    m_pressed = true;
    m_dragged = false;
    m_pressPos = e->position().toPoint();
    m_pressOffset = m_offset;
    update();
}

void Button::mouseMoveEvent(QMouseEvent *e) {
    if (!m_pressed)
        return;
    const int dx = e->position().toPoint().x() - m_pressPos.x();
    // A label that fits never starts a drag, so a sideways move within the button still ends as a
    // tap. Once set, the flag holds until the next press, even if the pointer returns.
    if (std::abs(dx) > kDragSlop && maxScrollOffset() > 0)
        m_dragged = true;
    // Measured from the press, not the last move: pressed at offset 10 and dragged 30 to the left,
    // the label goes to 40, within the limit.
    if (m_dragged)
        setScrollOffset(m_pressOffset - dx);
}

void Button::mouseReleaseEvent(QMouseEvent *e) {
    if (!m_pressed)
        return QWidget::mouseReleaseEvent(e);
    m_pressed = false;
    update();
    // Releasing outside the button cancels the tap.
    if (!m_dragged && rect().contains(e->position().toPoint()) && m_onTap)
        m_onTap();
}

void Button::wheelEvent(QWheelEvent *e) {
    // With nothing to scroll, the event goes to the base class so that a scrolling parent can have
    // it.
    if (maxScrollOffset() == 0)
        return QWidget::wheelEvent(e);
    const QPoint d = e->angleDelta();
    const int delta = d.x() != 0 ? d.x() : d.y();
    // A common wheel notch of 120 moves the label 30 pixels; turning down or right gives a
    // negative delta and raises the offset.
    setScrollOffset(m_offset - delta / 4);
    e->accept();
}

void Button::keyPressEvent(QKeyEvent *e) {
    if ((e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && m_onTap) {
        // One press, one action: the repeats of a held key are taken and do nothing.
        if (!e->isAutoRepeat())
            m_onTap();
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace zestiva
