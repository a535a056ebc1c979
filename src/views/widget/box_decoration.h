#pragma once
// Painting of the boxes that controls share: a rounded rectangle with a fill, an optional line
// and an optional soft shadow (colour, blur radius, spread, offset), plus the Gaussian blur
// the shadows and the busy overlay's veil are made with.

#include <QColor>
#include <QImage>
#include <QMargins>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <optional>

class QPainter;

namespace zestiva {

struct BoxShadow {
    QColor color;
    qreal blurRadius = 0;
    qreal spreadRadius = 0;
    QPointF offset;
};

// `color::lightGray`, spread 2, blur 5, offset 1 right and 2 down.
BoxShadow defaultShadow();

// Standard deviation of the Gaussian that a shadow of `blurRadius` is blurred with.
qreal blurSigma(qreal blurRadius);

// Blurs `image` in place (three box passes approximating a Gaussian of `sigma`). The image is
// converted to premultiplied ARGB32 first.
void blurImage(QImage &image, qreal sigma);

void paintBoxShadow(QPainter &painter, const QRectF &rect, qreal radius, const BoxShadow &shadow);
// Shadow (when given), fill, then the line (when its style is not NoPen) of a rounded box.
void paintBox(QPainter &painter, const QRectF &rect, qreal radius, const QColor &fill,
              const std::optional<BoxShadow> &shadow = std::nullopt, const QPen &line = Qt::NoPen);

// The keyboard focus mark of a control whose box is `rect` (corner `radius`): a dotted line
// 3 inside the box, in `color` (white on a filled button, the focus blue on a light one).
void paintFocusRing(QPainter &painter, const QRectF &rect, qreal radius, const QColor &color);
// The focus blue of the controls drawn on a light background.
QColor focusRingColor();

}  // namespace zestiva
