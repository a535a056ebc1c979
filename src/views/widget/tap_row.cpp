/*
 * Runs one stored callback on a left release inside the row or on Enter or Space; an empty
 * callback does nothing.
 */
#include "views/widget/tap_row.h"

#include "views/widget/focus_ring.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace zestiva {

TapRow::TapRow(std::function<void()> onTap, QWidget *parent) : QWidget(parent), m_onTap(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    showFocusRing(this, 8);
}

void TapRow::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    // The keypad's Enter carries KeypadModifier, so that one is masked out; Ctrl+Enter goes to the
    // base class.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // A held key acts once; its repeats are swallowed.
        if (!event->isAutoRepeat() && m_onTap)
            m_onTap();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TapRow::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

}  // namespace zestiva
