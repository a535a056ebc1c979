#pragma once
// The largest photo of a menu item or a menu category that is accepted for cropping and upload,
// and the hint under an empty photo box that states it.

#include <QString>
#include <QtGlobal>

namespace zestiva {

inline constexpr qint64 kMaxPhotoBytes = 1048576;

inline constexpr qint64 kBytesPerMegabyte = 1024 * 1024;
static_assert(kMaxPhotoBytes % kBytesPerMegabyte == 0, "the photo hint states the limit in whole megabytes");
inline constexpr qint64 kMaxPhotoMegabytes = kMaxPhotoBytes / kBytesPerMegabyte;

// The key of the interface text that states the limit: "(Valid under 1MB)". It is made from the
// limit, so the hint never names another one: a limit whose text the tables lack shows the key
// itself, in English, in every language.
inline QString photoLimitHintKey() { return QStringLiteral("(Valid under %1MB)").arg(kMaxPhotoMegabytes); }

}  // namespace zestiva
