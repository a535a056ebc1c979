#pragma once
// The short red notice (`textfeildsnackbar`) and the application-wide notice area that shows
// it. The area is a layer above every route (the root adds it to the Navigator's top layers);
// it takes no input, so whatever lies beneath stays usable. Notices raised while one shows
// wait in a queue and follow one after the other, each for its own time (1500 ms unless the
// caller says otherwise; scaled by the Clock's delay scale, so tests can shrink it).
//
// A notice is either a problem (red) or a success (green). A leading status mark of the
// message ("✅ ", "❌ ") is drawn as an icon of the icon typeface instead of as text, so the
// mark shows whether or not the system has a colour-emoji font.

#include <QPointer>
#include <QQueue>
#include <QTimer>
#include <QWidget>

class QLabel;

namespace zestiva {

enum class NoticeKind { Problem, Success };

class NoticeArea : public QWidget {
    Q_OBJECT
public:
    explicit NoticeArea(QWidget *parent = nullptr);
    ~NoticeArea() override;

    // The area on screen, or null (`snackbarKey`'s state).
    static NoticeArea *current();

    void enqueue(const QString &message, int durationMs = kDurationMs, NoticeKind kind = NoticeKind::Problem);
    // The message on screen ("" when none), as it was given, and the ones waiting.
    QString currentMessage() const;
    // The kind and the time (unscaled) of the notice on screen.
    NoticeKind currentKind() const { return m_current.kind; }
    int currentDurationMs() const { return m_current.durationMs; }
    int pending() const { return int(m_queue.size()); }

    static constexpr int kDurationMs = 1500;

signals:
    void noticeShown(const QString &message);
    void noticeHidden(const QString &message);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Notice {
        QString message;
        int durationMs = kDurationMs;
        NoticeKind kind = NoticeKind::Problem;
    };

    void showNext();
    void place();

    QQueue<Notice> m_queue;
    Notice m_current;
    QLabel *m_notice;
    QTimer m_timer;
};

// The application-wide notice area (null when none is on screen).
inline NoticeArea *snackbarKey() { return NoticeArea::current(); }

// Shows `message` in the red notice; does nothing when no notice area is on screen.
void textfeildsnackbar(const QString &message);

// Shows `message` as a notice of `kind` for `durationMs`; does nothing when no notice area is on
// screen.
void showNotice(const QString &message, int durationMs, NoticeKind kind);

}  // namespace zestiva
