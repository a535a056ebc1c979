/*
 * Paints a rounded background beneath the text that QLabel draws itself.
 */
#include "views/widget/pill_label.h"

#include <QPainter>

namespace zestiva {

PillLabel::PillLabel(const QString &text, const QColor &background, qreal radius, const QMargins &padding,
                     QWidget *parent)
    : QLabel(parent), m_background(background), m_radius(radius) {
    setTextFormat(Qt::PlainText);
    setText(text);
    setContentsMargins(padding);
    setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize PillLabel::sizeHint() const {
    if (!wordWrap())
        return QLabel::sizeHint();
    const QMargins m = contentsMargins();
    // Measures the whole text as one line: 80 of text with 12 of padding on both sides and no
    // margin() asks for 106.
    const int width = fontMetrics().horizontalAdvance(text()) + m.left() + m.right() + 2 * margin() + 2;
    return {width, heightForWidth(width)};
}

void PillLabel::paintEvent(QPaintEvent *event) {
    {
        // The inner block ends this painter before QLabel opens its own on the same widget.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_background);
        p.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
    }
    QLabel::paintEvent(event);
}

}  // namespace zestiva
