/*
 * Shows a two-state switch that leaves its own state alone when clicked. A click only emits the
 * opposite of the current value; after construction, setOn() alone changes the state, together
 * with the accessible name and the picture.
 */
#include "views/widget/confirm_switch.h"

#include "consts/color.h"

#include <QPainter>

namespace zestiva {

ConfirmSwitch::ConfirmSwitch(bool on, qreal scale, QWidget *parent)
    : QAbstractButton(parent), m_on(on), m_scale(scale) {
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(on ? QStringLiteral("on") : QStringLiteral("off"));
    connect(this, &QAbstractButton::clicked, this, [this] { emit flipRequested(!m_on); });
}

void ConfirmSwitch::setOn(bool on) {
    if (m_on == on)
        return;
    m_on = on;
    setAccessibleName(on ? QStringLiteral("on") : QStringLiteral("off"));
    update();
}

QSize ConfirmSwitch::sizeHint() const { return QSize(qRound(59 * m_scale), qRound(40 * m_scale)); }

void ConfirmSwitch::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QSizeF track(52 * m_scale, 32 * m_scale);
    const QRectF box((width() - track.width()) / 2, (height() - track.height()) / 2, track.width(), track.height());
    QColor fill = m_on ? color::Edit : color::Delete;
    fill.setAlphaF(0.8);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    // At scale 1 the knob is 32 - 8 = 24 across and keeps 4 from the track's edge: measured from
    // the track's left end, it starts at 4 when off and at 52 - 4 - 24 = 24 when on.
    const qreal d = box.height() - 8 * m_scale;
    const qreal x = m_on ? box.right() - 4 * m_scale - d : box.left() + 4 * m_scale;
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(x, box.top() + 4 * m_scale, d, d));
}

}  // namespace zestiva
