/*
 * Lets the user choose a part of a picture and writes it to a temporary PNG. The page owns the
 * frame, kept in picture pixels; the view only converts it to widget coordinates for painting and
 * turns mouse and wheel input into wanted frames, which setFrame limits before storing. Cropping
 * therefore works at full resolution whatever the window size. The opener's callback is reached
 * either from crop or from the route watcher in the constructor, and a shared flag keeps it to one
 * call.
 */
#include "views/pages/Crop/crop_page.h"

#include "consts/color.h"
#include "controllers/route_names.h"
#include "platform/console.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/translator.h"
#include "views/widget/expand_tile.h"
#include "views/themes/app_bar.h"
#include "views/widget/plain_label.h"

#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace zestiva {

double cropRatio(CropShape shape) { return shape == CropShape::wide ? 16.0 / 9.0 : 1.0; }

// Tries the full width first and falls back to the full height when that is too tall. A 4000x3000
// picture at 16:9 gives 4000x2250 at (0, 375); a 1000x400 one at 1:1 would need height 1000, so it
// becomes 400x400 at (300, 0). An empty size or a ratio not above zero gives an empty frame.
QRectF startFrame(const QSize &size, double ratio) {
    if (size.isEmpty() || ratio <= 0)
        return {};
    double w = size.width();
    double h = w / ratio;
    if (h > size.height()) {
        h = size.height();
        w = h * ratio;
    }
    return {(size.width() - w) / 2.0, (size.height() - h) / 2.0, w, h};
}

QImage cropPicture(const QImage &picture, const QRectF &frame) {
    // Rounding position and size separately can overshoot the edge by a pixel: left 10.5 and width
    // 89.5 in a picture 100 wide become 11 and 90, ending at 101. The intersection cuts that off.
    const QRect pixels = QRect(qRound(frame.left()), qRound(frame.top()), qRound(frame.width()), qRound(frame.height()))
                             .intersected(picture.rect());
    if (pixels.isEmpty())
        return {};
    return picture.copy(pixels);
}

QString writeCropped(const QImage &picture) {
    if (picture.isNull())
        return {};
    // Owner-only, like every folder QTemporaryDir makes.
    QTemporaryDir folder(QDir::tempPath() + QLatin1Char('/') + route::cropFolderPrefix + QStringLiteral("XXXXXX"));
    if (!folder.isValid())
        return {};
    folder.setAutoRemove(false);  // the form uploads it later
    const QString path = folder.path() + QStringLiteral("/cropped_image.png");
    // QSaveFile puts the file under its final name only on commit, so a failed write leaves no
    // half-written picture there.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit()) {
        // Automatic removal is already off, so each failure from here on must remove the folder
        // itself.
        folder.remove();
        return {};
    }
    // Readable by this user alone, like its folder.
    if (!QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        folder.remove();
        return {};
    }
    return path;
}

// The picture fitted in the widget with the frame over it; outside the frame is darkened.
class CropView : public QWidget {
public:
    // The view stores no frame: it reads the current one through get and proposes a new one
    // through set, which may store a limited version of it.
    CropView(const QImage &picture, double ratio, std::function<QRectF()> get, std::function<void(QRectF)> set,
             QWidget *parent)
        : QWidget(parent), m_picture(picture), m_ratio(ratio), m_get(std::move(get)), m_set(std::move(set)) {
        setObjectName(QStringLiteral("cropView"));
        setMinimumSize(200, 150);
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.fillRect(rect(), QColor(0x20, 0x20, 0x20));
        const QRectF shown = pictureArea();
        p.drawImage(shown, m_picture);
        const QRectF f = toView(m_get());
        QPainterPath outside;
        // The shade is the picture's area minus the frame, so the chosen part keeps its true
        // colours.
        outside.addRect(shown);
        QPainterPath inside;
        inside.addRect(f);
        p.fillPath(outside.subtracted(inside), QColor(0, 0, 0, 140));
        p.setPen(QPen(Qt::white, 2));
        p.drawRect(f);
        p.setPen(QPen(QColor(255, 255, 255, 120), 1));
        // Two lines each way divide the frame into thirds.
        for (int i = 1; i < 3; ++i) {
            p.drawLine(QPointF(f.left() + f.width() * i / 3, f.top()),
                       QPointF(f.left() + f.width() * i / 3, f.bottom()));
            p.drawLine(QPointF(f.left(), f.top() + f.height() * i / 3),
                       QPointF(f.right(), f.top() + f.height() * i / 3));
        }
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        for (const QPointF &c : {f.topLeft(), f.topRight(), f.bottomLeft(), f.bottomRight()})
            p.drawRect(QRectF(c - QPointF(6, 6), QSizeF(12, 12)));
    }

    // Only the bottom-right corner resizes, within 18 widget pixels on either side of the frame's
    // edge. It is tested before the drag, because a press just inside that corner also lies within
    // the frame.
    void mousePressEvent(QMouseEvent *e) override {
        const QRectF f = toView(m_get());
        m_start = e->position();
        m_startFrame = m_get();
        m_resizing = QLineF(e->position(), f.bottomRight()).length() < 18;
        m_dragging = !m_resizing && f.contains(e->position());
    }
    void mouseMoveEvent(QMouseEvent *e) override {
        // Mouse tracking is on, so moves also arrive with no button held.
        if (!m_dragging && !m_resizing)
            return;
        const double scale = pictureScale();
        // Widget distance becomes picture distance: at scale 0.25 a move of 50 is 200 picture
        // pixels. It is measured from the press, not the last move, so limits applied on the way
        // do not add up to a drift.
        const QPointF delta = (e->position() - m_start) / scale;
        QRectF f = m_startFrame;
        // A drag keeps the size. A resize keeps the top left corner and follows the horizontal
        // movement alone, with the height derived from the ratio.
        if (m_dragging)
            f.translate(delta);
        else
            f.setSize(QSizeF(m_startFrame.width() + delta.x(), (m_startFrame.width() + delta.x()) / m_ratio));
        m_set(f);
        update();
    }
    void mouseReleaseEvent(QMouseEvent *) override { m_dragging = m_resizing = false; }
    void wheelEvent(QWheelEvent *e) override {
        QRectF f = m_get();
        // Turning the wheel up shrinks the frame about its centre: a width of 400 becomes 380 and
        // the left edge moves 10 inwards.
        const double factor = e->angleDelta().y() > 0 ? 0.95 : 1.05;
        const QPointF centre = f.center();
        f.setSize(f.size() * factor);
        f.moveCenter(centre);
        m_set(f);
        update();
    }

private:
    // The smaller ratio makes the whole picture fit: 4000x2000 in an 800x600 widget gives min(0.2,
    // 0.3) = 0.2. A null picture gives 1, which avoids dividing by zero.
    double pictureScale() const {
        if (m_picture.isNull())
            return 1;
        return std::min(width() / double(m_picture.width()), height() / double(m_picture.height()));
    }
    QRectF pictureArea() const {
        const double s = pictureScale();
        const QSizeF size(m_picture.width() * s, m_picture.height() * s);
        return {QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size};
    }
    // Scales, then shifts by the centring offset. In that 800x600 example the picture starts at
    // (0, 100), so picture point (1000, 500) lands at (200, 200).
    QRectF toView(const QRectF &f) const {
        const double s = pictureScale();
        const QPointF origin = pictureArea().topLeft();
        return {origin + f.topLeft() * s, f.size() * s};
    }

    QImage m_picture;
    double m_ratio;
    std::function<QRectF()> m_get;
    std::function<void(QRectF)> m_set;
    // The press position is in widget pixels, while the frame remembered with it is in picture
    // pixels.
    QPointF m_start;
    QRectF m_startFrame;
    bool m_dragging = false;
    bool m_resizing = false;
};

void openCropPage(const QString &picturePath, CropShape shape, CropDone done) {
    Navigator::instance().push(new CropPage(picturePath, shape, std::move(done)));
}

CropPage::CropPage(QString picturePath, CropShape shape, CropDone done, QWidget *parent)
    : Page(parent), m_path(std::move(picturePath)), m_shape(shape), m_done(std::move(done)) {
    setObjectName(QStringLiteral("CropPage"));
    QImageReader reader(m_path);
    // Applies the orientation stored in the file before the size is used, so frame and crop refer
    // to the picture as it is seen.
    reader.setAutoTransform(true);
    m_picture = reader.read();
    if (m_picture.isNull())
        Console::line(QStringLiteral("Error loading network image: ") + reader.errorString());
    m_frame = startFrame(m_picture.size(), cropRatio(m_shape));
    // Leaving without a crop (the back arrow, or every route replaced) tells the opener too.
    connect(&Navigator::instance(), &Navigator::routesChanged, this, [this] {
        // Route changes before the page has first been on the stack must not count as leaving,
        // hence m_shown.
        const bool onStack = Navigator::instance().routes().contains(this);
        m_shown = m_shown || onStack;
        if (!m_shown || onStack || m_handedOver)
            return;
        // Set before the callback runs, so a route change made by the callback cannot call it a
        // second time.
        m_handedOver = true;
        if (m_done)
            m_done(QString());
    });
}

QRectF CropPage::frame() const { return m_frame; }

// Keeps the frame's ratio, at least 16 pixels wide, and inside the picture.
void CropPage::setFrame(const QRectF &wanted) {
    if (m_picture.isNull())
        return;
    const double ratio = cropRatio(m_shape);
    const QRectF largest = startFrame(m_picture.size(), ratio);
    // The lower limit shrinks with tiny pictures, because std::clamp needs its lower bound no
    // higher than its upper: a 10x10 square gives 10 to 10.
    double w = std::clamp(wanted.width(), std::min(16.0, largest.width()), largest.width());
    const double h = w / ratio;
    // The position is limited after the size, since the room left depends on it: a 1000 wide frame
    // wanted at 3500 in a 4000 wide picture ends up at 3000.
    const double x = std::clamp(wanted.left(), 0.0, m_picture.width() - w);
    const double y = std::clamp(wanted.top(), 0.0, m_picture.height() - h);
    m_frame = QRectF(x, y, w, h);
    // There is no view until build has run, or when the picture could not be read.
    if (m_view)
        m_view->update();
}

bool CropPage::crop() {
    const QString path = writeCropped(cropPicture(m_picture, m_frame));
    // An empty path covers a null picture, a frame outside it and a failed write alike.
    if (path.isEmpty()) {
        Console::line(QStringLiteral("❌ Error cropping image"));
        Notices::failure(QStringLiteral("Error cropping image"));
        return false;
    }
    // The callback is copied first so that it can be called after the page is removed without
    // touching the page's members.
    const CropDone done = m_done;
    // Must come before the removal, or the route watcher would report an empty path as well.
    m_handedOver = true;
    Navigator::instance().remove(this);
    if (done)
        done(path);
    return true;
}

void CropPage::build() {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color::Bg);
    setPalette(pal);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *check =
        symbolButton(0xe5ca, color::Blue, 26, QStringLiteral("cropButton"), trKey(QStringLiteral("Crop Image")), this);
    connect(check, &QToolButton::clicked, this, [this] { crop(); });
    const QString title =
        trKey(m_shape == CropShape::wide ? QStringLiteral("Crop Image (16:9)") : QStringLiteral("Crop Image (1:1)"));
    column->addWidget(appBar(color::Bg, this, {check}, title));
    if (m_picture.isNull()) {
        auto *error = new PlainLabel(trKey(QStringLiteral("Error loading image")), this);
        error->setObjectName(QStringLiteral("cropError"));
        error->setAlignment(Qt::AlignCenter);
        column->addWidget(error, 1);
        // Without a picture there is nothing to crop, and m_view stays null.
        check->setEnabled(false);
        return;
    }
    // Both lambdas go through the page, so m_frame stays the only copy of the frame and user input
    // meets the same limits as a direct setFrame call.
    m_view = new CropView(
        m_picture, cropRatio(m_shape), [this] { return m_frame; }, [this](QRectF f) { setFrame(f); }, this);
    column->addWidget(m_view, 1);
}

}  // namespace zestiva
