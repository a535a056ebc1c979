#include "views/widget/bundled_picture.h"

#include <QImageReader>

namespace zestiva {

QPixmap bundledPng(const QString &resource) {
    QImageReader reader(resource, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

}  // namespace zestiva
