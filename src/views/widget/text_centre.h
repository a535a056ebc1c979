#pragma once
// Where a one-line text sits in a box. Latin text keeps the font's own line centring, so the words
// of buttons side by side share one baseline. Gujarati and Devanagari come from fallback faces whose
// marks reach far above the line; placed by the interface face's line they sit visibly high, so
// they are centred by the outline of their glyphs instead.

#include <QFont>
#include <QRectF>
#include <QString>

namespace zestiva {

// True when `text` holds Gujarati or Devanagari letters.
bool hasIndicScript(const QString &text);
// The baseline (y) at which `text` in `font` is centred vertically in `box`.
qreal centredBaseline(const QFont &font, const QString &text, const QRectF &box);

}  // namespace zestiva
