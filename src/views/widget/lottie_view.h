#pragma once
// A player for JSON vector animations (Lottie format): the frames are rendered with rlottie into
// an image at the widget's size and advanced by a timer at the animation's frame rate while
// the widget is visible. Asset names such as "assets/nodata.json" are read from the compiled-in
// resources.

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace rlottie {
class Animation;
}

namespace zestiva {

class LottieView : public QWidget {
    Q_OBJECT
public:
    explicit LottieView(const QString &asset, QWidget *parent = nullptr);
    ~LottieView() override;

    bool isLoaded() const { return m_animation != nullptr; }
    int frameCount() const;
    double frameRate() const;
    int currentFrame() const { return m_frame; }
    void setLoop(bool loop) { m_loop = loop; }
    bool isPlaying() const { return m_timer.isActive(); }

    // Renders frame `frame` at `size` (device pixels), keeping the aspect ratio.
    QImage renderFrame(int frame, const QSize &size) const;

    QSize sizeHint() const override;

    // Resource path of an asset name: "assets/x.json" -> ":/assets/x.json".
    static QString resourcePath(const QString &asset);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void advance();

    std::unique_ptr<rlottie::Animation> m_animation;
    QTimer m_timer;
    int m_frame = 0;
    bool m_loop = true;
    QImage m_cache;
    int m_cacheFrame = -1;
};

}  // namespace zestiva
