#pragma once
// What a printed page shows, read from its picture where the text layer cannot tell: whether a
// table's rules run the whole height of its rows (a cell shorter than its row leaves its rule
// short of the row's top and foot).
//
// Positions are in the picture's pixels; `pixels(box, dpi)` turns a word's box in points into
// them.

#include <QImage>
#include <QList>
#include <QRect>
#include <QRectF>

namespace docink {

inline bool isInk(QRgb pixel) { return qGray(pixel) < 128; }

inline QRect pixels(const QRectF &points, double dpi) {
    const double k = dpi / 72.0;
    return QRectF(points.left() * k, points.top() * k, points.width() * k, points.height() * k).toAlignedRect();
}

// Whether column `x` is inked over every row of [top, bottom] (a rule one pixel either side
// counts: a rule of a CSS pixel may fall between two of the picture's).
inline bool inkedDown(const QImage &page, int x, int top, int bottom) {
    for (int y = top; y <= bottom; ++y) {
        bool ink = false;
        for (int dx = -1; dx <= 1 && !ink; ++dx)
            ink = page.rect().contains(x + dx, y) && isInk(page.pixel(x + dx, y));
        if (!ink)
            return false;
    }
    return true;
}

// The vertical rules of a table row: the runs of columns of [left, right] inked over the whole of
// [top, bottom] (a band inside the row, where no letter is as tall), each at its first column.
inline QList<int> rulesAcross(const QImage &page, int left, int right, int top, int bottom) {
    QList<int> rules;
    bool previous = false;
    for (int x = left; x <= right; ++x) {
        bool whole = true;
        for (int y = top; y <= bottom && whole; ++y)
            whole = page.rect().contains(x, y) && isInk(page.pixel(x, y));
        if (whole && !previous)
            rules.append(x);
        previous = whole;
    }
    return rules;
}

// A length in mm as the picture's pixels at `dpi`.
inline int mmPixels(double mm, double dpi) { return int(mm / 25.4 * dpi); }

}  // namespace docink
