#pragma once
// What a printed page shows, read from its picture where the text layer cannot tell: whether the
// letters of a word reach as low as their face draws them (a cell that cuts its text leaves the
// text layer whole but takes the feet of g, p, y and of the Indic vowel signs below the line), and
// whether a table's rules run the whole height of its rows.
//
// Positions are in the picture's pixels; `pixels(box, dpi)` turns a word's box in points into
// them.

#include <QImage>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QString>

namespace docink {

inline bool isInk(QRgb pixel) { return qGray(pixel) < 128; }

inline QRect pixels(const QRectF &points, double dpi) {
    const double k = dpi / 72.0;
    return QRectF(points.left() * k, points.top() * k, points.width() * k, points.height() * k).toAlignedRect();
}

// The lowest row of ink inside `box`, as a share of the box's height from its top; -1 when the
// box shows no ink. A word's box spans its face's ascent and descent, so a word whose letters
// reach below the line shows ink near the foot of its box.
inline double inkFoot(const QImage &page, const QRect &box) {
    const QRect inside = box.intersected(page.rect());
    for (int y = inside.bottom(); y >= inside.top(); --y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (isInk(page.pixel(x, y)))
                return double(y - box.top() + 1) / box.height();
    return -1;
}

// Whether a word has a letter that reaches below the line: g j p q y in Latin, the vowel signs u,
// uu and vocalic r below the letter in Gujarati and Devanagari.
inline bool reachesBelowTheLine(const QString &word) {
    static const QString below = QStringLiteral("gjpqy\u0AC1\u0AC2\u0AC3\u0941\u0942\u0943");
    for (const QChar c : word)
        if (below.contains(c))
            return true;
    return false;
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
