#pragma once
// A player for JSON vector animations (Lottie format): the frames are rendered with rlottie into
// an image at the widget's size and advanced by a timer at the animation's frame rate while
// the widget is visible. Asset names such as "assets/nodata.json" are read from the compiled-in
// resources.
//
// An animation is decoration: it is read, and rlottie loaded, only once the window around it has
// been painted (or when a caller asks about it), so that it never holds up a screen's first frame.

#include <QImage>
#include <QTimer>
#include <QWidget>

struct Lottie_Animation_S;

namespace zestiva {

class LottieView : public QWidget {
    Q_OBJECT
public:
    explicit LottieView(const QString &asset, QWidget *parent = nullptr);
    ~LottieView() override;

    // Reads the animation when it has not been read yet.
    bool isLoaded() const;
    // Whether the animation has been read (or tried), without reading it.
    bool hasRead() const { return m_read; }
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
    Lottie_Animation_S *animation() const;
    void startPlaying();
    void advance();

    QString m_asset;
    mutable Lottie_Animation_S *m_animation = nullptr;
    mutable bool m_read = false;
    bool m_readQueued = false;
    QTimer m_timer;
    int m_frame = 0;
    bool m_loop = true;
    QImage m_cache;
    int m_cacheFrame = -1;
};

}  // namespace zestiva
