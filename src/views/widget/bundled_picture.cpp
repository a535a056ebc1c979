/*
 * Loads pictures from the application's resources, either by decoding a PNG or by checking a small
 * header and wrapping the stored pixels directly.
 */
#include "views/widget/bundled_picture.h"

#include <QImageReader>
#include <QResource>
#include <QtEndian>

namespace zestiva {

QPixmap bundledPng(const QString &resource) {
    QImageReader reader(resource, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QPixmap rawPicture(const QString &resource) {
    const QResource file(resource);
    if (!file.isValid())
        return {};
    const QByteArray bytes = file.uncompressedData();
    constexpr qsizetype headerSize = 16;
    // The size is tested first, since width and height are read from bytes 8 to 15.
    if (bytes.size() < headerSize || !bytes.startsWith("ZRAWPIC1"))
        return {};
    const auto width = qFromLittleEndian<quint32>(bytes.constData() + 8);
    const auto height = qFromLittleEndian<quint32>(bytes.constData() + 12);
    // The 8192 limit keeps the byte count small, and the exact size match keeps every row inside
    // the data: 2 by 3 pixels need 16 + 24 = 40 bytes.
    if (width == 0 || height == 0 || width > 8192 || height > 8192 ||
        bytes.size() != headerSize + qsizetype(width) * height * 4)
        return {};
    const QImage pixels(reinterpret_cast<const uchar *>(bytes.constData()) + headerSize, int(width), int(height),
                        qsizetype(width) * 4, QImage::Format_ARGB32_Premultiplied);
    return QPixmap::fromImage(pixels);  // a copy: `bytes` goes with this call
}

}  // namespace zestiva
