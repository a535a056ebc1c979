/*
 * Draws a fixed set of pictures with QPainter from a few shared colours and sizes. Small helpers
 * draw one ornament each; cover, page, tableCard, logo and background combine shapes inside paint,
 * which sets up the image and the painter. paintTemplatePicture picks the composition for a key,
 * and rootPicture keeps one of the results as JPEG bytes. Some helpers leave the pen and brush
 * changed, so code that draws after them must set its own.
 */
#include "picture_painter.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace standin {

namespace {

const QSize kPortrait(827, 1169);  // A4 at 100 dots per inch
const QSize kLandscape(1169, 827);
const QSize kCard(900, 600);

const QColor kMaroon(0x7B, 0x1E, 0x1E);
const QColor kGold(0xC9, 0x9A, 0x2E);
const QColor kCream(0xFF, 0xF8, 0xE7);
const QColor kSaffron(0xE8, 0x8B, 0x1A);
const QColor kLeaf(0x2F, 0x6B, 0x3A);

void fillVertical(QPainter &p, const QRectF &r, const QColor &top, const QColor &bottom) {
    // The gradient line runs down the left edge of `r`, so the colour varies with height only and
    // a band gets the full run of shades within its own height.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

// A double rule around the picture, `inset` from its edges.
void frame(QPainter &p, const QRectF &r, qreal inset, const QColor &color) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(color, 4));
    p.drawRect(r.adjusted(inset, inset, -inset, -inset));
    p.setPen(QPen(color, 1.5));
    // The inner rule lies 10 further in: an inset of 28 puts the two at 28 and 38 from the edges.
    p.drawRect(r.adjusted(inset + 10, inset + 10, -inset - 10, -inset - 10));
}

// A flourish in each corner of the frame: a quarter ring and a diamond.
void corners(QPainter &p, const QRectF &r, qreal inset, qreal size, const QColor &color) {
    const QRectF inner = r.adjusted(inset, inset, -inset, -inset);
    // Clockwise from the top left, in step with the quarter turns below: the corner at index i
    // needs i turns of 90 degrees for its flourish to point into the picture.
    const QPointF points[] = {inner.topLeft(), inner.topRight(), inner.bottomRight(), inner.bottomLeft()};
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(points[i]);
        p.rotate(90.0 * i);
        p.setPen(QPen(color, 3));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so 90
        // degrees from 270 cover the lower right quarter, the one facing inwards at the top left
        // corner.
        p.drawArc(QRectF(-size, -size, 2 * size, 2 * size), 270 * 16, 90 * 16);
        p.drawArc(QRectF(-size * 0.6, -size * 0.6, 1.2 * size, 1.2 * size), 270 * 16, 90 * 16);
        QPainterPath diamond;
        // For a size of 70 the diamond is centred 24.5 in from both sides and reaches 15.4 each
        // way, thus from 9.1 to 39.9.
        const qreal d = size * 0.22;
        const QPointF c(size * 0.35, size * 0.35);
        diamond.moveTo(c + QPointF(0, -d));
        diamond.lineTo(c + QPointF(d, 0));
        diamond.lineTo(c + QPointF(0, d));
        diamond.lineTo(c + QPointF(-d, 0));
        diamond.closeSubpath();
        p.setBrush(color);
        p.drawPath(diamond);
        p.restore();
    }
}

// A flower of `petals` ellipses around a centre, with rings.
void medallion(QPainter &p, const QPointF &centre, qreal radius, const QColor &petal, const QColor &ring,
               int petals = 12) {
    p.save();
    p.translate(centre);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < petals; ++i) {
        // Saved and restored per petal so that each angle is measured from zero; without it the
        // turns would add up.
        p.save();
        p.rotate(360.0 * i / petals);
        p.setBrush(petal);
        // The petal stands above the centre, from 0.33 to 0.95 of the radius. Its inner tip passes
        // just under the ring at 0.35, which is drawn later and so lies on top.
        p.drawEllipse(QRectF(-radius * 0.16, -radius * 0.95, radius * 0.32, radius * 0.62));
        p.restore();
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ring, 4));
    p.drawEllipse(QPointF(0, 0), radius, radius);
    p.setPen(QPen(ring, 2));
    p.drawEllipse(QPointF(0, 0), radius * 0.35, radius * 0.35);
    p.setBrush(ring);
    p.drawEllipse(QPointF(0, 0), radius * 0.12, radius * 0.12);
    p.restore();
}

// A row of small beads between two points.
void beads(QPainter &p, const QPointF &from, const QPointF &to, int count, qreal radius, const QColor &color) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // `count` is the number of gaps, so 24 gives 25 beads with one on each end point. It must be
    // above zero, as it divides the distance.
    for (int i = 0; i <= count; ++i)
        p.drawEllipse(from + (to - from) * (qreal(i) / count), radius, radius);
}

// A picture of `size` drawn by `draw` with smooth edges.
template <typename Draw>
QImage paint(const QSize &size, Draw draw, QImage::Format format = QImage::Format_RGB32) {
    QImage img(size, format);
    // A new QImage has undefined pixels, so all of them are set before drawing. The format with
    // alpha starts transparent, which leaves the area outside the round logo clear.
    img.fill(format == QImage::Format_RGB32 ? QColor(Qt::white) : QColor(Qt::transparent));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, QRectF(img.rect()));
    return img;
}

QImage cover() {
    return paint(kPortrait, [](QPainter &p, const QRectF &r) {
        // The radius is 818.3 while a corner is about 716 from the centre, so the corners stay a
        // little lighter than the last colour.
        QRadialGradient g(r.center(), r.height() * 0.7);
        g.setColorAt(0, kMaroon.lighter(140));
        g.setColorAt(1, kMaroon.darker(130));
        p.fillRect(r, g);
        frame(p, r, 28, kGold);
        // An inset of 48 keeps the flourishes inside the frame's inner rule at 38.
        corners(p, r, 48, 70, kGold);
        medallion(p, QPointF(r.center().x(), r.height() * 0.42), 170, kSaffron, kGold, 16);
        beads(p, QPointF(160, r.height() * 0.70), QPointF(r.width() - 160, r.height() * 0.70), 24, 4, kGold);
    });
}

// A light page for the menu's running pages: text goes on it.
QImage page(const QSize &size, bool headerBand) {
    return paint(size, [headerBand](QPainter &p, const QRectF &r) {
        fillVertical(p, r, kCream, kCream.darker(104));
        if (headerBand) {
            const QRectF band(0, 0, r.width(), r.height() * 0.12);
            fillVertical(p, band, kMaroon, kMaroon.darker(120));
            p.fillRect(QRectF(0, band.bottom(), r.width(), 6), kGold);
        }
        // Drawn after the band, which would otherwise cover the upper part of the frame.
        frame(p, r, 22, kGold);
        // With a band, the upper flourishes lie 40 to 86 from the top, on maroon (the band is
        // 140.28 high in portrait, 99.24 in landscape), where maroon ones would not show.
        corners(p, r, 40, 46, headerBand ? kGold : kMaroon);
        beads(p, QPointF(120, r.height() - 60), QPointF(r.width() - 120, r.height() - 60), 30, 3, kGold);
    });
}

QImage tableCard(const QColor &accent, bool twoFlowers) {
    // `accent` may be captured by reference because paint calls the function before it returns and
    // does not keep it.
    return paint(kCard, [&accent, twoFlowers](QPainter &p, const QRectF &r) {
        fillVertical(p, r, kCream, Qt::white);
        p.fillRect(QRectF(0, 0, r.width(), 18), accent);
        p.fillRect(QRectF(0, r.height() - 18, r.width(), 18), accent);
        frame(p, r, 30, accent);
        if (twoFlowers) {
            // Each flower spans 65 to 175 from its side, clear of the frame's inner rule at 40,
            // and 550 stay free between the two.
            medallion(p, QPointF(120, r.height() / 2), 55, accent.lighter(150), accent, 8);
            medallion(p, QPointF(r.width() - 120, r.height() / 2), 55, accent.lighter(150), accent, 8);
        } else {
            medallion(p, QPointF(r.width() / 2, 120), 60, accent.lighter(150), accent, 10);
        }
    });
}

// A round badge with a serving dome on a plate.
QImage logo() {
    return paint(
        QSize(512, 512),
        [](QPainter &p, const QRectF &) {
            // Half the pen's width falls outside the radius of 240, so the badge reaches 247 from
            // the centre and fits the 512 square.
            p.setPen(QPen(kGold, 14));
            p.setBrush(kMaroon);
            p.drawEllipse(QPointF(256, 256), 240, 240);
            p.setPen(Qt::NoPen);
            p.setBrush(kGold);
            QPainterPath dome;
            // The path starts where the arc begins, at the left end of the dome's base, so arcTo
            // adds no joining line. The negative sweep goes clockwise over the top to (396, 320),
            // and closing the path draws the flat base.
            dome.moveTo(116, 320);
            dome.arcTo(QRectF(116, 170, 280, 300), 180, -180);
            dome.closeSubpath();
            p.drawPath(dome);
            p.drawRoundedRect(QRectF(96, 330, 320, 22), 11, 11);
            p.drawEllipse(QPointF(256, 160), 18, 18);
            p.setBrush(kGold.lighter(135));
            p.drawEllipse(QRectF(160, 230, 40, 60));
        },
        QImage::Format_ARGB32);
}

// A page of light dots.
QImage background() {
    return paint(kPortrait, [](QPainter &p, const QRectF &r) {
        p.fillRect(r, kCream);
        p.setPen(Qt::NoPen);
        p.setBrush(kGold.lighter(160));
        for (int y = 40; y < r.height(); y += 60) {
            // `y / 60` is the row number: rows at 40 and 160 start at 40, those at 100 and 220 at
            // 70, which staggers the dots by half a step.
            for (int x = (y / 60) % 2 ? 70 : 40; x < r.width(); x += 60)
                p.drawEllipse(QPointF(x, y), 5, 5);
        }
    });
}

// Grey in 256 shades, not just two tones.
QImage blackAndWhite(const QImage &img) { return img.convertToFormat(QImage::Format_Grayscale8); }

}  // namespace

// Each key here has its branch in paintTemplatePicture; a key added here alone would be listed but
// give a null image.
QStringList templatePictureKeys() {
    return {QStringLiteral("middleimage"),   QStringLiteral("coverimage"),
            QStringLiteral("notesimage"),    QStringLiteral("horizontalimage"),
            QStringLiteral("tableimage1_1"), QStringLiteral("tableimage2_1"),
            QStringLiteral("tableimage2_2"), QStringLiteral("tableimage3_1"),
            QStringLiteral("tableimage3_2"), QStringLiteral("logo"),
            QStringLiteral("coverimage_bw"), QStringLiteral("middleimage_bw"),
            QStringLiteral("notesimage_bw"), QStringLiteral("billimage"),
            QStringLiteral("reportimage"),   QStringLiteral("background")};
}

// Draws anew on each call, a "_bw" key by way of the colour picture. "billimage" matches
// "notesimage" and "reportimage" matches "middleimage", so a change to page shows in all of them.
QImage paintTemplatePicture(const QString &key) {
    if (key == QStringLiteral("coverimage"))
        return cover();
    if (key == QStringLiteral("middleimage"))
        return page(kPortrait, false);
    if (key == QStringLiteral("notesimage"))
        return page(kPortrait, true);
    if (key == QStringLiteral("horizontalimage"))
        return page(kLandscape, true);
    if (key == QStringLiteral("coverimage_bw"))
        return blackAndWhite(cover());
    if (key == QStringLiteral("middleimage_bw"))
        return blackAndWhite(page(kPortrait, false));
    if (key == QStringLiteral("notesimage_bw"))
        return blackAndWhite(page(kPortrait, true));
    if (key == QStringLiteral("tableimage1_1"))
        return tableCard(kMaroon, false);
    if (key == QStringLiteral("tableimage2_1"))
        return tableCard(kLeaf, false);
    if (key == QStringLiteral("tableimage2_2"))
        return tableCard(kLeaf, true);
    if (key == QStringLiteral("tableimage3_1"))
        return tableCard(kSaffron, false);
    if (key == QStringLiteral("tableimage3_2"))
        return tableCard(kSaffron, true);
    if (key == QStringLiteral("logo"))
        return logo();
    if (key == QStringLiteral("billimage"))
        return page(kPortrait, true);
    if (key == QStringLiteral("reportimage"))
        return page(kPortrait, false);
    if (key == QStringLiteral("background"))
        return background();
    return {};
}

QByteArray rootPicture(const QString &path) {
    // The default page background of the menus, drawn once.
    if (path != QStringLiteral("images/quorvel/menu/middle.jpg"))
        return {};
    // A static local is initialised once, even when several threads arrive together; later calls
    // share the same bytes.
    static const QByteArray middle = [] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        paintTemplatePicture(QStringLiteral("middleimage"))
            .convertToFormat(QImage::Format_RGB32)
            .save(&buffer, "JPEG", 85);
        return bytes;
    }();
    return middle;
}

// The browser takes the first local face it finds in a rule, so an installed Poppins wins over
// DejaVu Sans. Of the weights in steps of a hundred, 600 is the first to get the bold face.
QByteArray webFontStylesheet() {
    // A browser matches local() by a face's full or PostScript name, never by its family alone.
    // Bold text gets a bold face of its own, as the web font has one for every weight; else the
    // browser would thicken the regular face itself.
    return QByteArrayLiteral(
        "/* Poppins is not available on this machine; a local face stands in. */\n"
        "@font-face {\n"
        "  font-family: 'Poppins';\n"
        "  font-weight: 100 500;\n"
        "  src: local('Poppins Regular'), local('Poppins-Regular'), local('DejaVu Sans'), local('DejaVuSans');\n"
        "}\n"
        "@font-face {\n"
        "  font-family: 'Poppins';\n"
        "  font-weight: 600 900;\n"
        "  src: local('Poppins Bold'), local('Poppins-Bold'), local('DejaVu Sans Bold'), local('DejaVuSans-Bold');\n"
        "}\n");
}

}  // namespace standin
