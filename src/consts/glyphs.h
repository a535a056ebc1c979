#pragma once
// The code points of the Material symbols font that symbolButton and materialIconPixmap draw
// (a second set of symbols beside the vector ones of consts/icons.h).

namespace zestiva {

namespace glyph {
inline constexpr char16_t add = 0xe145;
inline constexpr char16_t remove = 0xe872;  // delete
inline constexpr char16_t edit = 0xe3c9;
inline constexpr char16_t pdf = 0xe415;  // picture_as_pdf
inline constexpr char16_t close = 0xe5cd;
inline constexpr char16_t dragHandle = 0xe25d;
inline constexpr char16_t person = 0xe7fd;
inline constexpr char16_t expandMore = 0xe5cf;
inline constexpr char16_t expandLess = 0xe5ce;
}  // namespace glyph

}  // namespace zestiva
