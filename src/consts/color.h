#pragma once
// The named colours that every screen reads (`color::Submit`, `color::Bg`, ...). Values are
// ARGB; alpha is kept, so the translucent ones stay translucent.

#include <QColor>

namespace zestiva {

// The colour of an ARGB value, made at compile time (QColor::fromRgba gives the same colour but is
// not constexpr, so every file that includes this one would make each colour again at start).
constexpr QColor argb(QRgb value) { return QColor(qRed(value), qGreen(value), qBlue(value), qAlpha(value)); }

struct color {
    static constexpr QColor border = argb(0xFFCACFD6);
    static constexpr QColor icon = argb(0xB9919191);
    static constexpr QColor TextBlack = argb(0xFF0D0D0D);
    static constexpr QColor lightGray = argb(0xFFE6E7EE);
    static constexpr QColor Blue = argb(0xFF4F84E0);
    static constexpr QColor TextGrey = argb(0xFF646464);
    static constexpr QColor MainGrey = argb(0x47D3D3D3);
    static constexpr QColor Bg = argb(0xFFF5F8FC);
    static constexpr QColor Submit = argb(0xFF6B9CF1);
    static constexpr QColor White = argb(0xFFFFFFFF);
    static constexpr QColor white = White;
    // Blue accent (0xFF448AFF) at 70 % opacity.
    static constexpr QColor Swipe = argb(0xB2448AFF);
    static constexpr QColor Delete = argb(0xFFF76157);
    static constexpr QColor green = argb(0xFF4CAF50);
    static constexpr QColor CardWhite = argb(0xFFFBFDFC);
    static constexpr QColor DarkGrey = argb(0x46919191);
    static constexpr QColor LabelTxt = argb(0xDD000000);
    static constexpr QColor BtnBorder = LabelTxt;
    static constexpr QColor Edit = argb(0xFF73C475);
    static constexpr QColor FieldWhite = argb(0xFFF7F7F7);
};

// Colours of the theme and of a few controls that have no name of their own.
namespace palette {
inline constexpr QColor primary = argb(0xFF2196F3);  // the theme's blue swatch
inline constexpr QColor cursor = color::Blue;  // the theme's text cursor
inline constexpr QColor fieldCursor = argb(0xFF646464);  // cursor of the shared fields
inline constexpr QColor red = argb(0xFFF44336);
inline constexpr QColor blueAccent = argb(0xFF448AFF);
inline constexpr QColor cyanAccent = argb(0xFF18FFFF);
inline constexpr QColor barrier = argb(0x8A000000);
inline constexpr QColor hint = argb(0x99000000);
}  // namespace palette

}  // namespace zestiva
