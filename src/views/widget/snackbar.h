#pragma once
// The short red notice (`textfeildsnackbar`) and the application-wide notice area that shows
// it. The area is a layer above every route (the root adds it to the Navigator's top layers);
// it takes no input, so whatever lies beneath stays usable. Notices raised while one shows
// wait in a queue and follow one after the other, each for 1500 ms (scaled by the Clock's
// delay scale, so tests can shrink it).

#include <QPointer>
#include <QQueue>
#include <QTimer>
#include <QWidget>

class QLabel;

namespace zestiva {

class NoticeArea : public QWidget {
    Q_OBJECT
public:
    explicit NoticeArea(QWidget *parent = nullptr);
    ~NoticeArea() override;

    // The area on screen, or null (`snackbarKey`'s state).
    static NoticeArea *current();

    void enqueue(const QString &message);
    // The message on screen ("" when none) and the ones waiting.
    QString currentMessage() const;
    int pending() const { return int(m_queue.size()); }

    static constexpr int kDurationMs = 1500;

signals:
    void noticeShown(const QString &message);
    void noticeHidden(const QString &message);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showNext();
    void place();

    QQueue<QString> m_queue;
    QLabel *m_notice;
    QTimer m_timer;
};

// The application-wide notice area (null when none is on screen).
inline NoticeArea *snackbarKey() { return NoticeArea::current(); }

// Shows `message` in the red notice; does nothing when no notice area is on screen.
void textfeildsnackbar(const QString &message);

}  // namespace zestiva
