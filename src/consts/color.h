#pragma once
// The named colours that every screen reads (`color::Submit`, `color::Bg`, ...). Values are
// ARGB; alpha is kept (QColor::fromRgba), so the translucent ones stay translucent.

#include <QColor>

namespace zestiva {

struct color {
    static inline const QColor border = QColor::fromRgba(0xFFCACFD6);
    static inline const QColor icon = QColor::fromRgba(0xB9919191);
    static inline const QColor TextBlack = QColor::fromRgba(0xFF0D0D0D);
    static inline const QColor lightGray = QColor::fromRgba(0xFFE6E7EE);
    static inline const QColor Blue = QColor::fromRgba(0xFF4F84E0);
    static inline const QColor TextGrey = QColor::fromRgba(0xFF646464);
    static inline const QColor MainGrey = QColor::fromRgba(0x47D3D3D3);
    static inline const QColor Bg = QColor::fromRgba(0xFFF5F8FC);
    static inline const QColor Submit = QColor::fromRgba(0xFF6B9CF1);
    static inline const QColor White = QColor::fromRgba(0xFFFFFFFF);
    static inline const QColor white = White;
    // Blue accent (0xFF448AFF) at 70 % opacity.
    static inline const QColor Swipe = QColor::fromRgba(0xB2448AFF);
    static inline const QColor Delete = QColor::fromRgba(0xFFF76157);
    static inline const QColor green = QColor::fromRgba(0xFF4CAF50);
    static inline const QColor CardWhite = QColor::fromRgba(0xFFFBFDFC);
    static inline const QColor DarkGrey = QColor::fromRgba(0x46919191);
    static inline const QColor LabelTxt = QColor::fromRgba(0xDD000000);
    static inline const QColor BtnBorder = LabelTxt;
    static inline const QColor Edit = QColor::fromRgba(0xFF73C475);
    static inline const QColor FieldWhite = QColor::fromRgba(0xFFF7F7F7);
};

// Colours of the theme and of a few controls that have no name of their own.
namespace palette {
inline const QColor primary = QColor::fromRgba(0xFF2196F3);  // the theme's blue swatch
inline const QColor cursor = color::Blue;  // the theme's text cursor
inline const QColor fieldCursor = QColor::fromRgba(0xFF646464);  // cursor of the shared fields
inline const QColor red = QColor::fromRgba(0xFFF44336);
inline const QColor blueAccent = QColor::fromRgba(0xFF448AFF);
inline const QColor cyanAccent = QColor::fromRgba(0xFF18FFFF);
inline const QColor barrier = QColor::fromRgba(0x8A000000);
inline const QColor hint = QColor::fromRgba(0x99000000);
}  // namespace palette

}  // namespace zestiva
