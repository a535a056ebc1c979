/*
 * Plays a Lottie animation with rlottie, which is loaded at run time. Reading is put off until
 * something needs the animation: animation() reads the file at the first call, and the first paint
 * queues that call if nobody made it before. From then on a timer moves m_frame forward and asks
 * for a repaint, which renders the frame into a cached image. The timer runs only while the widget
 * is visible.
 */
#include "views/widget/lottie_view.h"

#include "platform/console.h"

#include <QFile>
#include <QLibrary>
#include <QPainter>
#include <rlottie_capi.h>
#include <type_traits>

namespace zestiva {

namespace {

// rlottie's C interface, resolved when the first animation is read.
struct Rlottie {
    decltype(&lottie_animation_from_data) fromData = nullptr;
    decltype(&lottie_animation_destroy) destroy = nullptr;
    decltype(&lottie_animation_get_size) size = nullptr;
    decltype(&lottie_animation_get_totalframe) totalFrame = nullptr;
    decltype(&lottie_animation_get_framerate) frameRate = nullptr;
    decltype(&lottie_animation_render) render = nullptr;
    QString error;

    bool usable() const { return fromData && destroy && size && totalFrame && frameRate && render; }
};

// Resolved once for the whole program; a failure is kept too, so later animations report the same
// error without another try.
const Rlottie &rlottie() {
    static const Rlottie api = [] {
        Rlottie r;
        // Destroying a QLibrary object doesn't unload the library, so the function pointers stay
        // valid after this local is gone.
        QLibrary lib(QStringLiteral(ZESTIVA_RLOTTIE_LIBRARY));
        if (!lib.load()) {
            r.error = lib.errorString();
            return r;
        }
        const auto resolve = [&lib](auto &function, const char *name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(lib.resolve(name));
        };
        resolve(r.fromData, "lottie_animation_from_data");
        resolve(r.destroy, "lottie_animation_destroy");
        resolve(r.size, "lottie_animation_get_size");
        resolve(r.totalFrame, "lottie_animation_get_totalframe");
        resolve(r.frameRate, "lottie_animation_get_framerate");
        resolve(r.render, "lottie_animation_render");
        // A missing symbol resolves to null, and one is enough to make the interface unusable.
        if (!r.usable())
            r.error = QStringLiteral("rlottie lacks its C interface");
        return r;
    }();
    return api;
}

}  // namespace

// Resource and absolute paths stay as they are; a relative "a/b.json" becomes ":/a/b.json".
QString LottieView::resourcePath(const QString &asset) {
    if (asset.startsWith(QLatin1Char(':')) || asset.startsWith(QLatin1Char('/')))
        return asset;
    return QStringLiteral(":/") + asset;
}

LottieView::LottieView(const QString &asset, QWidget *parent) : QWidget(parent), m_asset(asset) {
    setAttribute(Qt::WA_TranslucentBackground);
    connect(&m_timer, &QTimer::timeout, this, &LottieView::advance);
}

LottieView::~LottieView() {
    if (m_animation)
        rlottie().destroy(m_animation);
}

Lottie_Animation_S *LottieView::animation() const {
    if (m_read)
        return m_animation;
    // Set before the attempt, so a failed reading is neither repeated nor logged again at every
    // paint.
    m_read = true;
    const Rlottie &api = rlottie();
    if (!api.usable()) {
        Console::line(QStringLiteral("animation not loaded: ") + m_asset + QStringLiteral(" (") + api.error +
                      QLatin1Char(')'));
        return nullptr;
    }
    QFile file(resourcePath(m_asset));
    if (file.open(QIODevice::ReadOnly)) {
        // rlottie reads a NUL-terminated text; the key names the animation in its cache.
        const QByteArray json = file.readAll();
        m_animation = api.fromData(json.constData(), m_asset.toUtf8().constData(), "");
    }
    if (!m_animation)
        Console::line(QStringLiteral("animation not loaded: ") + m_asset);
    return m_animation;
}

bool LottieView::isLoaded() const { return animation() != nullptr; }

// The call to animation() has to come first, as it is what fills m_animation; the same holds for
// the methods below.
int LottieView::frameCount() const { return animation() ? int(rlottie().totalFrame(m_animation)) : 0; }

double LottieView::frameRate() const { return animation() ? rlottie().frameRate(m_animation) : 0; }

QSize LottieView::sizeHint() const {
    // A fixed-size player needs no reading to tell its size.
    if (minimumSize() == maximumSize())
        return minimumSize();
    // Stays 0 x 0 when the animation can't be read.
    size_t w = 0, h = 0;
    if (animation())
        rlottie().size(m_animation, &w, &h);
    return QSize(int(w), int(h));
}

// The size is in device pixels. The frame number is passed on unchecked, so callers keep it from 0
// to frameCount() - 1.
QImage LottieView::renderFrame(int frame, const QSize &size) const {
    if (!animation() || size.isEmpty())
        return {};
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    // The image is premultiplied ARGB, the format rlottie writes, and the bytes per line tell it
    // where each row starts.
    rlottie().render(m_animation, size_t(frame), reinterpret_cast<uint32_t *>(img.bits()), size_t(img.width()),
                     size_t(img.height()), size_t(img.bytesPerLine()));
    return img;
}

// Does nothing for a hidden widget, a running timer or an animation of one frame, so it can be
// called freely.
void LottieView::startPlaying() {
    if (!isVisible() || m_timer.isActive() || frameCount() <= 1)
        return;
    const double rate = frameRate();
    // 30 frames a second give 33 ms, 60 give 16; without a usable rate 33 ms is taken.
    m_timer.setInterval(rate > 0 ? int(1000.0 / rate) : 33);
    m_timer.start();
}

void LottieView::advance() {
    const int total = frameCount();
    if (total <= 0)
        return;
    // With 3 frames the sequence is 0, 1, 2 and then 0 again. Without looping the timer stops at
    // 2, which stays on screen and needs no repaint.
    if (m_frame + 1 >= total) {
        if (!m_loop) {
            m_timer.stop();
            return;
        }
        m_frame = 0;
    } else {
        ++m_frame;
    }
    update();
}

void LottieView::paintEvent(QPaintEvent *) {
    if (!m_read) {
        // The first paint shows the window without the animation; it is read right after.
        if (!m_readQueued) {
            m_readQueued = true;
            // The widget is the timer's context, so the call is dropped if the widget is destroyed
            // first. If it is hidden by then, startPlaying() does nothing and the next show event
            // starts it.
            QTimer::singleShot(0, this, [this] {
                if (animation()) {
                    startPlaying();
                    update();
                }
            });
        }
        return;
    }
    if (!m_animation)
        return;
    const qreal dpr = devicePixelRatioF();
    const QSize device = size() * dpr;
    // Repaints of the same frame at the same size reuse the image. At a scale of 1.5 a widget of
    // 100 x 100 is rendered at 150 x 150, so moving to another screen renders it anew.
    if (m_cacheFrame != m_frame || m_cache.size() != device) {
        m_cache = renderFrame(m_frame, device);
        m_cache.setDevicePixelRatio(dpr);
        m_cacheFrame = m_frame;
    }
    QPainter p(this);
    p.drawImage(QPointF(0, 0), m_cache);
}

// Covers a return from hiding and an animation read before the first show; otherwise the queued
// reading starts the play.
void LottieView::showEvent(QShowEvent *) {
    if (m_read)
        startPlaying();
}

// m_frame is kept, so the next show goes on from the same frame.
void LottieView::hideEvent(QHideEvent *) { m_timer.stop(); }

}  // namespace zestiva
