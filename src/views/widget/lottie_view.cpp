#include "views/widget/lottie_view.h"

#include "platform/console.h"

#include <QFile>
#include <QPainter>
#include <rlottie.h>

namespace zestiva {

QString LottieView::resourcePath(const QString &asset) {
    if (asset.startsWith(QLatin1Char(':')) || asset.startsWith(QLatin1Char('/')))
        return asset;
    return QStringLiteral(":/") + asset;
}

LottieView::LottieView(const QString &asset, QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    QFile file(resourcePath(asset));
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray json = file.readAll();
        m_animation = rlottie::Animation::loadFromData(json.toStdString(), asset.toStdString());
    }
    if (!m_animation)
        Console::line(QStringLiteral("animation not loaded: ") + asset);
    connect(&m_timer, &QTimer::timeout, this, &LottieView::advance);
    const double rate = frameRate();
    m_timer.setInterval(rate > 0 ? int(1000.0 / rate) : 33);
}

LottieView::~LottieView() = default;

int LottieView::frameCount() const { return m_animation ? int(m_animation->totalFrame()) : 0; }

double LottieView::frameRate() const { return m_animation ? m_animation->frameRate() : 0; }

QSize LottieView::sizeHint() const {
    size_t w = 0, h = 0;
    if (m_animation)
        m_animation->size(w, h);
    return QSize(int(w), int(h));
}

QImage LottieView::renderFrame(int frame, const QSize &size) const {
    if (!m_animation || size.isEmpty())
        return {};
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    rlottie::Surface surface(reinterpret_cast<uint32_t *>(img.bits()), size_t(img.width()), size_t(img.height()),
                             size_t(img.bytesPerLine()));
    m_animation->renderSync(size_t(frame), surface, true);
    return img;
}

void LottieView::advance() {
    const int total = frameCount();
    if (total <= 0)
        return;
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
    if (!m_animation)
        return;
    const qreal dpr = devicePixelRatioF();
    const QSize device = size() * dpr;
    if (m_cacheFrame != m_frame || m_cache.size() != device) {
        m_cache = renderFrame(m_frame, device);
        m_cache.setDevicePixelRatio(dpr);
        m_cacheFrame = m_frame;
    }
    QPainter p(this);
    p.drawImage(QPointF(0, 0), m_cache);
}

void LottieView::showEvent(QShowEvent *) {
    if (m_animation && frameCount() > 1)
        m_timer.start();
}

void LottieView::hideEvent(QHideEvent *) { m_timer.stop(); }

}  // namespace zestiva
