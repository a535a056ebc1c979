/*
 * Finds the baseline by glyph outline for Gujarati and Devanagari, and by font metrics for other
 * text or an empty outline.
 */
#include "views/widget/text_centre.h"

#include <QFontMetricsF>
#include <QPainterPath>

namespace zestiva {

bool hasIndicScript(const QString &text) {
    for (const QChar c : text) {
        const QChar::Script s = c.script();
        if (s == QChar::Script_Gujarati || s == QChar::Script_Devanagari)
            return true;
    }
    return false;
}

qreal centredBaseline(const QFont &font, const QString &text, const QRectF &box) {
    if (hasIndicScript(text)) {
        QPainterPath outline;
        outline.addText(0, 0, font, text);
        const QRectF ink = outline.boundingRect();
        if (!ink.isEmpty())
            return box.center().y() - (ink.top() + ink.bottom()) / 2;
    }
    const QFontMetricsF fm(font);
    return box.top() + (box.height() - fm.ascent() - fm.descent()) / 2 + fm.ascent();
}

}  // namespace zestiva
