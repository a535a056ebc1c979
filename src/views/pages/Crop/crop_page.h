#pragma once
// The photo crop page: the picture fitted in a view with a crop frame of a fixed shape (square
// for item photos, 16:9 for menu-category photos) that the user moves by dragging and resizes by
// dragging a corner or with the wheel. The check mark writes the part inside the frame, at the
// picture's own resolution, as "cropped_image.png" in a new owner-only temporary folder
// ("zestiva-crop-...", which the taker removes with the file) and hands that path
// to the opener's callback only; the back arrow leaves without a crop and hands over "" (the
// callback hears once, either way, when the page has gone).
//
//     openCropPage(path, CropShape::square, [weak](const QString &cropped) { ... });

#include "platform/page.h"

#include <QImage>
#include <QRectF>
#include <functional>

namespace zestiva {

enum class CropShape { square, wide };

// Width over height of the shape's frame.
double cropRatio(CropShape shape);
// The starting frame: the largest frame of the ratio inside a picture of `size`, centred, in
// the picture's pixels.
QRectF startFrame(const QSize &size, double ratio);
// The part of `picture` inside `frame` (picture pixels, kept inside the picture).
QImage cropPicture(const QImage &picture, const QRectF &frame);
// Writes `picture` as PNG to "<new owner-only temporary folder>/cropped_image.png"; the path, or
// "" when it could not be written.
QString writeCropped(const QImage &picture);

using CropDone = std::function<void(const QString &croppedPath)>;

// Pushes the crop page on the picture file at `picturePath`.
void openCropPage(const QString &picturePath, CropShape shape, CropDone done);

class CropView;

class CropPage : public Page {
    Q_OBJECT
public:
    CropPage(QString picturePath, CropShape shape, CropDone done, QWidget *parent = nullptr);
    // The frame in picture pixels (tests move it).
    QRectF frame() const;
    void setFrame(const QRectF &frame);
    // Crops, hands the file over and closes; false (the page stays, a notice shows) when the
    // picture could not be written.
    bool crop();

protected:
    void build() override;

private:
    QString m_path;
    CropShape m_shape;
    CropDone m_done;
    bool m_shown = false;  // the page has been on the route stack
    bool m_handedOver = false;
    QImage m_picture;
    CropView *m_view = nullptr;
    QRectF m_frame;
};

}  // namespace zestiva
