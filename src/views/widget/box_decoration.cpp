/*
 * Paints rounded boxes with an optional shadow and line, and the dotted focus ring. paintBox lays
 * the shadow down first through paintBoxShadow, then the fill, then the line. A shadow is drawn
 * once into an off-screen image, softened by blurImage and kept in QPixmapCache, so later paints
 * with the same key only draw the pixmap. blurImage runs the row blur on the image, then on its
 * transposed copy, which covers both directions.
 */
#include "views/widget/box_decoration.h"

#include "consts/color.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace zestiva {

namespace {

// One horizontal pass of a box blur of half-width r over every row (premultiplied ARGB32).
void boxBlurRows(QImage &img, int r) {
    if (r <= 0)
        return;
    const int w = img.width();
    const int h = img.height();
    // Both ends are included, so r = 2 averages 5 pixels. Pixels beyond the row count as
    // transparent but still take part in the division, which makes the edges fade.
    const int window = 2 * r + 1;
    std::vector<quint32> line(static_cast<size_t>(w));
    for (int y = 0; y < h; ++y) {
        auto *row = reinterpret_cast<quint32 *>(img.scanLine(y));
        // The row is overwritten from left to right while the window still needs old values, so
        // the sums read from this copy.
        std::copy(row, row + w, line.begin());
        int sum[4] = {0, 0, 0, 0};
        auto px = [&](int x) -> quint32 { return (x < 0 || x >= w) ? 0u : line[size_t(x)]; };
        for (int x = -r; x <= r; ++x) {
            const quint32 c = px(x);
            for (int k = 0; k < 4; ++k)
                sum[k] += int((c >> (8 * k)) & 0xFF);
        }
        for (int x = 0; x < w; ++x) {
            quint32 out = 0;
            for (int k = 0; k < 4; ++k)
                out |= quint32(sum[k] / window) << (8 * k);
            row[x] = out;
            // Sliding the window by one adds the pixel entering on the right and removes the one
            // leaving on the left, so the cost per pixel does not grow with r.
            const quint32 add = px(x + r + 1);
            const quint32 sub = px(x - r);
            for (int k = 0; k < 4; ++k)
                sum[k] += int((add >> (8 * k)) & 0xFF) - int((sub >> (8 * k)) & 0xFF);
        }
    }
}

// The matrix swaps x and y, so columns become rows for boxBlurRows; applying it a second time
// restores the orientation.
QImage transposed(const QImage &img) { return img.transformed(QTransform(0, 1, 1, 0, 0, 0)); }

// Half-widths of three box passes whose sum approximates a Gaussian of `sigma`.
std::array<int, 3> boxRadii(qreal sigma) {
    // Worked for sigma 2: ideal is about 4.12, wl goes from 4 down to the odd 3, wu is 5, and
    // mIdeal is 1.5, which rounds to 2. Two passes of width 3 and one of width 5 follow, so the
    // half-widths are 1, 1 and 2.
    const qreal ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
    int wl = int(std::floor(ideal));
    if (wl % 2 == 0)
        --wl;
    const int wu = wl + 2;
    const qreal mIdeal = (12 * sigma * sigma - 3 * wl * wl - 12 * wl - 9) / (-4 * wl - 4);
    const int m = int(std::round(mIdeal));
    std::array<int, 3> out{};
    for (int i = 0; i < 3; ++i)
        out[size_t(i)] = ((i < m ? wl : wu) - 1) / 2;
    return out;
}

}  // namespace

BoxShadow defaultShadow() { return {color::lightGray, 5, 2, QPointF(1, 2)}; }

qreal blurSigma(qreal blurRadius) { return blurRadius > 0 ? blurRadius * 0.57735 + 0.5 : 0; }

void blurImage(QImage &image, qreal sigma) {
    if (sigma <= 0.3 || image.isNull())
        return;
    // boxBlurRows reads and writes each pixel as one 32-bit value, and premultiplied colour keeps
    // transparent neighbours from tinting the average.
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto radii = boxRadii(sigma);
    for (int r : radii)
        boxBlurRows(image, r);
    QImage t = transposed(image);
    for (int r : radii)
        boxBlurRows(t, r);
    image = transposed(t);
}

void paintBoxShadow(QPainter &p, const QRectF &rect, qreal radius, const BoxShadow &s) {
    if (!s.color.isValid() || s.color.alpha() == 0 || rect.isEmpty())
        return;
    const qreal sigma = blurSigma(s.blurRadius);
    // Room for the blur to fade out on each side: blur radius 5 gives a sigma of about 3.39, hence
    // a pad of 12.
    const int pad = int(std::ceil(3 * sigma)) + 1;
    const QRectF shape = rect.adjusted(-s.spreadRadius, -s.spreadRadius, s.spreadRadius, s.spreadRadius);
    // The corner radius grows with the spread, but a square box keeps a square shadow.
    const qreal r = radius > 0 ? radius + s.spreadRadius : 0;
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // The key holds what changes the pixels. Position and offset are left out because they only
    // matter when the pixmap is drawn; a new input to the drawing below must be added here.
    const QString key = QStringLiteral("zshadow:%1x%2:%3:%4:%5:%6")
                            .arg(shape.width())
                            .arg(shape.height())
                            .arg(r)
                            .arg(sigma)
                            .arg(s.color.rgba())
                            .arg(dpr);
    QPixmap pm;
    if (!QPixmapCache::find(key, &pm)) {
        const QSize logical(int(std::ceil(shape.width())) + 2 * pad, int(std::ceil(shape.height())) + 2 * pad);
        QImage img(logical * dpr, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        {
            // The inner block ends this painter before the image is blurred.
            QPainter ip(&img);
            ip.setRenderHint(QPainter::Antialiasing);
            ip.scale(dpr, dpr);
            ip.setPen(Qt::NoPen);
            ip.setBrush(s.color);
            ip.drawRoundedRect(QRectF(pad, pad, shape.width(), shape.height()), r, r);
        }
        // The image is in device pixels, so sigma is scaled too: at a ratio of 2 the blur spans
        // twice as many pixels and looks the same size.
        blurImage(img, sigma * dpr);
        pm = QPixmap::fromImage(img);
        pm.setDevicePixelRatio(dpr);
        QPixmapCache::insert(key, pm);
    }
    // Stepping back by the pad puts the shape inside the pixmap, not the pixmap's corner, at the
    // offset position.
    p.drawPixmap(shape.topLeft() + s.offset - QPointF(pad, pad), pm);
}

void paintBox(QPainter &p, const QRectF &rect, qreal radius, const QColor &fill, const std::optional<BoxShadow> &shadow,
              const QPen &line) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (shadow)
        paintBoxShadow(p, rect, radius, *shadow);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(rect, radius, radius);
    if (line.style() != Qt::NoPen && line.widthF() > 0) {
        const qreal half = line.widthF() / 2;
        p.setPen(line);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(rect.adjusted(half, half, -half, -half), std::max<qreal>(0, radius - half),
                          std::max<qreal>(0, radius - half));
    }
    p.restore();
}

void paintFocusRing(QPainter &p, const QRectF &rect, qreal radius, const QColor &color) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 1.5, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    // Reducing the radius by the inset keeps the ring's corners concentric with the box's.
    const qreal r = std::max<qreal>(0, radius - 3);
    p.drawRoundedRect(rect.adjusted(3, 3, -3, -3), r, r);
    p.restore();
}

QColor focusRingColor() { return color::Blue; }

}  // namespace zestiva
