#pragma once
// Pictures shipped in the application's resources.

#include <QPixmap>
#include <QString>

namespace zestiva {

// The PNG picture at `resource` (":/assets/..."), read by the toolkit's own PNG reader. A plain
// QPixmap(path) first asks every image format plugin whether it knows the data, loading each
// plugin (and the SVG module) on the way; a bundled PNG needs none of them. Null when unreadable.
QPixmap bundledPng(const QString &resource);

// A picture that the build stored raw (":/raw/<name>.argb32", made from assets/<name>.png by
// tools/raw_picture.cpp): its pixels are used as they are stored, nothing is decoded. The first
// screen's pictures are stored so. Null when the resource is missing or not such a picture.
QPixmap rawPicture(const QString &resource);

}  // namespace zestiva
