#pragma once
// The small symbols of the interface, drawn as vectors on a 24-unit grid so they stay crisp at
// any size and take any colour.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRectF>

class QPainter;

namespace zestiva {

enum class Icon {
    Check,
    Close,
    CloseRounded,
    ArrowDropDown,
    ArrowBack,
    Menu,
    Person,
    Clock,
    Calendar,
};

// Draws `icon` fitted into `box` in `color`.
void paintIcon(QPainter &painter, Icon icon, const QRectF &box, const QColor &color);
// The symbol as a square pixmap of `size` logical pixels (sharp on high-density screens).
QPixmap iconPixmap(Icon icon, int size, const QColor &color, qreal devicePixelRatio = 0);
QIcon makeIcon(Icon icon, const QColor &color, int size = 24);

}  // namespace zestiva
