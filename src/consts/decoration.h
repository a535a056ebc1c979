#pragma once
// Text styles of the interface, all on the Quicksand typeface. A style is a font plus an
// optional colour and overflow; what is not given stays the widget's own. Sizes are logical
// pixels. Each style's font lists the Noto faces after Quicksand, so Gujarati and Devanagari
// text falls back to a face that has their glyphs (with a real bold).

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace zestiva {

// Family names the styles use; loadAppFonts() maps each onto the installed face.
namespace fonts {
inline constexpr QLatin1String medium("Quicksand-Medium");
inline constexpr QLatin1String semiBold("Quicksand-SemiBold");
inline constexpr QLatin1String regular("Quicksand-Regular");
// The faces that carry the Indic scripts of the interface, in fallback order.
QStringList indicFallbacks();
}  // namespace fonts

struct TextStyle {
    QFont font;
    std::optional<QColor> color;
    std::optional<Qt::TextElideMode> overflow;

    // Sets the font and, when given, the colour (window text, text and button text roles).
    void applyTo(QWidget *widget) const;
    // The same style as a style-sheet fragment ("font-family: ...; font-size: ...px; ...").
    QString css() const;
};

TextStyle mediumTextStyle(qreal size, std::optional<QColor> color = std::nullopt);
TextStyle boldTextStyle(qreal size, std::optional<QColor> color = std::nullopt);
TextStyle normalTextStyle(qreal size, std::optional<QColor> color = std::nullopt,
                          std::optional<Qt::TextElideMode> overflow = std::nullopt);
// Size 15, weight 900, `color::Submit`.
TextStyle modernTextStyle();

// A font of `family` (one of fonts::*) at `weight` and pixel size `size`, with the Indic
// fallbacks; weight < 0 keeps the normal weight.
QFont styleFont(const QString &family, int weight, qreal size);

// Registers the Quicksand and Noto faces with the font database and maps the style families
// onto them. Safe to call more than once. Returns false when a Quicksand face is missing (the
// styles then fall back to the system's sans-serif).
bool loadAppFonts();

// The interface's base font: Quicksand Regular at `size` pixels with the Indic fallbacks.
QFont interfaceFont(qreal size = 14);

}  // namespace zestiva
