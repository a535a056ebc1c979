#pragma once
// The application theme: light in every case (also when the system asks for a dark one), blue
// primary colour, the text cursor in `color::Blue`, Quicksand as the interface font.

#include <QColor>
#include <QPalette>

namespace zestiva {

// Loads the typefaces and sets the application's style, palette and font. Idempotent.
void applyAppTheme();

// The light palette of the theme.
QPalette lightPalette();

}  // namespace zestiva
