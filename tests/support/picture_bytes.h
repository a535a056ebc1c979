#pragma once
// Small pictures made in memory: what the fake service serves as a template picture or a photo,
// and what a test writes where a picture file is expected.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

namespace zestiva::test {

// A picture of one colour, encoded as `format` ("PNG", "JPEG", "GIF", ...).
inline QByteArray pictureBytes(QColor colour, QSize size, const char *format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The same as a PNG file's bytes; by default a light, paper-coloured page-shaped picture.
inline QByteArray pngBytes(QColor colour = QColor(240, 235, 220), QSize size = QSize(40, 56)) {
    return pictureBytes(colour, size, "PNG");
}

// A PNG of `size` pixels in two colours: a few kilobytes however many pixels it unpacks to.
inline QByteArray sparsePng(QSize size) {
    QImage image(size, QImage::Format_Mono);
    image.fill(0);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace zestiva::test
