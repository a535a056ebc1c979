/*
 * Turns a looping animation view into a small button and builds the suffix row that holds it.
 * Mouse and key handlers both end in clicked(), which fillNameEnd connects to the caller's fill
 * function. Painting lets the animation draw first and puts the focus ring over it.
 */
#include "views/widget/fill_name_button.h"

#include "platform/translator.h"
#include "views/widget/box_decoration.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace zestiva {

FillNameButton::FillNameButton(QWidget *parent) : LottieView(QStringLiteral("assets/aiani.json"), parent) {
    setLoop(true);
    setFixedSize(40, 40);
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the button but a click does not focus it, so a text field being edited keeps its
    // focus.
    setFocusPolicy(Qt::TabFocus);
    setToolTip(trKey(QStringLiteral("Fill from the English name")));
}

// The press is taken here so that it does not reach the text field behind the button.
void FillNameButton::mousePressEvent(QMouseEvent *event) { event->accept(); }

// The accepted press makes this widget receive the release wherever the pointer is by then, so the
// rect check lets the user cancel by dragging off before letting go.
void FillNameButton::mouseReleaseEvent(QMouseEvent *event) {
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void FillNameButton::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A held key clicks once: its repeats are swallowed without a signal, and are still
        // accepted so they go no further.
        if (!event->isAutoRepeat())
            emit clicked();
        event->accept();
        return;
    default:
        LottieView::keyPressEvent(event);
    }
}

void FillNameButton::paintEvent(QPaintEvent *event) {
    LottieView::paintEvent(event);
    if (!hasFocus())
        return;
    // The ring of the round glyph buttons beside it, over the animation.
    QPainter p(this);
    // The 40 by 40 rectangle grows to 42 by 42, and half that height, 21, as the radius makes the
    // ring a circle.
    const QRectF ring = QRectF(rect()).adjusted(-1, -1, 1, 1);
    paintFocusRing(p, ring, ring.height() / 2, focusRingColor());
}

// The row is returned without a parent, so the caller must place it in a widget that will own it.
// `clear` moves into the row with the button. `fill` is connected as it is, without a check for an
// empty function, so it must be callable.
QWidget *fillNameEnd(const QString &name, std::function<void()> fill, QWidget *clear, int spacing) {
    auto *end = new QWidget;
    auto *row = new QHBoxLayout(end);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    auto *button = new FillNameButton(end);
    button->setObjectName(name + QStringLiteral("Fill"));
    QObject::connect(button, &FillNameButton::clicked, button, std::move(fill));
    row->addWidget(button);
    row->addWidget(clear);
    return end;
}

}  // namespace zestiva
