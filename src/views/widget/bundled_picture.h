#pragma once
// Pictures shipped in the application's resources.

#include <QPixmap>
#include <QString>

namespace zestiva {

// The PNG picture at `resource` (":/assets/..."), read by the toolkit's own PNG reader. A plain
// QPixmap(path) first asks every image format plugin whether it knows the data, loading each
// plugin (and the SVG module) on the way; a bundled PNG needs none of them. Null when unreadable.
QPixmap bundledPng(const QString &resource);

}  // namespace zestiva
