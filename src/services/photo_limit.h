#pragma once
// The largest photo of a menu item or a menu category that is accepted for cropping and upload.

#include <QtGlobal>

namespace zestiva {

inline constexpr qint64 kMaxPhotoBytes = 1048576;

}  // namespace zestiva
