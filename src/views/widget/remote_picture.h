#pragma once
// Pictures a screen fetches from the web (through downloadPicture), decoded:
// - downloadPixmap: one fetch, its answer as a picture;
// - LatestPicture: the one fetch a widget waits for, a newer one making the answer to the older
//   one be dropped (a later address or choice wins over a late answer);
// - RemotePicture: a widget that shows a spinner while the picture loads, then the picture, or a
//   broken-picture mark when it cannot be had.

#include <QPixmap>
#include <QUrl>
#include <QWidget>
#include <functional>

namespace zestiva {

class SmallSpinner;

// Fetches the picture at `address` for `owner` and calls `done` once, from the event loop, with
// it, or with a null pixmap when it cannot be had or is no picture. Nothing is called once
// `owner` is gone.
void downloadPixmap(const QUrl &address, QObject *owner, std::function<void(const QPixmap &)> done);

// The picture download a widget waits for. Each fetch replaces the one before it: the answer to
// an earlier fetch, or to one dropped, never reaches its `done`. It belongs to `owner` (usually
// the widget that holds it as a member), and answers stop with it.
class LatestPicture {
public:
    explicit LatestPicture(QObject *owner) : m_owner(owner) {}
    LatestPicture(const LatestPicture &) = delete;
    LatestPicture &operator=(const LatestPicture &) = delete;

    void fetch(const QUrl &address, std::function<void(const QPixmap &)> done);
    // The answer on the way, if any, is dropped.
    void drop();
    // The address whose answer is awaited; empty when none is.
    QUrl pending() const { return m_pending; }

private:
    QObject *m_owner;
    quint64 m_serial = 0;
    QUrl m_pending;
};

// A picture box: empty, loading (a spinner), a picture (scaled to fit, centred) or failed (a
// broken-picture mark, unless turned off for a box that shows its own words). Its "state"
// property reads "empty", "loading", "picture" or "failed", and its "failed" property is true
// while it shows a failure. Each change drops an answer still on the way.
class RemotePicture : public QWidget {
    Q_OBJECT
public:
    explicit RemotePicture(QWidget *parent = nullptr);

    // Fetches the picture at `address`: loading, then the picture or failed.
    void fetch(const QString &address);
    // A picture that comes from elsewhere (a file being chosen): the spinner meanwhile.
    void showLoading();
    // Shows `picture`; a null one is a failure.
    void showPicture(const QPixmap &picture);
    void clear();

    QString state() const { return m_state; }
    bool failed() const { return m_state == QLatin1String("failed"); }
    const QPixmap &picture() const { return m_picture; }

    void setFailureMark(bool shown);
    // The room kept free around the picture.
    void setPictureMargin(int margin);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // Draws the picture, or the failure mark, on `painter` (for a box that paints more around it).
    void paintPicture(QPainter &painter);

private:
    void setState(const QString &state);

    LatestPicture m_fetch{this};
    SmallSpinner *m_spinner;
    QPixmap m_picture;
    QString m_state;
    bool m_failureMark = true;
    int m_margin = 0;
};

}  // namespace zestiva
