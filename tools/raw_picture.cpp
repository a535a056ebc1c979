// Build tool: writes a picture as the application's raw picture file, which the application shows
// without decoding anything (views/widget/bundled_picture.h):
//   "ZRAWPIC1", width and height (32-bit little-endian), then the rows of premultiplied ARGB32
//   pixels (native byte order), 4 * width bytes each.
// Usage: zestiva_raw_picture <in.png> <out.argb32>
#include <QFile>
#include <QImage>
#include <QtEndian>
#include <cstdio>

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <in.png> <out.argb32>\n", argv[0]);
        return 2;
    }
    const QImage image = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    QByteArray header("ZRAWPIC1");
    const quint32 size[2] = {qToLittleEndian(quint32(image.width())), qToLittleEndian(quint32(image.height()))};
    header.append(reinterpret_cast<const char *>(size), sizeof size);
    out.write(header);
    for (int y = 0; y < image.height(); ++y)
        out.write(reinterpret_cast<const char *>(image.constScanLine(y)), qsizetype(image.width()) * 4);
    return out.error() == QFileDevice::NoError ? 0 : 1;
}
