#pragma once
// A ring over a control while it has the keyboard's focus, for the controls whose own look shows
// none (a push button or a drop-down drawn by a style sheet). Tab should never stop at a control
// that shows nothing.

#include <QColor>

class QWidget;

namespace zestiva {

// From now on `control` shows a ring of `color`, `radius` rounded, `inset` inside its edge while
// it has the focus.
void showFocusRing(QWidget *control, qreal radius = 8, const QColor &color = QColor(0x4F, 0x84, 0xE0), int inset = 0);

}  // namespace zestiva
