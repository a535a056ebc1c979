#include "views/widget/on_off_switch.h"

#include "consts/color.h"
#include "views/widget/box_decoration.h"

#include <QPainter>
#include <algorithm>

namespace zestiva {

OnOffSwitch::OnOffSwitch(bool on, qreal scale, QWidget *parent) : QAbstractButton(parent), m_scale(scale) {
    setCheckable(true);
    setChecked(on);
    setCursor(Qt::PointingHandCursor);
    // Tab reaches it and Space flips it; a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(sizeHint());
    setAccessibleName(on ? QStringLiteral("on") : QStringLiteral("off"));
    connect(this, &QAbstractButton::toggled, this,
            [this](bool checked) { setAccessibleName(checked ? QStringLiteral("on") : QStringLiteral("off")); });
}

void OnOffSwitch::nextCheckState() {
    const bool wanted = !isChecked();
    if (m_flipsItself)
        setChecked(wanted);
    emit flipRequested(wanted);
}

QSize OnOffSwitch::sizeHint() const { return QSize(qRound(59 * m_scale), qRound(40 * m_scale)); }

namespace {

// A rounded track in `on` or `off` colour with a white knob at its right end when on, at its
// left end when off (disabled: greyed).
void paintSwitch(QPainter &p, const QRectF &track, bool checked, const QColor &on, const QColor &off, bool enabled) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = checked ? on : off;
    if (!enabled)
        fill = QColor::fromRgba(0x61000000);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const qreal inset = std::max<qreal>(2, track.height() / 8);
    const qreal d = track.height() - 2 * inset;
    const qreal x = checked ? track.right() - inset - d : track.left() + inset;
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(x, track.top() + inset, d, d));
    p.restore();
}

}  // namespace

void OnOffSwitch::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const QSizeF track(52 * m_scale, 32 * m_scale);
    const QRectF box((width() - track.width()) / 2, (height() - track.height()) / 2, track.width(), track.height());
    QColor on = color::Edit;
    QColor off = color::Delete;
    on.setAlphaF(0.8);
    off.setAlphaF(0.8);
    paintSwitch(p, box, isChecked(), on, off, isEnabled());
    if (hasFocus()) {
        // A solid line in the focus blue just outside the track: the track leaves no room inside.
        const QRectF ring = box.adjusted(-1.5, -1.5, 1.5, 1.5);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(focusRingColor(), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(ring, ring.height() / 2, ring.height() / 2);
    }
}

}  // namespace zestiva
