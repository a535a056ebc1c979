/*
 * Turns an icon value into strokes and filled shapes on a 24 by 24 grid, and from there into a
 * pixmap or a QIcon. makeIcon calls iconPixmap, which prepares a transparent pixmap and hands it
 * to paintIcon, where the drawing itself is done. Coordinates and pen widths in the cases are grid
 * units, so both grow with the requested size.
 */
#include "consts/icons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

namespace zestiva {

namespace {

QPen strokePen(const QColor &color, qreal width, Qt::PenCapStyle cap = Qt::RoundCap) {
    QPen pen(color, width, Qt::SolidLine, cap, Qt::RoundJoin);
    return pen;
}

}  // namespace

void paintIcon(QPainter &p, Icon icon, const QRectF &box, const QColor &color) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The shorter side sets the scale and the square is centred, so the symbol is not stretched: a
    // 48 by 24 box gives side 24, scale 1 and a margin of 12 at left and right.
    const qreal side = std::min(box.width(), box.height());
    p.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    p.scale(side / 24.0, side / 24.0);
    p.setBrush(Qt::NoBrush);
    switch (icon) {
    case Icon::Check:
        p.setPen(strokePen(color, 2.6));
        p.drawPolyline(QPolygonF({{4.5, 12.5}, {9.5, 17.5}, {19.5, 6.5}}));
        break;
    case Icon::Close:
        // A square cap runs half the pen width, 1.1 units, past both end points.
        p.setPen(strokePen(color, 2.2, Qt::SquareCap));
        p.drawLine(QPointF(6.5, 6.5), QPointF(17.5, 17.5));
        p.drawLine(QPointF(17.5, 6.5), QPointF(6.5, 17.5));
        break;
    case Icon::CloseRounded:
        p.setPen(strokePen(color, 2.6));
        p.drawLine(QPointF(6.5, 6.5), QPointF(17.5, 17.5));
        p.drawLine(QPointF(17.5, 6.5), QPointF(6.5, 17.5));
        break;
    case Icon::ArrowDropDown:
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPolygon(QPolygonF({{7, 10}, {17, 10}, {12, 15}}));
        break;
    case Icon::ArrowBack:
        p.setPen(strokePen(color, 2.2));
        p.drawLine(QPointF(19.5, 12), QPointF(5, 12));
        p.drawPolyline(QPolygonF({{11.5, 5.5}, {5, 12}, {11.5, 18.5}}));
        break;
    case Icon::Menu:
        // Flat caps make the bars end exactly at 3 and 21.
        p.setPen(strokePen(color, 2.2, Qt::FlatCap));
        for (qreal y : {6.5, 12.0, 17.5})
            p.drawLine(QPointF(3, y), QPointF(21, y));
        break;
    case Icon::Person: {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QPointF(12, 8), 4, 4);
        QPainterPath body;
        body.moveTo(4, 20);
        body.lineTo(4, 18);
        body.cubicTo(4, 15.3, 9.3, 14, 12, 14);
        body.cubicTo(14.7, 14, 20, 15.3, 20, 18);
        body.lineTo(20, 20);
        body.closeSubpath();
        p.drawPath(body);
        break;
    }
    case Icon::Clock:
        p.setPen(strokePen(color, 2));
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawPolyline(QPolygonF({{12, 7}, {12, 12}, {15.5, 14}}));
        break;
    case Icon::Calendar:
        p.setPen(strokePen(color, 2));
        p.drawRoundedRect(QRectF(3.5, 5, 17, 15.5), 2, 2);
        p.drawLine(QPointF(3.5, 10), QPointF(20.5, 10));
        p.drawLine(QPointF(8, 3), QPointF(8, 6.5));
        p.drawLine(QPointF(16, 3), QPointF(16, 6.5));
        break;
    }
    p.restore();
}

QPixmap iconPixmap(Icon icon, int size, const QColor &color, qreal dpr) {
    // Zero or less asks for the application's own ratio, or 1 while no application object exists.
    if (dpr <= 0)
        dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pm(QSize(size, size) * dpr);
    // Set before the painter opens, so that drawing is in logical pixels: size 24 at ratio 1.5 has
    // 36 device pixels a side but is still painted as a 24 by 24 box.
    pm.setDevicePixelRatio(dpr);
    // A new pixmap starts with undefined content, so it is cleared first.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    paintIcon(p, icon, QRectF(0, 0, size, size), color);
    return pm;
}

QIcon makeIcon(Icon icon, const QColor &color, int size) {
    QIcon out;
    out.addPixmap(iconPixmap(icon, size, color));
    return out;
}

}  // namespace zestiva
